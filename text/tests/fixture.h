// Test fixture of the text buffer: a freshly started memory objects library, a locked document
// pool, a buffer at width 40 with the language module's token separators, files in a folder of
// the test's own, and the buffer and pool invariants checked after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memobj/memobj.h"
#include "text/buffer/textbuffer.h"

// The buffer's invariants (and every pool's).
::testing::AssertionResult BufferSound(const TextBuffer& doc, int flags = 0);

class TextTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A file of the test's folder with these bytes; its path.
  std::string WriteFile(const std::string& name, const std::string& bytes);
  static std::string ReadFile(const std::string& path);
  // Loads bytes as a file and lays the whole document out.
  void Load(const std::string& bytes);
  // The document's bytes, and its rows as strings.
  std::string Text() const;
  std::vector<std::string> Rows() const;
  std::vector<int> RowLengths() const;
  int BlockCount() const;

  uint16_t pool = 0;
  TextBuffer doc{};
  std::string dir;
};

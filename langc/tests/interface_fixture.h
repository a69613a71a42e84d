// Test fixture of the language interface: a freshly started memory objects library with a locked
// document pool, the pool invariants checked after every test, and helpers that make elements
// and text documents and read their classes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "langc/langc.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/model/model.h"
#include "text/buffer/textbuffer.h"

class InterfaceTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // An element of the kind with a text, its rows being its hard lines.
  StructElement* Element(char kind, const std::string& text);
  // The classes of an element's text as a string of class digits ("7" "0" "8" ...); see Classes.
  static std::string Classes(const uint8_t* classes, size_t n);
  std::string ElementClasses(const StructElement* e) const;
  // A text document with these bytes, laid out at width 40; its classes (every block's).
  void Document(const std::string& bytes);
  std::string DocumentClasses() const;

  uint16_t pool = 0;
  TextBuffer doc{};
};

// One character per class: '.' plain, 'k' keyword, 'c' block comment, 'u' user word,
// 'l' line comment, 's' string, '?' anything else.
char ClassLetter(uint8_t cls);

// Test support of the round trip: documents in pools of their own, files in the temporary
// folder, reading and writing through PL_OPEN and SC, the answers to the reader's question,
// and the round-trip check shared by the property tests, the fuzz target and its replay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "langc/langc.h"
#include "iface/element.h"
#include "platform/ui.h"

namespace rt {

// What the reader's question is answered with, how often it was asked (every build), and the
// answer its Return would have given the last time.
void SetAnswer(int answer);
int QuestionsAsked();
int LastDefaultAnswer();
// Makes the answers reachable from the reader (the platform registration).
void InstallAnswers();

// A temporary file, removed on destruction.
struct TempFile {
  TempFile();
  explicit TempFile(const std::string& bytes);
  ~TempFile();
  std::string path;
};
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);

// A structogram document in its own pool (current while the document is used).
class Doc {
 public:
  Doc();
  ~Doc();
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;

  void Use();  // makes the pool current
  // PL_OPEN of the file with the options (ColumnIndent included).
  int Read(const std::string& path, const LangOptions& options, int16_t flag = 1);
  int ReadText(const std::string& bytes, const LangOptions& options);
  // SC into path; lineLength 0 keeps the editor's 255.
  int Write(const std::string& path, int16_t updateLines = 1, uint16_t lineLength = 0);
  std::string WriteText(uint16_t lineLength = 0);

  StructElement* Root() const { return doc_.root; }
  StructElement* First() const { return doc_.root->child.addr; }
  // Empty when the tree and the pool are sound; otherwise what is wrong.
  std::string Check();
  std::string Shape() const;
  std::string Outline() const;

  DocumentInfo info{};
  StructDocument& record() { return doc_; }

 private:
  StructDocument doc_{};
};

// The text of an element.
std::string Text(const StructElement* e);

// A tree's shape with the differences a round trip may make removed: an empty text reads
// back as one line feed, and every text ends with a line feed.
std::string CanonicalShape(const StructElement* first);

// Reads input with options, writes it, reads the result with markers and writes again.
// Empty when both trees are sound, the second equals the first (canonically) and both
// outputs are the same bytes; otherwise what went wrong. The first output goes to written.
std::string RoundTripProblem(const std::string& input, const LangOptions& options,
                             uint16_t lineLength, std::string* written = nullptr);

// A fuzz input: its first byte chooses the options (and the answer to the question), the
// rest is the file.
void DecodeFuzzInput(const std::string& bytes, LangOptions& options, std::string& file);

}  // namespace rt

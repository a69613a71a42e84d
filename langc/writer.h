// The source writer's state: an output file behind a buffer, the column of the current line,
// the line counter (kept only when the elements' source lines are updated) and the status.
#pragma once

#include <cstdint>
#include <cstddef>

#include "platform/files.h"
#include "iface/element.h"

namespace langc {

struct WriterSettings {
  uint32_t indentWidth;
  uint32_t lineLength;
};

class Writer {
 public:
  static constexpr int kWriteFailed = 3;

  // As large as one block of the general allocator can be (with the two bytes the caller adds):
  // a write to the file costs more than the bytes it carries.
  static constexpr size_t kBuffer = 65280;

  // buffer holds kBuffer bytes; lineCounter null: the elements' source lines are left alone.
  Writer(plat::File file, char* buffer, const WriterSettings& settings, uint32_t* lineCounter);

  // A string with options: with indent at a line start the indentation first (when it fits),
  // with lineBreak a line break behind it.
  void Str(const char* s, uint32_t level, bool indent, bool lineBreak);
  // Raw bytes of a header line (no cutting) and a line break.
  void Line(const char* p, size_t n) {
    Bytes(p, n);
    Break();
  }
  // Bytes in front of everything else (a byte-order mark), without a line break.
  void Prefix(const char* p, size_t n) {
    Bytes(p, n);
    column_ = 0;
  }
  // The list that starts at first, at the level.
  void List(StructElement* first, uint32_t level);
  void Flush();
  int Status() const { return status_; }

 // The lexical state of a text being cut into pieces.
  enum class Lex;

 private:

  void Bytes(const char* p, size_t n);
  void Break();
  // A line of text that needs no cutting: blanks of indentation, its bytes, a line break.
  void WholeLine(uint32_t blanks, const char* p, size_t n);
  void Indent(uint32_t level);
  void Marker(int code, bool lineBreak);
  void SetLine(StructElement* e);
  void Element(StructElement* e, uint32_t level);
  void Text(StructElement* e, uint32_t level, bool comment);
  static size_t LiteralEnd(const char* t, size_t i, size_t n, char quote, Lex& state);
  static size_t DirectiveEnd(const char* t, size_t i, size_t n);
  static size_t CommentPieceEnd(const char* t, size_t i, size_t n, Lex& state);
  static Lex LineEnd(const char* t, size_t i, size_t eol, size_t n, Lex st);
  static bool EmptySecond(const StructElement* v);

  plat::File file_;
  WriterSettings settings_;
  uint32_t* lines_;
  char* buf_;
  size_t used_ = 0;
  uint32_t column_ = 0;
  int status_ = 0;
};

}  // namespace langc

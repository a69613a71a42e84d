// A small scan of C text from its start: block and line comments, string and character
// literals with their escapes, preprocessor lines, and line continuations (a backslash, or the
// trigraph ??/, before a line feed).
#include "struct/editor/c_text.h"

namespace sg {
namespace {

enum class State : uint8_t { Code, BlockComment, LineComment, String, Char };

// The length of a backslash at i: 1 for '\', 3 for the trigraph ??/, 0 for none.
uint32_t backslashAt(const char* t, uint32_t n, uint32_t i) {
  if (t[i] == '\\') return 1;
  if (t[i] == '?' && i + 2 < n && t[i + 1] == '?' && t[i + 2] == '/') return 3;
  return 0;
}

}  // namespace

bool CodeBoundary(const char* t, uint32_t length, uint32_t offset) {
  if (offset > length) offset = length;
  State state = State::Code;
  bool directive = false;   // the logical line is a preprocessor line
  bool lineStart = true;    // only blanks so far on this logical line
  bool continued = false;   // the bytes so far end in a line continuation
  for (uint32_t i = 0; i < offset; ++i) {
    const char c = t[i];
    continued = false;
    if (uint32_t b = backslashAt(t, offset, i)) {
      if (i + b < offset && t[i + b] == '\n') {
        i += b;  // a continuation: the logical line goes on
        continue;
      }
      if (i + b == offset) {
        continued = true;
        i += b - 1;
        continue;
      }
      if (state == State::String || state == State::Char) {
        i += b;  // the escaped character
        continue;
      }
    }
    switch (state) {
      case State::Code:
        if (c == '\n') {
          directive = false;
          lineStart = true;
          continue;
        }
        if (c == '/' && i + 1 < offset && t[i + 1] == '*') {
          state = State::BlockComment;
          ++i;
        } else if (c == '/' && i + 1 < offset && t[i + 1] == '/') {
          state = State::LineComment;
          ++i;
        } else if (c == '"') {
          state = State::String;
        } else if (c == '\'') {
          state = State::Char;
        } else if (c == '#' && lineStart) {
          directive = true;
        }
        if (c != ' ' && c != '\t') lineStart = false;
        break;
      case State::BlockComment:
        if (c == '*' && i + 1 < offset && t[i + 1] == '/') {
          state = State::Code;
          ++i;
        }
        break;
      case State::LineComment:
        if (c == '\n') {
          state = State::Code;
          directive = false;
          lineStart = true;
        }
        break;
      case State::String:
      case State::Char:
        if ((state == State::String && c == '"') || (state == State::Char && c == '\'') ||
            c == '\n')
          state = State::Code;
        if (c == '\n') {
          directive = false;
          lineStart = true;
        }
        break;
    }
  }
  if (continued) return false;
  // A line comment or a preprocessor line ends at the line feed the file puts behind the part
  // before the structure: only where it ends anyway.
  const bool lineEnd = offset == length || t[offset] == '\n';
  if (state == State::LineComment) return lineEnd;
  if (state != State::Code) return false;
  return !directive || lineEnd;
}

}  // namespace sg

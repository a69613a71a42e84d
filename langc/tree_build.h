// Building element trees while reading: lists that grow at their end, texts turned into
// fragments (indentation stripped, split at empty lines or where a text exceeds what one
// element can hold), and the failures that end a read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "langc/source_input.h"
#include "iface/element.h"

namespace langc {

// Out of memory: ends the read with result 1.
[[noreturn]] void NoMemory();
// A text that no element can hold and that cannot be cut: result 1, with its own reason.
[[noreturn]] void LineTooLong();
// Structures nested deeper than the reader follows: result 1, with its own reason.
[[noreturn]] void TooDeep();

// A list being read: its owner and its last element so far (null while empty).
struct List {
  StructElement* owner;
  StructElement* last;
};

// A new element of the kind, linked behind list.last with owner as parent.
StructElement* Append(List& list, char kind, uint32_t line);
// Unlinks and deletes every element behind after (after null: the whole list).
void TruncateList(List& list, StructElement* after);

// The lexical state of a code text, line by line: what a line begins inside, as far as line
// ends matter (an empty line splits a text only outside comments and literals, and a line that
// continues the one before keeps its blanks).
enum class TextLex { Code, Block, Line, Str, Chr };
// The state at the end of the line t[i, eol) that begins in state st, before its line end.
TextLex LineState(std::string_view t, size_t i, size_t eol, TextLex st);
// The state behind the line end at eol; spliced tells whether a backslash joins the next line.
TextLex AtLineEnd(std::string_view t, size_t eol, TextLex st, bool& spliced);

// Line starts of a code text that lie outside comments and literals, with what the reader and
// the writer need to know about each line.
struct LineInfo {
  size_t start;       // offset of the line's first byte
  bool inside;        // the line begins inside a block comment or a literal
  bool continuation;  // the line before ends with a backslash: the line continues it
};
std::vector<LineInfo> ScanLines(std::string_view text);

// Shapes a text for elements in one pass: up to strip leading blanks (spaces or tabs, each
// counting as one) removed from every line except those that continue the line before (their
// blanks may be part of a literal or separate two tokens), and with pieces, cut at its empty
// lines outside comments and literals into pieces without those lines (a text with none is
// one piece). The shaped bytes go to out, which holds text.size() bytes and may be text itself
// where no pieces are asked for; each piece names its part of out and the index of its first
// line in text. Returns the bytes written.
struct TextPiece {
  size_t start;
  size_t length;
  uint32_t line;
};
size_t ShapeText(std::string_view text, uint32_t strip, char* out, std::vector<TextPiece>* pieces);
// ShapeText without pieces, in place.
void StripIndent(std::string& text, uint32_t count);

// Gives e the text (a fragment of exactly its length). A text element longer than one element
// can hold is cut at line ends outside comments and literals; the pieces go into consecutive
// text elements behind e, appended to list (e must be its last element). Other kinds and
// texts that cannot be cut throw TooLong.
struct TooLong {};
void GiveText(List& list, StructElement* e, std::string_view text);

}  // namespace langc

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

// Line starts of a code text that lie outside comments and literals, with what the reader and
// the writer need to know about each line.
struct LineInfo {
  size_t start;       // offset of the line's first byte
  bool inside;        // the line begins inside a block comment or a literal
  bool continuation;  // the line before ends with a backslash: the line continues it
};
std::vector<LineInfo> ScanLines(std::string_view text);

// Removes up to count leading blanks (spaces or tabs, each counting as one) from every line
// of text, except from lines that continue the line before (their blanks may be part of a
// literal or separate two tokens).
void StripIndent(std::string& text, uint32_t count);

// Gives e the text (a fragment of exactly its length). A text element longer than one element
// can hold is cut at line ends outside comments and literals; the pieces go into consecutive
// text elements behind e, appended to list (e must be its last element). Other kinds and
// texts that cannot be cut throw TooLong.
struct TooLong {};
void GiveText(List& list, StructElement* e, std::string_view text);

// Cuts a text at its empty lines (outside comments and literals) into pieces, each without
// the empty lines around it; a text with none is one piece.
std::vector<std::string_view> SplitAtEmptyLines(std::string_view text);

}  // namespace langc

// The lexical state that the reader follows from line to line to tell structure markers from
// text: a marker counts only on a line that begins in plain code. The writer asks the same
// question of every code text before it writes anything, since a text that ends inside a block
// comment would pull the markers behind it into that comment, for the reader and for a compiler.
#pragma once

#include <cstddef>
#include <string_view>

#include "iface/element.h"
#include "langc/scan.h"

namespace langc {

enum class LineLex { Code, Block, Line, Str, Chr };

// The state at the start of the line after l (l without its line feed), begun in state st;
// joined tells whether l ends with a backslash that joins the next line to it. A line comment
// and a literal end with a line end that no backslash joins; a block comment goes on.
inline LineLex ScanLine(std::string_view l, LineLex st, bool& joined) {
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    if (st == LineLex::Code) {
      // Most bytes of code change nothing.
      i = static_cast<size_t>(FindAny(l.data() + i, l.data() + n, '/', '"', '\'', '\'') - l.data());
      if (i == n) break;
    } else if (st == LineLex::Block) {
      // Inside a block comment only a star can end it.
      i = static_cast<size_t>(FindByte(l.data() + i, l.data() + n, '*') - l.data());
      if (i == n) break;
    } else if (st == LineLex::Line) {
      break;
    }
    char c = l[i];
    switch (st) {
      case LineLex::Code:
        if (c == '/' && i + 1 < n && l[i + 1] == '*') { st = LineLex::Block; ++i; }
        else if (c == '/' && i + 1 < n && l[i + 1] == '/') { st = LineLex::Line; ++i; }
        else if (c == '"') st = LineLex::Str;
        else if (c == '\'') st = LineLex::Chr;
        break;
      case LineLex::Block:
        if (c == '*' && i + 1 < n && l[i + 1] == '/') { st = LineLex::Code; ++i; }
        break;
      case LineLex::Line:
        break;
      case LineLex::Str:
      case LineLex::Chr:
        if (c == '\\' && i + 1 < n) ++i;
        else if (c == (st == LineLex::Str ? '"' : '\'')) st = LineLex::Code;
        break;
    }
  }
  joined = n > 0 && l[n - 1] == '\\';
  if (!joined && st != LineLex::Block) st = LineLex::Code;
  return st;
}

// False when the code text t[0, n) certainly does not end inside a block comment: it holds no
// "/*", or a "*/" stands behind its last "/*" (not sharing a byte with it). A comment the text
// ends in opens at some "/*" with no "*/" behind it, so neither can be. Only the slashes are
// looked at, from the end.
inline bool MayEndInComment(const char* t, size_t n) {
  bool closed = false;  // a "*/" whose slash lies behind the slashes looked at so far
  size_t closeSlash = 0;
  for (const char* e = t + n; const char* s = FindLastByte(t, e, '/'); e = s) {
    size_t j = static_cast<size_t>(s - t);
    if (j + 1 < n && t[j + 1] == '*') return !(closed && closeSlash >= j + 3);  // the last "/*"
    if (j > 0 && t[j - 1] == '*' && !closed) closed = true, closeSlash = j;
  }
  return false;
}

// True when the code text t[0, n) ends inside a block comment, followed line by line.
// Whatever else a text leaves open ends with its last line (a literal), or is kept apart from
// the next marker by the empty line the writer puts behind a text that ends joined (see
// EndsJoined).
inline bool EndsInCommentByLines(const char* t, size_t n) {
  LineLex st = LineLex::Code;
  bool joined = false;
  size_t at = 0;
  while (at < n) {
    const char* lf = FindByte(t + at, t + n, '\n');
    size_t eol = static_cast<size_t>(lf - t);
    st = ScanLine(std::string_view(t + at, eol - at), st, joined);
    at = eol + 1;
  }
  return st == LineLex::Block;
}
// The same, followed only where the quick look leaves it open (most texts hold no comment, or
// close the last one they open).
inline bool EndsInComment(const char* t, size_t n) {
  return MayEndInComment(t, n) && EndsInCommentByLines(t, n);
}

// The first element of the list (in the order of the file, bodies and branches included) whose
// code text ends inside a block comment with a marker behind it, or null. The texts of comments
// and refinement titles do not count: the writer puts them inside a comment of its own and
// defuses their delimiters. Nor does a text that ends the file (the last text of the top level,
// as a C file that ends inside a comment reads): no marker follows it. The walk goes down into
// each own list and back up by the parent links, so that it needs no stack; the element looked
// at next is fetched while the current one's text is looked at.
inline StructElement* FirstTextInComment(StructElement* list) {
  StructElement* const top = list ? list->parent.addr.get() : nullptr;
  StructElement* e = list;
  while (e) {
    StructElement* down = e->child.addr;
    StructElement* along = e->next.addr;
    __builtin_prefetch(down ? down : along);
    bool last = !along && e->parent.addr == top && e->kind == kKindText;
    if (!last && e->kind != kKindComment && e->kind != kKindRefinement && e->textFragment &&
        e->text && EndsInComment(e->text, e->textLength))
      return e;
    if (down) {
      e = down;
      continue;
    }
    // Back up to the nearest owner with an element behind it; the walk ends at the top level.
    while (!along && e->parent.addr != top) {
      e = e->parent.addr;
      along = e->next.addr;
    }
    e = along;
  }
  return nullptr;
}

}  // namespace langc

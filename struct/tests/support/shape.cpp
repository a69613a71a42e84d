// Trees from their compact shape: kind letters, quoted texts and braced child lists, the format
// the model's TreeShape writes.
#include "struct/tests/support/shape.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "struct/model/model.h"

namespace {

// Turns a shape string into linked elements by recursive descent over one cursor, i. chain reads
// siblings, calling quoted for a text and itself for a braced child list. Errors only set bad, so
// BuildShape can report them once, after parsing.
struct ShapeParser {
  const std::string& s;
  size_t i = 0;
  bool bad = false;

  void skip() {
    while (i < s.size() && s[i] == ' ') ++i;
  }

  std::string quoted() {
    std::string t;
    ++i;  // opening quote
    while (i < s.size() && s[i] != '"') {
      char c = s[i++];
      if (c == '\\' && i < s.size()) {
        char d = s[i++];
        switch (d) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          // Takes two hex digits: \x41 gives 'A'.
          case 'x': c = static_cast<char>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)); i += 2; break;
          default: c = d;
        }
      }
      t += c;
    }
    if (i >= s.size()) bad = true;
    ++i;
    return t;
  }

  StructElement* chain(StructElement* parent) {
    StructElement* first = nullptr;
    StructElement* last = nullptr;
    // Stops at '}' without consuming it: the caller that read the '{' steps over it, and at the
    // top level a stray one leaves i short of the end, which BuildShape reports.
    for (skip(); i < s.size() && s[i] != '}'; skip()) {
      StructElement* e = sg::CreateElement(s[i++]);
      // Returns what is already linked, so the caller can still attach it to the tree.
      if (!e) { bad = true; return first; }
      if (i < s.size() && s[i] == '"') {
        std::string t = quoted();
        if (!sg::SetElementText(e, t.data(), static_cast<uint32_t>(t.size()))) bad = true;
      }
      SetLink(e->parent, parent);
      SetLink(e->previous, last);
      if (last) SetLink(last->next, e);
      else first = e;
      last = e;
      if (i < s.size() && s[i] == '{') {
        ++i;
        SetLink(e->child, chain(e));
        if (i >= s.size() || s[i] != '}') bad = true;
        ++i;
      }
    }
    return first;
  }
};

}  // namespace

StructElement* BuildShape(const std::string& shape, StructElement* parent) {
  ShapeParser p{shape};
  StructElement* first = p.chain(parent);
  EXPECT_FALSE(p.bad || p.i < shape.size()) << "malformed shape: " << shape;
  return first;
}


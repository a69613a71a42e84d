// The outline and the compact shape of an element tree.
#include "struct/model/dump.h"

#include <cstdio>

namespace sg {

// Turns a list of elements into text, following siblings in a loop and child lists by recursion,
// with all levels appending to one string. Both pictures pass element texts through the same
// quoting, so a line feed inside a text cannot break a line of the output.
std::string QuoteText(const char* text, size_t length) {
  std::string s = "\"";
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': s += "\\n"; break;
      case '\t': s += "\\t"; break;
      case '\r': s += "\\r"; break;
      case '\\': s += "\\\\"; break;
      case '"': s += "\\\""; break;
      default:
        // Because c is unsigned, bytes from 128 up fail this test and pass unchanged. Byte 7
        // becomes \x07, whose four characters and closing null just fill hex.
        if (c < 32 || c == 127) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          s += hex;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s + "\"";
}

namespace {

void outline(const StructElement* e, int depth, bool withLines, std::string& out) {
  for (; e; e = e->next.addr) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += e->kind;
    if (withLines) out += ' ' + std::to_string(e->sourceLine);
    // Tests the fragment, not the length: a fragment of length 0 would print as "", an element
    // without one prints no quotes.
    if (e->textFragment) out += ' ' + QuoteText(e->text, e->textLength);
    out += '\n';
    if (e->child.addr) outline(e->child.addr, depth + 1, withLines, out);
  }
}

void shape(const StructElement* e, std::string& out) {
  for (bool first = true; e; e = e->next.addr, first = false) {
    if (!first) out += ' ';
    out += e->kind;
    if (e->textFragment) out += QuoteText(e->text, e->textLength);
    if (e->child.addr) {
      out += '{';
      shape(e->child.addr, out);
      out += '}';
    }
  }
}

}  // namespace

std::string TreeOutline(const StructElement* first, bool withLines) {
  std::string out;
  outline(first, 0, withLines, out);
  return out;
}

std::string TreeShape(const StructElement* first) {
  std::string out;
  shape(first, out);
  return out;
}

}  // namespace sg

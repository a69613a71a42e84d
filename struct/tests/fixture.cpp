// The model test fixture and the shape parser.
#include "struct/tests/fixture.h"

#include <cstdlib>

#ifndef _WIN32
#include "platform/fault.h"
#endif

namespace {

// Parses the shape notation by recursive descent: a chain reads siblings, reads a text where a
// quote follows the kind letter, and calls itself for what stands in braces. All steps move the
// one index i, and an error only sets bad, so BuildShape has to look at both afterwards.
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
          // Takes exactly two characters as hex digits: \x41B gives the byte 0x41 and then a plain
          // B.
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

  // Stops in front of a closing brace without consuming it; the caller that read the opening brace
  // steps over it.
  StructElement* chain(StructElement* parent) {
    StructElement* first = nullptr;
    StructElement* last = nullptr;
    for (skip(); i < s.size() && s[i] != '}'; skip()) {
      StructElement* e = CreateElement(s[i++]);
      if (!e) { bad = true; return first; }
      if (i < s.size() && s[i] == '"') {
        std::string t = quoted();
        if (!SetElementText(e, t.data(), static_cast<uint32_t>(t.size()))) bad = true;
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
  // The index catches a stray brace: for "T}" the chain ends at 1 of 2 characters with bad still
  // false.
  EXPECT_FALSE(p.bad || p.i < shape.size()) << "malformed shape: " << shape;
  return first;
}

void ModelTest::SetUp() {
  WEP(0);
  LIBMAIN();
  MEMOBJ_FORCE_LOW_MEMORY(0);
#ifndef _WIN32
  plat::fault_clear();
#endif
  g_model = ModelState{};
  pool = CREATE_MEM();
  ASSERT_NE(pool, 0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  root = CreateElement(kKindRefinement);
  ASSERT_NE(root, nullptr);
  SetLink(root->child, CreateElement(kKindText));
  SetLink(root->child.addr->parent, root);
}

void ModelTest::TearDown() {
#ifndef _WIN32
  plat::fault_clear();
#endif
  EXPECT_TRUE(TreeSound(root));
  ClearClipboard();
  GET_ERROR_CODE();
  // Tests create further pools and keep no record of them, so every number from 1 to 511 is
  // deleted.
  for (uint16_t p = 1; p < 512; ++p) DEL_MEM(p);
  WEP(0);
  LIBMAIN();
  g_model = ModelState{};
}

void ModelTest::Build(const std::string& shape) {
  DeleteList(root->child.addr);
  SetLink(root->child, BuildShape(shape, root));
  ASSERT_TRUE(TreeSound(root)) << shape;
}

StructElement* ModelTest::At(const std::string& path) const {
  StructElement* e = root->child.addr;
  size_t i = 0;
  while (e) {
    // atoi stops at the dot, so "1.0" steps once along the top list, goes down to the child and
    // steps no further. A path that leaves the tree gives null.
    int n = std::atoi(path.c_str() + i);
    for (int k = 0; k < n && e; ++k) e = e->next.addr;
    i = path.find('.', i);
    if (i == std::string::npos || !e) return e;
    ++i;
    e = e->child.addr;
  }
  return e;
}

// The model test fixture and the shape parser.
#include "struct/tests/support/fixture.h"

#include <cstdlib>

#include "struct/tests/support/memory.h"

#include "platform/fault.h"

// Gives each model test a locked pool with a root refinement and one text under it. Build swaps
// that list for a parsed shape, and At finds elements in it. TearDown clears armed faults first,
// then checks the tree before the memory goes.
void ModelTest::SetUp() {
  StartMemoryAfresh();
  pool = CREATE_MEM();
  ASSERT_NE(pool, 0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  root = CreateElement(kKindRefinement);
  ASSERT_NE(root, nullptr);
  SetLink(root->child, CreateElement(kKindText));
  SetLink(root->child.addr->parent, root);
}

void ModelTest::TearDown() {
  plat::fault_clear();
  EXPECT_TRUE(TreeSound(root, clipboard));
  ClearClipboard(clipboard);
  ReleaseMemory();
}

void ModelTest::Build(const std::string& shape) {
  DeleteList(root->child.addr, nullptr);
  SetLink(root->child, BuildShape(shape, root));
  ASSERT_TRUE(TreeSound(root, clipboard)) << shape;
}

StructElement* ModelTest::At(const std::string& path) const {
  StructElement* e = root->child.addr;
  size_t i = 0;
  while (e) {
    // atoi stops at the dot: for "1.0.2" the loop reads 1, then 0, then 2.
    int n = std::atoi(path.c_str() + i);
    for (int k = 0; k < n && e; ++k) e = e->next.addr;
    i = path.find('.', i);
    if (i == std::string::npos || !e) return e;
    ++i;
    e = e->child.addr;
  }
  return e;
}

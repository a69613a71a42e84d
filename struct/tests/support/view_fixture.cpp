// The view test fixture, the shape builder and the recording window.
#include "struct/tests/support/view_fixture.h"

#include <cstdlib>

#include "struct/view/raster.h"

#include "struct/tests/support/memory.h"

#include "platform/fault.h"

const char kTokenSeparators[36] = " \n,;:.\t':+-*~'\\?=)(/&%$!^<>|[]{}@\"\x03";

WindowLog g_window;

namespace {

void setChecked(int command, bool on) { g_window.checks.emplace_back(command, on); }
void setScrollBar(int bar, bool shown, int percent) { g_window.bars.push_back({bar, shown, percent}); }
void invalidate(int l, int t, int r, int b) { g_window.invalidated.push_back({l, t, r, b}); }
void invalidateAll() { ++g_window.invalidatedAll; }
void colourElement(StructElement*) { ++g_window.coloured; }

}  // namespace

::testing::AssertionResult TreeAndPoolsSound(StructElement* root) {
  char text[256];
  if (int rc = CheckTree(root, text, sizeof text))
    return ::testing::AssertionFailure() << "tree check " << rc << ": " << text;
  for (uint16_t p = 0; p < 512; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "pool " << p << " check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LayoutSound(const StructElement* list, int totalWidth) {
  char text[256];
  if (int rc = CheckLayout(list, totalWidth, text, sizeof text))
    return ::testing::AssertionFailure() << "layout check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}

void ViewTest::SetUp() {
  StartMemoryAfresh();
  g_window = WindowLog{};
  g_view.window = ViewWindow{setChecked, setScrollBar, invalidate, invalidateAll, colourElement};
  ResetView();
  SetSeparators(kTokenSeparators, 35);
  pool = CREATE_MEM();
  ASSERT_NE(pool, 0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  root = CreateElement(kKindRefinement);
  ASSERT_NE(root, nullptr);
  SetLink(root->child, CreateElement(kKindText));
  SetLink(root->child.addr->parent, root);
  SetLink(g_model.displayed, root->child.addr);
}

void ViewTest::TearDown() {
  plat::fault_clear();
  EXPECT_TRUE(TreeAndPoolsSound(root));
  FreeGrids();
  ReleaseMemory();
}

void ViewTest::Build(const std::string& shape) {
  DeleteList(root->child.addr);
  SetLink(root->child, BuildShape(shape, root));
  SetLink(g_model.displayed, root->child.addr);
  ASSERT_TRUE(TreeAndPoolsSound(root)) << shape;
}

StructElement* ViewTest::At(const std::string& path) const {
  StructElement* e = root->child.addr;
  size_t i = 0;
  while (e) {
    int n = std::atoi(path.c_str() + i);
    for (int k = 0; k < n && e; ++k) e = e->next.addr;
    i = path.find('.', i);
    if (i == std::string::npos || !e) return e;
    ++i;
    e = e->child.addr;
  }
  return e;
}

int ViewTest::Layout(int columns, int rows) {
  EXPECT_TRUE(SetWindowSize(columns * 8, rows * 16, 8, 16));
  int rc = LayoutDisplayed(nullptr);
  if (rc == kLayoutDone || rc == kLayoutAgain) {
    EXPECT_TRUE(LayoutSound(g_model.displayed.addr, g_view.totalWidth));
  }
  return rc;
}

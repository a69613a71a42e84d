// The view test fixture, the shape builder and the recording window.
#include "struct/tests/support/view_fixture.h"

#include <cstdlib>

#include "struct/view/raster.h"

#include "struct/tests/support/memory.h"

#include "platform/fault.h"

// Sets up view tests: a pool, a root refinement and a view whose window callbacks write into
// windowLog through the context pointer. Build replaces the tree and points the view at it, Layout
// sizes the window and lays the displayed list out, and tests can then read the boxes and the log.
// The soundness helpers turn a nonzero check code into a test failure carrying its text.
const char kTokenSeparators[36] = " \n,;:.\t':+-*~'\\?=)(/&%$!^<>|[]{}@\"\x03";

namespace {

WindowLog& logOf(void* context) { return *static_cast<WindowLog*>(context); }
void setChecked(void* c, int command, bool on) { logOf(c).checks.emplace_back(command, on); }
void setScrollBar(void* c, int bar, bool shown, int percent, int page) {
  logOf(c).bars.push_back({bar, shown, percent, page});
}
void invalidate(void* c, int l, int t, int r, int b) { logOf(c).invalidated.push_back({l, t, r, b}); }
void invalidateAll(void* c) { ++logOf(c).invalidatedAll; }
void colourElement(void* c, StructElement*) { ++logOf(c).coloured; }

}  // namespace

::testing::AssertionResult TreeAndPoolsSound(StructElement* root) {
  char text[256];
  if (int rc = CheckTree(root, text, sizeof text))
    return ::testing::AssertionFailure() << "tree check " << rc << ": " << text;
  // Goes through pool numbers 0 to 511, not just the fixture's own pool, so that damage elsewhere
  // shows up too.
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
  view.shared = &shared;
  view.window =
      ViewWindow{&windowLog, setChecked, setScrollBar, invalidate, invalidateAll, colourElement};
  // 35 leaves out the terminating null that fills the array's last place.
  shared.separators.Assign(kTokenSeparators, 35);
  pool = CREATE_MEM();
  ASSERT_NE(pool, 0);
  ASSERT_EQ(LOCK_MEM(pool), 1);
  root = CreateElement(kKindRefinement);
  ASSERT_NE(root, nullptr);
  SetLink(root->child, CreateElement(kKindText));
  SetLink(root->child.addr->parent, root);
  SetLink(view.displayed, root->child.addr);
}

void ViewTest::TearDown() {
  plat::fault_clear();
  EXPECT_TRUE(TreeAndPoolsSound(root));
  FreeGrids(view);
  ReleaseMemory();
}

void ViewTest::Build(const std::string& shape) {
  DeleteList(root->child.addr, nullptr);
  SetLink(root->child, BuildShape(shape, root));
  // The list displayed until now may just have been deleted, so the view has to point at the new
  // one before the next layout.
  SetLink(view.displayed, root->child.addr);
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
  // Cells are 8 x 16 pixels: the defaults of 200 columns and 1 row make a window of 1600 x 16.
  EXPECT_TRUE(SetWindowSize(view, columns * 8, rows * 16, 8, 16));
  int rc = LayoutDisplayed(view, nullptr);
  // After any other result the boxes are not checked; the code goes back for the test to judge.
  if (rc == kLayoutDone || rc == kLayoutAgain) {
    EXPECT_TRUE(LayoutSound(view.displayed.addr, view.totalWidth));
  }
  return rc;
}

// Test fixture of the structogram view: a fresh memory objects library with a locked document
// pool and a root refinement, trees built from their compact shape (the model's TreeShape
// format), a view of its own with the language module's token separators, and a window that
// records what the view asks of it. The tree and the pools are checked after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memobj/memobj.h"
#include "struct/model/dump.h"
#include "struct/view/geometry.h"
#include "struct/model/model.h"
#include "struct/tests/support/shape.h"
#include "struct/view/view.h"

// The tests speak the editor's names unqualified.
using namespace sg;

// The language module's 35 token separators (its text 600).
extern const char kTokenSeparators[36];


// Sound tree, pools and (when laid out) layout.
::testing::AssertionResult TreeAndPoolsSound(StructElement* root);
::testing::AssertionResult LayoutSound(const StructElement* list, int totalWidth);

// What the view asked of its window.
struct WindowLog {
  std::vector<std::pair<int, bool>> checks;  // setChecked
  struct Bar { int bar; bool shown; int percent; int page; };
  std::vector<Bar> bars;
  struct Rect { int left, top, right, bottom; };
  std::vector<Rect> invalidated;
  int invalidatedAll = 0;
  int coloured = 0;
};

class ViewTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Replaces the root's list by the shape and makes it the displayed list.
  void Build(const std::string& shape);
  // The element at a path of 0-based list positions from the root's list ("1.0.2").
  StructElement* At(const std::string& path) const;
  // Lays the displayed list out for a window of the given cells (cell 8 x 16 pixels) and
  // checks the layout's invariants. The default window is one row high, so that a full
  // layout is not stretched to fill it.
  int Layout(int columns = 200, int rows = 1);

  WindowLog windowLog;  // what the view asked of its window
  ViewShared shared;
  View view;
  uint16_t pool = 0;
  StructElement* root = nullptr;
};

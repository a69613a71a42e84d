// The mouse: the mouse cursor's shape, pressing, dragging a text or a structure selection,
// scrolling by the timer while the mouse is outside the window, releasing on a refinement bar,
// the double click and the right button; the keys the editor looks at itself.
#include "struct/tests/support/editor_fixture.h"

#include "struct/editor/input.h"
#include "struct/view/raster.h"

namespace {

const char kShape[] = R"x(T"first text" A"refinement"{T"inside;"} T"third;" T"fourth;")x";

}  // namespace

TEST_F(EditorTest, TheMouseCursorShowsTheKindOfCell) {
  ASSERT_TRUE(OpenShape(kShape));
  struct Case {
    int column, row;
    MouseShape shape;
  } cases[] = {
      {2, 1, MouseShape::Text},
      {0, 1, MouseShape::Structure},
      {3, At("1")->row + 1, MouseShape::Refinement},
      {-5, 1, MouseShape::Class},  // outside the structogram (it is centred)
  };
  for (const Case& c : cases) {
    MouseMove(app, X(c.column), Y(c.row));
    EXPECT_EQ(hostLog.shape, c.shape) << c.column << "," << c.row;
  }
}

TEST_F(EditorTest, PressingMovesTheCursorAndDraggingSelectsText) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(app, X(2), Y(1));
  EXPECT_TRUE(hostLog.captured);
  EXPECT_EQ(D().cursorColumn, 2);
  MouseMove(app, X(3), Y(1));  // one column: not yet a drag
  EXPECT_FALSE(D().text.active);
  MouseMove(app, X(7), Y(1));
  ASSERT_TRUE(D().text.active);
  EXPECT_EQ(hostLog.shape, MouseShape::Text);
  EXPECT_EQ(Selected(), "irst ");
  LeftButtonUp(app, X(7), Y(1));
  EXPECT_FALSE(hostLog.captured);
  EXPECT_TRUE(D().text.active);  // the selection stays, the drag ends
  EXPECT_FALSE(D().mouse.textDrag);
  // A press on another element ends it.
  LeftButtonDown(app, X(2), Y(At("2")->row + 1));
  EXPECT_FALSE(D().text.active);
  LeftButtonUp(app, X(2), Y(At("2")->row + 1));
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, DraggingOnAStructureLineSelectsStructures) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(app, X(0), Y(1));
  MouseMove(app, X(0), Y(At("2")->row + 1));
  ASSERT_TRUE(D().structure.active);
  EXPECT_EQ(D().structure.first.addr, At("0"));
  EXPECT_EQ(D().structure.last.addr, At("2"));
  EXPECT_EQ(hostLog.shape, MouseShape::Structure);
  LeftButtonUp(app, X(0), Y(At("2")->row + 1));
  EXPECT_TRUE(D().structure.active);
  EXPECT_EQ(ClassAt(3, At("1")->row + 2), kClassStructureSelection);
}

TEST_F(EditorTest, OutsideTheWindowTheTimerScrollsOneCellAtATime) {
  hostLog.clientHeight = 4 * 16;
  hostLog.settings["views"] = "no";
  ReadSettings(app);
  std::string shape;
  for (int i = 0; i < 12; ++i) shape += "T\"some line " + std::to_string(i) + "\" ";
  ASSERT_TRUE(OpenShape(shape));
  LeftButtonDown(app, X(0), Y(1));
  MouseMove(app, X(0), 4 * 16 + 40);  // below the window
  EXPECT_TRUE(hostLog.timer);
  int row = V().scrollRow;
  MouseTimer(app);
  EXPECT_EQ(V().scrollRow, row + 1);
  MouseTimer(app);
  EXPECT_EQ(V().scrollRow, row + 2);
  EXPECT_TRUE(hostLog.timer);
  EXPECT_TRUE(Sound());
  MouseMove(app, X(0), Y(V().scrollRow + 1));  // back inside: the timer stops
  EXPECT_FALSE(hostLog.timer);
  LeftButtonUp(app, X(0), Y(V().scrollRow + 1));
  EXPECT_TRUE(D().structure.active);
}

TEST_F(EditorTest, ReleasingOnARefinementBarOpensIt) {
  ASSERT_TRUE(OpenShape(kShape));
  StructElement* a = At("1");
  // Pressed on text, released on the bar: nothing opens.
  LeftButtonDown(app, X(2), Y(1));
  LeftButtonUp(app, X(2), Y(a->row + 1));
  EXPECT_EQ(V().displayed.addr, D().root()->child.addr);
  // Pressed and released on the bar.
  LeftButtonDown(app, X(2), Y(a->row + 1));
  LeftButtonUp(app, X(4), Y(a->row + 1));
  EXPECT_EQ(V().displayed.addr, a->child.addr);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, ADoubleClickSelectsTheWord) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(app, X(3), Y(1));
  LeftButtonUp(app, X(3), Y(1));
  LeftDoubleClick(app, X(3), Y(1));
  EXPECT_EQ(Selected(), "first");
  LeftButtonUp(app, X(3), Y(1));
  EXPECT_EQ(Selected(), "first");
}

TEST_F(EditorTest, LosingTheFocusEndsADrag) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(app, X(2), Y(1));
  MouseMove(app, X(8), Y(1));
  ASSERT_TRUE(D().mouse.textDrag);
  FocusLost(app);
  EXPECT_FALSE(hostLog.caret);
  EXPECT_FALSE(hostLog.captured);
  EXPECT_FALSE(D().mouse.buttonDown);
  EXPECT_FALSE(D().mouse.textDrag);
  FocusGained(app);
  EXPECT_TRUE(hostLog.caret);
}

TEST_F(EditorTest, KeysTheEditorLooksAt) {
  ASSERT_TRUE(OpenShape(kShape));
  KeyDown(app, kKeyShift);
  EXPECT_TRUE(app.shift);
  KeyUp(app, kKeyShift);
  EXPECT_FALSE(app.shift);
  // Enter and characters are typed by command 7, each after asking the workbench; Enter with
  // control held types nothing, nor do control characters.
  KeyDown(app, kKeyReturn);
  CharTyped(app, 'x');
  CharTyped(app, 7);
  KeyDown(app, kKeyControl);
  KeyDown(app, kKeyReturn);
  KeyUp(app, kKeyControl);
  EXPECT_EQ(hostLog.modifyRequests, 2);
  EXPECT_EQ(std::string(At("0")->text, At("0")->textLength), "\nxfirst text");
  // A message forgets the keys held.
  KeyDown(app, kKeyShift);
  KeyDown(app, kKeyControl);
  ShowText(app, FIG_TEXT_OUT_OF_MEMORY);
  EXPECT_FALSE(app.shift);
  EXPECT_FALSE(app.control);
  ASSERT_EQ(hostLog.messages.size(), 1u);
  EXPECT_EQ(hostLog.messages[0], "Text 112 ");
}

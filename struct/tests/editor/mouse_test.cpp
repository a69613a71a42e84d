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
    MouseMove(X(c.column), Y(c.row));
    EXPECT_EQ(g_log.shape, c.shape) << c.column << "," << c.row;
  }
}

TEST_F(EditorTest, PressingMovesTheCursorAndDraggingSelectsText) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(X(2), Y(1));
  EXPECT_TRUE(g_log.captured);
  EXPECT_EQ(g_editor.cursorColumn, 2);
  MouseMove(X(3), Y(1));  // one column: not yet a drag
  EXPECT_FALSE(TextSelectionActive());
  MouseMove(X(7), Y(1));
  ASSERT_TRUE(TextSelectionActive());
  EXPECT_EQ(g_log.shape, MouseShape::Text);
  EXPECT_EQ(Selected(), "irst ");
  LeftButtonUp(X(7), Y(1));
  EXPECT_FALSE(g_log.captured);
  EXPECT_TRUE(TextSelectionActive());  // the selection stays, the drag ends
  EXPECT_FALSE(g_editor.mouse.textDrag);
  // A press on another element ends it.
  LeftButtonDown(X(2), Y(At("2")->row + 1));
  EXPECT_FALSE(TextSelectionActive());
  LeftButtonUp(X(2), Y(At("2")->row + 1));
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, DraggingOnAStructureLineSelectsStructures) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(X(0), Y(1));
  MouseMove(X(0), Y(At("2")->row + 1));
  ASSERT_TRUE(StructureSelectionActive());
  EXPECT_EQ(g_editor.structure.first, At("0"));
  EXPECT_EQ(g_editor.structure.last, At("2"));
  EXPECT_EQ(g_log.shape, MouseShape::Structure);
  LeftButtonUp(X(0), Y(At("2")->row + 1));
  EXPECT_TRUE(StructureSelectionActive());
  EXPECT_EQ(ClassAt(3, At("1")->row + 2), kClassStructureSelection);
}

TEST_F(EditorTest, OutsideTheWindowTheTimerScrollsOneCellAtATime) {
  g_log.clientHeight = 4 * 16;
  g_log.settings["views"] = "no";
  ReadSettings();
  std::string shape;
  for (int i = 0; i < 12; ++i) shape += "T\"some line " + std::to_string(i) + "\" ";
  ASSERT_TRUE(OpenShape(shape));
  LeftButtonDown(X(0), Y(1));
  MouseMove(X(0), 4 * 16 + 40);  // below the window
  EXPECT_TRUE(g_log.timer);
  int row = g_view.scrollRow;
  MouseTimer();
  EXPECT_EQ(g_view.scrollRow, row + 1);
  MouseTimer();
  EXPECT_EQ(g_view.scrollRow, row + 2);
  EXPECT_TRUE(g_log.timer);
  EXPECT_TRUE(Sound());
  MouseMove(X(0), Y(g_view.scrollRow + 1));  // back inside: the timer stops
  EXPECT_FALSE(g_log.timer);
  LeftButtonUp(X(0), Y(g_view.scrollRow + 1));
  EXPECT_TRUE(StructureSelectionActive());
}

TEST_F(EditorTest, ReleasingOnARefinementBarOpensIt) {
  ASSERT_TRUE(OpenShape(kShape));
  StructElement* a = At("1");
  // Pressed on text, released on the bar: nothing opens.
  LeftButtonDown(X(2), Y(1));
  LeftButtonUp(X(2), Y(a->row + 1));
  EXPECT_EQ(g_model.displayed.addr, g_editor.root->child.addr);
  // Pressed and released on the bar.
  LeftButtonDown(X(2), Y(a->row + 1));
  LeftButtonUp(X(4), Y(a->row + 1));
  EXPECT_EQ(g_model.displayed.addr, a->child.addr);
  EXPECT_TRUE(Sound());
}

TEST_F(EditorTest, ADoubleClickSelectsTheWord) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(X(3), Y(1));
  LeftButtonUp(X(3), Y(1));
  LeftDoubleClick(X(3), Y(1));
  EXPECT_EQ(Selected(), "first");
  LeftButtonUp(X(3), Y(1));
  EXPECT_EQ(Selected(), "first");
}

TEST_F(EditorTest, LosingTheFocusEndsADrag) {
  ASSERT_TRUE(OpenShape(kShape));
  LeftButtonDown(X(2), Y(1));
  MouseMove(X(8), Y(1));
  ASSERT_TRUE(g_editor.mouse.textDrag);
  FocusLost();
  EXPECT_FALSE(g_log.caret);
  EXPECT_FALSE(g_log.captured);
  EXPECT_FALSE(g_editor.mouse.buttonDown);
  EXPECT_FALSE(g_editor.mouse.textDrag);
  FocusGained();
  EXPECT_TRUE(g_log.caret);
}

TEST_F(EditorTest, KeysTheEditorLooksAt) {
  ASSERT_TRUE(OpenShape(kShape));
  KeyDown(kKeyShift);
  EXPECT_TRUE(g_editor.shift);
  KeyUp(kKeyShift);
  EXPECT_FALSE(g_editor.shift);
  // Enter and characters are typed by command 7, which comes with the editing commands: until
  // then they change nothing and ask nothing.
  KeyDown(kKeyReturn);
  CharTyped('x');
  EXPECT_EQ(g_log.modifyRequests, 0);
  EXPECT_EQ(std::string(At("0")->text, At("0")->textLength), "first text");
  // A message forgets the keys held.
  KeyDown(kKeyShift);
  KeyDown(kKeyControl);
  ShowText(FIG_TEXT_OUT_OF_MEMORY);
  EXPECT_FALSE(g_editor.shift);
  EXPECT_FALSE(g_editor.control);
  ASSERT_EQ(g_log.messages.size(), 1u);
  EXPECT_EQ(g_log.messages[0], "Text 112 ");
}

// Tests of documents and the build window: opening, failing to open, reading again, saving
// without losing the old file, the deferred layout of large files, several documents, the
// command table's listing, APPEND_TEXT and DELETE_TEXT, the selection's text.
#include <filesystem>

#include "memobj/memobj.h"
#include "platform/fault.h"
#include "platform/tests/fault_walk.h"
#include "platform/ui.h"
#include "text/tests/editor_fixture.h"

namespace {

// Opens, reloads, saves and lays out documents through the editor's own calls, then compares the
// text, the row counts, the screen grid and the bytes on disk with what each step must leave. The
// fixture supplies the editor state, the active document, a recording host and a scratch folder.
// The fault tests first collect the points at which an operation can fail, then arm them one at a
// time, repeat the operation and clear the plan before looking at the result. A document's
// soundness is checked apart from its text, since a failed layout may leave the bytes right but
// the rows wrong.
int g_progressEnds = 0;
int g_progressStarts = 0;

// Counts line feeds, so a last line without one is not counted. That agrees with totalRows only
// where the text ends in a line feed and no line is long enough to wrap.
int32_t LineCountOf(const std::string& s) {
  int32_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST_F(EditorTest, AFileThatDoesNotExistOpensNothing) {
  te::OpenFailure why = te::OpenFailure::None;
  std::string missing = dir + "/missing.txt";
  // OpenDocument only hands the reason back through why; it shows no message itself, which the
  // empty host.texts confirms. ReloadDocument, by contrast, does show one.
  EXPECT_EQ(te::OpenDocument(app, nullptr, missing.c_str(), false, 640, 400, 8, 16, &why), nullptr);
  EXPECT_EQ(why, te::OpenFailure::CannotRead);
  EXPECT_TRUE(host.texts.empty());
  // A folder is no file either.
  EXPECT_EQ(te::OpenDocument(app, nullptr, dir.c_str(), false, 640, 400, 8, 16, &why), nullptr);
}

TEST_F(EditorTest, ALargeFileShowsItsFirstBlockAndLaysOutTheRestAfterThePaint) {
  std::string lines;
  // 12000 bytes are enough for more than one block, which the test relies on when it follows
  // next.addr below.
  for (int i = 0; lines.size() < 12000; ++i) lines += "int v" + std::to_string(i) + ";\n";
  plat::UiHandlers ui{};
  // The handlers capture nothing and so cannot reach locals of the test; that is why both counters
  // stand at namespace scope.
  ui.progressStart = [](const char*) { return ++g_progressStarts; };
  ui.progressEnd = [] { return ++g_progressEnds; };
  plat::ui_register(&ui);
  // The counters outlive the test, so they start from zero here even when it is repeated in one
  // process.
  g_progressStarts = g_progressEnds = 0;
  ASSERT_TRUE(Open(lines));
  EXPECT_EQ(g_progressStarts, 1);
  EXPECT_EQ(g_progressEnds, 0);  // the bar runs until the rest is laid out
  EXPECT_TRUE(doc->layoutDeferred);
  // A null rowIndex marks a block whose bytes are loaded but whose rows are not yet built.
  EXPECT_EQ(doc->buffer.first.addr->next.addr->rowIndex, nullptr);
  EXPECT_EQ(GridRow(0).substr(0, 7), "int v0;");
  te::AfterPaint(app);
  EXPECT_EQ(g_progressEnds, 1);
  plat::ui_register(nullptr);
  EXPECT_FALSE(doc->layoutDeferred);
  // Every line here is short enough for a single row, so rows and line feeds must agree once the
  // second part is laid out.
  EXPECT_EQ(doc->buffer.totalRows, LineCountOf(lines));
  for (TextBlock* b = doc->buffer.first.addr; b; b = b->next.addr) EXPECT_NE(b->attributes, nullptr);
  EXPECT_TRUE(DocumentSound(*doc));
}

TEST_F(EditorTest, BlocksThatTookTheEndOfALineAreSplitAfterTheLayout) {
  // Lines of 230 bytes: laying a 4000-byte block out pulls the rest of its last line from the
  // next block, beyond the split size.
  std::string lines;
  while (lines.size() < 20000) lines += std::string(229, 'w') + "\n";
  // 87 lines make 20010 bytes. A block of 4000 bytes holds 17 whole lines (3910 bytes) and 90
  // bytes of the next, so finishing that line draws 140 bytes over from the following block.
  ASSERT_TRUE(Open(lines));
  te::AfterPaint(app);
  EXPECT_TRUE(DocumentSound(*doc));
  EXPECT_EQ(Text(), lines);
}

TEST_F(EditorTest, ACommandBeforeThePaintLaysOutTheRestFirst) {
  std::string lines;
  for (int i = 0; lines.size() < 12000; ++i) lines += "line " + std::to_string(i) + "\n";
  ASSERT_TRUE(Open(lines));
  Run(TCMD_FILE_END);
  EXPECT_FALSE(doc->layoutDeferred);
  // Rows count from zero and the text ends in a line feed, so the end of the file is the empty row
  // just behind the last counted one.
  EXPECT_EQ(doc->cursor.row, doc->buffer.totalRows);
  Type("end");
  EXPECT_EQ(SaveAndRead(), lines + "end");
}

TEST_F(EditorTest, ReloadingReadsTheFileAnewAndAFailureKeepsTheText) {
  ASSERT_TRUE(Open("old text\n"));
  Type("typed ");
  // The file opened with bare line feeds and now has CR LF pairs, so a reload that kept the old
  // format would be caught by the lineEnds check.
  WriteFile("doc.txt", "new\r\ntext\r\n");
  ASSERT_TRUE(te::ReloadDocument(app, path.c_str()));
  EXPECT_EQ(Text(), "new\ntext\n");
  EXPECT_EQ(doc->format.lineEnds, te::LineEnds::CrLf);
  Run(TCMD_UNDO);  // the journal began anew
  EXPECT_EQ(Text(), "new\ntext\n");
  // The file disappeared: the text stays, and the editor says so.
  std::filesystem::remove(path);
  te::OpenFailure why;
  EXPECT_FALSE(te::ReloadDocument(app, path.c_str(), &why));
  EXPECT_EQ(why, te::OpenFailure::CannotRead);
  EXPECT_EQ(Text(), "new\ntext\n");
  // Exactly one message in the list also proves that the successful reload before it showed none.
  EXPECT_EQ(host.texts, std::vector<int>{TEXT_STR_CANNOT_READ});
  // And it can still be saved where it was.
  EXPECT_EQ(SaveAndRead("doc.txt"), "new\r\ntext\r\n");
}

TEST_F(EditorTest, EveryFailureWhileReloadingKeepsTheDocumentAsItWas) {
  ASSERT_TRUE(Open("first\r\nversion\r\n"));
  WriteFile("doc.txt", std::string(9000, 'x') + "\n");
  // The walk is given the whole reload as one callable, so the points cover reading the file as
  // well as building the new buffer.
  auto reload = [&] { te::ReloadDocument(app, path.c_str()); };
  std::vector<plat::walk::Point> points = plat::walk::points(
      reload, false, {plat::FaultOp::Alloc, plat::FaultOp::FileOpen, plat::FaultOp::FileRead});
  // An empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(points.empty());
  for (const auto& p : points) {
    // A reload that succeeded in the previous round has replaced the text, so each round opens the
    // old version again and only then puts the new file in its place.
    Open("first\r\nversion\r\n");
    WriteFile("doc.txt", std::string(9000, 'x') + "\n");
    p.plan();
    bool ok = te::ReloadDocument(app, path.c_str());
    plat::fault_clear();
    ASSERT_TRUE(DocumentSound(*doc)) << p.name();
    // A planned fault need not make the reload fail. Either outcome is accepted, but the text must
    // be entirely the old version or entirely the new one, never a mixture.
    if (!ok) {
      ASSERT_EQ(Text(), "first\nversion\n") << p.name();
    } else {
      ASSERT_EQ(Text(), std::string(9000, 'x') + "\n") << p.name();
    }
  }
}

TEST_F(EditorTest, EveryFailureWhileSavingLeavesTheOldFile) {
  ASSERT_TRUE(Open("old\r\n"));
  Type("new ");
  std::string target = dir + "/doc.txt";
  // Each run writes the old bytes back, so that a later save again has an old file to lose. The
  // typed text stays in the document throughout and needs no such reset.
  auto save = [&] { te::SaveDocument(app, target.c_str()); WriteFile("doc.txt", "old\r\n"); };
  for (const auto& p : plat::walk::points(save)) {
    p.plan();
    bool ok = te::SaveDocument(app, target.c_str());
    plat::fault_clear();
    std::string bytes = ReadFile(target);
    if (ok) EXPECT_EQ(bytes, "new old\r\n") << p.name();
    else EXPECT_EQ(bytes, "old\r\n") << p.name();
    // saveStatus has to follow the result: 0 after a save that worked, 3 after one that failed.
    EXPECT_EQ(doc->saveStatus, ok ? 0 : 3);
    WriteFile("doc.txt", "old\r\n");
  }
  // A full disk: the write fails from some point on.
  plat::fault_plan(plat::FaultOp::FileWrite, 1, true);
  EXPECT_FALSE(te::SaveDocument(app, target.c_str()));
  plat::fault_clear();
  EXPECT_EQ(ReadFile(target), "old\r\n");
}

TEST_F(EditorTest, EveryMemoryFailureWhileOpeningOpensNothingOrAWholeDocument) {
  std::string bytes = std::string(9000, 'a') + "\n";
  std::string p = WriteFile("big.txt", bytes);
  // Closes what it opened, so that repeated runs do not pile up documents.
  auto open = [&] {
    if (te::TextDocument* d = te::OpenDocument(app, nullptr, p.c_str(), false, 640, 400, 8, 16))
      te::CloseDocument(app, d);
  };
  for (const auto& point : plat::walk::points(open, false, {plat::FaultOp::Alloc})) {
    point.plan();
    te::TextDocument* d = te::OpenDocument(app, nullptr, p.c_str(), false, 640, 400, 8, 16);
    plat::fault_clear();
    if (d) {
      te::ActivateDocument(app, d);
      EXPECT_EQ(te::DocumentText(*d), bytes) << point.name();
      EXPECT_TRUE(DocumentSound(*d)) << point.name();
      te::CloseDocument(app, d);
    }
    char text[200];
    // Runs whether or not the open succeeded: one abandoned halfway must still leave each memory
    // pool consistent. The checker's message in text goes into the failure output.
    for (uint16_t pool = 0; pool < mo::kMaxPools; ++pool)
      ASSERT_EQ(MEMOBJ_CHECK_POOL(pool, text, sizeof text), 0) << point.name() << ": " << text;
  }
}

TEST_F(EditorTest, TwoDocumentsKeepTheirOwnTexts) {
  ASSERT_TRUE(Open("one\n"));
  te::TextDocument* first = doc;
  std::string second = WriteFile("two.txt", "two\n");
  te::TextDocument* other = te::OpenDocument(app, nullptr, second.c_str(), false, 640, 400, 8, 16);
  ASSERT_TRUE(other);
  EXPECT_EQ(app.active, first);  // opening leaves the active document active
  // Typing goes to the active document. The "1" must land in the first text and the "2" below in
  // the other, so "1one" proves that neither strayed.
  Type("1");
  te::ActivateDocument(app, other);
  Type("2");
  te::ActivateDocument(app, first);
  EXPECT_EQ(te::DocumentText(*first), "1one\n");
  te::CloseDocument(app, other);
  EXPECT_EQ(app.active, first);
  EXPECT_EQ(te::DocumentText(*first), "1one\n");
}

TEST_F(EditorTest, DeactivatingEndsTheSelectionAndLeavesNoCaret) {
  ASSERT_TRUE(Open("abc def\n"));
  te::LeftButtonDown(app, 0, 0);
  te::MouseMove(app, 3, 0);
  // Pressed while the left button is still held after a drag, the right button stores cut as its
  // command. The check further down expects that to survive the loss of the document.
  te::RightButtonDown(app, true);  // remembers cut
  te::LeftButtonUp(app);
  ASSERT_TRUE(app.selection.active);
  te::ActivateDocument(app, nullptr);
  EXPECT_FALSE(app.selection.active);
  EXPECT_FALSE(host.caret);
  EXPECT_EQ(app.mouse.rightCommand, TCMD_CUT);  // the library's, kept
  te::ActivateDocument(app, doc);
  EXPECT_TRUE(host.caret);
}

TEST_F(EditorTest, TheCommandTableListsTheOfferedCommands) {
  uint16_t ids[64];
  size_t n = te::OfferedCommands(ids, 64);
  std::vector<uint16_t> offered(ids, ids + n);
  // The order is part of the expectation: the ids come in the table's order, not in ascending
  // order.
  EXPECT_EQ(offered, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 25, 8, 40, 9, 17, 18, 19, 34, 38, 26, 33,
                                            23, 30, 22, 29, 31, 32, 39, 27, 28, 60, 61}));
  // No document is open yet, and an id that is not offered gets the same flags as a real command.
  // RunCommand's result is what tells them apart below.
  EXPECT_EQ(te::CommandFlags(app, 99), TCF_AVAILABLE);
  EXPECT_EQ(te::CommandFlags(app, TCMD_OVERWRITE), TCF_AVAILABLE);
  ASSERT_TRUE(Open("x"));
  EXPECT_EQ(te::RunCommand(app, 99), 0);
  EXPECT_EQ(te::RunCommand(app, TCMD_DOWN), 1);
}

TEST_F(EditorTest, AppendTextDropsCrOfCrLfAndFollowsTheEnd) {
  ASSERT_TRUE(OpenBuildWindow(80, 5));
  // The result is no plain success flag: null and real text both answer 0, an empty string answers
  // 1.
  EXPECT_EQ(te::AppendText(app, nullptr), 0);
  EXPECT_EQ(te::AppendText(app, ""), 1);
  EXPECT_EQ(te::AppendText(app, "a\r\nb\r\n"), 0);
  EXPECT_EQ(Text(), "a\nb\n");
  EXPECT_EQ(doc->buffer.totalRows, 2);
  EXPECT_EQ(doc->cursor.row, 2);  // row 3, column 1
  EXPECT_EQ(doc->cursor.column, 0);
  // A call may end inside a line; the next one goes on behind the last byte, wherever the
  // cursor is.
  te::AppendText(app, "par");
  te::RunCommand(app, TCMD_FILE_START);
  // The CR LF pair is split over two calls. The carriage return ends the first call with no line
  // feed behind it, so it is kept and shows up in the text below.
  te::AppendText(app, "tial\r");
  te::AppendText(app, "\nnext\n");
  EXPECT_EQ(Text(), "a\nb\npartial\r\nnext\n");
  for (int i = 0; i < 20; ++i) te::AppendText(app, ("line " + std::to_string(i) + "\n").c_str());
  EXPECT_EQ(doc->cursor.row, doc->buffer.totalRows);
  EXPECT_EQ(doc->cursor.row - doc->firstRow, 4);  // the end is in view
  EXPECT_EQ(GridRow(3).substr(0, 7), "line 19");
  EXPECT_TRUE(DocumentSound(*doc));
}

TEST_F(EditorTest, DeleteTextEmptiesTheBuildWindow) {
  ASSERT_TRUE(OpenBuildWindow());
  te::AppendText(app, "x.c(3): error\nx.c(4): error\nx.c(5): error\n");
  // Puts the cursor on a row that the deletion is about to remove.
  te::GoToLine(app, 3);
  te::DeleteAllText(app);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(DocumentSound(*doc));  // the cursor no longer stands on a row that went
  EXPECT_EQ(doc->buffer.totalRows, 0);
  EXPECT_EQ(GridAttribute(0, 0), te::kColourBuildWindow);
  te::AppendText(app, "again\n");
  EXPECT_EQ(Text(), "again\n");
}

TEST_F(EditorTest, TheSelectedTextIsCutToTheGivenSize) {
  ASSERT_TRUE(Open("hello world\n"));
  // Room for five characters and the terminating zero, hence "hello" below. The clipboard copy is
  // not bound by this size and takes the line end too.
  char out[6];
  EXPECT_FALSE(te::CopySelectedText(app, out, sizeof out));
  te::SelectAll(app);
  ASSERT_TRUE(te::CopySelectedText(app, out, sizeof out));
  EXPECT_STREQ(out, "hello");
  Run(TCMD_COPY);
  EXPECT_EQ(host.clipboard, "hello world\r\n");
}

TEST_F(EditorTest, ChangedColoursReachTheIndexes) {
  ASSERT_TRUE(Open("x"));
  wb::ColourEntry table[wb::kColourCount] = {};
  // Each entry gets values that reveal its number: 0x22 is the background of entry 2, and 0x15 the
  // foreground of entry 5, which feeds both index 8 and index 10.
  for (int i = 0; i < wb::kColourCount; ++i) {
    table[i].foreground = 0x10 + i;
    table[i].background = 0x20 + i;
  }
  te::SetColours(app, doc, table);
  EXPECT_EQ(doc->colours[0].text, 0x10u);
  EXPECT_EQ(doc->colours[11].background, 0x22u);  // the string colour
  EXPECT_EQ(doc->colours[8].text, 0x15u);
  EXPECT_EQ(doc->colours[10].text, 0x15u);        // both comments
  EXPECT_EQ(doc->colours[4].background, 0x28u);
  EXPECT_EQ(doc->colours[12].text, 0x19u);
  EXPECT_EQ(doc->colours[6].background, 0xFF0000u);  // not set: its default
}

TEST_F(EditorTest, ANewWidthLaysTheTextOutAgain) {
  ASSERT_TRUE(Open(std::string(100, 'a') + "\n"));
  EXPECT_EQ(doc->buffer.totalRows, 1);
  te::TextOptions o = app.options;
  o.width = 40;
  te::SetOptions(app, o);
  te::ApplyOptions(app);
  // 100 characters at width 40 fill two rows and leave 20 for a third.
  EXPECT_EQ(doc->buffer.totalRows, 3);
  EXPECT_EQ(doc->visibleColumns, 41);
  // Colouring off frees the classes; on again colours the whole text.
  o.syntaxColouring = false;
  te::SetOptions(app, o);
  te::ApplyOptions(app);
  EXPECT_EQ(doc->buffer.first.addr->attributes, nullptr);
  o.syntaxColouring = true;
  te::SetOptions(app, o);
  te::ApplyOptions(app);
  EXPECT_NE(doc->buffer.first.addr->attributes, nullptr);
  o.width = 20;  // outside 40..255
  te::SetOptions(app, o);
  // SetOptions itself corrects the width, before ApplyOptions is called.
  EXPECT_EQ(app.options.width, 255);
}

// The editor's width taken from the settings: outside 40 ... 255 it is 255.
TEST_F(EditorTest, AWidthOutsideItsLimitsIsTheWidest) {
  const struct {
    int given, used;
  } cases[] = {{40, 40}, {255, 255}, {39, 255}, {256, 255}, {0, 255}, {-1, 255}, {32767, 255}, {80, 80}};
  // 39 and 40, 255 and 256 stand on either side of the two limits. A width that is too small also
  // becomes 255, not 40.
  for (const auto& c : cases) {
    te::TextOptions o = app.options;
    o.width = c.given;
    te::SetOptions(app, o);
    EXPECT_EQ(app.options.width, c.used) << c.given;
  }
}

TEST_F(EditorTest, EveryMemoryFailureWhileLayingOutAnewLeavesASoundDocument) {
  std::string text;
  // The longest lines have 105 characters before the line end: one row at width 110, at least
  // three at width 40. Switching between the widths therefore really moves rows.
  for (int i = 0; i < 300; ++i) text += "int value" + std::to_string(i) + " = " + std::string(i % 90, 'x') + ";\n";
  ASSERT_TRUE(Open(text));
  te::AfterPaint(app);
  int widths[] = {40, 110};
  // Shared by the walk and the loop, so two relayouts in succession never ask for the same width.
  int k = 0;
  auto relayout = [&] {
    te::TextOptions o = app.options;
    o.width = widths[k++ % 2];
    te::SetOptions(app, o);
    te::ApplyOptions(app);
  };
  for (const auto& p : plat::walk::points(relayout, false, {plat::FaultOp::Alloc})) {
    p.plan();
    relayout();
    plat::fault_clear();
    ASSERT_TRUE(DocumentSound(*doc)) << p.name();
    // Layout only arranges rows; running out of memory in it must not cost a byte of text.
    ASSERT_EQ(Text(), text) << p.name();
    Run(TCMD_DOWN);  // the next command lays out what is missing
    ASSERT_TRUE(DocumentSound(*doc)) << p.name();
  }
}

}  // namespace

// The text editor's test fixture.
#include "text/tests/editor_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "langc/langc.h"
#include "memobj/memobj.h"
#include "platform/fault.h"

namespace {

// Builds the surroundings of an editor test and turns its short calls into editor calls. Each host
// callback gets back to its RecordingHost through the context pointer and either notes the request
// or gives the answer set there. SetUp must run before a document is opened, since it starts the
// library, the app and the folder; the open methods then keep one current document, on which the
// typing, moving and grid helpers work. TearDown checks that document before closing it.
RecordingHost& Of(void* context) { return *static_cast<RecordingHost*>(context); }

}  // namespace

// The table holds this object's address, so the recorder must stay in place as long as the app
// uses it. The lambdas capture nothing, as plain function pointers require.
te::TextHost RecordingHost::Host() {
  te::TextHost h{};
  h.context = this;
  h.invalidate = [](void* c, void*, int, int, int, int) { ++Of(c).invalidations; };
  h.scroll = [](void* c, void*, int, int) { ++Of(c).scrolls; };
  // `bar` indexes two rows, so only 0 and 1 are valid.
  h.scrollBar = [](void* c, void*, int bar, bool shown, int percent) {
    Of(c).scrollBars[bar][0] = shown;
    Of(c).scrollBars[bar][1] = percent;
  };
  h.createCaret = [](void* c, void*, int w, int) {
    Of(c).caret = true;
    Of(c).caretWidth = w;
  };
  h.placeCaret = [](void* c, void*, int x, int y) {
    Of(c).caretX = x;
    Of(c).caretY = y;
  };
  h.destroyCaret = [](void* c, void*) { Of(c).caret = false; };
  h.timer = [](void* c, void*, bool on) { Of(c).timer = on; };
  h.writeClipboard = [](void* c, void*, const char* bytes, size_t n) {
    Of(c).clipboard.assign(bytes, n);
    Of(c).clipboardHasText = true;
    return true;
  };
  h.readClipboard = [](void* c, void*, std::string* text) {
    // Without clipboard text the caller's string is left untouched.
    if (!Of(c).clipboardHasText) return false;
    *text = Of(c).clipboard;
    return true;
  };
  h.text = [](void*, int number, char* buffer, size_t cap) {
    return std::snprintf(buffer, cap, "text %d", number);
  };
  h.showText = [](void* c, int number, const char* argument) {
    Of(c).texts.push_back(number);
    // A null argument is kept as an empty string, so both lists stay the same length and share
    // indexes.
    Of(c).arguments.push_back(argument ? argument : "");
  };
  h.mayChange = [](void* c, void*) {
    ++Of(c).mayChangeAsked;
    return Of(c).mayChange;
  };
  h.tick = [](void* c, void*, int command, bool on) { Of(c).ticks.emplace_back(command, on); };
  h.doubleClickRow = [](void* c, void*, int32_t row) { Of(c).doubleClickRows.push_back(row); };
  h.stepResult = [](void* c, void*, int result) { Of(c).stepResults.push_back(result); };
  h.goToLineDialog = [](void* c, void*, int32_t lines, int32_t current) {
    Of(c).dialogLines = lines;
    Of(c).dialogCurrent = current;
    return Of(c).dialogAnswer;
  };
  return h;
}

::testing::AssertionResult DocumentSound(const te::TextDocument& doc) {
  char text[256];
  if (int rc = te::CheckDocument(doc, text, sizeof text))
    return ::testing::AssertionFailure() << "document check " << rc << ": " << text;
  // Every pool is walked, so damage outside the document's own pool shows too.
  for (uint16_t p = 0; p < mo::kMaxPools; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "pool " << p << " check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}

void EditorTest::SetUp() {
  // Ending comes before starting; the other way round the test would run on an ended library.
  WEP(0);
  LIBMAIN();
  MEMOBJ_FORCE_LOW_MEMORY(0);
  plat::fault_clear();
  // Width and colouring are read only here, so a test must set them before SetUp.
  te::TextOptions options;
  options.width = width;
  options.syntaxColouring = colouring;
  te::InitTextApp(app, host.Host(), PRGLANGINTERFACE, options);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The random number keeps simultaneous runs of one test in separate folders.
  dir = (std::filesystem::temp_directory_path() /
         (std::string("vltextedit_") + info->test_suite_name() + "_" + info->name() + "_" +
          std::to_string(std::random_device{}())))
            .string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

void EditorTest::TearDown() {
  // A failure still planned by the test must not strike the checks or the closing.
  plat::fault_clear();
  if (doc && app.active == doc) {
    EXPECT_TRUE(DocumentSound(*doc));
  }
  if (doc) te::CloseDocument(app, doc);
  doc = nullptr;
  // With an error code, a folder that cannot be removed does not throw.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

std::string EditorTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::string p = (std::filesystem::path(dir) / name).string();
  // Binary mode keeps line ends as given; the stream closes on return, so the bytes are written
  // before the path is used.
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string EditorTest::ReadFile(const std::string& p) {
  // A missing file reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

te::TextDocument* EditorTest::Open(const std::string& bytes, int columns, int rows) {
  // Pointers from an earlier open are no longer valid after this.
  if (doc) te::CloseDocument(app, doc);
  path = WriteFile("doc.txt", bytes);
  // Cells become pixels: 80 x 25 gives 640 x 400. On failure `doc` is null and is returned so.
  doc = te::OpenDocument(app, nullptr, path.c_str(), false, columns * 8, rows * 16, 8, 16);
  if (doc) te::ActivateDocument(app, doc);
  return doc;
}

te::TextDocument* EditorTest::OpenNew(int columns, int rows) {
  if (doc) te::CloseDocument(app, doc);
  doc = te::OpenDocument(app, nullptr, nullptr, false, columns * 8, rows * 16, 8, 16);
  if (doc) te::ActivateDocument(app, doc);
  return doc;
}

te::TextDocument* EditorTest::OpenBuildWindow(int columns, int rows) {
  if (doc) te::CloseDocument(app, doc);
  doc = te::OpenDocument(app, nullptr, nullptr, true, columns * 8, rows * 16, 8, 16);
  if (doc) te::ActivateDocument(app, doc);
  return doc;
}

std::string EditorTest::SaveAndRead(const std::string& name) {
  std::string p = (std::filesystem::path(dir) / name).string();
  EXPECT_TRUE(te::SaveDocument(app, p.c_str()));
  return ReadFile(p);
}

std::string EditorTest::GridRow(int y) const {
  const te::ScreenGrid& g = doc->grid;
  // Rows lie end to end without terminators: at width 80, row 2 starts at 160. `y` must lie inside
  // the grid.
  return std::string(reinterpret_cast<const char*>(g.wantChars) + static_cast<size_t>(y) * g.width,
                     static_cast<size_t>(g.width));
}

uint8_t EditorTest::GridAttribute(int x, int y) const {
  return doc->grid.wantAttrs[static_cast<size_t>(y) * doc->grid.width + x];
}

void EditorTest::Run(int command, int times) {
  for (int i = 0; i < times; ++i) te::RunCommand(app, command);
}

void EditorTest::Type(const std::string& text) {
  for (char c : text) {
    if (c == '\n') te::KeyDown(app, te::kKeyReturn);
    else te::CharTyped(app, static_cast<unsigned char>(c));
  }
}

void EditorTest::MoveTo(int column, int row) {
  // Scroll the cell into view first, then click it.
  int x = column - doc->firstColumn, y = row - doc->firstRow;
  // Clicks take cells relative to the view: column 12 with first column 10 is x = 2. From the file
  // start, absolute and relative cells agree.
  if (x < 0 || y < 0 || x >= doc->visibleColumns || y >= doc->visibleRows) {
    te::RunCommand(app, TCMD_FILE_START);
    x = column;
    y = row;
  }
  te::LeftButtonDown(app, x, y);
  te::LeftButtonUp(app);
}

void EditorTest::Select(int fromColumn, int fromRow, int toColumn, int toRow) {
  MoveTo(fromColumn, fromRow);
  // Shift goes down after the click, so the click sets the start and the moves extend it. Rows
  // come first, then the column is corrected either way. `toRow` must exist and not lie above
  // `fromRow`.
  te::KeyDown(app, te::kKeyShift);
  while (doc->cursor.row < toRow) te::RunCommand(app, TCMD_DOWN);
  while (doc->cursor.column < toColumn) te::RunCommand(app, TCMD_RIGHT);
  while (doc->cursor.column > toColumn) te::RunCommand(app, TCMD_LEFT);
  te::KeyUp(app, te::kKeyShift);
}

// The editor test fixture: the recording host, documents from sources and shapes, checks.
#include "struct/tests/support/editor_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "langc/request.h"
#include "platform/fault.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "struct/editor/input.h"
#include "struct/model/dump.h"
#include "struct/view/raster.h"
#include "struct/editor/refinement_table.h"
#include "struct/editor/settings.h"
#include "struct/tests/support/fixture.h"
#include "struct/tests/support/memory.h"

namespace {

// The callbacks below get their state through this cast, so the context handed to the host has to
// be a HostLog that outlives it.
HostLog& logOf(void* context) { return *static_cast<HostLog*>(context); }

intptr_t send(void* context, void*, uint32_t message, uintptr_t w, intptr_t l) {
  HostLog& log = logOf(context);
  switch (message) {
    case wb::PR_SERVICE:
      switch (w) {
        case wb::PS_FONT: {
          // The integer argument carries the address of two 16-bit words, height first: the
          // default cell of 8 x 16 is answered as 16, 8.
          auto* words = reinterpret_cast<int16_t*>(l);
          words[0] = static_cast<int16_t>(log.cellHeight);
          words[1] = static_cast<int16_t>(log.cellWidth);
          return 1;
        }
        // The address of the log's own record goes out, so a test that changes hostLog.record
        // changes what the editor reads next.
        case wb::PS_CURRENT_RECORD: return reinterpret_cast<intptr_t>(&log.record);
        default: return 0;
      }
    case wb::PR_MODIFY:
      // Counted before the answer is known, so a request is recorded whatever modifyAnswer says.
      ++log.modifyRequests;
      return log.modifyAnswer;
    case wb::PR_INFO_FIELD:
      log.fields[static_cast<int>(w)] = reinterpret_cast<const char*>(l);
      return 0;
    default: return 0;
  }
}

// Records the posted message at once and delivers nothing later; messages other than these two are
// dropped.
void post(void* context, void*, uint32_t message, uintptr_t w, intptr_t l) {
  if (message == wb::PR_CHECK)
    logOf(context).checks.emplace_back(static_cast<int>(w), static_cast<int>(l));
  if (message == wb::PR_SEARCH_RESULT) logOf(context).searchResults.push_back(static_cast<int>(w));
}

bool clientSize(void* context, void*, int* w, int* h) {
  *w = logOf(context).clientWidth;
  *h = logOf(context).clientHeight;
  return true;
}

// The doubled percent sign leaves a literal %s in the text, ready for a later formatting step:
// number 120 gives "Text 120 %s", number 7 gives "Befehl7|Beschreibung 7".
int text(void*, int number, char* buffer, size_t cap) {
  // Texts of the language library as "Text <number>", commands "Befehl<number>|...".
  int n = number < 100 ? std::snprintf(buffer, cap, "Befehl%d|Beschreibung %d", number, number)
                       : std::snprintf(buffer, cap, "Text %d %%s", number);
  return n;
}

// A missing key and an empty value look the same to the callers, so getInt and getBool fall back
// to their default in both cases.
std::string settingOf(void* context, const char* key) {
  const HostLog& log = logOf(context);
  auto it = log.settings.find(key);
  return it == log.settings.end() ? std::string() : it->second;
}

// The default covers only an absent or empty value; text that is no number comes back as 0 through
// atoi.
int getInt(void* context, const char* key, int def) {
  std::string v = settingOf(context, key);
  return v.empty() ? def : std::atoi(v.c_str());
}
bool getBool(void* context, const char* key, bool def) {
  std::string v = settingOf(context, key);
  return v.empty() ? def : v == "yes";
}
// There is no default here: a missing key yields an empty string, and a long value is cut to fit
// cap with its terminator.
void getString(void* context, const char* key, char* buffer, size_t cap) {
  std::snprintf(buffer, cap, "%s", settingOf(context, key).c_str());
}
// Stores the words getBool understands, so a written setting reads back with the same value.
void writeBool(void* context, const char* key, bool value) {
  logOf(context).settings[key] = value ? "yes" : "no";
}

// The lambdas capture nothing, which lets them convert to plain function pointers; whatever they
// need comes from the context. Lists such as scrolls keep the whole history, while bars, the caret
// and the mouse shape hold just the latest state.
EditorHost makeHost(HostLog& log) {
  EditorHost h{};
  h.context = &log;
  h.send = send;
  h.post = post;
  h.clientSize = clientSize;
  h.update = [](void* c, void*) { ++logOf(c).updates; };
  h.scroll = [](void* c, void*, int dx, int dy) { logOf(c).scrolls.emplace_back(dx, dy); };
  h.scrollBar = [](void* c, void*, int bar, bool shown, int percent, int) {
    logOf(c).bars[bar] = {shown, percent};
  };
  h.createCaret = [](void* c, void*, int w, int hh) {
    HostLog& log = logOf(c);
    log.caret = true;
    log.caretWidth = w;
    log.caretHeight = hh;
  };
  h.moveCaret = [](void* c, int x, int y) {
    logOf(c).caretX = x;
    logOf(c).caretY = y;
  };
  h.destroyCaret = [](void* c) { logOf(c).caret = false; };
  h.capture = [](void* c, void*, bool on) { logOf(c).captured = on; };
  h.timer = [](void* c, void*, bool on, int) { logOf(c).timer = on; };
  h.mouseShape = [](void* c, void*, MouseShape s) { logOf(c).shape = s; };
  h.text = text;
  h.message = [](void* c, const char* t) { logOf(c).messages.emplace_back(t); };
  h.goToLine = [](void* c, uint32_t lines, uint32_t line) {
    logOf(c).goToLineAsked.emplace_back(lines, line);
    return logOf(c).goToLineAnswer;
  };
  h.getInt = getInt;
  h.getBool = getBool;
  h.getString = getString;
  h.printFaceKnown = [](void* c, const char* face) {
    for (const std::string& f : logOf(c).printFaces)
      if (f == face) return true;
    return false;
  };
  h.writeBool = writeBool;
  h.writeInt = [](void* c, const char* key, int value) { logOf(c).settings[key] = std::to_string(value); };
  h.writeString = [](void* c, const char* key, const char* value) { logOf(c).settings[key] = value; };
  // The size bounds the copy, so the bytes need no terminator and may contain zeros. An empty
  // write still counts as text being present.
  h.writeClipboard = [](void* c, void*, const char* bytes, size_t size) {
    logOf(c).clipboard.assign(bytes, size);
    logOf(c).clipboardHasText = true;
    return true;
  };
  h.readClipboard = [](void* c, void*, std::string* text) {
    if (!logOf(c).clipboardHasText) return false;
    *text = logOf(c).clipboard;
    return true;
  };
  return h;
}

// Answers yes/no questions at once, so a test doesn't wait for a user.
int yes(const char*) { return plat::kYes; }

}  // namespace

// The order matters: the host must be in place and ConsiderSyntax set before ReadSettings, which
// takes its values through that host.
void EditorTest::SetUp() {
  StartMemoryAfresh();
  plat::UiHandlers ui{};
  ui.yesNo = yes;
  plat::ui_register(&ui);
  std::snprintf(hostLog.record.title, sizeof hostLog.record.title, "Dokumenttitel");
  app.host = makeHost(hostLog);
  char separators[64] = {};
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, separators, sizeof separators);
  app.view.separators.Assign(separators, static_cast<size_t>(n));
  char blanks[8] = {};
  n = langreq::BlankSeparators(PRGLANGINTERFACE, blanks, sizeof blanks);
  app.blankSeparators.Assign(blanks, static_cast<size_t>(n));
  // Tests read with restructuring and without the question.
  hostLog.settings["ConsiderSyntax"] = "no";
  ReadSettings(app);
  // A folder of this test's own: test programs of other builds may run at the same time (their
  // std::rand gives the same numbers), and each removes its folder at the end.
  static const unsigned process = std::random_device{}();
  // Counts the tests within one process, while the random number is drawn once per process: the
  // third test's folder name ends in "-2".
  static int folders = 0;
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("velmarin-editor-" + std::to_string(process) + "-" +
                               std::to_string(folders++));
  std::filesystem::create_directories(dir);
  tempDir = dir.string();
}

// Checks the invariants while the documents are still open, then closes them and checks the pools
// again before the memory is released. A test that closes a document itself must also take it out
// of docs, or it would be closed a second time here.
void EditorTest::TearDown() {
  plat::fault_clear();
  EXPECT_TRUE(Sound());
  for (DocumentEditor* d : docs) CloseDocument(app, d);
  docs.clear();
  EXPECT_EQ(app.active, nullptr);
  char text[256];
  for (uint16_t p = 0; p < 512; ++p) EXPECT_EQ(MEMOBJ_CHECK_POOL(p, text, sizeof text), 0) << text;
  ClearClipboard(app.clipboard);
  ReleaseMemory();
  plat::ui_register(nullptr);
  // With an error code the removal doesn't throw, so a file that can't be deleted doesn't fail the
  // test.
  std::error_code ec;
  std::filesystem::remove_all(tempDir, ec);
}

DocumentEditor* EditorTest::OpenSource(const std::string& source) {
  std::string path = tempDir + "/doc" + std::to_string(serial++) + ".c";
  // Binary mode keeps the line ends as given, and the temporary stream closes at the end of this
  // statement, so the file is complete before CreateDocument opens it.
  std::ofstream(path, std::ios::binary) << source;
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  // A made-up window handle, 0x1000 for the first document and 0x1001 for the second; the
  // fixture's host ignores it.
  void* page = reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + docs.size()));
  DocumentEditor* doc = CreateDocument(app, page, &info);
  if (!doc) return nullptr;
  docs.push_back(doc);
  ActivateDocument(app, doc);
  Redraw(*doc);
  return doc;
}

DocumentEditor* EditorTest::OpenShape(const std::string& shape) {
  void* page = reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + docs.size()));
  DocumentInfo info{};
  DocumentEditor* doc = CreateDocument(app, page, &info);
  if (!doc) return nullptr;
  docs.push_back(doc);
  ActivateDocument(app, doc);
  StructElement* root = doc->root();
  // The old list has to go before the link is overwritten, since the root would no longer lead to
  // it. The displayed link and the refinement table are then renewed, because both still refer to
  // the old tree.
  DeleteList(root->child.addr, &doc->modelHooks);
  SetLink(root->child, BuildShape(shape, root));
  SetLink(doc->view.displayed, root->child.addr);
  BuildRefinementTable(doc->refinements, root);
  Redraw(*doc);
  return doc;
}

// For "1.0.2" it takes the second element of the displayed list, its first child, then the third
// element of that child's list. Running past the end of a list or into a missing child gives null.
StructElement* EditorTest::At(const std::string& path) const {
  StructElement* e = V().displayed.addr;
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

std::string EditorTest::Row(int r) const {
  std::string out;
  const View& v = V();
  for (int c = 0; c < v.gridWidth; ++c) {
    uint8_t g = GridAt(v, kGridGlyphs, c, r), t = GridAt(v, kGridTypes, c, r);
    // The cell type is tested along with the glyph, so a text character that shares a code with a
    // corner or junction isn't turned into '+'.
    if (t == kCellLine && ((g >= 0xA0 && g <= 0xBF) || (g >= 0xE0 && g <= 0xEF) || g >= 0xF7))
      out += '+';
    else if (g == kGlyphRefinementBar)
      out += '#';
    else if (g == kGlyphLineFeed)
      out += '<';
    else
      out += static_cast<char>(g);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Takes structogram coordinates and subtracts the scroll position, unlike Row, which takes a grid
// row; the cell must lie within the visible grid.
int EditorTest::ClassAt(int column, int row) const {
  const View& v = V();
  return GridAt(v, kGridClasses, column - v.scrollColumn, row - v.scrollRow) & 0x0F;
}

int EditorTest::Run(int command) {
  int rc = RunCommand(app, command);
  EXPECT_TRUE(Sound()) << "after command " << command;
  return rc;
}

::testing::AssertionResult EditorTest::Sound() const {
  // Stops at the first check that returns nonzero and reports its text. Without an active document
  // only the editor, the clipboard and the pools are checked.
  char text[256];
  if (int rc = CheckEditor(app, text, sizeof text))
    return ::testing::AssertionFailure() << "editor check " << rc << ": " << text;
  if (DocumentEditor* d = app.active) {
    if (int rc = CheckTree(d->root(), text, sizeof text))
      return ::testing::AssertionFailure() << "tree check " << rc << ": " << text;
    if (int rc = CheckRefinementTable(d->refinements, d->root(), text, sizeof text))
      return ::testing::AssertionFailure() << "refinement table " << rc << ": " << text;
    if (int rc = CheckLayout(d->view.displayed.addr, d->view.totalWidth, text, sizeof text))
      return ::testing::AssertionFailure() << "layout check " << rc << ": " << text;
  }
  if (int rc = CheckClipboard(app.clipboard, text, sizeof text))
    return ::testing::AssertionFailure() << "clipboard check " << rc << ": " << text;
  for (uint16_t p = 0; p < 512; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "pool " << p << " check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}

void EditorTest::Cursor(int column, int row) {
  MoveCursorTo(D(), column, row);
  EXPECT_TRUE(Sound());
}

// The end offset is exclusive: offsets 2 and 5 give three characters.
std::string EditorTest::Selected() const {
  uint32_t from, to;
  if (!StreamSelectionOffsets(D(), &from, &to)) return "";
  const StructElement* e = V().selection.element.addr;
  return std::string(e->text + from, to - from);
}

// With 8-pixel cells and scrollColumn 1, column 3 gives 2 * 8 + 4 = 20.
int EditorTest::X(int column) const {
  return (column - V().scrollColumn) * V().cellWidth + V().cellWidth / 2;
}
int EditorTest::Y(int row) const {
  return (row - V().scrollRow) * V().cellHeight + V().cellHeight / 2;
}

// Starts at the root's list even when the view displays a deeper one, whereas At starts at the
// displayed list.
std::string EditorTest::Shape() const { return TreeShape(D().root()->child.addr); }

void EditorTest::Type(const std::string& text) {
  for (char c : text) {
    if (c == '\n')
      KeyDown(app, kKeyReturn);
    else
      CharTyped(app, static_cast<unsigned char>(c));
    EXPECT_TRUE(Sound()) << "after typing " << c;
  }
}

// A missing element and an element without text both give an empty string, so a test that must
// tell them apart should ask At.
std::string EditorTest::TextAt(const std::string& path) const {
  const StructElement* e = At(path);
  return e && e->text ? std::string(e->text, e->textLength) : std::string();
}

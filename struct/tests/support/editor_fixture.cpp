// The editor test fixture: the recording host, documents from sources and shapes, checks.
#include "struct/tests/support/editor_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "langc/request.h"
#include "platform/fault.h"
#include "platform/platform.h"
#include "platform/ui.h"
#include "struct/view/raster.h"
#include "struct/editor/refinement_table.h"
#include "struct/editor/settings.h"
#include "struct/tests/support/fixture.h"
#include "struct/tests/support/memory.h"

HostLog g_log;

namespace {

intptr_t send(void*, uint32_t message, uintptr_t w, intptr_t l) {
  switch (message) {
    case wb::PR_SERVICE:
      switch (w) {
        case wb::PS_FONT: {
          auto* words = reinterpret_cast<int16_t*>(l);
          words[0] = static_cast<int16_t>(g_log.cellHeight);
          words[1] = static_cast<int16_t>(g_log.cellWidth);
          return 1;
        }
        case wb::PS_CURRENT_RECORD: return reinterpret_cast<intptr_t>(&g_log.record);
        default: return 0;
      }
    case wb::PR_MODIFY:
      ++g_log.modifyRequests;
      return g_log.modifyAnswer;
    case wb::PR_INFO_FIELD:
      g_log.fields[static_cast<int>(w)] = reinterpret_cast<const char*>(l);
      return 0;
    default: return 0;
  }
}

void post(void*, uint32_t message, uintptr_t w, intptr_t l) {
  if (message == wb::PR_CHECK) g_log.checks.emplace_back(static_cast<int>(w), static_cast<int>(l));
}

bool clientSize(void*, int* w, int* h) {
  *w = g_log.clientWidth;
  *h = g_log.clientHeight;
  return true;
}

int text(int number, char* buffer, size_t cap) {
  // Texts of the language library as "Text <number>", commands "Befehl<number>|...".
  int n = number < 100 ? std::snprintf(buffer, cap, "Befehl%d|Beschreibung %d", number, number)
                       : std::snprintf(buffer, cap, "Text %d %%s", number);
  return n;
}

std::string settingOf(const char* key) {
  auto it = g_log.settings.find(key);
  return it == g_log.settings.end() ? std::string() : it->second;
}

int getInt(const char* key, int def) {
  std::string v = settingOf(key);
  return v.empty() ? def : std::atoi(v.c_str());
}
bool getBool(const char* key, bool def) {
  std::string v = settingOf(key);
  return v.empty() ? def : v == "yes";
}
void getString(const char* key, char* buffer, size_t cap) {
  std::snprintf(buffer, cap, "%s", settingOf(key).c_str());
}
void writeBool(const char* key, bool value) { g_log.settings[key] = value ? "yes" : "no"; }

void installHost() {
  EditorHost h{};
  h.send = send;
  h.post = post;
  h.clientSize = clientSize;
  h.update = [](void*) { ++g_log.updates; };
  h.scroll = [](void*, int dx, int dy) { g_log.scrolls.emplace_back(dx, dy); };
  h.scrollBar = [](void*, int bar, bool shown, int percent) { g_log.bars[bar] = {shown, percent}; };
  h.createCaret = [](void*, int w, int hh) {
    g_log.caret = true;
    g_log.caretWidth = w;
    g_log.caretHeight = hh;
  };
  h.moveCaret = [](int x, int y) {
    g_log.caretX = x;
    g_log.caretY = y;
  };
  h.destroyCaret = [] { g_log.caret = false; };
  h.capture = [](void*, bool on) { g_log.captured = on; };
  h.timer = [](void*, bool on, int) { g_log.timer = on; };
  h.mouseShape = [](void*, MouseShape s) { g_log.shape = s; };
  h.text = text;
  h.message = [](const char* t) { g_log.messages.emplace_back(t); };
  h.getInt = getInt;
  h.getBool = getBool;
  h.getString = getString;
  h.writeBool = writeBool;
  g_host = h;
}

int yes(const char*) { return plat::kYes; }

}  // namespace

void EditorTest::SetUp() {
  StartMemoryAfresh();
  plat::UiHandlers ui{};
  ui.yesNo = yes;
  plat::ui_register(&ui);
  g_model = ModelState{};
  ResetView();
  ResetEditor();
  g_log = HostLog{};
  std::snprintf(g_log.record.title, sizeof g_log.record.title, "Dokumenttitel");
  installHost();
  InstallEditorHooks();
  char separators[64] = {};
  int n = langreq::TokenSeparators(PRGLANGINTERFACE, separators, sizeof separators);
  SetSeparators(separators, static_cast<size_t>(n));
  char blanks[8] = {};
  n = langreq::BlankSeparators(PRGLANGINTERFACE, blanks, sizeof blanks);
  for (int i = 0; i < n; ++i) g_editor.blankSeparators[static_cast<unsigned char>(blanks[i])] = true;
  // Tests read with restructuring and without the question.
  g_log.settings["ConsiderSyntax"] = "no";
  ReadSettings();
  static int folders = 0;
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("velmarin-editor-" + std::to_string(std::rand()) + "-" +
                               std::to_string(folders++));
  std::filesystem::create_directories(dir);
  tempDir = dir.string();
}

void EditorTest::TearDown() {
  plat::fault_clear();
  EXPECT_TRUE(Sound());
  for (StructDocument* d : docs) CloseDocument(d);
  docs.clear();
  EXPECT_EQ(g_editor.active, nullptr);
  char text[256];
  for (uint16_t p = 0; p < 512; ++p) EXPECT_EQ(MEMOBJ_CHECK_POOL(p, text, sizeof text), 0) << text;
  ClearClipboard();
  ReleaseMemory();
  ResetView();
  ResetEditor();
  plat::ui_register(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(tempDir, ec);
}

StructDocument* EditorTest::OpenSource(const std::string& source) {
  std::string path = tempDir + "/doc" + std::to_string(serial++) + ".c";
  std::ofstream(path, std::ios::binary) << source;
  DocumentInfo info{};
  std::snprintf(info.fileName, sizeof info.fileName, "%s", path.c_str());
  void* page = reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + docs.size()));
  StructDocument* doc = CreateDocument(page, &info);
  if (!doc) return nullptr;
  docs.push_back(doc);
  ActivateDocument(doc);
  Redraw();
  return doc;
}

StructDocument* EditorTest::OpenShape(const std::string& shape) {
  void* page = reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + docs.size()));
  DocumentInfo info{};
  StructDocument* doc = CreateDocument(page, &info);
  if (!doc) return nullptr;
  docs.push_back(doc);
  ActivateDocument(doc);
  StructElement* root = g_editor.root;
  DeleteList(root->child.addr);
  SetLink(root->child, BuildShape(shape, root));
  SetLink(g_model.displayed, root->child.addr);
  BuildRefinementTable(doc);
  g_editor.current = nullptr;
  Redraw();
  return doc;
}

StructElement* EditorTest::At(const std::string& path) const {
  StructElement* e = g_model.displayed.addr;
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
  const ViewState& v = g_view;
  for (int c = 0; c < v.gridWidth; ++c) {
    uint8_t g = GridAt(kGridGlyphs, c, r), t = GridAt(kGridTypes, c, r);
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

int EditorTest::ClassAt(int column, int row) const {
  return GridAt(kGridClasses, column - g_view.scrollColumn, row - g_view.scrollRow) & 0x0F;
}

int EditorTest::TypeAt(int column, int row) const {
  return GridAt(kGridTypes, column - g_view.scrollColumn, row - g_view.scrollRow);
}

int EditorTest::Run(int command) {
  int rc = RunCommand(command);
  EXPECT_TRUE(Sound()) << "after command " << command;
  return rc;
}

::testing::AssertionResult EditorTest::Sound() const {
  char text[256];
  if (int rc = CheckEditor(text, sizeof text))
    return ::testing::AssertionFailure() << "editor check " << rc << ": " << text;
  if (StructDocument* d = g_editor.active) {
    if (int rc = CheckTree(d->root, text, sizeof text))
      return ::testing::AssertionFailure() << "tree check " << rc << ": " << text;
    if (int rc = CheckRefinementTable(d, text, sizeof text))
      return ::testing::AssertionFailure() << "refinement table " << rc << ": " << text;
    if (int rc = CheckLayout(g_model.displayed.addr, g_view.totalWidth, text, sizeof text))
      return ::testing::AssertionFailure() << "layout check " << rc << ": " << text;
  }
  for (uint16_t p = 0; p < 512; ++p)
    if (int rc = MEMOBJ_CHECK_POOL(p, text, sizeof text))
      return ::testing::AssertionFailure() << "pool " << p << " check " << rc << ": " << text;
  return ::testing::AssertionSuccess();
}

void EditorTest::Cursor(int column, int row) {
  MoveCursorTo(column, row);
  EXPECT_TRUE(Sound());
}

std::string EditorTest::Selected() const {
  uint32_t from, to;
  if (!StreamSelectionOffsets(&from, &to)) return "";
  const StructElement* e = g_view.selection.element;
  return std::string(e->text + from, to - from);
}

int EditorTest::X(int column) const {
  return (column - g_view.scrollColumn) * g_view.cellWidth + g_view.cellWidth / 2;
}
int EditorTest::Y(int row) const {
  return (row - g_view.scrollRow) * g_view.cellHeight + g_view.cellHeight / 2;
}

// Test fixture of the editor's portable core: a fresh memory objects library, an editor
// application of the fixture's own with the language module's separators and settings from a
// map, and a host that records what the editor asks of its page window (requests, check marks,
// the information bar, the caret, scrolling, the mouse) and answers as the workbench does.
// Documents are made from C sources or from compact tree shapes; the editor's invariants, the
// tree and the pools are checked after every step that the tests take through Run() and
// Cursor().
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "memobj/memobj.h"
#include "struct/editor/commands.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"
#include "struct/editor/settings.h"
#include "struct/model/model.h"
#include "struct/view/geometry.h"

// The tests speak the editor's names unqualified.
using namespace sg;

struct HostLog {
  std::map<std::string, std::string> settings;  // the editor's section
  intptr_t modifyAnswer = 1;                    // the answer to request 1032
  int modifyRequests = 0;
  std::vector<std::pair<int, int>> checks;      // posted 1028: command, flag
  std::vector<int> searchResults;               // posted 1026: the step results
  std::map<int, std::string> fields;            // information bar fields
  std::vector<std::string> messages;
  int clientWidth = 640, clientHeight = 320;    // 80 x 20 cells of 8 x 16
  int cellWidth = 8, cellHeight = 16;
  wb::DocumentRecord record{};                  // what request 1025/5 answers
  // The caret: its size while it exists, its position.
  bool caret = false;
  int caretWidth = 0, caretHeight = 0, caretX = 0, caretY = 0;
  std::vector<std::pair<int, int>> scrolls;     // pixels the window contents moved
  bool captured = false, timer = false;
  MouseShape shape = MouseShape::Class;
  std::map<int, std::pair<bool, int>> bars;     // scroll bar: shown, percent
  int updates = 0;
  // The Windows clipboard's text (CR LF line ends) and whether it holds text at all.
  std::string clipboard;
  bool clipboardHasText = false;
  // The go-to-line dialog: what it was offered (line count, line) and what it answers.
  std::vector<std::pair<uint32_t, uint32_t>> goToLineAsked;
  uint32_t goToLineAnswer = 0;
  // The faces the machine has for printing.
  std::vector<std::string> printFaces = {"Courier New", "Arial", "Times New Roman"};
};

class EditorTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A document read from C source (structure-commented or plain), made active and drawn.
  DocumentEditor* OpenSource(const std::string& source);
  // A new document whose top level is the shape (the model's compact tree form), active and
  // drawn.
  DocumentEditor* OpenShape(const std::string& shape);
  // The active document and its view.
  DocumentEditor& D() const { return *app.active; }
  View& V() const { return app.active->view; }
  // The element at a path of list positions from the displayed list ("1.0.2").
  StructElement* At(const std::string& path) const;
  // The model grid's glyphs of a grid row as text (lines as + - |, bars as #).
  std::string Row(int gridRow) const;
  // The class (low 4 bits) of a structogram cell in the grid.
  int ClassAt(int column, int row) const;
  // Runs a command and checks every invariant afterwards.
  int Run(int command);
  // The editor's invariants, the active tree and every pool.
  ::testing::AssertionResult Sound() const;
  // Moves the cursor (as the mouse or a jump would) and follows up.
  void Cursor(int column, int row);
  // The selected text of a stream selection ("" without one).
  std::string Selected() const;
  // The active document's tree as its compact shape (the root's list).
  std::string Shape() const;
  // Types the characters as the keyboard does (a line feed as Enter), checking after each.
  void Type(const std::string& text);
  // The text of the element at a path.
  std::string TextAt(const std::string& path) const;
  // Pixels of the centre of a structogram cell in the window.
  int X(int column) const;
  int Y(int row) const;

  HostLog hostLog;  // what the host was asked, and how it answers
  EditorApp app;
  std::vector<DocumentEditor*> docs;
  std::string tempDir;
  int serial = 0;
};

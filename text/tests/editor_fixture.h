// Test fixture of the text editor's core: a freshly started memory objects library, the C
// language module as the editor's language module, a host that records what the editor asks of
// the window (cells invalidated, caret, scroll bars, clipboard, texts shown, ticks, questions)
// and answers as the test says, and documents opened from files of the test's own folder. The
// document's invariants and every pool's are checked after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/editor/textedit.h"

// What the host saw and how it answers.
struct RecordingHost {
  std::vector<int> texts;                // numbers shown
  std::vector<std::string> arguments;    // their arguments
  std::string clipboard;                 // as the Windows clipboard holds it (CR LF)
  bool clipboardHasText = false;
  int mayChangeAsked = 0;
  bool mayChange = true;
  std::vector<std::pair<int, bool>> ticks;
  std::vector<int32_t> doubleClickRows;
  std::vector<int> stepResults;          // request 1026 of the search, in order
  int32_t dialogAnswer = 0;
  int32_t dialogLines = -1, dialogCurrent = -1;
  int invalidations = 0;
  int scrolls = 0;
  int scrollBars[2][2] = {{-1, -1}, {-1, -1}};  // shown, percent
  bool caret = false;
  int caretWidth = 0, caretX = -1, caretY = -1;
  bool timer = false;

  te::TextHost Host();
};

::testing::AssertionResult DocumentSound(const te::TextDocument& doc);

class EditorTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A file of the test's folder with these bytes; its path.
  std::string WriteFile(const std::string& name, const std::string& bytes);
  static std::string ReadFile(const std::string& path);
  // Opens (and activates) a document: from bytes (written to a file), new, or the build window.
  // The window shows `columns` x `rows` cells of 8 x 16 pixels.
  te::TextDocument* Open(const std::string& bytes, int columns = 80, int rows = 25);
  te::TextDocument* OpenNew(int columns = 80, int rows = 25);
  te::TextDocument* OpenBuildWindow(int columns = 80, int rows = 25);
  // Saves the active document to a file of the folder and reads it back.
  std::string SaveAndRead(const std::string& name = "saved.txt");

  std::string Text() const { return doc ? te::DocumentText(*doc) : std::string(); }
  // The wanted grid's row y as characters.
  std::string GridRow(int y) const;
  uint8_t GridAttribute(int x, int y) const;
  // Runs commands; types a text (line feeds as Enter).
  void Run(int command, int times = 1);
  void Type(const std::string& text);
  void MoveTo(int column, int row);  // absolute cell, as a click would (without the mouse)
  // A stream selection from one absolute cell to another, by the shift rule.
  void Select(int fromColumn, int fromRow, int toColumn, int toRow);

  RecordingHost host;
  te::TextApp app;
  te::TextDocument* doc = nullptr;
  std::string dir;
  std::string path;
  int width = 110;
  bool colouring = true;
};

// The standard key assignment, shipped as STANDARD.KAS beside the program and read at the
// first start: what a C programmer at a German keyboard expects today. Shift with a movement
// key is left unbound on purpose: the translation then runs the movement with shift held,
// and the editor extends its selection.
#include "iface/struct_ids.h"
#include "iface/text_ids.h"
#include "iface/workbench_ids.h"
#include "workbench/keyfile.h"

namespace wb {

namespace {

// Virtual-key codes of the keys named below.
enum : int {
  // Letters need no names here, because their virtual-key codes equal the upper-case ASCII codes.
  // The table must therefore write ctrl('N'); a lower-case 'n' is 110, the code of a different
  // key.
  kBack = 8, kTab = 9, kCancel = 3, kReturn = 13, kEscape = 27, kPrior = 33, kNext = 34,
  kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45,
  kDelete = 46, kF1 = 112,
};
// Function keys have consecutive codes, so F(1) is 112 and F(7) is 118. The result is a bare key
// code and still has to go through one of the wrappers below.
constexpr int F(int n) { return kF1 + n - 1; }
// These wrappers fix the order of key_number's three flags, which is shift, alt, ctrl. Table
// entries go through them so that no row has to spell out bare true and false values.
constexpr int plain(int k) { return key_number(k, false, false, false); }
constexpr int shift(int k) { return key_number(k, true, false, false); }
constexpr int alt(int k) { return key_number(k, false, true, false); }
constexpr int ctrl(int k) { return key_number(k, false, false, true); }
constexpr int ctrl_shift(int k) { return key_number(k, true, false, true); }

// The table rows and the section list in standard_key_file share these constants, so a renamed
// section changes in both places at once.
constexpr const char* kWorkbench = "";
constexpr const char* kStruct = "struct.dll";
constexpr const char* kText = "text.dll";

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<StandardKey>& standard_keys() {
  // A command may have several rows, one for each key: SCMD_CUT has Ctrl+X and Shift+Delete.
  // Within one section a key may appear only once, because standard_key_file keeps one command for
  // each key and a later row would silently replace an earlier one. The same key in two sections
  // is fine: the plain down arrow means SCMD_DOWN in one and TCMD_DOWN in the other.
  static const std::vector<StandardKey> keys = {
      {kWorkbench, CMD_NEW, ctrl('N')},
      {kWorkbench, CMD_OPEN, ctrl('O')},
      {kWorkbench, CMD_SAVE, ctrl('S')},
      {kWorkbench, CMD_SAVE_ALL, ctrl_shift('S')},
      {kWorkbench, CMD_PRINT, ctrl('P')},
      {kWorkbench, CMD_CLOSE, ctrl(F(4))},
      {kWorkbench, CMD_EXIT, alt(F(4))},
      {kWorkbench, CMD_FIND_DOCS, ctrl('F')},
      {kWorkbench, CMD_REPLACE_DOCS, ctrl('H')},
      {kWorkbench, CMD_HELP, plain(F(1))},
      {kWorkbench, CMD_COMPILE, ctrl(F(7))},
      {kWorkbench, CMD_BUILD, plain(F(7))},
      {kWorkbench, CMD_CANCEL_BUILD, ctrl(kCancel)},
      {kWorkbench, CMD_NEXT_MESSAGE, plain(F(4))},
      {kWorkbench, CMD_PREV_MESSAGE, shift(F(4))},
      {kWorkbench, CMD_NEXT_WINDOW, ctrl(F(6))},
      {kWorkbench, CMD_NEXT_WINDOW, ctrl(kTab)},

      {kStruct, SCMD_DOWN, plain(kDown)},
      {kStruct, SCMD_UP, plain(kUp)},
      {kStruct, SCMD_RIGHT, plain(kRight)},
      {kStruct, SCMD_LEFT, plain(kLeft)},
      {kStruct, SCMD_PAGE_UP, plain(kPrior)},
      {kStruct, SCMD_PAGE_DOWN, plain(kNext)},
      {kStruct, SCMD_ROW_START, plain(kHome)},
      {kStruct, SCMD_ROW_END, plain(kEnd)},
      {kStruct, SCMD_FIRST_CELL, ctrl(kHome)},
      {kStruct, SCMD_DOCUMENT_END, ctrl(kEnd)},
      {kStruct, SCMD_TEXT_START, ctrl(kPrior)},
      {kStruct, SCMD_TEXT_END, ctrl(kNext)},
      {kStruct, SCMD_NEXT_WORD, ctrl(kRight)},
      {kStruct, SCMD_PREVIOUS_WORD, ctrl(kLeft)},
      {kStruct, SCMD_DELETE, plain(kDelete)},
      {kStruct, SCMD_BACKSPACE, plain(kBack)},
      {kStruct, SCMD_OVERWRITE, plain(kInsert)},
      {kStruct, SCMD_SPLIT_TEXT, ctrl(kReturn)},
      {kStruct, SCMD_CUT, ctrl('X')},
      {kStruct, SCMD_CUT, shift(kDelete)},
      {kStruct, SCMD_COPY, ctrl('C')},
      {kStruct, SCMD_COPY, ctrl(kInsert)},
      {kStruct, SCMD_PASTE_TEXT, ctrl('V')},
      {kStruct, SCMD_PASTE_TEXT, shift(kInsert)},
      {kStruct, SCMD_PASTE_STRUCTURES, ctrl_shift('V')},
      {kStruct, SCMD_UNDO, ctrl('Z')},
      {kStruct, SCMD_REDO, ctrl('Y')},
      {kStruct, SCMD_CUT_WORD, ctrl(kDelete)},
      {kStruct, SCMD_CUT_ROW, ctrl('L')},
      {kStruct, SCMD_SWAP_CASE, shift(F(3))},
      {kStruct, SCMD_GO_TO_LINE, ctrl('G')},
      {kStruct, SCMD_END_SELECTION, plain(kEscape)},
      {kStruct, SCMD_SELECT_STRUCTURE, plain(F(8))},
      {kStruct, SCMD_SELECT_WORD, ctrl('W')},
      {kStruct, SCMD_OPEN_REFINEMENT, alt(kRight)},
      {kStruct, SCMD_ENCLOSING_REFINEMENT, alt(kLeft)},
      {kStruct, SCMD_TOP_LEVEL, alt(kHome)},
      {kStruct, SCMD_REDRAW, plain(F(5))},

      // The text editor. Return is left to the editor, which takes it as a typed line end.
      {kText, TCMD_DOWN, plain(kDown)},
      {kText, TCMD_UP, plain(kUp)},
      {kText, TCMD_RIGHT, plain(kRight)},
      {kText, TCMD_LEFT, plain(kLeft)},
      {kText, TCMD_PAGE_UP, plain(kPrior)},
      {kText, TCMD_PAGE_DOWN, plain(kNext)},
      {kText, TCMD_ROW_START, plain(kHome)},
      {kText, TCMD_ROW_END, plain(kEnd)},
      {kText, TCMD_FILE_START, ctrl(kHome)},
      {kText, TCMD_FILE_END, ctrl(kEnd)},
      {kText, TCMD_NEXT_WORD, ctrl(kRight)},
      {kText, TCMD_PREVIOUS_WORD, ctrl(kLeft)},
      {kText, TCMD_DELETE, plain(kDelete)},
      {kText, TCMD_BACKSPACE, plain(kBack)},
      {kText, TCMD_OVERWRITE, plain(kInsert)},
      {kText, TCMD_CUT, ctrl('X')},
      {kText, TCMD_CUT, shift(kDelete)},
      {kText, TCMD_COPY, ctrl('C')},
      {kText, TCMD_COPY, ctrl(kInsert)},
      {kText, TCMD_PASTE, ctrl('V')},
      {kText, TCMD_PASTE, shift(kInsert)},
      {kText, TCMD_UNDO, ctrl('Z')},
      {kText, TCMD_REDO, ctrl('Y')},
      {kText, TCMD_CUT_WORD, ctrl(kDelete)},
      {kText, TCMD_CUT_ROW, ctrl('L')},
      {kText, TCMD_CHANGE_CASE, shift(F(3))},
      {kText, TCMD_GO_TO_LINE, ctrl('G')},
      {kText, TCMD_SELECT_WORD, ctrl('W')},
  };
  return keys;
}

// Turns the table into the bytes of a key file. Each section is gathered into a map from key
// number to command, records_of turns the map into records, and format_key_file joins the three
// results.
std::vector<uint8_t> standard_key_file() {
  // The records of one section: each command with its keys in increasing order.
  auto records = [](const char* section) {
    // The key number is the index, so each key in the table must be below kKeyCount. Keys that no
    // row names keep the value 0.
    uint16_t map[kKeyCount] = {};
    // Each call scans the whole table and picks its rows by the section's text, not by pointer, so
    // rows of one section need not stand together.
    for (const StandardKey& k : standard_keys())
      if (std::string(k.section) == section) map[k.key] = k.command;
    // Since the map is ordered by key number, the order of the table's rows has no influence on
    // the records.
    return records_of(map);
  };
  // The workbench's records are passed on their own, ahead of the named sections. A new section
  // needs an entry in this list as well as rows in the table; otherwise its keys never reach the
  // file.
  return format_key_file(records(kWorkbench), {{kStruct, records(kStruct)}, {kText, records(kText)}});
}

}  // namespace wb

// The command table and its dispatch, the command states and check marks, and the lists of
// commands offered for key assignment.
#include "struct/editor/commands.h"

#include <cstring>
#include <iterator>

#include "iface/appinterface.h"
#include "iface/page_requests.h"
#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "struct/editor/editor_documents.h"

namespace sg {
namespace {

// The flags every entry carries, and the kinds of command by what they need and do.
constexpr uint16_t kOffered = SCF_AVAILABLE | SCF_ASSIGNABLE;  // offered for key assignment
constexpr uint16_t kOnText = SCF_NEEDS_TEXT;
constexpr uint16_t kOnElement = SCF_NEEDS_ELEMENT;
constexpr uint16_t kChange = SCF_MODIFIES;

// The enabled test of the structure paste: with a structure selection active or an empty structure
// clipboard the command is grey, and the workbench is not asked about a change.
bool canPasteStructures(const DocumentEditor& d) {
  return !d.structure.active && d.app->clipboard.first != 0;
}

// Commands without a handler belong to parts of the editor still to come (go to line): they are
// greyed and do nothing, but they are offered for key assignment already, so that a key given to
// them now works once they are there.
constexpr StructCommand kCommands[] = {
    {SCMD_DOWN, CmdDown, kOffered, true},
    {SCMD_UP, CmdUp, kOffered, true},
    {SCMD_RIGHT, CmdRight, kOffered, true},
    {SCMD_LEFT, CmdLeft, kOffered, true},
    {SCMD_PAGE_UP, CmdPageUp, kOffered, true},
    {SCMD_PAGE_DOWN, CmdPageDown, kOffered, true},
    {SCMD_INSERT_CHAR, CmdInsertChar,
     SCF_AVAILABLE | SCF_SELECTION_FIRST | kChange | SCF_ENDS_SELECTION | kOnText, false},
    {SCMD_DELETE, CmdDelete, kOffered | kChange | kOnElement, false},
    {SCMD_SELECT_STRUCTURE, CmdSelectStructure, kOffered, false},
    {SCMD_END_SELECTION, CmdEndSelection, SCF_AVAILABLE, false},
    {SCMD_OPEN_REFINEMENT, CmdOpenRefinement, kOffered | kOnElement, false},
    {SCMD_ENCLOSING_REFINEMENT, CmdEnclosingRefinement, kOffered, false},
    {SCMD_TOP_LEVEL, CmdTopLevel, kOffered, false},
    {SCMD_FIRST_CELL, CmdFirstCell, kOffered, true},
    {SCMD_BACKSPACE, CmdBackspace, kOffered | SCF_SELECTION_INSTEAD | kChange | kOnText, false},
    {SCMD_CUT_ROW, CmdCutRow, kOffered | SCF_SELECTION_INSTEAD | kChange | kOnText, false},
    {SCMD_CUT_ROW_START, CmdCutRowStart, kOffered | SCF_SELECTION_INSTEAD | kChange | kOnText, false},
    {SCMD_CUT_ROW_END, CmdCutRowEnd, kOffered | SCF_SELECTION_INSTEAD | kChange | kOnText, false},
    {SCMD_DELETE_CHAR, CmdDeleteChar, SCF_AVAILABLE | kChange | kOnText, false},
    {SCMD_PASTE_TEXT, CmdPasteText, kOffered | SCF_SELECTION_FIRST | kChange | kOnText, false},
    {SCMD_TEXT_START, CmdTextStart, kOffered | kOnText, true},
    {SCMD_ROW_START, CmdRowStart, kOffered | kOnText, true},
    {SCMD_SPLIT_TEXT, CmdSplitText, kOffered | kChange | SCF_ENDS_SELECTION | kOnText, false},
    {SCMD_DISSOLVE_STRUCTURE, CmdDissolveStructure, kOffered | kChange | SCF_ENDS_SELECTION | kOnElement, false},
    {SCMD_PASTE_STRUCTURES, CmdPasteStructures, kOffered | kChange | kOnElement, false,
     canPasteStructures},
    {SCMD_MAKE_REFINEMENT, CmdMakeRefinement, kOffered | kChange | kOnElement, false},
    {SCMD_DISSOLVE_REFINEMENT, CmdDissolveRefinement, kOffered | kChange | SCF_ENDS_SELECTION | kOnElement, false},
    {SCMD_CUT, CmdCut, kOffered | kChange | kOnElement, false},
    {SCMD_COPY, CmdCopy, kOffered | kOnElement, false},
    {SCMD_SWAP_CASE, CmdSwapCase, kOffered | kChange | kOnText, false},
    {SCMD_COLUMN_MODE, CmdColumnMode, kOffered, false},
    {SCMD_TEXT_END, CmdTextEnd, kOffered | kOnText, true},
    {SCMD_ROW_END, CmdRowEnd, kOffered | kOnText, true},
    {SCMD_NEXT_WORD, CmdNextWord, kOffered | kOnText, true},
    {SCMD_PREVIOUS_WORD, CmdPreviousWord, kOffered | kOnText, true},
    {SCMD_OVERWRITE, CmdOverwrite, kOffered, false},
    {SCMD_CUT_WORD, CmdCutWord, kOffered | SCF_SELECTION_INSTEAD | kChange | kOnText, false},
    {SCMD_START_SELECTION, CmdStartSelection, SCF_AVAILABLE | kOnText, false},
    {SCMD_SELECT_WORD, CmdSelectWord, kOffered | SCF_ENDS_SELECTION | kOnText, false},
    {SCMD_GO_TO_LINE, CmdGoToLine, kOffered | SCF_ENDS_SELECTION, false, HasSourceLines},
    {SCMD_OVERVIEW, CmdOverview, kOffered, false},
    {SCMD_REDRAW, CmdRedraw, kOffered | kOnElement, false},
    {SCMD_JOIN_TEXTS, CmdJoinTexts, kOffered | kChange | kOnElement, false},
    {SCMD_DOCUMENT_END, CmdDocumentEnd, kOffered, true},
    {SCMD_COMPACT_LAYOUT, CmdCompactLayout, kOffered | kOnElement, false},
    {SCMD_INSERT_STRUCTURE, CmdInsertStructure, SCF_AVAILABLE | kChange | kOnElement, false},
    {SCMD_UNDO, CmdUndo, kOffered | kChange | SCF_ENDS_SELECTION, false, CanUndo},
    {SCMD_REDO, CmdRedo, kOffered | kChange | SCF_ENDS_SELECTION, false, CanRedo},
};
// This covers only the editor's own table. A table lent through EditorApp::commands must keep to
// kMaxCommands entries too, because its indices address the same bitset.
static_assert(std::size(kCommands) <= kMaxCommands, "the check marks hold one bit per entry");

bool isInsertCommand(int id) { return id >= SCMD_INSERT_FIRST && id <= SCMD_INSERT_LAST; }

// The pointer must come from FindCommand on the same app: the index is its distance from the start
// of app.commands, and it picks the bit in app.checked.
size_t indexOf(const EditorApp& app, const StructCommand* c) {
  return static_cast<size_t>(c - app.commands.data());
}

// The language module's Insert command list (request 15), or null; the caller frees it.
LangcCommandEntry* insertCommands(const EditorApp& app) {
  if (!CommandAvailable(app, SCMD_INSERT_STRUCTURE)) return nullptr;
  return langreq::InsertCommands(PRGLANGINTERFACE);
}

// Runs one entry through its flags in a fixed order. 1 means the command was dealt with, even if
// it did nothing; 0 means that a change was refused, here or in the deletion run first.
int runOn(DocumentEditor& d, const StructCommand& c) {
  if (!LaidOut(d)) return 1;
  // With a text selection, SCMD_DELETE runs first as a full command with its own query and
  // transaction. It carries neither selection flag, so this nests only once. Backspace
  // (SCF_SELECTION_INSTEAD) is then finished; a typed character (SCF_SELECTION_FIRST) goes on to
  // be inserted, unless the deletion returned 0.
  if (d.text.active && (c.flags & (SCF_SELECTION_INSTEAD | SCF_SELECTION_FIRST))) {
    int deleted = RunCommand(*d.app, SCMD_DELETE);
    if (!(c.flags & SCF_SELECTION_FIRST) || !deleted) return deleted;
  }
  // Must come before the handler moves the cursor, since the rule needs the old position to start
  // a selection from.
  if (c.movement) ApplyShiftRule(d);
  if (c.enabled && !c.enabled(d)) return 1;
  // A host without send, as in tests, is not asked and the change goes ahead.
  if ((c.flags & SCF_MODIFIES) && d.app->host.send && !pagereq::Modify(PageSender{d})) return 0;
  // CurrentElement comes first because the text position is computed for the element it finds.
  if ((c.flags & SCF_NEEDS_TEXT) && (!CurrentElement(d) || !ComputeTextPosition(d))) return 1;
  if ((c.flags & SCF_NEEDS_ELEMENT) && !CurrentElement(d)) return 1;
  // Ended only after every check has passed, so a refused or inapplicable command leaves the
  // selection standing.
  if (c.flags & SCF_ENDS_SELECTION) EndSelection(d);
  {
    // The inner scope closes the transaction before the page is repainted below; FinishCommand
    // still runs inside it.
    Transaction transaction;
    c.handler(d);
    FinishCommand(d, c.id == SCMD_INSERT_CHAR);
  }
  UpdatePage(d);
  CheckCurrentElement(d);
  return 1;
}

}  // namespace

std::span<const StructCommand> EditorCommands() { return kCommands; }

const StructCommand* FindCommand(const EditorApp& app, int id) {
  // The first entry wins if a number occurs twice. The result points into app.commands itself,
  // which indexOf relies on.
  for (const StructCommand& c : app.commands)
    if (c.id == id) return &c;
  return nullptr;
}

bool CommandAvailable(const EditorApp& app, int id) {
  const StructCommand* c = FindCommand(app, id);
  return c && c->handler;
}

int RunCommand(EditorApp& app, int id) {
  const StructCommand* c = FindCommand(app, id);
  if (!c || !c->handler || !app.active) return 0;
  return runOn(*app.active, *c);
}

int RunMenuCommand(EditorApp& app, int id) {
  if (isInsertCommand(id)) {
    if (!CommandAvailable(app, SCMD_INSERT_STRUCTURE)) return 0;
    // Stored before the run because a handler receives only the document and reads the chosen
    // Insert command from the application.
    app.insertCommand = id;
    RunCommand(app, SCMD_INSERT_STRUCTURE);
    // The result of the run is dropped: 1 is returned even when no document is active or the
    // change was refused.
    return 1;
  }
  return RunCommand(app, id);
}

uint16_t CommandState(const EditorApp& app, int id) {
  // Every Insert command shares the state of command 500, so 503 is grey exactly when 500 is.
  if (isInsertCommand(id)) id = SCMD_INSERT_STRUCTURE;
  const StructCommand* c = FindCommand(app, id);
  if (!c) return SCF_AVAILABLE;
  if (!c->handler) return 0;
  // A command with an enabled test is grey without an active document, as the test needs one.
  // Entries without a test, such as the cursor movements, stay enabled even then.
  if (c->enabled && (!app.active || !c->enabled(*app.active))) return 0;
  uint16_t state = c->flags & SCF_AVAILABLE;
  if (app.checked[indexOf(app, c)]) state |= SCF_CHECKED;
  return state;
}

void SetChecked(DocumentEditor& d, int id, bool on) {
  // A number missing from the table stores no mark, but the page window is still told.
  if (const StructCommand* c = FindCommand(*d.app, id)) d.app->checked[indexOf(*d.app, c)] = on;
  pagereq::SetCheck(
      [&](uint32_t request, uintptr_t w, intptr_t l) { PostToPage(d, request, w, l); }, id, on);
}

size_t AssignableCommands(const EditorApp& app, uint16_t* out, size_t cap) {
  size_t n = 0;
  auto add = [&](uint16_t id) {
    // Counting goes on past cap so the caller learns the size needed: with 60 commands and cap 10,
    // ten numbers are written and 60 is returned.
    if (n < cap) out[n] = id;
    ++n;
  };
  if (LangcCommandEntry* list = insertCommands(app)) {
    for (const LangcCommandEntry* e = list; e->command; ++e) add(e->command);
    XFREE(list);
  }
  for (const StructCommand& c : app.commands)
    if (c.flags & SCF_ASSIGNABLE) add(c.id);
  return n;
}

// Counts first, then fills a table of exactly that size, in the order AssignableCommands uses.
// Both passes must apply the same flag test, or the entries would overrun the allocation.
void* CommandNames(const EditorApp& app) {
  LangcCommandEntry* inserts = insertCommands(app);
  size_t insertCount = 0;
  if (inserts)
    while (inserts[insertCount].command) ++insertCount;
  size_t own = 0;
  for (const StructCommand& c : app.commands)
    if (c.flags & SCF_ASSIGNABLE) ++own;
  // One entry more than the names: 14 Insert commands and 40 of the table take 55. Neither the end
  // entry nor the zero behind a name is written below, so this counts on XMALLOC returning zeroed
  // memory.
  auto* table = static_cast<wb::CommandNameEntry*>(
      XMALLOC(static_cast<uint32_t>((insertCount + own + 1) * sizeof(wb::CommandNameEntry))));
  if (!table) {
    if (inserts) XFREE(inserts);
    return nullptr;
  }
  size_t n = 0;
  for (size_t i = 0; i < insertCount; ++i, ++n) {
    // The entries are copied as raw bytes, so both structs must keep the same layout; the
    // assertion catches only a difference in size.
    static_assert(sizeof(LangcCommandEntry) == sizeof(wb::CommandNameEntry));
    std::memcpy(&table[n], &inserts[i], sizeof table[n]);
  }
  if (inserts) XFREE(inserts);
  for (const StructCommand& c : app.commands) {
    if (!(c.flags & SCF_ASSIGNABLE)) continue;
    wb::CommandNameEntry& e = table[n++];
    e.command = c.id;
    char text[256] = {};
    CommandText(app, c.id, text);
    // "Undo|Takes back" gives length 4; a text without "|" is taken whole. The next line shortens
    // it to leave room for the closing zero.
    size_t len = std::strcspn(text, "|");
    if (len > sizeof e.name - 1) len = sizeof e.name - 1;
    std::memcpy(e.name, text, len);
  }
  return table;  // the last entry stays zero: number 0 ends the table
}

// Numbers below 500 are texts of the host, the others come from the language module. The buffer is
// emptied first, so it holds a valid string even when the host has no text call.
int CommandText(const EditorApp& app, int id, char* buffer) {
  buffer[0] = 0;
  if (id < SCMD_INSERT_STRUCTURE)
    return app.host.text ? app.host.text(app.host.context, id, buffer, 256) : 0;
  char text[256] = {};
  int n = langreq::ModuleText(PRGLANGINTERFACE, id, text);
  // Copies all 256 bytes whatever the text's length, so a smaller buffer would be overrun.
  std::memcpy(buffer, text, sizeof text);
  return n;
}

}  // namespace sg

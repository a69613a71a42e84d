// The command table and its dispatch, the command states and check marks, and the lists of
// commands offered for key assignment.
#include "struct/editor/commands.h"

#include <cstring>

#include "langc/request.h"
#include "memobj/memobj.h"
#include "struct/editor/command_handlers.h"
#include "struct/editor/editor.h"
#include "iface/appinterface.h"

namespace {

// Commands without a handler belong to parts of the editor still to come (editing, go to line,
// the refinement overview); they keep their flags for then.
StructCommand g_commands[] = {
    {SCMD_DOWN, CmdDown, 0x8010, true},
    {SCMD_UP, CmdUp, 0x8010, true},
    {SCMD_RIGHT, CmdRight, 0x8010, true},
    {SCMD_LEFT, CmdLeft, 0x8010, true},
    {SCMD_PAGE_UP, CmdPageUp, 0x8010, true},
    {SCMD_PAGE_DOWN, CmdPageDown, 0x8010, true},
    {SCMD_INSERT_CHAR, nullptr, 0x804E, false},
    {SCMD_DELETE, nullptr, 0x8019, false},
    {SCMD_SELECT_STRUCTURE, CmdSelectStructure, 0x8010, false},
    {SCMD_END_SELECTION, CmdEndSelection, 0x8000, false},
    {SCMD_OPEN_REFINEMENT, CmdOpenRefinement, 0x8011, false},
    {SCMD_ENCLOSING_REFINEMENT, CmdEnclosingRefinement, 0x8010, false},
    {SCMD_TOP_LEVEL, CmdTopLevel, 0x8010, false},
    {SCMD_FIRST_CELL, CmdFirstCell, 0x8010, true},
    {SCMD_BACKSPACE, nullptr, 0x803A, false},
    {SCMD_CUT_ROW, nullptr, 0x803A, false},
    {SCMD_CUT_ROW_START, nullptr, 0x803A, false},
    {SCMD_CUT_ROW_END, nullptr, 0x803A, false},
    {SCMD_DELETE_CHAR, nullptr, 0x800A, false},
    {SCMD_PASTE_TEXT, nullptr, 0x805A, false},
    {SCMD_TEXT_START, CmdTextStart, 0x8012, true},
    {SCMD_ROW_START, CmdRowStart, 0x8012, true},
    {SCMD_SPLIT_TEXT, nullptr, 0x801E, false},
    {SCMD_DISSOLVE_STRUCTURE, nullptr, 0x801D, false},
    {SCMD_PASTE_STRUCTURES, nullptr, 0x8019, false},
    {SCMD_MAKE_REFINEMENT, nullptr, 0x8019, false},
    {SCMD_DISSOLVE_REFINEMENT, nullptr, 0x801D, false},
    {SCMD_CUT, nullptr, 0x8019, false},
    {SCMD_COPY, nullptr, 0x8011, false},
    {SCMD_SWAP_CASE, nullptr, 0x801A, false},
    {SCMD_COLUMN_MODE, CmdColumnMode, 0x8010, false},
    {SCMD_TEXT_END, CmdTextEnd, 0x8012, true},
    {SCMD_ROW_END, CmdRowEnd, 0x8012, true},
    {SCMD_NEXT_WORD, CmdNextWord, 0x8012, true},
    {SCMD_PREVIOUS_WORD, CmdPreviousWord, 0x8012, true},
    {SCMD_OVERWRITE, CmdOverwrite, 0x8010, false},
    {SCMD_CUT_WORD, nullptr, 0x803A, false},
    {SCMD_START_SELECTION, CmdStartSelection, 0x8002, false},
    {SCMD_SELECT_WORD, CmdSelectWord, 0x8016, false},
    {SCMD_GO_TO_LINE, nullptr, 0x8014, false},
    {SCMD_OVERVIEW, nullptr, 0x8010, false},
    {SCMD_REDRAW, CmdRedraw, 0x8011, false},
    {SCMD_JOIN_TEXTS, nullptr, 0x8019, false},
    {SCMD_DOCUMENT_END, CmdDocumentEnd, 0x8010, true},
    {SCMD_COMPACT_LAYOUT, CmdCompactLayout, 0x8011, false},
    {SCMD_INSERT_STRUCTURE, nullptr, 0x8009, false},
};

bool isInsertCommand(int id) { return id >= SCMD_INSERT_FIRST && id <= SCMD_INSERT_LAST; }

// The language module's Insert command list (request 15), or null; the caller frees it.
LangcCommandEntry* insertCommands() {
  if (!CommandAvailable(SCMD_INSERT_STRUCTURE)) return nullptr;
  return langreq::InsertCommands(PRGLANGINTERFACE);
}

}  // namespace

StructCommand* FindCommand(int id) {
  for (StructCommand& c : g_commands)
    if (c.id == id) return &c;
  return nullptr;
}

bool CommandAvailable(int id) {
  const StructCommand* c = FindCommand(id);
  return c && c->handler;
}

int RunCommand(int id) {
  StructCommand* c = FindCommand(id);
  if (!c || !c->handler || !g_editor.active) return 0;
  if (TextSelectionActive() && (c->flags & (SCF_SELECTION_INSTEAD | SCF_SELECTION_FIRST))) {
    int deleted = RunCommand(SCMD_DELETE);
    if (!(c->flags & SCF_SELECTION_FIRST) || !deleted) return deleted;
  }
  if (c->movement) ApplyShiftRule();
  if ((c->flags & SCF_MODIFIES) && g_host.send &&
      g_host.send(g_editor.page, wb::PR_MODIFY, 0, 0) == 0)
    return 0;
  if ((c->flags & SCF_NEEDS_TEXT) && (!CurrentElement() || !ComputeTextPosition())) return 1;
  if ((c->flags & SCF_NEEDS_ELEMENT) && !CurrentElement()) return 1;
  if (c->flags & SCF_ENDS_SELECTION) EndSelection();
  TRANSACTION_START();
  c->handler();
  TRANSACTION_END();
  if (g_host.update) g_host.update(g_editor.page);
  CheckCurrentElement();
  return 1;
}

int RunMenuCommand(int id) {
  if (isInsertCommand(id)) {
    if (!CommandAvailable(SCMD_INSERT_STRUCTURE)) return 0;
    g_editor.insertCommand = id;
    RunCommand(SCMD_INSERT_STRUCTURE);
    return 1;
  }
  return RunCommand(id);
}

uint16_t CommandState(int id) {
  if (isInsertCommand(id)) id = SCMD_INSERT_STRUCTURE;
  const StructCommand* c = FindCommand(id);
  if (!c) return SCF_AVAILABLE;
  if (!c->handler) return 0;
  return static_cast<uint16_t>(c->flags & (SCF_AVAILABLE | SCF_CHECKED));
}

void SetChecked(int id, bool on) {
  if (StructCommand* c = FindCommand(id)) {
    if (on)
      c->flags |= SCF_CHECKED;
    else
      c->flags &= static_cast<uint16_t>(~SCF_CHECKED);
  }
  if (g_host.post && g_editor.page)
    g_host.post(g_editor.page, wb::PR_CHECK, static_cast<uintptr_t>(id), on ? 1 : 0);
}

size_t AssignableCommands(uint16_t* out, size_t cap) {
  size_t n = 0;
  auto add = [&](uint16_t id) {
    if (n < cap) out[n] = id;
    ++n;
  };
  if (LangcCommandEntry* list = insertCommands()) {
    for (const LangcCommandEntry* e = list; e->command; ++e) add(e->command);
    XFREE(list);
  }
  for (const StructCommand& c : g_commands)
    if (c.handler && (c.flags & SCF_ASSIGNABLE)) add(c.id);
  return n;
}

void* CommandNames() {
  LangcCommandEntry* inserts = insertCommands();
  size_t insertCount = 0;
  if (inserts)
    while (inserts[insertCount].command) ++insertCount;
  size_t own = 0;
  for (const StructCommand& c : g_commands)
    if (c.handler && (c.flags & SCF_ASSIGNABLE)) ++own;
  auto* table = static_cast<wb::CommandNameEntry*>(
      XMALLOC(static_cast<uint32_t>((insertCount + own + 1) * sizeof(wb::CommandNameEntry))));
  if (!table) {
    if (inserts) XFREE(inserts);
    return nullptr;
  }
  size_t n = 0;
  for (size_t i = 0; i < insertCount; ++i, ++n) {
    static_assert(sizeof(LangcCommandEntry) == sizeof(wb::CommandNameEntry));
    std::memcpy(&table[n], &inserts[i], sizeof table[n]);
  }
  if (inserts) XFREE(inserts);
  for (const StructCommand& c : g_commands) {
    if (!c.handler || !(c.flags & SCF_ASSIGNABLE)) continue;
    wb::CommandNameEntry& e = table[n++];
    e.command = c.id;
    char text[256] = {};
    CommandText(c.id, text);
    size_t len = std::strcspn(text, "|");
    if (len > sizeof e.name - 1) len = sizeof e.name - 1;
    std::memcpy(e.name, text, len);
  }
  return table;  // the last entry stays zero: number 0 ends the table
}

int CommandText(int id, char* buffer) {
  buffer[0] = 0;
  if (id < SCMD_INSERT_STRUCTURE)
    return g_host.text ? g_host.text(id, buffer, 256) : 0;
  char text[256] = {};
  int n = langreq::ModuleText(PRGLANGINTERFACE, id, text);
  std::memcpy(buffer, text, sizeof text);
  return n;
}

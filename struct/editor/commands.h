// The editor's command table: every keyboard, menu and mouse action runs through it. An entry
// holds the command's number, its handler and its flags (iface/struct_ids.h); the dispatch
// applies the flags (the selection rules, asking the workbench before a change, the element and
// text position a command needs) and runs the handler inside a transaction; afterwards the undo
// journal hears that the command is done. Commands whose handler is still missing are listed
// but not available: their state is 0 and running them does nothing; like every entry with
// flag 0x10 they are offered for key assignment. The table itself is constant;
// the application runs the table it names (EditorApp::commands, the editor's own unless a test
// lends handlers) and holds the check marks (EditorApp::checked).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "iface/struct_ids.h"

namespace sg {

struct EditorApp;
struct DocumentEditor;

struct StructCommand {
  uint16_t id;
  void (*handler)(DocumentEditor& d);
  uint16_t flags;
  bool movement;  // a cursor movement: the shift rule runs first
  // Whether the command has anything to do in the document now (null: always). A command
  // without grey in the menus and does nothing, before the workbench is asked.
  bool (*enabled)(const DocumentEditor& d) = nullptr;
};

// The editor's command table.
std::span<const StructCommand> EditorCommands();

// The entry of a command number in the application's table, or null.
const StructCommand* FindCommand(const EditorApp& app, int id);
// Whether the command is available (has a handler).
bool CommandAvailable(const EditorApp& app, int id);

// Runs a command on the active document. 1 when the id is in the table and available (also when
// the command found no element or text position and did nothing), 0 for an unknown or
// unavailable id, without an active document and when the workbench forbade a modifying
// command.
int RunCommand(EditorApp& app, int id);
// Message 1033: commands 501..514 are remembered for command 500, which then runs.
int RunMenuCommand(EditorApp& app, int id);

// The state word (message 1056): enabled 0x8000, checked 0x4000. An id not in the table is
// 0x8000; a command not available is 0.
uint16_t CommandState(const EditorApp& app, int id);
// Sets or clears a command's check mark and tells the document's page window (request 1028,
// posted).
void SetChecked(DocumentEditor& d, int id, bool on);

// The numbers offered for key assignment: the language module's Insert commands (when command
// 500 is available) followed by every entry of the table with flag 0x10, available or not. Writes at most cap numbers;
// the count of all.
size_t AssignableCommands(const EditorApp& app, uint16_t* out, size_t cap);

// The command-name table for key assignment (message 1058): the language module's entries and
// one per entry of the table with flag 0x10, its name the text before the "|"; ended by an
// entry with number 0. Allocated with XMALLOC (the workbench frees it); null when memory runs
// out.
void* CommandNames(const EditorApp& app);

// Writes the text of a command ("name|description") into buffer (256 bytes); its length.
int CommandText(const EditorApp& app, int id, char* buffer);

}  // namespace sg

// First outline of the text editor's core: every entry exists and does nothing yet.
#include "text/editor/textedit.h"

namespace te {

// Every index gets a white background and black text. The parameter is a reference to the whole
// array, so an array of another length does not compile.
void DefaultColours(ColourPair (&colours)[kColourIndexes]) {
  for (ColourPair& c : colours) c = ColourPair{0xFFFFFF, 0};
}
// Host and options are copied, so the caller's records may go away after the call; what the host's
// context points to must live on.
void InitTextApp(TextApp& app, const TextHost& host, PrgLangInterfaceFn lang,
                 const TextOptions& options) {
  app.host = host;
  app.lang = lang;
  app.options = options;
}
TextDocument* OpenDocument(TextApp&, void*, const char*, bool, int, int, int, int,
                           OpenFailure* failure) {
  // The caller may pass no failure pointer, so it is tested before the reason is written.
  if (failure) *failure = OpenFailure::CannotRead;
  return nullptr;
}
void CloseDocument(TextApp&, TextDocument*) {}
// The pointer is only borrowed: app does not own the document, and null leaves none active.
void ActivateDocument(TextApp& app, TextDocument* doc) { app.active = doc; }
bool ReloadDocument(TextApp&, const char*, OpenFailure*) { return false; }
bool SaveDocument(TextApp&, const char*) { return false; }
void ResizeDocument(TextApp&, TextDocument*, int, int, int, int) {}
// Storing is kept apart from applying; a caller that wants the active document to follow calls
// ApplyOptions afterwards.
void SetOptions(TextApp& app, const TextOptions& options) { app.options = options; }
void ApplyOptions(TextApp&) {}
void SetColours(TextApp&, TextDocument*, const wb::ColourEntry*) {}
int RunCommand(TextApp&, int) { return 0; }
// 0x8000 is the answer the header defines for an id that is not in the table.
uint16_t CommandFlags(const TextApp&, int) { return 0x8000; }
size_t OfferedCommands(uint16_t*, size_t) { return 0; }
void KeyDown(TextApp&, int) {}
void CharTyped(TextApp&, int) {}
void KeyUp(TextApp&, int) {}
void LeftButtonDown(TextApp&, int, int) {}
void MouseMove(TextApp&, int, int) {}
void LeftButtonUp(TextApp&) {}
void LeftDoubleClick(TextApp&, int, int) {}
void RightButtonDown(TextApp&, bool) {}
void RightButtonUp(TextApp&) {}
void DragTimer(TextApp&) {}
void FocusGained(TextApp&) {}
void FocusLost(TextApp&) {}
void ScrollMessage(TextApp&, int, int, int) {}
void WheelScroll(TextApp&, int) {}
void PaintCells(const TextDocument&, int, int, int, int, void (*)(void*, const PaintRun&), void*) {}
void AfterPaint(TextApp&) {}
void GoToLineText(TextApp&, const char*) {}
void GoToLine(TextApp&, int32_t) {}
// The pointer is tested before the byte is read: null gives 0, "" gives 1 and "abc" gives 0.
int AppendText(TextApp&, const char* text) { return text && !*text ? 1 : 0; }
void DeleteAllText(TextApp&) {}
void SelectAll(TextApp&) {}
// On false nothing is written to the buffer, not even a closing 0, so the caller must test the
// result before reading it.
bool CopySelectedText(TextApp&, char*, size_t) { return false; }
std::string DocumentText(const TextDocument&) { return {}; }
int CheckDocument(const TextDocument&, char*, size_t) { return 0; }

}  // namespace te

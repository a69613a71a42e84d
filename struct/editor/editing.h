// The one way a text of the document changes (ReplaceText: the bytes, their colour classes,
// the rows, the picture and the undo journal in step), the text on the Windows clipboard in the
// editor's form, and the placing of new structures that Insert and paste share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "iface/element.h"
#include "memobj/records.h"

namespace sg {

struct DocumentEditor;

// Longest text of an element: 65535 bytes, or what one fragment holds when that is less.
constexpr uint32_t kMaxTextLength =
    mo::kMaxFragmentData - 1 < 65535 ? mo::kMaxFragmentData - 1 : 65535;
// Texts of the language library the editing commands show.
constexpr int kTextTooLong = 105;
constexpr int kTextCannotSplit = 107;
constexpr int kTextNotARefinement = 108;
constexpr int kTextNothingToDissolve = 109;
constexpr int kTextBothBranches = 110;
constexpr int kTextBothSwitchParts = 111;
constexpr int kTextClipboardEmpty = 113;
constexpr int kTextCannotInsert = 114;
constexpr int kTextOnlyTexts = 118;

// Replaces bytes [from, from + removed) of e's text by inserted bytes, records the change in
// the undo journal (typing: it may join the typing before it), re-wraps the element and redraws
// what changed (the whole displayed list when its rows changed in number). False when the text
// would grow beyond kMaxTextLength (text 105) or memory runs out (text 112); the text is then as
// it was. The cursor is left to the caller.
bool ReplaceText(DocumentEditor& d, StructElement* e, uint32_t from, uint32_t removed,
                 const char* inserted, uint32_t insertedLength, bool typing = false);
// Puts the cursor on a character offset of e's text.
void CursorToOffset(DocumentEditor& d, const StructElement* e, uint32_t offset);

// The text for the Windows clipboard: a carriage return before every line feed.
std::string ClipboardFromText(const char* bytes, size_t size);
// The text from the clipboard: a carriage return right before a line feed is dropped.
std::string TextFromClipboard(const std::string& clip);
// Writes bytes to the Windows clipboard through the host; false when it could not.
bool PutClipboardText(DocumentEditor& d, const char* bytes, size_t size);

}  // namespace sg

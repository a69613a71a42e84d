// Go to source line and the search steps of the structogram editor. A source line is found by
// the lines the reader kept in the elements (StructElement::sourceLine); the element that holds
// it is marked and its refinement shown. The workbench drives find and replace across documents
// one step at a time (messages 1050 to 1053); each step searches at most one element's text and
// answers 1 (go on), 2 (a hit) or 3 (done).
#pragma once

#include <cstdint>

#include "iface/appinterface.h"
#include "iface/element.h"

namespace sg {

struct DocumentEditor;
struct EditorApp;

// Step results of the search messages.
constexpr int kStepNext = 1;
constexpr int kStepHit = 2;
constexpr int kStepDone = 3;

// The element that holds source line n below root, and the offset of that line's first
// character in its text; the root's first element (offset 0) when no element starts at or
// before the line. Null for an empty document.
StructElement* ElementOfLine(StructElement* root, uint32_t line, uint32_t* offset);

// Marks the element that holds source line n, shows its refinement with the cursor at the
// line's start and draws the line's rows in the marked class. False for an empty document.
bool GoToLine(DocumentEditor& d, uint32_t line);
// The line number at the start of a text of message 1043 (at most 10 characters are read);
// 0 when it does not start with a digit.
uint32_t LineOfText(const char* text);

// The search messages for the active document. Each answers the step result and, unless the
// request replaces without showing hits, posts it to the page window as request 1026.
int SearchStart(EditorApp& app, const wb::SearchRequest* request);    // 1050
int SearchReplace(EditorApp& app, const wb::SearchRequest* request);  // 1051
int SearchNext(EditorApp& app, const wb::SearchRequest* request);     // 1052
int SearchEnd(EditorApp& app, bool goOn, const wb::SearchRequest* request);  // 1053

}  // namespace sg

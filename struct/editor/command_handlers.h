// The handlers of the command table (commands.cpp), each in the file of its kind: cursor
// movement (movement.cpp), words and brackets (words.cpp), selections (selection.cpp),
// refinements (navigation.cpp) and the modes (modes.cpp).
#pragma once

namespace sg {

struct DocumentEditor;

void CmdDown(DocumentEditor& d);
void CmdUp(DocumentEditor& d);
void CmdRight(DocumentEditor& d);
void CmdLeft(DocumentEditor& d);
void CmdPageUp(DocumentEditor& d);
void CmdPageDown(DocumentEditor& d);
void CmdFirstCell(DocumentEditor& d);
void CmdTextStart(DocumentEditor& d);
void CmdTextEnd(DocumentEditor& d);
void CmdRowStart(DocumentEditor& d);
void CmdRowEnd(DocumentEditor& d);
void CmdDocumentEnd(DocumentEditor& d);

void CmdNextWord(DocumentEditor& d);
void CmdPreviousWord(DocumentEditor& d);
void CmdSelectWord(DocumentEditor& d);

void CmdSelectStructure(DocumentEditor& d);
void CmdEndSelection(DocumentEditor& d);
void CmdStartSelection(DocumentEditor& d);

void CmdOpenRefinement(DocumentEditor& d);
void CmdEnclosingRefinement(DocumentEditor& d);
void CmdTopLevel(DocumentEditor& d);

void CmdColumnMode(DocumentEditor& d);
void CmdOverwrite(DocumentEditor& d);
void CmdRedraw(DocumentEditor& d);
void CmdCompactLayout(DocumentEditor& d);

}  // namespace sg

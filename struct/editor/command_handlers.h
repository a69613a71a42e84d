// The handlers of the command table (commands.cpp), each in the file of its kind: cursor
// movement (movement.cpp), words and brackets (words.cpp), selections (selection.cpp),
// refinements (navigation.cpp), the modes (modes.cpp), text editing (text_commands.cpp),
// structure editing (structure_commands.cpp) and undo (undo.cpp).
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
void CmdOverview(DocumentEditor& d);
void CmdGoToLine(DocumentEditor& d);
bool HasSourceLines(const DocumentEditor& d);

void CmdColumnMode(DocumentEditor& d);
void CmdOverwrite(DocumentEditor& d);
void CmdRedraw(DocumentEditor& d);
void CmdCompactLayout(DocumentEditor& d);

void CmdInsertChar(DocumentEditor& d);
void CmdDeleteChar(DocumentEditor& d);
void CmdBackspace(DocumentEditor& d);
void CmdDelete(DocumentEditor& d);
void CmdCutRow(DocumentEditor& d);
void CmdCutRowStart(DocumentEditor& d);
void CmdCutRowEnd(DocumentEditor& d);
void CmdCutWord(DocumentEditor& d);
void CmdSwapCase(DocumentEditor& d);
void CmdPasteText(DocumentEditor& d);
// The text selection to the clipboard (and out of the text); false without a text selection.
bool CopySelectedText(DocumentEditor& d);
bool CutSelectedText(DocumentEditor& d);

void CmdCopy(DocumentEditor& d);
void CmdCut(DocumentEditor& d);
void CmdInsertStructure(DocumentEditor& d);
void CmdPasteStructures(DocumentEditor& d);
void CmdSplitText(DocumentEditor& d);
void CmdJoinTexts(DocumentEditor& d);
void CmdDissolveStructure(DocumentEditor& d);
void CmdDissolveRefinement(DocumentEditor& d);
void CmdMakeRefinement(DocumentEditor& d);
// Removes the selected structures (after copying them to the structure clipboard).
void RemoveSelectedStructures(DocumentEditor& d, bool toClipboard);

void CmdUndo(DocumentEditor& d);
void CmdRedo(DocumentEditor& d);

}  // namespace sg

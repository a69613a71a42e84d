// The handlers of the command table (commands.cpp), each in the file of its kind: cursor
// movement (movement.cpp), words and brackets (words.cpp), selections (selection.cpp),
// refinements (navigation.cpp) and the modes (modes.cpp).
#pragma once

void CmdDown();
void CmdUp();
void CmdRight();
void CmdLeft();
void CmdPageUp();
void CmdPageDown();
void CmdFirstCell();
void CmdTextStart();
void CmdTextEnd();
void CmdRowStart();
void CmdRowEnd();
void CmdDocumentEnd();

void CmdNextWord();
void CmdPreviousWord();
void CmdSelectWord();

void CmdSelectStructure();
void CmdEndSelection();
void CmdStartSelection();

void CmdOpenRefinement();
void CmdEnclosingRefinement();
void CmdTopLevel();

void CmdColumnMode();
void CmdOverwrite();
void CmdRedraw();
void CmdCompactLayout();

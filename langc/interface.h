// The parts of the language interface behind PRGLANGINTERFACE: library start and end, the
// Insert structures and the colouring requests.
#pragma once

#include <cstdint>

#include "langc/langc.h"
#include "iface/text_block.h"

namespace langc {

// Library start (at the first request): loads the keyword files from the module's directory
// and the token separators (text 600). Library end frees the keyword table.
void EnsureStarted();
void EndLibrary();
// Starts the library anew with the keyword files of another directory (tests).
void RestartLibrary(const char* keywordDirectory);

// Request 3: 1, or 0 for an unknown command or when memory runs out (nothing is left behind).
int InsertStructure(int command, LangcInsertRecord* record);

// Requests 11 and 10: the mode of the next element colouring, and the colouring itself.
void SetElementMode(int32_t firstRow, bool incremental);
intptr_t ColourElement(StructElement* e, int32_t lastRow);

// Requests 13, 12 and 14: the change to recolour after, the recolouring, whole blocks.
void RememberChange(int32_t row, int32_t delta);
intptr_t RecolourBlocks(TextBlock* first, int32_t lastRow);
intptr_t ColourBlocks(TextBlock* first, bool onlyThis);

}  // namespace langc

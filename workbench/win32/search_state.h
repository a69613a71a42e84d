// The state of find and replace across documents while the program runs: the request handed to
// the applications, the two histories, the chosen documents, the counts and the search progress
// dialog. find.cpp drives the search, finddlg.cpp runs the find and replace dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "iface/appinterface.h"
#include "workbench/find.h"

namespace wb {

struct ChosenDocument {
  int application;
  HWND window;
  std::string title;
};

struct SearchRun {
  SearchRequest request{};
  History finds, replacements;
  std::vector<ChosenDocument> chosen;
  size_t current = 0;          // the current entry of chosen
  int hits = 0, replaced = 0;
  bool running = false;        // the search progress dialog was made; until the search ends
  bool changed = false;        // the document was changed since the last hit
  bool cancelled = false;      // asks the automatic loop to stop
  bool active = false;         // a search was started and has not ended
  HWND dialog = nullptr;       // the search progress dialog
  RECT place{};                // where the dialog was moved to last
  bool placed = false;
  DWORD started = 0;           // tick of the search's start
};
SearchRun& search_run();

// Dialog 533 (find) or 529 (replace): true after OK, with the request, the histories and the
// chosen documents set and the first of them activated.
bool run_find_dialog(bool replace);

}  // namespace wb

// The filter table of the open and save-as dialogs: one entry for every document kind of one
// application (or of all), with the patterns of its file types, or "*.*" for a kind without
// any (so that no "(*.*)" stands twice for a kind). Each entry remembers the application, kind
// number and kind flags it stands for. Besides, where a file dialog starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbench/lists.h"

namespace wb {

struct FilterEntry {
  std::string text;      // "name (*.c;*.h)" as the dialog shows it
  std::string patterns;  // "*.c;*.h"
  uint16_t application;
  uint16_t kind;
  uint16_t flags;        // bit 1: options before opening, bit 2: before saving
};
constexpr uint16_t kKindOptionsOpen = 0x0002;
constexpr uint16_t kKindOptionsSave = 0x0004;

// application -1: the kinds of all applications.
std::vector<FilterEntry> build_filters(const KindList& kinds, const std::vector<FileType>& types,
                                       int application);
// The entry the dialog starts with: the first with file types of its own, else the first.
size_t first_filter(const std::vector<FilterEntry>& filters);
// The dialog's filter string: text and patterns of each entry, each ended by a zero, and a
// final zero.
std::string filter_string(const std::vector<FilterEntry>& filters);

// The folder a file dialog starts in: the folder of the active document's file, else the
// folder last chosen in a file dialog, else the user's documents.
std::string start_folder(const std::string& activeFile, const std::string& lastDirectory,
                         const std::string& documents);

}  // namespace wb

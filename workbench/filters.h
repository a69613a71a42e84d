// The filter table of the open and save-as dialogs: for every document kind of one application
// (or of all) an entry with the patterns of its file types, if it has any, and always one with
// "*.*". Each entry remembers the application, kind number and kind flags it stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbench/lists.h"

namespace wb {

struct FilterEntry {
  std::string text;      // "name(*.c;*.h)" as the dialog shows it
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
// The dialog's filter string: text and patterns of each entry, each ended by a zero, and a
// final zero.
std::string filter_string(const std::vector<FilterEntry>& filters);

}  // namespace wb

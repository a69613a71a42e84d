// Document bookkeeping that needs no window system: new-document numbers, filling a fresh
// document record, the modify request, and the font height of a document.
#pragma once

#include <cstdint>

#include "iface/appinterface.h"
#include "workbench/settings.h"

namespace wb {

// New-document numbers: a counter from 1 and a stack of 100 numbers given back by closed or
// saved new documents, reused last freed first. Invariants (check_new_numbers): every number
// on the stack is below the counter and appears once; the stack holds at most 100.
struct NewNumbers {
  static constexpr int kStack = 100;
  uint16_t counter = 1;
  uint16_t stack[kStack] = {};
  int depth = 0;
};
uint16_t take_new_number(NewNumbers& n);
// A full stack drops the number: it is then never reused, so numbers stay unique.
void give_back_new_number(NewNumbers& n, uint16_t number);
bool check_new_numbers(const NewNumbers& n);

// The document kind of the build window: its record, not its name, tells it from the documents
// (a file may well be called C:\~w\prog.c).
constexpr int16_t kBuildWindowKind = -2;
inline bool is_build_window(const DocumentRecord& d) { return d.kind == kBuildWindowKind; }

// A fresh record: view 2, view option 1, zoom 1000, the workbench font, the application, the
// kind and the read-only flag; with a file name has-file is set, except for the build window,
// whose name is its title.
void init_document(DocumentRecord& d, const char* fileName, uint16_t application, int16_t kind,
                   bool readOnly, const FontSpec& font);

// Notes the version of the document's file as it is now (after reading or writing it): its
// stamp, and its DOS time for the records that keep one.
void note_file_version(DocumentRecord& d);

// The modify request: refused (Refused) for a read-only document; otherwise the document is
// marked modified and its automatic save scheduled. BecameModified tells the caller to enable
// Save and Save all.
enum class ModifyResult { Refused, Allowed, BecameModified };
ModifyResult modify_document(DocumentRecord& d, int intervalMinutes);

// Height of the document's logical font: -(size x pixels per inch / 72) at zoom 1000.
int document_font_height(const DocumentRecord& d, int pixelsPerInch);

}  // namespace wb

// Document bookkeeping without windows (documents.h).
#include "workbench/documents.h"

#include <cstring>

#include "platform/files.h"

namespace wb {

uint16_t take_new_number(NewNumbers& n) {
  // After 1, 2 and 3 are taken and 2 is given back, the next calls return 2 and then 4.
  if (n.depth > 0) return n.stack[--n.depth];
  return n.counter++;
}

void give_back_new_number(NewNumbers& n, uint16_t number) {
  // Numbers the counter has not yet handed out are ignored, as is 0; either would break
  // check_new_numbers.
  if (number == 0 || number >= n.counter) return;
  for (int i = 0; i < n.depth; ++i)
    if (n.stack[i] == number) return;  // already free: a second give-back must not duplicate it
  if (n.depth < NewNumbers::kStack) n.stack[n.depth++] = number;
}

bool check_new_numbers(const NewNumbers& n) {
  // The depth is checked first because it bounds the loops' reads of the stack.
  if (n.depth < 0 || n.depth > NewNumbers::kStack || n.counter == 0) return false;
  for (int i = 0; i < n.depth; ++i) {
    if (n.stack[i] == 0 || n.stack[i] >= n.counter) return false;
    for (int j = i + 1; j < n.depth; ++j)
      if (n.stack[i] == n.stack[j]) return false;
  }
  return true;
}

void init_document(DocumentRecord& d, const char* fileName, uint16_t application, int16_t kind,
                   bool readOnly, const FontSpec& font) {
  // The zeroed record also supplies the terminator of a file name cut to fit below.
  std::memset(&d, 0, sizeof d);
  d.view = 2;
  d.viewOption = 1;
  d.zoom = 1000;
  std::memcpy(d.fontFace, font.face, sizeof d.fontFace);
  std::memcpy(d.fontStyle, font.style, sizeof d.fontStyle);
  d.fontWeight = font.weight;
  d.fontItalic = font.italic;
  d.fontSize = font.size;
  d.application = application;
  d.kind = kind;
  d.readOnly = readOnly ? 1 : 0;
  if (fileName && *fileName) {
    std::strncpy(d.fileName, fileName, sizeof d.fileName - 1);
    // is_build_window reads d.kind, so the kind must already be set here.
    if (!is_build_window(d)) d.hasFile = 1;
  }
}

void note_file_version(DocumentRecord& d) {
  d.fileStamp = plat::file_stamp(d.fileName);
  d.fileTime = plat::file_time(d.fileName);
}

ModifyResult modify_document(DocumentRecord& d, int intervalMinutes) {
  if (d.readOnly) return ModifyResult::Refused;
  // Only the first change starts the countdown; further typing does not postpone the save.
  if (!d.autoSavePending) {
    d.autoSavePending = 1;
    d.autoSaveCountdown = uint16_t(intervalMinutes);
  }
  if (d.modified) return ModifyResult::Allowed;
  d.modified = 1;
  return ModifyResult::BecameModified;
}

// Adding 72, half the divisor, rounds to the nearest pixel: size 10 at 96 per inch gives 1992 /
// 144 = 13. The zoom step truncates towards zero, so zoom 1500 makes that -19, not -20.
int document_font_height(const DocumentRecord& d, int pixelsPerInch) {
  // MulDiv rounds; the zoom scales in per mille.
  long long px = (static_cast<long long>(d.fontSize) * pixelsPerInch * 2 + 72) / 144;
  return int(-(static_cast<long long>(d.zoom) * px) / 1000);
}

}  // namespace wb

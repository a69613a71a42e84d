// The clock of automatic saving (autosave.h).
#include "workbench/autosave.h"

namespace wb {

std::vector<size_t> interval_call(uint16_t& calls, bool enabled,
                                  const std::vector<DocumentRecord*>& documents) {
  std::vector<size_t> due;
  // Calls are counted even while saving is off, so switching it on does not shift the minute.
  if (++calls % 6 != 0 || !enabled) return due;
  for (size_t i = 0; i < documents.size(); ++i) {
    DocumentRecord* d = documents[i];
    // Skipping 0 keeps the unsigned countdown from wrapping round to 65535.
    if (!d || !d->autoSavePending || d->autoSaveCountdown == 0) continue;
    if (--d->autoSaveCountdown == 0) due.push_back(i);
  }
  return due;
}

}  // namespace wb

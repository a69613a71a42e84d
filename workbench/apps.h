// The list of loaded applications: one record per key of section components, in key order,
// allocated zero-filled at once (records past the first failed load stay zero), with the
// document kinds they offer and the file types of the settings that name those kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "iface/appinterface.h"
#include "workbench/lists.h"

namespace wb {

struct AppList {
  AppRecord* records = nullptr;
  uint16_t count = 0;   // keys of section components
  uint16_t loaded = 0;  // records 0 .. loaded-1 hold loaded applications
  KindList kinds;
  std::vector<FileType> fileTypes;
};

AppList& applications();
// Allocates count zero-filled records (replacing any list); false without memory.
bool allocate_applications(uint16_t count);
// Frees the records; the kinds and file types go with them.
void free_applications();
// The first loaded application whose section name is exactly name, or -1.
int find_application(const char* section);

}  // namespace wb

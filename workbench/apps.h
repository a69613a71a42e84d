// The list of loaded applications: one record per key of section components, in key order,
// allocated zero-filled at once. Records past the first failed load stay zero.
#pragma once

#include <cstdint>

#include "iface/appinterface.h"

namespace wb {

struct AppList {
  AppRecord* records = nullptr;
  uint16_t count = 0;   // keys of section components
  uint16_t loaded = 0;  // records 0 .. loaded-1 hold loaded applications
};

AppList& applications();
// Allocates count zero-filled records (replacing any list); false without memory.
bool allocate_applications(uint16_t count);
void free_applications();
// The first loaded application whose section name is exactly name, or -1.
int find_application(const char* section);

}  // namespace wb

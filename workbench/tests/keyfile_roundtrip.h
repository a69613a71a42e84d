// The property every key file has, shared by the host test and the fuzz target: reading it
// either fails and changes no map, or gives maps in which every application map holds the
// workbench's bindings, and writing those maps and reading them again gives the same maps.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "workbench/keyfile.h"

namespace wbtest {

// "" when the bytes keep the property, else what broke.
inline std::string KeyFileRoundTripProblem(const uint8_t* bytes, size_t size) {
  struct Maps {
    uint16_t wb[wb::kKeyCount] = {}, a[wb::kKeyCount] = {}, b[wb::kKeyCount] = {};
    wb::KeyFileTarget target() { return {wb, {{"struct.dll", a}, {"text.dll", b}}}; }
  };
  auto maps = std::make_unique<Maps>(), before = std::make_unique<Maps>();
  maps->wb[7] = 1000;
  maps->b[8] = 9;
  std::memcpy(before.get(), maps.get(), sizeof(Maps));
  wb::KeyFileError e = wb::parse_key_file(bytes, size, maps->target());
  if (e != wb::KeyFileError::None)
    return std::memcmp(before.get(), maps.get(), sizeof(Maps)) == 0 ? "" : "a failed read changed a map";
  for (int k = 0; k < wb::kKeyCount; ++k)
    if (maps->wb[k] && (maps->a[k] != maps->wb[k] || maps->b[k] != maps->wb[k]))
      return "workbench key " + std::to_string(k) + " missing from an application map";
  auto again = wb::format_key_file(wb::records_of(maps->wb), {{"struct.dll", wb::records_of(maps->a, maps->wb)},
                                                              {"text.dll", wb::records_of(maps->b, maps->wb)}});
  auto read = std::make_unique<Maps>();
  if (wb::parse_key_file(again.data(), again.size(), read->target()) != wb::KeyFileError::None)
    return "the maps written do not read back";
  if (std::memcmp(read.get(), maps.get(), sizeof(Maps)) != 0) return "the maps written read back different";
  return "";
}

}  // namespace wbtest

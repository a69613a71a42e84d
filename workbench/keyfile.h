// Key assignment files (".KAS"): a 12-byte magic, 100 bytes of description, the workbench's
// name, the workbench's records, then one section per application (its section name and its
// records), ended by an empty name. A record is 12 bytes: command number and five key
// numbers (-1 none), 16-bit little-endian; a record with command 0 ends a section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workbench/keymap.h"

namespace wb {

constexpr size_t kKasField = 12;        // magic, names and records are 12 bytes each
constexpr size_t kKasDescription = 100;
constexpr size_t kKasMaxSize = 1 << 20;  // a larger file is not one of ours

// Why reading failed; each has its message (2003, 2004, 1, 2001).
enum class KeyFileError { None, Missing, Foreign, BadKey, NoMemory };

// Where a file's sections go: the workbench map and the map of each loaded application by
// its section name.
struct KeyFileTarget {
  uint16_t* workbench;
  std::vector<std::pair<std::string, uint16_t*>> apps;
};

// Reads a whole file's bytes into the maps. Either every map named by the file is replaced
// and the workbench's bindings are copied into every application map, or, on any error,
// no map changes.
KeyFileError parse_key_file(const uint8_t* bytes, size_t size, const KeyFileTarget& target);
KeyFileError read_key_file(const std::string& path, const KeyFileTarget& target);

// One record to write: a command and its first five keys (-1 none).
struct KeyRecord {
  uint16_t command;
  int keys[5];
};
// The records of every binding of map, by command and key in increasing order, five keys a
// record; with shared (the workbench's map, for an application's section), the keys that
// shared binds to the same command are left out, as reading puts them back. Writing the maps
// themselves keeps the bindings of commands that no command list offers (yet).
std::vector<KeyRecord> records_of(const uint16_t* map, const uint16_t* shared = nullptr);
struct KeyFileSection {
  std::string name;
  std::vector<KeyRecord> records;
};
std::vector<uint8_t> format_key_file(const std::vector<KeyRecord>& workbench,
                                     const std::vector<KeyFileSection>& apps);
// Writes bytes as the file's new contents; on failure the old file stays as it was.
bool write_key_file(const std::string& path, const std::vector<uint8_t>& bytes);

// The standard assignment shipped as "STANDARD.KAS": section "" is the workbench's.
struct StandardKey {
  const char* section;
  uint16_t command;
  int key;
};
const std::vector<StandardKey>& standard_keys();
std::vector<uint8_t> standard_key_file();

}  // namespace wb

// The six settings services of the applications: each works on the section named in the
// application's record, in the settings file.
#include <cstdio>
#include <cstring>

#include "workbench/apps.h"
#include "workbench/exports.h"
#include "workbench/profile.h"
#include "workbench/settings.h"

namespace {

// The application's section name, or null for an index that is not a loaded application.
const char* section_of(uint16_t application) {
  const wb::AppList& a = wb::applications();
  // The index comes from outside the program, so it is checked before it selects a record.
  if (application >= a.loaded || !a.records) return nullptr;
  // The buffer is static: the next call overwrites the name, so a caller must finish with it
  // before asking for another section. It is one byte longer than the record's field, which leaves
  // room for the ending zero when the field is full.
  static char name[sizeof(wb::AppShared::section) + 1];
  std::memcpy(name, a.records[application].shared.section, sizeof a.records->shared.section);
  name[sizeof name - 1] = 0;
  return name;
}

}  // namespace

// The bodies; the exported entries below keep every exception inside.
namespace {

int get_string(uint16_t application, const char* key, char* buffer) {
  const char* section = section_of(application);
  if (!section || !key || !buffer) return 0;
  // The caller's buffer comes without a size; it must have room for 256 bytes.
  return int(wb::file_get_string(wb::settings_file().c_str(), section, key, "", buffer, 256));
}

int write_string(uint16_t application, const char* key, const char* value) {
  const char* section = section_of(application);
  if (!section || !key) return 0;
  return wb::file_write_string(wb::settings_file().c_str(), section, key, value) ? 1 : 0;
}

// A rejected index or a null key gives 0, not def; def only reaches the lookup in the file.
int get_int(uint16_t application, const char* key, int16_t def) {
  const char* section = section_of(application);
  if (!section || !key) return 0;
  return wb::file_get_int(wb::settings_file().c_str(), section, key, def);
}

int write_int(uint16_t application, const char* key, int16_t value) {
  char text[16];
  // Sixteen bytes are enough for each int16_t: the longest text, "-32768", takes seven with its
  // zero.
  std::snprintf(text, sizeof text, "%d", int(value));
  // The index and the key are checked in write_string.
  return write_string(application, key, text);
}

int get_bool(uint16_t application, const char* key, int def) {
  const char* section = section_of(application);
  if (!section || !key) return 0;
  char text[16];
  // The default is the single character 1, which is no readable setting, so a missing key can
  // still be told from a written value when truth_of gets the text together with def.
  wb::file_get_string(wb::settings_file().c_str(), section, key, "\x01", text, sizeof text);
  return wb::truth_of(text, def);
}

// Returns 1 once the index and the key are accepted, whatever the write reports; write_string
// passes that result on.
int write_bool(uint16_t application, const char* key, int value) {
  const char* section = section_of(application);
  if (!section || !key) return 0;
  wb::file_write_string(wb::settings_file().c_str(), section, key, wb::truth_text(value));
  return 1;
}

}  // namespace

extern "C" {

// The callers are separate libraries using C linkage, and may have no way to handle a C++
// exception; it turns into 0, the same answer as for a rejected index.
int INIAPP_GET_STRING(uint16_t application, const char* key, char* buffer) {
  try {
    return get_string(application, key, buffer);
  } catch (...) {
    return 0;
  }
}

int INIAPP_WRITE_STRING(uint16_t application, const char* key, const char* value) {
  try {
    return write_string(application, key, value);
  } catch (...) {
    return 0;
  }
}

// A caller cannot tell a failure from a stored 0, as both give 0.
int INIAPP_GET_INT(uint16_t application, const char* key, int16_t def) {
  try {
    return get_int(application, key, def);
  } catch (...) {
    return 0;
  }
}

int INIAPP_WRITE_INT(uint16_t application, const char* key, int16_t value) {
  try {
    return write_int(application, key, value);
  } catch (...) {
    return 0;
  }
}

// On an exception too the answer is 0, even when def is nonzero.
int INIAPP_GET_BOOL(uint16_t application, const char* key, int def) {
  try {
    return get_bool(application, key, def);
  } catch (...) {
    return 0;
  }
}

int INIAPP_WRITE_BOOL(uint16_t application, const char* key, int value) {
  try {
    return write_bool(application, key, value);
  } catch (...) {
    return 0;
  }
}

}  // extern "C"

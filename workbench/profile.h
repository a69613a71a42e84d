// The settings file format: sections in brackets, lines of key=value, read and written with the
// semantics of the platform's private-profile functions. Section and key names compare without
// regard to case; lines the reader does not understand, unknown keys and sections are kept as
// they stand, so a rewrite changes only what was written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wb {

// Invariants (check_profile): every section's name is unique without regard to case; within a
// section every key is unique without regard to case and non-empty; an entry's key and value
// carry no surrounding blanks; the first element of sections is the unnamed part before the
// first header and holds no entries that a lookup could reach.
struct ProfileLine {
  bool entry = false;  // key=value, else a line kept verbatim (comment, blank, unknown)
  std::string key;
  std::string value;
  std::string raw;     // the line as read, for lines that are not entries
};

struct ProfileSection {
  std::string name;    // empty for the unnamed part before the first header
  std::vector<ProfileLine> lines;
};

struct Profile {
  std::vector<ProfileSection> sections;
};

// Parses the text of a settings file.
Profile profile_parse(const std::string& text);
// The file's text: CR LF line ends.
std::string profile_text(const Profile& p);
// Reads a settings file; a file that does not exist gives an empty profile. False only when
// the file exists but cannot be read (then p is empty).
bool profile_load(const char* path, Profile& p);
// Writes the profile to a new file beside path and puts it in place of path; on failure the
// old file stays as it was.
bool profile_save(const char* path, const Profile& p);

// GetPrivateProfileString: the value of key in section (surrounding blanks and one pair of
// matching quotes removed), or the default. A null key lists the section's keys, a null
// section the section names, each ended by a zero and the list by a second zero. Copies at
// most size - 1 characters and returns the number copied (size - 2 for a cut list).
size_t profile_get_string(const Profile& p, const char* section, const char* key,
                          const char* def, char* buf, size_t size);
// GetPrivateProfileInt: missing or empty gives the default, else the decimal value of the
// leading digits after blanks and an optional sign (0 when there are none).
int profile_get_int(const Profile& p, const char* section, const char* key, int def);
// WritePrivateProfileString: sets key in section (the section is added at the end, the key at
// the end of its section); a null value removes the key, a null key the whole section.
void profile_write_string(Profile& p, const char* section, const char* key, const char* value);

// The same operations on a file: each reads the file, and a write writes it back.
size_t file_get_string(const char* path, const char* section, const char* key, const char* def,
                       char* buf, size_t size);
int file_get_int(const char* path, const char* section, const char* key, int def);
bool file_write_string(const char* path, const char* section, const char* key,
                       const char* value);

// Checks the invariants above: "" when they hold, else what is wrong.
std::string check_profile(const Profile& p);

// The decimal conversion of the profile's numbers: blanks and tabs, a sign, digits.
int profile_atoi(const char* s);

}  // namespace wb

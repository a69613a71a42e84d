// The execute requests of the DDE service: "open", a blank, an application's section name, a
// blank and a file name (in double quotes when it holds blanks). Any program on the machine
// can send one, so a request is read strictly: bounded in length, plain printable text, the
// command exactly "open", a section name of the characters such names have, and a file name
// that names a document on a local drive by its full path. Everything else is refused.
#pragma once

#include <cstddef>
#include <string>

namespace wb {

// Longest request text (the service copies at most this many characters).
constexpr size_t kDdeRequestLimit = 299;
// Longest file name of a request: what the document records hold.
constexpr size_t kDdePathLimit = 259;
// Longest section name: the application record's field less its closing zero.
constexpr size_t kDdeSectionLimit = 13;

enum class DdeRefusal {
  None,
  TooLong,        // more than kDdeRequestLimit characters, or bytes hidden behind the end
  Control,        // a control character (line break, tab, ...) in the text
  Command,        // not exactly "open" followed by one blank
  Section,        // no section name, too long, or characters a section name does not have
  NoPath,         // nothing after the section name
  Quotes,         // a quote that does not enclose the whole file name
  PathTooLong,
  NotAbsolute,    // not a drive letter, colon and backslash: relative, rooted or on a share
  Share,          // a UNC or device path (\\server\share, \\?\, \\.\)
  Character,      // a character that no file name has, or that a command interpreter acts on
  Component,      // an empty, "." or ".." component, or one ending in a blank or period
  Device,         // a component that names a device (CON, NUL, COM1, ...)
};

struct DdeRequest {
  DdeRefusal refusal = DdeRefusal::None;
  std::string section;  // the application's section name, as sent
  std::string path;     // the file name, without its quotes
};

// Reads the data of an execute request: size bytes, which may end with zero bytes (the text
// ends at the first zero; anything but zeros behind it is refused).
DdeRequest parse_dde_request(const char* data, size_t size);

}  // namespace wb

// Finding the workbench from the settings file (locate.h).
#include "starter/locate.h"

#include <string>

#include "workbench/keys.h"
#include "workbench/profile.h"

namespace starter {

namespace {
// Leads from the settings file to the program to start. The directory that install_dir reads is
// what workbench_in and missing_message take; an empty one means "not installed" and yields an
// empty path and the first of the two messages. adopt_defaults can fill in that entry beforehand.
// Nothing is kept between calls.
const char kProgram[] = "velmarin.exe";
}

std::string install_dir(const std::string& settingsFile) {
  char buf[256];  // the directory has at most 255 characters
  size_t n = wb::file_get_string(settingsFile.c_str(), wb::key_text(wb::kSecWorkbench),
                                 wb::key_text(wb::kKeyInstallDir), "", buf, sizeof buf);
  return std::string(buf, n);
}

bool adopt_defaults(const std::string& defaultsFile, const std::string& settingsFile) {
  wb::Profile defaults, settings;
  if (!wb::profile_load(defaultsFile.c_str(), defaults) ||
      !wb::profile_load(settingsFile.c_str(), settings))
    return false;
  bool any = false;
  // Four bytes suffice, as only the marker must be told from other values. A key present with an
  // empty value gives "", not the marker, so the user's empty entry stays.
  char probe[4];
  for (const wb::ProfileSection& s : defaults.sections) {
    if (s.name.empty()) continue;
    for (const wb::ProfileLine& l : s.lines) {
      if (!l.entry) continue;
      any = true;
      // "\x01" is no value a file holds: the key is missing.
      wb::profile_get_string(settings, s.name.c_str(), l.key.c_str(), "\x01", probe, sizeof probe);
      if (std::string(probe) == "\x01")
        wb::profile_write_string(settings, s.name.c_str(), l.key.c_str(), l.value.c_str());
    }
  }
  // any counts entries found in the defaults, not entries added, so a run that adds nothing still
  // saves and succeeds. Defaults without entries never touch the settings file.
  return any && wb::profile_save(settingsFile.c_str(), settings);
}

std::string workbench_in(const std::string& dir) {
  if (dir.empty()) return "";
  char last = dir.back();
  return dir + (last == '\\' || last == '/' ? "" : "\\") + kProgram;
}

const char* arguments_of(const char* commandLine) {
  const char* p = commandLine ? commandLine : "";
  if (*p == '"') {
    // Without a closing quote the scan stops at the end of the string, and the arguments are
    // empty.
    ++p;
    while (*p && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Texts in the system's code page (1252).
std::string missing_message(const std::string& settingsFile, const std::string& dir,
                            const std::string& program) {
  std::string where = "(Eintrag InstallDir im Abschnitt [workbench] der Einstellungsdatei " +
                      settingsFile + ")";
  std::string text;
  if (dir.empty())
    text = "Velmarin ist nicht installiert: die Einstellungen nennen kein "
           "Installationsverzeichnis\n" + where + ".";
  else
    text = "Velmarin ist nicht mehr im Installationsverzeichnis " + dir +
           ":\ndas Programm " + program + " fehlt\n" + where + ".";
  return text + "\n\nBitte installieren Sie Velmarin mit velmarin-setup.exe neu.";
}

}  // namespace starter

// The starter's portable part: where the settings say the workbench is installed, the initial
// settings of a user who has none, the program file there, what of the starter's own command line goes on to the workbench, and the message
// when the installation is not there.
#pragma once

#include <string>

namespace starter {

// "InstallDir" of section workbench of the settings file; empty when the file or key is missing.
std::string install_dir(const std::string& settingsFile);
// Takes every key of the defaults file that the settings file lacks into the settings file
// (the initial settings that the installer leaves beside the starter, for a user of a machine-wide
// installation who has no settings yet). False when the defaults file is missing or empty or
// the settings file cannot be written; the settings file then stays as it was.
bool adopt_defaults(const std::string& defaultsFile, const std::string& settingsFile);
// The workbench's program file in dir, with a backslash between the two where dir has none at
// its end ("C:\VL" gives "C:\VL\velmarin.exe"); empty for an empty dir.
std::string workbench_in(const std::string& dir);
// The arguments of a Windows command line: what follows the program name (quoted, or up to the
// first blank or tab), without the blanks before it.
const char* arguments_of(const char* commandLine);
// The text shown when no workbench can be started: dir is the installation directory of the
// settings (may be empty), program the file looked for.
std::string missing_message(const std::string& settingsFile, const std::string& dir,
                            const std::string& program);

}  // namespace starter

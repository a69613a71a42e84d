// Host side of user_settings_folder: $XDG_CONFIG_HOME/velmarin or ~/.config/velmarin.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "workbench/settings.h"

namespace wb {

// Chooses the settings folder from the environment, treating an empty variable as unset, and
// creates it and its base with access for the owner only; without either variable it returns an
// empty string.
std::string user_settings_folder() {
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.config";
  else
    return "";
  mkdir(base.c_str(), 0700);
  std::string folder = base + "/velmarin";
  mkdir(folder.c_str(), 0700);
  return folder;
}

}  // namespace wb

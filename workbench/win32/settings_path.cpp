// Win32 side of user_settings_folder: %APPDATA%\Velmarin, a folder every user may write.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "workbench/settings.h"

namespace wb {

std::string user_settings_folder() {
  char path[MAX_PATH];
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path)))
    return "";
  std::string folder = std::string(path) + "\\Velmarin";
  CreateDirectoryA(folder.c_str(), nullptr);  // fails harmlessly when it exists
  return folder;
}

}  // namespace wb

// A settings file of its own for each test: a fresh folder, VELMARIN_INI pointing into it, and
// helpers to write and read whole files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fault.h"
#include "workbench/apps.h"
#include "workbench/settings.h"

namespace wbtest {

inline void set_env(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  // The last argument, 1, lets a new value replace the old one; with 0 a second test would keep
  // the first test's path.
  setenv(name, value, 1);
#endif
}

// Binary mode keeps \r\n as it is on disk, so tests can compare line ends. A file that cannot be
// opened reads as "", the same as an empty one.
inline std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The serial number keeps the tests of one process apart; a folder of the same name left by an
    // earlier run is removed before use.
    dir_ = std::filesystem::temp_directory_path() /
           ("wbtest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(serial++) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ini_ = (dir_ / "velmarin.ini").string();
    set_env("VELMARIN_INI", ini_.c_str());
    plat::fault_clear();
  }
  void TearDown() override {
    // Faults still planned by the test go first, so that they cannot strike the cleanup.
    plat::fault_clear();
    wb::set_project_file(nullptr);
    wb::free_applications();
    // With an error code remove_all does not throw, so a folder that cannot be removed fails no
    // test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Loads fake applications whose sections are the given names.
  void LoadApps(std::initializer_list<const char*> sections) {
    // A failed ASSERT leaves only LoadApps; the test body that called it runs on.
    ASSERT_TRUE(wb::allocate_applications(uint16_t(sections.size())));
    uint16_t i = 0;
    for (const char* s : sections) {
      wb::AppRecord& r = wb::applications().records[i];
      std::snprintf(r.shared.section, sizeof r.shared.section, "%s", s);
      r.shared.index = i++;
    }
    wb::applications().loaded = i;
  }
  std::string Ini() const { return read_file(ini_); }
  void SetIni(const std::string& text) { write_file(ini_, text); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  std::string ini_;
};

}  // namespace wbtest

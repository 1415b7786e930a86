// A German locale for tests of what a German desktop does to number text:
// compiled from the system's locale sources into a folder of the test's own
// (LOCPATH), so that no installed locale is needed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Compiles de_DE.UTF-8 into folder; false when the system cannot (no
// localedef or no locale sources).
inline bool Make_German_Locale(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string command = "localedef -i de_DE -f UTF-8 '" + folder +
                              "/de_DE.UTF-8' >/dev/null 2>&1";
  return std::system(command.c_str()) != -1 &&
         std::filesystem::exists(folder + "/de_DE.UTF-8/LC_NUMERIC");
}

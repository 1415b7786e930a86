// Program descriptions for the tests of the parameter pages and reports: a
// description file APP<number>.DEF in a scratch EXEC folder, and the rule
// strings it carries.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "nad/program_descriptions.h"
#include "platform/host.h"
#include "platform/test_temp_dir.h"

// Ten rule strings after "#NADS -1": the words given, "0" for the others.
inline std::string Nad_Test_Rule_Strings(std::initializer_list<std::pair<int, std::string>> given) {
  std::string words[10] = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  for (const auto& g : given) words[g.first] = g.second;
  std::string text = "-1\n";
  for (const std::string& w : words) text += w + " ";
  return text;
}

// A rule string with the given positions on.
inline std::string Nad_Test_Rules(std::initializer_list<int> on, int length = 33) {
  std::string s(static_cast<std::size_t>(length), '0');
  for (int k : on) s[static_cast<std::size_t>(k)] = '1';
  return s;
}

// Runs as program `number` (EXEC is `exec` below the folder), described by
// a "#NADS" text, or not described at all when the text is empty.
inline void Nad_Test_Run_As(const Test_Temp_Dir& dir, int number, const std::string& nads) {
  if (!nads.empty()) {
    std::filesystem::create_directories(dir / "EXEC/PROG");
    char file[32];
    std::snprintf(file, sizeof file, "EXEC/PROG/APP%04d.DEF", number);
    dir.Write(file, "#NADS " + nads + "\n");
  }
  Plat_Host().application_number = number;
  Nad_Scan_Program_Descriptions();
}

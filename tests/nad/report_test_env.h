// Fixture of the report-section tests: the shipped host tree's sets (DATA),
// program descriptions in a scratch EXEC, and the report written into a
// string.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "nad_test_env.h"
#include "platform/oli_reader.h"
#include "program_description_env.h"
#include "test_streams.h"

class ReportTest : public NadTest {
 protected:
  void SetUp() override {
    NadTest::SetUp();
    ::setenv("DATA", Host_Tree("DATA").c_str(), 1);
    Use_Scratch_Dram();
    std::filesystem::create_directories(scratch_ / "EXEC");
    ::setenv("EXEC", (scratch_ / "EXEC").c_str(), 1);
  }
  // The running program: its number, described by a "#NADS" text (none: no
  // description at all).
  void Run_As(int number, const std::string& nads = "") { Nad_Test_Run_As(scratch_, number, nads); }
  static std::string Rule_Strings(std::initializer_list<std::pair<int, std::string>> given) {
    return Nad_Test_Rule_Strings(given);
  }
  static std::string Rules(std::initializer_list<int> on) { return Nad_Test_Rules(on); }
  static std::string Capture(void (*writer)(FILE*)) {
    FILE* f = std::tmpfile();
    writer(f);
    std::string text = Test_Stream_All(f);
    std::fclose(f);
    return text;
  }
  static int Count_Of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }
  // Whether the output-list reader takes the text as a well-formed list.
  static ::testing::AssertionResult Well_Formed(const std::string& text) {
    Oli_View_Document document;
    if (Oli_View_Read(text, &document)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& e : document.errors) failure << e << "\n";
    return failure;
  }
};

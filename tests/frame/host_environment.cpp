// The frame's tests run against the shipped host tree: DATA and EXEC point
// into hostenv/, DRAM at a scratch folder that already holds NADS, and TEMP
// at the scratch folder, so that loading the German parameter set neither
// migrates nor prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/test_temp_dir.h"

namespace {

class Host_Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    scratch_ = std::make_unique<Test_Temp_Dir>();
    const std::string root = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
    std::filesystem::create_directories(*scratch_ / "DRAM/NADS");
    ::setenv("DATA", (root + "DATA").c_str(), 1);
    ::setenv("EXEC", (root + "EXEC").c_str(), 1);
    ::setenv("DRAM", (*scratch_ / "DRAM").c_str(), 1);
    ::setenv("TEMP", scratch_->path().c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : {"DATA", "EXEC", "DRAM", "TEMP"}) ::unsetenv(v);
    scratch_.reset();
  }

 private:
  std::unique_ptr<Test_Temp_Dir> scratch_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Host_Environment);

}  // namespace

#include "nad/builtin_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "nad_test_env.h"

namespace {

std::string File_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BuiltinFilesTest : public NadTest {};

// The files of the host tree are the generator's output of today: after a
// change of the built-in values run tools/nad_gen (see hostenv/README.md).
TEST_F(BuiltinFilesTest, ShippedFilesAreCurrent) {
  ASSERT_EQ(Nad_Write_Builtin_Files(scratch_.path().c_str()), 1);
  for (const char* name : Nad_Builtin_File_Names) {
    const std::string shipped = File_Bytes(Host_Tree("DATA/NAD/") + name);
    ASSERT_FALSE(shipped.empty()) << name;
    EXPECT_EQ(scratch_.Read(name), shipped) << name << " is stale: run nad_gen";
  }
}

TEST_F(BuiltinFilesTest, ShippedSetsLoadAsTheBuiltInValues) {
  Use_Host_Tree();
  Nad_Param_Set standard, file;
  Nad_Init_Standard_Set(&standard);
  Nad_Reset_Set(&file);
  ASSERT_EQ(Nad_Load_Set_File(0, "Standard", &file), 1);
  EXPECT_EQ(file.code, 19);
  EXPECT_STREQ(file.name, "EC-Standardparameter");
  EXPECT_EQ(file.base_code, 0);
  EXPECT_EQ(Nad_Compare_EC2_Params(&standard.ec2, &file.ec2), 0);
  EXPECT_EQ(Nad_Compare_EC0_Params(&standard.ec0, &file.ec0), 0);
  EXPECT_EQ(file.ec1.table_choice, 1);
  ASSERT_TRUE(file.ec1.tables[8]);
  EXPECT_EQ(file.ec1.tables[8]->has_values, 1);  // direction and season factors

  Nad_Param_Set germany;
  Nad_Init_Deutschland_Set(&germany);
  Nad_Reset_Set(&file);
  ASSERT_EQ(Nad_Load_Set_File(0, "Deutschland", &file), 1);
  EXPECT_EQ(file.code, 18);
  EXPECT_EQ(file.base_code, 18);
  EXPECT_EQ(Nad_Compare_EC2_Params(&germany.ec2, &file.ec2), 0);
  EXPECT_EQ(Nad_Compare_EC3_Params(&germany.ec3, &file.ec3), 0);
  EXPECT_EQ(Nad_Compare_EC5_Params(&germany.ec5, &file.ec5), 0);
  EXPECT_EQ(Nad_Compare_EC6_Params(&germany.ec6, &file.ec6), 1);
  EXPECT_EQ(Nad_Compare_EC9_Params(&germany.ec9, &file.ec9), 1);
  EXPECT_EQ(file.ec1.table_choice, 2);
}

}  // namespace

#include "nad/builtin_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <string>

#include "nad/ec1.h"
#include "nad/shipped_set.h"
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

// A file with the shipped bytes is taken as the built-in parts without
// being read number by number: the set must be the one reading it gives, to
// the bit. A line feed behind the last block changes nothing that is read
// but makes the loader read the file. Any other file is read as it stands.
TEST_F(BuiltinFilesTest, ShippedGermanFileLoadsAsReadingItToTheBit) {
  const std::string shipped(reinterpret_cast<const char*>(Nad_Shipped_Deutschland),
                            Nad_Shipped_Deutschland_Size);
  ASSERT_EQ(shipped, File_Bytes(Host_Tree("DATA/NAD/Deutschland.NAD")));
  std::filesystem::create_directories(scratch_ / "DATA/NAD");
  for (const char* name : {"WUSL-Tabs.def", "WUSL-Tabs.val"})
    scratch_.Write(std::string("DATA/NAD/") + name, File_Bytes(Host_Tree("DATA/NAD/") + name));
  ::setenv("DATA", (scratch_ / "DATA").c_str(), 1);
  auto load = [&](const std::string& text, Nad_Param_Set* set) {
    scratch_.Write("DATA/NAD/Deutschland.NAD", text);
    Nad_Reset_Set(set);
    return Nad_Load_Set_File(0, "Deutschland", set);
  };
  Nad_Param_Set taken, read;
  ASSERT_EQ(load(shipped, &taken), 1);
  ASSERT_EQ(load(shipped + "\n", &read), 1);
  EXPECT_EQ(taken.code, read.code);
  EXPECT_EQ(taken.user_set, read.user_set);
  EXPECT_EQ(taken.base_code, read.base_code);
  EXPECT_STREQ(taken.name, read.name);
  auto same_bits = [](const auto& a, const auto& b) {
    static_assert(std::is_trivially_copyable_v<std::decay_t<decltype(a)>>);
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  EXPECT_TRUE(same_bits(taken.ec0, read.ec0));
  EXPECT_TRUE(same_bits(taken.ec2, read.ec2));
  EXPECT_TRUE(same_bits(taken.ec3, read.ec3));
  EXPECT_TRUE(same_bits(taken.ec5, read.ec5));
  EXPECT_TRUE(same_bits(taken.ec6, read.ec6));
  EXPECT_TRUE(same_bits(taken.ec9, read.ec9));
  EXPECT_EQ(Nad_Compare_EC1_Params(&taken.ec1, &read.ec1), 0);
  EXPECT_EQ(taken.ec1.table_choice, read.ec1.table_choice);

  // One value changed: read as it stands.
  const std::size_t at = shipped.find(" 1.35 ");
  ASSERT_NE(at, std::string::npos);
  Nad_Param_Set changed;
  std::string one_changed = shipped;
  one_changed[at + 3] = '4';  // " 1.45 "
  ASSERT_EQ(load(one_changed, &changed), 1);
  EXPECT_EQ(changed.ec0.building[0][0][0], 1.45);
  EXPECT_EQ(taken.ec0.building[0][0][0], 1.35);
}

bool Same_Tables(const Nad_EC1_Params& a, const Nad_EC1_Params& b) {
  if (a.table_choice != b.table_choice || a.data[0] != b.data[0] || a.data[1] != b.data[1])
    return false;
  for (int k = 0; k < 10; ++k)
    if (a.list[k] != b.list[k]) return false;
  for (int k = 0; k < 10; ++k) {
    const auto& x = a.tables[k];
    const auto& y = b.tables[k];
    if (x.has_value() != y.has_value()) return false;
    if (!x) continue;
    if (x->title != y->title || x->text != y->text || x->value_title != y->value_title ||
        x->word != y->word || x->columns != y->columns || x->rows != y->rows ||
        x->has_values != y->has_values || x->values.size() != y->values.size() ||
        std::memcmp(x->a, y->a, sizeof x->a) != 0 || std::memcmp(x->b, y->b, sizeof x->b) != 0)
      return false;
    for (std::size_t i = 0; i < x->values.size(); ++i)
      if (std::memcmp(&x->values[i], &y->values[i], sizeof(double)) != 0) return false;
  }
  return true;
}

// The shipped EC1 files are taken as the built-in definitions and value
// sections: the same tables as reading them (a line feed behind the end
// makes the readers read), for every set name, also over tables of another
// size or none.
TEST_F(BuiltinFilesTest, ShippedTableFilesAreReadingThemToTheBit) {
  const std::string definitions(reinterpret_cast<const char*>(Nad_Shipped_WUSL_Definitions),
                                Nad_Shipped_WUSL_Definitions_Size);
  const std::string values(reinterpret_cast<const char*>(Nad_Shipped_WUSL_Values),
                           Nad_Shipped_WUSL_Values_Size);
  ASSERT_EQ(definitions, File_Bytes(Host_Tree("DATA/NAD/WUSL-Tabs.def")));
  ASSERT_EQ(values, File_Bytes(Host_Tree("DATA/NAD/WUSL-Tabs.val")));
  std::filesystem::create_directories(scratch_ / "DATA/NAD");
  ::setenv("DATA", (scratch_ / "DATA").c_str(), 1);

  Nad_EC1_Params taken, read;
  scratch_.Write("DATA/NAD/WUSL-Tabs.def", definitions);
  ASSERT_EQ(Nad_Read_WUSL_Definitions(&taken), 4);
  scratch_.Write("DATA/NAD/WUSL-Tabs.def", definitions + "\n");
  ASSERT_EQ(Nad_Read_WUSL_Definitions(&read), 4);
  EXPECT_TRUE(Same_Tables(taken, read));

  scratch_.Write("shipped.val", values);
  scratch_.Write("read.val", values + "\n");
  Nad_EC1_Params other_size = taken;
  other_size.tables[1]->values.assign(3, 0.0);
  other_size.tables[1]->columns = 3;
  other_size.tables[1]->rows = 1;
  const Nad_EC1_Params starts[] = {taken, Nad_EC1_Params{}, other_size};
  for (const char* name :
       {"EC-Standardparameter", "Deutschland", "DIN 1055-(4+5)", "DIN", "", "Schweiz"}) {
    for (const Nad_EC1_Params& start : starts) {
      Nad_EC1_Params a = start, b = start;
      EXPECT_EQ(Nad_Load_EC1_Values((scratch_ / "shipped.val").c_str(), name, &a), 0);
      EXPECT_EQ(Nad_Load_EC1_Values((scratch_ / "read.val").c_str(), name, &b), 0);
      EXPECT_TRUE(Same_Tables(a, b)) << name << " " << (&start - starts);
    }
  }
}

}  // namespace

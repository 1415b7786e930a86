/*
 * Checks how file names are formed from one identifier kept for the whole process plus a suffix,
 * and how files are opened, copied, renamed and removed through such names. A test sets the
 * identifier first, because the later calls take only suffixes, and the fixture empties it
 * afterwards. A second fixture covers temporary files, whose folder comes from TEMP and whose
 * slots run out at five.
 */
#include "base/filenames.h"

#include "../platform/test_temp_dir.h"
#include "saved_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class Filenames : public ::testing::Test {
 protected:
  void TearDown() override { Set_Bauteilkennung(nullptr); }
};

TEST_F(Filenames, DirectoryOfTheIdentifier) {
  std::string cwd = std::filesystem::current_path().string();
  struct Case {
    const char* identifier;
    std::string directory;
  };
  const Case cases[] = {
      {"D:\\PROJ\\POS1", "D:\\PROJ"},  // drive, folder and name
      {"/home/user/proj/POS1", "/home/user/proj"},
      {"proj\\sub/POS1", "proj\\sub"},  // the last separator of either kind
      {"D:POS1", "D:"},                 // a drive with a colon keeps the colon
      {"POS1", cwd},                    // a bare name: the current folder
      {"", cwd},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Set_Bauteilkennung(c.identifier), c.identifier);
    EXPECT_EQ(Get_Bauteil_Directory(), c.directory) << c.identifier;
  }
  EXPECT_STREQ(Set_Bauteilkennung(nullptr), "");
}

// An identifier of 300 characters is cut to 260, which leaves no room for a suffix, so the full
// name is refused rather than shortened.
TEST_F(Filenames, IdentifierIsCutAndLongNamesAreRefused) {
  std::string id300(300, 'a');
  EXPECT_EQ(std::string(Set_Bauteilkennung(id300.c_str())).size(), 260u);
  EXPECT_EQ(Get_Bauteil_Filename("_01.INP"), nullptr);
  // 253 + 7 = 260 characters fit; 254 + 7 = 261 reach the limit.
  std::string id253(253, 'b');
  Set_Bauteilkennung(id253.c_str());
  ASSERT_NE(Get_Bauteil_Filename("_01.INP"), nullptr);
  EXPECT_EQ(std::string(Get_Bauteil_Filename("_01.INP")), id253 + "_01.INP");
  std::string id254(254, 'c');
  Set_Bauteilkennung(id254.c_str());
  EXPECT_EQ(Get_Bauteil_Filename("_01.INP"), nullptr);
  char big[400];
  // 400 bytes would hold the 261 characters, so the refusal comes from the length limit and not
  // from the buffer. The operations below report it in different ways: null, 0, 1 for the single
  // removal and -1 for the pattern.
  EXPECT_EQ(Build_Bauteil_Filename(big, "_01.INP", sizeof big), nullptr);
  EXPECT_EQ(Open_Bauteil_File("_01.INP", "w"), nullptr);
  EXPECT_EQ(Bauteil_File_Exists("_01.INP"), 0);
  EXPECT_EQ(Remove_Bauteil_File("_01.INP"), 1);
  EXPECT_EQ(Copy_Bauteil_File("_01.INP", "_02.INP", 0), 0);
  EXPECT_EQ(Rename_Bauteil_File("_02.INP", "_01.INP"), 0);
  EXPECT_EQ(Remove_Bauteil_Files("_0*.INP"), -1);
}

// Ten bytes hold nine characters and the terminating null. The null result tells the caller that
// the name was cut, although the buffer holds a readable string.
TEST_F(Filenames, BuildIntoASmallBufferGivesTheCutName) {
  Set_Bauteilkennung("D:\\PROJ\\POS1");
  char buffer[10];
  EXPECT_EQ(Build_Bauteil_Filename(buffer, "_03.TXT", sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "D:\\PROJ\\P");
  char fits[32];
  EXPECT_EQ(Build_Bauteil_Filename(fits, "_03.TXT", sizeof fits), fits);
  EXPECT_STREQ(fits, "D:\\PROJ\\POS1_03.TXT");
}

TEST_F(Filenames, ComponentFileOperations) {
  Test_Temp_Dir dir;
  Set_Bauteilkennung((dir.path() + "\\POS1").c_str());
  FILE* f = Open_Bauteil_File("_01.INP", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("Daten\n", f);
  std::fclose(f);
  EXPECT_EQ(Bauteil_File_Exists("_01.INP"), 1);
  EXPECT_EQ(Bauteil_File_Exists("_01.BAK"), 0);
  EXPECT_EQ(Copy_Bauteil_File("_01.INP", "_01.BAK", 0), 1);
  EXPECT_EQ(dir.Read("POS1_01.BAK"), "Daten\n");
  EXPECT_EQ(Copy_Bauteil_File("_07.INP", "_07.BAK", 0), 0);
  // The new suffix comes first and the existing one second, the reverse of the copy above.
  EXPECT_EQ(Rename_Bauteil_File("_02.INP", "_01.BAK"), 1);
  EXPECT_TRUE(dir.Exists("POS1_02.INP"));
  EXPECT_FALSE(dir.Exists("POS1_01.BAK"));
  EXPECT_EQ(Rename_Bauteil_File("_03.INP", "_09.INP"), 0);
  EXPECT_EQ(Remove_Bauteil_File("_02.INP"), 0);
  EXPECT_EQ(Remove_Bauteil_File("_02.INP"), 1);
  dir.Write("POS1_01.OLI", "");
  dir.Write("POS1_02.OLI", "");
  dir.Write("POS2_01.OLI", "");
  // The pattern is added to the identifier, so the file of POS2 stays. The result counts the
  // removed files, and 0 means that nothing matched.
  EXPECT_EQ(Remove_Bauteil_Files("_*.OLI"), 2);
  EXPECT_TRUE(dir.Exists("POS2_01.OLI"));
  EXPECT_TRUE(dir.Exists("POS1_01.INP"));
  EXPECT_EQ(Remove_Bauteil_Files("_*.XYZ"), 0);
}

// TEMP holds for the whole process: put back.
class TempFiles : public ::testing::Test {
 protected:
  void TearDown() override { env_.Restore(); }
  // Built with the fixture, so before the test body replaces TEMP.
  Saved_Env env_{"TEMP"};
};

TEST_F(TempFiles, FiveSlotsInTheHostTempFolder) {
  Test_Temp_Dir dir;
  ::setenv("TEMP", dir.path().c_str(), 1);
  EXPECT_EQ(Make_Temp_Filename(nullptr), nullptr);
  // No size is passed, so the caller must bring a buffer that is large enough.
  char name[261];
  ASSERT_EQ(Make_Temp_Filename(name), name);
  EXPECT_EQ(std::filesystem::path(name).parent_path(), dir.path());
  EXPECT_FALSE(std::filesystem::exists(name));  // the name only
  FILE* streams[5];
  for (FILE*& s : streams) {
    s = Open_Temp_File("w+");
    ASSERT_NE(s, nullptr);
  }
  EXPECT_EQ(Open_Temp_File("w+"), nullptr);  // a sixth while five are open
  EXPECT_EQ(dir.Count(), 5);
  // Removing by stream also deletes the file and frees its slot, which the next opening takes up.
  EXPECT_EQ(Remove_Temp_File(streams[2]), 1);
  EXPECT_EQ(dir.Count(), 4);
  EXPECT_EQ(Remove_Temp_File(stdout), 0);  // not a temporary file
  streams[2] = Open_Temp_File("w+");
  EXPECT_NE(streams[2], nullptr);
  for (FILE* s : streams) EXPECT_EQ(Remove_Temp_File(s), 1);
  EXPECT_EQ(dir.Count(), 0);
}

}  // namespace

/*
 * Checks the host services: environment and user settings, the identity values, file copying, the
 * clipboard, the frame title and close callback, and the replaceable table of stdio functions.
 * Most of this state sits in one process-wide record, which tests fill through Plat_Host() and
 * read back through the JOV and CurOb calls, or the other way round. Whatever a test changes there
 * must be put back, by the HostState fixture or by the test itself.
 */
#include "platform/host.h"
#include "saved_env.h"
#include "test_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The host record and its variables hold for the whole process: put back.
class HostState : public ::testing::Test {
 protected:
  void TearDown() override {
    // The environment comes back before the record is reset, because a reset record takes its data
    // path from TORVA_PRIVAT_DATAPATH; the other order could leave a test's path behind.
    env_.Restore();
    Plat_Reset_Host();
  }
  // Names the variables these tests change. A test that sets another one has to add it here to
  // have it restored.
  Saved_Env env_{"TORVA_HOST_TEST", "TORVA_PRIVAT_DATAPATH"};
};

TEST_F(HostState, EnvironmentAndUserSettings) {
  ::setenv("TORVA_HOST_TEST", "C:\\JOV\\DATA", 1);
  ASSERT_NE(JOVGetEnv("TORVA_HOST_TEST"), nullptr);
  EXPECT_STREQ(JOVGetEnv("TORVA_HOST_TEST"), "C:\\JOV\\DATA");
  ::unsetenv("TORVA_HOST_TEST");
  EXPECT_EQ(JOVGetEnv("TORVA_HOST_TEST"), nullptr);

  Plat_Host().user_strings["UseSheetOkShortKey"] = "13";
  char buffer[21] = "x";
  EXPECT_NE(JOVGetUserString("UseSheetOkShortKey", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "13");
  char small[2];
  // The buffer holds one character and the terminator. The result is still non-zero: it tells that
  // the setting exists, not that it fitted.
  EXPECT_NE(JOVGetUserString("UseSheetOkShortKey", small, sizeof small), 0);
  EXPECT_STREQ(small, "1");  // cut to the buffer
  EXPECT_EQ(JOVGetUserString("Missing", buffer, sizeof buffer), 0);
}

TEST_F(HostState, IdentityFromTheSettingsRecordNullWhenUnset) {
  Plat_Reset_Host();
  Plat_Host().programname = "Durchstanzen";
  Plat_Host().privat_datapath = "";
  Plat_Host().object_id = 4711;
  Plat_Host().application_number = 50;
  EXPECT_STREQ(CurOb_Programname(), "Durchstanzen");
  EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);
  EXPECT_EQ(CurOb_Object_Id(), 4711);
  EXPECT_EQ(CurOb_Application_Number(), 50);
  ::setenv("TORVA_PRIVAT_DATAPATH", "priv", 1);
  // The reset drops the program name set above and lets the path from the environment show
  // through.
  Plat_Reset_Host();
  EXPECT_STREQ(CurOb_Privat_Datapath(), "priv");
  EXPECT_EQ(CurOb_Programname(), nullptr);
}

TEST(Host, CopyFileHonoursTheFlag) {
  Test_Temp_Dir dir;
  dir.Write("a.INP", "eins\n");
  dir.Write("b.INP", "alt\n");
  // A non-zero flag forbids overwriting: the copy reports 0 and the old target stays.
  EXPECT_EQ(JOVCopyFile((dir / "a.INP").c_str(), (dir / "b.INP").c_str(), 1), 0);
  EXPECT_EQ(dir.Read("b.INP"), "alt\n");
  EXPECT_EQ(JOVCopyFile((dir / "a.INP").c_str(), (dir / "b.INP").c_str(), 0), 1);
  EXPECT_EQ(dir.Read("b.INP"), "eins\n");
  EXPECT_EQ(JOVCopyFile((dir / "none").c_str(), (dir / "c").c_str(), 0), 0);
  EXPECT_FALSE(dir.Exists("c"));
}

TEST(Host, CopyFileNeverLosesTheTarget) {
  Test_Temp_Dir dir;
  dir.Write("a.inp", "eins\n");
  // Onto itself, also when named with "\" and another case: nothing is lost.
  EXPECT_EQ(JOVCopyFile((dir / "a.inp").c_str(), (dir.path() + "\\A.INP").c_str(), 0), 1);
  EXPECT_EQ(dir.Read("a.inp"), "eins\n");
  // Still one file, so the "\" and the upper-case name led to a.inp and created no A.INP beside
  // it.
  EXPECT_EQ(dir.Count(), 1);
  // A source that cannot be read to its end (a folder) leaves the target whole.
  std::filesystem::create_directory(dir / "sub");
  EXPECT_EQ(JOVCopyFile((dir / "sub").c_str(), (dir / "a.inp").c_str(), 0), 0);
  EXPECT_EQ(dir.Read("a.inp"), "eins\n");
  // The two entries are a.inp and the folder sub.
  EXPECT_EQ(dir.Count(), 2);  // no temporary file left beside it
}

int Close_Fct() { return 32768; }

TEST(Host, ClipboardTitleAndCloseCallback) {
  Plat_Reset_Host();
  char buffer[16];
  EXPECT_EQ(JOVGetClipboardText(buffer, sizeof buffer), 0);
  EXPECT_EQ(JOVSetClipboardText("12.5"), 1);
  EXPECT_EQ(JOVGetClipboardText(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "12.5");
  JOVSetFrameTitle(" Position 12A:Stuetze");
  EXPECT_EQ(Plat_Host().frame_title, " Position 12A:Stuetze");
  JOVSetCloseFct(Close_Fct);
  ASSERT_NE(Plat_Host().close_fct, nullptr);
  EXPECT_EQ(Plat_Host().close_fct(), 32768);
  // This test runs without the fixture, so it removes its clipboard text, title and callback
  // itself.
  Plat_Reset_Host();
}

TEST(Host, StdioTableDefaultsToTheStandardFunctions) {
  const JOV_STDIO_FCT* table = JOVGetStdioFctPtr();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count, 18);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // The result is the number of characters written, 2 for "42".
  EXPECT_EQ(table->fprintf_fct(f, "%d", 42), 2);  // the seventh function
  std::fclose(f);
  JOV_STDIO_FCT own = *table;
  // The copy differs from the standard table only in its count, which shows below which of the two
  // is installed.
  own.count = 17;
  JOVSetStdioFctPtr(&own);
  EXPECT_EQ(JOVGetStdioFctPtr()->count, 17);
  // Null brings the standard table back, before the local one goes out of scope.
  JOVSetStdioFctPtr(nullptr);
  EXPECT_EQ(JOVGetStdioFctPtr()->count, 18);
}

}  // namespace

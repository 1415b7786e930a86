/*
 * Checks the helpers for memory, printing, text, version stamps, file replacement, callbacks and
 * timing, in tests that do not build on one another. Several helpers keep process-wide state, such
 * as the live-block count, the surplus, the print and timing flags and the callback stack, so the
 * tests set that state first or put it back afterwards. The memory tests that read the block count
 * finish with it at 0. The file tests each work in a temporary folder of their own and compare
 * whole file contents.
 */
#include "base/utl.h"

#include "platform/cp850.h"
#include "platform/prop_sheet.h"
#include "../platform/test_faults.h"
#include "../platform/test_temp_dir.h"
#include "saved_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

TEST(Utl, AllocationCountsLiveBlocks) {
  Utl_Reset_Alloc_Count();
  // Asking for 0 bytes without an existing block yields null and counts nothing.
  EXPECT_EQ(Utl_Alloc(nullptr, 0), nullptr);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
  double* p = static_cast<double*>(Utl_Alloc(nullptr, 4 * sizeof(double)));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 1);
  // The last of the four doubles is set, so finding it after the resize shows that the old content
  // was carried over to its end.
  p[3] = 7.0;
  p = static_cast<double*>(Utl_Alloc(p, 100 * sizeof(double)));  // resizing is no new block
  EXPECT_EQ(p[3], 7.0);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 1);
  // The pointer goes in by address so that it can be set to null, which is what makes the second
  // release below harmless.
  Utl_Free(&p);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
  Utl_Free(&p);  // a null pointer changes nothing
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
  int* q = static_cast<int*>(Utl_Alloc(nullptr, sizeof(int)));
  // The result is not assigned to q, which still holds the old address and must not be used from
  // here on.
  EXPECT_EQ(Utl_Alloc(q, 0), nullptr);  // nothing to hold: the block is released
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
}

// The allocation surplus is process-wide: back to none after the test.
class UtlSurplus : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early; a leftover surplus would break the tests that
  // expect null for 0 bytes.
  void TearDown() override { Utl_Set_Alloc_Surplus(0); }
};

TEST_F(UtlSurplus, IsAddedAndNeverNegative) {
  Utl_Reset_Alloc_Count();
  // A negative surplus acts as none: the 0-byte request after it still yields null.
  Utl_Set_Alloc_Surplus(-5);
  EXPECT_EQ(Utl_Alloc(nullptr, 0), nullptr);
  Utl_Set_Alloc_Surplus(16);
  void* p = Utl_Alloc(nullptr, 0);  // 0 + 16 bytes
  ASSERT_NE(p, nullptr);
  // Writes to each of the 16 bytes, as a non-null pointer alone does not prove that they are
  // there.
  std::memset(p, 1, 16);
  Utl_Free(&p);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
}

TEST(Utl, MatrixRowsPointIntoOneBlock) {
  Utl_Reset_Alloc_Count();
  EXPECT_EQ(Utl_Alloc_Matrix(nullptr, 0, 3), nullptr);
  EXPECT_EQ(Utl_Alloc_Matrix(nullptr, 3, 0), nullptr);
  double** m = Utl_Alloc_Matrix(nullptr, 3, 4);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 1);
  // The row pointers come first and the elements right behind them: with 3 rows, m[0] lies 3
  // pointers after m, which is 24 bytes where a pointer takes 8.
  EXPECT_EQ(reinterpret_cast<char*>(m[0]), reinterpret_cast<char*>(m) + 3 * sizeof(double*));
  for (int i = 0; i < 3; ++i) {
    // Rows follow one another without gaps, row 2 starting 8 doubles after row 0, so a single
    // release frees the whole matrix.
    EXPECT_EQ(m[i], m[0] + 4 * i);
    for (int j = 0; j < 4; ++j) m[i][j] = 10 * i + j;
  }
  EXPECT_EQ(m[2][3], 23.0);
  // A new shape needs new row pointers: with 2 columns, row 4 starts 4 * 2 = 8 doubles after row
  // 0. The old element values are not checked here.
  m = Utl_Alloc_Matrix(m, 5, 2);
  EXPECT_EQ(m[4], m[0] + 8);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 1);
  Utl_Free(&m);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
}

TEST(Utl, CopyAndFillDoubles) {
  Utl_Reset_Alloc_Count();
  const double source[3] = {1.5, -2.0, 3.25};
  double* target = nullptr;
  // Starting from a null target, the copy allocates the block itself; the caller has to release
  // it.
  Utl_Copy_Doubles(3, &target, source);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 1);
  EXPECT_EQ(target[2], 3.25);
  Utl_Fill_Doubles(3, target, 0.5);
  // 3 * 0.5 is exact in binary, so plain equality is enough.
  EXPECT_EQ(target[0] + target[1] + target[2], 1.5);
  Utl_Free(&target);
  EXPECT_EQ(Utl_Get_Alloc_Count(), 0);
}

TEST(Utl, AllocationLayerForwards) {
  char* s = Mem_Strdup(__FILE__, __LINE__, "s", "Text");
  EXPECT_STREQ(s, "Text");
  Mem_Free(__FILE__, __LINE__, "s", s);
  EXPECT_EQ(Mem_Strdup(__FILE__, __LINE__, "s", nullptr), nullptr);
  int* z = static_cast<int*>(Mem_Calloc(__FILE__, __LINE__, "z", 4, sizeof(int)));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z[0] + z[1] + z[2] + z[3], 0);
  z = static_cast<int*>(Mem_Realloc(__FILE__, __LINE__, "z", z, 8 * sizeof(int)));
  Mem_Free(__FILE__, __LINE__, "z", z);
}

TEST(UtlDeathTest, OutOfMemoryStopsWithTheMessageAndCodeZero) {
  // The call runs in a child process, so its exit does not end the test run. The text is matched
  // against what the child writes to stderr.
  EXPECT_EXIT(Utl_Check_Alloc(nullptr), testing::ExitedWithCode(0),
              "Speicher nicht aussreichend!");
}

TEST(Utl, FprintfIgnoresAMissingStream) {
  EXPECT_EQ(Utl_Fprintf(nullptr, "%d", 12345), 0);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // The result is the number of characters written: "n=12" has 4.
  EXPECT_EQ(Utl_Fprintf(f, "%s=%d", "n", 12), 4);
  std::fclose(f);
}

TEST(Utl, DebugPrintFollowsItsFlag) {
  testing::internal::CaptureStdout();
  Utl_Set_Debug_Print(0);
  EXPECT_EQ(Utl_Debug_Printf("aus %d\n", 1), 0);
  Utl_Set_Debug_Print(1);
  EXPECT_EQ(Utl_Debug_Printf("an %d\n", 2), 5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "an 2\n");
}

TEST(Utl, NumberWords) {
  const char* words[10] = {"keiner", "einer",  "zwei",   "drei", "vier",
                           "fünf"_cp, "sechs", "sieben", "acht", "neun"};
  for (int n = 0; n < 10; ++n) EXPECT_STREQ(Utl_Get_Number_Word(n), words[n]);
  // Outside 0 to 9 the number comes back as digits, with its sign.
  EXPECT_STREQ(Utl_Get_Number_Word(10), "10");
  EXPECT_STREQ(Utl_Get_Number_Word(-1), "-1");
}

TEST(Utl, TrimTrailingBlanks) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A newline counts as a blank, inner blanks stay, and a text of blanks only becomes empty, so
  // trimming has to stop at the start of the text.
  const Case cases[] = {{"ab  ", "ab"}, {"ab \n", "ab"}, {"a b", "a b"}, {"   ", ""}, {"", ""}};
  for (const Case& c : cases) {
    // Trimming works in place, so the literal is copied into a writable buffer first.
    char text[16];
    std::strcpy(text, c.in);
    Utl_Trim_Trailing_Blanks(text);
    EXPECT_STREQ(text, c.out) << '"' << c.in << '"';
  }
}

TEST(Utl, VersionStampsParseTheLastWord) {
  struct Case {
    const char* text;
    int first, second;
    const char* suffix;
  };
  const Case cases[] = {
      {"Durchstanzen 3.12.beta", 3, 12, "beta"},
      {"Version 05/2012", 5, 2012, "???"},
      {"Version 7", 7, 0, "???"},
      {"ohne Stempel", 0, 0, "???"},
      {"V 2.1-rc12345", 2, 1, "rc12"},  // at most four characters
      {"", 0, 0, "???"},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that the zeros expected below are really written.
    int first = -1, second = -1;
    char suffix[5];
    Utl_Parse_Version_Stamp(c.text, &first, &second, suffix);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
    EXPECT_STREQ(suffix, c.suffix) << c.text;
  }
  Utl_Parse_Version_Stamp("x 1.2", nullptr, nullptr, nullptr);  // outputs may be null
}

TEST(Utl, VersionStampsCompareSecondThenFirstThenSuffix) {
  // The second number outweighs the first: 2011 is before 2012, although 12 is greater than 1.
  EXPECT_EQ(Utl_Compare_Version_Stamps("Stand 12/2011", "Stand 01/2012"), -1);
  EXPECT_EQ(Utl_Compare_Version_Stamps("Stand 03/2012", "Stand 02/2012"), 1);
  EXPECT_EQ(Utl_Compare_Version_Stamps("P 1.2.b", "P 1.2.a"), 1);
  // Only the stamps are compared, so the differing words P and Q do not matter.
  EXPECT_EQ(Utl_Compare_Version_Stamps("P 1.2.a", "Q 1.2.a"), 0);
}

TEST(Utl, ReplaceInFileRewritesBesideTheOriginal) {
  Test_Temp_Dir dir;
  dir.Write("pos.INP", "Beton C20/25 und C20/25\nohne\nC20/25\n");
  std::string path = dir / "pos.INP";
  EXPECT_EQ(Utl_Replace_In_File(path.c_str(), "C20/25", "C30/37"), 3);
  EXPECT_EQ(dir.Read("pos.INP"), "Beton C30/37 und C30/37\nohne\nC30/37\n");
  EXPECT_EQ(dir.Count(), 1);  // no temporary file left behind
  // A replacement that holds the search text ends.
  EXPECT_EQ(Utl_Replace_In_File(path.c_str(), "C30", "C30C30"), 3);
  EXPECT_EQ(dir.Read("pos.INP"), "Beton C30C30/37 und C30C30/37\nohne\nC30C30/37\n");
  // A join made by a replacement is found again, as the search starts over.
  dir.Write("join.txt", "abb\n");
  // "abb" becomes "ab" and that becomes "a", hence two replacements.
  EXPECT_EQ(Utl_Replace_In_File((dir / "join.txt").c_str(), "ab", "a"), 2);
  EXPECT_EQ(dir.Read("join.txt"), "a\n");
  // Lines longer than any line buffer are rewritten whole.
  std::string long_line(1000, 'x');
  dir.Write("long.txt", long_line + "ALT" + long_line + "\n");
  EXPECT_EQ(Utl_Replace_In_File((dir / "long.txt").c_str(), "ALT", "NEU"), 1);
  EXPECT_EQ(dir.Read("long.txt"), long_line + "NEU" + long_line + "\n");
  EXPECT_EQ(Utl_Replace_In_File((dir / "missing").c_str(), "a", "b"), 0);
  EXPECT_FALSE(dir.Exists("missing"));
  // An empty search text replaces nothing.
  EXPECT_EQ(Utl_Replace_In_File(path.c_str(), "", "b"), 0);
}

TEST(Utl, ReplaceInFileKeepsTheOriginalWhenTheFolderIsReadOnly) {
  Test_Temp_Dir dir;
  dir.Write("pos.INP", "alt\n");
  {
    Test_Read_Only_Folder read_only(dir.path());
    // GTEST_SKIP leaves the test at once, so the check after the block is skipped too.
    if (!read_only.ok()) GTEST_SKIP() << Test_Read_Only_Folder::Why_Not();
    // With no room for the rewritten file beside the original, the result is 0, the same as when
    // nothing is found.
    EXPECT_EQ(Utl_Replace_In_File((dir / "pos.INP").c_str(), "alt", "neu"), 0);
  }
  EXPECT_EQ(dir.Read("pos.INP"), "alt\n");
}

TEST(Utl, ReplaceInFileWorksForTheLongestNameAFolderTakes) {
  // The rewritten file beside the original has a name no longer than its
  // own, so the longest name a folder takes can still be rewritten.
  Test_Temp_Dir dir;
  // 255 is the usual limit for a file name on Linux, so a temporary name even one character longer
  // could not be created.
  std::string name(255, 'p');
  dir.Write(name, "alt\n");
  EXPECT_EQ(Utl_Replace_In_File((dir / name).c_str(), "alt", "neu"), 1);
  EXPECT_EQ(dir.Read(name), "neu\n");
  EXPECT_EQ(dir.Count(), 1);
}

// EXEC holds for the whole process: put back.
class UtlExec : public ::testing::Test {
 protected:
  void TearDown() override { env_.Restore(); }
  Saved_Env env_{"EXEC"};
};

TEST_F(UtlExec, CompanionProgramIsProbedOnceUnderExec) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "9k-virl");
  dir.Write("9k-virl/v.EXE", "");  // the host's names are matched without regard to case
  ::setenv("EXEC", dir.path().c_str(), 1);
  // This call has to come while EXEC names the folder; the one after unsetenv can only succeed
  // from the remembered answer.
  EXPECT_EQ(Utl_Has_Companion_Program(), 1);
  ::unsetenv("EXEC");
  EXPECT_EQ(Utl_Has_Companion_Program(), 1);  // remembered
}

void F1() {}
void F2() {}

TEST(Utl, CallSometimesStackHandsTheTopToTheSheets) {
  Utl_Clear_CallSometimes();
  EXPECT_EQ(Plat_CallSometimes_Func(), nullptr);
  Utl_Push_CallSometimes_Func(F1);
  Utl_Push_CallSometimes_Func(F2);
  EXPECT_EQ(Plat_CallSometimes_Func(), &F2);
  // Suspending hides the top entry without removing it, so resuming brings F2 back.
  Utl_Suspend_CallSometimes();
  EXPECT_EQ(Plat_CallSometimes_Func(), nullptr);
  Utl_Resume_CallSometimes();
  EXPECT_EQ(Plat_CallSometimes_Func(), &F2);
  Utl_Pop_CallSometimes_Func();
  EXPECT_EQ(Plat_CallSometimes_Func(), &F1);
  Utl_Pop_CallSometimes_Func();
  Utl_Pop_CallSometimes_Func();  // the count stays at 0
  EXPECT_EQ(Plat_CallSometimes_Func(), nullptr);
  // Even values of i push F2, and the last one is 24, so F2 ends up on top after the stack has
  // grown past 10 and 20 entries.
  for (int i = 0; i < 25; ++i) Utl_Push_CallSometimes_Func(i % 2 ? F1 : F2);  // grows by 10
  EXPECT_EQ(Plat_CallSometimes_Func(), &F2);
  Utl_Clear_CallSometimes();
  EXPECT_EQ(Plat_CallSometimes_Func(), nullptr);
}

TEST(Utl, TimingPrintsOnlyForValidSlotsWhileOn) {
  testing::internal::CaptureStdout();
  Utl_Start_Timing(3);
  Utl_Stop_Timing(3, "aus");  // not on: nothing
  Utl_Set_Timing(1);
  // Slot 100 is out of range, so neither call prints, although timing is on.
  Utl_Start_Timing(100);
  Utl_Stop_Timing(100, "x");
  Utl_Start_Timing(3);
  Utl_Stop_Timing(3, "Bemessung");
  // Without a label the parentheses are left out and the line ends after " sec".
  Utl_Stop_Timing(4, nullptr);
  // Switched off before the capture is read, as the closing message is part of the expected
  // output.
  Utl_Set_Timing(0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("Rechenzeit 100"), std::string::npos);
  EXPECT_EQ(out.find("aus)"), std::string::npos);
  // The slot number is padded to two places. The comparison stops after "0.0", so later digits may
  // vary, but a longer delay between start and stop would fail.
  EXPECT_TRUE(out.starts_with("\n>> Rechenzeitmessung aktiviert\n>> Rechenzeit  3:       0.0"))
      << out;
  EXPECT_NE(out.find(" sec (Bemessung)\n>> Rechenzeit  4: "), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with(" sec\n\n>> Rechenzeitmessung deaktiviert\n")) << out;
}

}  // namespace

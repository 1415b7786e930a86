// Start-up pieces: the per-process file names, reading the numbers of the
// command line, the host check, the appearance settings, the close callback
// and the loading of backup, input file or defaults.
#include "frame/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/filenames.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/position_header.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/script.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "saved_env.h"
#include "test_streams.h"

namespace {

// The trailing slash matters: file names are appended to this directly, both in Put and where an
// example is read as a whole.
const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

// The identifier is set before the names are built, because the EIN, AUS and SPF names carry it in
// front. The other names are suffixes that hold only the process number, padded to two digits.
TEST(StartupNames, PerProcessFileNames) {
  Set_Bauteilkennung("D:\\PROJ\\POS1");
  Dst_Build_File_Names(7, 5);
  EXPECT_STREQ(Dst_Filename_Inp(), "_07.INP");
  EXPECT_STREQ(Dst_Filename_Bak(), "_07.BAK");
  EXPECT_STREQ(Dst_Filename_Oli(), "_07.OLI");
  EXPECT_STREQ(Dst_Filename_Txt(), "_07.TXT");
  EXPECT_STREQ(Dst_Filename_Err(), "_07.ERR");
  EXPECT_STREQ(Dst_Filename_Erg(), "_07.ERG");
  EXPECT_STREQ(Dst_Filename_Lst(), "~07.LST");
  EXPECT_STREQ(Dst_Filename_Tmp(), "~07.TMP");
  EXPECT_STREQ(Dst_Filename_Ein(), "D:\\PROJ\\POS1~07.EIN");
  EXPECT_STREQ(Dst_Filename_Aus(), "D:\\PROJ\\POS1~07.AUS");
  // The second number is padded to four digits and follows the identifier without a separator:
  // POS1 and 0005.SPF give POS10005.SPF.
  EXPECT_STREQ(Dst_Filename_Spf(), "D:\\PROJ\\POS10005.SPF");
  // A name that is only a suffix becomes a full path here, by putting the identifier in front of
  // it.
  EXPECT_STREQ(Get_Bauteil_Filename(Dst_Filename_Inp()), "D:\\PROJ\\POS1_07.INP");

  // Two digits are a least width, not a limit: 123 is written out in full, neither cut nor
  // wrapped.
  Dst_Build_File_Names(123, 5);
  EXPECT_STREQ(Dst_Filename_Inp(), "_123.INP");
  EXPECT_STREQ(Dst_Filename_Lst(), "~123.LST");
  EXPECT_STREQ(Dst_Filename_Ein(), "D:\\PROJ\\POS1~123.EIN");

  // The header file: the first four characters of the identifier.
  Dst_Build_File_Names(3, 0);
  char header[DST_PATH_SIZE];
  // The first four characters of D:\PROJ\POS1 are D, colon, backslash and P (the doubled backslash
  // is one character), so 3 gives D:\P_03.TXT.
  EXPECT_STREQ(
      Dst_Build_Header_Filename(Get_Bauteilkennung(), Dst_Filename_Txt(), header, sizeof header),
      "D:\\P_03.TXT");
}

TEST(StartupNames, NamesWithTheIdentifierAreEmptyWhenTooLong) {
  const std::string identifier(255, 'k');
  Set_Bauteilkennung(identifier.c_str());
  Dst_Build_File_Names(1, 0);
  EXPECT_STREQ(Dst_Filename_Ein(), "");  // 255 + 8 characters do not fit 260
  EXPECT_STREQ(Dst_Filename_Spf(), "");
  // A suffix does not contain the identifier, so it is built as usual even when the full names
  // come out empty.
  EXPECT_STREQ(Dst_Filename_Inp(), "_01.INP");
  // The longest case checked that still fits: 250 characters, 7 for ~01.EIN and the terminator
  // make 258 of 260.
  Set_Bauteilkennung(std::string(250, 'k').c_str());
  Dst_Build_File_Names(1, 0);
  EXPECT_EQ(std::string(Dst_Filename_Ein()), std::string(250, 'k') + "~01.EIN");
}

TEST(StartupNumbers, LeadingIntegerAsPercentDReadsIt) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Leading blanks, a sign and leading zeros are accepted and text after the digits is ignored,
  // but at least one digit must come first. A number beyond the int range is refused, not clipped:
  // 2147483647 passes, 2147483648 fails.
  const Case cases[] = {{"7", true, 7},
                        {"12abc", true, 12},
                        {"  42", true, 42},
                        {"-3", true, -3},
                        {"+5", true, 5},
                        {"007", true, 7},
                        {"x", false, 0},
                        {"", false, 0},
                        {"-", false, 0},
                        {"abc12", false, 0},
                        {"2147483647", true, 2147483647},
                        {"2147483648", false, 0},
                        {"-99999999999", false, 0}};
  for (const Case& c : cases) {
    // The value is compared only after a success, so the zeros in the failing rows say nothing
    // about what is stored then.
    int value = -1;
    EXPECT_EQ(Dst_Parse_Int(c.text, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // A null text is refused before anything is stored, since the result pointer is null here as
  // well.
  EXPECT_FALSE(Dst_Parse_Int(nullptr, nullptr));
}

// Fixture for code that works on process-wide state: message boxes, scripted answers, host paths,
// screen, GUI and refresh mode. SetUp empties the boxes and the script, so a test can count boxes
// from zero, and TearDown puts the rest back for the next test. A test that changes further global
// state must have it reset here too.
class StartupHost : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Clear_Message_Boxes();
    Plat_Set_Message_Echo(0);
    Plat_Script_Clear();
    Plat_Host().privat_datapath = dir_.path();
  }
  void TearDown() override {
    Plat_Set_Message_Echo(1);
    // Several tests switch the refresh mode on; left on, it would silence the boxes that later
    // tests expect.
    Dst_Set_Refresh_Mode(0);
    Plat_Reset_Host();
    Plat_Reset_Screen();
    Plat_Reset_Gui();
    env_.Restore();
  }
  Test_Temp_Dir dir_;
  // The environment variables that the tests set or remove. A test that changes another one must
  // add its name here, so that Restore covers it.
  Saved_Env env_{"EXEC", "BUTTON.CI", "MENUE.CI", "MENUE.CLKT", "SCREENSAVE.FUNC"};
};

TEST_F(StartupHost, HostCheckCopiesThePaths) {
  ASSERT_EQ(Dst_Get_Host_Paths(), 0);
  EXPECT_EQ(std::string(Dst_Private_Data_Path()), dir_.path());
  EXPECT_STREQ(Dst_Data_Path(), std::getenv("DATA"));
  EXPECT_STREQ(Dst_Exec_Path(), std::getenv("EXEC"));
  EXPECT_STREQ(Dst_Temp_Path(), std::getenv("TEMP"));
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

TEST_F(StartupHost, FailedHostCheckIsABoxInteractivelyAndNoBoxInARefreshRun) {
  // Kept as a string of its own, because the pointer from getenv need not stay valid once the
  // variable is removed.
  const std::string exec = std::getenv("EXEC");
  ::unsetenv("EXEC");
  EXPECT_EQ(Dst_Get_Host_Paths(), 1);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].kind, "draw");
  EXPECT_EQ(Plat_Message_Boxes()[0].lines,
            (std::vector<std::string>{"ABBRUCH", "JOV ist nicht korrekt installiert",
                                      "(DATA, EXEC oder/und TEMP unbekannt)",
                                      "EXEC ist nicht gesetzt."}));
  EXPECT_STREQ(Dst_Exec_Path(), "");
  EXPECT_STREQ(Dst_Temp_Path(), "");  // copying stopped at EXEC

  // In a refresh run the same four lines go to stderr instead of a box.
  Dst_Set_Refresh_Mode(1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Dst_Get_Host_Paths(), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "ABBRUCH\nJOV ist nicht korrekt installiert\n(DATA, EXEC oder/und TEMP unbekannt)\n"
            "EXEC ist nicht gesetzt.\n");
  // Still the single box of the first, interactive call.
  EXPECT_EQ(Plat_Message_Boxes().size(), 1u);
  ::setenv("EXEC", exec.c_str(), 1);

  Dst_Set_Refresh_Mode(0);
  // EXEC is set again by now, so this failure comes from the private path alone: DST_PATH_SIZE
  // characters leave no room for the terminator.
  Plat_Host().privat_datapath = std::string(DST_PATH_SIZE, 'p');  // too long counts as missing
  EXPECT_EQ(Dst_Get_Host_Paths(), 1);
}

TEST_F(StartupHost, AppearanceFromTheEnvironmentAndItsDefaults) {
  ::setenv("BUTTON.CI", "10 20 30", 1);
  ::setenv("MENUE.CI", "1 2", 1);  // not three numbers: the default
  ::setenv("MENUE.CLKT", "5", 1);
  ::setenv("SCREENSAVE.FUNC", "0", 1);
  Dst_Set_Gui_Appearance();
  int r, g, b;
  // Register 14 shows the three numbers given in BUTTON.CI.
  pxQCR(14, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({10, 20, 30}));
  pxQCR(13, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({148, 116, 79}));
  pxQCR(6, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({46, 36, 24}));
  pxQCR(9, &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({194, 194, 194}));
  EXPECT_EQ(LGREY_CI, 9);
  EXPECT_EQ(MGREY_CI, 2);
  const Plat_Gui_State& gui = Plat_Gui();
  // The menu took the registers; the variables then hold the host's colours.
  EXPECT_EQ(std::vector<int>(gui.menu_colours, gui.menu_colours + 6),
            std::vector<int>({13, 11, 15, 6, 1, 14}));
  EXPECT_EQ(BUTTON_CI, GetJOVColor(-4));
  EXPECT_EQ(MENUE_SHAD_CI, GetJOVColor(-15));
  EXPECT_DOUBLE_EQ(gui.click_time, 0.5);
  EXPECT_DOUBLE_EQ(gui.double_click_time, 0.3);
  EXPECT_EQ(gui.menu_spaces[4], 9);
  // SCREENSAVE.FUNC = 0 turns off the function only; the active flag is separate and stays on.
  EXPECT_FALSE(gui.screen_care_function);
  EXPECT_TRUE(gui.screen_care_active);
}

TEST_F(StartupHost, CloseCallbackAsksAndClosesTheGuiOnYes) {
  // The script's answers queued first: a screen without a window starts
  // only where a script answers it.
  Plat_Script_Push("answer", "no");
  ASSERT_EQ(Init_Grafik_Mode(), 0);
  // The sheets are started too, so that the check after the yes shows the callback shutting them
  // down along with the graphics.
  Init_Prop_Sheets();
  // A no returns 0 and leaves the GUI running; a yes returns 32768 after closing it.
  EXPECT_EQ(Dst_Confirm_Close(), 0);
  EXPECT_TRUE(Plat_Gui().graphics_on);
  Plat_Script_Push("answer", "yes");
  EXPECT_EQ(Dst_Confirm_Close(), 32768);
  EXPECT_FALSE(Plat_Gui().graphics_on);
  EXPECT_FALSE(Plat_Gui().sheets_on);
  EXPECT_EQ(Plat_Message_Boxes().back().lines[0], "Aktuelle Bearbeitung abbrechen?");
}

// Loading: the component "comp" in a scratch folder, process number 1.
class StartupLoad : public StartupHost {
 protected:
  // The base SetUp runs first. The identifier must be set before the names are built, or the EIN,
  // AUS and SPF names would not start with this test's folder.
  void SetUp() override {
    StartupHost::SetUp();
    Set_Bauteilkennung((dir_ / "comp").c_str());
    Dst_Build_File_Names(1, 0);
  }
  // Copies an example under the name the loader looks for, such as comp_01.INP for the suffix
  // _01.INP. copy_file throws if the target exists, so each suffix can be put only once per test.
  void Put(const std::string& suffix, const std::string& example) {
    std::filesystem::copy_file(kExamples + example, dir_ / ("comp" + suffix));
  }
  // Only the first line of each box of kind print; questions have the kind answer and are left
  // out.
  std::vector<std::string> Printed() const {
    std::vector<std::string> lines;
    for (const Plat_Message_Box& b : Plat_Message_Boxes())
      if (b.kind == "print") lines.push_back(b.lines[0]);
    return lines;
  }
  // The input file an hour old: a backup made since is newer.
  void Age_Input() {
    // Call this after the input file was put: last_write_time throws when the file is missing.
    std::filesystem::last_write_time(
        dir_ / "comp_01.INP",
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
};

TEST_F(StartupLoad, BackupOfferedAndTaken) {
  Put("_01.INP", "interior_column_01.INP");
  Put("_01.BAK", "edge_column_01.INP");
  Age_Input();
  // Queued before the load, because the question is asked and answered inside it.
  Plat_Script_Push("answer", "yes");
  EXPECT_EQ(Dst_Load_Input(), 0);
  // The two examples differ in this field, 1 for the edge column and 0 for the interior one, so it
  // tells which file was read.
  EXPECT_EQ(Dst_Get_Input().column_position, 1);  // the backup's edge column
  // The question, then where the input it replaces will be kept.
  ASSERT_EQ(Plat_Message_Boxes().size(), 2u);
  EXPECT_EQ(Plat_Message_Boxes()[1].lines[1], std::string(dir_ / "comp_01.INP.ersetzt"));
  const Plat_Message_Box& box = Plat_Message_Boxes()[0];
  EXPECT_EQ(box.kind, "answer");
  EXPECT_EQ(box.symbol, 3);
  ASSERT_EQ(box.lines.size(), 8u);
  EXPECT_EQ(box.lines[0], "Es existiert noch eine temporäre Sicherung, die während"_cpv);
  EXPECT_EQ(box.lines[2], "");
  EXPECT_EQ(box.lines[7], "älteren regulären Sicherung geladen werden?"_cpv);
}

TEST_F(StartupLoad, BackupDeclinedIsNotReadAndStays) {
  Put("_01.INP", "interior_column_01.INP");
  Put("_01.BAK", "edge_column_01.INP");
  Age_Input();
  Plat_Script_Push("answer", "no");
  EXPECT_EQ(Dst_Load_Input(), 0);
  EXPECT_EQ(Dst_Get_Input().column_position, 0);
  EXPECT_TRUE(dir_.Exists("comp_01.BAK"));
  // Declining is an ordinary choice, not an error, so no message is printed.
  EXPECT_TRUE(Printed().empty());
}

// The bytes the writer makes of records.
std::string Written(const Dst_Input_Record& input, const Dst_Load_List& loads) {
  // An unnamed temporary file that disappears when closed, so its bytes have to be fetched before
  // fclose.
  FILE* f = std::tmpfile();
  Dst_Write_Input_File(f, &input, &loads);
  std::string bytes = Test_Stream_All(f);
  std::fclose(f);
  return bytes;
}

TEST_F(StartupLoad, BrokenBackupFallsBackToTheInputFile) {
  // Input and backup are different examples, so that values left over from the half-read backup
  // would show up in the comparison.
  Put("_01.INP", "corner_column_01.INP");
  // The first half of another input: read in part, then the read fails.
  const std::string edge = Program_Read_File(kExamples + "edge_column_01.INP");
  dir_.Write("comp_01.BAK", edge.substr(0, edge.size() / 2));
  Age_Input();
  Plat_Script_Push("answer", "yes");
  EXPECT_EQ(Dst_Load_Input(), 0);
  // The backup refused is the one copy of the last session: put aside.
  EXPECT_EQ(Printed(),
            (std::vector<std::string>{"Die Temporäre Sicherung ist fehlerhaft!"_cp,
                                      "Die temporäre Sicherung wird nicht geladen; sie bleibt als"_cp,
                                      "Es wird die reguläre Sicherung geladen."_cp}));
  EXPECT_EQ(dir_.Read("comp_01.BAK.ungeladen"), edge.substr(0, edge.size() / 2));
  // Nothing of the backup is left: the records are the input file alone.
  Dst_Input_Record fresh{};
  Dst_Load_List fresh_loads{};
  // The expected records are built from the defaults with the input file read over them.
  Dst_Set_Default_Data(&fresh, &fresh_loads);
  FILE* f = Test_Stream_Of(Program_Read_File(kExamples + "corner_column_01.INP"));
  ASSERT_EQ(Dst_Read_Input_File(f, &fresh, &fresh_loads), 0);
  std::fclose(f);
  // Compared through the writer's bytes, which covers the fields the writer puts out, loads
  // included.
  EXPECT_EQ(Written(Dst_Get_Input(), Dst_Get_Loads()), Written(fresh, fresh_loads));
}

TEST_F(StartupLoad, MissingInputGivesDefaultsWithMessagesOnlyInteractively) {
  Dst_Input_Record defaults{};
  Dst_Load_List default_loads{};
  Dst_Set_Default_Data(&defaults, &default_loads);
  // A value set beforehand: the load has to replace it with the default even though there is no
  // file to read.
  Dst_Get_Input().slab_thickness = 1.234;
  EXPECT_EQ(Dst_Load_Input(), 1);
  // No file is a new component, not a broken one: one box says so.
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines,
            (std::vector<std::string>{"Es gibt noch keine Eingabedatei: eine neue Eingabe wird begonnen.",
                                      "Alle Daten stehen auf ihren Vorgabewerten."}));
  EXPECT_EQ(Dst_Get_Input().slab_thickness, defaults.slab_thickness);

  // Emptied so that the last check sees only boxes from the refresh run.
  Plat_Clear_Message_Boxes();
  Dst_Set_Refresh_Mode(1);
  // This time the file exists but cannot be read as input. The result is 1 as for a missing file,
  // and the refresh run shows no box.
  dir_.Write("comp_01.INP", "not an input file\n");
  EXPECT_EQ(Dst_Load_Input(), 1);
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

TEST_F(StartupLoad, RefreshRunNeverOffersTheBackup) {
  Put("_01.INP", "interior_column_01.INP");
  Put("_01.BAK", "edge_column_01.INP");
  // No answer is queued, and the mode is set before the load, which depends on it: the backup is
  // passed over without a question and the input file is read.
  Dst_Set_Refresh_Mode(1);
  EXPECT_EQ(Dst_Load_Input(), 0);
  EXPECT_EQ(Dst_Get_Input().column_position, 0);
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

}  // namespace

// The interactive road through the scripted event queue, and the refresh
// run with the registered calculations: the main menu, the finish sheet,
// calculating and viewing, saving, the dispatch by norm.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "base/messages.h"
#include "frame/calc_records.h"
#include "frame/dispatch.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/main_menu.h"
#include "frame/startup.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/message_box.h"
#include "platform/oli_layout.h"
#include "platform/oli_reader.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

// Ends with a slash, so the tests append a bare file name.
const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

// What the registered calculations saw.
struct Calc_Log {
  int calls = 0;
  // One entry for each call, in call order, so index 0 belongs to the first calculation.
  std::vector<bool> backup_present;
  int result = 0;
  // When false, Logged_EC2 writes no report but still returns result.
  bool write_list = true;
};
// Global because the registered calculations are plain functions with no argument to carry a log;
// SetUp gives every test a new one.
Calc_Log calc_log;

// Notes whether the backup exists before anything is written, then writes a short report. A report
// that cannot be written gives 1; otherwise the test's chosen result is returned.
int Logged_EC2() {
  ++calc_log.calls;
  calc_log.backup_present.push_back(Bauteil_File_Exists(Dst_Filename_Bak()) != 0);
  if (calc_log.write_list && Dst_Write_Not_Available_Report("DIN EN 1992-1-1")) return 1;
  return calc_log.result;
}

// Keeps the address, not the contents, so a test can tell the program's own geometry record from a
// copy.
const Dst_Geometry_Record* din_geometry = nullptr;
// Returns 7 because no other result in the dispatch test has that value: it shows both that this
// function ran and that its result came through unchanged.
int Logged_DIN1045(Dst_Geometry_Record* geometry, Dst_Design_Forces*, Dst_Param_Record*) {
  din_geometry = geometry;
  return 7;
}

bool backup_seen_in_sheet = false;
// Registered as the third sheet function, which the menu's "sheet 4" opens. It records whether the
// backup file is still there while the user is editing.
int Loads_Sheet() {
  backup_seen_in_sheet = Bauteil_File_Exists(Dst_Filename_Bak()) != 0;
  return 1;
}

class ProgramRun : public ::testing::Test {
 protected:
  // The script, message boxes, sheets, draw log and host are shared by the whole process, so what
  // an earlier test left there must go before the next run. Only the EC2 calculation is
  // registered; a test that needs the DIN one or a sheet function adds it itself.
  void SetUp() override {
    Plat_Script_Clear();
    Plat_Clear_Message_Boxes();
    Plat_Set_Message_Echo(0);
    Plat_Clear_Sheets();
    Plat_Clear_Draw_Log();
    Plat_Reset_Gui();
    Plat_Host().privat_datapath = dir_.path();
    Oli_Set_Quick_View_Stream(nullptr);
    Dst_Set_Calc_Functions(Logged_EC2, nullptr);
    Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
    calc_log = Calc_Log{};
  }
  // Puts back what a run or a test may have changed, including the messages a refresh run switches
  // off and the norm an input file selects, so that later tests in the same process start from the
  // usual state.
  void TearDown() override {
    Plat_Set_Message_Echo(1);
    Plat_Script_Clear();
    Plat_Reset_Host();
    Plat_Reset_Screen();
    Plat_Reset_Gui();
    Msg_Switch_On();
    Dst_Set_Refresh_Mode(0);
    Dst_Set_Norm_Choice(DST_NORM_EC2);
    Dst_Set_Calc_Functions(nullptr, nullptr);
    Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
    Oli_Set_Quick_View_Stream(stdout);
  }

  // Runs the program's main function inside the test process. The identifier "comp" with process
  // number 1 gives the files comp_01.INP, .BAK and .OLI. The argument list must be complete before
  // argv is filled, since argv points into its strings and a later push_back could move them.
  int Main(bool refresh = false) {
    const std::string identifier = dir_ / "comp";
    std::vector<std::string> args = {"torva", identifier, "0", "1", "0"};
    if (refresh) args.push_back("-refresh");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return Dst_Main(static_cast<int>(argv.size()), argv.data());
  }
  // Splits each event at its first space: "sheet 5" is pushed as "sheet" and "5". An event needs
  // that space; without it both parts would be the whole string.
  void Script(std::initializer_list<const char*> events) {
    for (const char* e : events) {
      std::string s = e;
      std::size_t sp = s.find(' ');
      Plat_Script_Push(s.substr(0, sp).c_str(), s.substr(sp + 1).c_str());
    }
  }
  // Replaces an input already in the folder; without overwrite_existing the copy would throw
  // there.
  void Put_Input(const std::string& example = "interior_column_01.INP") {
    fs::copy_file(kExamples + example, dir_ / "comp_01.INP", fs::copy_options::overwrite_existing);
  }
  std::string Input() const { return dir_.Read("comp_01.INP"); }
  // Counts the sheets shown so far with exactly this title. The main menu has an empty title, so
  // "" counts how often the menu was shown.
  int Sheets_Titled(const std::string& title) const {
    int n = 0;
    for (const Plat_Sheet& s : Plat_Sheets()) n += s.title == title;
    return n;
  }
  // Takes only the first line of each box of kind "print"; questions and other kinds are passed
  // over. Tests that need the further lines read Plat_Message_Boxes themselves.
  std::vector<std::string> Printed() const {
    std::vector<std::string> lines;
    for (const Plat_Message_Box& b : Plat_Message_Boxes())
      if (b.kind == "print") lines.push_back(b.lines[0]);
    return lines;
  }

  // The test framework builds a new fixture for each test, so no files carry over from one test to
  // another.
  Test_Temp_Dir dir_;
};

TEST_F(ProgramRun, CalculateViewAndPrintThenSave) {
  Put_Input();
  const int views = Oli_Count_Quick_Views();
  // Menu answers 5 (view) and 6 (print) each calculate and open a quick view; 8 leads to the
  // finish sheet, where 1 confirms with saving left on.
  Script({"sheet 5", "sheet 6", "sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  // An event left over would mean the program ended before it had gone the whole scripted way.
  EXPECT_EQ(Plat_Script_Pending(), 0);
  // Two calculations from the menu and the final one; each from the menu
  // after the backup was written.
  EXPECT_EQ(calc_log.calls, 3);
  EXPECT_TRUE(calc_log.backup_present[0]);
  EXPECT_TRUE(calc_log.backup_present[1]);
  // SetUp does not reset this counter, so the test compares it with the value taken before the
  // run.
  EXPECT_EQ(Oli_Count_Quick_Views(), views + 2);
  // Reading and saving an unchanged input must give back the same bytes.
  EXPECT_EQ(Input(), Program_Read_File(kExamples + "interior_column_01.INP"));
  EXPECT_FALSE(dir_.Exists("comp_01.BAK"));
  EXPECT_TRUE(dir_.Exists("comp_01.OLI"));
  EXPECT_FALSE(Plat_Gui().graphics_on);
  EXPECT_EQ(Plat_Gui().sheet_ends, 1);
  // The start: screen, help, close callback and frame title.
  EXPECT_EQ(Plat_Gui().help_file, "torva.hlp");
  EXPECT_EQ(Plat_Gui().help_directory, dir_.path());
  EXPECT_EQ(Plat_Host().close_fct, &Dst_Confirm_Close);
  EXPECT_EQ(Plat_Host().frame_title, " Position :");
}

TEST_F(ProgramRun, EndWithoutSavingRemovesTheBackupAndKeepsTheInput) {
  Put_Input();
  // Makes the input an hour old, so the backup copied next is clearly the newer of the two.
  fs::last_write_time(dir_ / "comp_01.INP",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::copy_file(kExamples + "edge_column_01.INP", dir_ / "comp_01.BAK");
  Dst_Set_Sheet_Functions({nullptr, nullptr, Loads_Sheet});
  // Declines the backup, opens the loads sheet, goes to the finish sheet, switches saving off and
  // confirms.
  Script({"answer no", "sheet 4", "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Main(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_TRUE(backup_seen_in_sheet);  // declined, not read, still there while editing
  // The value of the interior column input, which shows that the declined edge column backup was
  // not loaded.
  EXPECT_EQ(Dst_Get_Input().column_position, 0);
  EXPECT_EQ(calc_log.calls, 0);
  EXPECT_FALSE(dir_.Exists("comp_01.BAK"));
  EXPECT_FALSE(dir_.Exists("comp_01.OLI"));
  EXPECT_EQ(Input(), Program_Read_File(kExamples + "interior_column_01.INP"));
  EXPECT_FALSE(Plat_Gui().graphics_on);
}

TEST_F(ProgramRun, BackupTakenIsWhatGetsSaved) {
  Put_Input();
  fs::last_write_time(dir_ / "comp_01.INP",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::copy_file(kExamples + "edge_column_01.INP", dir_ / "comp_01.BAK");
  // No "switch 0" here: the finish sheet saves unless it is told otherwise.
  Script({"answer yes", "sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  EXPECT_EQ(Input(), Program_Read_File(kExamples + "edge_column_01.INP"));
  EXPECT_FALSE(dir_.Exists("comp_01.BAK"));
  // The input it replaced is kept beside it.
  EXPECT_EQ(dir_.Read("comp_01.INP.ersetzt"),
            Program_Read_File(kExamples + "interior_column_01.INP"));
}

TEST_F(ProgramRun, BreakButtonOfTheFinishSheetGoesBackToTheMenu) {
  Put_Input();
  // The first finish sheet is left with 3, back to the menu; 7 opens the help index; the second
  // finish sheet ends without saving. Hence two finish sheets and no calculation.
  Script({"sheet 8", "sheet 3", "sheet 7", "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Main(), 0);
  EXPECT_EQ(Sheets_Titled("BEARBEITUNG BEENDEN"), 2);
  EXPECT_EQ(Plat_Gui().help_topics, std::vector<std::string>{"Index"});
  EXPECT_EQ(calc_log.calls, 0);
}

TEST_F(ProgramRun, FailedCalculationRefusesToSave) {
  Put_Input();
  calc_log.result = 1;
  // The first ending tries to save, fails in the calculation and returns to the menu. The second
  // has saving switched off and so does not calculate again, which leaves the count at 1.
  Script({"sheet 8", "sheet 1", "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Main(), 0);
  EXPECT_EQ(calc_log.calls, 1);
  EXPECT_EQ(Printed(), std::vector<std::string>{"Fehler im Berechnungsprozess!"});
  EXPECT_EQ(Plat_Message_Boxes().back().lines,
            (std::vector<std::string>{"Fehler im Berechnungsprozess!",
                                      " -> Speichern nicht möglich!"_cp}));
  EXPECT_EQ(Sheets_Titled(""), 2);  // the menu a second time
  EXPECT_EQ(Input(), Program_Read_File(kExamples + "interior_column_01.INP"));
}

TEST_F(ProgramRun, NegativeEurocodeResultCountsAsSuccess) {
  Put_Input("wall_end_01.INP");
  calc_log.result = -1;
  Script({"sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  // An EC2 result is reduced to success or failure: -1 becomes 0 here, and 2 becomes 1 below.
  EXPECT_EQ(Dst_Run_Calculation(), 0);
  calc_log.result = 2;
  EXPECT_EQ(Dst_Run_Calculation(), 1);
}

TEST_F(ProgramRun, InputThatDoesNotReadIsNotSavedOverAndTheBackupStays) {
  // A folder under the input's name exists but cannot be read as a file, whatever rights the test
  // runs with.
  fs::create_directories(dir_ / "comp_01.INP/inside");
  dir_.Write("comp_01.BAK", "old backup\n");
  Script({"sheet 5", "sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 0);
  ASSERT_EQ(Plat_Message_Boxes().back().lines.size(), 3u);
  // Checks only how the line begins; the rest of it is left open.
  EXPECT_EQ(Plat_Message_Boxes().back().lines[1].rfind("Lesefehler", 0), 0u);
  EXPECT_EQ(Plat_Message_Boxes().back().lines[2],
            "Die Eingabedatei wird nicht überschrieben; es wird nichts gespeichert."_cpv);
  // The view calculated nothing (no backup of the defaults, no report); the
  // backup no one answered for is put aside.
  EXPECT_EQ(calc_log.calls, 0);
  EXPECT_FALSE(dir_.Exists("comp_01.BAK"));
  EXPECT_EQ(dir_.Read("comp_01.BAK.ungeladen"), "old backup\n");
  // The GUI is left as it is on this road.
  EXPECT_TRUE(Plat_Gui().graphics_on);
}

// An input file that cannot be read is not lost when the user saves: it is
// kept beside the new one, and when it cannot be kept it is not replaced.
TEST_F(ProgramRun, BrokenInputIsKeptBeforeSavingReplacesIt) {
  // The 7 under "# Norm" is outside the permitted choice, which leads to the message about that
  // section checked below.
  const std::string broken = " 2.53  # Datenversionsnummer\n# Norm\n 7\n";
  dir_.Write("comp_01.INP", broken);
  Script({"sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  EXPECT_EQ(dir_.Read("comp_01.INP.defekt"), broken);
  EXPECT_NE(Input(), broken);
  ASSERT_EQ(Printed().size(), 3u);
  // The reason first, then the defaults, then where the file is kept.
  std::vector<std::vector<std::string>> printed;
  // Printed() would give only the first line of each box, and here the reason and the file name
  // stand in the later lines.
  for (const Plat_Message_Box& b : Plat_Message_Boxes())
    if (b.kind == "print") printed.push_back(b.lines);
  EXPECT_EQ(printed[0],
            (std::vector<std::string>{
                "Die Eingabedatei ist fehlerhaft oder nicht vorhanden !",
                "Abschnitt \"Norm\": Auswahl oder Anzahl außerhalb des zulässigen Bereichs"_cp}));
  EXPECT_EQ(printed[1], std::vector<std::string>{"Alle Daten werden auf Default Werte gesetzt!"});
  EXPECT_EQ(printed[2],
            (std::vector<std::string>{"Die fehlerhafte Datei wird vor dem Speichern als",
                                      (dir_ / "comp_01.INP.defekt"), "aufbewahrt."}));

  // The name is taken by a folder: the copy takes the next free name.
  fs::remove(dir_ / "comp_01.INP.defekt");
  fs::create_directories(dir_ / "comp_01.INP.defekt/inside");
  dir_.Write("comp_01.INP", broken);
  Plat_Clear_Message_Boxes();
  Script({"sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  EXPECT_EQ(dir_.Read("comp_01.INP.defekt.2"), broken);
  EXPECT_TRUE(dir_.Exists("comp_01.INP.defekt/inside"));

  // A pipe under the next name is passed over as well.
  ASSERT_EQ(::mkfifo((dir_ / "comp_01.INP.defekt.3").c_str(), 0644), 0);
  dir_.Write("comp_01.INP", broken);
  Plat_Clear_Message_Boxes();
  Script({"sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  // The folder, the copy .2 and the pipe .3 hold the earlier names, so .4 is the next free one.
  // The copy .2 is not reused although its content is the same.
  EXPECT_EQ(dir_.Read("comp_01.INP.defekt.4"), broken);

  // A missing input file has nothing to keep.
  fs::remove(dir_ / "comp_01.INP");
  // With a backup still there, the run would not be a plain start without any data.
  fs::remove(dir_ / "comp_01.BAK");
  for (const char* kept : {"comp_01.INP.defekt.2", "comp_01.INP.defekt.3", "comp_01.INP.defekt.4"})
    fs::remove(dir_ / kept);
  // This one is a folder with content, which fs::remove would refuse to delete.
  fs::remove_all(dir_ / "comp_01.INP.defekt");
  Plat_Clear_Message_Boxes();
  Script({"sheet 8", "sheet 1"});
  EXPECT_EQ(Main(), 1);
  EXPECT_EQ(Printed().size(), 1u);  // a new input is started
  EXPECT_FALSE(dir_.Exists("comp_01.INP.defekt"));
}

TEST_F(ProgramRun, ScreenThatCannotStartEndsWithZero) {
  Put_Input();
  // Must come after SetUp, whose GUI reset would undo it.
  Plat_Gui().screen_available = false;
  EXPECT_EQ(Main(), 0);
  EXPECT_TRUE(Plat_Sheets().empty());
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

TEST_F(ProgramRun, SheetsNotRegisteredAreAnsweredWithANotice) {
  Put_Input();
  // Answers 1 and 3 open input sheets for which SetUp registered no function; each gives one
  // notice and returns to the menu.
  Script({"sheet 1", "sheet 3", "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Main(), 0);
  EXPECT_EQ(Printed().size(), 2u);
  EXPECT_EQ(Printed()[0],
            "Dieses Eingabeblatt ist in diesem Programmstand noch nicht verfügbar."_cpv);
}

TEST_F(ProgramRun, RefreshRunCalculatesOnceAndEndsWithOne) {
  Put_Input();
  dir_.Write("comp_01.OLI", "old\n");
  dir_.Write("comp_01.BAK", "old backup\n");
  EXPECT_EQ(Main(true), 1);
  EXPECT_EQ(calc_log.calls, 1);
  EXPECT_TRUE(Plat_Sheets().empty());
  EXPECT_TRUE(Plat_Message_Boxes().empty());
  EXPECT_FALSE(Plat_Gui().graphics_on);
  // graphics_on would also be false after a start and a stop; the count shows that the graphics
  // were never started.
  EXPECT_EQ(Plat_Gui().graphics_starts, 0);
  EXPECT_EQ(Msg_Is_Switched_On(), 0);
  EXPECT_NE(dir_.Read("comp_01.OLI"), "old\n");
  // Unlike the interactive run, a refresh neither asks about an old backup nor removes it.
  EXPECT_EQ(dir_.Read("comp_01.BAK"), "old backup\n");
  // A failed calculation that wrote its list still ends the refresh run with 1.
  calc_log.result = 3;
  EXPECT_EQ(Main(true), 1);
}

TEST_F(ProgramRun, RefreshRunWhoseListWasNotWrittenEndsWithZero) {
  Put_Input();
  dir_.Write("comp_01.OLI", "old\n");
  // The calculation now returns 0 without writing a list, so only the missing report can make the
  // run fail. The old .OLI in the folder must not pass for a new one.
  calc_log.write_list = false;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Main(true), 0);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(calc_log.calls, 1);
  // The / binds tighter than the +, so the path is joined first and the message text appended to
  // it.
  EXPECT_EQ(err, dir_ / "comp_01.OLI" + ": Die Ergebnisliste konnte nicht geschrieben werden.\n");
}

TEST_F(ProgramRun, DispatchByNorm) {
  // An input under DIN 1045-1 without that verification: a list that says so.
  Put_Input();
  Dst_Input_Record input{};
  Dst_Load_List loads{};
  Dst_Set_Default_Data(&input, &loads);
  // Set before saving, so that the file carries the DIN norm and the refresh run takes it from
  // there.
  Dst_Set_Norm_Choice(DST_NORM_DIN1045);
  ASSERT_EQ(Dst_Save_Input_File((dir_ / "comp_01.INP").c_str(), &input, &loads), 0);
  ::testing::internal::CaptureStderr();
  // The run ends with 1 although nothing was calculated, because a list holding the note was
  // written.
  EXPECT_EQ(Main(true), 1);
  const std::string note =
      "Der Nachweis nach DIN 1045-1 ist in diesem Programmstand noch nicht "
      "verfügbar.";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), note + "\n");
  EXPECT_EQ(calc_log.calls, 0);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read_File((dir_ / "comp_01.OLI").c_str(), &doc));
  EXPECT_NE(Oli_View_Render_Text(doc, nullptr).find(note), std::string::npos);

  // A registered DIN run gets the calculation records; its result stands.
  Dst_Set_Calc_Functions(Logged_EC2, Logged_DIN1045);
  // The norm is still DIN from the input just read. Its 7 is handed on as it is, where an EC2
  // result would become 0 or 1.
  EXPECT_EQ(Dst_Run_Calculation(), 7);
  EXPECT_EQ(din_geometry, &Dst_Get_Geometry());
  Dst_Set_Norm_Choice(DST_NORM_EC2);
  EXPECT_EQ(Dst_Run_Calculation(), 0);
  EXPECT_EQ(calc_log.calls, 1);
}

TEST_F(ProgramRun, MenuPictureBySlabKindAndFile) {
  ASSERT_EQ(Dst_Get_Host_Paths(), 0);
  // Finds the latest drawing operation of a kind. If there is none it returns an empty one, so an
  // op of "" means that nothing of that kind was drawn.
  auto last = [](const std::string& op) {
    for (auto it = Plat_Draw_Log().rbegin(); it != Plat_Draw_Log().rend(); ++it)
      if (it->op == op) return *it;
    return Plat_Draw_Op{};
  };
  Put_Input("ground_slab_01.INP");
  // With neither picture file shipped the menu shows its light ground
  // alone, not the picture's name.
  Script({"sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Main(), 0);
  EXPECT_EQ(last("Rect").colour, Nearest_Color_Index(235, 245, 225));
  EXPECT_EQ(last("DrawRPC").op, "");
  for (const Plat_Draw_Op& op : Plat_Draw_Log()) EXPECT_NE(op.text, "durst_bpl");

  // Cleared before each direct call, so that last() cannot find an operation from the step before.
  Plat_Clear_Draw_Log();
  // An empty file is enough, since the test looks only at the logged drawing call.
  dir_.Write("durst_bpl.RPC", "");
  Draw_Menu_Bitmap("durst_bpl", 160, 148);
  EXPECT_EQ(last("DrawRPC").text, "durst_bpl.RPC");
  EXPECT_EQ(last("DrawRPC").a, 160);
  EXPECT_EQ(last("DrawRPC").b, 148);
  EXPECT_EQ(last("Text").text, "durst_bpl");

  Plat_Clear_Draw_Log();
  dir_.Write("durst_dpl.BMP", "BM");
  Draw_Menu_Bitmap("durst_dpl", 160, 148);
  // The bitmap is drawn by its full path, joined with a backslash, while the RPC picture above is
  // logged by its bare file name.
  EXPECT_EQ(last("DrawTransparentDIB").text, dir_.path() + "\\durst_dpl.BMP");
  EXPECT_EQ(last("DrawRPC").op, "");
  EXPECT_EQ(last("Rect").colour, Nearest_Color_Index(235, 245, 225));
  EXPECT_EQ(last("Text").text, "durst_dpl");
}

}  // namespace

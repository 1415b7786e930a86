/*
 * Exercises the calls that launch external helper programs, wait for their windows and read back
 * what they leave, using a scripted platform layer. Handlers set through Plat_Set_Spawn_Handler
 * and Plat_Set_System_Handler play the helper's part: they write its result file, open its window
 * and return the value the launching code gets back. Each test then compares the recorded starts,
 * message boxes, button calls and drawing operations with what the call must leave behind. These
 * records add up within a test, so expected counts and box indexes depend on the order of its
 * steps.
 */
#include "hostx/host_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/sheet_controls.h"
#include "tool_env.h"

namespace {

using Host_Tools = Tool_Env;

// Window title of the selection tool. Handlers open a window under it so that the wait has
// something to see, and a window already open under it makes the next start refuse.
const char kSelectTitle[] = "JOV - Bauteilauswahl";

// An index past the recorded boxes gives an empty list, so a missing box shows up as a failed
// comparison with the expected lines and not as an access past the end.
std::vector<std::string> Box_Lines(std::size_t box) {
  return box < Plat_Message_Boxes().size() ? Plat_Message_Boxes()[box].lines
                                           : std::vector<std::string>{};
}

TEST_F(Host_Tools, SelectComponentReadsTheToolsChoice) {
  Write("JOVOSelct.exe", "");
  Write("JOVOSelct.tmp", "stale file of an earlier run");
  // The result file in the order in which the record takes it: two numbers, six quoted texts, the
  // count 1 and a last quoted text that lands in text7. The third text has 50 characters so that
  // it overruns its field.
  const std::string file = "3 4\n«Projekt» «Position»\n«"_cp + std::string(50, 'x') + "»\n«"_cp +
                           dir + "/Bauteil»\n«t5»\n«t6»\n1\n«"_cp + dir + "/archiv.7z»\n"_cp;
  // Runs inside Select_Component at the moment of the start, so its checks see the state just
  // before the tool would write anything.
  Plat_Set_Spawn_Handler([&](const Plat_Spawn_Call& call) {
    EXPECT_FALSE(Exists("JOVOSelct.tmp"));  // the stale one is gone
    EXPECT_EQ(call.path, dir + "\\JOVOSelct.exe");
    // The number handed to Select_Component arrives as decimal text and is the sole argument.
    EXPECT_EQ(call.args, std::vector<std::string>{"7"});
    EXPECT_EQ(call.mode, 1);
    Write("JOVOSelct.tmp", file);
    Plat_Open_JOV_Window(kSelectTitle, 3);  // seen three times, then closed by the user
    return 42;
  });
  const Jov_Component_Selection* s = Select_Component(7);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->numbers[0], 3);
  EXPECT_EQ(s->numbers[1], 4);
  EXPECT_STREQ(s->text1, "Projekt");
  EXPECT_STREQ(s->text2, "Position");
  EXPECT_EQ(std::string(s->text3), std::string(39, 'x'));  // cut to its 40-byte field
  EXPECT_EQ(std::string(s->text4), dir + "/Bauteil");
  EXPECT_STREQ(s->text6, "t6");
  EXPECT_EQ(s->count, 1);
  EXPECT_EQ(std::string(s->text7), dir + "/archiv.7z");
  EXPECT_FALSE(Exists("JOVOSelct.tmp"));
  EXPECT_EQ(Plat_Mouse_Cursor(), 0);  // the busy pointer was taken back

  // The wait strip: its text twice, one pixel apart, and the highlight
  // moving over the first two squares while the window was seen.
  std::vector<int> text_x, lit_x;
  // The log holds colours in mapped form, so the expected blue goes through the same mapping
  // before the comparison.
  const int blue = Nearest_RGB_Color(0, 128, 255);
  for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
    if (op.op == "Text" && op.text == "Bitte wählen Sie ein Bauteil aus"_cp) {
      text_x.push_back(op.a);
      EXPECT_EQ(op.b, 502);
      EXPECT_EQ(op.font, 0x1000);
    }
    if (op.op == "Rect" && op.colour == blue) lit_x.push_back(op.a);
  }
  EXPECT_EQ(text_x, (std::vector<int>{530, 531}));
  // The squares stand 23 pixels apart, so the second one begins at 530 + 23 = 553. Three sightings
  // of the window light two of them.
  EXPECT_EQ(lit_x, (std::vector<int>{530, 553}));
}

// Goes through five causes of a null result. The number of starts runs 0, 1, 2 and then stays at
// 2, which tells a refusal before the start from a start that brought no usable file.
TEST_F(Host_Tools, SelectComponentGivesNullWithoutAChoice) {
  // The tool is not installed: the notice, nothing started, no record.
  Write("JOVOSelct.tmp", "1 2\n«a»\n"_cp);
  // The leftover result file begins with two valid numbers, so null also shows that an old file is
  // not taken for a choice when the tool did not run.
  EXPECT_EQ(Select_Component(0), nullptr);
  EXPECT_TRUE(Plat_Spawn_Calls().empty());
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].title, "Installationsproblem");
  EXPECT_EQ(Box_Lines(0), (std::vector<std::string>{"Das JOV-Werkzeug", "-JOVOSelct.exe-",
                                                    "ist nicht installiert!"}));
  // A tool that cannot be started: nothing waited for, no record.
  Write("JOVOSelct.exe", "");
  EXPECT_EQ(Select_Component(0), nullptr);
  // With no handler set the start fails, but the attempt is still recorded.
  EXPECT_EQ(Plat_Spawn_Calls().size(), 1u);
  // A file without its two numbers is no choice.
  Plat_Set_Spawn_Handler([&](const Plat_Spawn_Call&) {
    Write("JOVOSelct.tmp", "«a»\n"_cp);
    Plat_Open_JOV_Window(kSelectTitle, 1);
    return 5;
  });
  EXPECT_EQ(Select_Component(0), nullptr);
  // The result file is removed even when its content was rejected.
  EXPECT_FALSE(Exists("JOVOSelct.tmp"));
  // A tool already open: the notice, no start.
  Plat_Open_JOV_Window(kSelectTitle, -1);
  EXPECT_EQ(Select_Component(0), nullptr);
  EXPECT_EQ(Plat_Spawn_Calls().size(), 2u);
  // This is the second box of the test: neither the failed start nor the unusable file showed one.
  EXPECT_EQ(Box_Lines(1), (std::vector<std::string>{"Das JOV-Werkzeug zur Auswahl von Bauteilen",
                                                    "ist bereits aktiv. Bitte schließen Sie"_cp,
                                                    "das Fenster und versuchen es erneut."}));
  // No program directory: nothing started.
  Plat_Close_JOV_Window(kSelectTitle);
  ::unsetenv("EXEC");
  // The window had to be closed first; otherwise this call could be refused because the tool is
  // open and would say nothing about the missing directory.
  EXPECT_EQ(Select_Component(0), nullptr);
  EXPECT_EQ(Plat_Spawn_Calls().size(), 2u);
}

TEST_F(Host_Tools, EditPlanStartsTheToolAndWaitsForItsWindow) {
  Write("Duvirudo.exe", "");
  std::vector<std::vector<std::string>> args;
  Plat_Set_Spawn_Handler([&](const Plat_Spawn_Call& call) {
    args.push_back(call.args);
    EXPECT_EQ(call.path, dir + "\\Duvirudo.exe");
    // Each start opens the window for one sighting, so both calls below find a window to wait for
    // and an end to the wait.
    Plat_Open_JOV_Window("JOV - Planbearbeitung", 1);
    return 9;
  });
  // The option becomes a second argument. Edit_Plan_File passes the plan name alone, as the
  // collected argument lists show.
  EXPECT_EQ(Edit_Plan("plan.dvr", "-neu"), 1);
  EXPECT_EQ(Edit_Plan_File("plan.dvr"), 1);
  EXPECT_EQ(args, (std::vector<std::vector<std::string>>{{"plan.dvr", "-neu"}, {"plan.dvr"}}));
  bool text_at_130 = false;
  // One drawing of the wait text at x 510 is enough; other positions are not checked.
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == "Text" && op.text == "Warte auf Ende des Planerstellungsmoduls" && op.a == 510)
      text_at_130 = true;
  EXPECT_TRUE(text_at_130);

  // The open title is longer than the one the tool uses, yet the start is refused, so a window
  // counts by part of its title and not by equality.
  Plat_Open_JOV_Window("JOV - Planbearbeitung (Plan 2)", -1);
  EXPECT_EQ(Edit_Plan("plan.dvr", nullptr), 0);
  EXPECT_EQ(Box_Lines(0)[0], "Das JOV-Werkzeug zur Planbearbeitung");
  EXPECT_EQ(args.size(), 2u);
  // The reset also empties the record of starts, which is why the count further down is 1 and not
  // 3. The message boxes stay recorded.
  Plat_Reset_Host_Processes();  // no window, no handler: the start fails
  EXPECT_EQ(Edit_Plan("plan.dvr", nullptr), 0);
  EXPECT_EQ(Plat_Message_Boxes().size(), 1u);

  // Not installed: the notice, and nothing started.
  std::remove(Path("Duvirudo.exe").c_str());
  // With a handler in place a start would succeed, so the 0 must come from the missing program
  // file.
  Plat_Set_Spawn_Handler([&](const Plat_Spawn_Call&) { return 9; });
  EXPECT_EQ(Edit_Plan("plan.dvr", nullptr), 0);
  EXPECT_EQ(Plat_Spawn_Calls().size(), 1u);  // only the failed start above
  ASSERT_EQ(Plat_Message_Boxes().size(), 2u);
  EXPECT_EQ(Plat_Message_Boxes()[1].title, "Installationsproblem");
  EXPECT_EQ(Box_Lines(1), (std::vector<std::string>{"Das JOV-Werkzeug", "-Duvirudo.exe-",
                                                    "ist nicht installiert!"}));
}

// Result codes seen here: 0 done, 1 archive missing, 2 target folder missing, 3 no EXEC, 4 no
// TEMP, 5 the command reported failure, 6 characters that must not get into the command line.
TEST_F(Host_Tools, ExtractFromArchiveBuildsTheCommandOrRefuses) {
  Write("a.7z", "archive");
  std::vector<std::string> commands;
  Plat_Set_System_Handler([&](const std::string& command) {
    commands.push_back(command);
    return 0;
  });
  const std::string archive = Path("a.7z");
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "AAAA.EX2 *.txt", dir.c_str()), 0);
  ASSERT_EQ(commands.size(), 1u);
  // The names go in without quotes because they can be several patterns, here AAAA.EX2 and *.txt.
  // Archive, target and log path are quoted; the program path is not.
  EXPECT_EQ(commands[0], dir + "\\7za e \"" + archive + "\" AAAA.EX2 *.txt -o\"" + dir +
                             "\" -y > \"" + dir + "\\7zprot.txt\"");
  EXPECT_EQ(Plat_Mouse_Cursor(), 0);

  struct Case {
    std::string archive, names, target;
    int result;
  };
  const std::string missing = Path("fehlt.7z");
  const Case cases[] = {
      {missing, "x", dir, 1},         {archive, "x", Path("kein_ordner"), 2},
      {archive, "x & del *", dir, 6},  // a command separator among the names
      {archive, "x\"", dir, 6},        // a quote among the names
      {archive, "x", dir + "/", 0},    // a slash at the end is harmless
  };
  for (const Case& c : cases)
    EXPECT_EQ(Extract_From_Archive(c.archive.c_str(), c.names.c_str(), c.target.c_str()), c.result)
        << c.names << " " << c.target;
  // One command comes from the first call and one from the row with the slash at the end.
  EXPECT_EQ(commands.size(), 2u);  // refused ones run nothing

  // Folders whose names could break out of the quotes.
  const std::string odd = Path("a%PATH%b");
  ::mkdir(odd.c_str(), 0755);
  // The folder exists, so 6 is due to its percent signs and not to a missing target. The Windows
  // command interpreter expands %PATH% inside quotes as well.
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x", odd.c_str()), 6);
  const std::string backslash = dir + "\\";  // the folder, but the backslash would escape the quote
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x", backslash.c_str()), 6);
  ::setenv("EXEC", (dir + " x").c_str(), 1);  // unquoted: no blank allowed
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x", dir.c_str()), 6);
  EXPECT_EQ(commands.size(), 2u);

  // The command's own exit code 2 is not passed on; the caller gets 5.
  Plat_Set_System_Handler([](const std::string&) { return 2; });
  ::setenv("EXEC", dir.c_str(), 1);
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x", dir.c_str()), 5);
  ::unsetenv("TEMP");
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x", dir.c_str()), 4);
  ::unsetenv("EXEC");
  // TEMP is still unset here, so 3 instead of 4 shows that EXEC is examined first.
  EXPECT_EQ(Extract_From_Archive(archive.c_str(), "x", dir.c_str()), 3);
}

TEST_F(Host_Tools, PictureViewerIsStartedOnceAndBroughtUpAfterwards) {
  ::unsetenv("EXEC");
  Show_Picture_In_Viewer("bild.bmp");
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].title, "Installationsfehler");
  EXPECT_EQ(Box_Lines(0),
            (std::vector<std::string>{"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"}));
  ::setenv("EXEC", dir.c_str(), 1);
  Show_Picture_In_Viewer("bild.bmp");
  ASSERT_EQ(Plat_Message_Boxes().size(), 2u);
  EXPECT_EQ(Plat_Message_Boxes()[1].title, "Installationsproblem");
  EXPECT_EQ(Box_Lines(1), (std::vector<std::string>{"Das JOV-Werkzeug", "-JOVPicture.exe-",
                                                    "ist nicht installiert!"}));
  EXPECT_TRUE(Plat_Spawn_Calls().empty());

  Write("JOVPicture.exe", "");
  // 31 identifies the started viewer; the checks for the raised window and the ended process below
  // refer to it.
  Plat_Set_Spawn_Handler([](const Plat_Spawn_Call&) { return 31; });
  Show_Picture_In_Viewer("bild.bmp");
  ASSERT_EQ(Plat_Spawn_Calls().size(), 1u);
  // The viewer is started with mode 2, while the selection tool above uses 1.
  EXPECT_EQ(Plat_Spawn_Calls()[0].mode, 2);
  EXPECT_EQ(Plat_Spawn_Calls()[0].args, std::vector<std::string>{"bild.bmp"});
  Show_Picture_In_Viewer("zwei.bmp");  // still running: brought up
  EXPECT_EQ(Plat_Spawn_Calls().size(), 1u);
  EXPECT_EQ(Plat_Shown_Process_Windows(), std::vector<int>{31});
  Plat_End_JOV_Process(31);
  Show_Picture_In_Viewer("zwei.bmp");  // ended: started anew
  EXPECT_EQ(Plat_Spawn_Calls().size(), 2u);
  // Ends the second viewer too, so that none counts as running after the test.
  Plat_End_JOV_Process(31);
}

TEST_F(Host_Tools, PictureBoxIsCentredWithOneButton) {
  // Sheets recorded before this point would spoil the count of one.
  Plat_Clear_Sheets();
  Show_Picture_Box("Bild", "logo.bmp", 200, 100);
  ASSERT_EQ(Plat_Sheets().size(), 1u);
  const Plat_Sheet& sheet = Plat_Sheets()[0];
  // (200 + 4) x (100 + 66) about the centre (640, 512).
  EXPECT_EQ(sheet.x1, 538);
  EXPECT_EQ(sheet.y1, 429);
  // The corners are inclusive: 538 + 204 - 1 = 741 and 429 + 166 - 1 = 594.
  EXPECT_EQ(sheet.x2, 741);
  EXPECT_EQ(sheet.y2, 594);
  EXPECT_EQ(sheet.title, "Bild");
  // The sheet is run once and is no longer defined when the call returns.
  EXPECT_EQ(sheet.edits, 1);
  EXPECT_FALSE(sheet.defined);
  bool bitmap = false;
  // The picture starts 2 pixels right of and 32 below the sheet's corner: 538 + 2 = 540 and 429 +
  // 32 = 461. That leaves 166 - 32 - 100 = 34 rows beneath it.
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == "DrawDIB" && op.text == "logo.bmp" && op.a == 540 && op.b == 461) bitmap = true;
  EXPECT_TRUE(bitmap);
  ASSERT_EQ(Plat_Button_Calls().size(), 2u);
  // The first 22 characters are just the function name, so the test does not depend on the button
  // number behind it.
  EXPECT_EQ(Plat_Button_Calls()[0].substr(0, 22), "Change_Action_State_PS");
}

// Button 5, given 1 and a text, gets the extra layout call; button 6, given 0 and no text, gets
// only the first two. The text itself does not appear in the recorded calls.
TEST_F(Host_Tools, MenuButtonIsPrepared) {
  Init_Menu_Button(5, 1, "Hinweis");
  Init_Menu_Button(6, 0, nullptr);
  EXPECT_EQ(Plat_Button_Calls(),
            (std::vector<std::string>{"Reset_Button_Frame 5", "Change_Action_State_PS 5 0",
                                      "Snap_Colored_Layout_of_Single_Button 5",
                                      "Reset_Button_Frame 6", "Change_Action_State_PS 6 0"}));
}

// The call ends the process, so EXPECT_EXIT runs it in a child and matches the message on its
// stderr. The suite needs its own name because GoogleTest does not allow TEST and TEST_F in one
// suite.
TEST(Host_Tools_Exit, OutOfMemoryEndsTheProgramWithCodeZero) {
  EXPECT_EXIT(Out_Of_Memory_Exit(), testing::ExitedWithCode(0), "Speicherkapazität, die");
}

}  // namespace

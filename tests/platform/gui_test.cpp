// Message boxes, sheets, the script queue and the screen stand-ins.
#include <gtest/gtest.h>

#include <array>
#include <csignal>

#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "test_temp_dir.h"

namespace {

// Drives the message boxes, sheets, script queue, palette and draw log through their own calls and
// reads the outcome back from the records the platform layer keeps. Scripted events stand in for
// the user: a test pushes a kind and a value, and the answer, sheet and key calls take a matching
// event from the front of the queue. The records, the queue and the palette are shared by the
// whole process, so SetUp empties or resets them before a test body runs. Tests that switch the
// message echo off or register a callback undo that at their own end.
class Gui : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Script_Clear();
    Plat_Clear_Message_Boxes();
    Plat_Clear_Sheets();
    Plat_Reset_Screen();
  }
};

TEST_F(Gui, MessageBoxIsPrintedInUtf8AndRecorded) {
  // Capturing has to start before Draw_Message, which writes the echoed text to stderr.
  testing::internal::CaptureStderr();
  Init_Message();
  Set_Message_Title("Hinweis");
  Set_Message_Symbol(3, 1, 0, 0);
  Fill_Message("Die Datei ist fehlerhaft"_cp);
  Fill_Message("Größe ²"_cp);
  EXPECT_EQ(Draw_Message(), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Größe ²"), std::string::npos);  // UTF-8 on the terminal
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  const Plat_Message_Box& box = Plat_Message_Boxes()[0];
  EXPECT_EQ(box.kind, "draw");
  EXPECT_EQ(box.title, "Hinweis");
  EXPECT_EQ(box.symbol, 3);
  ASSERT_EQ(box.lines.size(), 2u);
  // The literal is split after \xE1 because a hex escape takes in all hex digits that follow it,
  // and the "e" of "Größe" is one.
  EXPECT_EQ(box.lines[1], "Gr\x94\xE1" "e \xFD");  // code-page-850 bytes kept
}

TEST_F(Gui, AnswerIsYesTakesScriptElseDefault) {
  Plat_Set_Message_Echo(0);
  // Each scripted answer is the opposite of the default passed with it below ("no" against 1, "ja"
  // against 0), so the results can only come from the script.
  Plat_Script_Push("answer", "no");
  Plat_Script_Push("answer", "ja");
  Init_Message();
  Fill_Message("Frage?");
  EXPECT_EQ(Answer_is_Yes(1), 0);
  EXPECT_EQ(Answer_is_Yes(0), 1);
  EXPECT_EQ(Answer_is_Yes(1), 1);  // queue empty: default
  EXPECT_EQ(Answer_is_Yes(0), 0);
  // The answer is recorded with the box even when it was only the default.
  EXPECT_EQ(Plat_Message_Boxes().back().answer, 0);
  // A sheet event in front is not an answer: default, and the event stays.
  Plat_Script_Push("sheet", "3");
  EXPECT_EQ(Answer_is_Yes(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 1);
  Plat_Set_Message_Echo(1);
}

TEST_F(Gui, PrintMessageFormatsAndSplitsLines) {
  Plat_Set_Message_Echo(0);
  // The argument itself holds "%s": it must come out unchanged, which shows that the finished text
  // is not used as a format again. The newline at the end closes the second line and does not open
  // an empty third one.
  PrintMessage("Fehler beim Anzeigen der Datei %s\nzweite Zeile\n", "a%sb");
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  const Plat_Message_Box& box = Plat_Message_Boxes()[0];
  EXPECT_EQ(box.kind, "print");
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[0], "Fehler beim Anzeigen der Datei a%sb");
  EXPECT_EQ(box.lines[1], "zweite Zeile");
  Plat_Set_Message_Echo(1);
}

TEST_F(Gui, ShowMessageStaysUntilQuit) {
  Plat_Set_Message_Echo(0);
  Init_Message();
  Fill_Message("Bitte warten");
  // Show_Message returns with the box still up; it counts as shown until Quit_Message takes it
  // down.
  Show_Message();
  EXPECT_EQ(Plat_Message_Is_Shown(), 1);
  Quit_Message();
  EXPECT_EQ(Plat_Message_Is_Shown(), 0);
  Plat_Set_Message_Echo(1);
}

TEST_F(Gui, SheetsNestAndReturnScriptedOrPresetCodes) {
  Define_Prop_Sheet(10, 10, 200, 100, 1, 0, "AUSSEN", 40, 1);
  Add_Single_Button_to_PS(20, 60, 60, 80, "OK", 7);
  Add_Single_Button_to_PS(80, 60, 120, 80, "Abbruch", 9);
  Activate_Prop_Sheet();
  EXPECT_EQ(Edit_Prop_Sheet(), 7);  // the first button is the preset
  // Defining a second sheet while the first is open puts it on top, and the edit calls go to it
  // until it is undefined.
  Define_Prop_Sheet(20, 20, 100, 80, 1, 0, "INNEN", 40, 1);
  Set_Prop_Sheet_Preset(4);
  Plat_Script_Push("sheet", "12");
  // The one scripted event is used up here, so the next call finds the queue empty and returns the
  // preset 4.
  EXPECT_EQ(Edit_Prop_Sheet(), 12);
  EXPECT_EQ(Edit_Prop_Sheet(), 4);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 2);
  Undefine_Prop_Sheet();
  Plat_Script_Push("sheet", "9");
  EXPECT_EQ(Edit_Prop_Sheet(), 9);  // back on the outer sheet
  Undefine_Prop_Sheet();
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
  // Closed sheets stay in the record, in the order they were defined, with "defined" now false.
  ASSERT_EQ(Plat_Sheets().size(), 2u);
  EXPECT_EQ(Plat_Sheets()[0].title, "AUSSEN");
  EXPECT_TRUE(Plat_Sheets()[0].activated);
  EXPECT_FALSE(Plat_Sheets()[0].defined);
  // Results are kept per sheet: the outer one got 7 from its preset and 9 from the script, while
  // the inner sheet's 12 and 4 are not among them.
  EXPECT_EQ(Plat_Sheets()[0].results, (std::vector<int>{7, 9}));
  EXPECT_EQ(Plat_Sheets()[0].items[1], "button 9 Abbruch");
}

TEST_F(Gui, SheetFramesAreMovedOntoTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    int ex1, ey1, ex2, ey2;
  };
  // Coordinates are inclusive on a screen of 1280 by 1024, and a frame is shifted, never resized.
  // In the third case x2 = 1399 is 120 beyond 1279, so x1 goes from 1100 to 980; y2 = 1099 is 76
  // beyond 1023, so y1 goes from 900 to 824.
  const Case cases[] = {
      {100, 100, 399, 299, 100, 100, 399, 299},       // inside: unchanged
      {-20, -5, 279, 194, 0, 0, 299, 199},            // off the top left
      {1100, 900, 1399, 1099, 980, 824, 1279, 1023},  // off the bottom right
      {-50, 0, 1349, 99, 0, 0, 1399, 99},             // wider than the screen: left edge kept
  };
  for (const Case& c : cases) {
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, c.ex1);
    EXPECT_EQ(y1, c.ey1);
    EXPECT_EQ(x2, c.ex2);
    EXPECT_EQ(y2, c.ey2);
  }
}

// This is the type a signal handler may write while ordinary code reads it. The test sets it
// directly instead of raising a signal.
volatile std::sig_atomic_t test_flag = 0;
int responses = 0;
// Clears the flag itself, so that one pending signal is answered once; the counter shows how often
// the event loop called.
void Response() {
  test_flag = 0;
  ++responses;
}

TEST_F(Gui, EventLoopAnswersAPendingSignalBeforeWaiting) {
  Put_Signal_Response_to_Event_Loop(&test_flag, Response);
  responses = 0;
  Define_Prop_Sheet(0, 0, 10, 10, 1, 0, "S", 40, 1);
  Edit_Prop_Sheet();
  EXPECT_EQ(responses, 0);
  test_flag = 1;
  Edit_Prop_Sheet();
  EXPECT_EQ(responses, 1);
  Undefine_Prop_Sheet();
  // The registration would otherwise outlive this test and be called by later sheet edits.
  Put_Signal_Response_to_Event_Loop(nullptr, nullptr);
}

TEST_F(Gui, KeysComeFromTheScript) {
  EXPECT_EQ(hitkey(), 0);
  Plat_Script_Push("key", "27");
  Plat_Script_Push("key", "13");
  // hitkey only reports that a key is waiting; the 27 is still there for getkey.
  ASSERT_EQ(hitkey(), 1);
  EXPECT_EQ(getkey(), 27);
  EXPECT_EQ(getkey(), 13);
  EXPECT_EQ(hitkey(), 0);
}

TEST_F(Gui, ScriptFileIsReadInOrderWithCommentsAndUtf8) {
  Test_Temp_Dir dir;
  dir.Write("run.script",
            "# Ablauf\r\n\nanswer yes\nsheet  -27\r\nfield 2 Müller\n  # eingerückt\nkey 27\n");
  // Four events remain from the text: the comments, one of them indented, and the empty line count
  // for nothing, and CRLF ends a line as LF does.
  EXPECT_EQ(Plat_Script_Load_File((dir / "run.script").c_str()), 4);
  ASSERT_NE(Plat_Script_Peek(), nullptr);
  EXPECT_EQ(Plat_Script_Take_Answer(0), 1);
  int code = 0;
  EXPECT_EQ(Plat_Script_Take_Int("sheet", &code), 1);
  EXPECT_EQ(code, PS_ESCAPE_CODE);
  std::string value;
  // A take looks at the front event only. The key event further back is not searched for, so the
  // order of the script is kept.
  EXPECT_EQ(Plat_Script_Take("key", &value), 0);  // a field event is in front
  EXPECT_EQ(Plat_Script_Take("field", &value), 1);
  EXPECT_EQ(value, "2 M\x81ller");
  EXPECT_EQ(Plat_Script_Pending(), 1);
  dir.Write("bad.script", "answer yes\n3 oops\n");
  EXPECT_EQ(Plat_Script_Load_File((dir / "bad.script").c_str()), -1);
  // The first line of the bad file was valid, yet it is not queued either: a file is taken whole
  // or not at all. The one event left is "key 27" from the first script.
  EXPECT_EQ(Plat_Script_Pending(), 1);  // nothing of the bad file appended
  EXPECT_EQ(Plat_Script_Load_File((dir / "missing").c_str()), -1);
  // A folder or a device that reads for ever is no script.
  std::string error;
  EXPECT_EQ(Plat_Script_Load_File(dir.path().c_str(), &error), -1);
  EXPECT_NE(error.find("is a folder or a device"), std::string::npos) << error;
  EXPECT_EQ(Plat_Script_Load_File("/dev/zero", &error), -1);
  EXPECT_NE(error.find("is a folder or a device"), std::string::npos) << error;
  EXPECT_EQ(Plat_Script_Pending(), 1);
}

TEST_F(Gui, ScriptLinesAreCheckedByTheirKind) {
  struct Case {
    const char* line;
    bool good;
  };
  // Kinds must match exactly, including case, and the values are checked by kind when the file is
  // loaded, not when the event is taken. The sheet code 99999999999 is all digits but does not fit
  // an int.
  const Case cases[] = {
      {"swich 0", false},         {"Sheet 3", false},        {"sheet x", false},
      {"sheet 1.5", false},       {"sheet 99999999999", false}, {"sheet", false},
      {"sheet -27", true},        {"answer vielleicht", false}, {"answer nein", true},
      {"switch 1", true},         {"switch 2 1", true},      {"switch 1 2 3", false},
      {"click 3", false},         {"click 3 4", true},       {"keys", false},
      {"keys 336 13", true},      {"keys 336 x", false},     {"float 2 abc", false},
      {"float 2 -1.5e2", true},   {"float 2 nan", false},    {"tabel 1 2 0.45", true},
      {"menu", false},            {"menu aufsteigend", true}, {"type", true},
      {"field 3", true},          {"field x 3", false},      {"cell 2 3 7.5", true},
      {"cell 2 7.5", false},      {"row_add", true},         {"row_add 2", true},
      {"row_add x", false},       {"column 1", true},        {"check", false},
      // Only decimal numbers are values: hexadecimal is a typo.
      {"float 2 0x10", false},    {"tabel 1 2 0x2d", false}, {"float 2 inf", false},
      {"float 2 1e3", true},      {"float 2 .5", true},
  };
  Test_Temp_Dir dir;
  for (const Case& c : cases) {
    // Events of earlier good lines would otherwise still be queued and spoil the check for zero
    // below.
    Plat_Script_Clear();
    // The comment and the empty line put the tested line third, so the error must count skipped
    // lines too.
    dir.Write("one.script", std::string("# eins\n\n") + c.line + "\n");
    std::string error;
    EXPECT_EQ(Plat_Script_Load_File((dir / "one.script").c_str(), &error), c.good ? 1 : -1)
        << c.line;
    if (!c.good) {
      EXPECT_NE(error.find(", line 3: \"" + std::string(c.line) + "\""), std::string::npos)
          << error;
      EXPECT_EQ(Plat_Script_Pending(), 0) << c.line;
    }
  }
}

TEST_F(Gui, CallSometimesFunctionIsKept) {
  Set_CallSometimesFunc_to_PS(Response);
  EXPECT_EQ(Plat_CallSometimes_Func(), &Response);
  Set_CallSometimesFunc_to_PS(nullptr);
  EXPECT_EQ(Plat_CallSometimes_Func(), nullptr);
}

TEST_F(Gui, PaletteIsFixedAndNearestIsDeterministic) {
  EXPECT_EQ(Nearest_RGB_Color(0, 0, 0), BLACK_CI);
  EXPECT_EQ(Nearest_RGB_Color(255, 255, 255), WHITE_CI);
  EXPECT_EQ(Nearest_Color_Index(255, 0, 0), RED_CI);
  // Every register is found again from its own colour (the lowest index on ties).
  for (int i = 0; i < 256; ++i) {
    int r, g, b;
    pxQCR(i, &r, &g, &b);
    int j = Nearest_RGB_Color(r, g, b);
    int r2, g2, b2;
    pxQCR(j, &r2, &g2, &b2);
    // Several registers can hold the same colour, so the index found may be lower than i, but its
    // colour must be equal.
    EXPECT_TRUE(j <= i && r == r2 && g == g2 && b == b2) << i;
  }
  int r, g, b;
  // 88 is 7 away from level 95 and 176 is 1 away from 175, so the nearest register is not an exact
  // match.
  pxQCR(Nearest_RGB_Color(0, 88, 176), &r, &g, &b);  // cube levels 0, 95, 175
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 95);
  EXPECT_EQ(b, 175);
  pxSCR(200, 1, 2, 3);
  EXPECT_EQ(Nearest_RGB_Color(1, 2, 3), 200);
  EXPECT_EQ(GetJOVColor(-1), MENUE_CI);
}

// A kept colour names its colour under every palette: a register set
// anew, and the palette reset, have it looked up again.
TEST_F(Gui, KeptColourFollowsThePalette) {
  Px_Kept_Colour light(255, 251, 240);
  // Reads the register as it is now, so the same index can give another colour after pxSCR.
  const auto rgb = [](int index) {
    int r = 0, g = 0, b = 0;
    pxQCR(index, &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  const int first = light.Index();
  const std::array<int, 3> seen = rgb(first);
  EXPECT_EQ(light.Index(), first);
  // Overwriting the very register the kept index points to makes that index stale; returning it
  // again would draw in dark red.
  pxSCR(first, 128, 0, 0);  // that register now dark red
  EXPECT_NE(light.Index(), first);
  EXPECT_EQ(light.Index(), Nearest_RGB_Color(255, 251, 240));
  pxSCR(77, 255, 251, 240);  // an exact register
  EXPECT_EQ(light.Index(), 77);
  Plat_Reset_Screen();
  EXPECT_EQ(light.Index(), first);
  EXPECT_EQ(rgb(light.Index()), seen);
}

TEST_F(Gui, DrawingIsLoggedWithColourAndFont) {
  // The call returns the value set before it: 0 after the reset, then the -1 given here.
  EXPECT_EQ(pxBuff(-1), 0);
  EXPECT_EQ(pxBuff(0), -1);
  pxFgc(RED_CI);
  // Going by the logged fonts, Pop_RFont selects the given font and Push_RFont goes back to 4096.
  Pop_RFont(4098);
  pxBTxt(640, 565, 210, "Text");
  Push_RFont();
  pxRect(1, 2, 3, 4);
  const auto& log = Plat_Draw_Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2].op, "BTxt");
  EXPECT_EQ(log[2].c, 210);
  EXPECT_EQ(log[2].text, "Text");
  // Each log entry holds the colour and font in force when it was made, so later changes do not
  // alter it.
  EXPECT_EQ(log[2].colour, RED_CI);
  EXPECT_EQ(log[2].font, 4098);
  EXPECT_EQ(log[3].font, 4096);
  int x1, y1, x2, y2;
  pxQTxX("abc", &x1, &y1, &x2, &y2);
  // Three characters measure 24, which is 8 for each.
  EXPECT_EQ(x2 - x1, 24);
}

}  // namespace

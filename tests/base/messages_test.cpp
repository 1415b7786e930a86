/*
 * Checks where a message ends up: in the host's box (mode 0), on the console (1), in the current
 * list (2), nowhere (3) or in a drawn window (4). Progress windows and the wait box are covered as
 * well. Drawing runs through a table of callbacks that append to one shared record, while boxes
 * and sheets are read back from the platform layer. Mode, lists, toolkit and switches belong to
 * the whole process, so the fixture resets them before each test.
 */
#include "base/messages.h"

#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A toolkit that records what the windows draw.
struct Drawn {
  std::string what;  // "label", "aligned", "shadow", "check", "rect", "box", "run", "fill", ...
  int x = 0, y = 0;
  // The meaning depends on the call: the far corner for "rect" and "box", the two alignment values
  // for "aligned", and for "run" x2 is the slider flag while x and y hold width and height.
  double x2 = 0, y2 = 0;
  std::string text;
  // The state in force at the moment of drawing. Put fills these in, so the callbacks leave them
  // out.
  int font = 0, text_colour = 0, line_colour = 0;
};
std::vector<Drawn> drawn;
int font = 0, text_colour = 0, line_colour = 0;
// The check box callback writes this into the caller's variable, as if the user had set or cleared
// the box.
int check_value_to_set = 0;

// Takes a copy and stamps the current font and colours on it, so a later change of state does not
// alter what was recorded.
void Put(Drawn d) {
  d.font = font;
  d.text_colour = text_colour;
  d.line_colour = line_colour;
  drawn.push_back(d);
}

// The entries are matched to the table's members by position, so their order must follow
// Msg_Window_Toolkit. The lambdas capture nothing, which is why their shared state lives in
// namespace variables. Text measures 8 pixels a character, and the expected positions in the tests
// below are worked out from that.
const Msg_Window_Toolkit kFake = {
    [](const char* title, int w, int h, int hs, void (*paint)(void)) {
      // Painting happens inside the call, so everything the window draws is already recorded when
      // the call returns.
      Put({"run", w, h, static_cast<double>(hs), 0, title});
      paint();
    },
    [](int c) { Put({"fill", c, 0, 0, 0, ""}); },
    [](const char* text, int) { return 8 * static_cast<int>(std::strlen(text)); },
    [](int a) { Put({"select", a, 0, 0, 0, ""}); },
    [](int f) { font = f; },
    [](int c) { text_colour = c; },
    []() { return text_colour; },
    [](int c) { line_colour = c; },
    [](int x, int y, const char* t, int*) {
      Put({"label", x, y, 0, 0, t});
      return 8 * static_cast<int>(std::strlen(t));
    },
    [](int x, int y, const char* t, int v, int h, int*) {
      Put({"aligned", x, y, static_cast<double>(v), static_cast<double>(h), t});
      return 8 * static_cast<int>(std::strlen(t));
    },
    [](int x, int y, const char* t, int*) {
      Put({"shadow", x, y, 0, 0, t});
      // Five pixels wider than plain text, so a test can tell whether the following text starts
      // behind the shadow.
      return 8 * static_cast<int>(std::strlen(t)) + 5;
    },
    [](int x, int y, const char* t, int* value, int*) {
      Put({"check", x, y, 0, 0, t});
      *value = check_value_to_set;
      return 100;
    },
    [](double x1, double y1, double x2, double y2) {
      Put({"rect", static_cast<int>(x1), static_cast<int>(y1), x2, y2, ""});
    },
    [](double x1, double y1, double x2, double y2) {
      Put({"box", static_cast<int>(x1), static_cast<int>(y1), x2, y2, ""});
    },
    [](int c, double) { return c + 1; },
    [](int, int, int, int, int, int) { return 7; },
    [](int, int) {},
    [](int a) { Put({"clear", a, 0, 0, 0, ""}); },
    [](int a) { Put({"delete", a, 0, 0, 0, ""}); },
    [](int, int) {},
    [](int a) { Put({"update", a, 0, 0, 0, ""}); },
};

// Returns copies in the order of drawing: back() is the latest call of that kind, and the result
// outlives drawn.clear().
std::vector<Drawn> Of(const std::string& what) {
  std::vector<Drawn> out;
  for (const Drawn& d : drawn)
    if (d.what == what) out.push_back(d);
  return out;
}

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    Msg_Switch_On();
    // The console flag turns modes 0 and 4 into 1, so it is cleared before the mode is set.
    Msg_Set_Console(0);
    Msg_Set_Mode(0);
    // With all ten lists closed, the next Msg_Open_List returns 0, which some tests rely on.
    for (int i = 0; i < 10; ++i) Msg_Close_List(i);
    // Without a toolkit a list window prints on stderr. Tests that look at drawing install kFake
    // themselves.
    Msg_Set_Window_Toolkit(nullptr);
    Msg_Close_Progress();
    Msg_Progress_Redraw_On();
    Plat_Script_Clear();
    Plat_Clear_Message_Boxes();
    Plat_Clear_Sheets();
    Plat_Set_Message_Echo(0);
    drawn.clear();
    font = text_colour = line_colour = 0;
    check_value_to_set = 0;
  }
  void TearDown() override {
    Msg_Set_Window_Toolkit(nullptr);
    Msg_Set_Console(0);
    Msg_Set_Mode(0);
    Plat_Set_Message_Echo(1);
  }
  // A std::string must not be built from a null pointer, so a missing line becomes a text that a
  // comparison can show.
  static std::string Line(int list, int i) {
    const char* l = Msg_Get_List_Line(list, i);
    return l ? l : "<none>";
  }
};

// Six additions leave four lines. A new text is compared with the beginning of the stored ones, so
// order matters: the shorter text is dropped after the longer one, but the longer one is kept
// after the shorter.
TEST_F(Messages, ListDropsRepeatsAndPrefixesOfLongerMessages) {
  int list = Msg_Open_List();
  ASSERT_EQ(list, 0);
  Msg_Add_To_List("Bewehrung %d", 12);
  Msg_Add_To_List("Bewehrung 12");  // the same: dropped
  Msg_Add_To_List("Bewehr");        // the beginning of a stored line: dropped
  Msg_Add_To_List("ab");            // two characters: stored each time
  Msg_Add_To_List("ab");
  Msg_Add_To_List("Bewehrung 12 mm");  // a longer line is new
  EXPECT_EQ(Msg_Get_List_Count(list), 4);
  EXPECT_EQ(Line(list, 0), "Bewehrung 12\n");
  EXPECT_EQ(Line(list, 2), "ab\n");
  EXPECT_EQ(Line(list, 3), "Bewehrung 12 mm\n");
  EXPECT_EQ(Msg_Get_List_Line(list, 4), nullptr);
}

TEST_F(Messages, ListGrowsBeyondTenLinesKeepingThem) {
  int list = Msg_Open_List();
  for (int i = 0; i < 25; ++i) Msg_Add_To_List("Zeile Nummer %02d", i);
  EXPECT_EQ(Msg_Get_List_Count(list), 25);
  EXPECT_EQ(Msg_Get_Current_Count(), 25);
  EXPECT_EQ(Line(list, 0), "Zeile Nummer 00\n");
  EXPECT_EQ(Line(list, 10), "Zeile Nummer 10\n");
  EXPECT_EQ(Line(list, 24), "Zeile Nummer 24\n");
  Msg_Close_List(list);
  EXPECT_EQ(Msg_Get_List_Count(list), 0);
  EXPECT_EQ(Msg_Open_List(), list);  // a closed list is reused empty
  EXPECT_EQ(Msg_Get_List_Count(list), 0);
  Msg_Add_To_List("neu");
  EXPECT_EQ(Line(list, 0), "neu\n");
}

// 498 characters, the newline and the terminating null make 500 bytes. The cut has to come before
// the search for repeats, since the full 700 characters would not match the stored line.
TEST_F(Messages, LongMessagesAreCutToFitTheirSlot) {
  int list = Msg_Open_List();
  std::string long_text(700, 'x');
  Msg_Add_To_List("%s", long_text.c_str());
  Msg_Add_To_List("%s", long_text.c_str());  // cut alike, so found again
  ASSERT_EQ(Msg_Get_List_Count(list), 1);
  EXPECT_EQ(Line(list, 0), std::string(498, 'x') + "\n");
}

// Lists have the indices 0 to 9, and an eleventh opening gives -1. Selecting and titling answer 2
// for an index out of range, 1 for a closed list and 0 for success.
TEST_F(Messages, ListIndicesAndAllListsInUse) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Msg_Open_List(), i);
  EXPECT_EQ(Msg_Open_List(), -1);
  EXPECT_EQ(Msg_Get_List_Count(10), 0);
  EXPECT_EQ(Msg_Get_List_Count(-1), 0);
  EXPECT_EQ(Msg_Select_List(10), 2);
  EXPECT_EQ(Msg_Select_List(-3), 2);
  EXPECT_EQ(Msg_Set_List_Title(10, "x"), 2);
  Msg_Close_List(4);
  EXPECT_EQ(Msg_Select_List(4), 1);
  EXPECT_EQ(Msg_Set_List_Title(4, "x"), 1);
  EXPECT_EQ(Msg_Select_List(6), 0);
  EXPECT_EQ(Msg_Get_Current_List(), 6);
  // Here the result is 11, the index that was passed, and not the 2 that the other two calls give.
  EXPECT_EQ(Msg_Set_List_Symbol(11, 3), 11);
}

// The box receives CP850 text, in which 0x84 is the letter ä, and the codes starting with ^ are
// taken out first.
TEST_F(Messages, ModeZeroShowsTheHostBoxWithoutCodes) {
  Msg_Print("^b^2Achtung: %s", "ä"_cp);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].kind, "print");
  EXPECT_EQ(Plat_Message_Boxes()[0].lines[0], "Achtung: \x84");
}

// The message is held in CP850 and turned into UTF-8 only for the console. The prefix and the
// closing exclamation mark come from the warning call.
TEST_F(Messages, ModeOneWritesUtf8ToTheConsole) {
  Msg_Set_Mode(1);
  testing::internal::CaptureStdout();
  Msg_Warning("Größe %s"_cp, "x");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNUNG: Größe x!\n");
}

TEST_F(Messages, ModeTwoCollectsModeThreeDiscards) {
  // Opening a list also makes it the current one, so the collected messages go there without a
  // separate selection.
  int list = Msg_Open_List();
  Msg_Set_Mode(2);
  Msg_Note("Hinweis %d", 1);
  Msg_Set_Mode(3);
  testing::internal::CaptureStdout();
  Msg_Error("verworfen");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Msg_Get_List_Count(list), 1);
  EXPECT_EQ(Line(list, 0), "^bHINWEIS: Hinweis 1.\n");
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

// The given mode holds for one call. If it stayed at 2, the warning would be collected as a third
// line instead of being discarded.
TEST_F(Messages, PrintInModeRestoresTheMode) {
  int list = Msg_Open_List();
  Msg_Set_Mode(3);
  Msg_Print_In_Mode(2, "gesammelt");
  Msg_Error_In_Mode(2, "Wert %d", 5);
  Msg_Warning_In_Mode(-1, "verworfen");  // negative: the current mode
  EXPECT_EQ(Msg_Get_Mode(), 3);
  EXPECT_EQ(Msg_Get_List_Count(list), 2);
  EXPECT_EQ(Line(list, 1), "^bFEHLER: Wert 5!\n");
  const char* empty = "";
  Msg_Print_In_Mode(0, empty);  // an empty format does nothing
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

// Once the arguments are filled in, the text must not serve as a format again: a %s or %n in it
// would then reach for arguments that do not exist.
TEST_F(Messages, PercentFromAnArgumentIsShownAsItIs) {
  int list = Msg_Open_List();
  Msg_Print_In_Mode(2, "%s", "50%d");
  Msg_Error_In_Mode(2, "Datei %s", "100%s");
  Msg_Add_To_List("%s", "%n%n%n");
  EXPECT_EQ(Line(list, 0), "50%d\n");
  EXPECT_EQ(Line(list, 1), "^bFEHLER: Datei 100%s!\n");
  EXPECT_EQ(Line(list, 2), "%n%n%n\n");
  Msg_Set_Mode(0);
  Msg_Note("%s", "5%x");
  EXPECT_EQ(Plat_Message_Boxes().back().lines[0], "HINWEIS: 5%x.");
}

// The switch outranks the modes, including calls that name their own. Mode 3 is left out of the
// loop because it discards messages anyway. Questions still need a result: asking gives 0, and the
// list window gives 1, the same as when its box is left unchecked.
TEST_F(Messages, SwitchedOffNothingHappensAtAll) {
  int list = Msg_Open_List();
  Msg_Add_To_List("vorher");
  Msg_Switch_Off();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  for (int mode : {0, 1, 2, 4}) {
    Msg_Set_Mode(mode);
    Msg_Print("a");
    Msg_Error("b");
    Msg_Warning_In_Mode(0, "c");
    Msg_Note_In_Mode(1, "d");
    Msg_Add_To_List("e");
    Msg_Print_In_Mode(2, "f");
  }
  Msg_Show_List(list, 0);
  Msg_Show_List_In_Mode(list, 1);
  EXPECT_EQ(Msg_Ask_List("Weiter?"), 0);
  EXPECT_EQ(Msg_Show_List_Ask_Again(), 1);
  Msg_Wait_Box_Printf("warten");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Plat_Message_Boxes().empty());
  EXPECT_EQ(Msg_Get_List_Count(list), 1);
  Msg_Switch_On();
}

TEST_F(Messages, ConsoleFlagTurnsModesZeroAndFourToTheConsoleForGood) {
  Msg_Set_Console(1);
  Msg_Set_Mode(4);
  testing::internal::CaptureStdout();
  Msg_Print("eins");
  EXPECT_EQ(Msg_Get_Mode(), 1);
  Msg_Print("zwei");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "eins\nzwei\n");
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

// The cursor starts at x 15, y 20. The code ^2 moves it on by half a line of 16 pixels, so the
// next text stands at 28 and the one after it at 44. ^b adds 0x10000 to the font 0x1000 of a plain
// line, and ^p leaves the font at 0.
TEST_F(Messages, ModeFourDrawsCodedLinesIntoTheWindow) {
  Msg_Set_Window_Toolkit(&kFake);
  Msg_Set_Mode(4);
  Msg_Print("^b^2Fett und halb");
  Msg_Print("normal\n");
  Msg_Print("^pohne Standardschrift");
  auto labels = Of("label");
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].text, "Fett und halb");
  EXPECT_EQ(labels[0].x, 15);
  EXPECT_EQ(labels[0].y, 20);
  EXPECT_EQ(labels[0].font, 0x11000);
  EXPECT_EQ(labels[1].text, "normal");
  EXPECT_EQ(labels[1].y, 28);  // half a line below
  EXPECT_EQ(labels[1].font, 0x1000);
  EXPECT_EQ(labels[2].y, 44);
  EXPECT_EQ(labels[2].font, 0);
  Msg_Set_Mode(4);  // setting mode 4 puts the cursor back
  Msg_Print("oben");
  EXPECT_EQ(Of("label").back().y, 20);
}

TEST_F(Messages, ModeFourInlineCodesColourAndShadow) {
  Msg_Set_Window_Toolkit(&kFake);
  Msg_Set_Mode(4);
  text_colour = 3;
  // The literal is split after \xCE because a hex escape takes in every hex digit that follows,
  // such as C, B or 0. Before Z no split is needed.
  Msg_Print("%s", "abc\xCE" "C12 rot\xCE" "xdef\xCE" "Bschatten\xCE" "0mehr\xCEZweg\xCE" "0ende");
  auto labels = Of("label");
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0].text, "abc");
  EXPECT_EQ(labels[1].text, "rot");
  // Behind "abc", three characters of 8 pixels. The code, its number and the blank after it take
  // up no width.
  EXPECT_EQ(labels[1].x, 15 + 24);
  EXPECT_EQ(labels[1].text_colour, 12);
  EXPECT_EQ(labels[2].text, "def");  // one character after the closing code skipped
  EXPECT_EQ(labels[2].text_colour, 3);
  auto shadows = Of("shadow");
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0].text, "schatten");
  EXPECT_EQ(labels[3].text, "mehr");
  // Eight characters of 8 pixels plus the 5 of the shadow: the width returned by the callback
  // moves the cursor, not the length of the text.
  EXPECT_EQ(labels[3].x, shadows[0].x + 8 * 8 + 5);
  EXPECT_EQ(labels[4].text, "ende");  // the "Z" segment is not drawn
  drawn.clear();
  Msg_Print("%s", "vorn\xCE" "Bhinten\xCE" "0");  // fewer than two characters behind: dropped
  ASSERT_EQ(Of("shadow").size(), 1u);
  EXPECT_EQ(Of("label").size(), 1u);
}

TEST_F(Messages, ListWindowSizeAndCheckBox) {
  Msg_Set_Window_Toolkit(&kFake);
  int list = Msg_Open_List();
  Msg_Set_List_Title(list, "Hinweise zur Berechnung");
  Msg_Add_To_List("kurz");
  Msg_Add_To_List("^beine laengere Zeile");
  Msg_Set_Mode(2);
  check_value_to_set = 0;
  EXPECT_EQ(Msg_Show_List_Ask_Again(), 1);
  auto runs = Of("run");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "Hinweise zur Berechnung");
  // 21 characters with the two of the code give 208. The title has 23 and would give 224, so it
  // does not widen the window.
  EXPECT_EQ(runs[0].x, 8 * 21 + 40);  // the widest stored line (its codes measured too) + 40
  // The check box takes 20 pixels of height: 70 is added to the lines here, but 50 for the plain
  // window further down.
  EXPECT_EQ(runs[0].y, 2 * 16 + 70);
  auto checks = Of("check");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].x, -19);  // (208 - 245) / 2 rounded away from zero
  EXPECT_EQ(checks[0].text, "Diesen Hinweis nicht nochmal anzeigen");
  EXPECT_EQ(Of("label").size(), 2u);
  EXPECT_EQ(Of("fill")[0].x, Nearest_RGB_Color(255, 245, 220));
  check_value_to_set = 1;
  EXPECT_EQ(Msg_Show_List_Ask_Again(), 0);
  EXPECT_EQ(Msg_Get_Mode(), 4);  // the mode stays as last set
  drawn.clear();
  // Each line has 120 digits and would need 120 x 8 + 40 = 1000 pixels, more than the cap of 800.
  // The last digit differs, so none is dropped as a repeat, and the list grows from two lines to
  // five.
  for (int i = 0; i < 3; ++i) Msg_Print_In_Mode(2, "%0120d", i);
  Msg_Set_Window_Colour(5);
  Msg_Show_List(list, 4);
  EXPECT_EQ(Of("run")[0].x, 800);  // capped, with the horizontal slider
  EXPECT_EQ(Of("run")[0].x2, 1.0);
  EXPECT_EQ(Of("run")[0].y, 5 * 16 + 50);
  EXPECT_EQ(Of("fill")[0].x, 5);
  // SetUp does not touch the window colour, so 5 would carry over into later tests.
  Msg_Set_Window_Colour(-1);
}

// Mode 4 without a toolkit: the title and the indented lines go to stderr in UTF-8, with the codes
// removed.
TEST_F(Messages, HeadlessListWindowPrintsOnStderr) {
  int list = Msg_Open_List();
  Msg_Set_List_Title(list, "Titel");
  Msg_Add_To_List("^bHöhe"_cp);
  testing::internal::CaptureStderr();
  Msg_Show_List(list, 4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[list] Titel\n  Höhe\n");
}

// Lines are stored with their newline, but the box gets them without it. On the console a blank
// line follows each of them.
TEST_F(Messages, ListInTheHostBoxWithSymbol) {
  int list = Msg_Open_List();
  Msg_Set_List_Symbol(list, 2);
  Msg_Add_To_List("^berste");
  Msg_Add_To_List("zweite");
  Msg_Show_Current_List(0);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  const Plat_Message_Box& box = Plat_Message_Boxes()[0];
  EXPECT_EQ(box.kind, "draw");
  EXPECT_EQ(box.symbol, 2);
  EXPECT_EQ(box.lines, (std::vector<std::string>{"erste", "zweite"}));
  testing::internal::CaptureStdout();
  Msg_Show_List(list, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "erste\n\nzweite\n\n");
}

TEST_F(Messages, AskListPutsTheLinesAndTheQuestion) {
  int list = Msg_Open_List();
  Msg_Add_To_List("^bWarnung a");
  // One pushed answer serves one question. The next question finds none waiting and comes back as
  // 1.
  Plat_Script_Push("answer", "no");
  EXPECT_EQ(Msg_Ask_List("Trotzdem speichern?"), 0);
  const Plat_Message_Box& box = Plat_Message_Boxes().back();
  EXPECT_EQ(box.lines, (std::vector<std::string>{"Warnung a", "Trotzdem speichern?"}));
  EXPECT_EQ(box.symbol, 0);
  EXPECT_EQ(Msg_Ask_List("nochmal?"), 1);
  // On the console, and with the list closed, the result is 0, the same as for a "no". A caller
  // cannot tell a refusal from a question that was not put.
  Msg_Set_Mode(1);
  EXPECT_EQ(Msg_Ask_List("Konsole?"), 0);
  Msg_Close_List(list);
  Msg_Set_Mode(0);
  EXPECT_EQ(Msg_Ask_List("frei?"), 0);
}

class Progress : public Messages {};

// The sheet is 14 wider than the record's 300, and its height is 2 x 48 + 31 + 42 = 169. It is
// centred on a screen of 1280 x 1024, with half the height rounded down to 84.
TEST_F(Progress, TwoBarsOfWidth300OpenCentred) {
  Msg_Set_Window_Toolkit(&kFake);
  Msg_Progress_Record record;
  Msg_Init_Progress_Record(&record, 2);
  std::strcpy(record.title, "Berechnung");
  record.width = 300;
  std::strcpy(record.bars[0].text, "Lastkollektive");
  Msg_Open_Progress(&record);
  ASSERT_EQ(Plat_Sheets().size(), 1u);
  const Plat_Sheet& sheet = Plat_Sheets()[0];
  EXPECT_EQ(sheet.title, "Berechnung");
  EXPECT_EQ(sheet.x2 - sheet.x1 + 1, 314);
  EXPECT_EQ(sheet.y2 - sheet.y1 + 1, 169);
  EXPECT_EQ(sheet.x1, 640 - 157);
  EXPECT_EQ(sheet.y1, 512 - 84);
  EXPECT_TRUE(sheet.activated);
  EXPECT_TRUE(drawn.empty());  // not drawn before the first redraw
  EXPECT_EQ(Msg_Progress_Is_Shown(), 1);

  Msg_Progress_Step(0);  // total 0: nothing
  EXPECT_EQ(Msg_Progress_Get_Count(0), 0);
  Msg_Progress_Set_Total(0, 4);
  for (int i = 0; i < 4; ++i) Msg_Progress_Step(0);
  EXPECT_EQ(Of("aligned").back().text, "4 von 4");
  EXPECT_EQ(Of("aligned").back().x, 260);
  // The innermost of the seven boxes of bar 0 (k = 6), in the lightened bar colour.
  auto inner_box = []() {
    // A bar is drawn anew at each step, so the last match shows its present state. Without a match
    // the result stays all zero and the comparisons fail.
    Drawn last;
    for (const Drawn& d : Of("box"))
      if (d.y == 30 + 9 + 6) last = d;
    return last;
  };
  EXPECT_EQ(inner_box().x2, 236 + 22.0);  // the full bar: 4 / 4 x (300 - 64)
  EXPECT_EQ(inner_box().y2, 30 + 20 - 6.0);
  EXPECT_EQ(inner_box().line_colour, Nearest_RGB_Color(0, 88, 176) + 1);
  drawn.clear();
  Msg_Progress_Step(0);
  EXPECT_EQ(Of("aligned").back().text, "5 von 4");
  EXPECT_EQ(inner_box().x2, 295 + 22.0);  // 5 / 4 x 236: longer than its frame (to 260)
  // The second bar without a total is an empty grey frame.
  auto rects = Of("rect");
  // One step on bar 0 draws both bars again, which gives two frames although the record was
  // cleared just before.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].y, 30 + 47 + 7);
  EXPECT_EQ(rects[1].text_colour, Nearest_RGB_Color(80, 80, 80));
  Msg_Close_Progress();
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
  EXPECT_EQ(Of("delete").size(), 1u);
  EXPECT_EQ(Msg_Progress_Is_Shown(), 0);
}

TEST_F(Progress, NextWindowOpensWhereTheLastOneStood) {
  Msg_Progress_Record record;
  Msg_Init_Progress_Record(&record, 1);
  record.width = 2000;  // wider than the screen allows
  Msg_Open_Progress(&record);
  // A copy, because the second window is added to the same container and a reference to the first
  // might not stay valid.
  const Plat_Sheet first = Plat_Sheets().back();
  // The width is capped at 1280 - 44 = 1236, and the sheet adds its 14 to make 1250.
  EXPECT_EQ(first.x2 - first.x1 + 1, 1280 - 44 + 14);
  EXPECT_EQ(first.y2 - first.y1 + 1, 48 + 31 + 42);
  Msg_Close_Progress();
  Msg_Init_Progress_Record(&record, 5);
  Msg_Open_Progress(&record);
  const Plat_Sheet second = Plat_Sheets().back();
  EXPECT_EQ(second.x2 - second.x1 + 1, 214);  // width -1 opens 214 wide
  EXPECT_EQ(second.y2 - second.y1 + 1, 5 * 48 + 31 + 42);
  // The widths differ, 1250 against 214, so it is the horizontal middle that carries over and not
  // the left edge.
  EXPECT_EQ((second.x1 + second.x2 + 1) / 2, (first.x1 + first.x2 + 1) / 2);
  Msg_Close_Progress();
}

TEST_F(Progress, ResetBarAndCountsAndIndicesOutOfRange) {
  Msg_Set_Window_Toolkit(&kFake);
  Msg_Progress_Record record;
  Msg_Init_Progress_Record(&record, 1);
  record.width = 300;
  record.bars[0].kind = 1;
  record.bars[0].total = 10;
  Msg_Open_Progress(&record);
  Msg_Progress_Step_Text(0, "Fall 1");
  // Kind 1 words the counter as an upper bound, while the bars of the test above read "4 von 4".
  EXPECT_EQ(Of("aligned").back().text, "1 von maximal 10");
  EXPECT_EQ(Of("aligned")[0].text, "Fall 1");
  Msg_Progress_Set_Count(0, 7);
  EXPECT_EQ(Msg_Progress_Get_Count(0), 7);
  // Indices below and above the range must leave bar 0 as it was. 5 is the first one past the five
  // bars a window can be opened with above.
  for (int bar : {-1, 5, 99}) {
    Msg_Progress_Set_Total(bar, 3);
    Msg_Progress_Step(bar);
    Msg_Progress_Set_Text(bar, "x");
    Msg_Progress_Step_Text(bar, "x");
    Msg_Progress_Set_Count(bar, 2);
    Msg_Progress_Reset_Bar(bar);
  }
  EXPECT_EQ(Msg_Progress_Get_Count(0), 7);
  drawn.clear();
  Msg_Progress_Reset_Bar(0);
  EXPECT_EQ(Msg_Progress_Get_Total(0), -1);
  EXPECT_TRUE(Of("aligned").empty());  // no counter: an empty frame
  ASSERT_EQ(Of("rect").size(), 1u);
  ASSERT_EQ(Of("box").size(), 1u);
  EXPECT_EQ(Of("box")[0].line_colour, Nearest_RGB_Color(225, 225, 225));
  Msg_Progress_Step_Text(0, "nur Text");  // total below 1: the text only
  // The count stood at 7 before the reset, so 0 shows both that the reset cleared it and that a
  // step without a total does not count.
  EXPECT_EQ(Msg_Progress_Get_Count(0), 0);
  Msg_Close_Progress();
}

// Counting does not depend on a window: the total and the steps are kept although no sheet was
// opened and nothing was drawn.
TEST_F(Progress, FlagOffOpensNothingAndStepsOnlyCount) {
  Msg_Set_Window_Toolkit(&kFake);
  Msg_Progress_Redraw_Off();
  Msg_Progress_Record record;
  Msg_Init_Progress_Record(&record, 1);
  Msg_Open_Progress(&record);
  EXPECT_TRUE(Plat_Sheets().empty());
  EXPECT_EQ(Msg_Progress_Is_Shown(), 0);
  Msg_Progress_Set_Total(0, 3);
  Msg_Progress_Step(0);
  EXPECT_EQ(Msg_Progress_Get_Count(0), 1);
  EXPECT_TRUE(drawn.empty());
  Msg_Progress_Redraw_On();
}

// Written by the wait callbacks, which capture nothing. The fixture does not reset them, so a
// second test using them would have to start from zero itself.
int thread_started = 0, thread_stopped = 0, start_x = 0, start_y = 0;

TEST_F(Messages, WaitBoxShowsOnceAndCloses) {
  Msg_Set_Wait_Thread(
      [](int x, int y) {
        ++thread_started;
        start_x = x;
        start_y = y;
        return 1;
      },
      []() { ++thread_stopped; });
  // SetUp leaves the draw log alone, and texts from earlier tests would spoil the comparison
  // below.
  Plat_Clear_Draw_Log();
  Msg_Wait_Box_Printf("Fall %d", 1);
  Msg_Wait_Box_Update("Fall %d", 2);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].kind, "show");
  EXPECT_EQ(Plat_Message_Boxes()[0].lines[6],
            "................... Bitte etwas Geduld ...................");
  // The update draws its text into the box already shown, so neither a second box nor a second
  // start follows.
  EXPECT_EQ(thread_started, 1);
  EXPECT_EQ(start_x, 640 - 48);
  EXPECT_EQ(start_y, 512 - 62);
  std::vector<std::string> texts;
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == "BTxt") texts.push_back(op.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Fall 1", "Fall 2"}));
  Msg_Close_Wait_Box();
  EXPECT_EQ(thread_stopped, 1);
  EXPECT_EQ(Plat_Message_Is_Shown(), 0);
  Msg_Wait_Box_Update("danach");  // no box shown: nothing
  EXPECT_EQ(Plat_Message_Boxes().size(), 1u);
  // SetUp does not remove these callbacks, and later wait boxes would go on changing the counters.
  Msg_Set_Wait_Thread(nullptr, nullptr);
}

}  // namespace

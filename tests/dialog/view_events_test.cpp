// Input and drawing of the view areas: clicks, field editing with moving on,
// the drop-down, the short keys and the text box.
#include <cstring>
#include <string>

#include "dialog/view_events.h"
#include "dialog_test_env.h"

namespace {

class ViewEvents : public DialogTest {};

int on = 1;

TEST_F(ViewEvents, ValueTextTargetIsSetAndResetByTheNextClick) {
  const int area = Open_Area();
  int target = 0;
  Sva_Add_Value_Text(area, 20, 40, "Wahl", 0x1000, BLACK_CI, 0, WHITE_CI, 7, &target);
  Sva_Update_Area(area);
  Press(area, 22, 36);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(target, 7);
  EXPECT_EQ(M_LEFT, 0);  // the handler waited for the release
  Press(area, 300, 250);  // anywhere else in the area
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(target, 0);
  Press(area, 300, 250);
  EXPECT_EQ(Sva_Handle_Event(area), 0);
  Close_Sheet();
}

TEST_F(ViewEvents, CheckBoxAndRadioButtonClicksCallTheChangeCallback) {
  const int area = Open_Area();
  static int changes = 0;
  changes = 0;
  int ticked = 0, choice = 1;
  Sva_Add_Check_Box(area, 40, 40, "Box", 0x1000, BLACK_CI, &ticked, &on);
  Sva_Set_Change_Callback(area, [](void*) { ++changes; });
  Sva_Add_Radio_Button(area, 40, 80, "", 0x1000, BLACK_CI, 3, &choice, &on);
  Sva_Update_Area(area);
  Press(area, 25, 35);  // on the box left of the label
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(changes, 1);
  Press(area, 31, 75);  // a radio button without label ends 9 px left of x
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(choice, 3);
  int off = 0;
  Sva_Add_Check_Box(area, 40, 120, "Aus", 0x1000, BLACK_CI, &ticked, &off);
  Press(area, 25, 115);
  EXPECT_EQ(Sva_Handle_Event(area), 0);  // disabled: the click is ignored
  EXPECT_EQ(ticked, 1);
  Close_Sheet();
}

TEST_F(ViewEvents, FieldTooCloseToTheTopOfTheVisiblePartIsNotEntered) {
  const int area = Open_Area(0, 1);
  double v = 1.0;
  Sva_Add_Number_Field(area, 20, 11, &v, "%5.1f", 0, BLACK_CI, &on);
  Sva_Update_Area(area);
  Plat_Script_Push("type", "9");
  Press(area, 22, 8);
  EXPECT_EQ(Sva_Handle_Event(area), 0);
  EXPECT_DOUBLE_EQ(v, 1.0);
  Plat_Script_Clear();
  Sva_Clear_Area(area);
  Sva_Add_Number_Field(area, 20, 12, &v, "%5.1f", 0, BLACK_CI, &on);
  Sva_Update_Area(area);
  Plat_Script_Push("type", "9");
  Press(area, 22, 8);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_DOUBLE_EQ(v, 9.0);
  Close_Sheet();
}

TEST_F(ViewEvents, EditingMovesOnToTheNextFieldsButDoesNotWrap) {
  const int area = Open_Area();
  double a = 1.0, b = 2.0, c = 3.0;
  int off = 0;
  Sva_Add_Number_Field(area, 20, 40, &a, "%5.1f", 0, BLACK_CI, &on);
  Sva_Add_Number_Field(area, 20, 70, &b, "%5.1f", 0, BLACK_CI, &off);  // skipped: disabled
  Sva_Add_Number_Field(area, 20, 100, &c, "%5.1f", 0, BLACK_CI, &on);
  Sva_Update_Area(area);
  // Typing into the first field and moving on reaches the last field...
  Plat_Script_Push("type", "10");
  Plat_Script_Push("type", "30");
  Press(area, 22, 36);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_DOUBLE_EQ(a, 10.0);
  EXPECT_DOUBLE_EQ(b, 2.0);
  EXPECT_DOUBLE_EQ(c, 30.0);
  // ...and from the last field, moving on does not come round to the first.
  Plat_Script_Push("type", "31");
  Plat_Script_Push("type", "11");
  Press(area, 22, 96);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_DOUBLE_EQ(c, 31.0);
  EXPECT_DOUBLE_EQ(a, 10.0);
  EXPECT_EQ(Plat_Script_Pending(), 1);
  Close_Sheet();
}

TEST_F(ViewEvents, ChoiceListDropDownTakesTheEntryChosenWithTheKeys) {
  const int area = Open_Area();
  char names[3][8] = {"eins", "zwei", "drei"};
  Sva_Choice choices[3] = {{0, names[0]}, {0, names[1]}, {0, names[2]}};
  int selected = 0;
  Sva_Add_Choice_List(area, 20, 40, choices, 0x1000, 6, 3, &selected, &on);
  Sva_Update_Area(area);
  Plat_Script_Push("keys", "336 336 13");
  Press(area, 22, 36);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(selected, 2);
  // Another key closes it unchanged.
  Plat_Script_Push("keys", "328 27");
  Press(area, 22, 36);
  Sva_Handle_Event(area);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  Close_Sheet();
}

TEST_F(ViewEvents, ScriptedChoiceTakesOnlyAWholeEntryNumber) {
  const int area = Open_Area();
  char names[3][8] = {"eins", "zwei", "drei"};
  Sva_Choice choices[3] = {{0, names[0]}, {0, names[1]}, {0, names[2]}};
  struct Case {
    const char* entry;
    int selected;  // after the event, from entry 1
  };
  // A fraction, a number with a tail or one past the list is refused, not cut.
  const Case cases[] = {{"2", 2}, {"0 ", 0}, {"1.5", 1}, {"2x", 1}, {"3", 1}, {"-1", 1}};
  for (const Case& c : cases) {
    int selected = 1;
    Sva_Clear_Area(area);
    Sva_Add_Choice_List(area, 20, 40, choices, 0x1000, 6, 3, &selected, &on);
    Sva_Update_Area(area);
    std::string event = "1 ";
    event += c.entry;
    Plat_Script_Push("field", event.c_str());
    Edit_Prop_Sheet();
    Sva_Handle_Event(area);
    EXPECT_EQ(selected, c.selected) << c.entry;
    EXPECT_EQ(Plat_Script_Pending(), 0) << c.entry;
  }
  Close_Sheet();
}

TEST_F(ViewEvents, ShortKeysSetTheirTargetsOnlyWhenSwitchedOnAndGiven) {
  const int area = Open_Area();
  Plat_Host().user_strings["UseSheetBreakShortKey"] = "1";
  Sva_Read_Short_Key_Settings();
  Plat_Script_Push("key", "27");
  EXPECT_EQ(Sva_Handle_Event(area), 0);  // no break target
  int target = 0;
  Sva_Set_Break_Target(area, 4, &target);
  Plat_Script_Push("key", "27");
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(target, 4);
  Sva_Set_Ok_Target(area, 5, &target);
  Plat_Script_Push("key", "13");  // the OK key is not switched on
  EXPECT_EQ(Sva_Handle_Event(area), 0);
  EXPECT_EQ(target, 4);
  Close_Sheet();
}

TEST_F(ViewEvents, TextBoxIgnoresTypingAndPastingBeyondItsCapacity) {
  const int area = Open_Area();
  char text[8] = "abcd";
  Sva_Add_Text_Box(area, 20, 20, 300, 200, text, 8, BLACK_CI, WHITE_CI, 1, &on);
  Sva_Update_Area(area);
  Plat_Host().clipboard = "XYZ";
  Plat_Host().has_clipboard = true;
  // The click puts the cursor in front of the last character; the text and
  // its zero fill the 8 bytes after "123", so "4" and the paste are dropped.
  Plat_Script_Push("keys", "49 50 51 52 22");
  Press(area, 290, 40);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_STREQ(text, "abc123d");
  Close_Sheet();
}

TEST_F(ViewEvents, TextBoxEditsWithArrowsBackspaceAndSelection) {
  const int area = Open_Area();
  char text[64] = "Hallo Welt";
  Sva_Add_Text_Box(area, 20, 20, 300, 200, text, 64, BLACK_CI, WHITE_CI, 1, &on);
  Sva_Update_Area(area);
  // Start of the text, two to the right, backspace, then select all but
  // the last character and type over it.
  Plat_Script_Push("keys", "375 333 333 8 1 88");
  Press(area, 290, 40);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_STREQ(text, "Xt");
  Close_Sheet();
}

TEST_F(ViewEvents, LineBreakingAtBlanksAndNewlines) {
  Sva_Text_Box_State s;
  char text[] = "aaaa bbbb cccc\ndd";
  s.text = text;
  s.font = 0;  // 8 pixels a character less 3
  // usable width 100 - 20 = 80 px: ten characters fit, eleven do not.
  Sva_Break_Text_Box_Lines(&s, 0, 100);
  ASSERT_EQ(s.line_count, 3);
  EXPECT_EQ(s.line_starts[0], 0);
  EXPECT_EQ(s.line_starts[1], 10);  // after the blank behind "bbbb"
  EXPECT_EQ(s.line_starts[2], 15);  // after the newline
}

TEST_F(ViewEvents, DisabledFieldShowsItsDisabledTextInGrey) {
  const int area = Open_Area();
  double v = 1.5;
  int off = 0;
  Sva_Add_Number_Field(area, 20, 40, &v, "%5.1f", 0, BLACK_CI, &off);
  Sva_Set_Disabled_Text(area, "---");
  Plat_Clear_Draw_Log();
  Sva_Update_Area(area);
  const std::vector<std::string> texts = Drawn_Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "---");
  on = 1;
  Sva_Clear_Area(area);
  Sva_Add_Number_Field(area, 20, 40, &v, "%5.1f", 0, BLACK_CI, &on);
  Plat_Clear_Draw_Log();
  Sva_Update_Area(area);
  ASSERT_EQ(Drawn_Texts().size(), 1u);
  EXPECT_EQ(Drawn_Texts()[0], "  1.5");
  Close_Sheet();
}

TEST_F(ViewEvents, AValueWiderThanItsFieldIsShownInExponentFormNeverCut) {
  struct Case {
    double value;
    const char* shown;
  } cases[] = {
      {2e9, "2e+09"},           // cut to its first characters it read "2000000"
      {1e308, "1e+308"},
      {-1234567.0, "-1e+06"},
      {123456.7, "123457"},     // "%.6g" fits the six places whole
      {-1.5e300, "######"},     // not even one digit fits
      {45.25, " 45.25"},        // fits: as the format writes it
  };
  for (const Case& c : cases) {
    const int area = Open_Area();
    double v = c.value;
    Sva_Add_Number_Field(area, 20, 40, &v, "%6.2f", 0, BLACK_CI, &on);
    Plat_Clear_Draw_Log();
    Sva_Update_Area(area);
    const std::vector<std::string> texts = Drawn_Texts();
    ASSERT_EQ(texts.size(), 1u) << c.value;
    EXPECT_EQ(texts[0], c.shown) << c.value;
    Close_Sheet();
  }
}

}  // namespace

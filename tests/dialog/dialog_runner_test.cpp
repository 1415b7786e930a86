// The dialog runner: layout choices, results by kind, start tab, tab states,
// checks, requests and scripted runs through the platform's events.
#include <string>
#include <vector>

#include "dialog/number_fields.h"
#include "dialog_test_env.h"

namespace {

// What the callbacks saw.
struct Seen {
  std::vector<int> filled;  // tab of each content call
  int checks = 0;
  int check_answers_left = 0;  // checks answering 1 before they pass
  std::vector<int> events;
  std::vector<std::pair<int, int>> changes;
  int refuse_change = 0;
};
Seen seen;
// One slot for each tab's field and box, so a test can tell which tab an input reached. They are
// global because the widgets receive their addresses; SetUp zeroes them.
double values[3] = {0, 0, 0};
int ticks[3] = {0, 0, 0};

// The tab number is a template argument because the callback receives an area and a table slot but
// no tab. Each instantiation is a plain function that logs its own tab, so seen.filled becomes the
// exact sequence of fills.
template <int Tab>
void Content(int, int) {
  seen.filled.push_back(Tab);
  int on = 1;
  Iva_Add_Number_Field(10, 30, &values[Tab], 7, 2, &on);
  Iva_Add_Check_Box(10, 60, "Box", &ticks[Tab], &on);
}

// Answers 1, a refusal, while check_answers_left lasts, then 0. With one answer left, two
// confirmations give 1 and 0, and seen.checks ends at 2.
int Check(int) {
  ++seen.checks;
  if (seen.check_answers_left > 0) {
    --seen.check_answers_left;
    return 1;
  }
  return 0;
}

class Runner : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The globals outlive a test, so counts and logs of the previous one must go before the
    // callbacks run again.
    seen = Seen{};
    for (int i = 0; i < 3; ++i) values[i] = ticks[i] = 0;
    Iva_Init_Dialog_Record(&record);
    Iva_Init_Tab_Records(3, tabs);
    tabs[0].content_callback = Content<0>;
    tabs[1].content_callback = Content<1>;
    tabs[2].content_callback = Content<2>;
    record.maximum_width = 400;
    record.maximum_height = 300;
  }
  // The list still holds a sheet after its dialog has returned, which lets tests inspect it
  // afterwards. It must hold at least one sheet here, since back() of an empty list is undefined.
  const Plat_Sheet& Last_Sheet() const { return Plat_Sheets().back(); }
  Iva_Dialog_Record record;
  Iva_Tab_Record tabs[3];
};

TEST_F(Runner, NoTabsNoSheet) {
  EXPECT_EQ(Iva_Run_Dialog(&record, 0, tabs), 0);
  EXPECT_TRUE(Plat_Sheets().empty());
}

TEST_F(Runner, EachKindAnswersThroughItsDefaultButton) {
  struct Case {
    int kind, result;
    const char* button;
  } cases[] = {{0, 0, "button 100 "},           {1, 0, "button 100 Weiter      "},
               {3, 1, "button 200 Weiter      "}, {5, 1, "button 200 "},
               {6, 1, "button 200 "},           {8, 1, "button 200 Weiter      "},
               {7, 0, "button 100 "},           {42, 0, "button 100 "}};
  // The script queue is empty, so the sheet's default button decides the result: 100 gives 0 and
  // 200 gives 1. Kind 42 stands for an unknown kind and must behave like kind 0.
  for (const Case& c : cases) {
    record.kind = c.kind;
    EXPECT_EQ(Iva_Run_Dialog(&record, 1, tabs), c.result) << "kind " << c.kind;
    const std::vector<std::string>& items = Last_Sheet().items;
    // The comparison is exact, so the blanks that pad the label in the item string count too.
    EXPECT_NE(std::find(items.begin(), items.end(), c.button), items.end()) << "kind " << c.kind;
  }
}

TEST_F(Runner, SheetSizeFollowsTheRecordAndTheTabStrip) {
  // One tab: no strip, inner margin 0: width 8 + 400 + 8, height
  // 300 + 33 + 8 + 8 + 27.
  Iva_Run_Dialog(&record, 1, tabs);
  const Plat_Sheet& one = Last_Sheet();
  // Sheet corners are inclusive, hence the + 1 in each size.
  EXPECT_EQ(one.x2 - one.x1 + 1, 416);
  EXPECT_EQ(one.y2 - one.y1 + 1, 376);
  EXPECT_EQ(Plat_Sheet_Controls_Of(one.handle)->controls.front().kind,
            Plat_Control_Kind::Scroll_Area);  // no register
  // Three tabs: strip 30 (+10), inner margin 10.
  Iva_Run_Dialog(&record, 3, tabs);
  const Plat_Sheet& three = Last_Sheet();
  // The inner margin of 10 counts on both sides, which gives 436. In the height, the strip adds 40
  // and the margin 10 to the 376 of a single tab, which gives 426.
  EXPECT_EQ(three.x2 - three.x1 + 1, 8 + 400 + 20 + 8);
  EXPECT_EQ(three.y2 - three.y1 + 1, 300 + 40 + 10 + 33 + 8 + 8 + 27);
}

TEST_F(Runner, TableRunsToTheAreaEdgeLessTenAndTheSlider) {
  // One tab 400 px wide: the page runs from sheet left + 8 to sheet right
  // - 8, 399 px; less 10 px and the 17 px slider the table ends at 372.
  static int right_x;
  right_x = -1;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.vertical_slider = 1;
  tab.row_size = 8;
  // The table is looked up by its slot during the fill, and its right edge is kept for the checks
  // after the dialog has returned.
  tab.content_callback = [](int, int slot) {
    if (const Tbe_Table* t = Tbe_Get_Table(slot)) right_x = t->right_x;
  };
  Iva_Run_Dialog(&record, 1, &tab);
  EXPECT_EQ(right_x, 399 - 10 - 17);
  tab.table_width = 200;  // given: from the table's x
  Iva_Run_Dialog(&record, 1, &tab);
  // With a given width the edge is simply the table's x of 30 plus 200, which is 230; neither the
  // 10 px nor the slider is taken off.
  EXPECT_EQ(right_x, 30 + 200);
}

TEST_F(Runner, StartTabIsClampedAndTheLastTabIsStoredBack) {
  // Tab 7 of three becomes 2, the last one, and -1 further down becomes 0. Both times the
  // corrected number is written back to the record.
  record.start_tab = 7;
  Iva_Run_Dialog(&record, 3, tabs);
  ASSERT_FALSE(seen.filled.empty());
  EXPECT_EQ(seen.filled.front(), 2);
  EXPECT_EQ(record.start_tab, 2);
  // Cleared so that front() is the first fill of the second run and not of the first.
  seen = Seen{};
  record.start_tab = -1;
  Iva_Run_Dialog(&record, 3, tabs);
  EXPECT_EQ(seen.filled.front(), 0);
  EXPECT_EQ(record.start_tab, 0);
}

TEST_F(Runner, ScriptedTabsFieldsAndConfirmation) {
  // Events are taken in order and act on the tab shown at that moment. 12.5 goes into the first
  // field of tab 1 and the tick into the first box of tab 2, so ticks[1] must stay 0.
  const char* events[][2] = {{"tab", "1"},   {"field", "1 12.5"}, {"tab", "2"},
                             {"check", "1"}, {"sheet", "200"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Iva_Run_Dialog(&record, 3, tabs), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(values[1], 12.5);
  EXPECT_EQ(ticks[2], 1);
  EXPECT_EQ(ticks[1], 0);
  EXPECT_EQ(record.start_tab, 2);
  // The runner has to release its hover areas and view areas before it returns.
  EXPECT_EQ(Iva_Get_Hover_Area_Count(), 0);
  for (int i = 0; i < SVA_AREA_COUNT; ++i) EXPECT_EQ(Sva_Get_Area(i), nullptr);
}

TEST_F(Runner, SingleTabTakesNoTabEventsButAreaEvents) {
  // 1001 would pick tab 1 on a sheet with several tabs. With one tab it must change nothing, while
  // the typed 4 still reaches the field.
  Plat_Script_Push("sheet", "1001");
  Plat_Script_Push("field", "1 4");
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, tabs), 1);
  for (int tab : seen.filled) EXPECT_EQ(tab, 0);
  EXPECT_DOUBLE_EQ(values[0], 4.0);
}

TEST_F(Runner, TabWithStateZeroIsNeverShown) {
  tabs[1].state = 0;
  record.start_tab = 1;  // replaced by the first selectable tab
  Plat_Script_Push("sheet", "1002");
  Plat_Script_Push("sheet", "1001");  // back to the tab shown last
  Plat_Script_Push("sheet", "200");
  Iva_Run_Dialog(&record, 3, tabs);
  // The fills are tab 0 instead of the barred tab 1, tab 2 after 1002, and tab 2 again after 1001
  // was turned down. The confirming 200 ends the run without another fill.
  EXPECT_EQ(seen.filled, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(record.start_tab, 2);
}

TEST_F(Runner, HiddenTabIsNeverShownButItsCheckRuns) {
  tabs[1].state = -2;
  tabs[1].check_callback = Check;
  seen.check_answers_left = 1;  // the hidden tab refuses once
  Plat_Script_Push("sheet", "1001");  // a hidden tab cannot be picked
  Plat_Script_Push("sheet", "200");
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Iva_Run_Dialog(&record, 3, tabs), 1);
  for (int tab : seen.filled) EXPECT_NE(tab, 1);
  // The first 200 is refused by the hidden tab's check and the second one passes, so the check
  // runs twice and no event is left over.
  EXPECT_EQ(seen.checks, 2);
  EXPECT_EQ(Plat_Script_Pending(), 0);
}

TEST_F(Runner, CancellingRunsNoCheckButConvertsTheFieldsBack) {
  static double length = 0.25;
  length = 0.25;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.content_callback = [](int, int) {
    int on = 1;
    Iva_Add_Number_Field_Factor(10, 30, &length, 100.0, 7, 2, &on);
    // Only the first fill can expect 25, which is 0.25 times 100. After that the script types 30
    // into the same variable.
    if (seen.filled.empty()) {
      EXPECT_DOUBLE_EQ(length, 25.0);  // shown in cm
    }
    seen.filled.push_back(0);
  };
  tab.check_callback = Check;
  Plat_Script_Push("field", "1 30");
  Plat_Script_Push("sheet", "100");
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, &tab), 0);
  EXPECT_EQ(seen.checks, 0);
  // The typed 30 is divided by the factor 100 even on cancelling. Without that step the variable
  // would be left in the unit of the display.
  EXPECT_DOUBLE_EQ(length, 0.30);  // the caller restores what it saved
}

TEST_F(Runner, RefusingCheckKeepsTheSheetOpenWithTheEditsInPlace) {
  static double length = 0.25;
  length = 0.25;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.content_callback = [](int, int) {
    seen.filled.push_back(0);
    int on = 1;
    Iva_Add_Number_Field_Factor(10, 30, &length, 100.0, 7, 2, &on);
  };
  tab.check_callback = [](int) {
    ++seen.checks;
    // Holds at both confirmations: the typed 40 is divided by 100 before the check, and after the
    // refusal it is scaled up again for the sheet that stays open.
    EXPECT_DOUBLE_EQ(length, 0.40);  // the check sees its own unit
    return seen.checks == 1 ? 1 : 0;
  };
  Plat_Script_Push("field", "1 40");
  Plat_Script_Push("sheet", "200");
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, &tab), 1);
  EXPECT_EQ(seen.checks, 2);
  // One fill at the start, one after the typed value and one after the refused confirmation. A
  // second division without scaling up in between would leave 0.004.
  EXPECT_EQ(seen.filled.size(), 3u);
  EXPECT_DOUBLE_EQ(length, 0.40);  // divided back once only
}

TEST_F(Runner, RequestedConfirmationEndsAfterTheFirstPass) {
  record.requested_event = IVA_EVENT_OK;
  EXPECT_EQ(Iva_Run_Dialog(&record, 3, tabs), 1);
  EXPECT_EQ(seen.filled.size(), 1u);
  // The request is used up and reset to -1, so the same record can run again without closing at
  // once.
  EXPECT_EQ(record.requested_event, -1);
}

TEST_F(Runner, CallbacksSeeEventsTabChangesAndRequests) {
  record.event_callback = [](int event) {
    seen.events.push_back(event);
    if (event == 7) Iva_Request_Redraw();
    if (event == 8) Iva_Request_Confirm();
    return event == 7 || event == 8 ? 1 : 0;
  };
  record.tab_change_callback = [](int from, int to) {
    // The change is logged before the answer is given, so the refused step from 1 to 2 appears in
    // the list as well.
    seen.changes.emplace_back(from, to);
    return to == 2 ? 1 : 0;  // tab 2 may not be entered
  };
  Plat_Script_Push("sheet", "1001");
  Plat_Script_Push("sheet", "7");     // handled; the pass fills twice
  Plat_Script_Push("sheet", "1002");  // undone
  Plat_Script_Push("sheet", "8");     // confirms from the callback
  EXPECT_EQ(Iva_Run_Dialog(&record, 3, tabs), 1);
  EXPECT_EQ(seen.changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
  // One fill of tab 0, one of tab 1 after 1001, two for the redraw requested by event 7, one after
  // the refused change, and one in the pass that event 8 confirms.
  EXPECT_EQ(seen.filled, (std::vector<int>{0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(record.start_tab, 1);
}

TEST_F(Runner, NestedDialogHandsTheWidgetStateBack) {
  static Iva_Dialog_Record inner;
  static Iva_Tab_Record inner_tab;
  Iva_Init_Dialog_Record(&inner);
  Iva_Init_Tab_Records(1, &inner_tab);
  inner.kind = 3;
  inner_tab.content_callback = Content<2>;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.content_callback = [](int area, int) {
    // The colour is set before the inner dialog runs, so the check below fails if the inner run
    // does not restore it.
    Iva_Set_Text_Colour(RED_CI);
    EXPECT_EQ(Iva_Run_One_Tab_Dialog(&inner, &inner_tab), 1);
    EXPECT_EQ(Iva_Get_Current_Area(), area);
    EXPECT_EQ(Iva_Get_Text_Colour(), RED_CI);
    EXPECT_EQ(Iva_Get_Dialog_Level(), 1);
  };
  Plat_Script_Push("sheet", "200");  // the inner sheet's Weiter confirms by default
  // The 200 goes to the inner sheet, which opens during the outer fill. The outer sheet is left
  // with its default button 100 and returns 0.
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, &tab), 0);
}


TEST_F(Runner, SimpleDialogKeepsGreyedTabsOutOfReachAndConfirmsWithItsOwnCodes) {
  tabs[1].state = 0;
  tabs[0].check_callback = Check;
  Plat_Script_Push("tab", "1");  // greyed: cannot be picked
  Plat_Script_Push("tab", "2");
  Plat_Script_Push("sheet", "2");
  EXPECT_EQ(Iva_Run_Simple_Dialog(300, 400, "Einfach", 3, tabs, nullptr, "HILFE"), 1);
  EXPECT_EQ(seen.filled, (std::vector<int>{0, 2}));
  // The check belongs to tab 0 but runs on confirming while tab 2 is shown. This dialog confirms
  // with code 2 instead of 200.
  EXPECT_EQ(seen.checks, 1);
  EXPECT_EQ(Last_Sheet().title, "Einfach");
  // Without a script the break button (its first button, code 1) answers.
  EXPECT_EQ(Iva_Run_Simple_Dialog(300, 400, "Einfach", 3, tabs, nullptr, "HILFE"), 0);
}

}  // namespace

// The toolkit in the hooks of the base and national-annex libraries.
#include "dialog/toolkit_hooks.h"
#include "dialog_test_env.h"
#include "nad/sheet_toolkit.h"
#include "oli/user_comment.h"

#include <cstdlib>
#include <string>

namespace {

class ToolkitHooks : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Iva_Register_Toolkit_Hooks();
  }
  void TearDown() override {
    Iva_Unregister_Toolkit_Hooks();
    DialogTest::TearDown();
  }
};

TEST_F(ToolkitHooks, ListWindowWithItsCheckBoxRunsOnTheRunner) {
  const int list = Msg_Open_List();
  ASSERT_GE(list, 0);
  Msg_Set_List_Title(list, "Hinweise");
  // Lines wide enough for the check box below them (245 pixels).
  Msg_Add_To_List("erste Zeile einer recht langen Meldung ...\n");
  Msg_Add_To_List("zweite Zeile\n");
  Plat_Script_Push("check", "1");  // "Diesen Hinweis nicht nochmal anzeigen"
  Plat_Script_Push("sheet", "100");
  EXPECT_EQ(Msg_Show_List_Ask_Again(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Plat_Sheet& sheet = Plat_Sheets().back();
  EXPECT_EQ(sheet.title, "Hinweise");
  EXPECT_EQ(sheet.items.back(), "button 100 Weiter      ");
  bool drawn = false;
  for (const std::string& t : Drawn_Texts()) drawn = drawn || t.rfind("erste Zeile", 0) == 0;
  EXPECT_TRUE(drawn);
  // Not ticked: shown again next time.
  EXPECT_EQ(Msg_Show_List_Ask_Again(), 1);
  Msg_Close_List(list);
}

TEST_F(ToolkitHooks, NationalAnnexSheetsGetViewAreas) {
  const Nad_Sheet_Toolkit* tk = Nad_Get_Sheet_Toolkit();
  ASSERT_NE(tk, nullptr);
  Define_Prop_Sheet(50, 50, 600, 500, 1, 0, "Test", 100, 1);
  const int area = tk->create_area(100, 100, 400, 300, 1, 0);  // vertical slider
  ASSERT_GE(area, 0);
  EXPECT_GT(Sva_Get_Area(area)->vertical_slider, 0);
  EXPECT_EQ(Sva_Get_Area(area)->horizontal_slider, 0);
  int row = -1;
  tk->add_click_region(area, 0, 10, 200, 30, &row, 4);
  tk->update_area(area);
  // The sheet answers a click in the area with the area's event (1) and
  // the area's handler stores the row.
  Plat_Script_Push("press", "1");
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  EXPECT_EQ(tk->handle_event(area), 1);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(tk->spawn("C:\\EXEC", "DOZ-Iror", "DE"), 0);  // nothing starts headless
  tk->delete_area(area);
  Close_Sheet();
}

TEST_F(ToolkitHooks, UserCommentIsTypedIntoTheTextBoxAndConfirmed) {
  Plat_Script_Push("field", "1 Hallo");  // the text box: clicked, then typed
  Plat_Script_Push("press", "3");        // the image button "bestätigen"
  char* text = Edit_User_Comment(nullptr, "Kommentar");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text).find("Hallo"), std::string::npos);
  std::free(text);
  EXPECT_EQ(Plat_Script_Pending(), 0);
}

}  // namespace

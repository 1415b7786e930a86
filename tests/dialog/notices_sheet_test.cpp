// The notices tab and the buttons of the toolkit.
#include <cstdlib>
#include <string>

#include "dialog/notices_sheet.h"
#include "dialog/view_events.h"
#include "dialog_test_env.h"
#include "platform/cp850.h"
#include "saved_env.h"

namespace {

// Builds the notices tab and two toolkit buttons in an area and checks the elements they leave
// there. Texts collects the text elements and Button finds the first image button. EXEC is saved
// when the fixture is constructed and restored on teardown, so a test can unset it without
// affecting later ones.
class Notices : public DialogTest {
 protected:
  // A test takes EXEC away: put back.
  void TearDown() override {
    // Runs even when a failed ASSERT has ended the test body early, which a restore at the end of
    // the test would not.
    env_.Restore();
    DialogTest::TearDown();
  }
  Saved_Env env_{"EXEC"};
  static std::vector<std::string> Texts(int area) {
    std::vector<std::string> out;
    for (const Sva_Element* e : Elements(area))
      if (e->type == SVA_TEXT) out.push_back(e->text);
    return out;
  }
  // Returns the first image button in list order, or null if there is none, so tests assert on
  // null before reading its members.
  static const Sva_Element* Button(int area) {
    for (const Sva_Element* e : Elements(area))
      if (e->type == SVA_IMAGE_BUTTON) return e;
    return nullptr;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
};

TEST_F(Notices, AllNoticesOn) {
  const int area = Open_Area();
  int flags[4] = {1, 1, 1, 1};
  Iva_Fill_Notices_Tab(area, flags, 400);
  const std::vector<std::string> texts = Texts(area);
  EXPECT_TRUE(Has(texts, std::string("Von insgesamt vier möglichen Programmhinweisen ist "_cpv)));
  EXPECT_TRUE(Has(texts, "keiner"));
  EXPECT_TRUE(Has(texts, "0 Hinweis wieder aktivieren"));
  ASSERT_NE(Button(area), nullptr);
  EXPECT_EQ(*Button(area)->enable, 0);
  Close_Sheet();
}

TEST_F(Notices, TwoOffAreSwitchedOnAgainByTheButton) {
  const int area = Open_Area();
  // A 0 marks a notice that is off; the two zeros give "zwei" and the 2 in the button's label.
  int flags[4] = {1, 0, 1, 0};
  Iva_Fill_Notices_Tab(area, flags, 400);
  const std::vector<std::string> texts = Texts(area);
  EXPECT_TRUE(Has(texts, std::string("Von insgesamt vier möglichen Programmhinweisen sind "_cpv)));
  EXPECT_TRUE(Has(texts, "zwei"));
  EXPECT_TRUE(Has(texts, "2 Hinweise wieder aktivieren"));
  const Sva_Element* b = Button(area);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(*b->enable, 1);
  // Centred in the tab width of 400: a button 212 wide starts at 94.
  EXPECT_EQ(b->x1, (400 - 212) / 2);
  Sva_Update_Area(area);
  Press(area, b->x1 + 10, b->y1 + 10);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  // The flags are read only after the refill, so the test does not settle whether the press or the
  // second fill sets them to 1.
  Sva_Clear_Area(area);
  Iva_Fill_Notices_Tab(area, flags, 400);
  for (int f : flags) EXPECT_EQ(f, 1);
  EXPECT_TRUE(Has(Texts(area), "keiner"));
  Close_Sheet();
}

TEST_F(Notices, HoverBitmapButtonNeedsHoverAreas) {
  const int area = Open_Area();
  int target = 0;
  // No hover area has been pushed yet, so the call adds no element at all.
  Iva_Add_Hover_Bitmap_Button(area, 10, 10, 40, 20, 0, 0, "n.bmp", "d.bmp", "h.bmp", "dh.bmp",
                              WHITE_CI, &target, 1, 1);
  EXPECT_TRUE(Elements(area).empty());
  int dx = 0, dy = 0;
  Iva_Push_Hover_Area(Add_Escape_Area_to_PS(100, 100, 500, 400, 2000), area, 100, 100, 500, 400,
                      &dx, &dy);
  Iva_Select_Area(area);
  // Right-aligned and bottom-aligned at (50, 30): the button spans (10, 10)-(50, 30).
  Iva_Add_Hover_Bitmap_Button(area, 50, 30, 40, 20, 2, 1, "n.bmp", "d.bmp", "h.bmp", "dh.bmp",
                              WHITE_CI, &target, 1, 1);
  EXPECT_EQ(Iva_Get_Hover_Button_Count(), 1);
  const std::vector<const Sva_Element*> e = Elements(area);
  ASSERT_EQ(e.size(), 2u);  // the bitmap and its click region
  EXPECT_EQ(e[1]->x1, 10);
  EXPECT_EQ(e[1]->y2, 30);
  Iva_Pop_Hover_Area();
  Close_Sheet();
}

TEST_F(Notices, ComponentImportNeedsTheHostsSelectionTool) {
  ::unsetenv("EXEC");
  const int area = Open_Area();
  int target = 0, on = 1;
  const int w = Iva_Add_Component_Import_Button(10, 40, nullptr, &target, 5, &on);
  const Sva_Element* b = Button(area);
  ASSERT_NE(b, nullptr);
  // The caller's switch is 1, so the 0 comes from the missing EXEC; the button is still added, but
  // disabled.
  EXPECT_EQ(*b->enable, 0);
  EXPECT_TRUE(Has(Texts(area), "9K-"));
  // The returned width covers the whole line: three label widths plus a fixed 54.
  EXPECT_EQ(w, Iva_Get_Label_Width("Lagergrößen importieren aus "_cp, 4096) +
                   Iva_Get_Label_Width("9K-", 4096) + Iva_Get_Label_Width("Programmen ...", 4096) + 54);
  Close_Sheet();
}

}  // namespace

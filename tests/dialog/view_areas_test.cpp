// View areas: the table of 20, sliders, scrolling and the short keys.
#include <array>

#include "dialog_test_env.h"

namespace {

class ViewAreas : public DialogTest {};

TEST_F(ViewAreas, TwentyFirstAreaFailsWithMessageAndFreedSlotIsReused) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  for (int i = 0; i < SVA_AREA_COUNT; ++i) ASSERT_EQ(Sva_Create_Area(10, 10, 100, 100, 0, 0), i);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Sva_Create_Area(10, 10, 100, 100, 0, 0), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "maximale Anzahl Scrollable_View_Areas erreicht\n");
  Sva_Delete_Area(7);
  EXPECT_EQ(Sva_Get_Area(7), nullptr);
  EXPECT_EQ(Sva_Get_Area_Background(7), -1);
  EXPECT_EQ(Sva_Create_Area(10, 10, 100, 100, 0, 0), 7);
  Close_Sheet();
}

// An area's light ground is the palette's nearest colour to (255, 251, 240)
// when the area is made, under the program's palette as under the default.
TEST_F(ViewAreas, GroundIsLookedUpInThePaletteInForce) {
  const auto ground = [this] {
    Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
    int r = 0, g = 0, b = 0;
    pxQCR(Sva_Get_Area_Background(Sva_Create_Area(10, 10, 100, 100, 0, 0)), &r, &g, &b);
    Close_Sheet();
    return std::array<int, 3>{r, g, b};
  };
  const std::array<int, 3> first = ground();
  EXPECT_GE(first[0] + first[1] + first[2], 3 * 190);
  // The program's start sets its own palette; a swap of the first light
  // entry with a dark one (as from the start's palette to the default).
  int r = 0, g = 0, b = 0;
  const int light = Nearest_Color_Index(255, 251, 240);
  pxQCR(light, &r, &g, &b);
  pxSCR(light, 128, 0, 0);
  EXPECT_NE(ground(), (std::array<int, 3>{128, 0, 0}));
  EXPECT_GE(ground()[0] + ground()[1] + ground()[2], 3 * 190);
  pxSCR(light, r, g, b);
}

TEST_F(ViewAreas, SlidersTakeSeventeenPixels) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  const int area = Sva_Create_Area(100, 100, 400, 300, 1, 1);
  int w = 0, h = 0;
  Sva_Get_Area_Size(area, &w, &h);
  EXPECT_EQ(w, 300 - 17);
  EXPECT_EQ(h, 200 - 17);
  Close_Sheet();
}

TEST_F(ViewAreas, VerticalSliderActiveOnlyWhenContentIsHigherThanTheArea) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  const int area = Sva_Create_Area(100, 100, 400, 300, 0, 1);  // visible height 200
  const int slider = Sva_Get_Area(area)->vertical_slider;
  ASSERT_GT(slider, 0);
  Sva_Add_Rectangle(area, 0, 0, 10, 200, BLACK_CI);  // content height exactly 200
  Sva_Update_Area(area);
  EXPECT_EQ(Plat_Find_Control(slider)->active, -1);
  Sva_Add_Rectangle(area, 0, 0, 10, 201, BLACK_CI);
  Sva_Update_Area(area);
  EXPECT_EQ(Plat_Find_Control(slider)->active, 1);
  Close_Sheet();
}

TEST_F(ViewAreas, ScrollingIsKeptWithinTheContent) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  const int area = Sva_Create_Area(100, 100, 400, 300, 0, 1);  // 283 x 200 visible
  Sva_Add_Rectangle(area, 0, 0, 200, 500, BLACK_CI);          // 300 to scroll
  Sva_Update_Area(area);
  int dx = 50, dy = 250;
  Sva_Scroll_By(area, &dx, &dy);
  EXPECT_EQ(dx, 0);  // no horizontal slider
  EXPECT_EQ(dy, 250);
  dy = 100;
  Sva_Scroll_By(area, &dx, &dy);
  EXPECT_EQ(dy, 50);  // only 50 were left
  int sx = -1, sy = -1;
  Sva_Inquire_Scroll(area, &sx, &sy);
  EXPECT_EQ(sy, 300);
  // Fractions: above 1 counts as 1, a negative one leaves the axis alone.
  Sva_Set_Scroll_Fraction(area, 0.0, 0.5);
  Sva_Inquire_Scroll(area, &sx, &sy);
  EXPECT_EQ(sy, 150);
  Sva_Set_Scroll_Fraction(area, 0.0, -1.0);
  Sva_Inquire_Scroll(area, &sx, &sy);
  EXPECT_EQ(sy, 150);
  Sva_Set_Scroll_Fraction(area, 0.0, 7.0);
  double fx = -1, fy = -1;
  Sva_Get_Scroll_Fraction(area, &fx, &fy);
  EXPECT_DOUBLE_EQ(fy, 1.0);
  EXPECT_DOUBLE_EQ(fx, 0.0);
  Close_Sheet();
}

TEST_F(ViewAreas, ScrollToRectBringsTheRectangleIntoView) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  const int area = Sva_Create_Area(100, 100, 400, 300, 0, 1);  // visible height 200
  Sva_Add_Rectangle(area, 0, 0, 200, 1000, BLACK_CI);
  Sva_Update_Area(area);
  // Below the visible part and lower than the area: its bottom edge ends the view.
  Sva_Scroll_To_Rect(area, 0, 600, 50, 650);
  int sx = 0, sy = 0;
  Sva_Inquire_Scroll(area, &sx, &sy);
  EXPECT_EQ(sy, 650 - 200);
  // Above it: its top edge starts the view.
  Sva_Scroll_To_Rect(area, 0, 100, 50, 120);
  Sva_Inquire_Scroll(area, &sx, &sy);
  EXPECT_EQ(sy, 100);
  Close_Sheet();
}

TEST_F(ViewAreas, ShortKeysComeFromNumericHostSettingsOnly) {
  Plat_Host().user_strings["UseSheetOkShortKey"] = "ja";
  Plat_Host().user_strings["UseSheetBreakShortKey"] = "1";
  Sva_Read_Short_Key_Settings();
  EXPECT_EQ(Sva_Get_Short_Key(SVA_KEY_OK), 0);
  EXPECT_EQ(Sva_Get_Short_Key(SVA_KEY_BREAK), 1);
  EXPECT_EQ(Sva_Any_Short_Key_On(), 1);
  Plat_Reset_Host();
  Sva_Read_Short_Key_Settings();
  EXPECT_EQ(Sva_Any_Short_Key_On(), 0);
}

TEST_F(ViewAreas, ReservedAreaIsPlacedLater) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  const int area = Sva_Reserve_Area();
  ASSERT_GE(area, 0);
  EXPECT_EQ(Sva_Get_Area(area)->area_handle, SVA_RESERVED_HANDLE);
  EXPECT_EQ(Sva_Get_Area(area)->activity, 0);
  Sva_Place_Reserved_Area(area, 10, 20, 110, 120, 0, 0);
  EXPECT_NE(Sva_Get_Area(area)->area_handle, SVA_RESERVED_HANDLE);
  EXPECT_EQ(Sva_Get_Area(area)->activity, 1);
  EXPECT_EQ(Sva_Get_Area(area)->x2, 110);
  Close_Sheet();
}

TEST_F(ViewAreas, ClearingKeepsTheAreaAndItsScrollPosition) {
  Define_Prop_Sheet(0, 0, 800, 600, 1, 0, "Test", 100, 1);
  const int area = Sva_Create_Area(100, 100, 400, 300, 0, 1);
  Sva_Add_Rectangle(area, 0, 0, 200, 1000, BLACK_CI);
  Sva_Update_Area(area);
  Sva_Set_Scroll_Fraction(area, 0.0, 0.5);
  Sva_Clear_Area(area);
  ASSERT_NE(Sva_Get_Area(area), nullptr);
  EXPECT_EQ(Sva_Get_Area(area)->first_element, nullptr);
  EXPECT_EQ(Sva_Get_Area(area)->content_height, 0);
  EXPECT_EQ(Sva_Get_Area(area)->scroll_y, 400);
  // Filled again, the update takes the remembered position back.
  Sva_Add_Rectangle(area, 0, 0, 200, 1000, BLACK_CI);
  Sva_Update_Area(area);
  int sx = 0, sy = 0;
  Sva_Inquire_Scroll(area, &sx, &sy);
  EXPECT_EQ(sy, 400);
  Close_Sheet();
}

}  // namespace

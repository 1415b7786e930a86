// Drawing helpers: transformation, lightness and dimension labels.
#include <cmath>
#include <cstring>
#include <string>

#include "dialog/draw_helpers.h"
#include "dialog_test_env.h"

namespace {

class DrawHelpers : public DialogTest {};

TEST_F(DrawHelpers, TransformationAndItsInverse) {
  // Origin (1, 2), an angle of 30 degrees and scales 40 and -40. The point (3, 5) is first moved
  // to (2, 3), then turned, then scaled to about (129.3, -63.9).
  Ips_Set_Transform(1.0, 2.0, M_PI / 6, 40.0, -40.0);
  double x = 3.0, y = 5.0;
  Ips_World_To_Screen(&x, &y);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  EXPECT_NEAR(x, (c * 2.0 + s * 3.0) * 40.0, 1e-9);
  EXPECT_NEAR(y, (c * 3.0 - s * 2.0) * -40.0, 1e-9);
  Ips_Screen_To_World(&x, &y);
  EXPECT_NEAR(x, 3.0, 1e-9);
  EXPECT_NEAR(y, 5.0, 1e-9);
  double only = 2.0;
  // Without a y the value counts as a length: 2 times 40 is 80, with neither origin nor angle
  // applied.
  Ips_World_To_Screen(&only, nullptr);
  EXPECT_DOUBLE_EQ(only, 80.0);
  EXPECT_NEAR(Ips_Screen_Distance(0, 0, 3, 4), 200.0, 1e-9);
  // The transformation is shared state, so it is put back to identity for whatever draws next.
  Ips_Set_Transform(0, 0, 0, 1, 1);
}

TEST_F(DrawHelpers, LightnessIsScaledInHueSaturationLightness) {
  // Grey 100: lightness 0.392, 40 % more 0.549, 140.
  int r = 100, g = 100, b = 100;
  Ips_Scale_RGB_Lightness(&r, &g, &b, 40.0);
  EXPECT_EQ(r, 140);
  EXPECT_EQ(g, 140);
  EXPECT_EQ(b, 140);
  // Pure red (lightness 0.5) 20 % lighter: 0.6, the channels 255, 51, 51.
  r = 255, g = 0, b = 0;
  Ips_Scale_RGB_Lightness(&r, &g, &b, 20.0);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 51);
  EXPECT_EQ(b, 51);
  // Scaling multiplies the lightness, and black has a lightness of 0, so it stays black.
  EXPECT_EQ(Ips_Scale_Colour_Lightness(BLACK_CI, 40.0), BLACK_CI);
}

TEST_F(DrawHelpers, DimensionLabelsInCentimetresAndMetres) {
  // Lengths are rounded to half centimetres, and half marks the extra 5 mm that the text leaves
  // out. 0.123 is 12.3 cm, nearest to 12.5, so it gives "12" with half set.
  struct Case {
    double length;
    bool drawn;
    const char* text;
    bool half;
  } cases[] = {{0.005, false, "", false},   {0.12, true, "12", false},
               {0.123, true, "12", true},   {0.3, true, "30", false},
               {1.234, true, "1.23", true}, {2.5, true, "2.50", false},
               // 12.6 cm is nearest to 12.5, 12.8 cm to 13; likewise in metres.
               {0.126, true, "12", true},   {0.128, true, "13", false},
               {1.236, true, "1.23", true}, {1.238, true, "1.24", false}};
  for (const Case& c : cases) {
    char text[32];
    bool half = false;
    EXPECT_EQ(Ips_Dimension_Label(c.length, text, sizeof text, &half), c.drawn) << c.length;
    // The text is checked for the undrawn length too: it must be an empty string, not old buffer
    // content.
    EXPECT_STREQ(text, c.text) << c.length;
    EXPECT_EQ(half, c.half) << c.length;
  }
}

TEST_F(DrawHelpers, TextWidthAndTextByState) {
  EXPECT_EQ(Ips_Text_Width("abc", 0x1000), 27);
  EXPECT_EQ(Ips_Text_Width("abc", 0x11000), 29);
  Plat_Clear_Draw_Log();
  Ips_Draw_Text_By_State(5, 6, "t", 0x1000, 0);
  ASSERT_FALSE(Plat_Draw_Log().empty());
  EXPECT_EQ(Plat_Draw_Log().back().colour, GetJOVColor(-1));
}

TEST_F(DrawHelpers, PopupChoiceAnswersTheButtonOrAClickOutside) {
  const char* choices[2] = {"eins", "zwei"};
  Plat_Script_Push("sheet", "2");
  EXPECT_EQ(Ips_Popup_Choice(400, 300, "Wahl", 2, choices, 0), 2);
  Plat_Script_Push("click", "5 5");
  // 99 reports a click outside the sheet, which keeps it apart from the choice numbers 1 and 2.
  EXPECT_EQ(Ips_Popup_Choice(400, 300, "Wahl", 2, choices, 0), 99);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
}

}  // namespace

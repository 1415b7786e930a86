// View-area elements: styles, extents, owned copies and the setters.
#include <cstring>

#include "dialog_test_env.h"

namespace {

// Adds elements to a view area and checks what was stored and how far the content size grew. The
// setters take only the area and act on the element added last, so each must directly follow its
// adder; Last_Element reads that same element back. Apart from the last test, which runs without
// an open area, the tests open an area and close the sheet again.
class ViewElements : public DialogTest {};

TEST_F(ViewElements, RightAlignedTextEndsAtXAndGrowsTheWidthPastX) {
  const int area = Open_Area();
  Sva_Add_Text(area, 300, 50, "fifteen chars!!", 0x1000, BLACK_CI, 1);  // 15 x 8 = 120 px
  const Sva_Element* e = Last_Element(area);
  // The text ends at x, so it starts at 300 - 120 = 180.
  EXPECT_EQ(e->x1, 180);
  int w = 0, h = 0;
  Sva_Get_Content_Size(area, &w, &h);
  // The width is x plus a margin of 10, although the text lies to the left of x; the height is
  // likewise 50 + 10.
  EXPECT_EQ(w, 310);
  EXPECT_EQ(h, 60);
  Close_Sheet();
}

TEST_F(ViewElements, TextStyleFromFontBitsLaterBitsWin) {
  const int area = Open_Area();
  // Bit 0x10000 is set in the last four cases, yet a shadow bit overrides bold. With both shadow
  // bits, as in 0x71000, the strong shadow of 0x20000 wins over the faint one of 0x40000.
  struct Case {
    int font, style;
  } cases[] = {{0x1000, SVA_PLAIN},
               {0x11000, SVA_BOLD},
               {0x31000, SVA_STRONG_SHADOW},
               {0x51000, SVA_FAINT_SHADOW},
               {0x71000, SVA_STRONG_SHADOW}};
  for (const Case& c : cases) {
    Sva_Add_Text(area, 10, 20, "x", c.font, BLACK_CI, 0);
    EXPECT_EQ(Last_Element(area)->style, c.style) << std::hex << c.font;
    // The style bits are removed from the stored font, so 0x71000 leaves 0x1000.
    EXPECT_EQ(Last_Element(area)->font, 0x1000);
  }
  Close_Sheet();
}

TEST_F(ViewElements, ExtentsGrowAsEachAdderStates) {
  struct Case {
    const char* name;
    // A plain function pointer, which works because the lambdas below capture nothing.
    void (*add)(int area);
    int w, h;
  } cases[] = {
      {"line", [](int a) { Sva_Add_Line(a, 5, 6, 40, 50, 0); }, 50, 60},
      {"rectangle (exact)", [](int a) { Sva_Add_Rectangle(a, 5, 6, 40, 50, 0); }, 40, 50},
      {"click region", [](int a) { Sva_Add_Click_Region(a, 5, 6, 40, 50, 1, nullptr); }, 50, 16},
      {"picture list", [](int a) { Sva_Add_List(a, 5, 6, "p.bmp", 30, 20, 3, 0, nullptr, nullptr); },
       66, 42},
      {"image button (exact)",
       [](int a) { Sva_Add_Image_Button(a, 5, 6, 30, 20, "b.bmp", 0, 0, 0, nullptr, 1, nullptr, nullptr); },
       35, 26},
      {"check box without label", [](int a) { Sva_Add_Check_Box(a, 5, 6, nullptr, 0x1000, 0, nullptr, nullptr); },
       15, 16},
      {"text box", [](int a) { Sva_Add_Text_Box(a, 5, 6, 40, 50, nullptr, 10, 0, 0, 0, nullptr); }, 44, 54},
  };
  for (const Case& c : cases) {
    // A fresh area for each case, so that a larger extent from an earlier case cannot hide a
    // smaller one.
    const int area = Open_Area();
    c.add(area);
    int w = 0, h = 0;
    Sva_Get_Content_Size(area, &w, &h);
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
    Sva_Delete_Area(area);
    Close_Sheet();
  }
}

TEST_F(ViewElements, NumberFieldTakesItsLengthFromZeroAndItsExtentFromTheValue) {
  const int area = Open_Area();
  // Chosen to be wider than its field: zero in this format takes 7 characters, this value 8. The
  // stored length and the content width therefore differ.
  double v = 12345.678;
  Sva_Add_Number_Field(area, 10, 20, &v, "%7.2f", 0x11000, BLACK_CI, nullptr);
  const Sva_Element* e = Last_Element(area);
  EXPECT_EQ(e->length, 7);   // "   0.00"
  EXPECT_EQ(e->font, 0);     // default-font and style bits taken out
  EXPECT_EQ(e->style, SVA_BOLD);
  int w = 0, h = 0;
  Sva_Get_Content_Size(area, &w, &h);
  EXPECT_EQ(w, 10 + 8 * 8 + 10);  // "12345.68" is 8 characters
  Close_Sheet();
}

TEST_F(ViewElements, TextFieldLengthIsCappedByTheBuffer) {
  const int area = Open_Area();
  char buffer[] = "twenty characters ..";
  Sva_Add_Text_Field(area, 10, 20, buffer, 0x1000, BLACK_CI, nullptr);
  Sva_Set_Text_Field_Length(area, 50);
  // The text has 20 characters, so the requested 50 is cut to 20, while the 5 below is taken as
  // given.
  EXPECT_EQ(Last_Element(area)->visible_length, 20);
  Sva_Set_Text_Field_Length(area, 5);
  EXPECT_EQ(Last_Element(area)->visible_length, 5);
  Close_Sheet();
}

TEST_F(ViewElements, TruncateAtMarker) {
  const int area = Open_Area();
  Sva_Add_Marker(area, 1);
  Sva_Add_Text(area, 10, 20, "a", 0x1000, 0, 0);
  Sva_Add_Marker(area, 2);
  Sva_Add_Text(area, 10, 40, "b", 0x1000, 0, 0);
  // No marker 9 exists, so the two markers and two texts stay.
  Sva_Truncate_At_Marker(area, 9);
  EXPECT_EQ(Elements(area).size(), 4u);
  // Removes the marker itself along with what follows it, leaving marker 1 and "a".
  Sva_Truncate_At_Marker(area, 2);
  ASSERT_EQ(Elements(area).size(), 2u);
  EXPECT_EQ(Last_Element(area)->text, "a");
  Sva_Add_Text(area, 10, 60, "c", 0x1000, 0, 0);  // the tail was set right
  EXPECT_EQ(Elements(area).size(), 3u);
  // Marker 1 is the first element, so the list becomes empty and there is no last element either.
  Sva_Truncate_At_Marker(area, 1);
  EXPECT_TRUE(Elements(area).empty());
  EXPECT_EQ(Last_Element(area), nullptr);
  Close_Sheet();
}

TEST_F(ViewElements, SettersActOnlyOnTheirOwnTypes) {
  const int area = Open_Area();
  auto callback = [](void*) {};
  // A plain text takes none of the four settings below; the check box added later accepts the
  // callback and the images.
  Sva_Add_Text(area, 10, 20, "t", 0x1000, 0, 0);
  Sva_Set_Change_Callback(area, callback);
  Sva_Set_Check_Images(area, 3, 4);
  Sva_Set_Disabled_Text(area, "x");
  Sva_Set_Click_Cursor(area, 18);
  const Sva_Element* t = Last_Element(area);
  EXPECT_EQ(t->change, nullptr);
  EXPECT_EQ(t->image_set, 0);
  EXPECT_FALSE(t->has_second_text);
  EXPECT_EQ(t->cursor, 0);
  int state = 0;
  Sva_Add_Check_Box(area, 10, 40, "c", 0x1000, 0, &state, nullptr);
  Sva_Set_Change_Callback(area, callback);
  Sva_Set_Check_Images(area, 3, 4);
  EXPECT_NE(Last_Element(area)->change, nullptr);
  EXPECT_EQ(Last_Element(area)->image_set, 3);
  EXPECT_EQ(Last_Element(area)->image_clear, 4);
  Close_Sheet();
}

TEST_F(ViewElements, ChoiceListCopiesItsEntriesAndResetsABadSelection) {
  const int area = Open_Area();
  char first[] = "eins", second[] = "zwei";
  Sva_Choice choices[2] = {{1, first}, {2, second}};
  // Outside the two entries, so the adder writes 0 back through the pointer: the caller's own
  // variable changes.
  int selected = 5;
  Sva_Add_Choice_List(area, 10, 20, choices, 0x1000, 6, 2, &selected, nullptr);
  EXPECT_EQ(selected, 0);
  // Four letters and the zero exactly fill the five bytes of the array.
  std::strcpy(second, "XXXX");  // the caller's texts may change or go
  const Sva_Element* e = Last_Element(area);
  EXPECT_STREQ(e->choices[1].text, "zwei");
  EXPECT_EQ(e->choices[1].colour, 2);
  // The 6 given to the adder is a width in characters, at 8 pixels each.
  EXPECT_EQ(e->width_pixels, 6 * 8);
  Close_Sheet();
}

TEST_F(ViewElements, AddersIgnoreAFreeOrInvalidArea) {
  // No area has been opened, so slot 3 is free. The next two calls use the numbers just outside
  // the valid range, -1 and SVA_AREA_COUNT. The adders must return without touching an area or
  // creating one.
  Sva_Add_Text(3, 10, 20, "t", 0x1000, 0, 0);
  Sva_Add_Text(-1, 10, 20, "t", 0x1000, 0, 0);
  Sva_Add_Text(SVA_AREA_COUNT, 10, 20, "t", 0x1000, 0, 0);
  EXPECT_EQ(Sva_Get_Area(3), nullptr);
}

}  // namespace

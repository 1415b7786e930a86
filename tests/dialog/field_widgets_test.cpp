// Field widgets: widths, states, hover texts, world drawing.
#include <cmath>
#include <string>

#include "dialog/number_fields.h"
#include "dialog/view_events.h"
#include "dialog_test_env.h"
#include "platform/cp850.h"

namespace {

// Widgets take their state by address, and elements are inspected after they were added. At
// namespace scope these variables outlive every area.
int on = 1;
int off = 0;

class FieldWidgets : public DialogTest {};

TEST_F(FieldWidgets, WithoutAnAreaNothingIsAddedAndTheLastFieldStays) {
  Iva_Select_Area(-1);
  // A known rectangle is stored first, so a widget that writes its own rectangle although no area
  // is selected is noticed below.
  Iva_Set_Last_Field_Rect(1, 2, 3, 4, 1);
  char text[8] = "abc";
  int v = 0;
  double d = 0;
  EXPECT_EQ(Iva_Add_Label(10, 10, "x", &on), 0);
  EXPECT_EQ(Iva_Add_Label_Shadowed(10, 10, "x", &on), 0);
  EXPECT_EQ(Iva_Add_Symbol(10, 10, "x", "y", &on), 0);
  EXPECT_EQ(Iva_Add_Text_Field(10, 10, text, 0, &on), 0);
  EXPECT_EQ(Iva_Add_Radio_Button(10, 10, "r", 1, &v, &on), 0);
  EXPECT_EQ(Iva_Add_Check_Box(10, 10, "c", &v, &on), 0);
  EXPECT_EQ(Iva_Add_Number_Field(10, 10, &d, 5, 1, &on), 0);
  EXPECT_EQ(Iva_Get_Last_Field_Rect().left, 1);
  EXPECT_EQ(Iva_Get_Last_Field_Rect().bottom, 4);
}

TEST_F(FieldWidgets, WidthsOfLabelsAndButtons) {
  Open_Area();
  int v = 0;
  struct Case {
    const char* name;
    int width;
  } cases[] = {
      {"empty label", Iva_Add_Label(10, 10, "", &on)},
      {"label", Iva_Add_Label(10, 10, "abcd", &on)},
      {"empty shadowed label", Iva_Add_Label_Shadowed(10, 10, "", &on)},
      {"shadowed label", Iva_Add_Label_Shadowed(10, 10, "abcd", &on)},
      {"boxed label", Iva_Add_Label_Boxed(10, 10, "abcd", &on)},
      {"underlined label", Iva_Add_Label_Underlined(10, 10, "abcd", &on)},
      {"radio without label", Iva_Add_Radio_Button(10, 10, "", 1, &v, &on)},
      {"radio", Iva_Add_Radio_Button(10, 10, "abcd", 1, &v, &on)},
      {"check box", Iva_Add_Check_Box(10, 10, "abcd", &v, &on)},
      {"symbol", Iva_Add_Symbol(10, 10, "V", "Ed", &on)},
      {"symbol without subscript", Iva_Add_Symbol(10, 10, "V", "", &on)},
  };
  // Values in the order of the cases above. "abcd" takes 4 times 8 plus 3, which is 35; the symbol
  // takes 8 for "V", 16 for "Ed" and 4 more, but only 9 without a subscript.
  const int expected[] = {0, 35, 2, 42, 41, 39, 13, 55, 55, 8 + 16 + 4, 9};
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].width, expected[i]) << cases[i].name;
  Iva_Set_Font(0x11000);
  // This font adds 2 to the width even when the text is empty.
  EXPECT_EQ(Iva_Add_Label(10, 10, "", &on), 2);
  Close_Sheet();
}

TEST_F(FieldWidgets, LabelWidthSkipsFormattingCodes) {
  // "a", bold "bc", "d", a colour code ("x yz": only "yz"), another code ("qq": nothing).
  const std::string_view coded = "a╬bbc╬bd╬cx yz╬c╬Xqq╬X"_cpv;
  // A string_view need not end in a null character, so the text is copied before c_str() is used.
  const std::string text(coded);
  EXPECT_EQ(Iva_Text_Width(text.c_str()), 8 * (1 + 2 + 1 + 2));
}

TEST_F(FieldWidgets, RadioButtonWithoutLabelStillSetsItsVariable) {
  const int area = Open_Area();
  int choice = 0;
  EXPECT_EQ(Iva_Add_Radio_Button(10, 40, "", 4, &choice, &on), 13);
  Sva_Update_Area(area);
  // Content point (18, 36) lies within the button placed at (10, 40). Press only sets the mouse
  // state; Sva_Handle_Event then acts on it, and the button stores its value 4.
  Press(area, 10 + 20 - 12, 36);
  EXPECT_EQ(Sva_Handle_Event(area), 1);
  EXPECT_EQ(choice, 4);
  Close_Sheet();
}

TEST_F(FieldWidgets, GreyStateMakesLabelsGreyAndFieldsReadOnly) {
  const int area = Open_Area();
  int v = 1;
  Iva_Add_Label(10, 10, "grau", &off);
  Iva_Add_Check_Box(10, 30, "grau", &v, &off);
  const std::vector<const Sva_Element*> e = Elements(area);
  EXPECT_EQ(e[0]->colour, Iva_Grey_Colour());
  EXPECT_EQ(*e[1]->enable, 0);
  EXPECT_EQ(e[1]->style, SVA_PLAIN);  // a ticked box is underlined only when enabled
  Iva_Add_Check_Box(10, 50, "an", &v, &on);
  EXPECT_EQ(Last_Element(area)->style, SVA_BOLD);
  Close_Sheet();
}

// A read-only text field shows its text once, in the text colour over the
// greyed field, and no more of it than the field's length.
TEST_F(FieldWidgets, ReadOnlyTextFieldShowsItsTextOnceAndCutToItsLength) {
  const int area = Open_Area();
  char name[32] = "neue Lastkombination";
  int read_only = -1;
  // The name has 20 characters and the field shows 14 of them, which leaves "neue Lastkombi".
  Iva_Add_Text_Field_Limited(10, 30, name, 20, 14, &read_only);
  // Cleared after the field was added, so the log holds only what the update draws.
  Plat_Clear_Draw_Log();
  Sva_Update_Area(area);
  std::vector<std::string> shown;
  // Empty draw calls do not count. A second visible copy of the text would add an entry and fail
  // the comparison.
  for (const std::string& t : Drawn_Texts())
    if (!t.empty()) shown.push_back(t);
  EXPECT_EQ(shown, (std::vector<std::string>{"neue Lastkombi"}));
  Close_Sheet();
}

TEST_F(FieldWidgets, HoverTextLinesAreSplitAtNewlinesAndAfter99Characters) {
  Open_Area();
  int v = 0;
  Iva_Add_Check_Box(10, 30, "x", &v, &on);
  const std::string text = std::string(10, 'a') + "\n" + std::string(120, 'b') + "\n" + std::string(5, 'c');
  Iva_Add_Hover_Text(text.c_str(), 0, 0);
  ASSERT_EQ(Iva_Get_Hover_Text_Count(), 1);
  const Iva_Hover_Text* h = Iva_Get_Hover_Text(0);
  // The 120 b's are split into 99 and 21, which with the lines of a's and c's makes four. The
  // assertion also guards the indexing below.
  ASSERT_EQ(h->line_count, 4);
  EXPECT_EQ(std::string(h->lines[1]), std::string(99, 'b'));
  EXPECT_EQ(std::string(h->lines[2]), std::string(21, 'b'));
  // 12 px a line plus 6 gives 54. The width follows the longest line: 99 times 8 plus 3 plus 6 is
  // 801.
  EXPECT_EQ(h->height, 12 * 4 + 6);
  EXPECT_EQ(h->width, 99 * 8 + 3 + 6);
  // A field added greyed takes no hover text; nor do texts while hover is off.
  Iva_Add_Check_Box(10, 50, "y", &v, &off);
  Iva_Add_Hover_Text("nicht", 0, 0);
  Iva_Add_Check_Box(10, 70, "z", &v, &on);
  Iva_Enable_Hover(0);
  Iva_Add_Hover_Text("auch nicht", 0, 0);
  EXPECT_EQ(Iva_Get_Hover_Text_Count(), 1);
  Close_Sheet();
}

TEST_F(FieldWidgets, HoverCallbackShowsTheBoxWhileTheMouseRestsOnTheField) {
  Define_Prop_Sheet(50, 50, 600, 500, 1, 0, "Test", 100, 1);
  const int escape = Add_Escape_Area_to_PS(100, 100, 500, 400, 2000);
  const int area = Sva_Create_Area(100, 100, 500, 400, 0, 0);
  int dx = 0, dy = 0;
  // The escape area and the view area cover the same rectangle. Pushing them also installs the
  // hover callback, which the next line checks.
  Iva_Push_Hover_Area(escape, area, 100, 100, 500, 400, &dx, &dy);
  EXPECT_EQ(Plat_Call_Allways_Function(), &Iva_Hover_Callback);
  Iva_Select_Area(area);
  int v = 0;
  Iva_Add_Check_Box(10, 30, "Feld", &v, &on);  // field rectangle (10..63, 17..35)
  Iva_Add_Hover_Text("Hilfe\nzum Feld", 0, 0);
  Plat_Clear_Draw_Log();
  // The area starts at (100, 100), so this is content point (20, 25), inside the field's
  // rectangle.
  M_XPOS = 100 + 20;
  M_YPOS = 100 + 25;
  Iva_Hover_Callback();
  std::vector<std::string> texts = Drawn_Texts();
  EXPECT_EQ(texts, (std::vector<std::string>{"Hilfe", "zum Feld"}));
  Iva_Hover_Callback();  // still over the field: drawn once only
  EXPECT_EQ(Drawn_Texts().size(), 2u);
  // Content x 200 lies right of the field's edge at 63, so the next callback has to end the
  // display.
  M_XPOS = 100 + 200;
  Iva_Hover_Callback();
  EXPECT_EQ(Plat_Draw_Log().back().op, "StRc");
  // The hover entry refers to the area of this sheet, so it is popped before the sheet closes.
  Iva_Pop_Hover_Area();
  Close_Sheet();
}

TEST_F(FieldWidgets, WorldDrawingFollowsTheTransformAndTheLineSwitch) {
  const int area = Open_Area();
  Iva_Set_World_Transform(10, 20, M_PI / 2, 2.0);
  double x = 5, y = 5;  // scaled (10, 10), less the origin (0, -10), turned by 90 degrees
  Iva_World_To_Pixel(&x, &y);
  EXPECT_DOUBLE_EQ(x, -10.0);
  EXPECT_DOUBLE_EQ(y, 0.0);
  Iva_Pixel_To_World(&x, &y);
  EXPECT_NEAR(x, 5.0, 1e-12);
  EXPECT_NEAR(y, 5.0, 1e-12);
  Iva_Set_World_Transform(0, 0, 0, 1.0);
  // The switch stops world lines and rectangles but not boxes, so only the box below adds an
  // element.
  Iva_Set_Line_Drawing(0);
  Iva_Draw_World_Line(0, 0, 10, 10);
  Iva_Draw_World_Rectangle(0, 0, 10, 10);
  EXPECT_TRUE(Elements(area).empty());
  Iva_Draw_World_Box(0, 0, 10, 10);
  EXPECT_EQ(Elements(area).size(), 1u);
  Iva_Set_Line_Drawing(1);
  Iva_Draw_World_Circle(50, 50, 10);
  // The box plus a circle made of 72 straight pieces, 5 degrees each.
  EXPECT_EQ(Elements(area).size(), 1u + 72u);
  EXPECT_DOUBLE_EQ(Iva_World_Length(0, 0, 30, 40), 50.0);
  Close_Sheet();
}

TEST_F(FieldWidgets, ChoiceListNeedsNamesOfTwoCharactersOrMore) {
  const int area = Open_Area();
  int selected = 0;
  // Names stand in slots of fixed length, and "cdefg" fills its slot without a null character in
  // it. A reader has to stop at the slot's length.
  const char names[] = "ab\0\0\0cdefg";  // two slots of 5 characters: "ab", "cdefg"
  EXPECT_EQ(Iva_Add_Choice_List(10, 30, names, nullptr, 5, 0, &selected, &on), 0);
  EXPECT_EQ(Iva_Add_Choice_List(10, 30, names, nullptr, 1, 2, &selected, &on), 0);
  EXPECT_TRUE(Elements(area).empty());
  EXPECT_EQ(Iva_Get_Choice_List_Width(names, 5, 0, 0x1000), 33);
  // The widest name has 5 characters: round(40 / 8) x 8 + 33.
  EXPECT_EQ(Iva_Add_Choice_List(10, 30, names, nullptr, 5, 2, &selected, &on), 73);
  const Sva_Element* e = Last_Element(area);
  ASSERT_EQ(e->count, 2);
  EXPECT_STREQ(e->choices[1].text, "cdefg");
  EXPECT_EQ(e->x1, 17);
  // With slots of 2 characters only "ab" is read: 2 times 8 plus 33 is 49.
  EXPECT_EQ(Iva_Add_Choice_List(10, 60, names, nullptr, 2, 1, &selected, &on), 16 + 33);
  Close_Sheet();
}

TEST_F(FieldWidgets, RowGridAndPalettes) {
  Iva_Reset_Row_Grid();
  EXPECT_EQ(Iva_Row_Y(0), 10);
  // Offset 10 plus 2.5 rows of pitch 20 gives 60. With pitch 23 and offset 5, row 1.5 lies at
  // 39.5.
  EXPECT_EQ(Iva_Row_Y(2.5), 60);
  Iva_Set_Row_Pitch(23);
  Iva_Set_Row_Offset(5);
  EXPECT_EQ(Iva_Row_Y(1.5), 40);  // 39.5 rounded away from zero
  // The grid is shared state; the changed pitch and offset must not reach later pages.
  Iva_Reset_Row_Grid();
  EXPECT_EQ(Iva_Get_Palette_A_Colour(1), Nearest_RGB_Color(132, 97, 66));
  EXPECT_EQ(Iva_Get_Palette_B_Colour(7), Nearest_RGB_Color(0, 0, 150));
  Iva_Set_Palette_B_Colour(5, RED_CI);
  // A colour set under 5 has to be read back under 2, so the two indices are not independent.
  EXPECT_EQ(Iva_Get_Palette_B_Colour(2), RED_CI);
}

}  // namespace

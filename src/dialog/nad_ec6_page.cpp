// The EC6 page: section "EN 1996-1-1 (Eurocode 6)" with the clauses 2.4.3
// (gamma_M per design situation) and 2.4.4 (serviceability), shown as the
// running program's rules ask (Nad_Get_EC6_Visibility).
#include "dialog/nad_ec6_page.h"

#include "dialog/nad_page_rows.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "nad/program_descriptions.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/pixel.h"

namespace {

// Kept between fills, so the section stays as the user left it when the page is built again.
int section_open = 1;
int section_enable = 1;
int edit_flag = 0;

// A value row: the situation text and the field of gamma_M.
int Value_Row(int area, int y, const char* text, double* value) {
  // The frames and text come from the shared row routine, which also supplies the next y, here y +
  // 18.
  const int next = Nad_Draw_Row_Header(area, y, 18, "", text, "", NAD_FONT_SMALL, NAD_ROWS_EC6);
  Sva_Add_Number_Field(area, 136, y, value, "%5.2f", 0, BLACK_CI, &edit_flag);
  return next;
}

}  // namespace

void Nad_EC6_Fill_Page(int area, Nad_EC6_Params* part, int editable) {
  if (!part || !Sva_Get_Area(area)) return;
  Nad_Scan_Program_Descriptions();  // also before any set was read
  edit_flag = editable ? 1 : 0;
  // The visibility call receives both addresses: clauses decides on the whole table body,
  // situations on the two extra rows of 2.4.3.
  int clauses = 1, situations = 0;
  Nad_Get_EC6_Visibility(&clauses, &situations);
  Sva_Clear_Area(area);
  int y = 20;
  // Moves y from 20 to 80 when open. When closed, only the band with its check box appears.
  if (Nad_Page_Open_Section(area, &y, "EN 1996-1-1 (Eurocode 6)", &section_open, &section_enable,
                            NAD_ROWS_EC6, 0)) {
    if (clauses) {
      Nad_Draw_Row_Header(area, y, 23, "2.4.3", "", "", NAD_FONT_MAIN, NAD_ROWS_EC6);
      Nad_Page_Lines(area, 206, y, "Materialsicherheitsbeiwerte",
                     "im Grenzzustand der Tragfähigkeit"_cp);
      y += 23;
      Nad_Draw_Row_Header(area, y, 23, "(1)", "", "", NAD_FONT_MAIN, NAD_ROWS_EC6);
      // Placed over the field column at x 136 as its heading, since the rows below show only the
      // situation and the value.
      Nad_Page_Symbol(area, 136, y, "γ"_oli, "M");
      Sva_Add_Text(area, 67, y + 11, "Bemessungssituation:", NAD_FONT_SMALL, BLACK_CI, 0);
      Sva_Add_Line(area, 67, y + 14, 186, y + 14, Nad_Page_Grey_Colour());
      // EC6 frames start 5 above the baseline, so y + 28 puts the top of this row at y + 23,
      // exactly where the frames of the row above end.
      y = Value_Row(area, y + 28, "ständig und vorübergehend"_cp, &part->gamma_M[0]);
      if (situations) {
        y = Value_Row(area, y, "außergewöhnlich"_cp, &part->gamma_M[1]);
        y = Value_Row(area, y, "Erdbeben", &part->gamma_M[2]);
      }
      // Makes up for the same 5 pixels, so the frames of 2.4.4 begin where the last value row
      // ends.
      y += 5;
      Nad_Draw_Row_Header(area, y, 23, "2.4.4", "", "", NAD_FONT_MAIN, NAD_ROWS_EC6);
      Nad_Page_Lines(area, 206, y, "Materialsicherheitsbeiwert",
                     "im Grenzzustand der Gebrauchstaugl.");
      y += 23;
      Nad_Draw_Row_Header(area, y, 18, "(1)", "", "", NAD_FONT_MAIN, NAD_ROWS_EC6);
      Nad_Page_Symbol(area, 67, y, "γ"_oli, "M");
      // Index 3 is the serviceability factor. It does not depend on situations, so it is shown
      // even when entries 1 and 2 are hidden.
      Sva_Add_Number_Field(area, 136, y, &part->gamma_M[3], "%5.2f", 0, BLACK_CI, &edit_flag);
    }
  }
  Sva_Update_Area(area);
}

// The EC0 sheet: fields over the pictures of the load-factor tables, rows
// 22 pixels apart; the partial-factor pairs at x 262 and 321, the psi values
// at x 231, 281, 331 (and 381 for psi2E of buildings).
#include "dialog/nad_ec0_sheet.h"

#include "dialog/nad_page_rows.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "nad/program_descriptions.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

int open_buildings = 1, open_bridges = 1;
int section_enable = 1;
int edit_flag = 0;
Px_Kept_Colour band_colour(83, 217, 190);

constexpr int kRow = 22;

void Pair(int area, int y, double* pair) {
  Sva_Add_Number_Field(area, 262, y, &pair[0], "%5.2f", 0, BLACK_CI, &edit_flag);
  Sva_Add_Number_Field(area, 321, y, &pair[1], "%5.2f", 0, BLACK_CI, &edit_flag);
}

void Psi(int area, int x, int y, double* value) {
  Sva_Add_Number_Field(area, x, y, value, "%4.2f", 0, BLACK_CI, &edit_flag);
}

// The band and check box of a section whose band starts at top.
void Band(int area, int top, const char* title, int* open) {
  Sva_Add_Rectangle(area, 10, top, 350, top + 19, band_colour.Index());
  Sva_Add_Check_Box(area, 35, top + 14, "                         ", NAD_FONT_MAIN, BLACK_CI, open,
                    &section_enable);
  Sva_Add_Text(area, 35, top + 15, title, 0x11004, BLACK_CI, 0);
}

void Building_Fields(int area, Nad_EC0_Params* r) {
  Sva_Add_Bitmap(area, "NAD\\NAD-Kbws.bmp", 0, 30, 519, 1530, WHITE_CI);
  for (int row = 0; row <= 4; ++row) Pair(area, 124 + kRow * row, r->building[0][row]);
  for (int row = 0; row <= 5; ++row) Pair(area, 369 + kRow * row, r->building[1][row]);
  for (int row = 0; row <= 6; ++row)
    if (row != 5) Pair(area, 613 + kRow * row, r->building[2][row]);
  for (int row = 0; row <= 4; ++row) Pair(area, 861 + kRow * row, r->building[3][row]);
  int y = 1113;
  for (int row = 0; row < 12; ++row, y += kRow) {
    if (row == 3 || row == 6) y += kRow;  // an empty row after the third and the sixth
    static const int xs[4] = {231, 281, 331, 381};
    for (int c = 0; c < 4; ++c) Psi(area, xs[c], y, &r->building_psi[row][c]);
  }
}

// A bridge partial-factor table: rows 0 to 10 from `first`, row 12 and the
// extra row (13 or 14, -1 for none) below.
void Bridge_Factors(int area, int title_y, double (*rows)[2], int first, int extra) {
  for (int row = 0; row <= 10; ++row) Pair(area, title_y + first + kRow * row, rows[row]);
  Pair(area, title_y + first + kRow * 12, rows[12]);
  if (extra > 0) Pair(area, title_y + first + kRow * 13, rows[extra]);
}

void Psi_Rows(int area, int y, double (*rows)[3], int count, bool railway) {
  static const int xs[3] = {231, 281, 331};
  for (int row = 0; row < count; ++row, y += kRow)
    for (int c = 0; c < 3; ++c) {
      // psi1 of LM 71, SW/0 and the earth pressure holds the code of the factor a.
      if (railway && c == 1 && (row == 0 || row == 1 || row == 8)) continue;
      Psi(area, xs[c], y, &rows[row][c]);
    }
}

void Bridge_Fields(int area, int t, Nad_EC0_Params* r) {
  struct Picture {
    const char* file;
    int top, bottom;
  };
  static const Picture pictures[7] = {
      {"NAD\\NAD_bridge_str_b.bmp", 0, 375},       {"NAD\\NAD_bridge_ausser.bmp", 386, 786},
      {"NAD\\NAD_bridge_erdbeben.bmp", 794, 1194}, {"NAD\\NAD_bridge_gebrauch.bmp", 1202, 1577},
      {"NAD\\NAD_bridge_str_psi.bmp", 1588, 1988}, {"NAD\\NAD_bridge_fuss_psi.bmp", 1976, 2217},
      {"NAD\\NAD_bridge_bahn_psi.bmp", 2210, 3074}};
  for (const Picture& p : pictures)
    Sva_Add_Bitmap(area, p.file, 0, t + p.top, 381, t + p.bottom, WHITE_CI);
  Bridge_Factors(area, t, r->bridge[0], 94, -1);
  Bridge_Factors(area, t, r->bridge[1], 480, 13);
  Bridge_Factors(area, t, r->bridge[2], 888, 14);
  Bridge_Factors(area, t, r->bridge[3], 1296, -1);
  Psi_Rows(area, t + 1663, r->road_psi, 14, false);
  Psi_Rows(area, t + 2051, r->footbridge_psi, 7, false);
  Psi_Rows(area, t + 2285, r->railway_psi, 9, true);
  Psi_Rows(area, t + 2501, r->railway_psi + 9, 22, false);
  for (int k = 0; k < 3; ++k) Psi(area, 281, t + 3015 + kRow * k, &r->railway_a[k]);
}

}  // namespace

void Nad_EC0_Fill_Sheet(int area, Nad_EC0_Params* r, int editable) {
  if (!r || !Sva_Get_Area(area)) return;
  Nad_Scan_Program_Descriptions();  // also before any set was read
  edit_flag = editable ? 1 : 0;
  Sva_Clear_Area(area);
  int bridge_top = 14;
  if (Nad_Rule_Visible(0, 0)) {
    Band(area, 14, "Faktoren für den Hochbau"_cp, &open_buildings);
    if (open_buildings) {
      Building_Fields(area, r);
      bridge_top = 1555;
    } else {
      bridge_top = 44;
    }
  }
  if (Nad_Rule_Visible(0, 1)) {
    Band(area, bridge_top, "Faktoren für den Brückenbau"_cp, &open_bridges);
    if (open_bridges) Bridge_Fields(area, bridge_top + 15, r);
  }
  Sva_Update_Area(area);
}

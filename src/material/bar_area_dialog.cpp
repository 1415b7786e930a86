// The dialog "Bew.fläche Stabstahl": sums the areas of bars by diameter
// (6 to 28 mm). The nine counts and the dialog's position stay for the life
// of the program.
//
// The sheet is built on the property-sheet stand-in with the calls it has:
// each round is one sheet with the rows as texts and the two buttons. The
// count fields, the frames, the separating line and the buttons' hover
// texts wait for the stand-in's number fields and drawing calls; until then
// the counts are set through Bew_Get_Bar_Area_Counts.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/rounding.h"
#include "material/bars.h"
#include "platform/cp850.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"

namespace {

constexpr int kRows = 9;  // 6 to 28 mm
constexpr int kBreak = 1;
constexpr int kOk = 2;
constexpr int kWidth = 230;
constexpr int kRowHeight = 24;
constexpr int kHeight = 60 + (kRows + 1) * kRowHeight + 50;

double g_counts[kRows] = {};
bool g_placed = false;
int g_x = 0, g_y = 0;

double Row_Area(int row) {
  const double d = Bew_Diameter_Table[row];
  return Round_To_Decimals(d * d * std::round(g_counts[row]) * BEW_PI_4, 6);
}

double Total_Area() {
  double total = 0.0;
  for (int row = 0; row < kRows; ++row) total += Row_Area(row);
  return total;
}

std::string Area_Text(double area) {
  char text[40];
  std::snprintf(text, sizeof text, "%6.2f cm²"_cp, area * 1e4);
  return text;
}

}  // namespace

double* Bew_Get_Bar_Area_Counts() {
  return g_counts;
}

double Bew_Edit_Bar_Area() {
  if (!g_placed) {
    g_x = (NPIXEL_X - kWidth) / 2;
    g_y = (NPIXEL_Y - kHeight) / 2;
    g_placed = true;
  }
  for (;;) {
    int x1 = g_x, y1 = g_y, x2 = g_x + kWidth, y2 = g_y + kHeight;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Bew.fläche Stabstahl"_cp, 20, 0);
    int y = 40;
    for (int row = 0; row < kRows; ++row, y += kRowHeight) {
      char label[16], count[16];
      std::snprintf(label, sizeof label, "%s %2.0f =", "\x8C", Bew_Diameter_Table[row] * 1000.0);
      std::snprintf(count, sizeof count, "%2.0f", g_counts[row]);
      Add_Text_to_PS(10, y, label);
      Add_Text_to_PS(70, y, count);
      Add_Text_to_PS(110, y, Area_Text(Row_Area(row)).c_str());
    }
    y += 8;
    Add_Text_to_PS(10, y, "\xB2 =");
    Add_Text_to_PS(110, y, Area_Text(Total_Area()).c_str());
    Add_Single_Button_to_PS(10, kHeight - 40, 100, kHeight - 14, "abbrechen", kBreak);
    Add_Single_Button_to_PS(120, kHeight - 40, 220, kHeight - 14, "übernehmen"_cp, kOk);
    Activate_Prop_Sheet();
    const int event = Edit_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    g_x = x1 + dx;
    g_y = y1 + dy;
    Undefine_Prop_Sheet();
    if (event == kBreak) return -1.0;
    if (event == kOk) return Total_Area();
  }
}

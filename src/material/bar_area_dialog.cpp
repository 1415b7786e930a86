// The dialog "Bew.fläche Stabstahl": sums the areas of bars by diameter
// (6 to 28 mm). The nine counts and the dialog's position stay for the life
// of the program.
//
// One sheet for the whole dialog: a two-digit number field per diameter
// (arrows step by one bar), the area of each row and the total drawn anew
// before every edit round. A count is a number of bars: a negative one
// typed is taken as 0, so that the total never turns negative (where it
// could be taken for the cancel result).
#include <cmath>
#include <cstdio>
#include <string>

#include "base/rounding.h"
#include "material/bars.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

constexpr int kRows = 9;  // 6 to 28 mm
constexpr int kBreak = 1;
constexpr int kOk = 2;
constexpr int kCountEvent = 10;  // + row
constexpr int kWidth = 230;
constexpr int kTop = 45;  // baseline of the first row
constexpr int kRowHeight = 24;
constexpr int kFieldX = 70;
constexpr int kAreaX = 120;
constexpr int kTotalY = kTop + kRows * kRowHeight + 10;
constexpr int kHeight = kTotalY + 50;
constexpr int kFont = 0x1000;

double g_counts[kRows] = {};
bool g_placed = false;
int g_x = 0, g_y = 0;
Bew_Sheet_Toolkit g_toolkit = {nullptr, nullptr};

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

void Text(int x, int y, const std::string& text, int state) {
  if (g_toolkit.draw_text_by_state) {
    g_toolkit.draw_text_by_state(x, y, text.c_str(), kFont, state);
  } else {
    pxText(x, y, text.c_str());
  }
}

// The fields, labels, line and buttons; the sheet's top-left corner at (x1, y1).
void Build(int x1, int y1) {
  Define_Prop_Sheet(x1, y1, x1 + kWidth, y1 + kHeight, 1, 1, "Bew.fläche Stabstahl"_cp, 20, 1);
  for (int row = 0; row < kRows; ++row) {
    const int y = kTop + row * kRowHeight;
    char label[16];
    std::snprintf(label, sizeof label, "%s %2.0f =", kOliSignDiameter,
                  Bew_Diameter_Table[row] * 1000.0);
    Draw_Funny_Text_to_PS(10, y, label, kFont, 2);
    const int field = Add_Float_to_PS(kFieldX, y - 13, 2, "%2.0f", &g_counts[row], kCountEvent + row);
    Add_SingleStep_to_Float(field, 1.0);
  }
  Draw_Funny_Line_to_PS(10, kTotalY - 16, kWidth - 10, kTotalY - 16, 1);
  Draw_Funny_Text_to_PS(10, kTotalY, "\xB2 =", kFont, 2);
  const int cancel = Add_Single_Button_to_PS(10, kHeight - 36, 100, kHeight - 10, "abbrechen", kBreak);
  Set_Comment_to_Button_PS(cancel, "abbrechen");
  const int ok = Add_Single_Button_to_PS(120, kHeight - 36, 220, kHeight - 10, "übernehmen"_cp, kOk);
  Set_Comment_to_Button_PS(ok, "übernehmen"_cp);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Move_Mouse_Cursor_to_Button_of_PS(ok);
  Activate_Prop_Sheet();
}

// The areas of the rows and the total, on the screen.
void Draw_Areas(int x1, int y1) {
  const int buffer = pxBuff(-1);
  for (int row = 0; row < kRows; ++row) {
    const int y = y1 + kTop + row * kRowHeight;
    if (g_toolkit.draw_field_frame) g_toolkit.draw_field_frame(x1 + kFieldX, y, 2);
    Text(x1 + kAreaX, y, Area_Text(Row_Area(row)), std::round(g_counts[row]) > 0 ? 1 : 0);
  }
  Text(x1 + kAreaX, y1 + kTotalY, Area_Text(Total_Area()), 1);
  pxBuff(buffer);
}

}  // namespace

double* Bew_Get_Bar_Area_Counts() {
  return g_counts;
}

void Bew_Set_Sheet_Toolkit(const Bew_Sheet_Toolkit* toolkit) {
  g_toolkit = toolkit ? *toolkit : Bew_Sheet_Toolkit{nullptr, nullptr};
}

double Bew_Edit_Bar_Area() {
  if (!g_placed) {
    g_x = (NPIXEL_X - kWidth) / 2;
    g_y = (NPIXEL_Y - kHeight) / 2;
    g_placed = true;
  }
  int x1 = g_x, y1 = g_y, x2 = g_x + kWidth, y2 = g_y + kHeight;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Build(x1, y1);
  for (;;) {
    for (double& count : g_counts)
      if (!(count >= 0.0)) count = 0.0;
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Draw_Areas(x1 + dx, y1 + dy);
    const int event = Edit_Prop_Sheet();
    Prop_Sheet_Displacement(&dx, &dy);
    g_x = x1 + dx;
    g_y = y1 + dy;
    if (event == kBreak || event == kOk) {
      Undefine_Prop_Sheet();
      if (event == kBreak) return -1.0;
      for (double& count : g_counts)
        if (!(count >= 0.0)) count = 0.0;
      return Total_Area();
    }
  }
}

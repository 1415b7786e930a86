// Bar arithmetic: cross-sectional areas of reinforcing bars, counts and
// spacings for a required area, the standard diameters, counts and spacings
// along a length, across a width and around a circle, and the small dialog
// that sums the areas of bars by diameter.
//
// Lengths and diameters in m, areas in m² (m² per m for spacings). The area
// of one bar is π·d²/4 with π/4 = 0.7853981633974483.
#pragma once

// Bew_Diameter_Table (6, 8, 10, 12, 14, 16, 20, 25, 28 and 32 mm) and the
// position record are declared with the output list, whose tables print them.
#include "oli/bar_position.h"

inline constexpr double BEW_PI_4 = 0.7853981633974483;

// The diameter of a position's diameter index (its absolute value is used);
// 0 with *valid = 0 when the index lies outside the table.
double Bew_Get_Diameter(int index, int* valid);

double Bew_Next_Smaller_Diameter(double d);
double Bew_Calc_Centroid_Distance(double a, double b, int layers, double d);
int Bew_Calc_Bar_Count(double area, double d);
int Bew_Calc_Bar_Count_Multi(double area, double d, int multiplier);
double Bew_Calc_Bar_Spacing(double area_per_m, double d);
int Bew_Find_Diameter_For_Count(double area, int count, int multiplier);
// Returns the count, or -1 (both outputs -1) for an area that is zero,
// negative or not finite, a multiplier below 1, an empty or invalid index
// range, or a count beyond the int range.
int Bew_Find_Count_And_Diameter(double area, int first_count, int first_index, int last_index,
                                int multiplier, int* count, int* index);
double Bew_Calc_Bars_Area(int count, double d);
double Bew_Calc_Bundle_Area(int count, int bars_per_bundle, double d);
double Bew_Calc_Area_Per_Metre(double spacing, double d);
int Bew_Calc_Bars_Over_Length(double length, double spacing);
int Bew_Calc_Bar_Spaces_In_Width(double b, double c, double e, double d);
double Bew_Calc_Circle_Spacing(int count, double r);
double Bew_Calc_Row_Spacing(int count, double length);
int Bew_Calc_Circle_Bar_Count(double spacing, double r);

// The dialog "Bew.fläche Stabstahl": the total area in m², -1.0 when cancelled.
double Bew_Edit_Bar_Area();
// The nine bar counts the dialog keeps between calls (6 to 28 mm).
double* Bew_Get_Bar_Area_Counts();

// The dialog toolkit's frames round fields and texts in the colour of a
// state (1 normal, 0 grey, -1 read-only), which the dialog draws each round.
// The toolkit lives in a library above this one and registers them
// (copied); null goes back to plain screen texts without frames.
struct Bew_Sheet_Toolkit {
  void (*draw_field_frame)(int x, int y, int width);
  void (*draw_text_by_state)(int x, int y, const char* text, int font, int state);
};
void Bew_Set_Sheet_Toolkit(const Bew_Sheet_Toolkit* toolkit);

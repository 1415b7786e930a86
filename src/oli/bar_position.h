// The bar-selection position record and the standard bar diameters.
//
// The record belongs to the materials library (bar selection, its data-file
// form and sheet), which sits above the output-list writer; it is declared
// here because the "GEW" cells of the table writer read the bars chosen for
// each row from an array of these records. The materials library uses this
// declaration rather than one of its own.
#pragma once

#include <cstdint>

struct Bew_Position {
  std::int32_t mode;  // 0 count mode, 1 spacing mode
  char name[50];
  char label[50];  // the name shown in the output
  std::int32_t active;
  char remark[52];
  char comment[52];
  std::int32_t bar_count;       // 0 no bars, negative automatic (not chosen yet)
  std::int32_t bundle_size;     // 2 or more: bars in bundles of that many
  double spacing;               // m; negative: automatic
  std::int32_t diameter_index;  // into Bew_Diameter_Table
  double factor;
  std::int32_t multiplier;
  double required_area;  // m² or m²/m
  double provided_area;
  std::int32_t automatic;
  std::int32_t multiplier_choice;
  std::int32_t column_switches[4];
};

// Bar diameters in m, indexed 0..9: 6, 8, 10, 12, 14, 16, 20, 25, 28, 32 mm.
inline constexpr int BEW_DIAMETER_COUNT = 10;
extern const double Bew_Diameter_Table[BEW_DIAMETER_COUNT];

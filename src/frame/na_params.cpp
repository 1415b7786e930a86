// The national-annex values of the punching rules. The recommended filler
// sets every field; the German and Austrian fillers start from it and store
// their own values over it.
#include "frame/na_params.h"

#include <cstdio>

#include "material/material_record.h"
#include "platform/cp850.h"

namespace {

// All fillers write into this single record and readers hold a reference to it, so a later fill
// changes the values under every holder. Until a filler has run, every field is zero, including
// the gamma_c values that serve as divisors. Each public filler overwrites the whole record, so no
// value of an earlier annex survives a switch.
Dst_NA_Params g_na{};

// Works for lower and upper limits alike: with d = 0.2 a limit becomes 2e99, which no u0 reaches
// and no bar diameter exceeds.
constexpr double kOff = 1e100;  // a limit that never applies

// Load-increase factors of Bild 6.21: rows interior, edge, corner, wall
// end, wall corner; columns annex id 0 to 3 (column 1 belongs to no filler).
constexpr double kBetaTable[5][4] = {
    {1.15, 1.05, 1.1, 1.15},   //
    {1.4, 1.4, 1.4, 1.4},      //
    {1.5, 1.5, 1.5, 1.5},      //
    {99.0, 1.35, 1.35, 99.0},  //
    {99.0, 1.2, 1.2, 99.0},    //
};

void Set_Name(const char* name) {
  std::snprintf(g_na.annex_name, sizeof g_na.annex_name, "%s", name);
}

void Set_Safety_Factors(int annex_id) {
  Mat_Safety_Factors factors;
  Mat_Get_Safety_Factor_Table(2, annex_id, &factors);
  for (int i = 0; i < DST_NA_SITUATIONS; ++i) {
    g_na.gamma_c[i] = factors.gamma_c[i];
    g_na.gamma_s[i] = factors.gamma_s[i];
  }
}

// The id indexes the columns unchecked, so it must be 0 to 3; DST_NA_USER has no column. For
// Germany (2) a wall end gets 1.35, for the recommended set (0) it gets 99.0, the mark for no
// value.
void Set_Betas(int annex_id) {
  g_na.beta_interior = kBetaTable[0][annex_id];
  g_na.beta_edge = kBetaTable[1][annex_id];
  g_na.beta_corner = kBetaTable[2][annex_id];
  g_na.beta_wall_end = kBetaTable[3][annex_id];
  g_na.beta_wall_corner = kBetaTable[4][annex_id];
}

}  // namespace

Dst_NA_Params& Dst_Get_NA_Params() {
  return g_na;
}

// A bad index and an empty table cell both give 99: row 3 with annex 0 reads the same as row 3
// with annex 999.
double Dst_NA_Beta_Table(int row, int annex_id) {
  if (row < 0 || row > 4 || annex_id < 0 || annex_id > 3) return DST_NA_NO_BETA;
  return kBetaTable[row][annex_id];
}

namespace {

// The recommended values; the safety factors only when asked (a filler
// that stores its own over them does not read the table twice).
void Fill_Recommended(bool safety_factors) {
  Dst_NA_Params& p = g_na;
  p.annex_id = DST_NA_RECOMMENDED;
  Set_Name(" ");
  p.alpha_cc = 1.0;
  // When skipped, gamma_c and gamma_s still hold the previous fill, so the caller must set them
  // before it returns.
  if (safety_factors) Set_Safety_Factors(p.annex_id);
  p.elongated_u0_limit = kOff;
  p.elongated_side_limit = kOff;
  p.haunch_ratio_limit = 2.0;
  Set_Betas(p.annex_id);
  p.beta_min = 0.0;
  p.crdc_shear = 0.18;
  p.k1_shear = 0.15;
  p.crdc_flat_slab = 0.18;
  p.crdc_footing = 0.18;
  p.rho_limit_factor = 0.0;
  p.vmin_coefficient = 0.035;
  p.vmin_coefficient_800 = 0.035;
  p.vmin_per_gamma_c = 0;
  p.k1_punching = 0.1;
  p.vrdmax_rule = 0;
  p.vrdmax_factor = 0.4;
  // Idle here, since vrdmax_by_nu_fcd is 1, but both national fillers inherit this 1.4 and switch
  // to it.
  p.vrdmax_multiple = 1.4;
  p.min_rows = 1;
  p.kappa_row_1 = 1.0;
  p.kappa_row_2 = 1.0;
  p.bent_up_d_sr = 0.67;
  p.full_fywd_inclined = 0;
  p.stirrup_diameter_limit = kOff;
  p.outer_factor_k = 1.5;
  p.first_row_limit = 0.75;
  p.footing_fixed_first_row = 0;
  p.footing_first_row = -1.0;
  p.footing_row_2_slender = -1.0;
  p.footing_row_2_compact = -1.0;
  p.footing_row_3_compact = -1.0;
  p.bent_up_diameter_limit = kOff;
  p.bent_up_start_slab = 0.5;
  p.bent_up_end_slab = 2.0;
  p.bent_up_start_footing = 0.5;
  p.bent_up_end_footing = 2.0;
  p.beta_eccentricity_notice = 0;
  p.crdc_interior_u0_rule = 0;
  p.vrdmax_by_nu_fcd = 1;
  p.asw_min_by_1_5 = 0;
  p.slender_footing_rule = 0;
  p.footing_share_design = 0;
  std::snprintf(p.beta_figure, sizeof p.beta_figure, "%s", "");
  std::snprintf(p.annex_reference, sizeof p.annex_reference, "%s", "");
}

}  // namespace

void Dst_Set_NA_Recommended() {
  Fill_Recommended(true);
}

void Dst_Set_NA_Germany() {
  Fill_Recommended(false);
  Dst_NA_Params& p = g_na;
  // Set before the two table lookups below, which take their column from it.
  p.annex_id = DST_NA_GERMANY;
  Set_Name("Deutschland");
  p.alpha_cc = 0.85;
  Set_Safety_Factors(p.annex_id);
  p.elongated_u0_limit = 12.0;
  p.elongated_side_limit = 2.0;
  p.haunch_ratio_limit = 1.5;
  Set_Betas(p.annex_id);
  p.beta_min = 1.1;
  p.crdc_shear = 0.15;
  p.k1_shear = 0.12;
  p.crdc_footing = 0.15;
  p.rho_limit_factor = 0.5;
  p.vmin_coefficient = 0.0525;
  p.vmin_coefficient_800 = 0.0375;
  // The coefficients above are divided by gamma_c: at 1.5, 0.0525 gives 0.035, the recommended
  // value.
  p.vmin_per_gamma_c = 1;
  p.vrdmax_rule = 1;
  p.min_rows = 2;
  p.kappa_row_1 = 2.5;
  p.kappa_row_2 = 1.4;
  p.bent_up_d_sr = 0.53;
  p.full_fywd_inclined = 1;
  p.stirrup_diameter_limit = 0.05;
  p.first_row_limit = 0.5;
  p.footing_fixed_first_row = 1;
  p.footing_first_row = 0.3;
  p.footing_row_2_slender = 0.5;
  p.footing_row_2_compact = 0.5;
  p.footing_row_3_compact = 0.5;
  p.bent_up_diameter_limit = 0.08;
  p.bent_up_end_slab = 1.5;
  p.bent_up_start_footing = 0.3;
  p.bent_up_end_footing = 1.0;
  p.beta_eccentricity_notice = 1;
  p.crdc_interior_u0_rule = 1;
  p.vrdmax_by_nu_fcd = 0;
  p.asw_min_by_1_5 = 1;
  p.slender_footing_rule = 1;
  p.footing_share_design = 1;
  std::snprintf(p.beta_figure, sizeof p.beta_figure, "%s", "DE");
  std::snprintf(p.annex_reference, sizeof p.annex_reference, "%s", "DIN EN 1992-1-1/NA:2013-04");
}

void Dst_Set_NA_Austria() {
  Fill_Recommended(false);
  Dst_NA_Params& p = g_na;
  p.annex_id = DST_NA_AUSTRIA;
  Set_Name("Österreich"_cp);
  // No Set_Betas call follows because columns 0 and 3 of kBetaTable are equal; a change to column
  // 3 alone would not reach the record.
  Set_Safety_Factors(p.annex_id);
  p.beta_min = 1.1;
  p.rho_limit_factor = 0.4;
  // With vrdmax_rule still 0, this alone makes v_Rd,max 1.4 times v_Rd,c.
  p.vrdmax_by_nu_fcd = 0;
}

// The national-annex values of the punching rules: each filler against the
// recommended, German and Austrian values, field by field.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/na_params.h"
#include "material/material_record.h"
#include "platform/cp850.h"

namespace {

// Stands for a limit that never bites: no real ratio or diameter reaches 1e100. The comparison is
// exact, so a filler has to store this very number and not another large one.
constexpr double kOff = 1e100;

// One checked field of type double. The pointer to member lets a single loop read any such field,
// so a new field is covered as soon as it has a row here.
struct Double_Row {
  // Only labels the failure message; the lookup goes through the member pointer.
  const char* field;
  double Dst_NA_Params::*member;
  // Where footing_fixed_first_row is 0, the footing row distances are expected as -1.0; only the
  // German column, with that switch at 1, has positive ones (0.3 and 0.5).
  double rec, de, at;
};

// A table of its own because a pointer to member carries the field's type: an int field cannot be
// stored in a Double_Row.
struct Int_Row {
  const char* field;
  int Dst_NA_Params::*member;
  int rec, de, at;
};

// Recommended values, Germany, Austria.
const Double_Row kDoubles[] = {
    {"alpha_cc", &Dst_NA_Params::alpha_cc, 1.0, 0.85, 1.0},
    {"u0/d limit", &Dst_NA_Params::elongated_u0_limit, kOff, 12.0, kOff},
    {"side-ratio limit", &Dst_NA_Params::elongated_side_limit, kOff, 2.0, kOff},
    {"haunch ratio", &Dst_NA_Params::haunch_ratio_limit, 2.0, 1.5, 2.0},
    {"beta interior", &Dst_NA_Params::beta_interior, 1.15, 1.10, 1.15},
    {"beta edge", &Dst_NA_Params::beta_edge, 1.4, 1.4, 1.4},
    {"beta corner", &Dst_NA_Params::beta_corner, 1.5, 1.5, 1.5},
    {"beta wall end", &Dst_NA_Params::beta_wall_end, 99.0, 1.35, 99.0},
    {"beta wall corner", &Dst_NA_Params::beta_wall_corner, 99.0, 1.2, 99.0},
    {"beta min", &Dst_NA_Params::beta_min, 0.0, 1.1, 1.1},
    {"C_Rd,c shear", &Dst_NA_Params::crdc_shear, 0.18, 0.15, 0.18},
    {"k1 shear", &Dst_NA_Params::k1_shear, 0.15, 0.12, 0.15},
    {"C_Rd,c flat slab", &Dst_NA_Params::crdc_flat_slab, 0.18, 0.18, 0.18},
    {"C_Rd,c footing", &Dst_NA_Params::crdc_footing, 0.18, 0.15, 0.18},
    {"rho limit factor", &Dst_NA_Params::rho_limit_factor, 0.0, 0.5, 0.4},
    {"v_min d<=600", &Dst_NA_Params::vmin_coefficient, 0.035, 0.0525, 0.035},
    {"v_min d>800", &Dst_NA_Params::vmin_coefficient_800, 0.035, 0.0375, 0.035},
    {"k1 punching", &Dst_NA_Params::k1_punching, 0.1, 0.1, 0.1},
    {"factor of nu f_cd", &Dst_NA_Params::vrdmax_factor, 0.4, 0.4, 0.4},
    {"multiple of v_Rd,c", &Dst_NA_Params::vrdmax_multiple, 1.4, 1.4, 1.4},
    {"kappa row 1", &Dst_NA_Params::kappa_row_1, 1.0, 2.5, 1.0},
    {"kappa row 2", &Dst_NA_Params::kappa_row_2, 1.0, 1.4, 1.0},
    {"d/s_r bent-up", &Dst_NA_Params::bent_up_d_sr, 0.67, 0.53, 0.67},
    {"stirrup diameter", &Dst_NA_Params::stirrup_diameter_limit, kOff, 0.05, kOff},
    {"outer factor k", &Dst_NA_Params::outer_factor_k, 1.5, 1.5, 1.5},
    {"first row limit", &Dst_NA_Params::first_row_limit, 0.75, 0.5, 0.75},
    {"footing first row", &Dst_NA_Params::footing_first_row, -1.0, 0.3, -1.0},
    {"row 2 slender", &Dst_NA_Params::footing_row_2_slender, -1.0, 0.5, -1.0},
    {"row 2 compact", &Dst_NA_Params::footing_row_2_compact, -1.0, 0.5, -1.0},
    {"row 3 compact", &Dst_NA_Params::footing_row_3_compact, -1.0, 0.5, -1.0},
    {"bent-up diameter", &Dst_NA_Params::bent_up_diameter_limit, kOff, 0.08, kOff},
    {"bent-up start slab", &Dst_NA_Params::bent_up_start_slab, 0.5, 0.5, 0.5},
    {"bent-up end slab", &Dst_NA_Params::bent_up_end_slab, 2.0, 1.5, 2.0},
    {"bent-up start footing", &Dst_NA_Params::bent_up_start_footing, 0.5, 0.3, 0.5},
    {"bent-up end footing", &Dst_NA_Params::bent_up_end_footing, 2.0, 1.0, 2.0},
};

// No column follows from another: Austria shares vrdmax_rule 0 with the recommended values but
// vrdmax_by_nu_fcd 0 with Germany, so each row spells out all three.
const Int_Row kInts[] = {
    {"annex id", &Dst_NA_Params::annex_id, 0, 2, 3},
    {"v_Rd,max rule", &Dst_NA_Params::vrdmax_rule, 0, 1, 0},
    {"least rows", &Dst_NA_Params::min_rows, 1, 2, 1},
    {"full f_ywd", &Dst_NA_Params::full_fywd_inclined, 0, 1, 0},
    {"fixed first row", &Dst_NA_Params::footing_fixed_first_row, 0, 1, 0},
    {"v_min over gamma_c", &Dst_NA_Params::vmin_per_gamma_c, 0, 1, 0},
    // The rules that only the German annex has; Austria keeps v_Rd,max rule 0
    // but takes the multiple of v_Rd,c.
    {"e/c notice", &Dst_NA_Params::beta_eccentricity_notice, 0, 1, 0},
    {"C_Rd,c for u0/d < 4", &Dst_NA_Params::crdc_interior_u0_rule, 0, 1, 0},
    {"v_Rd,max by nu f_cd", &Dst_NA_Params::vrdmax_by_nu_fcd, 1, 0, 0},
    {"A_sw,min over 1.5", &Dst_NA_Params::asw_min_by_1_5, 0, 1, 0},
    {"slender footing", &Dst_NA_Params::slender_footing_rule, 0, 1, 0},
    {"footing by share", &Dst_NA_Params::footing_share_design, 0, 1, 0},
};

// Positions in the tables, not annex ids: kDe is 1 and kAt is 2, while the annex id row expects 2
// and 3.
enum Column { kRec, kDe, kAt };

// Checks whatever set the last filler left behind, so the caller has to run the filler first.
void Expect_Column(Column column) {
  const Dst_NA_Params& p = Dst_Get_NA_Params();
  for (const Double_Row& r : kDoubles) {
    double expected = column == kRec ? r.rec : column == kDe ? r.de : r.at;
    // Exact equality, without a tolerance. EXPECT lets the loop go on after a mismatch, so one run
    // lists every wrong field.
    EXPECT_EQ(p.*r.member, expected) << r.field;
  }
  for (const Int_Row& r : kInts) {
    int expected = column == kRec ? r.rec : column == kDe ? r.de : r.at;
    EXPECT_EQ(p.*r.member, expected) << r.field;
  }
}

TEST(NAParams, RecommendedColumn) {
  Dst_Set_NA_Germany();  // the filler must overwrite every national value
  Dst_Set_NA_Recommended();
  Expect_Column(kRec);
  // The texts fit neither table and are compared here; EXPECT_STREQ compares characters, where
  // EXPECT_EQ on char pointers would compare addresses.
  EXPECT_STREQ(Dst_Get_NA_Params().annex_name, " ");
  EXPECT_STREQ(Dst_Get_NA_Params().beta_figure, "");
  EXPECT_STREQ(Dst_Get_NA_Params().annex_reference, "");
}

TEST(NAParams, GermanColumn) {
  // Leaves Austrian values in place first: a rho_limit_factor the German filler skipped would
  // still be 0.4 and fail against 0.5.
  Dst_Set_NA_Austria();
  Dst_Set_NA_Germany();
  Expect_Column(kDe);
  EXPECT_STREQ(Dst_Get_NA_Params().annex_name, "Deutschland");
  EXPECT_STREQ(Dst_Get_NA_Params().beta_figure, "DE");
  EXPECT_STREQ(Dst_Get_NA_Params().annex_reference, "DIN EN 1992-1-1/NA:2013-04");
}

TEST(NAParams, AustrianColumn) {
  // Starting from the German set shows the resets: kappa_row_1 has to go from 2.5 back to 1.0, and
  // beta_figure from "DE" to empty.
  Dst_Set_NA_Germany();
  Dst_Set_NA_Austria();
  Expect_Column(kAt);
  // The Ö lies outside ASCII, so the expected name goes through _cp before the bytes are compared;
  // "Deutschland" needs no such step.
  EXPECT_EQ(std::strcmp(Dst_Get_NA_Params().annex_name, "Österreich"_cp), 0);
  EXPECT_STREQ(Dst_Get_NA_Params().beta_figure, "");
  EXPECT_STREQ(Dst_Get_NA_Params().annex_reference, "");
}

TEST(NAParams, SafetyFactorsAreThoseOfTheGermanSet) {
  // Persistent 1.5 / 1.15, accidental 1.3 / 1.0, fatigue 1.5 / 1.15 after
  // DIN EN 1992-1-1/NA; fire is not in the set and stays 1.0.
  for (auto fill : {Dst_Set_NA_Recommended, Dst_Set_NA_Germany, Dst_Set_NA_Austria}) {
    fill();
    const Dst_NA_Params& p = Dst_Get_NA_Params();
    // Indices 0, 1, 3 and 4 are checked against literals; index 2 is checked only by the table
    // loop below.
    EXPECT_DOUBLE_EQ(p.gamma_c[0], 1.5);
    EXPECT_DOUBLE_EQ(p.gamma_s[0], 1.15);
    EXPECT_DOUBLE_EQ(p.gamma_c[1], 1.3);
    EXPECT_DOUBLE_EQ(p.gamma_s[1], 1.0);
    EXPECT_DOUBLE_EQ(p.gamma_c[3], 1.5);
    EXPECT_DOUBLE_EQ(p.gamma_s[3], 1.15);
    EXPECT_DOUBLE_EQ(p.gamma_c[4], 1.0);
    EXPECT_DOUBLE_EQ(p.gamma_s[4], 1.0);
    Mat_Safety_Factors table;
    // Looked up with the annex id the filler has just set (0, 2 or 3), so the parameter set and
    // the material table have to agree for each annex.
    Mat_Get_Safety_Factor_Table(2, p.annex_id, &table);
    for (int i = 0; i < DST_NA_SITUATIONS; ++i) {
      EXPECT_EQ(p.gamma_c[i], table.gamma_c[i]) << i;
      EXPECT_EQ(p.gamma_s[i], table.gamma_s[i]) << i;
    }
  }
}

// The lookup takes row and column as arguments, so no filler is run first.
TEST(NAParams, BetaTable) {
  // Column 1 belongs to no filler.
  EXPECT_EQ(Dst_NA_Beta_Table(0, 1), 1.05);
  // Rows 3 and 4 hold the wall end and wall corner: 1.35 and 1.2 are also the German values in
  // kDoubles.
  EXPECT_EQ(Dst_NA_Beta_Table(3, 1), 1.35);
  EXPECT_EQ(Dst_NA_Beta_Table(4, 2), 1.2);
  // One index outside the table is enough for the marker: row 0 has a value in column 1 but none
  // in column 4.
  EXPECT_EQ(Dst_NA_Beta_Table(5, 0), DST_NA_NO_BETA);
  EXPECT_EQ(Dst_NA_Beta_Table(0, 4), DST_NA_NO_BETA);
}

}  // namespace

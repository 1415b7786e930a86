// The values that DIN EN 1992-1-1 leaves to the national annex in its
// punching rules, kept in one record that every step of the Eurocode path
// reads instead of literal constants. Three fillers: the recommended values,
// Germany and Austria; each national filler starts from the recommended one.
// Where an annex changes a rule rather than a value, the record carries a
// switch for it, so the verification never asks which annex it runs under:
// a further annex is one more filler.
//
// The record lives with the input data, below the verification, because the
// defaults of new input take their load-increase factor from it.
#pragma once

inline constexpr int DST_NA_NAME_SIZE = 100;
inline constexpr int DST_NA_SITUATIONS = 5;  // design situations 0-4

// Annex ids (`annex_id`), also the column of the safety-factor and Bild 6.21
// tables.
inline constexpr int DST_NA_RECOMMENDED = 0;  // no annex: the recommended values of the norm
inline constexpr int DST_NA_GERMANY = 2;      // DIN EN 1992-1-1/NA (Germany)
inline constexpr int DST_NA_AUSTRIA = 3;      // the Austrian annex
inline constexpr int DST_NA_USER = 999;       // a set the user defined ("Benutzerdefiniert")

// A load-increase factor of this value marks "no value in this annex".
inline constexpr double DST_NA_NO_BETA = 99.0;

struct Dst_NA_Params {
  int annex_id;
  char annex_name[DST_NA_NAME_SIZE];
  double alpha_cc;
  double gamma_c[DST_NA_SITUATIONS];  // partial safety factors by design situation
  double gamma_s[DST_NA_SITUATIONS];
  double elongated_u0_limit;    // u0 >= limit * d counts as elongated; 1e100 off
  double elongated_side_limit;  // side ratio handed on with the previous value
  double haunch_ratio_limit;    // l_H < limit * h_H: checked outside the haunch only
  double beta_interior;
  double beta_edge;
  double beta_corner;
  double beta_wall_end;
  double beta_wall_corner;
  double beta_min;             // least beta of the detailed formula; 0 none
  double crdc_shear;           // C_Rd,c = value / gamma_c without shear reinforcement
  double k1_shear;             // factor of sigma_cp for shear
  double crdc_flat_slab;       // punching C_Rd,c numerator of flat slabs
  double crdc_footing;         // the same for ground slabs and footings
  double rho_limit_factor;     // rho_l <= min(0.02, value * f_cd / f_yd)
  double vmin_coefficient;     // v_min coefficient for d <= 600 mm
  double vmin_coefficient_800; // for d > 800 mm
  int vmin_per_gamma_c;        // 1: v_min = coefficient/gamma_c k^1.5 f_ck^0.5 (NA 6.2.2(1));
                               // 0: coefficient k^1.5 f_ck^0.5 (eq. 6.3N)
  double k1_punching;          // factor of sigma_cp in v_Rd,c
  int vrdmax_rule;             // 0: as vrdmax_by_nu_fcd says; 1: multiple of v_Rd,c
  double vrdmax_factor;        // of nu * f_cd
  double vrdmax_multiple;      // of v_Rd,c
  int min_rows;                // least number of stirrup rows
  double kappa_row_1;          // increase factor of row 1 in flat slabs
  double kappa_row_2;
  double bent_up_d_sr;         // d / s_r of one line of bent-up bars
  int full_fywd_inclined;      // 1: inclined bars use f_ywd without the limit
  double stirrup_diameter_limit;  // phi <= value * d
  double outer_factor_k;          // u_out lies k * d outside the last row
  double first_row_limit;         // first row within value * d
  int footing_fixed_first_row;    // 1: first row exactly at the next value * d
  double footing_first_row;       // -1 unset
  double footing_row_2_slender;   // s <= value * d when a_lambda / d > 2
  double footing_row_2_compact;   // when a_lambda / d <= 2
  double footing_row_3_compact;
  double bent_up_diameter_limit;  // phi <= value * d for bent-up bars
  double bent_up_start_slab;      // bent-up zone from this multiple of d ...
  double bent_up_end_slab;        // ... to this one (flat slabs)
  double bent_up_start_footing;   // the same for ground slabs and footings
  double bent_up_end_footing;

  // Rules of the annex that are more than a value (1 on, 0 off).
  int beta_eccentricity_notice;  // 1: notice when an edge or corner column with the constant beta
                                 // of Bild 6.21 has e/c >= 1.2 (NDP 6.4.3 (6))
  int crdc_interior_u0_rule;     // 1: C_Rd,c of an interior column of a flat slab times
                                 // (0.1 u0/d + 0.6) when u0/d < 4, not below 0.15/gamma_c
  int vrdmax_by_nu_fcd;          // 1: v_Rd,max rule 0 means factor * nu * f_cd (6.4.5 (3));
                                 // 0: v_Rd,max is the multiple of v_Rd,c under either rule
  int asw_min_by_1_5;            // 1: A_sw,min = 0.08/1.5 sqrt(f_ck)/f_yk s_r s_t at any angle
                                 // (NCI 9.4.3 (2)); 0: over cos(alpha) + 1.5 sin(alpha) (9.11)
  int slender_footing_rule;      // 1: a ground slab or footing with a_lambda/d > 2 is slender:
                                 // the annex switch of the input puts its perimeter at 1.0 d
                                 // with half the soil deduction
  int footing_share_design;      // 1: ground slabs and footings take their punching
                                 // reinforcement from the share of rows 1 and 2 (NCI 6.4.5 (1)),
                                 // bent-up bars from 0.3 d to 1.0 d; their load-case table has
                                 // no columns rho_l,erf and A_sw,crit

  // Texts of the report.
  char beta_figure[4];       // after "Bild 6.21": "DE" where the annex has its own figure
  char annex_reference[40];  // the annex document in the report title, "" none
};

// The one record (zeroed at start).
Dst_NA_Params& Dst_Get_NA_Params();

void Dst_Set_NA_Recommended();
void Dst_Set_NA_Germany();
void Dst_Set_NA_Austria();

// The load-increase factors of Bild 6.21 by row (0 interior, 1 edge,
// 2 corner, 3 wall end, 4 wall corner) and annex id 0 to 3; 99 elsewhere.
double Dst_NA_Beta_Table(int row, int annex_id);

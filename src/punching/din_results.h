// The records of the DIN 1045-1 path: one result per check (two: a long
// column-head haunch is checked through the haunch and through the slab),
// each with its loaded area and its verdicts, the bar-selection positions of
// the path and the references its report cites.
//
// The calculation driver (punching/din_driver.h) fills a result, loaded area
// and verdicts included; the perimeter and the resistance take the loaded
// area from the result they fill; the drawings and the report print what
// the results hold and decide nothing. The program's result records live
// for the whole program and are overwritten by each calculation, so a
// drawing or report always shows the calculation run last.
//
// Units: kN, m, kN/m (shear per unit length), kN/m² (stresses), m² (areas
// of bars), m²/m (longitudinal reinforcement). Coordinates of a perimeter:
// origin at the centre of the loaded area, x along c_x.
#pragma once

#include "oli/bar_position.h"

inline constexpr int DST_DIN_PIECES = 12;   // pieces of a perimeter (4 for a circle)
inline constexpr int DST_DIN_OPENINGS = 9;  // openings with a shadow range
inline constexpr int DST_DIN_ROWS = 15;     // stirrup rows at most
inline constexpr int DST_DIN_RESULTS = 2;   // result records
inline constexpr int DST_DIN_MESSAGES = 2;  // output-list message list of the path
inline constexpr double DST_DIN_NONE = 1e100;

// Piece types.
inline constexpr int DST_DIN_STRAIGHT = 0;
inline constexpr int DST_DIN_ARC = 1;
inline constexpr int DST_DIN_LEFT_OUT = 2;

// Kinds of the loaded area: the column's kinds by the same numbers
// (DST_COLUMN_..., frame/input_data.h); a haunch is a rectangle or a circle.
inline constexpr int DST_DIN_RECTANGLE = 0;
inline constexpr int DST_DIN_CIRCLE = 1;
inline constexpr int DST_DIN_WALL_END = 2;
inline constexpr int DST_DIN_WALL_CORNER = 3;

// Outcome of a check.
inline constexpr int DST_DIN_NO_REINFORCEMENT = 0;
inline constexpr int DST_DIN_MORE_LONGITUDINAL = 1;
inline constexpr int DST_DIN_PUNCHING_REINFORCEMENT = 2;
inline constexpr int DST_DIN_VRDMAX_EXCEEDED = 3;

// The four minimum moments, in the order of the record's arrays.
inline constexpr int DST_DIN_X_TOP = 0;
inline constexpr int DST_DIN_Y_TOP = 1;
inline constexpr int DST_DIN_X_BOTTOM = 2;
inline constexpr int DST_DIN_Y_BOTTOM = 3;

// The loaded area of one check.
struct Dst_DIN_Load_Area {
  int kind;
  double c_x, c_y;
  double e_x, e_y;  // distances to the free slab edges; DST_DIN_NONE where there is none
  double d_m;
  double h_h;         // haunch height in the inner check of a long haunch, else 0
  double l_hx, l_hy;  // haunch lengths in that check, else 0
  double s_x, s_y;    // haunch slopes in that check with the slope switch, else 0
  int outer_check;    // 1 while the haunch itself is the loaded area of the first check
};

// One perimeter: a chain of straight pieces and quarter arcs at the distance
// a round the loaded area, and the design values that belong to it.
struct Dst_DIN_Perimeter {
  double d;             // the depth argument of the construction
  double c_max, c_min;  // larger and smaller side (0 for a circle)
  double b_2, b_1;      // their effective lengths after the rule for long loaded areas
  int x_shortened, y_shortened;
  double a;        // distance from the loaded area
  double u;        // effective length: surviving pieces less the shadows of openings
  double u_0;      // geometric length of the surviving pieces inside the slab's outline
  double u_beyond;  // geometric length of the surviving pieces beyond it (in neither u nor u_0)
  // 1: the outline leaves nothing of the perimeter, or cuts it into runs
  // apart (the slab's edges on two sides of the loaded area)
  int leaves_slab;
  int notches;     // the outline's notches it runs into (Dst_DIN_Notch_Corners_Within)
  // 1: the outline leaves out the part in one notch, a gap its sides close
  // (punching/din_perimeter.cpp, Measure_Chain)
  int notch_gap;
  int edge_class;  // DST_POSITION_...: the free edges that cut the perimeter
  int n;
  int type[DST_DIN_PIECES];
  double x0[DST_DIN_PIECES], y0[DST_DIN_PIECES];  // start points
  double x1[DST_DIN_PIECES], y1[DST_DIN_PIECES];  // end points
  double xc[DST_DIN_PIECES], yc[DST_DIN_PIECES];  // arc centres
  int opening_count;
  double shadow_start[DST_DIN_OPENINGS];  // radians in [0, 2pi); 0 and 0: no shadow
  double shadow_end[DST_DIN_OPENINGS];
  int replaced[DST_DIN_OPENINGS];  // 1 when a side was replaced by sqrt(l1 l2)
  // 1 when both haunch lengths lie strictly between 0 and a; the footing
  // perimeters keep their outside code here (1 both ways, 2 one way).
  int haunch_inside;

  // Design values at this perimeter (rows, bent-up bars, critical perimeter).
  double v_ed, v_ed_dyn;  // kN/m
  double kappa_unlimited, kappa;
  double a_sw, a_sw_dyn, a_sw_min;  // m²
  int n_spacing;                    // bars by the tangential spacing
  int bar_count;
  int spacing_governs;
  double provided;  // m²; negative: no bars chosen
};

// The check at an outer perimeter (of the last row or of bent-up bars).
struct Dst_DIN_Outer_Check {
  double beta_a;  // beta reduced for the outer perimeter
  double v_ed_a;  // kN/m
  double kappa_a_unlimited, kappa_a;
  double v_rd_ct_a;
  // The distance l_w (m) of the last row or of the bent-up bars' zone, and
  // the depths it takes: in beta_a, and in kappa_a and the distance 1.5 d
  // of the outer perimeter beyond l_w.
  double l_w, d_beta, d_kappa;
  int skip;   // 1: not to be verified
  int fails;  // 1: v_Rd,ct,a < v_Ed,a at two decimals (never with skip)
};

struct Dst_DIN_Min_Moments {
  int computed;
  double eta[4];    // x top, y top, x bottom, y bottom
  double m[4];      // kNm/m
  double b_x, b_y;  // widths (m); -1 per metre of slab width
  char width_text[2][100];
  double area[8];  // per moment: lower and upper bar layer (m²/m)
  int status[4];   // of the bending design; positive failed
};

struct Dst_DIN_Result {
  Dst_DIN_Load_Area area;  // the loaded area of this check
  int kind;
  int outside_footing;  // 1: the critical perimeter of a footing leaves the footing
  int beyond_footing;   // 1: so does the loaded area (a_R < 0): no check possible
  int further;          // index of the record of the inner check, 0 none
  double c_x, c_y, e_x, e_y;
  double eccentricity, diameter;  // beta from the eccentricity only
  // beta from the eccentricity at an edge, a corner or a wall: the value of
  // DIN 1045-1 Bild 44 it is kept at or above (a wall takes it alone); 0 none
  double beta_floor;
  double beta_eccentric;  // 1 + e/l_c (1 + e/d_St for a circle) of the eccentricity alone
  int uplift;  // 1: V_Ed < 0 lifts the slab; not verified as a downward load
  double beta;          // in force
  double beta_of_mode;  // as the beta mode gives it (Bild 44, 1 + e/l_c, the user's, 1)
  // The critical perimeter cut at a notch of the slab's outline
  // (Dst_DIN_Perimeter::notch_gap): beta of its eccentricity
  // (Dst_Beta_Of_Notch_Cut, punching/beta.h, with u_crit and the counted
  // parts' centroid offset e and W_1 about x and about y, k of the loaded
  // area), which beta is never below but for the user's; 0 without one.
  double beta_notch;
  double notch_e_x, notch_e_y, notch_w_x, notch_w_y, notch_k_x, notch_k_y;
  double beta_a;
  double v_ed_beta;  // (|V_Ed| - deduction) beta: V_Ed,cal (kN)
  double d_m;        // depth of the check
  double d_crit;     // depth at the critical section (less inside a sloped haunch)
  double delta_v;    // share carried by the cut-out parts: V_Ed,Q (kN)
  double eta1, k_f, rho_l_max, rho_l, rho_x, rho_y, w_1, w_2, rho_l_used;
  double sigma_cd;  // kN/m², compression negative
  int reduced_footing;

  Dst_DIN_Perimeter crit;           // at r_crit, rule for long areas on
  Dst_DIN_Perimeter crit_full;      // the same without the rule
  Dst_DIN_Perimeter crit_red;       // footing: at a_red, rule on
  Dst_DIN_Perimeter crit_red_full;  // at a_red without the rule

  double a_crit;         // area inside the critical perimeter (m²)
  double sigma_m;        // mean soil pressure deducted (kN/m²); 0 for a flat slab
  double kappa_footing;  // share of the soil pressure of a footing
  double footing_area_ratio;  // A_crit,red / A_footing that set kappa (reduced check)

  double v_rd_ct;      // kN/m
  double phi;          // footing: max(1.2, u_crit / u_crit,red); else 1
  double phi_v_rd_ct;  // phi v_Rd,ct
  double v_rd_max;
  double ratio;  // v_Rd,ct / v_Ed; 1e100 without load
  double rho_req;
  double delta_as;  // additional a_s (m²/m); 0 none needed, -1 punching reinforcement needed
  double delta_as_x, delta_as_y;  // m² (footing) or m²/m
  double rho_w_min;
  double d_s_max, d_s;  // m; d_s 0 when none could be chosen
  double d_s_factor;    // d_s_max = factor d_m: 0.05 stirrups, 0.08 bent-up bars

  Dst_DIN_Perimeter bent;  // bent-up bars at 0.5 d
  double bent_share;
  double bent_ratio;
  Dst_DIN_Perimeter bent_outer;
  Dst_DIN_Outer_Check bent_check;

  int row_count;
  Dst_DIN_Perimeter rows[DST_DIN_ROWS];  // with one row, rows[1] holds the constructive row

  int multiple;
  double ratio_max;  // v_Rd,max / v_Ed
  // 1: v_Rd,max falls short of v_Ed (ratio_max <= 0.999): the longitudinal
  // reinforcement is raised against it (delta_as_max), or the state is 3
  int v_rd_max_short;
  double rho_req_max;
  double delta_as_max;  // 0 not needed, -1 not achievable
  double v_rd_ct_rho_max;
  double delta_as_max_x, delta_as_max_y;
  double sum_a_sw;
  double v_rd_ct_rows;  // the v_Rd,ct the rows and outer perimeters use

  Dst_DIN_Perimeter outer;
  Dst_DIN_Outer_Check outer_check;
  int footing_outer;  // 1 the outer perimeter leaves the footing (or the haunch), 2 only one way

  int state;
  int shear_region_x, shear_region_y;  // 1 when that region was checked

  // Verdicts of this check.
  int too_wide;     // a circular haunch as the loaded area wider than 3.5 d_m (10.5.2 (2))
  int thin_slab;    // punching reinforcement in a slab thinner than 13.3.1 allows
  int outer_fails;  // the outer perimeter of bent-up bars does not hold
  int verified;     // 1: the check holds (a footing's perimeter outside the footing too)

  Dst_DIN_Min_Moments min;
};

Dst_DIN_Result* Dst_Get_DIN_Results();  // DST_DIN_RESULTS records

// beta as the mode gives it: beta_of_mode where a notch's cut was worked
// out, else beta.
inline double Dst_DIN_Beta_Of_Mode(const Dst_DIN_Result& r) {
  return r.beta_notch > 0.0 ? r.beta_of_mode : r.beta;
}

// Every counter and flag 0, every value 0, the sides of each perimeter
// 1e100, the factor phi 1.
void Dst_Reset_DIN_Result(Dst_DIN_Result* result);

// The message list of the output-list writer into which the
// running calculation puts its messages; DST_DIN_MESSAGES unless a
// calculation was started with another.
void Dst_Set_DIN_Message_List(int list);
int Dst_Get_DIN_Message_List();

// Whether a haunch of length l and height h (m) is long (l > 1.5 h): it
// gives two checks, through the haunch and through the slab; a short one is
// the loaded area of one check.
bool Dst_DIN_Haunch_Is_Long(double l, double h);

// The bar-selection positions of the path.
inline constexpr int DST_DIN_POS_LONG_X = 0;  // additional a_s against v_Rd,ct
inline constexpr int DST_DIN_POS_LONG_Y = 1;
inline constexpr int DST_DIN_POS_LONG_MAX_X = 2;  // against v_Rd,max
inline constexpr int DST_DIN_POS_LONG_MAX_Y = 3;
inline constexpr int DST_DIN_POS_BENT = 4;
inline constexpr int DST_DIN_POS_ROW = 5;  // first of the rows
inline constexpr int DST_DIN_POSITIONS = DST_DIN_POS_ROW + DST_DIN_ROWS;
Bew_Position* Dst_Get_DIN_Bar_Positions();

// The DIN 1045-1 reference of the edition in force (Dst_Get_DIN1045_Edition).
const char* Dst_DIN1045_Reference();
const char* Dst_DIN1045_Reference_Edition(int edition);
// The short title of July 2001 that the eta_1 legend cites in both editions.
const char* Dst_DIN1045_Short_Reference();

// The task record of the section verification suite: the one record a caller
// fills to have a reinforced-concrete member section verified by
// Stb_Calc_Verification, with its load-case lists, and the per-design-case
// result record. The input side comes first (section, materials, load cases,
// control and verification parameters), the result side follows.
//
// Units: section dimensions and axis distances cm, the concrete area m²,
// angles degrees, reinforcement inputs cm² (or % or bar counts, see
// as_input_mode), strengths and stress limits MN/m², forces kN and moments kNm
// with compression negative. Result areas per layer in cm² unless stated,
// result stresses × 1000 (kN/m²). A result of -1.0 could not be computed.
//
// Per-layer arrays hold four doubles in the layer order bottom, top, bottom of
// direction 2, top of direction 2; sections with two layers use the first two.
//
// The names of the embedded material set are those of material/stbmat.h:
// norm_code (0 DIN 1045 (7.88)), edition (the further code flag that picks
// the DIN 1045-1 edition rules), oe_flag (ÖNORM B 4700), ec2_flag and
// ec2_flag_2 (material code ids 4 and 21), situation, fire_mark, gamma_c,
// gamma_s, the records and ec2, xd_limit.
#pragma once

#include <cstdint>

#include "material/stbmat.h"

// One design load case: nine doubles.
struct Stb_Design_Load_Case {
  double gamma;      // global safety factor; <= 0.001: found from the steel strain
  double n_1;        // first part, multiplied by the safety factor
  double m_1;
  double factor_2;   // factor of the second part (> 0.001: the serviceability drivers add it)
  double n_2;        // second part, multiplied by factor_2
  double m_2;
  double vt_factor;  // factor on V and T of the older-code shear design
  double v;          // shear force
  double t;          // torsional moment
};

// One input load case of a plate-like section: twenty doubles.
//  0      case factor
//  1-3    nx, ny, nxy of the top face (principal_input: n_I, n_II, angle of n_I)
//  4-6    the same of the bottom face
//  7      a further force value passed on unchanged
//  8, 9   shear forces vx, vy
//  10-12  written back: n_I, n_II, angle of n_I of the top face
//  13-15  the same of the bottom face
//  16, 17 resultant shear force v_r and its angle
//  18, 19 two minima of the transformed forces
struct Stb_Input_Load_Case {
  double value[20];
};

struct Stb_Load_Case_List {
  int32_t count;                      // design load cases in cases
  Stb_Design_Load_Case* cases;        // owned by the record, replaced by the set-up
  int32_t input_count;                // input load cases
  Stb_Input_Load_Case* input_cases;   // owned by the caller
};

// Shear and torsion results of one design load case (DIN EN 1992-1-1, 6.2 and 6.3;
// DIN 1045-1, 10.3 to 10.4). A plate-strip group copies them whole from its governing case.
struct Stb_Shear_Result {
  double rho_l[3];
  double V_Rd_ct[3];
  double a_sw[3];
  double dF_td;
  double V_Rd_max;
  double b_w;
  double theta;
  double a_l;               // offset of the tensile-force line
  double as_add_bottom;     // additional longitudinal reinforcement: bottom side
  double as_add_top;        // top side
  double as_add_none;       // without side
  double z;
  double v_Ed_joint;
  double v_Rd_joint;
  double joint_angle;
  double joint_a_s;
  double joint_limit;
  double joint_z;
  double a_sw_min;
  double a_sw_V;
  double V_Rd_s;            // shear force carried by the provided stirrups
  int32_t joint_state;
  int32_t spacing_range;
  double V_wall[3];
  double a_sw_T[3];
  double A_sl_T[3];
  double T_Rd_max;
  double f_ctd;
  double interaction[3];
};

// Result of one design load case.
struct Stb_Load_Case_Result {
  uint32_t flags_a;
  uint32_t flags_b;
  int32_t compressed_side;  // 0 top, 1 bottom, -1 not determined
  double safety_factor;
  double eps_edge_small;  // per mille
  double eps_steel_max;
  double eps_steel_min;
  double eps_edge_large;
  double as_bottom;         // required area, cm² (ring: outer ring)
  double as_top;            // (ring: inner ring)
  double as_bottom_design;  // before the minimum
  double as_top_design;
  double as_min_bottom;  // applied minimum
  double as_min_top;
  double xd;        // x/d
  double z_ratio;   // z/d
  double d_eff;     // effective depth, cm
  double capacity;  // capacity factor
  // Shear and torsion.
  Stb_Shear_Result shear;
  double resultant_pos;  // concrete compression resultant from the compressed edge, cm
  // Not taken over from the governing case of a plate-strip group: each case keeps its own.
  int32_t older_flag_1;
  int32_t older_flag_2;
  double t_ef;
  double core_size;
  // Written by the later phases.
  double fire_case_utilisation;  // fire load-level check
  double later[6];
  double as_fire_1;              // fire design
  double as_fire_2;
  double spare[2];
};

// Flags of Stb_Load_Case_Result::flags_a.
inline constexpr uint32_t STB_A_XD_LIMIT = 0x1;
inline constexpr uint32_t STB_A_SMALL_ECC_2 = 0x2;
inline constexpr uint32_t STB_A_MINIMUM = 0x4;
inline constexpr uint32_t STB_A_RHO_MAX = 0x8;
inline constexpr uint32_t STB_A_GAMMA_GIVEN = 0x10;
inline constexpr uint32_t STB_A_UNBALANCED = 0x20;
inline constexpr uint32_t STB_A_FAILED = 0x40;
inline constexpr uint32_t STB_A_CAPACITY_LOW = 0x200;
inline constexpr uint32_t STB_A_SYMMETRIC = 0x400;
inline constexpr uint32_t STB_A_NO_CONVERGENCE = 0x800;
inline constexpr uint32_t STB_A_SHEAR_FAILED = 0x1000;
inline constexpr uint32_t STB_A_TORSION_FAILED = 0x2000;
inline constexpr uint32_t STB_A_SHEAR_MINIMUM = 0x4000;
inline constexpr uint32_t STB_A_SHEAR_4 = 0x8000;
inline constexpr uint32_t STB_A_TORSION_10 = 0x10000;
inline constexpr uint32_t STB_A_INTERACTION = 0x20000;
inline constexpr uint32_t STB_A_GIVEN_STATE_0 = 0x80000;
inline constexpr uint32_t STB_A_CENTRIC = 0x100000;
inline constexpr uint32_t STB_A_COLUMN_MINIMUM = 0x200000;
inline constexpr uint32_t STB_A_UNCRACKED = 0x400000;
inline constexpr uint32_t STB_A_RAISED_BY_SHEAR = 0x800000;
inline constexpr uint32_t STB_A_SHEAR_400 = 0x1000000;
inline constexpr uint32_t STB_A_NO_SHEAR = 0x2000000;
inline constexpr uint32_t STB_A_SMALL_ECC = 0x4000000;
inline constexpr uint32_t STB_A_BOTH_SIDES = 0x8000000;
inline constexpr uint32_t STB_A_SHEAR_LONGITUDINAL = 0x10000000;
inline constexpr uint32_t STB_A_SMALL_ECC_TENSION = 0x20000000;
inline constexpr uint32_t STB_A_RING_OUTSIDE = 0x40000000;
inline constexpr uint32_t STB_A_SHEAR_800 = 0x80000000u;
// Flags of Stb_Load_Case_Result::flags_b.
inline constexpr uint32_t STB_B_COMPRESSION_MEMBER = 0x800;
inline constexpr uint32_t STB_B_MIN_ECCENTRICITY = 0x2000;
inline constexpr uint32_t STB_B_UNCRACKED = 0x400;

// Head of a further result list behind the result side.
struct Stb_Result_List_Head {
  int32_t count;
  void* items;
};

inline constexpr int STB_NAME_SLOT = 101;

struct Stb_Verification_Record {
  // ---- Section ----
  int32_t section_type;  // 0 rectangle, 1 T, 2 I, 3 circle/ring, 4 none, 5 plate, 6 wall, 7 shell
  int32_t confined_column_check;
  double h;               // depth; circle/ring: outer radius
  double hf_top;          // top flange; ring: inner radius (< 0.001 full circle)
  double hf_bottom;       // bottom flange; confined column: buckling length
  double b;               // (web) width; plate strips: strip width; confined column: core radius
  double bf_top;          // confined column: spiral bar diameter (mm)
  double bf_bottom;       // confined column: spiral pitch
  double d_top;           // axis distance of the top layer; < 0.001: no layer
  double d_bottom;
  double fire_axis_distance;
  double area;            // A_c, m²
  double inertia;         // second moment in cm⁴ × 0.0001 (the shear design takes it × 10000)
  double centroid;        // centroid depth below the top edge, cm; both written by the core
  double extra_steel[3];  // extra steel values handed to the bending design (core steel params)
  double reserved_section[2];
  double d_top_2;
  double d_bottom_2;
  int32_t direction_mode;
  double angle_1;
  double angle_2;
  double point_1_x, point_1_y, point_2_x, point_2_y;
  int32_t principal_input;
  int32_t transformation_method;

  // ---- Materials ----
  Stbmat_Set materials;

  // ---- Load cases ----
  Stb_Load_Case_List uls_cases;

  // ---- Control and verification parameters ----
  int32_t calc_mode;  // 0 design, 1 safety check, 2 strain state, 3 stress resultants, 4 SLS only
  int32_t as_input_mode;
  int32_t asw_input_mode;
  int32_t min_eccentricity;  // minimum-eccentricity moment of the Eurocode design
  int32_t reserved_control;
  int32_t as_min_mode;
  int32_t as_max_in_percent;
  int32_t bar_top, bar_bottom, bar_top_2, bar_bottom_2;
  int32_t bar_stirrup;
  int32_t min_member_kind;  // member kind of the minimum reinforcement
  double as_min_input;
  double as_max_input;
  double as_top_input, as_bottom_input, as_top_2_input, as_bottom_2_input;
  double asw_input;
  double xd_limit_input;
  double shear_cover;
  double fire_table_load_factor;
  double fire_table_force_factor;
  double fire_table_ratio;
  double fire_table_value;
  int32_t design_mode;  // 1 unsymmetric, 2 two layers, 3 symmetric/all round, 4 unreinforced
  int32_t fire_table_check;
  int32_t fire_table_method;
  int32_t fire_table_option;
  int32_t fire_table_code;
  int32_t fire_design;
  int32_t fire_method;
  int32_t fire_sides;
  int32_t fire_duration;
  int32_t fire_zones;
  int32_t fire_zone_flag;
  int32_t fire_aggregate;
  int32_t fire_option_b;
  int32_t hot_design;
  int32_t fire_reserved_1;
  int32_t fire_method_lock;
  int32_t fire_reserved_2;
  int32_t fire_option_c;
  int32_t fire_concrete_law;
  int32_t fire_refinement;
  int32_t fire_density_flag;
  int32_t fire_no_thermal_strain;
  int32_t fire_option_d;
  double fire_density;
  double fire_alpha_c, fire_emissivity, fire_moisture;
  double fire_temp_1;
  double fire_temp_2a, fire_temp_2b;
  double fire_temp_3, fire_temp_4, fire_temp_5, fire_temp_6;
  double fire_reduction;
  double fire_isotherm;
  double fire_temp_override;
  int32_t crack_check;
  int32_t crack_method;
  int32_t crack_min_flag_a;
  int32_t crack_scope;
  int32_t crack_duration_index;
  int32_t crack_class;
  int32_t crack_bond_index;
  int32_t crack_limit_width;
  int32_t crack_design_mode;
  int32_t crack_min_flag_b, crack_min_flag_c;
  double crack_values[4];
  double crack_min_factor, crack_fct_factor;
  double crack_wk;
  double crack_wk_input;
  double crack_restraint_force;
  int32_t fatigue_check;
  int32_t fatigue_variant;
  int32_t stress_range_required;
  int32_t fatigue_check_concrete;
  int32_t fatigue_concrete_age;
  int32_t fatigue_shear_check;
  int32_t fatigue_design_mode;
  double fatigue_gamma_s, fatigue_gamma_c;
  double stress_range_din;
  double stress_range_a, stress_range_b;
  double stress_range_shear_a, stress_range_shear_b;
  int32_t shear_check;
  int32_t member_kind;
  int32_t stirrup_steel;
  int32_t shear_option_min;
  int32_t theta_user_din;
  int32_t with_joint;
  int32_t check_mode_din;
  int32_t shear_cover_switch;
  int32_t height_is_d;
  int32_t check_mode;
  int32_t rule_switch;
  int32_t fixed_cot_switch;
  double theta_user;
  double as_l_override;
  double flange_share_top, flange_share_bottom;
  double shear_alpha;
  double shear_reserved;
  double dm_flange, dx_flange;
  double alpha_ct;
  int32_t shear_detail;
  int32_t minimum_selector;
  double plate_factor;
  int32_t shear_flange;
  int32_t joint_roughness;
  int32_t shear_web_mode;
  int32_t joint_dynamic;
  int32_t skip_plain_check;
  double joint_beta, joint_sigma_n, joint_b_i;
  double circle_factor;
  double joint_alpha;
  int32_t stress_check;
  int32_t stress_steel, stress_concrete;
  int32_t stress_linear;
  int32_t stress_bar_mode;
  int32_t stress_limit_c_mode, stress_limit_s_mode;
  int32_t stress_iteration;
  double stress_factor_c, stress_limit_c, stress_factor_s, stress_limit_s;
  int32_t tightness_check;
  int32_t tightness_method;
  int32_t tightness_variant;
  int32_t tightness_iterate;
  int32_t tightness_option_1, tightness_option_2;
  double tightness_factor_x, tightness_x_min, tightness_factor_crack;
  Stb_Load_Case_List crack_cases, fatigue_cases, stress_cases, tightness_cases, fire_cases;
  double dist_value_1, dist_value_2;
  int32_t dist_ref_1, dist_ref_2;
  int32_t din1045_flag;

  // ---- Results ----
  double rho_min;
  double rho_max;
  double as_bottom, as_top, as_bottom_2, as_top_2;  // m²
  double as_unused[2];
  double asw_given;
  double dist_angle;
  double dist_min, dist_opposite;
  double dist_top_edge, dist_top_layer, dist_bottom_layer, dist_bottom_edge;
  double stress_range, stress_range_shear;
  Stb_Load_Case_Result* case_results;  // [uls_cases.count]
  double n_from_strain, m_from_strain;
  double as_design[4];
  double as_required[4];
  double as_min_crack[4], as_crack[4];
  double as_add_crack[4], as_add_fatigue[4], as_add_stress[4], as_add_tightness[4],
      as_add_fire[4];
  double as_total[4];
  double as_sum;
  double fire_utilisation;
  double x_min, x_max;
  double shear_max_asw[3];       // stirrups for shear and torsion, the two longitudinal sums
  double shear_max_combined[3];  // the three torsion-longitudinal maxima
  double confined_results[3];    // spiral resistance, concrete-core value, steel value (kN)
  int32_t tightness_case[4];
  double tightness_state[4], tightness_x[4], tightness_x_given[4];
  double shear_max_asw_fatigue;  // shear stirrups alone
  double shear_max_torsion;      // torsion stirrups alone
  double shear_max_joint;        // joint reinforcement
  int32_t governing_case_a[4];
  double crack_k, crack_fct, crack_fct_eff;
  double crack_kc[4], crack_act[4], crack_aeff[4];
  double crack_sigma_sr[4], crack_s_lim[4], crack_wk_calc[4], crack_sigma_s[4], crack_ds_lim[4],
      crack_eps_diff[4], crack_sr[4], crack_ac_eff[4];
  double fatigue_steel_max[4], fatigue_steel_min[4], fatigue_steel_max_given[4],
      fatigue_steel_min_given[4];
  double fatigue_fcd;
  // Fatigue of the concrete, the shear reinforcement and the struts per
  // direction: 68 words in all.
  double fatigue_concrete_results[2][7];
  double fatigue_shear_results[2][3];
  double fatigue_strut_results[2][7];
  int32_t stress_case[4];
  double stress_steel_max[4], stress_steel_max_given[4], stress_steel_min[4],
      stress_steel_min_given[4];
  double stress_concrete_min[2], stress_concrete_given[2];
  int32_t fire_node_count, fire_rotation, fire_point_count, fire_strip_count;
  void* fire_nodes;   // owned copies, freed by the reset
  void* fire_points;
  double fire_a1, fire_a2, fire_a_max;
  double fire_k_m, fire_theta_m;
  double* fire_strip_temperatures;  // owned, fire_strip_count doubles
  double* fire_strip_factors;
  double fire_w, fire_z_M, fire_theta_M, fire_k_M, fire_theta_c, fire_kc;
  double fire_fc, fire_ec, fire_eps_c1, fire_eps_cu, fire_law_value, fire_eps_th, fire_curvature,
      fire_curvature_direction, fire_b_red, fire_h_red;
  double fire_dx, fire_dz, fire_last_step;
  double fire_theta_s1, fire_theta_s2;
  double fire_spare[2];
  double fire_fy[4], fire_fy2[4], fire_es[4], fire_eps_th_s[4];
  int32_t result_flag_end;
  Stb_Result_List_Head result_lists[8];
  char names_1[15][STB_NAME_SLOT];
  char names_2[15][STB_NAME_SLOT];
  char names_3[15][STB_NAME_SLOT];
  int32_t names_count;
  char names_4[15][STB_NAME_SLOT];
};

// Presets the whole record (see the source for the fields); returns it.
Stb_Verification_Record* Stb_Init_Verification_Record(Stb_Verification_Record* record);
// Presets the input side only; returns the record.
Stb_Verification_Record* Stb_Init_Verification_Input(Stb_Verification_Record* record);

// Fire design of reinforced-concrete sections: the material laws of
// concrete and steel at high temperature (EN 1992-1-2 section 3 and an older
// rule set), the evaluations of a computed temperature field (point and bar
// temperatures, mean thermal strain, thermal curvature, equivalent
// temperature) and the fire scenario of one section with its zone method
// (EN 1992-1-2 Annex B.2) or isotherm method.
//
// Lengths in cm, temperatures in °C; strains in ‰ where a name says so.
// Selectors: concrete kind 0 siliceous, 1 calcareous, 2 lightweight; rule
// set <= 0 the EN tables, 2 the piecewise-linear strength formula, other
// values the older rules; high-strength class 0 to 3.
#pragma once

#include "verify/heat.h"

struct Xmq_Model;

// ---- Material behaviour at high temperature ----

// Temperature tables: 13 values at 20, 100, 200, ..., 1200 °C.
inline constexpr int BRAND_TABLE_SIZE = 13;
extern const double Brand_Table_Temperatures[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_Siliceous[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_Calcareous[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_High_Strength_1[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_High_Strength_2[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_High_Strength_3[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_Siliceous_Old[BRAND_TABLE_SIZE];
extern const double Brand_Table_kc_Calcareous_Old[BRAND_TABLE_SIZE];
extern const double Brand_Table_eps_c1[BRAND_TABLE_SIZE];
extern const double Brand_Table_eps_c1_Old[BRAND_TABLE_SIZE];
extern const double Brand_Table_eps_cu1[BRAND_TABLE_SIZE];
extern const double Brand_Table_ks_Hot_Rolled[BRAND_TABLE_SIZE];
extern const double Brand_Table_ks_Cold_Worked[BRAND_TABLE_SIZE];
extern const double Brand_Table_ks_Class_X[BRAND_TABLE_SIZE];
extern const double Brand_Table_kp_Hot_Rolled[BRAND_TABLE_SIZE];
extern const double Brand_Table_kp_Cold_Worked[BRAND_TABLE_SIZE];
extern const double Brand_Table_kp_Class_X[BRAND_TABLE_SIZE];
extern const double Brand_Table_kE_Hot_Rolled[BRAND_TABLE_SIZE];
extern const double Brand_Table_kE_Cold_Worked[BRAND_TABLE_SIZE];
extern const double Brand_Table_kE_Class_X[BRAND_TABLE_SIZE];

// Value of a table at θ: the 20 °C value below 20, the 1200 °C value from 1200 on.
double Brand_Interpolate_Table(const double* table, double theta);
// Temperature at which a falling table reaches k (20 above the first value, 1200 below the last).
double Brand_Get_Temperature_For_Factor(const double* table, double k);
// Concrete strength factor k_c(θ) = f_c,θ / f_ck.
double Brand_Get_kc(int concrete_kind, int high_strength_class, int rule_set, double theta);
// Each output only when its pointer is given: k_c, k_ct, ε_c1 (‰), ε_cu1 (‰), ε_th (‰).
void Brand_Get_Concrete_Factors(double theta, int concrete_kind, int high_strength_class,
                                int rule_set, double* kc, double* kct, double* eps_c1,
                                double* eps_cu1, double* eps_th);
// Steel factors k_s, k_p, k_E and the thermal strain (‰); formula mode
// nonzero gives k_s = k_p by formula when both are asked for.
void Brand_Get_Steel_Factors(double theta, int cold_worked, int rule_set, int formula_mode,
                             int class_x, double* ks, double* kp, double* kE, double* eps_th);
// Thermal strain of concrete (plain number, not ‰).
double Brand_Get_Thermal_Strain(double theta, int concrete_kind);
// -0.002·x for x > 0, else 0.
double Brand_Scale_Compression_Strain(double x);

// ---- Evaluations of a temperature field ----

// Turns a section point into the grid frame in place (rotation 0, 90, 180
// or 270; half_depth 1 halves H first).
void Brand_Rotate_Point(double* x, double* z, int rotation, int half_depth, double B, double H);
// Temperature at a point of the grid frame, bilinear in the cell, mirrored
// beyond the last node; 0 without a grid or left of / below the first node.
double Brand_Get_Point_Temperature(double x, double z, int node_count, const Heat_Node* nodes);
// Temperatures of the bars (point groups) and line reinforcement (line
// groups) of steel law of a section model, in group order, at most count;
// returns the number written.
int Brand_Get_Bar_Temperatures(double B, double H, const Xmq_Model* model, int rotation,
                               int half_depth, int node_count, const Heat_Node* nodes, int count,
                               double* temperatures);
// Uniform temperature with the mean thermal strain of the inside nodes in
// the window; *strain (‰) receives that strain. -111.105 when the mean is not positive.
double Brand_Calc_Equivalent_Temperature(int node_count, const Heat_Node* nodes, int concrete_kind,
                                         double x_min, double z_min, double x_max, double z_max,
                                         double* strain);
// Thermal strain (‰) at the equivalent temperature of all nodes, or of the
// middle line (line_flag 1).
double Brand_Calc_Mean_Strain(int node_count, const Heat_Node* nodes, int rotation,
                              int concrete_kind, int line_flag);
// Mean thermal strain (‰), thermal curvature (1/m) and its direction (rad).
void Brand_Calc_Thermal_Curvature(int node_count, const Heat_Node* nodes, int rotation,
                                  int concrete_kind, double* mean_strain, double* curvature,
                                  double* direction);

// Process-wide switch: leave nodes of state 2 out of the strain evaluations.
void Brand_Set_Skip_Damaged(int on);
void Brand_Clear_Skip_Damaged();
int Brand_Get_Skip_Damaged();

// ---- Fire scenario of one section ----

// Fields marked key are compared by the profile cache (verify/dru_brand.h).
struct Brand_Scenario {
  int shape;               // key: 0 rectangle, 1 circle or ring, 2 T-section
  int fire_sides;          // key: exposed faces, 1 left, 2 right, 4 top, 8 bottom
  int duration;            // key: minutes of standard fire
  int divisions;           // key: strips of the zone method (at least 3)
  int az_power;            // 0: a_z = w(1 - k_m/k_M); else with the power 4/3
  int concrete_kind;       // key
  int passed_option;       // set by the caller, not read here
  int conductivity_limit;  // key
  int rule_set;            // key
  int refinement;          // key: level of the grid density
  int evaluation_mode;     // 0 zone method, 1 isotherm, 2 and 3 zone with minimum temperatures
  int temperature_choice;  // member temperature in modes 0 and 1
  double dim_1;            // key: rectangle width; T web width; circle inner radius
  double dim_2;            // key: rectangle depth; T total depth; circle outer radius
  double dim_3;            // key: T flange width
  double dim_4;            // key: T flange depth
  double density;          // key, kg/m³
  double alpha_c;          // key, W/(m²K)
  double emissivity;       // key
  double moisture;         // key, %
  double limit_temperature;  // isotherm of mode 1
  int option_120;            // key: handed to the field's spare int
  int conductivity_kind;     // key: the field's conductivity mode
  int high_strength_class;   // key
  double conductivity_param;  // key: conductivity weight
  double scale;               // mode 1 with a high-strength class: factor on the isotherm depth
  // The grid.
  int field_id;  // key: 1 after a computation; -1 in a request matches any
  int node_count;
  Heat_Node* nodes;  // owned
  double dx, dz;
  double last_step;
  int rotation;  // 0, 90, 180, 270: turn of the section into the grid frame
  // Results.
  double a_z;
  double k_m;
  double theta_m;
  double* strip_temperatures;  // owned, divisions doubles
  double* strip_factors;       // owned, divisions doubles
  double w;
  double z_M;
  double theta_M;
  double k_M;
  double member_temperature;
  double member_factor;
};

// Zeroes every field and frees the grid and the strip arrays (the record
// must be zero-filled or initialised before its first use).
void Brand_Init_Scenario(Brand_Scenario* scenario);
// Frees the grid and the strip arrays and clears the grid and the results.
void Brand_Free_Scenario(Brand_Scenario* scenario);
// 1 on success, 0 on failure, -1 when the user broke the field off.
int Brand_Calc_Fire_Section(Brand_Scenario* scenario);

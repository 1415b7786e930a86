// Transient temperature field of a concrete cross-section (rectangle,
// circle or ring, T-section) under the ISO 834 standard fire: explicit finite
// differences on a regular grid with temperature-dependent conductivity,
// specific heat (with its moisture peak) and density, after EN 1992-1-2
// section 3 or the older rule set. While it runs, a small progress box with
// a sand clock shows the fire time reached; the Escape key offers a
// break-off question once per simulated minute.
//
// Lengths in cm, temperatures in °C, time in minutes. The grid is handed to
// the caller, which owns its node array from then on.
#pragma once

// Boundary flags of a node.
inline constexpr int HEAT_EDGE_LEFT = 0x01;
inline constexpr int HEAT_EDGE_RIGHT = 0x02;
inline constexpr int HEAT_EDGE_TOP = 0x04;
inline constexpr int HEAT_EDGE_BOTTOM = 0x08;
inline constexpr int HEAT_OUTER_CORNER = 0x10;
inline constexpr int HEAT_INNER_CORNER = 0x20;
inline constexpr int HEAT_RING_INSIDE = 0x40;  // inner face of a ring: air at ambient temperature
inline constexpr int HEAT_NO_EXCHANGE = 0x80;  // cut end of a flange: no heat flux

// One grid node; nodes lie in rows from z = 0 upward, nx+1 to a row,
// index = row·(nx+1) + column.
struct Heat_Node {
  int number;          // index + 1
  int boundary_flags;  // HEAT_EDGE_... and the corner and face bits above
  int state;           // 0 outside the section, 1 inside, 2 inside the damaged zone
  double x, z;         // cm
  double temperature;  // °C
  int left, right, upper, lower;  // neighbour indices, -1 where the grid ends
};

// A computed grid. The fire scenario (verify/brand.h) keeps the same values
// under the names field_id (valid), node_count, nodes, dx, dz, last_step and
// rotation (spare).
struct Heat_Grid {
  int valid;  // 1 after a successful run
  int node_count;
  Heat_Node* nodes;  // owned by whoever holds the grid
  double dx, dz;     // cm
  double last_step;  // last time step, min
  int spare;
};

struct Heat_Record {
  int shape;             // 0 rectangle, 1 circle or ring, 2 T-section
  double width;          // rectangle b; circle outer diameter; T web width b_w
  double height;         // rectangle h; circle inner diameter (0 full circle); T web depth below the flange
  double flange_width;   // T only: b_f
  double flange_depth;   // T only: h_f
  int divisions_x;       // grid intervals across the width
  int divisions_z;       // grid intervals over the height
  int exposure;          // exposed faces: 1 left, 2 right, 4 top (z max), 8 bottom (z = 0)
  int conductivity_limit;  // conductivity mode 1: 0 lower limit, else upper limit
  int concrete_kind;     // 0 siliceous, 1 calcareous, 2 lightweight
  int rule_set;          // 0 EN 1992-1-2, 1 or more the older rules
  double moisture;       // u, % of weight
  double fire_duration;  // min
  double ambient_temperature;     // °C
  double density;                 // ρ at 20 °C, kg/m³
  double convection_coefficient;  // α_c, W/(m²K)
  double emissivity;
  int spare_int;          // handed on from the scenario, not read
  int conductivity_mode;  // 1: the limit chosen above; other: interpolate by the weight
  double conductivity_weight;  // 0 lower .. 1 upper limit
  Heat_Grid result;
};

// Defaults (rectangle, zero sizes, u 1.5 %, 30 min, 20 °C, 2300 kg/m³,
// α_c 25, ε 0.7, spare 1); a grid held by the record is freed first. The
// record must be zero-filled or initialised before its first use.
void Heat_Init_Record(Heat_Record* record);
// Frees the node array and clears the grid.
void Heat_Free_Grid(Heat_Grid* grid);
// 1 on success (result valid), 0 on failure, -1 when the user broke off.
int Heat_Calc_Temperature_Field(Heat_Record* record);

// ISO 834: θ_g = θ_amb + 345·log10(8·t + 1), t in minutes.
double Heat_Gas_Temperature(double ambient, double t);
// Density at θ after EN 1992-1-2 3.3.2 (rule set 0); the older rules keep ρ20.
double Heat_Get_Density(double rho20, int rule_set, double theta);
// Specific heat c_p in J/(kg K) and conductivity λ in W/(m K) (the material
// laws of the fire design; see verify/brand.h for the strength laws).
double Heat_Get_Specific_Heat(int concrete_kind, int rule_set, double theta, double moisture);
double Heat_Get_Conductivity(int concrete_kind, int limit, int rule_set, double theta1,
                             double theta2, int mode, double weight);

// Progress box: opened, updated with a text, closed. Headless here, the
// platform's message box and pixel calls are recorded.
void Heat_Open_Progress_Box();
void Heat_Show_Progress(const char* text);
void Heat_Close_Progress_Box();

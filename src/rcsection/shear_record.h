// The shear design record: the one record through which a caller hands a
// member section to the shear and torsion design and reads the results back.
// The caller presets it with Stb_Init_Shear_Record, fills section, materials,
// forces and switches, calls Stb_Calc_Querkraft_Torsion_Bemessung and reads
// the results; the design resets its results itself, so a record serves any
// number of designs.
//
// Units: lengths cm, areas cm² (cm²/m for distributed reinforcement), forces
// kN, moments kNm, angles degrees, stresses N/mm². A result of -1.0 marks a
// value that was not computed.
#pragma once

#include <cstdint>

struct Stbmat_Set;

struct Stb_Shear_Record {
  // Section form and dimensions.
  int32_t form;       // 0 rectangle, 1 T (flange on top), 2 I, 3 circle or ring, 4 trapezoid or box
  double b_w;         // web width (rectangle: width); form 4: replaced by the effective web width
  double b_top;       // top flange width (forms 1, 2); form 4: width at the other edge
  double b_bottom;    // bottom flange width (form 2)
  double h;           // overall depth
  double h_f_top;     // top flange thickness (forms 1, 2); form 3: outer radius
  double h_f_bottom;  // bottom flange thickness (form 2); form 3: inner radius (0 = full circle)
  double xi;          // x/d; set to the material set's limit when xi and z_ratio are below 0.001
  double z_ratio;     // z/d; below 0.001: 0.9 (older code 0.875)
  double d;           // effective depth
  double A_c;         // concrete area (cm²)
  double I_c;         // second moment of area
  double z_c;         // depth of the centroid below the top edge
  double a_top;       // axis distance of the top longitudinal reinforcement
  double a_bottom;    // axis distance of the bottom longitudinal reinforcement
  double t_wall_1, t_wall_2;  // form 4: first pair of walls (their sum is the web width)
  double t_wall_3, t_wall_4;  // form 4: second pair of walls
  double c_nom_l;  // cover of the longitudinal bars for the lever-arm bound; <= 0.001: none
  double flange_share_top;  // share of the flange force outside the web; negative: automatic
  double flange_share_bottom;
  double alpha;          // inclination of the shear reinforcement, degrees (default 90)
  double sigma_s_limit;  // steel stress for the cot-theta limits of the ONORM variant (default 300)
  double A_s_compression;  // reinforcement relieving compression in the strut reduction (ONORM)
  double N;                // axial force, compression negative
  double M;                // bending moment, positive: bottom in tension
  double A_sl;           // longitudinal tension reinforcement (cm²); older code: factor on V and T
  double V;              // shear force that designs the shear reinforcement (may be reduced)
  double V_2;            // shear force in the second direction (rectangles)
  double V_0;            // shear force for the struts and the spacing rules
  double T;              // torsional moment
  double dx_flange;      // length (m) over which the flange force changes
  double dM_flange;      // change of the moment over dx_flange (kNm)
  double a_sw_provided;  // provided shear reinforcement (cm²/m)

  // Materials and switches.
  Stbmat_Set* materials;
  int32_t member_kind;           // 0 beam, 1 second pass, 2 or more slab
  int32_t stirrup_steel;         // grade index of the shear reinforcement
  int32_t with_minimum;          // compute the minimum shear reinforcement
  int32_t check_uncracked_zone;  // first check the elastic stresses of the uncracked section
  int32_t check_mode;            // negative: uncracked check only; 1: second pass
  int32_t height_is_d;           // depth of the uncracked zone: d (else h)
  int32_t rule_switch;           // v_min rule of V_Rd,c (default 1)
  int32_t with_joint;            // design the shear at a construction joint
  int32_t joint_roughness;       // roughness class 0..3 (default 2)
  int32_t joint_dynamic;         // joint under fatigue or dynamic loading
  int32_t skip_plain_check;      // V_Rd,c is not used
  int32_t fixed_cot_switch;      // without a user angle: cot theta 1.2, 45 degrees under tension
  double theta_user;             // strut angle by the caller; <= 0.001: the design chooses
  double joint_alpha;            // angle of the joint reinforcement; <= 0.001: theta
  double joint_beta;             // share of the force in the new concrete (0..1, default 1)
  double joint_sigma_n;          // normal force across the joint, kN/m
  double joint_b_i;              // joint width; <= 0.001: the web width
  double circle_factor;          // factor on the shear-reinforcement strength of a ring (default 1)
  double alpha_ct;               // factor on the limit of the uncracked check (default 1)

  // Results (slot 0 the web, 1 the top and 2 the bottom flange).
  double a_sw[3];         // required shear reinforcement (cm²/m); flanges: -1 not designable
  double a_sw_T[3];       // torsion stirrups
  double A_sl_T[3];       // torsion longitudinal bars (cm²)
  double V_Rd_ct[3];      // 0: V_Rd,c (kN); 1, 2: strut resistance of the flange connections
  double rho_l[3];        // 0: longitudinal ratio in per cent; 1, 2: cot theta of the flanges
  double dF_td;           // additional chord force (kN); uncracked check: largest stress
  double V_Rd_max;        // strut resistance (kN); uncracked check: the allowed stress
  double theta;           // strut angle used
  double z;               // lever arm (cm)
  double a_sw_min;        // minimum shear reinforcement
  double a_sw_V;          // required shear reinforcement before the minimum
  double V_wall[3];       // 0: web force with the torsion share (kN); 1, 2: flange shear
  double T_Rd_max;        // torsion strut resistance (kNm)
  double interaction[3];  // V-T interaction per sub-rectangle
  double t_ef;            // effective wall thickness (cm); an input above 0.001 is taken
  double core_size;       // side (form 3: diameter) of the torsion core (cm)
  double f_ctd;           // design tensile strength used
  int32_t spacing_range;  // 1, 2, 3, or -1
  int32_t older_flag_1, older_flag_2;
  double v_Ed_joint;    // joint: shear per length
  double v_Rd_joint;    // joint: resistance without reinforcement
  double joint_angle;   // joint: angle of the strut
  double joint_a_s;     // joint reinforcement (-1 when the joint fails)
  double joint_limit;   // joint: upper limit of the resistance
  double joint_z;       // joint: lever arm (cm)
  int32_t joint_state;  // -1, 1, 2 or 3
};

// Every field to its default: numbers 0, the pointer null, then alpha 90,
// sigma_s_limit 300, joint_beta, circle_factor and alpha_ct 1, rule_switch 1
// and joint_roughness 2.
void Stb_Init_Shear_Record(Stb_Shear_Record* record);

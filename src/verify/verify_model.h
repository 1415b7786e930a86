// The general cross-section model of the verified section (rectangle,
// T section, circle or ring) with the concrete law and the steel laws of a
// material set; edge reductions make it the reduced ("hot") section of the
// fire design. Coordinates in m: y across the width, z along the depth.
#pragma once

struct Stb_Verification_Record;
struct Stbmat_Set;
struct Xmq_Model;

inline constexpr int STB_MODEL_DRAW = 1;
inline constexpr int STB_MODEL_BOTH_CORNERS = 2;

// Null when the set does not hold exactly one concrete record, the section
// type is not 0, 1 or 3, or a law or the model cannot be created. Reductions
// in cm; bar_groups (may be null) receives 2 for the rectangle and the T,
// the number of bar groups for the circle or ring. Options bit 1: draw the
// model into the pending section-report stream when one is open; bit 2
// (STB_MODEL_BOTH_CORNERS): every bar group of the rectangle and the T holds
// both corner bars, whatever the reductions. The share of every bar group
// goes into the fire path's bar-area array.
Xmq_Model* Stb_Build_Xmq_Querschnitt(const Stb_Verification_Record* task, const Stbmat_Set* set,
                                     double reduction_top, double reduction_bottom,
                                     double reduction_side, int steel_option, int* bar_groups,
                                     int options);

// Openings that leave almost nothing of the critical perimeter.
//
// Openings within 6 d take the part of the critical perimeter in their
// shadow, as seen from the centre of the loaded area, out of its effective
// length (DIN EN 1992-1-1, 6.4.2 (3); DIN 1045-1, 10.5.2, Bild 40). Where
// they leave less than a tenth of the length the perimeter has without
// them, what remains are a few pieces about d long or shorter: no punching
// cone can form round the column, the slab strips between the openings
// carry it as beams, and v_Ed = beta V_Ed / (u d) grows without meaning
// (without bound as u goes to 0). The punching check is then refused, with a
// message that names the openings, before any stress is written.
//
// Both paths use the same share: the Eurocode path with the effective and
// shadowed lengths of its contour, the DIN 1045-1 path with u and u_0 of
// its perimeter record.
#pragma once

#include "frame/input_data.h"
#include "punching/din_results.h"
#include "punching/rundschnitt.h"

// The least share of its length without openings that the critical
// perimeter must keep.
inline constexpr double DST_MIN_PERIMETER_SHARE = 0.1;

// Whether the effective length u keeps less than DST_MIN_PERIMETER_SHARE
// of u_without (the length without openings); never when u_without is 0.
bool Dst_Perimeter_Cut_Away(double u, double u_without);

// Eurocode path: the perimeter p built for the input in the running pass
// (its openings those within reach). When cut away and list >= 0, the
// message naming the openings that shadow it (after the records of p's
// build) goes into that message list of the output-list writer.
bool Dst_EC_Perimeter_Cut_Away(const Dst_Input_Record* input, const Rs_Contour* p, int list);

// DIN 1045-1 path: a perimeter record of the running check; the message
// goes into the message list.
bool Dst_DIN_Perimeter_Cut_Away(const Dst_DIN_Perimeter* p, int list);

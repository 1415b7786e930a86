// State shared by the steps of one Eurocode calculation: the pass that is
// running (inside or outside a haunch, heading and symbol suffixes, the
// factor on the soil deduction, the guard of the silent remedy search) and
// the perimeters the drawing of the pass shows.
//
// Both live in static storage for the whole run, on the program's one
// thread. The driver resets the pass state at the start of each calculation
// and empties the list at the start of each pass.
#pragma once

#include <cstdio>

#include "frame/input_data.h"
#include "punching/rundschnitt.h"

struct Dst_EC_Pass_State {
  int haunch_mode;          // 1 while a slab with a haunch is verified
  int outer_pass;           // 1 during the check outside the haunch
  int long_haunch;          // 1 in the inner pass when k_H h_H <= l_H < 2 h_H
  char heading_suffix[16];  // " (intern)", " (extern)" or empty
  char index_suffix[8];     // ",int", ",ext" or empty
  double soil_factor;       // f in V_Ed,red = V_Ed - f dV_Ed
  int suggestion_guard;     // 1 while remedies are searched silently
};

Dst_EC_Pass_State& Dst_Get_EC_Pass_State();
// Start values of a calculation; the suggestion guard keeps its value.
void Dst_Reset_EC_Pass_State();
// 1 in the check inside a haunch.
int Dst_Is_Inner_Pass();

inline constexpr int DST_PERIMETER_LIST_SIZE = 25;

struct Dst_Perimeter_List {
  int count;
  Rs_Contour contours[DST_PERIMETER_LIST_SIZE];
  int layers[DST_PERIMETER_LIST_SIZE];  // layer of each (punching/perimeter_drawings.h)
};

Dst_Perimeter_List& Dst_Get_Perimeter_List();
void Dst_Clear_Perimeter_List();
// Stores a copy with its layer; 0 when stored, 1 when the list is full or
// there is no contour.
int Dst_Add_To_Perimeter_List(const Rs_Contour* contour, int layer);

// Assembles the perimeter drawing of the pass (loaded area, haunch, wall
// faces, footing outline and the listed perimeters), writes it and returns
// its width on paper (2e100 when nothing is drawn).
double Dst_Draw_Perimeters(FILE* out, const Dst_Input_Record* input);

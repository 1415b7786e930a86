// The static work storage of the verification core and of the entry, shared
// with the serviceability drivers and the fire phases. Each accessor is named
// as the storage it hands out. The storage lives as long as the program; the
// core presets it on its first call and overwrites it per load case, so one
// run at a time.
#pragma once

#include <cstdio>

#include "xsection/calc_entry.h"

inline constexpr int STB_EXTRA_BARS = 64;

// Bar layers of the strain-plane solvers: depth in m from the top edge, area
// in m² (64 each), their count, the first layer of the outer ring and the
// scale factor that spreads a layer area over the bars (1.0, ring 1/32).
double* Stb_Extra_Bar_Depths();
double* Stb_Extra_Bar_Areas();
int& Stb_Extra_Bar_Count();
int& Stb_Outer_Ring_First();
double& Stb_Extra_Bar_Scale();

// Ten doubles: the current design N and M and a zero.
double* Stb_Core_Design_Forces();
// Ten doubles: three steel values of the task and 2.0 in the fourth.
double* Stb_Core_Steel_Params();
Xmq_Result* Stb_Core_Section_Result();

// Four arrays of four doubles: the areas handed to crack control and three
// further per-layer arrays preset to 0.
double (*Stb_Crack_Areas())[4];
// Four doubles handed to the fatigue driver.
double* Stb_Fatigue_Areas();

// 0.35 with a Eurocode material set, else 0.3; set by every core call.
double Stb_Small_Eccentricity_Limit();

// The concrete strain eps_c2 of the section when the core started (plain).
double Stb_Core_Start_Eps_C2();
// Number of ductility (robustness) cases the core appended at the end of
// uls_cases; 0 without.
int Stb_Core_Ductility_Count();

// Output streams that no operation of the system opens: a caller sets one
// before a run; each user writes once, closes it and clears the handle.
FILE*& Stb_Plot_File();
FILE*& Stb_Section_Report_File();

// Module state of the entry read by the core: unreinforced concrete and the
// given reinforcement per layer in cm² (bottom, top, bottom 2, top 2).
int& Stb_Plain_Concrete();
double* Stb_Given_Layer_Areas();

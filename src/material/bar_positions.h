// Bar-selection positions: one place where reinforcement is provided (a row
// of punching reinforcement, a layer of a slab, a set of stirrups), holding
// a required area and the bars chosen for it, either as a count of bars of
// one diameter (count mode, m²) or as a diameter at a spacing (spacing mode,
// m² per m). Initialisation and copy, the automatic choice of bars, the
// output-list block of a position and its data-file form.
//
// The record Bew_Position is declared in oli/bar_position.h (the output
// list's tables print it); its fields, in order: mode, name, label, active,
// remark, comment, bar count (-1 automatic), bundle size (the integer
// setting, 1), spacing (negative: automatic), diameter index (its absolute
// value is used), factor, multiplier (its absolute value multiplies the
// provided area, 0 counts as 1), required area (-1 none, 1e100 cleared),
// provided area, automatic switch, multiplier choice of the selection sheet
// and the sheet's four column switches.
#pragma once

#include <cstdio>

#include "oli/bar_position.h"

inline constexpr double BEW_POSITION_VERSION = 1.9;

void Bew_Init_Positions(int count, Bew_Position* positions);
Bew_Position* Bew_Init_Position(Bew_Position* record);
// Copies every field except the multiplier choice.
void Bew_Copy_Position(Bew_Position* destination, const Bew_Position* source);

int Bew_Has_Required_Area(const Bew_Position* record);
void Bew_Clear_Required_Area(Bew_Position* record);
int Bew_Is_Required_Area_Cleared(const Bew_Position* record);

// Chooses the bars of each position for its required area; a count or
// spacing already set (not negative) is kept. 0, or 1 when a position's
// diameter index lies outside the table (that position then provides 0).
int Bew_Choose_Bars(int count, Bew_Position* positions, const double* required, int spacing_mode);

// Output-list blocks; each returns the provided area (with the multiplier).
// A block's two lines (the steel and direction, the bars with the area they
// give against the required one) carry the list's conclusion mark: they
// follow from the required area written before them.
double Bew_Write_Position_Block(FILE* file, const char* title, const Bew_Position* record,
                                const char* heading);
double Bew_Print_Position(FILE* file, const char* title, const Bew_Position* record,
                          const char* heading);
double Bew_Print_Positions(FILE* file, const char* title, int count, Bew_Position* positions);

// Data-file form (structure version 1.9): 0, or 1 at the first field that fails.
int Bew_Read_Positions(int count, Bew_Position* positions);
int Bew_Write_Positions(int count, const Bew_Position* positions);

// Material report of a computed material set in the output list: a
// concrete table on the left and a reinforcing-steel table beside it, each
// optionally with a legend naming the columns and the stress-strain law,
// and notes on the special steels " ComBAR GFK" and " Gitterträger".
#pragma once

#include <cstdio>

#include "material/stbmat.h"

// extra_grade (0-12) adds one steel row from the grade table when it differs
// from the set's steels; a column mode of 0 prints design values, any other
// value characteristic values. Margins in characters.
void Stbmat_Print_Set(FILE* file, const Stbmat_Set* set, int extra_grade, int steel_mode,
                      int concrete_mode, int legend, double left_margin, int right_margin);

// Six characters for the exponent column: "  --- " for a negative value, two
// decimals below 100, " Block" from 100 on. The text lives in a buffer of
// the module until the next call.
const char* Stbmat_Format_Xd(double value);

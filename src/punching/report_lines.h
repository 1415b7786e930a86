// Report lines of the checks that run both silently (the row design, the
// search, the remedy search: a null stream) and for the report.
//
// The arguments are worked out either way, so that a check computes the
// same with and without its report; only the formatting of a line nobody
// reads is skipped.
#pragma once

#include <cmath>
#include <cstdio>

#include "base/rounding.h"
#include "frame/input_data.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/text_format.h"

// The format is the caller's, passed on as it is (most are code-page-850
// literals, which the compiler cannot check as formats either way).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <class... Args>
inline void Dst_Write_Line(FILE* stream, const char* fmt, Args... args) {
  if (stream) Oli_Write_Line(stream, fmt, args...);
}
// A line that concludes the lines before it (a result, a verdict, a choice),
// qualifies the verdict before it (a hint that it holds only in part) or
// goes on the sentence of the line before (a note's second line): written
// with the list's conclusion mark, so that the pages keep it with its
// derivation, the hint with its verdict, or the note whole.
template <class... Args>
inline void Dst_Write_Conclusion(FILE* stream, const char* fmt, Args... args) {
  if (stream) Oli_Write_Conclusion(stream, fmt, args...);
}
#pragma GCC diagnostic pop

// The haunch the input names but the verification does not take
// (Dst_Haunch_Taken): the report of either norm says why. A ground slab or
// footing is verified without its haunch; a haunch of 1 cm or less is none,
// named with its sizes.
inline void Dst_Write_Haunch_Not_Taken(FILE* stream, const Dst_Input_Record& input) {
  if (!stream || input.haunch_kind == DST_HAUNCH_NONE || Dst_Haunch_Taken(input)) return;
  if (!Dst_Haunch_Given(input)) {
    Oli_Write_Line(stream,
                   "Hinweis: Verstärkung mit h╬\\H╬r = %.1f cm, l╬\\H╬r = %.1f cm nicht angesetzt "
                   "(erst ab h╬\\H╬r und l╬\\H╬r > 1 cm)."_cp,
                   100.0 * input.haunch_value, 100.0 * input.haunch_length);
  } else if (input.slab_kind != DST_SLAB_FLAT) {
    Oli_Write_Line(stream, "%s",
                   "Hinweis: Die Verstärkung wird bei Boden- und Fundamentplatten im Nachweis "
                   "nicht angesetzt."_cp);
  }
}

// The value as printed with the decimals: one that rounds to nothing is 0
// (no "-0.000" for a tiny negative one).
inline double Dst_Printed(double value, int decimals) {
  return Round_To_Decimals(value, decimals) == 0.0 ? 0.0 : value;
}

// The terms of a notch's beta (Dst_Beta_Of_Notch_Cut) of one load case,
// and the symbols its norm prints them with.
struct Dst_Notch_Beta_Terms {
  double k_x = 0.0, k_y = 0.0;
  double m_x = 0.0, m_y = 0.0;  // about the centroid shifted by the notch
  double force = 0.0, u = 0.0, w_x = 0.0, w_y = 0.0, beta = 0.0;
  double m_ed_x = 0.0, m_ed_y = 0.0;  // the load's own moments
  const char* v_symbol = "";  // V_Ed or V_Ed,red
  const char* u_symbol = "";  // u_1, u_crit
  const char* w_symbol = "";  // W_1
  int load_case = 0;          // the case's number where the list has more
};

// The formula of a notch's beta with its values: eq. 6.39 in both
// directions, the load's eccentricity e against the centroid of the cut
// perimeter, which the notch moves by Δx, Δy from that of the perimeter
// its position has (e = M_Ed/V_Ed - Δ).
inline void Dst_Write_Notch_Beta_Formula(FILE* stream, const Dst_Notch_Beta_Terms& t) {
  if (!stream || !(t.force > 0.0)) return;
  const double e_x = t.m_y / t.force, e_y = t.m_x / t.force;
  const bool moments = std::fabs(t.m_ed_x) >= 1e-5 || std::fabs(t.m_ed_y) >= 1e-5;
  if (t.load_case > 0) Oli_Write_Line(stream, "Lastkollektiv %d:", t.load_case);
  if (moments)
    Oli_Write_Line(stream,
                   "e╬\\x╬r = M╬\\Ed,y╬r/%s - Δx = %.3f m, e╬\\y╬r = M╬\\Ed,x╬r/%s - Δy = "
                   "%.3f m"_oli,
                   t.v_symbol, Dst_Printed(e_x, 3), t.v_symbol, Dst_Printed(e_y, 3));
  else
    Oli_Write_Line(stream, "e╬\\x╬r = -Δx = %.3f m, e╬\\y╬r = -Δy = %.3f m"_oli,
                   Dst_Printed(e_x, 3), Dst_Printed(e_y, 3));
  Oli_Write_Line(stream,
                 "β = 1 + ((k╬\\x╬r╬/.╬re╬\\y╬r╬/.╬r%s/%s,x╬r)╬/2╬r + "
                 "(k╬\\y╬r╬/.╬re╬\\x╬r╬/.╬r%s/%s,y╬r)╬/2╬r)╬/0.5╬r"_oli,
                 t.u_symbol, t.w_symbol, t.u_symbol, t.w_symbol);
  Oli_Write_Line(stream,
                 "  = 1 + ((%.2f╬/.╬r%.3f╬/.╬r%.2f/%.4f)╬/2╬r + "
                 "(%.2f╬/.╬r%.3f╬/.╬r%.2f/%.4f)╬/2╬r)╬/0.5╬r = %.2f"_oli,
                 t.k_x, std::fabs(e_y), t.u, t.w_x, t.k_y, std::fabs(e_x), t.u, t.w_y, t.beta);
}

// The lines below the beta of the mode in force (kept) where the critical
// perimeter is cut at a notch of the slab's outline (both norms): beta of
// the cut perimeter's eccentricity (Dst_Beta_Of_Notch_Cut), from..to over
// the load cases (one value where they round alike), the formula with the
// values of terms (may be null), and how it compares.
// Under a user's beta (user) they are a notice, written only where the
// perimeter's beta is the larger: the user's value stays.
inline void Dst_Write_Notch_Beta(FILE* stream, double from, double to, double kept, bool user,
                                 const Dst_Notch_Beta_Terms* terms) {
  if (!stream) return;
  const bool above = Round_To_Decimals(to - kept, 2) > 0;
  if (user && !above) return;
  char value[48];
  if (Round_To_Decimals(to - from, 2) != 0)
    Plat_Snprintf(value, sizeof value, "%.2f bis %.2f", from, to);
  else
    Plat_Snprintf(value, sizeof value, "%.2f", to);
  Oli_Write_Line(stream, "%s", "Rundschnitt an einspringender Ecke des Plattenumrisses gekürzt"_cp);
  if (terms) Dst_Write_Notch_Beta_Formula(stream, *terms);
  if (user) {
    Oli_Write_Conclusion(
        stream, "Hinweis: β aus der Exzentrizität des Rundschnitts = %s > β╬\\vorgabe╬r"_oli,
        value);
    return;
  }
  const char* sign = above ? ">" : kOliSignLessEq;
  Oli_Write_Conclusion(stream, "→ β aus der Exzentrizität des Rundschnitts = %s %s %.2f"_oli, value,
                       sign, kept);
}

// The message (list 2, the report's abort block) of a perimeter that leaves
// the slab's outline where the norm's cut at the free edges does not close
// it, the slab being smaller than the perimeter round the loaded area: both
// norms give this message instead of a figure.
inline const char* Dst_Perimeter_Beyond_Slab_Message() {
  return "Der kritische Rundschnitt liegt teilweise außerhalb der Platte (Plattenumriss): "
         "kein Durchstanznachweis möglich"_cp;
}
// The message where the critical perimeter runs into two or more notches
// of the slab's outline (re-entrant corners whose sides do not run past the
// loaded area): the check follows one (both norms).
inline const char* Dst_Perimeter_Into_Notches_Message() {
  return "Der kritische Rundschnitt läuft in mehrere einspringende Ecken des Plattenumrisses, "
         "der Nachweis verfolgt nur eine: kein Durchstanznachweis möglich"_cp;
}
// The message of a critical perimeter the slab does not hold, by the number
// of the outline's notches it runs into (Dst_Notch_Corners_Within).
inline const char* Dst_Perimeter_Off_Slab_Message(int notches) {
  return notches > 1 ? Dst_Perimeter_Into_Notches_Message() : Dst_Perimeter_Beyond_Slab_Message();
}
// The message where the critical perimeter is cut at a side of the slab's
// outline that its position does not name as a free edge (Eurocode).
inline const char* Dst_Unnamed_Edge_Cut_Message() {
  return "Der kritische Rundschnitt endet an einem Rand des Plattenumrisses, den die Stellung "
         "nicht nennt: kein Durchstanznachweis möglich"_cp;
}
// The same where the perimeter through a row of punching reinforcement, or
// the outer perimeter beyond the last row, leaves the outline: the
// reinforcement cannot be designed in this slab (Eurocode).
inline const char* Dst_Row_Perimeter_Beyond_Slab_Message() {
  return "Ein Rundschnitt der Bügelreihen liegt teilweise außerhalb der Platte (Plattenumriss): "
         "Bemessung von Durchstanzbewehrung nicht möglich"_cp;
}
// The same where the perimeter through a row leaves a footing's area.
inline const char* Dst_Row_Perimeter_Beyond_Footing_Message() {
  return "Ein Rundschnitt der Bügelreihen liegt teilweise außerhalb der Fundamentfläche: "
         "Bemessung von Durchstanzbewehrung nicht möglich"_cp;
}
inline const char* Dst_Outer_Perimeter_Beyond_Slab_Message() {
  return "Der äußere Rundschnitt liegt teilweise außerhalb der Platte (Plattenumriss): "
         "Bemessung von Durchstanzbewehrung nicht möglich"_cp;
}
// The critical perimeter's message for u_2.0d, by which the check inside
// a haunch shorter than 2 h_H raises v_Rd,c (Eurocode).
inline const char* Dst_Raise_Perimeter_Beyond_Slab_Message() {
  return "Der Rundschnitt u2.0d (Erhöhung von vRd,c) liegt teilweise außerhalb der Platte "
         "(Plattenumriss): kein Durchstanznachweis möglich"_cp;
}

// Rows of stirrups, A_sw,1+2 of ground slabs and footings, the minimum
// reinforcement of a row and the check at the outer perimeter.
//
// The row design lays out rows (silently) until the outer perimeter check,
// the same function that later writes that check into the report, passes;
// only then are the bars chosen and the table written.
//
// What the row design guards, so that the report never shows rows that fail:
// - when 20 rows do not make the outer perimeter pass, the report says
//   "Bemessung von Durchstanzbewehrung nicht möglich." in the section itself
//   and the result is DST_ROWS_NOT_DESIGNED, so the caller can fail;
// - the least number of legs of a row is the next whole number above
//   u / s_t,max (not the nearest), so that the spacing the table shows never
//   exceeds the spacing the report permits;
// - A_sw,1+2 is never negative when the soil deduction exceeds V_Ed;
// - an outer perimeter without effective length fails its check instead of
//   dividing by zero.
#include "punching/reinforcement_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "frame/na_params.h"
#include "material/bar_positions.h"
#include "material/bars.h"
#include "oli/legend.h"
#include "oli/plot_block.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/text_format.h"
#include "punching/literature.h"
#include "punching/pass_state.h"
#include "punching/perimeter_drawings.h"
#include "punching/perimeter_placement.h"
#include "punching/report_lines.h"
#include "punching/resistance.h"
#include "punching/soil_deduction.h"

namespace {


// Height the fitted perimeter picture may take and the gap below it.
constexpr double kPictureHeight = 5.0;
// Subtracted nowhere from the picture itself: it is added to the height both when lines are
// reserved and when the position moves below the drawing, so the two uses have to stay equal.
constexpr double kPictureGap = 0.3;
constexpr double kGapAbove = 0.2;  // cm between the text line above and the drawing

// The one result that Dst_Get_Row_Design and Dst_Rows_Not_Designed_Message read. Each run of
// Dst_Design_Reinforcement_Rows resets it first, so a reference taken earlier shows the newer
// run's rows.
Dst_Row_Design g_design{};

// A ground slab or a single footing: the soil pressure acts against the load.
bool Rests_On_Soil(const Dst_Input_Record* input) {
  return input->slab_kind == DST_SLAB_GROUND || input->slab_kind == DST_SLAB_FOOTING;
}

// Falls back to situation 0 when the load case holds a number outside 0 to DST_NA_SITUATIONS - 1,
// so the resistance functions get an index within that range.
int Situation_Of(const Dst_Load_Case& load_case) {
  return load_case.situation >= 0 && load_case.situation < DST_NA_SITUATIONS ? load_case.situation
                                                                             : 0;
}

// Has to hold before loads->rows[case_index] is read; it covers null pointers, a negative index
// and an index at or past the end of the list.
bool Valid_Case(const Dst_Case_Check* governing, const Dst_Load_List* loads) {
  return governing && loads && governing->case_index >= 0 && governing->case_index < loads->count();
}

// l_w,out: the outer perimeter's distance from the loaded area, k d beyond
// the last row at last_row (d the depth there).
double Outer_Distance(const Dst_Input_Record* input, double last_row) {
  // With the last row at 0.35 m, k = 1.5 and d = 0.20 m there, this gives 0.35 + 1.5 * 0.20 = 0.65
  // m. The check and the failure text of the row design both call it, so they name the same
  // distance.
  return last_row + Dst_Get_NA_Params().outer_factor_k * Dst_Depth_At_Distance(input, last_row);
}

// Radial spacing of row i from the depth at the row before it.
double Row_Spacing(const Dst_Input_Record* input, int i, double d, bool fixed_first, bool slender) {
  // i counts from 0, so i == 1 is the second row. For the first row, d is the depth at the edge of
  // the loaded area. All limits are multiples of d, and the result is a step in m, not a position.
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const double s = input->row_spacing_factor * d;
  if (i == 0) {
    // The fixed position ignores row_spacing_factor, so the user's spacing only takes effect from
    // the second row on.
    if (fixed_first) return na.footing_first_row * d;
    // The wanted spacing s is raised to at least 0.3d, then capped at 0.75d and at the annex
    // limit. With d = 0.20 m, a factor of 0.75 and a limit of 0.5: s = 0.15, the maximum with 0.06
    // is 0.15, and the limit brings it down to 0.10 m.
    return std::min(std::min(std::max(0.3 * d, s), 0.75 * d), na.first_row_limit * d);
  }
  // Later rows have no lower bound: a small row_spacing_factor gives correspondingly small steps,
  // and so more rows before the outer perimeter is reached.
  double step = std::min(s, 0.75 * d);
  if (fixed_first) {
    if (slender) {
      if (i == 1) step = std::min(step, na.footing_row_2_slender * d);
    } else {
      // A compact footing has caps for the second and the third row, a slender one only for the
      // second. They can only shorten the step already found, never lengthen it.
      if (i == 1) step = std::min(step, na.footing_row_2_compact * d);
      if (i == 2) step = std::min(step, na.footing_row_3_compact * d);
    }
  }
  return step;
}

// "1.", "1. und 2.", "1., 2. und 3." for the rows with the given leg limit.
std::string Rows_With_Limit(const Dst_Row_Design& design, double limit) {
  std::vector<int> rows;
  // Limits count as equal when they agree to 4 decimals of a metre. Print_Rows uses the same
  // tolerance to skip limits it has already listed; with different tolerances a row could be named
  // twice or not at all.
  for (int i = 0; i < design.count; ++i)
    if (Round_To_Decimals(design.rows[i].leg_limit - limit, 4) == 0.0) rows.push_back(i + 1);
  std::string text;
  char item[16];
  const int n = static_cast<int>(rows.size());
  for (int k = 0; k < n; ++k) {
    // The test for the first item comes before the test for the last, so that a single row reads
    // "1." and not " und 1.".
    Plat_Snprintf(item, sizeof item, k == 0 ? "%d." : k == n - 1 ? " und %d." : ", %d.", rows[k]);
    text += item;
  }
  return text;
}

void Print_Row_Table(FILE* stream, const Dst_Input_Record* input, const Dst_Row_Design& design,
                     bool show_kappa) {
  const Dst_EC_Pass_State& pass = Dst_Get_EC_Pass_State();
  const int n = design.count;
  // The table writer takes one contiguous array per column, while the design keeps one struct per
  // row, so the values are transposed here. The columns only point into these vectors, which
  // therefore have to outlive the OliTabelle call.
  std::vector<double> kappa(n), a_erf(n), s_r(n), l_w(n), u(n), a_min(n), legs(n), s_t(n),
      a_prov(n);
  std::vector<Bew_Position> bars(n);
  for (int i = 0; i < n; ++i) {
    const Dst_Reinforcement_Row& r = design.rows[i];
    kappa[i] = r.kappa;
    a_erf[i] = r.a_sw_erf;
    s_r[i] = r.spacing;
    l_w[i] = r.distance;
    u[i] = r.length;
    a_min[i] = r.a_sw_min;
    // Converted from int to double, as the plain number columns all hand over arrays of double;
    // only the column of chosen bars points to Bew_Position records.
    legs[i] = r.min_legs;
    bars[i] = r.bars;
    s_t[i] = r.s_t;
    a_prov[i] = r.a_sw_provided;
  }

  struct Column_Def {
    const char* header;
    const char* kind;
    int width;
    int decimals;
    // Multiplies the stored value for printing: 1e4 turns m² into cm², 100 turns m into cm. The
    // data itself stays in m and m².
    double factor;
    const void* data;
  };
  std::vector<Column_Def> defs;
  // Left out when every kappa is 1.00 to two decimals; the legend entry below depends on the same
  // flag, so column and explanation appear together.
  if (show_kappa) defs.push_back({"κ╬\\sw╬r"_oli, "-", 5, 2, 1.0, kappa.data()});
  defs.push_back({"A╬\\sw,erf╬r"_cp, "cm²"_cp, 7, 2, 1e4, a_erf.data()});
  defs.push_back({"s╬\\r╬r"_cp, "cm", 6, 1, 100.0, s_r.data()});
  defs.push_back({"l╬\\w╬r"_cp, "cm", 6, 1, 100.0, l_w.data()});
  defs.push_back({"u", "m", 6, 2, 1.0, u.data()});
  defs.push_back({"A╬\\sw,min╬r"_cp, "cm²"_cp, 7, 2, 1e4, a_min.data()});
  defs.push_back({"min n", "-", 5, 0, 1.0, legs.data()});
  defs.push_back({"gewählt"_cp, "GEW Schenkel", 10, 0, 1.0, bars.data()});
  defs.push_back({"╬^s╬r╬\\t╬r"_cp, "cm", 6, 1, 100.0, s_t.data()});
  defs.push_back({"A╬\\sw,vorh╬r"_cp, "cm²"_cp, 7, 2, 1e4, a_prov.data()});

  // One more than the definitions, because they fill columns 1 and up: defs[k - 1] goes to
  // columns[k]. Column 0 stays as Oli_Alloc_Columns leaves it.
  const int count = static_cast<int>(defs.size()) + 1;
  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Columns(count, &columns);
  for (int k = 1; k < count; ++k) {
    const Column_Def& s = defs[k - 1];
    Oli_Table_Column& c = columns[k];
    Plat_Snprintf(c.header, sizeof c.header, "%s", s.header);
    Plat_Snprintf(c.kind, sizeof c.kind, "%s", s.kind);
    c.width = s.width;
    c.decimals = s.decimals;
    c.factor = s.factor;
    c.data = s.data;
  }
  OliTabelle(stream, count, n, columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  // Released only after the table is written, since OliTabelle reads the headers, widths and data
  // pointers from this array.
  Oli_Free_Columns(&columns);

  Oli_Add_Legend("s╬\\r╬r"_cp, "%s", "radialer Abstand zur vorherigen Reihe");
  Oli_Add_Legend("l╬\\w╬r"_cp, "%s",
                 pass.haunch_mode && pass.outer_pass ? "Abstand zum Verstärkungsrand"_cp
                                                     : "Abstand zum Stützenrand"_cp);
  Oli_Add_Legend("u", "%s", "Länge des wirksamen Rundschnittes"_cp);
  Oli_Add_Legend("A╬\\sw,min╬r"_cp, "%s", "erf. Mindestdurchstanzbewehrung der gesamten Reihe"_cp);
  Oli_Add_Legend("╬^s╬r╬\\t╬r"_cp, "%s", "mittlerer tangentialer Abstand der Schenkel im Schnitt");
  if (show_kappa)
    Oli_Add_Legend_Cited("κ╬\\sw╬r"_oli, "Anpassungsfaktor nach [%d], NCI zu 6.4.5 (1)",
                         Dst_Literature_EC2_NA());
  Oli_Write_Legend(stream);
  (void)input;
}

void Print_Rows(FILE* stream, const Dst_Input_Record* input, const Dst_Row_Design& design,
                bool show_kappa, bool fixed_first) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  Print_Row_Table(stream, input, design, show_kappa);

  Oli_Advance_Lines(stream, 0.3);
  Dst_Write_Line(stream, "╬bZulässige tangentiale Abstände der Schenkel:"_cp);
  // Holds each distinct limit once, in row order. Limits of 0.30, 0.30 and 0.40 m give two lines:
  // 30.0 cm for rows "1. und 2." and 40.0 cm for row "3.".
  std::vector<double> limits;
  for (int i = 0; i < design.count; ++i) {
    const double limit = design.rows[i].leg_limit;
    bool seen = false;
    for (double l : limits) seen = seen || Round_To_Decimals(l - limit, 4) == 0.0;
    if (seen) continue;
    limits.push_back(limit);
    Dst_Write_Line(stream, "╬us╬\\t╬r╬u ≤ %.1f cm  in der %s Reihe"_oli, limit * 100.0,
                   Rows_With_Limit(design, limit).c_str());
  }

  // The tolerance note uses the depth at the first row; the depth of the input stands in when
  // there are no rows.
  const double d = design.count > 0 ? design.rows[0].depth : input->depth;
  Oli_Advance_Lines(stream, 0.3);
  Dst_Write_Line(stream, "Hinweis zur Lagetoleranz:");
  // A literature entry is added only when something is written, so a run without a stream leaves
  // the list of cited works alone.
  const int cited = stream ? Oli_Add_Literature(Dst_Literature_Heft_525()) : 0;
  Dst_Write_Line(stream,
                 "Nach [%d] sind radiale Abweichungen bis ±0.2d (hier ±%.1f cm) bezüglich der "
                 "theoretischen Schnittführung erlaubt. "_cp,
                 cited, 0.2 * d * 100.0);
  if (fixed_first)
    Dst_Write_Line(
        stream,
        "Die erste Reihe dagegen, sollte bei Fundamenten und Bodenplatten immer exakt bei "
        "0.3d liegen."_cp);
  else
    Dst_Write_Line(stream,
                   "Wichtig ist dabei, dass die erste Reihe immer zwischen 0.3d und %.1fd liegt.",
                   na.first_row_limit);
}

}  // namespace

const Dst_Row_Design& Dst_Get_Row_Design() {
  return g_design;
}

const char* Dst_Rows_Not_Designed_Message() {
  // Asked first, because a row that leaves the footing sets beyond_slab to RS_LAYER_STIRRUPS as
  // well; in the other order the message would speak of the slab.
  if (g_design.beyond_footing) return Dst_Row_Perimeter_Beyond_Footing_Message();
  if (g_design.beyond_slab == RS_LAYER_STIRRUPS) return Dst_Row_Perimeter_Beyond_Slab_Message();
  if (g_design.beyond_slab == RS_LAYER_OUTER) return Dst_Outer_Perimeter_Beyond_Slab_Message();
  return "Bemessung von Durchstanzbewehrung nicht möglich."_cp;
}

double Dst_Calc_Min_Shear_Reinforcement(double f_ck, double f_yk, double s_r, double s_t,
                                        double alpha) {
  // Keeps the division by f_yk and the square root off zero and negative strengths; the minimum is
  // then 0.
  if (f_yk <= 0.0 || f_ck <= 0.0) return 0.0;
  // The factor 0.001 turns kN/m² into N/mm², as the empirical formula needs. With f_ck = 30000 and
  // f_yk = 500000 kN/m²: 0.08 * sqrt(30) / 500 = 0.000876. For s_r = 0.15 m, s_t = 4.00 m and the
  // divisor 1.5 the area is 0.000351 m², or 3.51 cm².
  const double rho_min = 0.08 * std::sqrt(f_ck * 0.001) / (f_yk * 0.001);
  if (Dst_Get_NA_Params().asw_min_by_1_5) return rho_min * s_r * s_t / 1.5;
  const double a = alpha * kPi / 180.0;
  // At 90 degrees the divisor is 0 + 1.5 * 1 = 1.5, the same as in the branch above; the two
  // differ only for inclined bars.
  return rho_min * s_r * s_t / (std::cos(a) + 1.5 * std::sin(a));
}

double Dst_Calc_Asw_Rows_1_2(FILE* stream, const Dst_Input_Record* input, int situation, double d,
                             double v_ed, double dv_ed, double beta) {
  if (!input) return 0.0;
  const bool stirrup = Dst_Is_Stirrup(input);
  if (stirrup) {
    Dst_Write_Line(stream, "╬bErforderliche Bewehrung der ersten beiden Bewehrungsreihen"_cp);
    Dst_Write_Line(stream, "A╬\\sw,1+2╬r = β╬/.╬r(V╬\\Ed╬r-ΔV╬\\Ed╬r)/f╬\\ywd,ef╬r"_oli);
  } else {
    Dst_Write_Line(stream, "╬bErforderliche Bewehrung"_cp);
    Dst_Write_Line(stream,
                   "A╬\\sw,1+2╬r = β╬/.╬r(V╬\\Ed╬r-ΔV╬\\Ed╬r)/(1.3╬/.╬rf╬\\ywd╬r╬/.╬rsin(α))"_oli);
  }
  // Called after the formula line and before the result because it is given the stream too:
  // whatever it writes lands between the two.
  const double f_ywd_ef = Dst_Calc_Fywd_Ef(stream, input, situation, d, 1);
  // For beta = 1.10, V_Ed = 1000 kN and a deduction of 200 kN the load is 880 kN. With f_ywd,ef =
  // 300000 kN/m² (printed as 30.00) stirrups need 880 / 300000 = 0.002933 m², or 29.33 cm².
  const double load = std::max(beta * (v_ed - dv_ed), 0.0);
  if (f_ywd_ef <= 0.0) return 0.0;
  // f_ywd,ef printed in kN/cm², so that kN / (kN/cm²) reads as cm².
  if (stirrup) {
    const double a = load / f_ywd_ef;
    Dst_Write_Conclusion(stream, "A╬\\sw,1+2╬r = %.2f╬/.╬r(%.2f-%.2f)/%.2f = %.2f cm²"_cp, beta,
                         v_ed, dv_ed, f_ywd_ef * 1e-4, a * 1e4);
    return a;
  }
  // In degrees, converted for the sine. The load of 880 kN above with bars at 45 degrees gives 880
  // / (1.3 * 300000 * 0.7071) = 0.00319 m², or 31.9 cm².
  const double alpha = input->bar_angle;
  const double a = load / (1.3 * f_ywd_ef * std::sin(alpha * kPi / 180.0));
  Dst_Write_Conclusion(
      stream, "A╬\\sw,1+2╬r = %.2f╬/.╬r(%.2f-%.2f)/(%.1f╬/.╬r%.2f╬/.╬rsin(%.1f)) = %.2f cm²"_cp,
      beta, v_ed, dv_ed, 1.3, f_ywd_ef * 1e-4, alpha, a * 1e4);
  return a;
}

void Dst_Draw_Perimeters_With_Legend(FILE* stream, const Dst_Input_Record* input) {
  if (!stream || !input) return;
  Oli_Reserve_Lines(stream, (kGapAbove + kPictureHeight + kPictureGap) / 0.38);
  Oli_Advance_Lines(stream, kGapAbove / 0.38);
  const double left = Oli_Get_Left_Margin();
  const int top = Oli_Store_Position(stream);
  const double width = Dst_Draw_Perimeters(stream, input);
  // A width of 1e99 or more means there is nothing to set a legend beside; the stored position is
  // then just given back.
  if (width < 1e99) {
    Oli_Peek_Position(stream, top);
    Oli_Advance_Lines(stream, 2.0);
    Oli_Set_Left_Margin(stream, left + width + 0.5);
    Rs_Draw_Perimeter_Legend(stream);
    Oli_Set_Left_Margin(stream, left);
    // The way down is measured from the stored top of the picture, not from the end of the legend,
    // so the text below starts at the same place however long the legend is. The left margin has
    // to be reset before that text.
    Oli_Restore_Position(stream, top);
    Oli_Shift_Position(stream, kPictureHeight + kPictureGap);
  } else {
    Oli_Free_Position(top);
  }
}

int Dst_Check_Outer_Perimeter(FILE* stream, int drawing, const Dst_Input_Record* input,
                              double last_row, const Dst_Case_Check* governing,
                              const Dst_Load_List* loads, Dst_Workspace* ws) {
  // Unusable input counts as not passed, so the row design cannot take it for a sufficient row.
  if (!input || !Valid_Case(governing, loads)) return 0;
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& pass = Dst_Get_EC_Pass_State();
  const char* idx = pass.index_suffix;
  const Dst_Load_Case& lc = loads->rows[governing->case_index];
  const double k_out = na.outer_factor_k;
  // From here on drawing implies a stream, so the later branches test only this one flag.
  drawing = drawing && stream;

  Oli_Write_Heading(stream, 0, "Nachweis im äußeren Rundschnitt%s"_cp, pass.heading_suffix);
  Dst_Write_Line(stream,
                 "Querkrafttragfähigkeit im Abstand %.1fd von der letzten Bewehrungsreihe "
                 "nachweisen"_cp,
                 k_out);

  const double d = Dst_Depth_At_Distance(input, last_row);
  const double a_out = Outer_Distance(input, last_row);

  // A perimeter outside the footing counts as passed, which also ends the search for more rows in
  // the row design. For a row's own perimeter the same situation ends the design as failed
  // instead.
  if (input->slab_kind == DST_SLAB_FOOTING &&
      Dst_Check_Perimeter_In_Footing(stream, RS_LAYER_OUTER, input, a_out, d, ws) != 0) {
    if (drawing) Dst_Draw_Perimeters_With_Legend(stream, input);
    return 1;
  }
  // In the inner pass the check is dropped once the perimeter lies beyond the haunch by more than
  // rounding: the difference is taken to whole centimetres, so 0.004 m still counts as inside.
  if (Dst_Is_Inner_Pass() && Round_To_Decimals(a_out - input->haunch_length, 2) > 0.0) {
    Dst_Write_Conclusion(
        stream,
        "Ein äußerer Rundschnitt würde außerhalb der Verstärkung liegen → Nachweis "
        "entfällt."_oli);
    return 1;
  }

  std::unique_ptr<Rs_Contour> outer = Dst_Build_Perimeter(input, DST_WITH_EDGES, a_out, d, ws);
  // Without a contour the length is 0, which makes the area 0 below and the verdict negative.
  const double u_out = outer ? outer->effective_length : 0.0;
  Dst_Write_Line(stream, "╬bUmfang des äußeren Rundschnittes"_cp);
  if (Dst_Edged_Perimeter_Beyond_Slab(input, outer.get(), ws)) {
    // No cut at a free edge closes it: what it would count is not slab.
    Dst_Write_Line(stream, "l╬\\w,out%s╬r = %.1f+%.2f╬/.╬r%.1f = %.1f cm"_oli, idx,
                   last_row * 100.0, k_out, d * 100.0, a_out * 100.0);
    Oli_Advance_Lines(stream, 0.3);
    if (stream)
      Oli_Write_Conclusion_Marked(
          stream,
          "╬bDer äußere Rundschnitt liegt teilweise außerhalb der Platte → Nachweis nicht "
          "möglich!"_oli);
    if (drawing) {
      Dst_Add_To_Perimeter_List(outer.get(), RS_LAYER_OUTER);
      Dst_Draw_Perimeters_With_Legend(stream, input);
    }
    // Neither 0 nor 1, and as a truth value it is true: callers have to compare with it before
    // they treat the result as a yes or no.
    return DST_OUTER_BEYOND_SLAB;
  }
  Dst_Write_Conclusion(stream,
                       "l╬\\w,out%s╬r = %.1f+%.2f╬/.╬r%.1f = %.1f cm → u╬\\out%s╬r = %#.2f m"_oli,
                       idx, last_row * 100.0, k_out, d * 100.0, a_out * 100.0, idx, u_out);

  Dst_Write_Line(stream, "╬bMaßgebende Schubspannung"_cp);
  const double beta = governing->beta;
  // Length times depth in m². V_Ed is in kN, so the stresses are in kN/m² and are multiplied by
  // 0.001 for N/mm² in the report.
  const double area = u_out * d;
  double v_out;
  if (!Rests_On_Soil(input)) {
    v_out = area > 0.0 ? beta * lc.v_ed / area : 1e100;
    // u_out in m times d in mm, so that kN over it reads as N/mm².
    Dst_Write_Line(stream, "v╬\\Ed,out%s╬r = %.3f╬/.╬r%.2f/%.2f = %.3f N/mm²"_cp, idx, beta,
                   lc.v_ed, area * 1000.0, v_out * 0.001);
  } else {
    // The deduction is worked out for the outer perimeter itself, not taken from the governing
    // check, because the soil area inside it grows with every row added.
    const double dv =
        Dst_Calc_Soil_Deduction(stream, input, outer.get(), governing->case_index, loads, ws);
    const double f = pass.soil_factor;
    v_out = area > 0.0 ? beta * (lc.v_ed - f * dv) / area : 1e100;
    // The soil factor appears in the printed formula only when it differs from 1 at two decimals;
    // the calculation always includes it.
    if (Round_To_Decimals(f - 1.0, 2) == 0.0)
      Dst_Write_Line(stream, "v╬\\Ed,out╬r = %.2f╬/.╬r(%.4f-%.4f)/(%.2f╬/.╬r%.2f) = %.3f N/mm²"_cp,
                     beta, lc.v_ed * 0.001, dv * 0.001, u_out, d, v_out * 0.001);
    else
      Dst_Write_Line(stream,
                     "v╬\\Ed,out╬r = %.2f╬/.╬r(%.4f-%.2f╬/.╬r%.4f)/(%.2f╬/.╬r%.2f) = %.3f N/mm²"_cp,
                     beta, lc.v_ed * 0.001, f, dv * 0.001, u_out, d, v_out * 0.001);
  }

  // The resistance depends on the depth at the last row and on the mean of the two normal stresses
  // of the load case, so it can change from row to row when the depth varies.
  const double v_rd_c = Dst_Calc_Outer_Resistance(stream, input, d, Situation_Of(lc),
                                                  0.5 * (lc.sigma_x + lc.sigma_y));
  // Passes when the excess vanishes at the three decimals printed: 520.4 against 520.0 kN/m² is
  // 0.0004 N/mm², rounded 0.000. Otherwise the ratio may exceed 1 by less than scaled_value: with
  // 0.02, 530 / 520 - 0.02 = 0.999 passes. The test for v_rd_c > 0 comes before the division.
  const bool passed = area > 0.0 && (Round_To_Decimals((v_out - v_rd_c) * 0.001, 3) <= 0.0 ||
                                     (v_rd_c > 0.0 && v_out / v_rd_c - input->scaled_value < 1.0));
  // The comparison of the verdict; a silent run (the row design) only needs
  // the result.
  const std::string comparison =
      stream ? Oli_Format_Comparison(v_out * 0.001, v_rd_c * 0.001, 3, 0.0, 0, nullptr, "N/mm²"_cp)
             : std::string();
  if (!stream) {
    // Silent (the row design): only the result counts.
  } else if (passed) {
    // A slab too thin for the reinforcement gets its verdict once, after
    // the design (NCI zu 9.3.2 (1)).
    Dst_Write_Conclusion(stream, "╬b%s → Nachweis erbracht"_oli, comparison.c_str());
  } else {
    char text[256];
    Plat_Snprintf(text, sizeof text, "╬b%s → Nachweis nicht erbracht!"_oli, comparison.c_str());
    Oli_Write_Conclusion_Marked(stream, text);
    Dst_Write_Line(stream,
                   "Hinweis: Vergrößern Sie den Bewehrungsbereich oder verwenden Sie Bügel."_cp);
  }

  if (drawing) {
    Dst_Add_To_Perimeter_List(outer.get(), RS_LAYER_OUTER);
    Dst_Draw_Perimeters_With_Legend(stream, input);
  }
  return passed ? 1 : 0;
}

double Dst_Design_Reinforcement_Rows(FILE* stream, const Dst_Input_Record* input,
                                     const Dst_Punching_Result* governing_result,
                                     const Dst_Case_Check* governing, const Dst_Load_List* loads,
                                     int drawing, Dst_Workspace* ws) {
  // Reset before the input is tested, so that after an early return the getters show an empty
  // design and not the rows of the previous run.
  g_design = Dst_Row_Design{};
  if (!input || !governing_result || !Valid_Case(governing, loads) || !governing->perimeter) {
    Oli_Write_Line_Marked(stream, "╬bBemessung von Durchstanzbewehrung nicht möglich."_cp, 0);
    return DST_ROWS_NOT_DESIGNED;
  }
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& pass = Dst_Get_EC_Pass_State();
  const Rs_Contour& critical = *governing->perimeter;
  const Dst_Load_Case& lc = loads->rows[governing->case_index];
  const int situation = Situation_Of(lc);
  const bool footing = Rests_On_Soil(input);
  const bool fixed_first = footing && na.footing_fixed_first_row;
  const bool slender = Dst_Is_Slender_Footing(input) != 0;
  // At least one row is always laid out before the outer check counts, so a finished design has a
  // last row to return.
  const int least_rows = std::max(na.min_rows, 1);
  Dst_Row_Design& design = g_design;
  design.by_share = footing && na.footing_share_design;

  // Row positions, each row's perimeter, until the outer perimeter passes.
  std::vector<Rs_Contour> contours;
  // Distance of the row before; 0 is the edge of the loaded area. The next step is derived from
  // the depth there, and only then does l move on to the new row.
  double l = 0.0;
  // Ends in one of four ways: the outer check passes, a row's perimeter leaves the slab or
  // footing, the outer perimeter leaves the slab, or DST_MAX_ROWS is used up. Only the first sets
  // designed.
  for (int i = 0; i < DST_MAX_ROWS && !design.designed; ++i) {
    Dst_Reinforcement_Row& row = design.rows[i];
    const double step =
        Row_Spacing(input, i, Dst_Depth_At_Distance(input, l), fixed_first, slender);
    l += step;
    row.distance = l;
    row.spacing = step;
    row.depth = Dst_Depth_At_Distance(input, l);
    std::unique_ptr<Rs_Contour> through =
        Dst_Build_Perimeter(input, DST_WITH_EDGES, l, row.depth, ws);
    // A row whose perimeter leaves the slab's outline, or a footing's
    // area: no legs can be spread along it.
    design.beyond_footing =
        input->slab_kind == DST_SLAB_FOOTING && through &&
        Dst_Perimeter_In_Footing(input, through.get(), ws) != 0;
    // beyond_footing always comes with beyond_slab, so the latter alone tells whether a perimeter
    // ended the design. The failing row is counted too, because the failure text names its number
    // and distance.
    if (design.beyond_footing || Dst_Edged_Perimeter_Beyond_Slab(input, through.get(), ws)) {
      design.beyond_slab = RS_LAYER_STIRRUPS;
      design.count = i + 1;
      break;
    }
    row.length = through ? through->effective_length : 0.0;
    // Rows up to the critical perimeter may have legs 1.5d apart, rows beyond it 2d. The rounding
    // to whole centimetres keeps a row at 0.404 m inside a critical perimeter at 0.40 m. With d =
    // 0.20 m the limits are 0.30 m and 0.40 m.
    const double factor = Round_To_Decimals(l - critical.distance, 2) <= 0.0 ? 1.5 : 2.0;
    row.leg_limit = factor * row.depth;
    // Rounding to 6 decimals first keeps floating point noise from adding a leg: 4.20 / 0.30 may
    // come out a hair above 14 and still gives 14, while 4.00 / 0.30 = 13.33 also gives 14.
    row.min_legs =
        row.leg_limit > 0.0
            ? static_cast<int>(std::ceil(Round_To_Decimals(row.length / row.leg_limit, 6)))
            : 0;
    // Moves the contour away, so its length has to be read before this. The contours wait here and
    // join the perimeter list only after the design has succeeded; a failed one adds none.
    if (drawing && stream) contours.push_back(through ? std::move(*through) : Rs_Contour{});
    design.count = i + 1;
    // Rows below the annex's minimum number are laid out without asking the outer check, even if
    // it would already pass.
    if (design.count < least_rows) continue;
    const int outer = Dst_Check_Outer_Perimeter(nullptr, 0, input, l, governing, loads, ws);
    if (outer == DST_OUTER_BEYOND_SLAB) {
      // Further rows only take it farther out.
      design.beyond_slab = RS_LAYER_OUTER;
      break;
    }
    // Only 0 or 1 arrives here, as the negative result has left the loop above. 0 lets the loop
    // add another row.
    design.designed = outer;
  }

  Oli_Write_Heading(stream, 0, "%s", "Bügelbewehrungsreihen"_cp);
  if (!design.designed) {
    Oli_Write_Line_Marked(stream, "╬bBemessung von Durchstanzbewehrung nicht möglich."_cp, 0);
    const int n = design.count;
    const double l_n = n > 0 ? design.rows[n - 1].distance : 0.0;
    if (design.beyond_slab == RS_LAYER_STIRRUPS)
      Dst_Write_Line(stream, "Der Rundschnitt der %d. Bügelreihe (l╬\\w╬r = %.1f cm) liegt"_oli, n,
                     l_n * 100.0);
    else if (design.beyond_slab == RS_LAYER_OUTER)
      Dst_Write_Line(stream,
                     "Der äußere Rundschnitt nach der %d. Bügelreihe (l╬\\w,out╬r = %.1f cm) "
                     "liegt"_oli,
                     n, Outer_Distance(input, l_n) * 100.0);
    else
      Dst_Write_Line(stream,
                     "Auch mit %d Bügelreihen ist der Nachweis im äußeren Rundschnitt nicht "
                     "erbracht."_cp,
                     DST_MAX_ROWS);
    // Completes the sentence begun above, which ends in "liegt". When the rows simply ran out,
    // neither flag is set and that sentence stands by itself.
    if (design.beyond_footing)
      Dst_Write_Conclusion(stream, "%s", "teilweise außerhalb der Fundamentfläche."_cp);
    else if (design.beyond_slab)
      Dst_Write_Conclusion(stream, "%s", "teilweise außerhalb der Platte (Plattenumriss)."_cp);
    return DST_ROWS_NOT_DESIGNED;
  }

  // Requirement of each row.
  bool show_kappa = false;
  if (design.by_share) {
    // Uses the depth of the critical perimeter and the deduction times the soil factor, as the
    // function expects the factor to be applied already.
    design.a_sw_12 =
        Dst_Calc_Asw_Rows_1_2(stream, input, situation, critical.depth, lc.v_ed,
                              governing->soil_deduction * pass.soil_factor, governing->beta);
    Dst_Write_Conclusion(stream, "A╬\\sw,erf╬r = 0.50╬/.╬rA╬\\sw,1+2╬r  für 1. und 2. Reihe"_cp);
    if (design.count > 2)
      Dst_Write_Conclusion(stream, "A╬\\sw,erf╬r = 0.33╬/.╬rA╬\\sw,1+2╬r  ab der 3. Reihe"_cp);
  } else {
    Dst_Write_Conclusion(stream, "A╬\\sw,erf╬r = κ╬\\sw╬r╬/.╬rA╬\\sw,crit╬r"_oli);
  }
  // A negative critical area counts as no requirement; the minimum reinforcement then decides the
  // bars.
  const double a_crit = std::max(governing_result->a_sw_crit, 0.0);
  for (int i = 0; i < design.count; ++i) {
    Dst_Reinforcement_Row& row = design.rows[i];
    if (design.by_share) {
      row.kappa = 1.0;
      // With A_sw,1+2 = 20 cm² the first two rows need 10 cm² each and every further row 6.6 cm².
      row.a_sw_erf = (i < 2 ? 0.5 : 0.33) * design.a_sw_12;
    } else {
      row.kappa = i == 0 ? na.kappa_row_1 : i == 1 ? na.kappa_row_2 : 1.0;
      row.a_sw_erf = row.kappa * a_crit;
      show_kappa = show_kappa || Round_To_Decimals(row.kappa - 1.0, 2) != 0.0;
    }
    // The largest spacing must be known over all rows before the first minimum is calculated,
    // which is why the bars are chosen in a separate loop further down.
    design.s_r_max = std::max(design.s_r_max, row.spacing);
  }

  // Minimum reinforcement, bars and legs.
  if (na.asw_min_by_1_5)
    Dst_Write_Line(stream,
                   "A╬\\sw,min╬r = 0.08/1.5╬/.╬rf╬\\ck╬r╬/0.5╬r/f╬\\yk╬r╬/.╬rs╬\\r,max╬r╬/.╬ru"_cp);
  else
    Dst_Write_Line(stream,
                   "A╬\\sw,min╬r = 0.08╬/.╬rf╬\\ck╬r╬/0.5╬r/f╬\\yk╬r╬/.╬rs╬\\r,max╬r╬/.╬ru/"
                   "(cos(α)+1.5╬/.╬rsin(α))"_oli);
  // One diameter serves all rows; it is chosen once from the depth at the critical perimeter, and
  // the rows differ only in their number of legs.
  design.diameter_index =
      Dst_Choose_Bar_Diameter(stream, input->bar_angle, input->bar_diameter_max, critical.depth);
  const double diameter = Bew_Diameter_Table[design.diameter_index];
  for (int i = 0; i < design.count; ++i) {
    Dst_Reinforcement_Row& row = design.rows[i];
    // The full length of the perimeter stands in for s_t, so the result is the minimum for the
    // whole row and can be compared directly with a_sw_erf.
    row.a_sw_min = Dst_Calc_Min_Shear_Reinforcement(input->concrete.fck, input->punching_steel.fyk,
                                                    design.s_r_max, row.length, input->bar_angle);
    Bew_Init_Positions(1, &row.bars);
    Plat_Snprintf(row.bars.name, sizeof row.bars.name, "%d. Bügelreihe (lw = %.1f cm)"_cp, i + 1,
                  row.distance * 100.0);
    const std::string name = row.bars.name;
    Plat_Snprintf(row.bars.label, sizeof row.bars.label, "%s", name.c_str());
    row.bars.diameter_index = design.diameter_index;
    const double required = std::max(row.a_sw_erf, row.a_sw_min);
    Bew_Choose_Bars(1, &row.bars, &required, 0);
    // The larger of the legs needed for the area and for the tangential spacing, then raised to an
    // even number. For u = 3.70 m and a limit of 0.30 m: 12.33 gives 13, then 14 legs, if the area
    // needs no more, and s_t = 0.264 m.
    int legs = std::max(row.bars.bar_count, row.min_legs);
    if (legs % 2 != 0) ++legs;
    row.bars.bar_count = legs;
    row.a_sw_provided = Bew_Calc_Bars_Area(legs, diameter);
    // Replaces the area from the bar choice, because the number of legs may have been raised
    // since.
    row.bars.provided_area = row.a_sw_provided;
    row.s_t = legs > 0 ? row.length / legs : 0.0;
  }

  if (drawing && stream)
    for (const Rs_Contour& c : contours) Dst_Add_To_Perimeter_List(&c, RS_LAYER_STIRRUPS);

  // Drops entries collected before, so the legend under the row table explains only the symbols of
  // that table.
  Oli_Clear_Legend();
  Print_Rows(stream, input, design, show_kappa, fixed_first);
  // A finished design has at least one row, so the index is valid; the distance is what the caller
  // tells apart from the negative DST_ROWS_NOT_DESIGNED.
  return design.rows[design.count - 1].distance;
}

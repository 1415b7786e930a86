// The Eurocode punching driver: the passes of a calculation (inside and
// outside a haunch), the check of each load case at its perimeter, the
// perimeter search of ground slabs and footings, the governing case and its
// design, and the remedies of an impossible design.
//
// Each load case is checked silently by the same functions that later write
// the report (beta, resistance, soil deduction); the report of all cases and
// the design of the governing one follow with the stream. The remedy search
// by depth runs this driver again without a stream on a one-case list; the
// suggestion guard of the pass state keeps that nesting to one level.
// The perimeter search of ground slabs and footings is footing_search.cpp's;
// its trial perimeters are the pass's, and the general check here takes its
// perimeters from them.
//
// What the driver guards, so that a failed step never passes unseen:
// - when the rows of punching reinforcement cannot be designed, the call
//   ends with DST_EC2_ROWS_NOT_DESIGNED (a failure for the report frame,
//   which prints message list 2 under its abort line) instead of status 0
//   with a message that nothing prints; so does an outer perimeter, or one
//   through a row, that runs beyond a flat or ground slab's outline;
// - the remedy search by depth is bounded (DST_REMEDY_DEPTH_STEPS) and the
//   report says when no depth was found;
// - a silent run shows no notice windows and skips the shear regions (their
//   results are only ever printed), and the pass state, the zero stripping
//   and the message list of the caller survive the silent remedy runs;
// - a slab other than a footing none of whose load cases has a perimeter
//   (none could be built) ends with DST_EC2_NO_PERIMETER, never with the
//   footing's "outside the footing";
// - a pass status below 0 is not overwritten by the 0 of a later pass;
// - the check inside a haunch at 2 (d + h_H) takes the effective depth the
//   slab has at that section (a sloped haunch's depth there, the slab's
//   where the section lies beyond the haunch), never d + h_H unseen.
#include "punching/ec_driver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/math_constants.h"
#include "base/messages.h"
#include "base/rounding.h"
#include "frame/input_file.h"
#include "frame/loaded_area.h"
#include "frame/na_params.h"
#include "material/bars.h"
#include "material/grades.h"
#include "oli/legend.h"
#include "oli/message_lists.h"
#include "oli/oli_format.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "punching/beta.h"
#include "punching/literature.h"
#include "punching/min_reinforcement.h"
#include "punching/opening_cut.h"
#include "punching/pass_state.h"
#include "punching/perimeter_drawings.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/reinforcement_rows.h"
#include "punching/report_lines.h"
#include "punching/resistance.h"
#include "punching/rho.h"
#include "punching/shear_regions.h"
#include "punching/soil_deduction.h"
#include "punching/workspace.h"

namespace {

constexpr const char* kIncludedList = "_drstlkm.OLI";

Dst_Case_Check Copy_Check(const Dst_Case_Check& c) {
  Dst_Case_Check r;
  r.case_index = c.case_index;
  r.perimeter = c.perimeter;  // a perimeter is never changed once built
  r.soil_deduction = c.soil_deduction;
  r.beta = c.beta;
  r.v_ed_crit = c.v_ed_crit;
  r.resistance = c.resistance;
  r.v_rd_c_force = c.v_rd_c_force;
  r.carrying_capacity = c.carrying_capacity;
  return r;
}

// The check with one variant of the perimeter: beta and v_Ed,crit, the
// resistance, the soil under the perimeter, V_Rd,c and the carrying capacity.
void Check_Variant(Dst_Case_Check* check, const Dst_Input_Record* in, const Dst_Load_List* loads,
                   int i, double a, double d, int variant, Dst_Pass_Perimeters* trials) {
  Dst_Init_Case_Check(check);
  std::shared_ptr<const Rs_Contour> p = Dst_Pass_Perimeter(trials, in, variant, a, d);
  if (!p) return;
  Dst_Workspace* ws = Dst_Pass_Workspace(trials);
  const Dst_Load_Case& lc = loads->rows[i];
  check->case_index = i;
  double beta = 0.0, share = 0.0;
  check->v_ed_crit =
      Dst_Calc_Beta_One_Case(nullptr, 0, in, p.get(), &lc, Dst_Second_Row(loads, i),
                             loads->slab_weight, loads->own_weight_switch, &beta, &share, ws);
  check->beta = beta;
  check->resistance = Dst_Calc_Punching_Resistance(nullptr, in, d, p.get(), check->v_ed_crit,
                                                   Dst_Situation_Of(lc), Dst_Sigma_Cp(lc), ws);
  if (Dst_Rests_On_Soil(in))
    check->soil_deduction = Dst_Calc_Soil_Deduction(nullptr, in, p.get(), i, loads, ws);
  check->v_rd_c_force = Dst_V_Rd_C_Force(d, check->resistance.v_rd_c, p->effective_length);
  check->carrying_capacity =
      Dst_Carrying_Capacity(lc.v_ed, check->v_rd_c_force, Dst_Get_EC_Pass_State().soil_factor,
                            check->soil_deduction, a, d);
  check->perimeter = std::move(p);
}

}  // namespace

void Dst_Check_Load_Case(Dst_Case_Check* check, const Dst_Input_Record* in,
                         const Dst_Load_List* loads, int i, double a, double d,
                         Dst_Pass_Perimeters* trials) {
  if (!check) return;
  Dst_Init_Case_Check(check);
  if (!in || !loads || i < 0 || i >= loads->count()) return;
  Check_Variant(check, in, loads, i, a, d, DST_WITH_EDGES, trials);
  if (!Dst_Rests_On_Soil(in) || !check->perimeter ||
      Rs_Classify_Side_Flags(check->perimeter.get()) == 0)
    return;
  Dst_Case_Check second;
  Check_Variant(&second, in, loads, i, a, d, DST_WITHOUT_EDGES, trials);
  if (second.resistance.utilisation >= check->resistance.utilisation) *check = std::move(second);
}

namespace {

// The notice windows: a message list of their own, shown with the check
// box; the caller's list and mode stay as they were.
void Show_Notice(int* notice_switch, const char* title, const std::vector<std::string>& lines) {
  const int mode = Msg_Get_Mode();
  const int previous = Msg_Get_Current_List();
  const int list = Msg_Open_List();
  if (list < 0) return;
  Msg_Set_List_Title(list, title);
  for (const std::string& line : lines) Msg_Add_To_List("%s", line.c_str());
  Msg_Set_Window_Colour(Dst_Get_Notice_Colour());
  *notice_switch = Msg_Show_List_Ask_Again();
  Msg_Close_List(list);
  if (previous >= 0 && previous != list) Msg_Select_List(previous);
  Msg_Set_Mode(mode);
}

// What one pass works with.
struct Pass {
  int level;        // heading level of the pass
  double depth;     // d_p
  double distance;  // a of the critical perimeter (the start of a search)
  bool search;      // perimeter search of ground slabs and footings
};

// The state of one call of the driver.
struct Run {
  FILE* out = nullptr;
  int level = 1;
  int progress = -1;
  const Dst_Input_Record* in = nullptr;
  const Dst_Load_List* loads = nullptr;
  Dst_Workspace* ws = nullptr;  // the run's (Dst_Calc_EC2_Punching's, shared by its remedy search)
  int status = 0;
  bool ended = false;  // the call ends after this pass
  int governing = -1;
  double utilisation = -1.0;
  Dst_Case_Check chosen;  // the governing record of the last pass
  bool reinforced = false;  // a pass laid punching reinforcement
};

// Dst_Calc_EC2_Punching in the workspace ws: the search for a remedy runs
// the driver again in the workspace of the run it belongs to.
int Calc_EC2_Punching(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                      const Dst_Load_List* loads, int* governing, double* utilisation,
                      Dst_Workspace* ws);

void Set_Status(Run* run, int status) {
  if (run->status == 0) run->status = status;
}

// The raw include of the list of all load cases that the host may provide.
void Write_Include(FILE* out) {
  if (out) std::fprintf(out, "\n%s\n%%PROJ%%%s\n", kOliInclude, kIncludedList);
}

// Bent-up bars instead of stirrups; returns the reach of the zone.
double Bent_Up_Bars(const Run& run, const Pass& pass, const Dst_Case_Check& gov) {
  FILE* out = run.out;
  const Dst_Input_Record* in = run.in;
  const Dst_Load_List* loads = run.loads;
  Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const double d_p = pass.depth;
  const double alpha = in->bar_angle;
  const Dst_Load_Case& lc = loads->rows[gov.case_index];

  Oli_Write_Heading(out, pass.level + 1, "%s", "Aufgebogene Bewehrung");
  Oli_Advance_Lines(out, 0.3);
  Dst_Write_Line(out, "Winkel zwischen Durchstanzbewehrung und Plattenebene α = %.1f°"_oli, alpha);
  Oli_Advance_Lines(out, 0.3);
  const int index = Dst_Choose_Bar_Diameter(out, alpha, in->bar_diameter_max, d_p);
  const double phi = Bew_Diameter_Table[index];

  double required;
  if (in->slab_kind == DST_SLAB_FLAT || !na.footing_share_design)
    required = std::max(gov.resistance.a_sw_crit, 0.0);
  else
    required =
        Dst_Calc_Asw_Rows_1_2(out, in, Dst_Situation_Of(lc), d_p, lc.v_ed,
                              ps.soil_factor * Dst_Calc_Soil_Deduction(out, in, gov.perimeter.get(),
                                                                       gov.case_index, loads,
                                                                       run.ws),
                              gov.beta);

  // The design section at d_p.
  std::unique_ptr<Rs_Contour> section = Dst_Build_Perimeter(in, DST_WITH_EDGES, d_p, d_p, run.ws);
  const double length = section ? section->effective_length : 0.0;
  const double minimum = Dst_Calc_Min_Shear_Reinforcement(in->concrete.fck,
                                                          in->punching_steel.fyk, d_p, length,
                                                          alpha);
  if (section) Dst_Add_To_Perimeter_List(section.get(), RS_LAYER_DESIGN_SECTION);
  const double a_sw = std::max(minimum, required);

  int m_x = -1, m_y = -1;
  const int code = Rs_Classify_Side_Flags(gov.perimeter.get());
  switch (code) {
    case DST_POSITION_INTERIOR:
      m_x = 2, m_y = 2;
      break;
    case DST_POSITION_EDGE_Y:
      m_x = 2, m_y = 1;
      break;
    case DST_POSITION_EDGE_X:
      m_x = 1, m_y = 2;
      break;
    case DST_POSITION_CORNER:
      m_x = 1, m_y = 1;
      break;
    default: break;
  }
  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
  const double b = area.c_x, h = area.c_y;
  const double width = m_y * b + m_x * h;
  const auto chosen_line = [&](int n) {
    const double provided = Bew_Calc_Bars_Area(n, phi);
    const char sign = Oli_Compare_Sign(provided * 1e4, a_sw * 1e4, 2);
    const int k = Oli_Pair_Decimals(provided * 1e4, sign, a_sw * 1e4, 2);
    Dst_Write_Conclusion(out, "╬bgewählt: ╬u%d Ø %.0f╬r╬b, Asw = %.*f cm²╬r %c %.*f cm²"_oli, n,
                         phi * 1000.0, k, provided * 1e4, sign, k, a_sw * 1e4);
  };
  if (width <= 0.0) {
    chosen_line(Bew_Calc_Bar_Count(a_sw, phi));
  } else {
    int n_x = Bew_Calc_Bar_Count(a_sw * m_x * h / width, phi);
    int n_y = Bew_Calc_Bar_Count(a_sw * m_y * b / width, phi);
    if (n_x % m_x != 0) ++n_x;
    if (n_y % m_y != 0) ++n_y;
    chosen_line(n_x + n_y);
    const char* side = " an jeder Seite";
    if (n_x != n_y || code == 1 || code == 2) {
      Dst_Write_Line(out, "%.0f Ø %.0f in x-Richtung%s"_oli, static_cast<double>(n_x / m_x),
                     phi * 1000.0, m_x == 2 ? side : "");
      Dst_Write_Line(out, "%.0f Ø %.0f in y-Richtung%s"_oli, static_cast<double>(n_y / m_y),
                     phi * 1000.0, m_y == 2 ? side : "");
    } else {
      Dst_Write_Line(out, "je %.0f Ø %.0f in x- und y-Richtung%s"_oli,
                     static_cast<double>(n_x / m_x), phi * 1000.0, m_x == 2 ? side : "");
    }
  }
  Oli_Advance_Lines(out, 0.3);

  // The zone of the bent-up bars, the annex values as the rules fix them.
  na.bent_up_start_slab = 0.5;
  na.bent_up_end_slab = 1.5;
  const bool footing_zone = na.footing_share_design && in->slab_kind != DST_SLAB_FLAT;
  if (footing_zone) {
    na.bent_up_start_footing = 0.3;
    na.bent_up_end_footing = 1.0;
  }
  const double s = footing_zone ? na.bent_up_start_footing : na.bent_up_start_slab;
  const double e =
      std::min(in->zone_factor, footing_zone ? na.bent_up_end_footing : na.bent_up_end_slab);
  const char* towards = ps.haunch_mode && ps.outer_pass ? "Verstärkung"_cp : "Lasteinleitung";
  Dst_Write_Line(out, "%s", "╬bAnordnung"_cp);
  Dst_Write_Line(out,
                 "╬uim Abstand von %.2f╬/.╬r╬ud bis %.2f╬/.╬r╬ud bzw. von %.1f bis %.1f cm zur %s"_cp,
                 s, e, s * d_p * 100.0, e * d_p * 100.0, towards);
  const double run_of_bar = d_p / std::tan(alpha * kPi / 180.0);
  if (run_of_bar < e * d_p - s * d_p - 0.01) {
    Oli_Advance_Lines(out, 0.3);
    Oli_Write_Block_Line(out, "%s", "Hinweis zur Anordnung:");
    Oli_Write_Block_Line(out, "%s",
                         "Werden Schrägstäbe versetzt angeordnet, ist die Bewehrung gleichmäßig "
                         "auf die Reihen zu verteilen. Die horizontalen"_cp);
    Oli_Write_Block_Line(out, "%s",
                         "Schenkel der Aufbiegung sind in der Druckzone zu verankern, und in der "
                         "Zugzone über die Stütze zu führen."_cp);
  }
  return d_p * e;
}

// Remedies of a design that cannot reach the maximum resistance: a higher
// concrete grade at the same depth, or a larger depth at the same grade.
void Remedies(const Run& run, const Dst_Case_Check& gov) {
  FILE* out = run.out;
  const Dst_Input_Record* in = run.in;
  const Dst_Load_List* loads = run.loads;
  Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  Dst_Write_Line(out, "%s", "Wie z.B. durch eine der folgenden Möglichkeiten:"_cp);
  Oli_Advance_Lines(out, 0.2);
  const Dst_EC_Pass_State saved_state = ps;
  const int strip = Oli_Get_Strip_Zeros();
  ps.suggestion_guard = 1;

  Dst_Load_List one;
  Dst_Init_Load_List(&one);
  one.rows.assign(1, loads->rows[gov.case_index]);
  if (const Dst_Load_Case* second = Dst_Second_Row(loads, gov.case_index))
    one.second_rows.assign(1, *second);
  one.slab_weight = loads->slab_weight;
  one.own_weight_switch = loads->own_weight_switch;
  one.show_all_rows = loads->show_all_rows;
  one.all_rows_limit = loads->all_rows_limit;

  // Concrete: the grades above the current one; not in a slab too thin for
  // the punching reinforcement that a higher grade still needs.
  Dst_Input_Record copy = *in;
  if (gov.perimeter && !Dst_Below_Min_Thickness(in)) {
    for (int c = std::max(4, in->concrete_choice); c + 1 < 19; ++c) {
      Mat_Init_Concrete_Grade(&copy.concrete, c - 4, in->concrete.lightweight,
                              in->concrete.density);
      copy.concrete_choice = c + 1;
      const double v_ed = gov.v_ed_crit;
      const Dst_Punching_Result r =
          Dst_Check_Punching_All_Cases(nullptr, 0, &copy, gov.perimeter.get(), 1, &one, &v_ed,
                                       nullptr, run.ws);
      if (r.verifiable) {
        Dst_Write_Line(out, "╬/o╬r Bei gleicher Nutzhöhe Betongüte auf %s erhöhen."_cp,
                       copy.concrete.name);
        Oli_Advance_Lines(out, 0.2);
        break;
      }
    }
  }

  // Depth: raised in steps until the silent design passes.
  copy = *in;
  // A depth whose perimeters cannot be checked (they run past the slab or
  // into two notches) ends the steps: no larger one is claimed to fail.
  bool found = false, unverifiable = false;
  for (int step = 0; step < DST_REMEDY_DEPTH_STEPS && !found && !unverifiable; ++step) {
    copy.slab_thickness += DST_REMEDY_DEPTH_STEP;
    copy.depth_1 += DST_REMEDY_DEPTH_STEP;
    copy.depth_2 += DST_REMEDY_DEPTH_STEP;
    copy.depth += DST_REMEDY_DEPTH_STEP;
    const int status = Calc_EC2_Punching(nullptr, 0, -1, &copy, &one, nullptr, nullptr, run.ws);
    found = status == 0;
    unverifiable = status == DST_EC2_PERIMETER_CUT_AWAY || status == DST_EC2_NO_PERIMETER;
  }
  if (unverifiable)
    Dst_Write_Line(out,
                   "╬/o╬r Eine größere mittl. statische Nutzhöhe ist hier nicht nachweisbar: "
                   "mit dm = %.1f cm kein Durchstanznachweis möglich."_cp,
                   copy.depth * 100.0);
  else if (found && Dst_Below_Min_Thickness(in))
    Dst_Write_Line(out,
                   "╬/o╬r Bei gleicher Betongüte mittl. statische Nutzhöhe auf dm = %.1f cm "
                   "(Plattendicke h = %.1f cm) erhöhen."_cp,
                   copy.depth * 100.0, copy.slab_thickness * 100.0);
  else if (found)
    Dst_Write_Line(out,
                   "╬/o╬r Bei gleicher Betongüte mittl. statische Nutzhöhe auf dm = %.1f cm "
                   "erhöhen."_cp,
                   copy.depth * 100.0);
  else
    Dst_Write_Line(out,
                   "╬/o╬r Auch eine um %.0f cm größere mittl. statische Nutzhöhe (dm = %.1f cm) "
                   "reicht bei gleicher Betongüte nicht aus."_cp,
                   DST_REMEDY_DEPTH_STEPS * DST_REMEDY_DEPTH_STEP * 100.0, copy.depth * 100.0);
  Oli_Advance_Lines(out, 0.2);

  ps = saved_state;
  ps.suggestion_guard = 0;
  Oli_Set_Strip_Zeros(strip);
}

// Why the design cannot reach the maximum resistance.
void Not_Verifiable_Lines(FILE* out, double rho_max) {
  Dst_Write_Line(out, "%s", "╬bEine Bemessung durch zusätzliche Bewehrung ist nicht möglich!"_cp);
  Oli_Advance_Lines(out, 0.3);
  Dst_Write_Line(out, "%s",
                 "Die Tragfähigkeit der Betondruckstrebe ist auch bei maximal anrechenbarer "
                 "Zug-"_cp);
  Dst_Write_Line(out,
                 "längsbewehrung von ρ╬\\l,zug,max╬r = %.4f nicht zu gewährleisten. Dies kann "
                 "nur durch"_oli,
                 rho_max);
  Dst_Write_Line(out, "%s",
                 "Erhöhung der Betongüte und/oder der statischen Nutzhöhe erreicht werden."_cp);
  Oli_Advance_Lines(out, 0.3);
}

// Punching reinforcement that cannot be designed: its section says why; the
// frame prints the message under its abort line.
void Not_Designed(Run* run, const char* message) {
  if (run->out) Oli_Add_Message(2, "%s", message);
  run->status = DST_EC2_ROWS_NOT_DESIGNED;
  run->ended = true;
}

// The design of the governing case of a pass.
void Design(Run* run, const Pass& pass, const Dst_Case_Check& gov) {
  FILE* out = run->out;
  const Dst_Input_Record* in = run->in;
  const Dst_Load_List* loads = run->loads;
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const Dst_Punching_Result& res = gov.resistance;

  Oli_Advance_Lines(out, 0.5);
  if (loads->count() == 1) {
    Oli_Write_Heading(out, pass.level, "Bemessung%s", ps.heading_suffix);
  } else {
    Oli_Write_Heading(out, pass.level, "Bemessung%s für maßgebendes Lastkollektiv %d"_cp,
                      ps.heading_suffix, gov.case_index + 1);
    Write_Include(out);
  }

  if (!res.needs_reinforcement) {
    if (res.ratio_raised)
      Dst_Write_Additional_Tension(run->out, pass.level, run->in, pass.depth,
                                   gov.resistance.required_rho, 3.0 * pass.depth, false);
  } else {
    double reach;
    if (Dst_Is_Stirrup(in))
      reach = Dst_Design_Reinforcement_Rows(out, in, &res, &gov, loads, out ? 1 : 0, run->ws);
    else
      reach = Bent_Up_Bars(*run, pass, gov);
    if (reach < 0.0) {
      Not_Designed(run, Dst_Rows_Not_Designed_Message());
      return;
    }
    // Reinforcement in a slab too thin for it does not verify the slab.
    run->reinforced = true;
    if (Dst_Below_Min_Thickness(in)) Set_Status(run, DST_EC2_BELOW_MIN_THICKNESS);
    Dst_Notice_Soil_Validity(1, in, loads);
    const int outer = Dst_Check_Outer_Perimeter(out, out ? 1 : 0, in, reach, &gov, loads, run->ws);
    if (outer == DST_OUTER_BEYOND_SLAB) {
      Not_Designed(run, Dst_Outer_Perimeter_Beyond_Slab_Message());
      return;
    }
    if (!outer) {
      Oli_Advance_Lines(out, 0.3);
      Set_Status(run, -2);
    } else if (res.ratio_raised) {
      const double d_r = Dst_Depth_At_Distance(in, reach);
      Dst_Write_Additional_Tension(run->out, pass.level, run->in, pass.depth,
                                   gov.resistance.required_rho, na.outer_factor_k * d_r + reach,
                                   true);
    }
  }

  if (!res.verifiable) {
    // A silent run (the remedy search) only needs the status: its lines are
    // never printed.
    if (out) Not_Verifiable_Lines(out, gov.resistance.rho_max);
    Set_Status(run, -1);
    if (!ps.haunch_mode && !ps.suggestion_guard) Remedies(*run, gov);
  }
}

// The shear regions beside wall ends and corners.
void Shear_Regions(const Run& run, const Pass& pass, const Dst_Case_Check& gov) {
  const Dst_Input_Record* in = run.in;
  const Dst_Load_List* loads = run.loads;
  const Rs_Contour* p = gov.perimeter.get();
  if (!run.out || !p) return;  // only ever printed
  if (!(Round_To_Decimals(in->shear_region_share, 2) > 0.0) ||
      !(Round_To_Decimals(p->ineffective_length - 0.01, 2) > 0.0))
    return;
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const double v = in->shear_region_share * gov.v_ed_crit;
  const double l_x = Rs_Sum_Length_Parallel_X(p, RS_SIDE_MIDDLE);
  const double l_y = Rs_Sum_Length_Parallel_Y(p, RS_SIDE_MIDDLE);
  const double d = Dst_Distance_Depth(in, in->depth);
  const double d_0 = Dst_Depth_At_Distance(in, 0.0);
  const Dst_Load_Case& lc = loads->rows[gov.case_index];
  const bool outer = ps.haunch_mode && ps.outer_pass;
  if (Round_To_Decimals(l_y - 0.05, 2) > 0.0) {
    const int region = outer ? 2 : 0;
    const double a_s = d_0 * Dst_Calc_Rho_X(nullptr, in, d_0, 3.0 * d_0);
    Dst_Calc_Shear_Region_EC2(region, in, loads, v, d, lc.sigma_x, a_s);
    Dst_Print_Shear_Regions_EC2(run.out, pass.level, region);
  }
  if (Round_To_Decimals(l_x - 0.05, 2) > 0.0) {
    const int region = outer ? 3 : 1;
    const double a_s = d_0 * Dst_Calc_Rho_Y(nullptr, in, d_0, 3.0 * d_0);
    Dst_Calc_Shear_Region_EC2(region, in, loads, v, d, lc.sigma_y, a_s);
    Dst_Print_Shear_Regions_EC2(run.out, pass.level, region);
  }
}

// A load case whose column lifts the slab (V_Ed < 0 after rounding).
bool Is_Uplift(const Dst_Load_Case& c) {
  return Round_To_Decimals(c.v_ed, 2) < 0.0;
}

bool Has_Uplift(const Dst_Load_List* loads) {
  return std::any_of(loads->rows.begin(), loads->rows.end(), Is_Uplift);
}

// Each load case that lifts the slab, named as one this verification does
// not check: its tension face is the bottom one.
void Uplift_Note(FILE* out, const Dst_Load_List* loads) {
  if (!out || !Has_Uplift(loads)) return;
  Oli_Advance_Lines(out, 0.3);
  Dst_Write_Line(out, "%s", "╬bHinweis: abhebende Lasten"_cp);
  const int n = loads->count();
  for (int i = 0; i < n; ++i)
    if (Is_Uplift(loads->rows[i]))
      Dst_Write_Conclusion(out,
                           "Lastkollektiv %d: V╬\\Ed╬r = %.2f kN < 0 (Zug in der Stütze) → nicht "
                           "nachgewiesen"_oli,
                           i + 1, loads->rows[i].v_ed);
  Dst_Write_Line(out, "%s",
                 "Abhebende Lasten werden mit diesem Durchstanznachweis nicht nachgewiesen;"_cp);
  Dst_Write_Line(out, "%s", "ihr Nachweis ist gesondert zu führen!"_cp);
  Oli_Advance_Lines(out, 0.5);
}

// One pass: every load case, the report of all cases, the governing case
// and its design, the shear regions.
// A perimeter that cannot be verified: its message in list 2 (with a
// report), and the result that says so.
int No_Perimeter(FILE* out, const char* message) {
  if (out) Oli_Add_Message(2, "%s", message);
  return DST_EC2_NO_PERIMETER;
}

void Run_Pass(Run* run, const Pass& pass) {
  FILE* out = run->out;
  const Dst_Input_Record* in = run->in;
  const Dst_Load_List* loads = run->loads;
  const int n = loads->count();

  // A case that presses the slab down.
  const auto pressing = [](const Dst_Load_Case& row) { return Round_To_Decimals(row.v_ed, 2) > 0.0; };
  const bool loaded = std::any_of(loads->rows.begin(), loads->rows.end(), pressing);

  // A footing whose perimeters of this pass (the search's up to 2 d) run
  // into two of its notches: the cut follows one, the other would be read
  // as the footing's edge.
  if (loaded &&
      Dst_Footing_Perimeters_Into_Notches(in, pass.search ? 2.0 * pass.depth : pass.distance,
                                          run->ws)) {
    run->status = No_Perimeter(out, Dst_Perimeter_Into_Notches_Message());
    run->ended = true;
    return;
  }

  std::vector<Dst_Case_Check> cases(static_cast<std::size_t>(n));
  {
    // The trials are the checks' alone: what the records do not share is
    // given back before the report takes memory of its own.
    const Dst_Pass_Perimeters_Owner trials = Dst_New_Pass_Perimeters(run->ws);
    Dst_Hold_Pass_Perimeters(trials.get(), in);  // no case changes the input
    for (int i = 0; i < n; ++i) {
      if (pressing(loads->rows[i])) {
        if (!pass.search) {
          Dst_Check_Load_Case(&cases[i], in, loads, i, pass.distance, pass.depth, trials.get());
        } else if (!Dst_Search_Case(&cases[i], in, loads, i, pass.depth, trials.get())) {
          Msg_Progress_Step(run->progress);
          break;
        }
      }
      Msg_Progress_Step(run->progress);
    }
  }

  if (!loaded) {
    if (Has_Uplift(loads))
      Dst_Write_Line(out, "%s",
                     "Aus der Stütze werden keine nach unten gerichteten Durchstanzlasten "
                     "eingeleitet."_cp);
    else
      Dst_Write_Line(out, "%s",
                     "Aus der Stütze werden keine Durchstanzlasten eingeleitet. Nachweis "
                     "entfällt."_cp);
    Oli_Advance_Lines(out, 1.0);
    run->ended = true;
    return;
  }

  // Openings that leave almost nothing of a perimeter, or a flat or ground
  // slab smaller than the perimeter its free edges cut (or than u_2.0d of a
  // long haunch's raise): no stress is shown.
  // The cases of one perimeter (a flat slab's all) share it: it is tested
  // once.
  const Rs_Contour* passed = nullptr;
  for (const Dst_Case_Check& c : cases) {
    if (!c.perimeter || c.perimeter.get() == passed) continue;
    passed = c.perimeter.get();
    if (Dst_EC_Perimeter_Cut_Away(in, c.perimeter.get(), out ? 2 : -1))
      run->status = DST_EC2_PERIMETER_CUT_AWAY;
    else if (const char* beyond = Dst_Pass_Perimeter_Beyond_Slab(in, c.perimeter.get(), run->ws))
      run->status = No_Perimeter(out, beyond);
    else
      continue;
    run->ended = true;
    return;
  }

  // The first of equal utilisations governs (equal within a relative 1e-6).
  int gov = -1;
  double best = -1.0;
  for (int i = 0; i < n; ++i)
    if (cases[i].perimeter && (gov < 0 || Dst_Utilisation_Governs(cases[i].resistance.utilisation, best))) {
      best = cases[i].resistance.utilisation;
      gov = i;
    }
  if (gov < 0) {
    // Only a footing's perimeters can all lie outside the slab; elsewhere no
    // perimeter could be built round the loaded area, and nothing is verified.
    if (in->slab_kind != DST_SLAB_FOOTING) {
      run->status = No_Perimeter(out, "Um die Lasteinleitungsfläche ist kein kritischer "
                                      "Rundschnitt zu bilden: kein Durchstanznachweis möglich"_cp);
      run->ended = true;
      return;
    }
    Dst_Check_Perimeter_In_Footing(out, RS_LAYER_CRITICAL, in, pass.distance, pass.depth,
                                   run->ws);
    Dst_Draw_Perimeters_With_Legend(out, in);
    run->status = -3;
    run->ended = true;
    return;
  }
  Dst_Case_Check chosen = Copy_Check(cases[gov]);
  run->governing = gov;
  run->utilisation = best;
  Dst_Add_To_Perimeter_List(chosen.perimeter.get(), RS_LAYER_CRITICAL);

  if (out) {
    std::vector<const Rs_Contour*> perimeters(static_cast<std::size_t>(n));
    std::vector<double> v_ed(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
      perimeters[i] = cases[i].perimeter.get();
      v_ed[i] = cases[i].v_ed_crit;
    }
    // The soil deduction of each case is the one its check computed.
    Dst_Write_Beta_All_Cases(out, pass.level, pass.search ? 1 : 0, in, perimeters.data(), loads,
                             gov, cases.data(), run->ws);
    // The resistance of each case is the one its check computed at the pass's depth.
    Dst_Check_Punching_All_Cases(out, pass.level, in, perimeters.data(), n, loads, v_ed.data(),
                                 nullptr, cases.data(), pass.depth, run->ws);
  }

  if (chosen.resistance.exceeds_v_rd_c) Design(run, pass, chosen);
  if (run->ended) return;
  Shear_Regions(*run, pass, chosen);
  run->chosen = std::move(chosen);
}

// The relation of two lengths (m) as the haunch lines show them, in cm with
// one decimal. The rule compares at whole centimetres and has taken a >= b
// (a_at_least_b) or a <= b: a shown value on the other side of that is
// within its half centimetre and is written "≈".
const char* Shown_Relation(double a, double b, bool a_at_least_b) {
  const char sign = Oli_Compare_Sign(a * 100.0, b * 100.0, 1);
  if (sign == '=') return "=";
  if ((sign == '>') == a_at_least_b) return sign == '>' ? ">" : "<";
  return kOliSignApprox;
}

// The note on the minimum slab thickness for punching reinforcement, where
// the design laid such reinforcement in a slab thinner than that: the
// verification does not hold at this thickness, the verdict and the remedy
// follow.
void Minimum_Thickness_Note(FILE* out, const Dst_Input_Record* in, bool reinforced) {
  if (!reinforced || !Dst_Below_Min_Thickness(in)) return;
  const bool stirrups = Dst_Is_Stirrup(in) != 0;
  const double minimum = Dst_Min_Thickness_For_Reinforcement(in);
  const int cited = out ? Oli_Add_Literature(Dst_Literature_EC2_NA()) : 0;
  Dst_Write_Line(out, "%s", "╬bHinweis:"_cp);
  if (stirrups) {
    Dst_Write_Line(out,
                   "╬uNach [%d], NCI zu 9.3.2 (1), beträgt die Mindestdicke der Platte für die "
                   "Ausführung    "_cp,
                   cited);
    Dst_Write_Line(out,
                   "╬uvon Bügelbewehrung %.0f cm. Die vorhandene Plattendicke beträgt aber nur "
                   "%.1f cm < %.0f cm!"_cp,
                   minimum * 100.0, in->slab_thickness * 100.0, minimum * 100.0);
  } else {
    Dst_Write_Line(out,
                   "╬uNach [%d], NCI zu 9.3.2 (1), beträgt die Mindestdicke der Platte für die "
                   "Ausführung von   "_cp,
                   cited);
    Dst_Write_Line(out,
                   "╬uaufgebogener Bewehrung %.0f cm. Die vorhandene Plattendicke beträgt aber nur "
                   "%.1f cm < %.0f cm!"_cp,
                   minimum * 100.0, in->slab_thickness * 100.0, minimum * 100.0);
  }
  Oli_Advance_Lines(out, 0.3);
  Dst_Write_Conclusion(
      out, "╬bh = %.1f cm < %.0f cm (Mindestdicke für %s) → Nachweis nicht erbracht!"_oli,
      in->slab_thickness * 100.0, minimum * 100.0,
      stirrups ? "Bügelbewehrung"_cp : "aufgebogene Bewehrung");
  Dst_Write_Line(out, "Die Plattendicke ist auf mindestens h = %.0f cm zu erhöhen."_cp,
                 minimum * 100.0);
  Oli_Advance_Lines(out, 1.0);
}

// The passes of the call.
void Run_Passes(Run* run) {
  FILE* out = run->out;
  const Dst_Input_Record* in = run->in;
  Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const double d = in->depth;

  const auto start_pass = [&](bool inner, bool outer) {
    Dst_Clear_Perimeter_List();
    if (outer) {
      Oli_Advance_Lines(out, 0.5);
      Oli_Write_Heading(out, run->level, "%s",
                        "Nachweis gegen Durchstanzen außerhalb der Verstärkung (extern)"_cp);
      ps.outer_pass = 1;
      ps.long_haunch = 0;
      std::snprintf(ps.heading_suffix, sizeof ps.heading_suffix, "%s", " (extern)");
      std::snprintf(ps.index_suffix, sizeof ps.index_suffix, "%s", ",ext");
    } else if (inner) {
      std::snprintf(ps.heading_suffix, sizeof ps.heading_suffix, "%s", " (intern)");
      std::snprintf(ps.index_suffix, sizeof ps.index_suffix, "%s", ",int");
    }
    if (!ps.suggestion_guard) {
      const double widen = outer ? in->haunch_length : 0.0;
      const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
      Dst_Notice_Edge_Eccentricity(area.c_x + widen, area.c_y + widen, in, run->loads);
    }
  };

  // A ground slab or footing is verified without its haunch.
  if (Dst_Haunch_Taken(*in)) {
    ps.haunch_mode = 1;
    const double l_h = in->haunch_length, h_h = in->haunch_value;
    const double k_h = na.haunch_ratio_limit;
    // A haunch of at least 2 h_H is checked at 2 (d + h_H), which may lie
    // beyond it: the heading says where the section lies.
    const bool beyond = Round_To_Decimals(l_h - 2.0 * h_h, 2) >= 0.0 &&
                        Round_To_Decimals(2.0 * (d + h_h) - l_h, 3) >= 0.0;
    Oli_Write_Heading(out, run->level, "%s",
                      beyond ? "Nachweis gegen Durchstanzen (intern, außerhalb der Verstärkung)"_cp
                             : "Nachweis gegen Durchstanzen innerhalb der Verstärkung (intern)"_cp);
    const int level = run->level + 1;
    bool inner = true;
    if (Round_To_Decimals(l_h - k_h * h_h, 2) < 0.0) {
      Dst_Write_Conclusion(out,
                           "l╬\\H╬r = %.1f cm < %.1f cm = %.1f╬/.╬rh╬\\H╬r → Nachweis nicht "
                           "erforderlich."_oli,
                           l_h * 100.0, k_h * h_h * 100.0, k_h);
      inner = false;
    } else if (Round_To_Decimals(l_h - 2.0 * h_h, 2) < 0.0) {
      Dst_Write_Line(out,
                     "%.1f╬/.╬rh╬\\H╬r = %.1f cm %s l╬\\H╬r = %.1f cm < 2╬/.╬rh╬\\H╬r = %.1f cm"_cp,
                     k_h, k_h * h_h * 100.0, Shown_Relation(k_h * h_h, l_h, false), l_h * 100.0,
                     2.0 * h_h * 100.0);
      Oli_Advance_Lines(out, 0.2);
      const int cited = out ? Oli_Add_Literature(Dst_Literature_EC2_NA()) : 0;
      Dst_Write_Conclusion(out,
                           "→ nach [%d], NCI zu 6.4.2 (8), Nachweis im Abstand 1.5╬/.╬r(d+h╬\\H╬r) "
                           "erforderlich."_oli,
                           cited);
      ps.long_haunch = 1;
    } else {
      Dst_Write_Conclusion(out,
                           "l╬\\H╬r = %.1f cm %s 2╬/.╬rh╬\\H╬r = %.1f cm → Nachweis im Abstand "
                           "2╬/.╬r(d+h╬\\H╬r) erforderlich."_oli,
                           l_h * 100.0, Shown_Relation(l_h, 2.0 * h_h, true), 2.0 * h_h * 100.0);
    }
    if (inner) {
      // The section at 1.5 d_H or 2 d_H with the depth the slab has there.
      start_pass(true, false);
      const Dst_Inner_Section section = Dst_Inner_Check_Section(in);
      Run_Pass(run, Pass{level, section.depth, section.distance, false});
      if (run->ended) return;
    }
    start_pass(false, true);
    Run_Pass(run, Pass{level, d, 2.0 * d, false});
    return;
  }

  Pass pass{run->level, d, 2.0 * d, false};
  if (Dst_Rests_On_Soil(in)) {
    if (in->perimeter_iteration == 0) {
      pass.distance = in->fixed_distance * d;
      ps.soil_factor = in->fixed_factor;
    } else if (na.slender_footing_rule && in->annex_rule_switch && Dst_Is_Slender_Footing(in)) {
      pass.distance = 1.0 * d;
      ps.soil_factor = 0.5;
    } else {
      pass.distance = 1.0 * d;
      pass.search = true;
    }
  }
  start_pass(false, false);
  Run_Pass(run, pass);
}

}  // namespace

void Dst_Notice_Edge_Eccentricity(double b, double h, const Dst_Input_Record* input,
                                  const Dst_Load_List* loads) {
  Dst_Notice_Switches& sw = Dst_Get_Notice_Switches();
  if (!input || !loads || !sw.switch_1) return;
  if (!Dst_Get_NA_Params().beta_eccentricity_notice || input->beta_mode != DST_BETA_CONSTANT)
    return;
  if (input->column_position < DST_POSITION_EDGE_Y || input->column_position > DST_POSITION_CORNER)
    return;
  if (b <= 0.0 || h <= 0.0) return;
  double largest = -1.0;
  for (const Dst_Load_Case& c : loads->rows) {
    if (!(std::fabs(c.v_ed) > 1e-4)) continue;
    if (!(std::fabs(c.m_ed_x / c.v_ed) > 1e-4 || std::fabs(c.m_ed_y / c.v_ed) > 1e-4)) continue;
    const double ex = c.m_ed_x / (c.v_ed * b), ey = c.m_ed_y / (c.v_ed * h);
    largest = std::max(largest, std::sqrt(ex * ex + ey * ey));
  }
  if (largest < 0.0 || Round_To_Decimals(largest - 1.2, 2) < 0.0) return;
  char value[80];
  std::snprintf(value, sizeof value, "Die maximal bezogene Ausmitte beträgt aktuell e/c = %.2f"_cp,
                largest);
  Show_Notice(&sw.switch_1, "NA-DEUTSCHLAND, NDP zu 6.4.3 (6)",
              {"Für Randstützen mit Ausmitten e/c ≥ 1.2 ist die Awendung von Bild 6.21 nicht"_oli,
               "zulässig! Der Lasterhöhungsfaktor ist in diesem Fall genauer zu ermitteln."_cp,
               " ", value});
}

void Dst_Notice_Soil_Validity(int flag, const Dst_Input_Record* input, const Dst_Load_List* loads) {
  Dst_Notice_Switches& sw = Dst_Get_Notice_Switches();
  if (!input || !loads || !sw.switch_2 || !flag || input->slab_kind != DST_SLAB_GROUND) return;
  if (Dst_Get_EC_Pass_State().suggestion_guard) return;
  bool any = false;
  for (const Dst_Load_Case& c : loads->rows)
    any = any || Round_To_Decimals(c.soil_pressure, 2) != 0.0;
  if (!any) return;
  Show_Notice(&sw.switch_2, "Bodenpressungen innerhalb des äußeren Rundschnittes"_cp,
              {"Für die Bemessung der Bodenplatte ist Druchstanzbewehrung erforderlich."_cp,
               "Es ist daher unbeding sicher zu stellen, das die angegebenen Bodenpressungen",
               "mindestens bis zum äußeren Rundschnitt gültig sind."_cp});
}

int Dst_Calc_EC2_Punching(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                          const Dst_Load_List* loads, int* governing, double* utilisation) {
  Dst_Workspace ws;
  return Calc_EC2_Punching(stream, level, progress, input, loads, governing, utilisation, &ws);
}

namespace {

int Calc_EC2_Punching(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                      const Dst_Load_List* loads, int* governing, double* utilisation,
                      Dst_Workspace* ws) {
  if (governing) *governing = -1;
  if (utilisation) *utilisation = -1.0;
  if (!input || !loads) return 0;

  Dst_Reset_Shear_Regions();
  const int strip = Oli_Get_Strip_Zeros();
  Oli_Set_Strip_Zeros(1);
  Dst_Set_Norm_Choice(DST_NORM_EC2);
  Dst_Reset_EC_Pass_State();

  Run run;
  run.ws = ws;
  run.out = stream;
  run.level = level;
  run.progress = progress;
  run.in = input;
  run.loads = loads;
  if (!Dst_Get_EC_Pass_State().suggestion_guard) Uplift_Note(stream, loads);
  Run_Passes(&run);

  if (!run.ended) {
    Minimum_Thickness_Note(stream, input, run.reinforced);
    if (stream && run.status == 0 && run.chosen.perimeter) {
      if (input->min_reinforcement)
        Dst_Print_Min_Moment_Reinforcement(stream, level, input, run.chosen.perimeter.get(),
                                           loads, ws);
      if (input->slab_kind == DST_SLAB_FLAT && input->progressive_collapse) {
        const int position = input->column_kind == DST_COLUMN_WALL_END ||
                                     input->column_kind == DST_COLUMN_WALL_CORNER
                                 ? DST_POSITION_EDGE_Y
                                 : Rs_Classify_Side_Flags(run.chosen.perimeter.get());
        double v_ed = 0.0;
        for (const Dst_Load_Case& c : loads->rows) v_ed = std::max(v_ed, c.v_ed);
        Dst_Print_Progressive_Collapse_Reinforcement(stream, level, position, v_ed,
                                                     input->punching_steel.fyk);
      }
    }
  }

  if (governing) *governing = run.governing;
  if (utilisation) *utilisation = run.governing >= 0 ? run.utilisation : -1.0;
  Oli_Set_Strip_Zeros(strip);
  return run.status;
}

}  // namespace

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
//
// The perimeter search of a footing tries the same 40 distances for every
// load case: a pass builds each trial perimeter once (Trial_Perimeters) and
// keeps in plain arrays what does not depend on the load (u, u d, W1 and
// the centroid's offset, k of Table 6.1, the share of the shear regions,
// the polygon's area and moments for the soil, v_Rd,c per design
// situation), so that a case's search is its soil plane once and a few
// operations per trial: beta, v_Ed,crit, the utilisation and the carrying
// capacity in the order the general check computes them. The record of the
// chosen distance gets the full resistance of that check (from the trial's
// resistance at rest where v_Rd,c carries v_Ed,crit) and shares the pass's
// perimeter; the report takes each case's resistance and soil deduction
// from its record instead of working them out again.
//
// What the driver guards, so that a failed step never passes unseen:
// - when the rows of punching reinforcement cannot be designed, the call
//   ends with DST_EC2_ROWS_NOT_DESIGNED (a failure for the report frame,
//   which prints message list 2 under its abort line) instead of status 0
//   with a message that nothing prints;
// - the remedy search by depth is bounded (DST_REMEDY_DEPTH_STEPS) and the
//   report says when no depth was found;
// - a silent run shows no notice windows and skips the shear regions (their
//   results are only ever printed), and the pass state, the zero stripping
//   and the message list of the caller survive the silent remedy runs;
// - a pass status below 0 is not overwritten by the 0 of a later pass.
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
#include "frame/na_params.h"
#include "material/bars.h"
#include "material/grades.h"
#include "oli/legend.h"
#include "oli/message_lists.h"
#include "oli/oli_format.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/heap.h"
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

namespace {

constexpr int kSearchSteps = 20;        // distances of each search stage
constexpr double kCoarseStep = 0.1;     // times d
constexpr double kFineStep = 0.005;     // times d
constexpr double kStirrupMinThickness = 0.20;  // NCI 9.3.2 (1), m
constexpr double kBentUpMinThickness = 0.16;
constexpr const char* kIncludedList = "_drstlkm.OLI";

// A ground slab or a single footing: the soil pressure acts against the load.
bool Rests_On_Soil(const Dst_Input_Record* in) {
  return in->slab_kind == DST_SLAB_GROUND || in->slab_kind == DST_SLAB_FOOTING;
}

double Sigma_Cp(const Dst_Load_Case& c) {
  return 0.5 * (c.sigma_x + c.sigma_y);
}

int Situation_Of(const Dst_Load_Case& c) {
  return c.situation >= 0 && c.situation < DST_NA_SITUATIONS ? c.situation : 0;
}

const Dst_Load_Case* Second_Row(const Dst_Load_List* loads, int i) {
  if (i < 0 || i >= static_cast<int>(loads->second_rows.size())) return nullptr;
  return &loads->second_rows[i];
}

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

// A footing's perimeter that is not wholly inside the footing is not checked.
bool Leaves_Footing(const Dst_Input_Record* in, const Rs_Contour* p) {
  return in->slab_kind == DST_SLAB_FOOTING && Dst_Perimeter_In_Footing(in, p) != 0;
}

// What a trial perimeter gives every load case, worked out once per pass:
// its lengths, W1 and centroid offset, k of Table 6.1, the share of the
// shear regions, its polygon with area and moments for the soil, and v_Rd,c
// for the last design situation and sigma_cp asked (v_Rd,c does not depend
// on the load).
//
// A trial keeps no contour: the resistance reads of a contour its distance,
// its effective length and the loaded area alone (the pass's probe gives it
// them), and the pieces are the record's. A case that chooses the trial gets
// the whole contour, built again from the trial's variant, a and d (the
// builder gives the same bits for the same input) and shared by every case
// that does.
struct Trial_Terms {
  bool exists = false;  // false: no perimeter, or it leaves the footing
  // What the resistance reads, for a trial whose loaded area is not the
  // probe's (null for the others).
  std::unique_ptr<const Rs_Contour> own;
  std::shared_ptr<const Rs_Contour> whole;  // null until a case chooses the trial
  int variant = DST_WITH_EDGES;
  double a = 0.0, d = 0.0;
  double distance = -1.0;  // the contour's
  double u = 0.0, ud = 0.0, area = 0.0;
  double w_x = 0.0, w_y = 0.0, dx = 0.0, dy = 0.0, k_x = 0.0, k_y = 0.0, share = 1.0;
  bool free_edges = false;  // cut by free edges: the variant without them is checked too
  // The polygon for the soil: its points (n x, then n y) only once a case
  // reads them (Points_Of), its area and moments at once.
  int n = 0;
  std::vector<double> polygon;
  const double* x = nullptr;  // into polygon, null until its points are there
  const double* y = nullptr;
  Rs_Polygon_Moments moments;
  int situation = -1;
  std::uint64_t sigma_cp = 0;  // bits
  double v_rd_c = -1.0;
  // The whole resistance at v_Ed = 0 and the distance factor it set: the
  // chosen trial's record takes them where v_Rd,c carries its v_Ed.
  Dst_Punching_Result at_rest = Dst_Preset_Punching_Result();
  double distance_factor = 1.0;
};

// The distances of the search: 20 coarse ones, then 20 fine ones below each
// coarse start (the first of which is the start itself).
constexpr int kTrialSlots = kSearchSteps + kSearchSteps * (kSearchSteps - 1);

// The trials of one stage of the search side by side, field by field (the
// 20 coarse distances, or the 19 fine ones below a coarse start): what a
// case's utilisation takes of each, copied from the trials' terms when the
// first case of a list takes the stage, so that each case's utilisations
// there are one loop of arithmetic (Lane_Utilisations). A trial the loop
// cannot take (none, no distance, cut by free edges, a polygon the soil's
// zero line may cross) goes through Quick_Check.
struct Trial_Lanes {
  static constexpr int kLanes = kSearchSteps;
  int count = 0;
  Trial_Terms* terms[kLanes] = {};
  bool lane[kLanes] = {};          // a perimeter with a distance
  bool take_resting[kLanes] = {};  // the same not cut by free edges (slabs on soil)
  bool polygon[kLanes] = {};       // a polygon of at least 3 points for the soil
  double u[kLanes] = {}, ud[kLanes] = {}, area[kLanes] = {}, w_x[kLanes] = {}, w_y[kLanes] = {};
  double dx[kLanes] = {}, dy[kLanes] = {}, k_x[kLanes] = {}, k_y[kLanes] = {}, share[kLanes] = {};
  // The polygon's area, first moments and box.
  double p_area[kLanes] = {}, s_x[kLanes] = {}, s_y[kLanes] = {};
  double x_min[kLanes] = {}, x_max[kLanes] = {}, y_min[kLanes] = {}, y_max[kLanes] = {};
  // v_Rd,c of each trial for the design situation and sigma_cp (bits) below.
  int situation = -1;
  std::uint64_t sigma_cp = 0;
  double v_rd_c[kLanes] = {};
};

// The trial perimeters of one pass. Every load case tries the same
// distances, and a perimeter depends on the variant, a and d alone while
// the input and the pass state stay as they are: each is built once per
// pass and shared by the records of every case that has it. (The drawings
// read the openings of the builder's last call; each drawing follows a build
// of its own.) The search's perimeters are kept with their terms, one per
// slot and variant (two slots never have the same distance but for the
// first fine one, which is its coarse start's slot); the few asked for
// otherwise (the pass's one distance, a general check) in a short list.
struct Trial_Perimeters {
  struct Other {
    std::array<std::uint64_t, 3> key;  // variant and the bits of a and d
    std::shared_ptr<const Rs_Contour> perimeter;  // null: none, or it leaves the footing
  };
  std::vector<Other> others;
  // The loaded area's distances to the footing's sides, once per pass.
  bool edges_known = false;
  double edge_smallest = 0.0, edge_largest = 0.0;
  // The search's terms by slot and variant (with and without free edges),
  // for the depth d_slots and what the cases take of them (W1 for beta from
  // the moments, the polygon for a footing's soil); filled as the search
  // first meets each.
  double d_slots = -1.0;
  bool w1 = true, polygon = true;
  bool keep_points = true;  // the polygon's points of every trial (a list of more cases)
  // A search meets few of the slots: the terms are kept in the order met,
  // in blocks that stay in place, found by slot through a small index.
  static constexpr unsigned kBlock = 8;
  std::vector<std::unique_ptr<Trial_Terms[]>> blocks;
  int met = 0;
  std::vector<std::uint16_t> index[2];  // by slot: 1 + the place in the order met, 0 not yet met
  // The stages side by side for the cases of a list: the coarse one, then
  // the fine one of each coarse start.
  std::unique_ptr<Trial_Lanes> lanes[1 + kSearchSteps];
  Trial_Terms scratch;  // of a distance outside the slots
  Rs_Contour built;     // the trial being worked out, its storage kept from build to build
  // The loaded area of the trials (set by the first), with the distance and
  // effective length of the trial whose resistance is asked for.
  bool probe_set = false;
  Rs_Contour probe;
  // k of Table 6.1 in x and y for the loaded area of the points k_area_x, k_area_y.
  bool k_known = false;
  std::vector<double> k_area_x, k_area_y;
  double k_x = 0.0, k_y = 0.0;
  Trial_Terms& At(int k) {
    const unsigned u = static_cast<unsigned>(k);
    return blocks[u / kBlock][u % kBlock];
  }
  int Add() {
    if (static_cast<std::size_t>(met) == blocks.size() * kBlock)
      blocks.push_back(std::make_unique<Trial_Terms[]>(kBlock));
    return met++;
  }
};

static_assert(2 * kTrialSlots < 0xFFFF, "the index of the terms holds 16 bits");

// The perimeter of the pass at a and d into *out; false when there is none
// or it leaves the footing.
bool Pass_Perimeter_Into(Trial_Perimeters* trials, const Dst_Input_Record* in, int variant,
                         double a, double d, Rs_Contour* out) {
  if (!Dst_Build_Perimeter_Into(out, in, variant, a, d)) return false;
  if (in->slab_kind != DST_SLAB_FOOTING) return true;
  if (!trials->edges_known) {
    Dst_Calc_Edge_Distances(in, &trials->edge_smallest, &trials->edge_largest);
    trials->edges_known = true;
  }
  return Dst_Perimeter_In_Footing(in, out, trials->edge_smallest, trials->edge_largest) == 0;
}

// The same as a contour of its own (null for none).
std::unique_ptr<Rs_Contour> Pass_Perimeter(Trial_Perimeters* trials, const Dst_Input_Record* in,
                                           int variant, double a, double d) {
  auto built = std::make_unique<Rs_Contour>();
  if (!Pass_Perimeter_Into(trials, in, variant, a, d, built.get())) return nullptr;
  return built;
}

// A perimeter of the pass asked for outside the search's slots, built once.
const std::shared_ptr<const Rs_Contour>& Kept_Perimeter(Trial_Perimeters* trials,
                                                        const Dst_Input_Record* in, int variant,
                                                        double a, double d) {
  const std::array<std::uint64_t, 3> key = {static_cast<std::uint64_t>(variant),
                                            std::bit_cast<std::uint64_t>(a),
                                            std::bit_cast<std::uint64_t>(d)};
  for (const Trial_Perimeters::Other& o : trials->others)
    if (o.key == key) return o.perimeter;
  trials->others.push_back({key, Pass_Perimeter(trials, in, variant, a, d)});
  const std::shared_ptr<const Rs_Contour>& p = trials->others.back().perimeter;
  // Its centroid, W1 and polygon once, for every case that shares it.
  Rs_Prepare_Props(p.get());
  return p;
}

// The perimeter of a check (null when there is none or it leaves the
// footing), from the pass's trials when there are any.
std::shared_ptr<const Rs_Contour> Trial_Perimeter(Trial_Perimeters* trials,
                                                  const Dst_Input_Record* in, int variant,
                                                  double a, double d) {
  if (!trials) {
    std::unique_ptr<Rs_Contour> p = Dst_Build_Perimeter(in, variant, a, d);
    if (!p || Leaves_Footing(in, p.get())) return nullptr;
    return p;
  }
  return Kept_Perimeter(trials, in, variant, a, d);
}

// The check with one variant of the perimeter: beta and v_Ed,crit, the
// resistance, the soil under the perimeter, V_Rd,c and the carrying capacity.
void Check_Variant(Dst_Case_Check* check, const Dst_Input_Record* in, const Dst_Load_List* loads,
                   int i, double a, double d, int variant, Trial_Perimeters* trials) {
  Dst_Init_Case_Check(check);
  std::shared_ptr<const Rs_Contour> p = Trial_Perimeter(trials, in, variant, a, d);
  if (!p) return;
  const Dst_Load_Case& lc = loads->rows[i];
  check->case_index = i;
  double beta = 0.0, share = 0.0;
  check->v_ed_crit = Dst_Calc_Beta_One_Case(nullptr, 0, in, p.get(), &lc, Second_Row(loads, i),
                                            loads->slab_weight, loads->own_weight_switch, &beta,
                                            &share);
  check->beta = beta;
  check->resistance = Dst_Calc_Punching_Resistance(nullptr, in, d, p.get(), check->v_ed_crit,
                                                   Situation_Of(lc), Sigma_Cp(lc));
  if (Rests_On_Soil(in))
    check->soil_deduction = Dst_Calc_Soil_Deduction(nullptr, in, p.get(), i, loads);
  check->v_rd_c_force = d * check->resistance.v_rd_c * p->effective_length;
  const double f = Dst_Get_EC_Pass_State().soil_factor;
  const double relieved =
      std::max(lc.v_ed - f * check->soil_deduction, a > 0.0 ? 0.1 * lc.v_ed * d / a : 0.0);
  check->carrying_capacity = relieved > 0.0 ? lc.v_ed * check->v_rd_c_force / relieved : 1e100;
  check->perimeter = std::move(p);
}

// Dst_Check_Load_Case with the trial perimeters of the pass, or none.
void Check_Load_Case(Dst_Case_Check* check, const Dst_Input_Record* in, const Dst_Load_List* loads,
                     int i, double a, double d, Trial_Perimeters* trials) {
  Dst_Init_Case_Check(check);
  if (!in || !loads || i < 0 || i >= loads->count()) return;
  Check_Variant(check, in, loads, i, a, d, DST_WITH_EDGES, trials);
  if (!Rests_On_Soil(in) || !check->perimeter || Rs_Classify_Side_Flags(check->perimeter.get()) == 0)
    return;
  Dst_Case_Check second;
  Check_Variant(&second, in, loads, i, a, d, DST_WITHOUT_EDGES, trials);
  if (second.resistance.utilisation >= check->resistance.utilisation) *check = std::move(second);
}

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
  int status = 0;
  bool ended = false;  // the call ends after this pass
  int governing = -1;
  double utilisation = -1.0;
  Dst_Case_Check chosen;  // the governing record of the last pass
  int first_exceeds = -1;  // the flag of the first pass that chose a case
};

void Set_Status(Run* run, int status) {
  if (run->status == 0) run->status = status;
}

// What the search of one load case needs of the case besides a trial's
// terms, worked out once per case.
struct Search_Terms {
  const Dst_Load_Case* lc = nullptr;
  Dst_Case_Soil soil;
  bool soil_rests = false;  // ground slab or footing
  double soil_factor = 1.0;
  int beta_mode = 0;         // 1 from the moments; else beta_fixed
  double beta_fixed = 0.0;
  double beta_min = 0.0;
  bool reduced_force = false;  // beta from V_Ed,red
  int situation = 0;
  double sigma_cp = 0.0;
};

Search_Terms Search_Terms_Of(const Dst_Input_Record* in, const Dst_Load_List* loads, int i) {
  Search_Terms c;
  c.lc = &loads->rows[i];
  c.soil = Dst_Prepare_Case_Soil(in, i, loads);
  c.soil_rests = Rests_On_Soil(in);
  c.soil_factor = Dst_Get_EC_Pass_State().soil_factor;
  c.beta_mode = in->beta_mode;
  if ((in->column_kind == DST_COLUMN_WALL_END || in->column_kind == DST_COLUMN_WALL_CORNER) &&
      c.beta_mode == 1)
    c.beta_mode = 0;
  if (c.beta_mode == 2)
    c.beta_fixed = in->beta_value;
  else if (c.beta_mode != 1)
    c.beta_fixed = Dst_Beta_Bild_6_21(nullptr, in->column_kind, in->column_position);
  c.beta_min = Dst_Get_NA_Params().beta_min;
  c.reduced_force = in->beta_switch_2 != 0;
  c.situation = Situation_Of(*c.lc);
  c.sigma_cp = Sigma_Cp(*c.lc);
  return c;
}

// Round_To_Decimals(|v|, 2) != 0 (a moment that beta takes), without the call:
// floor(|v| 100 + 0.5) is 0 exactly when |v| 100 + 0.5 < 1.
bool Moment_Counts(double v) {
  return !(std::fabs(v) * 100.0 + 0.5 < 1.0);
}

bool Same_Bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// k of Table 6.1 in x and y for the loaded area of a trial: the trials share
// one, kept with the bits of its points.
void K_Factors_Of(Trial_Perimeters* trials, const Rs_Contour* p, double* k_x, double* k_y) {
  if (!trials->k_known || !Same_Bits(trials->k_area_x, p->x) || !Same_Bits(trials->k_area_y, p->y)) {
    trials->k_area_x = p->x;
    trials->k_area_y = p->y;
    trials->k_x = Dst_Calc_K_Factor(nullptr, p->point_count(), p->x.data(), p->y.data(), 1, 'x');
    trials->k_y = Dst_Calc_K_Factor(nullptr, p->point_count(), p->x.data(), p->y.data(), 0, 'y');
    trials->k_known = true;
  }
  *k_x = trials->k_x;
  *k_y = trials->k_y;
}

// The points of the trial's polygon (n x, then n y) kept with it.
void Keep_Points(Trial_Terms* t, const double* points) {
  t->polygon.assign(points, points + 2 * static_cast<std::ptrdiff_t>(t->n));
  t->x = t->polygon.data();
  t->y = t->polygon.data() + t->n;
}

// The terms of the perimeter at distance a in the given slot of the pass
// (slot -1: a distance outside the slots, worked out into scratch).
void Work_Out_Terms(Trial_Terms* t, Trial_Perimeters* trials, const Dst_Input_Record* in,
                    const Search_Terms& c, int variant, double a, double d);

[[gnu::always_inline]] inline Trial_Terms& Terms_Of(Trial_Perimeters* trials,
                                                   const Dst_Input_Record* in,
                                                   const Search_Terms& c, int variant,
                                                   int slot, double a, double d) {
  const int v = variant == DST_WITH_EDGES ? 0 : 1;
  Trial_Terms* t = &trials->scratch;
  if (slot >= 0) {
    std::uint16_t& kept = trials->index[v][static_cast<std::size_t>(slot)];
    if (kept) return trials->At(kept - 1);
    const int k = trials->Add();
    kept = static_cast<std::uint16_t>(k + 1);
    t = &trials->At(k);
  }
  Work_Out_Terms(t, trials, in, c, variant, a, d);
  return *t;
}

void Work_Out_Terms(Trial_Terms* t, Trial_Perimeters* trials, const Dst_Input_Record* in,
                    const Search_Terms& c, int variant, double a, double d) {
  *t = Trial_Terms{};
  t->variant = variant;
  t->a = a;
  t->d = d;
  if (!Pass_Perimeter_Into(trials, in, variant, a, d, &trials->built)) return;
  const Rs_Contour* p = &trials->built;
  t->exists = true;
  t->distance = p->distance;
  t->u = p->effective_length;
  t->ud = t->u * p->depth;
  t->area = p->area;
  // The points stay with the trial for the cases of a longer list, or when
  // this case reads them; else a case that reads them later has them
  // worked out again (Points_Of).
  static std::vector<double> points;  // storage kept from call to call
  std::vector<double>* into = !trials->polygon ? nullptr : trials->keep_points ? &t->polygon : &points;
  if (trials->w1)
    t->n = Rs_Calc_W1_Polygon(p, &t->w_x, &t->w_y, &t->dx, &t->dy, into, &t->moments);
  else if (into)
    t->n = Rs_Calc_W1_Polygon(p, nullptr, nullptr, nullptr, nullptr, into, &t->moments);
  if (into == &t->polygon) {
    t->x = t->polygon.data();
    t->y = t->polygon.data() + t->n;
  } else if (into && Dst_Case_Soil_Reads_Points(c.soil, t->n, t->moments)) {
    Keep_Points(t, points.data());
  }
  K_Factors_Of(trials, p, &t->k_x, &t->k_y);
  const double s = in->shear_region_share;
  if (Round_To_Decimals(s, 2) > 0 && Round_To_Decimals(p->ineffective_length - 0.01, 2) > 0)
    t->share = t->u / (t->u + s * p->ineffective_length);
  t->free_edges = Rs_Classify_Side_Flags(p) != 0;
  Rs_Contour& probe = trials->probe;
  if (!trials->probe_set) {
    probe.x = p->x;
    probe.y = p->y;
    trials->probe_set = true;
  }
  if (!Same_Bits(probe.x, p->x) || !Same_Bits(probe.y, p->y)) {
    auto own = std::make_unique<Rs_Contour>();
    own->x = p->x;
    own->y = p->y;
    own->distance = p->distance;
    own->effective_length = p->effective_length;
    t->own = std::move(own);
  }
}

// The contour the resistance of a trial reads (Trial_Terms).
const Rs_Contour* Probe_Of(Trial_Perimeters* trials, const Trial_Terms& t) {
  if (t.own) return t.own.get();
  trials->probe.distance = t.distance;
  trials->probe.effective_length = t.u;
  return &trials->probe;
}

// The whole contour of a trial that a case chooses (null when a build
// should not give it again).
const std::shared_ptr<const Rs_Contour>& Whole_Perimeter(Trial_Perimeters* trials,
                                                         const Dst_Input_Record* in,
                                                         Trial_Terms* t) {
  if (!t->whole) t->whole = Pass_Perimeter(trials, in, t->variant, t->a, t->d);
  return t->whole;
}

// The points of a trial's polygon, worked out again from its whole contour
// when a case first reads them (its moments are the trial's already).
[[gnu::noinline, gnu::cold]] void Points_Of(Trial_Perimeters* trials, const Dst_Input_Record* in, Trial_Terms* t,
               const double** x, const double** y) {
  if (!t->x) {
    static std::vector<double> points;  // storage kept from call to call
    const std::shared_ptr<const Rs_Contour>& whole = Whole_Perimeter(trials, in, t);
    Rs_Polygon_Moments moments;
    Rs_Calc_W1_Polygon(whole.get(), nullptr, nullptr, nullptr, nullptr, &points, &moments);
    Keep_Points(t, points.data());
  }
  *x = t->x;
  *y = t->y;
}

// What Check_Variant gives the search at one trial, or the record of the
// chosen one wants besides the resistance.
struct Quick_Result {
  bool general = false;  // from the general check (the record is to be checked anew)
  bool exists = false;   // a perimeter
  double utilisation = -1.0, capacity = 0.0;
  double beta = 0.0, v_crit = 0.0, deduction = 0.0;
  Trial_Terms* terms = nullptr;  // of the variant taken
};

// v_Rd,c of the trial for the case's design situation and sigma_cp (the
// resistance at rest is worked out again when they are not the last ones).
void Resistance_For(Trial_Perimeters* trials, Trial_Terms& t, const Search_Terms& c,
                    const Dst_Input_Record* in, double d) {
  const std::uint64_t sigma = std::bit_cast<std::uint64_t>(c.sigma_cp);
  if (t.situation == c.situation && t.sigma_cp == sigma) return;
  t.at_rest = Dst_Calc_Punching_Resistance(nullptr, in, d, Probe_Of(trials, t), 0.0, c.situation,
                                           c.sigma_cp);
  t.distance_factor = Dst_Get_Distance_Factor();
  t.v_rd_c = t.at_rest.v_rd_c;
  t.situation = c.situation;
  t.sigma_cp = sigma;
}

// A case's forces as the utilisation of a trial takes them.
struct Case_Forces {
  double v_ed, m_ed_x, m_ed_y;
};

// The utilisation of a trial from the soil deduction dv on: beta and
// v_Ed,crit (to *beta, *v_crit) in the order beta and the resistance take
// them, from the trial's terms (u, u d, W1 and the centroid's offset, k,
// the share of the shear regions and v_Rd,c).
[[gnu::always_inline]] inline double Utilisation_Of(const Search_Terms& c, const Case_Forces& f,
                                                   double dv, double u, double ud, double w_x,
                                                   double w_y, double dx, double dy,
                                                   double k_x_trial, double k_y_trial,
                                                   double share, double v_rd_c, double* beta_out,
                                                   double* v_crit_out) {
  const double v_red = f.v_ed - c.soil_factor * dv;
  double beta = c.beta_fixed;
  if (c.beta_mode == 1) {
    const double m_x = f.m_ed_x - dy * f.v_ed;
    const double m_y = f.m_ed_y - dx * f.v_ed;
    const bool moments = Moment_Counts(m_x) || Moment_Counts(m_y);
    const double k_x = moments ? k_x_trial : 0.0, k_y = moments ? k_y_trial : 0.0;
    const double force = c.reduced_force ? v_red : f.v_ed;
    double t_x = 0.0, t_y = 0.0;
    if (force > 0.0 && u > 0.0) {
      if (w_x > 0.0) t_x = k_x * m_x / force * u / w_x;
      if (w_y > 0.0) t_y = k_y * m_y / force * u / w_y;
    }
    beta = std::max(1.0 + std::sqrt(t_x * t_x + t_y * t_y), c.beta_min);
  }
  double v_crit;
  if (ud > 0.0)
    v_crit = beta * v_red * share / ud;
  else
    v_crit = v_red > 0.0 ? 1e100 : 0.0;
  if (v_crit < 0.0) v_crit = 0.0;
  *beta_out = beta;
  *v_crit_out = v_crit;
  return v_rd_c > 0.0 ? v_crit / v_rd_c : 1e100;
}

// Check_Variant from the trial's terms and the case's: the same steps in the
// same order as beta, the resistance and the soil deduction take them,
// without a record. false: take the general check.
[[gnu::always_inline]] inline bool Quick_Variant(Trial_Perimeters* trials, Trial_Terms& t,
                                                const Search_Terms& c,
                                                const Dst_Input_Record* in, double a, double d,
                                                bool capacity, Quick_Result* q) {
  *q = Quick_Result{};
  q->exists = t.exists;
  q->terms = &t;
  if (!t.exists) return true;
  if (t.distance < 0.0 || d <= 0.0) return false;
  const Dst_Load_Case& lc = *c.lc;
  double dv = 0.0;
  if (c.soil.kind != 0) {
    const double* x = t.x;
    const double* y = t.y;
    if (!x && Dst_Case_Soil_Reads_Points(c.soil, t.n, t.moments)) Points_Of(trials, in, &t, &x, &y);
    dv = Dst_Case_Soil_Deduction(c.soil, t.n, x, y, &t.moments, t.area, nullptr);
  }
  Resistance_For(trials, t, c, in, d);
  q->utilisation = Utilisation_Of(c, {lc.v_ed, lc.m_ed_x, lc.m_ed_y}, dv, t.u, t.ud, t.w_x, t.w_y,
                                  t.dx, t.dy, t.k_x, t.k_y, t.share, t.v_rd_c, &q->beta,
                                  &q->v_crit);
  q->deduction = c.soil_rests ? dv : 0.0;
  if (!capacity) return true;
  const double v_rd_c_force = d * t.v_rd_c * t.u;
  const double relieved =
      std::max(lc.v_ed - c.soil_factor * q->deduction, a > 0.0 ? 0.1 * lc.v_ed * d / a : 0.0);
  q->capacity = relieved > 0.0 ? lc.v_ed * v_rd_c_force / relieved : 1e100;
  return true;
}

// A trial the terms cannot take (no distance or depth): the general check.
[[gnu::noinline, gnu::cold]] Quick_Result General_Check(Trial_Perimeters* trials,
                                                        const Dst_Input_Record* in,
                                                        const Dst_Load_List* loads, int i,
                                                        double a, double d) {
  Dst_Case_Check check;
  Check_Load_Case(&check, in, loads, i, a, d, trials);
  Quick_Result q;
  q.general = true;
  q.utilisation = check.resistance.utilisation;
  q.capacity = check.carrying_capacity;
  q.exists = check.perimeter != nullptr;
  return q;
}

// Check_Load_Case as the search needs it at distance a (slot of the pass);
// the carrying capacity only when asked for (else 0 unless from the general check).
[[gnu::always_inline]] inline Quick_Result Quick_Check(Trial_Perimeters* trials,
                                                      const Dst_Input_Record* in,
                                                      const Dst_Load_List* loads, int i,
                                                      const Search_Terms& c, int slot, double a,
                                                      double d, bool capacity) {
  Quick_Result q;
  Trial_Terms& with = Terms_Of(trials, in, c, DST_WITH_EDGES, slot, a, d);
  bool quick = Quick_Variant(trials, with, c, in, a, d, capacity, &q);
  if (quick && c.soil_rests && q.exists && with.free_edges) {
    Quick_Result second;
    Trial_Terms& without = Terms_Of(trials, in, c, DST_WITHOUT_EDGES, slot, a, d);
    quick = Quick_Variant(trials, without, c, in, a, d, capacity, &second);
    if (quick && second.utilisation >= q.utilisation) q = second;
  }
  if (quick) return q;
  return General_Check(trials, in, loads, i, a, d);
}

// The stage's trials side by side (stage 0 the coarse one, 1 + s the fine
// one below coarse start s), their terms worked out in the order of the
// stage's distances when a case first takes them.
Trial_Lanes& Lanes_Of(Trial_Perimeters* trials, const Dst_Input_Record* in, const Search_Terms& c,
                      int stage, const int* slots, const double* distances, int count, double d) {
  std::unique_ptr<Trial_Lanes>& kept = trials->lanes[stage];
  if (kept) return *kept;
  kept = std::make_unique<Trial_Lanes>();
  Trial_Lanes& l = *kept;
  l.count = count;
  for (int j = 0; j < count; ++j) {
    Trial_Terms& t = Terms_Of(trials, in, c, DST_WITH_EDGES, slots[j], distances[j], d);
    l.terms[j] = &t;
    l.lane[j] = t.exists && t.distance >= 0.0;
    l.take_resting[j] = l.lane[j] && !t.free_edges;
    l.polygon[j] = t.n >= 3;
    l.u[j] = t.u, l.ud[j] = t.ud, l.area[j] = t.area;
    l.w_x[j] = t.w_x, l.w_y[j] = t.w_y, l.dx[j] = t.dx, l.dy[j] = t.dy;
    l.k_x[j] = t.k_x, l.k_y[j] = t.k_y, l.share[j] = t.share;
    l.p_area[j] = t.moments.area, l.s_x[j] = t.moments.s_x, l.s_y[j] = t.moments.s_y;
    l.x_min[j] = t.moments.x_min, l.x_max[j] = t.moments.x_max;
    l.y_min[j] = t.moments.y_min, l.y_max[j] = t.moments.y_max;
  }
  return l;
}

// Quick_Check's utilisations (without the carrying capacity) at the trials
// of a stage for one case (d > 0): the trials the lanes take in one loop,
// the others through Quick_Check. util, cap and has as the search keeps them.
void Lane_Utilisations(Trial_Perimeters* trials, Trial_Lanes& l, const Dst_Input_Record* in,
                       const Dst_Load_List* loads, int i, const Search_Terms& c, const int* slots,
                       const double* distances, double d, double* util, double* cap, bool* has) {
  constexpr int kLanes = Trial_Lanes::kLanes;
  const int n = l.count;
  const std::uint64_t sigma = std::bit_cast<std::uint64_t>(c.sigma_cp);
  if (l.situation != c.situation || l.sigma_cp != sigma) {
    for (int j = 0; j < n; ++j) {
      if (!l.lane[j]) continue;
      Resistance_For(trials, *l.terms[j], c, in, d);
      l.v_rd_c[j] = l.terms[j]->v_rd_c;
    }
    l.situation = c.situation;
    l.sigma_cp = sigma;
  }
  // Each trial's soil deduction and utilisation in one loop; the trials it
  // cannot take go the general way after it.
  const Search_Terms k = c;  // the case's terms in the loop's own storage
  const Case_Forces f = {k.lc->v_ed, k.lc->m_ed_x, k.lc->m_ed_y};
  const Dst_Case_Soil& soil = k.soil;
  const bool footing = soil.kind == 1 && soil.plane_status == 0, ground = soil.kind == 2;
  const double* x_box = soil.k1 > 0.0 ? l.x_max : l.x_min;
  const double* y_box = soil.k2 > 0.0 ? l.y_max : l.y_min;
  const bool* take = k.soil_rests ? l.take_resting : l.lane;
  bool general[kLanes];
  double out[kLanes];
  for (int j = 0; j < n; ++j) {
    bool other = !take[j];
    double dv = 0.0;
    if (footing) {
      other = other || (l.polygon[j] && dst_soil::Tension_At(soil.eps0_footing, soil.k1, soil.k2,
                                                             x_box[j], y_box[j]));
      if (l.polygon[j])
        dv = dst_soil::Deduction_Of(
            dst_soil::Pressed_Resultant_Of(soil.eps0_footing, soil.k1, soil.k2, soil.modulus,
                                           l.s_x[j], l.s_y[j], l.p_area[j]),
            l.p_area[j], l.area[j], soil.g);
    } else if (ground) {
      dv = dst_soil::Ground_Deduction(soil.sigma, soil.g, soil.own_weight, l.area[j]);
    }
    general[j] = other;
    double beta, v_crit;
    out[j] = Utilisation_Of(k, f, dv, l.u[j], l.ud[j], l.w_x[j], l.w_y[j], l.dx[j], l.dy[j],
                            l.k_x[j], l.k_y[j], l.share[j], l.v_rd_c[j], &beta, &v_crit);
  }
  for (int j = 0; j < n; ++j) {
    if (!general[j]) {
      util[j] = out[j];
      cap[j] = 0.0;
      has[j] = true;
      continue;
    }
    const Quick_Result q = Quick_Check(trials, in, loads, i, c, slots[j], distances[j], d, false);
    util[j] = q.utilisation;
    cap[j] = q.capacity;
    has[j] = q.exists;
  }
}

// The perimeter search of one load case (ground slabs and footings): 20
// distances from 2d down to 0.1d, then 20 finer ones below the best start.
// false when no distance gives a perimeter: the search over the cases stops.
// The trials compare utilisations and capacities alone; the record of the
// chosen distance is the general check's.
bool Search_Case(Dst_Case_Check* result, const Dst_Input_Record* in, const Dst_Load_List* loads,
                 int i, double d, Trial_Perimeters* trials) {
  const Search_Terms c = Search_Terms_Of(in, loads, i);
  // The cases of a list take the same of the terms; a case that took other
  // terms would start them anew.
  const bool w1 = c.beta_mode == 1, polygon = c.soil.kind == 1;
  const bool keep_points = loads->count() > 1;
  if (std::bit_cast<std::uint64_t>(trials->d_slots) != std::bit_cast<std::uint64_t>(d) ||
      trials->w1 != w1 || trials->polygon != polygon || trials->keep_points != keep_points) {
    trials->d_slots = d;
    trials->w1 = w1;
    trials->polygon = polygon;
    trials->keep_points = keep_points;
    for (std::unique_ptr<Trial_Lanes>& l : trials->lanes) l.reset();
    trials->blocks.clear();
    trials->met = 0;
    for (int v = 0; v < 2; ++v) trials->index[v].assign(kTrialSlots, 0);
  }
  double util[kSearchSteps], cap[kSearchSteps];
  bool has[kSearchSteps];
  int m = -1, k = -1;
  double best = 0.0, least = 1e100;
  // The capacities choose the fine stage's start only under the second rule.
  const bool by_capacity = in->iteration_switch_2 != 0;
  // The cases of a list take the stages side by side.
  const bool lanes = keep_points && d > 0.0;
  if (lanes && !by_capacity) {
    int slots[kSearchSteps];
    double distances[kSearchSteps];
    for (int j = 0; j < kSearchSteps; ++j) {
      slots[j] = j;
      distances[j] = 2.0 * d - j * kCoarseStep * d;
    }
    Trial_Lanes& l = Lanes_Of(trials, in, c, 0, slots, distances, kSearchSteps, d);
    Lane_Utilisations(trials, l, in, loads, i, c, slots, distances, d, util, cap, has);
  } else {
    for (int j = 0; j < kSearchSteps; ++j) {
      const Quick_Result q =
          Quick_Check(trials, in, loads, i, c, j, 2.0 * d - j * kCoarseStep * d, d, by_capacity);
      util[j] = q.utilisation;
      cap[j] = q.capacity;
      has[j] = q.exists;
    }
  }
  for (int j = 0; j < kSearchSteps; ++j) {
    if (util[j] >= best) {
      best = util[j];
      m = j;
    }
    if (has[j] && cap[j] <= least) {
      least = cap[j];
      k = j;
    }
  }
  if (m < 0) return false;

  const auto distance = [d](int j) { return 2.0 * d - j * kCoarseStep * d; };
  int s;
  if (in->iteration_switch_2 == 0) {
    const auto at = [&](int j) { return j < 0 || j >= kSearchSteps ? 0.0 : util[j]; };
    s = m > 0 && at(m + 1) < at(m - 1) ? m - 1 : m;
  } else {
    const auto capacity = [&](int j) {
      return j < 0 || j >= kSearchSteps || !has[j] ? 1e100 : cap[j];
    };
    s = k > 0 && capacity(k - 1) < capacity(k + 1) ? k - 1 : k;
  }
  const double start = distance(s);
  const auto slot = [s](int j) {
    return s < 0 ? -1 : j == 0 ? s : kSearchSteps + s * (kSearchSteps - 1) + j - 1;
  };

  // The fine stage's utilisations past its first: side by side for the
  // cases of a list.
  double fine[kSearchSteps];
  const bool fine_lanes = lanes && s >= 0;
  if (fine_lanes) {
    int slots[kSearchSteps - 1];
    double distances[kSearchSteps - 1], cap_fine[kSearchSteps - 1];
    bool has_fine[kSearchSteps - 1];
    for (int j = 1; j < kSearchSteps; ++j) {
      slots[j - 1] = slot(j);
      distances[j - 1] = start - j * kFineStep * d;
    }
    Trial_Lanes& l = Lanes_Of(trials, in, c, 1 + s, slots, distances, kSearchSteps - 1, d);
    Lane_Utilisations(trials, l, in, loads, i, c, slots, distances, d, fine + 1, cap_fine,
                      has_fine);
  }
  // The first fine distance is the coarse start itself: the same trial,
  // whose utilisation is at hand (when the distance has the same bits).
  int chosen = -1;
  best = 0.0;
  for (int j = 0; j < kSearchSteps; ++j) {
    const double a = start - j * kFineStep * d;
    const double u =
        j == 0 && s >= 0 && std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(start)
            ? util[s]
        : j > 0 && fine_lanes
            ? fine[j]
            : Quick_Check(trials, in, loads, i, c, slot(j), a, d, false).utilisation;
    if (u >= best) {
      best = u;
      chosen = j;
    }
  }
  if (chosen < 0) return false;

  // The record of the chosen distance: what Check_Variant fills in.
  const double a = start - chosen * kFineStep * d;
  const Quick_Result q = Quick_Check(trials, in, loads, i, c, slot(chosen), a, d, true);
  const std::shared_ptr<const Rs_Contour>* whole =
      q.general || !q.exists ? nullptr : &Whole_Perimeter(trials, in, q.terms);
  if (!whole || !*whole) {
    Check_Load_Case(result, in, loads, i, a, d, trials);
    return true;
  }
  Dst_Init_Case_Check(result);
  const Rs_Contour* p = whole->get();
  result->case_index = i;
  result->beta = q.beta;
  result->v_ed_crit = q.v_crit;
  // The trial's terms hold the resistance of this situation and sigma_cp
  // (the last check refreshed them).
  const Trial_Terms& t = *q.terms;
  if (Dst_Resistance_Carried(t.at_rest, q.v_crit, &result->resistance))
    Dst_Set_Distance_Factor(t.distance_factor);
  else
    result->resistance =
        Dst_Calc_Punching_Resistance(nullptr, in, d, p, q.v_crit, c.situation, c.sigma_cp);
  result->soil_deduction = q.deduction;
  result->v_rd_c_force = d * result->resistance.v_rd_c * p->effective_length;
  result->carrying_capacity = q.capacity;
  result->perimeter = *whole;
  return true;
}

// The raw include of the list of all load cases that the host may provide.
void Write_Include(FILE* out) {
  if (out) std::fprintf(out, "\n%s\n%%PROJ%%%s\n", kOliInclude, kIncludedList);
}

// One direction of the chosen additional bars: "Ø 12 mit s ≤ 5.0 cm" and
// what the choice had to change.
void Additional_Bars_Line(FILE* out, const char* direction, const char* symbol, double area,
                          int input_index, double h) {
  const Dst_Additional_Bars bars = Dst_Choose_Additional_Bars(area, input_index, h);
  const int input_mm = static_cast<int>(std::lround(Bew_Diameter_Table[input_index] * 1000.0));
  if (!bars.fits) {
    Dst_Write_Line(out,
                   "╬u%s-Richtung:╬r úa╬\\%s╬r = %.2f cm²/m ist nicht in einer Lage "
                   "unterzubringen (î %.0f ergäbe s < %.0f cm)"_cp,
                   direction, symbol, area * 1e4,
                   Bew_Diameter_Table[BEW_DIAMETER_COUNT - 1] * 1000.0,
                   DST_MIN_BAR_SPACING * 100.0);
    return;
  }
  Dst_Write_Line(out, "╬u%s-Richtung: ╬bî %d mit s ¾ %.1f cm╬r╬u "_cp, direction,
                 static_cast<int>(std::lround(Bew_Diameter_Table[bars.index] * 1000.0)),
                 bars.spacing * 100.0);
  if (bars.index != input_index)
    Dst_Write_Line(out, "   (î %d der Eingabe ergäbe s = %.1f cm)"_cp, input_mm,
                   Bew_Calc_Bar_Spacing(area, Bew_Diameter_Table[input_index]) * 100.0);
  if (bars.capped)
    Dst_Write_Line(out, "   (s begrenzt auf s╬\\max╬r = %.1f cm nach NA 9.3.1.1(3))"_cp,
                   bars.spacing * 100.0);
}

// Additional tension reinforcement within the band w around the loaded area.
void Additional_Tension(const Run& run, const Pass& pass, const Dst_Case_Check& gov, double w) {
  FILE* out = run.out;
  const Dst_Input_Record* in = run.in;
  const double d_p = pass.depth;
  const double rho_x = Dst_Calc_Rho_X(nullptr, in, d_p, w);
  const double rho_y = Dst_Calc_Rho_Y(nullptr, in, d_p, w);
  const double rho = gov.resistance.required_rho;
  // One test decides the section and each direction: a ratio below the
  // required one by what shows at 5 decimals. A direction below it always
  // gets its increase, so the section is never written without one.
  const auto below = [rho](double existing) { return Round_To_Decimals(rho - existing, 5) > 0.0; };
  if (!below(std::sqrt(std::max(rho_x * rho_y, 0.0)))) return;

  const double d_x = d_p + (in->depth_1 - in->depth);
  const double d_y = d_p + (in->depth_2 - in->depth);
  const bool x_low = below(rho_x);
  const bool y_low = below(rho_y);
  double add_x = 0.0, add_y = 0.0;
  if (x_low && y_low) {
    add_x = d_x * (rho - rho_x);
    add_y = d_y * (rho - rho_y);
  } else if (x_low && rho_y > 0.0) {
    add_x = d_x * (rho * rho / rho_y - rho_x);
  } else if (y_low && rho_x > 0.0) {
    add_y = d_y * (rho * rho / rho_x - rho_y);
  }
  const bool show_x = add_x > 0.0;
  const bool show_y = add_y > 0.0;
  if (!show_x && !show_y) return;

  Oli_Write_Heading(out, pass.level + 1, "%s", "Zusätzliche Zuglängsbewehrung"_cp);
  Oli_Advance_Lines(out, 0.3);
  Dst_Write_Line(out,
                 "Um den erforderlichen mittleren Bewehrungsgrad ╦╬\\l,zug╬r = %.4f zu "
                 "gewährleisten ist die"_cp,
                 rho);
  Dst_Write_Line(out, "%s",
                 "Zugbewehrung innerhalb des Bereiches mit Abstand 3d von der Stütze zu "
                 "erhöhen:"_cp);
  Oli_Advance_Lines(out, 0.3);
  if (show_x) Dst_Write_Line(out, "x-Richtung: ╬búa╬\\sx,zug,erf╬r╬b = %.2f cm²/m"_cp, add_x * 1e4);
  if (show_y) Dst_Write_Line(out, "y-Richtung: ╬búa╬\\sy,zug,erf╬r╬b = %.2f cm²/m"_cp, add_y * 1e4);
  Oli_Advance_Lines(out, 0.3);

  // The bar diameter of the longitudinal reinforcement: an index into the
  // bar table (the sheets store 2, 10 mm); a negative index chooses none.
  int valid = 0;
  if (in->reinforcement_switch >= 0) Bew_Get_Diameter(in->reinforcement_switch, &valid);
  if (valid) {
    Dst_Write_Line(out, "%s", "╬bgewählt:"_cp);
    if (show_x)
      Additional_Bars_Line(out, "x", "sx,zug,erf", add_x, in->reinforcement_switch,
                           in->slab_thickness);
    if (show_y)
      Additional_Bars_Line(out, "y", "sy,zug,erf", add_y, in->reinforcement_switch,
                           in->slab_thickness);
    Oli_Advance_Lines(out, 0.3);
  }
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  Dst_Write_Line(out, "Diese ist bis zum Abstand von ╬b%.2f m╬r zur %s einzulegen."_cp, w,
                 ps.haunch_mode && ps.outer_pass ? "Verstärkung"_cp : "Lasteinleitung");
  Oli_Advance_Lines(out, 0.3);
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
  Dst_Write_Line(out, "Winkel zwischen Durchstanzbeweherung und Platteneben ║ = %.1f°"_cp, alpha);
  Oli_Advance_Lines(out, 0.3);
  const int index = Dst_Choose_Bar_Diameter(out, alpha, in->bar_diameter_max, d_p);
  const double phi = Bew_Diameter_Table[index];

  double required;
  if (in->slab_kind == DST_SLAB_FLAT || !na.footing_share_design)
    required = std::max(gov.resistance.a_sw_crit, 0.0);
  else
    required = Dst_Calc_Asw_Rows_1_2(
        out, in, Situation_Of(lc), d_p, lc.v_ed,
        ps.soil_factor * Dst_Calc_Soil_Deduction(out, in, gov.perimeter.get(), gov.case_index, loads),
        gov.beta);

  // The design section at d_p.
  std::unique_ptr<Rs_Contour> section = Dst_Build_Perimeter(in, DST_WITH_EDGES, d_p, d_p);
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
  const double b = in->column_b, h = in->column_h;
  const double width = m_y * b + m_x * h;
  const auto chosen_line = [&](int n) {
    const double provided = Bew_Calc_Bars_Area(n, phi);
    const char sign = Oli_Compare_Sign(provided * 1e4, a_sw * 1e4, 2);
    const int k = Oli_Pair_Decimals(provided * 1e4, sign, a_sw * 1e4, 2);
    Dst_Write_Line(out, "╬bgewählt: ╬u%d î %.0f╬r╬b, Asw = %.*f cm²╬r %c %.*f cm²"_cp, n,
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
      Dst_Write_Line(out, "%.0f î %.0f in x-Richtung%s"_cp, static_cast<double>(n_x / m_x),
                     phi * 1000.0, m_x == 2 ? side : "");
      Dst_Write_Line(out, "%.0f î %.0f in y-Richtung%s"_cp, static_cast<double>(n_y / m_y),
                     phi * 1000.0, m_y == 2 ? side : "");
    } else {
      Dst_Write_Line(out, "je %.0f î %.0f in x- und y-Richtung%s"_cp,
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
  if (const Dst_Load_Case* second = Second_Row(loads, gov.case_index))
    one.second_rows.assign(1, *second);
  one.slab_weight = loads->slab_weight;
  one.own_weight_switch = loads->own_weight_switch;
  one.flag_2 = loads->flag_2;
  one.limit = loads->limit;

  // Concrete: the grades above the current one.
  Dst_Input_Record copy = *in;
  if (gov.perimeter) {
    for (int c = std::max(4, in->concrete_choice); c + 1 < 19; ++c) {
      Mat_Init_Concrete_Grade(&copy.concrete, c - 4, in->concrete.lightweight,
                              in->concrete.density);
      copy.concrete_choice = c + 1;
      const double v_ed = gov.v_ed_crit;
      const Dst_Punching_Result r =
          Dst_Check_Punching_All_Cases(nullptr, 0, &copy, gov.perimeter.get(), 1, &one, &v_ed);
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
  bool found = false;
  for (int step = 0; step < DST_REMEDY_DEPTH_STEPS && !found; ++step) {
    copy.slab_thickness += DST_REMEDY_DEPTH_STEP;
    copy.depth_1 += DST_REMEDY_DEPTH_STEP;
    copy.depth_2 += DST_REMEDY_DEPTH_STEP;
    copy.depth += DST_REMEDY_DEPTH_STEP;
    found = Dst_Calc_EC2_Punching(nullptr, 0, -1, &copy, &one, nullptr, nullptr) == 0;
  }
  if (found)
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
                 "längsbewehrung von ╦╬\\l,zug,max╬r = %.4f nicht zu gewährleisten. Dies kann "
                 "nur durch"_cp,
                 rho_max);
  Dst_Write_Line(out, "%s",
                 "Erhöhung der Betongüte und/oder der statischen Nutzhöhe erreicht werden."_cp);
  Oli_Advance_Lines(out, 0.3);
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
    if (res.ratio_raised) Additional_Tension(*run, pass, gov, 3.0 * pass.depth);
  } else {
    double reach;
    if (Dst_Is_Stirrup(in))
      reach = Dst_Design_Reinforcement_Rows(out, in, &res, &gov, loads, out ? 1 : 0);
    else
      reach = Bent_Up_Bars(*run, pass, gov);
    if (reach < 0.0) {
      // The rows section says why; the frame prints this under its abort line.
      if (out) Oli_Add_Message(2, "%s", "Bemessung von Durchstanzbewehrung nicht möglich."_cp);
      run->status = DST_EC2_ROWS_NOT_DESIGNED;
      run->ended = true;
      return;
    }
    Dst_Notice_Soil_Validity(1, in, loads);
    if (!Dst_Check_Outer_Perimeter(out, out ? 1 : 0, in, reach, &gov, loads)) {
      Oli_Advance_Lines(out, 0.3);
      Set_Status(run, -2);
    } else if (res.ratio_raised) {
      const double d_r = Dst_Depth_At_Distance(in, reach);
      Additional_Tension(*run, pass, gov, na.outer_factor_k * d_r + reach);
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
  double d = in->depth;
  if (Dst_Is_Inner_Pass() && in->haunch_length > 0.0) d += in->haunch_value;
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

// One pass: every load case, the report of all cases, the governing case
// and its design, the shear regions.
void Run_Pass(Run* run, const Pass& pass) {
  FILE* out = run->out;
  const Dst_Input_Record* in = run->in;
  const Dst_Load_List* loads = run->loads;
  const int n = loads->count();

  // A record per case: its pages mapped at once.
  std::vector<Dst_Case_Check> cases;
  cases.reserve(static_cast<std::size_t>(n));
  Plat_Map_Ahead(cases.data(), static_cast<std::size_t>(n) * sizeof(Dst_Case_Check));
  cases.resize(static_cast<std::size_t>(n));
  bool loaded = false;
  {
    // The trials are the checks' alone: what the records do not share is
    // given back before the report takes memory of its own.
    Trial_Perimeters trials;
    for (int i = 0; i < n; ++i) {
      if (Round_To_Decimals(loads->rows[i].v_ed, 2) > 0.0) {
        loaded = true;
        if (!pass.search) {
          Check_Load_Case(&cases[i], in, loads, i, pass.distance, pass.depth, &trials);
        } else if (!Search_Case(&cases[i], in, loads, i, pass.depth, &trials)) {
          Msg_Progress_Step(run->progress);
          break;
        }
      }
      Msg_Progress_Step(run->progress);
    }
  }

  if (!loaded) {
    Dst_Write_Line(out, "%s",
                   "Aus der Stütze werden keine Durchstanzlasten eingeleitet. Nachweis "
                   "entfällt."_cp);
    Oli_Advance_Lines(out, 1.0);
    run->ended = true;
    return;
  }

  // Openings that leave almost nothing of a perimeter: no stress is shown.
  for (const Dst_Case_Check& c : cases)
    if (c.perimeter && Dst_EC_Perimeter_Cut_Away(in, c.perimeter.get(), out ? 2 : -1)) {
      run->status = DST_EC2_PERIMETER_CUT_AWAY;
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
    Dst_Check_Perimeter_In_Footing(out, RS_LAYER_CRITICAL, in, pass.distance, pass.depth);
    Dst_Draw_Perimeters_With_Legend(out, in);
    run->status = -3;
    run->ended = true;
    return;
  }
  Dst_Case_Check chosen = Copy_Check(cases[gov]);
  run->governing = gov;
  run->utilisation = best;
  if (run->first_exceeds < 0) run->first_exceeds = chosen.resistance.exceeds_v_rd_c;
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
                             gov, cases.data());
    // The resistance of each case is the one its check computed at the pass's depth.
    Dst_Check_Punching_All_Cases(out, pass.level, in, perimeters.data(), n, loads, v_ed.data(),
                                 nullptr, cases.data(), pass.depth);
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

bool Has_Haunch(const Dst_Input_Record* in) {
  return in->slab_kind == DST_SLAB_FLAT && in->haunch_kind != 0 &&
         Round_To_Decimals(in->haunch_length - 0.01, 2) > 0.0 &&
         Round_To_Decimals(in->haunch_value - 0.01, 2) > 0.0;
}

// The note on the minimum slab thickness for punching reinforcement.
void Minimum_Thickness_Note(FILE* out, const Dst_Input_Record* in) {
  const bool stirrups = Dst_Is_Stirrup(in) != 0;
  const double minimum = stirrups ? kStirrupMinThickness : kBentUpMinThickness;
  if (!(Round_To_Decimals(in->slab_thickness - minimum, 3) < 0.0)) return;
  const int cited = out ? Oli_Add_Literature(Dst_Literature_EC2_NA()) : 0;
  Dst_Write_Line(out, "%s", "╬bHinweis:"_cp);
  if (stirrups) {
    Dst_Write_Line(out,
                   "╬uNach [%d], NCI zu 9.3.2 (1), beträgt die Mindestdicke der Platte für die "
                   "Ausführung    "_cp,
                   cited);
    Dst_Write_Line(out,
                   "╬uvon Bügelbewehrung %.0f cm. Die vorhanden Plattendicke beträgt aber nur "
                   "%.1f cm < %.0f cm !"_cp,
                   minimum * 100.0, in->slab_thickness * 100.0, minimum * 100.0);
  } else {
    Dst_Write_Line(out,
                   "╬uNach [%d], NCI zu 9.3.2 (1), beträgt die Mindestdicke der Platte für die "
                   "Ausführung von   "_cp,
                   cited);
    Dst_Write_Line(out,
                   "╬uaufgebogener Bewehrung %.0f cm. Die vorhanden Plattendicke beträgt aber nur "
                   "%.1f cm < %.0f cm !"_cp,
                   minimum * 100.0, in->slab_thickness * 100.0, minimum * 100.0);
  }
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
                        "Nachweis gegen Durchstanzen ausserhalb der Verstärkung (extern)"_cp);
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
      Dst_Notice_Edge_Eccentricity(in->column_b + widen, in->column_h + widen, in, run->loads);
    }
  };

  if (Has_Haunch(in)) {
    ps.haunch_mode = 1;
    Oli_Write_Heading(out, run->level, "%s",
                      "Nachweis gegen Durchstanzen innerhalb der Verstärkung (intern)"_cp);
    const int level = run->level + 1;
    const double l_h = in->haunch_length, h_h = in->haunch_value;
    const double k_h = na.haunch_ratio_limit;
    const double d_h = d + h_h;
    double inner_distance = -1.0;
    if (Round_To_Decimals(l_h - k_h * h_h, 2) < 0.0) {
      Dst_Write_Line(out,
                     "l╬\\H╬r = %.1f cm < %.1f cm = %.1f╬/.╬rh╬\\H╬r ê Nachweis nicht "
                     "erforderlich."_cp,
                     l_h * 100.0, k_h * h_h * 100.0, k_h);
    } else if (Round_To_Decimals(l_h - 2.0 * h_h, 2) < 0.0) {
      Dst_Write_Line(out,
                     "%.1f╬/.╬rh╬\\H╬r = %.1f cm %s l╬\\H╬r = %.1f cm < 2╬/.╬rh╬\\H╬r = %.1f cm"_cp,
                     k_h, k_h * h_h * 100.0, Shown_Relation(k_h * h_h, l_h, false), l_h * 100.0,
                     2.0 * h_h * 100.0);
      Oli_Advance_Lines(out, 0.2);
      const int cited = out ? Oli_Add_Literature(Dst_Literature_EC2_NA()) : 0;
      Dst_Write_Line(out,
                     "ê nach [%d], NCI zu 6.4.2 (8), Nachweis im Abstand 1.5╬/.╬r(d+h╬\\H╬r) "
                     "erforderlich."_cp,
                     cited);
      ps.long_haunch = 1;
      inner_distance = 1.5 * d_h;
    } else {
      Dst_Write_Line(out,
                     "l╬\\H╬r = %.1f cm %s 2╬/.╬rh╬\\H╬r = %.1f cm ê Nachweis im Abstand "
                     "2╬/.╬r(d+h╬\\H╬r) erforderlich."_cp,
                     l_h * 100.0, Shown_Relation(l_h, 2.0 * h_h, true), 2.0 * h_h * 100.0);
      inner_distance = 2.0 * d_h;
    }
    if (inner_distance > 0.0) {
      start_pass(true, false);
      Run_Pass(run, Pass{level, d_h, inner_distance, false});
      if (run->ended) return;
    }
    start_pass(false, true);
    Run_Pass(run, Pass{level, d, 2.0 * d, false});
    return;
  }

  Pass pass{run->level, d, 2.0 * d, false};
  if (Rests_On_Soil(in)) {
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

void Dst_Check_Load_Case(Dst_Case_Check* check, const Dst_Input_Record* input,
                         const Dst_Load_List* loads, int case_index, double a, double d) {
  if (check) Check_Load_Case(check, input, loads, case_index, a, d, nullptr);
}

void Dst_Search_Load_Cases(std::vector<Dst_Case_Check>* checks, const Dst_Input_Record* input,
                           const Dst_Load_List* loads, double d) {
  if (!checks) return;
  checks->clear();
  if (!input || !loads) return;
  checks->resize(static_cast<std::size_t>(loads->count()));
  Trial_Perimeters trials;
  for (int i = 0; i < loads->count(); ++i)
    if (!Search_Case(&(*checks)[static_cast<std::size_t>(i)], input, loads, i, d, &trials))
      Dst_Init_Case_Check(&(*checks)[static_cast<std::size_t>(i)]);
}

void Dst_Notice_Edge_Eccentricity(double b, double h, const Dst_Input_Record* input,
                                  const Dst_Load_List* loads) {
  Dst_Notice_Switches& sw = Dst_Get_Notice_Switches();
  if (!input || !loads || !sw.switch_1) return;
  if (!Dst_Get_NA_Params().beta_eccentricity_notice || input->beta_mode != 0) return;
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
              {"Für Randstützen mit Ausmitten e/c ‗ 1.2 ist die Awendung von Bild 6.21 nicht"_cp,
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
  if (governing) *governing = -1;
  if (utilisation) *utilisation = -1.0;
  if (!input || !loads) return 0;

  Dst_Reset_Shear_Regions();
  const int strip = Oli_Get_Strip_Zeros();
  Oli_Set_Strip_Zeros(1);
  Dst_Set_Norm_Choice(DST_NORM_EC2);
  Dst_Reset_EC_Pass_State();

  Run run;
  run.out = stream;
  run.level = level;
  run.progress = progress;
  run.in = input;
  run.loads = loads;
  Run_Passes(&run);

  if (!run.ended) {
    if (run.first_exceeds > 0) Minimum_Thickness_Note(stream, input);
    if (stream && run.status == 0 && run.chosen.perimeter) {
      if (input->min_reinforcement)
        Dst_Print_Min_Moment_Reinforcement(stream, level, input, run.chosen.perimeter.get(),
                                           loads);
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

double Dst_Max_Bar_Spacing(double h) {
  // NA 9.3.1.1(3): 150 mm up to h = 150 mm, 250 mm from h = 250 mm, linear
  // between (so s_max = h there).
  return std::clamp(h, 0.15, 0.25);
}

Dst_Additional_Bars Dst_Choose_Additional_Bars(double area, int input_index, double h) {
  Dst_Additional_Bars bars;
  if (input_index < 0 || input_index >= BEW_DIAMETER_COUNT || !(area > 0.0)) return bars;
  const double s_max = Dst_Max_Bar_Spacing(h);
  constexpr double kSlack = 1e-9;
  const auto spacing = [&](int i) { return Bew_Calc_Bar_Spacing(area, Bew_Diameter_Table[i]); };
  const auto buildable = [&](double s) {
    return s >= DST_MIN_BAR_SPACING - kSlack && s <= s_max + kSlack;
  };
  bars.fits = true;
  // The widest buildable spacing: the fewest bars beside the existing ones
  // of the layer, whose clear spacing (DIN EN 1992-1-1, 8.2(2)) they narrow.
  for (int i = 0; i < BEW_DIAMETER_COUNT; ++i) {
    const double s = spacing(i);
    if (buildable(s) && s > bars.spacing) {
      bars.index = i;
      bars.spacing = s;
    }
  }
  if (bars.index >= 0) return bars;
  // No bar gives a buildable spacing.
  const double s0 = spacing(input_index);
  if (s0 < DST_MIN_BAR_SPACING) {
    // Too close: the next larger bars.
    for (int i = input_index + 1; i < BEW_DIAMETER_COUNT; ++i) {
      const double s = spacing(i);
      if (s < DST_MIN_BAR_SPACING - kSlack) continue;
      bars.index = i;
      bars.capped = s > s_max + kSlack;
      bars.spacing = std::min(s, s_max);
      return bars;
    }
    bars.fits = false;
    bars.index = BEW_DIAMETER_COUNT - 1;
    return bars;
  }
  // Too wide for every bar: the input bar at s_max.
  bars.index = input_index;
  bars.spacing = s_max;
  bars.capped = true;
  return bars;
}

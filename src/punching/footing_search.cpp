// The perimeter search of ground slabs and footings (6.4.4(2): the control
// perimeter within 2d of the loaded area that gives the largest
// utilisation): 20 distances from 2d down to 0.1d, then 20 in steps of
// 0.005d below the best start, each load case at its own distance.
//
// On a single footing the perimeters beyond the footing's edge are not
// checked, and the utilisation of a footing (v_Rd,c raised by 2d/a) often
// grows up to that edge. Where a coarse distance leaves the footing and the
// next smaller one stays on it, the coarse stage tries in its place the
// largest distance between them still on the footing (the footing's edge,
// found by bisection on the search's own test, Dst_Perimeter_In_Footing);
// where even 0.1d leaves it, the edge below 0.1d, down to 0.005d, the least
// distance the search ever tried. The fine stage below an edge starts at the
// edge itself. The edges depend on the input and d alone: they are found
// once per pass.
//
// The perimeter search of a footing tries the same 40 distances for every
// load case: a pass builds each trial perimeter once (Dst_Pass_Perimeters) and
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
// The search takes beta, v_Ed,crit, the moment rule of beta and the carrying
// capacity from the functions the general check calls (beta.h,
// case_check.h), with the per-perimeter values worked out once and passed
// in, so that a trial gives the bits of the general check.
#include "punching/footing_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/rounding.h"
#include "frame/na_params.h"
#include "punching/beta.h"
#include "punching/ec_driver.h"
#include "punching/footing_search_key.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"
#include "punching/recent_results.h"
#include "punching/resistance.h"
#include "punching/soil_deduction.h"
#include "punching/workspace.h"

namespace {

constexpr int kSearchSteps = 20;        // distances of each search stage
constexpr double kCoarseStep = 0.1;     // times d
constexpr double kFineStep = 0.005;     // times d
// The footing's edge between a coarse distance on the footing and the next
// one off it: bisected to within kEdgeTolerance d, and tried where it lies
// more than kEdgeApart d beyond the distance on the footing (closer, that
// distance is the edge). Below 0.1d the edge is looked for down to
// kLeastDistance d, the least distance of the fine stage below 0.1d.
constexpr double kEdgeTolerance = 1e-6;   // times d
constexpr double kEdgeApart = 1e-4;       // times d
constexpr double kLeastDistance = 0.005;  // times d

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
  bool notch = false;       // cut at a notch's sides (Rs_Contour::notch_cut): W1 for beta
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
  // The whole resistance at v_Ed = 0: the chosen trial's record takes it
  // where v_Rd,c carries its v_Ed.
  Dst_Punching_Result at_rest = Dst_Preset_Punching_Result();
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
  bool notch[kLanes] = {};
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
// pass and shared by the records of every case that has it. The search's
// perimeters are kept with their terms, one per slot and variant (two slots
// never have the same distance but for the first fine one, which is its
// coarse start's slot); the few asked for otherwise (the pass's one
// distance, a general check) in a short list.
//
// The trials are bound to what they were made from besides variant, a and
// d: the fields of the input record (its arrays' contents with them), of the
// pass state and of the annex parameters (footing_search_key.h). Asked with any of
// them changed, in place or for another record, they drop everything kept
// and start anew, so a trial of one input is never taken for another.
}  // namespace

struct Dst_Pass_Perimeters {
  Dst_Workspace* ws = nullptr;  // the run's (may be null)
  // The key of the trials (footing_search_key.h): copies of the records
  // they were made from (null: none yet).
  struct Key {
    Dst_Input_Record input;
    Dst_EC_Pass_State pass;
    Dst_NA_Params annex;
  };
  std::unique_ptr<Key> bound;
  bool searching = false;  // a search under way, bound at its start
  bool held = false;       // bound for the load cases of a pass (Dst_Hold_Pass_Perimeters)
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
  bool slots_set = false;  // the index holds a slot per trial for d_slots
  double d_slots = -1.0;
  bool w1 = true, polygon = true;
  bool keep_points = true;  // the polygon's points of every trial (a list of more cases)
  // A search meets few of the slots: the terms are kept in the order met,
  // in blocks that stay in place, found by slot through a small index.
  static constexpr unsigned kBlock = 8;
  std::vector<std::unique_ptr<Trial_Terms[]>> blocks;
  int met = 0;
  std::vector<std::uint16_t> index[2];  // by slot: 1 + the place in the order met, 0 not yet met
  // The coarse distances for d_slots (2d - j 0.1d, or the footing's edge in
  // the place of a distance off the footing above one on it) and the fine
  // stage's step below each (times d: 0.005, less below an edge under 0.1d),
  // set with the slots (Place_Coarse_Distances).
  bool coarse_set = false;
  double coarse[kSearchSteps] = {};
  double fine_step[kSearchSteps] = {};
  // The stages side by side for the cases of a list: the coarse one, then
  // the fine one of each coarse start.
  std::unique_ptr<Trial_Lanes> lanes[1 + kSearchSteps];
  Trial_Terms scratch;  // of a distance outside the slots
  std::vector<double> points;  // a polygon's points on their way into a trial's terms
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

namespace {

static_assert(2 * kTrialSlots < 0xFFFF, "the index of the terms holds 16 bits");

// The trials for the input: kept while the input is the one they were made
// from, else dropped and bound to this one. A search binds them at its start
// and holds them to the end.
bool Bound_To(const Dst_Pass_Perimeters* trials, const Dst_Input_Record* in) {
  return trials->bound && Key_Same(trials->bound->input, *in) &&
         Key_Same(trials->bound->pass, Dst_Get_EC_Pass_State()) &&
         Key_Same(trials->bound->annex, Dst_Get_NA_Params());
}

void Bind(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in) {
  if (trials->searching) return;
  if (trials->held) {
    assert(Bound_To(trials, in) && "the input of held trials changed");
    return;
  }
  if (Bound_To(trials, in)) return;
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  Dst_Workspace* ws = trials->ws;
  std::unique_ptr<Dst_Pass_Perimeters::Key> key = std::move(trials->bound);
  *trials = Dst_Pass_Perimeters{};
  trials->ws = ws;
  if (key) {
    key->input = *in;
    key->pass = ps;
    key->annex = na;
  } else {
    key.reset(new Dst_Pass_Perimeters::Key{*in, ps, na});
  }
  trials->bound = std::move(key);
}

// The perimeter of the pass at a and d into *out; false when there is none
// or it leaves the footing.
bool Pass_Perimeter_Into(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in, int variant,
                         double a, double d, Rs_Contour* out) {
  if (!Dst_Build_Perimeter_Into(out, in, variant, a, d, trials->ws)) return false;
  if (in->slab_kind != DST_SLAB_FOOTING) return true;
  if (!trials->edges_known) {
    Dst_Calc_Edge_Distances(in, &trials->edge_smallest, &trials->edge_largest, trials->ws);
    trials->edges_known = true;
  }
  return Dst_Perimeter_In_Footing(in, out, trials->edge_smallest, trials->edge_largest,
                                  trials->ws) == 0;
}

// The same as a contour of its own (null for none).
std::unique_ptr<Rs_Contour> Pass_Perimeter(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in,
                                           int variant, double a, double d) {
  auto built = std::make_unique<Rs_Contour>();
  if (!Pass_Perimeter_Into(trials, in, variant, a, d, built.get())) return nullptr;
  return built;
}

// A perimeter of the pass asked for outside the search's slots, built once.
const std::shared_ptr<const Rs_Contour>& Kept_Perimeter(Dst_Pass_Perimeters* trials,
                                                        const Dst_Input_Record* in, int variant,
                                                        double a, double d) {
  const std::array<std::uint64_t, 3> key = {static_cast<std::uint64_t>(variant),
                                            std::bit_cast<std::uint64_t>(a),
                                            std::bit_cast<std::uint64_t>(d)};
  for (const Dst_Pass_Perimeters::Other& o : trials->others)
    if (o.key == key) return o.perimeter;
  trials->others.push_back({key, Pass_Perimeter(trials, in, variant, a, d)});
  const std::shared_ptr<const Rs_Contour>& p = trials->others.back().perimeter;
  // Its centroid, W1 and polygon once, for every case that shares it.
  Rs_Prepare_Props(p.get());
  return p;
}


// What the search of one load case needs of the case besides a trial's
// terms, worked out once per case.
struct Search_Terms {
  const Dst_Load_Case* lc = nullptr;
  Dst_Case_Soil soil;
  bool soil_rests = false;  // ground slab or footing
  double soil_factor = 1.0;
  int beta_mode = DST_BETA_CONSTANT;  // DST_BETA_EXACT: from the moments; else beta_fixed
  double beta_fixed = 0.0;
  double beta_min = 0.0;
  bool reduced_force = false;  // beta from V_Ed,red
  int situation = 0;
  double sigma_cp = 0.0;
};

Search_Terms Search_Terms_Of(const Dst_Input_Record* in, const Dst_Load_List* loads, int i,
                             Dst_Workspace* ws) {
  Search_Terms c;
  c.lc = &loads->rows[i];
  c.soil = Dst_Prepare_Case_Soil(in, i, loads, ws);
  c.soil_rests = Dst_Rests_On_Soil(in);
  c.soil_factor = Dst_Get_EC_Pass_State().soil_factor;
  c.beta_mode = Dst_Beta_Mode_Of(in);
  if (c.beta_mode == DST_BETA_USER)
    c.beta_fixed = in->beta_value;
  else if (c.beta_mode != DST_BETA_EXACT)
    c.beta_fixed = Dst_Beta_Bild_6_21(nullptr, in->column_kind, in->column_position);
  c.beta_min = Dst_Get_NA_Params().beta_min;
  c.reduced_force = in->beta_switch_2 != 0;
  c.situation = Dst_Situation_Of(*c.lc);
  c.sigma_cp = Dst_Sigma_Cp(*c.lc);
  return c;
}

// k of Table 6.1 in x and y for the loaded area of a trial: the trials share
// one, kept with the bits of its points.
void K_Factors_Of(Dst_Pass_Perimeters* trials, const Rs_Contour* p, double* k_x, double* k_y) {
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
void Work_Out_Terms(Trial_Terms* t, Dst_Pass_Perimeters* trials, const Dst_Input_Record* in,
                    const Search_Terms& c, int variant, double a, double d);

[[gnu::always_inline]] inline Trial_Terms& Terms_Of(Dst_Pass_Perimeters* trials,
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

void Work_Out_Terms(Trial_Terms* t, Dst_Pass_Perimeters* trials, const Dst_Input_Record* in,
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
  std::vector<double>& points = trials->points;
  std::vector<double>* into = !trials->polygon ? nullptr : trials->keep_points ? &t->polygon : &points;
  // A trial cut at a notch takes W1 under every beta mode.
  t->notch = p->notch_cut != 0;
  if (trials->w1 || t->notch)
    t->n = Rs_Calc_W1_Polygon(p, &t->w_x, &t->w_y, &t->dx, &t->dy, into, &t->moments);
  else if (into)
    t->n = Rs_Calc_W1_Polygon(p, nullptr, nullptr, nullptr, nullptr, into, &t->moments);
  // Beside a notch the constant beta takes the shift from the position's
  // perimeter (Dst_Calc_Beta_All_Cases).
  if (t->notch && c.beta_mode != DST_BETA_EXACT) {
    t->dx -= p->plain_dx;
    t->dy -= p->plain_dy;
  }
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
const Rs_Contour* Probe_Of(Dst_Pass_Perimeters* trials, const Trial_Terms& t) {
  if (t.own) return t.own.get();
  trials->probe.distance = t.distance;
  trials->probe.effective_length = t.u;
  return &trials->probe;
}

// The whole contour of a trial that a case chooses (null when a build
// should not give it again).
const std::shared_ptr<const Rs_Contour>& Whole_Perimeter(Dst_Pass_Perimeters* trials,
                                                         const Dst_Input_Record* in,
                                                         Trial_Terms* t) {
  if (!t->whole) t->whole = Pass_Perimeter(trials, in, t->variant, t->a, t->d);
  return t->whole;
}

// The points of a trial's polygon, worked out again from its whole contour
// when a case first reads them (its moments are the trial's already).
[[gnu::noinline, gnu::cold]] void Points_Of(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in, Trial_Terms* t,
               const double** x, const double** y) {
  if (!t->x) {
    const std::shared_ptr<const Rs_Contour>& whole = Whole_Perimeter(trials, in, t);
    Rs_Polygon_Moments moments;
    Rs_Calc_W1_Polygon(whole.get(), nullptr, nullptr, nullptr, nullptr, &trials->points,
                       &moments);
    Keep_Points(t, trials->points.data());
  }
  *x = t->x;
  *y = t->y;
}

// The largest distance in [on, off) whose perimeter stays on the footing,
// on's does and off's does not: bisected to within kEdgeTolerance d on the
// test the trials take (Pass_Perimeter_Into).
double Footing_Edge(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in, double on, double off,
                    double d) {
  const double tolerance = kEdgeTolerance * d;
  while (off - on > tolerance) {
    const double mid = 0.5 * (on + off);
    if (mid <= on || mid >= off) break;
    if (Pass_Perimeter_Into(trials, in, DST_WITH_EDGES, mid, d, &trials->built))
      on = mid;
    else
      off = mid;
  }
  return on;
}

// The coarse distances of the pass at depth d and the fine stage's step
// below each. On a footing each coarse distance whose trial leaves it while
// the next smaller one stays on it gives its slot to the footing's edge
// between them, so that the edge is tried like any coarse distance; where
// 0.1d leaves it, the edge below 0.1d (when 0.005d stays on it), whose fine
// stage then steps an edge's twentieth. A ground slab, or a footing whose
// edge lies beyond 2d, keeps the 20 distances.
void Place_Coarse_Distances(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in,
                            const Search_Terms& c, double d) {
  trials->coarse_set = true;
  for (int j = 0; j < kSearchSteps; ++j) {
    trials->coarse[j] = 2.0 * d - j * kCoarseStep * d;
    trials->fine_step[j] = kFineStep;
  }
  if (in->slab_kind != DST_SLAB_FOOTING || !(d > 0.0)) return;
  bool on[kSearchSteps];
  for (int j = 0; j < kSearchSteps; ++j)
    on[j] = Terms_Of(trials, in, c, DST_WITH_EDGES, j, trials->coarse[j], d).exists;
  for (int j = 0; j < kSearchSteps; ++j) {
    if (on[j]) continue;
    double below, edge;
    if (j + 1 < kSearchSteps) {
      if (!on[j + 1]) continue;
      below = trials->coarse[j + 1];
      edge = Footing_Edge(trials, in, below, trials->coarse[j], d);
      if (edge - below <= kEdgeApart * d) continue;  // the trial below is the edge
    } else {
      below = kLeastDistance * d;
      if (!Pass_Perimeter_Into(trials, in, DST_WITH_EDGES, below, d, &trials->built)) continue;
      edge = Footing_Edge(trials, in, below, trials->coarse[j], d);
    }
    trials->coarse[j] = edge;
    trials->fine_step[j] = std::min(kFineStep, edge / d / kSearchSteps);
    // The slot's terms are the edge's from now on (those of the distance
    // off the footing were of no perimeter; its variant without the free
    // edges was never asked for).
    Work_Out_Terms(&trials->At(trials->index[0][static_cast<std::size_t>(j)] - 1), trials, in, c,
                   DST_WITH_EDGES, edge, d);
    assert(trials->index[1][static_cast<std::size_t>(j)] == 0);
  }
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
void Resistance_For(Dst_Pass_Perimeters* trials, Trial_Terms& t, const Search_Terms& c,
                    const Dst_Input_Record* in, double d) {
  const std::uint64_t sigma = std::bit_cast<std::uint64_t>(c.sigma_cp);
  if (t.situation == c.situation && t.sigma_cp == sigma) return;
  t.at_rest = Dst_Calc_Punching_Resistance(nullptr, in, d, Probe_Of(trials, t), 0.0, c.situation,
                                           c.sigma_cp, trials->ws);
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
// the share of the shear regions, v_Rd,c and whether a notch cuts it).
[[gnu::always_inline]] inline double Utilisation_Of(const Search_Terms& c, const Case_Forces& f,
                                                    double dv, double u, double ud, double w_x,
                                                    double w_y, double dx, double dy,
                                                    double k_x_trial, double k_y_trial,
                                                    double share, double v_rd_c, bool notch,
                                                    double* beta_out, double* v_crit_out) {
  const double v_red = f.v_ed - c.soil_factor * dv;
  double beta = c.beta_fixed;
  if (c.beta_mode == DST_BETA_EXACT) {
    const double m_x = f.m_ed_x - dy * f.v_ed;
    const double m_y = f.m_ed_y - dx * f.v_ed;
    const bool moments = Dst_Moment_Counts(m_x) || Dst_Moment_Counts(m_y);
    const double k_x = moments ? k_x_trial : 0.0, k_y = moments ? k_y_trial : 0.0;
    const double force = c.reduced_force ? v_red : f.v_ed;
    beta = Dst_Beta_From_Moments(k_x, k_y, m_x, m_y, force, u, w_x, w_y, c.beta_min);
  } else if (notch && Dst_Beta_Notch_Floors(c.beta_mode)) {
    const double m_x = f.m_ed_x - dy * f.v_ed;
    const double m_y = f.m_ed_y - dx * f.v_ed;
    const double force = c.reduced_force ? v_red : f.v_ed;
    beta =
        std::max(beta, Dst_Beta_Of_Notch_Cut(k_x_trial, k_y_trial, m_x, m_y, force, u, w_x, w_y));
  }
  double v_crit = Dst_V_Ed_Crit(beta, v_red, share, ud);
  if (v_crit < 0.0) v_crit = 0.0;
  *beta_out = beta;
  *v_crit_out = v_crit;
  return v_rd_c > 0.0 ? v_crit / v_rd_c : 1e100;
}

// Check_Variant from the trial's terms and the case's: the same steps in the
// same order as beta, the resistance and the soil deduction take them,
// without a record. false: take the general check.
[[gnu::always_inline]] inline bool Quick_Variant(Dst_Pass_Perimeters* trials, Trial_Terms& t,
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
  if (c.soil.kind != DST_SLAB_FLAT) {
    const double* x = t.x;
    const double* y = t.y;
    if (!x && Dst_Case_Soil_Reads_Points(c.soil, t.n, t.moments)) Points_Of(trials, in, &t, &x, &y);
    dv = Dst_Case_Soil_Deduction(c.soil, t.n, x, y, &t.moments, t.area, nullptr);
  }
  Resistance_For(trials, t, c, in, d);
  q->utilisation =
      Utilisation_Of(c, {lc.v_ed, lc.m_ed_x, lc.m_ed_y}, dv, t.u, t.ud, t.w_x, t.w_y, t.dx, t.dy,
                     t.k_x, t.k_y, t.share, t.v_rd_c, t.notch, &q->beta, &q->v_crit);
  q->deduction = c.soil_rests ? dv : 0.0;
  if (!capacity) return true;
  q->capacity = Dst_Carrying_Capacity(lc.v_ed, Dst_V_Rd_C_Force(d, t.v_rd_c, t.u), c.soil_factor,
                                      q->deduction, a, d);
  return true;
}

// A trial the terms cannot take (no distance or depth): the general check.
[[gnu::noinline, gnu::cold]] Quick_Result General_Check(Dst_Pass_Perimeters* trials,
                                                        const Dst_Input_Record* in,
                                                        const Dst_Load_List* loads, int i,
                                                        double a, double d) {
  Dst_Case_Check check;
  Dst_Check_Load_Case(&check, in, loads, i, a, d, trials);
  Quick_Result q;
  q.general = true;
  q.utilisation = check.resistance.utilisation;
  q.capacity = check.carrying_capacity;
  q.exists = check.perimeter != nullptr;
  return q;
}

// Dst_Check_Load_Case as the search needs it at distance a (slot of the pass);
// the carrying capacity only when asked for (else 0 unless from the general check).
[[gnu::always_inline]] inline Quick_Result Quick_Check(Dst_Pass_Perimeters* trials,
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
Trial_Lanes& Lanes_Of(Dst_Pass_Perimeters* trials, const Dst_Input_Record* in, const Search_Terms& c,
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
    l.notch[j] = t.notch;
    l.p_area[j] = t.moments.area, l.s_x[j] = t.moments.s_x, l.s_y[j] = t.moments.s_y;
    l.x_min[j] = t.moments.x_min, l.x_max[j] = t.moments.x_max;
    l.y_min[j] = t.moments.y_min, l.y_max[j] = t.moments.y_max;
  }
  return l;
}

// Quick_Check's utilisations (without the carrying capacity) at the trials
// of a stage for one case (d > 0): the trials the lanes take in one loop,
// the others through Quick_Check. util, cap and has as the search keeps them.
void Lane_Utilisations(Dst_Pass_Perimeters* trials, Trial_Lanes& l, const Dst_Input_Record* in,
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
  const bool footing = soil.kind == DST_SLAB_FOOTING && soil.plane_status == 0;
  const bool ground = soil.kind == DST_SLAB_GROUND;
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
    out[j] =
        Utilisation_Of(k, f, dv, l.u[j], l.ud[j], l.w_x[j], l.w_y[j], l.dx[j], l.dy[j], l.k_x[j],
                       l.k_y[j], l.share[j], l.v_rd_c[j], l.notch[j], &beta, &v_crit);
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

}  // namespace

void Dst_Pass_Perimeters_Deleter::operator()(Dst_Pass_Perimeters* p) const {
  delete p;
}

Dst_Pass_Perimeters_Owner Dst_New_Pass_Perimeters(Dst_Workspace* ws) {
  Dst_Pass_Perimeters_Owner trials(new Dst_Pass_Perimeters);
  trials->ws = ws;
  return trials;
}

void Dst_Hold_Pass_Perimeters(Dst_Pass_Perimeters* pass, const Dst_Input_Record* input) {
  if (!pass || !input) return;
  pass->held = false;
  Bind(pass, input);
  pass->held = true;
}

Dst_Workspace* Dst_Pass_Workspace(const Dst_Pass_Perimeters* pass) {
  return pass ? pass->ws : nullptr;
}

std::shared_ptr<const Rs_Contour> Dst_Pass_Perimeter(Dst_Pass_Perimeters* trials,
                                                     const Dst_Input_Record* in, int variant,
                                                     double a, double d) {
  if (!trials) {
    std::unique_ptr<Rs_Contour> p = Dst_Build_Perimeter(in, variant, a, d, nullptr);
    if (!p || Leaves_Footing(in, p.get())) return nullptr;
    return p;
  }
  Bind(trials, in);
  return Kept_Perimeter(trials, in, variant, a, d);
}

bool Dst_Search_Case(Dst_Case_Check* result, const Dst_Input_Record* in,
                     const Dst_Load_List* loads, int i, double d, Dst_Pass_Perimeters* trials) {
  Bind(trials, in);
  struct Searching {
    Dst_Pass_Perimeters* trials;
    explicit Searching(Dst_Pass_Perimeters* t) : trials(t) { trials->searching = true; }
    ~Searching() { trials->searching = false; }
  } searching(trials);
  const Search_Terms c = Search_Terms_Of(in, loads, i, trials->ws);
  // The cases of a list take the same of the terms; a case that took other
  // terms would start them anew.
  const bool w1 = c.beta_mode == DST_BETA_EXACT, polygon = c.soil.kind == DST_SLAB_FOOTING;
  const bool keep_points = loads->count() > 1;
  if (!trials->slots_set ||
      std::bit_cast<std::uint64_t>(trials->d_slots) != std::bit_cast<std::uint64_t>(d) ||
      trials->w1 != w1 || trials->polygon != polygon || trials->keep_points != keep_points) {
    trials->slots_set = true;
    trials->d_slots = d;
    trials->w1 = w1;
    trials->polygon = polygon;
    trials->keep_points = keep_points;
    for (std::unique_ptr<Trial_Lanes>& l : trials->lanes) l.reset();
    trials->blocks.clear();
    trials->met = 0;
    for (int v = 0; v < 2; ++v) trials->index[v].assign(kTrialSlots, 0);
    trials->coarse_set = false;
  }
  if (!trials->coarse_set) Place_Coarse_Distances(trials, in, c, d);
  const double* coarse = trials->coarse;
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
    for (int j = 0; j < kSearchSteps; ++j) slots[j] = j;
    Trial_Lanes& l = Lanes_Of(trials, in, c, 0, slots, coarse, kSearchSteps, d);
    Lane_Utilisations(trials, l, in, loads, i, c, slots, coarse, d, util, cap, has);
  } else {
    for (int j = 0; j < kSearchSteps; ++j) {
      const Quick_Result q = Quick_Check(trials, in, loads, i, c, j, coarse[j], d, by_capacity);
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
  // (No start, s = -1, where no capacity compares: the distance 0.1d above 2d.)
  const double start = s >= 0 ? coarse[s] : 2.0 * d - s * kCoarseStep * d;
  const double step = s >= 0 ? trials->fine_step[s] : kFineStep;  // times d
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
      distances[j - 1] = start - j * step * d;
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
    const double a = start - j * step * d;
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
  const double a = start - chosen * step * d;
  const Quick_Result q = Quick_Check(trials, in, loads, i, c, slot(chosen), a, d, true);
  const std::shared_ptr<const Rs_Contour>* whole =
      q.general || !q.exists ? nullptr : &Whole_Perimeter(trials, in, q.terms);
  if (!whole || !*whole) {
    Dst_Check_Load_Case(result, in, loads, i, a, d, trials);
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
  if (!Dst_Resistance_Carried(t.at_rest, q.v_crit, &result->resistance))
    result->resistance =
        Dst_Calc_Punching_Resistance(nullptr, in, d, p, q.v_crit, c.situation, c.sigma_cp,
                                     trials->ws);
  result->soil_deduction = q.deduction;
  result->v_rd_c_force = d * result->resistance.v_rd_c * p->effective_length;
  result->carrying_capacity = q.capacity;
  result->perimeter = *whole;
  return true;
}

void Dst_Search_Load_Cases(std::vector<Dst_Case_Check>* checks, const Dst_Input_Record* input,
                           const Dst_Load_List* loads, double d) {
  if (!checks) return;
  checks->clear();
  if (!input || !loads) return;
  checks->resize(static_cast<std::size_t>(loads->count()));
  Dst_Workspace ws;
  const Dst_Pass_Perimeters_Owner trials = Dst_New_Pass_Perimeters(&ws);
  for (int i = 0; i < loads->count(); ++i)
    if (!Dst_Search_Case(&(*checks)[static_cast<std::size_t>(i)], input, loads, i, d, trials.get()))
      Dst_Init_Case_Check(&(*checks)[static_cast<std::size_t>(i)]);
}

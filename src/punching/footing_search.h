// The critical perimeter of ground slabs and footings, searched for each
// load case (6.4.4(2)): the trial perimeters of a pass, built once and
// shared by every load case and by the general check of the Eurocode driver
// (punching/ec_driver.h), and the search of one load case over them.
#pragma once

#include <memory>
#include <vector>

#include "frame/input_data.h"
#include "punching/case_check.h"
#include "punching/rundschnitt.h"

// The trial perimeters of one pass: a workspace the pass owns and hands to
// every check and search of its load cases. A perimeter depends on the
// variant, a and d alone while the input and the pass state stay as they
// are, so each is built once per pass; what a trial gives every load case
// (lengths, W1, k, the polygon for the soil, v_Rd,c per design situation)
// is kept with it. The trials are bound to the input record, the pass state
// and the annex parameters they were made from: asked with any of them
// changed (in place, or another record) they start anew. The checks and
// searches given the trials take the run's workspace (punching/workspace.h)
// from them.
struct Dst_Pass_Perimeters;
struct Dst_Workspace;
struct Dst_Pass_Perimeters_Deleter {
  void operator()(Dst_Pass_Perimeters* p) const;
};
using Dst_Pass_Perimeters_Owner = std::unique_ptr<Dst_Pass_Perimeters, Dst_Pass_Perimeters_Deleter>;
// ws: the run's workspace (may be null), which outlives the trials.
Dst_Pass_Perimeters_Owner Dst_New_Pass_Perimeters(Dst_Workspace* ws);
// The workspace the trials were given (null for none or no trials).
Dst_Workspace* Dst_Pass_Workspace(const Dst_Pass_Perimeters* pass);

// Binds the trials to the input, the pass state and the annex parameters
// for the load cases of one pass, which change none of them: the checks and
// searches given the trials then take them as bound without comparing the
// key (footing_search_key.h) at each case; a build with assertions still
// compares it. Held until the trials end.
void Dst_Hold_Pass_Perimeters(Dst_Pass_Perimeters* pass, const Dst_Input_Record* input);

// The perimeter of a check at distance a and depth d (variant DST_WITH_EDGES
// or DST_WITHOUT_EDGES): null when there is none or it leaves the footing.
// From the pass's perimeters when given (built once), else built anew.
std::shared_ptr<const Rs_Contour> Dst_Pass_Perimeter(Dst_Pass_Perimeters* pass,
                                                     const Dst_Input_Record* input, int variant,
                                                     double a, double d);

// The search of load case i: 20 distances from 2d down to 0.1d, then 20 in
// steps of 0.005d below the best start (chosen by utilisation, or by the
// carrying capacity under the second iteration switch). On a single footing
// a distance whose perimeter leaves the footing above one that stays on it
// gives its place to the largest distance between them still on it (the
// footing's edge, to within 1e-6 d; below 0.1d down to 0.005d), and the
// fine stage below that edge starts at it: the edge is tried like any
// coarse distance, once per pass for all cases. The trials compare
// utilisations and capacities alone; *result receives the record of the
// chosen distance as Dst_Check_Load_Case fills it. false when no distance
// gives a perimeter: the search over the cases stops. Reads the pass state.
bool Dst_Search_Case(Dst_Case_Check* result, const Dst_Input_Record* input,
                     const Dst_Load_List* loads, int i, double d, Dst_Pass_Perimeters* pass);

// The search of every load case as a pass of the driver runs it, the trial
// perimeters shared by all cases, in a workspace of its own. checks[i] receives the record of case i at
// its distance of largest utilisation (the presets when no distance gives a
// perimeter). Reads the pass state.
void Dst_Search_Load_Cases(std::vector<Dst_Case_Check>* checks, const Dst_Input_Record* input,
                           const Dst_Load_List* loads, double d);

// Serviceability dispatch and reinforcement totals: the guard that stops the
// phase after a failed ultimate-limit-state case, the base area per layer,
// crack control, fatigue, stress limitation and water-tightness with load
// combinations in this order (each handed the reinforcement the earlier ones
// left, each booking the difference it needs as its addition), and the total
// per layer.
//
// Booking of a failed driver:
// - a driver that reports its failure both by a negative area in the first
//   layer and by a positive status is booked like a negative area (its code
//   as the addition, the later verifications skipped with -5.0, the totals
//   -1.0 and status 1), so that the failure shows in the task; a positive
//   status without such an area is passed on unchanged.
#include <algorithm>

#include "material/design_factors.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"
#include "verify/nwcalc.h"

namespace {

constexpr double kEps = 1.1920929e-7;

enum Verification { kCrack, kFatigue, kStress, kTightness, kCount };

double* Addition(Stb_Verification_Record* t, int v) {
  switch (v) {
    case kCrack:
      return t->as_add_crack;
    case kFatigue:
      return t->as_add_fatigue;
    case kStress:
      return t->as_add_stress;
    default:
      return t->as_add_tightness;
  }
}

bool Switched_On(const Stb_Verification_Record* t, int v) {
  switch (v) {
    case kCrack:
      return t->crack_check != 0;
    case kFatigue:
      return t->fatigue_check != 0;
    case kStress:
      return t->stress_check != 0;
    default:
      return t->tightness_check != 0 && t->tightness_method == 1;
  }
}

// Step 1; true: the phase stops with status 1.
bool Guard(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  for (int i = 0; i < c.n; ++i) {
    const uint32_t a = c.res[i].flags_a;
    if (t->shear_check) {
      if (a & STB_A_SHEAR_FAILED) t->shear_max_asw[0] = t->shear_max_asw_fatigue = -1.0;
      if (a & STB_A_TORSION_FAILED)
        t->shear_max_asw[0] = t->shear_max_torsion = t->shear_max_combined[0] = -1.0;
    }
    if (!(a & (STB_A_RHO_MAX | STB_A_FAILED | STB_A_CAPACITY_LOW | STB_A_NO_CONVERGENCE))) continue;
    if (a & (STB_A_FAILED | 0x100u | STB_A_CAPACITY_LOW | STB_A_NO_CONVERGENCE)) {
      for (int k = 0; k < 4; ++k) t->as_required[k] = t->as_design[k] = -1.0;
    }
    for (int v = 0; v < kCount; ++v) {
      if (!Switched_On(t, v)) continue;
      double* add = Addition(t, v);
      for (int k = 0; k < 4; ++k) add[k] = -1.0;
    }
    if (t->fire_design) {
      for (int k = 0; k < 4; ++k) t->as_add_fire[k] = -1.0;
    }
    for (int k = 0; k < 4; ++k) t->as_total[k] = -1.0;
    t->as_sum = -1.0;
    return true;
  }
  return false;
}

// Runs one driver on the areas handed in; returns its status.
int Run_Driver(Stb_Core& c, int v, double* as, double* scratch) {
  Stb_Verification_Record* t = c.t;
  double (*crack)[4] = Stb_Crack_Areas();
  switch (v) {
    case kCrack:
      return Nwc_Calc_Rissnachweis(t, &t->crack_cases, c.expansion, c.layers, as, crack[1],
                                   crack[2], crack[3], scratch);
    case kFatigue:
      return Nwc_Calc_Ermuedung(t, &t->fatigue_cases, c.expansion, c.layers, as);
    case kStress:
      return Nwc_Calc_Spannungsnachweis(t, &t->stress_cases, c.expansion, c.layers, as, scratch);
    default:
      return Nwc_Calc_Dichtigkeit(t, &t->tightness_cases, c.expansion, c.layers, as);
  }
}

// Steps 4 to 7; returns a positive driver status or 0.
int Drivers(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  const int n = c.layers;
  double scratch[2] = {0.0, 0.0};
  double (*crack)[4] = Stb_Crack_Areas();
  for (int v = 0; v < kCount; ++v) {
    if (!Switched_On(t, v)) continue;
    double local[4] = {0.0, 0.0, 0.0, 0.0};
    double* as = v == kCrack ? crack[0] : v == kFatigue ? Stb_Fatigue_Areas() : local;
    for (int k = 0; k < 4; ++k) {
      as[k] = k < n ? t->as_required[k] : 0.0;
      for (int e = 0; e < v; ++e) {
        if (!Switched_On(t, e)) continue;
        const double* add = Addition(t, e);
        if (add[0] > -0.001 && k < n) as[k] += add[k];
      }
    }
    if (v == kCrack) {
      for (int j = 1; j < 4; ++j)
        for (int k = 0; k < 4; ++k) crack[j][k] = 0.0;
    }
    const int status = Run_Driver(c, v, as, scratch);
    double negative = 0.0;
    for (int k = 0; k < n && negative == 0.0; ++k)
      if (as[k] < 0.0) negative = as[k];
    if (status > 0 && !(negative < -0.1)) return status;
    double* add = Addition(t, v);
    if (negative < 0.0) {
      add[0] = negative;
      for (int later = v + 1; later < kCount; ++later) {
        if (Switched_On(t, later)) Addition(t, later)[0] = -5.0;
      }
      return 0;
    }
    for (int k = 0; k < n; ++k) {
      double d = as[k] - t->as_required[k];
      for (int e = 0; e < v; ++e) {
        if (Switched_On(t, e) && Addition(t, e)[0] > -0.001) d -= Addition(t, e)[k];
      }
      add[k] = d >= 0.001 ? d : 0.0;
      if (add[k] > 0.0) t->as_sum += add[k];
    }
  }
  return 0;
}

}  // namespace

int Stb_Core_Sls_Dispatch(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  if ((c.mode == 0 || c.mode == 1) && Guard(c)) return 1;
  // 2. Base area per layer.
  const double* given = Stb_Given_Layer_Areas();
  for (int k = 0; k < c.layers; ++k) {
    t->as_design[k] = t->as_required[k];
    if (t->as_required[k] > -kEps) {
      t->as_required[k] = std::max(t->as_required[k], given[k]);
      t->as_sum += t->as_required[k];
    }
  }
  // 3. Entry test.
  bool run = false;
  for (int v = 0; v < kCount; ++v) run = run || Switched_On(t, v);
  if (c.mode == 4 && c.partial && t->fatigue_check && t->fatigue_shear_check)
    t->shear_max_asw_fatigue = t->shear_max_asw[0] = t->asw_given;
  if (run) {
    if (c.partial) Stbmat_Apply_Design_Factors(&t->materials, 1.0, 1.0, 1);
    const int status = Drivers(c);
    if (c.partial) Stbmat_Restore_Set_Values(&t->materials);
    if (status > 0) return status;
  }
  // 8. Totals.
  int status = 0;
  for (int k = 0; k < c.layers; ++k) {
    const double parts[5] = {t->as_required[k], t->as_add_crack[k], t->as_add_fatigue[k],
                             t->as_add_stress[k], t->as_add_tightness[k]};
    bool failed = false;
    double sum = 0.0;
    for (double p : parts) {
      failed = failed || p <= -0.1;
      sum += p;
    }
    // A failure booked in the first layer fails every layer of its verification.
    for (int v = 0; v < kCount; ++v) failed = failed || Addition(t, v)[0] <= -0.1;
    t->as_total[k] = failed ? -1.0 : sum;
    if (failed) status = 1;
  }
  if (status) return 1;
  return c.mode == 0 ? -1 : 0;
}

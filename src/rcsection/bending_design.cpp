// Bending design entry: the modes (two layers, one law for both layers,
// ring), the corrections after the two-layer design, the design without the
// given bars, and the finish (concrete resultant, minimum reinforcement,
// tension resultant).
//
// What the entry guards:
// - A ring layout kept in the work area serves only the section it was laid
//   out for (same reference axis, radii, share and ring mode); another
//   section or mode is laid out anew even when it carries the laid-out bit.
// - The given-bar count of the result is that of the bar table (at most 50).
// - Mode 3 raises the share stored in the section by at least 0.005 per pass
//   even while it still rounds to no inner bar.
#include "rcsection/bending_design.h"

#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "rcsection/design_work.h"
#include "rcsection/ultimate_plane.h"

namespace {

// Each call clears the result, loads a working copy of the section into the module's work area,
// runs one mode on it and ends in Finish, which turns the code and the strain plane into final
// areas and depths. Finish reads the working copy and not the caller's section, so a mode must
// leave that copy matching the design it returns. The symmetric mode can fall back on the public
// two-layer entry, which reloads the same work area. The ring mode writes its layout and raised
// share back into the caller's section, and a later call starts from them.
bool Minimierung_Switch = false;  // two-layer design by the minimum-area search
bool Gamma_Switch = true;         // mode 1 by the design with a global factor

void Clear_Result(Stb_Bending_Design_Result* r) {
  r->eps_top = r->eps_bot = r->eps_layer1 = r->eps_layer2 = 0.0;
  r->z_concrete = r->z_tension = 0.0;
  r->area_layer1 = r->area_layer2 = r->area_total = 0.0;
  r->safety = 0.0;
  r->ring_share = 0.0;
  r->n_bars = 0;
  for (int i = 0; i < STB_MAX_BARS; ++i) r->bar_area[i] = r->bar_z[i] = 0.0;
  r->flags = 0;
}

// Ring share, given bars and flags keep what the mode left in them; -1 marks depths and areas that
// do not exist, while strains and safety go to 0.
void Failure_Values(Stb_Bending_Design_Result* r) {
  r->eps_top = r->eps_bot = r->eps_layer1 = r->eps_layer2 = 0.0;
  r->z_concrete = r->z_tension = -1.0;
  r->area_layer1 = r->area_layer2 = r->area_total = -1.0;
  r->safety = 0.0;
}

// Depth of the concrete resultant of the result's plane on the working copy.
double Concrete_Depth(const Stb_Bending_Design_Result* r) {
  const Stb_Section& s = Stb_Get_Design_Work().section;
  if (!(s.h > 0.0)) return 0.0;
  double F = 0.0, Mz = 0.0;
  Stb_Integriere_Beton(&s.concrete, Stb_Layer_Count(&s), s.z_top, s.z_bot, s.b_slope, s.b_zero,
                       r->eps_top, r->eps_bot, 0.0, s.h, &F, &Mz);
  // Without a concrete force there is no resultant to locate, and the 0 returned here also makes
  // Finish skip the minimum reinforcement.
  if (std::fabs(F) < 1e-5) return 0.0;
  return Mz / F;
}

// Finish of every mode for the code; min_mode is handed to the minimum step.
int Finish(int code, double N, double M, double gamma, int min_mode, bool ring,
           Stb_Bending_Design_Result* r) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  // Code 3 is positive but keeps the plane and areas it reached; it gets the concrete depth only,
  // with no minimum reinforcement and no new tension depth.
  if (code > 0 && code != 3) {
    Failure_Values(r);
    return code;
  }
  if (code == 3) {
    r->z_concrete = Concrete_Depth(r);
    return code;
  }
  r->z_concrete = Round_To_Decimals(Concrete_Depth(r), 5);
  int n = ring ? w.n_layers : 2;
  if (ring) {
    // Every ring bar gets the same area, inner or outer: a total of 0.0032 m² on 32 bars gives
    // 0.0001 m² each.
    for (int i = 0; i < n; ++i) w.area[i] = n > 0 ? r->area_total / n : 0.0;
  } else {
    w.area[0] = r->area_layer1;
    w.area[1] = r->area_layer2;
  }
  // The minimum step needs a concrete resultant below the top edge, a design ratio that does not
  // round to 0 at six decimals, and a load; with N and M both under 1e-5 it is skipped.
  if (r->z_concrete > 0.0 && Round_To_Decimals(w.section.rho_design, 6) > 0.0 &&
      (std::fabs(N) >= 1e-5 || std::fabs(M) >= 1e-5)) {
    int rc =
        Stb_Apply_Mindestbewehrung(&w.section, w.area, w.depth, 0, 1, n, N, M, min_mode, gamma, r);
    if (!ring) {
      r->area_layer1 = w.area[0];
      r->area_layer2 = w.area[1];
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += w.area[i];
    r->area_total = sum;
    // A failing minimum step does not discard the design: the areas stand and -4 still counts as
    // designed.
    if (rc != 0) code = -4;
  }
  r->z_tension =
      Stb_Calc_Zugkraftschwerpunkt(n, w.section.concrete, r->eps_top, r->eps_bot, w.section.h);
  // Replaces the rounded depth used for the test above by the unrounded one of the plane now in
  // the result.
  r->z_concrete = Concrete_Depth(r);
  return code;
}

int Two_Layer_Core(Stb_Bending_Design_Result* r, double N, double M, double gamma) {
  if (Minimierung_Switch) return Stb_Calc_Bewehrung_Minimierung(r, N, M, gamma);
  return Stb_Calc_Bewehrung_Zweilagig(r, N, M, gamma);
}

// Steps 2 to 4 of mode 0 and the finish, on the work area already filled.
int Design_Two_Layers(const Stb_Section* section, double N, double M, double gamma,
                      Stb_Bending_Design_Result* r) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  int code = Two_Layer_Core(r, N, M, gamma);
  bool finished_3 = false;
  // A negative area cannot be built, so its amount is moved to the other layer: 0.0012 and -0.0003
  // become 0.0015 and 0. The limiting plane of that one-sided section gives the factor q for a
  // second design.
  if (code <= 0 && (r->area_layer1 < -1e-6 || r->area_layer2 < -1e-6)) {
    double larger = std::max(r->area_layer1, r->area_layer2);
    double smaller = std::min(r->area_layer1, r->area_layer2);
    double areas[2] = {0.0, 0.0};
    areas[r->area_layer1 >= r->area_layer2 ? 0 : 1] = larger - smaller;
    double q = 0.0, et, eb;
    Stb_Calc_Grenzdehnungsebene(&w.section, areas, w.depth, 2, N, M, 0, &q, &et, &eb);
    code = 0;
    // The second design runs only if q is at least the safety already reached; otherwise the
    // negative area is still in the result and the next test turns the code into 1.
    if (r->safety <= q) code = Two_Layer_Core(r, N, M, q);
    // The corrected design must have one layer at most: two real areas, or one still below -1e-6,
    // count as failure.
    if (code <= 0 && ((r->area_layer1 > 1e-6 && r->area_layer2 > 1e-6) || r->area_layer1 < -1e-6 ||
                      r->area_layer2 < -1e-6)) {
      code = 1;
    } else if (code <= 0) {
      // A shortfall of up to 0.005 is accepted, so a required 1.75 passes at 1.745. With gamma
      // near 0 the requirement comes from the strain of layer 2.
      double required =
          std::fabs(gamma) > 1e-5 ? gamma - 0.005 : Stb_Gamma_By_Strain(r->eps_layer2) - 0.005;
      if (required > r->safety) {
        code = 3;
        finished_3 = Stb_Bar_Count(section) == 0;
      }
    }
  }
  int nb = Stb_Bar_Count(section);
  if (nb > 0 && !finished_3) {
    Stb_Bending_Design_Result& scratch = w.scratch;
    Stb_Bending_Design_Result first = *r;
    Clear_Result(&scratch);
    // The design is repeated as if the given bars were absent, into the scratch result so that the
    // first one survives the comparison. mirror_valid is cleared whenever this function changes
    // the bar count.
    w.section.n_bars = 0;
    w.mirror_valid = false;
    int code2 = Two_Layer_Core(&scratch, N, M, gamma);
    // Leaving the bars out wins if it needs less new area or if the design with them failed; a
    // failed second design is never taken.
    bool take = code2 <= 0 && (scratch.area_total < first.area_total || code > 0);
    if (take) {
      int first_code = code;
      *r = scratch;
      // -3 tells the caller that the design succeeded only without the given bars. The working
      // copy then keeps its bar count of 0, so Finish sees the same section as the design.
      code = code2 == 0 && first_code > 0 ? -3 : code2;
      for (int i = 0; i < nb; ++i) r->bar_area[i] = 0.0;
    } else {
      // The first design stands, so the bars go back into the working copy before Finish reads it.
      w.section.n_bars = section->n_bars;
      w.mirror_valid = false;
      for (int i = 0; i < nb; ++i) r->bar_area[i] = section->bar_area[i];
    }
    r->n_bars = nb;
    for (int i = 0; i < nb; ++i) r->bar_z[i] = section->bar_z[i];
  } else {
    r->n_bars = nb;
    for (int i = 0; i < nb; ++i) {
      r->bar_area[i] = section->bar_area[i];
      r->bar_z[i] = section->bar_z[i];
    }
  }
  return code;
}

int Mode_Symmetric(const Stb_Section* section, double N, double M, double gamma,
                   Stb_Bending_Design_Result* r) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  Stb_Work_Set_Two_Layers(section, true);
  w.section.n_bars = 0;
  int code = 1;
  if (Gamma_Switch) {
    code = Stb_Bemessung_Gamma(2, r, N, M, gamma);
    if (code == 0) return 0;
    // When the exact load finds no solution, the loads 1 % below and above are tried; N = 1000
    // gives 990 and 1010. Only if both succeed is their mean taken, field by field, as the answer.
    Stb_Bending_Design_Result low = *r, high = *r;
    int c1 = Stb_Bemessung_Gamma(2, &low, 0.99 * N, 0.99 * M, gamma);
    int c2 = Stb_Bemessung_Gamma(2, &high, 1.01 * N, 1.01 * M, gamma);
    if (c1 == 0 && c2 == 0) {
      double* a[10] = {&r->eps_top,    &r->eps_bot,   &r->eps_layer1,  &r->eps_layer2,
                       &r->z_concrete, &r->z_tension, &r->area_layer1, &r->area_layer2,
                       &r->area_total, &r->safety};
      const double lo[10] = {low.eps_top,    low.eps_bot,   low.eps_layer1,  low.eps_layer2,
                             low.z_concrete, low.z_tension, low.area_layer1, low.area_layer2,
                             low.area_total, low.safety};
      const double hi[10] = {high.eps_top,    high.eps_bot,   high.eps_layer1,  high.eps_layer2,
                             high.z_concrete, high.z_tension, high.area_layer1, high.area_layer2,
                             high.area_total, high.safety};
      for (int i = 0; i < 10; ++i) *a[i] = (lo[i] + hi[i]) / 2.0;
      return 0;
    }
  } else {
    double h = w.section.h;
    // With N and M both 0 neither test holds, and the division by N is reached only for N below 0.
    bool pure_bending = std::fabs(N) < 1e-4 * std::fabs(M);
    bool far_compression = N < 0.0 && std::fabs(M / N) > h;
    if (pure_bending || far_compression) {
      // The two-layer entry refills the work area from the section it is given, so it gets a copy
      // and not a reference into that area. The copy has no given bars, so the fallback ignores
      // them too.
      Stb_Section copy = w.section;
      return Stb_Calc_Biegebemessung_Zweilagig(&copy, r, N, M, gamma) <= 0 ? -1 : 1;
    }
  }
  // The search starts from a freshly loaded working section and not from what the trials above
  // left there.
  Stb_Work_Set_Two_Layers(section, true);
  w.section.n_bars = 0;
  Stb_Bending_Design_Result set = *r;
  int set_code = Stb_Calc_Bemessung_Lagensatz(2, &set, N, M, gamma);
  if (set_code == 0) {
    *r = set;
    return 0;
  }
  Stb_Section copy = w.section;
  Stb_Bending_Design_Result two = *r;
  int two_code = Stb_Calc_Biegebemessung_Zweilagig(&copy, &two, N, M, gamma);
  two.flags |= STB_RESULT_SECOND_METHOD;
  two_code = two_code <= 0 ? -1 : two_code;
  // A failed layer-set search leaves the two-layer result as the answer, whatever its own code.
  if (set_code > 0) {
    *r = two;
    return two_code;
  }
  // Here the search ended with a negative code, so both results compete: the smaller total wins, a
  // tie goes to the two-layer design, and a failed two-layer design loses.
  if (set.area_total < two.area_total && two_code <= 0) {
    *r = set;
    return set_code;
  }
  if (two_code > 0) {
    *r = set;
    return set_code;
  }
  *r = two;
  return two_code;
}

// Lays out the ring bars in the work area's layer table.
void Lay_Out_Ring(Stb_Section* section, int mode) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  // The swap changes the caller's section, and the keys stored below are taken after it, so a
  // later comparison sees the same order.
  if (section->r_bars_outer < section->r_bars_inner)
    std::swap(section->r_bars_outer, section->r_bars_inner);
  const double R = section->r_bars_outer, r = section->r_bars_inner;
  const double a = section->z_ref;
  double share = section->ring_inner_share;
  int k = 0;
  // The share is rounded to whole bars: 0.1 gives 3.2 and so 3 inner bars, while 0.01 gives none.
  // Inner bars come first in the table, which Mode_Ring relies on to assign the laws.
  if (mode == 3 && share > 0.0) k = std::min(32, static_cast<int>(std::lround(32.0 * share)));
  int n = 0;
  for (int i = 0; i < k; ++i, ++n) {
    double angle = i * 2.0 * kPi / k;
    w.ring_law[n] = section->steel[0];
    w.ring_depth[n] = a + r * std::sin(angle);
  }
  for (int i = 0; i < 32; ++i, ++n) {
    double angle = i * kPi / 16.0;
    w.ring_law[n] = section->steel[1];
    w.ring_depth[n] = a + R * std::sin(angle);
  }
  w.ring_layers = n;
  // This is the share really laid out, 3/32 = 0.09375 for a wanted 0.1; the key keeps the wanted
  // value, as that is what the section stores.
  w.ring_share = k / 32.0;
  w.ring_valid = true;
  w.ring_key[0] = a;
  w.ring_key[1] = R;
  w.ring_key[2] = r;
  w.ring_key[3] = share;
  w.ring_mode = mode;
  section->flags |= STB_FLAG_RING_LAID_OUT;
  section->z_rf_upper = a - R;
  section->z_rf_lower = a + R;
}

// A layout kept from an earlier call serves only the section it was made for.
bool Ring_Layout_Current(const Stb_Section* section, int mode) {
  const Stb_Design_Work& w = Stb_Get_Design_Work();
  if (!(section->flags & STB_FLAG_RING_LAID_OUT) || !w.ring_valid) return false;
  if (w.ring_mode != mode) return false;
  // Exact comparison works because the same expressions produced the stored values. The layer
  // depths are tested as well, since a caller may have changed them without clearing the bit.
  return w.ring_key[0] == section->z_ref && w.ring_key[1] == section->r_bars_outer &&
         w.ring_key[2] == section->r_bars_inner && w.ring_key[3] == section->ring_inner_share &&
         section->z_rf_upper == section->z_ref - section->r_bars_outer &&
         section->z_rf_lower == section->z_ref + section->r_bars_outer;
}

int Mode_Ring(Stb_Section* section, double N, double M, double gamma, int mode,
              Stb_Bending_Design_Result* r) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  // Each pass designs with the current share and returns once the outer ring keeps its limit. The
  // growth of the stored share ends the loop, because a share above 1 returns code 2.
  for (;;) {
    if (!Ring_Layout_Current(section, mode)) Lay_Out_Ring(section, mode);
    w.ring_design = true;
    w.n_layers = w.ring_layers;
    for (int i = 0; i < w.n_layers; ++i) {
      w.law[i] = w.ring_law[i];
      w.depth[i] = w.ring_depth[i];
      w.area[i] = 0.0;
    }
    // The laws follow the section even when the layout is reused.
    int k = w.n_layers - 32;
    for (int i = 0; i < w.n_layers; ++i) w.law[i] = section->steel[i < k ? 0 : 1];
    double share = w.ring_share;
    r->ring_share = share;
    w.section = *section;
    w.mirror_valid = false;
    w.section.n_bars = 0;
    int code = Stb_Bemessung_Gamma(w.n_layers, r, N, M, gamma);
    if (code > 0) return code;
    double total = r->area_total;
    // With 8 inner bars the share is 0.25 and the inner ring holds total / 5, which is 8 of 40
    // bars.
    double inner = share > 0.0 ? total / (1.0 / share + 1.0) : 0.0;
    double outer = total - inner;
    double limit = section->ring_outer_limit;
    // A limit of 0 or less means that the outer ring is not limited.
    if (mode == 2 || outer <= limit || limit <= 0.0 || share > 1.0) {
      r->area_layer1 = r->area_layer2 = 0.0;
      return code;
    }
    // The stored share grows even while it still rounds to no inner bar.
    double next = std::max((total - limit) / limit, section->ring_inner_share + 0.005);
    section->ring_inner_share = next;
    section->flags &= ~STB_FLAG_RING_LAID_OUT;
    if (next > 1.0) return 2;
    r->area_layer1 = r->area_layer2 = 0.0;
  }
}

}  // namespace

// Halfway, at 0.0015, the factor is 1.75 + 0.0015 * 116.67 = 1.925; the slope is 0.35 / 0.003, so
// the line meets 2.1 at strain 0 without a jump.
double Stb_Gamma_By_Strain(double eps_s) {
  if (eps_s >= 0.003) return 1.75;
  if (eps_s < 0.0) return 2.1;
  return 1.75 + (0.003 - eps_s) * 116.66666666666666;
}

void Stb_Set_Minimierung_Switch(int on) {
  Minimierung_Switch = on != 0;
}
void Stb_Set_Gamma_Switch(int on) {
  Gamma_Switch = on != 0;
}

// The section is not const because the ring modes write to it. A mode other than 1, 2 or 3 is
// treated as mode 0.
int Stb_Calc_Biegebemessung(Stb_Section* section, double N, double M, double gamma, int mode,
                            Stb_Bending_Design_Result* result) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  Clear_Result(result);
  int code;
  switch (mode) {
    case 1:
      code = Mode_Symmetric(section, N, M, gamma, result);
      return Finish(code, N, M, gamma, 1, false, result);
    case 2:
    case 3:
      code = Mode_Ring(section, N, M, gamma, mode, result);
      // The count is reported although the ring design ran with the given bars removed; their
      // areas stay as cleared.
      result->n_bars = Stb_Bar_Count(section);
      return Finish(code, N, M, gamma, mode, true, result);
    default:
      Stb_Work_Set_Two_Layers(section, false);
      code = Design_Two_Layers(section, N, M, gamma, result);
      (void)w;
      return Finish(code, N, M, gamma, 0, false, result);
  }
}

// It overwrites the shared work area and already includes the minimum reinforcement of mode 0, so
// a caller inside this module must reload the area if it needs its former content.
int Stb_Calc_Biegebemessung_Zweilagig(const Stb_Section* section, Stb_Bending_Design_Result* result,
                                      double N, double M, double gamma) {
  Clear_Result(result);
  Stb_Work_Set_Two_Layers(section, false);
  int code = Design_Two_Layers(section, N, M, gamma, result);
  return Finish(code, N, M, gamma, 0, false, result);
}

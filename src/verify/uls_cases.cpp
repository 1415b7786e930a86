// Ultimate limit state of the design load cases: the bending design
// (calc_mode 0), the safety check of the given reinforcement (1) and the
// strain state (2), each on the layered section with the core's bar layers;
// then the governing area per layer over the cases.
//
// Strains of the section analysis are plain numbers; the result records hold
// per mille. Depths of the section are in m, of the task in cm.
//
// Guards and choices:
// - a failed case of the safety check fails the run (the smallest ratio
//   alone would overlook a case without any capacity);
// - the strain-state retries write the raised areas back into the layer
//   inputs only when those are given in cm² (as_input_mode 0); a ratio or a
//   bar count would otherwise be overwritten by an area;
// - plate strips, whose retries add nothing, stop after the first failed
//   solve instead of repeating it 99 times;
// - the utilisation of the elastic check of unreinforced compression members
//   is the largest principal compressive stress over the design strength;
// - the cross-direction tie leaves failed layer areas (-1) as they are;
// - in modes 1 and 2 a plane with steel in tension and in compression takes
//   the depth of the tension layer as its effective depth (the depth of the
//   zero-strain line would make it the neutral-axis depth and x/d always 1).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/oli_layout.h"
#include "rcsection/elastic_values.h"
#include "rcsection/service_state.h"
#include "rcsection/shape_section.h"
#include "rcsection/ultimate_plane.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"

namespace {

constexpr double kEps = kStbFloatEps;

// Compression is negative. Design_Case merges flags_b into the result record; in modes 1 and 2 it
// stays zero, because the minimum eccentricity that sets it belongs to mode 0.
struct Forces {
  double N = 0.0, M = 0.0;
  uint32_t flags_a = 0, flags_b = 0;
};

bool Lightweight(const Stb_Core& c) {
  const Stbmat_Set& m = c.t->materials;
  return m.concrete && m.concrete_count > 0 && m.concrete[0].lightweight;
}

// Common step 1: the strain limit of centric compression.
uint32_t Centric_Limit(Stb_Core& c, const Stb_Design_Load_Case& d) {
  Stb_Section* s = c.s;
  // The section is shared by all cases, so the limit is reset first; otherwise the -0.0022 of a
  // centric case would carry over into the next one.
  s->concrete.eps_c2 = c.start_eps_c2;
  // M/N is in metres and h in cm, hence the 0.01. With h = 50 the case counts as centric below an
  // eccentricity of 0.5 mm. The test on n_1 comes first and keeps the division away from zero.
  const bool centric = d.n_1 < -0.001 && c.h > 0.0 && std::fabs(d.m_1 / d.n_1) / (c.h * 0.01) < 0.001;
  if (c.partial && !c.oenorm && !c.ec_zero && !Lightweight(c) && centric) {
    // Only a limit of -0.002 is moved to -0.0022; other values stay, but the flag is returned
    // either way.
    if (std::fabs(s->concrete.eps_c2 + 0.002) <= 0.000001) s->concrete.eps_c2 = -0.0022;
    return STB_A_CENTRIC;
  }
  return 0;
}

// Common steps 2 to 4: the design forces of the case at the factor gamma.
Forces Case_Forces(Stb_Core& c, const Stb_Design_Load_Case& d, double gamma) {
  Stb_Verification_Record* t = c.t;
  Forces f;
  double dN = 0.0, dM = 0.0;
  // Reduction of the compression for a confined core. It is full at zero eccentricity and falls
  // linearly to nothing at e = dk/8: with dk = 0.4 and e = 0.025, e8 is 0.2 and half of it
  // remains. dN is positive and so works against the negative n_1; the lower bound of zero keeps
  // it from adding compression.
  if (c.confined && c.norm == 0 && c.mode == 0) {
    const double Nt = d.n_2 * d.factor_2 + 2.1 * d.n_1;
    const double Mt = d.m_2 * d.factor_2 + 2.1 * d.m_1;
    if (Nt < -0.001 && c.dk > 0.0) {
      const double e8 = 8.0 * std::fabs(Mt) / -Nt;
      const double beta_r = t->materials.concrete[0].fcd;
      if (e8 < c.dk)
        dN = std::max(0.0, (1.0 - e8 / c.dk) *
                               (c.kappa * c.spiral + (c.Ak - t->area) * beta_r * 1000.0) / 2.1);
    }
  }
  if (c.mode == 0 && !c.plate && c.eurocode && t->min_eccentricity) {
    // The larger of h/30 and 2 cm, in metres with h in cm: h = 90 gives 0.03, h = 50 gives 0.0167
    // and therefore 0.02.
    const double e0 = std::max(c.h / 3000.0, 0.02);
    if (d.n_1 < -0.001 && std::fabs(d.m_1 / d.n_1) < e0 + 0.001) {
      if (d.m_1 < -0.001) {
        // n_1 is negative here, so this product is negative too and the added moment enlarges the
        // existing one instead of cancelling it.
        dM = d.n_1 * e0;
      } else {
        dM = -d.n_1 * e0;
        const bool flanged = c.type == 1 || c.type == 2 || c.plate;
        // Without a moment the sign of the eccentricity is free. It stays positive when the
        // section modulus of the lower edge, I / below, does not exceed that of the upper edge, I
        // / zs, and turns negative otherwise. A centroid on or outside an edge also gives the
        // negative sign, without a division by zero.
        if (flanged && std::fabs(d.m_1) < 0.001) {
          const double below = c.h - c.zs;
          const bool keep = below > 0.0 && c.zs > 0.0 && c.I / below - 0.001 <= c.I / c.zs;
          if (!keep) dM = d.n_1 * e0;
        }
      }
    }
    if (std::fabs(dM) > 0.001) f.flags_b |= STB_B_MIN_ECCENTRICITY;
  }
  // Mode 0 works at the level of n_1 and divides the second part by gamma, while the other modes
  // multiply up to the factored level. With n_1 = -100, n_2 = -50, factor_2 = 1.5 and gamma = 1.75
  // mode 0 gives -142.9, the others -250.
  if (c.mode == 0) {
    f.N = (d.factor_2 * d.n_2 + gamma * (d.n_1 + dN)) / gamma;
    f.M = (d.factor_2 * d.m_2 + gamma * (d.m_1 + dM)) / gamma;
  } else {
    f.N = gamma * d.n_1 + d.factor_2 * d.n_2;
    f.M = gamma * d.m_1 + d.factor_2 * d.m_2;
  }
  // The forces are also left in the core's shared array, so after a loop over gamma it holds those
  // of the last step.
  double* forces = Stb_Core_Design_Forces();
  forces[0] = f.N;
  forces[1] = f.M;
  forces[2] = 0.0;
  return f;
}

// Puts the record in the failed state. The -1 values set it apart from a case that needs no steel,
// whose areas are 0, and the capacity of -1 keeps it out of the smallest ratio in
// Stb_Core_Uls_Loop. Callers pass the gamma of the task, which is below 0.001 when none was given.
void Mark_Failed(Stb_Load_Case_Result& r, double gamma) {
  r.flags_a |= STB_A_FAILED;
  r.safety_factor = gamma;
  r.eps_edge_small = r.eps_steel_max = r.eps_steel_min = r.eps_edge_large = 0.0;
  r.as_bottom = r.as_top = -1.0;
  r.xd = -1.0;
  r.z_ratio = -1.0;
  r.d_eff = 0.0;
  r.capacity = -1.0;
}

// Design variant of step 3; sets the classification flags.
int Design_Variant(Stb_Core& c, const Forces& f, Stb_Load_Case_Result& r) {
  Stb_Verification_Record* t = c.t;
  const int dm = t->design_mode;
  const double limit = Stb_Small_Eccentricity_Limit();
  const Stbmat_Set& m = t->materials;
  double* steel = Stb_Core_Steel_Params();
  // Written anew on each call, because the parameters are shared and the tension branch below may
  // have replaced the value for an earlier case.
  if (m.steel && m.steel_count > 0) steel[2] = dm == 1 ? m.steel[0].eps_su : m.steel[0].eps_uk;
  if (c.type == 3) {
    // The ring's inner share: all round (an inner ring like the outer one)
    // with design mode 3, the outer ring alone otherwise.
    c.s->ring_inner_share = dm == 3 ? 1.0 : 0.0;
    return 3;
  }
  if (dm >= 2) return dm == 3 ? 1 : 0;
  // Eccentricity relative to the height, with M/N in metres and h in cm: N = -500, M = 25 and h =
  // 50 give 0.1. The 10.0 only avoids the division by a vanishing N, since the value is read for
  // compression alone.
  const double e_rel = std::fabs(f.N) <= 0.001 ? 10.0 : std::fabs(f.M / f.N) * 100.0 / c.h;
  if (f.N < -0.001) {
    if (e_rel < limit) {
      r.flags_a |= 0x4000002u;
      r.flags_b |= STB_B_COMPRESSION_MEMBER;
      return 1;
    }
    // Between the limit and ten times the limit the case still counts as a compression member, but
    // it keeps the ordinary variant.
    if (e_rel < 10.0 * limit) r.flags_b |= STB_B_COMPRESSION_MEMBER;
    return dm == 3 ? 1 : 0;
  }
  if (f.N > 0.001) {
    // Depth from the top, in cm, at which the tensile force acts. If it lies between the two
    // layers, both are pulled and eps_uk applies even in design mode 1. With h = 50, zs = 25, both
    // axis distances 5, M = 20 and N = 200 it is 35, which lies between 5 and 45.
    const double z = f.M / f.N * 100.0 + c.zs;
    double dt, db;
    Stb_Core_Axis_Distances(c, 0, &dt, &db);
    if (z > dt + kEps && z < c.h - db - kEps) {
      if (m.steel && m.steel_count > 0) steel[2] = m.steel[0].eps_uk;
      return 0;
    }
  }
  return dm == 3 ? 1 : 0;
}

// Steel laws at characteristic strength for a ductility case.
void Characteristic_Laws(Stb_Core& c) {
  const Stbmat_Set& m = c.t->materials;
  if (!m.steel || m.steel_count < 1) return;
  for (int k = 0; k < 4; ++k) {
    // Law 0 takes the second steel record if there is one; the other three laws take the first.
    const Stbmat_Steel_Record& rec = m.steel[k == 0 && m.steel_count > 1 ? 1 : 0];
    Stb_Steel_Law& law = c.s->steel[k];
    // Multiplying the design strength by gamma_s undoes the partial factor, and 1000 converts to
    // the unit of the section. This overwrites the shared laws, so the caller has to save and
    // restore them.
    law.fy = law.fy_c = rec.fyd * m.gamma_s * 1000.0;
    law.k = law.k_c = 1.0;
  }
}

// After the bending design: strains, compressed side, effective depth and the
// position of the concrete resultant.
void Design_Strains(Stb_Core& c, int i, const Stb_Bending_Design_Result& w,
                    Stb_Load_Case_Result& r) {
  const double h = c.h;
  double dt, db;
  Stb_Core_Axis_Distances(c, Stb_Core_Direction(c, i), &dt, &db);
  const double et = w.eps_top * 1000.0, eb = w.eps_bot * 1000.0;
  const double s1 = w.eps_layer1 * 1000.0, s2 = w.eps_layer2 * 1000.0;
  const double s_max = std::max(s1, s2), s_min = std::min(s1, s2);
  // No strain plane at all: the depth then comes from the larger axis distance, which is the
  // smaller of the two possible depths.
  if (et == 0.0 && eb == 0.0) {
    r.eps_edge_small = r.eps_edge_large = r.eps_steel_max = r.eps_steel_min = 0.0;
    r.compressed_side = 0;
    r.d_eff = c.type == 3 ? c.t->h : h - std::max(dt, db);
    r.resultant_pos = 0.0;
  } else if (et > 0.0 && eb > 0.0) {
    r.eps_edge_small = std::min(et, eb);
    r.eps_edge_large = std::max(et, eb);
    r.eps_steel_max = s_max;
    r.eps_steel_min = s_min;
    // With both edges in tension there is no compression zone to measure from, so outside the ring
    // the distance between the two layers is used.
    r.d_eff = c.type == 3 ? c.t->h : h - dt - db;
    r.resultant_pos = 0.0;
    // No edge is compressed here; the side with less steel is reported, 0 for the top and 1 for
    // the bottom.
    r.compressed_side = w.area_layer2 < w.area_layer1 ? 1 : 0;
  } else {
    // The edge with the smaller strain is the compressed one; equal strains go to the top.
    const bool top = et <= eb;
    r.compressed_side = top ? 0 : 1;
    r.eps_edge_small = top ? et : eb;
    r.eps_edge_large = top ? eb : et;
    r.eps_steel_max = s_max;
    r.eps_steel_min = s_min;
    const double depth = w.z_tension * 100.0;
    double d;
    // Depths are turned to count from the compressed edge: with h = 50, z_tension = 0.45 gives 45
    // when the top is compressed, and 0.05 gives the same 45 when the bottom is. Without a usable
    // z_tension the axis distance of the tension layer serves, and without steel in tension the
    // zero-strain line.
    if (s_max >= kEps && w.z_tension >= 0.0)
      d = top ? depth : h - depth;
    else if (s_max > 0.0)
      d = top ? h - db : h - dt;
    else if (et - eb < 0.0 && top)
      d = et / (et - eb) * h;
    else if (!top && eb - et < 0.0)
      d = eb / (eb - et) * h;
    else
      d = h;
    r.d_eff = d;
    r.resultant_pos = top ? w.z_concrete * 100.0 : h - w.z_concrete * 100.0;
  }
  // Needed when the whole section is compressed: edge strains of -3 and -1 put the zero line at
  // 1.5 h, outside the section.
  r.d_eff = std::min(r.d_eff, h);
}

// Areas of the result in cm² into the case (bottom and top).
void Design_Areas(const Stb_Core& c, const Stb_Bending_Design_Result& w, Stb_Load_Case_Result& r) {
  // Only real areas are scaled, 0.00123 m² becoming 12.3 cm²; values at or below the tolerance,
  // negative ones included, pass unchanged.
  auto cm2 = [](double a) { return a > kEps ? a * 10000.0 : a; };
  if (c.type == 3) {
    // ring_share is inner over outer area, so the total is split by 1 + ratio: 30 cm² at ratio 1
    // gives 15 for each ring, at ratio 0 all 30 go to the outer one. The outer ring is reported as
    // bottom, the inner one as top.
    const double ratio = w.ring_share;
    const double outer = w.area_total / (ratio + 1.0);
    r.as_bottom = cm2(outer);
    r.as_top = cm2(outer * ratio);
  } else {
    r.as_bottom = cm2(w.area_layer2);
    r.as_top = cm2(w.area_layer1);
  }
}

// Mode 0: the bending design of case i.
void Design_Case(Stb_Core& c, int i) {
  Stb_Verification_Record* t = c.t;
  const Stb_Design_Load_Case& d = c.cases[i];
  Stb_Load_Case_Result& r = c.res[i];
  Stb_Section* s = c.s;
  const bool ductility = Stb_Core_Is_Ductility(c, i);
  const double rho_design = s->rho_design;
  // The second pass runs only if Stb_Core_Min_Reinforcement asks for it after the first. It
  // repeats the whole design with rho_design at zero, and its result stands whatever that check
  // returns then.
  for (int pass = 0; pass < 2; ++pass) {
    double gamma = d.gamma >= 0.001 ? d.gamma : 1.75;
    r.eps_edge_small = r.eps_steel_max = r.eps_steel_min = r.eps_edge_large = 0.0;
    r.as_bottom = r.as_top = 0.0;
    r.compressed_side = -1;
    r.z_ratio = 1.0;
    r.xd = 1.0;
    bool accepted = false, failed = false;
    Forces f;
    int variant = 0;
    Stb_Bending_Design_Result& w = *c.work;
    double gamma_result = gamma;
    // The forces depend on gamma through the second load part, and the design returns a new safety
    // factor. The loop feeds that factor back until two successive values agree within 0.001, for
    // at most ten steps.
    for (int it = 0; it < 10 && !accepted && !failed; ++it) {
      if (c.norm == 0 && d.gamma >= 0.001) r.flags_a |= STB_A_GAMMA_GIVEN;
      r.flags_a |= Centric_Limit(c, d);
      if (ductility && c.partial) r.flags_a |= STB_A_MINIMUM;
      if (gamma < kEps) {
        failed = true;
        break;
      }
      f = Case_Forces(c, d, gamma);
      r.flags_b |= f.flags_b;
      variant = Design_Variant(c, f, r);
      // The copy is written back right after the design call and before any exit from the loop, so
      // the characteristic laws of a ductility case never reach later cases.
      Stb_Steel_Law saved[4];
      std::memcpy(saved, s->steel, sizeof saved);
      if (ductility && c.partial && c.type != 6) Characteristic_Laws(c);
      // Given areas of the two-layer mode take part in the design.
      const double* given = Stb_Given_Layer_Areas();
      const int dir = Stb_Core_Direction(c, i);
      const double g_bottom = given[2 * dir] * 0.0001, g_top = given[2 * dir + 1] * 0.0001;
      // Given areas count only in design mode 2, outside ductility cases and rings, and only if
      // the section has both bar entries to hold them.
      const bool with_given = t->design_mode == 2 && !ductility && c.type != 3 &&
                              s->n_bars >= 2 && (g_bottom > 0.0 || g_top > 0.0);
      if (with_given) {
        s->bar_area[0] = g_bottom;
        s->bar_area[1] = g_top;
      }
      int rc = Stb_Calc_Biegebemessung(s, f.N, f.M, d.gamma, variant, &w);
      bool given_used = false;
      if (with_given) {
        given_used = w.bar_area[0] != 0.0 || w.bar_area[1] != 0.0;
        if (!given_used) r.flags_a |= STB_A_GIVEN_STATE_0;
        // Cleared at once, before the return code is looked at, so that a failed case leaves no
        // given areas in the shared section.
        s->bar_area[0] = s->bar_area[1] = 0.0;
      }
      std::memcpy(s->steel, saved, sizeof saved);
      if (rc > 0 || rc == -4) {
        failed = true;
        break;
      }
      // The symmetric answer puts the larger layer area into both layers, for instance 4 and 6 cm²
      // become 6 and 6. The strains of the design no longer fit these areas, so the plane is
      // solved again for the same forces and the layer strains are interpolated from it.
      if (rc == -1) {
        r.flags_a |= STB_A_SYMMETRIC;
        const double a = std::max(w.area_layer1, w.area_layer2);
        w.area_layer1 = w.area_layer2 = a;
        w.area_total = 2.0 * a;
        const double areas[2] = {a, a};
        const double depths[2] = {s->z_rf_upper, s->z_rf_lower};
        double et = 0.0, eb = 0.0;
        if (GetEps1A_V5(s, areas, depths, 2, f.N, f.M, 0, &et, &eb) > 0) {
          failed = true;
          break;
        }
        w.eps_top = et;
        w.eps_bot = eb;
        w.eps_layer1 = Stb_Strain_At(et, 0.0, eb, s->h, depths[0]);
        w.eps_layer2 = Stb_Strain_At(et, 0.0, eb, s->h, depths[1]);
      }
      // The given areas are added to the result, so that the reported values are totals per layer.
      if (given_used) {
        w.area_layer2 += g_bottom;
        w.area_layer1 += g_top;
        w.area_total += g_bottom + g_top;
      }
      if (w.flags & STB_RESULT_MINIMUM) r.flags_a |= STB_A_MINIMUM;
      const double total = c.type == 3 ? w.area_total : w.area_layer1 + w.area_layer2;
      // In design mode 4 a case that needs any steel counts as failed.
      if (t->design_mode == 4 && total > kEps) {
        failed = true;
        break;
      }
      gamma_result = w.safety;
      const double rho = t->area > 0.0 ? total / t->area * 100.0 : 0.0;
      // Further steps are pointless once the ratio, in percent, has reached its upper or lower
      // bound, or when factor_2 is zero, because the forces then no longer depend on gamma.
      if (rho > t->rho_max - 0.001 || rho < t->rho_min + 0.001 ||
          std::fabs(gamma_result - gamma) < 0.001 || d.factor_2 < kEps) {
        accepted = true;
      } else {
        gamma = gamma_result;
      }
    }
    // The second condition covers a tenth step that ended with a vanishing gamma, which the check
    // at the start of the loop no longer sees.
    if (failed || (!accepted && gamma < kEps)) {
      Mark_Failed(r, d.gamma);
      s->rho_design = rho_design;
      return;
    }
    // A design without convergence is kept with the values of the last step and only flagged,
    // whereas Capacity_Case treats the same situation as a failure.
    if (!accepted) r.flags_a |= STB_A_NO_CONVERGENCE;
    const Stb_Bending_Design_Result& w2 = *c.work;
    r.safety_factor = d.gamma >= 0.001 ? d.gamma : gamma_result;
    Design_Areas(c, w2, r);
    Design_Strains(c, i, w2, r);
    r.capacity = 1.0;
    const bool repeat = Stb_Core_Min_Reinforcement(c, i, f.N, f.M, variant);
    if (!repeat || pass == 1) break;
    // Flags accumulate over the passes, so the minimum flag of the first has to be removed; it
    // returns only if the second pass sets it again.
    r.flags_a &= ~STB_A_MINIMUM;
    s->rho_design = 0.0;
  }
  s->rho_design = rho_design;
}

// Largest and smallest steel strain (per mille) of a plane at the bar layers.
void Steel_Strains(const Stb_Core& c, double et, double eb, double* s_max, double* s_min) {
  const double* depth = Stb_Extra_Bar_Depths();
  const int n = Stb_Extra_Bar_Count();
  *s_max = -1e300;
  *s_min = 1e300;
  for (int j = 0; j < n; ++j) {
    const double e = Stb_Strain_At(et, 0.0, eb, c.s->h, depth[j]) * 1000.0;
    *s_max = std::max(*s_max, e);
    *s_min = std::min(*s_min, e);
  }
  // Without bar layers the start values of ±1e300 would otherwise reach the results.
  if (n == 0) *s_max = *s_min = 0.0;
}

// Neutral axis of modes 1 and 2 (strains in per mille).
void Neutral_Axis(const Stb_Core& c, int i, double et, double eb, Stb_Load_Case_Result& r) {
  const double h = c.h;
  const double small = std::min(et, eb), large = std::max(et, eb);
  double s_max, s_min;
  Steel_Strains(c, et / 1000.0, eb / 1000.0, &s_max, &s_min);
  double d;
  if (c.type == 3) {
    const double* depth = Stb_Extra_Bar_Depths();
    const int n = Stb_Extra_Bar_Count();
    double sum = 0.0;
    int k = 0;
    for (int j = 0; j < n; ++j) {
      const double e = Stb_Strain_At(et, 0.0, eb, c.s->h, depth[j]);
      if (e > 0.0) {
        sum += depth[j];
        ++k;
      }
    }
    // The ring has no single tension layer, so the mean depth of all bars in tension is used. Bar
    // depths count from the top; with the bottom compressed the mean is mirrored in the next line.
    d = k > 0 ? sum / k * 100.0 : h - c.t->d_top;
    if (k > 0 && et > eb) d = h - d;
  } else {
    double dt, db;
    Stb_Core_Axis_Distances(c, Stb_Core_Direction(c, i), &dt, &db);
    if (s_max > 0.0 && s_min > 0.0)
      d = h - std::max(dt, db);
    else
      d = et <= eb ? h - db : h - dt;
  }
  r.d_eff = d;
  // A plane without strain is reported as 1; a uniform strain other than zero has no neutral axis
  // and gives 0.
  if (et == eb && std::fabs(et) < kEps) {
    r.xd = 1.0;
  } else if (small == large || d <= 0.0) {
    r.xd = 0.0;
  } else {
    // Depth of the zero-strain line from the compressed edge over d: strains of -3.5 and 6.5 with
    // h = 50 and d = 45 give 0.35 · 50 / 45 = 0.39. Full tension makes the quotient negative and
    // is set to 0; nearly uniform compression drives it towards infinity and is cut at 99.
    const double q = small / (small - large) * h / d;
    r.xd = q > 99.0 ? 99.0 : q < 0.0 ? 0.0 : q;
  }
}

// The capacity and the safety factor of mode 1 (and mode 2 without γ);
// false: the case failed.
bool Capacity_Case(Stb_Core& c, int i, double* et_out, double* eb_out) {
  Stb_Verification_Record* t = c.t;
  const Stb_Design_Load_Case& d = c.cases[i];
  Stb_Load_Case_Result& r = c.res[i];
  Stb_Section* s = c.s;
  const double* depth = Stb_Extra_Bar_Depths();
  const double* area = Stb_Extra_Bar_Areas();
  const int n = Stb_Extra_Bar_Count();
  const bool given = d.gamma > 0.001;
  double gamma = given ? d.gamma : 1.75;
  double factor = 0.0, et = 0.0, eb = 0.0;
  bool done = false;
  // A given gamma needs one step only. Otherwise gamma follows from the steel strain, which itself
  // depends on the forces at that gamma, so both are iterated from 1.75.
  for (int it = 0; it < 10; ++it) {
    const Forces f = Case_Forces(c, d, gamma);
    if (t->design_mode == 4) {
      // An unreinforced section must be in compression with an eccentricity of at most half its
      // height.
      bool ok = f.N < -0.001 && c.h > 0.0 && 100.0 * std::fabs(f.M / f.N) / c.h <= 0.5;
      if (ok) {
        const int shape = c.type > 3 ? 0 : c.type;
        const double width = c.type == 3 ? 2.0 * t->hf_top : t->b;
        double s1, s2, tau, sum;
        const double h_in = c.type == 3 ? t->h : t->h;
        const int rc = Stb_Calc_Schubspannungsverlauf(shape, h_in, width, t->hf_top, t->bf_top,
                                                      t->hf_bottom, t->bf_bottom, f.N, f.M, 0.0,
                                                      &s1, &s2, &tau, &sum);
        const double fcd = t->materials.concrete[0].fcd;
        const double u = fcd > 0.0 ? std::fabs(s2) / fcd : 1e300;
        // Here a return code of 0 means failure, unlike the strain solvers, where a positive code
        // does. A missing design strength gives a huge utilisation and fails as well.
        ok = rc != 0 && u <= 0.3;
      }
      if (!ok) return false;
    }
    if (Stb_Calc_Grenzdehnungsebene(s, area, depth, n, f.N, f.M, 0, &factor, &et, &eb) > 0 ||
        factor <= 0.001)
      return false;
    if (given) {
      done = true;
      break;
    }
    double s_max, s_min;
    Steel_Strains(c, et, eb, &s_max, &s_min);
    // Gamma falls linearly from 2.1 at zero steel strain to 1.75 at 3 per mille; 1.5 per mille
    // gives 1.925.
    const double g_new = s_max < -0.001 ? 2.1 : s_max > 3.0 ? 1.75 : 2.1 - 0.11666666666666665 * s_max;
    // The capacity just found belongs to the previous gamma, which differs from the reported one
    // by less than 0.009.
    if (std::fabs(g_new - gamma) < 0.009) {
      gamma = g_new;
      done = true;
      break;
    }
    gamma = g_new;
  }
  if (!done) {
    r.flags_a |= STB_A_NO_CONVERGENCE;
    r.capacity = -1.0;
    return false;
  }
  r.safety_factor = gamma;
  r.capacity = factor;
  // A ratio slightly below 1 is tolerated without a flag. A low capacity does not mark the case as
  // failed; the verdict falls in Stb_Core_Uls_Loop.
  if (factor < 0.995) r.flags_a |= STB_A_CAPACITY_LOW;
  *et_out = et;
  *eb_out = eb;
  return true;
}

// Strain fields and the concrete resultant of a plane (plain strains).
void Plane_Results(Stb_Core& c, int i, double et, double eb, Stb_Load_Case_Result& r) {
  const double e_top = et * 1000.0, e_bot = eb * 1000.0;
  r.compressed_side = e_top <= e_bot ? 0 : 1;
  r.eps_edge_small = std::min(e_top, e_bot);
  r.eps_edge_large = std::max(e_top, e_bot);
  double s_max, s_min;
  Steel_Strains(c, et, eb, &s_max, &s_min);
  r.eps_steel_max = s_max;
  r.eps_steel_min = s_min;
  const double pos = Stb_Core_Concrete_Resultant(c, et, eb);
  // Counted from the compressed edge, as in Design_Strains. A position of 0 is kept, since
  // mirroring it would report the full height.
  r.resultant_pos = r.compressed_side == 0 ? pos : (pos != 0.0 ? c.h - pos : 0.0);
  // Neutral_Axis takes per mille, whereas Steel_Strains and the resultant above take plain
  // strains.
  Neutral_Axis(c, i, e_top, e_bot, r);
}

// One case of mode 1. A case without forces returns early with its record untouched, because no
// ratio of capacity to load exists for it.
void Check_Case(Stb_Core& c, int i) {
  const Stb_Design_Load_Case& d = c.cases[i];
  Stb_Load_Case_Result& r = c.res[i];
  const Forces f = Case_Forces(c, d, d.gamma > 0.001 ? d.gamma : 1.75);
  if (std::fabs(f.N) < kEps && std::fabs(f.M) < kEps) return;
  double et = 0.0, eb = 0.0;
  if (!Capacity_Case(c, i, &et, &eb)) {
    Mark_Failed(r, d.gamma);
    return;
  }
  Plane_Results(c, i, et, eb, r);
}

// Retry additions of the strain state; false when nothing can be added.
bool Raise_Areas(Stb_Core& c, double et, double eb) {
  Stb_Verification_Record* t = c.t;
  double* area = Stb_Extra_Bar_Areas();
  if (c.plate) return false;
  if (c.type == 3) {
    // Each retry adds 0.1 cm² in total, spread evenly over the 32 bars of the outer ring; the
    // inner ring stays as it is.
    for (int j = Stb_Outer_Ring_First(); j < Stb_Extra_Bar_Count(); ++j) area[j] += 0.00001 / 32.0;
    t->as_bottom += 0.00001;
    return true;
  }
  // Steel goes to the side whose edge is in tension by more than 1 per mille, judged by the
  // strains the failed solve left behind. If neither edge is, both layers grow. Index 0 is the
  // bottom layer, 1 the top.
  const bool top = et > 0.001, bottom = eb > 0.001;
  if (top || !bottom) {
    area[1] += 0.00001;
    t->as_top += 0.00001;
  }
  if (bottom || !top) {
    area[0] += 0.00001;
    t->as_bottom += 0.00001;
  }
  return true;
}

// One case of mode 2: finds the strain plane under the factored forces, taking gamma from
// Capacity_Case if none is given. If no plane is found, the steel is raised step by step, at most
// 99 times and so by up to 9.9 cm² per layer. Raised areas of a solved case stay in force for the
// cases after it.
void Strain_Case(Stb_Core& c, int i) {
  Stb_Verification_Record* t = c.t;
  const Stb_Design_Load_Case& d = c.cases[i];
  Stb_Load_Case_Result& r = c.res[i];
  Stb_Section* s = c.s;
  double gamma = d.gamma;
  if (d.gamma < 0.001) {
    double et0, eb0;
    if (!Capacity_Case(c, i, &et0, &eb0)) {
      Mark_Failed(r, d.gamma);
      return;
    }
    gamma = r.safety_factor;
  } else {
    r.safety_factor = d.gamma;
  }
  const Forces f = Case_Forces(c, d, gamma);
  // Both the task's areas and the bar array are saved, because Raise_Areas changes them together
  // and they must be restored together.
  const double before[2] = {t->as_bottom, t->as_top};
  double bars_before[STB_EXTRA_BARS];
  std::memcpy(bars_before, Stb_Extra_Bar_Areas(), sizeof bars_before);
  double et = 0.0, eb = 0.0;
  bool solved = false;
  for (int retry = 0; retry < 100; ++retry) {
    if (retry > 0 && !Raise_Areas(c, et, eb)) break;
    if (GetEps1A_V5(s, Stb_Extra_Bar_Areas(), Stb_Extra_Bar_Depths(), Stb_Extra_Bar_Count(), f.N,
                    f.M, 0, &et, &eb) <= 0) {
      solved = true;
      break;
    }
  }
  if (!solved) {
    // Only the areas of a solved retry are kept.
    t->as_bottom = before[0];
    t->as_top = before[1];
    std::memcpy(Stb_Extra_Bar_Areas(), bars_before, sizeof bars_before);
    Mark_Failed(r, d.gamma);
    return;
  }
  if (t->as_bottom != before[0] || t->as_top != before[1]) {
    if (t->as_input_mode == 0) {
      t->as_bottom_input = t->as_bottom * 10000.0;
      if (c.type != 3) t->as_top_input = t->as_top * 10000.0;
    }
  }
  Plane_Results(c, i, et, eb, r);
  // These four fields take strains in per mille here. Each solved case overwrites them, so
  // Stb_Core_Uls_Loop computes its forces from the last one.
  t->dist_top_edge = et * 1000.0;
  t->dist_bottom_edge = eb * 1000.0;
  t->dist_top_layer = Stb_Strain_At(et, 0.0, eb, s->h, s->z_rf_upper) * 1000.0;
  t->dist_bottom_layer = Stb_Strain_At(et, 0.0, eb, s->h, s->z_rf_lower) * 1000.0;
  FILE*& plot = Stb_Plot_File();
  if (plot) {
    OLI_setMarginsCM(plot, 1, 0.4, 0);
    Stb_Write_Spannungsdehnungslinie_Plot(plot, 16.0, 3.0, &s->concrete, nullptr, "Beton", -0.02,
                                          0.02);
    OLI_setYPositionCM(plot, 1, -0.5);
    Stb_Write_Spannungsdehnungslinie_Plot(plot, 16.0, 3.0, nullptr, &s->steel[0], "Bewehrung",
                                          -0.02, 0.02);
    std::fclose(plot);
    // Clearing the shared handle after closing limits the plot to the first solved case and
    // prevents a second close.
    plot = nullptr;
  }
}

}  // namespace

// Runs the cases in the given mode and returns 1 only for a safety check that is not met; failures
// in modes 0 and 2 show in the case records alone.
int Stb_Core_Uls_Loop(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  for (int i = 0; i < c.n; ++i) {
    Stb_Core_Select_Layers(c, i);
    switch (c.mode) {
      case 0:
        Design_Case(c, i);
        break;
      case 1:
        // Modes 1 and 2 set the strain limit here; Design_Case does it itself in each step.
        Centric_Limit(c, c.cases[i]);
        Check_Case(c, i);
        break;
      default:
        Centric_Limit(c, c.cases[i]);
        Strain_Case(c, i);
        break;
    }
  }
  // Undoes the limit the last case may have left in the section.
  c.s->concrete.eps_c2 = c.start_eps_c2;
  if (c.mode == 1) {
    double smallest = 1000000.0;
    bool failed = false;
    for (int i = 0; i < c.n; ++i) {
      if (c.res[i].flags_a & STB_A_FAILED) failed = true;
      if (c.res[i].capacity > 0.001) smallest = std::min(smallest, c.res[i].capacity);
    }
    // Ratios from 0.999 are rounded up to 1: 0.9994 passes as 1.0, while 0.998 returns 1. If no
    // case has a capacity, the start value of 1000000 remains and also counts as not met.
    if (smallest >= 0.999 && smallest < 1.0) smallest = 1.0;
    t->fire_utilisation = smallest;
    return (failed || smallest >= 1000000.0 || smallest < 0.999) ? 1 : 0;
  }
  if (c.mode == 2) {
    double N = 0.0, M = 0.0;
    // Integrates the stored edge strains back to forces, as plain strains again, hence the
    // division by 1000. A return of 0 is the failure here and is noted on the first case.
    if (Stb_Calc_Schnittgroessen(c.s, Stb_Extra_Bar_Areas(), Stb_Extra_Bar_Depths(),
                                 Stb_Extra_Bar_Count(), t->dist_top_edge / 1000.0,
                                 t->dist_bottom_edge / 1000.0, 0, &N, &M) == 0) {
      if (c.n > 0) Mark_Failed(c.res[0], c.cases[0].gamma);
    }
    t->n_from_strain = N;
    t->m_from_strain = M;
  }
  return 0;
}

void Stb_Core_Governing_Areas(Stb_Core& c) {
  Stb_Verification_Record* t = c.t;
  // The strain state designs nothing, so the areas in use, including any raised by retries, are
  // reported in cm².
  if (c.mode == 2) {
    t->as_required[0] = t->as_bottom * 10000.0;
    t->as_required[1] = t->as_top * 10000.0;
    if (c.layers == 4) {
      t->as_required[2] = t->as_bottom_2 * 10000.0;
      t->as_required[3] = t->as_top_2 * 10000.0;
    }
    return;
  }
  const double f = t->plate_factor;
  if (c.ductility_first >= 0) {
    for (int j = 0; j < c.ductility_count; ++j) {
      const int i = c.ductility_first + j;
      const Stb_Load_Case_Result& r = c.res[i];
      if (r.flags_a & STB_A_FAILED) continue;
      // Plates have two ductility cases per direction: j = 0 and 1 belong to direction 0, 2 and 3
      // to direction 1.
      const int dir = c.plate ? j / 2 : 0;
      const int layer = Stb_Core_Layer(dir);
      const double want[2] = {r.as_bottom, r.as_top};
      for (int k = 0; k < 2; ++k) {
        const int L = layer + k;
        if ((c.type == 5 || c.type == 7) && f >= 0.001) {
          const int other = Stb_Core_Layer(1 - dir) + k;
          // For these types the minimum is not applied to a layer whose counterpart in the other
          // direction already needs more.
          if (t->as_required[other] > t->as_required[L] + 0.001) continue;
        }
        t->as_required[L] = std::max(t->as_required[L], want[k]);
      }
    }
  }
  if (c.plate && f > 0.001) {
    for (int k = 0; k < 2; ++k) {
      double& a1 = t->as_required[k];
      double& a2 = t->as_required[2 + k];
      if (a1 < 0.0 || a2 < 0.0) continue;
      // Each direction gets at least f times the area of the other. With f = 0.2, areas of 10 and
      // 1 become 10 and 2, and 1 and 10 become 2 and 10.
      if (f * a1 > a2)
        a2 = f * a1;
      else
        a1 = std::max(a1, f * a2);
    }
  }
}

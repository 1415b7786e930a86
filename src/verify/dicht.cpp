// Depth of the compression zone of a rectangular slab section for one force
// pair, and the reinforcement that gives the required depth.
//
// Guards:
// - a mode other than 0 (check) and 1 (design) fails at once with -2.0,
//   the code that 1000 solver steps without change would also reach;
// - a missing material set or a section without area is not computable.
#include "verify/dicht.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/utl.h"
#include "material/stbmat.h"
#include "rcsection/elastic_values.h"
#include "rcsection/layered_section.h"
#include "rcsection/service_state.h"
#include "verify/section_service.h"

namespace {

constexpr int kMaxSteps = 1000;
// Area in cm² that starts an empty layer and is added to a layer after a solver failure.
constexpr double kStep = 0.1;

void Grow(double& area, double factor) {
  // A factor cannot lift an area of zero, so an area below 0.001 cm² starts at 0.1; otherwise 5.0
  // with factor 1.1 becomes 5.5.
  area = area < 0.001 ? kStep : area * factor;
}

// Depth of the compression zone (mm) of the plane (et, eb) over the depth H.
double Zone_Depth(double et, double eb, double H) {
  // Positive strain is tension. Strains within 1e-5 of zero at both edges count as a fully
  // compressed section.
  const bool top_small = std::fabs(et) <= 1e-5, bottom_small = std::fabs(eb) <= 1e-5;
  if (top_small && bottom_small) return H;
  if (et > 1e-5 && eb > 1e-5) return 0.0;
  if (et < 1e-5 && eb < 1e-5) return H;
  // Similar triangles give the neutral axis: et = -2, eb = 3 and H = 200 yield 200 * -2 / -5 = 80
  // mm.
  return et <= eb ? H * et / (et - eb) : H * eb / (eb - et);
}

// The cracking check: false when the section stays uncracked.
bool Cracked(Dicht_Record& r, double A, double I, double zs) {
  const double fctm = r.material_set->concrete[0].fctm;
  const double ft = 700.0 * fctm;
  const double ffl = (1.0 + 0.13 * std::sqrt(100.0 / r.h)) * ft;
  const double k = r.crack_factor;
  r.state = 0.0;
  if (ft > 0.001 && ffl > 0.001) {
    // The axial part and the bending part of the utilisation are added; the factors bring cm², cm
    // and cm⁴ to metres. Since |m| is used, the sign of the moment does not matter here.
    r.state = r.n / (A * 0.0001 * ft / k) + k * std::fabs(r.m) * (zs * 0.01) / (I * 1e-8) / ffl;
    // Values within 0.001 of the limit are set to exactly 1.0, which the return below still counts
    // as uncracked.
    if (r.state >= 0.999 && r.state <= 1.001) r.state = 1.0;
  }
  return r.state >= 1.001;
}

// The iteration (step 7); returns false when it ended the routine with its
// own result (a solver failure that may not grow).
bool Iterate(Dicht_Record& r, Stb_Section* sec, double A, double I, double zs, double H,
             double x_req) {
  if (r.mode != 0 && r.mode != 1) {
    r.as_bottom = -2.0;
    return true;
  }
  for (int count = 0;;) {
    // Tested before each solve: growth ends once the steel area reaches the concrete area.
    if (A <= r.as_bottom + r.as_top) {
      r.as_bottom = -2.0;
      return true;
    }
    // Without any steel, the stresses of the uncracked section tell which faces are in tension,
    // and those faces get a starting area.
    if (r.as_bottom + r.as_top < 0.001) {
      double st, sb;
      Svc_Uncracked_Stresses(r.n, r.m, A, I, zs, r.h, &st, &sb);
      if (st > 0.0) r.as_top = kStep;
      if (sb > 0.0) r.as_bottom = kStep;
    }
    // Both arrays hold the bottom layer first; areas go from cm² to m².
    double areas[2] = {r.as_bottom * 1e-4, r.as_top * 1e-4};
    double depths[2] = {sec->z_rf_lower, sec->z_rf_upper};
    double et = 0.0, eb = 0.0;
    // A result above 0 is a solver failure. The strains then serve to pick the layers to enlarge
    // before the next try.
    if (GetEps1A_V5(sec, areas, depths, 2, r.n, r.m, 0, &et, &eb) > 0) {
      const bool top = et > 0.001, bottom = eb > 0.001;
      if (r.iterate == 0 || (!top && !bottom)) {
        r.as_bottom = -1.0;
        r.x = 0.0;
        return false;
      }
      if (top) r.as_top += kStep;
      if (bottom) r.as_bottom += kStep;
    } else {
      if (std::fabs(et - eb) < 2.384185791015625e-07) et = eb = (et + eb) / 2.0;
      const double x = Zone_Depth(et, eb, H);
      r.x = x;
      // Stays 0 when the first solve fails, because count has moved on by the time a later one
      // succeeds.
      if (count == 0) r.x_given = x;
      // Leaving here for a vanishing zone also keeps the division x_req / x below away from zero.
      if (r.mode == 0 || x < 0.001 || x > H - 0.001) return true;
      if (x >= x_req || r.iterate == 0) return true;
      const double q = x_req / x;
      // The square root damps large corrections: 50 mm required and 20 mm present give q = 2.5 and
      // g = 1.58. Below 1.21 the factor stays at 1.1, so that steps do not shrink towards 1 near
      // the goal.
      const double g = q < 1.21 ? 1.1 : std::sqrt(q);
      if (r.symmetric || std::fabs(et - eb) < 2.842170943040401e-14) {
        Grow(r.as_bottom, g);
        Grow(r.as_top, g);
        if (r.symmetric) r.as_bottom = r.as_top = std::max(r.as_bottom, r.as_top);
      } else {
        // Steel grows at the face opposite a compressed edge: compression at the top enlarges the
        // bottom layer.
        const bool bottom_grows = et < 1.4210854715202004e-14;
        const bool top_grows = eb < 1.4210854715202004e-14;
        if (bottom_grows) Grow(r.as_bottom, g);
        if (top_grows) Grow(r.as_top, g);
      }
      // The single step is not solved again, so r.x still belongs to the areas before it.
      if (r.iterate == 2) return true;
    }
    if (++count >= kMaxSteps) {
      r.as_bottom = -2.0;
      return true;
    }
  }
}

}  // namespace

void Stb_Init_Dicht_Record(Dicht_Record* rec) {
  if (!rec) return;
  std::memset(rec, 0, sizeof *rec);
  rec->iterate = 1;
}

int Dicht_Calc_Druckzone(int, Dicht_Record* rec) {
  if (!rec) return 1;
  Dicht_Record& r = *rec;
  r.x = r.x_given = 0.0;
  double x_req = r.x_min;
  if (r.x_min >= 0.001) {
    if (std::fabs(r.n) < 0.001 && std::fabs(r.m) < 0.001) {
      r.x = -1.0;
      return r.as_bottom < -0.1 ? 1 : 0;
    }
    double A = 0.0, I = 0.0, zs = 0.0, iz, iyz;
    Stb_Calc_Querschnittswerte(0, r.h, r.b, 0.0, 0.0, 0.0, 0.0, &A, &I, &zs, &iz, &iyz);
    const bool materials = Svc_Concrete(r.material_set, nullptr, nullptr, nullptr) &&
                           Svc_Layer_Steel(r.material_set, 1, 0) && A > 0.0 && I > 0.0;
    if (!materials || Svc_Has_Glass_Fibre(r.material_set)) {
      r.as_bottom = -1.0;
    } else {
      const double H = 10.0 * r.h;
      // A requirement beyond the section is capped, so full compression can meet it: with h = 20
      // cm, 250 mm becomes 200 mm.
      if (r.x_min > H - 0.001) x_req = H;
      auto* sec = static_cast<Stb_Section*>(
          Mem_Calloc(__FILE__, __LINE__, "section", 1, sizeof(Stb_Section)));
      if (!sec || !Svc_Build_Section(sec, 0, r.h, r.b, 0.0, 0.0, 0.0, 0.0, r.d_top, r.d_bottom,
                                     r.material_set)) {
        r.as_bottom = -1.0;
      } else {
        // The forces refer to the centroid; zs goes from cm to m.
        sec->z_ref = zs * 0.01;
        bool uncracked = false;
        if (r.mode == 1 && r.crack_variant == 1 && r.crack_check) {
          uncracked = !Cracked(r, A, I, zs);
        } else {
          r.state = 2.0;
        }
        if (uncracked) {
          // An uncracked section counts with its whole depth, which meets x_req because that is at
          // most H.
          r.x = r.x_given = H;
        } else if (!Iterate(r, sec, A, I, zs, H, x_req)) {
          Mem_Free(__FILE__, __LINE__, "section", sec);
          return 1;
        }
      }
      Mem_Free(__FILE__, __LINE__, "section", sec);
    }
  }
  const double x = r.x;
  if (x < -0.1) return r.as_bottom < -0.1 ? 1 : 0;
  // With allow_no_compression set, a depth below 0.001 mm passes this test; a zone that exists but
  // is too shallow still fails.
  if ((r.allow_no_compression == 0 || x >= 0.001) && x < x_req) {
    r.as_bottom = -1.0;
    return 1;
  }
  return r.as_bottom < -0.1 ? 1 : 0;
}

// Shear and torsion design after DIN 1045 (7.88): working-load shear
// stresses against the tabulated limits of the grades B15 to B55, the shear
// ranges, the reduced design stress of the shear coverage, torsion with the
// Saint-Venant values of rectangles and the combined check.
//
// Units: cm, kN, stresses in MN/m². The record's A_sl is read as the factor
// on V and T that the caller hands in; the shear design leaves it as it was, so
// that a record designed twice gives the same result twice. The reduced
// limits of an interface hold for the call that asks for them only.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "material/stbmat.h"
#include "rcsection/elastic_values.h"
#include "rcsection/shear_context.h"
#include "rcsection/shear_design.h"

namespace {


// Shear-stress limits by grade B15..B55: tau011, tau02, tau03 of beams and
// tau012, tau02, tau011 of slabs.
constexpr double Limits[5][6] = {{0.5, 1.2, 2.0, 0.35, 1.2, 0.25},
                                 {0.75, 1.8, 3.0, 0.5, 1.8, 0.35},
                                 {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},
                                 {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},
                                 {1.25, 3.0, 5.0, 0.8, 3.0, 0.55}};

// Saint-Venant coefficients of a rectangle: h/b, alpha, beta.
constexpr double Stb_Torsion_Coefficient_Table[8][3] = {
    {1.0, 0.14, 0.208},  {1.25, 0.171, 0.221}, {1.5, 0.196, 0.231}, {2.0, 0.229, 0.246},
    {3.0, 0.263, 0.267}, {4.0, 0.281, 0.282},  {6.0, 0.299, 0.299}, {10.0, 0.313, 0.313}};

struct Sub_Rectangle {
  double b, h;  // b the smaller side
  double I_T, W_T;
  double tau_T;
  double A_k, u_k;
};

// Sorting the sides keeps h/b at 1 or more for Stb_Calc_Torsionswerte. The core follows the middle
// of a wall of thickness t, so each side loses t once: 30 by 60 with t = 10 gives A_k = 20 * 50 =
// 1000 and u_k = 140. If a side is not larger than t, both stay 0 and the part has no core.
void Sub(double width, double height, double t, Sub_Rectangle* s) {
  s->b = std::min(width, height);
  s->h = std::max(width, height);
  Stb_Calc_Torsionswerte(s->b, s->h, &s->I_T, &s->W_T);
  double bk = s->b - t, hk = s->h - t;
  s->A_k = bk > 0.0 && hk > 0.0 ? bk * hk : 0.0;
  s->u_k = bk > 0.0 && hk > 0.0 ? 2.0 * (bk + hk) : 0.0;
  s->tau_T = 0.0;
}

}  // namespace

void Stb_Calc_Torsionswerte(double b, double h, double* I_T, double* W_T) {
  double alpha, beta;
  double ratio = b > 0.0 ? h / b : 0.0;
  if (ratio < 1.0) {
    alpha = 0.14, beta = 0.208;
  } else if (ratio >= 10.0) {
    alpha = beta = 0.333;
  } else {
    int i = 1;
    while (i < 7 && !(Stb_Torsion_Coefficient_Table[i][0] > ratio)) ++i;
    const double* lo = Stb_Torsion_Coefficient_Table[i - 1];
    const double* hi = Stb_Torsion_Coefficient_Table[i];
    double f = (ratio - lo[0]) / (hi[0] - lo[0]);
    alpha = lo[1] + f * (hi[1] - lo[1]);
    beta = lo[2] + f * (hi[2] - lo[2]);
  }
  *I_T = alpha * b * b * b * h;
  *W_T = beta * b * b * h;
}

// Several result fields hold stresses here: V_Rd_ct the existing shear stresses, rho_l[0] the
// design stress, V_Rd_max the limit and V_wall the torsion stresses. Slots that stay unfilled keep
// their old content, so the entry has to clear the record first.
int Stb_Calc_Querkraft_Bemessung_DIN88(Stb_Shear_Record* r) {
  const Stbmat_Set* set = r->materials;
  if (!set || !set->concrete || set->concrete_count < 1) return 9;
  int bits = 0;
  const int grade = std::clamp(set->concrete[0].grade, 0, 4);
  double tau011 = Limits[grade][0], tau02 = Limits[grade][1], tau03 = Limits[grade][2];
  double s_tau012 = Limits[grade][3], s_tau02 = Limits[grade][4], s_tau011 = Limits[grade][5];
  // The order counts: tau03 must take the old tau02, and tau02 the old tau011, before these are
  // overwritten. A B25 beam ends with 1.8, 0.525 and 0. With the lowest limits at 0, range 1
  // cannot occur at a joint.
  if (r->with_joint) {
    tau03 = tau02;
    tau02 = 0.7 * tau011;
    tau011 = 0.0;
    s_tau02 = 0.7 * s_tau012;
    s_tau011 = s_tau012 = 0.0;
  }
  int index = std::clamp(r->stirrup_steel, 0, 13);
  double f_y = index == 0 ? 220.0 : index == 1 ? 420.0 : 500.0;
  if (index == 13 && set->steel && set->steel_count > 0) f_y = set->steel[0].fyd;
  // Working loads.
  const double factor = r->A_sl;
  // 0.5714 is 1/1.75. T carries a further 1000, so that T / W_T with W_T in cm³ comes out in
  // MN/m²: 17.5 kNm on 10000 cm³ gives 1.0. A factor of 0, which the initialiser leaves, removes
  // both loads, so the caller must set it.
  const double V = std::fabs(r->V) * 0.5714285714285714 * factor;
  const double T = std::fabs(r->T) * 571.4285714285714 * factor;
  const bool slab = r->member_kind == 1 || r->member_kind == 2;
  const bool free_angle = r->theta_user <= 0.001;
  // kappa lowers only the stress below which a slab gets no shear reinforcement. Without a user
  // angle h = 30 gives 1.0 and h = 60 gives 0.8.
  double kappa = 1.0;
  if (slab && !r->with_joint && r->h > 0.0)
    kappa = free_angle ? std::clamp(12.0 / r->h + 0.6, 0.7, 1.0)
                       : std::clamp(20.0 / r->h + 0.33, 0.5, 1.0);
  // Lever arm and nominal shear stress.
  const bool ring = r->form == 3;
  double x = r->xi * r->d;
  bool zone = x > 0.001 && x < r->h - 0.001;
  double z;
  // With a compression zone or without axial force z follows d; full tension takes the distance
  // between the two reinforcement layers. Full compression uses I/S of the uncracked section: 2/3
  // h for a rectangle, 3 * pi / 8 * R for a full circle.
  if (zone || (std::fabs(r->N) <= 0.001)) {
    z = r->z_ratio > 0.001 && r->z_ratio < 0.999 ? r->z_ratio * r->d : 0.875 * r->d;
  } else if (r->N > 0.001) {
    z = r->h - r->a_top - r->a_bottom;
    bits |= STB_SHEAR_TENSION_NO_ZONE;
  } else {
    double R = r->h_f_top, ri = r->h_f_bottom;
    if (!ring)
      z = 2.0 / 3.0 * r->h;
    else if (ri <= 0.0)
      z = 1.1780972450961724 * R;
    else
      z = 1.1780972450961724 * (R * R * R * R - ri * ri * ri * ri) / (R * R * R - ri * ri * ri);
  }
  r->z = z;
  // Without a lever arm no shear stress can be formed: refused like the
  // current-code design, never designed as free of shear.
  if (!(z >= 0.001)) return STB_SHEAR_REFUSED;
  double tau0 = r->b_w > 0.0 ? 10.0 * V / (r->b_w * z) : 0.0;
  if (zone && r->check_uncracked_zone && r->form <= 2) {
    double s1, s2, tau, sum;
    // N and M are still design values and are divided by 1.75 here; V was reduced above.
    Stb_Calc_Schubspannungsverlauf(r->form, r->h, r->b_w, r->h_f_top, r->b_top, r->h_f_bottom,
                                   r->b_bottom, r->N / 1.75 * factor, r->M / 1.75 * factor, V, &s1,
                                   &s2, &tau, &sum);
    tau0 = tau;
  }
  r->V_Rd_ct[0] = tau0;
  double tau_flange[3] = {tau0, 0.0, 0.0};
  if (r->form == 1 || r->form == 2) {
    // A negative share is replaced in the record itself, so a later design of the same record
    // takes it as given. The web's shear flow is spread over the flange thickness: 1.0 MN/m² with
    // b_w = 30, thickness 15 and share 0.3 gives 0.6.
    auto flange = [&](double width, double thickness, double* share) {
      if (*share < 0.0) *share = (width - r->b_w) / 2.0 >= 0.001 ? 0.3 : 0.0;
      return thickness > 0.0 ? tau0 * r->b_w / thickness * *share : 0.0;
    };
    tau_flange[1] = flange(r->b_top, r->h_f_top, &r->flange_share_top);
    r->V_Rd_ct[1] = tau_flange[1];
    if (r->form == 2) {
      tau_flange[2] = flange(r->b_bottom, r->h_f_bottom, &r->flange_share_bottom);
      r->V_Rd_ct[2] = tau_flange[2];
    }
  }
  // Shear range and design stress.
  double design = 0.0, limit = 0.0;
  int range = 0;
  // A B25 beam with tau0 = 1.2 lies between 0.75 and 1.8: range 2, design stress 1.2 * 1.2 / 1.8 =
  // 0.8. The floor 0.4 * tau0 governs below 0.4 * tau02, which only slabs and joints reach in
  // range 2. Range 3 is open only to beams at least 30 cm deep. Past the last open range the strut
  // bit is set, the range stays 0 and no reinforcement is computed.
  if (tau0 >= 0.0) {
    if (slab && tau0 < s_tau011 * kappa) {
      range = 1, design = 0.0, limit = s_tau011 * kappa;
    } else if (tau0 < (slab ? s_tau012 : tau011)) {
      range = 1, design = 0.4 * tau0, limit = slab ? s_tau012 : tau011;
    } else if (tau0 < (slab ? s_tau02 : tau02)) {
      double t02 = slab ? s_tau02 : tau02;
      range = 2, design = std::max(tau0 * tau0 / t02, 0.4 * tau0), limit = t02;
    } else if (!slab && tau0 < tau03 && r->h >= 30.0) {
      range = 3, design = tau0, limit = tau03;
    } else {
      bits |= STB_SHEAR_STRUT;
      limit = slab ? s_tau02 : tau03;
      design = tau0;
    }
  }
  r->spacing_range = range;
  r->rho_l[0] = design;
  r->V_Rd_max = limit;
  Stb_Shear_Alpha al = Stb_Shear_Alpha_Of(r->alpha);
  // 1.75 turns f_y into a working stress and 100 refers the area to a metre: a design stress of
  // 1.0 with b_w = 30, f_y = 500 and vertical stirrups needs 10.5 cm²/m.
  if (!(bits & STB_SHEAR_STRUT) && design > 0.0)
    r->a_sw[0] = 100.0 * 1.75 * design * r->b_w / (f_y * (al.cot > 0.0 ? al.sin + al.cos : 1.0));
  r->a_sw_V = r->a_sw[0];
  // Strut inclination of the second pass.
  if (r->check_mode == 1 && design > 0.0) {
    // Up to design = tau02 the lower bound 0.4 governs, about 21.8 degrees; 2.7 against tau02 =
    // 1.8 gives 0.6, about 31 degrees. sc is sin * cos of that angle, so dF_td holds the strut
    // stress, and V_Rd_max is overwritten with the matching limit.
    double tan_theta = std::max(0.4, (design - 0.6 * tau02) / design);
    tan_theta = std::min(tan_theta, 1.0);
    double sc = tan_theta / (1.0 + tan_theta * tan_theta);
    r->theta = std::atan(tan_theta) * 57.29577951308232;
    r->dF_td = design / sc;
    r->V_Rd_max = 0.25 * set->concrete[0].fcd;
  }
  // Torsion.
  const bool torsion = std::fabs(r->T) > 0.001;
  double tau_T[3] = {0.0, 0.0, 0.0};
  if (torsion) {
    double t = r->t_ef > 0.001 ? r->t_ef : 2.0 * std::min(r->a_top, r->a_bottom);
    Sub_Rectangle parts[3];
    int n = 0;
    bool ok = true;
    double A_k = 0.0, u_k = 0.0;
    bool box = r->form == 4 && r->t_wall_1 > 0.001 && r->t_wall_2 > 0.001 && r->t_wall_3 > 0.001 &&
               r->t_wall_4 > 0.001;
    if (r->form == 0 || (r->form == 4 && !box)) {
      Sub(r->b_w, r->h, t, &parts[0]);
      n = 1;
      parts[0].tau_T = parts[0].W_T > 0.0 ? T / parts[0].W_T : 0.0;
      double bk = r->b_w - t, hk = r->h - r->a_top - r->a_bottom;
      A_k = bk > 0.0 && hk > 0.0 ? bk * hk : 0.0;
      u_k = 2.0 * (bk + hk);
      parts[0].A_k = A_k;
      parts[0].u_k = u_k;
    } else if (r->form == 1 || r->form == 2) {
      // The web rectangle reaches to mid-depth of each flange. T is shared by stiffness, I_T over
      // the sum, and each part's W_T turns its share into a stress. The web core alone stands for
      // the section in the validity test below.
      double web = r->h - r->h_f_top / 2.0 - (r->form == 2 ? r->h_f_bottom / 2.0 : 0.0);
      Sub(r->b_w, web, t, &parts[0]);
      Sub(r->b_top, r->h_f_top, t, &parts[1]);
      n = 2;
      if (r->form == 2) {
        Sub(r->b_bottom, r->h_f_bottom, t, &parts[2]);
        n = 3;
      }
      double sum = 0.0;
      for (int i = 0; i < n; ++i) sum += parts[i].I_T;
      for (int i = 0; i < n; ++i)
        parts[i].tau_T =
            sum > 0.0 && parts[i].W_T > 0.0 ? T * parts[i].I_T / sum / parts[i].W_T : 0.0;
      A_k = parts[0].A_k;
      u_k = parts[0].u_k;
    } else if (ring) {
      double R = r->h_f_top > 0.0 ? r->h_f_top : r->h / 2.0, ri = r->h_f_bottom;
      n = 1;
      parts[0] = Sub_Rectangle{};
      parts[0].tau_T = T * R / (kPi / 2.0 * (R * R * R * R - ri * ri * ri * ri));
      double rk = R - t / 2.0;
      A_k = rk > 0.0 ? kPi * rk * rk : 0.0;
      u_k = rk > 0.0 ? 2.0 * kPi * rk : 0.0;
      parts[0].A_k = A_k;
      parts[0].u_k = u_k;
    } else if (box) {
      double bp = (r->b_w + r->b_top) / 2.0;
      double bk = bp - (r->t_wall_1 + r->t_wall_2) / 2.0;
      double hk = r->h - (r->t_wall_3 + r->t_wall_4) / 2.0;
      double t_min = std::min({r->t_wall_1, r->t_wall_2, r->t_wall_3, r->t_wall_4});
      A_k = bk > 0.0 && hk > 0.0 ? bk * hk : 0.0;
      u_k = 2.0 * (bk + hk);
      n = 1;
      parts[0] = Sub_Rectangle{};
      // In a thin-walled closed section the shear flow is constant around the core, so the
      // thinnest wall has the largest stress.
      parts[0].tau_T = A_k > 0.0 ? T / (2.0 * A_k * t_min) : 0.0;
      parts[0].A_k = A_k;
      parts[0].u_k = u_k;
    } else {
      ok = false;
    }
    if (!ok || A_k < 0.001 || u_k < 0.001) {
      bits |= STB_SHEAR_TORSION;
    } else {
      for (int i = 0; i < n; ++i) tau_T[i] = parts[i].tau_T;
      r->V_wall[0] = tau_T[0];
      if (n > 1) r->V_wall[1] = tau_T[1];
      if (n > 2) r->V_wall[2] = tau_T[2];
      // Only the web stress decides: with tau02 = 1.8, more than 1.8 fails, less than 0.45 gets no
      // torsion reinforcement, and in between each part that has a core is reinforced.
      if (tau_T[0] > tau02) {
        bits |= STB_SHEAR_TORSION;
      } else if (tau_T[0] < 0.25 * tau02) {
        bits |= STB_SHEAR_TORSION_MINIMUM;
      } else {
        for (int i = 0; i < n; ++i) {
          if (tau_T[i] < 0.0 || !(parts[i].A_k > 0.0)) continue;
          double T_i = tau_T[i] * (parts[i].W_T > 0.0 ? parts[i].W_T : 2.0 * parts[i].A_k * t);
          // A single part takes T whole; ring and box leave W_T at 0, so their stress could not be
          // turned back through it.
          if (n == 1) T_i = T;
          r->a_sw_T[i] = 100.0 * 0.875 * T_i / (parts[i].A_k * f_y);
          r->A_sl_T[i] = r->a_sw_T[i] * parts[i].u_k / 100.0;
        }
      }
    }
  }
  // Shear and torsion together.
  if (torsion && V > 0.001) {
    if (bits & (STB_SHEAR_STRUT | STB_SHEAR_TORSION)) {
      bits |= STB_SHEAR_INTERACTION | STB_SHEAR_FAILED;
    } else {
      int n = r->form == 1 ? 2 : (r->form == 2 ? 3 : 1);
      for (int i = 0; i < n; ++i) {
        double t0 = tau_flange[i], tt = tau_T[i];
        // For B25 and h of at least 30, 1.5 / 3.0 + 1.4 / 1.8 = 1.28 passes, while a torsion
        // stress of 1.5 gives 1.33 and fails. Sums between 1.3 and 1.31 count as rounding and are
        // stored as 1.3.
        double ratio = r->h >= 30.0 ? t0 / tau03 + tt / tau02 : (t0 + tt) / tau02;
        if (ratio >= 1.31)
          bits |= STB_SHEAR_INTERACTION;
        else if (ratio > 1.3)
          ratio = 1.3;
        r->interaction[i] = ratio;
      }
    }
  }
  if (bits & (STB_SHEAR_STRUT | STB_SHEAR_TORSION | STB_SHEAR_INTERACTION))
    bits |= STB_SHEAR_FAILED;
  return bits;
}

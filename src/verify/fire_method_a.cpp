// Fire resistance of reinforced-concrete columns by EN 1992-1-2 5.3.2,
// Eq. (5.7): R = 120·((R_ηfi + R_a + R_l + R_b + R_n)/120)^1.8, with its
// derivation for the output list, the class reached and the search of the
// largest load level that still reaches a class.
//
// The evaluation and the search share one function; the search takes the
// load level as it is (not limited to 1) within its own bound. A column
// without positive fcd and αcc (ω undefined) lies outside the method.
#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "base/utl.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "verify/fire_tables.h"

namespace {


// Both entry functions fill this in the units that Eval_R converts: b, h and d1 in cm, As in cm²,
// l0fi in m, strengths in N/mm². For kind 1, b is the diameter and h is not read.
struct Column {
  int kind;
  double b, h, d1, l0fi;
  int n;
  double As, fyd, fcd, alpha_cc;
};

// R of Eq. (5.7), or -1 outside the method. clamp: the evaluation limits
// μfi to 1 after refusing values above 1.001; otherwise μ is taken as it is
// up to mu_limit. The report goes to stream when given.
double Eval_R(const Column& c, double mu, bool clamp, double mu_limit, FILE* s, const char* p) {
  const char* dot = "╬/.╬r"_cp;
  if (!p) p = "";
  if (c.kind != 0 && c.kind != 1) return -1.0;
  // Without design strengths the mechanical ratio ω is not defined.
  if (!(c.fcd > 0.0) || !(c.alpha_cc > 0.0) || !(c.fyd >= 0.0)) return -1.0;
  // From here on lengths are in mm and the steel area in mm²; for example d1 = 4 becomes 40 mm and
  // As = 20 becomes 2000 mm². l0fi stays in m.
  const double b = c.b * 10.0, h = c.h * 10.0, d1 = c.d1 * 10.0, As = c.As * 100.0;
  if (s) {
    Utl_Fprintf(s, "%s╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n"_cp, p);
    if (c.kind == 0)
      Utl_Fprintf(s, "%sRechteck: b = %.0lf mm, h = %.0lf mm, d╬\\1╬r = %.0lf mm"_cp, p, b, h, d1);
    else
      Utl_Fprintf(s, "%sKreis: Ø = %.0lf mm, d╬\\1╬r = %.0lf mm"_oli, p, b, d1);
    Utl_Fprintf(s, ", l╬\\0,fi╬r = %.2lf m, A╬\\s╬r = %.0lf mm², μ╬\\fi╬r = %.2lf\n"_oli, c.l0fi, As, mu);
    Utl_Fprintf(s, "%sVoraussetzungen:"_cp, p);
    Utl_Fprintf(s, " d╬\\1╬r ≥ 25 mm"_oli);
    Utl_Fprintf(s, ", l╬\\0,fi╬r ≤ %.0lf m"_oli, 6.0);
    Utl_Fprintf(s, ", 200 mm ≥ b' ≤ 450 mm"_oli);
    Utl_Fprintf(s, ", A╬\\s╬r ≤ 0.04%sA╬\\c╬r"_oli, dot);
    Utl_Fprintf(s, ", μ╬\\fi╬r ≤ 1\n"_oli);
  }
  // The limits carry a small tolerance so that an input exactly on the bound is not refused
  // through rounding in the unit conversion.
  if (d1 < 24.999) {
    Utl_Fprintf(s, "%s╬HFehler:╬r d╬\\1╬r < 25 mm !!\n"_cp, p);
    return -1.0;
  }
  double l = c.l0fi;
  // Short columns count as 2 m, which caps R_l at 9.6·3 = 28.8. Lengths within the tolerance above
  // 6 m are cut back to 6 m below.
  if (l < 2.0) {
    l = 2.0;
  } else if (l > 6.001) {
    Utl_Fprintf(s, "%s╬HFehler:╬r l╬\\0,fi╬r > %.0lf m !!\n"_cp, p, 6.0);
    return -1.0;
  }
  l = std::min(l, 6.0);
  double Ac, bp;
  if (c.kind == 0) {
    Ac = b * h;
    // The longer side counts with at most 1.5 times the shorter one, while Ac keeps the full area.
    // For 300 x 500 mm, hs = 450 and bs = 300, so b' = 300000/750 = 400 mm.
    const double hs = std::min(h, 1.5 * b);
    const double bs = std::min(b, 1.5 * hs);
    bp = 2.0 * Ac / (bs + hs);
    Utl_Fprintf(s, "%sA╬\\c╬r = %.0lf mm², b' = 2%sAc/(b+h) = %.0lf mm mit h ≤ 1.5%sb bzw. b ≤ 1.5%sh\n"_oli,
                p, Ac, dot, bp, dot, dot);
  } else {
    Ac = kPi / 4.0 * b * b;
    bp = b;
    Utl_Fprintf(s, "%sA╬\\c╬r = %.0lf mm², b' = Ø = %.0lf mm\n"_oli, p, Ac, bp);
  }
  if (bp < 199.999) {
    Utl_Fprintf(s, "%s╬HFehler:╬r b' < 200 mm !!\n"_cp, p);
    return -1.0;
  }
  if (bp > 450.001) {
    Utl_Fprintf(s, "%s╬HFehler:╬r b' > 450 mm !!\n"_cp, p);
    return -1.0;
  }
  const double bpp = std::min(bp, 450.0);
  if (As > 0.04 * Ac + 0.001) {
    Utl_Fprintf(s, "%s╬HFehler:╬r A╬\\s╬r = %.1lf mm² > 0.04%sA╬\\c╬r = %.1lf mm² !!\n"_cp, p, As,
                dot, 0.04 * Ac);
    return -1.0;
  }
  if (mu > mu_limit) {
    Utl_Fprintf(s, "%s╬HFehler:╬r μ╬\\fi╬r > 1 !!\n"_oli, p);
    return -1.0;
  }
  const double mup = clamp ? std::min(mu, 1.0) : mu;
  // As is capped again because the check above lets it exceed 4 % of Ac by 0.001 mm².
  const double omega = c.fyd * std::min(As, 0.04 * Ac) / (Ac * c.fcd);
  Utl_Fprintf(s, "%sω = (A╬\\s╬r%sf╬\\yd╬r)/(A╬\\c╬r%sf╬\\cd╬r) = %.3lf "_oli, p, dot, dot, omega);
  Utl_Fprintf(s, "mit f╬\\yd╬r = %.1lf N/mm², f╬\\cd╬r = %.2lf N/mm²\n"_cp, c.fyd, c.fcd);
  // With αcc = 0.85 the quotient becomes 1 and ω drops out, so μ = 0.5 gives 41.5. R_eta falls as
  // the load level rises, which the search below relies on.
  const double R_eta = 83.0 * (1.0 - mup * (1.0 + omega) / (0.85 / c.alpha_cc + omega));
  // The axis distance counts up to 80 mm; below 30 mm the term turns negative, for example -8 at
  // 25 mm.
  const double R_a = 1.6 * (std::min(d1, 80.0) - 30.0);
  const double R_l = 9.6 * (5.0 - l);
  const double R_b = 0.09 * bpp;
  const double R_n = c.n > 4 ? 12.0 : 0.0;
  Utl_Fprintf(s, "%sR╬\\η,fi╬r = 83%s(1-μ╬\\fi╬r"_oli, p, dot);
  Utl_Fprintf(s, "%s(1+ω)/((0.85/α╬\\cc╬r)+ω)) = %.2lf"_oli, dot, R_eta);
  Utl_Fprintf(s, ", α╬\\cc╬r = %.2lf\n"_oli, c.alpha_cc);
  Utl_Fprintf(s, "%sR╬\\a╬r = 1.6%s(d╬\\1╬r-30) = %.2lf"_cp, p, dot, R_a);
  Utl_Fprintf(s, ", R╬\\l╬r = 9.6%s(5-l╬\\0,fi╬r) = %.2lf"_cp, dot, R_l);
  Utl_Fprintf(s, ", R╬\\b╬r = 0.09%sb' = %.2lf"_cp, dot, R_b);
  Utl_Fprintf(s, ", R╬\\n╬r = %.0lf für n %s 4 Stäbe\n"_cp, R_n, c.n > 4 ? ">" : "≤"_oli);
  const double S = R_eta + R_a + R_l + R_b + R_n;
  // A negative base with the exponent 1.8 would give NaN, so a sum that is not positive is passed
  // on unchanged and fails the 30-minute check. A sum of 103.7 gives R of about 92 min.
  const double R = S > 0.0 ? 120.0 * std::pow(S / 120.0, 1.8) : S;
  if (S > 0.0) {
    Utl_Fprintf(s,
                "%sFeuerwiderstandsdauer R = 120%s((R╬\\η,fi╬r+R╬\\a╬r+R╬\\l╬r+R╬\\b╬r+R╬\\n╬r)/120)╬/1.8╬r = %.0lf min\n"_oli,
                p, dot, R);
  }
  if (R < 29.9) {
    Utl_Fprintf(s, "%s╬HFehler:╬r R < %.0lf min !!\n"_cp, p, 30.0);
    return -1.0;
  }
  return R;
}

}  // namespace

// Returns -1 when the column lies outside the method or misses the lowest class. Without
// class_index the plain R comes back, with no class assigned.
double Brtab_Calc_Method_A(int kind, double b, double h, double d1, double l0fi, int n,
                           double As, double fyd, double fcd, double alpha_cc, double mu_fi,
                           int* class_index, FILE* stream, const char* prefix) {
  const Column c{kind, b, h, d1, l0fi, n, As, fyd, fcd, alpha_cc};
  // Preset so that an early return leaves no stale class behind.
  if (class_index) *class_index = -1;
  const double R = Eval_R(c, mu_fi, true, 1.001, stream, prefix);
  if (R < 0.0 || !class_index) return R;
  int cls = -1;
  // Each threshold lies 0.1 min below its class, so R = 89.95 still reaches index 2.
  if (R > 239.9) cls = 5;
  else if (R > 179.9) cls = 4;
  else if (R > 119.9) cls = 3;
  else if (R > 89.9) cls = 2;
  else if (R > 59.9) cls = 1;
  else if (R > 29.9) cls = 0;
  *class_index = cls;
  if (cls < 0) {
    Utl_Fprintf(stream, "%s╬HFehler:╬r Feuerwiderstandsklasse nicht ermittelbar !!\n"_cp,
                prefix ? prefix : "");
    return -1.0;
  }
  Utl_Fprintf(stream, "%s →  Feuerwiderstandsklasse %s\n"_oli, prefix ? prefix : "",
              Brtab_Class_Name(0, 521, cls));
  // Lifts an R accepted through that tolerance to the class duration, so the result is never below
  // the class reported.
  return std::max(R, Brtab_Class_Duration(cls));
}

double Brtab_Max_Load_Ratio_Method_A(int kind, double b, double h, double d1, double l0fi, int n,
                                     double As, double fyd, double fcd, double alpha_cc,
                                     int class_index) {
  if (class_index < 0 || class_index > 5) return 0.7;
  const Column c{kind, b, h, d1, l0fi, n, As, fyd, fcd, alpha_cc};
  const double required = Brtab_Class_Duration(class_index) - 0.001;
  int budget = 1000;
  double mu_c = 0.0;
  bool found = false;
  for (int i = 0; !found; ++i) {
    // The budget ends the loop for a column that fails at every load level, such as one with too
    // small an axis distance; the result is then -1.
    if (budget-- <= 0) return -1.0;
    const double mu = 0.70 - 0.01 * i;
    if (Eval_R(c, mu, false, 1.011, nullptr, nullptr) >= required) {
      mu_c = mu;
      found = true;
    }
  }
  // Starts at the top, so the first hit is the largest: for mu_c = 0.52 it tries 0.529 down to
  // 0.520. The last step repeats the coarse value.
  for (int i = 9; i >= 0; --i) {
    if (budget-- <= 0) return mu_c;
    const double mu = mu_c + 0.001 * i;
    if (Eval_R(c, mu, false, 1.002, nullptr, nullptr) >= required) return mu;
  }
  return mu_c;
}

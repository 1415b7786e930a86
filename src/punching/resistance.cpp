// Punching resistance of one load case and of all load cases, and the bar
// diameter of the punching reinforcement.
//
// Dst_Calc_Punching_Resistance is the one place where v_Rd,c, v_Rd,max and
// A_sw,crit are computed: the driver calls it silently for each load case,
// the report calls it with a stream for the governing case, and each line of
// the derivation is written next to the step it shows. The lines of the
// steps that the silent checks pass are written under a test of the stream,
// so that those checks format nothing.
//
// Readings of DIN EN 1992-1-1 6.4.3-6.4.5 with NA(DE), and guards:
// - u0 of a loaded area given as a circle (two points) is its circumference,
//   not twice the radius;
// - a ρl limit factor of 0 (the recommended set) leaves ρl ≤ 0.02 instead of
//   making the limit 0;
// - v_min is divided by gamma_c only where the annex says so (NA 6.2.2(1));
//   the recommended v_min of eq. 6.3N is 0.035 k^1.5 f_ck^0.5;
// - a design situation outside 0..4 takes the factors of situation 0;
// - the u_2.0d/u_1.5d raise of a long haunch is 1.0 when a perimeter is missing;
// - inside a haunch the distance of the section is a multiple of d_H = d + h_H
//   and no distance factor 2d/a applies to it, while k, ρl and u0/d take the
//   depth the slab has at the section;
// - the recommended v_Rd,max line carries a complete formatting code before
//   its ν value (a lone code byte would garble the line).
#include "punching/resistance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/math_constants.h"
#include "base/polygon_values.h"
#include "base/rounding.h"
#include "frame/na_params.h"
#include "material/grades.h"
#include "material/material_record.h"
#include "oli/bar_position.h"
#include "oli/legend.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/text_format.h"
#include "punching/case_check.h"
#include "punching/pass_state.h"
#include "punching/perimeter_placement.h"
#include "punching/report_lines.h"
#include "punching/rho.h"

namespace {

constexpr double kNotComputed = -2e100;

int Checked_Situation(int situation) {
  return situation >= 0 && situation < DST_NA_SITUATIONS ? situation : 0;
}

// Perimeter of the loaded area: the closed polygon of its points, or the
// circumference of a circle given by its centre and a rim point.
double Loaded_Area_Perimeter(const Rs_Contour* perimeter) {
  const int n = perimeter->point_count();
  if (n >= 3) return Calc_Polygon_Perimeter(n, perimeter->x.data(), perimeter->y.data());
  if (n == 2) return 2.0 * kPi * std::fabs(perimeter->x[1] - perimeter->x[0]);
  return 0.0;
}

// Whether the support counts for the rule of elongated supports: inside a
// haunch or without one a column that is not a rectangle, outside a haunch a
// haunch that is not a rectangle.
bool Support_Qualifies(const Dst_Input_Record* input) {
  const Dst_EC_Pass_State& pass = Dst_Get_EC_Pass_State();
  if (pass.haunch_mode && pass.outer_pass) return input->haunch_kind != DST_HAUNCH_RECT;
  return input->column_kind != DST_COLUMN_RECT && input->column_kind != DST_COLUMN_RECT_OLD;
}

// The reduction factor of C_Rd,c of an elongated support (1.0 otherwise).
double Elongation_Factor(const Dst_Input_Record* input, double u0, double d, bool* elongated) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const double limit = na.elongated_u0_limit;
  *elongated = false;
  if (limit < 1000.0 && Support_Qualifies(input) && u0 > 0.0 &&
      Round_To_Decimals(u0 - limit * d, 2) >= 0.0) {
    *elongated = true;
    return std::min(limit * d / u0, 1.0);
  }
  return 1.0;
}

// The depth of the slab at the column face: d + h_H inside a haunch, else
// the depth of the check.
double Column_Face_Depth(const Dst_Input_Record* input, double d) {
  return Dst_Is_Inner_Pass() ? Dst_Depth_At_Distance(input, 0.0) : d;
}

// A length as the ratio takes it: two decimals, up to four where it has
// them (0.25, 0.2567).
std::string Shown_Digits(double v) {
  char text[32];
  Plat_Snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  const std::size_t point = s.find('.');
  while (point != std::string::npos && s.size() > point + 3 && s.back() == '0') s.pop_back();
  return s;
}

// Whether the annex bounds ρl by factor·f_cd/f_yd besides 0.02 (the German
// annex: 0.5; the recommended values: no such bound, factor 0).
bool Has_Material_Rho_Limit(double f_yd) {
  return Dst_Get_NA_Params().rho_limit_factor > 0.0 && f_yd > 0.0;
}

double Vmin_Coefficient(double d) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  if (d < 0.6) return na.vmin_coefficient;
  if (d > 0.8) return na.vmin_coefficient_800;
  return na.vmin_coefficient + (d - 0.6) * (na.vmin_coefficient_800 - na.vmin_coefficient) * 5.0;
}

std::string Comparison(double a, double b, int decimals, int mode, const char* symbol,
                       const char* unit) {
  return Oli_Format_Comparison(a, b, decimals, 0.0, mode, symbol, unit);
}

// v_Ed against a resistance in N/mm².
std::string Stress_Comparison(double v_ed, double v) {
  return Comparison(v_ed * 0.001, v * 0.001, 3, 0, nullptr, "N/mm²"_cp);
}

// The values of one case that every step of the derivation shares.
struct Case_Terms {
  double d, a;
  double f_ck;  // N/mm²
  double gamma_c, gamma_s;
  double f_cd;  // kN/m²
  double k;
  double factor;  // 2d/a or 1.0
  double c_rd_c;
  double k1;  // of sigma_cp
  double rho_l, rho_max;
  double vmin_raw;  // kN/m², without the distance factor
  double s;         // k1 * sigma_cp, kN/m²
  double r;         // raise of a long haunch
  bool with_sigma;
};

// C_Rd,c k (100 ρ f_ck)^(1/3) 2d/a in kN/m².
double V_At(const Case_Terms& t, double rho) {
  return t.c_rd_c * t.k * std::cbrt(100.0 * rho * t.f_ck) * 1000.0 * t.factor;
}

double V_Min(const Case_Terms& t) {
  return t.vmin_raw * t.factor;
}

// v_Rd,c at the ratio rho with the normal stress, before the haunch raise.
double V_Rd_C_At(const Case_Terms& t, double rho) {
  const double v = V_At(t, rho) / t.factor;
  if (!t.with_sigma) return std::max(v, t.vmin_raw) * t.factor;
  return std::max((v + t.s) * t.factor, (t.vmin_raw + t.s) * t.factor);
}

// The ratio at which C_Rd,c k (100 ρ f_ck)^(1/3) 2d/a reaches v.
double Rho_For(const Case_Terms& t, double v) {
  const double x = v / (t.factor * 1000.0 * t.c_rd_c * t.k);
  return x * x * x / (100.0 * t.f_ck);
}

Case_Terms Start_Terms(const Dst_Input_Record* input, double d, int situation) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  Case_Terms t{};
  t.d = d;
  t.a = 2.0 * d;
  t.f_ck = input->concrete.fck * 0.001;
  t.gamma_c = na.gamma_c[situation];
  t.gamma_s = na.gamma_s[situation];
  t.f_cd = na.alpha_cc * input->concrete.fck / t.gamma_c;
  t.factor = 1.0;
  t.r = 1.0;
  return t;
}

// k = 1 + sqrt(200/d) <= 2.0.
void Scale_Factor(FILE* stream, Case_Terms* t) {
  const double k_raw = 1.0 + std::sqrt(0.2 / t->d);
  t->k = std::min(k_raw, 2.0);
  if (!stream) return;
  Dst_Write_Line(stream, "╬bMaßstabsfaktor"_cp);
  // At the limit (d = 200 mm) the value is the limit: "= 2 ≤ 2", the
  // relation the rule states, not "= 2 = 2".
  if (Round_To_Decimals(k_raw - 2.0, 2) == 0.0)
    Dst_Write_Conclusion(stream, "k = 1 + sqrt(200/%.0f) = %.2f %s %.2f", t->d * 1000.0, 2.0,
                         kOliSignLessEq, 2.0);
  else
    Dst_Write_Conclusion(stream, "k = 1 + sqrt(200/%.0f) = %s", t->d * 1000.0,
                         Comparison(k_raw, 2.0, 2, 4, "k", nullptr).c_str());
}

// ρl = sqrt(ρlx ρly) within 3d of the support, limited to ρmax.
void Rho_Block(FILE* stream, const Dst_Input_Record* input, Case_Terms* t) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const double d = t->d;
  if (stream) {
    Dst_Write_Line(stream, "╬bLängsbewehrungsgrad der verankerten Zugbewehrung"_cp);
    Dst_Write_Line(stream, "Mittelwert aus der Zugbewehrung bis zum Abstand 3d von der Stütze"_cp);
  }
  const double rho_x = Dst_Calc_Rho_X(stream, input, d, 3.0 * d);
  const double rho_y = Dst_Calc_Rho_Y(stream, input, d, 3.0 * d);
  const double rho = std::sqrt(std::max(rho_x * rho_y, 0.0));
  const double f_yd = input->bending_steel.fyk / t->gamma_s;
  t->rho_max = Dst_Rho_Limit(t->f_cd, f_yd);
  t->rho_l = std::min(rho, t->rho_max);
  if (!stream) return;
  Dst_Write_Line(stream, "ρ╬\\l,zug╬r = sqrt(%.5f╬/.╬r%.5f) = %.5f"_oli, rho_x, rho_y, rho);
  if (Has_Material_Rho_Limit(f_yd))
    Dst_Write_Line(stream, "ρ╬\\l,zug,max╬r = Minimum von (0.02, %.1f╬/.╬r%.2f/%.2f) = %.5f"_oli,
                   na.rho_limit_factor, t->f_cd * 0.001, f_yd * 0.001, t->rho_max);
  else
    Dst_Write_Line(stream, "ρ╬\\l,zug,max╬r = %.5f"_oli, t->rho_max);
}

// v_min and v_Rd,c (before the raise of a long haunch), with their lines.
// sym is the subscript after "Rd,c", dist the text of the distance factor.
double Vrdc_Block(FILE* stream, Case_Terms* t, double sigma_cp, const char* sym, const char* dist) {
  const double c_min = Vmin_Coefficient(t->d);
  // NA 6.2.2(1) divides the coefficient by gamma_c; eq. 6.3N does not.
  const bool per_gamma = Dst_Get_NA_Params().vmin_per_gamma_c != 0;
  t->vmin_raw =
      c_min / (per_gamma ? t->gamma_c : 1.0) * std::pow(t->k, 1.5) * std::sqrt(t->f_ck) * 1000.0;
  t->with_sigma = Round_To_Decimals(std::fabs(sigma_cp), 2) != 0.0;
  t->s = t->with_sigma ? t->k1 * sigma_cp : 0.0;
  const double v = V_At(*t, t->rho_l);
  const double v_rd_c = V_Rd_C_At(*t, t->rho_l);
  if (!stream) return v_rd_c;  // the silent checks format nothing
  char coefficient[32];
  if (per_gamma)
    Plat_Snprintf(coefficient, sizeof coefficient, "%.4f/%.2f", c_min, t->gamma_c);
  else
    Plat_Snprintf(coefficient, sizeof coefficient, "%.4f", c_min);
  if (!t->with_sigma) {
    const double v_min = V_Min(*t);
    Dst_Write_Line(stream,
                   "v╬\\min╬r%s = %s╬/.╬r%.2f╬/3/2╬r╬/.╬r%.2f╬/0.5╬r%s = %.3f N/mm²"_cp,
                   dist, coefficient, t->k, t->f_ck, dist, v_min * 0.001);
    Dst_Write_Conclusion(
        stream, "v╬\\Rd,c%s╬r = %.3f╬/.╬r%.2f╬/.╬r(100╬/.╬r%.5f╬/.╬r%.2f)╬/1/3╬r%s = %s"_cp, sym,
        t->c_rd_c, t->k, t->rho_l, t->f_ck, dist,
        Comparison(v * 0.001, v_min * 0.001, 3, 3, "v╬\\Rd,c╬r"_cp, "N/mm²"_cp).c_str());
    return v_rd_c;
  }
  char s_text[48];
  Plat_Snprintf(s_text, sizeof s_text, "%.2f╬/.╬r%.3f"_cp, t->k1, sigma_cp * 0.001);
  const double low = (t->vmin_raw + t->s) * t->factor;
  const double high = (v / t->factor + t->s) * t->factor;
  Dst_Write_Line(
      stream,
      "(v╬\\min╬r+%.2f╬/.╬rσ╬\\cp╬r)%s = (%s╬/.╬r%.2f╬/3/2╬r╬/.╬r%.2f╬/0.5╬r+%s)%s "
      "= %.3f N/mm²"_oli,
      t->k1, dist, coefficient, t->k, t->f_ck, s_text, dist, low * 0.001);
  Dst_Write_Conclusion(
      stream, "v╬\\Rd,c%s╬r = (%.3f╬/.╬r%.2f╬/.╬r(100╬/.╬r%.5f╬/.╬r%.2f)╬/1/3╬r+%s)%s = %s"_cp, sym,
      t->c_rd_c, t->k, t->rho_l, t->f_ck, s_text, dist,
      Comparison(high * 0.001, low * 0.001, 3, 3, "v╬\\Rd,c╬r"_cp, "N/mm²"_cp).c_str());
  return v_rd_c;
}

double Contour_Length(std::unique_ptr<Rs_Contour> contour) {
  return contour ? contour->effective_length : 0.0;
}

}  // namespace

void Dst_Init_Punching_Result(Dst_Punching_Result* result) {
  if (!result) return;
  result->v_rd = -1.0;
  result->v_rd_c = -1.0;
  result->utilisation = -1.0;
  result->v_rd_max = kNotComputed;
  result->exceeds_v_rd_c = 0;
  result->ratio_raised = 0;
  result->required_rho = kNotComputed;
  result->rho_max = kNotComputed;
  result->needs_reinforcement = 0;
  result->a_sw_crit = kNotComputed;
  result->verifiable = 0;
}

bool Dst_Utilisation_Governs(double candidate, double best) {
  return candidate > best + DST_EQUAL_UTILISATION * std::fabs(best);
}

double Dst_Rho_Limit(double f_cd, double f_yd) {
  if (!Has_Material_Rho_Limit(f_yd)) return 0.02;
  return std::min(0.02, Dst_Get_NA_Params().rho_limit_factor * f_cd / f_yd);
}

Dst_Punching_Result Dst_Preset_Punching_Result() {
  Dst_Punching_Result result;
  Dst_Init_Punching_Result(&result);
  return result;
}

int Dst_Is_Stirrup(const Dst_Input_Record* input) {
  return Round_To_Decimals(input->bar_angle - 90.0, 1) == 0.0 ? 1 : 0;
}

double Dst_Min_Slab_Thickness(bool stirrups) {
  return stirrups ? 0.20 : 0.16;
}

double Dst_Min_Thickness_For_Reinforcement(const Dst_Input_Record* input) {
  return Dst_Min_Slab_Thickness(Dst_Is_Stirrup(input) != 0);
}

bool Dst_Below_Min_Thickness(const Dst_Input_Record* input) {
  return Round_To_Decimals(input->slab_thickness - Dst_Min_Thickness_For_Reinforcement(input), 3) <
         0.0;
}

double Dst_Calc_Fywd_Ef(FILE* stream, const Dst_Input_Record* input, int situation, double d,
                        int formula) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const double gamma_s = na.gamma_s[Checked_Situation(situation)];
  const double f_ywk = input->punching_steel.fyk;
  const double f_ywd = f_ywk / gamma_s;
  if (!Dst_Is_Stirrup(input) && na.full_fywd_inclined) {
    Dst_Write_Line(stream, "f╬\\ywd,ef╬r = f╬\\ywd╬r = %.1f/%.2f = %.1f N/mm²"_cp, f_ywk * 0.001,
                   gamma_s, f_ywd * 0.001);
    return f_ywd;
  }
  const double limit = (250.0 + 0.25 * d * 1000.0) * 1000.0;
  if (formula) Dst_Write_Line(stream, "f╬\\ywd,ef╬r = 250+0.25╬/.╬rd ≤ f╬\\ywd╬r"_oli);
  Dst_Write_Line(stream, "f╬\\ywd,ef╬r = 250+0.25╬/.╬r%.0f = %.1f N/mm²"_cp, d * 1000.0,
                 limit * 0.001);
  const char sign = Oli_Compare_Sign(f_ywd * 0.001, limit * 0.001, 1);
  const int k = Oli_Pair_Decimals(f_ywd * 0.001, sign, limit * 0.001, 1);
  Dst_Write_Line(stream, "f╬\\ywd╬r = %.1f/%.2f = %.*f N/mm² %c %.*f N/mm²"_cp, f_ywk * 0.001,
                 gamma_s, k, f_ywd * 0.001, sign, k, limit * 0.001);
  return std::min(f_ywd, limit);
}

namespace {

// What a result holds of v_Rd,c, which does not depend on v_Ed.
void Set_V_Rd_C(Dst_Punching_Result* res, double v_rd_c, double rho_max, double v_ed) {
  res->v_rd_c = v_rd_c;
  res->rho_max = rho_max;
  res->utilisation = v_rd_c > 0.0 ? v_ed / v_rd_c : 1e100;
}

// Step 11: v_Ed within v_Rd,c (3 decimals in N/mm²) needs nothing further.
bool Carried_By_Concrete(double v_ed, double v_rd_c) {
  return Round_To_Decimals((v_ed - v_rd_c) * 0.001, 3) <= 0.0;
}

void Set_Carried(Dst_Punching_Result* res) {
  res->v_rd = res->v_rd_c;
  res->verifiable = 1;
}

}  // namespace

bool Dst_Resistance_Carried(const Dst_Punching_Result& other, double v_ed,
                            Dst_Punching_Result* res) {
  if (!(other.v_rd_c >= 0.0) || !Carried_By_Concrete(v_ed, other.v_rd_c)) return false;
  Dst_Init_Punching_Result(res);
  Set_V_Rd_C(res, other.v_rd_c, other.rho_max, v_ed);
  Set_Carried(res);
  return true;
}

Dst_Punching_Result Dst_Calc_Punching_Resistance(FILE* stream, const Dst_Input_Record* input,
                                                 double d, const Rs_Contour* perimeter, double v_ed,
                                                 int situation, double sigma_cp, Dst_Workspace* ws) {
  Dst_Punching_Result res;
  Dst_Init_Punching_Result(&res);
  if (!input || !perimeter || perimeter->distance < 0.0 || d <= 0.0) return res;

  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_EC_Pass_State& pass = Dst_Get_EC_Pass_State();
  const char* idx = pass.index_suffix;
  const bool footing = input->slab_kind == DST_SLAB_GROUND || input->slab_kind == DST_SLAB_FOOTING;
  situation = Checked_Situation(situation);

  Case_Terms t = Start_Terms(input, d, situation);
  t.a = perimeter->distance;

  // 1. Scale factor.
  Scale_Factor(stream, &t);

  // 2. Distance factor (inside a haunch the distance is a multiple of d_H:
  // a section at 2 d_H beyond a sloped haunch is no nearer than 2d).
  char dist[64] = "";
  t.factor = 1.0;
  const double d_a = Dst_Distance_Depth(input, d);
  if (Round_To_Decimals(std::fabs(t.a - 2.0 * d_a), 3) != 0.0 && t.a > 0.0) {
    t.factor = 2.0 * d / t.a;
    if (stream) Plat_Snprintf(dist, sizeof dist, "╬/.╬r2╬/.╬r%.1f/%.1f"_cp, d * 100.0, t.a * 100.0);
  }

  // 3. and 4. Loaded area and elongated supports: u0/d compares the column
  // with the slab it stands in, whose depth inside a haunch is d + h_H.
  const double u0 = Loaded_Area_Perimeter(perimeter);
  const double d_0 = Column_Face_Depth(input, d);
  bool elongated = false;
  const double f = Elongation_Factor(input, u0, d_0, &elongated);
  t.k1 = elongated ? na.k1_shear : na.k1_punching;

  // 5. C_Rd,c; at an interior column with u0/d < 4 the annex lowers it.
  const double coefficient = footing ? na.crdc_footing : na.crdc_flat_slab;
  const double numerator = std::max(f * coefficient, na.crdc_shear);
  t.c_rd_c = numerator / t.gamma_c;
  const double ratio = u0 / d_0;
  const bool u0_rule = !elongated && !footing && na.crdc_interior_u0_rule &&
                       input->column_position == DST_POSITION_INTERIOR;
  const bool lowered = u0_rule && Round_To_Decimals(ratio - 4.0, 2) < 0.0;
  const double reduced = t.c_rd_c * (0.1 * ratio + 0.6);
  const double lower = 0.15 / t.gamma_c;
  if (lowered) t.c_rd_c = std::max(reduced, lower);
  if (stream) {
    // Every number stands in the line's own text, so that each keeps the
    // digits it is taken with ("0.18/1.50 = 0.120"); u0/d stands where a
    // rule takes it.
    char text[96] = "";
    Plat_Snprintf(text, sizeof text, "C╬\\Rd,c╬r = %.2f/%.2f"_cp, numerator, t.gamma_c);
    const std::string u0_d = "u╬\\0╬r/d = "_oli + Shown_Digits(u0) + "/" + Shown_Digits(d_0);
    const char sign = Oli_Compare_Sign(ratio, 4.0, 2);
    const int k = Oli_Pair_Decimals(ratio, sign, 4.0, 2);
    char line[256];
    if (elongated) {
      // An elongated support: C_Rd,c falls with u0/d beyond the annex's limit.
      Plat_Snprintf(line, sizeof line,
                    "%s = %.2f %s %.0f → C╬\\Rd,c╬r = max{%.2f╬/.╬r%.0f/%.2f; %.2f}/%.2f = %.3f"_oli,
                    u0_d.c_str(), ratio, kOliSignGreaterEq, na.elongated_u0_limit, coefficient,
                    na.elongated_u0_limit, ratio, na.crdc_shear, t.gamma_c, t.c_rd_c);
      Dst_Write_Conclusion(stream, line);
    } else if (lowered) {
      Plat_Snprintf(line, sizeof line, "%s = %.*f %c %.*f"_oli, u0_d.c_str(), k, ratio, sign, k,
                    4.0);
      Dst_Write_Line(stream, line);
      char note[48] = "";
      if (reduced < lower) Plat_Snprintf(note, sizeof note, " → C╬\\Rd,c╬r = %.3f"_oli, lower);
      Plat_Snprintf(line, sizeof line, "%s╬/.╬r(0.1╬/.╬r%.2f + 0.6) = %.3f %c 0.15/%.2f%s"_cp,
                    text, ratio, reduced, Oli_Compare_Sign(reduced, lower, 3), t.gamma_c, note);
      Dst_Write_Conclusion(stream, line);
    } else if (u0_rule) {
      Plat_Snprintf(line, sizeof line, "%s = %.*f %c %.*f → %s = %.3f"_oli, u0_d.c_str(), k, ratio,
                    sign, k, 4.0, text, t.c_rd_c);
      Dst_Write_Conclusion(stream, line);
    } else {
      Plat_Snprintf(line, sizeof line, "%s = %.3f", text, t.c_rd_c);
      Dst_Write_Line(stream, line);
    }
  }

  // 6. to 9. Longitudinal ratio, v_min and v_Rd,c.
  Rho_Block(stream, input, &t);
  double v_rd_c = Vrdc_Block(stream, &t, sigma_cp, idx, dist);
  const double v = V_At(t, t.rho_l);
  const double v_min = V_Min(t);

  // 10. Long haunch: raise by u_2.0d / u_1.5d.
  if (pass.long_haunch) {
    const double u20 = Contour_Length(Dst_Build_Raise_Perimeter(input, d, ws));
    const double u15 = Contour_Length(Dst_Build_Perimeter(input, 1, 1.5 * d, d, ws));
    if (u20 > 0.0 && u15 > 0.0) t.r = u20 / u15;
    if (stream) {
      Dst_Write_Line(stream, "╬bErhöhung im Verhältnis u╬\\2.0d╬r╬b/u╬\\1.5d╬r╬b"_cp);
      Dst_Write_Line(stream, "u╬\\2.0d╬r/u╬\\1.5d╬r = %.2f/%.2f = %.3f"_cp, u20, u15, t.r);
      Dst_Write_Conclusion(stream, "v╬\\Rd,c%s,cal╬r = %.3f╬/.╬r%.3f = %.3f N/mm²"_cp, idx,
                           v_rd_c * 0.001, t.r, v_rd_c * t.r * 0.001);
    }
    v_rd_c *= t.r;
  }

  Set_V_Rd_C(&res, v_rd_c, t.rho_max, v_ed);

  // 11. Nothing further needed.
  if (Carried_By_Concrete(v_ed, v_rd_c)) {
    if (stream)
      Dst_Write_Conclusion(stream, "╬b%s → keine zusätzliche Bewehrung erforderlich"_oli,
                           Stress_Comparison(v_ed, v_rd_c).c_str());
    Set_Carried(&res);
    return res;
  }

  // 12. Punching reinforcement or more longitudinal reinforcement.
  if (stream)
    Dst_Write_Conclusion(stream, "╬b%s → Durchstanzbewehrung erforderlich"_oli,
                         Stress_Comparison(v_ed, v_rd_c).c_str());
  res.exceeds_v_rd_c = 1;
  const double v_rho_max = V_At(t, t.rho_max);
  const double v_max_rho =
      std::max(t.r * (v_rho_max + t.factor * na.k1_punching * sigma_cp), v_rd_c);

  if (input->avoid_punching_reinforcement &&
      Round_To_Decimals((v_ed - v_max_rho) * 0.001, 3) <= 0.0) {
    const double rho_req = Rho_For(t, v_ed / t.r);
    if (stream) {
      Dst_Write_Conclusion(stream, "v╬\\Rd,c%s╬r (ρ╬\\l,zug,max╬r = %.5f) = %.3f N/mm²"_oli, idx,
                           t.rho_max, v_max_rho * 0.001);
      Dst_Write_Conclusion(stream,
                           "╬b%s → Erhöhung der Zuglängsbewehrung auf ρ╬\\l,zug╬r╬b = %.4f"_oli,
                           Stress_Comparison(v_ed, v_max_rho).c_str(), rho_req);
      Dst_Write_Conclusion(
          stream,
          "v╬\\Rd,c%s╬r (ρ╬\\l,zug╬r=%.4f) = %.3f╬/.╬r%.2f╬/.╬r(100╬/.╬r%.4f╬/.╬r%.2f)╬/1/3╬r%s "
          "= %.3f N/mm² = v╬\\Ed,crit╬r"_oli,
          idx, rho_req, t.c_rd_c, t.k, rho_req, t.f_ck, dist, V_At(t, rho_req) * t.r * 0.001);
      // Why the reinforcement the line above asked for is not laid.
      Dst_Write_Conclusion(stream, "%s",
                           "→ keine Durchstanzbewehrung, da v╬\\Rd,c╬r = v╬\\Ed,crit╬r "
                           "(\"Durchstanzbewehrung möglichst vermeiden\")"_oli);
    }
    res.v_rd = v_ed;
    res.ratio_raised = 1;
    res.required_rho = rho_req;
    res.verifiable = 1;
    return res;
  }

  // Maximum resistance.
  double v_rd_max;
  double v_rd_max_rho;
  const double multiple = na.vrdmax_multiple;
  if (na.vrdmax_by_nu_fcd && na.vrdmax_rule == 0) {
    const double nu = 0.6 * (1.0 - t.f_ck / 250.0);
    v_rd_max = na.vrdmax_factor * nu * t.f_cd;
    v_rd_max_rho = v_rd_max;
    if (stream) {
      Dst_Write_Line(stream, "ν = 0.6╬/.╬r(1-%.2f/250) = %.4f"_oli, t.f_ck, nu);
      Dst_Write_Conclusion(stream, "v╬\\Rd,max%s╬r = %.1f╬/.╬r%.4f╬/.╬r%.2f = %.3f N/mm²"_cp, idx,
                           na.vrdmax_factor, nu, t.f_cd * 0.001, v_rd_max * 0.001);
    }
  } else {
    const double v_rd_c0 = std::min(std::max(v, v_min) * t.r, v_rd_c);
    v_rd_max = multiple * v_rd_c0;
    if (stream) {
      if (Round_To_Decimals((v_rd_c0 - v_rd_c) * 0.001, 3) != 0.0)
        Dst_Write_Conclusion(stream, "v╬\\Rd,c╬r = %.3f N/mm² (ohne Druck)"_cp, v_rd_c0 * 0.001);
      Dst_Write_Conclusion(stream, "v╬\\Rd,max%s╬r = %.1f╬/.╬r%.3f = %.3f N/mm²"_cp, idx, multiple,
                           v_rd_c0 * 0.001, v_rd_max * 0.001);
    }
    v_rd_max_rho = multiple * std::min(std::max(v_rho_max, v_min) * t.r, v_max_rho);
  }

  if (Round_To_Decimals((v_ed - v_rd_max_rho) * 0.001, 3) > 0.0) {
    if (stream) {
      if (v_rd_max_rho > v_rd_max)
        Dst_Write_Conclusion(
            stream, "v╬\\Rd,max%s╬r (ρ╬\\l,zug╬r=%.4f) = %.1f╬/.╬r%.3f = %.3f N/mm²"_oli, idx,
            t.rho_max, multiple, v_rd_max_rho / multiple * 0.001, v_rd_max_rho * 0.001);
      char text[160];
      Plat_Snprintf(text, sizeof text,
                    "╬b%.3f N/mm² > %.3f N/mm² → maximaler Durchstanzwiderstand überschritten"_oli,
                    v_ed * 0.001, v_rd_max_rho * 0.001);
      Oli_Write_Conclusion_Marked(stream, text);
    }
    res.v_rd = v_rd_c;
    res.v_rd_max = v_rd_max_rho;
    res.a_sw_crit = 0.0;
    res.verifiable = 0;
    return res;
  }

  if (Round_To_Decimals((v_ed - v_rd_max) * 0.001, 3) > 0.0) {
    const double rho_req = Rho_For(t, v_ed / (t.r * multiple));
    res.v_rd = V_Rd_C_At(t, rho_req) * t.r;
    if (stream) {
      Dst_Write_Conclusion(stream,
                           "╬b%s → Erhöhung der Zuglängsbewehrung auf ρ╬\\l,zug╬r = %.4f"_oli,
                           Stress_Comparison(v_ed, v_rd_max).c_str(), rho_req);
      // The resistance the basic value below takes.
      Dst_Write_Conclusion(stream, "v╬\\Rd,c%s╬r (ρ╬\\l,zug╬r = %.4f) = %.3f N/mm²"_oli, idx,
                           rho_req, res.v_rd * 0.001);
    }
    res.v_rd_max = multiple * std::max(V_At(t, rho_req), v_min) * t.r;
    res.ratio_raised = 1;
    res.required_rho = rho_req;
  } else {
    if (stream)
      Dst_Write_Conclusion(
          stream, "╬b%s → v╬\\Ed,crit╬r╬b kann mit Durchstanzbewehrung aufgenommen werden"_oli,
          Stress_Comparison(v_ed, v_rd_max).c_str());
    res.v_rd = v_rd_c;
    res.v_rd_max = v_rd_max;
  }

  // 13. Basic value of the punching reinforcement (flat slabs).
  res.needs_reinforcement = 1;
  res.verifiable = 1;
  if (footing) {
    res.a_sw_crit = 0.0;
    return res;
  }
  const double u1 = perimeter->effective_length;
  Dst_Write_Line(stream, "╬bGrundwert der erforderlichen Durchstanzbewehrung"_cp);
  const double f_ywd_ef = Dst_Calc_Fywd_Ef(stream, input, situation, d, 0);
  if (Dst_Is_Stirrup(input)) {
    const double s_r = input->row_spacing_factor * d;
    Dst_Write_Line(stream, "s╬\\r╬r = %.2f╬/.╬r%.1f = %.1f cm"_cp, input->row_spacing_factor,
                   d * 100.0, s_r * 100.0);
    res.a_sw_crit = (v_ed - 0.75 * res.v_rd) * s_r * u1 / (1.5 * f_ywd_ef);
    Dst_Write_Conclusion(
        stream,
        "A╬\\sw,crit%s╬r = (%.3f-0.75╬/.╬r%.3f)╬/.╬r%.1f╬/.╬r%.2f/(1.5╬/.╬r%.1f)╬/.╬r100 = "
        "%.2f cm²"_cp,
        idx, v_ed * 0.001, res.v_rd * 0.001, s_r * 100.0, u1, f_ywd_ef * 0.001,
        res.a_sw_crit * 1e4);
  } else {
    const double alpha = input->bar_angle;
    const double line = 1.5 * na.bent_up_d_sr;
    res.a_sw_crit =
        (v_ed - 0.75 * res.v_rd) * d * u1 / (line * f_ywd_ef * std::sin(alpha * kPi / 180.0));
    Dst_Write_Line(stream,
                   "A╬\\sw,crit╬r = (v╬\\Ed╬r-0.75╬/.╬rv╬\\Rd,c╬r)╬/.╬rd╬/.╬ru╬\\1╬r/"
                   "(%.2f╬/.╬rf╬\\ywd╬r╬/.╬rsin(α))"_oli,
                   line);
    Dst_Write_Conclusion(
        stream,
        "A╬\\sw,crit%s╬r = (%.3f-0.75╬/.╬r%.3f)╬/.╬r%.3f╬/.╬r%.2f/(%.2f╬/.╬r%.1f╬/.╬rsin(%.1f))"
        "╬/.╬r10╬/4╬r = %.2f cm²"_cp,
        idx, v_ed * 0.001, res.v_rd * 0.001, d, u1, line, f_ywd_ef * 0.001, alpha,
        res.a_sw_crit * 1e4);
  }
  return res;
}

int Dst_Choose_Bar_Diameter(FILE* stream, double alpha, double wanted, double d) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const bool stirrup = Round_To_Decimals(alpha - 90.0, 1) == 0.0;
  const double factor = stirrup ? na.stirrup_diameter_limit : na.bent_up_diameter_limit;
  const bool limited = factor < 1.0;
  const double limit = limited ? factor * d : 1e100;
  // NA 9.4.3: phi <= factor * d is a bound, never rounded up; the relative
  // slack only absorbs the binary error of a product such as 0.05 * 0.24.
  const double target = std::min(limit, wanted) * (1.0 + 1e-9);
  int chosen = 0;
  bool fits = false;
  for (int i = BEW_DIAMETER_COUNT - 1; i >= 0; --i) {
    if (Bew_Diameter_Table[i] <= target) {
      chosen = i;
      fits = true;
      break;
    }
  }
  if (!limited) return chosen;

  // The bound as exact as two decimals of a millimetre show it; a bound
  // with more is shown rounded down, so that no bar above it looks allowed.
  const double limit_mm = limit * 1000.0;
  int decimals = 1;
  while (decimals < 2 && std::fabs(Round_To_Decimals(limit_mm, decimals) - limit_mm) >= 1e-6)
    ++decimals;
  const double shown = Round_To_Decimals(limit_mm, decimals);
  const bool exact = std::fabs(shown - limit_mm) < 1e-6;
  const double shown_below = exact ? shown : std::floor(limit_mm * 100.0) / 100.0;
  const double d_mm = d * 1000.0;
  const int d_decimals = std::fabs(d_mm - std::round(d_mm)) < 1e-6 ? 0 : 1;
  Dst_Write_Line(stream, "╬bStabdurchmesser"_cp);
  Dst_Write_Conclusion(stream, "max Ø╬\\sw╬r ≤ %.2f╬/.╬r%.*f╬r %s %.*f mm → ╬bgewählt Ø %.0f"_oli,
                       factor, d_decimals, d_mm, exact ? "=" : "≈"_oli, decimals, shown_below,
                       Bew_Diameter_Table[chosen] * 1000.0);
  // Not even the smallest bar keeps the bound: said, and the smallest taken.
  if (!fits) {
    Oli_Advance_Lines(stream, 0.2);
    Dst_Write_Line(stream, "╬bAchtung:╬r der kleinste Stabdurchmesser Ø %.0f überschreitet %.2f╬/.╬rd"_oli,
                   Bew_Diameter_Table[0] * 1000.0, factor);
  }
  return chosen;
}

double Dst_Calc_Outer_Resistance(FILE* stream, const Dst_Input_Record* input, double d,
                                 int situation, double sigma_cp) {
  if (!input || d <= 0.0) return 0.0;
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  situation = Checked_Situation(situation);
  Case_Terms t = Start_Terms(input, d, situation);
  Dst_Write_Line(stream, "╬bQuerkrafttragfähigkeit"_cp);
  t.c_rd_c = na.crdc_shear / t.gamma_c;
  t.k1 = na.k1_shear;
  if (stream) {
    char line[96];
    Plat_Snprintf(line, sizeof line, "C╬\\Rd,c╬r = %.2f/%.2f = %.3f"_cp, na.crdc_shear, t.gamma_c,
                  t.c_rd_c);
    Dst_Write_Line(stream, line);
  }
  Scale_Factor(stream, &t);
  Rho_Block(stream, input, &t);
  const std::string sym = std::string(",out") + Dst_Get_EC_Pass_State().index_suffix;
  return Vrdc_Block(stream, &t, sigma_cp, sym.c_str(), "");
}

namespace {

// Height the fitted perimeter picture may take (its size limit) and the gap below it.
constexpr double kPictureHeight = 5.0;
constexpr double kPictureGap = 0.3;

// Headers and units of the load-case table. Named once here: clang 14 crashes
// on _cp literals inside the braced initialisers of the table's columns.
const char* const kHeadVEd = "v╬\\Ed╬r"_cp;
const char* const kHeadSigmaCp = "σ╬\\cp╬r"_oli;
const char* const kHeadVRdc = "v╬\\Rd,c╬r"_cp;
const char* const kHeadUtilRdc = "v╬\\Ed╬r/v╬\\Rd,c╬r"_cp;
const char* const kHeadVRdmax = "v╬\\Rd,max╬r"_cp;
const char* const kHeadUtilRdmax = "v╬\\Ed╬r/v╬\\Rd,max╬r"_cp;
const char* const kHeadRhoRequired = "ρ╬\\l,zug,erf╬r"_oli;
const char* const kHeadAswCrit = "A╬\\sw,crit╬r"_cp;
const char* const kUnitStress = "N/mm²"_cp;
const char* const kUnitArea = "cm²"_cp;

bool Has_Perimeter(const Rs_Contour* perimeter) {
  return perimeter && perimeter->distance >= 0.0;
}

double Sigma_Cp(const Dst_Load_Case& load_case) {
  return 0.5 * (load_case.sigma_x + load_case.sigma_y);
}

// The formula block above the derivations, beside the perimeter picture.
void Print_Formulas(FILE* stream, const Dst_Input_Record* input,
                    const Rs_Contour* const* perimeters, int n, double d, bool all_2d, bool any_sigma) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const bool footing = input->slab_kind == DST_SLAB_GROUND || input->slab_kind == DST_SLAB_FOOTING;

  // The support is elongated alike for every case: the loaded area is one.
  bool elongated = false;
  for (int i = 0; i < n; ++i) {
    if (!Has_Perimeter(perimeters[i])) continue;
    Elongation_Factor(input, Loaded_Area_Perimeter(perimeters[i]), Column_Face_Depth(input, d),
                      &elongated);
    break;
  }
  const char* main_term = "C╬\\Rd,c╬r╬/.╬rk╬/.╬r(100╬/.╬rρ╬\\l╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r"_oli;
  if (any_sigma) {
    char sigma[48];
    Plat_Snprintf(sigma, sizeof sigma, "%.2f╬/.╬rσ╬\\cp╬r"_oli,
                  elongated ? na.k1_shear : na.k1_punching);
    char low[64];
    Plat_Snprintf(low, sizeof low, "v╬\\min╬r + %s"_cp, sigma);
    if (all_2d)
      Dst_Write_Line(stream, "v╬\\Rd,c╬r = %s + %s ≥ (%s) [N/mm²]"_oli, main_term, sigma, low);
    else
      Dst_Write_Line(stream, "v╬\\Rd,c╬r = (%s + %s)╬/.╬r2╬/.╬rd/a ≥ (%s)╬/.╬r2╬/.╬rd/a [N/mm²]"_oli,
                     main_term, sigma, low);
  } else if (all_2d) {
    Dst_Write_Line(stream, "v╬\\Rd,c╬r = %s ≥ %s [N/mm²]"_oli, main_term, "v╬\\min╬r"_cp);
  } else {
    Dst_Write_Line(stream, "v╬\\Rd,c╬r = %s╬/.╬r2╬/.╬rd/a ≥ %s╬/.╬r2╬/.╬rd/a [N/mm²]"_oli, main_term,
                   "v╬\\min╬r"_cp);
  }

  bool reduced = false;
  if (!footing && na.crdc_interior_u0_rule && input->column_position == DST_POSITION_INTERIOR) {
    for (int i = 0; i < n; ++i) {
      if (!Has_Perimeter(perimeters[i])) continue;
      reduced = Round_To_Decimals(
                    Loaded_Area_Perimeter(perimeters[i]) / Column_Face_Depth(input, d) - 4.0, 2) <
                0.0;
      break;
    }
  }
  if (elongated)
    Dst_Write_Line(stream,
                   "C╬\\Rd,c╬r = max{%.2f╬/.╬r%.0f/(u╬\\0╬r/d); %.2f}/γ╬\\c╬r für u╬\\0╬r/d ≥ %.0f"_oli,
                   footing ? na.crdc_footing : na.crdc_flat_slab, na.elongated_u0_limit,
                   na.crdc_shear, na.elongated_u0_limit);
  else if (reduced)
    Dst_Write_Line(stream,
                   "C╬\\Rd,c╬r = %.2f/γ╬\\c╬r╬/.╬r(0.1╬/.╬ru╬\\0╬r/d + 0.6) ≥ 0.15/γ╬\\c╬r"_oli,
                   na.crdc_flat_slab);
  else
    Dst_Write_Line(stream, "C╬\\Rd,c╬r = %.2f/γ╬\\c╬r"_oli,
                   footing ? na.crdc_footing : na.crdc_flat_slab);
  Dst_Write_Line(stream, "k = 1 + sqrt(200/d) ≤ 2.0 mit d [mm]"_oli);
  if (na.rho_limit_factor > 0.0) {
    Dst_Write_Line(stream, "ρ╬\\l,zug,max╬r = Minimum von (0.02, %.1f╬/.╬rf╬\\cd╬r/f╬\\yd╬r)"_oli,
                   na.rho_limit_factor);
    Dst_Write_Line(stream,
                   "ρ╬\\l,zug╬r = sqrt(ρ╬\\lx,zug╬r╬/.╬rρ╬\\ly,zug╬r) ≤ ρ╬\\l,zug,max╬r"_oli);
  } else {
    Dst_Write_Line(stream, "ρ╬\\l,zug╬r = sqrt(ρ╬\\lx,zug╬r╬/.╬rρ╬\\ly,zug╬r) ≤ 0.02╬r"_oli);
  }
  const char* per_gamma = na.vmin_per_gamma_c ? "/γ╬\\c╬r"_oli : "";
  if (na.vmin_coefficient == na.vmin_coefficient_800) {
    Dst_Write_Line(stream, "v╬\\min╬r = %.4f%s╬/.╬rk╬/3/2╬r╬/.╬rf╬\\ck╬r╬/1/2╬r"_cp,
                   na.vmin_coefficient, per_gamma);
  } else {
    if (d < 0.8)
      Dst_Write_Line(stream,
                     "v╬\\min╬r = %.4f%s╬/.╬rk╬/3/2╬r╬/.╬rf╬\\ck╬r╬/1/2╬r für d ≤ 600 mm"_oli,
                     na.vmin_coefficient, per_gamma);
    if (d > 0.6)
      Dst_Write_Line(stream,
                     "v╬\\min╬r = %.4f%s╬/.╬rk╬/3/2╬r╬/.╬rf╬\\ck╬r╬/1/2╬r für d ≥ 800 mm"_oli,
                     na.vmin_coefficient_800, per_gamma);
    // Between 600 and 800 mm the factor is interpolated (NA 6.4.4(1)): the
    // line shows the value the check takes.
    if (d > 0.6 && d < 0.8)
      Dst_Write_Line(stream,
                     "v╬\\min╬r = %.4f%s╬/.╬rk╬/3/2╬r╬/.╬rf╬\\ck╬r╬/1/2╬r für d = %.0f mm "
                     "(linear interpoliert)"_cp,
                     Vmin_Coefficient(d), per_gamma, d * 1000.0);
  }
  if (any_sigma) Dst_Write_Line(stream, "σ╬\\cp╬r = (σ╬\\cy╬r+σ╬\\cz╬r)/2"_oli);
}

// Texts of the table of all load cases, outside the template: clang 14 does
// not evaluate a consteval literal inside a template instantiated with a
// lambda and leaves a reference to it for the linker.
const char* const kLegendVRdmax = "Maximaltragfähigkeit"_cp;
const char* const kLegendRhoRequired = "erf. Zuglängsbewehrung"_cp;
const char* const kLegendAswCrit = "Grundwert der erf. Durchstanzbewehrung"_cp;
const char* const kCaseTableTitle =
    "╬bDurchstanzwiderstände und Ausnutzung für alle Lastkollektive"_cp;

// The table of all load cases.
template <typename Result_Of>
void Print_Case_Table(FILE* stream, const Dst_Input_Record* input, int n,
                      const Result_Of& results, const Dst_Load_List* loads,
                      const double* v_ed, const Rs_Contour* const* perimeters, int governing) {
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  const Dst_Punching_Result& gov = results(governing);
  const bool show_max = gov.exceeds_v_rd_c && gov.needs_reinforcement;
  const bool flat_rules = input->slab_kind == DST_SLAB_FLAT || !na.footing_share_design;
  const bool show_rho = flat_rules && gov.ratio_raised;
  const bool show_asw = flat_rules && gov.needs_reinforcement;

  std::vector<double> ved(n), sigma(n), vrdc(n), util(n), vrdmax(n), util_max(n), rho(n), asw(n);
  std::vector<std::int32_t> bold(n, 0);
  bold[governing] = 1;
  for (int i = 0; i < n; ++i) {
    const Dst_Punching_Result& r = results(i);
    const bool has = Has_Perimeter(perimeters[i]);
    ved[i] = has ? v_ed[i] : kNotComputed;
    sigma[i] = has ? Sigma_Cp(loads->rows[i]) : kNotComputed;
    vrdc[i] = has ? r.v_rd_c : kNotComputed;
    util[i] = has ? r.utilisation : kNotComputed;
    vrdmax[i] = has && r.v_rd_max > -1e100 ? r.v_rd_max : kNotComputed;
    util_max[i] =
        has && r.needs_reinforcement && r.v_rd_max > 0.0 ? v_ed[i] / r.v_rd_max : kNotComputed;
    rho[i] = has && r.ratio_raised ? r.required_rho : kNotComputed;
    asw[i] = has && r.needs_reinforcement && r.a_sw_crit > -1e100 ? r.a_sw_crit : kNotComputed;
  }

  struct Column_Def {
    const char* header;
    const char* unit;
    int decimals;
    double factor;
    const std::vector<double>* data;
    bool marked;
  };
  std::vector<Column_Def> defs = {
      {kHeadVEd, kUnitStress, 3, 0.001, &ved, false},
      {kHeadSigmaCp, kUnitStress, 3, 0.001, &sigma, false},
      {kHeadVRdc, kUnitStress, 3, 0.001, &vrdc, false},
      {kHeadUtilRdc, "-", 2, 1.0, &util, true},
  };
  Oli_Clear_Legend();
  if (show_max) {
    defs.push_back({kHeadVRdmax, kUnitStress, 3, 0.001, &vrdmax, false});
    defs.push_back({kHeadUtilRdmax, "-", 3, 1.0, &util_max, false});
    Oli_Add_Legend(kHeadVRdmax, "%s", kLegendVRdmax);
  }
  if (show_rho) {
    defs.push_back({kHeadRhoRequired, "-", 4, 1.0, &rho, false});
    Oli_Add_Legend(kHeadRhoRequired, "%s", kLegendRhoRequired);
  }
  if (show_asw) {
    defs.push_back({kHeadAswCrit, kUnitArea, 2, 10000.0, &asw, false});
    Oli_Add_Legend(kHeadAswCrit, "%s", kLegendAswCrit);
  }

  const int count = static_cast<int>(defs.size()) + 1;
  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Columns(count, &columns);
  Plat_Snprintf(columns[0].header, sizeof columns[0].header, "%s", "LK");
  columns[0].width = std::max(3, Count_Digits(n));
  for (int k = 1; k < count; ++k) {
    const Column_Def& s = defs[k - 1];
    Oli_Table_Column& c = columns[k];
    Plat_Snprintf(c.header, sizeof c.header, "%s", s.header);
    Plat_Snprintf(c.kind, sizeof c.kind, "%s", s.unit);
    c.width = 8;
    c.decimals = s.decimals;
    c.factor = s.factor;
    c.data = s.data->data();
    if (s.marked) c.bold_rows = bold.data();
  }
  Dst_Write_Line(stream, kCaseTableTitle);
  OliTabelle(stream, count, n, columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  Oli_Free_Columns(&columns);
  Oli_Write_Legend(stream);
}

}  // namespace

Dst_Punching_Result Dst_Check_Punching_All_Cases(FILE* stream, int level,
                                                 const Dst_Input_Record* input,
                                                 const Rs_Contour* perimeters, int n,
                                                 const Dst_Load_List* loads, const double* v_ed,
                                                 int* governing, Dst_Workspace* ws) {
  std::vector<const Rs_Contour*> each(perimeters ? static_cast<std::size_t>(std::max(n, 0)) : 0);
  for (std::size_t i = 0; i < each.size(); ++i) each[i] = &perimeters[i];
  return Dst_Check_Punching_All_Cases(stream, level, input, perimeters ? each.data() : nullptr, n,
                                      loads, v_ed, governing, nullptr, 0.0, ws);
}

Dst_Punching_Result Dst_Check_Punching_All_Cases(FILE* stream, int level,
                                                 const Dst_Input_Record* input,
                                                 const Rs_Contour* const* perimeters, int n,
                                                 const Dst_Load_List* loads, const double* v_ed,
                                                 int* governing, const Dst_Case_Check* known,
                                                 double known_d, Dst_Workspace* ws) {
  Dst_Punching_Result none;
  Dst_Init_Punching_Result(&none);
  if (governing) *governing = -1;
  if (!input || !perimeters || !loads || !v_ed) return none;
  n = std::min(n, loads->count());
  if (n <= 0) return none;

  const Dst_EC_Pass_State& pass = Dst_Get_EC_Pass_State();
  // Inside a haunch: the depth the slab has at the section of the check.
  double d = input->depth;
  if (pass.haunch_mode && !pass.outer_pass && Dst_Haunch_Taken(*input))
    d = Dst_Inner_Check_Section(input).depth;
  const double d_a = Dst_Distance_Depth(input, d);

  // What the load cases have in common.
  bool all_2d = true, all_situation_0 = true, any_sigma = false;
  for (int i = 0; i < n; ++i) {
    const Dst_Load_Case& lc = loads->rows[i];
    if (Round_To_Decimals(lc.sigma_x, 2) != 0.0 || Round_To_Decimals(lc.sigma_y, 2) != 0.0)
      any_sigma = true;
    if (!Has_Perimeter(perimeters[i])) continue;
    if (Round_To_Decimals(std::fabs(perimeters[i]->distance - 2.0 * d_a), 2) != 0.0) all_2d = false;
    if (lc.situation != 0) all_situation_0 = false;
  }

  // Every case silently (or as the caller has them: with a stream the
  // distance factor is set for the governing case below in any event); the
  // first of equal utilisations governs, overall and per design situation.
  const bool take_known =
      known && stream && std::memcmp(&known_d, &d, sizeof d) == 0;
  std::vector<Dst_Punching_Result> computed(take_known ? 0 : n, none);
  const auto result = [&](int i) -> const Dst_Punching_Result& {
    return take_known ? known[i].resistance : computed[i];
  };
  int best = -1;
  int best_of[DST_NA_SITUATIONS] = {-1, -1, -1, -1, -1};
  for (int i = 0; i < n; ++i) {
    if (!Has_Perimeter(perimeters[i])) continue;
    const Dst_Load_Case& lc = loads->rows[i];
    const int situation = Checked_Situation(lc.situation);
    if (!take_known)
      computed[i] = Dst_Calc_Punching_Resistance(nullptr, input, d, perimeters[i], v_ed[i],
                                                 situation, Sigma_Cp(lc), ws);
    if (best < 0 || Dst_Utilisation_Governs(result(i).utilisation, result(best).utilisation))
      best = i;
    int& b = best_of[situation];
    if (b < 0 || Dst_Utilisation_Governs(result(i).utilisation, result(b).utilisation)) b = i;
  }
  if (governing) *governing = best;

  if (stream) {
    Oli_Write_Heading(stream, level, "Durchstanzwiderstand im kritischen Rundschnitt%s",
                      pass.heading_suffix);
    // The perimeter picture with the formulas beside it.
    Oli_Reserve_Lines(stream, (kPictureHeight + kPictureGap) / 0.38);
    const double left = Oli_Get_Left_Margin();
    const int top = Oli_Store_Position(stream);
    const double width = Dst_Draw_Perimeters(stream, input);
    const bool beside = width < 1e99;
    if (beside) Oli_Set_Left_Margin(stream, left + width + 0.5);
    Print_Formulas(stream, input, perimeters, n, d, all_2d, any_sigma);
    if (Round_To_Decimals(input->depth_1 - input->depth_2, 3) != 0.0) {
      Dst_Write_Line(stream, "╬bMittlere statische Nutzhoehe"_cp);
      Dst_Write_Line(stream, "d╬\\m╬r = (%.1f + %.1f)/2 = %.1f cm"_cp, input->depth_1 * 100.0,
                     input->depth_2 * 100.0, input->depth * 100.0);
    }
    if (beside) {
      Oli_Set_Left_Margin(stream, left);
      Oli_Restore_Position(stream, top);
      Oli_Shift_Position(stream, kPictureHeight + kPictureGap);
    } else {
      Oli_Free_Position(top);
    }
  }

  if (best < 0) return none;

  if (stream) {
    const auto derivation = [&](int i) {
      const Dst_Load_Case& lc = loads->rows[i];
      Dst_Calc_Punching_Resistance(stream, input, d, perimeters[i], v_ed[i],
                                   Checked_Situation(lc.situation), Sigma_Cp(lc), ws);
    };
    if (!any_sigma) {
      if (all_situation_0) {
        Dst_Write_Line(stream, "╬bDurchstanzwiderstand ohne Durchstanzbewehrung"_cp);
        derivation(best_of[0]);
      } else {
        for (int s = 0; s < DST_NA_SITUATIONS; ++s) {
          if (best_of[s] < 0) continue;
          Oli_Write_Heading(stream, 0, "Bemessungssituation %s (LK %d)", Mat_Get_Situation_Name(s),
                            best_of[s] + 1);
          derivation(best_of[s]);
        }
      }
    } else if (n == 1) {
      Dst_Write_Line(stream, "╬bDurchstanzwiderstand ohne Durchstanzbewehrung"_cp);
      derivation(best);
    } else {
      Print_Case_Table(stream, input, n, result, loads, v_ed, perimeters, best);
      Dst_Write_Line(stream, "╬bDurchstanzwiderstand für maßgebendes Lastkollektiv %d"_cp,
                     best + 1);
      derivation(best);
    }
    // The derivations leave the distance factor of the case shown last;
    // the design goes on with that of the governing case.
    Dst_Calc_Punching_Resistance(nullptr, input, d, perimeters[best], v_ed[best],
                                 Checked_Situation(loads->rows[best].situation),
                                 Sigma_Cp(loads->rows[best]), ws);
  }
  return result(best);
}

// Shear regions beside wall ends and wall corners: the check of a 100 cm
// slab strip with the shear design of the section analysis, its results in
// module storage and their report.
//
// Choices worth knowing:
// - The strip's normal force is sigma_cd · h · b in kN (sigma in kN/m², h
//   and b in m).
// - The material set takes strengths and moduli in MN/m² and strains in per
//   mille, so kN/m² values are multiplied by 0.001 and plain strains by 1000.
// - The stirrup grade handed to the design is that of the set's own steel,
//   not the record's default grade 0 (BSt 220).
// - A region index below 0 is refused like one above 5.
// - A shear design that cannot design is reported as such; no verdict and no
//   strut-angle note are built from the -1 values it leaves.
#include "punching/shear_regions.h"

#include <cmath>

#include "base/math_constants.h"
#include "base/messages.h"
#include "base/rounding.h"
#include "material/stbmat.h"
#include "material/stbmat_values.h"
#include "nad/ec2.h"
#include "oli/legend.h"
#include "oli/oli_format.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/text_format.h"
#include "punching/din_results.h"
#include "punching/literature.h"
#include "punching/report_lines.h"
#include "rcsection/shear_design.h"
#include "rcsection/shear_record.h"

namespace {

// Checks one slab strip per call and keeps the outcome for printing later. A calculation builds
// the material set, fills the section record, settles a strut angle, runs the shear design and
// stores the scaled values under the region's index; the print functions read that storage and
// design nothing. A reset belongs before the first region, since it sets both switches, which
// start at zero. The first region calculated then clears the note switch, and the first one
// printed clears the report switch.
Dst_Shear_Region_Results results;

// At a width of 1 m the strip's force in kN has the same number as the force per metre in kN/m, so
// V goes in and the resistances come out unconverted.
constexpr double kStripWidth = 100.0;  // cm

bool Valid_Region(int region) {
  return region >= 0 && region < DST_SHEAR_REGIONS;
}

// Grade index of the material set for a steel choice of the input: the old
// steels and B500A/B keep their index, a user-defined steel is a user law.
int Set_Steel_Grade(int steel_index) {
  return steel_index >= 0 && steel_index <= 4 ? steel_index : 13;
}

// The same for a concrete choice: the current grades keep their index.
int Set_Concrete_Grade(int concrete_index) {
  // Indices 0 to 4, which the old-grade setup accepts as its own, fall outside this range and map
  // to 30 like any other.
  return concrete_index >= 5 && concrete_index <= 19 ? concrete_index : 30;
}

// The precision leaves room for the leading blank and the terminator, so a long name is cut to
// fit. A null source gives the blank alone.
void Set_Name(char (&name)[STBMAT_NAME_SIZE], const char* source) {
  Plat_Snprintf(name, sizeof name, " %.*s", STBMAT_NAME_SIZE - 2, source ? source : "");
}

// With both partial factors at 1.0, the steel's characteristic and design strengths are equal. A
// null steel or concrete grade leaves its part of the set as it was created.
void Setup_Old_Grades(int concrete_index, int steel_index, const Mat_Concrete_Old_Grade* oc,
                      const Mat_Steel_Old_Grade* os, Stbmat_Set* set) {
  set->norm_code = 0;
  set->gamma_c = set->gamma_s = 1.0;
  for (int i = 0; i < set->steel_count && os; ++i) {
    Stbmat_Steel_Record& s = set->steel[i];
    s.grade = steel_index >= 0 && steel_index <= 2 ? steel_index : 2;
    Set_Name(s.name, os->name);
    s.fyk = s.fy = s.fyd = 0.001 * os->beta_s;
    s.ftk = s.ftd = s.fyk;
    s.es = 0.001 * os->e;
    s.eps_uk = s.eps_su = 1000.0 * os->strain_limit;
  }
  if (!oc) return;
  Stbmat_Concrete_Record& c = set->concrete[0];
  c.grade = concrete_index >= 0 && concrete_index <= 4 ? concrete_index : 1;
  Set_Name(c.name, oc->name);
  // fck and fcd come from two separate strengths of the old grade, so fcd is not derived from fck
  // here and alpha stays 1.0.
  c.fck = 0.001 * oc->beta_wn;
  c.fcd = 0.001 * oc->beta_r;
  c.alpha = 1.0;
  c.eps_c2 = -2.0;
  c.eps_cu = -3.5;
  c.n = 2.0;
  // Grade and fck must be set before this call. The lower tensile strength then takes the mean
  // value unreduced, unlike the factor 0.7 used for the current grades.
  c.fctm = Stbmat_Get_Fctm(0, c.grade, c.fck, 2200.0, 0.0);
  c.fctk005 = c.fctm;
  c.density = 2200.0;
  c.eta1 = 1.0;
  c.ecm = 0.001 * oc->e;
}

void Setup_Current_Grades(int code, int concrete_index, int steel_index,
                          const Mat_Concrete_Grade* mc, const Mat_Steel_Grade* ms, double gamma_c,
                          double gamma_s, Stbmat_Set* set) {
  set->norm_code = 1;
  set->ec2_flag = code == 2;
  // The norm's parameters are filled in only when the set carries a block for them.
  if (set->ec2) {
    if (code == 2)
      Nad_Init_EC2_Deutschland(set->ec2);
    else
      Nad_Init_EC2_Defaults(1, set->ec2);
  }
  set->gamma_c = gamma_c;
  set->gamma_s = gamma_s;
  set->modular_ratio = 10.0;
  for (int i = 0; i < set->steel_count && ms; ++i) {
    Stbmat_Steel_Record& s = set->steel[i];
    s.grade = Set_Steel_Grade(steel_index);
    Set_Name(s.name, ms->name);
    s.fyk = s.fy = 0.001 * ms->fyk;
    s.ftk = 0.001 * ms->ftk;
    // The partial factor is already contained in the design values: an fyk of 500000 kN/m² becomes
    // 500 MN/m², and with gamma_s = 1.15 fyd is 434.8.
    s.fyd = s.fyk / gamma_s;
    s.ftd = s.ftk / gamma_s;
    s.es = 0.001 * ms->es;
    s.eps_uk = s.eps_su = 1000.0 * ms->eps_uk;
  }
  if (!mc) return;
  // These are the same two numbers that the region check hands to the design as design_mode, so
  // material values and design follow one norm.
  const int set_code = code == 2 ? 4 : 1;
  Stbmat_Concrete_Record& c = set->concrete[0];
  c.grade = Set_Concrete_Grade(concrete_index);
  c.lightweight = mc->lightweight ? 1 : 0;
  Set_Name(c.name, mc->name);
  c.fck = 0.001 * mc->fck;
  c.alpha = mc->alpha;
  // Example: alpha 0.85, fck 30 MN/m² and gamma_c 1.5 give 17.0 MN/m².
  c.fcd = mc->alpha * c.fck / gamma_c;
  c.eps_c2 = 1000.0 * mc->eps_c2;
  c.eps_cu = 1000.0 * mc->eps_c2u;
  c.n = mc->n;
  c.density = mc->density;
  // Reads grade, fck and density from the record, so those three have to be assigned first; the
  // same holds for the modulus below.
  c.fctm = Stbmat_Get_Fctm(set_code, c.grade, c.fck, c.density, 0.0);
  c.fctk005 = 0.7 * c.fctm;
  c.fcm = c.fck + 8.0;
  c.eta1 = c.lightweight ? Mat_Calc_Eta1(c.density) : 1.0;
  c.ecm = Stbmat_Get_Ecm(set_code, c.grade, c.fck, c.density, nullptr);
}

// The lever arm of the strut-angle search: min(0.9 d, d - 2 c_nom) in cm.
double Search_Lever_Arm(double d, double c_nom) {
  // Example: d = 20 and c_nom = 4.5 give min(18, 11) = 11 cm. This value serves the angle search
  // alone; the z that is stored and printed is the one the design returns.
  return std::fmin(0.9 * d, d - 2.0 * c_nom);
}

// The formula text "0.85·" before v_Ed,crit, or nothing for a factor of 1.
void Reduction_Text(double factor, char (&out)[64]) {
  out[0] = '\0';
  // The test uses the two decimals that would be printed: 0.996 rounds to 1.00 and writes nothing.
  if (Round_To_Decimals(factor, 2) < 1.0)
    Plat_Snprintf(out, sizeof out, "%.2f%s", factor, "╬/.╬r"_cp);
}

}  // namespace

// The reference is to the live storage, so a later calculation or reset changes what the caller
// sees through it.
const Dst_Shear_Region_Results& Dst_Get_Shear_Region_Results() {
  return results;
}

// A value of -1 marks a result that does not exist yet, which a plain 0 could not be told from, as
// 0 is a possible reinforcement area.
int Dst_Reset_Shear_Regions() {
  for (int i = 0; i < DST_SHEAR_REGIONS; ++i) {
    results.d[i] = 0.0;
    results.a_sw_erf[i] = -1.0;
    results.theta_computed[i] = -1.0;
    results.a_s_erf[i] = -1.0;
    results.computed[i] = 0;
    results.a_s_additional[i] = -1.0;
    results.v_rd_c[i] = -1.0;
    results.eta1[i] = 1.0;
    results.v_rd_max[i] = -1.0;
    results.rho_l[i] = 0.0;
    results.reduction_factor[i] = 0.0;
    results.z[i] = 0.0;
    results.sigma_cd[i] = 0.0;
    results.theta_chosen[i] = -1.0;
    results.v_ed_quer[i] = 0.0;
    results.c_nom[i] = 0.0;
    results.status[i] = 0;
  }
  results.report_switch = 1;
  results.note_switch = 1;
  return 0;
}

int Dst_Shear_Region_Failed(int region) {
  if (!Valid_Region(region) || !results.computed[region]) return 0;
  // The failure bit alone is not enough. With the bit set but v_Rd,c = 80 and v_Rd,max = 300 the
  // answer is 0, and the report goes on to its verdict.
  return (results.status[region] & STB_SHEAR_FAILED) &&
         (results.v_rd_c[region] < 0.0 || results.v_rd_max[region] < 0.0);
}

// 1/(t + 1/t) equals sin(2θ)/2, which peaks at 45°, so for a positive v_r the first hit lies at
// 45° or below, and a v of 0.15 v_r or more finds none. Example: eta1 = 1, f_cd = 17000 and z = 11
// give v_r = 1402.5; for v = 100, 14° yields 98.8 and 15° yields 105.2, so 15 is returned.
double Dst_Find_Strut_Angle(double v, double eta1, double f_cd, double z) {
  const double v_r = eta1 * z * 75.0 * f_cd / 10000.0;
  for (int theta = 1; theta <= 60; ++theta) {
    const double t = std::tan(theta * kPi / 180.0);
    if (0.3 * v_r / (t + 1.0 / t) > v) return theta;
  }
  return 0.0;
}

int Dst_Setup_Shear_Materials(int code, int concrete_index, int steel_index,
                              const Mat_Concrete_Old_Grade* old_concrete,
                              const Mat_Steel_Old_Grade* old_steel,
                              const Mat_Concrete_Grade* concrete, const Mat_Steel_Grade* steel,
                              double gamma_c, double gamma_s, int flag, Stbmat_Set* set) {
  // On a return of 1 no grades have been filled in.
  if (!set || Stbmat_Create_Set(set, 1, 2) != 0) return 1;
  set->situation = flag;
  if (code == 0)
    Setup_Old_Grades(concrete_index, steel_index, old_concrete, old_steel, set);
  else
    Setup_Current_Grades(code, concrete_index, steel_index, concrete, steel, gamma_c, gamma_s, set);
  return 0;
}

int Dst_Calc_Shear_Region(int mode, int region, const Dst_Geometry_Record* geometry,
                          const Dst_Param_Record* params, double v, double factor, double sigma_cd,
                          double a_s) {
  if (!Valid_Region(region) || !geometry || !params) return 1;
  // Set before the design runs, so that a region whose design is refused is still printed, with
  // its failure message, instead of being skipped as not computed.
  results.computed[region] = 1;
  const double V = v * factor;

  Stb_Shear_Record record;
  Stb_Init_Shear_Record(&record);
  // The record holds a pointer to this set, so it has to live until the last design call and is
  // freed after that.
  Stbmat_Set set{};
  // Any mode other than DIN 1045-1 counts as Eurocode. The choice of design_mode further down
  // repeats this test, and the two must stay alike.
  const int code = mode == DST_SHEAR_MODE_DIN1045 ? 1 : 2;
  Dst_Setup_Shear_Materials(code, geometry->concrete_choice, geometry->steel_choice,
                            &geometry->old_concrete, &geometry->old_steel, &geometry->concrete,
                            &geometry->steel, geometry->gamma_c, geometry->gamma_s,
                            geometry->situation, &set);

  // The strip, in cm.
  const double h = 100.0 * geometry->thickness;
  const double d = 100.0 * geometry->depth;
  // Example: a thickness of 0.25 m and a depth of 0.20 m give h = 25, d = 20 and c_nom = 4.5 cm.
  const double c_nom = h - d - 0.5;
  record.form = 0;
  record.b_w = kStripWidth;
  record.h = h;
  record.d = d;
  record.A_c = kStripWidth * h;
  record.I_c = 833.333 * h * h * h;
  record.z_c = 0.5 * h;
  record.a_top = record.a_bottom = h - d;
  record.c_nom_l = c_nom;
  // Example: sigma_cd = -1000 kN/m² and h = 25 cm give -1000 · 0.25 · 1.0 = -250 kN, compression
  // staying negative.
  record.N = sigma_cd * 0.01 * h * 0.01 * kStripWidth;
  record.A_sl = 10000.0 * a_s;
  record.V = record.V_0 = V;
  record.materials = &set;
  record.member_kind = 2;
  record.stirrup_steel = set.steel ? set.steel[0].grade : 0;

  // Strut angle.
  const Mat_Concrete_Grade& concrete = geometry->concrete;
  const double eta1 = concrete.lightweight ? Mat_Calc_Eta1(concrete.density) : 1.0;
  double theta;
  if (params->strut_angle_auto) {
    // Kept in kN/m², as the angle search expects, while the material set holds the same strength
    // in MN/m².
    const double f_cd = concrete.alpha * concrete.fck / geometry->gamma_c;
    theta = Dst_Find_Strut_Angle(V, eta1, f_cd, Search_Lever_Arm(d, c_nom));
  } else {
    theta = params->strut_angle;
  }
  record.theta_user = theta;

  results.theta_chosen[region] = theta;
  // Stored for the formula text of the report; V is not multiplied by it here, so a caller has to
  // include the share in v or factor.
  results.reduction_factor[region] = params->shear_region_share;
  results.c_nom[region] = 0.01 * c_nom;
  results.d[region] = 0.01 * d;
  // A ratio, not per cent: 0.001 m²/m over 0.20 m gives 0.005. A depth of zero gives 0 instead of
  // a division by zero.
  results.rho_l[region] = geometry->depth > 0.0 ? a_s / geometry->depth : 0.0;
  results.eta1[region] = eta1;
  results.sigma_cd[region] = sigma_cd;

  const int design_mode = mode == DST_SHEAR_MODE_DIN1045 ? 1 : 4;
  // v_Rd,c is that of the reinforcement present; a second pass that looks
  // for more longitudinal reinforcement replaces the other results.
  unsigned status = Stb_Calc_Querkraft_Torsion_Bemessung(design_mode, &record);
  results.v_rd_c[region] = record.V_Rd_ct[0];
  // The second pass reuses the same record and runs only if the first one asked for stirrups and
  // the input wants to avoid them. Status, angle, z and reinforcement stored below then belong to
  // that second pass.
  if (record.a_sw[0] > 0.0 && params->avoid_shear_reinforcement) {
    record.check_mode = 1;
    status = Stb_Calc_Querkraft_Torsion_Bemessung(design_mode, &record);
  }
  results.status[region] = status;
  results.theta_computed[region] = record.theta;
  results.z[region] = 0.01 * record.z;
  results.v_rd_max[region] = record.V_Rd_max;
  // The factor fits a rho_l in per cent: 0.5 with d = 20 cm gives 0.001 m²/m, or 10 cm²/m. The
  // additional amount below turns negative where the reinforcement present exceeds this.
  results.a_s_erf[region] = 0.0001 * d * record.rho_l[0];
  results.a_s_additional[region] = results.a_s_erf[region] - a_s;
  results.a_sw_erf[region] = 0.0001 * record.a_sw[0];
  results.v_ed_quer[region] = V;

  if (params->strut_angle_auto) {
    // An automatic angle has no user choice to compare with; taking over the design's angle makes
    // the difference in the report zero, so no limit text appears there.
    results.theta_chosen[region] = results.theta_computed[region];
  } else if (results.note_switch && !Dst_Shear_Region_Failed(region)) {
    // Differences that vanish at a tenth of a degree count as agreement. A negative one means the
    // design lowered the chosen angle, a positive one that it raised it.
    const double diff = Round_To_Decimals(results.theta_computed[region] - theta, 1);
    if (diff < 0.0)
      Msg_Note("%s",
               "Gewählter Druckstrebenneigungsinkel zu groß, wird vom Programm auf "
               "Höchstwert gesetzt"_cp);
    else if (diff > 0.0)
      Msg_Note("%s",
               "Gewählter Druckstrebenneigungsinkel zu klein, wird vom Programm auf "
               "Mindestwert gesetzt"_cp);
  }
  // Cleared whether or not a note was given, so only the first region calculated after a reset can
  // produce one.
  results.note_switch = 0;
  Stbmat_Free_Set(&set);
  return 0;
}

int Dst_Calc_Shear_Region_EC2(int region, const Dst_Input_Record* input, const Dst_Load_List* loads,
                              double v_ed_crit, double factor, double sigma, double a_s) {
  if (!Valid_Region(region) || !input) return 1;
  Dst_Geometry_Record geometry;
  Dst_Param_Record params;
  Dst_Init_Geometry_Record(&geometry);
  Dst_Init_Param_Record(&params);
  Dst_Convert_Input_To_Calc(&geometry, &params, input, loads);
  // The sign is turned here: a compression of 500 kN/m² from the load case reaches the check as
  // -500.
  return Dst_Calc_Shear_Region(DST_SHEAR_MODE_EC2, region, &geometry, &params, v_ed_crit, factor,
                               -sigma, a_s);
}

int Dst_Calc_Shear_Region_DIN1045(int region, const Dst_Geometry_Record* geometry,
                                  const Dst_Param_Record* params, double v, double sigma_cd,
                                  double a_s) {
  // The factor is 1.0 because v already is a force per metre.
  return Dst_Calc_Shear_Region(DST_SHEAR_MODE_DIN1045, region, geometry, params, v, 1.0, sigma_cd,
                               a_s);
}

// Does not test whether the region was computed, so a direct caller must make sure of it;
// otherwise the reset values would be printed. The entries with a heading make that test
// themselves.
void Dst_Print_Shear_Regions(FILE* stream, int norm, int region) {
  if (!Valid_Region(region)) {
    Oli_Write_Line(stream, "%s", "╬bNachweisnr. bzw. Nr. des Ergebnissatzes zu groß!"_cp);
    return;
  }
  const Dst_Shear_Region_Results& r = results;
  const bool din = norm == DST_SHEAR_PRINT_DIN1045;
  const char* suffix = din ? "t" : "";
  // Regions 1 and 3 run parallel to x, the others to y. The axis letter names the direction of the
  // longitudinal bars, which is perpendicular to that, and becomes the subscript of the
  // reinforcement symbols.
  const bool along_x = region == 1 || region == 3;
  const char* axis = along_x ? "y" : "x";
  if (along_x)
    Oli_Write_Line(stream, "%s",
                   "╬bparallel zur x-Achse (zugehörige Längsbewehrung in y-Richtung)"_cp);
  else
    Oli_Write_Line(stream, "%s",
                   "╬bparallel zur y-Achse (zugehörige Längsbewehrung in x-Richtung)"_cp);

  char reduction[64];
  Reduction_Text(r.reduction_factor[region], reduction);
  if (r.report_switch) {
    if (din)
      Oli_Write_Line(stream, "v╬\\Ed,Quer╬r = %sv╬\\Ed,crit╬r = %.2f kN/m"_cp, reduction,
                     r.v_ed_quer[region]);
    else
      Oli_Write_Line(stream, "v╬\\Ed,Quer,lfdm╬r = %sv╬\\Ed,crit╬r╬/.╬rd = %.2f kN/m"_cp, reduction,
                     r.v_ed_quer[region]);
  }

  // Leaves before any resistance is printed. The region still counts as the first one printed, so
  // the switch is cleared here too.
  if (Dst_Shear_Region_Failed(region)) {
    Oli_Write_Line(stream, "%s",
                   "╬bDie Querkraftbemessung des Plattenstreifens ist nicht möglich!"_cp);
    Oli_Advance_Lines(stream, 0.3);
    results.report_switch = 0;
    return;
  }

  // Factors and terms without effect are left out of the printed formula: eta1 when it is 1 to
  // four decimals, the stress term when sigma_cd is 0 to three.
  const bool eta = Round_To_Decimals(r.eta1[region] - 1.0, 4) != 0.0;
  char eta_text[32] = "";
  if (eta) Plat_Snprintf(eta_text, sizeof eta_text, "╬/.╬r%s╬\\1╬r"_cp, kOliSignEta);
  char sigma_text[32] = "";
  if (Round_To_Decimals(r.sigma_cd[region], 3) != 0.0)
    Plat_Snprintf(sigma_text, sizeof sigma_text, "-0.12╬/.╬r%s╬\\cd╬r"_cp, kOliSignSigma);
  Oli_Write_Line(stream, "%s╬\\l╬r = a╬\\s,%s╬r/d = %.5f"_cp, kOliSignRho, axis, r.rho_l[region]);
  Dst_Write_Conclusion(
      stream,
      "v╬\\Rd,c%s╬r = [0.10╬/.╬r%s%s╬r╬/.╬r(100╬/.╬r%s╬\\l╬r╬/.╬rf╬\\ck╬r)╬/1/3╬r%s]╬/.╬rd = %.2f kN/m"_cp,
      suffix, din ? kOliSignKappa : "k", eta_text, kOliSignRho, sigma_text, r.v_rd_c[region]);

  if (r.report_switch) {
    Oli_Write_Line(stream, "c╬\\nom╬r ≈ h-d-0.5 = %.1f cm"_oli, 100.0 * r.c_nom[region]);
    // The lever arm as the shear design bounds it: 0.9 d, at most
    // max{d - 2 c_nom, d - c_nom - 3 cm}.
    const double d_cm = 100.0 * r.d[region], c_cm = 100.0 * r.c_nom[region];
    // The first three figures are recomputed from d and c_nom, while the last is the z stored from
    // the design.
    Oli_Write_Line(stream,
                   "z = min{0.9╬/.╬rd, max{d-2╬/.╬rc╬\\nom╬r, d-c╬\\nom╬r-3.0}} = min{%.1f, max{%.1f, "
                   "%.1f}} = %.1f cm"_cp,
                   0.9 * d_cm, d_cm - 2.0 * c_cm, d_cm - c_cm - 3.0, 100.0 * r.z[region]);
    char limit[128] = "";
    // Example: 15.0° chosen and 18.4° from the design give 3.4, so the text names 18.4° as the
    // minimum.
    const double diff = Round_To_Decimals(r.theta_computed[region] - r.theta_chosen[region], 1);
    if (diff < 0.0)
      Plat_Snprintf(limit, sizeof limit,
                    " wird begrenzt auf den Höchstwert %s╬\\cal╬r = %s╬\\Max╬r = %.1f°"_cp,
                    kOliSignTheta, kOliSignTheta, r.theta_computed[region]);
    else if (diff > 0.0)
      Plat_Snprintf(limit, sizeof limit,
                    " wird begrenzt auf den Mindestwert %s╬\\cal╬r = %s╬\\Min╬r = %.1f°"_cp,
                    kOliSignTheta, kOliSignTheta, r.theta_computed[region]);
    Oli_Write_Line(stream, "%s╬\\gewählt╬r = %.1f° %s"_cp, kOliSignTheta, r.theta_chosen[region],
                   limit);
    char strut[32];
    if (eta)
      Plat_Snprintf(strut, sizeof strut, "╬/.╬r0.75╬/.╬r%s╬\\1╬r"_cp, kOliSignEta);
    else
      Plat_Snprintf(strut, sizeof strut, "%s", "╬/.╬r0.75"_cp);
    Dst_Write_Conclusion(stream,
                         "v╬\\Rd,max╬r = (z%s╬/.╬rf╬\\cd╬r)/(cot %s + tan %s) = %.2f kN/m"_cp,
                         strut, kOliSignTheta, kOliSignTheta, r.v_rd_max[region]);
  }

  const double v_ed = r.v_ed_quer[region];
  // The order of the tests decides the verdict: v_Rd,c first, then v_Rd,max. Both round to three
  // decimals, as do the comparison signs, so text and sign agree. A v_Ed of 100 against 80 and 300
  // lands in the middle branch.
  if (Round_To_Decimals(v_ed - r.v_rd_c[region], 3) <= 0.0) {
    Dst_Write_Conclusion(
        stream,
        "╬bv╬\\Ed╬r╬b %c v╬\\Rd,c%s╬r╬b  %s ╬_keine╬r╬b zusätzliche Bewehrung erforderlich╬r"_cp,
        Oli_Compare_Sign(v_ed, r.v_rd_c[region], 3), suffix, kOliSignArrow);
  } else if (Round_To_Decimals(v_ed - r.v_rd_max[region], 3) <= 0.0) {
    Dst_Write_Conclusion(
        stream,
        "╬bv╬\\Rd,c%s╬r╬b < v╬\\Ed,Quer╬r╬b %c v╬\\Rd,max╬r╬b  %s ╬_zusätzliche╬r╬b Bewehrung erforderlich╬r"_cp,
        suffix, Oli_Compare_Sign(v_ed, r.v_rd_max[region], 3), kOliSignArrow);
    // Six decimals in m²/m are 0.01 cm²/m, the last digit printed. The lines show the total
    // required, not the addition, and appear only if more is needed than is present.
    if (Round_To_Decimals(r.a_s_additional[region], 6) > 0.0) {
      const double rho = r.d[region] > 0.0 ? r.a_s_erf[region] / r.d[region] : 0.0;
      Dst_Write_Conclusion(stream, "%s╬\\l,%s,erf╬r = %.5f"_cp, kOliSignRho, axis, rho);
      Dst_Write_Conclusion(stream,
                           "a╬\\s,%s,erf╬r = %s╬\\l,%s,erf╬r╬/.╬rb╬/.╬rd = ╬u%.2f╬r cm╬/2╬r/m"_cp,
                           axis, kOliSignRho, axis, 10000.0 * r.a_s_erf[region]);
    }
    if (r.a_sw_erf[region] > 0.0)
      Dst_Write_Conclusion(
          stream,
          "a╬\\sw,erf╬r = V╬\\Ed,Quer╬r/(f╬\\yd╬r╬/.╬rz╬/.╬rcot %s) = ╬u%.2f╬r cm╬/2╬r/m"_cp,
          kOliSignTheta, 10000.0 * r.a_sw_erf[region]);
  } else {
    Dst_Write_Conclusion(
        stream,
        "╬bv╬\\Rd,max╬r╬b < v╬\\Ed,Quer╬r╬b  %s ╬_Querkrafttragfähigkeit überschritten╬r"_cp,
        kOliSignArrow);
  }
  // Later regions then print without heading and derivation, until the next reset.
  results.report_switch = 0;
}

namespace {

void Print_With_Heading(FILE* stream, int level, int norm, int region, const char* reference,
                        const char* heading) {
  // The body function writes the message for a bad index, so the array access below is reached
  // with a valid one.
  if (!Valid_Region(region)) {
    Dst_Print_Shear_Regions(stream, norm, region);
    return;
  }
  // Returning before the heading leaves the report switch set, so the heading goes to the first
  // region that was computed.
  if (!results.computed[region]) return;
  // The heading has to come before the body, which clears the switch. The literature entry is
  // requested only along with a heading, and its number fills the %d.
  if (results.report_switch)
    Oli_Write_Heading(stream, level, heading, Oli_Add_Literature(reference));
  Oli_Advance_Lines(stream, 0.5);
  Dst_Print_Shear_Regions(stream, norm, region);
}

}  // namespace

void Dst_Print_Shear_Regions_EC2(FILE* stream, int level, int region) {
  Print_With_Heading(stream, level, DST_SHEAR_PRINT_EC2, region, Dst_Literature_EC2_NA(),
                     "Querkraftnachweis für die Zwischenbereiche nach [%d], Bild NA.6.12.1"_cp);
}

void Dst_Print_Shear_Regions_DIN1045(FILE* stream, int region) {
  Print_With_Heading(stream, 0, DST_SHEAR_PRINT_DIN1045, region,
                     Dst_DIN1045_Reference(),
                     "Querkraftnachweis für die Zwischenbereiche nach [%d], Bild 38"_cp);
}

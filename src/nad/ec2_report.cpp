// The EC2 report tables. Each line is written next to the rule that shows
// it; the literals carry the output-list codes (0xCE: "╬\" subscript, "╬/"
// superscript, "╬r" back) and the Greek letters and signs of the report
// font, written as themselves with the literal _oli.
#include "nad/ec2_report.h"

#include "base/utl.h"
#include "nad/ec2_rules.h"
#include "nad/param_set.h"
#include "nad/report_tables.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {

// A value shown either as itself (mode 1) or as the coefficient of a formula.
bool Fixed(int mode) {
  // Only 1 selects the fixed form. A 2, a 0 or any other value falls to the formula side, so every
  // switch row in these tables prints one of its two forms and never comes out empty.
  return mode == 1;
}

// The minimum reinforcement of columns, buildings and bridges alike.
void Column_Minimum(FILE* f, int mode, double value, double lower) {
  // Both forms fill 36 columns as printed and leave the line open, and the shared tail adds eight
  // blanks, so the description starts at column 44. The list codes count for nothing in that
  // width. In the formula form 0.100 is a factor: N_Ed = 1000 kN and f_yd = 43.5 kN/cm² give 2.30
  // cm².
  if (Fixed(mode))
    Utl_Fprintf(f, " 9.5.2(2)     A╬\\s,min╬r = %-5.2lf        "_cp, value);
  else
    Utl_Fprintf(f, " 9.5.2(2)     A╬\\s,min╬r = %5.3lf N╬\\Ed╬r/f╬\\yd╬r"_cp, value);
  // The bound begins with its own newline, so the description that follows moves down to the
  // second line. A bound of 0.0001 or less counts as none; the description then ends the first
  // line instead.
  if (lower > 0.0001) Utl_Fprintf(f, "\n                     ≥ %-5.3lf A╬\\c╬r     "_oli, lower);
  // Umlauts and the list codes need only _cp. A row that also holds a Greek letter or a sign such
  // as ≥ takes _oli for the whole literal, umlauts included.
  Utl_Fprintf(f, "        Mindestbewehrung für Stützen [cm²]\n"_cp);
}

// nu_min of 6.2.2(1) (field 32, and field 70 for bridges).
void Nu_Min(FILE* f, int mode, double value) {
  // The formula form prints four decimals because the coefficient still has to be divided by
  // gamma_c: 0.0525 with gamma_c = 1.5 stands for 0.035, and three decimals would lose its last
  // digit. Both forms end the line, as this row has no description of its own.
  if (Fixed(mode))
    Utl_Fprintf(f, "              ν╬\\min╬r = %-5.3lf                  \n"_oli, value);
  else
    Utl_Fprintf(f, "              ν╬\\min╬r = %6.4lf/γ╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n"_oli,
                value);
}

// nu_1 of 6.2.3(3) (field 43, and field 75 for bridges).
void Nu_1(FILE* f, int mode, double value) {
  // In the formula form the printed number is only the factor in front of the bracket: 0.6 with
  // f_ck = 50 means 0.6 · (1 - 50/250) = 0.48. The differing blanks at the end bring both forms to
  // the same column for the shared description.
  if (Fixed(mode))
    Utl_Fprintf(f, "              ν╬\\1╬r = %-5.3lf                    "_oli, value);
  else
    Utl_Fprintf(f, "              ν╬\\1╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_oli, value);
  Utl_Fprintf(f, "Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n"_cp);
}

// The values of 6.2.2 and 6.2.3 of buildings or of bridges, with the
// clause columns that tell them apart (" 6.2.2(1)     " or " 6.2.2(101)   ").
struct Shear_Values {
  // Both clause texts must be 14 characters long, leading blank and padding included. They replace
  // the blank margin of the rows below them, so a shorter text would shift the symbols out of
  // line.
  const char* clause_resistance;
  const char* clause_web;
  // The members are filled by position in Shear_Lines and Bridge_Table. Two neighbouring doubles
  // swapped here, but not in both lists, would still compile and print values under the wrong
  // symbols.
  double C_Rdc;
  int mode_v_min;
  double v_min;
  double k1;
  double cot_theta_min;
  double cot_theta_max;
  double alpha_cw;
  int mode_nu1;
  double nu1;
};

// Kept apart from Strut_Lines because the building table sets the rows of 6.2.2(6) and 6.3.2(4)
// between the two, to stay in clause order. The bridge table calls them back to back.
void Shear_Resistance(FILE* f, const Shear_Values& v) {
  Utl_Fprintf(
      f,
      "%sC╬\\Rd,c╬r = %5.2lf / γ╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n"_oli,
      v.clause_resistance, v.C_Rdc);
  Nu_Min(f, v.mode_v_min, v.v_min);
  Utl_Fprintf(f, "              k╬\\1╬r = %-5.2lf                    \n"_cp, v.k1);
}

// The angle limits carry the same clause text for buildings and bridges; only the alpha_cw row
// takes its clause from the caller. A larger cot θ means a flatter strut, so the minimum and
// maximum are limits of the cotangent and not of the angle.
void Strut_Lines(FILE* f, const Shear_Values& v) {
  Utl_Fprintf(
      f, " 6.2.3(2)     min cot θ = %-5.2lf             untere Grenze der Druckstrebenneigung\n"_oli,
      v.cot_theta_min);
  Utl_Fprintf(
      f, "              max cot θ = %-5.2lf             obere Grenze der Druckstrebenneigung\n"_oli,
      v.cot_theta_max);
  Utl_Fprintf(
      f,
      "%sÓ╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n"_cp,
      v.clause_web, v.alpha_cw);
  Nu_1(f, v.mode_nu1, v.nu1);
}

// k1 of the fatigue resistance of concrete, 6.8.7(1) or 6.8.7(101).
void Fatigue_K1(FILE* f, const char* clause, double k1) {
  Utl_Fprintf(
      f,
      "%sk╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp,
      clause, k1);
  Utl_Fprintf(f, "                                                      Betons\n");
}

// The persistent and transient partial factors and the three further
// situations of 2.4.2.4(1).
void Partial_Factors(FILE* f, const double* gc, const double* gs, bool situations) {
  // This row holds the clause and a heading but no values; the factor pairs follow beneath it.
  // Both arrays are read with the same index, so gc and gs must belong to the same kind of
  // structure.
  Utl_Fprintf(
      f,
      " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n"_cp);
  Utl_Fprintf(
      f,
      "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        ständige und vorübergehende Bemessungssituation\n"_oli,
      gc[0], gs[0]);
  // Without the further situations only index 0 is shown. Otherwise the three rows below follow
  // the array order: 1 fatigue, 2 seismic, 3 accidental.
  if (!situations) return;
  Utl_Fprintf(
      f,
      "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        Bemessungssituation für Ermüdung\n"_oli,
      gc[1], gs[1]);
  Utl_Fprintf(
      f,
      "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        Bemessungssituation für Erdbeben\n"_oli,
      gc[2], gs[2]);
  Utl_Fprintf(
      f,
      "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        außergewöhnliche Bemessungssituation\n"_oli,
      gc[3], gs[3]);
}

void Cover_Lines(FILE* f, const Nad_EC2_Params& p) {
  Utl_Fprintf(
      f,
      " 4.4.1.2(5)   Exp.Kl.  C╬\\min,dur╬r  Δc╬\\dur,γ╬r    Mindestbetondeckung in Abhängigkeit von der\n"_oli);
  Utl_Fprintf(
      f, "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse C╬\\min,dur╬r [cm]\n"_cp,
      p.exposure_names[0], p.c_min_dur[0], p.delta_c_dur_gamma[0]);
  Utl_Fprintf(
      f,
      " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives Sicherheitselement Δc╬\\dur,γ╬r [cm]\n"_oli,
      p.exposure_names[1], p.c_min_dur[1], p.delta_c_dur_gamma[1]);
  // Classes 0 and 1 are already out, so the loop adds the other ten of the twelve. A name holds at
  // most four characters and its terminating null, and %5s sets it to the right.
  for (int k = 2; k < 12; ++k)
    Utl_Fprintf(f, "              %5s      %-5.2lf     %-5.2lf    \n", p.exposure_names[k],
                p.c_min_dur[k], p.delta_c_dur_gamma[k]);
  Utl_Fprintf(
      f,
      " 4.4.1.2(7)   Δc╬\\dur,st╬r  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem Stahl [cm]\n"_oli,
      p.delta_c_dur_st);
  Utl_Fprintf(
      f,
      " 4.4.1.2(8)   Δc╬\\dur,add╬r = %-5.2lf             Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n"_oli,
      p.delta_c_dur_add);
  Utl_Fprintf(
      f,
      " 4.4.1.3(1)P  Δc╬\\dev╬r     = %-5.2lf             Vorhaltemaß für die Betondeckung [cm]\n"_oli,
      p.delta_c_dev);
}

void Redistribution_Lines(FILE* f, const Nad_EC2_Params& p) {
  Utl_Fprintf(
      f,
      " 5.5(4)       k╬\\1╬r = %-5.2lf                    Umlagerung: Beiwerte zur Ermittlung des erlaubten\n"_cp,
      p.k1_redist);
  // In the formula form the value scales the bracket: with ε_cu2 = 0.0035 the bracket is 0.6 + 0.4
  // = 1.0, so a coefficient of 1.25 gives k2 = 1.25. Higher-strength concrete with a smaller ε_cu2
  // gets a larger k2.
  if (Fixed(p.mode_k2))
    Utl_Fprintf(f, "              k╬\\2╬r = %-5.2lf                    "_cp, p.k2_redist);
  else
    Utl_Fprintf(f, "              k╬\\2╬r = %-5.2lf(0.6+0.0014/ε╬\\cu2╬r)   "_oli, p.k2_redist);
  // Ends the line left open above with the rest of the sentence begun in the k1 row, so the k1 and
  // k2 rows have to stay next to each other.
  Utl_Fprintf(f, "            Umlagerungsverhältnisses\n"_cp);
  Utl_Fprintf(f, "              k╬\\3╬r = %-5.2lf                                \n"_cp,
              p.k3_redist);
  if (Fixed(p.mode_k4))
    Utl_Fprintf(f, "              k╬\\4╬r = %-5.2lf                    "_cp, p.k4_redist);
  else
    Utl_Fprintf(f, "              k╬\\4╬r = %-5.2lf(0.6+0.0014/ε╬\\cu2╬r)   "_oli, p.k4_redist);
  Utl_Fprintf(f, "            \n");
  Utl_Fprintf(f, "              k╬\\5╬r = %-5.2lf                                \n"_cp,
              p.k5_redist);
  Utl_Fprintf(f, "              k╬\\6╬r = %-5.2lf                                \n"_cp,
              p.k6_redist);
}

void Lambda_Lim_Line(FILE* f, const Nad_EC2_Params& p) {
  // Three forms share one row: the fixed value, the coefficient when the set rests on the
  // recommended values (20 / n^1/2 gives 40 for n = 0.25), and otherwise a reference to the German
  // annex. In the last case lambda_lim is not printed, and the wider blank run keeps the
  // description in its column.
  if (Fixed(p.mode_lambda_lim))
    Utl_Fprintf(f, " 5.8.3.1(1)   λ╬\\lim╬r = %-5.2lf                  "_oli, p.lambda_lim);
  else if (p.base_code == 0)
    Utl_Fprintf(f, " 5.8.3.1(1)   λ╬\\lim╬r = %-5.2lf / n╬/1/2╬r           "_oli, p.lambda_lim);
  else
    Utl_Fprintf(f, " 5.8.3.1(1)   λ╬\\lim╬r s. NA-DE                 "_oli);
  Utl_Fprintf(f, "Grenzwert der Schlankheit für Einzeldruckglieder\n"_cp);
}

void Shear_Lines(FILE* f, const Nad_EC2_Params& p, const int* rule) {
  // The initialisers follow the member order of Shear_Values. The struct is built whatever the
  // flags say; it is printed only where rule[10] and rule[30] are both set.
  const Shear_Values v = {
      " 6.2.2(1)     ", " 6.2.3(3)     ", p.C_Rdc,    p.mode_v_min, p.v_min, p.k1_shear,
      p.cot_theta_min,  p.cot_theta_max,  p.alpha_cw, p.mode_nu1,   p.nu1};
  // rule[30] stands for the building values. In a report on bridges alone these rows drop out here
  // and Bridge_Table writes its own under clause 6.2.2(101), while the 6.2.2(6) row below depends
  // on rule[10] alone.
  if (rule[10] && rule[30]) Shear_Resistance(f, v);
  if (rule[10]) {
    if (Fixed(p.mode_nu))
      Utl_Fprintf(f, " 6.2.2(6)     ν╬\\V╬r = %-5.3lf                    "_oli, p.nu_shear);
    else
      Utl_Fprintf(f, " 6.2.2(6)     ν╬\\V╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_oli, p.nu_shear);
    Utl_Fprintf(f, "Festigkeitsabminderungsbeiwert für Querkraft\n"_cp);
  }
  if (rule[11]) {
    // The torsion factor follows the same switch as the shear factor, so the two rows change form
    // together. Its row has a flag of its own and can appear without any of the shear rows.
    if (Fixed(p.mode_nu))
      Utl_Fprintf(f, " 6.3.2(4)     ν╬\\T╬r = %-5.3lf                    "_oli, p.nu_torsion);
    else
      Utl_Fprintf(f, " 6.3.2(4)     ν╬\\T╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_oli, p.nu_torsion);
    Utl_Fprintf(f, "Festigkeitsabminderungsbeiwert für Torsion\n"_cp);
  }
  if (rule[10] && rule[30]) Strut_Lines(f, v);
  if (rule[10] && rule[15]) {
    Utl_Fprintf(
        f,
        " 6.2.4(4)     cot θ╬\\fz╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Zuggurte\n"_oli,
        p.cot_theta_f_tension);
    Utl_Fprintf(
        f,
        "              cot θ╬\\fd╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Druckgurte\n"_oli,
        p.cot_theta_f_compression);
    Utl_Fprintf(
        f,
        " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n"_cp,
        p.k_flange);
    Utl_Fprintf(f, "                                                        Anschlussbewehrung\n");
  }
  if (rule[10] && rule[16]) {
    // The first surface shares its row with the clause and the description, and the other three
    // follow in the loop. The names are adjective stems and the format adds the ending: "glatt"
    // prints as "glatte Fugen".
    Utl_Fprintf(
        f,
        " 6.2.5(1)     c = %-4.2lf, μ = %-4.2lf, ν = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n"_oli,
        p.joint_c[0], p.joint_mu[0], p.joint_nu[0], p.joint_names[0]);
    for (int k = 1; k < 4; ++k)
      Utl_Fprintf(f, "              c = %-4.2lf, μ = %-4.2lf, ν = %-4.2lf         %se Fugen\n"_oli,
                  p.joint_c[k], p.joint_mu[k], p.joint_nu[k], p.joint_names[k]);
  }
}

void Fatigue_Crack_Deflection_Lines(FILE* f, const Nad_EC2_Params& p, const int* rule) {
  if (rule[17]) {
    Utl_Fprintf(
        f,
        " 6.8.4(1)     γ╬\\F,fat╬r = %-5.2lf                Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n"_oli,
        p.gamma_F_fat);
    // gamma_F,fat is printed for buildings and bridges alike, but this k1 belongs to buildings
    // only. Bridge_Table prints the bridge value under 6.8.7(101).
    if (rule[30]) Fatigue_K1(f, " 6.8.7(1)     ", p.k1_fatigue);
  }
  if (rule[18]) {
    Utl_Fprintf(
        f,
        " 7.3.4(3)     k╬\\3╬r = %-5.2lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"_cp,
        p.k3_crack);
    Utl_Fprintf(f, "                                                   abgeschlossenem Rissbild\n");
    Utl_Fprintf(
        f,
        "              k╬\\4╬r = %-5.3lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"_cp,
        p.k4_crack);
    Utl_Fprintf(f, "                                                   abgeschlossenem Rissbild\n");
  }
  if (rule[19]) {
    // The precision in %-11.11s cuts a name after 11 characters and the width pads it to 11, so
    // the equals signs line up. K_system is ordered Einfeld, Endfeld, Mittelfeld, Flachdecke,
    // Kragträger; a new order must change the array and these labels together.
    Utl_Fprintf(
        f,
        " 7.4.2(2)     K╬\\%-11.11s╬r = %-5.2lf          Verformungen ohne direkte Berechnung (Biegeschlankheit):\n"_cp,
        "Einfeld", p.K_system[0]);
    Utl_Fprintf(
        f,
        "              K╬\\%-11.11s╬r = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n"_cp,
        "Endfeld", p.K_system[1]);
    // The conversion to the single-byte code page matters for the width as well as for the glyph:
    // %-11.11s counts bytes, and an ä of two bytes would leave the last row one column short.
    // Entry k belongs to K_system[k + 2], as the first two systems have their own rows.
    const char* const systems[3] = {"Mittelfeld", "Flachdecke", "Kragträger"_cp};
    for (int k = 0; k < 3; ++k)
      Utl_Fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf\n"_cp, systems[k], p.K_system[k + 2]);
  }
  if (rule[20]) {
    Utl_Fprintf(
        f,
        " 8.2(2)       k╬\\1╬r = %-5.2lf                    Stababstände: Beiwert für den lichten Abstand zwischen\n"_cp,
        p.k1_bar_distance);
    Utl_Fprintf(
        f,
        "                                                          parallelen Betonstählen oder Stahllagen\n"_cp);
  }
}

void Detailing_Lines(FILE* f, const Nad_EC2_Params& p, const int* rule) {
  if (rule[21]) {
    if (Fixed(p.mode_min_beam)) {
      Utl_Fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r = %-5.2lf cm²            "_cp, p.min_beam);
    } else if (p.base_code == 0) {
      // The recommended form takes two lines, and the description closes the second. With f_ctm =
      // 2.6, f_yk = 500, b_t = 30 cm and d = 50 cm, a coefficient of 0.26 gives 2.03 cm² against
      // the bound of 1.95 cm². The 0.0013 is fixed text and does not follow the parameter set.
      Utl_Fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r = %5.2lf f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n"_cp,
                  p.min_beam);
      Utl_Fprintf(f, "                     ≥ 0.0013 b╬\\t╬r d          "_oli);
    } else {
      Utl_Fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               "_cp);
    }
    Utl_Fprintf(f, "Mindestbewehrung für Balken und Platten [cm²]\n"_cp);
  }
  if (rule[22]) {
    Utl_Fprintf(
        f,
        " 9.2.1.2(1)   β╬\\1╬r = %-5.2lf                    Mindeststützmomente an gelenkigen Endauflagern:\n"_oli,
        p.beta1);
    Utl_Fprintf(
        f,
        "                                            Anteil des größten Feldmoments am Stützmoment\n"_cp);
  }
  if (rule[23]) {
    Utl_Fprintf(
        f,
        " 9.2.1.4(1)   β╬\\2╬r = %-5.2lf                    Verankerung der unteren Bewehrung an Endauflagern:\n"_oli,
        p.beta2);
    Utl_Fprintf(
        f,
        "                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n"_cp);
  }
  if (rule[24]) {
    // The choice runs as for the beam minimum: the switch first, then the base code. As an example
    // of the coefficient form, 0.080 with f_ck = 25 and f_yk = 500 stands for 0.08 · 5 / 500 =
    // 0.0008.
    if (Fixed(p.mode_rho_w_min))
      Utl_Fprintf(f, " 9.2.2(5)     ρ╬\\w,min╬r = %-5.3lf                "_oli, p.rho_w_min);
    else if (p.base_code == 0)
      Utl_Fprintf(f, " 9.2.2(5)     ρ╬\\w,min╬r = %5.3lf f╬\\ck╬r╬/1/2╬r / f╬\\yk╬r   "_oli,
                  p.rho_w_min);
    else
      Utl_Fprintf(f, " 9.2.2(5)     ρ╬\\w,min╬r s. NA-DE               "_oli);
    Utl_Fprintf(f, "Mindestbewehrungsgrad der Querkraftbewehrung\n");
  }
  // The building row only. The bridge minimum uses the same helper from Bridge_Table, with its own
  // switch, value and lower bound.
  if (rule[25] && rule[30]) Column_Minimum(f, p.mode_min_column, p.min_column, p.min_column_lower);
  if (rule[26]) {
    // Here the fixed value is an area in cm², while the recommended form is a factor of A_c and
    // needs three decimals: 0.002 would show as 0.00 with two.
    if (Fixed(p.mode_min_wall))
      Utl_Fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r = %-5.2lf               "_cp, p.min_wall);
    else if (p.base_code == 0)
      Utl_Fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r = %5.3lf A╬\\c╬r            "_cp, p.min_wall);
    else
      Utl_Fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              "_cp);
    Utl_Fprintf(f, "Vertikale Mindestbewehrung für Wände [cm²]\n"_cp);
  }
}

// nu_l of 11.6.1(2) for shear (field 39) or torsion (field 40).
void Nu_L(FILE* f, const char* clause, int mode, double value) {
  // The caller's clause text fills the first 14 columns; the torsion row passes blanks, as it
  // continues the clause of the shear row. η_1 stays a symbol in both forms, so even a fixed value
  // is not yet the final factor.
  if (Fixed(mode))
    Utl_Fprintf(f, "%sν╬\\l╬r = %-5.3lf η╬\\1╬r                 "_oli, clause, value);
  else
    Utl_Fprintf(f, "%sν╬\\l╬r = %5.3lf η╬\\1╬r (1 - f╬\\lck╬r/250)  "_oli, clause, value);
}

void Lightweight_Plain_Lines(FILE* f, const Nad_EC2_Params& p, const int* rule) {
  if (rule[4]) {
    Utl_Fprintf(
        f,
        " 11.3.5(1)    Ó╬\\lcc╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
        p.alpha_lcc);
    Utl_Fprintf(
        f,
        " 11.3.5(2)    Ó╬\\lct╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
        p.alpha_lct);
  }
  if (rule[14]) {
    Utl_Fprintf(
        f,
        " 11.6.1(1)    C╬\\lRd,c╬r = %4.2lf / γ╬\\c╬r            Leichtbeton: Beiwerte zur Ermittlung des Querkraftwiderstandes\n"_oli,
        p.C_lRdc);
    if (Fixed(p.mode_vl_min))
      Utl_Fprintf(f, "              ν╬\\l,min╬r = %-5.3lf                "_oli, p.vl_min);
    else
      Utl_Fprintf(f, "              ν╬\\l,min╬r = %6.4lf k╬/3/2╬r f╬\\lck╬r╬/1/2╬r  "_oli, p.vl_min);
    Utl_Fprintf(f, "             \n");
    Utl_Fprintf(f, "              k╬\\l1╬r = %4.2lf                                 \n"_cp, p.kl1);
    Nu_L(f, " 11.6.1(2)    ", p.mode_nul, p.nul_shear);
    Utl_Fprintf(f, "Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n"_cp);
  }
  if (rule[12]) {
    Nu_L(f, "              ", p.mode_nul, p.nul_torsion);
    Utl_Fprintf(f, "Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"_cp);
  }
  // Tests rule[14] a second time so that the torsion row, which hangs on rule[12], can stand
  // between 11.6.1(2) and 11.6.2(1). Merging the two blocks would break the clause order.
  if (rule[14]) {
    if (Fixed(p.mode_nu1l))
      Utl_Fprintf(f, " 11.6.2(1)    ν╬\\1l╬r = %-5.3lf η╬\\1╬r                "_oli, p.nu1l);
    else
      Utl_Fprintf(f, " 11.6.2(1)    ν╬\\1l╬r = %5.3lf η╬\\1╬r (1 - f╬\\lck╬r/250) "_oli, p.nu1l);
    Utl_Fprintf(f, "Leichtbeton: Beiwert zur Ermittlung der maximalen\n");
    Utl_Fprintf(
        f, "                                                         Querkrafttragfähigkeit\n"_cp);
  }
  if (rule[5]) {
    Utl_Fprintf(
        f,
        " 12.3.1(1)    Ó╬\\cc,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
        p.alpha_cc_pl);
    Utl_Fprintf(
        f,
        "              Ó╬\\ct,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
        p.alpha_ct_pl);
  }
  if (rule[13]) {
    // This parameter has no switch: the base code alone decides between the value and the
    // reference to the German annex.
    if (p.base_code == 0)
      Utl_Fprintf(
          f,
          " 12.6.3(2)    k╬\\p╬r = %-5.2lf                    unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n"_cp,
          p.k_p_plain);
    else
      Utl_Fprintf(
          f,
          " 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n"_cp);
    Utl_Fprintf(
        f, "                                                         bei der Querkraftbemessung\n");
  }
}

// The EN 1992-1-2 table.
void Fire_Table(FILE* f, const Nad_EC2_Params& p, const int* rule) {
  // Every class other than 1 is shown as N. The two texts are both 16 characters long and fill
  // %16s exactly, so the description does not move.
  Utl_Fprintf(f,
              " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der "
              "Spannungs-Dehnungs-\n",
              p.steel_class_fire == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
  Utl_Fprintf(
      f, "                                            beziehung bei erhöhten Temperaturen\n"_cp);
  // In the limit form the coefficient has no meaning and is left out; the row names both limit
  // curves and points to the design options for the choice.
  if (Fixed(p.mode_lambda_c)) {
    Utl_Fprintf(f, " 3.3.3(1)     λ╬\\c╬r = λ╬\\co╬r oder λ╬\\cu╬r             "_oli);
    Utl_Fprintf(f, "thermische Leitfähigkeit des Betons\n"_cp);
    Utl_Fprintf(
        f,
        "              s. Bemessungsoptionen         λ╬\\co╬r oberer Grenzwert, λ╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n"_oli);
  } else {
    // The coefficient places the conductivity between the limits: 0 is the lower curve, 1 the
    // upper, and 0.5 lies halfway between them.
    Utl_Fprintf(f, " 3.3.3(1)     λ╬\\c╬r = λ╬\\cu╬r + %5.3lf (λ╬\\co╬r-λ╬\\cu╬r)    "_oli,
                p.lambda_c_fire);
    Utl_Fprintf(f, "thermische Leitfähigkeit des Betons\n"_cp);
    Utl_Fprintf(
        f,
        "                                            λ╬\\co╬r oberer Grenzwert, λ╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n"_oli);
  }
  Utl_Fprintf(f,
              " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur "
              "Beschreibung der\n",
              p.hsc_class_fire);
  Utl_Fprintf(
      f, "                                                              Festigkeitsreduktion\n");
  if (rule[28])
    Utl_Fprintf(
        f,
        " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die Querschnittsreduktion\n"_cp,
        p.k_fire_reduction);
  if (rule[29]) {
    Utl_Fprintf(
        f,
        " 6.4.2.2(2)   k╬\\m╬r = %-5.3lf                    hochfester Beton: Beiwert für die Momententragfähigkeit\n"_cp,
        p.k_m_fire);
    Utl_Fprintf(f,
                "                                                              bei "
                "Brandbeanspruchung in der Zugzone\n");
  }
}

// The EN 1992-2 table.
void Bridge_Table(FILE* f, const Nad_EC2_Params& p, const int* rule) {
  if (rule[2])
    Utl_Fprintf(
        f,
        " 3.1.6(101)P  Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
        p.bridge_alpha_cc);
  if (rule[3])
    Utl_Fprintf(
        f,
        " 3.1.6(102)P  Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
        p.bridge_alpha_ct);
  // No test of rule[30] is needed here, because the whole table is written only when rule[31] is
  // set. With both flags set the report shows the building rows in the main table and these rows
  // as well.
  if (rule[10]) {
    const Shear_Values v = {" 6.2.2(101)   ",
                            " 6.2.3(103)   ",
                            p.bridge_C_Rdc,
                            p.mode_bridge_v_min,
                            p.bridge_v_min,
                            p.bridge_k1_shear,
                            p.bridge_cot_theta_min,
                            p.bridge_cot_theta_max,
                            p.bridge_alpha_cw,
                            p.mode_bridge_nu1,
                            p.bridge_nu1};
    Shear_Resistance(f, v);
    Strut_Lines(f, v);
  }
  if (rule[17]) Fatigue_K1(f, " 6.8.7(101)   ", p.bridge_k1_fatigue);
  // The stress limits have no flag of their own and appear together with the compressive strength
  // factor. Entries 0 to 4 of bridge_stress_k are k1 to k5 in that order.
  if (rule[2]) {
    const double* k = p.bridge_stress_k;
    Utl_Fprintf(
        f,
        " 7.2(102)     k╬\\1╬r = %-5.2lf                    Beiwert zur Ermittlung der zul. Betondruckspannung\n"_cp,
        k[0]);
    Utl_Fprintf(
        f,
        " 7.2(3)       k╬\\2╬r = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n"_cp,
        k[1]);
    Utl_Fprintf(f, "                                                        lineares Kriechen\n");
    Utl_Fprintf(
        f,
        " 7.2(3)       k╬\\3╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung\n"_cp,
        k[2]);
    Utl_Fprintf(
        f,
        " 7.2(3)       k╬\\4╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n"_cp,
        k[3]);
    Utl_Fprintf(f,
                "                                                        indirekte Einwirkungen\n");
    Utl_Fprintf(
        f,
        " 7.2(3)       k╬\\5╬r = %-5.2lf                    Beiwert zur Ermittlung der Spannstahlspannung\n"_cp,
        k[4]);
  }
  if (rule[25])
    Column_Minimum(f, p.mode_bridge_min_column, p.bridge_min_column, p.bridge_min_column_lower);
}

// The frame of the fire and bridge tables: the norm line without the set
// name, and the table head.
void Part_Table_Head(FILE* f, int norm_id) {
  OLI_reserveSpaceCM(f, 4.0f);
  Nad_Write_Norm_Line(f, norm_id, 0);
  OLI_setMarginsCM(f, 1, 0, 0);
  Nad_Write_Clause_Table_Head(f);
}

}  // namespace

// The stream is not tested here, so a direct caller has to pass an open one. Without a current
// parameter set the function returns before it writes anything or sets up the rule flags.
void Nad_EC2_Write_Table(FILE* f) {
  const Nad_EC2_Params* record = Nad_Get_EC2_Params();
  if (!record) return;
  const Nad_EC2_Params& p = *record;
  // The flags have to be set up before any row is chosen, since each block below reads them. The
  // blocks run in clause order, so a new row belongs where its clause number falls.
  Nad_EC2_Init_Rule_Flags();
  const int* rule = Nad_EC2_Rule_Flags();
  Nad_Write_Norm_Line(f, 4, 1);
  Nad_Write_Clause_Table_Head(f);
  if (rule[0]) {
    // Without the building rows the bridge factors stand under the clause.
    const bool building = rule[30] != 0;
    Partial_Factors(f, building ? p.gamma_c : p.gamma_c_bridge,
                    building ? p.gamma_s : p.gamma_s_bridge, rule[1] != 0);
    Utl_Fprintf(
        f,
        " 2.4.2.4(2)   γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n"_oli,
        p.gamma_c_sls, p.gamma_s_sls);
  }
  // These bridge values stand in the main table and not in Bridge_Table, and need the flag of the
  // partial factors as well as that of the bridges. Each row pairs the upper and lower factor of
  // one kind of tendon.
  if (rule[0] && rule[31]) {
    Utl_Fprintf(f, " 5.10.9(1)P                                 Streuung der Vorspannkraft\n");
    Utl_Fprintf(
        f,
        "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Sofortiger oder ohne Verbund\n"_cp,
        p.r_sup_pretensioned, p.r_inf_pretensioned);
    Utl_Fprintf(
        f, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Nachträglicher Verbund\n"_cp,
        p.r_sup_posttensioned, p.r_inf_posttensioned);
  }
  if (rule[2] && rule[30])
    Utl_Fprintf(
        f,
        " 3.1.6(1)P    Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
        p.alpha_cc);
  if (rule[3] && rule[30])
    Utl_Fprintf(
        f,
        " 3.1.6(2)P    Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
        p.alpha_ct);
  if (rule[6]) Cover_Lines(f, p);
  // The field holds the denominator, printed without decimals: 200 appears as 1/200. A value with
  // a fraction would be shown rounded.
  if (rule[32])
    Utl_Fprintf(
        f,
        " 5.2(6)       θ╬\\0╬r = 1/%-5.0lf                  Imperfektion: Grundwert der Schiefstellung\n"_oli,
        p.theta0_denominator);
  if (rule[7]) Redistribution_Lines(f, p);
  if (rule[8]) Lambda_Lim_Line(f, p);
  if (rule[9]) {
    Utl_Fprintf(
        f,
        " 5.8.6(3)     γ╬\\cE╬r = %-5.2lf                   Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n"_oli,
        p.gamma_cE);
    Utl_Fprintf(f,
                "                                            der Knicksicherheit (Th. II. O. im "
                "Zust. 2)\n");
  }
  Shear_Lines(f, p, rule);
  Fatigue_Crack_Deflection_Lines(f, p, rule);
  Detailing_Lines(f, p, rule);
  Lightweight_Plain_Lines(f, p, rule);
  Oli_Put_End_Of_Text(f);
}

void Nad_EC2_Write_Report(FILE* f) {
  if (!f) return;
  OLI_setFlags(f, OLI_FLAGS_TEXT);
  OLI_reserveSpaceCM(f, 6.0f);
  Nad_Write_Parameter_Report_Title(f);
  Nad_EC2_Write_Table(f);
  // Nad_EC2_Write_Table has to run first, because it sets up the flags read here. If it returned
  // early for want of a parameter set, the test of p below ends the report before any flag is
  // used.
  const int* rule = Nad_EC2_Rule_Flags();
  const Nad_EC2_Params* p = Nad_Get_EC2_Params();
  if (!p) return;
  // The fire and bridge tables are independent of each other. Each has its own head and end of
  // text, so the report may hold either, both or neither after the main table.
  if (rule[27]) {
    Part_Table_Head(f, 10);
    Fire_Table(f, *p, rule);
    Oli_Put_End_Of_Text(f);
  }
  if (rule[31]) {
    Part_Table_Head(f, 21);
    Bridge_Table(f, *p, rule);
    Oli_Put_End_Of_Text(f);
  }
}

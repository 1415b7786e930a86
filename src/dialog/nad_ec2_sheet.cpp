// The EC2 sheet. A page is a column of rows written top down: clause
// headings, paragraph rows, value rows and function rows (a value that is
// either fixed or the coefficient x of a function, chosen by its mode field
// with two radio buttons). Greek letters are single bytes of the report
// font: the sign constants of oli/oli_format.h, or written in place as their
// code-page-850 glyphs (┴ eta, ░ theta).
#include "dialog/nad_ec2_sheet.h"

#include <string>

#include "dialog/nad_page_rows.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "nad/ec2_rules.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

// The sections' check boxes work on these variables. They live outside the fill, so a section
// stays open or closed when the sheet is built again.
int open_buildings = 1, open_fire = 0, open_bridges = 1;
int section_enable = 1;
// Number fields and radio buttons are given the address of this flag, not its value, so it has to
// outlive the fill. Two headings also test it to choose their text, so it must be set before the
// first row is written.
int edit_flag = 0;
int lock_flag = 0;  // always 0: elements bound to it are shown, never edited

// The cursor that is handed from row to row. A row paints itself at y and then adds its own
// height, so the order of the calls is the order on the page, and a row that forgets to move y is
// overwritten by the next.
struct Page {
  int area = -1;
  int y = 0;
  Nad_EC2_Params* r = nullptr;
  const int* rule = nullptr;
};

// Counts pointers that are not null; an empty string still takes up a line.
int Count(const char* a, const char* b, const char* c) {
  return (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0);
}

// A clause heading or a paragraph row: the number and up to three lines of
// explanation.
void Heading(Page& p, const char* number, const char* first, const char* second = nullptr,
             const char* third = nullptr) {
  const int lines = Count(first, second, third);
  // One line or none gives 23 pixels, two give 34 and three give 45. This is 5 more than a value
  // row with the same number of lines.
  const int height = lines <= 1 ? 23 : 12 + 11 * lines;
  Nad_EC2_Paint_Row(p.area, p.y, height, number, "", "", NAD_FONT_MAIN);
  Nad_Page_Lines(p.area, 206, p.y, first, second, third);
  p.y += height;
}

// Gives 18, 29 and 40 pixels for one, two and three lines. Shear_Resistance counts on the 29 when
// it goes back to a row already written.
int Row_Height(int lines) {
  return lines <= 1 ? 18 : 7 + 11 * lines;
}

// A value row: paragraph, symbol, number field at x, explanation.
void Value(Page& p, const char* paragraph, const char* symbol, const char* subscript, double* value,
           const char* format = "%5.2f", int x = 136, const char* first = nullptr,
           const char* second = nullptr, const char* third = nullptr, int* enable = nullptr) {
  const int height = Row_Height(Count(first, second, third));
  Nad_EC2_Paint_Row(p.area, p.y, height, paragraph, "", "", NAD_FONT_MAIN);
  Nad_Page_Symbol(p.area, 67, p.y, symbol, subscript);
  Sva_Add_Number_Field(p.area, x, p.y, value, format, 0, BLACK_CI, enable ? enable : &edit_flag);
  Nad_Page_Lines(p.area, 206, p.y, first, second, third);
  p.y += height;
}

// A value shown as "s. NA-DE" (the German annex rules it).
void National_Value(Page& p, const char* paragraph, const char* symbol, const char* subscript,
                    const char* first = nullptr, const char* second = nullptr) {
  const int height = Row_Height(Count(first, second, nullptr));
  Nad_EC2_Paint_Row(p.area, p.y, height, paragraph, "", "", NAD_FONT_MAIN);
  Nad_Page_Symbol(p.area, 67, p.y, symbol, subscript);
  Sva_Add_Text(p.area, 136, p.y, "s. NA-DE", NAD_FONT_SMALL, BLACK_CI, 0);
  Nad_Page_Lines(p.area, 206, p.y, first, second);
  p.y += height;
}

// "/gamma_c" behind a field.
void Per_Gamma_C(int area, int x, int y) {
  std::string symbol = "/";
  symbol += kOliSignGamma;
  Nad_Page_Symbol(area, x, y, symbol.c_str(), "c");
}

// Two fields of a pair (gamma_c/gamma_s, r_sup/r_inf) on an 18-pixel line.
void Pair_Line(Page& p, const char* text, double* left, double* right) {
  Nad_EC2_Paint_Row(p.area, p.y, 18, "", "", text, NAD_FONT_SMALL);
  Sva_Add_Number_Field(p.area, 76, p.y, left, "%5.2f", 0, BLACK_CI, &edit_flag);
  Sva_Add_Number_Field(p.area, 136, p.y, right, "%5.2f", 0, BLACK_CI, &edit_flag);
  p.y += 18;
}

// The heads of a pair over a thin line.
void Pair_Heads(Page& p, const char* left, const char* left_sub, const char* right,
                const char* right_sub) {
  Nad_Page_Symbol(p.area, 97, p.y, left, left_sub);
  Nad_Page_Symbol(p.area, 156, p.y, right, right_sub);
  Sva_Add_Line(p.area, 67, p.y + 5, 186, p.y + 5, Nad_Page_Grey_Colour());
}

// Describes one function row. Related rows are made by copying a filled description and replacing
// what differs, so whatever is not replaced is inherited, pictures and formats included. The value
// and mode pointers have no usable default: Function_Row reads *mode at once and must get both.
struct Function {
  const char* paragraph = "";
  const char* symbol = "";
  const char* subscript = "";
  // One double serves both modes. Changing the mode does not convert it: a fixed value of 0.6
  // becomes the coefficient x = 0.6 until it is edited.
  double* value = nullptr;
  int* mode = nullptr;
  bool locked = false;  // shows another row's mode, cannot change it
  const char* fixed_format = "%5.2f";
  const char* coefficient_format = "%5.2f";
  int fixed_x = 136;
  int coefficient_x = 136;
  const char* fixed_suffix = nullptr;  // eta_1 behind the fixed value
  bool per_gamma_c = false;            // "/gamma_c" behind the coefficient
  bool short_label = false;            // "= Funkt. von x"
  bool national = false;               // mode 2 on a national base: "s. NA-DE"
  const char* fixed_text = nullptr;    // mode 1 without a field
  const char* picture = nullptr;
};

// A function row: the value with its mode on two radio buttons.
void Function_Row(Page& p, const Function& fn) {
  const int area = p.area, y = p.y, second = y + 20, height = 45;
  Nad_EC2_Paint_Row(area, y, height, fn.paragraph, "", "", NAD_FONT_MAIN);
  // Locking affects the radio buttons alone. The number fields further down stay bound to
  // edit_flag, so a torsion value can be edited while its mode cannot.
  int* enable = fn.locked ? &lock_flag : &edit_flag;
  Sva_Add_Radio_Button(area, 55, y, "    ", NAD_FONT_MAIN, BLACK_CI, 1, fn.mode, enable);
  Sva_Add_Radio_Button(area, 55, second, "    ", NAD_FONT_MAIN, BLACK_CI, 2, fn.mode, enable);
  // The buttons carry blank labels; the three spaces move the symbol, which starts at the same x,
  // clear of the button.
  const std::string symbol = std::string("   ") + fn.symbol;
  Nad_Page_Symbol(area, 55, y, symbol.c_str(), fn.subscript);
  // The fields are chosen from the mode as it is during the fill, so after a click on the other
  // button the sheet must be filled again to show the matching ones. A mode other than 1 is
  // treated as 2.
  if (*fn.mode == 1) {
    if (fn.fixed_text) {
      Sva_Add_Text(area, 87, y, fn.fixed_text, NAD_FONT_SMALL, BLACK_CI, 0);
    } else {
      Sva_Add_Number_Field(area, fn.fixed_x, y, fn.value, fn.fixed_format, 0, BLACK_CI, &edit_flag);
      if (fn.fixed_suffix) Nad_Page_Symbol(area, fn.fixed_x + 48, y, "η"_oli, fn.fixed_suffix);
    }
    Sva_Add_Text(area, 55, second, "   x", NAD_FONT_SMALL, BLACK_CI, 0);
    Sva_Add_Text(area, 82, second, "(Funktion wird ignoriert)", NAD_FONT_SMALL, BLACK_CI, 0);
  } else if (fn.national && p.r->base_code != 0) {
    Sva_Add_Text(area, 87, y, "(Fkt. wird ignoriert)", NAD_FONT_SMALL, BLACK_CI, 0);
    Nad_Page_Symbol(area, 55, second, symbol.c_str(), fn.subscript);
    Sva_Add_Text(area, 136, second, "s. NA-DE", NAD_FONT_SMALL, BLACK_CI, 0);
  } else {
    if (fn.short_label)
      Sva_Add_Text(area, 99, y, "= Funkt. von x", NAD_FONT_SMALL, BLACK_CI, 0);
    else
      Sva_Add_Text(area, 87, y, "= Funktion von x", NAD_FONT_SMALL, BLACK_CI, 0);
    Sva_Add_Text(area, 55, second, "   mit x =", NAD_FONT_SMALL, BLACK_CI, 0);
    Sva_Add_Number_Field(area, fn.coefficient_x, second, fn.value, fn.coefficient_format, 0,
                         BLACK_CI, &edit_flag);
    if (fn.per_gamma_c) Per_Gamma_C(area, fn.coefficient_x + 56, second);
  }
  // The picture fills the column from x 206, where other rows put their explanation, and ends at
  // the row's lower edge. This is why a function row has no explanation lines.
  if (fn.picture) Sva_Add_Bitmap(area, fn.picture, 206, y - 5, 382, y + height, WHITE_CI);
  p.y += height;
}

// The minimum reinforcement of columns (buildings and bridges).
void Column_Minimum(Page& p, double* value, int* mode, double* lower) {
  Heading(p, "9.5.2", "Mindestbewehrung für Stützen [cm²]"_cp);
  // The first row holds the value or x of the function, the second the lower limit. That limit is
  // entered as a factor of the concrete area, which is why "A" with subscript c follows its field.
  Function fn;
  fn.paragraph = "(2)";
  fn.symbol = "A";
  fn.subscript = "s,min";
  fn.value = value;
  fn.mode = mode;
  fn.coefficient_format = "%5.3f";
  fn.picture = "NAD\\NAD_Func3a.bmp";
  Function_Row(p, fn);
  Nad_EC2_Paint_Row(p.area, p.y, 18, "", "", "", NAD_FONT_MAIN);
  Nad_Page_Symbol(p.area, 55, p.y, "   min A", "s,min");
  Sva_Add_Number_Field(p.area, 136, p.y, lower, "%5.3f", 0, BLACK_CI, &edit_flag);
  Nad_Page_Symbol(p.area, 188, p.y, "A", "c");
  p.y += 18;
}

// 2.4.2.4(1): gamma_c and gamma_s per design situation.
void Partial_Factors(Page& p, const char* second_line, double* gc, double* gs) {
  Heading(p, "2.4.2.4", "Teilsicherheitsbeiwerte für"_cp, second_line);
  Nad_EC2_Paint_Row(p.area, p.y, 29, "(1)", "", "", NAD_FONT_MAIN);
  Pair_Heads(p, kOliSignGamma, "c", kOliSignGamma, "s");
  Nad_Page_Lines(p.area, 206, p.y, "im Grenzzustand der Tragfähigkeit"_cp, "Bemessungssituation:");
  p.y += 29;
  Pair_Line(p, "ständig und vorübergehend"_cp, &gc[0], &gs[0]);
  // Without this rule the table ends after the permanent and transient line, and the other three
  // pairs keep their values unseen.
  if (!p.rule[1]) return;
  Pair_Line(p, "Ermüdung"_cp, &gc[1], &gs[1]);
  Pair_Line(p, "Erdbeben", &gc[2], &gs[2]);
  Pair_Line(p, "außergewöhnlich"_cp, &gc[3], &gs[3]);
}

void Strength_Rows(Page& p, double* alpha_cc, double* alpha_ct, const char* cc_paragraph,
                   const char* ct_paragraph) {
  // The heading is written without a test, so callers check that rule 2 or 3 is on; otherwise it
  // would stand with no row below it.
  Heading(p, "3.1.6", "Bemessungswerte der Betondruck-", "und Betonzugfestigkeit");
  if (p.rule[2])
    Value(p, cc_paragraph, kOliSignAlphaSheet, "cc", alpha_cc, "%5.2f", 136,
          "Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit");
  if (p.rule[3])
    Value(p, ct_paragraph, kOliSignAlphaSheet, "ct", alpha_ct, "%5.2f", 136,
          "Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit");
}

void Cover_Rows(Page& p, Nad_EC2_Params& r) {
  // The heading is 23 pixels high when editable and 45 when not. Since y moves by that height,
  // everything below starts 22 pixels lower on a display-only sheet.
  if (edit_flag)
    Heading(p, "4.4.1.2", "Mindestbetondeckung");
  else
    Heading(p, "4.4.1.2", "Mindestbetondeckung", "für die Anforderungsklasse S4"_cp,
            "(vgl. Tabelle 4.4N)");
  const int area = p.area;
  // The whole table is one painted row of 236 pixels: 20 for the heads and 12 lines of 18. A
  // further exposure class means changing the 12 here, in the loop and in the advance of y below.
  Nad_EC2_Paint_Row(area, p.y, 12 * 18 + 20, "(5)", "", "", NAD_FONT_MAIN);
  Sva_Add_Text(area, 59, p.y, "Exp.", NAD_FONT_SMALL, BLACK_CI, 0);
  Nad_Page_Symbol(area, 94, p.y, "c", "min,dur");
  Nad_Page_Symbol(area, 150, p.y, (std::string(kOliSignDelta) + "c").c_str(),
                  ("dur," + std::string(kOliSignGamma)).c_str());
  Sva_Add_Line(area, 55, p.y + 5, 196, p.y + 5, Nad_Page_Grey_Colour());
  Nad_Page_Lines(area, 206, p.y, "Mindestbetondeckung in Abhängig-"_cp,
                 "keit von der Expositionsklasse [cm]");
  // The lines run on a y of their own while p.y stays at the table's top, because paragraph (6) is
  // placed relative to it afterwards.
  int y = p.y + 20;
  for (int k = 0; k < 12; ++k, y += 18) {
    Sva_Add_Text(area, 59, y, r.exposure_names[k], NAD_FONT_SMALL, BLACK_CI, 0);
    Sva_Add_Number_Field(area, 94, y, &r.c_min_dur[k], "%5.2f", 0, BLACK_CI, &edit_flag);
    Sva_Add_Number_Field(area, 150, y, &r.delta_c_dur_gamma[k], "%5.2f", 0, BLACK_CI, &edit_flag);
  }
  // (6) stands beside the table, at its fourth line.
  Sva_Add_Text(area, 10, p.y + 20 + 3 * 18, "(6)", NAD_FONT_MAIN, BLACK_CI, 0);
  Nad_Page_Lines(area, 206, p.y + 20 + 3 * 18, "Mindestbetondeckung: additives",
                 "Sicherheitselement [cm]");
  p.y += 12 * 18 + 20;
  const std::string delta_c = std::string(kOliSignDelta) + "c";
  Value(p, "(7)", delta_c.c_str(), "dur,st", &r.delta_c_dur_st, "%5.2f", 136,
        "Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]");
  Value(p, "(8)", delta_c.c_str(), "dur,add", &r.delta_c_dur_add, "%5.2f", 136,
        "Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]"_cp);
  Heading(p, "4.4.1.3", "Vorhaltemaß"_cp);
  Value(p, "(1)P", delta_c.c_str(), "dev", &r.delta_c_dev, "%5.2f", 136, "Vorhaltemaß für die"_cp,
        "Betondeckung [cm]");
}

void Redistribution_Rows(Page& p, Nad_EC2_Params& r) {
  Heading(p, "5.5", "Linear-elastische Berechnung mit", "begrenzter Umlagerung");
  Value(p, "(4)", "k", "1", &r.k1_redist, "%5.2f", 136, "Linear-elastische Berechnung mit",
        "begrenzter Umlagerung: Beiwerte");
  Function k2;
  k2.symbol = "k";
  k2.subscript = "2";
  k2.value = &r.k2_redist;
  k2.mode = &r.mode_k2;
  k2.picture = "NAD\\NAD_Func1.bmp";
  Function_Row(p, k2);
  Value(p, "", "k", "3", &r.k3_redist, "%5.2f", 136, "zur Ermittlung des erlaubten",
        "Umlagerungsverhältnisses"_cp);
  // The copy brings symbol and formats along. The picture is cleared because it already stands
  // beside k2.
  Function k4 = k2;
  k4.subscript = "4";
  k4.value = &r.k4_redist;
  k4.mode = &r.mode_k4;
  k4.picture = nullptr;
  Function_Row(p, k4);
  Value(p, "", "k", "5", &r.k5_redist);
  Value(p, "", "k", "6", &r.k6_redist);
}

// A torsion row: the value under the shear row's mode, on locked radio buttons.
void Torsion_Row(Page& p, const Function& shear, double* value) {
  // Only the value is replaced. The mode pointer remains the shear row's, so setting shear to mode
  // 2 turns the torsion value into a coefficient x as well.
  Function torsion = shear;
  torsion.value = value;
  torsion.locked = true;
  Function_Row(p, torsion);
}

// C_Rd,c with "/gamma_c", nu_min as a function row and k1 (6.2.2(1), its
// bridge form 6.2.2(101) and the lightweight form 11.6.1(1)).
struct Resistance_Rows {
  // The callers fill this with brace lists by position, so a member moved or inserted here must be
  // moved in those lists too. Many neighbours share a type, and a swapped pair would still
  // compile.
  const char* paragraph;
  const char* c_subscript;
  double* c;
  const char* first;
  const char* second;
  const char* nu_subscript;
  double* nu_min;
  int* mode;
  const char* k1_subscript;
  double* k1;
  const char* picture;
};

void Shear_Resistance(Page& p, const Resistance_Rows& rows) {
  // The field starts at 121 instead of 136 to leave room for the divisor behind it.
  Value(p, rows.paragraph, "C", rows.c_subscript, rows.c, "%5.2f", 121, rows.first, rows.second);
  // Value has already moved y below its row, so 29, the height of a row with two lines, leads back
  // to it. Both explanation texts must therefore be given; with just one the row is 18 high and
  // the divisor would land in the row above.
  Per_Gamma_C(p.area, 169, p.y - 29);
  Function fn;
  fn.symbol = kOliSignNu;
  fn.subscript = rows.nu_subscript;
  fn.value = rows.nu_min;
  fn.mode = rows.mode;
  fn.fixed_format = "%5.3f";
  // The coefficient gets four decimals, one more than the fixed value: an x of 0.0525 would lose
  // its last digit with three.
  fn.coefficient_format = "%6.4f";
  fn.coefficient_x = 121;
  fn.per_gamma_c = true;
  fn.picture = rows.picture;
  Function_Row(p, fn);
  Value(p, "", "k", rows.k1_subscript, rows.k1);
}

// The limits of cot theta (6.2.3(2)).
void Strut_Limits(Page& p, const char* paragraph, double* lower, double* upper) {
  // The fields start at 142, 6 pixels further right than usual, because these symbols are longer.
  Value(p, paragraph, "min cot θ"_oli, "", lower, "%5.2f", 142, "untere Grenze");
  Value(p, "", "max cot θ"_oli, "", upper, "%5.2f", 142, "obere Grenze");
}

void Fatigue_Heading(Page& p) {
  Heading(p, "6.8.7", "Nachweis gegen Ermüdung des"_cp, "Betons unter Druck- oder",
          "Querkraftbeanspruchung");
}

// 6.2.2 to 6.2.5 and the lightweight and plain-concrete shear rows.
void Shear_Rows(Page& p, Nad_EC2_Params& r) {
  const int* rule = p.rule;
  Heading(p, "6.2.2", "Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung");
  // Rule 30 switches off building rows that have a counterpart in Bridge_Rows: 3.1.6, the
  // resistance of 6.2.2, 6.2.3, 6.8.7 and 9.5.2. Heading 6.2.2 stays, since paragraph (6) below
  // belongs to it and is shown in either case.
  if (rule[30]) {
    Shear_Resistance(
        p, {"(1)", "Rd,c", &r.C_Rdc, "Beiwerte zur Ermittlung des", "Querkraftwiderstandes", "min",
            &r.v_min, &r.mode_v_min, "1", &r.k1_shear, "NAD\\NAD_Func2a.bmp"});
  }
  Heading(p, "(6)", "Festigkeitsabminderungsbeiwert", "für Querkraft"_cp);
  // Filled outside any rule because both the torsion row and nu1 further down are copies of it.
  Function nu;
  nu.symbol = kOliSignNu;
  nu.value = &r.nu_shear;
  nu.mode = &r.mode_nu;
  nu.fixed_format = nu.coefficient_format = "%5.3f";
  nu.picture = "NAD\\NAD_Func2b.bmp";
  Function_Row(p, nu);
  if (rule[11]) {
    Heading(p, "6.3.2(4)", "Festigkeitsabminderungsbeiwert", "für Torsion"_cp);
    Torsion_Row(p, nu, &r.nu_torsion);
  }
  if (rule[14]) {
    Heading(p, "11.6.1", "Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung");
    Shear_Resistance(p, {"(1)", "lRd,c", &r.C_lRdc, "Beiwerte zur Ermittlung des Quer-",
                         "kraftwiderstandes bei Leichtbeton", "l,min", &r.vl_min, &r.mode_vl_min,
                         "l1", &r.kl1, "NAD\\NAD_Func2c.bmp"});
    Heading(p, "(2)", "Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft"_cp);
  }
  // Described even when rule 14 hides its row, because the torsion row under rule 12 copies it.
  Function nu_l;
  nu_l.symbol = kOliSignNu;
  nu_l.subscript = "l";
  nu_l.value = &r.nul_shear;
  nu_l.mode = &r.mode_nul;
  nu_l.fixed_format = nu_l.coefficient_format = "%5.3f";
  // In mode 1 the fixed value is a factor of eta_1. Starting at 121, the field leaves room for
  // that symbol 48 pixels further, at 169. The copies for torsion and nu1l inherit this.
  nu_l.fixed_x = 121;
  nu_l.fixed_suffix = "1";
  nu_l.picture = "NAD\\NAD_Func2d.bmp";
  if (rule[14]) Function_Row(p, nu_l);
  if (rule[12]) {
    Heading(p, "", "Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion"_cp);
    Torsion_Row(p, nu_l, &r.nul_torsion);
  }
  if (rule[13]) {
    Heading(p, "12.6.3", "Querkraftbemesung, Bauteile aus", "unbewehrtem Beton");
    if (r.base_code == 0)
      Value(p, "(2)", "k", "p", &r.k_p_plain, "%5.2f", 121, "Beiwert für die Bemessungs-"_cp,
            "spannung");
    else
      National_Value(p, "(2)", "k", "p", "Beiwert für die Bemessungs-"_cp, "spannung");
  }
  if (rule[30]) {
    Heading(p, "6.2.3", "Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung");
    Heading(p, "(2)", "Grenzen für die Druckstrebenneigung"_cp);
    Strut_Limits(p, "", &r.cot_theta_min, &r.cot_theta_max);
    Heading(p, "(3)", "Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"_cp);
    Value(p, "", kOliSignAlphaSheet, "cw", &r.alpha_cw, "%5.2f", 136,
          "Beiwert zur Berücksichtigung des"_cp, "Spannungszustands im Druckgurt");
    Heading(p, "", "Festigkeitsabminderungsbeiwert für"_cp, "unter Querkraft gerissenem Beton");
    // Unlike the torsion row, this copy gets a mode of its own and stays unlocked, so it can be
    // switched independently of nu.
    Function nu1 = nu;
    nu1.subscript = "1";
    nu1.value = &r.nu1;
    nu1.mode = &r.mode_nu1;
    nu1.picture = "NAD\\NAD_Func7a.bmp";
    Function_Row(p, nu1);
  }
  if (rule[14]) {
    Heading(p, "11.6.2", "Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung");
    Heading(p, "(1)", "Festigkeitsabminderungsbeiwert für"_cp,
            "unter Querkraft geriss. Leichtbeton");
    Function nu1l = nu_l;
    nu1l.subscript = "1l";
    nu1l.value = &r.nu1l;
    nu1l.mode = &r.mode_nu1l;
    nu1l.picture = "NAD\\NAD_Func7b.bmp";
    Function_Row(p, nu1l);
  }
  if (rule[15]) {
    Heading(p, "6.2.4", "Schubkräfte zwischen Balkensteg"_cp,
            "und Gurten (Plattenbalken, Doppel-T)");
    Value(p, "(4)", "cot θ"_oli, "fz", &r.cot_theta_f_tension, "%5.2f", 136,
          "Druckstrebenneigung für Zuggurte"_cp);
    Value(p, "", "cot θ"_oli, "fd", &r.cot_theta_f_compression, "%5.2f", 136,
          "Druckstrebenneigung für Druckgurte"_cp);
    Value(p, "(6)", "k", "", &r.k_flange, "%5.2f", 136, "Beiwert für die aufnehmbare Zug-"_cp,
          "spannung ohne Anschlussbewehrung");
  }
  if (rule[16]) {
    Heading(p, "6.2.5", "Schubkraftübertragung in Fugen"_cp);
    const int area = p.area;
    Nad_EC2_Paint_Row(area, p.y, 4 * 18 + 25, "(1)", "", "", NAD_FONT_MAIN);
    Nad_Page_Symbol(area, 67, p.y, "c", "");
    Nad_Page_Symbol(area, 115, p.y, kOliSignMu, "");
    Nad_Page_Symbol(area, 163, p.y, kOliSignNu, "");
    Sva_Add_Line(area, 55, p.y + 5, 196, p.y + 5, Nad_Page_Grey_Colour());
    Nad_Page_Lines(area, 206, p.y, "Rauhigkeitsbeiwerte c, μ und ν"_oli,
                   "in Abhängigkeit von der"_cp, "Oberflächenkategorie"_cp);
    // The first line lies 36 pixels below the row's top, clear of the heads and the three lines of
    // explanation. The advance below contains the same 36 plus 4 lines of 18, together 108.
    int y = p.y + 25 + 11;
    for (int k = 0; k < 4; ++k, y += 18) {
      Sva_Add_Number_Field(area, 62, y, &r.joint_c[k], "%4.2f", 0, BLACK_CI, &edit_flag);
      Sva_Add_Number_Field(area, 110, y, &r.joint_mu[k], "%4.2f", 0, BLACK_CI, &edit_flag);
      Sva_Add_Number_Field(area, 158, y, &r.joint_nu[k], "%4.2f", 0, BLACK_CI, &edit_flag);
      Sva_Add_Text(area, 206, y, r.joint_names[k], NAD_FONT_SMALL, BLACK_CI, 0);
    }
    p.y += 4 * 18 + 25 + 11;
  }
}

// A function row with a value or x of minimum reinforcement (9.2.1.1,
// 9.2.2, 9.6.2): on a national base mode 2 reads "s. NA-DE".
void Minimum_Row(Page& p, const char* paragraph, const char* symbol, const char* subscript,
                 double* value, int* mode, const char* fixed_format, const char* coefficient_format,
                 const char* picture) {
  Function fn;
  fn.paragraph = paragraph;
  fn.symbol = symbol;
  fn.subscript = subscript;
  fn.value = value;
  fn.mode = mode;
  fn.fixed_format = fixed_format;
  fn.coefficient_format = coefficient_format;
  // The national text replaces the field in mode 2 only. Mode 1 still offers a fixed value on a
  // national base, and both radio buttons remain usable there.
  fn.national = true;
  fn.picture = picture;
  Function_Row(p, fn);
}

// Each block depends on its rule flag, and a block that is off writes nothing and leaves y alone,
// so the rows below close up. Rule numbers are positions in the array from Nad_EC2_Rule_Flags and
// are shared with the bridge section: rule 10, for instance, governs shear in both.
void Building_Rows(Page& p) {
  Nad_EC2_Params& r = *p.r;
  const int* rule = p.rule;
  if (rule[0]) {
    Partial_Factors(p, "Beton und Betonstahl", r.gamma_c, r.gamma_s);
    Nad_EC2_Paint_Row(p.area, p.y, 29, "(2)", "", "", NAD_FONT_MAIN);
    // The x values 76 and 136 are those of Pair_Line, so the two factors continue the gamma_c and
    // gamma_s columns of the table above.
    Sva_Add_Number_Field(p.area, 76, p.y, &r.gamma_c_sls, "%5.2f", 0, BLACK_CI, &edit_flag);
    Sva_Add_Number_Field(p.area, 136, p.y, &r.gamma_s_sls, "%5.2f", 0, BLACK_CI, &edit_flag);
    Nad_Page_Lines(p.area, 206, p.y, "im Grenzzustand der", "Gebrauchstauglichkeit"_cp);
    p.y += 29;
  }
  if (rule[30] && (rule[2] || rule[3])) Strength_Rows(p, &r.alpha_cc, &r.alpha_ct, "(1)P", "(2)P");
  if (rule[4]) {
    Heading(p, "11.3.5", "Bemessungswerte der Betondruck-", "und Betonzugfestigkeit");
    Value(p, "(1)", kOliSignAlphaSheet, "lcc", &r.alpha_lcc, "%5.2f", 136,
          "Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit bei", "Leichtbeton");
    Value(p, "(2)", kOliSignAlphaSheet, "lct", &r.alpha_lct, "%5.2f", 136,
          "Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit bei", "Leichtbeton");
  }
  if (rule[5]) {
    Heading(p, "12.3.1", "Bemessungswerte der Betondruck-", "und Betonzugfestigkeit");
    Value(p, "(1)", kOliSignAlphaSheet, "cc,pl", &r.alpha_cc_pl, "%5.2f", 136,
          "Abminderungsbeiwert für die"_cp, "Betondruckfestigkeit bei", "unbewehrtem Beton");
    Value(p, "", kOliSignAlphaSheet, "ct,pl", &r.alpha_ct_pl, "%5.2f", 136,
          "Abminderungsbeiwert für die"_cp, "Betonzugfestigkeit bei", "unbewehrtem Beton");
  }
  if (rule[6]) Cover_Rows(p, r);
  if (rule[32]) {
    Heading(p, "5.2", "Imperfektionen");
    Nad_EC2_Paint_Row(p.area, p.y, 18, "(5)", "", "", NAD_FONT_MAIN);
    Nad_Page_Symbol(p.area, 67, p.y, "θ"_oli, "0");
    // The record holds the denominator, not the inclination: a stored 200 reads 1/200. The format
    // shows no decimals, so a fraction would be rounded on the sheet.
    Sva_Add_Text(p.area, 121, p.y, "1/", NAD_FONT_MAIN, BLACK_CI, 0);
    Sva_Add_Number_Field(p.area, 141, p.y, &r.theta0_denominator, "%5.0f", 0, BLACK_CI, &edit_flag);
    Nad_Page_Lines(p.area, 206, p.y, "Grundwert der Schiefstellung");
    p.y += 18;
  }
  if (rule[7]) Redistribution_Rows(p, r);
  if (rule[8]) {
    Heading(p, "5.8.3.1", "Grenzwerte der Schlankheit für"_cp, "Einzeldruckglieder");
    // Here a national base removes the whole function row, radio buttons included, whereas
    // Minimum_Row keeps them. The stored mode and value stay untouched.
    if (r.base_code != 0) {
      National_Value(p, "(1)", kOliSignLambda, "lim");
    } else {
      Function fn;
      fn.paragraph = "(1)";
      fn.symbol = kOliSignLambda;
      fn.subscript = "lim";
      fn.value = &r.lambda_lim;
      fn.mode = &r.mode_lambda_lim;
      fn.picture = "NAD\\NAD_Func8.bmp";
      Function_Row(p, fn);
    }
  }
  if (rule[9]) {
    Heading(p, "5.8.6", "Allgemeines Verfahren zur Ermittlung",
            "der Knicksicherheit (Th.II.O. im Zust.2)");
    Value(p, "(3)", kOliSignGamma, "cE", &r.gamma_cE, "%5.2f", 136,
          "Sicherheitsbeiwert für den E-Modul"_cp, "zur Berechnung von Formänderungen"_cp);
  }
  if (rule[10]) Shear_Rows(p, r);
  if (rule[17]) {
    Heading(p, "6.8.4", "Nachweis gegen Ermüdung für"_cp, "Beton- und Spannstahl");
    Value(p, "(1)", kOliSignGamma, "F,fat", &r.gamma_F_fat, "%5.2f", 136,
          "Sicherheitsbeiwert für die"_cp, "Einwirkungen");
    if (rule[30]) {
      Fatigue_Heading(p);
      Value(p, "(1)", "k", "1", &r.k1_fatigue, "%5.2f", 136, "Beiwert zur Ermittlung der",
            "Bemessungsfestigkeit des Betons");
    }
  }
  if (rule[18]) {
    Heading(p, "7.3.4", "Berechnung der Rissbreite");
    Heading(p, "(3)", "Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem",
            "Rissbild");
    Value(p, "", "k", "3", &r.k3_crack);
    Value(p, "", "k", "4", &r.k4_crack, "%5.3f");
  }
  if (rule[19]) {
    // Heading moves y, so the row's top is kept to place the table reference on the heading's
    // second line, 11 pixels down. It is left out when the values can be edited.
    const int top = p.y;
    Heading(p, "7.4.2", "Begrenzung der Verformungen", "ohne direkte Berechnung");
    if (!edit_flag)
      Sva_Add_Text(p.area, 301, top + 11, "(vgl. Tabelle 7.4N)", NAD_FONT_SMALL, BLACK_CI, 0);
    Heading(p, "(2)", "Biegeschlankheit:", "Beiwert zur Berücksichtigung des"_cp,
            "statischen Systems");
    // The order must match K_system: single span, end span, inner span, flat slab, cantilever. The
    // names serve as subscripts of K, and the field moves to 141 to make room for them.
    static const char* const systems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke",
                                           "Kragträger"_cp};
    for (int k = 0; k < 5; ++k) Value(p, "", "K", systems[k], &r.K_system[k], "%5.2f", 141);
  }
  if (rule[20]) {
    Heading(p, "8.2", "Stababstände von Betonstählen"_cp);
    Value(p, "(2)", "k", "1", &r.k1_bar_distance, "%5.2f", 136,
          "Beiwert für den lichten Abstand zw."_cp, "parellelen Einzelstählen od. Stahllagen"_cp);
  }
  if (rule[21]) {
    Heading(p, "9.2.1.1", "Mindestbewehrung für Balken [cm²]"_cp);
    Minimum_Row(p, "(1)", "A", "s,min", &r.min_beam, &r.mode_min_beam, "%5.2f", "%5.2f",
                "NAD\\NAD_Func5.bmp");
  }
  if (rule[22]) {
    Heading(p, "9.2.1.2", "Mindeststützmomente"_cp, "an gelenkigen Endauflagern");
    Value(p, "(1)", kOliSignBeta, "1", &r.beta1, "%5.3f", 136, "Anteil des größten Feldmoments"_cp,
          "am Stützmoment"_cp);
  }
  if (rule[23]) {
    Heading(p, "9.2.1.4", "Verankerung der unteren", "Bewehrung an Endauflagern");
    Value(p, "(1)", kOliSignBeta, "2", &r.beta2, "%5.3f", 136, "Mindestanteil der Feldbewehrung",
          "an der unteren Bewehrung");
  }
  if (rule[24]) {
    Heading(p, "9.2.2", "Querkraftbewehrung");
    Heading(p, "(5)", "Mindestbewehrungsgrad der", "Querkraftbewehrung");
    Minimum_Row(p, "", kOliSignRho, "w,min", &r.rho_w_min, &r.mode_rho_w_min, "%5.3f", "%5.3f",
                "NAD\\NAD_Func6.bmp");
  }
  // Two rules have to agree here, whereas the bridge section shows its own column rows on rule 25
  // alone.
  if (rule[25] && rule[30])
    Column_Minimum(p, &r.min_column, &r.mode_min_column, &r.min_column_lower);
  if (rule[26]) {
    Heading(p, "9.6.2", "Vertikale Mindestbewehrung", "für Wände [cm²]"_cp);
    Minimum_Row(p, "(1)", "A", "s,vmin", &r.min_wall, &r.mode_min_wall, "%5.2f", "%5.3f",
                "NAD\\NAD_Func3b.bmp");
  }
}

// Radio buttons of a class choice: the texts and own values at x.
void Class_Choice(Page& p, int* variable, const char* const* labels, const int* values,
                  const int* xs, int count) {
  Sva_Add_Text(p.area, 67, p.y, "Klasse", NAD_FONT_SMALL, BLACK_CI, 0);
  for (int k = 0; k < count; ++k)
    Sva_Add_Radio_Button(p.area, xs[k], p.y, labels[k], NAD_FONT_MAIN, BLACK_CI, values[k],
                         variable, &edit_flag);
}

void Fire_Rows(Page& p) {
  Nad_EC2_Params& r = *p.r;
  Heading(p, "3.2.3", "Betonstahl");
  Nad_EC2_Paint_Row(p.area, p.y, 18, "", "", "Betonstahl-Klasse", NAD_FONT_SMALL);
  // Paint_Row takes one font for the whole row, and this row's text is small. The paragraph number
  // is therefore added separately in the main font.
  Sva_Add_Text(p.area, 10, p.y, "(5)", NAD_FONT_MAIN, BLACK_CI, 0);
  {
    static const char* const labels[2] = {"N", "X"};
    static const int values[2] = {0, 1};
    static const int xs[2] = {132, 182};
    Class_Choice(p, &r.steel_class_fire, labels, values, xs, 2);
  }
  p.y += 18;
  Heading(p, "3.3.3", "thermische Leitfähigkeit des Betons"_cp);
  Function lambda;
  lambda.paragraph = "(1)";
  lambda.symbol = kOliSignLambda;
  lambda.subscript = "c";
  lambda.value = &r.lambda_c_fire;
  lambda.mode = &r.mode_lambda_c;
  lambda.coefficient_format = "%5.3f";
  lambda.short_label = true;
  // Mode 1 stands for the limit itself, so it has a text and no field. The value is used as x in
  // mode 2 and is out of sight in mode 1.
  lambda.fixed_text = "=  Grenzwert";
  lambda.picture = "NAD\\NAD_Func4.bmp";
  Function_Row(p, lambda);
  Heading(p, "6.1", "Hochfester Beton");
  Nad_EC2_Paint_Row(p.area, p.y, 18, "", "", "Beton-Klasse für hochfesten Beton"_cp,
                    NAD_FONT_SMALL);
  Sva_Add_Text(p.area, 10, p.y, "(5)", NAD_FONT_MAIN, BLACK_CI, 0);
  {
    static const char* const labels[3] = {"1", "2", "3"};
    static const int values[3] = {1, 2, 3};
    static const int xs[3] = {127, 157, 187};
    Class_Choice(p, &r.hsc_class_fire, labels, values, xs, 3);
  }
  p.y += 18;
  // On a national base k and k_m are 1.0 and cannot be edited.
  int* enable = r.base_code != 0 ? &lock_flag : &edit_flag;
  if (p.rule[28]) {
    Heading(p, "6.4.2.1", "Stützen und Wände"_cp);
    Value(p, "(3)", "k", "", &r.k_fire_reduction, "%5.3f", 136,
          "Beiwert für die Querschnittsreduktion"_cp, "bei hochfestem Beton", nullptr, enable);
  }
  if (p.rule[29]) {
    Heading(p, "6.4.2.2", "Balken und Platten");
    Value(p, "(2)", "k", "m", &r.k_m_fire, "%5.3f", 136, "Beiwert für die Momententragfähigkeit"_cp,
          "bei hochfestem Beton", nullptr, enable);
  }
}

// Works on the bridge members of the record, so editing here leaves the building values alone.
// Most helpers are those of the building rows, called with other paragraph numbers and pointers.
void Bridge_Rows(Page& p) {
  Nad_EC2_Params& r = *p.r;
  const int* rule = p.rule;
  if (rule[0]) {
    Partial_Factors(p, "Beton und Betonstahl nach Tab. 2.1DE", r.gamma_c_bridge, r.gamma_s_bridge);
    Heading(p, "5.10.9", "Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit"_cp);
    Nad_EC2_Paint_Row(p.area, p.y, 18, "(1)P", "", "", NAD_FONT_MAIN);
    // The pair table is used again, this time for the upper and lower scatter of the prestressing
    // force. The heads share an 18-pixel row with one line of text, so y moves by 18 instead of
    // 29.
    Pair_Heads(p, "r", "sup", "r", "inf");
    Nad_Page_Lines(p.area, 206, p.y, "und der Ermüdung"_cp);
    p.y += 18;
    Pair_Line(p, "sofortiger oder ohne Verbund", &r.r_sup_pretensioned, &r.r_inf_pretensioned);
    if (rule[1])
      Pair_Line(p, "Nachträglicher Verbund"_cp, &r.r_sup_posttensioned, &r.r_inf_posttensioned);
  }
  if (rule[2] || rule[3])
    Strength_Rows(p, &r.bridge_alpha_cc, &r.bridge_alpha_ct, "(101)P", "(102)P");
  if (rule[10]) {
    Heading(p, "6.2.2", "Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung");
    Shear_Resistance(p, {"(101)", "Rd,c", &r.bridge_C_Rdc, "Beiwerte zur Ermittlung des",
                         "Querkraftwiderstandes", "min", &r.bridge_v_min, &r.mode_bridge_v_min, "1",
                         &r.bridge_k1_shear, "NAD\\NAD_Func2a.bmp"});
    Heading(p, "6.2.3", "Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung");
    Strut_Limits(p, "(2)", &r.bridge_cot_theta_min, &r.bridge_cot_theta_max);
    Heading(p, "(103)", "Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"_cp);
    Value(p, "", kOliSignAlphaSheet, "cw", &r.bridge_alpha_cw);
    // Written out in full because the nu description belongs to Shear_Rows. It has no picture, so
    // the right-hand column stays empty.
    Function nu1;
    nu1.symbol = kOliSignNu;
    nu1.subscript = "1";
    nu1.value = &r.bridge_nu1;
    nu1.mode = &r.mode_bridge_nu1;
    nu1.fixed_format = nu1.coefficient_format = "%5.3f";
    Function_Row(p, nu1);
  }
  if (rule[17]) {
    Fatigue_Heading(p);
    Value(p, "(101)", "k", "1", &r.bridge_k1_fatigue);
  }
  if (rule[2]) {
    // The array counts from 0 and the symbols from 1: k[0] is k1 and k[4] is k5.
    double* k = r.bridge_stress_k;
    Heading(p, "7.2", "Begrenzung der Spannungen");
    Value(p, "(102)", "k", "1", &k[0], "%5.2f", 136, "Faktor für zulässige"_cp,
          "Betondruckspannung");
    Value(p, "(3)", "k", "2", &k[1], "%5.2f", 136, "Faktor fü Betondruckspannung"_cp,
          "(lineares Kriechen)");
    Value(p, "(5)", "k", "3", &k[2], "%5.2f", 136, "Faktor fü Stahlspannung"_cp);
    Value(p, "(5)", "k", "4", &k[3], "%5.2f", 136, "Faktor fü Stahlspannung"_cp,
          "(infolge indirekter Einwirkung)");
    Value(p, "(5)", "k", "5", &k[4], "%5.2f", 136, "Faktor fü Spannstahlspannung"_cp);
  }
  if (rule[25])
    Column_Minimum(p, &r.bridge_min_column, &r.mode_bridge_min_column, &r.bridge_min_column_lower);
}

}  // namespace

// Rebuilds the whole sheet from the record: flags first, then an empty area, then the sections
// from top to bottom, and the update last. A null record or an area that does not exist returns
// before anything is changed.
void Nad_EC2_Fill_Sheet(int area, Nad_EC2_Params* record, int editable) {
  if (!record || !Sva_Get_Area(area)) return;
  Nad_EC2_Init_Rule_Flags();
  Nad_Page_Band_Colour();
  Nad_Page_Frame_Colour();
  Nad_Page_Grey_Colour();
  // Any nonzero argument becomes 1. It has to be set before the rows are written, since Cover_Rows
  // and heading 7.4.2 choose their text by it.
  edit_flag = editable ? 1 : 0;
  Sva_Clear_Area(area);
  Page p;
  p.area = area;
  p.r = record;
  p.rule = Nad_EC2_Rule_Flags();
  // The first section's check box stands at y 20; each further one 30
  // below where the previous section ended.
  p.y = 20;
  // The section gets the address of y because its band takes up space of its own. Rows are written
  // when it reports open, and the 30 pixels to the next check box are added only then.
  if (Nad_Page_Open_Section(area, &p.y, "EN 1992-1-1 (Eurocode 2, Hochbau)", &open_buildings,
                            &section_enable, NAD_ROWS_EC2, 0)) {
    Building_Rows(p);
    p.y += 30;
  }
  // The rule is tested first, so a hidden section adds no band and does not touch y.
  if (p.rule[27] && Nad_Page_Open_Section(area, &p.y, "EN 1992-1-2 (Eurocode 2, Brandfall)",
                                          &open_fire, &section_enable, NAD_ROWS_EC2, 0)) {
    Fire_Rows(p);
    p.y += 30;
  }
  if (p.rule[31] && Nad_Page_Open_Section(area, &p.y, "EN 1992-2 (Eurocode 2, Betonbrücken)"_cp,
                                          &open_bridges, &section_enable, NAD_ROWS_EC2, 0)) {
    Bridge_Rows(p);
  }
  // Stands outside the section test, so a national base sets both factors to 1.0 even when the
  // fire section is closed or hidden. It writes to the record on a display-only sheet too, and
  // does so before the area is updated.
  if (record->base_code != 0) {
    record->k_fire_reduction = 1.0;
    record->k_m_fire = 1.0;
  }
  Sva_Update_Area(area);
}

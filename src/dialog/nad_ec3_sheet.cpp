// The EC3 sheets. Greek letters are single bytes of the toolkit's font,
// written here as their code-page-850 glyphs: └ gamma, ┴ eta, ╝ chi.
#include "dialog/nad_ec3_sheet.h"

#include "dialog/nad_page_rows.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "nad/program_descriptions.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

// Section-open flags, kept for the life of the process.
int open_1_1 = 1, open_1_2 = 0, open_1_8 = 1, open_1_5 = 0, open_1_9 = 0, open_6 = 0;

// Each sheet has its own enable flag of the section boxes and edit flag.
struct Sheet_State {
  // The section boxes and fields take the addresses of enable and edit, so the state sits at file
  // scope and outlives a single fill.
  int enable = 1;
  int edit = 0;
  Nad_Row_Style style;
};
// The two sheets can stand in one area with different row styles. With a shared edit flag, filling
// the second sheet would also change that of the first.
Sheet_State sheet_1{1, 0, NAD_ROWS_EC3_1};
Sheet_State sheet_8{1, 0, NAD_ROWS_EC3_8};

// Both fill functions call Nad_Get_EC3_Visibility before their first Show; keep that order when
// adding a test.
bool Show(int flag) {
  return Nad_Get_EC3_Show_Flag(flag) != 0;
}

// A clause heading: the clause number and one or two lines of explanation.
int Clause(const Sheet_State& s, int area, int y, const char* clause, const char* first,
           const char* second = nullptr) {
  // The row is 23 high and the same 23 is added to the result, so the next row joins it without a
  // gap; change both together.
  Nad_Draw_Row_Header(area, y, 23, clause, "", "", NAD_FONT_MAIN, s.style);
  Nad_Page_Lines(area, 206, y, first, second);
  return y + 23;
}

// A value row of gamma_M with its subscript, field and explanation.
int Gamma_Row(Sheet_State& s, int area, int y, const char* clause, const char* subscript,
              double* value, const char* explanation) {
  // The clause and symbol columns are drawn first, then the field at x 136 bound to *value, so an
  // edit goes straight into the caller's record. The row height of 18 must match the step
  // returned.
  Nad_Draw_Row_Header(area, y, 18, clause, "", "", NAD_FONT_MAIN, s.style);
  Nad_Page_Symbol(area, 67, y, kOliSignGamma, subscript);
  Sva_Add_Number_Field(area, 136, y, value, "%5.2f", 0, BLACK_CI, &s.edit);
  Nad_Page_Lines(area, 206, y, explanation);
  return y + 18;
}

// gamma_M0, M1 and (flag 1) M2 of one situation of 6.1(1).
int Steel_Rows(Sheet_State& s, int area, int y, double* gamma, bool bolt_text) {
  // gamma points at three consecutive factors in the order M0, M1, M2. Without flag 1 the result
  // is y + 36 and gamma[2] gets no field.
  y = Gamma_Row(s, area, y, "", "M0", &gamma[0], "Querschnittsversagen");
  y = Gamma_Row(s, area, y, "", "M1", &gamma[1], "Stabilitätsversagen"_cp);
  if (!Show(1)) return y;
  const int m2 = y;
  y = Gamma_Row(s, area, y, "", "M2", &gamma[2], "Bruchversagen infolge Zug");
  if (!bolt_text) return y;
  Nad_Draw_Row_Header(area, m2 + 11, 18, "", "", "Beanspruchbarkeit von Schraube,", NAD_FONT_SMALL,
                      s.style);
  Nad_Draw_Row_Header(area, m2 + 22, 18, "", "", "Schweißnaht, Blech auf Lochleibung"_cp,
                      NAD_FONT_SMALL, s.style);
  return m2 + 40;
}

}  // namespace

void Nad_EC3_1_Fill_Sheet(int area, int* y, Nad_EC3_1_Params* r, int editable) {
  // On a missing argument or area, *y stays as it was, so a following sheet can still start there.
  if (!y || !r || !Sva_Get_Area(area)) return;
  Nad_Scan_Program_Descriptions();  // also before any set was read
  Nad_Get_EC3_Visibility();
  Sheet_State& s = sheet_1;
  s.edit = editable ? 1 : 0;
  // Work goes on in a local copy; *y is written once at the end, also when the sections are closed
  // or hidden.
  int Y = *y;
  if (Nad_Page_Open_Section(area, &Y, "EN 1993-1-1 (Eurocode 3, Grundnorm)", &open_1_1, &s.enable,
                            s.style, 1)) {
    Y = Clause(s, area, Y, "6.1", "Allgemeines");
    if (Show(0)) {
      Nad_Draw_Row_Header(area, Y, 25, "(1)", "", "", NAD_FONT_MAIN, s.style);
      Nad_Page_Lines(area, 206, Y, "Teilsicherheitsbeiwerte für"_cp, "Baustahl");
      // Flag 2 decides between two layouts: either this situation label is shown, or the longer
      // bolt text under M2.
      if (!Show(2)) Nad_Page_Lines(area, 67, Y, "ständige und vorüber-"_cp, "gehende Situation");
      Y = Steel_Rows(s, area, Y + 25, r->gamma_M, Show(2));
      if (Show(4)) {
        Nad_Draw_Row_Header(area, Y + 11, 18, "", "", "", NAD_FONT_SMALL, s.style);
        Nad_Page_Lines(area, 67, Y + 11, "außergewöhnliche"_cp, "Situation");
        // The two-line situation label takes the 40 above these rows. The bolt text is not
        // repeated here, whatever flag 2 says.
        Y = Steel_Rows(s, area, Y + 40, r->gamma_M_accidental, false);
      }
    }
    if (Show(5)) {
      Y = Clause(s, area, Y, "6.3.2.2", "Knicklinien Biegedrillknicken");
      Nad_Draw_Row_Header(area, Y, 25, "(2)", "", "", NAD_FONT_MAIN, s.style);
      // The run of blanks in the second line is the room for the symbol drawn over it below;
      // rewording the line means moving the symbol and its subscript too.
      Nad_Page_Lines(area, 67, Y, "Faktor f zur Modifizierung", "von          ansetzen");
      Nad_Page_Lines(area, 206, Y, "Allgemeiner Fall");
      // chi_LT in the gap of the second line.
      Sva_Add_Text(area, 67, Y + 8, "     ╝"_cp, NAD_FONT_MAIN, BLACK_CI, 0);
      Sva_Add_Text(area, 67, Y + 12, "          LT", NAD_FONT_SMALL, BLACK_CI, 0);
      // The box has no text of its own; the two lines at x 67 serve as its label.
      Sva_Add_Check_Box(area, 62, Y, "", NAD_FONT_MAIN, BLACK_CI, &r->factor_f, &s.edit);
      Y += 25;
    }
    Y += 30;
  }
  if (Show(9)) {
    if (Nad_Page_Open_Section(area, &Y, "EN 1993-1-2 (Eurocode 3, Brandfall)", &open_1_2, &s.enable,
                              s.style, 0)) {
      Y = Clause(s, area, Y, "2.3", "Mechanisches Verhalten");
      Y = Gamma_Row(s, area, Y, "(1)", "M,fi", &r->gamma_M_fi, "Materialsicherheit (Brandfall)");
      Y += 30;
    }
  }
  *y = Y;
}

void Nad_EC3_8_Fill_Sheet(int area, int* y, Nad_EC3_8_Params* r, int editable) {
  if (!y || !r || !Sva_Get_Area(area)) return;
  Nad_Scan_Program_Descriptions();  // also before any set was read
  Nad_Get_EC3_Visibility();
  Sheet_State& s = sheet_8;
  s.edit = editable ? 1 : 0;
  int Y = *y;
  bool first = true;  // the first section present opens with the narrow frame row
  if (Show(0) && Show(2) && Show(3)) {
    if (Nad_Page_Open_Section(area, &Y, "EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, &open_1_8,
                              &s.enable, s.style, 1)) {
      Y = Clause(s, area, Y, "2.2", "Allgemeine Anforderungen");
      Nad_Draw_Row_Header(area, Y, 25, "(2)", "", "", NAD_FONT_MAIN, s.style);
      Nad_Page_Lines(area, 206, Y, "Teilsicherheitsbeiwerte für"_cp, "Anschlüsse"_cp);
      Y += 25;
      // The indices follow the record, not the order of the rows: 0, 5, 1, 3. Entries 2 and 4 have
      // no row on this sheet.
      Y = Gamma_Row(s, area, Y, "", "M3", &r->joints[0], "Gleitfestigkeit (Kat.C, GZT)");
      Y = Gamma_Row(s, area, Y, "", "M3,ser", &r->joints[5], "Gleitfestigkeit (Kat.B, GZG)");
      Y = Gamma_Row(s, area, Y, "", "M4", &r->joints[1], "Injektionsschrauben");
      Y = Gamma_Row(s, area, Y, "", "M6,ser", &r->joints[3], "Bolzen (GZG)");
      Y = Nad_Draw_Row_Header(area, Y, 7, "", "", "", NAD_FONT_MAIN, s.style);
      Y += 30;
    }
    // Cleared even if the section is closed, since its heading is there all the same. If only
    // flags 6 and 7 are set, the 1-5 section gets true and the 1-9 section false.
    first = false;
  }
  if (Show(6)) {
    if (Nad_Page_Open_Section(area, &Y, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)", &open_1_5,
                              &s.enable, s.style, first)) {
      Y = Clause(s, area, Y, "3.3", "Schubverzerrungen");
      Nad_Draw_Row_Header(area, Y, 30, "(1)", "", "", NAD_FONT_MAIN, s.style);
      Nad_Page_Lines(area, 67, Y, "Anmerk.");
      Nad_Page_Lines(area, 206, Y, "Anmerkungen");
      // Both buttons share shear_lag_note and carry the number of the note as their value, 2 or 3,
      // so the record holds the note number itself.
      Sva_Add_Radio_Button(area, 142, Y, "2", NAD_FONT_MAIN, BLACK_CI, 2, &r->shear_lag_note,
                           &s.edit);
      Sva_Add_Radio_Button(area, 182, Y, "3", NAD_FONT_MAIN, BLACK_CI, 3, &r->shear_lag_note,
                           &s.edit);
      Y += 30;
      Y = Clause(s, area, Y, "5.1", "Schubbeulen");
      Nad_Draw_Row_Header(area, Y, 18, "(2)", "", "", NAD_FONT_MAIN, s.style);
      // Drawn by hand because Gamma_Row puts a gamma in front of the field.
      Nad_Page_Symbol(area, 67, Y, "η"_oli, "");
      Sva_Add_Number_Field(area, 136, Y, &r->eta, "%5.2f", 0, BLACK_CI, &s.edit);
      Nad_Page_Lines(area, 206, Y, "Beiwert");
      Y += 18 + 30;
    }
    first = false;
  }
  if (Show(7)) {
    if (Nad_Page_Open_Section(area, &Y, "EN 1993-1-9 (Eurocode 3, Ermüdung)"_cp, &open_1_9,
                              &s.enable, s.style, first)) {
      Y = Clause(s, area, Y, "3", "Bemessungskonzepte");
      Nad_Draw_Row_Header(area, Y, 25, "(7)", "", "", NAD_FONT_MAIN, s.style);
      Nad_Page_Lines(area, 206, Y, "Teilsicherheitsbeiwerte für"_cp, "die Ermüdungsfestigkeit"_cp);
      // The blanks place the two words over the field columns at x 67 and x 136.
      Nad_Page_Lines(area, 67, Y, "     Schadensfolgen       ", "  niedrig             hoch");
      Y += 25;
      // Damage tolerant, then safe life; low consequences left, high right.
      const int rows[2][2] = {{0, 2}, {1, 3}};
      const char* const texts[2] = {"Schadenstoleranz", "Versagen ohne Vorankündigung"_cp};
      for (int k = 0; k < 2; ++k) {
        Nad_Draw_Row_Header(area, Y, 18, "", "", texts[k], NAD_FONT_SMALL, s.style);
        // The record stores the factors by consequence first: row 0 shows gamma_Mf[0] and [2], row
        // 1 shows [1] and [3].
        Sva_Add_Number_Field(area, 67, Y, &r->gamma_Mf[rows[k][0]], "%5.2f", 0, BLACK_CI, &s.edit);
        Sva_Add_Number_Field(area, 136, Y, &r->gamma_Mf[rows[k][1]], "%5.2f", 0, BLACK_CI, &s.edit);
        Y += 18;
      }
      // After two rows of 18, Y - 27 is 9 below the top of the first, which centres the one symbol
      // between both rows.
      Nad_Page_Symbol(area, 37, Y - 27, kOliSignGamma, "Mf");
      Y += 30;
    }
    first = false;
  }
  if (Show(8)) {
    if (Nad_Page_Open_Section(area, &Y, "EN 1993-6 (Eurocode 3, Kranbahnen)", &open_6, &s.enable,
                              s.style, first)) {
      Y = Clause(s, area, Y, "7.5", "Elastisches Verhalten");
      Y = Gamma_Row(s, area, Y, "(1)", "M,ser", &r->gamma_M_ser_crane, "Materialsicherheit (GZG)");
      Y += 30;
    }
  }
  *y = Y;
}

// Clearing and updating happen only here; the sheet functions just add to the area. The first
// sheet moves y from 20 to its own end, and the second continues from there, so their order sets
// the order on the page.
void Nad_EC3_Fill_Pages(int area, Nad_EC3_Params* part, int editable) {
  if (!part || !Sva_Get_Area(area)) return;
  Sva_Clear_Area(area);
  int y = 20;
  Nad_EC3_1_Fill_Sheet(area, &y, &part->ec3_1, editable);
  Nad_EC3_8_Fill_Sheet(area, &y, &part->ec3_8, editable);
  Sva_Update_Area(area);
}

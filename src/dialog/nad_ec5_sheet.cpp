// The EC5 sheet: picture sections (partial factors, kmod, kdef, deflection
// limits, crack factor, torsion, net final deflection, slenderness) and the
// clause table of EN 1995-1-1. └ is gamma in the toolkit's font.
#include "dialog/nad_ec5_sheet.h"

#include <string>

#include "dialog/nad_page_rows.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "nad/block_io.h"
#include "nad/program_descriptions.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"

namespace {

// Section-open flags: materials, kmod, kdef, limits, crack factor, torsion,
// net deflection, slenderness, clause table.
int open_flags[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
// Enables the check boxes of all section bands. It is separate from edit_flag, so a sheet with
// locked fields can still be folded and unfolded.
int section_enable = 1;
// The elements get this flag by address, so it is a file-level variable that outlives the fill and
// not a local of Nad_EC5_Fill_Sheet.
int edit_flag = 0;
// Despite the name, 1 enables the two fields and 0 locks them.
int kcr_lock = 0;  // the kcr values of the crack-factor section: editable in mode 1 only
int kcr_box = 1;   // the kcr check box of the clause table: ticked in mode 2
// Entry k holds k. The drawing callback receives a pointer to its picture number, so each number
// needs an address that still exists when the element is drawn.
int picture_index[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

const int kFontLine = 0x41006;  // explanatory lines above pictures
const int kFontTop = 0x21004;   // the top line

// Bitmap rows (first, last) and width of the nine pictures.
struct Picture {
  // Both rows are inclusive, so a picture has last - first + 1 rows.
  int first, last, width;
};
// Indexed directly by picture number. Entry 0 is a placeholder that Nad_EC5_Draw_Picture refuses
// to draw.
const Picture kPictures[10] = {{0, 0, 0},       {0, 130, 368},   {142, 237, 368}, {244, 304, 368},
                               {310, 415, 368}, {418, 541, 368}, {540, 697, 376}, {700, 829, 376},
                               {832, 944, 376}, {940, 1049, 376}};

bool Show(int flag) {
  return Nad_Get_EC5_Show_Flag(flag) != 0;
}

// y1 places the picture, but y2 only bounds the element, because drawing is unscaled. Picture 3
// has 304 - 244 + 1 = 61 rows although its element is given 140 pixels.
void Add_Picture(int area, int index, int y1, int y2) {
  Sva_Add_User_Drawing(area, 16, y1, 410, y2, &picture_index[index], Nad_EC5_Draw_Picture);
}

// The field works on the caller's double by pointer, so the part must outlive the elements.
// Without an explicit enable flag the field follows edit_flag.
void Field(int area, int x, int y, double* value, const char* format = "%4.2f",
           int* enable = &edit_flag) {
  Sva_Add_Number_Field(area, x, y, value, format, 0, BLACK_CI, enable);
}

void Line_Text(int area, int y, const char* text) {
  Sva_Add_Text(area, 16, y, text, kFontLine, BLACK_CI, 0);
}

// The callback gets only the changed value, not the part. The setter therefore relies on the part
// registered earlier with Nad_Set_EC5_Edited_Part.
void Crack_Changed(void* value) {
  if (value) Nad_Set_EC5_Crack_Switch(*static_cast<int*>(value));
}

int Row(int area, int y, int height, const char* clause, const char* parameter,
        const char* explanation) {
  // Two calls are needed because a row header takes one font for all its texts. The first draws
  // the frames and the clause in the main font; the second has height 0, so it adds only
  // small-font texts on the same baseline.
  Nad_Draw_Row_Header(area, y, height, clause, "", "", NAD_FONT_MAIN, NAD_ROWS_EC5);
  Nad_Draw_Row_Header(area, y, 0, "", parameter, explanation, NAD_FONT_SMALL, NAD_ROWS_EC5);
  return y + height;
}

// A clause heading with one or two explanation lines.
int Clause(int area, int y, const char* clause, const char* first, const char* second = nullptr) {
  // The second line needs 11 more pixels, the line step of Nad_Page_Lines: 23 + 11 = 34.
  const int height = second ? 34 : 23;
  Nad_Draw_Row_Header(area, y, height, clause, "", "", NAD_FONT_MAIN, NAD_ROWS_EC5);
  Nad_Page_Lines(area, 206, y, first, second);
  return y + height;
}

// A switch row: the check box at x 62 and its text in the parameter column.
int Switch_Row(int area, int y, const char* paragraph, int* value, const char* text,
               const char* explanation = nullptr) {
  // Row has already moved y to the next row, so the check box goes back by the row height of 18 to
  // stand on this row's baseline.
  y = Row(area, y, 18, paragraph, text, explanation);
  Sva_Add_Check_Box(area, 62, y - 18, "", NAD_FONT_MAIN, BLACK_CI, value, &edit_flag);
  return y;
}

// A gamma_M row of the clause table.
int Gamma_Row(int area, int y, const char* clause, double* value, const char* material) {
  // The parameter text stays empty because the symbol with its subscript needs two fonts and is
  // drawn separately at the same x 67.
  Row(area, y, 18, clause, "", material);
  Nad_Page_Symbol(area, 67, y, "γ"_oli, "M");
  Field(area, 136, y, value, "%5.2f");
  return y + 18;
}

// Adds the rows from y downwards and returns the y after the last one. With base_code 0 the table
// ends after the two kcr values; otherwise the switches for the German national rules follow.
int Clause_Table(int area, int y, Nad_EC5_Params* p) {
  // Entry k names gamma_M_material[k]. The first eight are listed for every base_code, the last
  // two only when it is not 0, so both arrays must keep the same order.
  static const char* const kMaterials[10] = {"LVL, Sperrholz, OSB",   "Spanplatten",
                                             "Harte Faserplatten",    "Mittelharte Faserplatten",
                                             "MDF-Faserplatten",      "Weiche Faserplatten",
                                             "Verbindungen",          "Nagelplatten",
                                             "Stahl in Verbindungen", "Gipskarton, etc."};
  y = Clause(area, y, "2.3.1.2", "Zuordnung von Einwirkungen zu",
             "Klassen der Lasteinwirkungsdauer");
  y = Switch_Row(area, y, "(2)P", &p->na1_load_duration, "Tabelle NA.1 anwenden");
  y = Clause(area, y, "2.4.1", "Teilsicherheitsbeiwerte");
  y = Gamma_Row(area, y, "Tab. 2.3", &p->gamma_M_timber[0], "Vollholz");
  y = Gamma_Row(area, y, "", &p->gamma_M_timber[1], "Brettschichtholz");
  for (int k = 0; k < 8; ++k) y = Gamma_Row(area, y, "", &p->gamma_M_material[k], kMaterials[k]);
  y = Gamma_Row(area, y, "", &p->gamma_M_timber[2], "Außergewöhnliche Kombinationen"_cp);
  if (p->base_code == 0) {
    y = Clause(area, y, "6.1.7", "GZT: Schub");
    Row(area, y, 18, "(2)", "", "Voll- und Brettschichtholz");
    Nad_Page_Symbol(area, 67, y, "k", "cr");
    // Here the kcr fields follow edit_flag alone, unlike those of the crack-factor section, which
    // also depend on kcr_mode.
    Field(area, 136, y, &p->kcr[0], "%5.2f");
    y += 18;
    Row(area, y, 18, "", "", "Andere");
    Nad_Page_Symbol(area, 67, y, "k", "cr");
    Field(area, 136, y, &p->kcr[1], "%5.2f");
    return y + 18;
  }
  for (int k = 8; k < 10; ++k) y = Gamma_Row(area, y, "", &p->gamma_M_material[k], kMaterials[k]);
  y = Clause(area, y, "3.1.3", "Modifikationsbeiwerte");
  y = Switch_Row(area, y, "", &p->na4_modification, "Tabelle NA.4 anwenden");
  y = Clause(area, y, "8.3.2", "fax, fhead für profilierte Nägel"_cp);
  y = Switch_Row(area, y, "", &p->na15_nails, "Tabelle NA.15 anwenden");
  y = Clause(area, y, "8.3.1.2", "Holz-Holz-Nagelverbindungen");
  y = Switch_Row(area, y, "(2)P", &p->na11_penetration, "NA.11 anwenden", "Einschlagtiefen > 4 d");
  y = Clause(area, y, "6.1.7", "GZT: Schub");
  // The part stores a mode of 1 or 2 while a check box works with 0 and 1, so the box gets its own
  // variable, derived again on each fill: mode 2 gives 1, mode 1 gives 0.
  kcr_box = p->kcr_mode == 2 ? 1 : 0;
  Row(area, y, 18, "(2)", "", "");
  Nad_Page_Symbol(area, 67, y, "k", "");
  // The leading blanks keep the text clear of the k, which is drawn at the same x in the larger
  // font.
  Sva_Add_Text(area, 67, y, "   cr nach NA-DE anwenden", NAD_FONT_SMALL, BLACK_CI, 0);
  Sva_Add_Check_Box(area, 62, y, "", NAD_FONT_MAIN, BLACK_CI, &kcr_box, &edit_flag);
  // The box changes only kcr_box, so this callback is what carries the new state on to the edited
  // part.
  Sva_Set_Change_Callback(area, Crack_Changed);
  y += 18;
  y = Clause(area, y, "8.5.3", "Gewindestangen zulassen");
  y = Switch_Row(area, y, "(2)", &p->threaded_rods, "Gewindestangen nach NA-DE");
  y = Clause(area, y, "6.3.3", "Biegedrillknicknachweis");
  y = Switch_Row(area, y, "(7)", &p->ltb_german, "Biegedrillknicken nach NA-DE");
  y = Clause(area, y, "8.2.4", "Verbindungsmittel");
  y = Switch_Row(area, y, "(1)", &p->fasteners_german, "Vereinfachtes Verfahren nach NA-DE");
  y = Clause(area, y, "9.2.4.2", "Wandscheiben Verfahren A");
  y = Switch_Row(area, y, "", &p->na20_reduction, "NA.20 anwenden",
                 "Abminderung d. Tragfähigkeit"_cp);
  y = Switch_Row(area, y, "", &p->na21_increase, "NA.21 anwenden", "Erhöhung d. Tragfähigkeit"_cp);
  y = Switch_Row(area, y, "", &p->na816_tension, "NA.8.1.6 anwenden", "Zugverbindungen");
  y = Switch_Row(area, y, "", &p->na86_steel, "NA.8.6 (NA.7) anwenden", "Bohrloch Stahlteil");
  return y;
}

}  // namespace

void Nad_EC5_Draw_Picture(int x1, int y1, int, int, const void* picture) {
  const int* index = static_cast<const int*>(picture);
  // Checked before the table is read: kPictures ends at index 9, and entry 0 holds no picture.
  if (!index || *index < 1 || *index > 9) return;
  std::string file;
  if (!Nad_Host_Path("DATA", "\\NAD\\EC5GrobiNads.bmp", &file)) return;
  const Picture& p = kPictures[*index];
  // Both ends count: picture 1 with rows 0 to 130 gives 131. The target rectangle below is
  // inclusive too, hence its - 1, which keeps the size equal to the source.
  const int rows = p.last - p.first + 1;
  pxDrawPartialTransparentDIB(file.c_str(), 0, p.first, p.width, rows, x1, y1, x1 + p.width - 1,
                              y1 + rows - 1, 201, -1, 255, 251, 240);
}

void Nad_EC5_Fill_Sheet(int area, Nad_EC5_Params* p, int editable) {
  if (!p || !Sva_Get_Area(area)) return;
  Nad_Scan_Program_Descriptions();  // also before any set was read
  Nad_Get_EC5_Visibility();
  Nad_Page_Band_Colour();
  Nad_Page_Frame_Colour();
  // Must name the same part the fields are bound to, or the clause table's kcr box would change
  // another one.
  Nad_Set_EC5_Edited_Part(p);
  edit_flag = editable ? 1 : 0;
  // Worked out on each fill from the current mode, so a switch between the radio buttons reaches
  // the two fields when the sheet is filled again.
  kcr_lock = edit_flag == 1 && p->kcr_mode == 1 ? 1 : 0;
  Sva_Clear_Area(area);
  int y = 20;
  // Flag 0 governs two things: this top line and the slenderness section near the end. When it is
  // off, the first section moves up from y 45 to y 20.
  if (Show(0)) {
    Sva_Add_Text(area, 6, 20, "Parameter für alle nurv-Stabwerksprogramme"_cp, kFontTop, BLACK_CI,
                 0);
    y = 45;
  }
  // A picture section: band and check box at y; false when closed.
  auto section = [&](int flag, int open, const char* title) {
    // A hidden section leaves y untouched and so leaves no gap. The show flag and the open flag
    // are numbered independently: the torsion section is shown by flag 8 but opened by entry 5.
    if (!Show(flag)) return false;
    Nad_Page_Section_Band(area, y, title, &open_flags[open], &section_enable,
                          Nad_Page_Band_Colour());
    // For an open section y stays at its check box. The caller places everything relative to that
    // and must add the section's height itself; a closed one takes 25.
    if (open_flags[open]) return true;
    y += 25;
    return false;
  };
  if (section(1, 0, "Materialsicherheitsbeiwerte")) {
    Add_Picture(area, 5, y + 13, y + 153);
    Field(area, 201, y + 49, &p->gamma_M_timber[0]);
    Field(area, 201, y + 71, &p->gamma_M_timber[1]);
    Field(area, 201, y + 125, &p->gamma_M_timber[2]);
    // Starts inside the element above but below its picture: picture 5 has 124 rows from y + 13
    // and ends at y + 136.
    Add_Picture(area, 8, y + 148, y + 288);
    Field(area, 201, y + 183, &p->gamma_M_timber[3]);
    y += 263;
  }
  if (section(2, 1, "Modifikationsbeiwerte")) {
    Line_Text(area, y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
    Add_Picture(area, 1, y + 35, y + 175);
    static const int xs[3] = {94, 148, 202};
    // Rows d are 18 pixels apart and columns c follow xs, matching the table in the picture:
    // kmod[4][2] stands at x 202, y + 158.
    for (int d = 0; d < 5; ++d)
      for (int c = 0; c < 3; ++c) Field(area, xs[c], y + 86 + 18 * d, &p->kmod[d][c]);
    Line_Text(area, y + 185, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
    Add_Picture(area, 2, y + 195, y + 285);
    Sva_Add_Check_Box(area, 38, y + 208, "                                   ", NAD_FONT_MAIN,
                      BLACK_CI, &p->na1_index_b, &edit_flag);
    y += 310;
  }
  if (section(3, 2, "Verformungsbeiwerte")) {
    Line_Text(area, y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
    Add_Picture(area, 3, y + 35, y + 175);
    static const int xs[3] = {92, 146, 200};
    for (int c = 0; c < 3; ++c) Field(area, xs[c], y + 87, &p->kdef[c]);
    y += 120;
  }
  if (section(4, 3, "Verformungsgrenzwerte")) {
    Line_Text(area, y + 25, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:"_cp);
    Add_Picture(area, 4, y + 35, y + 140);
    // Each limit array supplies one picture row, with element 0 in the left field and element 1 in
    // the right, shown without decimals.
    double* limits[3] = {p->limit_inst, p->limit_fin, p->limit_net_fin};
    static const int ys[3] = {90, 111, 132};
    for (int k = 0; k < 3; ++k) {
      Field(area, 106, y + ys[k], &limits[k][0], "%3.0f");
      Field(area, 170, y + ys[k], &limits[k][1], "%3.0f");
    }
    y += 165;
  }
  if (section(5, 4, "Tragfähigkeit: Rissfaktor"_cp)) {
    Add_Picture(area, 6, y + 10, y + 170);
    // Both buttons share kcr_mode and store 1 or 2 in it. Their titles are blanks, so no text is
    // written over the picture.
    Sva_Add_Radio_Button(area, 114, y + 73, "        ", NAD_FONT_MAIN, BLACK_CI, 1, &p->kcr_mode,
                         &edit_flag);
    Sva_Add_Radio_Button(area, 114, y + 116, "        ", NAD_FONT_MAIN, BLACK_CI, 2, &p->kcr_mode,
                         &edit_flag);
    // The values stay visible in mode 2, but kcr_lock is then 0 and they take no input.
    Field(area, 187, y + 72, &p->kcr[0], "%4.2f", &kcr_lock);
    Field(area, 187, y + 90, &p->kcr[1], "%4.2f", &kcr_lock);
    y += 185;
  }
  if (section(8, 5, "Tragfähigkeit: Nachweis der Torsionsspannungen"_cp)) {
    Add_Picture(area, 9, y + 10, y + 170);
    Field(area, 290, y + 90, &p->kshape_a);
    Field(area, 290, y + 108, &p->kshape_max);
    y += 140;
  }
  if (section(6, 6, "Gebrauchstauglichkeit: 3. Teilnachweis"_cp)) {
    Add_Picture(area, 7, y + 10, y + 140);
    const char* blanks = "                  ";
    Sva_Add_Radio_Button(area, 160, y + 94, blanks, NAD_FONT_MAIN, BLACK_CI, 1,
                         &p->net_fin_combination, &edit_flag);
    Sva_Add_Radio_Button(area, 160, y + 115, blanks, NAD_FONT_MAIN, BLACK_CI, 2,
                         &p->net_fin_combination, &edit_flag);
    y += 160;
  }
  if (section(0, 7, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit")) {
    Line_Text(area, y + 25, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)"_cp);
    // The run of blanks after the first word leaves room for the number field placed at x 76 on
    // the same baseline.
    Sva_Add_Text(area, 16, y + 45, "Faktor                   (nur für Brettschichtholz)"_cp,
                 NAD_FONT_MAIN, BLACK_CI, 0);
    Field(area, 76, y + 45, &p->ltb_factor);
    y += 65;
  }
  if (Show(7)) {
    // Nad_Page_Open_Section moves the position it is given, so it works on a copy. If y is 45, the
    // check box stands at 60 and the first clause row at 120.
    int box = y + 15;
    if (Nad_Page_Open_Section(area, &box, "EN 1995-1-1 (Eurocode 5, Grundnorm)", &open_flags[8],
                              &section_enable, NAD_ROWS_EC5, 0))
      Clause_Table(area, box, p);
  }
  Sva_Update_Area(area);
}

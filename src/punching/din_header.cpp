// Head of the DIN 1045-1 report.
//
// The title names the edition in force (2001-07 or 2008-08). Beside the
// sketch the legend shows the groups whose values the calculation used; the
// normal stresses are shown with the sign the DIN formulas use
// (compression negative).
#include "punching/din_header.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/input_data.h"
#include "frame/loaded_area.h"
#include "frame/sketch.h"
#include "material/material_record.h"
#include "nad/norm_names.h"
#include "oli/oli_format.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"
#include "punching/din_report.h"
#include "punching/din_resistance.h"

namespace {

constexpr double kPageWidth = 16.5;   // cm
constexpr double kColumnWidth = 5.5;  // cm of one legend column

void Heading(const char* text) {
  char line[DST_LEGEND_LINE_SIZE];
  Plat_Snprintf(line, sizeof line, "  ╬b%s\n"_cp, text);
  Dst_Legend_Add(line);
}

void Gap() {
  if (Dst_Legend_Count() > 0) Dst_Legend_Add(" \n");
}

void Line(const char* format, double value) {
  Dst_Legend_Add_Format(format, value);
}

// A line with a sign first.
void Sign_Line(const char* format, const char* sign, double value) {
  char line[DST_LEGEND_LINE_SIZE];
  Plat_Snprintf(line, sizeof line, format, sign, value);
  Dst_Legend_Add(line);
}

// "factor · d_m = length cm".
void Factor_Line(const char* format, double factor, double d) {
  char line[DST_LEGEND_LINE_SIZE];
  Plat_Snprintf(line, sizeof line, format, factor, 100.0 * factor * d);
  Dst_Legend_Add(line);
}

// The symbol legend below the report names the symbols the head prints.
constexpr auto& Symbol = Dst_DIN_Legend;
constexpr auto& Sign_Symbol = Dst_DIN_Sign_Legend;

bool Nonzero(double v) {
  return std::fabs(v) >= 1e-5;
}

// The records of this calculation: the first and the one it names.
template <typename F>
bool Any_Record(const Dst_DIN_Result* results, F test) {
  if (!results) return false;
  if (test(results[0])) return true;
  const int further = results[0].further;
  return further > 0 && further < DST_DIN_RESULTS && test(results[further]);
}

// A beta raised to that of a critical perimeter cut at a notch of the
// outline (the mode's value above it): the value in force below the mode's.
void Notch_Beta_Line(const Dst_DIN_Result* r) {
  if (!r || !(r->beta_notch > 0.0) || !(r->beta > r->beta_of_mode)) return;
  Sign_Line("~  → %s = %.2f (einspringende Ecke)\n"_oli, kOliSignBeta, r->beta);
}

// The mode's beta (the first check's) and the beta in force.
void Beta_Group(const Dst_Geometry_Record* g, const Dst_Param_Record* p, const Dst_DIN_Result* r) {
  const double beta = r ? Dst_DIN_Beta_Of_Mode(*r) : 0.0;
  Heading("Beiwert zur Berücksichtigung"_cp);
  // beta raised by a notch's cut is no rotationally symmetric distribution.
  const double in_force = r ? r->beta : 0.0;
  if (p->beta_mode == DST_PARAM_BETA_SYMMETRIC || std::fabs(in_force - 1.0) < 1e-5) {
    Dst_Legend_Add("~  ╬brotationssym. Querkraftvert.\n"_cp);
    Sign_Line("~  %s = %.2f\n", kOliSignBeta, beta);
    Notch_Beta_Line(r);
    return;
  }
  Dst_Legend_Add("~  ╬bnichtrotationssym. Querkraftvert.\n"_cp);
  if (p->beta_mode == DST_PARAM_BETA_CONSTANT) {
    Dst_Legend_Add("~  ╬b(für unverschiebliche Systeme)\n"_cp);
    const char* format = "~  %s = %.2f (für Innenstütze)\n"_cp;
    if (g->column_kind == DST_COLUMN_WALL_END)
      format = "~  %s = %.2f (Wandende)\n";
    else if (g->column_kind == DST_COLUMN_WALL_CORNER)
      format = "~  %s = %.2f (Wandecke)\n";
    else if (g->column_kind == DST_COLUMN_WALL_GAP)
      format = "~  %s = %.2f (Wandlücke)\n"_cp;
    else if (g->position == DST_POSITION_EDGE_Y || g->position == DST_POSITION_EDGE_X)
      format = "~  %s = %.2f (für Randstütze)\n"_cp;
    else if (g->position == DST_POSITION_CORNER)
      format = "~  %s = %.2f (für Eckstütze)\n"_cp;
    Sign_Line(format, kOliSignBeta, beta);
    Notch_Beta_Line(r);
    return;
  }
  if (p->beta_mode == DST_PARAM_BETA_USER) Dst_Legend_Add("~  ╬b(benutzerdef.)\n"_cp);
  Sign_Line("~  %s = %.2f\n", kOliSignBeta, beta);
  Notch_Beta_Line(r);
}

}  // namespace

double Dst_Write_Sketch_Legend(FILE* stream, const Dst_Geometry_Record* g,
                               const Dst_Design_Forces* f, const Dst_Param_Record* p,
                               const Dst_DIN_Result* results, double) {
  if (!g || !f || !p) return 0.0;
  const Dst_DIN_Params q = Dst_Get_DIN_Params(p);
  Dst_Legend_Clear();

  // The loaded area the calculation takes, as the Eurocode report names it.
  const Dst_Loaded_Area_Text area = Dst_Describe_Loaded_Area(g->column_kind, g->slab_kind, g->b,
                                                             g->h, g->depth, g->outline_taken != 0);
  Heading(area.heading.c_str());
  for (const std::string& line : area.lines) Dst_Legend_Add(("~  " + line + "\n").c_str());
  Dst_Add_DIN1045_Loaded_Area_Legend(g->column_kind);

  // 1. Spans, when the minimum reinforcement was designed for them.
  const bool spans = p->min_reinforcement && g->slab_kind != DST_SLAB_FOOTING &&
                     Any_Record(results, [](const Dst_DIN_Result& r) { return r.min.computed; });
  const bool x = spans && Dst_Shows_Span(g->position, Dst_Axis::X);
  const bool y = spans && Dst_Shows_Span(g->position, Dst_Axis::Y);
  if (x || y) {
    Gap();
    Heading(x && y ? "Stützweiten"_cp : "Stützweite"_cp);
  }
  if (x) Line("~  L╬\\x╬r = %.2f m\n"_cp, g->span_x);
  if (y) Line("~  L╬\\y╬r = %.2f m\n"_cp, g->span_y);
  if (x && y)
    Symbol("L╬\\x╬r,L╬\\y╬r"_cp, "Stützweiten in x- und y-Richtung"_cp);
  else if (x || y)
    Symbol(x ? "L╬\\x╬r"_cp : "L╬\\y╬r"_cp, x ? "Stützweite in x-Richtung"_cp : "Stützweite in y-Richtung"_cp);
  // 2-6. Loads.
  Gap();
  Heading("Bemessungswert der Querkraft");
  Line("~  V╬\\Ed╬r = %.2f kN\n"_cp, f->v_ed);
  Symbol("V╬\\Ed╬r"_cp, "Bemessungswert der Querkraft");
  if (Nonzero(f->force_4)) {
    Gap();
    Heading("dynamischer Anteil");
    Line("~  V╬\\Ed,dyn╬r = %.2f kN\n"_cp, f->force_4);
    Symbol("V╬\\Ed,dyn╬r"_cp, "dynamischer Anteil der Querkraft");
  }
  if (Nonzero(f->m_ed_x) || Nonzero(f->m_ed_y)) {
    Gap();
    Heading("Momentenbelastung");
    if (Nonzero(f->m_ed_x)) Line("~  M╬\\Ed,x╬r = %.2f kNm\n"_cp, f->m_ed_x);
    if (Nonzero(f->m_ed_y)) Line("~  M╬\\Ed,y╬r = %.2f kNm\n"_cp, f->m_ed_y);
    if (Nonzero(f->m_ed_x) && Nonzero(f->m_ed_y))
      Symbol("M╬\\Ed,x╬r,M╬\\Ed,y╬r"_cp, "Bemessungsmomente");
    else
      Symbol(Nonzero(f->m_ed_x) ? "M╬\\Ed,x╬r"_cp : "M╬\\Ed,y╬r"_cp,
             "Bemessungsmoment");
  }
  if (Nonzero(f->sigma_x) || Nonzero(f->sigma_y)) {
    Gap();
    Heading("mittl. Längsspannungen"_cp);
    Sign_Line("~  %s╬\\cd,x╬r = %.4f MN/m╬/2╬r\n"_cp, kOliSignSigma, -0.001 * f->sigma_x);
    Sign_Line("~  %s╬\\cd,y╬r = %.4f MN/m╬/2╬r\n"_cp, kOliSignSigma, -0.001 * f->sigma_y);
    char symbol[32];
    Plat_Snprintf(symbol, sizeof symbol, "%s╬\\cd,x╬r,%s╬\\cd,y╬r"_cp, kOliSignSigma, kOliSignSigma);
    Symbol(symbol, "mittl. Längsspannungen (Druck negativ)"_cp);
  }
  // Only a ground slab takes a soil pressure here (a footing's is V_Ed / A_F).
  if (Nonzero(f->soil_pressure) && g->slab_kind == DST_SLAB_GROUND) {
    Gap();
    Heading("mittl. Bodenpressung");
    Sign_Line("~  %s╬\\B,Ed╬r = %.2f kN/m╬/2╬r\n"_cp, kOliSignSigma, f->soil_pressure);
    Sign_Symbol("%s╬\\B,Ed╬r"_cp, kOliSignSigma, "mittl. Bodenpressung");
  }
  // 7. Beta; none for a load that lifts the slab, which is not verified.
  if (!(results && results[0].uplift)) {
    Gap();
    Beta_Group(g, p, results);
  }
  // 8. Longitudinal reinforcement.
  Gap();
  Heading("vorhandene Längsbewehrung"_cp);
  Line("~  a╬\\s,x╬r = %.2f cm╬/2╬r/m\n"_cp, 10000.0 * q.a_s_x);
  Line("~  a╬\\s,y╬r = %.2f cm╬/2╬r/m\n"_cp, 10000.0 * q.a_s_y);
  Symbol("a╬\\s,x╬r,a╬\\s,y╬r"_cp, "vorh. Längsbewehrung je m in x- und y-Richtung"_cp);
  // 9-12. Punching reinforcement.
  const bool reinforced = Any_Record(
      results, [](const Dst_DIN_Result& r) { return r.state == DST_DIN_PUNCHING_REINFORCEMENT; });
  if (reinforced && q.bent_up) {
    Gap();
    Heading("Neigung der Schrägstäbe"_cp);
    Sign_Line("~  %s = %.1f°\n"_cp, kOliSignAlpha, q.bar_angle);
    Sign_Symbol("%s", kOliSignAlpha, "Neigung der Schrägstäbe"_cp);
  }
  if (reinforced) {
    Gap();
    Heading("Stabdurchmesser");
    Line("~  d╬\\s,max╬r = %.0f mm\n"_cp, 1000.0 * q.bar_diameter_max);
    Symbol("d╬\\s,max╬r"_cp, "größter zulässiger Stabdurchmesser"_cp);
  }
  if (reinforced && !q.bent_up) {
    Gap();
    Heading("Abstand der Bewehrungsreihen");
    Factor_Line("~  s╬\\w╬r = %.2f╬/.╬rd╬\\m╬r = %.2f cm\n"_cp, q.row_spacing, g->depth);
    Symbol("s╬\\w╬r"_cp, "Abstand der Bewehrungsreihen");
  }
  if (reinforced && q.bent_up) {
    Gap();
    Heading("Bewehrungsbereich");
    Factor_Line("~  l╬\\w╬r = %.2f╬/.╬rd╬\\m╬r = %.2f cm\n"_cp, q.k_b, g->depth);
    Symbol("l╬\\w╬r"_cp, "Breite des Bewehrungsbereichs der Schrägstäbe"_cp);
  }
  // 13. Share of the shear regions.
  if (q.k_q > 0.001 && Any_Record(results, [](const Dst_DIN_Result& r) {
        return r.shear_region_x || r.shear_region_y;
      })) {
    Gap();
    Heading("Lastabtrag über Querkraftbereiche"_cp);
    if (std::fabs(q.k_q - 1.0) < 1e-5)
      Dst_Legend_Add("~  v╬\\Ed,Q╬r = v╬\\Ed,crit╬r\n"_cp);
    else
      Line("~  v╬\\Ed,Q╬r = %.2f╬/.╬rv╬\\Ed,crit╬r\n"_cp, q.k_q);
    Symbol("v╬\\Ed,Q╬r"_cp, "Anteil der Querkraftbereiche je m");
  }
  // 14. Fatigue of a second bar kind under a dynamic load.
  if (Nonzero(f->force_4) && q.f_y2 > 1e-5) {
    Gap();
    Heading("zulässige Schwingbreite"_cp);
    Sign_Line("~  Δ%s╬\\sw╬r = %.2f N/mm╬/2\n"_oli, kOliSignSigma, 0.001 * q.f_y2);
    Sign_Symbol("Δ%s╬\\sw╬r"_oli, kOliSignSigma, "zulässige Schwingbreite der Bügel"_cp);
  }

  const double left = Oli_Get_Left_Margin();
  const double room = kPageWidth - left;
  const int columns = std::max(1, static_cast<int>(room / kColumnWidth));
  const double height =
      Dst_Write_Legend_Columns(stream, columns, left, std::max(room / columns, 1.0));
  Oli_Set_Left_Margin(stream, left);
  // The material's three lines follow the legend's block below its room.
  Mat_Print_Material_Short(stream, &g->concrete, &g->steel, g->gamma_c, g->gamma_s);
  Symbol("γ╬\\c╬r, γ╬\\s╬r"_oli, "Teilsicherheitsbeiwerte für Beton und Betonstahl"_cp);
  return height + kOliGapAfterTableCM + 3.0 * 0.38;
}

int Dst_Print_DIN1045_Header(FILE* stream, int node, const Dst_Geometry_Record* g,
                             const Dst_Design_Forces* f, const Dst_Param_Record* p,
                             const Dst_DIN_Result* results) {
  if (!stream || !g) return 0;
  OLI_reserveSpaceCM(stream, static_cast<float>(kPageWidth));
  const char* version = Read_Program_Version_Text("9K-TORVA");
  const std::string version_text = version ? version : "";
  OLI_setLayout(stream, OLI_LAYOUT_REPORT);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
  Dst_Find_Sketch_Scale(g, Dst_Get_Sketch_Margin());

  char prefix[32] = "";
  if (node >= 1) Plat_Snprintf(prefix, sizeof prefix, "Knoten %d: ", node);
  const char* norm = Dst_Get_DIN1045_Edition() ? "DIN 1045-1:2008-08" : "DIN 1045-1:2001-07";
  Oli_Put_Table_Head(stream, 1, 1, version_text.empty() ? 2 : 3, Oli_Lead::kNone);
  std::fprintf(stream, " %sDurchstanznachweis %s %s\n", prefix,
               g->slab_kind == DST_SLAB_FLAT ? "Deckenplatte" : "Bodenplatte", norm);

  std::string column;
  switch (g->column_kind) {
    case DST_COLUMN_CIRCLE:
      column = " Kreisstütze"_cp;
      break;
    case DST_COLUMN_WALL_END:
      column = " Wandende";
      break;
    case DST_COLUMN_WALL_CORNER:
      column = " Wandecke";
      break;
    default:
      column = " Rechteckstütze"_cp;
  }
  if (g->column_kind == DST_COLUMN_RECT || g->column_kind == DST_COLUMN_CIRCLE) {
    column += g->position == DST_POSITION_INTERIOR ? " im Innenbereich"
              : g->position == DST_POSITION_CORNER ? " im Eckbereich"
                                                   : " im Randbereich";
  }
  const bool haunch = Dst_Haunch_Taken(*g);
  if (haunch) column += " mit Stützenkopfverstärkung"_cp;
  const int openings = std::clamp(g->opening_count, 0, DST_CALC_OPENINGS);
  if (openings > 0) {
    column += haunch ? " und" : " mit";
    char text[32];
    if (openings == 1)
      Plat_Snprintf(text, sizeof text, " Aussparung");
    else
      Plat_Snprintf(text, sizeof text, " %d Aussparungen", openings);
    column += text;
  }
  std::fprintf(stream, "%s\n", column.c_str());
  // The scale under the title, a blank line between it and the sketch,
  // which goes up into that line beside the legend: the sketch's top row
  // and its labels stand clear of the scale.
  if (!version_text.empty()) std::fprintf(stream, " (%s)\n", version_text.c_str());
  std::fprintf(stream, " Maßstab 1:%.0f\n \n"_cp, 100.0 / Dst_Get_Sketch_Scale());
  Oli_Put_Group_Block_End(stream, Oli_Lead::kNone);

  OLI_setYPositionCM(stream, 1, -0.8f);
  const double left = Oli_Get_Left_Margin();
  const double sketch_height = Dst_Draw_System_Sketch(stream, g);
  const int after = Dst_Get_Sketch_After_Slot();
  const double legend_height = Dst_Write_Sketch_Legend(stream, g, f, p, results, sketch_height);
  if (sketch_height > legend_height)
    Oli_Restore_Position(stream, after);
  else
    Oli_Free_Position(after);
  Oli_Set_Left_Margin(stream, left);
  return 0;
}

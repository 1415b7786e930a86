// The Eurocode report frame.
//
// The run sets the German values of the punching rules, collects every
// message of the run into one list, opens the output list and writes the
// head: the version line at the right edge, the title, the scale line with
// the system sketch and, beside it, the input echo and the materials; below
// them the load table and the partial safety factors of the design
// situations that occur. The punching driver writes the rest; a result of 1
// or more closes the list with the abort line and the driver's messages.
#include "punching/report_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "base/messages.h"
#include "base/rounding.h"
#include "base/text.h"
#include "frame/calc_records.h"
#include "frame/loaded_area.h"
#include "frame/na_params.h"
#include "frame/position_header.h"
#include "frame/position_list.h"
#include "frame/sketch.h"
#include "frame/startup.h"
#include "material/material_record.h"
#include "nad/norm_names.h"
#include "oli/legend.h"
#include "oli/message_lists.h"
#include "oli/oli_format.h"
#include "oli/table_writer.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/text_format.h"
#include "punching/ec_driver.h"
#include "punching/report_lines.h"

namespace {

constexpr const char* kNormText = "DIN EN 1992-1-1:2011-01";
constexpr double kPageWidth = 16.5;     // cm
constexpr double kCharWidth = 0.13333;  // cm of one character of the version line
constexpr int kNameCell = 16;           // load-case name: 15 characters and the end
constexpr int kSituationCell = 12;
constexpr int kMessageList = 2;  // the driver's error messages

Dst_EC2_Driver driver = nullptr;

int Run_Driver(FILE* stream, Dst_Input_Record* input, Dst_Load_List* loads) {
  Dst_EC2_Driver run = driver ? driver : Dst_Calc_EC2_Punching;
  return run(stream, 1, -1, input, loads, nullptr, nullptr);
}

const char* Situation_Text(int situation) {
  switch (situation) {
    case 1:
      return "außergew."_cp;
    case 2:
      return "Erdbeben";
    case 3:
      return "Ermüdung"_cp;
    case 4:
      return "Brand";
    default:
      return "ständig"_cp;
  }
}

// The abort line and the driver's messages, then the list is closed.
void Close_After_Failure(FILE* stream) {
  Oli_Set_Left_Margin(stream, 0.0);
  Oli_Advance_Lines(stream, 3.0);
  Oli_Write_Line(stream, "%s",
                 "╬bAbbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:\n"_cp);
  if (Oli_Count_Messages(kMessageList) > 0) Oli_Write_Message_List(kMessageList, 3, stream);
  Oli_Close_Bookmarks(stream);
  Close_Position_Output_List(stream, 1);
}

}  // namespace

void Dst_Set_EC2_Driver(Dst_EC2_Driver d) {
  driver = d;
}

void Dst_Print_Report_Title(FILE* stream, const Dst_Input_Record* input, const char* version) {
  if (!stream || !input) return;
  const Dst_Input_Record& in = *input;
  const char* text = version ? version : "";
  const double left = Oli_Get_Left_Margin();
  Oli_Set_Left_Margin(stream,
                      left + kPageWidth - kCharWidth * static_cast<double>(std::strlen(text)));
  Oli_Write_Block_Line(stream, "%s\n", text);
  Oli_Set_Left_Margin(stream, left);

  // The title and the norm line, put together in one string and written at once.
  std::string head;
  head.reserve(256);
  head += " Durchstanznachweis für "_cp;
  head += in.column_kind == DST_COLUMN_WALL_END
              ? "Wandende "
              : (in.column_kind == DST_COLUMN_WALL_CORNER ? "Wandecke " : "Stütze "_cp);
  // A haunch only where the verification takes it, as under DIN 1045-1.
  if (Dst_Haunch_Taken(in)) head += "mit Verstärkung "_cp;
  head += in.slab_kind == DST_SLAB_GROUND    ? "auf Bodenplatte "
          : in.slab_kind == DST_SLAB_FOOTING ? "auf Einzelfundamentplatte "
                                             : "unter Deckenplatte ";
  head.append("\n Nach ").append(kNormText).append(" ");
  const Dst_NA_Params& na = Dst_Get_NA_Params();
  if (na.annex_id != DST_NA_RECOMMENDED) {
    head.append("mit Nationalem Anhang ").append(na.annex_name).append(" ");
    if (na.annex_id == DST_NA_USER)
      head += "(Benutzerdefiniert)";
    else if (na.annex_reference[0] != '\0')
      head.append("(").append(na.annex_reference).append(") ");
  }
  head += '\n';
  Oli_Put_Table_Head(stream, 1, 0, 1, Oli_Lead::kBlank);
  Plat_Fwrite(head.data(), head.size(), stream);
  Oli_Put_Group_Block_End(stream, Oli_Lead::kBlank);
}

void Dst_Print_Input_Parameters(FILE* stream, const Dst_Input_Record* input) {
  if (!stream || !input) return;
  const Dst_Input_Record& in = *input;
  // The spans the minimum reinforcement is distributed over; a footing has
  // none (its strip is the footing itself), nor has a span given as 0.
  if (in.min_reinforcement && in.column_kind != DST_COLUMN_WALL_END &&
      in.column_kind != DST_COLUMN_WALL_CORNER && in.slab_kind != DST_SLAB_FOOTING) {
    const bool x = Dst_Shows_Span(in.column_position, Dst_Axis::X) &&
                   Round_To_Decimals(in.span_x, 2) > 0.0;
    const bool y = Dst_Shows_Span(in.column_position, Dst_Axis::Y) &&
                   Round_To_Decimals(in.span_y, 2) > 0.0;
    if (x || y) Oli_Write_Line(stream, "%s", x && y ? "╬bStützweiten"_cp : "╬bStützweite"_cp);
    if (x) Oli_Write_Line(stream, "L╬\\x╬r = %.2f m"_cp, in.span_x);
    if (y) Oli_Write_Line(stream, "L╬\\y╬r = %.2f m"_cp, in.span_y);
  }
  Oli_Advance_Lines(stream, 0.3);
  // The loaded area the verification takes, and whether the file's own
  // column outline is another (both norms alike).
  const Dst_Loaded_Area_Text area =
      Dst_Describe_Loaded_Area(in.column_kind, in.slab_kind, in.column_b, in.column_h, in.depth,
                               Dst_Column_Outline_Taken(in));
  Oli_Write_Line(stream, "╬b%s"_cp, area.heading.c_str());
  for (const std::string& line : area.lines) Oli_Write_Line(stream, "%s", line.c_str());
  Oli_Advance_Lines(stream, 0.3);
  if (in.beta_mode == DST_BETA_USER) {
    Oli_Write_Line(stream, "%s", "╬bLasterhöhungsfaktor (Vorgabewert)"_cp);
    Oli_Write_Line(stream, "β =  %.2f"_oli, in.beta_value);
    Oli_Advance_Lines(stream, 0.3);
  }
  Oli_Write_Line(stream, "%s", "╬bverankerte Zugbewehrung"_cp);
  if (in.strip_width_y > 0.01) {
    Oli_Write_Line(stream,
                   "a╬\\s,zug,x╬r = %.2f cm²/m auf einer Breite von %.1f cm, sonst %.2f cm²/m"_cp,
                   in.as_strip_x * 10000.0, in.strip_width_x * 100.0, in.as_x * 10000.0);
    Oli_Write_Line(stream,
                   "a╬\\s,zug,y╬r = %.2f cm²/m auf einer Breite von %.1f cm, sonst %.2f cm²/m"_cp,
                   in.as_strip_y * 10000.0, in.strip_width_y * 100.0, in.as_y * 10000.0);
  } else {
    Oli_Write_Line(stream, "a╬\\s,zug,x╬r = %.2f cm²/m"_cp, in.as_x * 10000.0);
    Oli_Write_Line(stream, "a╬\\s,zug,y╬r = %.2f cm²/m"_cp, in.as_y * 10000.0);
  }
}

void Dst_Print_Materials(FILE* stream, const Dst_Input_Record* input) {
  if (!stream || !input) return;
  const Dst_Input_Record& in = *input;
  Mat_Material_Record record;
  Mat_Init_Material_Record(&record, DST_NORM_EC2);
  record.concrete_index = in.concrete_choice;
  record.steel_index = in.bending_steel_choice;
  record.shear_steel_index = in.punching_steel_choice;
  record.concrete = in.concrete;
  record.steel = in.bending_steel;
  record.shear_steel = in.punching_steel;
  const bool user_defined = in.concrete_choice == DST_CONCRETE_FREE ||
                            in.bending_steel_choice == DST_STEEL_FREE ||
                            in.punching_steel_choice == DST_STEEL_FREE;
  OLI_setYPositionCM(stream, 1, user_defined ? -5.0f : -2.5f);
  Mat_Print_Material_Record(stream, &record, DST_NORM_EC2, nullptr);
}

void Dst_Print_Load_Table(FILE* stream, int level, const Dst_Input_Record* input,
                          const Dst_Load_List* loads) {
  if (!stream || !input || !loads) return;
  Oli_Write_Heading(stream, level, "%s", "Belastung");
  Oli_Write_Block_Line(stream, "%s",
                       "Bemessungswerte der Durchstanzlast im Schwerpunkt der Lasteinleitung");

  const int rows = loads->count();
  std::vector<char> names(static_cast<std::size_t>(rows) * kNameCell, '\0');
  std::vector<char> situations(static_cast<std::size_t>(rows) * kSituationCell, '\0');
  bool stresses = false;
  for (int r = 0; r < rows; ++r) {
    const Dst_Load_Case& c = loads->rows[r];
    // Zero-filled cells: the texts copied in, cut as "%.15s" and the cell size cut them.
    const std::size_t name = std::min(strnlen(c.name, 15), static_cast<std::size_t>(kNameCell - 1));
    std::memcpy(&names[static_cast<std::size_t>(r) * kNameCell], c.name, name);
    const char* situation = Situation_Text(c.situation);
    std::memcpy(&situations[static_cast<std::size_t>(r) * kSituationCell], situation,
                strnlen(situation, kSituationCell - 1));
    if (Round_To_Decimals(c.sigma_x, 5) != 0.0 || Round_To_Decimals(c.sigma_y, 5) != 0.0)
      stresses = true;
  }
  const bool ground = input->slab_kind == DST_SLAB_GROUND;
  const int count = 6 + (stresses ? 2 : 0) + (ground ? 1 : 0);
  const int stride = static_cast<int>(sizeof(Dst_Load_Case));
  const Dst_Load_Case* first = rows > 0 ? loads->rows.data() : nullptr;
  auto Field = [&](const double Dst_Load_Case::*member) -> const void* {
    return first ? &(first->*member) : nullptr;
  };

  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Columns(count, &columns);
  Oli_Set_Column(&columns[0], "", "LK", "ZZ", 3, 0, nullptr, 0, 1.0);
  Oli_Set_Column(&columns[1], "", "-Bezeichnung", "TXT", kNameCell, 0, names.data(), 0, 1.0);
  Oli_Set_Column(&columns[2], "", "-Situation", "TXT", kSituationCell, 0, situations.data(), 0,
                 1.0);
  Oli_Set_Column(&columns[3], "Querkraft", "V╬\\Ed"_cp, "kN", 8, 2, Field(&Dst_Load_Case::v_ed),
                 stride, 1.0);
  Oli_Set_Column(&columns[4], "Momente", "M╬\\Ed,x╬r"_cp, "kNm", 8, 2,
                 Field(&Dst_Load_Case::m_ed_x), stride, 1.0);
  Oli_Set_Column(&columns[5], "=", "M╬\\Ed,y╬r"_cp, "kNm", 8, 2, Field(&Dst_Load_Case::m_ed_y),
                 stride, 1.0);
  int k = 6;
  if (stresses) {
    Oli_Set_Column(&columns[k++], "Betonnormalspannungen", "σ╬\\Ed,c,x╬r"_oli, "N/mm²"_cp, 8, 3,
                   Field(&Dst_Load_Case::sigma_x), stride, 0.001);
    Oli_Set_Column(&columns[k++], "=", "σ╬\\Ed,c,y"_oli, "N/mm²"_cp, 8, 3,
                   Field(&Dst_Load_Case::sigma_y), stride, 0.001);
  }
  if (ground)
    // In kN/m², as the deduction lines of the perimeters give it.
    Oli_Set_Column(&columns[k++], "mittlere Bodenpressung", "σ╬\\Ed,gd,m"_oli, "kN/m²"_cp, 8, 2,
                   Field(&Dst_Load_Case::soil_pressure), stride, 1.0);
  OliTabelle(stream, count, rows, columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  Oli_Free_Columns(&columns);
}

int Dst_Run_EC2_Verification() {
  Dst_Input_Record& input = Dst_Get_Input();
  Dst_Load_List& loads = Dst_Get_Loads();

  const char* version = Read_Program_Version_Text("9K-TORVA");
  const std::string version_text = version ? version : "9K-Torva Version: ???";
  Dst_Set_NA_Germany();

  Oli_Clear_Literature();
  Oli_Set_Literature_Switch(1);
  Oli_Set_Legend_Switch(1);
  Oli_Set_Block_Line_Switch(1);

  const int list = Msg_Open_List();
  Msg_Set_List_Title(list, "Fehler und Warnungen");
  Msg_Set_Mode(2);

  int result = 1;
  FILE* stream = Open_Position_Output_List(Dst_Get_Position_Number(), Dst_Get_Position_Name(), 1);
  if (!stream) {
    Dst_Notice_Output_List_Failure(true);
  } else {
    OLI_setLayout(stream, OLI_LAYOUT_REPORT);
    OLI_setFlags(stream, OLI_FLAGS_TEXT);
    Oli_Clear_Positions();
    Oli_Set_Table_Row_Limit(8);
    Oli_Init_Headings(3, 1, 0);
    OLI_reserveSpaceCM(stream, static_cast<float>(kPageWidth));
    Dst_Print_Report_Title(stream, &input, version_text.c_str());

    // The sketch with the input echo beside it, up into the space the title
    // leaves; a ground slab or footing is verified as a plate of its own
    // depth, and a haunch its input names is said to take no part.
    Oli_Advance_Lines(stream, -1.5);
    Dst_Write_Haunch_Not_Taken(stream, input);
    const double left = Oli_Get_Left_Margin();
    const int top = Oli_Store_Position(stream);
    Dst_Find_Sketch_Scale(&Dst_Get_Geometry(), 0.0);
    Oli_Write_Block_Line(stream, " Maßstab 1:%.0f"_cp, 100.0 / Dst_Get_Sketch_Scale());
    int after = -1;
    double height = 0.0;
    const double width = Dst_Place_System_Sketch(stream, &Dst_Get_Geometry(), &after, &height);
    Oli_Restore_Position(stream, top);
    Oli_Set_Left_Margin(stream, left + width);
    Dst_Print_Input_Parameters(stream, &input);
    Oli_Restore_Position(stream, after);
    Dst_Print_Materials(stream, &input);
    Oli_Set_Left_Margin(stream, left);

    Dst_Print_Load_Table(stream, 1, &input, &loads);

    int shown[DST_NA_SITUATIONS] = {0, 0, 0, 0, 0};
    for (const Dst_Load_Case& c : loads.rows)
      if (c.situation >= 0 && c.situation < DST_NA_SITUATIONS) shown[c.situation] = 1;
    const Dst_NA_Params& na = Dst_Get_NA_Params();
    Mat_Safety_Factors factors;
    for (int s = 0; s < DST_NA_SITUATIONS; ++s) {
      factors.gamma_c[s] = na.gamma_c[s];
      factors.gamma_s[s] = na.gamma_s[s];
    }
    Mat_Print_Safety_Factor_Table(stream, 1, &factors, DST_NORM_EC2, na.annex_id, shown);

    loads.slab_weight = 25.0 * input.slab_thickness;
    // The footing's critical perimeter is always searched (6.4.4(2)). The
    // annex's simplification for slender footings (the perimeter at 1.0 d,
    // half the soil inside it deducted) is allowed as well; the two need not
    // agree, and neither is always the larger utilisation. The calculation
    // takes a copy, so the stored switch stays as the user set it.
    Dst_Input_Record calc = input;
    calc.annex_rule_switch = 0;
    // Messages of an earlier run must not appear under this run's abort line.
    Oli_Clear_Message_List(kMessageList);
    result = Run_Driver(stream, &calc, &loads);
    Oli_Advance_Lines(stream, 1.0);
  }

  if (stream && result < 1) {
    Oli_Set_Left_Margin(stream, 0.0);
    Oli_Write_Literature(stream);
    Oli_Close_Bookmarks(stream);
    // A list cut short (a full disk) is no report: the run fails and the
    // old list stays.
    if (Close_Position_Output_List(stream, 1) != 0) {
      Dst_Notice_Output_List_Failure(false);
      result = 1;
    }
  } else {
    Msg_Print("%s", "Fehler im Bemessungsprozess!\n");
    // The refusal in its own words, as the report's abort block names it,
    // in lines of at most 80 characters (the list window is 800 pixels).
    if (stream)
      for (int i = 0; i < Oli_Count_Messages(kMessageList); ++i) {
        const char* said = Oli_Get_Message(kMessageList, i);
        const std::string text = std::string(said + (*said == '+' ? 1 : 0)) + " !";
        for (const std::string& line : Words_In_Lines(text, 80)) Msg_Print("%s", line.c_str());
      }
    if (stream) Close_After_Failure(stream);
  }

  Msg_Set_Window_Colour(Nearest_RGB_Color(255, 150, 150));
  if (Msg_Get_List_Count(list) > 0) Msg_Show_List(list, 4);
  Msg_Close_List(list);
  Msg_Set_Mode(0);
  return result;
}

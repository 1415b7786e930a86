// The Eurocode report frame: the head of every example's report parses and
// reads as the input says, its sketch renders, the driver gets the prepared
// records and its result decides how the list is closed.
#include "punching/report_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "base/messages.h"
#include "design_fixture.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/na_params.h"
#include "frame/position_list.h"
#include "frame/sketch.h"
#include "frame/startup.h"
#include "oli/message_lists.h"
#include "oli/svg_render.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/test_faults.h"
#include "platform/message_box.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "punching/ec_driver.h"
#include "test_streams.h"

namespace {

// What the test driver saw and what it answers.
struct Driver_Call {
  int calls = 0;
  bool had_stream = false;
  int level = 0, progress = 0;
  const Dst_Input_Record* input = nullptr;
  const Dst_Load_List* loads = nullptr;
  bool asked_out_values = true;
  double slab_weight = 0.0;
  int annex_rule_switch = -1;
  int result = 0;
};
Driver_Call driver_call;

int Test_Driver(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                const Dst_Load_List* loads, int* governing, double* utilisation) {
  Driver_Call& c = driver_call;
  ++c.calls;
  c.had_stream = stream != nullptr;
  c.level = level;
  c.progress = progress;
  c.input = input;
  c.loads = loads;
  c.asked_out_values = governing != nullptr || utilisation != nullptr;
  c.slab_weight = loads->slab_weight;
  c.annex_rule_switch = input->annex_rule_switch;
  Oli_Write_Line(stream, "%s", "Nachweisteil des Treibers");
  if (c.result >= 1) Oli_Add_Message(2, "%s", "Bewehrungsreihen nicht bemessbar");
  return c.result;
}

// The design fixture gives the shipped host tree (version file, German
// parameter set), a fresh writer and fresh default records (input, loads).
class Report : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
    driver_call = Driver_Call{};
    Dst_Set_EC2_Driver(Test_Driver);
  }
  void TearDown() override {
    Dst_Set_EC2_Driver(nullptr);
    Plat_Set_Message_Echo(1);
    Dst_Set_NA_Germany();
    DesignTest::TearDown();
  }

  std::string List_Bytes() const { return dir.Read("POS_01.OLI"); }

  // The list parsed; its text rendering (UTF-8).
  std::string Read_List(Oli_View_Document* doc) {
    EXPECT_TRUE(Oli_View_Read(List_Bytes(), doc));
    for (const std::string& e : doc->errors) ADD_FAILURE() << e;
    return Oli_View_Render_Text(*doc, nullptr);
  }

  Test_Temp_Dir dir;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(Report, EveryExampleWritesAParseableHeadWithItsSketch) {
  struct Case {
    const char* file;
    const char* title;  // UTF-8
  } cases[] = {
      {"interior_column_01.INP", "Durchstanznachweis für Stütze unter Deckenplatte"},
      {"edge_column_01.INP", "Durchstanznachweis für Stütze unter Deckenplatte"},
      {"corner_column_01.INP", "Durchstanznachweis für Stütze unter Deckenplatte"},
      {"circular_column_01.INP", "Durchstanznachweis für Stütze unter Deckenplatte"},
      {"wall_end_01.INP", "Durchstanznachweis für Wandende unter Deckenplatte"},
      {"wall_corner_01.INP", "Durchstanznachweis für Wandecke unter Deckenplatte"},
      {"short_haunch_01.INP", "Durchstanznachweis für Stütze mit Verstärkung unter Deckenplatte"},
      {"long_haunch_01.INP", "Durchstanznachweis für Stütze mit Verstärkung unter Deckenplatte"},
      {"ground_slab_01.INP", "Durchstanznachweis für Stütze auf Bodenplatte"},
      {"single_footing_01.INP", "Durchstanznachweis für Stütze auf Einzelfundamentplatte"},
      {"openings_01.INP", "Durchstanznachweis für Stütze unter Deckenplatte"},
      {"load_cases_01.INP", "Durchstanznachweis für Stütze unter Deckenplatte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NO_FATAL_FAILURE(Load_Example(c.file));
    const double thickness = Dst_Get_Input().slab_thickness;
    Dst_Get_Input().annex_rule_switch = 1;  // as the user stored it
    EXPECT_EQ(Dst_Run_EC2_Verification(), 0);

    Oli_View_Document doc;
    const std::string text = Read_List(&doc);
    EXPECT_TRUE(Contains(text, "POS. :\n")) << text;
    EXPECT_TRUE(Contains(text, "9K-Torva Version: 1.00"));
    EXPECT_TRUE(Contains(text, c.title)) << text;
    EXPECT_TRUE(Contains(text,
                         "Nach DIN EN 1992-1-1:2011-01 mit Nationalem Anhang Deutschland "
                         "(DIN EN 1992-1-1/NA:2013-04)"));
    char scale[32];
    std::snprintf(scale, sizeof scale, "Maßstab 1:%.0f", 100.0 / Dst_Get_Sketch_Scale());
    EXPECT_TRUE(Contains(text, scale)) << text;
    EXPECT_TRUE(Contains(text, "verankerte Zugbewehrung"));
    EXPECT_TRUE(Contains(text, "Belastung"));
    EXPECT_TRUE(Contains(text, "Materialsicherheitsbeiwerte"));
    EXPECT_TRUE(Contains(text, "Nachweisteil des Treibers"));
    EXPECT_FALSE(Contains(text, "Abbruch der Berechnung"));

    // Plan and elevation, each rendered as a picture.
    int drawings = 0;
    for (const Oli_View_Block& b : doc.blocks) {
      if (b.kind != Oli_View_Kind::Graphic) continue;
      ++drawings;
      const std::string svg = dir / (std::string(c.file) + std::to_string(drawings) + ".svg");
      EXPECT_EQ(Oli_Svg_Write_File(b, svg.c_str()), 0);
      EXPECT_TRUE(Contains(dir.Read(svg.substr(dir.path().size() + 1)), "<svg"));
    }
    EXPECT_EQ(drawings, 2);

    // The driver got the program's records, prepared.
    EXPECT_EQ(driver_call.calls, 1);
    EXPECT_TRUE(driver_call.had_stream);
    EXPECT_EQ(driver_call.level, 1);
    EXPECT_EQ(driver_call.progress, -1);
    // A copy of the program's input with the annex rule off; the stored
    // switch stays as the user set it (a saved file keeps it).
    EXPECT_NE(driver_call.input, &Dst_Get_Input());
    EXPECT_EQ(Dst_Get_Input().annex_rule_switch, 1);
    EXPECT_EQ(driver_call.loads, &Dst_Get_Loads());
    EXPECT_FALSE(driver_call.asked_out_values);
    EXPECT_DOUBLE_EQ(driver_call.slab_weight, 25.0 * thickness);
    EXPECT_EQ(driver_call.annex_rule_switch, 0);
    EXPECT_EQ(Msg_Get_Mode(), 0);
    driver_call = Driver_Call{};
  }
}

TEST_F(Report, NegativeDriverResultCountsAsSuccess) {
  Load_Example("interior_column_01.INP");
  driver_call.result = -1;
  EXPECT_EQ(Dst_Run_EC2_Verification(), -1);
  Oli_View_Document doc;
  const std::string text = Read_List(&doc);
  EXPECT_FALSE(Contains(text, "Abbruch der Berechnung"));
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

TEST_F(Report, DriverFailureClosesTheListWithItsMessages) {
  Load_Example("interior_column_01.INP");
  driver_call.result = 1;
  EXPECT_EQ(Dst_Run_EC2_Verification(), 1);
  Oli_View_Document doc;
  const std::string text = Read_List(&doc);
  const std::size_t abort =
      text.find("Abbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:");
  ASSERT_NE(abort, std::string::npos) << text;
  EXPECT_NE(text.find("Bewehrungsreihen nicht bemessbar", abort), std::string::npos);
  EXPECT_EQ(Msg_Get_Mode(), 0);
}

// The screen names a refusal in its own words below the abort line, as
// the report's abort block does, in lines of at most 80 characters: the
// interior column 45 x 45 cm on a slab of 2 x 2 m at d = 25.8 cm, whose
// Eurocode perimeter is cut at sides of the slab the position does not
// name (the real driver).
TEST_F(Report, TheScreenNamesTheRefusalInItsOwnWords) {
  Load_Example("interior_column_01.INP");
  Dst_Input_Record& in = Dst_Get_Input();
  in.slab.x = {-1.0, 1.0, 1.0, -1.0};
  in.slab.y = {-1.0, -1.0, 1.0, 1.0};
  in.slab_extent_x = in.slab_extent_y = 2.0;
  in.slab_thickness = 0.40;
  in.depth = in.depth_1 = in.depth_2 = 0.258;
  Dst_Set_EC2_Driver(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_GE(Dst_Run_EC2_Verification(), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::size_t abort = said.find("Fehler im Bemessungsprozess!\n\n");
  ASSERT_NE(abort, std::string::npos) << said;
  EXPECT_NE(said.find("  Der kritische Rundschnitt endet an einem Rand des Plattenumrisses, den die\n"
                      "  Stellung nicht nennt: kein Durchstanznachweis möglich !\n",
                      abort),
            std::string::npos)
      << said;
  Oli_View_Document doc;
  EXPECT_NE(Read_List(&doc).find("Der kritische Rundschnitt endet an einem Rand des "
                                 "Plattenumrisses, den die Stellung nicht nennt"),
            std::string::npos);
}

TEST_F(Report, ListCutShortByAFullDiskIsAFailure) {
  // The list opens, but the disk fills up while it is written: the old list stays.
  Load_Example("interior_column_01.INP");
  std::filesystem::create_directories(dir / "disk");
  Test_Small_File_System disk(dir / "disk", "8k");
  if (!disk.ok()) GTEST_SKIP() << Test_Small_File_System::Why_Not();
  dir.Write("disk/POS_01.OLI", "old\n");
  Set_Bauteilkennung((dir / "disk/POS").c_str());
  EXPECT_EQ(Dst_Run_EC2_Verification(), 1);
  EXPECT_EQ(driver_call.calls, 1);
  ASSERT_FALSE(Plat_Message_Boxes().empty());
  EXPECT_EQ(Plat_Message_Boxes().back().lines.at(0),
            "Fehler beim Schreiben des Ergebnisfiles!"_cpv);
  // And why, naming the list.
  EXPECT_EQ(Plat_Message_Boxes().back().lines.at(1),
            (dir / "disk/POS_01.OLI") +
                std::string(" kann nicht geschrieben werden (der Datenträger ist voll)"_cpv));
  EXPECT_EQ(dir.Read("disk/POS_01.OLI"), "old\n");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "disk")) ++entries;
  EXPECT_EQ(entries, 1);  // no half list beside it
}

TEST_F(Report, ListThatCannotBeOpened) {
  Load_Example("interior_column_01.INP");
  Set_Bauteilkennung((dir / "no_such_folder/POS").c_str());
  EXPECT_EQ(Dst_Run_EC2_Verification(), 1);
  EXPECT_EQ(driver_call.calls, 0);
  ASSERT_FALSE(Plat_Message_Boxes().empty());
  EXPECT_EQ(Plat_Message_Boxes()[0].lines.at(0), "Fehler beim öffnen des Ergebnisfiles!"_cpv);
  EXPECT_EQ(
      Plat_Message_Boxes()[0].lines.at(1),
      (dir / "no_such_folder/POS_01.OLI") + " kann nicht geschrieben werden (nicht vorhanden)");
  EXPECT_FALSE(dir.Exists("no_such_folder"));
}

TEST_F(Report, OpeningTheListWritesItsContentsLine) {
  FILE* list = Open_Position_Output_List("12", "Decke", 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Close_Position_Output_List(list, 1), 0);
  EXPECT_EQ(List_Bytes(),
            "#NEWPAGE\n@OLI setFlags 0x380\n@OLI setLayout 4115\n#CONTENTS\n POS. 12: Decke\n");
  list = Open_Position_Output_List("12", "Decke", 1);
  Close_Position_Output_List(list, 1);
  EXPECT_EQ(List_Bytes().rfind("#NEWPAGE", 0), std::string::npos);
}

// The title and norm line of a head written on its own.
std::string Title_Of(const Dst_Input_Record& input) {
  FILE* f = std::tmpfile();
  Dst_Print_Report_Title(f, &input, "V");
  std::string bytes = Test_Stream_All(f);
  std::fclose(f);
  return bytes;
}

TEST_F(Report, TitleNamesColumnHaunchSlabAndAnnex) {
  input.column_kind = 3;
  input.haunch_kind = 1;
  input.haunch_length = 0.005;  // rounds to no haunch
  input.haunch_value = 0.2;
  std::string title = Title_Of(input);
  EXPECT_NE(title.find("\n Durchstanznachweis für Wandecke unter Deckenplatte \n"_cpv),
            std::string::npos)
      << title;
  // A haunch the verification takes (a flat slab) is named; a ground slab's
  // is not taken, and not named.
  input.haunch_length = 0.3;
  input.column_kind = 0;
  input.slab_kind = 0;
  title = Title_Of(input);
  EXPECT_NE(title.find(" Durchstanznachweis für Stütze mit Verstärkung unter Deckenplatte \n"_cpv),
            std::string::npos)
      << title;
  input.slab_kind = 1;
  title = Title_Of(input);
  EXPECT_NE(title.find(" Durchstanznachweis für Stütze auf Bodenplatte \n"_cpv), std::string::npos)
      << title;
  EXPECT_NE(title.find("\n Nach DIN EN 1992-1-1:2011-01 mit Nationalem Anhang Deutschland "
                       "(DIN EN 1992-1-1/NA:2013-04) \n 0 0 -1 -1\n#END_OF_TEXT\n"),
            std::string::npos);

  Dst_Set_NA_Recommended();
  title = Title_Of(input);
  EXPECT_NE(title.find("\n Nach DIN EN 1992-1-1:2011-01 \n 0 0 -1 -1\n"), std::string::npos)
      << title;
  Dst_Get_NA_Params().annex_id = DST_NA_USER;
  std::snprintf(Dst_Get_NA_Params().annex_name, DST_NA_NAME_SIZE, "%s", "Eigen");
  title = Title_Of(input);
  EXPECT_NE(title.find(" Nach DIN EN 1992-1-1:2011-01 mit Nationalem Anhang Eigen "
                       "(Benutzerdefiniert)\n"),
            std::string::npos)
      << title;
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read(title, &doc));
}

// What a writer puts into a list of its own, parsed and rendered as text.
template <class Writer>
std::string Rendered(Writer write) {
  FILE* stream = std::tmpfile();
  write(stream);
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read(Test_Stream_All(stream), &doc));
  std::fclose(stream);
  EXPECT_TRUE(doc.errors.empty());
  return Oli_View_Render_Text(doc, nullptr);
}

TEST_F(Report, LoadTableColumnsFollowTheCases) {
  const double forces[DST_FORCE_COUNT] = {812.5, 0, 40.0, 0, -25.0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Dst_Set_Single_Load_Case(&loads, forces, 1);
  Dst_Set_Load_Case_Name(&loads.rows[0], "Lastfall mit einem sehr langen Namen 1234");
  std::string table = Rendered([&](FILE* out) { Dst_Print_Load_Table(out, 1, &input, &loads); });
  EXPECT_TRUE(Contains(table, "Lastfall mit ei ")) << table;
  EXPECT_FALSE(Contains(table, "Lastfall mit ein"));
  EXPECT_TRUE(Contains(table, "außergew."));
  EXPECT_TRUE(Contains(table, "812.5"));
  EXPECT_TRUE(Contains(table, "-25"));
  EXPECT_FALSE(Contains(table, "Betonnormalspannungen"));
  EXPECT_FALSE(Contains(table, "Bodenpressung"));

  // A stress in one case adds both stress columns, in N/mm²; a ground slab the soil pressure,
  // in kN/m² as the deduction lines give it.
  loads.rows.push_back(loads.rows[0]);
  loads.rows[1].sigma_y = -1500.0;
  loads.rows[1].soil_pressure = 120.0;
  input.slab_kind = 1;
  table = Rendered([&](FILE* out) { Dst_Print_Load_Table(out, 1, &input, &loads); });
  EXPECT_TRUE(Contains(table, "Betonnormalspannungen")) << table;
  EXPECT_TRUE(Contains(table, "-1.5"));
  EXPECT_TRUE(Contains(table, "mittlere Bodenpressung"));
  EXPECT_TRUE(Contains(table, "kN/m²"));
  EXPECT_TRUE(Contains(table, "120"));
  EXPECT_FALSE(Contains(table, "0.12"));
}

TEST_F(Report, InputEchoShowsGivenFactorAndStrips) {
  input.min_reinforcement = 1;
  input.column_position = 0;
  input.span_x = 6.5;
  input.span_y = 7.25;
  input.beta_mode = 2;
  input.beta_value = 1.23;
  input.strip_width_x = 1.2;
  input.strip_width_y = 0.8;
  input.as_strip_x = 0.0020;
  input.as_strip_y = 0.0015;
  input.as_x = 0.0010;
  input.as_y = 0.0008;
  Oli_Set_Strip_Zeros(0);
  const auto echo = [&](FILE* out) { Dst_Print_Input_Parameters(out, &input); };
  const std::string text = Rendered(echo);
  for (const char* part :
       {"Stützweiten", "Lx = 6.50 m", "Ly = 7.25 m", "Lasterhöhungsfaktor (Vorgabewert)",
        "β =  1.23", "as,zug,x = 20.00 cm²/m auf einer Breite von 120.0 cm, sonst 10.00 cm²/m",
        "as,zug,y = 15.00 cm²/m auf einer Breite von 80.0 cm, sonst 8.00 cm²/m"})
    EXPECT_TRUE(Contains(text, part)) << part << "\n" << text;

  // A wall end has no span lines; without strips the plain values.
  input.column_kind = 2;
  input.beta_mode = 1;
  input.strip_width_y = 0.0;
  const std::string plain = Rendered(echo);
  EXPECT_FALSE(Contains(plain, "Stützweite"));
  EXPECT_FALSE(Contains(plain, "Vorgabewert"));
  EXPECT_TRUE(Contains(plain, "as,zug,x = 10.00 cm²/m\n")) << plain;
  EXPECT_TRUE(Contains(plain, "as,zug,y = 8.00 cm²/m\n"));
}

// Span lines only where there is a span: a footing has none, an edge column
// one, and a span of 0 is none.
TEST_F(Report, SpanLinesOnlyWhereThereIsASpan) {
  input.min_reinforcement = 1;
  input.span_x = 6.5;
  input.span_y = 7.25;
  struct Case {
    const char* what;
    int slab_kind, position;
    double span_y;
    const char* heading;  // null: no span line at all
    bool x, y;
  } cases[] = {
      {"flat slab, interior", DST_SLAB_FLAT, DST_POSITION_INTERIOR, 7.25, "Stützweiten", true, true},
      {"ground slab, interior", DST_SLAB_GROUND, DST_POSITION_INTERIOR, 7.25, "Stützweiten", true,
       true},
      {"footing", DST_SLAB_FOOTING, DST_POSITION_INTERIOR, 7.25, nullptr, false, false},
      {"footing without spans", DST_SLAB_FOOTING, DST_POSITION_INTERIOR, 0.0, nullptr, false, false},
      {"edge in y", DST_SLAB_FLAT, DST_POSITION_EDGE_Y, 7.25, "Stützweite*\n", false, true},
      {"edge in x", DST_SLAB_FLAT, DST_POSITION_EDGE_X, 7.25, "Stützweite*\n", true, false},
      {"edge in y, no span", DST_SLAB_FLAT, DST_POSITION_EDGE_Y, 0.0, nullptr, false, false},
      {"interior, one span 0", DST_SLAB_FLAT, DST_POSITION_INTERIOR, 0.0, "Stützweite*\n", true,
       false},
      {"corner", DST_SLAB_FLAT, DST_POSITION_CORNER, 7.25, nullptr, false, false},
  };
  for (const Case& c : cases) {
    input.slab_kind = c.slab_kind;
    input.column_position = c.position;
    input.span_y = c.span_y;
    const std::string text = Rendered([&](FILE* out) { Dst_Print_Input_Parameters(out, &input); });
    EXPECT_EQ(Contains(text, "Stützweite"), c.heading != nullptr) << c.what << "\n" << text;
    if (c.heading) {
      EXPECT_TRUE(Contains(text, c.heading)) << c.what << "\n" << text;
    }
    EXPECT_EQ(Contains(text, "Lx = "), c.x) << c.what;
    EXPECT_EQ(Contains(text, "Ly = "), c.y) << c.what;
  }
}

}  // namespace

// The DIN 1045-1 run on every example input with the norm switched to DIN
// 1045-1: the report parses, reads as its input says, and its drawings
// render; failures of the output list and of the calculation are reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "design_fixture.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/startup.h"
#include "oli/svg_render.h"
#include "platform/message_box.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "punching/din_driver.h"
#include "punching/report_frame.h"

namespace {

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class DinRun : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
  }
  void TearDown() override {
    Dst_Set_Norm_Choice(DST_NORM_EC2);
    Dst_Set_DIN1045_Edition(1);
    Plat_Set_Message_Echo(1);
    DesignTest::TearDown();
  }

  // Loads an example as the start-up does, under DIN 1045-1.
  void Load(const std::string& file) {
    ASSERT_NO_FATAL_FAILURE(Load_Example(file));
    Dst_Set_Norm_Choice(DST_NORM_DIN1045);
    Dst_Set_Design_Forces(&Dst_Get_Forces(), &Dst_Get_Geometry(), &Dst_Get_Loads());
  }
  int Run() { return Dst_Run_DIN1045(&Dst_Get_Geometry(), &Dst_Get_Forces(), &Dst_Get_Params()); }
  std::string Read_List(Oli_View_Document* doc) {
    EXPECT_TRUE(Oli_View_Read(dir.Read("POS_01.OLI"), doc));
    for (const std::string& e : doc->errors) ADD_FAILURE() << e;
    return Oli_View_Render_Text(*doc, nullptr);
  }

  Test_Temp_Dir dir;
};

// The verdict the run returns is the one its report ends with: v_Rd,max
// exceeded at the corner column and the walls, the further load cases of
// the ground slab, the footing and the load-case example left unverified.
TEST_F(DinRun, EveryExampleWritesAParseableReportWithItsDrawings) {
  const std::map<std::string, int> verdicts = {
      {"corner_column_01.INP", DST_DIN_VRDMAX_NOT_REACHED},
      {"wall_corner_01.INP", DST_DIN_VRDMAX_NOT_REACHED},
      {"wall_end_01.INP", DST_DIN_VRDMAX_NOT_REACHED},
      {"ground_slab_01.INP", DST_DIN_CASES_NOT_VERIFIED},
      {"single_footing_01.INP", DST_DIN_CASES_NOT_VERIFIED},
      {"load_cases_01.INP", DST_DIN_CASES_NOT_VERIFIED}};
  const char* dump = std::getenv("TORVA_DIN_DUMP");
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".INP") continue;
    const std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    Load(file);
    const auto verdict = verdicts.find(file);
    EXPECT_EQ(Run(), verdict == verdicts.end() ? 0 : verdict->second);
    Oli_View_Document doc;
    const std::string text = Read_List(&doc);
    if (dump) {
      const std::string base = std::string(dump) + "/" + file;
      FILE* out = std::fopen((base + ".txt").c_str(), "w");
      if (out) {
        std::fputs(text.c_str(), out);
        std::fclose(out);
      }
      int k = 0;
      for (const Oli_View_Block& b : doc.blocks)
        if (b.kind == Oli_View_Kind::Graphic)
          Oli_Svg_Write_File(b, (base + "_" + std::to_string(++k) + ".svg").c_str());
    }
    EXPECT_TRUE(Contains(text, "DIN 1045-1:2008-08")) << text;
    EXPECT_FALSE(Contains(text, "Abbruch der Berechnung")) << text;
    // Every text went through code page 850: no UTF-8 bytes read as cp850.
    EXPECT_FALSE(Contains(text, "├") || Contains(text, "Ã")) << text;
    int drawings = 0;
    for (const Oli_View_Block& b : doc.blocks) {
      if (b.kind != Oli_View_Kind::Graphic) continue;
      ++drawings;
      const std::string svg = dir / (file + std::to_string(drawings) + ".svg");
      EXPECT_EQ(Oli_Svg_Write_File(b, svg.c_str()), 0);
    }
    EXPECT_GE(drawings, 3);  // plan, elevation and at least one perimeter drawing
  }
}

TEST_F(DinRun, SeveralLoadCasesSayThatOnlyTheFirstIsVerified) {
  Load("load_cases_01.INP");
  ASSERT_GT(Dst_Get_Loads().rows.size(), 1u);
  EXPECT_EQ(Run(), DST_DIN_CASES_NOT_VERIFIED);
  Oli_View_Document doc;
  const std::string text = Read_List(&doc);
  // A limit of this program, not a rule of the norm; the last verdict
  // names the cases left unverified.
  EXPECT_TRUE(Contains(text, "Dieses Programm weist nach DIN 1045-1 nur das erste Lastkollektiv nach"))
      << text;
  EXPECT_FALSE(Contains(text, "Nach DIN 1045-1 wird")) << text;
  EXPECT_TRUE(Contains(text, "die übrigen 3 Lastkollektive der Eingabe")) << text;
  EXPECT_TRUE(Contains(text, "→ LK 2 bis 4 nicht nachgewiesen!")) << text;

  Load("single_footing_01.INP");  // two cases
  ASSERT_EQ(Dst_Get_Loads().rows.size(), 2u);
  EXPECT_EQ(Run(), DST_DIN_CASES_NOT_VERIFIED);
  Oli_View_Document two;
  const std::string two_text = Read_List(&two);
  EXPECT_TRUE(Contains(two_text, "das zweite Lastkollektiv der Eingabe bleibt"));
  EXPECT_TRUE(Contains(two_text, "→ LK 2 nicht nachgewiesen!")) << two_text;

  Load("interior_column_01.INP");
  ASSERT_EQ(Dst_Get_Loads().rows.size(), 1u);
  EXPECT_EQ(Run(), 0);
  Oli_View_Document single;
  const std::string single_text = Read_List(&single);
  EXPECT_FALSE(Contains(single_text, "nur das erste Lastkollektiv"));
  EXPECT_FALSE(Contains(single_text, "nicht nachgewiesen!"));
}

// A haunch counts where its height and length are above 1 cm as the report
// prints them (in cm to one decimal), as the note on a haunch not taken
// says, under both norms: the short haunch example with l_H = 20 cm and
// h_H = 1.0, 1.01 (printed 1.0), 1.2, 1.4 and 1.5 cm.
TEST_F(DinRun, HaunchTakenAboveOneCentimetreAsTheNoteSaysUnderBothNorms) {
  const struct {
    double h_h;
    bool taken;
  } cases[] = {{0.010, false}, {0.0101, false}, {0.012, true}, {0.014, true}, {0.015, true}};
  for (const auto& c : cases) {
    for (const int norm : {DST_NORM_EC2, DST_NORM_DIN1045}) {
      SCOPED_TRACE(testing::Message() << "h_H " << c.h_h << " norm " << norm);
      ASSERT_NO_FATAL_FAILURE(Load_Example("short_haunch_01.INP"));
      Dst_Get_Input().haunch_value = c.h_h;
      Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                                &Dst_Get_Loads());
      Dst_Set_Norm_Choice(norm);
      Dst_Set_Design_Forces(&Dst_Get_Forces(), &Dst_Get_Geometry(), &Dst_Get_Loads());
      EXPECT_LE(norm == DST_NORM_EC2 ? Dst_Run_EC2_Verification() : Run(), 0);
      Oli_View_Document doc;
      const std::string text = Read_List(&doc);
      EXPECT_EQ(Dst_Haunch_Given(Dst_Get_Input()), c.taken);
      EXPECT_EQ(Contains(text,
                         "Hinweis: Verstärkung mit hH = 1.0 cm, lH = 20.0 cm nicht "
                         "angesetzt (erst ab hH und lH > 1 cm)."),
                !c.taken)
          << text;
      if (norm == DST_NORM_EC2)
        EXPECT_EQ(Contains(text, "Stütze mit Verstärkung unter Deckenplatte"), c.taken) << text;
      else
        EXPECT_EQ(Contains(text, "\n*Lasteinleitungsfläche*\n"), c.taken) << text;
    }
  }
}

// Values of the example reports worked out by hand from their inputs
// (DIN 1045-1:2008, gamma_c 1.5, gamma_s 1.15).
TEST_F(DinRun, ExampleReportsShowTheValuesOfTheirInputs) {
  const struct {
    const char* file;
    std::vector<const char*> lines;
  } cases[] = {
      // 0.45 x 0.45, d = 0.23: u = 2 (0.9 + pi 0.345); rho = 0.002011 / 0.23,
      // 0.14 * 1.9325 * (26.23)^(1/3) * 0.23 = 184.89 kN/m.
      {"interior_column_01.INP",
       {"ucrit = 2·(cx+cy+π·1.5·dm) = 3.97 m", "VEd,cal = β·VEd = 892.50 kN",
        "vEd,crit = VEd,crit/ucrit = 224.94 kN/m", "ρl = (as,x·as,y)^(0.5)/dm = 0.00874",
        "vRd,ct = 0.21/γc·κ·(100·ρl,cal·fck)^(1/3)·dm = 184.89 kN/m"}},
      // e = 42 / 480, l_c = 2 sqrt(0.16 / pi): 1 + e/l_c = 1.19 < 1.40 of an
      // edge column; u = 0.4 + 2 (0.2 + 0.4) + pi 0.315; 1.4 * 480 kN.
      {"edge_column_01.INP",
       {"lc = 2·(cx·cy/π)^(0.5) = 45.1 cm",
        "β = max{1 + 8.8/45.1 = 1.19; 1.40} = 1.40 (Randstütze nach [2] Bild 44)",
        "ucrit = cx+2·(ry+cy)+π·1.5·dm = 2.59 m", "VEd,cal = β·VEd = 672.00 kN",
        "Konstruktiver Hinweis:"}},
      // u = 0.35 + 0.35 + 0.15 + 0.15 + pi 0.315 / 2; 1 + e/l_c = 1.24 < 1.50
      // of a corner column: 1.5 * 410 kN; v_Rd,max = 1.5 * 165.14.
      {"corner_column_01.INP",
       {"β = max{1 + 9.7/39.5 = 1.24; 1.50} = 1.50 (Eckstütze nach [2] Bild 44)",
        "ucrit = cx+cy+rx+ry+π·1.5·dm/2 = 1.49 m", "VEd,cal = β·VEd = 615.00 kN",
        "vEd,crit = VEd,crit/ucrit = 411.43 kN/m", "vRd,max = 1.5·vRd,ct = 247.70 kN/m",
        "NACHWEIS NICHT MÖGLICH!"}},
      // e = sqrt(15² + 10²) / 900; u = 2 pi (0.25 + 0.375).
      {"circular_column_01.INP",
       {"β = 1 + e/dSt = 1.04", "ucrit = 2·π·(dSt/2+1.5·dm) = 3.93 m",
        "VEd,cal = β·VEd = 936.06 kN"}},
      // A = 2 * 0.435 * 0.9 + 0.2025 + pi 0.435²; V = 780 - 1.58 * 65 / 2.
      {"ground_slab_01.INP",
       {"Acrit = 1.5800 m²", "VEd,cal = β·(VEd - Acrit·σB,Ed/2) = 728.65 kN",
        "vEd,crit = VEd,crit/ucrit = 160.74 kN/m"}},
      // FALL A: d = 0.19 + 0.25, u = 2 (0.8 + pi 0.66); FALL B round the
      // 2.0 m haunch: a_1 = b_1 = 2.8 * 0.19; outer perimeter of row 3 at
      // 0.38 + 0.285: u = 2 (1.064 + pi 0.665), 0.834 * 168.46 = 140.55.
      {"long_haunch_01.INP",
       {"ucrit = 2·(cx,in+cy,in+π·1.5·dm,in) = 5.75 m", "b1 = min{b, 2.8·dm} = 0.53 m",
        "ucrit = 2·(a1+b1+π·1.5·dm,ex) = 3.92 m", "ua = 2·(a1+b1+π·(lw,3+1.5·dm,ex)) = 6.31 m",
        "vEd,a = β·VEd/ua = 139.54 kN/m", "vRd,ct,a = κa·vRd,ct = 140.55 kN/m ≥ vEd,a"}},
      // The haunch 0.8 x 0.8 with a_1 = b_1 = 0.56: u = 2 (1.12 + pi 0.3).
      {"short_haunch_01.INP",
       {"cx,cal = cx + 2·lH,x = 80.0 cm", "ucrit = 2·(a1+b1+π·1.5·dm,cal) = 4.12 m",
        "vEd,crit = VEd,crit/ucrit = 181.82 kN/m"}},
      // Loaded length 0.25 at the wall end: u = 0.25 + 2 * 0.25 + pi 0.345;
      // beta of a wall end 1.35: 1.35 * 620 / u = 456.42 kN/m above v_Rd,max
      // = 1.5 * 171.61.
      {"wall_end_01.INP",
       {"β = 1.35 (Wandende nach [1] Bild 44)", "ucrit = b1+2·a1+π·1.5·dm = 1.83 m",
        "VEd,cal = β·VEd = 837.00 kN", "vEd,crit = VEd,crit/ucrit = 456.42 kN/m",
        "vRd,max = 1.5·vRd,ct = 257.41 kN/m", "NACHWEIS NICHT MÖGLICH!"}},
      // Legs of 1.4 d = 0.322: u = 0.644 + pi 0.345 / 2; beta of a wall corner 1.2.
      {"wall_corner_01.INP",
       {"β = 1.20 (Wandecke nach [1] Bild 44)", "ucrit = a1+b1+π·1.5·dm/2 = 1.19 m",
        "VEd,cal = β·VEd = 576.00 kN"}},
      // a_crit,red = 0.52: A = 1.8415 m², V = 1350 - 1.8415 * 1350 / 6.25.
      {"single_footing_01.INP",
       {"ucrit,red = 2·(cx+cy+π·acrit,red) = 4.87 m",
        "VEd,cal = β·(VEd - κred·Acrit,red·σm) = 952.24 kN",
        "k = max{ucrit/ucrit,red, 1.2} = 1.34"}},
      // Shadows 0.170 (circle) + 0.230 (slot with its length replaced).
      {"openings_01.INP", {"ΔuLf,crit = 0.40 m", "ucrit = 2·(cx+cy+π·1.5·dm)-ΔuLf,crit = 3.37 m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Load(c.file);
    EXPECT_LE(Run(), 0);  // the report written; its verdict is held above
    Oli_View_Document doc;
    std::string text;
    for (char ch : Read_List(&doc))
      if (ch != '*' && ch != '_') text += ch;
    for (const char* line : c.lines) EXPECT_TRUE(Contains(text, line)) << line << "\n" << text;
  }
}

}  // namespace

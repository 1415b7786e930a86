// Openings round a column that leave almost nothing of the critical
// perimeter, run as a process on an input file under both norms: the report
// names the openings and prints no shear stress. Openings that leave more
// than a tenth of the perimeter do not stop the check.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "report_text.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

void Replace(std::string* text, const std::string& from, const std::string& to) {
  const std::size_t at = text->find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text->replace(at, from.size(), to);
}

// The interior column 45 x 45 cm of the example (d = 0.23 m) in a frame of
// four openings 0.4 m wide whose inner sides lie 0.3 m from its centre; the
// openings beside it in x reach y = +-half, those beside it in y x = +-half.
// Seen from the centre the openings in x shadow the directions within
// atan(half / 0.3) of the x axis, those in y likewise about y.
std::string Input(int norm, double half) {
  std::string text = Program_Read_File(kExamples + "interior_column_01.INP");
  Replace(&text, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
  char block[400];
  std::snprintf(block, sizeof block,
                "# Lochflaechen\n 4  1  0.5  0.0  0.4  %.3f \n 1  -0.5  0.0  0.4  %.3f \n"
                " 1  0.0  0.5  %.3f  0.4 \n 1  0.0  -0.5  %.3f  0.4 \n",
                2.0 * half, 2.0 * half, 2.0 * half, 2.0 * half);
  Replace(&text, "# Lochflaechen\n 0 \n", block);
  return text;
}

TEST(ProgramOpenings, ACutAwayPerimeterIsRefusedWithTheOpeningsNamed) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  const struct {
    int norm;             // 2 DIN EN 1992-1-1, 1 DIN 1045-1
    double half;          // m
    const char* message;  // empty: the check runs
    const char* stress;   // the line of the stress, printed only when the check runs
  } cases[] = {
      // half 0.35: the shadows overlap (49.4° about each axis), nothing is left
      // of u_1 = 2 (0.45 + 0.45) + 2 pi 0.46 = 4.69 m, nor of u_crit =
      // 2 (0.45 + 0.45) + 2 pi 0.345 = 3.97 m.
      {2, 0.35,
       "Lochflächen 1, 2, 3 und 4 schneiden den kritischen Rundschnitt bis auf 0.00 m von 4.69 m "
       "weg",
       "vEd,crit"},
      {1, 0.35,
       "Lochflächen 1, 2, 3 und 4 schneiden den kritischen Rundschnitt bis auf 0.00 m von 3.97 m "
       "weg",
       "vEd,crit"},
      // half 0.28: gaps of 2 (45° - 43.0°) at the corners leave about
      // 4 * 0.78 m * 0.069 = 0.21 m of 4.69 m (0.18 m of 3.97 m): under a tenth.
      {2, 0.28, "Lochflächen 1, 2, 3 und 4 schneiden den kritischen Rundschnitt bis auf",
       "vEd,crit"},
      {1, 0.28, "Lochflächen 1, 2, 3 und 4 schneiden den kritischen Rundschnitt bis auf",
       "vEd,crit"},
      // half 0.2: gaps of 2 (45° - 33.7°) leave about a quarter: checked.
      {2, 0.2, "", "vEd,crit = β·VEd/(u1·d)"},
      {1, 0.2, "", "vEd,crit = VEd,crit/ucrit = "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "norm " << c.norm << ", half " << c.half);
    fs::remove_all(dir / "work");
    fs::create_directories(dir / "work");
    const std::string input = Input(c.norm, c.half);
    dir.Write("work/comp_01.INP", input);

    Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;  // the report was written
    EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), input);

    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc));
    EXPECT_TRUE(doc.errors.empty()) << (doc.errors.empty() ? "" : doc.errors[0]);
    const std::string text = Program_Report_Text(dir / "work/comp_01.OLI");
    const bool refused = c.message[0] != '\0';
    EXPECT_EQ(text.find("Abbruch der Berechnung") != std::string::npos, refused) << text;
    EXPECT_EQ(text.find(c.stress) != std::string::npos, !refused) << text;
    if (refused) {
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
      EXPECT_NE(
          text.find("Bei weniger als 10 % wirksamer Länge ist kein Durchstanznachweis möglich"),
          std::string::npos)
          << text;
      EXPECT_EQ(text.find("u1 ="), std::string::npos) << text;
      EXPECT_EQ(text.find("ucrit ="), std::string::npos) << text;
    }
  }
}

// The example footing (column 40 x 40 cm, d = 0.52 m) with an opening of
// 20 x 20 cm whose centre lies 0.80 m from the column's in x, as a person
// types it on the openings register, under both norms: both take it. Seen
// from the column's centre it shadows the directions within atan(0.1 / 0.7)
// of +x, which meet the side of a perimeter at a from the column (x = 0.2 +
// a, |y| <= 0.2 for a < 1.2 m) over 2 (0.2 + a) / 7. DIN 1045-1 at 1.5 d =
// 0.78 m: 0.28 m, u_crit = 2 (0.4 + 0.4 + pi 0.78) - 0.28 = 6.22 m; the
// Eurocode at the distance each case's search prints.
TEST(ProgramOpenings, AnOpeningOnAFootingIsTakenUnderBothNorms) {
  Test_Temp_Dir dir;
  for (const char* sub : {"capture", "private", "work"}) fs::create_directories(dir / sub);
  for (const int norm : {2, 1}) {
    SCOPED_TRACE("norm " + std::to_string(norm));
    std::string input = Program_Read_File(kExamples + "single_footing_01.INP");
    Replace(&input, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
    Replace(&input, "# Lochflaechen\n 0 \n", "# Lochflaechen\n 1  1  0.8  0.0  0.2  0.2 \n");
    dir.Write("work/comp_01.INP", input);
    const Program_Result r =
        Run_Program(Program_Refresh_Of_Comp(dir / "work", dir / "private"), dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string text = Program_Report_Text(dir / "work/comp_01.OLI");
    ASSERT_FALSE(text.empty());
    if (norm == 1) {
      EXPECT_NE(text.find("Rechteckstütze im Innenbereich mit Aussparung"), std::string::npos)
          << text;
      EXPECT_NE(text.find("ΔuLf,crit = 0.28 m\nucrit = 2·(cx+cy+π·1.5·dm)-ΔuLf,crit = 6.22 m"),
                std::string::npos)
          << text;
      continue;
    }
    // The rows of the perimeter table: LK, a (cm), a/d, u_unwirksam, u, ...
    const std::size_t table = text.find("LK  acrit  a/d   uunwirksam");
    ASSERT_NE(table, std::string::npos) << text;
    std::istringstream rows(text.substr(text.find("───", table)));
    std::string line;
    std::getline(rows, line);
    for (int lk = 1; lk <= 2; ++lk) {
      ASSERT_TRUE(std::getline(rows, line));
      std::istringstream cells(line);
      int number = 0;
      double a = 0.0, ratio = 0.0, shadow = 0.0;
      cells >> number >> a >> ratio >> shadow;
      EXPECT_EQ(number, lk) << line;
      EXPECT_NEAR(shadow, 2.0 * (0.2 + a / 100.0) / 7.0, 0.005 + 1e-9) << line;
    }
  }
}

// The example's interior column 45 x 45 cm (d = 0.23 m, V_Ed 850 kN) at a
// free edge along its face, in y and mirrored about x = y in x, each with a
// round opening of 16 cm at (0.6, -0.1) or (-0.1, 0.6), under DIN 1045-1.
// The opening shades the side at 1.5 d = 0.345 m from the column, 0.57 m
// from its centre, between the tangents atan(-1/6) -+ asin(0.08 /
// sqrt(0.37)): 0.57 (tan(-0.0332) - tan(-0.2970)) = 0.1555 m of
// 0.45 + 2 0.45 + pi 0.345 = 2.4339 m, u_crit = 2.2783 m either way, and
// v_Ed,crit = 1.4 850 / 2.2783 = 522.31 kN/m.
TEST(ProgramOpenings, AMirroredEdgeColumnPrintsTheSameUnderDin1045) {
  Test_Temp_Dir dir;
  for (const char* sub : {"capture", "private", "work"}) fs::create_directories(dir / sub);
  const struct {
    const char* position;
    const char* slab;
    const char* opening;
  } cases[] = {
      {" 1  -1.000000e+000  0.000000e+000 ",
       " -9.990000e+002  -2.250000e-001  9.990000e+002  -2.250000e-001  9.990000e+002  "
       "9.990000e+002  -9.990000e+002  9.990000e+002 \n 1.998000e+003  9.992250e+002 ",
       " 2  0.6  -0.1  0.16  0.0 "},
      {" 2  0.000000e+000  -1.000000e+000 ",
       " -2.250000e-001  -9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002  "
       "9.990000e+002  -2.250000e-001  9.990000e+002 \n 9.992250e+002  1.998000e+003 ",
       " 2  -0.1  0.6  0.16  0.0 "},
  };
  std::vector<std::string> printed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    std::string input = Program_Read_File(kExamples + "interior_column_01.INP");
    Replace(&input, "# Norm\n 2 ", "# Norm\n 1 ");
    Replace(&input, " 0  -1.000000e+000  -1.000000e+000 ", c.position);
    Replace(&input,
            " -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002  "
            "9.990000e+002  -9.990000e+002  9.990000e+002 \n 1.998000e+003  1.998000e+003 ",
            c.slab);
    Replace(&input, "# Lochflaechen\n 0 \n", std::string("# Lochflaechen\n 1 \n") + c.opening + "\n");
    dir.Write("work/comp_01.INP", input);
    const Program_Result r =
        Run_Program(Program_Refresh_Of_Comp(dir / "work", dir / "private"), dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string text = Program_Report_Text(dir / "work/comp_01.OLI");
    const std::size_t from = text.find("ΔuLf,crit = ");
    const std::size_t to = text.find(" kN/m", text.find("vEd,crit = VEd,crit/ucrit = "));
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    const std::string lines = text.substr(from, to - from);
    EXPECT_NE(lines.find("ΔuLf,crit = 0.16 m\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("-ΔuLf,crit = 2.28 m\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("vEd,crit = VEd,crit/ucrit = 522.31"), std::string::npos) << lines;
    // The lines from ΔuLf to v_Ed,crit but the one whose formula names the
    // edge's distance (rx or ry).
    std::string kept, line;
    for (std::istringstream in(lines); std::getline(in, line);)
      if (line.rfind("ucrit =", 0) != 0) kept += line + "\n";
    printed.push_back(kept);
  }
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], printed[1]);
}

}  // namespace

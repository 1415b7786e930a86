// A single footing is one footing for both norms, the sketch and the soil:
// the one the person typed. Its overhangs typed on the geometry sheet build
// its outline as typed (an overhang below d is not raised to d), and a
// file's own outline is the footing, whatever overhangs the file names.
// Run as processes; expected values are worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_report.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExample = std::string(TORVA_SOURCE_ROOT) + "/examples/single_footing_01.INP";

// The report as text, without bold and underline marks.
std::string Plain(const std::string& text) {
  std::string plain;
  for (char ch : text)
    if (ch != '*' && ch != '_') plain += ch;
  return plain;
}

std::string Report_Of(Test_Temp_Dir& dir, const std::string& input) {
  return Plain(Program_Report_Text(dir, input));
}

std::string With_Norm(const std::string& input, int norm) {
  return Program_Replaced(input, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
}

// The example footing (column 0.40 x 0.40 m, d = 0.52 m, 1.05 m beyond the
// column all round) with its overhang in x typed as 15 cm on the geometry
// sheet and saved: the footing 0.15 + 0.40 + 0.15 = 0.70 m by 2.50 m, as
// typed, where the sheets wrote 2 d + 0.40 = 1.44 m (the overhang raised to
// d) and the report verified that larger footing.
TEST(ProgramFooting, OverhangTypedBelowDIsTheFootingVerifiedUnderBothNorms) {
  Test_Temp_Dir dir;
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  fs::copy_file(kExample, dir / "work/comp_01.INP");
  dir.Write("script.txt", "sheet 1\nsheet 10\ntype 15\nsheet 60\nsheet 8\nsheet 1\n");
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir / "work";
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"}, {"TORVA_SCRIPT", dir / "script.txt"}};
  const Program_Result r = Run_Program(run, dir / "capture");
  ASSERT_EQ(r.exit_code, 1) << r.err;
  const std::string saved = Program_Read_File(dir / "work/comp_01.INP");
  for (const char* held :
       {"# Stellung\n 0  1.500000e-001  1.050000e+000 ",
        "# Platte\n 2  4 \n -3.500000e-001  -1.250000e+000  3.500000e-001  -1.250000e+000  "
        "3.500000e-001  1.250000e+000  -3.500000e-001  1.250000e+000 \n 7.000000e-001  "
        "2.500000e+000 "})
    EXPECT_NE(saved.find(held), std::string::npos) << held << "\n" << saved;

  // DIN EN 1992-1-1, the search's trials on the footing only: the column's
  // side lies 0.15 m from the footing's side in x, so the trials a <= 0.15 m
  // of the 0.1 d steps (0.052, 0.104 m) are taken and none beyond. At a =
  // 0.104 m: u = 4 0.40 + 2 pi 0.104 = 2.253 m, A = 0.16 + 4 0.40 0.104 +
  // pi 0.104² = 0.3604 m²; the soil under the footing of 0.70 2.50 = 1.75
  // m²: sigma = 1350 / 1.75 + 25 0.60 = 786.43 kN/m², dV = 0.3604 (786.43 -
  // 15) = 278.01 kN, v_Ed = 1.10 (1350 - 278.01) / (2.253 0.52) = 1.006
  // N/mm² (the footing of 1.44 m gave sigma 390.00 kN/m²).
  const std::string ec = Report_Of(dir, saved);
  for (const char* line :
       {"10.4  0.20   2.25   0.360", "1  1350.00   786.43   278.01     0.00  1.10    1.006"})
    EXPECT_NE(ec.find(line), std::string::npos) << line << "\n" << ec;
  for (const char* never : {"15.6  0.30", "kritische Rundschnitt liegt"})
    EXPECT_EQ(ec.find(never), std::string::npos) << never << "\n" << ec;
  // The sketch's chain in x, its texts in the list: 15 | 40 | 15 cm (it
  // drew 52 | 40 | 52).
  const std::string list = Program_Read_File(dir / "work/comp_01.OLI");
  std::size_t at = 0;
  for (const char* text : {"15", "40", "15"}) {
    at = list.find(std::string("\xAE") + text + "\xAF", at);
    ASSERT_NE(at, std::string::npos) << text;
    ++at;
  }

  // DIN 1045-1: a_R = 0.15 m, not d = 0.52 m: the critical perimeter lies
  // outside the footing.
  const std::string din = Report_Of(dir, With_Norm(saved, 1));
  for (const char* line : {"aR = 0.15 < dm = 0.52 m",
                           "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche."})
    EXPECT_NE(din.find(line), std::string::npos) << line << "\n" << din;
}

// A footing file without its outline would leave the overhangs to DIN
// 1045-1 and the sketch and no footing to the Eurocode (no side to test a
// perimeter against, no area for the soil): refused under both norms, the
// file and the old report kept.
TEST(ProgramFooting, FootingWithoutItsOutlineIsRefused) {
  Test_Temp_Dir dir;
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  const std::string example = Program_Read_File(kExample);
  const std::string bare = Program_Replaced(
      example,
      "# Platte\n 2  4 \n -1.250000e+000  -1.250000e+000  1.250000e+000  -1.250000e+000  "
      "1.250000e+000  1.250000e+000  -1.250000e+000  1.250000e+000 \n",
      "# Platte\n 2  0 \n");
  // Without an overhang (-1 in x) none could be built: that is named.
  const std::string no_overhang =
      Program_Replaced(bare, "# Stellung\n 0  1.050000e+000 ", "# Stellung\n 0  -1.000000e+000 ");
  const struct {
    const std::string& file;
    const char* reason;
  } cases[] = {{bare, "Einzelfundament ohne Fundamentumriss"},
               {no_overhang, "Überstand (x-Richtung) fehlt für das Einzelfundament"}};
  for (const auto& c : cases)
    for (const int norm : {2, 1}) {
      SCOPED_TRACE(std::string(c.reason) + " under norm " + std::to_string(norm));
      const std::string input = With_Norm(c.file, norm);
      dir.Write("work/comp_01.INP", input);
      dir.Write("work/comp_01.OLI", "old report\n");
      const Program_Result r =
          Run_Program(Program_Refresh_Of_Comp(dir / "work", dir / "private"), dir / "capture");
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_NE(r.err.find(std::string("comp_01.INP: Abschnitt \"Platte\": ") + c.reason),
                std::string::npos)
          << r.err;
      EXPECT_EQ(dir.Read("work/comp_01.INP"), input);
      EXPECT_EQ(dir.Read("work/comp_01.OLI"), "old report\n");
    }
}

}  // namespace

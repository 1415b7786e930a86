// A single footing is one footing for both norms, the sketch and the soil:
// the one the person typed. Its overhangs typed on the geometry sheet build
// its outline as typed (an overhang below d is not raised to d), and a
// file's own outline is the footing, whatever overhangs the file names. The
// Eurocode's perimeter search runs up to the footing's edge. Run as
// processes; expected values are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
  // side lies 0.15 m from the footing's side in x, and the search runs up
  // to that side, a = 15.0 cm (see EurocodeSearchRunsUpToTheFootingsEdge),
  // not beyond (15.6 cm = 0.3 d); it stopped at 10.4 cm = 0.2 d, the last
  // coarse distance on the footing. The soil under the footing of 0.70 2.50
  // = 1.75 m²: sigma = 1350 / 1.75 + 25 0.60 = 786.43 kN/m² (the footing of
  // 1.44 m gave 390.00 kN/m²).
  const std::string ec = Report_Of(dir, saved);
  for (const char* line :
       {"15.0  0.29   2.54   0.471", "1  1350.00   786.43   363.11     0.00  1.10    0.821"})
    EXPECT_NE(ec.find(line), std::string::npos) << line << "\n" << ec;
  for (const char* never : {"10.4  0.20", "15.6  0.30", "kritische Rundschnitt liegt"})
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

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, " %.6e ", v);
  return text;
}

// The example footing with a square column c (m), the footing over_x and
// over_y beyond it (its outline and its overhangs), depth d (slab d +
// 0.08 m) and the one load case V_Ed (kN).
std::string Column_Footing(double c, double over_x, double over_y, double d, double v_ed) {
  std::string text = Program_Read_File(kExample);
  std::string column = "# Stuetze\n 0  4 ";
  for (double v :
       {-c / 2, -c / 2, c / 2, -c / 2, c / 2, c / 2, -c / 2, c / 2, 0.0, 0.0, c, c, c * c})
    column += Number(v);
  const std::size_t at = text.find("# Stuetze\n"), end = text.find("# Stellung\n");
  text.replace(at, end - at, column + "\n");
  text = Program_Replaced(text, "# Stellung\n 0  1.050000e+000  1.050000e+000 ",
                          "# Stellung\n 0 " + Number(over_x) + Number(over_y));
  const double fx = c / 2 + over_x, fy = c / 2 + over_y;
  std::string slab = "# Platte\n 2  4 \n";
  for (double v : {-fx, -fy, fx, -fy, fx, fy, -fx, fy}) slab += Number(v);
  slab += "\n";
  for (double v : {2 * fx, 2 * fy, d + 0.08, d, d, d}) slab += Number(v);
  const std::size_t p = text.find("# Platte\n"), q = text.find("# beta\n");
  text.replace(p, q - p, slab + "\n");
  const std::size_t l = text.find("# Belastung\n"), m = text.find(" 1.500000e+001  1 ");
  return text.replace(
      l, m - l, "# Belastung\n 1 \n 1  G+Q " + Number(v_ed) + " 0.0  0.0  0.0  0.0  0.0  0 \n");
}

// DIN EN 1992-1-1 on single footings whose side lies within 2d of the
// column: the utilisation of a footing (v_Rd,c = v_min 2d/a here) grows with
// a up to the footing's side, where the search before stopped at the last
// of its distances on the footing.
//
// The example footing typed 0.15 m beyond the column in x (footing 0.70 x
// 2.50 m, column 0.40 m, d = 0.52 m, 1350 kN), each case at the side, a =
// 15.0 cm = 0.29 d (the search takes 0.150001 m, the largest perimeter that
// the test against the footing's outline holds on it: a point within 0.001
// mm of a side counts as on it): u = 4 0.40 + 2 pi 0.15 = 2.542 m, A = 0.40² +
// 4 0.40 0.15 + pi 0.15² = 0.4707 m²; sigma = 1350 / 1.75 + 25 0.60 = 786.43
// kN/m², dV = A (sigma - 15) = 0.4707 771.43 = 363.10 kN (363.11 kN at
// 0.150001 m); v_Ed = 1.10 (1350 - 363.10) / (2.542 0.52) = 0.821 N/mm²
// against v_Rd,c = v_min 2d/a = 0.0525/1.5 1.62^1.5 25^0.5 2 52/15 = 2.502
// N/mm²: 0.328, 17.7 % more than the 1.006 / 3.609 = 0.279 at the 10.4 cm
// the search took before. That the utilisation at the side is the largest on
// the footing, to within 0.5 % of a scan in 1 mm steps, holds
// footing_search_test (SearchFindsTheLargestUtilisationUpToTheFootingsEdge)
// for these footings. The columns 0.25 m at d = 0.45 m, 1.00 m beyond in y:
// with the side 0.150 and 0.179 m away the case is at the side; 0.224 m away
// the largest utilisation lies inside (21.3 cm), never at the coarse 18.0 cm
// the search took before. A side nearer than 0.1 d is checked there too.
TEST(ProgramFooting, EurocodeSearchRunsUpToTheFootingsEdge) {
  Test_Temp_Dir dir;
  const std::string example = Program_Read_File(kExample);
  const std::string typed = Program_Replaced(
      Program_Replaced(example,
                       "# Platte\n 2  4 \n -1.250000e+000  -1.250000e+000  1.250000e+000  "
                       "-1.250000e+000  1.250000e+000  1.250000e+000  -1.250000e+000  "
                       "1.250000e+000 \n 2.500000e+000 ",
                       "# Platte\n 2  4 \n -3.500000e-001  -1.250000e+000  3.500000e-001  "
                       "-1.250000e+000  3.500000e-001  1.250000e+000  -3.500000e-001  "
                       "1.250000e+000 \n 7.000000e-001 "),
      "# Stellung\n 0  1.050000e+000  1.050000e+000 ",
      "# Stellung\n 0  1.500000e-001  1.050000e+000 ");
  const std::string ec = Report_Of(dir, typed);
  for (const char* line : {"1   15.0  0.29   2.54   0.471", "2   15.0  0.29   2.54   0.471",
                           "1  1350.00   786.43   363.11     0.00  1.10    0.821",
                           "vmin·2·52/15 = 0.0525/1.5·1.62^(3/2)·25^(0.5)·2·52/15 = 2.502 N/mm²",
                           "0.821 N/mm² < 2.502 N/mm² → keine zusätzliche Bewehrung erforderlich"})
    EXPECT_NE(ec.find(line), std::string::npos) << line << "\n" << ec;
  for (const char* never : {"10.4  0.20", "1.006", "kritische Rundschnitt liegt"})
    EXPECT_EQ(ec.find(never), std::string::npos) << never << "\n" << ec;

  const struct {
    double column, over_x, over_y, d, v_ed;
    const char* row;    // the case's row of the perimeter's table
    const char* never;  // what the search before printed
  } columns[] = {
      {0.25, 0.150, 1.00, 0.45, 900.0, "1   15.0  0.33", "1   13.5  0.30"},
      {0.25, 0.179, 1.00, 0.45, 900.0, "1   17.9  0.40", "1   13.5  0.30"},
      {0.25, 0.224, 1.00, 0.45, 900.0, "1   21.3  0.47", "1   18.0  0.40"},
      // The side 0.03 m = 0.06 d away, nearer than the least coarse distance
      // 0.1 d: the search looks below it (down to 0.005 d) and checks the
      // perimeter at the side, where none was checked before.
      {0.40, 0.030, 1.05, 0.52, 1350.0, "1    3.0  0.06",
       "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche"},
  };
  for (const auto& c : columns) {
    SCOPED_TRACE(c.over_x);
    const std::string text =
        Report_Of(dir, Column_Footing(c.column, c.over_x, c.over_y, c.d, c.v_ed));
    EXPECT_NE(text.find(c.row), std::string::npos) << c.row << "\n" << text;
    EXPECT_EQ(text.find(c.never), std::string::npos) << c.never << "\n" << text;
  }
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

// The example's footing record with the outline given (counter-clockwise;
// the extents on the next line are the file's note of it, not read).
std::string With_Footing(const std::string& input, const std::vector<std::pair<double, double>>& f) {
  const std::string head = "# Platte\n 2  4 \n";
  const std::size_t from = input.find(head);
  const std::size_t to = input.find("\n", from + head.size());
  std::string record = "# Platte\n 2  " + std::to_string(f.size()) + " \n";
  for (const auto& [x, y] : f) {
    char pair[64];
    std::snprintf(pair, sizeof pair, " %.6e  %.6e ", x, y);
    record += pair;
  }
  return input.substr(0, from) + record + input.substr(to);
}

// Footings under DIN 1045-1 whose overhang lies between d and 1.5 d: the
// check stands at a_crit,red = min(a_R / 2, d), wholly on the footing; u_crit
// at 1.5 d only gives kappa = u_crit / u_crit,red and is cut at nothing (they
// were refused as if the slab's outline cut it apart). The example (column
// 0.40 m, d = 0.52 m, 1350 kN, beta 1.00) made square with the overhang e
// all round: a = min(e / 2, 0.52), u_crit,red = 2 (0.80 + pi a), A_crit =
// 0.16 + 1.6 a + pi a², sigma = 1350 / (0.40 + 2 e)², the share of A_crit on
// the footing below 0.4 (kappa 1.0):
//   e = 0.55: a 0.275, u 3.328 m, A 0.8376 m², sigma 600.00: (1350 - 502.56)
//             / 3.328 = 254.65 kN/m
//   e = 0.65: a 0.325, u 3.642 m, A 1.0118 m², sigma 467.13: 240.89 kN/m
//   e = 0.75: a 0.375, u 3.956 m, A 1.2018 m², sigma 373.96: (1350 - 449.42)
//             / 3.956 = 227.64 kN/m
// An overhang below d leaves the critical perimeter outside the footing
// (e = 0.30 <= 1.0 d); the Eurocode verifies them all by its search.
TEST(ProgramFooting, AnOverhangBetweenDAndOneAndAHalfDIsVerifiedUnderBothNorms) {
  Test_Temp_Dir dir;
  const std::string example = Program_Read_File(kExample);
  const struct {
    double e;
    const char* din;
  } cases[] = {{0.30, "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche."},
               {0.55, "vEd,crit = VEd,crit/ucrit,red = 254.65 kN/m"},
               {0.65, "vEd,crit = VEd,crit/ucrit,red = 240.89 kN/m"},
               {0.75, "vEd,crit = VEd,crit/ucrit,red = 227.64 kN/m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.e);
    const double h = 0.20 + c.e;
    char position[80];
    std::snprintf(position, sizeof position, "# Stellung\n 0  %.6e  %.6e ", c.e, c.e);
    const std::string input =
        Program_Replaced(With_Footing(example, {{-h, -h}, {h, -h}, {h, h}, {-h, h}}),
                         "# Stellung\n 0  1.050000e+000  1.050000e+000 ", position);
    const std::string din = Report_Of(dir, With_Norm(input, 1));
    EXPECT_NE(din.find(c.din), std::string::npos) << din;
    EXPECT_EQ(din.find("Plattenumriss"), std::string::npos) << din;
    // a_R from the outline's points is the overhang typed: 0.5 a_R = 0.325
    // prints 0.33 (0.85 - 0.20 taken as it falls printed 0.32).
    if (c.e == 0.65) {
      EXPECT_NE(din.find("acrit,red = min{0.5 aR, dm} = 0.33 m"), std::string::npos) << din;
    }
    const std::string ec = Report_Of(dir, input);
    EXPECT_NE(ec.find("Durchstanzwiderstand im kritischen Rundschnitt"), std::string::npos) << ec;
    EXPECT_EQ(ec.find("kritische Rundschnitt liegt"), std::string::npos) << ec;
  }
}

// A notch of a footing is cut from its perimeters, never read as its side:
// the example (2.50 x 2.50 m, 4500 kN) with the quadrant beyond (c, c) cut
// away. DIN 1045-1 took a_R to the notch's corner and found no check needed
// ("außerhalb der Fundamentfläche"); a_R is 1.05 m to the footing's own
// sides, a = min(0.525, 0.52) = 0.52 m, and the part of u_crit,red in the
// notch is left out: the quarter arc of radius 0.52 about the column's
// corner (0.20, 0.20) lies in the notch where both cos and sin exceed 0.3 /
// 0.52 = 0.577, between 35.2 and 54.8 degrees for c = 0.50 (0.52 0.3410 =
// 0.177 m), wholly for c = 0.20 (pi / 2 0.52 = 0.817 m): u = 2 (0.80 + 0.52
// pi) = 4.867 m less those, 4.69 and 4.05 m. The Eurocode cuts its trials
// at the notch too.
TEST(ProgramFooting, ANotchedFootingIsCutAtItsNotchUnderBothNorms) {
  Test_Temp_Dir dir;
  const std::string example = Program_Replaced(Program_Read_File(kExample),
                                               "1.350000e+003", "4.500000e+003");
  const struct {
    double c;
    const char* u;
  } cases[] = {{0.50, "ucrit,red = 2·(cx+cy+π·acrit,red)-ΔuPl,crit,red = 4.69 m"},
               {0.20, "ucrit,red = 2·(cx+cy+π·acrit,red)-ΔuPl,crit,red = 4.05 m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    const std::string input = With_Footing(
        example, {{-1.25, -1.25}, {1.25, -1.25}, {1.25, c.c}, {c.c, c.c}, {c.c, 1.25}, {-1.25, 1.25}});
    const std::string din = Report_Of(dir, With_Norm(input, 1));
    for (const char* line : {"aR = 1.05 < 3.0·dm = 1.56 m", c.u})
      EXPECT_NE(din.find(line), std::string::npos) << line << "\n" << din;
    EXPECT_EQ(din.find("außerhalb der Fundamentfläche."), std::string::npos) << din;
    const std::string ec = Report_Of(dir, input);
    EXPECT_NE(ec.find("Durchstanzwiderstand im kritischen Rundschnitt"), std::string::npos) << ec;
    EXPECT_EQ(ec.find("kritische Rundschnitt liegt"), std::string::npos) << ec;
  }
}

// Two notches at opposite corners (beyond (c, c) and (-c, -c)) of the 2.50 m
// footing round its 40 cm column: a cut follows one notch, so where the
// perimeters reach both, neither norm checks (nor reads the second notch as
// the footing's edge). The Eurocode's search reaches 2 d = 1.04 m from the
// column: the notch corner (0.90, 0.90) lies 0.7 sqrt 2 = 0.99 m from the
// column's corner, within it; (1.00, 1.00) lies 1.13 m off, beyond it, and
// that footing is checked. Its larger depths reach the notches: the remedy
// says so rather than that they do not suffice.
TEST(ProgramFooting, AFootingWhosePerimetersRunIntoTwoNotchesIsNotChecked) {
  Test_Temp_Dir dir;
  const std::string example = Program_Replaced(Program_Read_File(kExample),
                                               "1.350000e+003", "4.500000e+003");
  const auto two_notches = [&](double c) {
    const double r = c < 0.5 ? 1.25 : 2.5;
    return With_Footing(example, {{-r, -c}, {-c, -c}, {-c, -r}, {r, -r}, {r, c}, {c, c}, {c, r},
                                  {-r, r}});
  };
  const char* refused = "läuft in mehrere einspringende Ecken des Plattenumrisses";
  for (double c : {0.2, 0.5, 0.9}) {
    SCOPED_TRACE(c);
    const std::string ec = Report_Of(dir, two_notches(c));
    EXPECT_NE(ec.find(refused), std::string::npos) << ec;
    EXPECT_EQ(ec.find("Nachweis entfällt"), std::string::npos) << ec;
  }
  for (double c : {0.2, 0.5}) {
    SCOPED_TRACE(c);
    const std::string din = Report_Of(dir, With_Norm(two_notches(c), 1));
    EXPECT_NE(din.find(refused), std::string::npos) << din;
  }
  const std::string far = Report_Of(dir, two_notches(1.0));
  EXPECT_EQ(far.find(refused), std::string::npos) << far;
  EXPECT_NE(far.find("Durchstanzwiderstand im kritischen Rundschnitt"), std::string::npos) << far;
  EXPECT_NE(far.find("Eine größere mittl. statische Nutzhöhe ist hier nicht nachweisbar: "
                     "mit dm = 57 cm kein Durchstanznachweis möglich."),
            std::string::npos)
      << far;
}

// The notch's beta formula as the report prints it, its terms recomputed:
// its beta lies within what the printed terms give, each taken anywhere in
// the range its last digit rounds, and its u is u_crit,red as printed in
// u_line ("... = 4.57 m").
void Expect_Notch_Beta_Recomputes(const std::string& report, const std::string& u_line) {
  const std::size_t at = report.find("  = 1 + ((");
  ASSERT_NE(at, std::string::npos) << report;
  const std::string line = report.substr(at, report.find('\n', at) - at);
  double k_x, e_y, u_1, w_x, k_y, e_x, u_2, w_y, beta;
  ASSERT_EQ(
      std::sscanf(line.c_str(), "  = 1 + ((%lf·%lf·%lf/%lf)² + (%lf·%lf·%lf/%lf)²)^(0.5) = %lf",
                  &k_x, &e_y, &u_1, &w_x, &k_y, &e_x, &u_2, &w_y, &beta),
      9)
      << line;
  double u_crit_red = 0.0;
  const std::size_t eq = u_line.rfind("= ");
  ASSERT_EQ(std::sscanf(u_line.c_str() + eq, "= %lf m", &u_crit_red), 1) << u_line;
  EXPECT_EQ(u_1, u_crit_red) << line;
  EXPECT_EQ(u_2, u_crit_red) << line;
  // Each term moved by half its last printed digit (s = -1 down, +1 up), so
  // that beta is the least or the greatest the printed terms allow.
  const auto Beta = [&](double s) {
    const auto At = [s](double v, double half) { return std::max(v + s * half, 0.0); };
    const double tx = At(k_x, 0.005) * At(e_y, 0.0005) * At(u_1, 0.005) / At(w_x, -0.00005);
    const double ty = At(k_y, 0.005) * At(e_x, 0.0005) * At(u_2, 0.005) / At(w_y, -0.00005);
    return 1.0 + std::hypot(tx, ty);
  };
  EXPECT_LE(Beta(-1.0), beta + 0.005) << line;
  EXPECT_GE(Beta(1.0), beta - 0.005) << line;
}

// Slots in the example footing (2.50 x 2.50 m, 40 cm column, d = 0.52 m,
// 2000 kN): a slot's bottom faces the column, yet the footing's edge is its
// own outer side alone. a_R = 1.05 m < 3 d = 1.56 m, a_crit,red = min(0.525,
// 0.52) = 0.52 m, u = 2 (0.80 + 0.52 pi) = 4.867 m less the part in the slot
// (the straight piece at x = 0.72 runs y -0.20 ... 0.20, the arcs about the
// column's corners (0.20, +-0.20) beyond it):
// - before the column, 30 cm wide (y +-0.15) to x = 0.60: 0.30 m, u 4.567 m
//   (the plain footing's A_crit,red 0.16 + 1.6 0.52 + 0.52² pi = 1.8415 m²
//   less 0.12 0.30: 1.8055 m²);
// - before it, 60 cm wide (y +-0.30) to x = 0.60: the straight 0.40 m and
//   on each arc up to t = asin(0.10 / 0.52) = 0.19351 rad, 0.10063 m: u 4.266
//   m (A_crit,red less 0.12 0.40 and twice the int. of sqrt(0.52² - s²) - 0.4
//   over s 0 ... 0.10, 0.01168: 1.7701 m²);
// - before it, 30 cm wide to x = 1.00, beyond the perimeter: u 4.867 m
//   (the slot's bottom read as the edge gave a_R 0.80, a 0.40 m);
// - beside it, x 0.30 ... 0.60 from the +y side to y = 0.60: the arc about
//   (0.20, 0.20) where y > 0.60 and x > 0.30, between 50.28 and 78.91 degrees
//   (asin(0.4 / 0.52), acos(0.1 / 0.52)), 0.52 0.49967 = 0.2598 m: u 4.607 m;
// - beside it, x 0.30 ... 1.00 to y = 0.90: beyond the perimeter, u 4.867 m.
// The Eurocode's search reaches 2 d = 1.04 m: it refuses where both of a
// slot's corners lie within that of the column (all but the last, whose
// corner (1.00, 0.90) lies 1.063 m from the column's corner), and checks
// the last, cut at its slot.
// Where a slot cuts u_crit,red, DIN 1045-1 raises beta (the mode's 1.00) to
// that of the cut perimeter's centroid shift, 1 + k e_x u / W_1,y before the
// column (e_y = 0, k = 0.60), e_x u the first moment of the part in the slot
// and W_1,y the integral of |x - x_c| over the counted parts:
// - 30 cm: e_x u = 0.30 0.72 = 0.216, x_c = -0.216 / 4.567 = -0.0473 m;
//   W_1,y: the sides y = +-0.72, 2 (0.1527² + 0.2473²) / 2 = 0.0845, x =
//   -0.72 0.4 0.6727 = 0.2691, x = 0.72 0.1 0.7673 = 0.0767, the arcs on +x
//   2 (0.52 0.2473 pi/2 + 0.52²) = 0.9448, on -x 2 (0.52 0.1527 pi/2 +
//   0.52²) = 0.7903: 2.1653 m²; beta = 1 + 0.6 0.216 / 2.1653 = 1.0599,
//   V_Ed,cal = 1.0599 (2000 - 1.8055 2000 / 6.055) = 1487.65 kN, v_Ed =
//   1487.65 / 4.567 = 325.72 kN/m;
// - 60 cm: e_x u = 0.40 0.72 + 2 0.52 (0.2 t + 0.52 sin t) = 0.4323, x_c =
//   -0.1013 m; W_1,y: 0.0987² + 0.3013² = 0.1005, 0.4 0.6187 = 0.2475, the
//   arcs on +x from t 2 (0.52 0.3013 (pi/2 - t) + 0.52² (1 - sin t)) =
//   0.8684, on -x 2 (0.52 0.0987 pi/2 + 0.52²) = 0.7020: 1.9184 m²; beta =
//   1 + 0.6 0.4323 / 1.9184 = 1.1352, V_Ed,cal = 1.1352 (2000 - 1.7701 2000
//   / 5.86) = 1584.57 kN, v_Ed = 1584.57 / 4.266 = 371.44 kN/m;
// - beside the column both e count; the formula's printed values recompute
//   its beta (within their rounding).
// The formula takes u_crit,red, whose perimeter gives the shift and W_1.
TEST(ProgramFooting, ASlotIsCutFromThePerimetersNeverReadAsTheFootingsEdge) {
  Test_Temp_Dir dir;
  const std::string example =
      Program_Replaced(Program_Read_File(kExample), "1.350000e+003", "2.000000e+003");
  using Outline = std::vector<std::pair<double, double>>;
  // A slot from the +x side to x = bottom, y -w/2 ... w/2.
  const auto before = [](double w, double bottom) {
    return Outline{{-1.25, -1.25}, {1.25, -1.25}, {1.25, -w / 2},  {bottom, -w / 2},
                   {bottom, w / 2}, {1.25, w / 2},  {1.25, 1.25},   {-1.25, 1.25}};
  };
  // A slot from the +y side to y = bottom, x from x0 to x1.
  const auto beside = [](double x0, double x1, double bottom) {
    return Outline{{-1.25, -1.25}, {1.25, -1.25}, {1.25, 1.25}, {x1, 1.25},
                   {x1, bottom},   {x0, bottom},  {x0, 1.25},   {-1.25, 1.25}};
  };
  const char* refused = "läuft in mehrere einspringende Ecken des Plattenumrisses";
  const struct {
    const char* what;
    Outline outline;
    const char* u;
    const char* beta;              // raised by the notch; null: the mode's 1.00 stays
    std::vector<const char*> din;  // further lines of the DIN report
    bool ec_refused;
  } cases[] = {
      {"before, 30 cm to 0.60",
       before(0.30, 0.60),
       "ucrit,red = 2·(cx+cy+π·acrit,red)-ΔuPl,crit,red = 4.57 m",
       "1.06",
       {"Δx = -4.7 cm", "W1,y = 2.1653 m², kx = ky = 0.60",
        "ex = -Δx = 0.047 m, ey = -Δy = 0.000 m",
        "VEd,cal = β·(VEd - κred·Acrit,red·σm) = 1487.65 kN",
        "vEd,crit = VEd,crit/ucrit,red = 325.72 kN/m"},
       true},
      {"before, 60 cm to 0.60",
       before(0.60, 0.60),
       "ucrit,red = 2·(cx+cy+π·acrit,red)-ΔuPl,crit,red = 4.27 m",
       "1.14",
       {"Δx = -10.1 cm, Δy = 0.0 cm", "W1,y = 1.9184 m², kx = ky = 0.60", "Acrit,red = 1.7701 m²",
        "k - Erhöhungsfaktor der Querkrafttragfähigkeit des gedrungenen Fundaments",
        "VEd,cal = β·(VEd - κred·Acrit,red·σm) = 1584.57 kN",
        "vEd,crit = VEd,crit/ucrit,red = 371.44 kN/m"},
       true},
      {"before, 30 cm to 1.00",
       before(0.30, 1.00),
       "ucrit,red = 2·(cx+cy+π·acrit,red) = 4.87 m",
       nullptr,
       {},
       true},
      {"beside, to 0.60",
       beside(0.30, 0.60, 0.60),
       "ucrit,red = 2·(cx+cy+π·acrit,red)-ΔuPl,crit,red = 4.61 m",
       "1.06",
       {},
       true},
      {"beside, to 0.90",
       beside(0.30, 1.00, 0.90),
       "ucrit,red = 2·(cx+cy+π·acrit,red) = 4.87 m",
       nullptr,
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string input = With_Footing(example, c.outline);
    const std::string din = Report_Of(dir, With_Norm(input, 1));
    for (const char* line : {"aR = 1.05 < 3.0·dm = 1.56 m", "acrit,red = min{0.5 aR, dm} = 0.52 m", c.u})
      EXPECT_NE(din.find(line), std::string::npos) << line << "\n" << din;
    EXPECT_EQ(din.find("entfallen"), std::string::npos) << din;
    for (const char* line : c.din)
      EXPECT_NE(din.find(line), std::string::npos) << line << "\n" << din;
    if (!c.beta) {
      EXPECT_EQ(din.find("einspringende"), std::string::npos) << din;
    } else {
      for (const std::string& line :
           {"→ β = " + std::string(c.beta) + " (einspringende Ecke)",
            std::string("β = 1 + ((kx·ey·ucrit,red/W1,x)² + (ky·ex·ucrit,red/W1,y)²)^(0.5)\n"),
            "→ β aus der Exzentrizität des Rundschnitts = " + std::string(c.beta) + " > 1.00"})
        EXPECT_NE(din.find(line), std::string::npos) << line << "\n" << din;
      Expect_Notch_Beta_Recomputes(din, c.u);
    }
    const std::string ec = Report_Of(dir, input);
    EXPECT_EQ(ec.find(refused) != std::string::npos, c.ec_refused) << ec;
    EXPECT_EQ(ec.find("kritische Rundschnitt liegt"), std::string::npos) << ec;
    if (!c.ec_refused) {
      EXPECT_NE(ec.find("Durchstanzwiderstand im kritischen Rundschnitt"), std::string::npos)
          << ec;
    }
  }
}

}  // namespace

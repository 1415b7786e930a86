// A wall on a single footing, run as a process under both norms: its
// perimeters (the critical one, the trials of the search, the outer one)
// are tested against the footing with the distances of its loaded area from
// the footing's sides, and a perimeter that leaves the footing is never
// verified. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/test_temp_dir.h"
#include "program_report.h"
#include "program_runner.h"

namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, " %.6e ", v);
  return text;
}

// The text from `from` up to (not including) `to` replaced by `by`.
std::string Replaced_Block(std::string text, const std::string& from, const std::string& to,
                           const std::string& by) {
  const std::size_t at = text.find(from), end = text.find(to, at);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_NE(end, std::string::npos) << to;
  if (at == std::string::npos || end == std::string::npos) return text;
  return text.replace(at, end - at, by);
}

struct Wall {
  int norm = 2;                         // 2 DIN EN 1992-1-1, 1 DIN 1045-1
  int kind = 2;                         // 2 wall end, 3 wall corner, 0 a column b x t
  double b = 1.00;                      // piece length (wall end), b of a wall corner, m
  double t = 0.30;                      // thickness (h), m
  double d = 0.52;                      // mean effective depth, m
  double over_x = 1.05, over_y = 1.05;  // the footing beyond the piece, m
  double typed_x = -1.0;                // the file's overhang in x where it differs from over_x
  double v_ed = 1350.0;                 // kN, the one load case
  bool search = true;                   // false: the perimeter at 1.0 d
};

// The example footing under the wall: the footing (b + 2 over_x) x (t + 2
// over_y) about the piece's middle at the origin, as its own outline and
// as the overhangs, slab h = d + 0.08.
std::string Footing_Wall(const Wall& w) {
  const std::string root = std::string(TORVA_SOURCE_ROOT) + "/examples/";
  std::string text = Program_Read_File(root + "single_footing_01.INP");
  text = Program_Replaced(text, "# Norm\n 2 ", "# Norm\n " + std::to_string(w.norm) + " ");
  std::string column = "# Stuetze\n " + std::to_string(w.kind) + "  4 ";
  for (double v : {-w.b / 2, -w.t / 2, w.b / 2, -w.t / 2, w.b / 2, w.t / 2, -w.b / 2, w.t / 2, 0.0,
                   0.0, w.b, w.t, w.b * w.t})
    column += Number(v);
  text = Replaced_Block(text, "# Stuetze\n", "# Stellung\n", column + "\n");
  const int position = w.kind == 2 || w.kind == 3 ? w.kind : 0;
  text = Program_Replaced(text, "# Stellung\n 0  1.050000e+000  1.050000e+000 ",
                          "# Stellung\n " + std::to_string(position) +
                              Number(w.typed_x >= 0.0 ? w.typed_x : w.over_x) + Number(w.over_y));
  const double fx = w.b / 2 + w.over_x, fy = w.t / 2 + w.over_y;
  std::string slab = "# Platte\n 2  4 \n";
  for (double v : {-fx, -fy, fx, -fy, fx, fy, -fx, fy}) slab += Number(v);
  slab += "\n";
  for (double v : {2 * fx, 2 * fy, w.d + 0.08, w.d, w.d, w.d}) slab += Number(v);
  text = Replaced_Block(text, "# Platte\n", "# beta\n", slab + "\n");
  if (!w.search) text = Program_Replaced(text, "# Spez. Parameter\n 1 ", "# Spez. Parameter\n 0 ");
  return Replaced_Block(
      text, "# Belastung\n", " 1.500000e+001  1 ",
      "# Belastung\n 1 \n 1  G+Q " + Number(w.v_ed) + " 0.0  0.0  0.0  0.0  0.0  0 \n");
}

// The report as text, without bold and underline marks.
std::string Report_Text(Test_Temp_Dir& dir, const std::string& input) {
  std::string text;
  for (char ch : Program_Report_Text(dir, input))
    if (ch != '*' && ch != '_') text += ch;
  return text;
}

// A wall's report and the lines it holds and never holds.
struct Report_Case {
  const char* what;
  Wall wall;
  std::vector<std::string> lines;  // of the report, worked out by hand
  std::vector<std::string> never;
};

void Expect_Report(Test_Temp_Dir& dir, const Report_Case& c) {
  SCOPED_TRACE(c.what);
  const std::string text = Report_Text(dir, Footing_Wall(c.wall));
  for (const std::string& line : c.lines)
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  for (const std::string& line : c.never)
    EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(ProgramFootingWall, PerimetersAreTakenOnlyWhereTheyStayOnTheFooting) {
  Test_Temp_Dir dir;
  // The wall end t = 0.25 m of a piece 1.20 m long, d = 0.45 m, on a footing
  // 1.50 x 2.25 m (0.15 m beyond the piece's ends), V_Ed = 450 kN.
  Wall end_near;
  end_near.b = 1.20;
  end_near.t = 0.25;
  end_near.d = 0.45;
  end_near.over_x = 0.15;
  end_near.over_y = 1.00;
  end_near.v_ed = 450.0;
  Wall end_fixed = end_near;
  end_fixed.search = false;
  Wall end_near_din = end_near;
  end_near_din.norm = 1;
  // The same footing outline in a file that names the overhang 0.80 m in x.
  Wall end_typed_apart = end_near;
  end_typed_apart.typed_x = 0.80;
  Wall end_typed_apart_din = end_typed_apart;
  end_typed_apart_din.norm = 1;
  // The wall corner 1.00 x 0.30 m, d = 0.52 m, on the footing 1.05 m beyond
  // it, V_Ed = 1350 kN; and with 0.70 m beyond it in y.
  Wall corner;
  corner.kind = 3;
  Wall corner_narrow = corner;
  corner_narrow.over_y = 0.70;
  Wall corner_narrow_din = corner_narrow;
  corner_narrow_din.norm = 1;

  const Report_Case cases[] = {
      // a1 = min(2 0.25, 6 0.45 - min(3 0.45, 0.25))/2 = 0.25 m at x = 0.35 .. 0.60, 0.15 m
      // from the footing's side: the search's trials beyond 0.15 m leave the footing (44.1 cm
      // was taken). On it the utilisation grows up to the side, a = 15.0 cm (6.2 % above that
      // at 13.5 cm = 0.3 d, the last coarse distance on it, taken before): u = 2 0.25 + 0.25 +
      // pi 0.15 = 1.221 m, A = 0.25 0.25 + 0.75 0.15 + pi/2 0.15² = 0.2103 m²; the soil under
      // the load at the footing's centre is uniform: dV = 450 0.2103 / (1.50 2.25) = 28.05 kN,
      // v_Ed = 1.35 (450 - 28.05) / (1.221 0.45) = 1.037 N/mm² against v_min 2d/a = 0.0525/1.5
      // 1.667^1.5 25^0.5 90/15 = 2.259 N/mm² (1.084 N/mm² against 2.51 N/mm² at 13.5 cm).
      {"wall end 0.15 m from the footing's side",
       end_near,
       {"15.0  0.33   1.22   0.210", "450.00   146.58    28.05  1.35    1.037",
        "1.037 N/mm² < 2.259 N/mm² → keine zusätzliche Bewehrung erforderlich"},
       {"kritische Rundschnitt liegt", "13.5  0.30"}},
      // At 1.0 d = 0.45 m it reaches 0.30 m beyond that side.
      {"the same at 1.0 d",
       end_fixed,
       {"Der kritische Rundschnitt liegt teilweise außerhalb der Fundamentfläche → Nachweis "
        "entfällt.",
        "in diesen Bereichen gesondert nachzuweisen."},
       {"vEd,crit"}},
      // a_R = 0.15 m (the overhang as the outline holds it, not raised to d) <= 1.0 d.
      {"the same after DIN 1045-1",
       end_near_din,
       {"aR = 0.15 < dm = 0.45 m", "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche.",
        "kein Durchstanznachweis erforderlich."},
       {"vEd ="}},
      // The file's outline is the footing under both norms, whatever overhang it names: the
      // figures of the first case, and DIN's a_R = 0.15 m (0.80 m was taken: its perimeter at
      // 1.5 d = 0.675 m was verified on a footing 2.80 m long).
      {"an overhang named apart from the outline",
       end_typed_apart,
       {"15.0  0.33   1.22   0.210", "450.00   146.58    28.05  1.35    1.037"},
       {"kritische Rundschnitt liegt"}},
      {"the same after DIN 1045-1",
       end_typed_apart_din,
       {"aR = 0.15 < dm = 0.45 m",
        "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche."},
       {"vEd ="}},
      // The square 1.5 0.52 = 0.78 m about the origin lies 0.15 + 1.05 - 0.39 = 0.81 m from
      // the footing's side in y (87.9 cm was taken, 7 cm beyond it): the perimeter at that side,
      // a = 0.81 m = 1.56 d, governs (1.5 d = 0.78 m, the last coarse distance on the footing,
      // was taken: 0.772 N/mm², a utilisation 0.5 % below): u = 2 0.78 + pi/2 0.81 = 2.832 m, A =
      // 0.78² + 2 0.78 0.81 + pi/4 0.81² = 2.387 m², dV = 1350 2.387 / (3.10 2.40) = 433.18 kN,
      // v_Ed = 1.2 (1350 - 433.18) / (2.832 0.52) = 0.747 N/mm².
      {"wall corner",
       corner,
       {"81.0  1.56   2.83   2.387", "1350.00   196.45   433.18  1.20    0.747"},
       {"kritische Rundschnitt liegt", "78.0  1.50"}},
      // 0.15 + 0.70 - 0.39 = 0.46 m: the perimeter at that side is the largest on the footing
      // (0.8 d = 0.416 m was taken): u = 1.56 + pi/2 0.46 = 2.283 m, A = 0.6084 + 1.56 0.46 +
      // pi/4 0.46² = 1.492 m².
      {"wall corner 0.70 m beyond in y",
       corner_narrow,
       {"46.0  0.88   2.28   1.492"},
       {"41.6  0.80"}},
      // DIN's square 1.4 0.52 = 0.728 m lies 0.15 + 0.70 - 0.364 = 0.486 m from that side
      // (the overhang 0.70 m was taken), not more than d: its perimeter leaves the footing.
      {"the same after DIN 1045-1",
       corner_narrow_din,
       {"aR = 0.49 < dm = 0.52 m",
        "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche."},
       {"vEd ="}},
  };
  for (const Report_Case& c : cases) Expect_Report(dir, c);
}

// The wall end 1.00 x 0.30 m on the footing the sheets build 1.05 m beyond
// it (d = 0.52 m) under V_Ed = 1500 kN: its critical perimeter stays on the
// footing (a = 0.676 - 12 0.0026 = 0.6448 m of the search, u = 0.90 + pi a
// = 2.926 m, A = 0.09 + 0.90 a + pi/2 a² = 1.323 m², dV = 1500 1.323 / 7.44
// = 266.82 kN, v_Ed = 1.35 (1500 - 266.82) / (2.926 0.52) = 1.094 N/mm²) and
// asks for stirrups. Rows at 0.3 d = 15.6 cm and 0.5 d further, 41.6 cm;
// the outer perimeter at 41.6 + 1.5 52 = 119.6 cm lies beyond the
// footing's sides 105 cm in front of and beside the wall (and not beyond
// the farthest, 135 cm): no check, where a perimeter 158.6 cm out was
// "proven".
TEST(ProgramFootingWall, OuterPerimeterBeyondTheFootingIsNoCheck) {
  Test_Temp_Dir dir;
  Wall w;
  w.v_ed = 1500.0;
  const std::string text = Report_Text(dir, Footing_Wall(w));
  for (const char* line :
       {"64.5  1.24   2.93   1.323", "1500.00   216.61   266.82  1.35    1.094",
        "1   21.91   15.6   15.6", "2   21.91   26.0   41.6",
        "Der äußere Rundschnitt liegt teilweise außerhalb der Fundamentfläche → Nachweis "
        "entfällt."})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("Nachweis erbracht"), std::string::npos) << text;
  EXPECT_EQ(text.find("uout"), std::string::npos) << text;
}

// A wall corner 0.30 x 0.30 m, d = 0.50 m, on a footing 2.70 m long whose
// sides in y lie 0.15 m beside the walls (V_Ed = 600 kN): the square of the
// loaded area reaches past them, so every perimeter round it leaves the
// footing. The Eurocode's square 1.5 0.50 = 0.75 m reaches 0.375 - 0.30 =
// 7.5 cm past each side; the search's trial at 0.1 d = 5 cm was verified
// (v_Ed,crit 0.552 N/mm²), as it was with the sides 0.32 m from the corner
// (5.5 cm past them). DIN 1045-1's square 1.4 0.50 = 0.70 m: a_R = 0.30 -
// 0.35 = -0.05 m (0.05 m was printed, and the check omitted as for a_R <= d).
TEST(ProgramFootingWall, LoadedAreaPastTheFootingIsNoCheck) {
  Test_Temp_Dir dir;
  const Wall corner{.kind = 3, .b = 0.30, .d = 0.50, .over_x = 1.20, .over_y = 0.15, .v_ed = 600.0};
  Wall corner_032 = corner;
  corner_032.over_y = 0.17;
  Wall corner_din = corner;
  corner_din.norm = 1;
  const std::vector<std::string> ec_lines = {
      "Der kritische Rundschnitt liegt teilweise außerhalb der Fundamentfläche → Nachweis "
      "entfällt.",
      "in diesen Bereichen gesondert nachzuweisen."};
  const Report_Case cases[] = {
      {"the square 7.5 cm past both sides", corner, ec_lines, {"vEd,crit", "erforderlich"}},
      {"the square 5.5 cm past both sides", corner_032, ec_lines, {"vEd,crit", "erforderlich"}},
      {"the same after DIN 1045-1",
       corner_din,
       {"aR = -0.05 m < 0", "die Lasteinleitungsfläche reicht über die Fundamentfläche hinaus.",
        "Der kritische Rundschnitt liegt außerhalb der Fundamentfläche.",
        "→ kein Durchstanznachweis möglich.", "NACHWEIS NICHT MÖGLICH!"},
       {"entfallen", "erforderlich", "vEd ="}},
  };
  for (const Report_Case& c : cases) Expect_Report(dir, c);
}

// A wall end 0.30 m thick (piece 1.00 m, d = 0.40 m, V_Ed = 1300 kN) and a
// column 0.30 x 0.30 m (V_Ed = 2500 kN) on footings 0.28 m beyond them in
// y and 1.50 m in x: stirrups are needed, the first row at 0.3 d = 12 cm,
// the second 0.5 d further at 32 cm, whose perimeter reaches 4 cm past both
// sides in y: the straight 0.30 m and the arcs of radius 0.32 m beyond
// 0.28 m, 0.32 (pi/2 - asin(0.28/0.32)) = 0.162 m each, lay there (2 (0.30
// + 0.162) = 0.92 m of the wall end's, cut at its back face, 2 (0.30 + 2
// 0.162) = 1.25 m of the column's), and legs were spread over them. The
// design ends there.
TEST(ProgramFootingWall, RowsBeyondTheFootingAreNotDesigned) {
  Test_Temp_Dir dir;
  const Wall end{.d = 0.40, .over_x = 1.50, .over_y = 0.28, .v_ed = 1300.0};
  const Wall column{
      .kind = 0, .b = 0.30, .d = 0.40, .over_x = 1.50, .over_y = 0.28, .v_ed = 2500.0};
  for (const Wall& w : {end, column}) {
    SCOPED_TRACE(w.kind);
    const std::string text = Report_Text(dir, Footing_Wall(w));
    for (const char* line :
         {"Bemessung von Durchstanzbewehrung nicht möglich.",
          "Der Rundschnitt der 2. Bügelreihe (lw = 32 cm) liegt",
          "teilweise außerhalb der Fundamentfläche.",
          "Ein Rundschnitt der Bügelreihen liegt teilweise außerhalb der Fundamentfläche: "
          "Bemessung von Durchstanzbewehrung nicht möglich"})
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    for (const char* line : {"Asw,vorh", "Schenkel", "Nachweis erbracht"})
      EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace

// A slab outline that does not hold its column, run as a process on input
// files under both norms: a column beside its slab, poking out of it or
// standing in a notch of it is refused with the record and the reason, the
// file and the old report kept; a column whose face lies on the outline is
// verified, and a wall end may leave the outline behind, where its wall runs
// on. A slab smaller than the critical perimeter round its column, or whose
// free edges beside it are not those its position names, is refused; a
// slab whose edges are its position's is verified. A flat slab that holds
// the critical perimeter but not the outer one beyond the punching
// reinforcement gives the Eurocode's message instead of a figure. The
// report's system sketch draws a notch of the slab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "plan_records.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "report_text.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

using Points = std::vector<std::pair<double, double>>;

// The example with the norm and the slab's outline (counter-clockwise
// points) given, the extents and the slab's thickness and depths as the
// example has them (h 0.28 m, d 0.23 m in both examples used).
std::string With_Slab(const std::string& example, int norm, const Points& slab) {
  std::string text = Program_Read_File(kExamples + example);
  text = Program_Replaced(text, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  std::string record = "# Platte\n 0  " + std::to_string(slab.size()) + " \n";
  for (const auto& [x, y] : slab) {
    char pair[64];
    std::snprintf(pair, sizeof pair, " %.6e  %.6e ", x, y);
    record += pair;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  char rest[160];
  std::snprintf(rest, sizeof rest,
                "\n %.6e  %.6e  2.800000e-001  2.300000e-001  2.300000e-001  2.300000e-001 \n",
                x1 - x0, y1 - y0);
  record += rest;
  const std::size_t from = text.find("# Platte\n"), to = text.find("# beta\n");
  EXPECT_NE(to, std::string::npos);
  return text.replace(from, to - from, record);
}

// A rectangle x0..x1 by y0..y1, counter-clockwise.
Points Box(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Two strips of width 2 w crossing at the origin, counter-clockwise.
Points Cross(double w) {
  return {{-w, -999}, {w, -999}, {w, -w},   {999, -w},  {999, w},   {w, w},
          {w, 999},   {-w, 999}, {-w, w},   {-999, w},  {-999, -w}, {-w, -w}};
}

// The example with its position record ("position e_x e_y").
std::string At_Position(const std::string& text, const std::string& position) {
  return Program_Replaced(text, "# Stellung\n 0  -1.000000e+000  -1.000000e+000 ",
                          "# Stellung\n " + position + " ");
}

// The message of a critical perimeter that runs into more notches of the
// outline than the check follows.
constexpr const char* kIntoNotches =
    "Der kritische Rundschnitt läuft in mehrere einspringende Ecken des Plattenumrisses, der "
    "Nachweis verfolgt nur eine: kein Durchstanznachweis möglich !";

class SlabOutline : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"capture", "private"}) fs::create_directories(dir_ / sub);
  }
  // A refresh run of input over an old report: its result and the report's
  // text (without bold and underline marks).
  Program_Result Run(const std::string& input, std::string* text) {
    fs::remove_all(dir_ / "work");
    fs::create_directories(dir_ / "work");
    dir_.Write("work/comp_01.INP", input);
    dir_.Write("work/comp_01.OLI", "old report\n");
    const Program_Result r =
        Run_Program(Program_Refresh_Of_Comp(dir_ / "work", dir_ / "private"), dir_ / "capture");
    EXPECT_EQ(dir_.Read("work/comp_01.INP"), input);
    *text = Program_Report_Text(dir_ / "work/comp_01.OLI");
    return r;
  }
  std::string Old_Report() const { return dir_.Read("work/comp_01.OLI"); }

  Test_Temp_Dir dir_;
};

constexpr const char* kRefused =
    "comp_01.INP: Abschnitt \"Platte\": Lasteinleitungsfläche nicht ganz innerhalb des "
    "Plattenumrisses\n";

// The interior example's column 45 x 45 cm about the origin (x and y
// -0.225 ... 0.225) and the wall end example's loaded length 25 x 25 cm
// about the origin, its wall running on in -x: which outlines hold them.
TEST_F(SlabOutline, AColumnItsSlabDoesNotHoldIsRefused) {
  const std::string interior = "interior_column_01.INP", wall = "wall_end_01.INP";
  const struct {
    const char* what;
    const std::string& example;
    Points slab;
    bool refused;
    const char* position = nullptr;  // the example's unless given
  } cases[] = {
      {"the column beside its slab (slab from 2 to 5 m)", interior, Box(2, -1, 5, 1), true},
      // A C whose notch, open to +x, holds the column.
      {"the column in the notch of a C",
       interior,
       {{-3, -3}, {3, -3}, {3, -0.5}, {-0.5, -0.5}, {-0.5, 0.5}, {3, 0.5}, {3, 3}, {-3, 3}},
       true},
      {"the column poking out of the slab's edge at x 0.1", interior, Box(-3, -3, 0.1, 3), true},
      {"the notch of an L 1 mm into the column's corner",
       interior,
       {{-3, -3}, {3, -3}, {3, 0.224}, {0.224, 0.224}, {0.224, 3}, {-3, 3}},
       true},
      {"the column's face on the slab's edge", interior, Box(-0.225, -3, 3, 3), false,
       "2  0.0  -1.0"},
      {"the notch of an L at the column's corner",
       interior,
       {{-3, -3}, {3, -3}, {3, 0.225}, {0.225, 0.225}, {0.225, 3}, {-3, 3}},
       false},
      // The loaded length's back face 5 cm beyond the outline: the wall
      // runs on there.
      {"a wall end whose back face lies beyond the outline", wall, Box(-0.075, -3, 3, 3), false},
      {"a wall end standing half beyond the outline", wall, Box(0.01, -3, 3, 3), true},
      {"a wall end poking out of the outline's side", wall, Box(-0.125, -0.1, 3, 3), true},
  };
  for (const int norm : {2, 1})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " under norm " + std::to_string(norm));
      std::string text;
      std::string input = With_Slab(c.example, norm, c.slab);
      if (c.position) input = At_Position(input, c.position);
      const Program_Result r = Run(input, &text);
      if (c.refused) {
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.err.find(kRefused), std::string::npos) << r.err;
        EXPECT_EQ(Old_Report(), "old report\n");
      } else {
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
        EXPECT_NE(text.find("Durchstanznachweis"), std::string::npos) << text;
      }
    }
}

// The interior column 45 x 45 cm (x and y -0.225 ... 0.225, d = 0.23 m:
// free edges within 3 d = 0.69 m of it count): an outline edge the
// position does not name, or a position's edge the outline does not have,
// is refused under both norms, the record and the disagreement named. The
// depth that keeps the side out of reach (0.30/3 = 9.99 cm: 9.9 cm) is
// advised under DIN 1045-1 only, which cuts at an edge within 3 d alone;
// the Eurocode cuts at any side where that is shorter.
TEST_F(SlabOutline, AFreeEdgeThePositionDoesNotTellIsRefused) {
  const struct {
    const char* what;
    const char* position;
    Points slab;
    const char* refusal;
  } cases[] = {
      {"an edge 0.30 m beside an interior column", "0  -1.0  -1.0", Box(-0.525, -999, 999, 999),
       "Abschnitt \"Platte\": mittl. Nutzhöhe 23.0 cm: 3 d_m = 69.0 cm reicht an den freien "
       "Rand des Plattenumrisses 30.0 cm neben der Lasteinleitungsfläche (Seite -x), den die "
       "Stellung (Innenstütze) nicht nennt; es "},
      {"an edge on +x, which no position names", "2  0.30  -1.0", Box(-0.525, -999, 0.525, 999),
       "Abschnitt \"Platte\": mittl. Nutzhöhe 23.0 cm: 3 d_m = 69.0 cm reicht an den freien "
       "Rand des Plattenumrisses 30.0 cm neben der Lasteinleitungsfläche (Seite +x), den die "
       "Stellung (Y-Randstütze) nicht nennt; es "},
      {"the edge 5 cm nearer than its distance", "2  0.30  -1.0", Box(-0.475, -999, 999, 999),
       "Abschnitt \"Stellung\": Randabstand (x-Richtung) 30.0 cm, der Rand des Plattenumrisses "
       "liegt 25.0 cm vor der Lasteinleitungsfläche"},
      {"a corner column's edge in y missing", "3  0.30  0.30", Box(-0.525, -999, 999, 999),
       "Abschnitt \"Stellung\": Randabstand (y-Richtung) 30.0 cm: kein Rand des "
       "Plattenumrisses dort"},
  };
  for (const int norm : {2, 1})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " under norm " + std::to_string(norm));
      std::string text;
      const Program_Result r = Run(
          At_Position(With_Slab("interior_column_01.INP", norm, c.slab), c.position), &text);
      EXPECT_EQ(r.exit_code, 0) << r.err;
      std::string refusal = c.refusal;
      if (refusal.ends_with("; es "))
        refusal += norm == 1 ? "passen d_m max. 9.9 cm oder der Plattenumriss der Stellung"
                             : "passt nur der Plattenumriss der Stellung";
      EXPECT_NE(r.err.find(std::string("comp_01.INP: ") + refusal + "\n"), std::string::npos)
          << r.err;
      EXPECT_EQ(Old_Report(), "old report\n");
    }
}

// The same slab with its edge named, position 2 at e_x = 0.30 m, is
// verified as an edge column under both norms, beta 1.4 for an edge column
// in Bild 6.21 (the example's) and in DIN 1045-1's Bild 44. By hand, V_Ed =
// 850 kN, c = 0.45 m, d = 0.23 m: the Eurocode's u1 at 2 d = 0.46 m runs
// straight to the edge where that is shorter than its arcs cut there, u1 =
// c + 2 c + pi 2 d + 2 0.30 = 0.45 + 0.90 + 1.445 + 0.60 = 3.395 m; DIN's
// u_crit = c_y + 2 (e_x + c_x) + pi 1.5 d = 0.45 + 1.50 + 1.084 = 3.034 m.
// The sheets' own edge and corner columns (the examples) are verified too.
TEST_F(SlabOutline, AnEdgeItsPositionNamesIsVerified) {
  const struct {
    int norm;
    const char* beta;
    const char* u;
  } cases[] = {{2, "Randstütze → β = 1.4", "ar,1 = 2·d = 46 cm → u1 = 3.40 m"},
               {1, "β = 1.40 (für Randstütze)", "ucrit = cy+2·(rx+cx)+π·1.5·dm = 3.03 m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.norm);
    std::string text;
    const Program_Result r =
        Run(At_Position(With_Slab("interior_column_01.INP", c.norm, Box(-0.525, -999, 999, 999)),
                        "2  0.30  -1.0"),
            &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
    EXPECT_NE(text.find(c.beta), std::string::npos) << text;
    EXPECT_NE(text.find(c.u), std::string::npos) << text;
  }
  for (const char* example : {"edge_column_01.INP", "corner_column_01.INP"})
    for (const int norm : {2, 1}) {
      SCOPED_TRACE(std::string(example) + " under norm " + std::to_string(norm));
      std::string input = Program_Read_File(kExamples + example);
      input = Program_Replaced(input, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
      std::string text;
      const Program_Result r = Run(input, &text);
      EXPECT_EQ(r.exit_code, 1) << r.err;
      EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
      EXPECT_NE(text.find("Durchstanznachweis"), std::string::npos) << text;
    }
}

// The interior column 45 x 45 cm (d = 0.23 m, a = 2 d = 0.46 m) in a
// square slab of half-width 0.75 m or 0.60 m: its perimeter was verified
// as an interior column's, or jumped back to the whole u1 = 4 0.45 + 2 pi
// 0.46 = 4.69 m; the wall end example on a slab reaching 0.5 m in front of
// the wall and beside it got u1 = 3.89 m. Their sides are free edges within
// 3 d = 0.69 m that no position names: refused, no figure, the old report
// kept. The wall end (t = 25 cm) passes DIN 1045-1's bound below d =
// 37.5/3 = 12.5 cm: at 12.4 cm its loaded length min(0.50, 6 0.124 -
// 0.25)/2 = 0.247 m ends 0.3765 m from the side in front, beyond 3 d =
// 0.372 m. The Eurocode, which cuts at any side where that is shorter, is
// advised the position's outline alone.
TEST_F(SlabOutline, ASlabSmallerThanThePerimeterGivesAMessageNotAFigure) {
  const struct {
    const char* example;
    Points slab;
    const char* refusal;
  } cases[] = {
      {"interior_column_01.INP", Box(-0.75, -0.75, 0.75, 0.75),
       "3 d_m = 69.0 cm reicht an den freien Rand des Plattenumrisses 52.5 cm neben der "
       "Lasteinleitungsfläche (Seite -y)"},
      {"interior_column_01.INP", Box(-0.6, -0.6, 0.6, 0.6),
       "3 d_m = 69.0 cm reicht an den freien Rand des Plattenumrisses 37.5 cm neben der "
       "Lasteinleitungsfläche (Seite -y)"},
      {"wall_end_01.INP", Box(-0.125, -0.5, 0.5, 0.5),
       "3 d_m = 69.0 cm reicht an den freien Rand des Plattenumrisses 37.5 cm neben der "
       "Lasteinleitungsfläche (Seite -y), den die Stellung (Wandende) nicht nennt; es "},
  };
  for (const int norm : {2, 1})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.example) + c.refusal + " under norm " + std::to_string(norm));
      std::string text;
      const Program_Result r = Run(With_Slab(c.example, norm, c.slab), &text);
      EXPECT_EQ(r.exit_code, 0) << r.err;
      std::string refusal = c.refusal;
      if (refusal.ends_with("; es "))
        refusal += norm == 1 ? "passen d_m max. 12.4 cm oder der Plattenumriss der Stellung"
                             : "passt nur der Plattenumriss der Stellung";
      EXPECT_NE(r.err.find("comp_01.INP: Abschnitt \"Platte\": mittl. Nutzhöhe 23.0 cm: " +
                           refusal),
                std::string::npos)
          << r.err;
      EXPECT_EQ(Old_Report(), "old report\n");
    }
}

// How a case takes the example's punching reinforcement.
enum Bars { kAsGiven, kStirrups, kBentUp };

// The example with punching reinforcement wherever its critical perimeter
// needs it (not avoided by more tension reinforcement): stirrups (the
// examples' 90°) or bent-up bars of 45°; v_ed (kN) replaces the interior
// column example's 850 kN where given.
std::string With_Bars(std::string text, Bars bars, double v_ed) {
  if (bars != kAsGiven)
    text = Program_Replaced(text, "# Durchstanzbewehrung\n 1  9.000000e+001 ",
                            bars == kBentUp ? "# Durchstanzbewehrung\n 0  4.500000e+001 "
                                            : "# Durchstanzbewehrung\n 0  9.000000e+001 ");
  if (v_ed > 0.0) {
    char load[64];
    std::snprintf(load, sizeof load, " 1  G+Q  %.6e ", v_ed);
    text = Program_Replaced(text, " 1  G+Q  8.500000e+002 ", load);
  }
  return text;
}

// The interior column 45 x 45 cm (d = 0.23 m) at 850 kN with punching
// reinforcement: with stirrups the first row at 0.5 d = 11.5 cm, then 0.75 d
// = 17.25 cm apart, the outer perimeter 1.5 d = 34.5 cm beyond the last;
// with bent-up bars (zone to 1.0 d) at 0.23 + 0.345 m. On a square slab of
// half-width 3 m the outer perimeter stands inside the slab and is the
// interior one: four rows and u_out = 4 0.45 + 2 pi (0.115 + 3 0.1725 +
// 0.345) = 7.94 m, with bent-up bars u_out = 4 0.45 + 2 pi 0.575 = 5.41 m.
// On slabs whose sides lie beyond the reach its position must name (3 d =
// 0.69 m) the critical perimeter is whole (u1 = 4.69 m), the rows' and the
// outer perimeter are cut at the sides where that is shorter (the norm's
// smaller perimeter, beta of the interior column). Slab x -3 .. 1.6, y -3 ..
// 3 (sides 1.375 m and 2.775 m from the faces): after six rows a_out =
// 1.3225 m, cut at the +x and -y sides as a corner's, u_out = 0.90 + pi
// 1.3225 / 2 + 1.375 + 2.775 = 7.13 m, v_Ed,out = 1.1 850 / (7.127 0.23) =
// 0.570 < 0.574 N/mm^2. Slab x -3 .. 1.4: beyond a_out = 1.3225 m the cut
// across the slab's width, 6.00 m, is the shortest, and 1.1 850 / (6.00
// 0.23) = 0.678 N/mm^2 stays above v_Rd,c,out: the outer perimeter of the
// 15th row (2.875 m) is the first to cross the -x side (2.775 m from the
// face), the design ends there with no u_out. Strips of a cross 1.20 m wide:
// the outer perimeter of two rows (0.633 m) runs into the four notches (0.53
// m off the corners), which one cut does not follow.
TEST_F(SlabOutline, TheOuterPerimeterIsCutAtTheSlabsSidesOrEndsTheDesign) {
  const struct {
    const char* name;
    Bars bars;
    Points slab;
    std::vector<const char*> shows;
    bool designed;
  } cases[] = {
      {"inside, stirrups", kStirrups, Box(-3, -3, 3, 3), {"→ uout = 7.94 m"}, true},
      {"inside, bent-up bars", kBentUp, Box(-3, -3, 3, 3), {"→ uout = 5.41 m"}, true},
      {"cut as a corner's",
       kStirrups,
       Box(-3, -3, 1.6, 3),
       {"lw,out = 97.8+1.5·23 = 132.2 cm → uout = 7.13 m",
        "vEd,out = 1.1·850/1639.3 = 0.57 N/mm²",
        "0.57 N/mm² < 0.574 N/mm² → Nachweis erbracht"},
       true},
      {"the slab's width",
       kStirrups,
       Box(-3, -3, 1.4, 3),
       {"Der äußere Rundschnitt nach der 15. Bügelreihe (lw,out = 287.5 cm) liegt"},
       false},
      {"a cross",
       kStirrups,
       Cross(0.6),
       {"Der äußere Rundschnitt nach der 2. Bügelreihe (lw,out = 63.3 cm) liegt"},
       false},
  };
  const std::string beyond = "Der äußere Rundschnitt liegt teilweise außerhalb der Platte "
                             "(Plattenumriss): Bemessung von Durchstanzbewehrung nicht möglich !";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    const Program_Result r =
        Run(With_Bars(With_Slab("interior_column_01.INP", 2, c.slab), c.bars, 0.0), &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
    EXPECT_NE(text.find("→ u1 = 4.69 m"), std::string::npos) << text;
    for (const char* line : c.shows) EXPECT_NE(text.find(line), std::string::npos) << line;
    if (c.designed) {
      EXPECT_NE(text.find("vEd,out = "), std::string::npos) << text;
      EXPECT_EQ(text.find(beyond), std::string::npos) << text;
      EXPECT_EQ(text.find("Abbruch der Berechnung"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(beyond), std::string::npos) << text;
      EXPECT_EQ(text.find("uout ="), std::string::npos) << text;
    }
  }
}

// The long haunch example made shorter than 2 h_H (l_H = 0.40 m, h_H =
// 0.25 m, d = 0.23 m, so d_H = 0.48 m) is checked at 1.5 d_H = 0.72 m from
// its 40 cm column, v_Rd,c raised by u_2.0d / u_1.5d: on a square slab of
// half-width 3 m u_2.0d = 4 0.4 + 2 pi 0.96 = 7.63 m and u_1.5d = 4 0.4 +
// 2 pi 0.72 = 6.12 m. (A slab whose sides u_2.0d would cross lies within
// the reach of the free edges, 3 d + l_H, and is refused at input.)
TEST_F(SlabOutline, AShortHaunchRaisesVRdcByItsPerimetersInTheSlab) {
  {
    const double w = 3.0;
    const std::string input =
        Program_Replaced(With_Slab("long_haunch_01.INP", 2, Box(-w, -w, w, w)),
                         "# Verstaerkung\n 1  1  2.500000e-001  8.000000e-001 ",
                         "# Verstaerkung\n 1  1  2.500000e-001  4.000000e-001 ");
    std::string text;
    const Program_Result r = Run(input, &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(text.find("Abbruch der Berechnung"), std::string::npos) << text;
    EXPECT_NE(text.find("u2.0d/u1.5d = 7.63/6.12 = 1.246"), std::string::npos) << text;
  }
}

// A slab of two crossing strips, or an L, about the interior column 45 x 45
// cm (d = 0.23 m, a = 2 d = 0.46 m, arcs about the corners (+-0.225,
// +-0.225)): the sides beside the column are notches' sides that do not run
// past it, no free edges, and the perimeter is cut only where it leaves the
// slab. Strips 1.20 m wide: the arcs reach out to 0.225 + 0.46 / sqrt 2 =
// 0.55 m on the diagonals, inside the re-entrant corners at 0.60 m: whole,
// u1 = 4 0.45 + 2 pi 0.46 = 4.690 m (it was cut across a strip to 0.45 + 2
// 0.375 = 1.20 m). An L whose re-entrant corner lies 5 cm off two faces, at
// (0.275, 0.275): the arc between asin(0.05/0.46) off either axis lies in
// the notch, u1 = 4.690 - 0.46 (pi/2 - 2 asin(0.05/0.46)) = 4.690 - 0.622 =
// 4.068 m. Strips 0.60 m wide: the strips hold the straight pieces, the
// four notches the middles of the arcs, 4 0.45 + 8 0.46 asin(0.075/0.46) =
// 1.80 + 0.60 = 2.40 m in four runs apart, which a cut at one notch does
// not follow: refused, the message naming the notches, no figure (it was
// u1 = 0.60 m).
TEST_F(SlabOutline, APerimeterIsCutOnlyWhereItLeavesANotchedSlab) {
  const struct {
    const char* name;
    Points slab;
    const char* u1;  // null: refused
  } cases[] = {
      {"strips 1.20 m wide", Cross(0.6), "ar,1 = 2·d = 46 cm → u1 = 4.69 m"},
      {"an L", {{-999, -999}, {999, -999}, {999, 0.275}, {0.275, 0.275}, {0.275, 999}, {-999, 999}},
       "ar,1 = 2·d = 46 cm → u1 = 4.07 m"},
      {"strips 0.60 m wide", Cross(0.3), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    const Program_Result r = Run(With_Slab("interior_column_01.INP", 2, c.slab), &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
    if (c.u1) {
      EXPECT_NE(text.find(c.u1), std::string::npos) << text;
      EXPECT_NE(text.find("Innenstütze → β = 1.1"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(kIntoNotches), std::string::npos) << text;
      EXPECT_EQ(text.find("u1 ="), std::string::npos) << text;
    }
  }
}

// The interior example (45 x 45 cm column, d = 0.23 m, V_Ed = 850 kN, no
// moment, the constant beta) on the L-shaped slab (-3,-3) (3,-3) (3,c)
// (c,c) (c,3) (-3,3): the notch's corner c off the column's faces x = y =
// 0.225 moves the centroid of the perimeter it cuts off the column (the
// plain perimeter's is the column's), and beta is that shift's (6.4.3 (3):
// 1 + sqrt(2) k e u/W1 for the shift e in x and in y alike, k = 0.6) where
// it is above the interior column's value; the report prints the formula
// with its values. By hand:
// Eurocode (a = 0.46 m; the part of the quarter arc at the corner (0.225,
// 0.225) inside the notch, between asin((c - 0.225)/0.46) off either axis,
// is left out): c = 0.275: 0.46 (pi/2 - 2 asin(0.05/0.46)) = 0.6224 m, u1
// = 1.80 + 2 pi 0.46 - 0.6224 = 4.0679 m; that arc's centroid 0.225 + 0.46
// sin(h)/h/sqrt(2) = 0.5262 m off both axes (h = pi/4 - 0.1089): x_c =
// -0.6224 0.5262 / 4.0679 = -0.0805 m; W1 = 1.8499 m² (as printed); beta =
// 1 + sqrt(2) 0.6 0.0805 4.0679/1.8499 = 1.150, v_Ed = 1.150 850/(4.0679
// 0.23) = 1.045 N/mm². c = 0.225: the arc alone left out, u1 = 3.9677 m, x_c = -0.7226
// 0.5178/3.9677 = -0.0943 m, W1 = 2 0.0595 + 0.2658 + 0.3507 + 2 0.3060 +
// 0.4423 = 1.7899 m², beta = 1 + sqrt(2) 0.6 0.0943 3.9677/1.7899 =
// 1.177, v_Ed = 1.177 850/(3.9677 0.23) = 1.097 N/mm².
// DIN 1045-1 (a = 1.5 d = 0.345 m; u_crit counts the parts inside the
// outline, the same formula on them): c = 0.275: the arc between asin(0.05
// /0.345) = 0.1454 off either axis, 0.345 (pi/2 - 0.2909) = 0.4416 m, lies
// in the notch; u_crit = 1.80 + 2 pi 0.345 - 0.4416 = 3.5261 m; that arc's
// centroid 0.225 + 0.345 sin(0.6400)/0.6400/sqrt(2) = 0.4527 m off both
// axes: x_c = -0.4416 0.4527/3.5261 = -0.0567 m; W1 = 2 0.0538 (sides y =
// +-0.57) + 0.2310 + 0.2820 (sides x = -+0.57) + 2 0.2102 + 0.2717 (whole
// arcs) + 0.0468 (the arc's ends inside) = 1.3596 m²; beta = 1 + sqrt(2)
// 0.6 0.0567 3.5261/1.3596 = 1.1248, V_Ed,cal = 956.03 kN, v_Ed,crit =
// 956.03/3.5261 = 271.13 kN/m. c = 0.225: the whole arc, 0.5419 m, left
// out, u_crit = 3.4258 m, x_c = -0.5419 0.4446/3.4258 = -0.0703 m, W1 = 2
// 0.0556 + 0.2248 + 0.2882 + 2 0.2028 + 0.2791 = 1.3089 m², beta = 1 +
// sqrt(2) 0.6 0.0703 3.4258/1.3089 = 1.1562, V_Ed,cal = 982.78 kN,
// v_Ed,crit = 286.88 kN/m.
// The user's beta 1.10 stays, with a notice.
TEST_F(SlabOutline, APerimeterCutAtANotchTakesTheBetaOfItsEccentricity) {
  const auto l_shape = [](double c) {
    return Points{{-3, -3}, {3, -3}, {3, c}, {c, c}, {c, 3}, {-3, 3}};
  };
  const struct {
    double c;
    int norm;
    bool user;
    std::vector<const char*> shows;
  } cases[] = {
      {0.275,
       2,
       false,
       {"ar,1 = 2·d = 46 cm → u1 = 4.07 m", "W1,x = 1.8499 m²", "Δx = -0.08 m",
        "Innenstütze → β = 1.1\n"
        "       Rundschnitt an einspringender Ecke des Plattenumrisses gekürzt\n"
        "       ex = -Δx = 0.080 m, ey = -Δy = 0.080 m\n"
        "       β = 1 + ((kx·ey·u1/W1,x)² + (ky·ex·u1/W1,y)²)^(0.5)\n"
        "         = 1 + ((0.60·0.080·4.07/1.8499)² + (0.60·0.080·4.07/1.8499)²)^(0.5) = 1.15\n"
        "       → β aus der Exzentrizität des Rundschnitts = 1.15 > 1.10",
        "850.00    68.41    68.41  1.15   1.045"}},
      {0.225,
       2,
       false,
       {"u1 = 3.97 m", "W1,y = 1.7899 m²",
        "→ β aus der Exzentrizität des Rundschnitts = 1.18 > 1.10",
        "850.00    80.16    80.16  1.18   1.097"}},
      {0.275,
       1,
       false,
       {"β = 1.05 (für Innenstütze)", "→ β = 1.12 (einspringende Ecke)",
        "ucrit = 2·(cx+cy+π·1.5·dm)-ΔuPl,crit = 3.53 m\n"
        "Verschiebung des Rundschnittschwerpunktes durch die Ecke\n"
        "Δx = -5.7 cm, Δy = -5.7 cm\n"
        "W1,x = 1.3596 m², W1,y = 1.3596 m², kx = ky = 0.60\n"
        "Rundschnitt an einspringender Ecke des Plattenumrisses gekürzt\n"
        "ex = -Δx = 0.057 m, ey = -Δy = 0.057 m\n"
        "β = 1 + ((kx·ey·ucrit/W1,x)² + (ky·ex·ucrit/W1,y)²)^(0.5)\n"
        "  = 1 + ((0.60·0.057·3.53/1.3596)² + (0.60·0.057·3.53/1.3596)²)^(0.5) = 1.12\n"
        "→ β aus der Exzentrizität des Rundschnitts = 1.12 > 1.05",
        "VEd,cal = β·VEd = 956.03 kN", "vEd,crit = VEd,crit/ucrit = 271.13 kN/m"}},
      {0.225,
       1,
       false,
       {"→ β = 1.16 (einspringende Ecke)", "W1,x = 1.3089 m²",
        "→ β aus der Exzentrizität des Rundschnitts = 1.16 > 1.05", "VEd,cal = β·VEd = 982.78 kN",
        "vEd,crit = VEd,crit/ucrit = 286.88 kN/m"}},
      {0.275,
       2,
       true,
       {"β = βvorgabe = 1.1\n"
        "       Rundschnitt an einspringender Ecke des Plattenumrisses gekürzt\n"
        "       ex = -Δx = 0.080 m, ey = -Δy = 0.080 m\n",
        "= 1.15\n       Hinweis: β aus der Exzentrizität des Rundschnitts = 1.15 > βvorgabe",
        "850.00  1.10   0.999"}},
      {0.275,
       1,
       true,
       {"Hinweis: β aus der Exzentrizität des Rundschnitts = 1.12 > βvorgabe",
        "VEd,cal = β·VEd = 935.00 kN"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "c " << c.c << ", norm " << c.norm << (c.user ? ", user" : ""));
    std::string input = With_Slab("interior_column_01.INP", c.norm, l_shape(c.c));
    if (c.user) input = Program_Replaced(input, "# beta\n 0 ", "# beta\n 2 ");
    std::string text;
    const Program_Result r = Run(input, &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    for (const char* shown : c.shows)
      EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // The raised beta only where the mode is not the user's.
    EXPECT_EQ(text.find("einspringende Ecke)") != std::string::npos, c.norm == 1 && !c.user)
        << text;
  }
  // Without the notch nothing of it: the example's own outline.
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(norm);
    std::string text;
    Run(With_Slab("interior_column_01.INP", norm, Box(-3, -3, 3, 3)), &text);
    EXPECT_EQ(text.find("einspringender Ecke"), std::string::npos) << text;
    EXPECT_EQ(text.find("W1"), std::string::npos) << text;
  }
}

// An edge column 40 cm from the slab's side x = -0.625 whose slab is
// notched at (0.30, 0.30): its perimeter is cut at the edge and at the
// notch, and the beta of the centroid's shift from the edge column's own
// perimeter stays below the edge column's 1.40, which it keeps. Eurocode:
// u1 = 2 0.40 (the perpendiculars to the edge) + 3 0.45 + pi 0.46 less the
// arc in the notch, 0.46 (pi/2 - 2 asin(0.075/0.46)) = 0.5719 m: 3.0233 m,
// v_Ed = 1.40 850/(3.0233 0.23) = 1.711 N/mm²; DIN 1045-1: V_Ed,cal = 1.40
// 850 = 1190.00 kN.
TEST_F(SlabOutline, AnEdgeColumnCutAtANotchKeepsItsBeta) {
  const Points slab = {{-0.625, -999}, {999, -999}, {999, 0.3},
                       {0.3, 0.3},     {0.3, 999},  {-0.625, 999}};
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(norm);
    std::string text;
    const Program_Result r = Run(At_Position(With_Slab("interior_column_01.INP", norm, slab),
                                             "2  4.000000e-01  -1.000000e+00"),
                                 &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::vector<const char*> shows =
        norm == 2 ? std::vector<const char*>{"u1 = 3.02 m", "Randstütze → β = 1.4",
                                             "des Rundschnitts = 1.15 ≤ 1.40",
                                             "850.00    85.17    53.12  1.40   1.711"}
                  : std::vector<const char*>{"β = 1.40 (für Randstütze)",
                                             "des Rundschnitts = 1.11 ≤ 1.40",
                                             "VEd,cal = β·VEd = 1190.00 kN"};
    for (const char* shown : shows)
      EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("einspringende Ecke)"), std::string::npos) << text;
  }
}

// The interior example's column 45 x 45 cm (d = 0.23 m) as an edge column
// 20 cm from the slab's side x = -0.425, and as a corner column 20 cm from
// the sides x = -0.425 and y = -0.425, its slab notched at (0.40, 0.40): the
// notch's sides do not run past the column, the perimeter runs into the
// notch round the column's corner (0.225, 0.225), 0.247 m off. Eurocode (a =
// 0.46 m): cut at the named edges and at the notch's sides, the arc in the
// notch, between asin(0.175/0.46) off either axis, 0.46 (pi/2 - 2
// asin(0.175/0.46)) = 0.3635 m, left out: edge u1 = 0.45 + 2 (0.20 + 0.45)
// + pi 0.46 - 0.3635 = 2.83 m, corner u1 = 2 (0.20 + 0.45) + pi/2 0.46 -
// 0.3635 = 1.66 m. DIN 1045-1 (a = 1.5 d =
// 0.345 m): the arc in the notch, between asin(0.175/0.345) off either
// axis, 0.345 (pi/2 - 2 asin(0.175/0.345)) = 0.345 0.5069 = 0.1749 m, left
// out: edge u_crit = 0.45 + 2 0.65 + pi 0.345 - 0.1749 = 2.66 m, corner
// 2 0.65 + pi/2 0.345 - 0.1749 = 1.67 m. The position's beta line stands
// (the cut perimeter's eccentricity may raise beta below it). A second
// notch at (0.40, -0.40) of the edge column: two notches the check does
// not follow, the message saying so under both norms, no figure; the
// report shows what was checked before it (DIN 1045-1 printed the message
// alone): the head with the norm, the column and beta.
TEST_F(SlabOutline, AnEdgeOrCornerColumnIsCutAtItsEdgesAndAtANotch) {
  const Points edge_notch = {{-0.425, -999}, {999, -999}, {999, 0.4},
                             {0.4, 0.4},     {0.4, 999},  {-0.425, 999}};
  const Points corner_notch = {{-0.425, -0.425}, {999, -0.425}, {999, 0.4},
                               {0.4, 0.4},       {0.4, 999},    {-0.425, 999}};
  const Points two_notches = {{-0.425, -999}, {0.4, -999}, {0.4, -0.4}, {999, -0.4},
                              {999, 0.4},     {0.4, 0.4},  {0.4, 999},  {-0.425, 999}};
  const char* edge = "2  2.000000e-01  -1.000000e+00";
  const char* corner = "3  2.000000e-01  2.000000e-01";
  const struct {
    const char* name;
    const char* position;
    const Points& slab;
    int norm;
    std::vector<const char*> shows;  // empty: refused
  } cases[] = {
      {"edge", edge, edge_notch, 2, {"ar,1 = 2·d = 46 cm → u1 = 2.83 m", "Randstütze → β = 1.4"}},
      {"edge",
       edge,
       edge_notch,
       1,
       {"ucrit = cy+2·(rx+cx)+π·1.5·dm-ΔuPl,crit = 2.66 m", "β = 1.40 (für Randstütze)"}},
      {"corner",
       corner,
       corner_notch,
       2,
       {"ar,1 = 2·d = 46 cm → u1 = 1.66 m", "Eckstütze → β = 1.5"}},
      {"corner",
       corner,
       corner_notch,
       1,
       {"ucrit = cx+cy+rx+ry+π·1.5·dm/2-ΔuPl,crit = 1.67 m", "β = 1.50 (für Eckstütze)"}},
      {"two notches", edge, two_notches, 2, {}},
      {"two notches", edge, two_notches, 1, {}},
  };
  // The head of a refused check.
  const std::vector<const char*> din_head = {"Durchstanznachweis Deckenplatte DIN 1045-1",
                                             "Rechteckstütze im Randbereich",
                                             "β = 1.40 (für Randstütze)"};
  const std::vector<const char*> ec_head = {"Nach DIN EN 1992-1-1", "cx = 45.0 cm, cy = 45.0 cm"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", norm " + std::to_string(c.norm));
    std::string text;
    const Program_Result r =
        Run(At_Position(With_Slab("interior_column_01.INP", c.norm, c.slab), c.position), &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
    for (const char* shown : c.shows) EXPECT_NE(text.find(shown), std::string::npos) << text;
    if (!c.shows.empty()) {
      EXPECT_EQ(text.find("Abbruch der Berechnung"), std::string::npos) << text;
      continue;
    }
    EXPECT_NE(text.find(kIntoNotches), std::string::npos) << text;
    EXPECT_EQ(text.find("außerhalb der Platte"), std::string::npos) << text;
    for (const char* head : c.norm == 1 ? din_head : ec_head)
      EXPECT_NE(text.find(head), std::string::npos) << text;
    EXPECT_EQ(text.find("u1 ="), std::string::npos) << text;
    EXPECT_EQ(text.find("ucrit ="), std::string::npos) << text;
  }
}

// beta and v_Ed,crit of a report: the Eurocode's from the table row of its
// one load case (V_Ed as given), DIN 1045-1's from V_Ed,cal = beta V_Ed and
// v_Ed,crit. False where the report has no such figures.
bool Beta_And_Stress(const std::string& text, int norm, double v_ed, double* beta, double* v) {
  char row[40];
  std::snprintf(row, sizeof row, "1   %.2f", v_ed);
  if (norm == 2) {
    // "   1   620.00 ... 1.35   1.671": the last two numbers of the row.
    for (std::size_t at = text.find(row); at != std::string::npos; at = text.find(row, at + 1)) {
      const std::string line = text.substr(at, text.find('\n', at) - at);
      const std::size_t end = line.find_last_not_of(' ');
      if (end == std::string::npos) continue;
      const std::size_t last = line.find_last_of(' ', end);
      const std::size_t before = line.find_last_not_of(' ', last);
      const std::size_t start = line.find_last_of(' ', before);
      if (last == std::string::npos || start == std::string::npos) continue;
      *beta = std::atof(line.substr(start + 1, before - start).c_str());
      *v = std::atof(line.substr(last + 1).c_str());
      if (*beta > 0.0 && *v > 0.0) return true;
    }
    return false;
  }
  const std::string cal_text = "VEd,cal = β·VEd = ", crit_text = "vEd,crit = VEd,crit/ucrit = ";
  const std::size_t cal = text.find(cal_text), crit = text.find(crit_text);
  if (cal == std::string::npos || crit == std::string::npos) return false;
  *beta = std::atof(text.c_str() + cal + cal_text.size()) / v_ed;
  *v = std::atof(text.c_str() + crit + crit_text.size());
  return true;
}

// Supports beside a notch of the slab that grows from none: a wall end (the
// example, 25 cm, 620 kN, its slab's back side on the wall's back face x =
// -0.125 m), the interior example's column as an edge column 40 cm from the
// side x = -0.625 m and as a corner column 20 cm from x = y = -0.425 m (850
// kN), the notch corner at (x_n, y_n) moved in towards the perimeter's arc
// about the support's corner. beta is the position's (the constant of Bild
// 6.21 or Bild 44) raised only by the shift the notch gives the perimeter's
// centroid: a notch that takes a few cm off the perimeter leaves beta as it
// is and raises v_Ed as u shrinks, by no jump. By hand, the Eurocode's wall
// end with the notch corner at (0.225, y_n): the arc about (0.125, 0.125)
// of radius a = 0.46 m between asin((y_n - 0.125)/a) and acos(0.1/a) lies
// in the notch, u1 = 3 0.25 + pi a less that, v_Ed = 1.35 620 / (u1 0.23):
// at y_n = 0.57 (1.7 cm in the notch, where 0.175 m were left out and beta
// was 1.96) u1 = 2.178 m, v_Ed = 1.671 N/mm².
TEST_F(SlabOutline, BetaAndVEdGrowFromThePlainFigureAsANotchGrows) {
  const double pi = std::numbers::pi;
  const struct {
    const char* name;
    const char* example;
    const char* position;  // null: the example's
    double v_ed;
    double beta;      // the position's
    double back_x;    // the slab's side behind or beside the support
    double back_y;    // its side below it (-999: none near)
    double corner_x;  // the notch corner's x; its y moves
    std::vector<double> notch_y;  // the first short of the perimeter
  } supports[] = {
      {"wall end", "wall_end_01.INP", nullptr, 620.0, 1.35, -0.125, -999, 0.225,
       {0.60, 0.58, 0.57, 0.56, 0.55, 0.50, 0.45, 0.40}},
      {"edge column", "interior_column_01.INP", "2  4.000000e-01  -1.000000e+00", 850.0, 1.40,
       -0.625, -999, 0.30, {0.70, 0.68, 0.67, 0.66, 0.65, 0.60, 0.50, 0.40}},
      {"corner column", "interior_column_01.INP", "3  2.000000e-01  2.000000e-01", 850.0, 1.50,
       -0.425, -0.425, 0.30, {0.70, 0.68, 0.67, 0.66, 0.65, 0.60, 0.50, 0.40}},
  };
  for (const auto& sup : supports) {
    for (const int norm : {2, 1}) {
      SCOPED_TRACE(std::string(sup.name) + ", norm " + std::to_string(norm));
      const auto slab_of = [&](double y_n) {
        Points slab = {{sup.back_x, sup.back_y}, {999, sup.back_y}};
        if (y_n > 0.0)
          slab.insert(slab.end(), {{999, y_n}, {sup.corner_x, y_n}, {sup.corner_x, 999}});
        else
          slab.push_back({999, 999});
        slab.push_back({sup.back_x, 999});
        return slab;
      };
      const auto run = [&](double y_n, double* beta, double* v) {
        std::string input = With_Slab(sup.example, norm, slab_of(y_n));
        if (sup.position) input = At_Position(input, sup.position);
        std::string text;
        const Program_Result r = Run(input, &text);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_TRUE(Beta_And_Stress(text, norm, sup.v_ed, beta, v)) << text;
      };
      double beta0 = 0.0, v0 = 0.0;
      run(-1.0, &beta0, &v0);
      EXPECT_NEAR(beta0, sup.beta, 0.005);
      double v_last = v0;
      for (std::size_t k = 0; k < sup.notch_y.size(); ++k) {
        const double y_n = sup.notch_y[k];
        SCOPED_TRACE(y_n);
        double beta = 0.0, v = 0.0;
        run(y_n, &beta, &v);
        // A notch short of the perimeter changes nothing; one that takes a
        // little keeps beta and raises v_Ed a little; v_Ed grows with the
        // notch, by no more than its steps take off u.
        if (k == 0) {
          EXPECT_DOUBLE_EQ(v, v0);
        }
        if (k <= 3) {
          EXPECT_NEAR(beta, sup.beta, 0.005);
        }
        if (k <= 2) {
          EXPECT_LE(v, 1.03 * v0);
        }
        EXPECT_GE(beta, sup.beta - 0.005);
        EXPECT_GE(v, v_last - 0.0015 * v0);
        EXPECT_LE(v, 1.12 * v_last);
        v_last = v;
        if (norm == 2 && std::string(sup.name) == "wall end") {
          const double a = 0.46;
          const double loss =
              std::max(0.0, a * (std::acos(0.1 / a) - std::asin(std::min(1.0, (y_n - 0.125) / a))));
          EXPECT_NEAR(v, 1.35 * 620.0 / ((0.75 + pi * a - loss) * 0.23) / 1000.0, 0.0006);
        }
      }
    }
  }
}

// The interior column 45 x 45 cm (d = 0.23 m) on a slab of 2.0 x 2.0 m:
// its sides lie 0.775 m from the faces, beyond the reach the position must
// name (3 d = 0.69 m), but the Eurocode's cut at two of them is shorter than
// the whole perimeter (a corner's c_x + c_y + pi d + e_x + e_y = 0.90 + 0.72
// + 1.55 = 3.17 m < 4.69 m), and it was taken with the interior column's
// beta = 1.1. A perimeter cut at a side the position does not name is no
// check: the message, no figure. DIN 1045-1 takes its edges from the
// position and its perimeter (at 1.5 d) stands inside: u_crit = 2 (0.45 +
// 0.45 + pi 1.5 0.23) = 3.97 m.
TEST_F(SlabOutline, APerimeterCutAtAnEdgeThePositionDoesNotNameIsNoCheck) {
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(norm);
    std::string text;
    const Program_Result r =
        Run(With_Slab("interior_column_01.INP", norm, Box(-1.0, -1.0, 1.0, 1.0)), &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    if (norm == 2) {
      EXPECT_NE(text.find("Der kritische Rundschnitt endet an einem Rand des Plattenumrisses, den "
                          "die Stellung nicht nennt: kein Durchstanznachweis möglich !"),
                std::string::npos)
          << text;
      EXPECT_EQ(text.find("u1 ="), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("ucrit = 2·(cx+cy+π·1.5·dm) = 3.97 m"), std::string::npos) << text;
    }
  }
}

// The record of the file's text that follows its comment line "# name",
// replaced by body (its values, the record's comment kept).
std::string With_Record(std::string text, const std::string& name, const std::string& body) {
  const std::string head = "# " + name + "\n";
  const std::size_t from = text.find(head);
  EXPECT_NE(from, std::string::npos) << name;
  if (from == std::string::npos) return text;
  const std::size_t start = from + head.size();
  const std::size_t end = text.find("\n#", start);
  EXPECT_NE(end, std::string::npos) << name;  // the last record is the loads'
  return end == std::string::npos ? text : text.replace(start, end - start, body);
}

std::string Points_Text(const Points& points) {
  std::string text;
  for (const auto& [x, y] : points) {
    char pair[64];
    std::snprintf(pair, sizeof pair, " %.9e  %.9e ", x, y);
    text += pair;
  }
  return text;
}

// A slab record of the kind with its outline, thickness h and depth d.
std::string Slab_Record(int kind, const Points& slab, double h, double d) {
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& [x, y] : slab)
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  char rest[200];
  std::snprintf(rest, sizeof rest, "\n %.6e  %.6e  %.6e  %.6e  %.6e  %.6e ", x1 - x0, y1 - y0, h,
                d, d, d);
  return " " + std::to_string(kind) + "  " + std::to_string(slab.size()) + " \n" +
         Points_Text(slab) + rest;
}

// A regular n-gon of radius r about the origin, its first point turned by
// turn steps from +x, counter-clockwise.
Points Regular(int n, double r, double turn) {
  Points p;
  for (int k = 0; k < n; ++k) {
    const double phi = 2.0 * std::numbers::pi * (k + turn) / n;
    p.push_back({r * std::cos(phi), r * std::sin(phi)});
  }
  return p;
}

// The report without its first lines (the position header and the
// program's version) and without the names of its drawings: what a file
// and its plain equivalent must share word for word.
std::string Report_Body(const std::string& text) {
  std::string body;
  std::size_t at = text.find("Durchstanznachweis");
  if (at == std::string::npos) return text;
  for (std::size_t next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    if (next == std::string::npos) next = text.size();
    const std::string line = text.substr(at, next - at);
    if (line.rfind("[Zeichnung", 0) != 0) body += line + '\n';
  }
  return body;
}

// Files that earlier versions verified and the one reading of the outline
// must verify alike, each under both norms beside its plain equivalent (the
// sheets' far square, cut at the support's own faces): the same report,
// figure for figure.
// - An interior column (the example's 45 cm, d 0.23 m) on regular and round
//   slabs of radius 3 and 5 m, whichever way their points fall (a ray from
//   a perimeter's point through a vertex put it outside under DIN 1045-1).
// - A wall end t 0.40 m, d 0.19 m, 420 kN whose slab ends anywhere across
//   its back half: at the Eurocode's back face (loaded length 0.37 m, x =
//   -0.185), DIN 1045-1's (0.332 m, x = -0.166), further in, at the
//   middle. The slab behind the back face is the wall's: u1 = 2 0.37 + 0.40
//   + pi 0.38 = 2.33 m under the Eurocode.
// - A wall corner of 25 cm walls whose slab runs along the walls' outer
//   faces (x, y = -0.125), 4.75 cm (DIN 1045-1 3.6 cm) inside the faces of
//   the norm's square of 1.5 d = 0.345 m (1.4 d = 0.322 m).
TEST_F(SlabOutline, AFileEarlierVersionsVerifiedGivesThePlainFilesReport) {
  const std::string wall_end = Program_Replaced(
      With_Record(Program_Read_File(kExamples + "wall_end_01.INP"), "Stuetze",
                  " 2  4 " + Points_Text(Box(-0.185, -0.2, 0.185, 0.2)) +
                      " 0.0  0.0  2.5  0.4  0.148 "),
      "6.200000e+002", "4.200000e+002");
  const auto wall_end_on = [&](double back) {
    return With_Record(wall_end, "Platte",
                       Slab_Record(0, Box(back, -999, 999, 999), 0.24, 0.19));
  };
  const std::string interior = Program_Read_File(kExamples + "interior_column_01.INP");
  const std::string corner = Program_Read_File(kExamples + "wall_corner_01.INP");
  struct Case {
    std::string what, file, plain;
  };
  std::vector<Case> cases;
  for (const int n : {8, 16, 1000})
    for (const double r : {3.0, 5.0})
      for (const double turn : {0.0, 0.3})
        cases.push_back({std::to_string(n) + "-gon r " + std::to_string(r) + " turned " +
                             std::to_string(turn),
                         With_Record(interior, "Platte",
                                     Slab_Record(0, Regular(n, r, turn), 0.28, 0.23)),
                         interior});
  for (const double back : {-0.185, -0.166, -0.10, 0.0})
    cases.push_back({"wall end, its slab from x = " + std::to_string(back), wall_end_on(back),
                     wall_end_on(-999)});
  cases.push_back({"wall corner, its slab along the walls' outer faces",
                   With_Record(corner, "Platte",
                               Slab_Record(0, Box(-0.125, -0.125, 999, 999), 0.28, 0.23)),
                   corner});
  for (const int norm : {2, 1}) {
    const std::string norm_record = " " + std::to_string(norm) + " ";
    std::string plain_text, text;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + ", norm " + std::to_string(norm));
      Program_Result r = Run(With_Record(c.plain, "Norm", norm_record), &plain_text);
      ASSERT_EQ(r.exit_code, 1) << r.err;
      r = Run(With_Record(c.file, "Norm", norm_record), &text);
      ASSERT_EQ(r.exit_code, 1) << r.err;
      EXPECT_EQ(Report_Body(text), Report_Body(plain_text));
    }
    if (norm == 2) {
      EXPECT_NE(text.find("u1 = 1.41 m"), std::string::npos) << text;
    }
  }
  std::string text;
  ASSERT_EQ(Run(wall_end_on(-0.166), &text).exit_code, 1);
  EXPECT_NE(text.find("→ u1 = 2.33 m"), std::string::npos) << text;
}

// An outline is the same outline however its points are written: a corner
// written twice (a neighbour at the same point turns nowhere) and a point
// on a straight side give the clean outline's report, figure for figure and
// refusal for refusal, under both norms, and leave the file as typed:
// - the example footing (40 cm column, d 0.52 m, 4500 kN) with two notches
//   beyond x = 0.30 beside a tongue y -0.30 ... 0.30, both corners 0.10 m
//   off the column's face (the Eurocode refuses it, two notches);
// - the example footing with the quadrant beyond (0.5, 0.5) cut away;
// - the interior example on an L whose notch lies beyond (0.3, 0.3).
TEST_F(SlabOutline, ARepeatedPointOrAPointOnASideGivesTheCleanOutlinesReport) {
  const std::string footing =
      Program_Replaced(Program_Read_File(kExamples + "single_footing_01.INP"), "1.350000e+003",
                       "4.500000e+003");
  const auto on_footing = [&](const Points& outline) {
    return With_Record(footing, "Platte", Slab_Record(2, outline, 0.60, 0.52));
  };
  const std::string interior = Program_Read_File(kExamples + "interior_column_01.INP");
  const auto on_slab = [&](const Points& outline) {
    return With_Record(interior, "Platte", Slab_Record(0, outline, 0.28, 0.23));
  };
  struct Case {
    std::string what, file, clean;
  };
  const std::vector<Case> cases = {
      {"two notches, corners twice",
       on_footing({{-1.25, -1.25}, {0.30, -1.25}, {0.30, -0.30}, {0.30, -0.30}, {1.25, -0.30},
                   {1.25, 0.30}, {0.30, 0.30}, {0.30, 0.30}, {0.30, 1.25}, {-1.25, 1.25}}),
       on_footing({{-1.25, -1.25}, {0.30, -1.25}, {0.30, -0.30}, {1.25, -0.30}, {1.25, 0.30},
                   {0.30, 0.30}, {0.30, 1.25}, {-1.25, 1.25}})},
      {"two notches, a point on a notch's side",
       on_footing({{-1.25, -1.25}, {0.30, -1.25}, {0.30, -0.80}, {0.30, -0.30}, {1.25, -0.30},
                   {1.25, 0.30}, {0.30, 0.30}, {0.30, 1.25}, {-1.25, 1.25}}),
       on_footing({{-1.25, -1.25}, {0.30, -1.25}, {0.30, -0.30}, {1.25, -0.30}, {1.25, 0.30},
                   {0.30, 0.30}, {0.30, 1.25}, {-1.25, 1.25}})},
      {"quadrant notch, corner twice and a point on a side",
       on_footing({{-1.25, -1.25}, {0.0, -1.25}, {1.25, -1.25}, {1.25, 0.5}, {0.5, 0.5},
                   {0.5, 0.5}, {0.5, 1.25}, {-1.25, 1.25}, {-1.25, -1.25}}),
       on_footing({{-1.25, -1.25}, {1.25, -1.25}, {1.25, 0.5}, {0.5, 0.5}, {0.5, 1.25},
                   {-1.25, 1.25}})},
      {"L slab, corner twice and a point on a notch's side",
       on_slab({{-3, -3}, {3, -3}, {3, 0.3}, {0.3, 0.3}, {0.3, 0.3}, {0.3, 1.0}, {0.3, 3},
                {-3, 3}}),
       on_slab({{-3, -3}, {3, -3}, {3, 0.3}, {0.3, 0.3}, {0.3, 3}, {-3, 3}})},
  };
  for (const int norm : {2, 1}) {
    const std::string norm_record = " " + std::to_string(norm) + " ";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what + ", norm " + std::to_string(norm));
      std::string clean_text, text;
      const Program_Result clean = Run(With_Record(c.clean, "Norm", norm_record), &clean_text);
      const Program_Result r = Run(With_Record(c.file, "Norm", norm_record), &text);
      EXPECT_EQ(r.exit_code, clean.exit_code) << r.err;
      EXPECT_EQ(Report_Body(text), Report_Body(clean_text));
      if (c.what.rfind("two notches", 0) == 0 && norm == 2) {
        EXPECT_NE(text.find(kIntoNotches), std::string::npos) << text;
      }
      if (c.what.rfind("L slab", 0) == 0 && norm == 1) {
        EXPECT_NE(text.find("(einspringende Ecke)"), std::string::npos) << text;
      }
    }
  }
}

// A wall corner's slab that reaches into the square's front half does not
// hold its loaded area; the message names the norm's square, not the walls.
TEST_F(SlabOutline, AWallCornersSquarePastTheSlabIsNamed) {
  const std::string corner = Program_Read_File(kExamples + "wall_corner_01.INP");
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(norm);
    std::string text;
    const Program_Result r =
        Run(With_Record(With_Record(corner, "Norm", " " + std::to_string(norm) + " "), "Platte",
                        Slab_Record(0, Box(0.05, -0.125, 999, 999), 0.28, 0.23)),
            &text);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find(std::string("comp_01.INP: Abschnitt \"Platte\": Lasteinleitungsfläche "
                                     "der Wandecke (Quadrat mit l = ") +
                         (norm == 2 ? "1.5·d = 34.5" : "1.4·d = 32.2") +
                         " cm) nicht ganz innerhalb des Plattenumrisses\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Old_Report(), "old report\n");
  }
}

// The interior example (45 x 45 cm column, d = 0.23 m) on an L whose notch
// lies beyond the corner (0.3, 0.3): the report's sketch at 1:50 (2 cm per
// m) puts the column centre in the middle of its 5 cm window, at 2.5 cm,
// the notch's corner at 2.5 + 0.3 2 = 3.1 cm, and draws the notch's sides
// solid from there to the window's right and upper sides, the window's
// sides where the slab goes on dashed, under both norms.
TEST_F(SlabOutline, TheReportsSketchDrawsTheNotch) {
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(norm);
    std::string text;
    const Program_Result r = Run(
        With_Slab("interior_column_01.INP", norm,
                  {{-3, -3}, {3, -3}, {3, 0.3}, {0.3, 0.3}, {0.3, 3}, {-3, 3}}),
        &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(text.find("Maßstab 1:50"), std::string::npos) << text;
    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read_File((dir_ / "work/comp_01.OLI").c_str(), &doc));
    const Oli_View_Block* plan = nullptr;
    for (const Oli_View_Block& b : doc.blocks)
      if (!plan && b.kind == Oli_View_Kind::Graphic) plan = &b;
    ASSERT_NE(plan, nullptr);
    const Plan_Plot p = Read_Plan(*plan);
    EXPECT_TRUE(Has_Line(p, 3.1, 3.1, 5.0, 3.1, false));
    EXPECT_TRUE(Has_Line(p, 3.1, 3.1, 3.1, 5.0, false));
    EXPECT_TRUE(Has_Line(p, 5.0, 0.0, 5.0, 3.1, true));
    EXPECT_TRUE(Has_Line(p, 0.0, 5.0, 3.1, 5.0, true));
    EXPECT_NEAR(Fill_Area(p), 25.0 - 1.9 * 1.9, 1e-3);
  }
}

}  // namespace

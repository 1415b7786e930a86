// A slab outline that does not hold its column, run as a process on input
// files under both norms: a column beside its slab, poking out of it or
// standing in a notch of it is refused with the record and the reason, the
// file and the old report kept; a column whose face lies on the outline is
// verified, and a wall end may leave the outline behind, where its wall runs
// on. A flat slab smaller than the critical perimeter round its column,
// than the outer perimeter beyond its punching reinforcement or than the
// u_2.0d that raises v_Rd,c inside a haunch gives the Eurocode's message
// instead of a figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
      {"the column's face on the slab's edge", interior, Box(-0.225, -3, 3, 3), false},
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
      const Program_Result r = Run(With_Slab(c.example, norm, c.slab), &text);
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

// The interior column 45 x 45 cm (d = 0.23 m, a = 2 d = 0.46 m) in a
// square slab: of half-width 0.60 m the critical perimeter (0.225 + 0.46 =
// 0.685 m from the centre at its sides) runs beyond every edge, no cut at
// an edge closes it, and the Eurocode gives the message instead of the
// interior perimeter's u1 = 4 0.45 + 2 pi 0.46 = 4.69 m. The wall end
// example's perimeter on a slab reaching 0.5 m in front of the wall and
// beside it likewise (u1 = 3.89 m before).
//
// Of half-width 0.75 m the slab holds the critical perimeter (cut at a
// corner, u1 = 2.67 m; at 500 kN v_Ed = 0.895 N/mm² needs reinforcement
// and stays below v_Rd,max = 0.965 N/mm²), but not the outer one: the
// stirrups lie at 0.5 d = 11.5 cm and then 0.75 d = 17.25 cm apart, at
// least two rows, and the outer perimeter 1.5 d = 34.5 cm beyond the last:
// after two rows at 0.115 + 0.1725 + 0.345 = 0.6325 m, 0.8575 m from the
// centre, beyond all four sides (u_out = 5.77 m and "Nachweis erbracht"
// before); bent-up bars (zone to 1.0 d) put it at 0.23 + 0.345 = 0.575 m,
// 0.80 m from the centre (u_out = 5.41 m before). Each gives the message
// instead of u_out and v_Ed,out. On a slab of half-width 3 m at 850 kN the
// outer perimeter lies inside and is the interior one: after four rows
// u_out = 4 0.45 + 2 pi (0.6325 + 0.345) = 7.94 m, with bent-up bars
// 4 0.45 + 2 pi 0.575 = 5.41 m.
TEST_F(SlabOutline, ASlabSmallerThanAPerimeterGivesAMessageNotAFigure) {
  const std::string critical =
      "Der kritische Rundschnitt liegt teilweise außerhalb der Platte (Plattenumriss): kein "
      "Durchstanznachweis möglich !";
  const std::string outer =
      "Der äußere Rundschnitt liegt teilweise außerhalb der Platte (Plattenumriss): Bemessung "
      "von Durchstanzbewehrung nicht möglich !";
  enum Outcome { kVerified, kCriticalRefused, kOuterRefused };
  const char* interior = "interior_column_01.INP";
  const struct {
    const char* example;
    Points slab;
    Bars bars;
    double v_ed;
    Outcome outcome;
    const char* u_out;
  } cases[] = {
      {interior, Box(-0.6, -0.6, 0.6, 0.6), kAsGiven, 0.0, kCriticalRefused, nullptr},
      {"wall_end_01.INP", Box(-0.125, -0.5, 0.5, 0.5), kAsGiven, 0.0, kCriticalRefused, nullptr},
      {interior, Box(-0.75, -0.75, 0.75, 0.75), kStirrups, 500.0, kOuterRefused, nullptr},
      {interior, Box(-0.75, -0.75, 0.75, 0.75), kBentUp, 500.0, kOuterRefused, nullptr},
      {interior, Box(-3, -3, 3, 3), kStirrups, 0.0, kVerified, "→ uout = 7.94 m"},
      {interior, Box(-3, -3, 3, 3), kBentUp, 0.0, kVerified, "→ uout = 5.41 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " case " + std::to_string(&c - cases));
    std::string text;
    const Program_Result r = Run(With_Bars(With_Slab(c.example, 2, c.slab), c.bars, c.v_ed), &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;  // the report is written
    EXPECT_EQ(text.find(critical) != std::string::npos, c.outcome == kCriticalRefused) << text;
    EXPECT_EQ(text.find(outer) != std::string::npos, c.outcome == kOuterRefused) << text;
    EXPECT_EQ(text.find("→ u1 = ") != std::string::npos, c.outcome != kCriticalRefused) << text;
    EXPECT_EQ(text.find("vEd,crit = ") != std::string::npos, c.outcome != kCriticalRefused) << text;
    EXPECT_EQ(text.find("→ uout = ") != std::string::npos, c.outcome == kVerified) << text;
    EXPECT_EQ(text.find("vEd,out = ") != std::string::npos, c.outcome == kVerified) << text;
    if (c.u_out) {
      EXPECT_NE(text.find(c.u_out), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("Abbruch der Berechnung") != std::string::npos, c.outcome != kVerified)
        << text;
  }
}

// The long haunch example made shorter than 2 h_H (l_H = 0.40 m, h_H =
// 0.25 m, d = 0.23 m, so d_H = 0.48 m) is checked at 1.5 d_H = 0.72 m from
// its 40 cm column, v_Rd,c raised by u_2.0d / u_1.5d. On a square slab of
// half-width 1.1 m the critical perimeter (0.2 + 0.72 = 0.92 m from the
// centre) and the one outside the haunch (0.2 + 0.4 + 2 0.23 = 1.06 m)
// stand inside, u_2.0d (0.2 + 0.96 = 1.16 m) beyond every side: it was
// counted whole (7.63 m over a u_1.5d cut at a corner, 3.73 m: v_Rd,c
// times 2.046 and "keine zusätzliche Bewehrung erforderlich"). Of
// half-width 3 m u_2.0d = 4 0.4 + 2 pi 0.96 = 7.63 m and u_1.5d = 4 0.4 +
// 2 pi 0.72 = 6.12 m.
TEST_F(SlabOutline, ALongHaunchRaisesNothingByAPerimeterBeyondTheSlab) {
  const std::string message =
      "Der Rundschnitt u2.0d (Erhöhung von vRd,c) liegt teilweise außerhalb der Platte "
      "(Plattenumriss): kein Durchstanznachweis möglich !";
  for (const double w : {1.1, 3.0}) {
    SCOPED_TRACE("half-width " + std::to_string(w));
    const std::string input =
        Program_Replaced(With_Slab("long_haunch_01.INP", 2, Box(-w, -w, w, w)),
                         "# Verstaerkung\n 1  1  2.500000e-001  8.000000e-001 ",
                         "# Verstaerkung\n 1  1  2.500000e-001  4.000000e-001 ");
    std::string text;
    const Program_Result r = Run(input, &text);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const bool held = w > 2.0;
    EXPECT_EQ(text.find(message) != std::string::npos, !held) << text;
    EXPECT_EQ(text.find("Abbruch der Berechnung") != std::string::npos, !held) << text;
    EXPECT_EQ(text.find("u2.0d/u1.5d = ") != std::string::npos, held) << text;
    if (held) {
      EXPECT_NE(text.find("u2.0d/u1.5d = 7.63/6.12 = 1.246"), std::string::npos) << text;
    }
  }
}

}  // namespace

// The program run as a process on an input file with a support the geometry
// sheet cannot enter (a wall end or wall corner with a haunch, an edge
// column without its edge distance): under either norm the refresh run
// refuses it with the record and the reason, leaves the file and the old
// report as they were, and computes nothing; an interactive run reads every
// value, names the refused one, and a scripted save of it is a slip that
// leaves the file as it was, while a script that enters the value saves
// the file's other values with it. A ground
// slab or footing with a haunch is verified under either norm as without
// it, and its report says so; the head of either norm names a haunch only
// where the verification takes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_report.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

// The report, as text, of a refresh run of input in the fresh folder
// dir/work; the run must write it (exit code 1).
std::string Report_Text(Test_Temp_Dir& dir, const std::string& input) {
  return Program_Report_Text(dir, input);
}

TEST(ProgramSupports, WallWithAHaunchIsRefusedAndLeftAsItIs) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  for (const char* example : {"wall_end_01.INP", "wall_corner_01.INP"}) {
    for (const char* norm : {" 1 ", " 2 "}) {
      SCOPED_TRACE(std::string(example) + ", norm" + norm);
      fs::remove_all(dir / "work");
      fs::create_directories(dir / "work");
      // A sloped rectangular haunch of 30 cm by 15 cm.
      std::string input = Program_Read_File(kExamples + example);
      input = Program_Replaced(input, "# Norm\n 2 ", std::string("# Norm\n") + norm);
      input = Program_Replaced(input, "# Verstaerkung\n 0  0  0.000000e+000  0.000000e+000",
                       "# Verstaerkung\n 1  1  1.500000e-001  3.000000e-001");
      dir.Write("work/comp_01.INP", input);
      dir.Write("work/comp_01.OLI", "old report\n");

      Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
      const Program_Result r = Run_Program(run, dir / "capture");
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_NE(r.err.find("comp_01.INP: Abschnitt \"Verstaerkung\": Verstärkung an einem "
                           "Wandende oder einer Wandecke nicht möglich\n"),
                std::string::npos)
          << r.err;
      EXPECT_EQ(dir.Read("work/comp_01.INP"), input);
      EXPECT_EQ(dir.Read("work/comp_01.OLI"), "old report\n");

      // Interactively the reason is shown; a scripted save of it is a slip
      // that leaves the file as it was, with no copy beside it.
      dir.Write("script.txt", "sheet 8\nsheet 1\n");
      run.args = {"comp", "0", "1", "0"};
      run.set_env.push_back({"TORVA_SCRIPT", dir / "script.txt"});
      const Program_Result saved = Run_Program(run, dir / "capture");
      EXPECT_EQ(saved.exit_code, 0) << saved.err;
      EXPECT_NE(saved.err.find("Abschnitt \"Verstaerkung\": Verstärkung an einem Wandende oder "
                               "einer Wandecke nicht möglich"),
                std::string::npos)
          << saved.err;
      EXPECT_NE(saved.err.find("line 2: \"sheet 1\": the input holds a value the calculation "
                               "cannot take"),
                std::string::npos)
          << saved.err;
      EXPECT_EQ(dir.Read("work/comp_01.INP"), input);
      EXPECT_FALSE(fs::exists(dir / "work/comp_01.INP.defekt"));
    }
  }
}

// An edge or corner column needs its edge distances: a file that puts the
// column at an edge or corner with the "no edge" placeholder (-1) or any
// negative distance there is refused with the record and the direction,
// and changes nothing. A distance the position does not use may keep -1:
// the edge example (its x distance -1) is computed.
TEST(ProgramSupports, EdgePositionWithoutItsEdgeDistanceIsRefused) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  struct Case {
    const char* example;
    const char* from;
    const char* to;
    const char* reason;  // empty: read and computed
  };
  const Case cases[] = {
      {"interior_column_01.INP", "# Stellung\n 0 ", "# Stellung\n 1 ",
       "Randabstand (y-Richtung) fehlt für die gewählte Stellung"},
      {"interior_column_01.INP", "# Stellung\n 0 ", "# Stellung\n 2 ",
       "Randabstand (x-Richtung) fehlt für die gewählte Stellung"},
      {"interior_column_01.INP", "# Stellung\n 0 ", "# Stellung\n 3 ",
       "Randabstand (x-Richtung) fehlt für die gewählte Stellung"},
      {"corner_column_01.INP", "# Stellung\n 3  1.500000e-001  1.500000e-001",
       "# Stellung\n 3  1.500000e-001  -1.000000e-003",
       "Randabstand (y-Richtung) fehlt für die gewählte Stellung"},
      {"edge_column_01.INP", "# Stellung\n 1 ", "# Stellung\n 1 ", ""},
      // A haunch ends inside the slab: the edge example's distance of 0.2 m
      // takes a haunch of 0.2 m, not one of 5 m past its free edge.
      {"edge_column_01.INP", "# Verstaerkung\n 0  0  0.000000e+000  0.000000e+000",
       "# Verstaerkung\n 1 0 0.1 5.0", "Randabstand (y-Richtung) fehlt für die gewählte Stellung"},
      {"edge_column_01.INP", "# Verstaerkung\n 0  0  0.000000e+000  0.000000e+000",
       "# Verstaerkung\n 1 0 0.1 0.2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + ": " + c.to);
    fs::remove_all(dir / "work");
    fs::create_directories(dir / "work");
    const std::string input = Program_Replaced(Program_Read_File(kExamples + c.example), c.from, c.to);
    dir.Write("work/comp_01.INP", input);
    dir.Write("work/comp_01.OLI", "old report\n");
    Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(dir.Read("work/comp_01.INP"), input);
    if (*c.reason) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_NE(r.err.find(std::string("comp_01.INP: Abschnitt \"Stellung\": ") + c.reason + "\n"),
                std::string::npos)
          << r.err;
      EXPECT_EQ(dir.Read("work/comp_01.OLI"), "old report\n");
    } else {
      EXPECT_EQ(r.err.find("Abschnitt"), std::string::npos) << r.err;
      EXPECT_NE(dir.Read("work/comp_01.OLI"), "old report\n");
    }
  }
}

// A wall end thinner than the least column size (2 um, its outline the
// loaded length of the example by the 2 um) is refused under either norm
// with the record, the field and the value, and changes nothing; before,
// the Eurocode run could build no perimeter round it and ended with the
// footing's "outside the footing". The least size, a wall 1 cm thick whose
// loaded length is 1 cm under either norm (min(2 cm, k1 d - 1 cm) / 2), the
// slab ending at its back face, is verified: by hand u1 = 0.01 + 2 0.01 +
// pi 2 0.23 = 1.475 m and u_crit = 0.01 + 2 0.01 + pi 1.5 0.23 = 1.114 m.
TEST(ProgramSupports, WallEndBelowTheLeastSizeIsRefusedAndTheLeastIsVerified) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  const std::string example = Program_Read_File(kExamples + "wall_end_01.INP");
  const std::size_t at = example.find("# Stuetze\n");
  ASSERT_NE(at, std::string::npos);
  const std::size_t from = at + std::string("# Stuetze\n").size();
  const std::string column = example.substr(from, example.find('\n', from) - from);
  struct Case {
    const char* column;
    const char* slab_edge;  // x of the slab's edge behind the wall end
    const char* expected;   // by norm: the refusal, or a line of the report
  };
  const Case cases[] = {
      {" 2 4 -0.125 -1e-6 0.125 -1e-6 0.125 1e-6 -0.125 1e-6 0 0 2.5 2e-6 5e-7", "-1.250000e-001",
       "comp_01.INP: Abschnitt \"Stuetze\": Stützenbreite (y-Richtung) 0.0002 cm kleiner als "
       "1 cm\n"},
      {" 2 4 -0.005 -0.005 0.005 -0.005 0.005 0.005 -0.005 0.005 0 0 2.5 0.01 1e-4", "-0.005",
       nullptr},
  };
  for (const Case& c : cases) {
    for (const char* norm : {" 1 ", " 2 "}) {
      SCOPED_TRACE(std::string(c.column) + ", norm" + norm);
      const bool din = std::string(norm) == " 1 ";
      std::string input = Program_Replaced(example, "# Norm\n 2 ", std::string("# Norm\n") + norm);
      input = Program_Replaced(input, column, c.column);
      input = Program_Replaced(input, "# Platte\n 0  4 \n -1.250000e-001",
                               std::string("# Platte\n 0  4 \n ") + c.slab_edge);
      input = Program_Replaced(input, "-1.250000e-001  9.990000e+002 \n",
                               std::string(c.slab_edge) + "  9.990000e+002 \n");
      if (c.expected) {
        fs::remove_all(dir / "work");
        fs::create_directories(dir / "work");
        dir.Write("work/comp_01.INP", input);
        dir.Write("work/comp_01.OLI", "old report\n");
        const Program_Result r =
            Run_Program(Program_Refresh_Of_Comp(dir / "work", dir / "private"), dir / "capture");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(dir.Read("work/comp_01.INP"), input);
        EXPECT_EQ(dir.Read("work/comp_01.OLI"), "old report\n");
        continue;
      }
      const std::string text = Report_Text(dir, input);
      EXPECT_EQ(text.find("Fundamentfläche"), std::string::npos) << text;
      EXPECT_EQ(text.find("Abbruch der Berechnung"), std::string::npos) << text;
      EXPECT_NE(text.find(din ? "ucrit = b1+2·a1+π·1.5·dm = 1.11 m" : "→ u1 = 1.48 m"),
                std::string::npos)
          << text;
    }
  }
}

// The wall end's loaded length reads from the printed rule with the printed
// values. The example (wall 2.50 m long, b = 0.25 m, d_m = 0.23 m) by hand:
// DIN 1045-1 b1 = min{0.25, 0.644} = 0.25 m, a1 = min{0.50, 1.288 - 0.25}/2
// = 0.25 m, u_crit = 0.25 + 2 0.25 + pi 1.5 0.23 = 1.83 m; DIN EN 1992-1-1
// l = min{0.50, 1.38 - 0.25}/2 = 0.25 m, u1 = 0.25 + 2 0.25 + pi 0.46 =
// 2.20 m. A wall 0.50 m thick under DIN 1045-1, whose loaded length is the
// shorter side: b1 = 0.50 m, a1 = min{1.00, 1.288 - 0.50}/2 = 0.394 m, u_crit
// = 0.50 + 2 0.394 + 1.084 = 2.37 m; its slab ends at the back face the
// sheets give the wall's loaded length (min{1.00, 1.38 - 0.50}/2 = 0.44 m
// from its end), behind the loaded length of DIN 1045-1. A wall corner's legs
// are 1.4 d_m = 0.32 m.
TEST(ProgramSupports, WallLoadedLengthFollowsFromItsPrintedRule) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  const std::string example = Program_Read_File(kExamples + "wall_end_01.INP");
  const std::string column =
      "2.500000e+000  2.500000e-001  6.250000e-002 ";  // b, h and area of the example
  struct Case {
    const char* example;
    const char* norm;
    const char* column;  // the example's b, h and area replaced, or null
    const char* slab_edge;  // the x of the slab's edge behind the wall end, or null
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"wall_end_01.INP",
       " 1 ",
       nullptr,
       nullptr,
       {"Wandende: Wanddicke b = 0.25 m, Wandlänge 2.50 m", "b1 = min{b, 2.8·dm} = 0.25 m",
        "a1 = min{2·b, 5.6·dm-b1}/2 = 0.25 m", "ucrit = b1+2·a1+π·1.5·dm = 1.83 m"}},
      {"wall_end_01.INP",
       " 1 ",
       "2.500000e+000  5.000000e-001  1.250000e-001 ",
       "-3.150000e-001",
       {"Wandende: Wanddicke b = 0.50 m, Wandlänge 2.50 m", "b1 = min{b, 2.8·dm} = 0.50 m",
        "a1 = min{2·b, 5.6·dm-b1}/2 = 0.39 m", "ucrit = b1+2·a1+π·1.5·dm = 2.37 m"}},
      {"wall_end_01.INP",
       " 2 ",
       nullptr,
       nullptr,
       {" Wandende", "Wanddicke t = 25.0 cm, Wandlänge 250.0 cm",
        "l = min{2·t, 6·d-min{3·d, t}}/2 = 25.0 cm", "→ u1 = 2.20 m"}},
      {"wall_corner_01.INP",
       " 1 ",
       nullptr,
       nullptr,
       {"a1 = b1 = 1.4·dm = 0.32 m", "ucrit = a1+b1+π·1.5·dm/2 = 1.19 m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + ", norm" + c.norm + (c.column ? c.column : ""));
    std::string input = c.example == std::string("wall_end_01.INP")
                            ? example
                            : Program_Read_File(kExamples + c.example);
    input = Program_Replaced(input, "# Norm\n 2 ", std::string("# Norm\n") + c.norm);
    if (c.column) input = Program_Replaced(input, column, c.column);
    if (c.slab_edge) {
      input = Program_Replaced(input, "# Platte\n 0  4 \n -1.250000e-001",
                               std::string("# Platte\n 0  4 \n ") + c.slab_edge);
      input = Program_Replaced(input, "-1.250000e-001  9.990000e+002 \n",
                               std::string(c.slab_edge) + "  9.990000e+002 \n");
    }
    std::string text;
    for (char ch : Report_Text(dir, input))
      if (ch != '*') text += ch;
    for (const std::string& line : c.lines)
      EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
    // The symbol a of the general rule, the longer side, is not used.
    EXPECT_EQ(text.find("min{a, 2·b"), std::string::npos) << text;
  }
}

// The old "none" placeholder at an edge position (the interior example
// with its position record set to " 1  -1.0  -1.0"): the file is read whole.
// A scripted save without a distance is a slip and leaves the file (its
// loads too) as it was; entering the distance on the geometry sheet saves
// it with every other value of the file.
TEST(ProgramSupports, RefusedValueKeepsTheRestOfTheFile) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  fs::create_directories(dir / "work");
  const std::string example = Program_Read_File(kExamples + "interior_column_01.INP");
  const std::string input = Program_Replaced(
      example, "# Stellung\n 0  -1.000000e+000  -1.000000e+000", "# Stellung\n 1  -1.0  -1.0");
  const std::string loads = example.substr(example.find("# Belastung"));
  Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
  run.args = {"comp", "0", "1", "0"};
  run.set_env.push_back({"TORVA_SCRIPT", dir / "script.txt"});
  struct Case {
    const char* script;
    int exit_code;
  } cases[] = {{"sheet 8\nsheet 1\n", 0},
               // The y edge distance 30 cm (sheet 9), confirmed (60), saved.
               {"sheet 1\nsheet 9\ntype 30\nsheet 60\nsheet 8\nsheet 1\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.Write("work/comp_01.INP", input);
    dir.Write("work/comp_01.OLI", "old report\n");
    dir.Write("script.txt", c.script);
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_NE(r.err.find("Abschnitt \"Stellung\": Randabstand (y-Richtung) fehlt für die "
                         "gewählte Stellung"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir / "work/comp_01.INP.defekt"));
    const std::string saved = dir.Read("work/comp_01.INP");
    if (c.exit_code == 0) {
      EXPECT_EQ(saved, input);
      EXPECT_EQ(dir.Read("work/comp_01.OLI"), "old report\n");
      continue;
    }
    EXPECT_NE(saved.find("# Stellung\n 1  -1.000000e+000  3.000000e-001"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find(loads), std::string::npos) << saved;
    EXPECT_NE(dir.Read("work/comp_01.OLI"), "old report\n");
  }
}

// A haunch of 5 m at the edge example (edge distance 0.2 m) runs past the
// free edge. The start names it in the geometry sheet's words; the sheet
// shows a_y empty and refuses its confirmation with the same words (in a
// script a slip: the file stays); a_y entered (10 cm from the haunch's end)
// saves a slab edge beyond the haunch.
TEST(ProgramSupports, HaunchPastTheFreeEdgeIsRefusedInTheSheetsWords) {
  Test_Temp_Dir dir;
  for (const char* sub : {"capture", "private", "work"}) fs::create_directories(dir / sub);
  const std::string input =
      Program_Replaced(Program_Read_File(kExamples + "edge_column_01.INP"),
                       "# Verstaerkung\n 0  0  0.000000e+000  0.000000e+000",
                       "# Verstaerkung\n 1 0 0.1 5.0");
  Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
  run.args = {"comp", "0", "1", "0"};
  run.set_env.push_back({"TORVA_SCRIPT", dir / "script.txt"});
  const std::string words = "Randabstand (y-Richtung) fehlt für die gewählte Stellung";
  struct Case {
    const char* script;
    int exit_code;
  } cases[] = {{"sheet 1\nsheet 60\nsheet 8\nsheet 1\n", 0},
               {"sheet 1\nsheet 9\ntype 10\nsheet 60\nsheet 8\nsheet 1\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.Write("work/comp_01.INP", input);
    dir.Write("script.txt", c.script);
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_NE(r.err.find("Abschnitt \"Stellung\": " + words), std::string::npos) << r.err;
    const std::string saved = dir.Read("work/comp_01.INP");
    if (c.exit_code == 0) {
      EXPECT_NE(r.err.find("FEHLER: " + words + " !"), std::string::npos) << r.err;
      EXPECT_EQ(saved, input);
      continue;
    }
    EXPECT_NE(saved.find("# Stellung\n 1  -1.000000e+000  5.100000e+000"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("# Verstaerkung\n 1  0  1.000000e-001  5.000000e+000"),
              std::string::npos)
        << saved;
  }
}

// A ground slab or single footing with a haunch (the sheet accepts it; a
// file written by hand or by an older version holds it): under either norm
// every figure is that of the same slab without the haunch, and the report
// says that the haunch is not used, in the same words: under DIN EN 1992-1-1
// the line under the title, under DIN 1045-1 the first line of the
// verification. The ground slab at V_Ed = 1200 kN under DIN 1045-1, worked
// out by hand for the slab alone (interior column 45 x 45 cm, d_m = 29 cm,
// sigma = 65 kN/m^2, beta = 1.0): u_crit = 2 (0.45 + 0.45 + pi 1.5 0.29) =
// 4.533 m, A_crit = 0.45^2 + 4 0.45 0.435 + pi 0.435^2 = 1.580 m^2,
// V_Ed,crit = 1200 - 1.580 65 / 2 = 1148.65 kN, v_Ed,crit = 253.39 kN/m.
TEST(ProgramSupports, GroundSlabOrFootingWithAHaunchSaysTheHaunchIsNotUsed) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  const std::string note =
      "Hinweis: Die Verstärkung wird bei Boden- und Fundamentplatten im Nachweis nicht angesetzt.";
  const std::string title = "Durchstanznachweis für Stütze ";
  const auto report = [&](const std::string& input) { return Report_Text(dir, input); };
  for (const char* example : {"ground_slab_01.INP", "single_footing_01.INP"}) {
    for (const char* norm : {" 2 ", " 1 "}) {
      SCOPED_TRACE(std::string(example) + ", norm" + norm);
      const bool din = std::string(norm) == " 1 ";
      const bool ground = std::string(example) == "ground_slab_01.INP";
      std::string plain = Program_Read_File(kExamples + example);
      plain = Program_Replaced(plain, "# Norm\n 2 ", std::string("# Norm\n") + norm);
      if (ground)
        plain = Program_Replaced(plain, " 1  G+Q  7.800000e+002", " 1  G+Q  1.200000e+003");
      const std::size_t at = plain.find("# Verstaerkung\n");
      ASSERT_NE(at, std::string::npos);
      const std::size_t from = at + std::string("# Verstaerkung\n").size();
      // A sloped rectangular haunch 60 cm long and 20 cm high.
      std::string haunched = plain;
      haunched.replace(from, plain.find('\n', from) - from,
                       " 1  1  2.000000e-001  6.000000e-001 ");
      const std::string without = report(plain);
      const std::string with = report(haunched);
      EXPECT_EQ(without.find(note), std::string::npos);
      if (!din) {
        // The line right under the title and norm line.
        // The title names no haunch: the verification takes none.
        const std::size_t at_title = with.find(title);
        ASSERT_NE(at_title, std::string::npos) << with;
        std::istringstream lines(with.substr(at_title));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, title + (ground ? "auf Bodenplatte" : "auf Einzelfundamentplatte")) << with;
        std::getline(lines, line);  // its underline
        EXPECT_EQ(line.find_first_not_of('='), std::string::npos) << line;
        std::getline(lines, line);
        EXPECT_EQ(line.rfind("Nach DIN EN 1992-1-1", 0), 0u) << line;
        std::getline(lines, line);
        EXPECT_EQ(line, note) << with;
        // Every figure, from the loads on, as without the haunch (the sketch
        // above shows the haunch as it was put in).
        const std::string loads = "Belastung\n=====";
        ASSERT_NE(with.find(loads), std::string::npos);
        ASSERT_NE(without.find(loads), std::string::npos);
        EXPECT_EQ(with.substr(with.find(loads)), without.substr(without.find(loads)));
        continue;
      }
      // The head names no haunch (its sketch shows the haunch as it was put
      // in); the note opens the verification, whose every line is that of
      // the slab without the haunch.
      EXPECT_EQ(with.find("Stützenkopfverstärkung"), std::string::npos) << with;
      EXPECT_EQ(with.find("Verstärkung durch"), std::string::npos) << with;
      const std::size_t at_note = with.find("\n" + note + "\n");
      ASSERT_NE(at_note, std::string::npos) << with;
      const std::string materials = "Materialsicherheitsbeiwerte";
      ASSERT_NE(without.find(materials), std::string::npos) << without;
      const std::string body = with.substr(at_note + note.size() + 2);
      const std::string head = with.substr(0, at_note + 1);
      ASSERT_NE(head.find(materials), std::string::npos) << with;
      EXPECT_EQ(head.substr(head.find(materials)) + body, without.substr(without.find(materials)));
      if (ground) {
        EXPECT_NE(with.find("vEd,crit = VEd,crit/ucrit = 253.39 kN/m"), std::string::npos) << with;
      }
    }
  }
}

// A haunch the verification takes (a flat slab) is named in the head under
// either norm; the example's flat slab without its haunch names none.
TEST(ProgramSupports, HeadNamesTheHaunchWhereItIsTaken) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  for (const char* norm : {" 2 ", " 1 "}) {
    for (const bool haunch : {true, false}) {
      SCOPED_TRACE(std::string("norm") + norm + (haunch ? "with the haunch" : "without"));
      const bool din = std::string(norm) == " 1 ";
      std::string input = Program_Read_File(kExamples + "long_haunch_01.INP");
      input = Program_Replaced(input, "# Norm\n 2 ", std::string("# Norm\n") + norm);
      if (!haunch) {
        const std::size_t at = input.find("# Verstaerkung\n");
        ASSERT_NE(at, std::string::npos);
        const std::size_t from = at + std::string("# Verstaerkung\n").size();
        input.replace(from, input.find('\n', from) - from, " 0  0  0.000000e+000  0.000000e+000 ");
      }
      const std::string text = Report_Text(dir, input);
      const std::string head = din ? std::string("\nRechteckstütze im Innenbereich") +
                                         (haunch ? " mit Stützenkopfverstärkung\n" : "\n")
                                   : std::string("\nDurchstanznachweis für Stütze ") +
                                         (haunch ? "mit Verstärkung " : "") +
                                         "unter Deckenplatte\n";
      EXPECT_NE(text.find(head), std::string::npos) << text;
    }
  }
}

}  // namespace

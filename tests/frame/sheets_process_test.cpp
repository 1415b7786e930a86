// The program as a process reaches the input sheets from its menu: a
// script file edits the geometry, the parameters and the loads, and the
// input file saved at the end holds what the sheets confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/input_data.h"
#include "frame/input_file.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "saved_input.h"

namespace {

namespace fs = std::filesystem;

// A run of the component "comp" in the folder "work" of dir, driven by the
// script dir/script.txt, with the folders it needs.
Program_Run Scripted_Comp_Run(const Test_Temp_Dir& dir) {
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir / "work";
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"},
                 {"TORVA_SCRIPT", dir / "script.txt"}};
  return run;
}

TEST(SheetsProcess, ScriptedSheetsAreSavedByTheProgram) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir / "work/comp_01.INP");
  dir.Write("script.txt",
            "# geometry: slab thickness 40 cm\n"
            "sheet 1\nsheet 24\ntype 40\nsheet 60\n"
            "# parameters: no punching reinforcement to avoid\n"
            "sheet 3\ncheck 9\nsheet 200\n"
            "# loads: one more case of 123.5 kN\n"
            "sheet 4\nrow_add\ncell 2 3 123.5\nsheet 200\n"
            "# end and save\n"
            "sheet 8\nsheet 1\n");
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;  // no event went astray

  Dst_Input_Record input;
  Dst_Load_List loads;
  ASSERT_EQ(Program_Read_Input(dir / "work/comp_01.INP", &input, &loads), 0);
  EXPECT_DOUBLE_EQ(input.slab_thickness, 0.40);
  EXPECT_EQ(input.avoid_punching_reinforcement, 0);
  ASSERT_EQ(loads.count(), 2);
  EXPECT_DOUBLE_EQ(loads.rows[1].v_ed, 123.5);
}

// One set of bounds for each sheet, the script and the reader: a value
// beyond them is refused by its sheet on confirmation with a message naming
// the field, which in a scripted run is a slip (the input stays as it was);
// the extreme values the sheets take are saved and read back whole.
TEST(SheetsProcess, EachSheetTakesWhatTheReaderTakesAndNoMore) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  const std::string example =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP");
  const std::string save = "sheet 8\nsheet 1\n";
  struct Case {
    std::string edit;     // the script up to the sheet's confirmation
    std::string refusal;  // empty: saved, with this value in the file
    std::string saved = "";
  } cases[] = {
      // The parameter sheet's a_s,zug,x (cm²/m).
      {"sheet 3\nfield 4 -5\nsheet 200\n",
       "FEHLER: negative Streifenbreite oder Bewehrung: a_s,zug,x !"},
      // At most 4 % of the slab's section (h = 28 cm): 112 cm²/m; a slip of
      // 2011 for 20.11 is no slab's reinforcement.
      {"sheet 3\nfield 4 1e3\nsheet 200\n",
       "FEHLER: a_s,zug,x größer als 4 % des Plattenquerschnitts: max. 112.00 cm²/m !"},
      {"sheet 3\nfield 4 2011\nsheet 200\n",
       "FEHLER: a_s,zug,x größer als 4 % des Plattenquerschnitts: max. 112.00 cm²/m !"},
      {"sheet 3\nfield 4 112\nsheet 200\n", "", "  1.120000e-002  2.011000e-003  2 \n"},
      // The load table's V_Ed (kN).
      {"sheet 4\ncell 1 3 1e308\nsheet 200\n",
       "FEHLER: Zahl außerhalb des Zahlenbereichs: V_Ed in Lastfall 1 !"},
      {"sheet 4\ncell 1 3 1e9\nsheet 200\n", "", " G+Q  1.000000e+009 "},
      // Past 1e9 only in its eighth digit: 1e9 as the file holds it, taken.
      {"sheet 4\ncell 1 3 1000000000.4\nsheet 200\n", "", " G+Q  1.000000e+009 "},
      // The geometry sheet's span L_x (m).
      {"sheet 1\nfloat 1 1e12\nsheet 60\n",
       "FEHLER: Zahl außerhalb des Zahlenbereichs: Stützweite L_x !"},
      {"sheet 1\nfloat 1 1e9\nsheet 60\n", "", "\n 1  1.000000e+009  6.500000e+000 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    dir.Write("work/comp_01.INP", example);
    dir.Write("script.txt", c.edit + save);
    const Program_Result r = Run_Program(run, dir / "capture");
    const std::string saved = Program_Read_File(dir / "work/comp_01.INP");
    if (!c.refusal.empty()) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("the sheet refuses a value"), std::string::npos) << r.err;
      EXPECT_EQ(saved, example);
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("FEHLER"), std::string::npos) << r.err;
    EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    Dst_Input_Record input;
    Dst_Load_List loads;
    ASSERT_EQ(Program_Read_Input(dir / "work/comp_01.INP", &input, &loads), 0)
        << Dst_Get_Input_File_Error();
  }
}

// The sketch preview of the geometry sheet, then ending without saving:
// the report of the last calculation and the input file keep their bytes.
TEST(SheetsProcess, PreviewAndEndingWithoutSavingLeaveTheReport) {
  Test_Temp_Dir dir;
  for (const char* sub : {"work", "capture", "private", "temp"}) fs::create_directories(dir / sub);
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir / "work/comp_01.INP");
  Program_Run run;
  run.args = {"comp", "0", "1", "0", "-refresh"};
  run.folder = dir / "work";
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"}, {"TEMP", dir / "temp"}};
  ASSERT_EQ(Run_Program(run, dir / "capture").exit_code, 1);
  const std::string report = Program_Read_File(dir / "work/comp_01.OLI");
  const std::string input = Program_Read_File(dir / "work/comp_01.INP");
  ASSERT_GT(report.size(), 1000u);

  dir.Write("script.txt", "sheet 1\nsheet 12\ntype 45\nsheet 100\nsheet 58\nsheet 8\nswitch 0\nsheet 1\n");
  run.args.pop_back();
  run.set_env.push_back({"TORVA_SCRIPT", dir / "script.txt"});
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;
  // The sketch was shown from a list in TEMP, which is gone again.
  EXPECT_NE(r.out.find("== Ausgabeliste " + (dir / "temp/")), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_empty(dir / "temp"));
  EXPECT_EQ(Program_Read_File(dir / "work/comp_01.OLI"), report);
  EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), input);
}

}  // namespace

namespace {

// Values no slab can have, from a file the program did not write: the start
// names each, and the parameter sheet that shows it refuses it in the same
// words (a bent-up bar steeper than 60° under DIN 1045-1 is brought back to
// 60° by the sheet's field with its note, the start of the reader's words).
TEST(SheetsProcess, FileAndSheetRefuseAValueInTheSameWords) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  const std::string example =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP");
  const std::string steep = "Neigungswinkel darf den Wert 60.0 nicht überschreiten";
  struct Case {
    std::vector<std::pair<std::string, std::string>> edits;
    std::string named;  // by the start
    std::string sheet;  // by the parameter sheet
  } cases[] = {
      {{{" 9  0  2.200000e+003", " 9  1  2.600000e+003"}},
       "Material\": Rohdichte des Leichtbetons über max. 2000 kg/m³",
       "FEHLER: Rohdichte des Leichtbetons über max. 2000 kg/m³ !"},
      {{{" 2.011000e-003  2.011000e-003  2 ", " 2.011000e-001  2.011000e-003  2 "}},
       "Laengsbewehrung\": a_s,zug,x größer als 4 % des Plattenquerschnitts: max. 112.00 cm²/m",
       "FEHLER: a_s,zug,x größer als 4 % des Plattenquerschnitts: max. 112.00 cm²/m !"},
      {{{"# Norm\n 2 ", "# Norm\n 1 "}, {" 1  9.000000e+001", " 1  8.000000e+001"}},
       "Durchstanzbewehrung\": " + steep +
           " (aufgebogene Stäbe nach DIN 1045-1 13.3.3: 45° bis 60°)",
       steep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::string input = example;
    for (const auto& [from, to] : c.edits) input = Program_Replaced(input, from, to);
    dir.Write("work/comp_01.INP", input);
    dir.Write("script.txt", "sheet 3\nsheet 200\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    const std::size_t named = r.err.find("Abschnitt \"" + c.named + "\n");
    EXPECT_NE(named, std::string::npos) << r.err;
    // The sheet's own message, after the start's.
    const std::size_t after = named == std::string::npos ? 0 : named + c.named.size();
    EXPECT_NE(r.err.find(c.sheet, after), std::string::npos) << r.err;
    EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), input);
  }
}

// The lines of a report that state whether reinforcement is needed.
std::string Verdict_Lines(const std::string& list) {
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read_File(list.c_str(), &doc));
  std::string text;
  for (char c : Oli_View_Render_Text(doc, nullptr))
    if (c != '*' && c != '_') text += c;
  std::string lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    if (line.find("erforderlich") != std::string::npos) lines += line + "\n";
  }
  return lines;
}

// A value typed with more digits than the file keeps is calculated as the
// file holds it: V_Ed = 676.21465 kN on the interior example lies across
// the verdict's threshold from the 676.2147 kN that the file keeps. The
// report the save writes and the refresh of the saved file say the same.
TEST(SheetsProcess, TypedValueIsCalculatedAsTheSavedFileHoldsIt) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  run.timeout_seconds = 120;
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir / "work/comp_01.INP");
  dir.Write("script.txt", "sheet 4\ncell 1 3 676.21465\nsheet 200\nsheet 8\nsheet 1\n");
  const Program_Result saved = Run_Program(run, dir / "capture");
  ASSERT_EQ(saved.exit_code, 1) << saved.err;
  EXPECT_NE(Program_Read_File(dir / "work/comp_01.INP").find(" G+Q  6.762147e+002 "),
            std::string::npos);
  const std::string at_save = Verdict_Lines(dir / "work/comp_01.OLI");

  fs::remove(dir / "work/comp_01.OLI");
  Program_Run refresh = Program_Refresh_Of_Comp(dir / "work", dir / "private");
  refresh.timeout_seconds = 120;
  const Program_Result refreshed = Run_Program(refresh, dir / "capture");
  ASSERT_EQ(refreshed.exit_code, 1) << refreshed.err;
  const std::string of_file = Verdict_Lines(dir / "work/comp_01.OLI");
  EXPECT_NE(of_file.find("Durchstanzbewehrung erforderlich"), std::string::npos) << of_file;
  EXPECT_EQ(at_save, of_file);
}

}  // namespace

namespace {

// An edge column with a sloped haunch (l_H = 60 cm, h_H = 20 cm, a_y =
// 30 cm: the free edge 0.90 m from the column), as the geometry sheet saves
// it.
std::string Edge_Column_With_Haunch() {
  std::string text =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/edge_column_01.INP");
  text = Program_Replaced(text, " 1  -1.000000e+000  2.000000e-001 ",
                          " 1  -1.000000e+000  9.000000e-001 ");
  text = Program_Replaced(text, "# Verstaerkung\n 0  0  0.000000e+000  0.000000e+000 ",
                          "# Verstaerkung\n 1  1  2.000000e-001  6.000000e-001 ");
  for (int i = 0; i < 2; ++i)
    text = Program_Replaced(text, "  -4.000000e-001 ", "  -1.100000e+000 ");
  return Program_Replaced(text, "  9.994000e+002 ", "  1.000100e+003 ");
}

// A change of kind stores only what it changes, and a kind chosen and left
// again, through confirmed sheets, leaves the file as it was: the slab made
// a ground slab (which drops the haunch's kind, as the sheet says, but
// keeps the free edge 0.90 m from the column) and a flat slab again with
// the sloped haunch chosen once more; the column made a wall end (which
// takes the wall's position and drops the haunch's kind, and whose outline
// is its loaded length, while the file keeps the column's 40 cm) and a
// rectangular column again, at its edge, with its haunch; the haunch taken
// away and chosen again. Under both norms: the wall end's loaded length is
// min(2a, k1 d - min(k2 d, a)) / 2 with a = 0.40 m, d = 0.21 m, 0.40 m
// under DIN EN 1992-1-1 (k1 = 6, k2 = 3) and 0.388 m under DIN 1045-1
// (k1 = 5.6, k2 = 2.8).
TEST(SheetsProcess, AChangeOfKindAndBackLeavesTheFileAsItWas) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  for (const char* norm : {"# Norm\n 2 \n", "# Norm\n 1 \n"}) {
    const std::string before = Program_Replaced(Edge_Column_With_Haunch(), "# Norm\n 2 \n", norm);
    const bool din = before.find("# Norm\n 1 ") != std::string::npos;
    const std::string no_haunch =
        Program_Replaced(before, "# Verstaerkung\n 1 ", "# Verstaerkung\n 0 ");
    const std::string ground = Program_Replaced(no_haunch, "# Platte\n 0 ", "# Platte\n 1 ");
    // The wall end at the wall's position, its outline the loaded length
    // about the column's centre, the slab's edge at its end, the column's b
    // and edge distances kept.
    const char* half = din ? "1.940000e-001" : "2.000000e-001";
    std::string wall = Program_Replaced(no_haunch, "# Stuetze\n 0 ", "# Stuetze\n 2 ");
    wall = Program_Replaced(
        wall,
        "  -2.000000e-001  -2.000000e-001  2.000000e-001  -2.000000e-001  2.000000e-001  "
        "2.000000e-001  -2.000000e-001  2.000000e-001  0.000000e+000  0.000000e+000  "
        "4.000000e-001  4.000000e-001  1.600000e-001 ",
        std::string("  -") + half + "  -2.000000e-001  " + half + "  -2.000000e-001  " + half +
            "  2.000000e-001  -" + half + "  2.000000e-001  0.000000e+000  0.000000e+000  " +
            "4.000000e-001  4.000000e-001  " + (din ? "1.552000e-001" : "1.600000e-001") + " ");
    wall = Program_Replaced(wall, "# Stellung\n 1 ", "# Stellung\n 2 ");
    wall = Program_Replaced(wall,
                            " -9.990000e+002  -1.100000e+000  9.990000e+002  -1.100000e+000  "
                            "9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002 \n"
                            " 1.998000e+003  1.000100e+003 ",
                            std::string(" -") + half +
                                "  -9.990000e+002  9.990000e+002  -9.990000e+002  " +
                                "9.990000e+002  9.990000e+002  -" + half + "  9.990000e+002 \n " +
                                (din ? "9.991940e+002" : "9.992000e+002") + "  1.998000e+003 ");
    const std::string wall_end = "sheet 1\ntab 0\nradio 7\nsheet 60\n";
    const std::string ground_slab = "sheet 3\ncheck 2\nsheet 200\n";
    const std::string flat_slab = "sheet 3\ncheck 1\nsheet 200\n";
    const std::string sloped_haunch = "sheet 1\ntab 1\nradio 10\nsheet 60\n";
    const std::string none = "sheet 1\ntab 1\nradio 9\nsheet 60\n";
    struct Case {
      std::string script;
      std::string saved;
    } cases[] = {
        {ground_slab, ground},
        {ground_slab + flat_slab, no_haunch},
        {ground_slab + flat_slab + sloped_haunch, before},
        {"sheet 1\ntab 0\nradio 7\nradio 5\nsheet 60\n", before},
        {wall_end, wall},
        {wall_end + "sheet 1\ntab 0\nradio 5\nradio 2\ntab 1\nradio 10\nsheet 60\n", before},
        {none, no_haunch},
        {none + sloped_haunch, before},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(norm) + c.script);
      dir.Write("work/comp_01.INP", before);
      dir.Write("script.txt", c.script + "sheet 8\nsheet 1\n");
      const Program_Result r = Run_Program(run, dir / "capture");
      EXPECT_EQ(r.exit_code, 1) << r.err;
      EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;
      EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), c.saved);
    }
  }
}

// A load case with uplift (V_Ed < 0) is the person's record as any other:
// the load sheet confirmed unchanged keeps it, the saved file is the one
// before, and the report of the save names the case as not verified.
TEST(SheetsProcess, ConfirmingTheLoadSheetKeepsACaseWithUplift) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  const std::string before = Program_Replaced(
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/load_cases_01.INP"),
      "  7.600000e+002  -3.000000e+001 ", "  -7.600000e+002  -3.000000e+001 ");
  dir.Write("work/comp_01.INP", before);
  dir.Write("script.txt", "sheet 4\nsheet 200\nsheet 8\nsheet 1\n");
  const Program_Result r = Run_Program(run, dir / "capture");
  ASSERT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), before);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc));
  EXPECT_NE(
      Oli_View_Render_Text(doc, nullptr)
          .find("Lastkollektiv 2: VEd = -760 kN < 0 (Zug in der Stütze) → nicht nachgewiesen"),
      std::string::npos);
}

}  // namespace

namespace {

// The interior example with a slab outline written by hand: an L whose
// re-entrant corner lies at (0.5, 0.5) m.
std::string L_Slab_Example() {
  const std::string square =
      "# Platte\n 0  4 \n -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  "
      "9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002 \n";
  const std::string l_slab =
      "# Platte\n 0  6 \n -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  "
      "9.990000e+002  5.000000e-001  5.000000e-001  5.000000e-001  5.000000e-001  "
      "9.990000e+002  -9.990000e+002  9.990000e+002 \n";
  std::string text =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP");
  const std::size_t at = text.find(square);
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? text : text.replace(at, square.size(), l_slab);
}

// The program as a process on a file with its own slab outline: a circle
// chosen and confirmed and the rectangle chosen again save the file as it
// was, byte for byte; a wall end saves the outline the sheet builds, cut at
// the wall's end.
TEST(SheetsProcess, AFilesOwnOutlineIsSavedAsItWasUntilAWallIsChosen) {
  const std::string file = L_Slab_Example();
  struct Case {
    const char* edit;
    bool kept;
  } const cases[] = {{"sheet 1\ntab 0\nradio 6\nsheet 60\nsheet 1\ntab 0\nradio 5\nsheet 60\n", true},
                     {"sheet 1\ntab 0\nradio 7\nsheet 60\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    Test_Temp_Dir dir;
    Program_Run run = Scripted_Comp_Run(dir);
    dir.Write("work/comp_01.INP", file);
    dir.Write("script.txt", std::string(c.edit) + "sheet 8\nsheet 1\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;
    const std::string saved = Program_Read_File(dir / "work/comp_01.INP");
    EXPECT_EQ(saved == file, c.kept);
    Dst_Input_Record input;
    Dst_Load_List loads;
    ASSERT_EQ(Program_Read_Input(dir / "work/comp_01.INP", &input, &loads), 0);
    EXPECT_EQ(input.slab.count(), c.kept ? 6 : 4);
    if (!c.kept) {
      EXPECT_EQ(input.column_kind, DST_COLUMN_WALL_END);
      // The slab starts at the loaded part's side towards the wall.
      EXPECT_DOUBLE_EQ(*std::min_element(input.slab.x.begin(), input.slab.x.end()),
                       *std::min_element(input.column.x.begin(), input.column.x.end()));
    }
  }
}

}  // namespace

namespace {

// The interior example's column 45 x 45 cm standing 0.30 m off the origin
// in x and y, in an L-shaped slab whose re-entrant corner lies at (0.8,
// 0.8) m, 0.5 m from the column's centre each way.
std::string Off_Origin_L_Slab() {
  std::string text =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP");
  text = Program_Replaced(
      text,
      "  -2.250000e-001  -2.250000e-001  2.250000e-001  -2.250000e-001  2.250000e-001  "
      "2.250000e-001  -2.250000e-001  2.250000e-001  0.000000e+000  0.000000e+000 ",
      "  7.500000e-002  7.500000e-002  5.250000e-001  7.500000e-002  5.250000e-001  "
      "5.250000e-001  7.500000e-002  5.250000e-001  3.000000e-001  3.000000e-001 ");
  return Program_Replaced(
      text,
      "# Platte\n 0  4 \n -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  "
      "9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002 \n",
      "# Platte\n 0  6 \n -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  "
      "9.990000e+002  8.000000e-001  8.000000e-001  8.000000e-001  8.000000e-001  "
      "9.990000e+002  -9.990000e+002  9.990000e+002 \n");
}

// c_x typed 50 cm builds the column anew at the origin, and the file's own
// outline moves with it: the re-entrant corner to (0.5, 0.5) m. By hand
// (d = 0.23 m, a = 2 d = 0.46 m) the perimeter round 0.50 x 0.45 m is cut at
// the notch: the arc round the corner (0.25, 0.225) between asin(0.275/0.46)
// and acos(0.25/0.46) lies in it, 0.46 0.3554 = 0.1635 m: u1 = 2 (0.50 +
// 0.45) + 2 pi 0.46 - 0.1635 = 4.63 m (with the outline left in place, the
// notch 0.8 m off, uncut: 4.79 m).
TEST(SheetsProcess, AFilesOwnOutlineMovesWithTheColumnBuiltAnew) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Comp_Run(dir);
  dir.Write("work/comp_01.INP", Off_Origin_L_Slab());
  dir.Write("script.txt", "sheet 1\nsheet 12\ntype 50\nsheet 60\nsheet 8\nsheet 1\n");
  const Program_Result r = Run_Program(run, dir / "capture");
  ASSERT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;
  Dst_Input_Record input;
  Dst_Load_List loads;
  ASSERT_EQ(Program_Read_Input(dir / "work/comp_01.INP", &input, &loads), 0);
  EXPECT_DOUBLE_EQ(input.column_b, 0.5);
  EXPECT_DOUBLE_EQ(input.column_cx, 0.0);
  ASSERT_EQ(input.slab.count(), 6);
  EXPECT_NEAR(input.slab.x[3], 0.5, 1e-9);
  EXPECT_NEAR(input.slab.y[3], 0.5, 1e-9);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc));
  const std::string text = Oli_View_Render_Text(doc, nullptr);
  EXPECT_NE(text.find("→ u1 = 4.63 m"), std::string::npos) << text;
}

}  // namespace

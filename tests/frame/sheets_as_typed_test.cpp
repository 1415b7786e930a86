// The program as a process driven by a script file: what the sheets write
// is the program's own whatever norm the person switches to, a value typed
// reads back as typed, and the script says and refuses what the window
// says and refuses, in its words.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/input_data.h"
#include "frame/input_file.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "saved_input.h"

namespace {

namespace fs = std::filesystem;

// A run of the component "comp" in the folder "work" of dir, driven by the
// script dir/script.txt.
Program_Run Scripted_Run(const Test_Temp_Dir& dir) {
  for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir / sub);
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir / "work";
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"}, {"TORVA_SCRIPT", dir / "script.txt"}};
  return run;
}

std::string Example(const char* name) {
  return Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/" + name);
}

// The interior example (45 x 45 cm, d = 23 cm, h = 28 cm) on a slab outline
// of its own, 2.00 x 2.00 m about the column: each side 77.5 cm from it.
std::string On_Own_Square() {
  return Program_Replaced(
      Example("interior_column_01.INP"),
      " -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002  "
      "9.990000e+002  -9.990000e+002  9.990000e+002 \n 1.998000e+003  1.998000e+003 ",
      " -1.000000e+000  -1.000000e+000  1.000000e+000  -1.000000e+000  1.000000e+000  "
      "1.000000e+000  -1.000000e+000  1.000000e+000 \n 2.000000e+000  2.000000e+000 ");
}

// The same at h 40 and d 30 cm.
std::string On_Own_Square_At_30() {
  return Program_Replaced(On_Own_Square(),
                          " 2.800000e-001  2.300000e-001  2.300000e-001  2.300000e-001 ",
                          " 4.000000e-001  3.000000e-001  3.000000e-001  3.000000e-001 ");
}

// The interior example made a wall end (t = 45 cm) on the geometry sheet;
// reports are viewed (printed on standard output) under the Eurocode at d =
// 23 cm, under DIN 1045-1 at 23 cm and at 20 cm, and under the Eurocode at
// 20 cm. The loaded length l = min(2 t, k1 d - min(k2 d, t))/2 by hand:
// 45.0, 41.9, 33.5 and 37.5 cm. The outline the sheets wrote is their own
// under either norm and at either depth: no report calls it the file's.
TEST(SheetsAsTyped, AWallEndMadeOnTheSheetIsNeverCalledTheFilesOutline) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Run(dir);
  dir.Write("work/comp_01.INP", Example("interior_column_01.INP"));
  dir.Write("script.txt",
            "sheet 1\nradio 7\nsheet 60\nsheet 5\n"
            "sheet 3\ncheck 5\nsheet 200\nsheet 5\n"
            "sheet 1\nsheet 25\ntype 20\nsheet 60\nsheet 5\n"
            "sheet 3\ncheck 3\nsheet 200\nsheet 5\n"
            "sheet 8\nsheet 1\n");
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.err.find("script"), std::string::npos) << r.err;
  std::size_t at = 0;
  for (const char* length :
       {"6·d-min{3·d, t}}/2 = 45.0 cm", "5.6·dm-min{b, 2.8·dm}}/2 = 41.9 cm",
        "5.6·dm-min{b, 2.8·dm}}/2 = 33.5 cm", "6·d-min{3·d, t}}/2 = 37.5 cm"}) {
    at = r.out.find(length, at);
    EXPECT_NE(at, std::string::npos) << length;
  }
  EXPECT_EQ(r.out.find("Stützenumriss der Datei abweichend"), std::string::npos);
}

// An opening typed beside a wall end (t = 45 cm, d = 23 cm) at x_A = 120 cm
// under the Eurocode, then the norm switched to DIN 1045-1 and back, each
// in a run of its own that saves: the file keeps the opening where the
// person put it, 1.2 m from the middle of the wall piece b = 45 cm long by
// DIN 1045-1's loaded length, l = min(0.90, 5.6 0.23 - 0.45)/2 = 0.419 m:
// x = 0.419/2 - 0.45/2 + 1.2 = 1.1845 m, under either norm.
TEST(SheetsAsTyped, ASwitchOfNormLeavesATypedOpeningWhereItWas) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Run(dir);
  dir.Write("work/comp_01.INP", Example("interior_column_01.INP"));
  const std::string opening = "# Lochflaechen\n 1  1  1.184500e+000  0.000000e+000 ";
  const struct {
    const char* script;
    const char* norm;
  } runs[] = {
      {"sheet 1\nradio 7\nsheet 10004\nfloat 3 1\ntabel 1 2 120\ntabel 1 4 20\ntabel 1 5 20\n"
       "sheet 60\n",
       "# Norm\n 2 "},
      {"sheet 3\ncheck 5\nsheet 200\n", "# Norm\n 1 "},
      {"sheet 3\ncheck 3\nsheet 200\n", "# Norm\n 2 "},
  };
  for (const auto& step : runs) {
    SCOPED_TRACE(step.script);
    dir.Write("script.txt", std::string(step.script) + "sheet 8\nsheet 1\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string saved = Program_Read_File(dir / "work/comp_01.INP");
    EXPECT_NE(saved.find(step.norm), std::string::npos) << saved;
    EXPECT_NE(saved.find(opening), std::string::npos) << saved;
  }
}

// A character the input file cannot hold (it is code page 850), typed as a
// load case's name through the script, is refused as the window refuses
// it: the run ends unsaved, and standard error names the script's line and
// the character in the window's words.
TEST(SheetsAsTyped, ACharacterTheFileCannotHoldEndsTheScriptUnsaved) {
  const struct {
    const char* name;
    const char* said;
  } cases[] = {
      {"Fall €", "„€“ kann in der Datei nicht gespeichert werden und wird nicht übernommen."},
      {"Fall ✓", "„✓“ kann in der Datei nicht gespeichert werden und wird nicht übernommen."},
      {"€ und ✓ und €",
       "„€✓“ können in der Datei nicht gespeichert werden und werden nicht übernommen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Test_Temp_Dir dir;
    Program_Run run = Scripted_Run(dir);
    const std::string example = Example("interior_column_01.INP");
    dir.Write("work/comp_01.INP", example);
    dir.Write("script.txt",
              std::string("sheet 4\ncell 1 1 ") + c.name + "\nsheet 200\nsheet 8\nsheet 1\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("line 2: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the run ends without saving"), std::string::npos) << r.err;
    EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), example);
    EXPECT_FALSE(fs::exists(dir / "work/comp_01.OLI"));
  }
}

// A file whose own outline the reader refuses (d = 30 cm reaches the sides
// 77.5 cm from the column within 3 d = 90 cm): c_x typed 50 cm builds the
// position's outline in place of the file's, and so does that outline
// chosen on the plan (the sheet's last option, as the Eurocode's refusal
// advises it); the script's run says so in the words the window's sheet
// shows before the confirmation. The file keeps the depths as typed, and
// the report viewed verifies the column.
TEST(SheetsAsTyped, TheScriptSaysWhatConfirmingDropsAsTheWindowDoes) {
  const struct {
    const char* edit;
    double column_b;
  } cases[] = {{"sheet 12\ntype 50\n", 0.50}, {"radio 36\n", 0.45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    Test_Temp_Dir dir;
    Program_Run run = Scripted_Run(dir);
    dir.Write("work/comp_01.INP", On_Own_Square_At_30());
    dir.Write("script.txt",
              std::string("sheet 1\n") + c.edit + "sheet 60\nsheet 5\nsheet 8\nsheet 1\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("Abschnitt \"Platte\": mittl. Nutzhöhe 30.0 cm"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\n  Mit dem Bestätigen entfällt Plattenumriss der Datei.\n"),
              std::string::npos)
        << r.err;
    Dst_Input_Record input;
    Dst_Load_List loads;
    ASSERT_EQ(Program_Read_Input(dir / "work/comp_01.INP", &input, &loads), 0);
    EXPECT_DOUBLE_EQ(input.column_b, c.column_b);
    EXPECT_DOUBLE_EQ(input.depth, 0.30);
    EXPECT_DOUBLE_EQ(input.slab_thickness, 0.40);
    ASSERT_EQ(input.slab.count(), 4);
    EXPECT_DOUBLE_EQ(input.slab.x[0], -999.0);
    EXPECT_DOUBLE_EQ(input.slab.y[0], -999.0);
    EXPECT_NE(r.out.find("Innenstütze → β = 1.1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Abbruch der Berechnung"), std::string::npos) << r.out;
  }
}

// The free-edge bound on the geometry sheet names the depth that moved it
// and what passes. The sides of the file's 2.00 x 2.00 m outline lie 77.5
// cm from the column: they stay beyond 3 d below d = 77.5/3 = 25.83 cm, with
// a haunch of l_H = 10 cm beyond 3 d + l_H below (77.5 - 10)/3 = 22.5 cm
// (d = 22.5 cm itself reaches the side), shown in tenths of a centimetre.
// Under DIN 1045-1, which verifies the column on that slab, so that the
// depth taken is saved (the Eurocode's perimeter would be cut at the sides).
TEST(SheetsAsTyped, TheFreeEdgeBoundNamesTheDepthThatPasses) {
  const std::string refusal =
      " cm reicht an den freien Rand des Plattenumrisses 77.5 cm neben "
      "der Lasteinleitungsfläche (Seite -y), den die Stellung "
      "(Innenstütze) nicht nennt; es passen d_m max. ";
  const struct {
    const char* edit;
    const char* said;  // empty: saved
    double depth;
  } cases[] = {
      {"sheet 24\ntype 40\nsheet 25\ntype 30\n", "FEHLER: mittl. Nutzhöhe 30.0 cm: 3 d_m = 90.0",
       0.0},
      {"sheet 24\ntype 40\nsheet 25\ntype 25.9\n", "FEHLER: mittl. Nutzhöhe 25.9 cm: 3 d_m = 77.7",
       0.0},
      {"sheet 24\ntype 40\nsheet 25\ntype 25.8\n", "", 0.258},
      {"tab 1\nradio 10\nsheet 26\ntype 15\nsheet 28\ntype 10\n",
       "FEHLER: mittl. Nutzhöhe 23.0 cm: 3 d_m + l_H = 79.0", 0.0},
  };
  const std::string file = Program_Replaced(On_Own_Square(), "# Norm\n 2 ", "# Norm\n 1 ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    Test_Temp_Dir dir;
    Program_Run run = Scripted_Run(dir);
    dir.Write("work/comp_01.INP", file);
    dir.Write("script.txt", std::string("sheet 1\n") + c.edit + "sheet 60\nsheet 8\nsheet 1\n");
    const Program_Result r = Run_Program(run, dir / "capture");
    if (*c.said) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      const std::string passes = std::string(c.said).find("l_H") != std::string::npos
                                     ? "22.4 cm oder der Plattenumriss der Stellung !"
                                     : "25.8 cm oder der Plattenumriss der Stellung !";
      EXPECT_NE(r.err.find(std::string(c.said) + refusal + passes), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("the sheet refuses a value"), std::string::npos) << r.err;
      EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), file);
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << r.err;
    Dst_Input_Record input;
    Dst_Load_List loads;
    ASSERT_EQ(Program_Read_Input(dir / "work/comp_01.INP", &input, &loads), 0);
    EXPECT_DOUBLE_EQ(input.depth, c.depth);
    EXPECT_EQ(input.slab.count(), 4);
    EXPECT_DOUBLE_EQ(input.slab.x[0], -1.0);
  }
}

// The same bound under the Eurocode (h 40, d_m 30 cm on the file's 2.00 x
// 2.00 m outline), whose perimeter is cut at any side where that is
// shorter: no depth is advised, only the position's outline (which passes,
// TheScriptSaysWhatConfirmingDropsAsTheWindowDoes).
TEST(SheetsAsTyped, TheEurocodesFreeEdgeRefusalAdvisesThePositionsOutline) {
  Test_Temp_Dir dir;
  Program_Run run = Scripted_Run(dir);
  dir.Write("work/comp_01.INP", On_Own_Square_At_30());
  dir.Write("script.txt", "sheet 1\nsheet 60\nsheet 8\nsheet 1\n");
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("FEHLER: mittl. Nutzhöhe 30.0 cm: 3 d_m = 90.0 cm reicht an den freien "
                       "Rand des Plattenumrisses 77.5 cm neben der Lasteinleitungsfläche "
                       "(Seite -y), den die Stellung (Innenstütze) nicht nennt; es passt nur "
                       "der Plattenumriss der Stellung !"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), On_Own_Square_At_30());
}

}  // namespace

// The input file: the version table, the fields and their defaults, names,
// materials, and the refusal of broken files and failed writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/input_file.h"
#include "frame/na_params.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/test_temp_dir.h"
#include "test_streams.h"

namespace {

// An input file written by hand for a data version: the fields that the
// version does not hold yet are left out. Every value that has a default
// differs from that default.
std::string Hand_File(const std::string& version, bool notice_block = true) {
  const double v = std::atof(version.c_str());
  std::ostringstream f;
  f << " " << version << "  # Datenversionsnummer\n";
  f << "# Norm\n 2\n";
  f << "# Material\n 9 0 2.2e3 0.85\n 4\n 3\n";
  f << "# Stuetze\n 0 4 -0.2 -0.2 0.2 -0.2 0.2 0.2 -0.2 0.2 0 0 0.4 0.4 0.16\n";
  f << "# Stellung\n 1 -1 0.3\n";
  f << "# Verstaerkung\n 0 0 0 0\n";
  f << "# Platte\n 0 4\n -999 -0.5 999 -0.5 999 999 -999 999\n 1998 999.5 0.3 0.24 0.24 0.24\n";
  f << "# beta\n 1 1.1" << (v >= 2.3 ? " 1" : "") << "\n";
  f << "# Spez. Parameter\n 1" << (v >= 2.4 ? " 0" : "") << " 1 1.0"
    << (v >= 2.52 ? " 0.7" : "") << "\n";
  f << "# Laengsbewehrung\n 0 0 0.001 0.001 0.0012 0.0011 2\n";
  f << "# Durchstanzbewehrung\n 1 90 1.0 0.75 4 0.014\n";
  f << "# Querkraftnachweis\n" << (v >= 2.5 ? " 0 0.4 0 30\n" : "");
  f << "# Lochflaechen\n 1\n 2 1.2 0.0 0.3 0.0\n";
  f << "# Mindestlaengsbew\n 1 6.0 5.5\n" << (v >= 2.51 ? " 1\n" : "")
    << (v >= 2.1 ? " 0.02\n" : "");
  f << "# Belastung\n 2\n 1 LK\x8C" "1 650 30 -15 0 0 0 0\n 2 Wind 420 80 60 1200 900 0 1\n 5.5"
    << (v >= 2.53 ? " 1" : "") << "\n";
  if (v > 2.1 && notice_block) f << " 1.1 # Strukturversionsnummer\n 0 0";
  return f.str();
}

// text with its first `from` replaced by `to`; the test fails when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class InputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
    Reset();
  }
  void TearDown() override {
    Dst_Set_Norm_Choice(2);
    Plat_Set_Message_Echo(1);
  }
  void Reset() {
    Dst_Set_Default_Data(&input, &loads);
    Dst_Get_Notice_Switches() = {1, 1};
  }
  int Read(const std::string& text) {
    Reset();
    FILE* f = Test_Stream_Of(text);
    int result = Dst_Read_Input_File(f, &input, &loads);
    std::fclose(f);
    return result;
  }
  std::string Write() {
    FILE* f = std::tmpfile();
    EXPECT_EQ(Dst_Write_Input_File(f, &input, &loads), 0);
    std::string bytes = Test_Stream_All(f);
    std::fclose(f);
    return bytes;
  }
  Dst_Input_Record input{};
  Dst_Load_List loads{};
};

TEST_F(InputFile, VersionTable) {
  // Below 2.0: refused without a word.
  EXPECT_EQ(Read(Hand_File("1.9")), 1);
  EXPECT_TRUE(Plat_Message_Boxes().empty());
  // Newer than the program: refused with its message.
  EXPECT_EQ(Read(Hand_File("2.54")), 1);
  ASSERT_EQ(Plat_Message_Boxes().size(), 1u);
  EXPECT_EQ(Plat_Message_Boxes()[0].lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
  // From 2.2 on the notice block belongs to the file.
  EXPECT_EQ(Read(Hand_File("2.2", false)), 1);
  EXPECT_EQ(Read(Hand_File("2.53", false)), 1);
  // Up to 2.1 nothing may follow the load list that the reader would take.
  EXPECT_EQ(Read(Hand_File("2.1", false)), 0);
}

TEST_F(InputFile, FieldsOfEachVersion) {
  struct Expect {
    const char* version;
    int beta_switch_2, annex_rule, avoid_shear, strut_auto, progressive, own_weight;
    double fixed_factor, share, strut, scaled;
    int notice_1, notice_2;
  } table[] = {
      // Defaults where the file is older than the field.
      {"2.0", 0, 1, 1, 1, 0, 0, 0.5, 0.0, 45.0, 0.0, 1, 1},
      {"2.1", 0, 1, 1, 1, 0, 0, 0.5, 0.0, 45.0, 0.02, 1, 1},
      {"2.2", 0, 1, 1, 1, 0, 0, 0.5, 0.0, 45.0, 0.02, 0, 0},
      {"2.4", 1, 0, 1, 1, 0, 0, 0.5, 0.0, 45.0, 0.02, 0, 0},
      {"2.5", 1, 0, 0, 0, 0, 0, 0.5, 0.4, 30.0, 0.02, 0, 0},
      {"2.52", 1, 0, 0, 0, 1, 0, 0.7, 0.4, 30.0, 0.02, 0, 0},
      {"2.53", 1, 0, 0, 0, 1, 1, 0.7, 0.4, 30.0, 0.02, 0, 0},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.version);
    ASSERT_EQ(Read(Hand_File(e.version)), 0);
    EXPECT_EQ(input.beta_switch_2, e.beta_switch_2);
    EXPECT_EQ(input.annex_rule_switch, e.annex_rule);
    EXPECT_EQ(input.iteration_switch_2, 0);  // written as 1
    EXPECT_EQ(input.fixed_factor, e.fixed_factor);
    EXPECT_EQ(input.avoid_shear_reinforcement, e.avoid_shear);
    EXPECT_EQ(input.shear_region_share, e.share);
    EXPECT_EQ(input.strut_angle_auto, e.strut_auto);
    EXPECT_EQ(input.strut_angle, e.strut);
    EXPECT_EQ(input.progressive_collapse, e.progressive);
    EXPECT_EQ(input.scaled_value, e.scaled);
    EXPECT_EQ(loads.own_weight_switch, e.own_weight);
    EXPECT_EQ(Dst_Get_Notice_Switches().switch_1, e.notice_1);
    EXPECT_EQ(Dst_Get_Notice_Switches().switch_2, e.notice_2);

    // Fields of every version.
    EXPECT_STREQ(input.concrete.name, "C30/37");
    EXPECT_STREQ(input.bending_steel.name, "B500B");
    EXPECT_STREQ(input.punching_steel.name, "B500A");
    EXPECT_EQ(input.column.count(), 4);
    EXPECT_EQ(input.column_area, 0.16);
    EXPECT_EQ(input.column_position, 1);
    EXPECT_EQ(input.edge_distance_y, 0.3);
    EXPECT_EQ(input.slab.count(), 4);
    EXPECT_EQ(input.slab.y[0], -0.5);
    EXPECT_EQ(input.depth, 0.24);
    EXPECT_EQ(input.as_y, 0.0011);
    EXPECT_EQ(input.bar_index, 4);
    ASSERT_EQ(input.openings.size(), 1u);
    EXPECT_EQ(input.openings[0].form, 2);
    EXPECT_EQ(input.openings[0].dim_1, 0.3);
    EXPECT_EQ(input.span_y, 5.5);
    ASSERT_EQ(loads.count(), 2);
    EXPECT_STREQ(loads.rows[0].name, "LK 1");
    EXPECT_EQ(loads.rows[1].sigma_x, 1200.0);
    EXPECT_EQ(loads.rows[1].situation, 1);
    EXPECT_EQ(loads.slab_weight, 5.5);
  }
}

TEST_F(InputFile, NoticeBlockOfStructureVersion1_0HasNoSecondSwitch) {
  std::string text = Replaced(Hand_File("2.53"), " 1.1 # Struktur", " 1.0 # Struktur");
  text.erase(text.size() - 2);  // only switch 1
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_1, 0);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_2, 1);
  // A notice block newer than the program is refused.
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), " 1.1 # Struktur", " 1.2 # Struktur")), 1);
}

TEST_F(InputFile, WrittenLayout) {
  input.openings.push_back({1, 0.9, 0.0, 0.3, 0.2});
  loads.rows = Dst_Alloc_Load_Cases(1);
  loads.rows[0] = {1, "LK 1", 650.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0};
  std::string bytes = Write();
  const std::string expected_head =
      " 2.530000  # Datenversionsnummer\n"
      "# Norm\n"
      " 2 \n"
      "# Material\n"
      " 8  0  2.200000e+003  8.500000e-001 \n"
      " 3 \n"
      " 3 \n"
      "# Stuetze\n"
      " 0  4  -3.000000e-001  -2.000000e-001  3.000000e-001  -2.000000e-001  3.000000e-001 "
      " 2.000000e-001  -3.000000e-001  2.000000e-001  0.000000e+000  0.000000e+000  6.000000e-001 "
      " 4.000000e-001  2.400000e-001 \n";
  EXPECT_EQ(bytes.substr(0, expected_head.size()), expected_head);
  EXPECT_NE(bytes.find("# Platte\n 0  0 \n\n"), std::string::npos);
  EXPECT_NE(bytes.find("# Spez. Parameter\n 1  1  0  1.000000e+000  5.000000e-001 \n"),
            std::string::npos);
  EXPECT_NE(bytes.find("# Lochflaechen\n 1  1  9.000000e-001  0.000000e+000  3.000000e-001 "
                       " 2.000000e-001 \n\n# Mindestlaengsbew\n 1  4.000000e+000  4.000000e+000 \n"
                       " 1 \n 0.000000e+000 \n"),
            std::string::npos);
  const std::string expected_tail =
      "# Belastung\n"
      " 1 \n"
      " 1  LK\x8C" "1  6.500000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000 "
      " 0.000000e+000  0 \n"
      " 0.000000e+000  1 \n"
      " 1.100000 # Strukturversionsnummer\n"
      " 1  1 ";
  ASSERT_GE(bytes.size(), expected_tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - expected_tail.size()), expected_tail);
}

TEST_F(InputFile, RoundTripKeepsEveryKeptField) {
  input.concrete_choice = 20;
  std::snprintf(input.concrete.name, sizeof input.concrete.name, "Beton nach Gutachten");
  input.concrete.fck = 33000.0;
  input.concrete.ecm_auto = 0;
  input.concrete.ecm = 3.1e7;
  input.bending_steel_choice = 5;
  std::snprintf(input.bending_steel.name, sizeof input.bending_steel.name, "S 550");
  input.bending_steel.fyk = 550000.0;
  input.punching_steel_choice = 4;
  Mat_Init_Steel_B500(&input.punching_steel, 1);
  Dst_Set_Column_Shape(1, 0.1, -0.2, 0.45, 0.45, &input);
  input.haunch_kind = 2;
  input.haunch_shape = 1;
  input.haunch_value = 0.15;
  input.haunch_length = 0.3;
  input.slab.x = {-3.0, 4.0, 4.0, -3.0};
  input.slab.y = {-2.0, -2.0, 5.0, 5.0};
  input.beta_mode = 2;
  input.beta_value = 1.27;
  input.beta_switch_2 = 1;
  input.openings = {{1, 0.9, 0.0, 0.3, 0.2}, {2, -1.1, 0.6, 0.25, 0.0}};
  input.scaled_value = 0.004;
  loads.rows = Dst_Alloc_Load_Cases(3);
  loads.rows[0] = {1, "Stütze A1 ständig", 720.0, 25.0, -12.5, 0.0, 0.0, 0.0, 0};
  loads.rows[1] = {2, "", 510.0, 0.0, 0.0, 1500.0, -300.0, 85.0, 1};
  loads.rows[2] = {3, "#3 Anprall", 880.0, 1.0, 2.0, 3.0, 4.0, 5.0, 1};
  std::snprintf(loads.rows[0].name, DST_NAME_SIZE, "%s", "Stütze A1 ständig"_cp);
  loads.slab_weight = 7.25;
  loads.own_weight_switch = 0;
  Dst_Get_Notice_Switches() = {0, 1};

  const Dst_Input_Record before = input;
  const Dst_Load_List loads_before = loads;
  std::string first = Write();
  ASSERT_EQ(Read(first), 0);
  EXPECT_EQ(Write(), first);

  EXPECT_EQ(input.concrete_choice, 20);
  EXPECT_STREQ(input.concrete.name, "Beton nach Gutachten");
  EXPECT_EQ(input.concrete.ecm, 3.1e7);
  EXPECT_EQ(input.concrete.ecm_auto, 0);
  EXPECT_STREQ(input.bending_steel.name, "S 550");
  EXPECT_EQ(input.bending_steel.fyk, 550000.0);
  EXPECT_STREQ(input.punching_steel.name, "B500B");
  EXPECT_EQ(input.column.count(), 32);
  for (int i = 0; i < 32; ++i) EXPECT_NEAR(input.column.x[i], before.column.x[i], 1e-6);
  EXPECT_EQ(input.haunch_kind, 2);
  EXPECT_EQ(input.slab.count(), 4);
  EXPECT_EQ(input.slab.y[2], 5.0);
  EXPECT_EQ(input.beta_mode, 2);
  EXPECT_EQ(input.beta_value, 1.27);
  ASSERT_EQ(input.openings.size(), 2u);
  EXPECT_EQ(input.openings[1].x, -1.1);
  EXPECT_EQ(input.scaled_value, 0.004);
  ASSERT_EQ(loads.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(loads.rows[i].name, loads_before.rows[i].name) << i;
    EXPECT_EQ(loads.rows[i].soil_pressure, loads_before.rows[i].soil_pressure) << i;
    EXPECT_EQ(loads.rows[i].situation, loads_before.rows[i].situation) << i;
  }
  EXPECT_EQ(loads.slab_weight, 7.25);
  EXPECT_EQ(loads.own_weight_switch, 0);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_1, 0);
}

TEST_F(InputFile, LoadCaseNames) {
  loads.rows = Dst_Alloc_Load_Cases(4);
  Dst_Set_Load_Case_Name(&loads.rows[0], "Lastfall mit  zwei Blanks ");
  Dst_Set_Load_Case_Name(&loads.rows[1], "");
  Dst_Set_Load_Case_Name(&loads.rows[2], "#Wind");
  Dst_Set_Load_Case_Name(&loads.rows[3], "Zeile\neins\tzwei");
  std::string bytes = Write();
  // Blanks as 0x8C, the empty name as one 0x8C, no line end inside a name.
  EXPECT_NE(bytes.find(" Lastfall\x8Cmit\x8C\x8Czwei\x8C" "Blanks\x8C "), std::string::npos);
  EXPECT_NE(bytes.find(" -1  \x8C "), std::string::npos);
  EXPECT_NE(bytes.find(" -1  #Wind "), std::string::npos);
  EXPECT_NE(bytes.find(" Zeile\x8C" "eins\x8Czwei "), std::string::npos);
  ASSERT_EQ(Read(bytes), 0);
  ASSERT_EQ(loads.count(), 4);
  EXPECT_STREQ(loads.rows[0].name, "Lastfall mit  zwei Blanks ");
  EXPECT_STREQ(loads.rows[1].name, "");
  EXPECT_STREQ(loads.rows[2].name, "#Wind");
  EXPECT_STREQ(loads.rows[3].name, "Zeile eins zwei");
}

TEST_F(InputFile, NameLongerThanTheFieldIsCut) {
  ASSERT_EQ(Read(Replaced(Hand_File("2.53"), "LK\x8C" "1", std::string(180, 'N'))), 0);
  EXPECT_EQ(std::strlen(loads.rows[0].name), 99u);
  EXPECT_EQ(loads.rows[0].v_ed, 650.0);  // the fields behind the name stay in step
}

TEST_F(InputFile, MaterialsFromTheirChoices) {
  // Choice 12 with the lightweight flag: LC45/50 at the given density.
  ASSERT_EQ(Read(Replaced(Hand_File("2.53"), " 9 0 2.2e3 0.85", " 12 1 1800 0.8")), 0);
  EXPECT_STREQ(input.concrete.name, "LC45/50");
  EXPECT_EQ(input.concrete.lightweight, 1);
  EXPECT_EQ(input.concrete.density, 1800.0);
  EXPECT_EQ(input.concrete.fck, 45000.0);
  EXPECT_EQ(input.concrete.alpha, 0.8);

  // Old grades are converted; the DIN norm names the listed steels.
  ASSERT_EQ(Read(Replaced(Hand_File("2.53"), " 2\n# Material\n 9 0 2.2e3 0.85\n 4\n 3",
                          " 1\n# Material\n 2 0 2200 0.85\n 1\n 4")),
            0);
  EXPECT_EQ(Dst_Get_Norm_Choice(), 1);
  EXPECT_STREQ(input.concrete.name, "B35 (nicht mehr genormt!)");
  EXPECT_STREQ(input.bending_steel.name, "BSt 420 S (nicht mehr genormt!)");
  EXPECT_STREQ(input.punching_steel.name, "BSt 500 (B)");
}

TEST_F(InputFile, BrokenFilesAreRefused) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"norm out of range", "# Norm\n 2", "# Norm\n 3"},
      {"concrete choice out of range", " 9 0 2.2e3", " 21 0 2.2e3"},
      {"lightweight flag not 0 or 1", " 9 0 2.2e3", " 9 2 2.2e3"},
      {"no lightweight grade of C70/85", " 9 0 2.2e3", " 17 1 2.2e3"},
      {"lightweight without density", " 9 0 2.2e3", " 9 1 0"},
      {"text inside the material", " 9 0 2.2e3 0.85", " 9 0 x 0.85"},
      {"steel choice out of range", "\n 4\n 3\n", "\n 6\n 3\n"},
      {"column kind 4", "# Stuetze\n 0 4", "# Stuetze\n 4 4"},
      {"negative point count", "# Stuetze\n 0 4", "# Stuetze\n 0 -4"},
      {"point count beyond the limit", "# Stuetze\n 0 4", "# Stuetze\n 0 1001"},
      {"position 4", "# Stellung\n 1", "# Stellung\n 4"},
      {"haunch kind 3", "# Verstaerkung\n 0", "# Verstaerkung\n 3"},
      {"slab kind 3", "# Platte\n 0", "# Platte\n 3"},
      {"beta mode 3", "# beta\n 1", "# beta\n 3"},
      {"bar index 10", " 1 90 1.0 0.75 4", " 1 90 1.0 0.75 10"},
      {"opening count beyond the limit", "# Lochflaechen\n 1", "# Lochflaechen\n 1001"},
      {"opening form 3", "\n 2 1.2 0.0 0.3", "\n 3 1.2 0.0 0.3"},
      {"text inside an opening", " 2 1.2 0.0 0.3", " 2 1.2 x 0.3"},
      {"missing value in an opening", "# Lochflaechen\n 1", "# Lochflaechen\n 2"},
      {"load count beyond the limit", "# Belastung\n 2", "# Belastung\n 1001"},
      {"negative load count", "# Belastung\n 2", "# Belastung\n -1"},
      {"text inside a load case", " 420 80 60", " 420 x 60"},
      {"design situation 5", " 900 0 1\n", " 900 0 5\n"},
      // An int written with a fraction: its ".5" must not become the next value.
      {"design situation 1.5", " 900 0 1\n", " 900 0 1.5\n"},
      {"norm 2.0", "# Norm\n 2", "# Norm\n 2.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(Replaced(Hand_File("2.53"), c.from, c.to)), 1) << c.what;
}

// Values no sheet can enter and no calculation can use are named with the
// section; a file the reader can place keeps them and every other value
// (result DST_INPUT_VALUE_REFUSED), one it cannot place is refused (1).
TEST_F(InputFile, UnusableValuesAreRefusedWithTheirReason) {
  const std::string column = "# Stuetze\n 0 4 -0.2 -0.2 0.2 -0.2 0.2 0.2 -0.2 0.2 0 0 0.4 0.4";
  const std::string outline = "# Platte\n 0 4\n -999 -0.5 999 -0.5 999 999 -999 999";
  const std::string slab = " 1998 999.5 0.3 0.24 0.24 0.24\n";
  const std::string few = "Umriss mit weniger als 3 Punkten";
  const std::string unread = "Wert fehlt oder ist nicht lesbar";
  const std::string not_positive = "Plattendicke oder mittlere Nutzhöhe kleiner als 1 cm"_cp;
  const std::string depth_xy =
      "Nutzhöhe in x oder y kleiner als 1 cm oder größer als die Plattendicke"_cp;
  const std::string range = "Zahl außerhalb des Zahlenbereichs"_cp;
  const std::string plain = "Umriss ohne Fläche oder mit sich kreuzenden Kanten"_cp;
  const int kept = DST_INPUT_VALUE_REFUSED;
  const char* span_y = ": Stützweite L_y"_cp;
  struct Case {
    std::string from, to, section, reason;
    int result = DST_INPUT_VALUE_REFUSED;
  } cases[] = {
      {column, "# Stuetze\n 0 0 0 0 0.4 0.4", "Stuetze", few, 1},
      {column, "# Stuetze\n 0 2 -0.2 -0.2 0.2 0.2 0 0 0.4 0.4", "Stuetze", few, 1},
      {column, "# Stuetze\n 0 4 -0.2 -0.2 0.2 -0.2 0.2 0.2 -0.2 0.2 0 0 0 0.4", "Stuetze",
       "Stützenbreite (x-Richtung) 0 cm kleiner als 1 cm"_cp},
      // Below the least size of a sheet's field, and an outline narrower
      // than half of it (0.4 m by 4 mm) whatever its sizes say.
      {column, "# Stuetze\n 0 4 -0.2 -0.2 0.2 -0.2 0.2 0.2 -0.2 0.2 0 0 0.4 0.0099", "Stuetze",
       "Stützenbreite (y-Richtung) 0.99 cm kleiner als 1 cm"_cp},
      {column, "# Stuetze\n 0 4 -0.2 -0.002 0.2 -0.002 0.2 0.002 -0.2 0.002 0 0 0.4 0.4", "Stuetze",
       "Stützenumriss schmaler als 0.5 cm"_cp},
      {outline, "# Platte\n 0 2\n -999 -0.5 999 -0.5", "Platte", few, 1},
      {slab, " 1998 999.5 0.3 0 0 0\n", "Platte", not_positive},
      {slab, " 1998 999.5 0 0.24 0.24 0.24\n", "Platte", not_positive},
      {slab, " 1998 999.5 0.3 0.3 0.3 0.30002\n", "Platte",
       "mittlere Nutzhöhe größer als die Plattendicke"_cp},
      {slab, " 1998 999.5 0.3 0.24 0.24 2e-7\n", "Platte", not_positive},
      // The depths in x and y divide the reinforcement: 0, tiny or above h.
      {slab, " 1998 999.5 0.3 0 0.24 0.24\n", "Platte", depth_xy},
      {slab, " 1998 999.5 0.3 0.24 1e-30 0.24\n", "Platte", depth_xy},
      {slab, " 1998 999.5 0.3 0.24 0.31 0.24\n", "Platte", depth_xy},
      // Crossing edges (two points swapped), a line and a repeated point.
      {outline, "# Platte\n 0 4\n -999 -0.5 999 999 999 -0.5 -999 999", "Platte", plain},
      {outline, "# Platte\n 0 4\n -999 -0.5 999 -0.5 0 -0.5 5 -0.5", "Platte", plain},
      {column, "# Stuetze\n 0 3 -0.2 -0.2 -0.2 -0.2 -0.2 -0.2 0 0 0.4 0.4", "Stuetze", plain},
      // Down the side x = -999 past its corner and back: point 5 is named.
      {outline, "# Platte\n 0 5\n -999 -0.5 999 -0.5 999 999 -999 999 -999 -2", "Platte",
       "Umriss läuft im Punkt 5 (-999 / -2 m) auf sich zurück"_cp},
      // An infinity is no number; a finite one too large is a value, named.
      {" 420 80 60", " 420 1e400 60", "Belastung", unread, 1},
      {" 420 80 60", " 420 1e30 60", "Belastung", range + ": M_Ed,x in Lastfall 2"},
      {" 1 6.0 5.5", " 1 6.0 1e308", "Mindestlaengsbew", range + span_y},
      {" 0 0 0.001 0.001 0.0012 0.0011 2", " 0 0 0.001 0.001 0.0012 -0.0011 2",
       "Laengsbewehrung", "negative Streifenbreite oder Bewehrung: a_s,zug,y"},
      {" 0 0 0.001 0.001 0.0012 0.0011 2", " 0 0 0.001 0.001 1e10 0.0011 2",
       "Laengsbewehrung", range + ": a_s,zug,x"},
      {" 2 1.2 0.0 0.3 0.0", " 2 1.2 0.0 0 0.0", "Lochflaechen",
       "Lochfläche 1 ohne positive Abmessungen"_cp},
      {" 2 1.2 0.0 0.3 0.0", " 1 1.2 0.0 0.3 -0.2", "Lochflaechen",
       "Lochfläche 1 ohne positive Abmessungen"_cp},
      // Openings over the column's centre: a circle of 3 m, a 2.5 x 0.4 m slot.
      {" 2 1.2 0.0 0.3 0.0", " 2 0 -0.1 3 0", "Lochflaechen",
       "Lochfläche 1 über dem Stützenmittelpunkt"_cp},
      {" 2 1.2 0.0 0.3 0.0", " 1 1.2 0.1 2.5 0.4", "Lochflaechen",
       "Lochfläche 1 über dem Stützenmittelpunkt"_cp},
      {" 1 90 1.0 0.75 4", " 1 90 1.0 999999999 4", "Durchstanzbewehrung",
       "Faktor für Reihenabstand oder Bewehrungsbereich außerhalb des Bereichs"_cp},
      {" 1 90 1.0 0.75 4", " 1 90 0 0.75 4", "Durchstanzbewehrung",
       "Faktor für Reihenabstand oder Bewehrungsbereich außerhalb des Bereichs"_cp},
      // A user-defined β (mode 2) below 1; in the computed modes the field is unused.
      {"# beta\n 1 1.1", "# beta\n 2 0", "beta",
       "benutzerdefinierter Lasterhöhungsfaktor kleiner als 1"_cp},
      {"# beta\n 1 1.1", "# beta\n 2 0.99", "beta",
       "benutzerdefinierter Lasterhöhungsfaktor kleiner als 1"_cp},
      {" 1 90 1.0 0.75 4", " 1 1e-30 1.0 0.75 4", "Durchstanzbewehrung",
       "Neigungswinkel der Durchstanzbewehrung außerhalb 45° bis 90°"_cp},
      {"# Stellung\n 1", "# Stellung\n 4", "Stellung",
       "Auswahl oder Anzahl außerhalb des zulässigen Bereichs"_cp, 1},
      {" 9 0 2.2e3", " 17 1 2.2e3", "Material",
       "kein Leichtbeton dieser Festigkeitsklasse oder Rohdichte", 1},
      {" 2 1.2 0.0 0.3", " 2 1.2 x 0.3", "Lochflaechen", unread, 1},
      {" 900 0 1\n", " 900 0 1.5\n", "Belastung", "Zahl mit unerwarteten Zeichen", 1},
      {" 2 1.2 0.0 0.3", " 2 1.2 0.0x 0.3", "Lochflaechen", "Zahl mit unerwarteten Zeichen", 1},
      {" 1.1 # Struktur", " 1.2 # Struktur", "Hinweise", unread, 1},
  };
  for (const Case& c : cases) {
    const std::string expected = "Abschnitt \"" + c.section + "\": " + c.reason;
    const std::string file = Replaced(Hand_File("2.53"), c.from, c.to);
    EXPECT_EQ(Read(file), c.result) << expected;
    EXPECT_EQ(Dst_Get_Input_File_Error(), expected);
    if (c.result != kept) continue;
    // Kept whole: the loads behind it, and the file written back as read.
    EXPECT_EQ(loads.count(), 2) << expected;
    EXPECT_EQ(loads.rows.at(1).v_ed, 420.0) << expected;
    const std::string written = Write();
    EXPECT_EQ(Read(written), kept) << expected;
    EXPECT_EQ(Write(), written) << expected;
  }
  // d equal to h passes, and so does a slab without an outline, a concave
  // outline and a bent-up bar of 45 degrees.
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), slab, " 1998 999.5 0.3 0.3 0.3 0.3\n")), 0);
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), outline,
                          "# Platte\n 0 5\n -999 -0.5 999 -0.5 999 999 0 2 -999 999")),
            0);
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), " 1 90 1.0", " 1 45 1.0")), 0);
  // An angle past 90 degrees only in its eighth digit is 90 as the file holds
  // it (seven digits): taken, as it is once written.
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), " 1 90 1.0", " 1 90.0000002 1.0")), 0);
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), " 1 90 1.0", " 1 90.00001 1.0")), kept);
  // β = 1 entered passes; a computed mode leaves its unused field alone.
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), "# beta\n 1 1.1", "# beta\n 2 1")), 0);
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), "# beta\n 1 1.1", "# beta\n 1 0")), 0);
  // A slot beside the column: its edge 5 cm off the centre.
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), " 2 1.2 0.0 0.3 0.0", " 1 1.3 0.1 2.5 0.4")), 0);
  EXPECT_STREQ(Dst_Get_Input_File_Error(), "");
  // A slab without an outline has no free edge: taken at an interior column,
  // refused at the edge column this file names (the Eurocode would verify
  // it without its edge).
  EXPECT_EQ(Read(Replaced(Replaced(Hand_File("2.53"), outline, "# Platte\n 0 0\n"),
                          "# Stellung\n 1 -1 0.3", "# Stellung\n 0 -1 -1")),
            0);
  EXPECT_EQ(Read(Replaced(Hand_File("2.53"), outline, "# Platte\n 0 0\n")), kept);
  EXPECT_STREQ(Dst_Get_Input_File_Error(),
               "Abschnitt \"Stellung\": Randabstand (y-Richtung) 30.0 cm: kein Rand des "
               "Plattenumrisses dort"_cp);

  EXPECT_EQ(Read(Hand_File("1.9")), 1);
  EXPECT_STREQ(Dst_Get_Input_File_Error(), "keine lesbare Datenversion ab 2.0 in der ersten Zeile");
  EXPECT_EQ(Read(Hand_File("2.54")), 1);
  EXPECT_STREQ(Dst_Get_Input_File_Error(),
               "Datenversion 2.54 ist neuer als die des Programms (2.53)");
}

// Supports the geometry sheet cannot enter are refused: it sets a wall end
// at position 2 and a wall corner at 3, each without a haunch, takes no
// negative haunch size and at most 9 openings, under DIN 1045-1 no
// circular column wider than 3.5 d (d = 0.24 m here: 0.84 m), and no edge
// or corner column without the distances to its edges.
TEST_F(InputFile, SupportsTheSheetCannotEnterAreRefused) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  const std::pair<std::string, std::string> wall_end{"# Stuetze\n 0 4", "# Stuetze\n 2 4"};
  const std::pair<std::string, std::string> wall_corner{"# Stuetze\n 0 4", "# Stuetze\n 3 4"};
  const std::pair<std::string, std::string> at_x_edge{"# Stellung\n 1", "# Stellung\n 2"};
  const std::pair<std::string, std::string> at_corner{"# Stellung\n 1", "# Stellung\n 3"};
  const std::pair<std::string, std::string> din{"# Norm\n 2", "# Norm\n 1"};
  const std::pair<std::string, std::string> circle{"# Stuetze\n 0 4", "# Stuetze\n 1 4"};
  // The file's slab has its edge in y 0.3 m below the column: an interior
  // column or a wall stands on the far square, a corner column at 0 and 0
  // has its edges at its faces.
  const std::pair<std::string, std::string> interior{"# Stellung\n 1 -1 0.3",
                                                     "# Stellung\n 0 -1 -1"};
  const std::pair<std::string, std::string> far{" -999 -0.5 999 -0.5 999 999",
                                                " -999 -999 999 -999 999 999"};
  const std::pair<std::string, std::string> at_faces{" -999 -0.5 999 -0.5 999 999 -999 999",
                                                     " -0.2 -0.2 999 -0.2 999 999 -0.2 999"};
  const auto haunch = [](const std::string& fields) {
    return std::pair<std::string, std::string>{"# Verstaerkung\n 0 0 0 0",
                                               "# Verstaerkung\n " + fields};
  };
  const auto diameter = [](const std::string& b) {
    return std::pair<std::string, std::string>{" 0 0 0.4 0.4 0.16", " 0 0 " + b + " " + b + " 0.16"};
  };
  const std::string wall_haunch = "Verstärkung an einem Wandende oder einer Wandecke nicht möglich"_cp;
  std::string ten_openings = "# Lochflaechen\n 10\n";
  for (int i = 0; i < 10; ++i) ten_openings += " 2 " + std::to_string(i + 1) + " 0.0 0.3 0.0\n";
  struct Case {
    Edits edits;
    std::string error;  // empty: read
  } cases[] = {
      {{wall_end, at_x_edge, haunch("1 1 0.15 0.3")}, "Verstaerkung\": " + wall_haunch},
      {{wall_corner, at_corner, haunch("2 0 0.15 0.3")}, "Verstaerkung\": " + wall_haunch},
      // The sheet keeps the lengths of a haunch it does not store.
      {{wall_end, at_x_edge, haunch("0 0 0.15 0.3"), far}, ""},
      {{wall_corner, at_corner}, ""},
      // The positions by the names of the sheet's buttons.
      {{wall_end}, "Stellung\": Wandende nur mit Stellung 2 (Y-Randstütze)"_cp},
      {{wall_corner, at_x_edge}, "Stellung\": Wandecke nur mit Stellung 3 (Eckstütze)"_cp},
      {{haunch("1 1 -0.15 0.3")}, "Verstaerkung\": negative Höhe oder Länge der Verstärkung"_cp},
      {{haunch("1 1 0.15 -0.3")}, "Verstaerkung\": negative Höhe oder Länge der Verstärkung"_cp},
      {{haunch("1 1 0.15 0.3")}, ""},
      {{{"# Lochflaechen\n 1\n 2 1.2 0.0 0.3 0.0", ten_openings}},
       "Lochflaechen\": mehr als 9 Lochflächen"_cp},
      {{din, circle, diameter("0.85"), interior, far},
       "Stuetze\": Kreisstütze nach DIN 1045-1 nur bis zum Durchmesser 3.5*mittl. Nutzhöhe"_cp},
      {{din, circle, diameter("0.84"), interior, far}, ""},
      {{circle, diameter("0.85"), interior, far}, ""},
      {{din, diameter("0.85"), interior, far}, ""},
      // A column at an edge or corner needs the distances to its edges;
      // -1 ("no edge") is refused where the position uses the distance.
      {{at_x_edge}, "Stellung\": Randabstand (x-Richtung) fehlt für die gewählte Stellung"_cp},
      {{at_corner}, "Stellung\": Randabstand (x-Richtung) fehlt für die gewählte Stellung"_cp},
      {{{"# Stellung\n 1 -1 0.3", "# Stellung\n 1 -1 -0.01"}},
       "Stellung\": Randabstand (y-Richtung) fehlt für die gewählte Stellung"_cp},
      {{{"# Stellung\n 1 -1 0.3", "# Stellung\n 3 0 0"}, at_faces}, ""},
      {{interior, far}, ""},
      // A haunch ends inside the slab: at most as long as the distance to
      // the free edge (0.3 m in y here), as the geometry sheet holds it.
      {{haunch("1 0 0.1 5.0")},
       "Stellung\": Randabstand (y-Richtung) fehlt für die gewählte Stellung"_cp},
      {{haunch("2 1 0.1 0.30001")},
       "Stellung\": Randabstand (y-Richtung) fehlt für die gewählte Stellung"_cp},
      {{haunch("1 0 0.1 0.3")}, ""},
      {{{"# Stellung\n 1 -1 0.3", "# Stellung\n 3 0.2 0.5"}, haunch("1 0 0.1 0.3")},
       "Stellung\": Randabstand (x-Richtung) fehlt für die gewählte Stellung"_cp},
      // Without a height (or kind) there is no haunch, and the sheet
      // measures from the column; an interior column has no edge.
      {{haunch("1 0 0 5.0")}, ""},
      {{haunch("0 0 0.1 5.0")}, ""},
      {{interior, far, haunch("1 0 0.1 5.0")}, ""},
  };
  for (const Case& c : cases) {
    std::string file = Hand_File("2.53");
    for (const auto& [from, to] : c.edits) file = Replaced(file, from, to);
    EXPECT_EQ(Read(file), c.error.empty() ? 0 : DST_INPUT_VALUE_REFUSED) << c.error;
    EXPECT_EQ(Dst_Get_Input_File_Error(), c.error.empty() ? "" : "Abschnitt \"" + c.error);
  }
}

// Values no slab can have: a lightweight concrete denser than its last
// density class (2000 kg/m³), a reinforcement area above 4 % of the slab's
// section (h = 0.3 m here: 0.012 m²/m = 120 cm²/m), and under DIN 1045-1
// bent-up bars steeper than 60°. Each is kept and named; its bound passes.
TEST_F(InputFile, ValuesNoSlabCanHaveAreRefused) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  const std::pair<std::string, std::string> din{"# Norm\n 2", "# Norm\n 1"};
  const auto concrete = [](const std::string& fields) {
    return std::pair<std::string, std::string>{" 9 0 2.2e3", " 9 " + fields};
  };
  const auto steel = [](const std::string& fields) {
    return std::pair<std::string, std::string>{" 0 0 0.001 0.001 0.0012 0.0011 2",
                                               " 0 0 " + fields + " 2"};
  };
  const auto angle = [](const std::string& degrees) {
    return std::pair<std::string, std::string>{" 1 90 1.0", " 1 " + degrees + " 1.0"};
  };
  const std::string density = "Material\": Rohdichte des Leichtbetons über max. 2000 kg/m³"_cp;
  const std::string over = " größer als 4 % des Plattenquerschnitts: max. 120.00 cm²/m"_cp;
  const std::string steep =
      "Durchstanzbewehrung\": Neigungswinkel darf den Wert 60.0 nicht überschreiten "
      "(aufgebogene Stäbe nach DIN 1045-1 13.3.3: 45° bis 60°)"_cp;
  struct Case {
    Edits edits;
    std::string error;  // empty: read
  } cases[] = {
      {{concrete("1 2.6e3")}, density},
      {{concrete("1 2000.001")}, density},
      {{concrete("1 2000")}, ""},
      {{concrete("0 2.6e3")}, ""},  // a normal-weight grade keeps 2200
      {{steel("0.001 0.001 0.2011 0.0011")}, "Laengsbewehrung\": a_s,zug,x" + over},
      {{steel("0.001 0.001 0.0012 2e5")}, "Laengsbewehrung\": a_s,zug,y" + over},
      {{steel("0.0121 0.001 0.0012 0.0011")}, "Laengsbewehrung\": as_strip_x" + over},
      {{steel("0.012 0.012 0.012 0.012")}, ""},
      {{din, angle("80")}, steep},
      {{din, angle("89")}, steep},
      {{din, angle("60.0001")}, steep},
      {{din, angle("60")}, ""},
      {{din, angle("89.96")}, ""},  // stirrups, as one decimal shows it
      {{angle("80")}, ""},          // DIN EN 1992-1-1 takes 45° to 90°
  };
  for (const Case& c : cases) {
    std::string file = Hand_File("2.53");
    for (const auto& [from, to] : c.edits) file = Replaced(file, from, to);
    EXPECT_EQ(Read(file), c.error.empty() ? 0 : DST_INPUT_VALUE_REFUSED) << c.error;
    EXPECT_EQ(Dst_Get_Input_File_Error(), c.error.empty() ? "" : "Abschnitt \"" + c.error);
    if (c.error.empty()) continue;
    // Kept whole and written back as read.
    EXPECT_EQ(loads.count(), 2) << c.error;
    const std::string written = Write();
    EXPECT_EQ(Read(written), DST_INPUT_VALUE_REFUSED) << c.error;
    EXPECT_EQ(Write(), written) << c.error;
  }
}

TEST_F(InputFile, EveryCutOfAFileIsRefused) {
  std::string whole = Hand_File("2.53");
  ASSERT_EQ(Read(whole), 0);
  // The last value is the final "0": every shorter file lacks a field.
  for (std::size_t n = 0; n + 1 < whole.size(); ++n)
    ASSERT_EQ(Read(whole.substr(0, n)), 1) << "cut at " << n << ": ..."
                                          << whole.substr(n > 20 ? n - 20 : 0, 20);
}

// A stream that takes `room` bytes and then fails every write.
struct Full_Device {
  std::size_t room;
};

ssize_t Full_Write(void* cookie, const char*, size_t size) {
  auto* device = static_cast<Full_Device*>(cookie);
  if (size > device->room) {
    device->room = 0;
    errno = ENOSPC;
    return -1;
  }
  device->room -= size;
  return static_cast<ssize_t>(size);
}

FILE* Open_Full_Device(Full_Device* device) {
  cookie_io_functions_t io = {nullptr, Full_Write, nullptr, nullptr};
  FILE* stream = fopencookie(device, "w", io);
  if (stream) std::setvbuf(stream, nullptr, _IONBF, 0);
  return stream;
}

TEST_F(InputFile, AnyFailedWriteIsReported) {
  ASSERT_EQ(Read(Hand_File("2.53")), 0);
  input.concrete_choice = 20;  // the material records write as well
  input.bending_steel_choice = 5;
  const std::size_t size = Write().size();
  for (std::size_t room = 0; room < size; room += 7) {
    Full_Device device{room};
    FILE* stream = Open_Full_Device(&device);
    ASSERT_TRUE(stream);
    EXPECT_EQ(Dst_Write_Input_File(stream, &input, &loads), 1) << "room " << room;
    std::fclose(stream);
  }
  Full_Device device{size};
  FILE* stream = Open_Full_Device(&device);
  EXPECT_EQ(Dst_Write_Input_File(stream, &input, &loads), 0);
  std::fclose(stream);
}

TEST_F(InputFile, BufferedWriteErrorIsReported) {
  FILE* stream = std::fopen("/dev/full", "w");
  if (!stream) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(Dst_Write_Input_File(stream, &input, &loads), 1);
  std::fclose(stream);
}

TEST_F(InputFile, SaveReplacesTheFileOnlyWhenComplete) {
  Test_Temp_Dir dir;
  const std::string path = dir / "POS1_01.INP";
  dir.Write("POS1_01.INP", "the user's old input");
  // A save that cannot write leaves the old file and no temporary file.
  EXPECT_EQ(Dst_Save_Input_File(path.c_str(), nullptr, &loads), 1);
  EXPECT_EQ(dir.Read("POS1_01.INP"), "the user's old input");
  EXPECT_EQ(dir.Count(), 1);
  // A folder that does not exist.
  EXPECT_EQ(Dst_Save_Input_File((dir / "none/POS1_01.INP").c_str(), &input, &loads), 1);

  loads.rows = Dst_Alloc_Load_Cases(1);
  ASSERT_EQ(Dst_Save_Input_File(path.c_str(), &input, &loads), 0);
  EXPECT_EQ(dir.Read("POS1_01.INP"), Write());
  EXPECT_EQ(dir.Count(), 1);
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_TRUE(f);
  Reset();
  EXPECT_EQ(Dst_Read_Input_File(f, &input, &loads), 0);
  EXPECT_EQ(loads.count(), 1);
  std::fclose(f);
}

TEST_F(InputFile, ResetNoticeSwitches) {
  Dst_Get_Notice_Switches() = {0, 0};
  EXPECT_EQ(Dst_Reset_Notice_Switches(), 0);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_1, 1);
  EXPECT_EQ(Dst_Get_Notice_Switches().switch_2, 1);
  EXPECT_EQ(Dst_Get_Notice_Colour(), Nearest_RGB_Color(255, 255, 120));
}

}  // namespace

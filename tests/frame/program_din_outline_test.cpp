// A file's own slab outline under DIN 1045-1, run as a process: nothing of
// the perimeter or of A_crit beyond the outline counts, and a slab that
// does not hold the critical perimeter round the column gets a message, no
// figure.
//
// The files are the interior example with a column 0.30 x 0.30 m at the
// origin, d = 0.19 m (a = 1.5 d = 0.285 m) and the user's beta 1.0 (the
// mode's would be raised to the notch's eccentricity, which
// program_slab_outline_test.cpp tests). The L-shaped slab's re-entrant
// corner lies 5 cm off two faces, at (0.2, 0.2) m: the perimeter's arc
// about the column's corner (0.15, 0.15) lies in the notch between the
// directions asin(0.05/0.285) = 10.1 deg off either axis, 0.285 (pi/2 - 2
// asin(0.05/0.285)) = 0.3472 m of u = 4 0.30 + 2 pi 0.285 = 2.9907 m:
// u_crit = 2.6436 m.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_report.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

// The interior example under DIN 1045-1 on the slab of the given kind and
// outline ("m x1 y1 ... xm ym"), with V_Ed.
std::string Input(int slab_kind, const std::string& outline, const std::string& v_ed,
                  const std::string& soil_pressure = "0.0") {
  std::string text = Program_Read_File(kExamples + "interior_column_01.INP");
  text = Program_Replaced(text, "# Norm\n 2 ", "# Norm\n 1 ");
  text = Program_Replaced(
      text,
      " 0  4  -2.250000e-001  -2.250000e-001  2.250000e-001  -2.250000e-001  2.250000e-001  "
      "2.250000e-001  -2.250000e-001  2.250000e-001  0.000000e+000  0.000000e+000  "
      "4.500000e-001  4.500000e-001  2.025000e-001 ",
      " 0  4  -0.15 -0.15 0.15 -0.15 0.15 0.15 -0.15 0.15  0.0 0.0  0.3 0.3 0.09 ");
  text = Program_Replaced(
      text,
      "# Platte\n 0  4 \n -9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002  "
      "9.990000e+002  9.990000e+002  -9.990000e+002  9.990000e+002 \n 1.998000e+003  "
      "1.998000e+003  2.800000e-001  2.300000e-001  2.300000e-001  2.300000e-001 ",
      "# Platte\n " + std::to_string(slab_kind) + "  " + outline +
          "\n 1998.0 1998.0 0.28 0.19 0.19 0.19 ");
  text = Program_Replaced(text, "# beta\n 0  1.100000e+000 ", "# beta\n 2  1.000000e+000 ");
  return Program_Replaced(text,
                          " 1  G+Q  8.500000e+002  0.000000e+000  0.000000e+000  0.000000e+000  "
                          "0.000000e+000  0.000000e+000  0 ",
                          " 1  G+Q  " + v_ed + "  0.0  0.0  0.0  0.0  " + soil_pressure + "  0 ");
}

const char* const kSquare = "4  -999 -999  999 -999  999 999  -999 999";
const char* const kEll = "6  -999 -999  999 -999  999 0.2  0.2 0.2  0.2 999  -999 999";

// The report of a refresh run of the input, as read, without bold and
// underline marks.
std::string Report(const Test_Temp_Dir& dir, const std::string& input, int* exit_code) {
  std::string text;
  for (char ch : Program_Report_Text(dir, input, exit_code))
    if (ch != '*' && ch != '_') text += ch;
  return text;
}

// The notch takes its arc out of u_crit: at V_Ed = 480 kN, v_Ed,crit =
// 480 / 2.6436 = 181.57 kN/m > v_Rd,ct, where the whole perimeter would give
// 480 / 2.9907 = 160.50 kN/m. v_Rd,ct = 0.21/1.5 kappa (100 rho_l f_ck)^(1/3)
// d = 0.14 2.0 (100 0.0105842 30)^(1/3) 0.19 = 168.46 kN/m (C30/37, rho_l =
// 20.11/(100 19), kappa = 1 + sqrt(200/190) > 2).
TEST(ProgramDinOutline, TheNotchOfAnLShapedSlabIsNotCounted) {
  Test_Temp_Dir dir;
  const struct {
    const char* outline;
    const char* u_crit;
    const char* v_ed;
    bool fails;
  } cases[] = {
      {kSquare, "ucrit = 2·(cx+cy+π·1.5·dm) = 2.99 m", "vEd,crit = VEd,crit/ucrit = 160.50 kN/m",
       false},
      {kEll, "ucrit = 2·(cx+cy+π·1.5·dm)-ΔuPl,crit = 2.64 m",
       "vEd,crit = VEd,crit/ucrit = 181.57 kN/m", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outline);
    int exit_code = -1;
    const std::string text = Report(dir, Input(0, c.outline, "480.0"), &exit_code);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(text.find(c.u_crit), std::string::npos) << text;
    EXPECT_NE(text.find(c.v_ed), std::string::npos) << text;
    EXPECT_NE(text.find("vRd,ct = 0.21/γc·κ·(100·ρl,cal·fck)^(1/3)·dm = 168.46 kN/m"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ΔuPl,crit = 0.35 m") != std::string::npos, c.fails) << text;
    EXPECT_NE(text.find(c.fails ? "vRd,ct < vEd,crit" : "vRd,ct ≥ vEd,crit"), std::string::npos)
        << text;
  }
}

// Each perimeter's length beyond the outline carries its own index and
// legend entry: at V_Ed = 600 kN the L needs stirrups (v_Ed,crit = 600 /
// 2.6436 = 226.97 kN/m between v_Rd,ct = 168.46 and 1.5 v_Rd,ct), three
// rows at 0.5 d = 9.5 cm and 0.75 d = 14.25 cm apart, the last at 38.0 cm;
// the outer perimeter at 0.38 + 1.5 0.19 = 0.665 m about the column's
// corner leaves 0.665 (pi/2 - 2 asin(0.05/0.665)) = 0.9445 m in the notch:
// u_a = 4 0.30 + 2 pi 0.665 - 0.9445 = 4.434 m. Both lengths were printed
// as "ΔuPl" under one legend entry.
TEST(ProgramDinOutline, EachPerimeterNamesItsOwnLengthBeyondTheOutline) {
  Test_Temp_Dir dir;
  int exit_code = -1;
  const std::string text = Report(dir, Input(0, kEll, "600.0"), &exit_code);
  EXPECT_EQ(exit_code, 1);
  for (const char* line :
       {"ΔuPl,crit = 0.35 m\nucrit = 2·(cx+cy+π·1.5·dm)-ΔuPl,crit = 2.64 m",
        "vEd,crit = VEd,crit/ucrit = 226.97 kN/m", " 3   38.0 ",
        "ΔuPl,a = 0.94 m\nua = 2·(cx+cy+π·(lw,3+1.5·dm))-ΔuPl,a = 4.43 m",
        "ΔuPl,crit - Länge des Rundschnittes ucrit außerhalb der Platte (Plattenumriss)",
        "ΔuPl,a - Länge des Rundschnittes ua außerhalb der Platte (Plattenumriss)"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("ΔuPl "), std::string::npos) << text;
}

// The notch is no free edge, under either norm: the file is verified,
// the Eurocode leaving out the arc about the column's corner (0.15, 0.15)
// at 2 d = 0.38 m that lies in the notch, between asin(0.05/0.38) = 7.56
// deg off either axis: u1 = 4 0.30 + 2 pi 0.38 - 0.38 (pi/2 - 2 0.1319) =
// 3.5876 - 0.4966 = 3.091 m; DIN 1045-1's u_crit 2.64 m as above.
TEST(ProgramDinOutline, TheNotchIsNoFreeEdgeUnderEitherNorm) {
  Test_Temp_Dir dir;
  const std::string din = Input(0, kEll, "480.0");
  const struct {
    std::string input;
    const char* u;
  } cases[] = {{Program_Replaced(din, "# Norm\n 1 ", "# Norm\n 2 "), "u1 = 3.09 m"},
               {din, "ucrit = 2·(cx+cy+π·1.5·dm)-ΔuPl,crit = 2.64 m"}};
  for (const auto& c : cases) {
    int exit_code = -1;
    const std::string text = Report(dir, c.input, &exit_code);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(text.find(c.u), std::string::npos) << text;
  }
}

// A ground slab on the L: A_crit less its part in the notch, the part of
// the disc of r = 0.285 about the column's corner beyond (0.2, 0.2):
// r²/2 (pi/2 - 2 asin(0.05/r)) - 0.05 (sqrt(r² - 0.05²) - 0.05) = 0.03794 m²
// of 4 0.3 0.285 + 0.09 + pi 0.285² = 0.68718 m²: 0.64924 m². With 100
// kN/m² of soil pressure V_Ed,cal = 480 - 0.64924 100 / 2 = 447.54 kN.
TEST(ProgramDinOutline, AGroundSlabDeductsTheSoilPressureInsideItsOutlineOnly) {
  Test_Temp_Dir dir;
  int exit_code = -1;
  const std::string text = Report(dir, Input(1, kEll, "480.0", "100.0"), &exit_code);
  EXPECT_EQ(exit_code, 1);
  EXPECT_NE(text.find("Acrit = 0.6492 m²"), std::string::npos) << text;
  EXPECT_NE(text.find("VEd,cal = β·(VEd - Acrit·σB,Ed/2) = 447.54 kN"), std::string::npos) << text;
}

// A slab that does not hold the critical perimeter round the column: a
// cross whose arms, 0.40 m or 0.32 m wide, hold the column's faces, its
// re-entrant corners 5 cm or 1 cm off two faces (no free edge: their sides
// do not run past the column). The arms hold the perimeter's straight
// pieces, the four notches the middles of its four arcs: runs apart, in
// more notches than the check follows. No figure of the check is printed,
// the message instead.
TEST(ProgramDinOutline, ASlabThatDoesNotHoldThePerimeterGetsAMessage) {
  Test_Temp_Dir dir;
  for (const char* outline :
       {"12  -0.2 -999  0.2 -999  0.2 -0.2  999 -0.2  999 0.2  0.2 0.2  0.2 999  -0.2 999  "
        "-0.2 0.2  -999 0.2  -999 -0.2  -0.2 -0.2",
        "12  -0.16 -999  0.16 -999  0.16 -0.16  999 -0.16  999 0.16  0.16 0.16  0.16 999  "
        "-0.16 999  -0.16 0.16  -999 0.16  -999 -0.16  -0.16 -0.16"}) {
    SCOPED_TRACE(outline);
    int exit_code = -1;
    const std::string text = Report(dir, Input(0, outline, "300.0"), &exit_code);
    EXPECT_EQ(exit_code, 1);
    EXPECT_NE(text.find("Abbruch der Berechnung"), std::string::npos) << text;
    EXPECT_NE(text.find("Der kritische Rundschnitt läuft in mehrere einspringende Ecken des "
                        "Plattenumrisses, der Nachweis verfolgt nur eine: kein "
                        "Durchstanznachweis möglich !"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("ucrit ="), std::string::npos) << text;
    EXPECT_EQ(text.find("vEd,crit"), std::string::npos) << text;
  }
}

}  // namespace

// The program run as a process on inputs whose verdict is not a plain
// "Nachweis erbracht": a slab too thin for the punching reinforcement its
// design needs, and load cases whose column lifts the slab (V_Ed < 0). Under
// both norms the report's verdict lines say what holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ProgramVerdicts : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "capture");
    fs::create_directories(dir / "private");
  }
  // Refresh-runs the input under the norm (1 DIN 1045-1, 2 Eurocode); the
  // report as text without its bold and underline marks.
  std::string Report(std::string input, int norm) {
    fs::remove_all(dir / "work");
    fs::create_directories(dir / "work");
    input = Program_Replaced(input, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
    dir.Write("work/comp_01.INP", input);
    Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
    run.timeout_seconds = 120;
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc));
    EXPECT_TRUE(doc.errors.empty()) << (doc.errors.empty() ? "" : doc.errors[0]);
    std::string text;
    for (char c : Oli_View_Render_Text(doc, nullptr))
      if (c != '*' && c != '_') text += c;
    return text;
  }
  Test_Temp_Dir dir;
};

// The edge column example with the slab h thick, d = 0.14 m effective and
// V_Ed = 300 kN: punching reinforcement needed and possible.
std::string Edge_Column(const char* h) {
  const std::string input =
      Program_Replaced(Program_Read_File(kExamples + "edge_column_01.INP"),
               " 2.600000e-001  2.100000e-001  2.100000e-001  2.100000e-001",
               std::string(" ") + h + "  1.400000e-001  1.400000e-001  1.400000e-001");
  return Program_Replaced(input, "  4.800000e+002  4.200000e+001", "  3.000000e+002  4.200000e+001");
}

TEST_F(ProgramVerdicts, SlabTooThinForItsStirrupsIsNotVerified) {
  // h = 18 cm < 20 cm: the stirrups are designed, the verdict says the
  // check does not hold at this thickness, and the remedy names 20 cm.
  {
    SCOPED_TRACE("Eurocode, h = 18 cm");
    const std::string text = Report(Edge_Column("1.800000e-001"), 2);
    EXPECT_TRUE(Has(text, "Durchstanzbewehrung erforderlich")) << text;
    // The outer perimeter's relation states its own result; the thickness
    // verdict stands once, after the note.
    EXPECT_TRUE(Has(text, "→ Nachweis erbracht")) << text;
    EXPECT_FALSE(Has(text, "→ Nachweis bei h = ")) << text;
    EXPECT_TRUE(Has(text, "NCI zu 9.3.2 (1), beträgt die Mindestdicke")) << text;
    EXPECT_TRUE(Has(text, "von Bügelbewehrung 20 cm. Die vorhandene Plattendicke beträgt aber nur "
                          "18 cm < 20 cm!"))
        << text;
    const std::string verdict =
        "h = 18 cm < 20 cm (Mindestdicke für Bügelbewehrung) → Nachweis nicht erbracht!";
    EXPECT_TRUE(Has(text, verdict)) << text;
    EXPECT_EQ(text.find(verdict), text.rfind(verdict)) << text;
    EXPECT_EQ(text.find("nicht erbracht"), text.rfind("nicht erbracht")) << text;
    EXPECT_TRUE(Has(text, "Die Plattendicke ist auf mindestens h = 20 cm zu erhöhen.")) << text;
  }
  {
    SCOPED_TRACE("DIN 1045-1, h = 18 cm");
    const std::string text = Report(Edge_Column("1.800000e-001"), 1);
    EXPECT_TRUE(Has(text, "Ermittlung einer Durchstanzbewehrung aus Bügelreihen")) << text;
    EXPECT_TRUE(Has(text, "13.3.1 beträgt die Mindestdicke von Platten mit Durchstanz-")) << text;
    EXPECT_TRUE(Has(text, "bewehrung 20 cm. Die vorhandene Plattendicke beträgt aber "
                          "nur 18.0 cm < 20 cm!"))
        << text;
    EXPECT_TRUE(Has(text, "→ Nachweis bei h = 18.0 cm nicht erbracht!")) << text;
    EXPECT_TRUE(Has(text, "Die Plattendicke ist auf mindestens h = 20 cm zu erhöhen.")) << text;
    EXPECT_TRUE(Has(text, "NACHWEIS NICHT MÖGLICH!")) << text;
  }
  // At 20 cm the same design holds under both norms.
  {
    SCOPED_TRACE("Eurocode, h = 20 cm");
    const std::string text = Report(Edge_Column("2.000000e-001"), 2);
    EXPECT_TRUE(Has(text, "→ Nachweis erbracht")) << text;
    EXPECT_FALSE(Has(text, "nicht erbracht")) << text;
    EXPECT_FALSE(Has(text, "Mindestdicke")) << text;
  }
  {
    SCOPED_TRACE("DIN 1045-1, h = 20 cm");
    const std::string text = Report(Edge_Column("2.000000e-001"), 1);
    EXPECT_TRUE(Has(text, "Ermittlung einer Durchstanzbewehrung aus Bügelreihen")) << text;
    EXPECT_FALSE(Has(text, "nicht erbracht")) << text;
    EXPECT_FALSE(Has(text, "NACHWEIS NICHT MÖGLICH")) << text;
  }
}

// DIN 1045-1, 13.3.1 asks 20 cm for punching reinforcement of bent-up bars
// as for stirrups; the Eurocode's NCI zu 9.3.2 (1) 16 cm for bent-up bars.
TEST_F(ProgramVerdicts, SlabTooThinForBentUpBarsOnlyUnderDin) {
  // The punching reinforcement record: bent-up bars at 45°.
  const std::string bent = Program_Replaced(
      Edge_Column("1.800000e-001"), "# Durchstanzbewehrung\n 1  9.000000e+001",
      "# Durchstanzbewehrung\n 1  4.500000e+001");
  {
    SCOPED_TRACE("DIN 1045-1, bent-up bars, h = 18 cm");
    const std::string text = Report(bent, 1);
    EXPECT_TRUE(Has(text, "13.3.1 beträgt die Mindestdicke von Platten mit Durchstanz-")) << text;
    EXPECT_TRUE(Has(text, "bewehrung 20 cm. Die vorhandene Plattendicke beträgt aber "
                          "nur 18.0 cm < 20 cm!"))
        << text;
    EXPECT_TRUE(Has(text, "→ Nachweis bei h = 18.0 cm nicht erbracht!")) << text;
    EXPECT_TRUE(Has(text, "NACHWEIS NICHT MÖGLICH!")) << text;
  }
  {
    SCOPED_TRACE("Eurocode, bent-up bars, h = 18 cm");
    const std::string text = Report(bent, 2);
    EXPECT_TRUE(Has(text, "Bemessung")) << text;
    EXPECT_FALSE(Has(text, "Mindestdicke")) << text;
  }
}

// V_Ed = 420 kN exceeds v_Rd,max: a higher concrete grade is offered at
// h = 20 cm, none in a slab of 18 cm, where the stirrups a higher grade
// still needs do not fit (NCI zu 9.3.2 (1)); a larger depth is offered in both.
TEST_F(ProgramVerdicts, ThinSlabRemediesOfferNoHigherConcreteGrade) {
  for (const char* h : {"2.000000e-001", "1.800000e-001"}) {
    SCOPED_TRACE(h);
    const std::string text = Report(Program_Replaced(Edge_Column(h), "  3.000000e+002  4.200000e+001",
                                                     "  4.200000e+002  4.200000e+001"),
                                    2);
    EXPECT_TRUE(Has(text, "Wie z.B. durch eine der folgenden Möglichkeiten:")) << text;
    EXPECT_EQ(Has(text, "Bei gleicher Nutzhöhe Betongüte auf C40/50 erhöhen."),
              std::string(h) == "2.000000e-001")
        << text;
  }
}

// The interior column example with its load cases replaced.
std::string Interior_Column(const std::string& cases) {
  return Program_Replaced(
      Program_Read_File(kExamples + "interior_column_01.INP"),
      "# Belastung\n 1 \n 1  G+Q  8.500000e+002  0.000000e+000  0.000000e+000  0.000000e+000  "
      "0.000000e+000  0.000000e+000  0 \n",
      "# Belastung\n" + cases);
}

const std::string kDown =
    " 1  G+Q  4.000000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  "
    "0.000000e+000  0 \n";
const std::string kUp =
    " 2  Wind  -9.000000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  "
    "0.000000e+000  0 \n";

TEST_F(ProgramVerdicts, UpliftIsNamedAndNeverCheckedAsADownwardLoad) {
  {
    SCOPED_TRACE("Eurocode, a downward case and an uplift");
    const std::string text = Report(Interior_Column(" 2 \n" + kDown + kUp), 2);
    EXPECT_TRUE(Has(text, "Hinweis: abhebende Lasten")) << text;
    EXPECT_TRUE(Has(text, "Lastkollektiv 2: VEd = -900 kN < 0 (Zug in der Stütze) → nicht "
                          "nachgewiesen"))
        << text;
    EXPECT_FALSE(Has(text, "Lastkollektiv 1: VEd")) << text;
    EXPECT_TRUE(Has(text, "Abhebende Lasten werden mit diesem Durchstanznachweis nicht "
                          "nachgewiesen;"))
        << text;
    // The downward case is verified as before.
    EXPECT_TRUE(Has(text, "Einwirkung im kritischen Rundschnitt")) << text;
  }
  {
    SCOPED_TRACE("Eurocode, the uplift alone");
    std::string up = kUp;
    up[1] = '1';
    const std::string text = Report(Interior_Column(" 1 \n" + up), 2);
    EXPECT_TRUE(Has(text, "Lastkollektiv 1: VEd = -900 kN < 0 (Zug in der Stütze) → nicht "
                          "nachgewiesen"))
        << text;
    EXPECT_TRUE(Has(text, "Aus der Stütze werden keine nach unten gerichteten "
                          "Durchstanzlasten eingeleitet."))
        << text;
    EXPECT_FALSE(Has(text, "Nachweis entfällt")) << text;
  }
  {
    SCOPED_TRACE("DIN 1045-1, the uplift as the case it verifies");
    std::string up = kUp;
    up[1] = '1';
    const std::string text = Report(Interior_Column(" 1 \n" + up), 1);
    EXPECT_TRUE(Has(text, "Abhebende Stützenlast")) << text;
    EXPECT_TRUE(Has(text, "VEd = -900.00 kN < 0 (Zug in der Stütze)")) << text;
    EXPECT_TRUE(Has(text, "→ Eine abhebende Last wird mit diesem Durchstanznachweis nicht")) << text;
    // Not its absolute value against the top reinforcement.
    EXPECT_FALSE(Has(text, "VEd,cal")) << text;
    EXPECT_FALSE(Has(text, "945.00")) << text;
    EXPECT_FALSE(Has(text, "Mindestlängsbewehrung")) << text;
    EXPECT_FALSE(Has(text, "keine zusätzliche Bewehrung erforderlich")) << text;
    // Nothing that reads as a check: no beta, no perimeter drawing; the
    // closing verdict says that no load case was verified.
    EXPECT_FALSE(Has(text, "β =")) << text;
    EXPECT_FALSE(Has(text, "Nachweisschnitt")) << text;
    EXPECT_TRUE(Has(text, "→ Kein Lastkollektiv nachgewiesen!")) << text;
    EXPECT_TRUE(Has(text, "gerichtetes Lastkollektiv ist an die erste Stelle zu setzen.")) << text;
  }
  {
    SCOPED_TRACE("DIN 1045-1, a downward first case");
    const std::string text = Report(Interior_Column(" 2 \n" + kDown + kUp), 1);
    EXPECT_TRUE(Has(text, "β =")) << text;
    EXPECT_FALSE(Has(text, "Kein Lastkollektiv nachgewiesen")) << text;
    EXPECT_TRUE(Has(text, "→ LK 2 nicht nachgewiesen!")) << text;
  }
  {
    SCOPED_TRACE("DIN 1045-1, the uplift first of two cases");
    std::string up = kUp, down = kDown;
    up[1] = '1';
    down[1] = '2';
    const std::string text = Report(Interior_Column(" 2 \n" + up + down), 1);
    EXPECT_TRUE(Has(text, "→ Kein Lastkollektiv nachgewiesen!")) << text;
    // That only the first case is verified is said once, as a limit of
    // this program.
    const std::string hint = "nur das erste Lastkollektiv";
    ASSERT_TRUE(Has(text, hint)) << text;
    EXPECT_EQ(text.find(hint), text.rfind(hint)) << text;
    EXPECT_TRUE(Has(text, "Dieses Programm weist nach DIN 1045-1 nur das erste")) << text;
    EXPECT_FALSE(Has(text, "LK 2 nicht nachgewiesen")) << text;
  }
}

// Two downward cases under DIN 1045-1 (interior column 45 x 45 cm, V_Ed =
// 630 and 950 kN): the first is verified and holds, the second is not
// looked at; the report must not end as a full pass.
TEST_F(ProgramVerdicts, DinWithSeveralCasesEndsNamingTheCasesLeftUnverified) {
  const std::string cases =
      " 2 \n"
      " 1  LK1  6.300000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  "
      "0.000000e+000  0 \n"
      " 2  LK2  9.500000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  "
      "0.000000e+000  0 \n";
  const std::string text = Report(Interior_Column(cases), 1);
  EXPECT_TRUE(Has(text, "VEd = 630.00 kN") || Has(text, "630.00")) << text;
  EXPECT_FALSE(Has(text, "950.00")) << text;
  EXPECT_TRUE(Has(text, "Dieses Programm weist nach DIN 1045-1 nur das erste Lastkollektiv nach"))
      << text;
  EXPECT_FALSE(Has(text, "Nach DIN 1045-1 wird nur")) << text;
  // The last verdict names LK 2, after the verdict of LK 1.
  const std::size_t pass = text.rfind("→ keine zusätzliche Bewehrung erforderlich");
  const std::size_t open = text.rfind("→ LK 2 nicht nachgewiesen!");
  ASSERT_NE(pass, std::string::npos) << text;
  ASSERT_NE(open, std::string::npos) << text;
  EXPECT_GT(open, pass) << text;
}

}  // namespace

// Material report of a material set: the bytes of the tables, legends and
// notes that the output list receives.
#include "material/material_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "material/stbmat_values.h"
#include "platform/cp850.h"
#include "test_streams.h"

using namespace std::string_literals;

namespace {

// Builds expected rows with the same kind of format string as a printed table row. Text beyond 255
// characters would be cut off, so it suits single rows.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Moves on by one character after a hit, so overlapping matches count as well. The tests search
// for padded names, where this makes no difference.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Holds one set per test and frees it at the end. A test that wants a second set frees the first
// and calls Make again.
class MaterialReportTest : public ::testing::Test {
 protected:
  void TearDown() override { Stbmat_Free_Set(&set_); }
  // Fills in the inputs and then has the set calculated, because the report prints names and
  // strengths that the calculation derives from the grade numbers. A later change to an input that
  // feeds them needs another calculation.
  void Make(int norm_code, int concrete, std::initializer_list<int> steels) {
    // ASSERT_EQ returns from the function it stands in, which is why Make returns void.
    ASSERT_EQ(Stbmat_Create_Set(&set_, 1, static_cast<int>(steels.size())), 0);
    set_.norm_code = norm_code;
    set_.gamma_c = 1.5;
    set_.gamma_s = 1.15;
    set_.concrete[0].grade = concrete;
    set_.concrete[0].density = 2200.0;
    int i = 0;
    for (int g : steels) set_.steel[i++].grade = g;
    Stbmat_Calc_Set_Values(&set_, 0);
  }
  // extra is a further steel grade for the table. Mode 0 prints design values and mode 1
  // characteristic ones, for steel and concrete separately; legend switches the explanations on.
  std::string Print(int extra, int steel_mode, int concrete_mode, int legend) {
    FILE* f = std::tmpfile();
    Stbmat_Print_Set(f, &set_, extra, steel_mode, concrete_mode, legend, 2.0, 3);
    std::string text = Test_Stream_All(f);
    std::fclose(f);
    return text;
  }
  Stbmat_Set set_{};
};

// Values from 100 upwards print as a stress block and negative ones as dashes. Each result is six
// characters wide, so the table columns stay aligned.
TEST(MaterialReport, ExponentColumn) {
  EXPECT_STREQ(Stbmat_Format_Xd(150.0), " Block");
  EXPECT_STREQ(Stbmat_Format_Xd(100.0), " Block");
  EXPECT_STREQ(Stbmat_Format_Xd(-1.0), "  --- ");
  EXPECT_STREQ(Stbmat_Format_Xd(2.0), "  2.00");
  EXPECT_STREQ(Stbmat_Format_Xd(1.55), "  1.55");
}

// C30/37 with B500A, design values, legends, the lattice girder as the
// extra grade: every byte of the report.
TEST_F(MaterialReportTest, CurrentCodesDesignValues) {
  Make(1, 9, {3});
  // Modulus and tensile strength are taken from the calculated record, so this test pins the
  // layout while the numbers themselves are checked with the set calculation.
  const Stbmat_Concrete_Record& c = set_.concrete[0];
  // The s suffix on the first literal makes it a std::string, without which the chain of + would
  // try to add two character pointers.
  const std::string expected =
      "@OLI setMarginsChar 0x1 2 0 3 0\n"
      "@OLI resetMaxMargin\n"
      "@OLI reserveSpaceCM 3.5\n"
      "@OLI storeYPosition 8\n"
      "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n"s +
      " Beton     f╬\\ck╬r   ║    ¥╬\\c2╬r   ¥╬\\c2u╬r   n╬\\c╬r     E╬\\cm╬r   f╬\\ctm╬r \n"_cp +
      "          MN/m╬/2╬r  -     ë     ë     -     MN/m╬/2╬r  MN/m╬/2╬r\n"_cp +
      Format("%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s%9.1lf%6.3lf\n", " C30/37", 30.0, 0.85, -2.0, -3.5,
             "  2.00", c.ecm, c.fctm) +
      "#END_OF_TEXT\n"
      "@OLI setYPositionCM 1 -0.5\n"
      "#SHOWTABLE\n0 0 4\n" +
      " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = ║╬\\c╬r f╬\\ck╬r / └╬\\c╬r\n"_cp +
      " Dehnung beim Erreichen der Festigkeitsgrenze ¥╬\\c2╬r,  Bruchdehnung ¥╬\\c2u╬r\n"_cp +
      " Betonspannungen ╠╬\\c╬r = f╬\\cd╬r (1-(1-¥╬\\c╬r/¥╬\\c2╬r)╬/n╬r) für 0‗¥╬\\c╬r>¥╬\\c2╬r  und  ╠╬\\c╬r = f╬\\cd╬r für ¥╬\\c2╬r‗¥╬\\c╬r>¥╬\\c2u╬r\n"_cp +
      " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r\n"_cp +
      "0 0 -1 -1\n"
      "#END_OF_TEXT\n"
      "@OLI restoreYPosition 8\n"
      "@OLI setMarginsChar 0x80001 1.5 7 0 7\n"
      "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n" +
      " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   ¥╬\\su╬r     E╬\\s╬r\n"_cp +
      "              MN/m╬/2╬r  MN/m╬/2╬r   ë     MN/m╬/2╬r\n"_cp +
      " B500A        500.0  525.0 25.00 200000.0\n" +
      " Gitterträger 420.0  420.0 25.00 200000.0\n"_cp + "#SHOWTABLE\n0 0 3\n" +
      " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / └╬\\s╬r\n"_cp +
      " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / └╬\\s╬r\n"_cp +
      " Stahlbruchdehnung ¥╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n"_cp +
      "0 0 -1 -1\n"
      "#END_OF_TEXT\n"
      "@OLI setMarginsChar 0x1 2 0 3 0\n"
      "@OLI setYPositionCM 4 0\n"
      "@OLI setYPositionCM 1 -0.6\n"
      "#SHOWTABLE\n0 0 1\n" +
      " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r (weitere Informationen s. Handbuch)\n"_cp +
      "0 0 -1 -1\n"
      "#END_OF_TEXT\n";
  // The extra grade 6 is the lattice girder. It adds a row to the steel table and also the closing
  // note about f_yk = 420.
  EXPECT_EQ(Print(6, 0, 0, 1), expected);
}

TEST_F(MaterialReportTest, CharacteristicValuesOfLightweightConcrete) {
  Make(1, 8, {3, 4});
  set_.concrete[0].lightweight = 1;
  set_.concrete[0].density = 1800.0;
  // Make has already calculated the set as normal concrete of density 2200, so the values must be
  // derived again after the change to lightweight.
  Stbmat_Calc_Set_Values(&set_, 0);
  const std::string text = Print(3, 1, 1, 0);
  // The characteristic form adds columns for the mean strength and the density and shows the c1
  // strains in place of the c2 strains.
  EXPECT_NE(text.find(" Beton     f╬\\ck╬r   f╬\\cm╬r  ¥╬\\c1╬r   ¥╬\\c1u╬r   n╬\\c╬r   ╦╬\\c╬r "
                      "    E╬\\cm╬r   f╬\\ctm╬r \n"_cpv),
            std::string::npos);
  EXPECT_NE(text.find(" LC25/28"), std::string::npos);
  EXPECT_NE(text.find(Format("%5.0lf", 1800.0)), std::string::npos);
  // Characteristic steel values show both steels; the extra grade equals
  // the first and adds no row.
  EXPECT_EQ(Count(text, " B500A    "), 1);
  EXPECT_EQ(Count(text, " B500B    "), 1);
  EXPECT_EQ(text.find("Bemessungswert"), std::string::npos);  // no legends
}

TEST_F(MaterialReportTest, OldCodeAndEmptySets) {
  // Under the old code concrete 1 is B25, and the steels 1 and 0 are BSt 420 and BSt 220/340. The
  // extra grade 2 adds BSt 500.
  Make(0, 1, {1, 0});
  const std::string text = Print(2, 0, 0, 1);
  EXPECT_NE(text.find(Format(" %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", " B25", 25.0, 17.5, -2.0, 2.0,
                             30000.0)),
            std::string::npos);
  // Both steels and the extra grade: three rows of fyd (the extra one its
  // table strength) and E = 210000.
  EXPECT_NE(text.find(Format("%-13s %6.1lf%9.1lf\n", " BSt 420", 420.0, 210000.0)),
            std::string::npos);
  EXPECT_NE(text.find(Format("%-13s %6.1lf%9.1lf\n", " BSt 220/340", 220.0, 210000.0)),
            std::string::npos);
  EXPECT_NE(text.find(Format("%-13s %6.1lf%9.1lf\n", " BSt 500", 500.0, 210000.0)),
            std::string::npos);
  EXPECT_NE(text.find("#SHOWTABLE\n0 0 2\n Streckgrenze der Bewehrung ╗╬\\S╬r\n"_cpv),
            std::string::npos);

  // An extra grade equal to the only steel prints one steel row.
  Stbmat_Free_Set(&set_);
  // Grade 3 is both the set's steel and the extra grade.
  Make(1, 9, {3});
  EXPECT_EQ(Count(Print(3, 0, 0, 0), " B500A    "), 1);

  // Negative first grades of both tables: nothing at all; of the steel
  // alone: the report ends after the concrete.
  set_.steel[0].grade = -1;
  EXPECT_EQ(Print(3, 0, 0, 0).find("Bewehrung"), std::string::npos);
  set_.concrete[0].grade = -1;
  EXPECT_EQ(Print(3, 0, 0, 0), "");
}

}  // namespace

/*
 * Checks material records from defaults through file round trips to printed output, plus the
 * conversion to old grades and the safety factor tables. A round trip writes a record into
 * stream_, reopens those bytes as a data file and reads them into a second record, so both the
 * exact bytes and the restored values can be compared. Print tests write into file_, or into a
 * fresh temporary stream when one test needs several separate outputs. Expected texts with symbols
 * or umlauts go through the _cp and _cpv literals, since output is compared byte for byte. The
 * Eurocode test depends on process-wide state, the active parameter set, which the fixture resets
 * before and after.
 */
#include "material/material_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "material_test_env.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_reader.h"

// Symbols of the output-list font as they appear in the expected texts:
// ║ α (0xBA), ¥ ε (0xBE), ë per mille (0x89), ╦ ρ (0xCB), └ γ (0xC0).

namespace {

class MaterialRecordTest : public MaterialOutputTest {
 protected:
  // Begin_Write puts the data version line at the head of the stream and Read_Back consumes it
  // again, so the record functions see just their own part. The code must be the same for writing,
  // defaults and reading, because it decides the layout and the grade names.
  std::string Round_Trip(const Mat_Material_Record& in, Mat_Material_Record* out, int code) {
    Begin_Write();
    EXPECT_EQ(Mat_Write_Material_Record(&in, code), 0);
    // Taken while the written stream is still open: Read_Back closes it and puts a new one in its
    // place.
    const std::string bytes = Written();
    EXPECT_EQ(Read_Back(), 0);
    // Gives out defined defaults first, so a value the file does not hold can be told from one
    // that was read.
    Mat_Init_Material_Record(out, code);
    EXPECT_EQ(Mat_Read_Material_Record(out, code), 0);
    // Checked here so that each round trip also proves that the reader leaves the data file state
    // at level 0.
    EXPECT_EQ(Datfile_Get_State()->level, 0);
    return bytes;
  }
};

// Full block of concrete grade 4. The 1 and 7 after #SHOWTABLE match the one heading and seven
// value lines below, so a line added here needs a new count too. E = 28309.4 is (0.8 +
// 38/440)·9500·∛38 with fcm = 30 + 8.
const char* const kConcreteC30 =
    "#SHOWTABLE\n0 1 7\n"
    " Betonfestigkeitsklasse ╬bC30/37\n"
    "  charakteristische Zylinderdruckfestigkeit f╬\\ck╬r = 30.0 MN/m╬/2╬r\n"
    "  Abminderungswert zur Berücksichtigung der Langzeitwirkung ║ = 0.850\n"
    "  Dehnung bei Erreichen der Festigkeitsgrenze ¥╬\\c2╬r = -2.00 ë\n"
    "  maximale Dehnung ¥╬\\c2u╬r = -3.50 ë\n"
    "  Exponent in Gl.65 (Parabelabschn. des Parabel-Rechteck Diagr.) n = 2.00\n"
    "  Dichte ╦╬\\c╬r = 2200 kg/m╬/3╬r\n"
    "  mittlerer Elastizitätsmodul E╬\\cm╬r = 28309.4 MN/m╬/2╬r\n"
    "0 0 -1 -1\n#END_OF_TEXT\n@OLI setYPositionCM 1 -0.8\n"_cp;

// Block of B500B in its shear reinforcement form. Other tests cut the 17 characters
// "(Schubbewehrung) " out of the heading to get the form without a role, so that wording must stay
// in step with them.
const char* const kSteelB500BShear =
    "#SHOWTABLE\n0 1 4\n"
    " Betonstahlsorte (Schubbewehrung) ╬bB500B\n"
    "  charakteristischer Wert der Streckgrenze f╬\\yk╬r = 500.0 MN/m╬/2╬r\n"
    "  charakteristischer Wert der Zugfestigkeit f╬\\tk╬r = 525.0 MN/m╬/2╬r\n"
    "  rechnerische Bruchdehnung ¥╬\\su╬r = 25.00 ë\n"
    "  Elastizitätsmodul E╬\\s╬r = 200000.0 MN/m╬/2╬r\n"
    "0 0 -1 -1\n#END_OF_TEXT\n@OLI setYPositionCM 1 -0.8\n"_cp;

TEST_F(MaterialRecordTest, DefaultsPerCode) {
  Mat_Material_Record r;
  // Fills the record with a non-zero pattern, so a field that the initialisation forgets would not
  // pass by chance as zero.
  std::memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(Mat_Init_Material_Record(&r, 1), 0);
  // Indices 0 to 4 are the old concretes and the current ones start at 5. Index 8 is therefore
  // current grade 8 - 5 = 3, C25/30.
  EXPECT_EQ(r.concrete_index, 8);
  EXPECT_EQ(r.steel_index, 3);
  EXPECT_EQ(r.shear_steel_index, 3);
  EXPECT_STREQ(r.old_concrete.name, "B55");  // index 8 clamped
  EXPECT_STREQ(r.old_steel.name, "BSt 500 S");
  EXPECT_STREQ(r.old_shear_steel.name, "BSt 500 S");
  EXPECT_STREQ(r.concrete.name, "C25/30");
  EXPECT_DOUBLE_EQ(r.concrete.density, 2200.0);
  EXPECT_EQ(r.concrete.lightweight, 0);
  EXPECT_STREQ(r.steel.name, "BSt 500 (A)");
  EXPECT_STREQ(r.shear_steel.name, "BSt 500 (A)");

  Mat_Init_Material_Record(&r, 2);
  EXPECT_STREQ(r.steel.name, "B500A");
  // The old code has default indices of its own, 1 for B25 and 2 for BSt 500 S. The
  // current-generation fields are still filled with C25/30 and B500A and do not follow those
  // indices.
  Mat_Init_Material_Record(&r, 0);
  EXPECT_EQ(r.concrete_index, 1);
  EXPECT_EQ(r.steel_index, 2);
  EXPECT_EQ(r.shear_steel_index, 2);
  EXPECT_STREQ(r.old_concrete.name, "B25");
  EXPECT_STREQ(r.concrete.name, "C25/30");
  EXPECT_STREQ(r.steel.name, "B500A");

  Mat_Material_Record copy{};
  EXPECT_EQ(Mat_Copy_Material_Record(&copy, &r), &copy);
  // Compares the whole struct, padding included. The copy began zeroed and r began as 0x5A bytes,
  // so copying field by field could fail here.
  EXPECT_EQ(std::memcmp(&copy, &r, sizeof r), 0);
}

// Free grades are stored with their values behind the marker 999, listed grades by index. The
// record mixes both kinds, so the reader has to switch between the two layouts within one file.
TEST_F(MaterialRecordTest, CurrentGenerationRoundTripWithFreeGrades) {
  // Both current codes: DIN 1045-1 (1) and DIN EN 1992-1-1 (2), with the
  // steel names of each.
  struct Code_Case {
    int code;
    const char* free_steel;  // the free steel's own name (grade A of the code)
    const char* shear_name;  // grade B read back by index
  };
  const Code_Case cases[] = {{1, "BSt 500 (A)", "BSt 500 (B)"}, {2, "B500A", "B500B"}};
  for (const Code_Case& k : cases) {
    SCOPED_TRACE(k.code);
    Mat_Material_Record in;
    Mat_Init_Material_Record(&in, k.code);
    in.concrete_index = MAT_FREE_CONCRETE;
    std::snprintf(in.concrete.name, sizeof in.concrete.name, "%s", "eigener Beton");
    in.concrete.fck = 33000.0;
    // With ecm_auto off, the given modulus must come back as 3.0e7 and not be computed from fck.
    in.concrete.ecm_auto = 0;
    in.concrete.ecm = 3.0e7;
    in.steel_index = MAT_FREE_STEEL;
    in.steel.fyk = 550000.0;
    in.steel.ftk = 600000.0;
    // Just the index changes; in.shear_steel still holds grade A from the defaults. Reading back
    // the grade B name therefore proves that a listed steel is rebuilt from its index.
    in.shear_steel_index = 4;
    Mat_Material_Record out;
    const std::string bytes = Round_Trip(in, &out, k.code);
    // The literal is split after \x8C because B and e are hex digits and would otherwise be taken
    // into the escape sequence.
    const std::string head =
        " 1.000000  # Datenversionsnummer\n"
        " 1.000000e+000  999  1.200000 # Strukturversionsnummer\n"
        " eigener\x8C"
        "Beton ";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    std::string free_steel = k.free_steel;  // blanks are written as 0x8C
    std::replace(free_steel.begin(), free_steel.end(), ' ', '\x8C');
    // The free steel starts on a line of its own with 999 and its own structure version, 1.0,
    // where the free concrete has 1.2.
    EXPECT_NE(bytes.find("\n 999  1.000000 # Strukturversionsnummer\n " + free_steel + " "),
              std::string::npos);
    // A listed steel takes one line, its index and a zero, with no name or strengths.
    EXPECT_NE(bytes.find("\n 4  0.000000e+000 \n"), std::string::npos);
    EXPECT_EQ(out.concrete_index, MAT_FREE_CONCRETE);
    EXPECT_STREQ(out.concrete.name, "eigener Beton");
    EXPECT_DOUBLE_EQ(out.concrete.fck, 33000.0);
    EXPECT_EQ(out.concrete.ecm_auto, 0);
    EXPECT_DOUBLE_EQ(out.concrete.ecm, 3.0e7);
    EXPECT_EQ(out.steel_index, MAT_FREE_STEEL);
    EXPECT_DOUBLE_EQ(out.steel.fyk, 550000.0);
    EXPECT_DOUBLE_EQ(out.steel.ftk, 600000.0);
    EXPECT_EQ(out.shear_steel_index, 4);
    EXPECT_STREQ(out.shear_steel.name, k.shear_name);
  }
}

// Listed grades of both generations under one current code. The steel structs keep their defaults,
// so the names read back have to come from the indices.
TEST_F(MaterialRecordTest, Din1045_1RoundTripWithListedGrades) {
  Mat_Material_Record in;
  Mat_Init_Material_Record(&in, 1);
  // Five old grades come first, then current grade 3. Index and struct are separate fields, and
  // the next line has to set the matching grade.
  in.concrete_index = 5 + 3;
  Mat_Init_Concrete_Grade(&in.concrete, 3, 1, 1800.0);  // LC25/28
  in.steel_index = 1;                                   // BSt 420 S, converted
  in.shear_steel_index = 4;
  Mat_Material_Record out;
  const std::string bytes = Round_Trip(in, &out, 1);
  // For the concrete, the index 8 is followed by the lightweight flag 1 and the density 1800, the
  // two things the index alone cannot tell.
  EXPECT_EQ(bytes,
            " 1.000000  # Datenversionsnummer\n"
            " 1.000000e+000  8  1  1.800000e+003  0.000000e+000 \n"
            " 1  0.000000e+000 \n"
            " 4  0.000000e+000 \n");
  EXPECT_EQ(out.concrete_index, 8);
  EXPECT_STREQ(out.concrete.name, "LC25/28");
  EXPECT_DOUBLE_EQ(out.concrete.density, 1800.0);
  // The modulus is not in the file, so the reader must arrive at the same value from grade, flag
  // and density.
  EXPECT_DOUBLE_EQ(out.concrete.ecm, in.concrete.ecm);
  EXPECT_STREQ(out.steel.name, "BSt 420 S (nicht mehr genormt!)");
  EXPECT_STREQ(out.shear_steel.name, "BSt 500 (B)");

  // A converted old concrete in a current-generation file.
  in.concrete_index = 2;
  // Index 2 lies below 5 and so means the old B35. in.concrete still holds LC25/28, yet the name
  // read back follows the index.
  Round_Trip(in, &out, 1);
  EXPECT_STREQ(out.concrete.name, "B35 (nicht mehr genormt!)");
}

// Under the old code a free grade loses its values: the file holds the bare 999. On reading, that
// number is out of range and is replaced, by 4 for concrete and by 2 for steel.
TEST_F(MaterialRecordTest, OldGenerationWritesOnlyTheMarkerOfAFreeGrade) {
  Mat_Material_Record in;
  Mat_Init_Material_Record(&in, 0);
  in.concrete_index = MAT_FREE_CONCRETE;
  in.shear_steel_index = MAT_FREE_STEEL;
  Mat_Material_Record out;
  const std::string bytes = Round_Trip(in, &out, 0);
  EXPECT_EQ(bytes,
            " 1.000000  # Datenversionsnummer\n"
            " 1.000000e+000  999 \n 2 \n 999 \n");
  EXPECT_EQ(out.concrete_index, 4);  // limited to B55
  EXPECT_STREQ(out.old_concrete.name, "B55");
  // The current-generation field is filled from the limited old grade too, with the suffix that
  // marks a converted grade.
  EXPECT_STREQ(out.concrete.name, "B55 (nicht mehr genormt!)");
  EXPECT_EQ(out.steel_index, 2);
  EXPECT_EQ(out.shear_steel_index, 2);
  EXPECT_STREQ(out.old_shear_steel.name, "BSt 500 S");
  EXPECT_STREQ(out.shear_steel.name, "BSt 500 S (nicht mehr genormt!)");
}

TEST_F(MaterialRecordTest, BrokenFilesFail) {
  Mat_Material_Record r;
  Mat_Init_Material_Record(&r, 2);
  // Concrete takes 8 0 2200 0 and the bending steel 3 0, so the x stands where the index of the
  // shear steel belongs. The version line itself is valid, which places the failure in the record
  // reader.
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n 1.0 8 0 2200 0 3 0 x\n"), 0);
  EXPECT_EQ(Mat_Read_Material_Record(&r, 2), 1);
  // The marker 999 announces a free concrete, but the data ends before its name and values.
  ASSERT_EQ(Begin_Read(" 1.0  # Datenversionsnummer\n 1.0 999 1.3 # Strukturversionsnummer\n"), 0);
  EXPECT_EQ(Mat_Read_Material_Record(&r, 2), 1);
}

TEST_F(MaterialRecordTest, ConversionToOldGradesWithNotice) {
  // Index 3 is an old grade already, so it is returned as it is and no message appears.
  EXPECT_EQ(Mat_Convert_Concrete_Index_To_Old(3, "Platte"), 3);
  EXPECT_EQ(Plat_Message_Boxes().size(), 0u);
  EXPECT_EQ(Mat_Convert_Concrete_Index_To_Old(14, "Platte"), 1);  // C55/67 -> B25
  EXPECT_EQ(Printed(), "Betongüte C55/67 (Platte) wird in B25 geändert\n"_cpv);
  // Entry 0 belongs to index 5. C30/37, index 9, becomes 2 (B35), indices 10 and 11 become 3
  // (B45), and from index 12 on the result is 1 (B25), not the strongest old grade.
  const int expected[16] = {0, 0, 1, 1, 2, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int index = 5; index <= 20; ++index)
    EXPECT_EQ(Mat_Convert_Concrete_Index_To_Old(index, nullptr), expected[index - 5]) << index;
  EXPECT_EQ(Mat_Convert_Concrete_Index_To_Old(11, nullptr), 3);  // C35/45 -> B45
  // Printed joins the lines of the stored boxes, so earlier ones must go before the next text is
  // compared.
  Plat_Clear_Message_Boxes();
  // Index 20 is 5 + 15, past the named grades. The name in the message is empty, which leaves two
  // blanks after "Betongüte".
  EXPECT_EQ(Mat_Convert_Concrete_Index_To_Old(20, "Stütze"_cp), 1);
  EXPECT_EQ(Printed(), "Betongüte  (Stütze) wird in B25 geändert\n"_cpv);

  Plat_Clear_Message_Boxes();
  // Steel 1 is old and stays without a message, as the expected text holds lines for 4 and 5
  // alone. Index 5 has no name, like concrete 20 above.
  EXPECT_EQ(Mat_Convert_Steel_Index_To_Old(1, "Platte"), 1);
  EXPECT_EQ(Mat_Convert_Steel_Index_To_Old(4, "Platte"), 2);
  EXPECT_EQ(Mat_Convert_Steel_Index_To_Old(5, "Bügel"_cp), 2);
  EXPECT_EQ(Printed(),
            "Stahlgüte BSt 500 (B) (Platte) wird in BSt 500 S geändert\n"
            "Stahlgüte  (Bügel) wird in BSt 500 S geändert\n"_cpv);
}

TEST_F(MaterialRecordTest, SituationNames) {
  EXPECT_STREQ(Mat_Get_Situation_Name(0), "ständig und vorübergehend"_cp);
  EXPECT_STREQ(Mat_Get_Situation_Name(1), "außergewöhnlich"_cp);
  EXPECT_STREQ(Mat_Get_Situation_Name(4), "Brand");
  EXPECT_STREQ(Mat_Get_Situation_Name(5), "???");
  EXPECT_STREQ(Mat_Get_Situation_Name(-1), "???");
  EXPECT_STREQ(Mat_Get_Situation_Short_Name(2), "Erdbeb.");
  EXPECT_STREQ(Mat_Get_Situation_Short_Name(3), "Ermüd."_cp);
  EXPECT_STREQ(Mat_Get_Situation_Short_Name(9), "???");
}

TEST_F(MaterialRecordTest, SafetyFactorTables) {
  Mat_Safety_Factors f;
  Mat_Get_Safety_Factor_Table(0, 0, &f);
  // Under the old code the two partial factors add up to 2.0 in each of the five situations.
  for (int s = 0; s < 5; ++s) EXPECT_EQ(f.gamma_c[s] + f.gamma_s[s], 2.0);
  Mat_Get_Safety_Factor_Table(1, 7, &f);
  // The entries follow the situation numbers: 0 persistent, 1 accidental, 2 earthquake, 3 fatigue,
  // 4 fire.
  const double gc1[5] = {1.5, 1.3, 1.5, 1.5, 1.0}, gs1[5] = {1.15, 1.0, 1.15, 1.15, 1.0};
  for (int s = 0; s < 5; ++s) {
    EXPECT_DOUBLE_EQ(f.gamma_c[s], gc1[s]);
    EXPECT_DOUBLE_EQ(f.gamma_s[s], gs1[s]);
  }
}

TEST_F(MaterialRecordTest, EurocodeFactorsComeFromDeutschlandAndLeaveTheActiveSet) {
  // Has to come before the set is chosen, because it points the environment at the directories
  // with the parameter files.
  Use_Host_Tree();
  Nad_Set_Active_Name("EC-Standardparameter");
  // Preconditions: the recommended set is really loaded, and its accidental factor 1.2 differs
  // from the German 1.3. In the EC2 parameters accidental has index 3, while in Mat_Safety_Factors
  // it has index 1.
  ASSERT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
  ASSERT_DOUBLE_EQ(Nad_Get_EC2_Params()->gamma_c[3], 1.2);  // recommended accidental γc
  Mat_Safety_Factors f;
  Mat_Get_Safety_Factor_Table(2, 0, &f);
  // German annex: persistent 1.5/1.15, accidental 1.3/1.0, earthquake and
  // fatigue as persistent; fire 1.0.
  const double gc[5] = {1.5, 1.3, 1.5, 1.5, 1.0}, gs[5] = {1.15, 1.0, 1.15, 1.15, 1.0};
  for (int s = 0; s < 5; ++s) {
    EXPECT_DOUBLE_EQ(f.gamma_c[s], gc[s]) << s;
    EXPECT_DOUBLE_EQ(f.gamma_s[s], gs[s]) << s;
  }
  // The lookup needs the German set for a moment, so both the name and a loaded value are checked
  // to be back as before.
  EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
  EXPECT_DOUBLE_EQ(Nad_Get_EC2_Params()->gamma_c[3], 1.2);

  Mat_Init_Default_Safety_Factors();
  const Mat_Default_Safety_Record* d = Mat_Get_Default_Safety_Factors();
  EXPECT_EQ(d->filled, 1);
  EXPECT_EQ(d->code, 2);
  EXPECT_STREQ(d->name, "Deutschland");
  EXPECT_DOUBLE_EQ(d->factors.gamma_c[1], 1.3);
  EXPECT_STREQ(Nad_Get_Active_Name(), "EC-Standardparameter");
}

TEST_F(MaterialRecordTest, SafetyFactorRecordRoundTrip) {
  Mat_Safety_Factors f;
  Mat_Get_Safety_Factor_Table(1, 0, &f);
  // These three values differ from the table of code 1, so reading cannot succeed by falling back
  // to table values.
  f.gamma_c[2] = 1.25;
  f.gamma_s[3] = 1.05;
  f.gamma_c[4] = 7.0;
  Begin_Write();
  ASSERT_EQ(Mat_Write_Safety_Factors(&f), 0);
  // One row holds gamma_c for situations 0 to 3, then gamma_s for the same four. The 7.0 for fire
  // does not appear.
  EXPECT_EQ(Written(),
            " 1.000000  # Datenversionsnummer\n 1.000000 # Strukturversionsnummer\n"
            " 1.500000e+000  1.300000e+000  1.250000e+000  1.500000e+000  1.150000e+000 "
            " 1.000000e+000  1.150000e+000  1.050000e+000 \n");
  ASSERT_EQ(Read_Back(), 0);
  Mat_Safety_Factors r;
  // The old code's table gives r a fire factor of 1.0 beforehand. That value is still there after
  // reading, since the file has nothing to replace it.
  Mat_Get_Safety_Factor_Table(0, 0, &r);
  ASSERT_EQ(Mat_Read_Safety_Factors(&r), 0);
  for (int s = 0; s < 4; ++s) {
    EXPECT_DOUBLE_EQ(r.gamma_c[s], f.gamma_c[s]);
    EXPECT_DOUBLE_EQ(r.gamma_s[s], f.gamma_s[s]);
  }
  EXPECT_DOUBLE_EQ(r.gamma_c[4], 1.0);  // fire values are not stored
  Mat_Safety_Factors copy;
  Mat_Copy_Safety_Factors(&copy, &f);
  EXPECT_DOUBLE_EQ(copy.gamma_c[4], 7.0);
}

// ---- Output ----

TEST_F(MaterialRecordTest, ConcreteAndSteelBlocks) {
  Mat_Concrete_Grade c{};
  // A density of 0.0 asks for the default; the expected block shows 2200 kg/m³.
  Mat_Init_Concrete_Grade(&c, 4, 0, 0.0);
  Mat_Print_Concrete_Grade(file_, &c);
  EXPECT_EQ(Output(), kConcreteC30);

  Mat_Steel_Grade s{};
  Mat_Init_Steel_B500(&s, 1);
  FILE* f = std::tmpfile();
  // The last argument picks the role in the heading: 2 shear reinforcement, 1 bending
  // reinforcement, 0 none.
  Mat_Print_Steel_Grade(f, &s, 2);
  EXPECT_EQ(Test_Stream_All(f), kSteelB500BShear);
  std::fclose(f);
  f = std::tmpfile();
  Mat_Print_Steel_Grade(f, &s, 1);
  Mat_Print_Steel_Grade(f, &s, 0);
  const std::string both = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_NE(both.find(" Betonstahlsorte (Biegebewehrung) ╬bB500B\n"_cpv), std::string::npos);
  EXPECT_NE(both.find(" Betonstahlsorte ╬bB500B\n"_cpv), std::string::npos);
  Mat_Print_Concrete_Grade(nullptr, &c);  // a missing stream writes nothing
}

TEST_F(MaterialRecordTest, MaterialValuesSideBySide) {
  Mat_Concrete_Grade c{};
  Mat_Init_Concrete_Grade(&c, 4, 0, 0.0);
  Mat_Steel_Grade s{};
  Mat_Init_Steel_B500(&s, 1);
  Mat_Print_Material_Values(file_, &c, &s, 1.5, 1.15);
  std::string steel = kSteelB500BShear;
  steel.replace(steel.find("(Schubbewehrung) "), 17, "");
  // The position is stored before the concrete block and restored before the steel block, so the
  // two start at the same height, and the margin changes from 0 to 9 between them. The safety
  // factors follow under the steel.
  EXPECT_EQ(Output(), "@OLI storeYPosition 0\n@OLI setMarginsCM 0x1 0 0\n" +
                          std::string(kConcreteC30) +
                          "@OLI restoreYPosition 0\n@OLI setMarginsCM 0x1 9 0\n" + steel +
                          "#SHOWTABLE\n0 1 0\n"
                          " Materialsicherheitsbeiwerte └╬\\c╬r = 1.50, └╬\\s╬r = 1.15\n"_cp +
                          "0 0 -1 -1\n#END_OF_TEXT\n");
}

TEST_F(MaterialRecordTest, MaterialShort) {
  Mat_Concrete_Grade c{};
  Mat_Init_Concrete_Grade(&c, 3, 1, 1800.0);
  Mat_Steel_Grade s{};
  Mat_Init_Steel_B500(&s, 0);
  // 1.5306 is printed as 1.53. The density joins the concrete line because the grade is
  // lightweight; normal concrete is printed without it.
  Mat_Print_Material_Short(file_, &c, &s, 1.5306, 1.15);
  EXPECT_EQ(Output(),
            "#SHOWTABLE\n0 3 0\n"
            " Betonfestigkeitsklasse ╬bLC25/28╬r mit ╦╬\\c╬r = 1800 kg/m╬/3╬r\n"
            " Betonstahlsorte ╬bB500A\n"
            " Materialsicherheitsbeiwerte └╬\\c╬r = 1.53, └╬\\s╬r = 1.15\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"_cp);
}

TEST_F(MaterialRecordTest, MaterialRecordShortForms) {
  Mat_Material_Record r;
  Mat_Init_Material_Record(&r, 2);
  // A title produces a heading block of its own. Bending and shear steel are the same here, so
  // they share one line without a role.
  Mat_Print_Material_Record(file_, &r, 2, "Baustoffe");
  EXPECT_EQ(Output(),
            "#SHOWTABLE\n0 1 0\n ╬_Baustoffe:\n0 0 -1 -1\n#END_OF_TEXT\n"
            "@OLI setYPositionCM 1 -0.8\n"
            "#SHOWTABLE\n0 2 0\n"
            " Betonfestigkeitsklasse ╬bC25/30╬r\n"
            " Betonstahlsorte ╬bB500A\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"_cp);

  r.shear_steel_index = 4;
  // Setting the index does not touch the grade struct, so both are changed together to keep the
  // record consistent.
  Mat_Init_Steel_B500(&r.shear_steel, 1);
  Mat_Init_Concrete_Grade(&r.concrete, 3, 1, 1600.0);
  FILE* f = std::tmpfile();
  // An empty title leaves the heading block out, as the null title further down does. Two
  // different steels now give two lines with their roles.
  Mat_Print_Material_Record(f, &r, 2, "");
  EXPECT_EQ(Test_Stream_All(f),
            "#SHOWTABLE\n0 3 0\n"
            " Betonfestigkeitsklasse ╬bLC25/28╬r mit ╦╬\\c╬r = 1600 kg/m╬/3╬r\n"
            " Betonstahlsorte (Biegebewehrung) ╬bB500A\n"
            " Betonstahlsorte (Schubbewehrung) ╬bB500B\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"_cp);
  std::fclose(f);

  Mat_Init_Material_Record(&r, 0);
  r.shear_steel_index = 1;
  // Under code 0 the printed names come from the old_ fields, so the old shear steel is the one to
  // change.
  Mat_Init_Steel_DIN1045_88(&r.old_shear_steel, 1);
  f = std::tmpfile();
  Mat_Print_Material_Record(f, &r, 0, nullptr);
  EXPECT_EQ(Test_Stream_All(f),
            "#SHOWTABLE\n0 3 0\n"
            " Betonfestigkeitsklasse ╬bB25╬r\n"
            " Betonstahlsorte (Biegebewehrung) ╬bBSt 500 S\n"
            " Betonstahlsorte (Schubbewehrung) ╬bBSt 420 S\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"_cp);
  std::fclose(f);
}

TEST_F(MaterialRecordTest, MaterialRecordFullBlocksForFreeOrConvertedGrades) {
  Mat_Material_Record r;
  Mat_Init_Material_Record(&r, 2);
  Mat_Init_Concrete_Grade(&r.concrete, 4, 0, 0.0);
  Mat_Init_Steel_B500(&r.steel, 1);
  Mat_Init_Steel_B500(&r.shear_steel, 1);
  // Only the steel indices become free; concrete_index keeps its default. The concrete is
  // nevertheless expected as a full block.
  r.steel_index = r.shear_steel_index = MAT_FREE_STEEL;
  std::string steel = kSteelB500BShear;
  steel.replace(steel.find("(Schubbewehrung) "), 17, "");
  Mat_Print_Material_Record(file_, &r, 2, nullptr);
  EXPECT_EQ(Output(), std::string(kConcreteC30) + steel);

  // Equal indices but different fyk count as different steels.
  r.shear_steel.fyk = 500000.1;
  FILE* f = std::tmpfile();
  Mat_Print_Material_Record(f, &r, 2, nullptr);
  const std::string out = Test_Stream_All(f);
  std::fclose(f);
  EXPECT_NE(out.find(" Betonstahlsorte (Biegebewehrung) ╬bB500B\n"_cpv), std::string::npos);
  EXPECT_NE(out.find(" Betonstahlsorte (Schubbewehrung) ╬bB500B\n"_cpv), std::string::npos);
  // fyk equal to 5 decimals: one steel.
  r.shear_steel.fyk = 500000.000001;
  f = std::tmpfile();
  Mat_Print_Material_Record(f, &r, 2, nullptr);
  EXPECT_EQ(Test_Stream_All(f), std::string(kConcreteC30) + steel);
  std::fclose(f);
}

TEST_F(MaterialRecordTest, SafetyFactorTableMarksDeviations) {
  Mat_Safety_Factors f;
  Mat_Get_Safety_Factor_Table(1, 0, &f);
  // 1.5049 - 1.5 = 0.0049 rounds to 0.00, while 1.306 - 1.3 = 0.006 rounds to 0.01 and is marked.
  f.gamma_c[0] = 1.5049;  // the difference rounds to 0.00: unmarked
  f.gamma_c[1] = 1.306;   // marked
  f.gamma_s[4] = 1.15;    // fire: marked against 1.0
  Mat_Print_Safety_Factor_Table(file_, 1, &f, 1, 0, nullptr);
  const std::string out = Output();
  // Returns the whole line around the first match, or an empty string without one. On the first
  // line rfind gives npos, and adding 1 wraps it to 0, the start of the text.
  auto line_with = [&out](const std::string& text) {
    const std::size_t at = out.find(text);
    if (at == std::string::npos) return std::string();
    const std::size_t start = out.rfind('\n', at) + 1;
    return out.substr(start, out.find('\n', at) - start);
  };
  EXPECT_NE(out.find("Materialsicherheitsbeiwerte"), std::string::npos);
  const std::string head = line_with("Bemessungssit.");
  EXPECT_NE(head.find("└╬\\c╬r"_cpv), std::string::npos);
  EXPECT_NE(head.find("└╬\\s╬r"_cpv), std::string::npos);
  // A missing line would pass this check as well; the next one rules that out by asking for 1.50
  // in the same line.
  EXPECT_EQ(line_with("ständig und vorübergehend"_cp).find("╬b"_cpv), std::string::npos);
  EXPECT_NE(line_with("ständig und vorübergehend"_cp).find(" 1.50 "), std::string::npos);
  // The marks enclose the deviating number alone: gamma_c here, gamma_s in the fire line, with the
  // other factor left plain.
  EXPECT_NE(line_with("außergewöhnlich"_cp).find("╬b  1.31╬r   1.00"_cpv), std::string::npos);
  EXPECT_NE(line_with("Brand").find("1.00 ╬b  1.15╬r"_cpv), std::string::npos);
  EXPECT_NE(line_with("Erdbeben"), "");
  EXPECT_NE(line_with("Ermüdung"_cp), "");
}

TEST_F(MaterialRecordTest, SafetyFactorTableOfChosenSituations) {
  Mat_Safety_Factors f;
  Mat_Get_Safety_Factor_Table(1, 0, &f);
  // One flag per situation number, so this picks fatigue. A null pointer in place of the array, as
  // in the test above, prints all five.
  const int one[5] = {0, 0, 0, 1, 0};
  Mat_Print_Safety_Factor_Table(file_, 1, &f, 1, 0, one);
  const std::string out = Output();
  EXPECT_NE(out.find("Ermüdung"_cpv), std::string::npos);
  EXPECT_EQ(out.find("Brand"), std::string::npos);
  EXPECT_EQ(out.find("Erdbeben"), std::string::npos);

  const int none[5] = {0, 0, 0, 0, 0};
  FILE* g = std::tmpfile();
  // With no situation chosen the title still appears, but the column header and the rows are left
  // out.
  Mat_Print_Safety_Factor_Table(g, 1, &f, 1, 0, none);
  const std::string empty = Test_Stream_All(g);
  std::fclose(g);
  EXPECT_NE(empty.find("Materialsicherheitsbeiwerte"), std::string::npos);
  EXPECT_EQ(empty.find("Bemessungssit."), std::string::npos);
}

}  // namespace

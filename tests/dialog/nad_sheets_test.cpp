// The pages of the parameter-set editor: rows, the EC0, EC2, EC3, EC5 and
// EC6 pages filled into a view area, and the editor run by scripted events.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialog/nad_ec0_sheet.h"
#include "dialog/nad_ec2_sheet.h"
#include "dialog/nad_ec3_sheet.h"
#include "dialog/nad_ec5_sheet.h"
#include "dialog/nad_ec6_page.h"
#include "dialog/nad_page_rows.h"
#include "dialog/nad_set_editor.h"
#include "dialog_test_env.h"
#include "nad/param_set.h"
#include "nad/program_description_env.h"
#include "nad/program_descriptions.h"
#include "platform/cp850.h"
#include "platform/test_temp_dir.h"

namespace {

class NadSheetTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    for (const char* v : {"DATA", "DRAM"}) ::unsetenv(v);
    std::filesystem::create_directories(scratch_ / "EXEC");
    ::setenv("EXEC", (scratch_ / "EXEC").c_str(), 1);
    Nad_Reset_Active_State();
    Nad_Reset_Program_Descriptions();
    area_ = Open_Area(0, 1);
  }
  void TearDown() override {
    Close_Sheet();
    DialogTest::TearDown();
    Nad_Reset_Program_Descriptions();
    Nad_Reset_Active_State();
    for (const char* v : {"DATA", "EXEC"}) ::unsetenv(v);
  }
  void Run_As(int number, const std::string& nads = "") { Nad_Test_Run_As(scratch_, number, nads); }
  // Rule strings of a description: word `norm` given, the others "0".
  static std::string Rule_Strings(int norm, const std::string& word) {
    return Nad_Test_Rule_Strings({{norm, word}});
  }
  static std::string Rules(std::initializer_list<int> on) { return Nad_Test_Rules(on); }
  std::vector<const Sva_Element*> Of_Type(int type) const {
    std::vector<const Sva_Element*> out;
    for (const Sva_Element* e : Elements(area_))
      if (e->type == type) out.push_back(e);
    return out;
  }
  const Sva_Element* Text(const char* text) const {
    for (const Sva_Element* e : Elements(area_))
      if (e->type == SVA_TEXT && e->text == text) return e;
    return nullptr;
  }
  bool Has_Text(const char* text) const { return Text(text) != nullptr; }
  // The number fields bound to a variable.
  std::vector<const Sva_Element*> Fields_Of(const double* value) const {
    std::vector<const Sva_Element*> out;
    for (const Sva_Element* e : Of_Type(SVA_NUMBER_FIELD))
      if (e->number == value) out.push_back(e);
    return out;
  }
  const Sva_Element* Field_Of(const double* value) const {
    const auto fields = Fields_Of(value);
    return fields.empty() ? nullptr : fields.front();
  }
  static bool Enabled(const Sva_Element* e) { return e && e->enable && *e->enable != 0; }
  // The check box carrying a section title.
  const Sva_Element* Section(const char* title) const {
    for (const Sva_Element* e : Of_Type(SVA_CHECK_BOX))
      if (e->text == title) return e;
    return nullptr;
  }

  Test_Temp_Dir scratch_;
  int area_ = -1;
};

// ---- the row routine ----

TEST_F(NadSheetTest, RowHeaderMembers) {
  struct Case {
    Nad_Row_Style style;
    int height, font;
    int top, bottom, next;  // frames (none: top 0), next row
  };
  const Case cases[] = {
      {NAD_ROWS_EC3_1, 18, NAD_FONT_SMALL, 92, 118, 118},
      {NAD_ROWS_EC3_1, 1, NAD_FONT_MAIN, 90, 102, 102},  // a height of 1 counts as 2
      {NAD_ROWS_EC3_8, 1, NAD_FONT_SMALL, 90, 102, 102},
      {NAD_ROWS_EC5, -5, NAD_FONT_MAIN, 0, 0, 95},  // no frames for a negative height
      {NAD_ROWS_EC6, 1, NAD_FONT_MAIN, 95, 101, 101},
      {NAD_ROWS_EC2, 23, NAD_FONT_MAIN, 95, 123, 123},
      {NAD_ROWS_EC3_8, 0, NAD_FONT_MAIN, 0, 0, 100},  // texts only
  };
  for (const Case& c : cases) {
    Sva_Clear_Area(area_);
    EXPECT_EQ(Nad_Draw_Row_Header(area_, 100, c.height, "6.1", "", "Text", c.font, c.style), c.next)
        << c.style << " " << c.height;
    const auto frames = Of_Type(SVA_RECTANGLE);
    if (c.top == 0) {
      EXPECT_TRUE(frames.empty());
    } else {
      ASSERT_EQ(frames.size(), 2u);
      EXPECT_EQ(frames[0]->x1, 4);
      EXPECT_EQ(frames[0]->x2, 56);
      EXPECT_EQ(frames[1]->x1, 200);
      EXPECT_EQ(frames[1]->x2, 382);
      for (const Sva_Element* f : frames) {
        EXPECT_EQ(f->y1, c.top) << c.style;
        EXPECT_EQ(f->y2, c.bottom) << c.style;
        EXPECT_EQ(f->colour, Nad_Page_Frame_Colour());
      }
    }
    const auto texts = Of_Type(SVA_TEXT);  // the empty parameter text is skipped
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->x1, 10);
    EXPECT_EQ(texts[1]->x1, 206);
    EXPECT_EQ(texts[1]->y1, 100);
  }
  Sva_Clear_Area(area_);
  EXPECT_EQ(Nad_EC2_Paint_Row(area_, 50, 0, nullptr, "x", nullptr, NAD_FONT_MAIN), 50);
  ASSERT_EQ(Of_Type(SVA_TEXT).size(), 1u);
  EXPECT_EQ(Of_Type(SVA_TEXT)[0]->x1, 67);
}

// ---- EC2 ----

TEST_F(NadSheetTest, Ec2SheetWithEveryRuleOnAGermanRecord) {
  Run_As(41);  // no description: every rule
  Nad_EC2_Params r{};
  Nad_Init_EC2_German_Defaults(&r);
  r.k_fire_reduction = 0.7;
  Nad_EC2_Fill_Sheet(area_, &r, 1);
  // The first section: band from y 7 to 26, check box at (26, 20).
  const auto rects = Of_Type(SVA_RECTANGLE);
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0]->x1, 4);
  EXPECT_EQ(rects[0]->y1, 7);
  EXPECT_EQ(rects[0]->x2, 382);
  EXPECT_EQ(rects[0]->y2, 26);
  const Sva_Element* buildings = Section("EN 1992-1-1 (Eurocode 2, Hochbau)");
  ASSERT_NE(buildings, nullptr);
  EXPECT_EQ(buildings->x1, 26);
  EXPECT_EQ(buildings->y1, 20);
  EXPECT_NE(Section("EN 1992-1-2 (Eurocode 2, Brandfall)"), nullptr);
  EXPECT_NE(Section("EN 1992-2 (Eurocode 2, Betonbrücken)"_cp), nullptr);
  EXPECT_FALSE(Has_Text("3.2.3"));  // the fire section starts closed
  EXPECT_TRUE(Has_Text("5.10.9"));  // the bridge section starts open
  // Fields bound to the record, editable.
  ASSERT_NE(Field_Of(&r.gamma_c[0]), nullptr);
  EXPECT_TRUE(Enabled(Field_Of(&r.gamma_c[0])));
  EXPECT_EQ(Field_Of(&r.gamma_c[0])->text, "%5.2f");
  EXPECT_NE(Field_Of(&r.gamma_c_bridge[3]), nullptr);
  EXPECT_EQ(Fields_Of(&r.c_min_dur[11]).size(), 1u);
  EXPECT_EQ(Fields_Of(&r.joint_nu[3]).size(), 1u);
  EXPECT_EQ(Field_Of(&r.theta0_denominator)->text, "%5.0f");
  // A national base: lambda_lim, k_p and the minimum reinforcement read
  // "s. NA-DE"; the fire factors are 1.0.
  EXPECT_EQ(Field_Of(&r.lambda_lim), nullptr);
  EXPECT_EQ(Field_Of(&r.k_p_plain), nullptr);
  EXPECT_EQ(Field_Of(&r.min_beam), nullptr);
  EXPECT_NE(Field_Of(&r.min_column), nullptr);  // its mode is 2, but columns have no annex note
  int references = 0;
  for (const Sva_Element* e : Of_Type(SVA_TEXT))
    if (e->text == "s. NA-DE") ++references;
  EXPECT_EQ(references, 5);  // lambda_lim, k_p, A_s,min, rho_w,min, A_s,vmin
  EXPECT_EQ(r.k_fire_reduction, 1.0);
  EXPECT_FALSE(Has_Text("(vgl. Tabelle 7.4N)"));
}

TEST_F(NadSheetTest, Ec2ReadOnlyGreysEveryFieldAndShowsTheNotes) {
  Run_As(41);
  Nad_EC2_Params r{};
  Nad_Init_EC2_Standard(&r);
  Nad_EC2_Fill_Sheet(area_, &r, 0);
  const auto fields = Of_Type(SVA_NUMBER_FIELD);
  ASSERT_GT(fields.size(), 50u);
  for (const Sva_Element* e : fields) EXPECT_FALSE(Enabled(e));
  for (const Sva_Element* e : Of_Type(SVA_RADIO_BUTTON)) EXPECT_FALSE(Enabled(e));
  EXPECT_TRUE(Has_Text("für die Anforderungsklasse S4"_cp));
  EXPECT_TRUE(Has_Text("(vgl. Tabelle 4.4N)"));
  ASSERT_NE(Text("(vgl. Tabelle 7.4N)"), nullptr);
  EXPECT_EQ(Text("(vgl. Tabelle 7.4N)")->x1, 301);
  // On the recommended values the formulas have their coefficient fields.
  EXPECT_NE(Field_Of(&r.lambda_lim), nullptr);
  EXPECT_NE(Field_Of(&r.k_p_plain), nullptr);
  EXPECT_EQ(Field_Of(&r.v_min)->text, "%6.4f");
}

TEST_F(NadSheetTest, Ec2ShearModeDrivesTheLockedTorsionRow) {
  Run_As(41);
  Nad_EC2_Params r{};
  Nad_Init_EC2_Standard(&r);
  for (int mode : {1, 2}) {
    r.mode_nu = mode;
    Nad_EC2_Fill_Sheet(area_, &r, 1);
    std::vector<const Sva_Element*> buttons;
    for (const Sva_Element* e : Of_Type(SVA_RADIO_BUTTON))
      if (e->value == &r.mode_nu) buttons.push_back(e);
    ASSERT_EQ(buttons.size(), 4u);  // shear (editable) and torsion (locked)
    EXPECT_TRUE(Enabled(buttons[0]));
    EXPECT_TRUE(Enabled(buttons[1]));
    EXPECT_FALSE(Enabled(buttons[2]));
    EXPECT_FALSE(Enabled(buttons[3]));
    // Fixed: the value on the first line; a function: x on the second.
    const Sva_Element* shear = Field_Of(&r.nu_shear);
    const Sva_Element* torsion = Field_Of(&r.nu_torsion);
    ASSERT_NE(shear, nullptr);
    ASSERT_NE(torsion, nullptr);
    EXPECT_EQ(shear->y1 - buttons[0]->y1, mode == 1 ? 0 : 20);
    EXPECT_EQ(torsion->y1 - buttons[2]->y1, mode == 1 ? 0 : 20);
  }
}

TEST_F(NadSheetTest, Ec2RowsFollowTheRules) {
  Run_As(7, Rule_Strings(2, Rules({0, 30})));
  Nad_EC2_Params r{};
  Nad_Init_EC2_Standard(&r);
  Nad_EC2_Fill_Sheet(area_, &r, 1);
  EXPECT_TRUE(Has_Text("2.4.2.4"));
  EXPECT_FALSE(Has_Text("Erdbeben"));  // rule 1
  EXPECT_FALSE(Has_Text("5.5"));
  EXPECT_EQ(Section("EN 1992-2 (Eurocode 2, Betonbrücken)"_cp), nullptr);
  EXPECT_EQ(Of_Type(SVA_NUMBER_FIELD).size(), 4u);  // gamma_c, gamma_s, and the serviceability pair

  // Program 114 by the built-in table: bridges, none of the building rows of rule 30.
  Nad_Reset_Program_Descriptions();
  Run_As(114, "5");
  Nad_EC2_Fill_Sheet(area_, &r, 1);
  EXPECT_EQ(Field_Of(&r.alpha_cc), nullptr);  // 3.1.6 of buildings needs rule 30
  EXPECT_TRUE(Has_Text("(101)P"));
  EXPECT_NE(Field_Of(&r.bridge_alpha_cc), nullptr);
  EXPECT_EQ(Field_Of(&r.C_Rdc), nullptr);
  EXPECT_NE(Field_Of(&r.bridge_C_Rdc), nullptr);
  EXPECT_NE(Field_Of(&r.nu_torsion), nullptr);  // rule 11 within rule 10
}

// ---- EC3 ----

TEST_F(NadSheetTest, Ec3PagesWithEverySection) {
  Run_As(41);
  Nad_EC3_Params p{};
  Nad_Init_EC3_Defaults(&p);
  Nad_EC3_Fill_Pages(area_, &p, 1);
  for (const char* title :
       {"EN 1993-1-1 (Eurocode 3, Grundnorm)", "EN 1993-1-2 (Eurocode 3, Brandfall)",
        "EN 1993-1-8 (Eurocode 3, Anschlüsse)", "EN 1993-1-5 (Eurocode 3, Plattenbeulen)",
        "EN 1993-1-9 (Eurocode 3, Ermüdung)", "EN 1993-6 (Eurocode 3, Kranbahnen)"})
    EXPECT_NE(Section(cp850::From_Utf8(title).c_str()), nullptr) << title;
  // Open at first: EN 1993-1-1 (both situations) and EN 1993-1-8.
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Enabled(Field_Of(&p.ec3_1.gamma_M[k])));
    EXPECT_NE(Field_Of(&p.ec3_1.gamma_M_accidental[k]), nullptr);
  }
  EXPECT_EQ(Field_Of(&p.ec3_1.gamma_M_fi), nullptr);
  for (int k : {0, 5, 1, 3}) EXPECT_NE(Field_Of(&p.ec3_8.joints[k]), nullptr) << k;
  for (int k : {2, 4}) EXPECT_EQ(Field_Of(&p.ec3_8.joints[k]), nullptr) << k;  // gamma_M5, M7
  EXPECT_TRUE(Has_Text("Beanspruchbarkeit von Schraube,"));
  EXPECT_EQ(Of_Type(SVA_NUMBER_FIELD).size(), 10u);
  // The factor-f box is bound to the switch.
  int boxes = 0;
  for (const Sva_Element* e : Of_Type(SVA_CHECK_BOX))
    if (e->value == &p.ec3_1.factor_f) {
      ++boxes;
      EXPECT_EQ(e->x1, 62);
      EXPECT_TRUE(Enabled(e));
    }
  EXPECT_EQ(boxes, 1);
}

TEST_F(NadSheetTest, Ec3PagesByProgramNumber) {
  Run_As(151, "5");  // flags 0, 1, 4, 5
  Nad_EC3_Params p{};
  Nad_Init_EC3_Defaults(&p);
  Nad_EC3_Fill_Pages(area_, &p, 0);
  EXPECT_EQ(Of_Type(SVA_CHECK_BOX).size(), 2u);  // the section and factor f
  EXPECT_TRUE(Has_Text("ständige und vorüber-"_cp));
  EXPECT_FALSE(Has_Text("Beanspruchbarkeit von Schraube,"));
  EXPECT_EQ(Of_Type(SVA_NUMBER_FIELD).size(), 6u);
  for (const Sva_Element* e : Of_Type(SVA_NUMBER_FIELD)) EXPECT_FALSE(Enabled(e));

  Nad_Reset_Program_Descriptions();
  Run_As(34, "5");  // flags 0 and 4
  Nad_EC3_Fill_Pages(area_, &p, 1);
  EXPECT_EQ(Of_Type(SVA_CHECK_BOX).size(), 1u);
  EXPECT_EQ(Field_Of(&p.ec3_1.gamma_M[2]), nullptr);
  EXPECT_EQ(Field_Of(&p.ec3_1.gamma_M_accidental[2]), nullptr);
  EXPECT_NE(Field_Of(&p.ec3_1.gamma_M_accidental[1]), nullptr);

  // Flags 0 and 3 without 2: the report's joints table, but no sheet section.
  Nad_Reset_Program_Descriptions();
  Run_As(7, Rule_Strings(3, "1001"));
  Nad_EC3_Fill_Pages(area_, &p, 1);
  EXPECT_EQ(Section("EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp), nullptr);
}

TEST_F(NadSheetTest, Ec3ClosedSectionsOpenOnTheirBoxes) {
  Run_As(41);
  Nad_EC3_Params p{};
  Nad_Init_EC3_Defaults(&p);
  Nad_EC3_Fill_Pages(area_, &p, 1);
  // The sections closed at first; the flags live on, so they are closed again below.
  std::vector<int*> opened;
  for (const char* title :
       {"EN 1993-1-2 (Eurocode 3, Brandfall)", "EN 1993-1-5 (Eurocode 3, Plattenbeulen)",
        "EN 1993-1-9 (Eurocode 3, Ermüdung)", "EN 1993-6 (Eurocode 3, Kranbahnen)"}) {
    const Sva_Element* box = Section(cp850::From_Utf8(title).c_str());
    ASSERT_NE(box, nullptr) << title;
    EXPECT_EQ(*box->value, 0) << title;
    opened.push_back(box->value);
  }
  for (int* open : opened) *open = 1;
  Nad_EC3_Fill_Pages(area_, &p, 1);
  for (int* open : opened) *open = 0;
  EXPECT_NE(Field_Of(&p.ec3_1.gamma_M_fi), nullptr);
  EXPECT_NE(Field_Of(&p.ec3_8.eta), nullptr);
  EXPECT_NE(Field_Of(&p.ec3_8.gamma_M_ser_crane), nullptr);
  // The note of 3.1(1) on two radio buttons: "2" and "3".
  std::vector<const Sva_Element*> notes;
  for (const Sva_Element* e : Of_Type(SVA_RADIO_BUTTON))
    if (e->value == &p.ec3_8.shear_lag_note) notes.push_back(e);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]->x1, 142);
  EXPECT_EQ(notes[1]->x1, 182);
  // gamma_Mf: low consequences at x 67, high at x 136; damage tolerant
  // (values 1 and 3 of the group) above safe life (values 2 and 4).
  const Sva_Element* tolerant_low = Field_Of(&p.ec3_8.gamma_Mf[0]);
  const Sva_Element* tolerant_high = Field_Of(&p.ec3_8.gamma_Mf[2]);
  const Sva_Element* safe_low = Field_Of(&p.ec3_8.gamma_Mf[1]);
  const Sva_Element* safe_high = Field_Of(&p.ec3_8.gamma_Mf[3]);
  ASSERT_TRUE(tolerant_low && tolerant_high && safe_low && safe_high);
  EXPECT_EQ(tolerant_low->x1, 67);
  EXPECT_EQ(tolerant_high->x1, 136);
  EXPECT_EQ(tolerant_high->y1, tolerant_low->y1);
  EXPECT_EQ(safe_low->x1, 67);
  EXPECT_EQ(safe_high->x1, 136);
  EXPECT_EQ(safe_low->y1, tolerant_low->y1 + 18);
  ASSERT_NE(Text("Schadenstoleranz"), nullptr);
  EXPECT_EQ(Text("Schadenstoleranz")->y1, tolerant_low->y1);
  // The symbol once between the rows: gamma at x 37, "Mf" at x 45.
  ASSERT_NE(Text("Mf"), nullptr);
  EXPECT_EQ(Text("Mf")->x1, 45);
  EXPECT_GT(Text("Mf")->y1, tolerant_low->y1);
  EXPECT_LT(Text("Mf")->y1, safe_low->y1 + 2);
  // gamma_M0 with its subscript 8 pixels right of gamma and 2 lower.
  const Sva_Element* m0 = Text("M0");
  ASSERT_NE(m0, nullptr);
  EXPECT_EQ(m0->x1, 75);
  EXPECT_EQ(m0->y1, Field_Of(&p.ec3_1.gamma_M[0])->y1 + 2);
}

TEST_F(NadSheetTest, Ec3SheetsReturnWhereTheNextSectionStands) {
  Run_As(7, Rule_Strings(3, "0000000001"));  // only EN 1993-1-2
  Nad_EC3_1_Params r{};
  Nad_EC3_Params part{};
  Nad_Init_EC3_Defaults(&part);
  r = part.ec3_1;
  int y = 20;
  Nad_EC3_1_Fill_Sheet(area_, &y, &r, 1);
  // EN 1993-1-1 (always) open: its rows end after the 6.1 heading; then the
  // closed EN 1993-1-2 section 30 pixels on.
  const Sva_Element* fire = Section("EN 1993-1-2 (Eurocode 3, Brandfall)");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->y1, 20 + 60 + 23 + 30);
  EXPECT_EQ(y, fire->y1 + 30);
}

// ---- EC5 ----

TEST_F(NadSheetTest, Ec5Programs73To76ShowOnlyTheClauseTable) {
  Run_As(75, "5");
  Nad_EC5_Params p{};
  Nad_Init_EC5_German_Defaults(&p);
  Nad_EC5_Fill_Sheet(area_, &p, 1);
  const auto boxes = Of_Type(SVA_CHECK_BOX);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0]->text, "EN 1995-1-1 (Eurocode 5, Grundnorm)");
  EXPECT_EQ(boxes[0]->y1, 20 + 15);
  EXPECT_TRUE(Of_Type(SVA_USER_DRAWING).empty());
  EXPECT_FALSE(Has_Text("Parameter für alle nurv-Stabwerksprogramme"_cp));
  EXPECT_TRUE(Has_Text("Gipskarton, etc."));  // a national base
  EXPECT_NE(Field_Of(&p.gamma_M_material[9]), nullptr);
}

TEST_F(NadSheetTest, Ec5Program220HasPicturesButNoTorsionAndNoClauses) {
  Run_As(220, "5");
  Nad_EC5_Params p{};
  Nad_Init_EC5_Defaults(&p);
  Nad_EC5_Fill_Sheet(area_, &p, 1);
  EXPECT_TRUE(Has_Text("Parameter für alle nurv-Stabwerksprogramme"_cp));
  EXPECT_EQ(Section("Materialsicherheitsbeiwerte")->y1, 45);
  EXPECT_EQ(Section("Tragfähigkeit: Nachweis der Torsionsspannungen"_cp), nullptr);
  EXPECT_EQ(Section("EN 1995-1-1 (Eurocode 5, Grundnorm)"), nullptr);
  std::vector<int> pictures;
  for (const Sva_Element* e : Of_Type(SVA_USER_DRAWING)) {
    pictures.push_back(*static_cast<const int*>(e->user));
    EXPECT_EQ(e->x1, 16);
    EXPECT_EQ(e->x2, 410);
  }
  EXPECT_EQ(pictures, (std::vector<int>{5, 8, 1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(Field_Of(&p.kmod[4][2])->x1, 202);
  EXPECT_EQ(Field_Of(&p.limit_net_fin[1])->text, "%3.0f");
}

TEST_F(NadSheetTest, Ec5CrackFactorModeLocksItsValues) {
  Run_As(41);
  Nad_EC5_Params p{};
  Nad_Init_EC5_Defaults(&p);  // base code 0: kcr values also in the clause table
  struct Case {
    int mode, editable;
    bool enabled;
  };
  for (const Case c : {Case{1, 1, true}, Case{2, 1, false}, Case{1, 0, false}}) {
    p.kcr_mode = c.mode;
    Nad_EC5_Fill_Sheet(area_, &p, c.editable);
    const auto fields = Fields_Of(&p.kcr[0]);
    ASSERT_EQ(fields.size(), 2u);  // the crack-factor section and the clause table
    EXPECT_EQ(fields[0]->x1, 187);
    EXPECT_EQ(Enabled(fields[0]), c.enabled) << c.mode << c.editable;
    EXPECT_EQ(Enabled(fields[1]), c.editable == 1);
  }
}

TEST_F(NadSheetTest, Ec5CrackCheckBoxSetsTheModeOfTheEditedPart) {
  Run_As(41);
  Nad_EC5_Params p{};
  Nad_Init_EC5_German_Defaults(&p);
  p.kcr_mode = 1;
  Nad_EC5_Fill_Sheet(area_, &p, 1);
  const Sva_Element* box = nullptr;
  for (const Sva_Element* e : Of_Type(SVA_CHECK_BOX))
    if (e->change) box = e;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(*box->value, 0);
  *box->value = 1;  // the user ticks it
  box->change(box->value);
  EXPECT_EQ(p.kcr_mode, 2);
  *box->value = 0;
  box->change(box->value);
  EXPECT_EQ(p.kcr_mode, 1);
  Nad_Set_EC5_Edited_Part(nullptr);
}

TEST_F(NadSheetTest, Ec5PicturesAreStripsOfOneBitmap) {
  const int valid = 3, outside[] = {0, 10};
  Plat_Clear_Draw_Log();
  Nad_EC5_Draw_Picture(100, 200, 0, 0, &valid);  // no DATA: nothing
  EXPECT_TRUE(Plat_Draw_Log().empty());
  ::setenv("DATA", "/data", 1);
  Nad_EC5_Draw_Picture(100, 200, 0, 0, &valid);
  for (const int& index : outside) Nad_EC5_Draw_Picture(100, 200, 0, 0, &index);
  Nad_EC5_Draw_Picture(100, 200, 0, 0, nullptr);
  ASSERT_EQ(Plat_Draw_Log().size(), 1u);
  const Plat_Draw_Op& op = Plat_Draw_Log()[0];
  EXPECT_EQ(op.op, "DrawPartialTransparentDIB");
  EXPECT_EQ(op.text, "/data\\NAD\\EC5GrobiNads.bmp");
  // Picture 3: rows 244 to 304, 368 wide, unscaled.
  EXPECT_EQ(op.a, 100);
  EXPECT_EQ(op.b, 200);
  EXPECT_EQ(op.c, 100 + 367);
  EXPECT_EQ(op.d, 200 + 60);
}

// ---- EC0 ----

TEST_F(NadSheetTest, Ec0SectionsAndTheirFields) {
  Run_As(41);
  Nad_EC0_Params p{};
  Nad_Init_EC0_Defaults(&p);
  Nad_EC0_Fill_Sheet(area_, &p, 1);
  const auto rects = Of_Type(SVA_RECTANGLE);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0]->y1, 14);
  EXPECT_EQ(rects[0]->y2, 33);
  EXPECT_EQ(rects[1]->y1, 1555);  // under the open building section
  ASSERT_NE(Text("Faktoren für den Hochbau"_cp), nullptr);
  EXPECT_EQ(Text("Faktoren für den Hochbau"_cp)->y1, 29);
  // Building fields: the persistent pair of row 0 at y 124, psi2E of the
  // last row after two empty rows at 1113 + 13 * 22.
  EXPECT_EQ(Field_Of(&p.building[0][0][0])->y1, 124);
  EXPECT_EQ(Field_Of(&p.building[0][0][1])->x1, 321);
  EXPECT_EQ(Field_Of(&p.building[2][5][0]), nullptr);  // the seismic table skips row 5
  EXPECT_EQ(Field_Of(&p.building[2][6][0])->y1, 613 + 6 * 22);
  EXPECT_EQ(Field_Of(&p.building_psi[11][3])->y1, 1113 + 13 * 22);
  EXPECT_EQ(Field_Of(&p.building_psi[11][3])->x1, 381);
  // Bridge fields below the title at 1570.
  EXPECT_EQ(Field_Of(&p.bridge[0][12][0])->y1, 1570 + 358);
  EXPECT_EQ(Field_Of(&p.bridge[1][13][1])->y1, 1570 + 766);
  EXPECT_EQ(Field_Of(&p.bridge[2][14][1])->y1, 1570 + 1174);
  EXPECT_EQ(Field_Of(&p.bridge[0][11][0]), nullptr);
  EXPECT_EQ(Field_Of(&p.railway_psi[8][1]), nullptr);  // the factor a stands there
  EXPECT_EQ(Field_Of(&p.railway_psi[9][1])->y1, 1570 + 2501);
  EXPECT_EQ(Field_Of(&p.railway_psi[17][1])->y1, 1570 + 2501 + 8 * 22);
  EXPECT_EQ(Field_Of(&p.railway_a[2])->y1, 1570 + 3059);
  EXPECT_EQ(Of_Type(SVA_BITMAP).size(), 8u);
}

TEST_F(NadSheetTest, Ec0ClosedBuildingsMoveTheBridgesUp) {
  Run_As(41);
  Nad_EC0_Params p{};
  Nad_Init_EC0_Defaults(&p);
  Nad_EC0_Fill_Sheet(area_, &p, 1);
  int* buildings_open = Of_Type(SVA_CHECK_BOX)[0]->value;
  *buildings_open = 0;
  Nad_EC0_Fill_Sheet(area_, &p, 1);
  *buildings_open = 1;  // process-wide: back for the other tests
  EXPECT_EQ(Of_Type(SVA_RECTANGLE)[1]->y1, 44);
  EXPECT_EQ(Field_Of(&p.bridge[0][0][0])->y1, 59 + 94);
  EXPECT_EQ(Field_Of(&p.building[0][0][0]), nullptr);

  Nad_Reset_Program_Descriptions();
  Run_As(7, Rule_Strings(0, "00"));
  Nad_EC0_Fill_Sheet(area_, &p, 1);
  EXPECT_TRUE(Elements(area_).empty());
}

// A page filled before anything read the descriptions still follows the
// running program's rules.
TEST_F(NadSheetTest, PagesReadTheDescriptionsThemselves) {
  std::filesystem::create_directories(scratch_ / "EXEC/PROG");
  scratch_.Write("EXEC/PROG/APP0007.DEF",
                 "#NADS " + Nad_Test_Rule_Strings({{0, "01"}, {3, "1"}, {5, "1"}, {6, "0"}}) +
                     "\n");
  Plat_Host().application_number = 7;  // not scanned yet
  Nad_EC0_Params e0{};
  Nad_Init_EC0_Defaults(&e0);
  Nad_EC0_Fill_Sheet(area_, &e0, 1);
  EXPECT_EQ(Text("Faktoren für den Hochbau"_cp), nullptr);
  EXPECT_NE(Text("Faktoren für den Brückenbau"_cp), nullptr);

  Nad_EC3_Params e3{};
  Nad_Init_EC3_Defaults(&e3);
  Nad_EC3_Fill_Pages(area_, &e3, 1);
  EXPECT_EQ(Of_Type(SVA_CHECK_BOX).size(), 1u);  // EN 1993-1-1 only: gamma_M0 and M1
  EXPECT_NE(Field_Of(&e3.ec3_1.gamma_M[0]), nullptr);
  EXPECT_EQ(Field_Of(&e3.ec3_1.gamma_M[2]), nullptr);

  Nad_EC5_Params e5{};
  Nad_Init_EC5_Defaults(&e5);
  Nad_EC5_Fill_Sheet(area_, &e5, 1);
  EXPECT_TRUE(Has_Text("Parameter für alle nurv-Stabwerksprogramme"_cp));  // flag 0
  EXPECT_EQ(Section("Materialsicherheitsbeiwerte"), nullptr);             // flag 1

  Nad_EC6_Params e6{};
  Nad_Init_EC6_Base_Values(&e6);
  Nad_EC6_Fill_Page(area_, &e6, 1);
  EXPECT_TRUE(Of_Type(SVA_NUMBER_FIELD).empty());
}

// ---- EC6 ----

TEST_F(NadSheetTest, Ec6SituationsOnlyForPrograms100And94) {
  Nad_EC6_Params p{};
  Nad_Init_EC6_Base_Values(&p);
  Run_As(94, "5");
  Nad_EC6_Fill_Page(area_, &p, 1);
  ASSERT_NE(Section("EN 1996-1-1 (Eurocode 6)"), nullptr);
  for (double& value : p.gamma_M) EXPECT_TRUE(Enabled(Field_Of(&value)));
  Nad_Reset_Program_Descriptions();
  Run_As(95, "5");
  Nad_EC6_Fill_Page(area_, &p, 1);
  EXPECT_EQ(Of_Type(SVA_NUMBER_FIELD).size(), 2u);
  EXPECT_EQ(Field_Of(&p.gamma_M[1]), nullptr);
  Nad_Reset_Program_Descriptions();
  Run_As(7, Rule_Strings(6, "0"));  // no clause lines
  Nad_EC6_Fill_Page(area_, &p, 1);
  EXPECT_TRUE(Of_Type(SVA_NUMBER_FIELD).empty());
  EXPECT_TRUE(Has_Text("Kapitel"));
}

// ---- the editor ----

class NadEditorTest : public NadSheetTest {
 protected:
  void SetUp() override {
    NadSheetTest::SetUp();
    Close_Sheet();  // the editor opens its own sheet
    Run_As(41);
    Nad_Init_Standard_Set(&set_);
  }
  void TearDown() override {
    Define_Prop_Sheet(50, 50, 600, 500, 1, 0, "Test", 100, 1);  // closed by the base
    NadSheetTest::TearDown();
  }
  Nad_Param_Set set_;
};

TEST_F(NadEditorTest, ConfirmedEditsLandInTheSet) {
  // EC2: the first field is gamma_c of the persistent situation; EC3: the
  // second check box is factor f (after the section's box).
  const char* events[][2] = {{"tab", "1"}, {"field", "1 1.4"},  {"tab", "2"},    {"check", "2"},
                             {"tab", "4"}, {"field", "1 1.35"}, {"sheet", "200"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Nad_Edit_Set_Parts(&set_, 1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(set_.ec2.gamma_c[0], 1.4);
  EXPECT_EQ(set_.ec3.ec3_1.factor_f, 1);
  EXPECT_DOUBLE_EQ(set_.ec6.gamma_M[0], 1.35);
  EXPECT_DOUBLE_EQ(set_.ec2.gamma_s[0], 1.15);  // untouched
}

TEST_F(NadEditorTest, LoadFactorAndTimberPagesTakeScriptedInput) {
  // EC0: the first field is gamma_F,sup of permanent actions; EC5: the first
  // field is gamma_M of solid timber, and the eighth box or radio button is
  // the crack factor's German rule (mode 2).
  const char* events[][2] = {{"tab", "0"}, {"field", "1 1.4"}, {"tab", "3"},
                             {"field", "1 1.2"}, {"check", "8"}, {"sheet", "200"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Nad_Edit_Set_Parts(&set_, 1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_DOUBLE_EQ(set_.ec0.building[0][0][0], 1.4);
  EXPECT_DOUBLE_EQ(set_.ec0.building[0][0][1], 1.0);  // untouched
  EXPECT_DOUBLE_EQ(set_.ec5.gamma_M_timber[0], 1.2);
  EXPECT_EQ(set_.ec5.kcr_mode, 2);
}

TEST_F(NadEditorTest, CrackFactorBoxOfTheClauseTableSetsTheMode) {
  // On a national base the clause table carries the kcr box (its 19th box
  // or radio button); its callback sets the mode of the part being edited.
  set_.ec5.base_code = 18;
  set_.ec5.kcr_mode = 1;
  const char* events[][2] = {{"tab", "3"}, {"check", "19"}, {"sheet", "200"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Nad_Edit_Set_Parts(&set_, 1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(set_.ec5.kcr_mode, 2);
}

TEST_F(NadEditorTest, CancelledEditsLeaveTheSet) {
  const char* events[][2] = {{"tab", "1"}, {"field", "1 1.4"}, {"sheet", "100"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Nad_Edit_Set_Parts(&set_, 1), 0);
  EXPECT_DOUBLE_EQ(set_.ec2.gamma_c[0], 1.5);
  EXPECT_EQ(Nad_Edit_Set_Parts(nullptr, 1), 0);
}

TEST_F(NadEditorTest, ReadOnlyPagesTakeNoInput) {
  const char* events[][2] = {{"tab", "4"}, {"field", "1 2.5"}, {"sheet", "200"}};
  for (auto& e : events) Plat_Script_Push(e[0], e[1]);
  EXPECT_EQ(Nad_Edit_Set_Parts(&set_, 0), 1);
  EXPECT_DOUBLE_EQ(set_.ec6.gamma_M[0], 1.5);
}

}  // namespace

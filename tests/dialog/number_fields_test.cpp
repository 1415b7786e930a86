// Number fields: unit factors undone on leaving, integer copies, limits
// with their notes, the density field and full registries.
#include <string>

#include "dialog/number_fields.h"
#include "platform/cp850.h"
#include "dialog_test_env.h"

namespace {

// Enable state shared by most fields here. It has file scope because the content callbacks are
// lambdas without captures and could not reach a local variable.
int on = 1;

// Runs number fields either inside a one-tab dialog, through Run, or directly in an open area.
// Only the first way shows what happens on leaving, when factors are undone and integer copies are
// written back. Plat_Script_Push supplies typed values and sheet events, and the message boxes are
// searched with Noted.
class NumberFields : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Iva_Init_Dialog_Record(&record);
    Iva_Init_Tab_Records(1, &tab);
  }
  // Runs a one-tab dialog whose content is the callback.
  int Run(void (*content)(int, int)) {
    // A plain function pointer, so only lambdas without captures fit; this is why the tests keep
    // the edited variables static.
    tab.content_callback = content;
    return Iva_Run_Dialog(&record, 1, &tab);
  }
  // Searches line by line, so a text that is broken across two lines of a box is not found.
  static bool Noted(const std::string& part) {
    for (const Plat_Message_Box& b : Plat_Message_Boxes())
      for (const std::string& line : b.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
  }
  Iva_Dialog_Record record;
  Iva_Tab_Record tab;
};

TEST_F(NumberFields, NothingWithoutAreaOrWidth) {
  double v = 1.0;
  int i = 3;
  Iva_Select_Area(-1);
  EXPECT_EQ(Iva_Add_Number_Field(10, 10, &v, 7, 2, &on), 0);
  EXPECT_EQ(Iva_Add_Integer_Field(10, 10, &i, 4, &on), 0);
  // A refused field registers no copy either, so the lookup gives the marker value and not the 3
  // held in i.
  EXPECT_EQ(Iva_Get_Integer_Field_Value(&i), IVA_UNREGISTERED_INTEGER);
  const int area = Open_Area();
  EXPECT_EQ(Iva_Add_Number_Field(10, 10, &v, 0, 2, &on), 0);
  EXPECT_TRUE(Elements(area).empty());
  // Seven characters of 8 plus 15 make a returned width of 71.
  EXPECT_EQ(Iva_Add_Number_Field(10, 10, &v, 7, 2, &on), 8 * 7 + 15);
  EXPECT_EQ(Last_Element(area)->x1, 17);
  EXPECT_EQ(Last_Element(area)->text, "%7.2f");
  Close_Sheet();
}

TEST_F(NumberFields, FactorIsAppliedOnceAndUndoneOnLeaving) {
  static double v;
  v = 0.25;
  Run([](int, int) {
    Iva_Add_Number_Field_Factor(10, 30, &v, 100.0, 7, 2, &on);
    // Registering the same pointer again must not multiply again, or 0.25 would become 2500 and
    // not 25.
    Iva_Add_Number_Field_Factor(10, 60, &v, 100.0, 7, 2, &on);  // the same variable
    EXPECT_DOUBLE_EQ(v, 25.0);
  });
  EXPECT_DOUBLE_EQ(v, 0.25);
  const std::vector<std::string> texts = Drawn_Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "  25.00"), texts.end());
  // Confirmed with an edited display value: divided back.
  Plat_Script_Push("field", "2 31.5");
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Run([](int, int) {
              Iva_Add_Number_Field_Factor(10, 30, &v, 100.0, 7, 2, &on);
              Iva_Add_Number_Field_Factor(10, 60, &v, 100.0, 7, 2, &on);
            }),
            1);
  // The typed 31.5 is divided by 100 once, although two fields share the variable.
  EXPECT_DOUBLE_EQ(v, 0.315);
  EXPECT_EQ(Iva_Get_Field_Entry_Count(0, 1), 0);
}

TEST_F(NumberFields, IntegerCopiesAreRoundedHalfAwayFromZero) {
  static int count;
  struct Case {
    const char* typed;
    // 2.5 giving 3 rules out both truncation and rounding half to even, which would give 2; -2.5
    // checks the same for negative values.
    int result;
  } cases[] = {{"2.5", 3}, {"-2.5", -3}, {"2.49", 2}, {"-0.4", 0}};
  for (const Case& c : cases) {
    // No case expects 7, so a run that writes nothing back fails.
    count = 7;
    Plat_Script_Push("field", (std::string("1 ") + c.typed).c_str());
    Plat_Script_Push("sheet", "200");
    Run([](int, int) {
      Iva_Add_Integer_Field(10, 30, &count, 4, &on);
      EXPECT_NE(Iva_Get_Integer_Field_Value(&count), IVA_UNREGISTERED_INTEGER);
    });
    EXPECT_EQ(count, c.result) << c.typed;
  }
  // The copy is registered only while the dialog runs.
  EXPECT_EQ(Iva_Get_Integer_Field_Value(&count), IVA_UNREGISTERED_INTEGER);
}

TEST_F(NumberFields, CallbacksSetIntegersThroughTheirCopies) {
  static int count;
  count = 1;
  record.requested_event = IVA_EVENT_OK;
  Run([](int, int) {
    Iva_Add_Integer_Field_Limited(10, 30, &count, 4, 0, 10, &on);
    Iva_Set_Integer_Field_Value(&count, 8);
  });
  EXPECT_EQ(count, 8);
  // Nothing is typed in this run: the starting value 50 already lies above the limit of 10.
  count = 50;
  record.requested_event = IVA_EVENT_OK;
  Run([](int, int) { Iva_Add_Integer_Field_Limited(10, 30, &count, 4, 0, 10, &on); });
  EXPECT_EQ(count, 10);  // the copy was held in the limits
}

TEST_F(NumberFields, CheckedFieldNotesOnlyBeyondTheRoundedLimit) {
  struct Case {
    double value;
    // At two decimals 50.004 reads 50.00 and is clamped silently, while 50.006 reads 50.01 and
    // brings a note. Both end at 50.0, so the rounding decides only about the note, not about the
    // clamping.
    bool noted;
    double result;
  } cases[] = {{50.004, false, 50.0}, {50.006, true, 50.0}, {-0.006, true, 0.0},
               {-0.004, false, 0.0},  {25.0, false, 25.0}};
  for (const Case& c : cases) {
    // Otherwise a note from an earlier case could satisfy the search.
    Plat_Clear_Message_Boxes();
    const int area = Open_Area();
    double v = c.value;
    // The check happens within this call: v is already clamped when it returns, with no dialog
    // running.
    Iva_Add_Number_Field_Checked(10, 30, &v, 1.0, 7, 2, 0.0, 50.0, "Dicke", &on);
    EXPECT_DOUBLE_EQ(v, c.result) << c.value;
    const char* const beyond = "Dicke darf den Wert 50.00 nicht überschreiten"_cp;
    const bool over = Noted(beyond);
    const bool under = Noted("Dicke darf den Wert 0.00 nicht unterschreiten");
    EXPECT_EQ(over || under, c.noted) << c.value;
    Sva_Delete_Area(area);
    Close_Sheet();
  }
}

TEST_F(NumberFields, CheckedFieldInCentimetresHoldsTheMetreValueInItsLimits) {
  // 0.25 m shown in cm (factor 100) with the limits 1 .. 20 cm: 25 cm is
  // noted and clamped to 20 cm, which is 0.20 m after the sheet.
  static double v;
  v = 0.25;
  record.requested_event = IVA_EVENT_OK;
  Run([](int, int) {
    Iva_Add_Number_Field_Checked(10, 30, &v, 100.0, 7, 2, 1.0, 20.0, "Abstand", &on);
  });
  EXPECT_DOUBLE_EQ(v, 0.20);
  EXPECT_TRUE(Noted("Abstand darf den Wert 20.00 nicht"));
  // Outside a running dialog the factor cannot be registered: the value
  // stays in metres and the centimetre limits must not touch it.
  Plat_Clear_Message_Boxes();
  Open_Area();
  double m = 0.25;
  Iva_Add_Number_Field_Checked(10, 30, &m, 100.0, 7, 2, 1.0, 20.0, "Abstand", &on);
  EXPECT_DOUBLE_EQ(m, 0.25);
  EXPECT_FALSE(Noted("Abstand"));
  Close_Sheet();
}

TEST_F(NumberFields, FactorZeroLeavesTheValue) {
  static double v;
  v = 0.25;
  record.requested_event = IVA_EVENT_OK;
  // A factor of 0 could not be undone: the product would be 0 and dividing back by 0 cannot
  // recover 0.25.
  Run([](int, int) { Iva_Add_Number_Field_Factor(10, 30, &v, 0.0, 7, 2, &on); });
  EXPECT_DOUBLE_EQ(v, 0.25);
}

TEST_F(NumberFields, IntegerTypedBeyondTheIntRangeStandsAtItsEnd) {
  static int count;
  const char* typed[] = {"1e12", "-1e12"};
  // The literal 2147483648 does not fit an int, so the smallest value is written as a difference.
  // Converting an out-of-range double to int is undefined in C++, so the limit has to be applied
  // before the conversion.
  const int expected[] = {2147483647, -2147483647 - 1};
  for (int i = 0; i < 2; ++i) {
    count = 7;
    Plat_Script_Push("field", (std::string("1 ") + typed[i]).c_str());
    Plat_Script_Push("sheet", "200");
    Run([](int, int) { Iva_Add_Integer_Field(10, 30, &count, 4, &on); });
    EXPECT_EQ(count, expected[i]) << typed[i];
  }
}

TEST_F(NumberFields, PercentInTheNameIsNotAConversion) {
  Open_Area();
  double v = 120.0;
  // Used as part of a printf format, the name would turn "% d" of "% darf" into a conversion; the
  // percent sign must reach the note as plain text.
  Iva_Add_Number_Field_Checked(10, 30, &v, 1.0, 7, 1, 0.0, 100.0, "Anteil in %", &on);
  EXPECT_TRUE(Noted("Anteil in % darf den Wert 100.0 nicht"));
  EXPECT_DOUBLE_EQ(v, 100.0);
  Close_Sheet();
}

TEST_F(NumberFields, DensityTypedBeyondItsLimitIsClampedAtOnce) {
  static double density;
  density = 2000.0;
  static double seen_in_pass;
  Plat_Script_Push("field", "1 3000");
  Plat_Script_Push("sheet", "200");
  // Records the value while the dialog is still running, which shows that 3000 is cut to 2200
  // before the sheet is left.
  record.pass_callback = [](int) { seen_in_pass = density; };
  Run([](int, int) { Iva_Add_Density_Field(10, 30, &density, &on); });
  EXPECT_DOUBLE_EQ(seen_in_pass, 2200.0);
  EXPECT_DOUBLE_EQ(density, 2200.0);
}

TEST_F(NumberFields, FullRegistryShowsTheValueReadOnlyAndLeavesItUnscaled) {
  static double v[101];
  for (double& x : v) x = 1.0;
  record.requested_event = IVA_EVENT_OK;
  Run([](int area, int) {
    // One variable more than the registry takes: the last one, v[100], finds no place, gets no
    // number field element and keeps its 1.0.
    for (int i = 0; i < 101; ++i) Iva_Add_Number_Field_Factor(10, 30 + 20 * i, &v[i], 10.0, 7, 2, &on);
    int fields = 0;
    for (const Sva_Element* e = Sva_Get_Area(area)->first_element; e; e = e->next)
      if (e->type == SVA_NUMBER_FIELD) ++fields;
    EXPECT_EQ(fields, IVA_FIELD_REGISTRY_SIZE);
    EXPECT_DOUBLE_EQ(v[100], 1.0);
  });
  // The registered values are divided back from 10, and the one left out was never multiplied, so
  // all of them end at 1.0.
  for (double x : v) EXPECT_DOUBLE_EQ(x, 1.0);
}

TEST_F(NumberFields, ReadOnlyStateDrawsALighterTextInALightFrame) {
  const int area = Open_Area();
  double v = 1.0;
  int read_only = -1;
  // (0, 0, 135) has the lightness 0.265; 40 % more is 0.371, blue 189.
  Iva_Set_Text_Colour(Nearest_RGB_Color(0, 0, 135));
  Iva_Add_Number_Field(10, 30, &v, 5, 1, &read_only);
  const std::vector<const Sva_Element*> e = Elements(area);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0]->type, SVA_RECTANGLE);
  EXPECT_EQ(e[0]->colour, Nearest_Color_Index(220, 220, 220));
  // The field's switch reads 0 although the caller's state is -1, so any later code has to test
  // the two differently.
  EXPECT_EQ(*e[1]->enable, 0);
  // For a pure blue the lightness is half the channel, so 0.371 * 2 * 255 gives 189.
  EXPECT_EQ(e[1]->colour, Nearest_RGB_Color(0, 0, 189));
  // The frame's light grey stays set as the line colour after the call; lines drawn next take it
  // unless the colour is set again.
  EXPECT_EQ(Iva_Get_Line_Colour(), Nearest_Color_Index(220, 220, 220));
  Close_Sheet();
}

}  // namespace

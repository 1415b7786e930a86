// The window backend under Qt's offscreen platform: the program's sheets are
// opened as the program opens them, with the module loaded as a windowed run
// loads it, and a robot acts on the widgets (QTest) while the sheet waits in
// its event loop. What the callers receive is checked against what the same
// actions give through the headless script.
#include "dialog/element_locator.h"
#include "frame/geometry_sheet.h"
#include "frame/main_menu.h"
#include "frame/param_sheet.h"
#include "platform/cp850.h"
#include "robot.h"

namespace {

TEST_F(Window, FinishSheetSwitchButtonsAndEscape) {
  // The switch starts at "ja"; unticked, OK hands back "do not save".
  QImage picture;
  Then([&] {
    picture = Grab_Top();
    return !picture.isNull();
  });
  Then([] {
    auto* s = In_Top<QCheckBox>("switch:1");
    if (!s) return false;
    EXPECT_TRUE(s->isChecked());
    EXPECT_EQ(s->text(), "ja");
    QTest::mouseClick(s, Qt::LeftButton);
    EXPECT_EQ(s->text(), "nein");
    return true;
  });
  Then(Click("button:1"));
  EXPECT_EQ(Ask_Finish_Editing(), 0);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
  EXPECT_GT(Colours(picture), 3);
  Keep_Picture(picture, "finish");

  // Escape ends the round with the sheet's cancel button: the finish is called off.
  Then([] {
    QWidget* sheet = Top_Sheet();
    if (!sheet || !In_Top("button:3")) return false;
    QTest::keyClick(Screen(), Qt::Key_Escape);
    return true;
  });
  EXPECT_EQ(Ask_Finish_Editing(), -1);
  // Enter confirms with OK, the switch left at "ja".
  Then([] {
    if (!In_Top("button:1")) return false;
    QTest::keyClick(Screen(), Qt::Key_Return);
    return true;
  });
  EXPECT_EQ(Ask_Finish_Editing(), 1);
}

TEST_F(Window, GeometrySheetFieldsOptionsTabsAndTable) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  QImage top, openings;
  Then(Click("tab:0"));  // the sheet reopens on the register it was left on
  Then([&] {
    top = Grab_Top();
    return !top.isNull() && In_Top("float:1");
  });
  Then(Type_Into("float:1", "7.5"));                // L_x in m
  Then(Click("option:2"));                          // edge column in x
  Then(Click(QString("tab:3")));                    // openings
  Then([&] {
    auto* step = In_Top<QToolButton>("step:3:up");  // one opening more
    if (!step) return false;
    QTest::mouseClick(step, Qt::LeftButton);
    return true;
  });
  Then([&] {
    auto* t = In_Top<QTableWidget>("table");
    if (!t || t->rowCount() < 1) return false;
    t->item(0, 1)->setText("80");  // x of the opening, cm
    t->item(0, 3)->setText("30");
    t->item(0, 4)->setText("20");
    openings = Grab_Top();
    return true;
  });
  Then([] {
    auto* t = In_Top<QTableWidget>("table");
    if (!t) return false;
    t->item(0, 2)->setText("10");
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
  EXPECT_DOUBLE_EQ(g.span_x, 7.5);
  EXPECT_EQ(g.position, 1);
  ASSERT_EQ(g.opening_count, 1);
  EXPECT_DOUBLE_EQ(g.opening_x[0], 0.80);
  EXPECT_DOUBLE_EQ(g.opening_y[0], 0.10);
  EXPECT_DOUBLE_EQ(g.opening_dim_1[0], 0.30);
  EXPECT_DOUBLE_EQ(g.opening_dim_2[0], 0.20);
  EXPECT_GT(Colours(top), 3);
  Keep_Picture(top, "geometry");
  Keep_Picture(openings, "geometry_openings");
}

// Field 7 of the parameter sheet, the factor of the stirrup-row spacing,
// takes at most 0.75: typed through the drawn field's editor, 0.9 is refused
// with the note the scripted route shows and the value falls back to 0.75.
TEST_F(Window, DrawnFieldOutOfRangeIsRefusedWithTheSheetsNote) {
  Plat_Located_Element at;
  Then([&] {
    if (!In_Top("button:200") || !Sva_Locate_Element("field", 7, 0, &at)) return false;
    QWidget* sheet = Top_Sheet();
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(at.x, at.y) - sheet->pos());
    return true;
  });
  Then([] {
    auto* e = Screen()->findChild<QLineEdit*>("short_edit");
    if (!e || !e->isVisible()) return false;
    e->selectAll();
    QTest::keyClicks(e, "0.9");
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  });
  Then(Answer_Box());
  Then(Click("button:200"));
  Dst_Geometry_Record& g = Dst_Get_Geometry();
  EXPECT_EQ(Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth), 1);
  EXPECT_TRUE(Shown("Faktor für Abstand der Bügelreihen darf den Wert 0.75 nicht überschreiten"_cp));
  EXPECT_DOUBLE_EQ(Dst_Get_Input().row_spacing_factor, 0.75);
}

TEST_F(Window, YesNoBoxAnswersThroughItsButtons) {
  Then(Answer_Box(QMessageBox::No));
  Init_Message();
  Fill_Message("Sicherung laden?");
  EXPECT_EQ(Answer_is_Yes(1), 0);
  Then(Answer_Box(QMessageBox::Yes));
  Init_Message();
  Fill_Message("Sicherung laden?");
  EXPECT_EQ(Answer_is_Yes(0), 1);
  ASSERT_FALSE(Plat_Message_Boxes().empty());
  EXPECT_EQ(Plat_Message_Boxes().back().answer, 1);
}

}  // namespace

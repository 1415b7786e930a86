// The window backend under Qt's offscreen platform: the program's sheets are
// opened as the program opens them, with the module loaded as a windowed run
// loads it, and a robot acts on the widgets (QTest) while the sheet waits in
// its event loop. What the callers receive is checked against what the same
// actions give through the headless script.
#include <QLabel>
#include <QRadioButton>

#include "dialog/element_locator.h"
#include "frame/geometry_sheet.h"
#include "frame/main_menu.h"
#include "dialog/creep_sheet.h"
#include "dialog/nad_set_editor.h"
#include "frame/load_sheet.h"
#include "frame/param_sheet.h"
#include "nad/param_set.h"
#include "platform/cp850.h"
#include "platform/pixel_extras.h"
#include "platform/test_temp_dir.h"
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
    auto* tab = In_Top<QToolButton>("tab:0");
    if (!tab || !tab->isChecked() || !In_Top("float:1")) return false;
    top = Grab_Top();
    // The options of the top view, drawn for pictures not shipped, say what
    // they are; the label of the openings' count stays on its own page.
    const char* faces[] = {"Innenstütze", "X-Randstütze", "Y-Randstütze", "Eckstütze",
                           "Rechteckstütze", "Kreisstütze", "Wandende", "Wandecke"};
    std::vector<QRect> places;
    for (int i = 0; i < 8; ++i) {
      auto* o = Top_Sheet()->findChild<QRadioButton*>(QString("option:%1").arg(i + 1));
      EXPECT_TRUE(o && o->isVisible()) << faces[i];
      if (!o) continue;
      EXPECT_EQ(o->text(), QString::fromUtf8(faces[i]));
      EXPECT_GE(o->width(), o->fontMetrics().horizontalAdvance(o->text()) + 18) << faces[i];
      for (const QRect& other : places) EXPECT_FALSE(other.intersects(o->geometry())) << faces[i];
      places.push_back(o->geometry());
    }
    for (QLabel* l : Top_Sheet()->findChildren<QLabel*>())
      EXPECT_FALSE(l->isVisible() && l->text().startsWith("Anzahl")) << "on the top view";
    return true;
  });
  Then(Type_Into("float:1", "7.5"));                // L_x in m
  Then(Click("option:2"));                          // edge column in x
  Then(Click(QString("button:%1").arg(DST_GEO_EDGE_Y)));  // which needs its edge distance
  Then(Type_Into_Value_Editor("25"));
  Then(Click(QString("tab:3")));                    // openings
  Then([&] {
    auto* step = In_Top<QToolButton>("step:3:up");  // one opening more
    if (!step) return false;
    bool count_label = false;
    for (QLabel* l : Top_Sheet()->findChildren<QLabel*>())
      count_label |= l->isVisible() && l->text() == "Anzahl der Aussparungen";
    EXPECT_TRUE(count_label);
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
  EXPECT_DOUBLE_EQ(g.edge_y, 0.25);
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
  Then(Click_Drawn("field", 7, 0));
  Then(Type_Short("0.9"));
  Then(Answer_Box());
  Then(Click("button:200"));
  Dst_Geometry_Record& g = Dst_Get_Geometry();
  EXPECT_EQ(Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth), 1);
  EXPECT_TRUE(Shown("Faktor für Abstand der Bügelreihen darf den Wert 0.75 nicht überschreiten"_cp));
  EXPECT_DOUBLE_EQ(Dst_Get_Input().row_spacing_factor, 0.75);
}

// A box before the menu is drawn (a broken input file's) stands on the
// menu's light ground, not on the black of the start's clear.
TEST_F(Window, BoxBeforeTheMenuStandsOnTheMenusGround) {
  pxBgc(BLACK_CI);
  pxCls();
  QColor seen;
  Then([&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    seen = Screen()->grab(QRect(600, 500, 1, 1)).toImage().pixelColor(0, 0);
    box->accept();
    return true;
  });
  Init_Message();
  Fill_Message("Die Eingabdatei ist fehlerhaft");
  Draw_Message();
  EXPECT_NE(seen, QColor(0, 0, 0));
  EXPECT_GT(seen.lightness(), 200);
}

// A read-only field is framed as wide as it shows: the load case's name on
// the Längsspannungen tab (it is edited on the first tab) ends before the
// next column, and nothing is drawn on the row right of its last column.
TEST_F(Window, ReadOnlyFieldIsFramedAsWideAsItShows) {
  int marks = -1;
  Then(Click_Drawn("row_add", 1, 0));
  Then(Click("tab:1"));
  Then([&] {
    Plat_Located_Element at;  // the last column, σ_Ed,y
    if (!In_Top("button:200") || !Sva_Locate_Element("cell", 1, 4, &at)) return false;
    const QImage screen = Screen()->grab().toImage();
    const int view_right = Top_Sheet()->geometry().right() - 40;
    marks = 0;
    for (int y = at.y - 9; y <= at.y + 9; ++y)
      for (int x = at.x + 80; x < view_right; ++x)
        marks += screen.pixelColor(x, y).lightness() < 215;
    Keep_Picture(Grab_Top(), "load_stresses");
    return true;
  });
  // The sheet reopens on the register it was left on: back to the first.
  Then(Click("tab:0"));
  Then([] {
    auto* tab = In_Top<QToolButton>("tab:0");
    if (!tab || !tab->isChecked()) return false;
    QTest::keyClick(Screen(), Qt::Key_Escape);
    return true;
  });
  Dst_Edit_Loads(0);
  EXPECT_EQ(marks, 0);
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

namespace {

// Drawing reaches the screen clipped to the current view: a filled
// rectangle across the view's edge colours only the part inside, a filled
// triangle its inside, and a click on a scrollable area hands its point to
// the caller's message wait.
TEST_F(Window, DrawingIsClippedToTheViewAndClicksReachTheCaller) {
  QWidget* screen = Screen();
  ASSERT_NE(screen, nullptr);
  pxView(100, 100, 199, 199);
  pxFgc(RED_CI);
  pxRect(150, 150, 250, 250);  // half outside the view
  pxFgc(BLUE_CI);
  const int triangle[] = {110, 110, 140, 110, 110, 140};
  pxFill(3, triangle);
  pxView(0, 0, 0, 0);
  const QImage image = screen->grab(QRect(0, 0, 300, 300)).toImage();
  EXPECT_EQ(image.pixelColor(160, 160), QColor(255, 0, 0));
  EXPECT_NE(image.pixelColor(220, 220), QColor(255, 0, 0));  // clipped
  EXPECT_NE(image.pixelColor(160, 205), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(115, 115), QColor(0, 0, 255));
  EXPECT_NE(image.pixelColor(138, 138), QColor(0, 0, 255));  // beyond the hypotenuse

  // A sheet with a scrollable area: the click ends the round with the
  // area's code and sets the mouse state the caller reads.
  Define_Prop_Sheet(200, 200, 600, 500, 1, 1, "Ansicht", 20, 1);
  Add_Scrollable_Area_to_PS(220, 240, 580, 460, 0, 0, 0, 0, nullptr, nullptr, 77);
  Add_Single_Button_to_PS(10, 260, 40, 290, "OK", 1);
  Activate_Prop_Sheet();
  Then([] {
    QWidget* sheet = Top_Sheet();
    if (!sheet || !In_Top("button:1")) return false;
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(300, 350) - sheet->pos());
    return true;
  });
  EXPECT_EQ(Edit_Prop_Sheet(), 77);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(M_XPOS, 300);
  EXPECT_EQ(M_YPOS, 350);
  // A second click waits for the caller's message wait.
  Then([] {
    QWidget* sheet = Top_Sheet();
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(420, 260) - sheet->pos());
    return true;
  });
  JOV_MESSAGE m;
  EXPECT_EQ(GetJOVMessage(JOV_MSG_LEFT_DOWN, &m), JOV_MSG_LEFT_DOWN);
  EXPECT_EQ(m.x, 420);
  EXPECT_EQ(m.y, 260);
  Undefine_Prop_Sheet();
}

// Without a help file the help button gives a notice naming the file it
// looked for and the topic; with one, the help window opens at the topic.
TEST_F(Window, HelpOpensTheShippedFileOrSaysThereIsNone) {
  Test_Temp_Dir dir;
  Init_Helpview(dir.path().c_str(), "torva.hlp");
  QString notice;
  Then([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    notice = box->text();
    box->accept();
    return true;
  });
  Helpview("Geometrie");
  EXPECT_TRUE(notice.contains("keine Hilfedatei")) << notice.toStdString();
  EXPECT_TRUE(notice.contains("torva.hlp"));
  EXPECT_TRUE(notice.contains("Geometrie"));

  dir.Write("torva.hlp", "Index\n\nGeometrie\nDie Geometrie der Stütze ..."_cp);
  Helpview("Geometrie");
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "help" && w->isVisible()) help = w;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->windowTitle().contains("Geometrie"));
  // Without a window manager it stands within the screen, below the menu's
  // button strip rather than over it at 0,0, and closes by its button ...
  EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(help->frameGeometry())) << help->x() << "," << help->y();
  EXPECT_GE(help->y(), 44);
  auto* close = help->findChild<QPushButton*>("close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(help->isVisible());
  // ... and by Escape.
  Helpview("Index");
  ASSERT_TRUE(help->isVisible());
  QTest::keyClick(help->findChild<QWidget*>("help_text"), Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
}

}  // namespace

namespace {

// Each sheet of the program, opened as its caller opens it: shown as an
// image that is not blank, with its texts on it, and closed by Escape (its
// cancel button).
TEST_F(Window, EachSheetShowsItsLabelsAndEscapeCancelsIt) {
  static Nad_Param_Set set;
  Nad_Init_Standard_Set(&set);
  static double phi = 2.0, eps = 0.0005, rh = 50, area = 0.1, perimeter = 1.2, h0 = 0, t0 = 28,
                factor = 1;
  static int creep = 1, shrink = 1, cement = 1;
  struct Case {
    const char* name;
    std::function<int()> open;
    int cancelled;
  };
  const Case cases[] = {
      {"geometry", [] { Dst_Geometry_Record g = Dst_Get_Geometry(); return Dst_Geometry_Sheet(0, &g); }, 0},
      {"parameters", [] {
         Dst_Geometry_Record& g = Dst_Get_Geometry();
         return Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth);
       }, 0},
      {"loads", [] { return Dst_Edit_Loads(2); }, 0},
      {"finish", [] { return Ask_Finish_Editing(); }, -1},
      {"parameter_set", [] { return Nad_Edit_Set_Parts(&set, 1); }, 0},
      {"creep", [] {
         return Mat_Edit_Creep_Shrinkage(0, &phi, &eps, &creep, &shrink, &cement, &rh, &area,
                                         &perimeter, &h0, &t0, &factor, 38.0, 30.0);
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image;
    int texts = 0;
    Then([&] {
      QWidget* sheet = Top_Sheet();
      if (!sheet || !sheet->isEnabled() || QApplication::activeModalWidget()) return false;
      QCoreApplication::processEvents();
      image = Grab_Top();
      const QRect frame = sheet->geometry();
      for (const Plat_Draw_Op& op : Plat_Draw_Log())
        if ((op.op == "Text" || op.op == "BTxt") && frame.contains(op.a, op.b)) ++texts;
      for (QWidget* w : sheet->findChildren<QWidget*>())
        if (w->isVisible() && (!w->property("text").toString().isEmpty() ||
                               !w->property("label").toString().isEmpty()))
          ++texts;
      QTest::keyClick(Screen(), Qt::Key_Escape);
      return true;
    });
    Plat_Clear_Draw_Log();
    EXPECT_EQ(c.open(), c.cancelled);
    EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
    EXPECT_GT(Colours(image), 3);
    EXPECT_GT(texts, 2);
    Keep_Picture(image, c.name);
  }
}

// A value shown on the geometry sheet's picture is edited in a small sheet
// over it: its number field has the focus, Enter takes the value.
TEST_F(Window, ValueOnThePictureIsEditedInPlace) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  Then(Click("tab:0"));
  Then(Click(QString("button:%1").arg(DST_GEO_CX)));
  Then(Type_Into_Value_Editor("45"));
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
  EXPECT_DOUBLE_EQ(g.b, 0.45);
}

// Enter where no number field has the keyboard: the sheet, once it waits
// again with the given widget on it (the sheet's own code is its ✓).
std::function<bool()> Enter_On_Sheet(const QString& seen) {
  return [seen] {
    QWidget* sheet = Top_Sheet();
    if (!sheet || !In_Top(seen) || !sheet->property("waiting").toBool()) return false;
    sheet->setFocus();
    QTest::keyClick(sheet, Qt::Key_Return);
    return true;
  };
}

// Enter in a number field means one thing on every sheet: the value is
// taken and the sheet stays open (the geometry sheet's own fields, its
// values' editors, the drawn fields of the load and parameter sheets);
// Enter with no field focused is the sheet's ✓.
TEST_F(Window, EnterInANumberFieldTakesTheValueOnEverySheet) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  Then(Click("tab:0"));
  Then(Type_Into("float:1", "7.5"));  // L_x, Enter
  Then(Type_Into("float:1", "7.50"));  // the value it shows, Enter
  Then(Click(QString("button:%1").arg(DST_GEO_CX)));
  Then(Type_Into_Value_Editor("50"));
  Then(Type_Into("float:2", "6.25"));  // L_y, Enter
  Then(Enter_On_Sheet(QString("button:%1").arg(DST_GEO_CONFIRM)));
  ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
  EXPECT_TRUE(Robot::Get().Done()) << "the geometry sheet closed before its last step";
  EXPECT_DOUBLE_EQ(g.span_x, 7.5);
  EXPECT_DOUBLE_EQ(g.span_y, 6.25);
  EXPECT_DOUBLE_EQ(g.b, 0.50);
  Robot::Get().Clear();

  Then(Click_Drawn("row_add", 1, 0));
  Then(Click_Drawn("cell", 1, 3));
  Then(Type_Short("321.5"));  // V_Ed of the first row, Enter
  Then(Enter_On_Sheet("button:200"));
  ASSERT_EQ(Dst_Edit_Loads(0), 1);
  EXPECT_TRUE(Robot::Get().Done()) << "the load sheet closed before its last step";
  ASSERT_FALSE(Dst_Get_Loads().rows.empty());
  EXPECT_DOUBLE_EQ(Dst_Get_Loads().rows.front().v_ed, 321.5);
  Robot::Get().Clear();

  Then(Click_Drawn("field", 7, 0));
  Then(Type_Short("0.7"));  // the factor of the stirrup-row spacing, Enter
  Then(Enter_On_Sheet("button:200"));
  Dst_Geometry_Record& p = Dst_Get_Geometry();
  EXPECT_EQ(Dst_Edit_Parameters(p.position, p.slab_kind, &p, &Dst_Get_Params(), p.depth), 1);
  EXPECT_TRUE(Robot::Get().Done()) << "the parameter sheet closed before its last step";
  EXPECT_DOUBLE_EQ(Dst_Get_Input().row_spacing_factor, 0.7);
}

// Placeholders are not the user's values: the editor of an empty edge
// distance opens empty, and Enter there leaves the field empty; an interior
// column's hidden distances keep the values the record had when the haunch
// length changes. A value the field limits is taken as limited, with no
// script's line on stderr.
TEST_F(Window, PlaceholdersStayPlaceholders) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  g.position = DST_POSITION_INTERIOR;
  g.haunch_kind = DST_HAUNCH_RECT;
  g.haunch_shape = DST_HAUNCH_STEPPED;
  g.haunch_value = 0.10;
  g.haunch_length_x = g.haunch_length_y = 0.163;
  g.edge_x = g.edge_y = -1.0;
  QString opened = "unseen";
  Then(Click("tab:0"));
  Then(Click(QString("button:%1").arg(DST_GEO_HAUNCH_X)));
  Then(Type_Into_Value_Editor("20"));
  Then(Click(QString("button:%1").arg(DST_GEO_CX)));
  Then(Type_Into_Value_Editor("1500"));  // taken as 999 cm
  Then(Click("option:4"));               // a corner column: both distances asked for
  Then(Click(QString("button:%1").arg(DST_GEO_EDGE_Y)));
  Then([&opened] {
    auto* e = In_Top<QLineEdit>("float:1");
    if (!e || Top_Sheet()->property("title").toString() != "") return false;
    opened = e->text();
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  });
  Then(Click("option:1"));  // back to the interior column
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  testing::internal::CaptureStderr();
  const int confirmed = Dst_Geometry_Sheet(0, &g);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(confirmed, 1);
  EXPECT_EQ(opened, "");
  EXPECT_DOUBLE_EQ(g.haunch_length_x, 0.20);
  EXPECT_DOUBLE_EQ(g.b, 9.99);
  EXPECT_EQ(g.edge_x, -1.0);
  EXPECT_EQ(g.edge_y, -1.0);
  EXPECT_EQ(err.find("script"), std::string::npos) << err;
}

}  // namespace

namespace {

int close_asked = 0;
int Refuse_Close() {
  ++close_asked;
  return 0;
}

// The window's close button asks the program; refused, the window stays.
TEST_F(Window, CloseButtonAsksTheProgram) {
  QWidget* window = Screen()->window();
  JOVSetCloseFct(Refuse_Close);
  window->close();
  JOVSetCloseFct(nullptr);
  EXPECT_EQ(close_asked, 1);
  EXPECT_TRUE(window->isVisible());
  window->close();  // no close function: nothing happens either
  EXPECT_TRUE(window->isVisible());
}

}  // namespace

namespace {

// The concrete grade's drop-down list of the parameter sheet: opened by a
// click on the field, one entry down with the arrow key, taken with Enter
// (C25/30 -> C30/37, as "field 1 10" of the script).
TEST_F(Window, DropDownListTakesArrowKeysAndEnter) {
  Then(Click_Drawn("field", 1, 0));
  QImage open_list;
  Then(Pause(100));
  Then([&] {
    open_list = Screen()->grab().toImage();
    QTest::keyClick(Screen(), Qt::Key_Down);
    QTest::keyClick(Screen(), Qt::Key_Return);
    return true;
  });
  Then(Click("button:200"));
  Dst_Geometry_Record& g = Dst_Get_Geometry();
  EXPECT_EQ(Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth), 1);
  EXPECT_STREQ(Dst_Get_Input().concrete.name, "C30/37");
  Keep_Picture(open_list, "drop_down");
}

}  // namespace

namespace {

// A key whose character the files cannot hold ("€", code page 850 has no
// form for it) reaches no message wait of the program, where a text box's
// editor takes keys: it would arrive there as '?'. The next key does, and a
// tip names the one refused.
TEST_F(Window, AKeyTheFilesCannotHoldReachesNoWait) {
  Define_Prop_Sheet(200, 200, 600, 500, 1, 1, "Bemerkung", 20, 1);
  Add_Scrollable_Area_to_PS(220, 240, 580, 460, 0, 0, 0, 0, nullptr, nullptr, 77);
  Add_Single_Button_to_PS(10, 260, 40, 290, "OK", 1);
  Activate_Prop_Sheet();
  QString tip;
  Then([&tip] {
    if (!Top_Sheet()) return false;
    QTest::sendKeyEvent(QTest::Click, Screen(), Qt::Key_unknown, QString::fromUtf8("€"),
                        Qt::NoModifier);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "qtooltip_label" && w->isVisible())
        if (auto* l = qobject_cast<QLabel*>(w)) tip = l->text();
    QTest::keyClick(Screen(), Qt::Key_A);
    return true;
  });
  JOV_MESSAGE m;
  EXPECT_EQ(GetJOVMessage(JOV_MSG_KEY, &m), JOV_MSG_KEY);
  EXPECT_EQ(m.key, 'a');
  EXPECT_TRUE(tip.contains(QString::fromUtf8("„€“"))) << tip.toStdString();
  Undefine_Prop_Sheet();
}

}  // namespace

// The load sheet as a person works it: a value the bounds refuse is named
// in one box worded as the parameter sheet words its refusals; Tab from a
// field moves on to the next one that can be edited; the editor of a row's
// name is not left behind when the wheel scrolls the rows; no keys remove a
// row.
#include "frame/load_sheet.h"

#include <QLabel>
#include <QToolTip>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialog/dialog_runner.h"
#include "dialog/element_locator.h"
#include "dialog/table_editor.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/param_sheet.h"
#include "platform/pixel.h"
#include "platform/sheet_controls.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "robot.h"

namespace {

// The sheet waits for the user, its ✓ shown, no editor open.
bool Waiting() {
  QWidget* sheet = Top_Sheet();
  auto* editor = Screen()->findChild<QWidget*>("short_edit");
  return sheet && sheet->property("waiting").toBool() && In_Top("button:200") &&
         !(editor && editor->isVisible());
}

QLineEdit* Open_Editor() {
  auto* e = Screen()->findChild<QLineEdit*>("short_edit");
  return e && e->isVisible() ? e : nullptr;
}

// Where the locator sees an element of the sheet (screen pixels).
QPoint Seen(const char* what, int n, int m) {
  Plat_Located_Element at;
  return Sva_Locate_Element(what, n, m, &at) ? QPoint(at.x, at.y) : QPoint(-1, -1);
}

// Types into the editor that is open and ends it with the key.
std::function<bool()> Type_And(const char* text, Qt::Key key) {
  return [text, key] {
    QLineEdit* e = Open_Editor();
    if (!e) return false;
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(text));
    QTest::keyClick(e, key);
    return true;
  };
}

std::function<bool()> When_Waiting(std::function<bool()> step) {
  return [step] { return Waiting() && step(); };
}

void Cases(int n) {
  Dst_Load_List& l = Dst_Get_Loads();
  l.rows.assign(static_cast<std::size_t>(n), Dst_Load_Case{});
  for (int k = 0; k < n; ++k) {
    Dst_Load_Case& c = l.rows[static_cast<std::size_t>(k)];
    c.id = k;
    std::snprintf(c.name, sizeof c.name, "LF%d", k + 1);
    c.v_ed = 400.0 + 10.0 * k;
    c.m_ed_x = 5.0;
  }
}

const Dst_Load_Case& Row(int k) { return Dst_Get_Loads().rows.at(static_cast<std::size_t>(k)); }

// One prefix and one mark: "FEHLER: <what, where> !", as every sheet says it.
void Expect_One_Prefix_One_Mark(const QString& text, const char* names) {
  EXPECT_TRUE(text.startsWith("FEHLER: ")) << text.toStdString();
  EXPECT_EQ(text.count("FEHLER"), 1) << text.toStdString();
  EXPECT_TRUE(text.endsWith(" !")) << text.toStdString();
  EXPECT_FALSE(text.contains("!!")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(names))) << text.toStdString();
}

// A refused value typed into the load table and into the parameter sheet:
// each sheet's box says it once, in the same form.
TEST_F(Window, ARefusedValueIsNamedOnceInTheFormOfEverySheet) {
  struct Case {
    bool loads;
    const char* what;
    int n, m;
    const char* typed;
    const char* names;
  } const cases[] = {
      {true, "cell", 1, 3, "1e308", "V_Ed in Lastfall 1"},
      {false, "field", 4, 0, "-5", "a_s,zug,x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Cases(2);
    QString text;
    Then(When_Waiting(Click_Drawn(c.what, c.n, c.m)));
    Then(Type_And(c.typed, Qt::Key_Return));
    Then(When_Waiting(Click("button:200")));
    Then([&text] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return false;
      text = box->text();
      box->accept();
      return true;
    });
    Then([] {
      if (!Waiting()) return false;
      QTest::keyClick(Screen(), Qt::Key_Escape);
      return true;
    });
    Dst_Geometry_Record& g = Dst_Get_Geometry();
    const int confirmed =
        c.loads ? Dst_Edit_Loads(DST_PARAM_BETA_EXACT)
                : Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth);
    EXPECT_EQ(confirmed, 0);
    ASSERT_TRUE(Robot::Get().Done());
    Expect_One_Prefix_One_Mark(text, c.names);
  }
}

// V_Ed of the first case typed and left with Tab: with the moments in use
// (the exact β) the editor moves on to M_Ed,x; with a constant β the
// moments are greyed and Tab passes over them to the next case's name. What
// is typed there goes to the value the editor stands on.
TEST_F(Window, TabPassesOverTheGreyedMoments) {
  struct Case {
    int mode;
    int n, m;  // the cell Tab reaches
  } const cases[] = {{DST_PARAM_BETA_EXACT, 1, 4}, {DST_PARAM_BETA_CONSTANT, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Cases(2);
    QPoint editor_at, cell_at, v_at;
    Then(When_Waiting(Click_Drawn("cell", 1, 3)));
    Then(Type_And("250", Qt::Key_Tab));
    Then([&, c] {
      QLineEdit* e = Open_Editor();
      if (!e) return false;
      editor_at = e->mapToGlobal(QPoint(0, e->height() / 2)) - Screen()->mapToGlobal(QPoint(0, 0));
      cell_at = Seen("cell", c.n, c.m);
      v_at = Seen("cell", 1, 3);
      return true;
    });
    Then(Type_And("12", Qt::Key_Return));
    Then(When_Waiting(Click("button:200")));
    ASSERT_EQ(Dst_Edit_Loads(c.mode), 1);
    ASSERT_TRUE(Robot::Get().Done());
    // The editor opens over the cell reached (its text starts just left of
    // the value's place, within a line's height).
    EXPECT_LE(std::abs(editor_at.y() - cell_at.y()), 12)
        << editor_at.y() << " for the cell at " << cell_at.y();
    EXPECT_LE(std::abs(editor_at.x() - cell_at.x()), 16)
        << editor_at.x() << " for the cell at " << cell_at.x();
    EXPECT_DOUBLE_EQ(Row(0).v_ed, 250.0);
    if (c.mode == DST_PARAM_BETA_EXACT) {
      EXPECT_DOUBLE_EQ(Row(0).m_ed_x, 12.0);
      EXPECT_STREQ(Row(1).name, "LF2");
    } else {
      EXPECT_DOUBLE_EQ(Row(0).m_ed_x, 5.0);
      EXPECT_STREQ(Row(1).name, "12");
    }
  }
}

// The editor of a case's name is open when the wheel turns over the rows:
// the edit ends with the text typed so far, which the case keeps, and no
// editor stands over rows it does not belong to.
TEST_F(Window, TheWheelEndsTheEditOfARowsName) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(30);
  QPoint before, after;
  Then(When_Waiting(Click_Drawn("cell", 2, 1)));
  Then([&] {
    QLineEdit* e = Open_Editor();
    if (!e) return false;
    e->selectAll();
    QTest::keyClicks(e, "Wind");
    before = Seen("cell", 2, 1);
    // The wheel over the middle of the rows, one notch down.
    QWidget* sheet = Top_Sheet();
    const QPoint at = QPoint(before.x() + 60, before.y() + 60) - sheet->pos();
    QWheelEvent wheel(at, sheet->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet, &wheel);
    return true;
  });
  bool left_open = false;
  Then(Pause(100));
  Then([&] {
    // An editor left open is ended by its Enter, so that the sheet goes on.
    if (QLineEdit* e = Open_Editor()) {
      left_open = true;
      QTest::keyClick(e, Qt::Key_Return);
    }
    return true;
  });
  Then([&] {
    if (!Waiting()) return false;
    after = Seen("cell", 2, 1);
    return true;
  });
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_EXACT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  EXPECT_FALSE(left_open) << "the editor stayed open over the scrolled rows";
  EXPECT_NE(before, after) << "the rows did not scroll";
  EXPECT_STREQ(Row(1).name, "Wind");
  EXPECT_STREQ(Row(0).name, "LF1");
  EXPECT_STREQ(Row(2).name, "LF3");
}

}  // namespace

namespace {

// A row typed by keys as in a spreadsheet: a name typed and left with Tab
// (the situation's list is framed, not opened), Tab again frames V_Ed, and
// the digits typed there open its editor with them: 777 is taken. Tab from
// the framed V_Ed passes over the moments where a constant β greys them, as
// Tab out of an open editor does, and typing there starts the next case's
// name.
TEST_F(Window, KeysTypedIntoAFramedCellAreTaken) {
  struct Case {
    int mode;
    const char* after_v;  // what Tab frames after V_Ed, up to a field
    const char* typed;    // there
    double m_ed_x;        // of the first case then
    const char* second;   // the second case's name then
  } const cases[] = {{DST_PARAM_BETA_EXACT, "field 4", "9", 9.0, "LF2"},
                     {DST_PARAM_BETA_CONSTANT, "field 6", "Q", 5.0, "Q"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Cases(2);
    QString framed_first, framed_v, started, framed_after;
    Then(When_Waiting(Click_Drawn("cell", 1, 1)));
    Then(Type_And("Wind", Qt::Key_Tab));
    Then([&] {
      QWidget* keys = QApplication::focusWidget();
      if (!Waiting() || !keys || !keys->objectName().startsWith("area:")) return false;
      framed_first = keys->property("element").toString();
      QTest::keyClick(keys, Qt::Key_Tab);
      framed_v = keys->property("element").toString();
      QTest::keyClicks(keys, "777");
      return true;
    });
    Then([&] {
      QLineEdit* e = Open_Editor();
      if (!e || e->text().size() < 3) return false;
      started = e->text();
      QTest::keyClick(e, Qt::Key_Return);
      return true;
    });
    Then([&, c] {
      QWidget* keys = QApplication::focusWidget();
      if (!Waiting() || !keys || !keys->objectName().startsWith("area:")) return false;
      // Tab until a field is framed: the next case's row buttons are no
      // place to type, and Tab passes over them.
      for (int k = 0; k < 5; ++k) {
        QTest::keyClick(keys, Qt::Key_Tab);
        framed_after += (framed_after.isEmpty() ? "" : ", ") + keys->property("element").toString();
        if (framed_after.section(", ", -1).startsWith("field")) break;
      }
      QTest::keyClicks(keys, c.typed);
      return true;
    });
    Then(Type_And("", Qt::Key_Return));
    Then(When_Waiting(Click("button:200")));
    ASSERT_EQ(Dst_Edit_Loads(c.mode), 1);
    ASSERT_TRUE(Robot::Get().Done());
    EXPECT_EQ(framed_first, "field 2");  // the situation's list
    EXPECT_EQ(framed_v, "field 3");
    EXPECT_EQ(started, "777");
    EXPECT_EQ(framed_after, c.after_v);
    EXPECT_STREQ(Row(0).name, "Wind");
    EXPECT_DOUBLE_EQ(Row(0).v_ed, 777.0);
    EXPECT_DOUBLE_EQ(Row(0).m_ed_x, c.m_ed_x);
    EXPECT_STREQ(Row(1).name, c.second);
  }
}

}  // namespace

namespace {

// The frame's keys over the area, once the sheet waits with it focused.
QWidget* Area_Keys() {
  QWidget* keys = QApplication::focusWidget();
  return Waiting() && keys && keys->objectName().startsWith("area:") ? keys : nullptr;
}

// A case's name is held blank-padded up to its 99 characters: the editor
// shows it without the blanks, so that End and a letter add to the name (as
// a person finishes a name); a name opened and left with Enter untouched
// stays as it was. Before, the blanks filled the editor to its limit and
// the letter typed at the end was refused.
TEST_F(Window, ALetterTypedAtTheEndOfANameIsAdded) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(2);
  QString shown;
  Then(When_Waiting(Click_Drawn("cell", 1, 1)));
  Then([] {
    QLineEdit* e = Open_Editor();
    if (!e) return false;
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, "X");
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  });
  Then(When_Waiting(Click_Drawn("cell", 2, 1)));
  Then([&shown] {
    QLineEdit* e = Open_Editor();
    if (!e) return false;
    shown = e->text();
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  });
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_CONSTANT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  EXPECT_EQ(shown, "LF2");
  EXPECT_STREQ(Row(0).name, "LF1X");
  EXPECT_STREQ(Row(1).name, "LF2");
}

// Two cases, the moments greyed (a constant β): the first case's name typed
// and left with Tab, Tab, Tab, "Zwei" typed and Enter, as a person types a
// list. The third Tab frames the second case's name (not its delete button)
// and Enter ends the edit of it: both cases are kept, the second named
// "Zwei", and the file saved keeps both. Before, the Tab framed the delete
// button, "Zwei" was lost and Enter deleted the second case.
TEST_F(Window, TabTabTabEnterKeepsEveryCase) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(2);
  QString framed;
  auto typed_at = std::make_shared<std::chrono::steady_clock::time_point>();
  Then(When_Waiting(Click_Drawn("cell", 1, 1)));
  Then(Type_And("Eins", Qt::Key_Tab));
  Then([&] {
    QWidget* keys = Area_Keys();
    if (!keys) return false;
    QTest::keyClick(keys, Qt::Key_Tab);
    QTest::keyClick(keys, Qt::Key_Tab);
    framed = keys->property("element").toString();
    QTest::keyClicks(keys, "Zwei");
    *typed_at = std::chrono::steady_clock::now();
    return true;
  });
  // Enter where the keys went: the editor "Zwei" opened, or (where the
  // letters found no field) the frame.
  Then([typed_at] {
    if (QLineEdit* e = Open_Editor()) {
      if (e->text() != "Zwei") return false;
      QTest::keyClick(e, Qt::Key_Return);
      return true;
    }
    if (std::chrono::steady_clock::now() - *typed_at < std::chrono::milliseconds(500)) return false;
    if (QWidget* keys = QApplication::focusWidget()) QTest::keyClick(keys, Qt::Key_Return);
    return true;
  });
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_CONSTANT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  EXPECT_EQ(framed, "field 6");  // the second case's name
  ASSERT_EQ(Dst_Get_Loads().count(), 2);
  EXPECT_STREQ(Row(0).name, "Eins");
  EXPECT_STREQ(Row(1).name, "Zwei");
  EXPECT_DOUBLE_EQ(Row(1).v_ed, 410.0);

  Test_Temp_Dir dir;
  const std::string path = dir / "comp_01.INP";
  ASSERT_EQ(Dst_Save_Input_File(path.c_str(), &Dst_Get_Input(), &Dst_Get_Loads()), 0);
  Dst_Input_Record input;
  Dst_Load_List loads;
  Dst_Set_Default_Data(&input, &loads);
  FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Dst_Read_Input_File(file, &input, &loads), 0);
  std::fclose(file);
  ASSERT_EQ(loads.count(), 2);
  EXPECT_STREQ(loads.rows[0].name, "Eins");
  EXPECT_STREQ(loads.rows[1].name, "Zwei");
}

// Every element the keyboard reaches in the load table (Tab, the arrow
// keys, then Space or Enter) under both β modes: no delete button among
// them, and Tab stops at no row button, so no keys remove a row; the mouse
// still deletes.
TEST_F(Window, TheKeyboardReachesNoDeleteButton) {
  for (const int mode : {DST_PARAM_BETA_EXACT, DST_PARAM_BETA_CONSTANT}) {
    SCOPED_TRACE(mode);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Cases(3);
    std::vector<QString> reached_deletes, tabbed_buttons;
    Then([&] {
      if (!Waiting()) return false;
      std::vector<QPoint> at;
      for (int k = 1; k <= 3; ++k) at.push_back(Seen("row_delete", k, 0));
      for (const QPoint& p : at) EXPECT_NE(p, QPoint(-1, -1)) << "a delete button not seen";
      for (const Plat_Listed_Element& l : Plat_List_Elements()) {
        const QPoint p = Seen(l.what, l.n, 0);
        if (std::find(at.begin(), at.end(), p) != at.end())
          reached_deletes.push_back(QString("%1 %2").arg(l.what).arg(l.n));
        // A row button: a click place inside the table's rows.
        if (l.tab_stop && QString(l.what) == "press") {
          for (int k = 1; k <= 3; ++k)
            if (p == Seen("row_duplicate", k, 0))
              tabbed_buttons.push_back(QString("press %1").arg(l.n));
          if (p == Seen("row_add", 1, 0)) tabbed_buttons.push_back(QString("press %1").arg(l.n));
        }
      }
      return true;
    });
    Then(When_Waiting(Click_Drawn("row_delete", 2, 0)));
    Then(When_Waiting(Click("button:200")));
    ASSERT_EQ(Dst_Edit_Loads(mode), 1);
    ASSERT_TRUE(Robot::Get().Done());
    EXPECT_TRUE(reached_deletes.empty()) << reached_deletes.front().toStdString();
    EXPECT_TRUE(tabbed_buttons.empty()) << tabbed_buttons.front().toStdString();
    ASSERT_EQ(Dst_Get_Loads().count(), 2);  // the mouse's click deleted the second
    EXPECT_STREQ(Row(0).name, "LF1");
    EXPECT_STREQ(Row(1).name, "LF3");
  }
}

}  // namespace

namespace {

// V_Ed with a sign or four digits and a moment with both show whole, with
// all their decimals, in cells as wide as they need: not cut to "-760" or
// "1350" as before.
TEST_F(Window, ValuesWithASignAndFourDigitsShowWhole) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(2);
  Dst_Get_Loads().rows[0].v_ed = -760.0;
  Dst_Get_Loads().rows[1].v_ed = 1350.0;
  Dst_Get_Loads().rows[1].m_ed_x = -1234.5;
  std::set<std::string> drawn;
  Then(When_Waiting([&] {
    Keep_Picture(Grab_Top(), "load_sheet_wide_values");
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text") drawn.insert(QString::fromStdString(op.text).trimmed().toStdString());
    return true;
  }));
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_EXACT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  for (const char* whole : {"-760.000", "1350.000", "-1234.50"})
    EXPECT_TRUE(drawn.count(whole)) << whole;
  EXPECT_DOUBLE_EQ(Row(0).v_ed, -760.0);
  EXPECT_DOUBLE_EQ(Row(1).m_ed_x, -1234.5);
}

}  // namespace

namespace {

// The first page of the load sheet under every slab kind, the deduction's
// switch on and off: every text, the deduction's heading, switch and
// formula included, ends within what the page shows left of its slider.
// Before, a footing's page cut "um Eigengewicht der Platte reduzieren" and
// the formula at its edge, with no way to scroll to them.
TEST_F(Window, EveryTextOfTheFirstPageIsSeenWhole) {
  setenv("TORVA_PRIVAT_DATAPATH",
         (std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA").c_str(), 1);
  for (const int slab : {DST_SLAB_FLAT, DST_SLAB_GROUND, DST_SLAB_FOOTING})
    for (const int own_weight : {0, 1}) {
      SCOPED_TRACE(std::to_string(slab) + " " + std::to_string(own_weight));
      Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
      Dst_Get_Input().slab_kind = slab;
      Dst_Get_Loads().own_weight_switch = own_weight;
      Cases(2);
      std::vector<std::string> cut;
      int texts = 0;
      Then(When_Waiting([&, slab, own_weight] {
        for (int i = 0; i < SVA_AREA_COUNT; ++i) {
          const Sva_Area* a = Sva_Get_Area(i);
          if (!a || a->activity != 1) continue;
          const int shown = a->x2 - a->x1 - 17;  // left of the slider
          for (const Sva_Element* e = a->first_element; e; e = e->next) {
            if ((e->type != SVA_TEXT && e->type != SVA_CHECK_BOX) || e->text.empty()) continue;
            ++texts;
            if (e->x1 + Sva_Element_Text_Width(e->text.c_str(), e->font) > shown)
              cut.push_back(e->text);
          }
        }
        if (slab == DST_SLAB_FOOTING && own_weight) Keep_Picture(Grab_Top(), "load_sheet_footing");
        return true;
      }));
      Then(When_Waiting(Click("button:200")));
      ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_EXACT), 1);
      ASSERT_TRUE(Robot::Get().Done());
      EXPECT_GT(texts, 10);
      EXPECT_TRUE(cut.empty()) << cut.front();
    }
  unsetenv("TORVA_PRIVAT_DATAPATH");
}

}  // namespace

namespace {

// The colour of the keyboard's frame.
const QRgb kFrameColour = QColor(48, 80, 128).rgb();

// A dark pixel of a picture of the sheet (sheet pixels).
bool Dark(const QImage& sheet, int x, int y) {
  return sheet.rect().contains(x, y) && qGray(sheet.pixel(x, y)) < 100;
}

// The dotted outline of the cell clicked at `click` (sheet pixels), as the
// picture shows it: the row above the click point along which a dotted line
// (gaps of two pixels at most) runs longest through it, followed both ways;
// its top edge and its ends.
QRect Outline_On(const QImage& sheet, QPoint click) {
  QRect best;
  for (int y = click.y() - 14; y <= click.y() - 6; ++y) {
    const auto on = [&](int x) {
      return Dark(sheet, x, y) || Dark(sheet, x + 1, y) || Dark(sheet, x + 2, y);
    };
    if (!on(click.x())) continue;
    int left = click.x(), right = click.x();
    while (on(left - 1)) --left;
    while (on(right + 1)) ++right;
    while (right > left && !Dark(sheet, right, y)) --right;
    while (left < right && !Dark(sheet, left, y)) ++left;
    if (right - left > best.width()) best = QRect(left, y, right - left + 1, 1);
  }
  return best.width() >= 20 ? best : QRect();
}

// Where the keyboard's frame is drawn on the row through `y` (sheet
// pixels): the pixels of its colour there.
QRect Frame_On(const QImage& sheet, int y) {
  QRect frame;
  for (int row = y - 20; row <= y + 20; ++row)
    for (int x = 0; x < sheet.width(); ++x)
      if (sheet.rect().contains(x, row) && sheet.pixel(x, row) == kFrameColour)
        frame |= QRect(x, row, 1, 1);
  return frame;
}

// The keyboard's frame on a cell of the load table stands round the
// cell's whole outline, in every column: the first case's name typed and
// left with Tab frames its situation, and Tab goes on to V_Ed, M_Ed,x and
// M_Ed,y. Before, each frame was a box of 31 x 22 pixels at the cell's left
// edge, and only its first letters stood in it.
TEST_F(Window, TheKeyboardFrameIsTheOutlineOfTheCellItStandsOn) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(2);
  Dst_Get_Loads().rows[0].v_ed = 1350.0;
  Dst_Get_Loads().rows[0].m_ed_x = -1234.5;
  struct Shot {
    QString element;
    QImage sheet;
    QPoint click;
  };
  std::vector<Shot> shots;
  Then(When_Waiting(Click_Drawn("cell", 1, 1)));
  Then(Type_And("Wind", Qt::Key_Tab));
  Then([&] {
    QWidget* keys = Area_Keys();
    if (!keys) return false;
    for (int column = 2; column <= 5; ++column) {
      if (column > 2) QTest::keyClick(keys, Qt::Key_Tab);
      const QImage sheet = Grab_Top();
      shots.push_back({keys->property("element").toString(), sheet,
                       Seen("cell", 1, column) - Top_Sheet()->pos()});
    }
    Keep_Picture(shots.back().sheet, "load_sheet_keyboard_frame");
    return true;
  });
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_EXACT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  ASSERT_EQ(shots.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const Shot& s = shots[static_cast<std::size_t>(k)];
    SCOPED_TRACE(s.element.toStdString());
    EXPECT_EQ(s.element, QString("field %1").arg(k + 2));
    // The cell's outline where the frame stands two cells away.
    const QRect outline = Outline_On(shots[static_cast<std::size_t>((k + 2) % 4)].sheet, s.click);
    const QRect frame = Frame_On(s.sheet, s.click.y());
    ASSERT_FALSE(outline.isNull())
        << "no dotted outline above " << s.click.x() << "," << s.click.y();
    ASSERT_FALSE(frame.isNull()) << "no keyboard frame on the row";
    // Round the outline, a few pixels off it on either side.
    EXPECT_LT(frame.left(), outline.left()) << frame.left() << " for " << outline.left();
    EXPECT_GE(frame.left(), outline.left() - 5) << frame.left() << " for " << outline.left();
    EXPECT_GT(frame.right(), outline.right()) << frame.right() << " for " << outline.right();
    EXPECT_LE(frame.right(), outline.right() + 5) << frame.right() << " for " << outline.right();
    EXPECT_LT(frame.top(), outline.top());
  }
}

// The editor of a case's name opens within the name's cell, clear of the
// situation beside it, and a name longer than the cell shows scrolls in it
// and is kept whole. Before, the editor opened 50 characters wide over the
// situation and V_Ed.
TEST_F(Window, TheNameEditorOpensWithinItsCell) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(2);
  const char* const kLong = "Wind aus West mit Schnee auf dem Dach, Lastfall 17";
  QImage sheet;
  QPoint name, situation;
  QRect editor;
  Then(When_Waiting([&] {
    sheet = Grab_Top();
    name = Seen("cell", 1, 1) - Top_Sheet()->pos();
    situation = Seen("cell", 1, 2) - Top_Sheet()->pos();
    return true;
  }));
  Then(When_Waiting(Click_Drawn("cell", 1, 1)));
  Then([&] {
    QLineEdit* e = Open_Editor();
    if (!e) return false;
    editor = QRect(e->mapTo(Screen(), QPoint(0, 0)) - Top_Sheet()->pos(), e->size());
    e->selectAll();
    QTest::keyClicks(e, kLong);
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  });
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_CONSTANT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  const QRect cell = Outline_On(sheet, name), next = Outline_On(sheet, situation);
  ASSERT_FALSE(cell.isNull());
  ASSERT_FALSE(next.isNull());
  EXPECT_GE(editor.left(), cell.left() - 2) << editor.left() << " for " << cell.left();
  EXPECT_LE(editor.right(), cell.right() + 2) << editor.right() << " for " << cell.right();
  EXPECT_LT(editor.right(), next.left()) << editor.right() << " for " << next.left();
  EXPECT_STREQ(Row(0).name, kLong);
}

// Where the add line is seen now (screen pixels), at its area's scroll as it
// stands (no element scrolled into view for it); (-1, -1) when the area
// does not show it whole. *last_row_seen: the last row stands whole in view.
QPoint Add_Line_Seen(bool* last_row_seen) {
  const Tbe_Table* t = Tbe_Get_Table(Iva_Get_Tab_Table_Slot(0));
  const Sva_Area* a = t ? Sva_Get_Area(t->area) : nullptr;
  if (!a) return QPoint(-1, -1);
  int ox = 0, oy = 0, sx = 0, sy = 0;
  Sva_Get_Area_Origin(t->area, &ox, &oy);
  Sva_Inquire_Scroll(t->area, &sx, &sy);
  const int seen = a->y2 - a->y1;
  const int last_top = t->top_y + (t->row_count - 1) * t->row_height;
  *last_row_seen = last_top >= sy && last_top + t->row_height <= sy + seen;
  for (const Sva_Element* e = a->first_element; e; e = e->next)
    if (e->type == SVA_CLICK_REGION && e->target == &t->add_target) {
      if (e->y1 < sy || e->y2 > sy + seen) return QPoint(-1, -1);
      return QPoint(ox + (e->x1 + e->x2) / 2 - sx, oy + (e->y1 + e->y2) / 2 - sy);
    }
  return QPoint(-1, -1);
}

// "+neu" clicked where it is seen, four times, from one case: after each
// click the new row stands whole in view with "+neu" below it, so that the
// next click finds it, and the four clicks add four cases. Before, the third
// new row lay half under the table's lower edge and "+neu" out of view: the
// next click hit nothing.
TEST_F(Window, EachCaseAddedStandsInViewWithTheAddLineBelowIt) {
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Cases(1);
  std::vector<std::string> unseen;
  for (int k = 1; k <= 4; ++k)
    Then(When_Waiting([&unseen, k] {
      bool row_seen = false;
      const QPoint add = Add_Line_Seen(&row_seen);
      if (k > 1 && !row_seen) unseen.push_back("case " + std::to_string(k));
      if (add.x() < 0) {
        unseen.push_back("+neu before click " + std::to_string(k));
        return true;
      }
      Click_At(add - Top_Sheet()->pos());
      return true;
    }));
  Then(When_Waiting([&unseen] {
    bool row_seen = false;
    if (Add_Line_Seen(&row_seen).x() < 0) unseen.push_back("+neu after the last click");
    if (!row_seen) unseen.push_back("case 5");
    return true;
  }));
  Then(When_Waiting(Click("button:200")));
  ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_CONSTANT), 1);
  ASSERT_TRUE(Robot::Get().Done());
  EXPECT_TRUE(unseen.empty()) << "not in view: " << unseen.front();
  EXPECT_EQ(Dst_Get_Loads().count(), 5);
}

// The visible tip that names what was not taken, empty when none is up.
QString Tip_Shown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "qtooltip_label" && w->isVisible())
      if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return QString();
}

// The key "€" pressed on a widget, as a keyboard with the sign types it.
void Type_Euro(QWidget* w) {
  QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUtf8("€"), Qt::NoModifier);
}

// "Last€1" typed as a case's name, into its editor opened by a click and
// into its cell framed by the keys: "€" (code page 850 has no form for it)
// is refused at the key and named where it was typed; the name is "Last1",
// and the file saved holds it with no "?". Before, the cell and the file
// held "Last?1" without a word.
TEST_F(Window, ACharacterTheFileCannotHoldIsRefusedAndNamed) {
  for (const bool framed : {false, true}) {
    SCOPED_TRACE(framed ? "typed on the framed cell" : "typed into the editor");
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Cases(2);
    QString tip;
    if (framed) {
      // The first case's name left with Tab, then Backtab frames it again:
      // the keys typed there open its editor.
      Then(When_Waiting(Click_Drawn("cell", 1, 1)));
      Then(Type_And("x", Qt::Key_Tab));
      Then([] {
        QWidget* keys = Area_Keys();
        if (!keys) return false;
        QTest::keyClick(keys, Qt::Key_Backtab);
        EXPECT_EQ(keys->property("element").toString(), "field 1");
        Type_Euro(keys);
        return true;
      });
      Then([&tip] {
        QLineEdit* e = Open_Editor();
        if (!e) return false;
        tip = Tip_Shown();
        e->selectAll();
        QTest::keyClicks(e, "Last1");
        QTest::keyClick(e, Qt::Key_Return);
        return true;
      });
    } else {
      Then(When_Waiting(Click_Drawn("cell", 1, 1)));
      Then([&tip] {
        QLineEdit* e = Open_Editor();
        if (!e) return false;
        e->selectAll();
        QTest::keyClicks(e, "Last");
        Type_Euro(e);
        tip = Tip_Shown();
        QTest::keyClicks(e, "1");
        QTest::keyClick(e, Qt::Key_Return);
        return true;
      });
    }
    Then(When_Waiting(Click("button:200")));
    ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_CONSTANT), 1);
    ASSERT_TRUE(Robot::Get().Done());
    EXPECT_TRUE(tip.contains(QString::fromUtf8("„€“"))) << tip.toStdString();
    EXPECT_STREQ(Row(0).name, "Last1");
    Test_Temp_Dir dir;
    const std::string path = dir / "comp_01.INP";
    ASSERT_EQ(Dst_Save_Input_File(path.c_str(), &Dst_Get_Input(), &Dst_Get_Loads()), 0);
    const std::string file = Program_Read_File(path);
    EXPECT_NE(file.find("Last1"), std::string::npos);
    EXPECT_EQ(file.find("Last?"), std::string::npos);
  }
}

}  // namespace

namespace {

// Entries a number field cannot read, typed into the first case's V_Ed and
// taken with Return: each character that makes the text no number is
// refused at its key and named in a tip, as a text field names a character
// its file cannot hold; Return on a start of a number ("1e") names it whole
// and leaves the editor open (Escape leaves the value as it was). What the field takes reads back as it shows it.
// Before, the field dropped such an entry without a word.
TEST_F(Window, ANumberFieldNamesWhatItCannotRead) {
  struct Case {
    const char* typed;
    double v_ed;      // stored after ✓
    const char* tip;  // part of a tip shown
  } cases[] = {
      {"6€5", 65.0, "„€“ gehört zu keiner Zahl"},
      {"65€", 65.0, "„€“ gehört zu keiner Zahl"},
      {"7x5", 75.0, "„x“ gehört zu keiner Zahl"},
      {"abc", 400.0, "„c“ gehört zu keiner Zahl"},
      {"1e", 400.0, "„1e“ ist keine Zahl"},
      {"-", 400.0, "„-“ ist keine Zahl"},
      {"1,5e2", 150.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Cases(2);
    QString tip, shown;
    bool unfinished = false;
    Then(When_Waiting(Click_Drawn("cell", 1, 3)));
    Then([&] {
      QLineEdit* e = Open_Editor();
      if (!e) return false;
      QToolTip::hideText();
      e->selectAll();
      // The tips said on the way (a key hides the tip before it).
      for (const QChar k : QString::fromUtf8(c.typed)) {
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(k), Qt::NoModifier);
        tip += Tip_Shown();
      }
      shown = e->text();
      QTest::keyClick(e, Qt::Key_Return);
      tip += Tip_Shown();
      // The start of a number stays in the editor, which Escape leaves.
      if (Open_Editor() && Tip_Shown().contains(QString::fromUtf8("keine Zahl"))) {
        unfinished = true;
        QTest::keyClick(Open_Editor(), Qt::Key_Escape);
      }
      return true;
    });
    Then(When_Waiting(Click("button:200")));
    ASSERT_EQ(Dst_Edit_Loads(DST_PARAM_BETA_CONSTANT), 1);
    ASSERT_TRUE(Robot::Get().Done());
    EXPECT_DOUBLE_EQ(Row(0).v_ed, c.v_ed) << shown.toStdString();
    EXPECT_EQ(unfinished, std::string(c.tip).find("keine Zahl") != std::string::npos);
    if (*c.tip)
      EXPECT_TRUE(tip.contains(QString::fromUtf8(c.tip))) << tip.toStdString();
    else
      EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
  }
}

}  // namespace

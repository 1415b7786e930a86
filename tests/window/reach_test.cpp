// Reaching the values of the sheets as a person does: clicks where a control
// is seen (the window system hands a click to the widget shown at its
// point), the wheel, scroll bars and the keyboard; after each action the
// test reads which stored value changed.
#include <QAbstractScrollArea>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "base/text.h"
#include "dialog/element_locator.h"
#include "dialog/field_widgets.h"
#include "frame/geometry_sheet.h"
#include "frame/input_file.h"
#include "frame/calc_records.h"
#include "frame/load_sheet.h"
#include "frame/main_menu.h"
#include "frame/param_sheet.h"
#include "dialog/dialog_runner.h"
#include "dialog/nad_set_editor.h"
#include "nad/param_set.h"
#include "oli/bar_position.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/oli_layout.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "robot.h"

namespace {

QString Title_Of_Top() {
  QWidget* sheet = Top_Sheet();
  return sheet ? sheet->property("title").toString() : QString("-");
}

// The values of the geometry sheet a control can change, stored as the
// sheet stores them (m).
struct Stored {
  std::map<std::string, double> values;
  static Stored Now() {
    Dst_Geometry_Record g = Dst_Get_Geometry();
    Dst_Store_Geometry_Sheet(0, &g);
    Stored s;
    s.values = {{"b", g.b},
                {"h", g.h},
                {"edge_x", g.edge_x},
                {"edge_y", g.edge_y},
                {"haunch_length_x", g.haunch_length_x},
                {"haunch_length_y", g.haunch_length_y},
                {"haunch_value", g.haunch_value},
                {"thickness", g.thickness},
                {"depth", g.depth},
                {"span_x", g.span_x},
                {"span_y", g.span_y},
                {"opening_count", g.opening_count},
                {"position", g.position},
                {"column_kind", g.column_kind}};
    return s;
  }
  // The names of the values that differ from another state.
  std::vector<std::string> Changed(const Stored& before) const {
    std::vector<std::string> names;
    for (const auto& [name, v] : values)
      if (before.values.at(name) != v) names.push_back(name);
    return names;
  }
};

// Each value control of the geometry sheet: its register (tab from 0), the
// label it carries (its tool tip) and the stored value that label names; a
// haunch length sets the one length of x and y, so the other follows.
struct Value_Control {
  QString widget;
  int tab;
  const char* label;
  const char* value;
  const char* also = nullptr;
};
const Value_Control kValueControls[] = {
    {"button:7", 0, "Stützenbreite\n(y-Richtung)", "h"},
    {"button:8", 0, "Verstärkung \n(y-Richtung)", "haunch_length_y", "haunch_length_x"},
    {"button:9", 0, "Randabstand\n(y-Richtung)", "edge_y"},
    {"button:10", 0, "Randabstand\n(x-Richtung)", "edge_x"},
    {"button:11", 0, "Verstärkung \n(x-Richtung)", "haunch_length_x", "haunch_length_y"},
    {"button:12", 0, "Stützenbreite\n(x-Richtung)", "b"},
    {"float:1", 0, "", "span_x"},
    {"float:2", 0, "", "span_y"},
    {"button:24", 1, "Plattendicke", "thickness"},
    {"button:25", 1, "mittl. statische\nNutzhöhe", "depth"},
    {"button:26", 1, "Höhe der Verstärkung", "haunch_value"},
    {"button:27", 1, "Randabstand\n(x-Richtung)", "edge_x"},
    {"button:28", 1, "Verstärkung \n(x-Richtung)", "haunch_length_x", "haunch_length_y"},
    {"button:29", 1, "Stützenbreite\n(x-Richtung)", "b"},
    {"button:41", 2, "mittl. statische\nNutzhöhe", "depth"},
    {"button:43", 2, "Höhe der Verstärkung", "haunch_value"},
    {"button:44", 2, "Randabstand\n(y-Richtung)", "edge_y"},
    {"button:45", 2, "Verstärkung \n(y-Richtung)", "haunch_length_y", "haunch_length_x"},
    {"button:46", 2, "Stützenbreite\n(y-Richtung)", "h"},
    {"float:3", 3, "", "opening_count"},
};

// On every register each value control shown edits the value its label
// names, wherever on the control it is clicked, and the controls of the
// registers not shown take no click: where one lies, the click reaches the
// control shown there or nothing.
TEST_F(Window, GeometryValueControlsEditTheValueTheirLabelNames) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  auto state = std::make_shared<Stored>();
  auto typed = std::make_shared<double>(20.0);
  for (int tab = 0; tab < 4; ++tab) {
    Then(Click(QString("tab:%1").arg(tab)));
    Then([tab, state] {
      auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
      if (!t || !t->isChecked()) return false;
      QWidget* sheet = Top_Sheet();
      for (const Value_Control& c : kValueControls) {
        QWidget* w = sheet->findChild<QWidget*>(c.widget);
        EXPECT_TRUE(w) << c.widget.toStdString();
        if (!w) continue;
        EXPECT_EQ(w->isVisible() && w->isEnabled(), c.tab == tab)
            << c.widget.toStdString() << " on register " << tab;
        if (c.tab == tab && c.label[0]) {
          EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.label));
        }
      }
      *state = Stored::Now();
      return true;
    });
    for (const Value_Control& c : kValueControls) {
      if (c.tab != tab) continue;
      // The centre and four points towards the corners of the control.
      for (QPoint offset : {QPoint(0, 0), QPoint(-6, -6), QPoint(6, -6), QPoint(-6, 6),
                            QPoint(6, 6)}) {
        const bool field = c.widget.startsWith("float");
        if (field && offset != QPoint(0, 0)) continue;  // one click into a number field
        Then([c, offset, field, typed] {
          auto* w = In_Top(c.widget);
          if (!w || Title_Of_Top() != "GEOMETRIE") return false;
          const QPoint at = w->geometry().center() + offset;
          EXPECT_EQ(Top_Sheet()->childAt(at), w)
              << "another control lies over " << c.widget.toStdString();
          *typed += 1.0;
          Click_At(at);
          if (field) {
            auto* e = qobject_cast<QLineEdit*>(w);
            e->selectAll();
            const bool count = c.value == std::string("opening_count");
            QTest::keyClicks(e, count ? QString("2") : QString::number(*typed));
            QTest::keyClick(e, Qt::Key_Return);
          }
          return true;
        });
        if (!field)
          Then([typed] {
            // The one-value editor over the picture.
            auto* e = In_Top<QLineEdit>("float:1");
            if (!e || Title_Of_Top() != "") return false;
            e->selectAll();
            QTest::keyClicks(e, QString::number(*typed));
            QTest::keyClick(e, Qt::Key_Return);
            return true;
          });
        Then([c, state, typed, offset] {
          if (Title_Of_Top() != "GEOMETRIE" || Plat_Open_Sheet_Count() != 1) return false;
          const Stored now = Stored::Now();
          const std::vector<std::string> changed = now.Changed(*state);
          std::vector<std::string> expected_names{c.value};
          if (c.also) expected_names.push_back(c.also);
          std::sort(expected_names.begin(), expected_names.end());
          EXPECT_EQ(changed, expected_names)
              << c.widget.toStdString() << " clicked at " << offset.x() << "," << offset.y();
          const double expected = c.value == std::string("span_x") || c.value == std::string("span_y")
                                      ? *typed
                                  : c.value == std::string("opening_count") ? 2.0
                                                                            : *typed / 100.0;
          EXPECT_NEAR(now.values.at(c.value), expected, 1e-12) << c.widget.toStdString();
          if (c.also) {
            EXPECT_NEAR(now.values.at(c.also), expected, 1e-12) << c.widget.toStdString();
          }
          *state = now;
          return true;
        });
      }
    }
    // Where a control of another register lies, nothing of that register reacts.
    for (const Value_Control& c : kValueControls) {
      if (c.tab == tab) continue;
      Then([c, state] {
        QWidget* sheet = Top_Sheet();
        if (!sheet || Title_Of_Top() != "GEOMETRIE") return false;
        QWidget* hidden = sheet->findChild<QWidget*>(c.widget);
        const QPoint at = hidden->geometry().center();
        QWidget* seen = sheet->childAt(at);
        EXPECT_NE(seen, hidden) << c.widget.toStdString();
        if (seen) return true;  // a control of this register, tried above
        Click_At(at);
        return true;
      });
      Then(Pause(30));
      Then([c, state] {
        EXPECT_EQ(Plat_Open_Sheet_Count(), 1) << c.widget.toStdString();
        EXPECT_TRUE(Stored::Now().Changed(*state).empty()) << c.widget.toStdString();
        return true;
      });
    }
  }
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
}

// The text last drawn at a point of the top sheet (its value labels).
std::string Drawn_At(QPoint in_sheet) {
  const QPoint at = Top_Sheet()->pos() + in_sheet;
  std::string text;
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == "Text" && op.a == at.x() && op.b == at.y()) text = op.text;
  return text;
}

// The input file keeps one haunch length, which the calculation takes in x
// and in y. On the long haunch (l_H = 80 cm) l_H,x is clicked where it is
// seen and set to 63.7 cm: l_H,y shows 63.7 at once, the sheet says that the
// one length holds for both, and after saving and reopening the file both
// show 63.7 and the edge distance a_y is the one shown before.
TEST_F(Window, OneHaunchLengthIsShownSavedAndReopened) {
  Test_Temp_Dir dir;
  const auto load = [](const std::string& path) {
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0);
    std::fclose(f);
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                              &Dst_Get_Loads());
  };
  load(std::string(TORVA_SOURCE_ROOT) + "/examples/long_haunch_01.INP");
  ASSERT_DOUBLE_EQ(Dst_Get_Input().haunch_length, 0.8);
  // The values of the top view, left of them the pen that edits them.
  const QPoint haunch_x(130, 70 + 312), haunch_y(350, 70 + 138), edge_y(350, 70 + 176);
  auto shown = std::make_shared<std::map<std::string, std::string>>();
  const auto read = [shown, haunch_x, haunch_y, edge_y](const char* when) {
    return [shown, haunch_x, haunch_y, edge_y, when] {
      if (Title_Of_Top() != "GEOMETRIE" || !In_Top("button:11")) return false;
      (*shown)[std::string(when) + " l_H,x"] = Drawn_At(haunch_x);
      (*shown)[std::string(when) + " l_H,y"] = Drawn_At(haunch_y);
      (*shown)[std::string(when) + " a_y"] = Drawn_At(edge_y);
      (*shown)[std::string(when) + " note"] = SheetTest::Drawn("Eine Länge der Verstärkung"_cp)
                                                  ? "yes" : "no";
      return true;
    };
  };
  Then(Click("tab:0"));
  Then(read("before"));
  Then([] {
    QWidget* b = In_Top("button:11");
    if (!b || Title_Of_Top() != "GEOMETRIE") return false;
    EXPECT_EQ(b->toolTip(), QString::fromUtf8("Verstärkung \n(x-Richtung)"));
    Click_At(b->geometry().center());
    return true;
  });
  Then(Type_Into_Value_Editor("63.7"));
  Then(read("edited"));
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  ASSERT_EQ(Dst_Geometry_Sheet(0, &Dst_Get_Geometry()), 1);
  EXPECT_EQ((*shown)["before l_H,x"], " 80.0");
  EXPECT_EQ((*shown)["before l_H,y"], " 80.0");
  EXPECT_EQ((*shown)["edited l_H,x"], " 63.7");
  EXPECT_EQ((*shown)["edited l_H,y"], " 63.7");
  EXPECT_EQ((*shown)["edited a_y"], (*shown)["before a_y"]);
  EXPECT_EQ((*shown)["before note"], "yes");

  // Saved as the main menu saves, then opened again.
  Dst_Convert_Geometry_To_Input(&Dst_Get_Input(), &Dst_Get_Geometry(), &Dst_Get_Params());
  ASSERT_EQ(Dst_Save_Input_File((dir / "comp_01.INP").c_str(), &Dst_Get_Input(),
                                &Dst_Get_Loads()), 0);
  load(dir / "comp_01.INP");
  EXPECT_NEAR(Dst_Get_Input().haunch_length, 0.637, 1e-12);
  EXPECT_NEAR(Dst_Get_Geometry().haunch_length_x, 0.637, 1e-12);
  EXPECT_NEAR(Dst_Get_Geometry().haunch_length_y, 0.637, 1e-12);
  Plat_Clear_Draw_Log();
  Then(read("reopened"));
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &Dst_Get_Geometry()), 0);
  EXPECT_EQ((*shown)["reopened l_H,x"], " 63.7");
  EXPECT_EQ((*shown)["reopened l_H,y"], " 63.7");
  EXPECT_EQ((*shown)["reopened a_y"], (*shown)["before a_y"]);
}

// Whether the top sheet waits for the user (the program is not busy with
// the last action).
bool Waiting() {
  QWidget* sheet = Top_Sheet();
  return sheet && sheet->property("waiting").toBool() && In_Top("button:200");
}

// The scrollable area of the top sheet: its control and the listed
// element named as the locator names it ("field 7").
const Plat_Control* Area_Of_Top() {
  const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(Plat_Current_Sheet());
  if (r)
    for (const Plat_Control& c : r->controls)
      if (c.kind == Plat_Control_Kind::Scroll_Area && c.active == 1) return &c;
  return nullptr;
}

bool Find_Element(const QString& name, Plat_Listed_Element* out) {
  for (const Plat_Listed_Element& l : Plat_List_Elements())
    if (QString("%1 %2").arg(l.what).arg(l.n) == name) {
      *out = l;
      return true;
    }
  return false;
}

// Where the element is seen on the screen now, and whether it is seen whole.
QRect Seen(const Plat_Listed_Element& l, const Plat_Control& a) {
  return QRect(QPoint(a.x1 + l.x1 - a.scroll_x, a.y1 + l.y1 - a.scroll_y),
               QPoint(a.x1 + l.x2 - a.scroll_x, a.y1 + l.y2 - a.scroll_y));
}
bool In_View(const QRect& r, const Plat_Control& a) {
  return QRect(QPoint(a.x1, a.y1), QPoint(a.x2, a.y2)).contains(r);
}

void Wheel(QWidget* w, QPoint at, int notches) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// A step that turns the wheel over the area until the element is seen,
// then clicks it where it is seen.
std::function<bool()> Wheel_To_And_Click(const QString& name) {
  return [name] {
    const Plat_Control* a = Area_Of_Top();
    Plat_Listed_Element l;
    if (!a || !Waiting() || !Find_Element(name, &l)) return false;
    QWidget* sheet = Top_Sheet();
    const QRect r = Seen(l, *a);
    if (!In_View(r, *a)) {
      const QPoint middle = QRect(QPoint(a->x1, a->y1), QPoint(a->x2, a->y2)).center();
      Wheel(sheet, middle - sheet->pos(), r.top() > a->y2 ? 1 : -1);
      return false;
    }
    Click_At(r.center() - sheet->pos());
    return true;
  };
}

int Edit_Parameters() {
  Dst_Geometry_Record& g = Dst_Get_Geometry();
  return Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth);
}

// The parameter sheet is taller than the screen leaves it: its lower groups
// are reached with the scroll bar and the wheel, and set with the mouse.
TEST_F(Window, ParameterSheetGroupsBelowTheFoldAreReachedWithTheMouse) {
  const int min_reinforcement = Dst_Get_Params().min_reinforcement;
  const int collapse = Dst_Get_Input().progressive_collapse;
  QImage scrolled;
  Then([&] {
    const Plat_Control* a = Area_Of_Top();
    if (!a || !Waiting()) return false;
    auto* bar = In_Top<QScrollBar>(QString("slider:%1").arg(a->handle));
    EXPECT_TRUE(bar);
    if (!bar) return true;
    EXPECT_EQ(bar->maximum(), a->content_height - (a->y2 - a->y1));
    // The sheet opens where it was left: pressed above its handle, the bar
    // goes back to the top, where the minimum-reinforcement boxes lie
    // below the visible part.
    for (int i = 0; i < 10 && bar->value() > 0; ++i)
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, 20));
    EXPECT_EQ(Area_Of_Top()->scroll_y, 0);
    Plat_Listed_Element last;
    EXPECT_TRUE(Find_Element("check 15", &last));
    EXPECT_FALSE(In_View(Seen(last, *a), *a));
    // Pressed below its handle, the bar moves a page at a time to the end.
    for (int i = 0; i < 10 && bar->value() < bar->maximum(); ++i)
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 20));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(Area_Of_Top()->scroll_y, bar->maximum());
    EXPECT_TRUE(In_View(Seen(last, *Area_Of_Top()), *Area_Of_Top()));
    scrolled = Grab_Top();
    // The wheel over the area takes it back up.
    QWidget* sheet = Top_Sheet();
    const QPoint middle = QRect(QPoint(a->x1, a->y1), QPoint(a->x2, a->y2)).center();
    Wheel(sheet, middle - sheet->pos(), -1);
    EXPECT_LT(Area_Of_Top()->scroll_y, bar->maximum());
    EXPECT_EQ(bar->value(), Area_Of_Top()->scroll_y);
    return true;
  });
  Then(Wheel_To_And_Click("field 7"));  // s_w: 0.6 d
  Then(Type_Short("0.6"));
  Then(Wheel_To_And_Click("check 13"));  // load also through the shear regions
  Then(Wheel_To_And_Click("field 8"));   // its share
  Then(Type_Short("0.4"));
  Then(Wheel_To_And_Click("check 17"));  // both minimum-reinforcement switches
  Then(Wheel_To_And_Click("check 18"));
  Then(Click("button:200"));
  EXPECT_EQ(Edit_Parameters(), 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Input().row_spacing_factor, 0.6);
  EXPECT_DOUBLE_EQ(Dst_Get_Params().shear_region_share, 0.4);
  EXPECT_EQ(Dst_Get_Params().min_reinforcement, 1 - min_reinforcement);
  EXPECT_EQ(Dst_Get_Input().progressive_collapse, 1 - collapse);
  Keep_Picture(scrolled, "parameters_scrolled");
}

// An open choice list is seen whole: no scroll bar of the page lies over
// it, and the wheel turned over it moves the list, not the page under it.
// Escape closes it and the choice stays. The list of bar diameters is opened
// just above the page's lower scroll bar, so that it opens downwards over it.
TEST_F(Window, OpenChoiceListIsSeenWholeAndKeepsTheWheel) {
  const int diameter = Dst_Get_Params().bar_index;
  auto popup = std::make_shared<QRect>();
  auto page = std::make_shared<int>(-1);
  auto which = std::make_shared<QString>();
  auto area_bottom = std::make_shared<int>(0);
  // The diameters: the field that is a choice of BEW_DIAMETER_COUNT entries.
  Then([which] {
    if (!Area_Of_Top() || !Waiting()) return false;
    for (int n = 1; n < 40 && which->isEmpty(); ++n) {
      Plat_Located_Element at;
      if (Sva_Locate_Element("field", n, 0, &at) && at.follow == 2 &&
          at.count == BEW_DIAMETER_COUNT)
        *which = QString("field %1").arg(n);
    }
    EXPECT_FALSE(which->isEmpty());
    return true;
  });
  // The page's vertical bar moved so that the list's field stands 100
  // pixels above the area's lower edge.
  Then([which] {
    const Plat_Control* a = Area_Of_Top();
    Plat_Listed_Element l;
    if (!a || !Waiting() || !Find_Element(*which, &l)) return false;
    for (QScrollBar* bar : Top_Sheet()->findChildren<QScrollBar*>())
      if (bar->isVisible() && bar->orientation() == Qt::Vertical)
        bar->setValue(std::max(0, l.y1 - (a->y2 - a->y1) + 100));
    return true;
  });
  Then([which, page, area_bottom] {
    const Plat_Control* a = Area_Of_Top();
    Plat_Listed_Element l;
    if (!a || !Waiting() || !Find_Element(*which, &l)) return false;
    const QRect seen = Seen(l, *a);
    if (std::abs(a->y2 - seen.top() - 100) > 30) return false;
    *page = a->scroll_y;
    *area_bottom = a->y2;
    Click_At(seen.center() - Top_Sheet()->pos());
    return true;
  });
  Then([popup] {
    const int* m = Plat_Gui().mouse_limits;
    const QRect limits(QPoint(m[0], m[1]), QPoint(m[2], m[3]));
    // Open: the mouse is held inside the list (no limits set yet are all 0).
    if (m[2] <= m[0] || m[3] <= m[1] || limits.width() >= NPIXEL_X) return false;
    *popup = limits;
    QWidget* screen = Screen();
    Keep_Picture(screen->grab(Top_Sheet()->geometry()).toImage(), "open_list");
    for (QScrollBar* bar : screen->findChildren<QScrollBar*>()) {
      if (!bar->isVisible()) continue;
      EXPECT_FALSE(QRect(bar->mapTo(screen, QPoint(0, 0)), bar->size()).intersects(limits))
          << "a scroll bar over the open list";
    }
    Wheel(Top_Sheet(), limits.center() - Top_Sheet()->pos(), 1);
    Wheel(Top_Sheet(), limits.center() - Top_Sheet()->pos(), 1);
    return true;
  });
  Then(Pause(30));
  Then([page] {
    EXPECT_EQ(Area_Of_Top()->scroll_y, *page) << "the page moved under the open list";
    QTest::keyClick(Screen(), Qt::Key_Escape);
    return true;
  });
  Then([] {
    const int* m = Plat_Gui().mouse_limits;
    if (m[2] - m[0] + 1 < NPIXEL_X || !Waiting()) return false;
    // Closed: the page's bars are back.
    int bars = 0;
    for (QScrollBar* bar : Top_Sheet()->findChildren<QScrollBar*>()) bars += bar->isVisible();
    EXPECT_EQ(bars, 2);
    return true;
  });
  Then(Click("button:200"));
  EXPECT_EQ(Edit_Parameters(), 1);
  EXPECT_FALSE(popup->isEmpty());
  // The list opened downwards, across the place of the lower bar.
  EXPECT_GT(popup->bottom(), *area_bottom);
  EXPECT_EQ(Dst_Get_Params().bar_index, diameter);
}

// The same with the keyboard alone: Tab brings the focus into the area, the
// arrow keys walk through every element in the order seen, each one scrolled
// into view, and Space or Enter uses the one reached.
TEST_F(Window, ParameterSheetIsWorkedWithTheKeyboardAlone) {
  const int min_reinforcement = Dst_Get_Params().min_reinforcement;
  const int collapse = Dst_Get_Input().progressive_collapse;
  auto keys = [] {
    const Plat_Control* a = Area_Of_Top();
    return a ? Top_Sheet()->findChild<QWidget*>(QString("area:%1").arg(a->handle)) : nullptr;
  };
  auto reached = [keys] { return keys()->property("element").toString(); };
  // The widget with the keyboard focus in the window (also while another
  // window of the test run is the active one).
  auto focused = [keys] { return keys() && Top_Sheet()->window()->focusWidget() == keys(); };
  // Tab from the sheet's first widget until the area has the focus.
  Then([keys, focused] {
    if (!Waiting() || !keys()) return false;
    Top_Sheet()->activateWindow();
    QWidget* focus = Top_Sheet()->findChild<QPushButton*>();
    focus->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20 && !focused(); ++i) {
      QTest::keyClick(focus, Qt::Key_Tab);
      focus = Top_Sheet()->window()->focusWidget();
    }
    EXPECT_TRUE(focused());
    return true;
  });
  // Every listed element is reached, each in view when reached.
  Then([keys, reached] {
    std::set<QString> all, seen;
    for (const Plat_Listed_Element& l : Plat_List_Elements())
      all.insert(QString("%1 %2").arg(l.what).arg(l.n));
    for (std::size_t i = 0; i < all.size() + 2; ++i) {
      const QString name = reached();
      Plat_Listed_Element l;
      if (Find_Element(name, &l)) {
        seen.insert(name);
        EXPECT_TRUE(In_View(Seen(l, *Area_Of_Top()), *Area_Of_Top())) << name.toStdString();
      }
      QTest::keyClick(keys(), Qt::Key_Down);
    }
    EXPECT_EQ(seen, all);
    return true;
  });
  // Walks to an element with the arrow keys (up to the first one, then
  // down) and uses it with the key.
  const auto use = [keys, reached, focused](const char* name, Qt::Key key) {
    return [keys, reached, focused, name, key] {
      if (!Waiting() || !focused()) return false;
      const QString target = QString::fromUtf8(name);
      for (int i = 0; i < 60 && reached() != target; ++i) QTest::keyClick(keys(), Qt::Key_Up);
      for (int i = 0; i < 60 && reached() != target; ++i) QTest::keyClick(keys(), Qt::Key_Down);
      EXPECT_EQ(reached(), target);
      QTest::keyClick(keys(), key);
      return true;
    };
  };
  Then(use("field 7", Qt::Key_Return));
  Then(Type_Short("0.7"));
  Then(use("check 13", Qt::Key_Space));
  Then(use("field 8", Qt::Key_Return));
  Then(Type_Short("0.3"));
  Then(use("check 17", Qt::Key_Space));  // the focus came back after each use
  Then(use("check 18", Qt::Key_Space));
  Then(Click("button:200"));
  EXPECT_EQ(Edit_Parameters(), 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Input().row_spacing_factor, 0.7);
  EXPECT_DOUBLE_EQ(Dst_Get_Params().shear_region_share, 0.3);
  EXPECT_EQ(Dst_Get_Params().min_reinforcement, 1 - min_reinforcement);
  EXPECT_EQ(Dst_Get_Input().progressive_collapse, 1 - collapse);
}

// The characters a drawn text shows on the screen (the report font's signs
// where code page 850 has its frame pieces).
QString Shown_Text(const std::string& bytes) {
  std::string utf8;
  for (unsigned char byte : bytes) utf8 += Oli_View_Glyph(byte);
  return QString::fromStdString(utf8);
}

// In every state the parameter sheet shows (both norms, each β method, bars
// or stirrups, the shear-region lines), each text drawn in its area ends
// within the area's visible width, measured as the window draws it, and no
// text shows a frame piece where a letter was meant (a text not in the
// screen's code page).
TEST_F(Window, ParameterSheetTextsFitTheAreaAndShowNoFramePieces) {
  struct State {
    int norm, beta, bent_up;
    double share;
    int strut_auto;
  };
  const State states[] = {
      {DST_NORM_EC2, DST_PARAM_BETA_EXACT, 0, 0.0, 1},
      {DST_NORM_EC2, DST_PARAM_BETA_CONSTANT, 1, 0.5, 0},
      {DST_NORM_DIN1045, DST_PARAM_BETA_EXACT, 0, 0.5, 1},
      {DST_NORM_DIN1045, DST_PARAM_BETA_USER, 1, 0.0, 1},
  };
  std::set<std::string> all_texts;
  for (const State& st : states) {
    Dst_Set_Norm_Choice(st.norm);
    Dst_Param_Record& p = Dst_Get_Params();
    p.beta_mode = st.beta;
    p.bent_up_bars = st.bent_up;
    p.bar_angle = 45.0;  // within the bent-up bars' 45° to 60°
    p.shear_region_share = st.share;
    p.strut_angle_auto = st.strut_auto;
    Then([&all_texts] {
      const Plat_Control* a = Area_Of_Top();
      if (!a || !Waiting()) return false;
      auto* bar = In_Top<QScrollBar>(QString("slider:%1").arg(a->handle));
      EXPECT_TRUE(bar);
      if (!bar) return true;
      // Page by page from the top, the texts drawn in view.
      for (int at = 0;; at = std::min(at + bar->pageStep(), bar->maximum())) {
        Plat_Clear_Draw_Log();
        bar->setValue(at);
        QCoreApplication::processEvents();
        a = Area_Of_Top();
        for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
          if (op.op != "Text" || op.b < a->y1 || op.b > a->y2 + 12 || op.a < a->x1 - 8 ||
              op.a > a->x2 || op.text.find_first_not_of(' ') == std::string::npos)
            continue;
          all_texts.insert(op.text);
          const int right = op.a + Get_Text_Pixel_Width_Font(op.text.c_str(), op.font);
          EXPECT_LE(right, a->x2) << Shown_Text(op.text).toStdString();
          for (QChar c : Shown_Text(op.text))
            EXPECT_FALSE(c.unicode() >= 0x2500 && c.unicode() <= 0x259F)
                << Shown_Text(op.text).toStdString();
        }
        if (at == bar->maximum()) break;
      }
      // Nothing to scroll sideways: the horizontal bar rests.
      auto* across = In_Top<QScrollBar>(QString("hslider:%1").arg(a->handle));
      EXPECT_TRUE(!across || across->maximum() == 0) << "content " << a->content_width << " of " << a->x2 - a->x1;
      Click("button:100")();
      return true;
    });
    EXPECT_EQ(Edit_Parameters(), 0);
  }
  // The texts that hang on a state were seen, the minimum-reinforcement
  // switches with their umlauts.
  for (const char* text : {"(aus plastischer Spannungsverteilung)", " (entsprechend Bild 6.21)",
                           "(nach DAfStb-Heft 525)", "aufgebogene Längsbewehrung",
                           "Mindestlängsbewehrung zur Vermeidung eines fortschreitenden Versagens",
                           "Mindestlängsbewehrung für Querkrafttragfähigkeit ermitteln"})
    EXPECT_TRUE(all_texts.count(cp850::From_Utf8(text))) << text;
}

// A switch placed right of what its area shows.
int far_switch = 0;
void Wide_Content(int, int) {
  static int on = 1;
  Iva_Add_Label(20, 20, "links", &on);
  Iva_Add_Check_Box(600, 20, "ganz rechts", &far_switch, &on);
}

// An area whose content is wider than the area scrolls sideways: the switch
// beyond its right edge is brought into view with the horizontal bar and
// clicked where it is then seen; from the keyboard, Home on the bar takes it
// back, and Tab into the area reaches the switch, scrolls it into view, and
// Space turns it again.
TEST_F(Window, AreaWiderThanItsSheetScrollsSidewaysByMouseAndKeys) {
  far_switch = 0;
  Iva_Dialog_Record record;
  Iva_Init_Dialog_Record(&record);
  std::snprintf(record.title, sizeof record.title, "%s", "Breit");
  record.maximum_width = 300;
  record.maximum_height = 150;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.vertical_slider = tab.horizontal_slider = 1;
  tab.content_callback = Wide_Content;
  const auto across = [] {
    const Plat_Control* a = Area_Of_Top();
    return a ? In_Top<QScrollBar>(QString("hslider:%1").arg(a->handle)) : nullptr;
  };
  const auto seen = [] {
    Plat_Listed_Element l;
    return Find_Element("check 1", &l) && In_View(Seen(l, *Area_Of_Top()), *Area_Of_Top());
  };
  Then([across, seen] {
    const Plat_Control* a = Area_Of_Top();
    if (!a || !Waiting()) return false;
    QScrollBar* bar = across();
    EXPECT_TRUE(bar);
    if (!bar) return true;
    EXPECT_FALSE(seen());
    EXPECT_EQ(bar->maximum(), a->content_width - (a->x2 - a->x1));
    // Pressed right of its handle, the bar moves a page at a time to the end.
    for (int i = 0; i < 10 && bar->value() < bar->maximum(); ++i)
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 20, 8));
    EXPECT_EQ(Area_Of_Top()->scroll_x, bar->maximum());
    EXPECT_TRUE(seen());
    Plat_Listed_Element l;
    Find_Element("check 1", &l);
    Click_At(Seen(l, *Area_Of_Top()).center() - Top_Sheet()->pos());
    return true;
  });
  Then([across, seen] {
    if (!Waiting() || !across()) return false;
    EXPECT_EQ(far_switch, 1);
    QScrollBar* bar = across();
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(Area_Of_Top()->scroll_x, 0);
    EXPECT_FALSE(seen());
    QWidget* keys = Top_Sheet()->findChild<QWidget*>(QString("area:%1").arg(Area_Of_Top()->handle));
    QWidget* focus = bar;
    for (int i = 0; i < 20 && focus != keys; ++i) {
      QTest::keyClick(focus, Qt::Key_Tab);
      focus = Top_Sheet()->window()->focusWidget();
    }
    EXPECT_EQ(focus, keys);
    EXPECT_EQ(keys->property("element").toString(), "check 1");
    EXPECT_TRUE(seen());
    QTest::keyClick(keys, Qt::Key_Space);
    return true;
  });
  Then([] {
    if (!Waiting()) return false;
    EXPECT_EQ(far_switch, 0);
    Click("button:200")();
    return true;
  });
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, &tab), 1);
  EXPECT_EQ(far_switch, 0);
}

// The mark square of an option or switch as the top sheet shows it (the
// 13 pixels left of and above its text's base line).
QImage Mark_Of(const QString& name) {
  const Plat_Control* a = Area_Of_Top();
  Plat_Listed_Element l;
  if (!a || !Find_Element(name, &l)) return QImage();
  return Grab_Top().copy(QRect(Seen(l, *a).topLeft() - Top_Sheet()->pos(), QSize(13, 13)));
}

// The pixels of a picture that differ from the colour of the area's ground.
int Marked_Pixels(const QImage& image, QRgb ground) {
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != ground;
  return drawn;
}

// Each option and switch of the parameter sheet shows its mark, and a click
// changes what the marks show: the switch "Iteration des krit. Rundschnitts"
// loses its tick, the option "konst. Faktor" takes the dot that "genaueres
// Verfahren" had, and an option set looks as the one set before did.
TEST_F(Window, ParameterSheetMarksShowWhichOptionsAndSwitchesAreOn) {
  const char* kSwitch = "check 3";   // Iteration des krit. Rundschnitts (on)
  const char* kConstant = "check 6";  // konst. Faktor (off)
  const char* kExact = "check 7";     // genaueres Verfahren (on)
  std::map<std::string, QImage> before, after;
  QImage sheet;
  QRgb ground = 0;
  Then([&] {
    const Plat_Control* a = Area_Of_Top();
    if (!a || !Waiting()) return false;
    if (a->scroll_y > 0) {  // the sheet opens where it was left: up to its top
      const QPoint middle = QRect(QPoint(a->x1, a->y1), QPoint(a->x2, a->y2)).center();
      Wheel(Top_Sheet(), middle - Top_Sheet()->pos(), -1);
      return false;
    }
    // The ground is the commonest colour of the area.
    const QImage area = Grab_Top().copy(
        QRect(QPoint(a->x1, a->y1), QPoint(a->x2, a->y2)).translated(-Top_Sheet()->pos()));
    std::map<QRgb, int> seen;
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) ++seen[area.pixel(x, y)];
    ground = std::max_element(seen.begin(), seen.end(), [](const auto& x, const auto& y) {
               return x.second < y.second;
             })->first;
    for (const Plat_Listed_Element& l : Plat_List_Elements()) {
      const QString name = QString("%1 %2").arg(l.what).arg(l.n);
      if (QString(l.what) != "check" || !In_View(Seen(l, *a), *a)) continue;
      before[name.toStdString()] = Mark_Of(name);
      EXPECT_GE(Marked_Pixels(before[name.toStdString()], ground), 25) << name.toStdString();
    }
    return true;
  });
  Then(Wheel_To_And_Click(kSwitch));
  Then(Wheel_To_And_Click(kConstant));
  Then([&] {
    if (!Waiting()) return false;
    for (const char* name : {kSwitch, kConstant, kExact}) after[name] = Mark_Of(name);
    sheet = Grab_Top();
    QTest::keyClick(Screen(), Qt::Key_Escape);
    return true;
  });
  EXPECT_EQ(Edit_Parameters(), 0);
  ASSERT_EQ(before.count(kSwitch) + before.count(kConstant) + before.count(kExact), 3u);
  ASSERT_EQ(after.size(), 3u);
  // A switch turned off keeps its box; options differ by their dot.
  EXPECT_LT(Marked_Pixels(after[kSwitch], ground), Marked_Pixels(before[kSwitch], ground));
  EXPECT_GE(Marked_Pixels(after[kSwitch], ground), 25);
  EXPECT_GT(Marked_Pixels(after[kConstant], ground), Marked_Pixels(before[kConstant], ground));
  EXPECT_LT(Marked_Pixels(after[kExact], ground), Marked_Pixels(before[kExact], ground));
  EXPECT_TRUE(after[kConstant] == before[kExact]);
  EXPECT_TRUE(after[kExact] == before[kConstant]);
  Keep_Picture(sheet, "parameter_marks");
}

// A sheet of the dialog toolkit with tabs (the parameter-set editor, five
// tabs): on each tab shown only its own page is live. Its area alone has a
// scroll bar and takes the keyboard, the pages of the other tabs take no
// click, and a click on each switch of the page shown reaches that page.
TEST_F(Window, ToolkitSheetWithTabsTakesClicksOnThePageShownOnly) {
  static Nad_Param_Set set;
  Nad_Init_Standard_Set(&set);
  for (int tab = 0; tab < 5; ++tab) {
    Then(Click(QString("tab:%1").arg(tab)));
    auto checks = std::make_shared<std::vector<int>>();
    Then([tab, checks] {
      auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
      if (!t || !t->isChecked() || !Waiting()) return false;
      const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(Plat_Current_Sheet());
      int live = 0, handle = 0;
      for (const Plat_Control& c : r->controls) {
        if (c.kind != Plat_Control_Kind::Scroll_Area && c.kind != Plat_Control_Kind::Escape)
          continue;
        if (c.kind == Plat_Control_Kind::Scroll_Area && c.active == 1) handle = c.handle;
        live += c.active == 1 && c.kind == Plat_Control_Kind::Escape;
        if (c.kind == Plat_Control_Kind::Scroll_Area) {
          QWidget* keys = Top_Sheet()->findChild<QWidget*>(QString("area:%1").arg(c.handle));
          EXPECT_TRUE(keys && keys->isVisible() == (c.active == 1)) << "tab " << tab;
        }
      }
      EXPECT_EQ(live, 1) << "tab " << tab;
      for (const Plat_Listed_Element& l : Plat_List_Elements()) {
        EXPECT_EQ(l.area, handle) << "tab " << tab;
        if (std::string(l.what) == "check") checks->push_back(l.n);
      }
      return true;
    });
    // Each switch of the page, clicked where it is seen, ends the round with
    // its page's code.
    auto rounds = std::make_shared<std::size_t>(0);
    const auto results = [] { return Last_Sheet_Titled(Plat_Sheets().back().title)->results; };
    for (int i = 0; i < 40; ++i) {
      Then([checks, rounds, results, i] {
        if (i >= static_cast<int>(checks->size())) return true;
        if (!Waiting()) return false;
        // A switch may change the page: those no longer there are left out.
        Plat_Located_Element at;
        *rounds = 0;
        if (!Sva_Locate_Element("check", (*checks)[static_cast<std::size_t>(i)], 0, &at)) return true;
        *rounds = results().size();
        Click_At(QPoint(at.x, at.y) - Top_Sheet()->pos());
        return true;
      });
      Then([tab, checks, rounds, results, i] {
        if (i >= static_cast<int>(checks->size()) || *rounds == 0) return true;
        if (!Waiting() || results().size() <= *rounds) return false;
        EXPECT_EQ(results()[*rounds], IVA_EVENT_AREA + tab) << "tab " << tab << " check " << i;
        return true;
      });
    }
  }
  Then([] {
    if (!Waiting()) return false;
    QTest::keyClick(Screen(), Qt::Key_Escape);
    return true;
  });
  EXPECT_EQ(Nad_Edit_Set_Parts(&set, 1), 0);
}

// A move of the pointer over the page, as a person's pointer passes on its
// way (sent to the widget seen there).
void Move_At(QPoint in_sheet) {
  QWidget* sheet = Top_Sheet();
  QWidget* w = sheet->childAt(in_sheet);
  if (!w) w = sheet;
  const QPoint at = w->mapFrom(sheet, in_sheet);
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The middle of the scrollable area of the top sheet, in sheet pixels.
QPoint Area_Middle() {
  const Plat_Control* a = Area_Of_Top();
  return QRect(QPoint(a->x1, a->y1), QPoint(a->x2, a->y2)).center() - Top_Sheet()->pos();
}

// After the pointer rested on the page of the parameter sheet or the load
// sheet (the program waits there for it to move on), one click on ✗ or ✓
// ends the sheet with that button, and so does one press of Escape. Where the click were lost, a click on the
// title bar after 3 s lets the sheet end with it and the test fail.
TEST_F(Window, ButtonsActOnTheFirstClickAfterThePointerRestedOnThePage) {
  struct Case {
    const char* sheet;
    std::function<int()> open;
    int button, result;
  };
  const Case cases[] = {
      {"parameters", Edit_Parameters, IVA_EVENT_BREAK, 0},
      {"parameters", Edit_Parameters, IVA_EVENT_OK, 1},
      {"loads", [] { return Dst_Edit_Loads(2); }, IVA_EVENT_BREAK, 0},
      {"loads", [] { return Dst_Edit_Loads(2); }, IVA_EVENT_OK, 1},
      {"parameters", Edit_Parameters, 0, 0},  // Escape
  };
  // One load case, so that the load sheet may be confirmed.
  Dst_Load_Case load{};
  load.id = -1;
  std::snprintf(load.name, sizeof load.name, "%s", "LF1");
  load.v_ed = 100.0;
  Dst_Get_Loads().rows.assign(1, load);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + ", button " + std::to_string(c.button));
    const int avoid = Dst_Get_Params().avoid_punching_reinforcement;
    bool rescued = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&rescued] {
      if (!Top_Sheet()) return;
      rescued = true;
      QTest::mouseClick(Top_Sheet(), Qt::LeftButton, {}, QPoint(40, 6));
    });
    Then([] {
      if (!Waiting() || !Area_Of_Top()) return false;
      Move_At(Area_Middle());
      return true;
    });
    Then(Pause(700));
    Then([&c, &rescue] {
      if (c.button == 0) {
        QWidget* focus = Screen()->window()->focusWidget();
        QTest::keyClick(focus ? focus : Screen(), Qt::Key_Escape);
        rescue.start(3000);
        return true;
      }
      auto* b = In_Top<QPushButton>(QString("button:%1").arg(c.button));
      if (!b) return false;
      QTest::mouseMove(b);
      QTest::mouseClick(b, Qt::LeftButton);
      rescue.start(3000);
      return true;
    });
    EXPECT_EQ(c.open(), c.result);
    rescue.stop();
    EXPECT_FALSE(rescued) << "the first click on the button (or the key) was lost";
    EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
    EXPECT_EQ(Dst_Get_Params().avoid_punching_reinforcement, avoid);
  }
}

// Scrolls the area of the top sheet page by page until the text is drawn
// in view; then where the number field right of it on its line is seen.
bool Field_Seen_Right_Of(const char* utf8, QRect* seen, int* number = nullptr) {
  const std::string text = cp850::From_Utf8(utf8);
  const Plat_Control* a = Area_Of_Top();
  auto* bar = a ? In_Top<QScrollBar>(QString("slider:%1").arg(a->handle)) : nullptr;
  if (!bar) return false;
  bar->setValue(bar->value() == 0 ? 1 : 0);  // the first page drawn anew
  for (int at = 0;; at = std::min(at + bar->pageStep(), bar->maximum())) {
    Plat_Clear_Draw_Log();
    bar->setValue(at);
    QCoreApplication::processEvents();
    a = Area_Of_Top();
    for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
      if (op.op != "Text" || op.text != text || op.b < a->y1 + 14 || op.b > a->y2 - 6) continue;
      int best = -1;
      for (const Plat_Listed_Element& l : Plat_List_Elements()) {
        const QRect r = Seen(l, *a);
        if (std::string(l.what) != "field" || r.left() <= op.a || r.top() > op.b ||
            r.bottom() + 10 < op.b)
          continue;
        if (best < 0 || r.left() < best) {
          best = r.left();
          *seen = r;
          if (number) *number = l.n;
        }
      }
      if (best >= 0) return true;
    }
    if (at == bar->maximum()) return false;
  }
}

// A step that clicks the number field seen right of a label and types the
// value into the editor it opens, ended with the key.
std::function<bool()> Type_Beside(const char* label, const char* value, Qt::Key end) {
  auto clicked = std::make_shared<bool>(false);
  return [label, value, end, clicked] {
    auto* e = Screen()->findChild<QLineEdit*>("short_edit");
    if (!*clicked) {
      // The sheet waits, or the editor of the field the program moved on
      // to is open: the click goes where the label's field is seen.
      QRect r;
      if (!Waiting() && !(e && e->isVisible())) return false;
      EXPECT_TRUE(Field_Seen_Right_Of(label, &r)) << label;
      Click_At(r.center() - Top_Sheet()->pos());
      *clicked = true;
      return false;
    }
    if (!e || !e->isVisible() || !e->hasFocus()) return false;
    e->selectAll();
    QTest::keyClicks(e, value);
    QTest::keyClick(e, end);
    return true;
  };
}

// A concrete grade picked with Down and Enter in its list: the next click,
// on a_s,zug,x where it is seen, opens that field, and the value typed
// there is taken. Tab out of a_s,zug,y, which the diameter list follows,
// opens no list: the sheet waits again, its keyboard frame on the list,
// and the next click (on ✓) confirms.
TEST_F(Window, AKeyboardPickLeavesTheNextClickToActAndTabOpensNoList) {
  Then([] { return Waiting() && Click_Drawn("field", 1, 0)(); });
  Then(Pause(100));
  Then([] {
    QTest::keyClick(Screen(), Qt::Key_Down);
    QTest::keyClick(Screen(), Qt::Key_Return);
    return true;
  });
  Then(Type_Beside("s,zug,x", "16.08", Qt::Key_Return));
  Then(Type_Beside("s,zug,y", "7.5", Qt::Key_Tab));
  Then(Pause(300));
  Then([] {
    EXPECT_TRUE(Waiting()) << "a list opened";
    const Plat_Control* a = Area_Of_Top();
    QWidget* keys = a ? Top_Sheet()->findChild<QWidget*>(QString("area:%1").arg(a->handle))
                      : nullptr;
    EXPECT_TRUE(keys && keys->hasFocus());
    // The frame stands on the field after a_s,zug,y: the diameter's list.
    QRect r;
    int n = 0;
    EXPECT_TRUE(Field_Seen_Right_Of("s,zug,y", &r, &n));
    Plat_Listed_Element next;
    EXPECT_TRUE(Find_Element(QString("field %1").arg(n + 1), &next));
    if (keys) {
      EXPECT_EQ(keys->property("element").toString(), QString("field %1").arg(n + 1));
    }
    return true;
  });
  Then(Click("button:200"));
  EXPECT_EQ(Edit_Parameters(), 1);
  EXPECT_STREQ(Dst_Get_Input().concrete.name, "C30/37");
  EXPECT_NEAR(Dst_Get_Params().as_x, 16.08e-4, 1e-12);
  EXPECT_NEAR(Dst_Get_Params().as_y, 7.5e-4, 1e-12);
}

// Presses OK on the message box that is up, its text kept.
std::function<bool()> Read_Box(std::shared_ptr<QString> text) {
  return [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->button(QMessageBox::Ok)) return false;
    *text = box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    return true;
  };
}

// Whether the geometry sheet waits for the user.
bool Geometry_Waits() {
  QWidget* sheet = Top_Sheet();
  return sheet && sheet->property("waiting").toBool() && Title_Of_Top() == "GEOMETRIE" &&
         In_Top(QString("button:%1").arg(DST_GEO_CONFIRM));
}

// The colour of a pixel of the top sheet as the screen shows it.
QColor Pixel_Of_Top(QPoint in_sheet) { return Grab_Top().pixelColor(in_sheet); }

// The edge distances of an interior column, which it does not use, are
// empty fields (no "-100.0"). Chosen as an edge column ("X-Randstütze",
// its edge parallel to x) or a corner column, the sheet refuses to confirm
// while a distance it needs is missing: the message names the value and
// its field is framed in red. Entered, the distance is saved; the one not
// used keeps its placeholder.
TEST_F(Window, EdgeAndCornerPositionsAskForTheirEdgeDistances) {
  struct Case {
    const char* option;
    const char* missing;  // the direction the message names
    QPoint field;         // the value's field on the top view (sheet pixels)
    int button;           // its value button
  };
  // The right edges of the fields of the edge distances in y and in x.
  const Case cases[] = {
      {"option:2", "y", QPoint(391, 241), DST_GEO_EDGE_Y},
      {"option:4", "x", QPoint(101, 377), DST_GEO_EDGE_X},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Dst_Geometry_Record g = Dst_Get_Geometry();
    g.position = DST_POSITION_INTERIOR;
    g.edge_x = g.edge_y = -1.0;
    g.haunch_kind = DST_HAUNCH_NONE;
    auto message = std::make_shared<QString>();
    auto shots = std::make_shared<std::vector<QImage>>();
    Plat_Clear_Draw_Log();
    Then(Click("tab:0"));
    Then([shots] {
      if (!Geometry_Waits()) return false;
      for (const Plat_Draw_Op& op : Plat_Draw_Log())
        EXPECT_EQ(op.op == "Text" ? op.text.find("-1") : std::string::npos, std::string::npos)
            << op.text;
      // Both fields white, neither framed.
      for (QPoint at : {QPoint(391, 241), QPoint(101, 377)}) {
        const QColor pixel = Pixel_Of_Top(at);
        EXPECT_EQ(pixel, QColor(Qt::white)) << at.x() << "," << at.y();
      }
      shots->push_back(Grab_Top());
      return true;
    });
    Then(Click(c.option));
    Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
    Then(Read_Box(message));
    Then([c, shots] {
      if (!Geometry_Waits()) return false;
      const QColor frame = Pixel_Of_Top(c.field);
      EXPECT_GT(frame.red(), 150);
      EXPECT_LT(frame.green(), 80);
      shots->push_back(Grab_Top());
      return true;
    });
    Then(Click(QString("button:%1").arg(c.button)));
    Then(Type_Into_Value_Editor("35"));
    auto second = std::make_shared<QString>();
    Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
    if (std::string(c.missing) == "x") {
      // The corner asks for the y distance next.
      Then(Read_Box(second));
      Then(Click(QString("button:%1").arg(DST_GEO_EDGE_Y)));
      Then(Type_Into_Value_Editor("20"));
      Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
    }
    ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
    EXPECT_TRUE(message->contains(QString("Randabstand (%1-Richtung) fehlt").arg(c.missing)))
        << message->toStdString();
    if (std::string(c.missing) == "y") {
      EXPECT_EQ(g.position, DST_POSITION_EDGE_Y);
      EXPECT_DOUBLE_EQ(g.edge_y, 0.35);
      EXPECT_DOUBLE_EQ(g.edge_x, -1.0);
    } else {
      EXPECT_TRUE(second->contains("Randabstand (y-Richtung) fehlt")) << second->toStdString();
      EXPECT_EQ(g.position, DST_POSITION_CORNER);
      EXPECT_DOUBLE_EQ(g.edge_x, 0.35);
      EXPECT_DOUBLE_EQ(g.edge_y, 0.20);
    }
    ASSERT_EQ(shots->size(), 2u);
    Keep_Picture(shots->at(0), c.missing[0] == 'y' ? "geometry_interior" : "geometry_interior_2");
    Keep_Picture(shots->at(1), c.missing[0] == 'y' ? "geometry_edge_missing" : "geometry_corner_missing");
  }
}

// A value the bounds refuse that a file brought in (under DIN 1045-1 a
// circular column of 90 cm on d = 20 cm, wider than 3.5 d) is framed in red
// when the sheet opens, in the plan at both of its widths; confirming is
// refused with the norm's message.
TEST_F(Window, AValueTheBoundsRefuseIsFramedWhenTheSheetOpens) {
  Dst_Set_Norm_Choice(DST_NORM_DIN1045);
  Dst_Geometry_Record g = Dst_Get_Geometry();
  g.position = DST_POSITION_INTERIOR;
  g.column_kind = DST_COLUMN_CIRCLE;
  g.b = g.h = 0.9;
  g.depth = 0.2;
  g.thickness = 0.25;
  g.haunch_kind = DST_HAUNCH_NONE;
  auto message = std::make_shared<QString>();
  auto shot = std::make_shared<QImage>();
  Then(Click("tab:0"));
  Then([shot] {
    if (!Geometry_Waits()) return false;
    // The right edges of the fields c_x (below the plan) and c_y (beside it).
    for (QPoint at : {QPoint(241, 377), QPoint(391, 155)}) {
      const QColor frame = Pixel_Of_Top(at);
      EXPECT_GT(frame.red(), 150) << at.x() << "," << at.y();
      EXPECT_LT(frame.green(), 80) << at.x() << "," << at.y();
    }
    *shot = Grab_Top();
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then(Read_Box(message));
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  EXPECT_TRUE(message->contains("3.5*mittl. Nutzh")) << message->toStdString();
  Keep_Picture(*shot, "geometry_refused_width");
}

// On a 1366 x 768 screen the window and its canvas fit: the menu's buttons
// are all in view, and Tab through them scrolls nothing away.
// Resizing the window keeps the open sheet in view: where it fits, it is
// seen whole and a click where a value field is seen edits that value;
// where the window is smaller than the sheet, the sheet fills the view and
// the bars reach the rest; where the window holds the whole screen, no bar
// is shown.
TEST_F(Window, AResizedWindowKeepsTheOpenSheetInViewAndItsFieldsAtHand) {
  auto* window = qobject_cast<QScrollArea*>(Screen()->window());
  ASSERT_NE(window, nullptr);
  const QSize original = window->size();
  struct Size_Case {
    QSize window;
    bool sheet_fits;
  };
  // The geometry sheet is 640 x 470 pixels at the middle of the screen.
  const Size_Case cases[] = {{{700, 520}, true},  {{600, 400}, false}, {{1000, 700}, true},
                             {{690, 510}, true},  {{1366, 768}, true}};
  auto typed = std::make_shared<double>(4.0);
  // A sheet that opens in a small window scrolled to its corner is seen whole.
  window->resize(700, 520);
  QTest::qWait(50);
  window->horizontalScrollBar()->setValue(0);
  window->verticalScrollBar()->setValue(0);
  Then([window] {
    QWidget* sheet = Top_Sheet();
    if (!sheet || Title_Of_Top() != "GEOMETRIE") return false;
    EXPECT_TRUE(window->viewport()->rect().contains(
        QRect(sheet->mapTo(window->viewport(), QPoint(0, 0)), sheet->size())));
    return true;
  });
  Then(Click("tab:0"));
  for (const Size_Case& c : cases) {
    Then([window, c] {
      if (Title_Of_Top() != "GEOMETRIE") return false;
      window->resize(c.window);
      return true;
    });
    Then([window, c] { return window->size() == c.window; });
    Then(Pause(100));
    Then([window, c, typed] {
      const QString size = QString("%1 x %2").arg(c.window.width()).arg(c.window.height());
      QWidget* view = window->viewport();
      QWidget* sheet = Top_Sheet();
      const QRect seen(sheet->mapTo(view, QPoint(0, 0)), sheet->size());
      if (c.sheet_fits) {
        EXPECT_TRUE(view->rect().contains(seen)) << size.toStdString();
      } else {
        EXPECT_TRUE(seen.contains(view->rect())) << size.toStdString();
      }
      // Bars only where the screen does not fit; none where the window holds it.
      const QSize screen = Screen()->size();
      EXPECT_EQ(window->horizontalScrollBar()->isVisible(), screen.width() > view->width())
          << size.toStdString();
      EXPECT_EQ(window->verticalScrollBar()->isVisible(), screen.height() > view->height())
          << size.toStdString();
      if (c.window == QSize(1366, 768)) {
        EXPECT_FALSE(window->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(window->verticalScrollBar()->isVisible());
      }
      if (!c.sheet_fits) return true;
      // A click where span x's field is seen, and a value typed.
      auto* field = In_Top<QLineEdit>("float:1");
      EXPECT_NE(field, nullptr);
      if (!field) return true;
      const QPoint at = field->mapTo(view, field->rect().center());
      EXPECT_TRUE(view->rect().contains(at)) << size.toStdString();
      QWidget* hit = view->childAt(at);
      EXPECT_EQ(hit, field) << size.toStdString();
      if (hit != field) return true;
      QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(view, at));
      *typed += 1.0;
      field->selectAll();
      QTest::keyClicks(field, QString::number(*typed));
      QTest::keyClick(field, Qt::Key_Return);
      return true;
    });
    if (c.sheet_fits)
      Then([typed] {
        if (Title_Of_Top() != "GEOMETRIE") return false;
        EXPECT_NEAR(Stored::Now().values.at("span_x"), *typed, 1e-12);
        return true;
      });
  }
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  Dst_Geometry_Record g = Dst_Get_Geometry();
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  window->resize(original);
}

// The window shrunk to 800 x 600 while the value editor of a pen is open
// over the geometry sheet: the editor and the whole sheet below it, its ✓
// included, are in view, as they are when the window shrinks with no editor
// open; they stay so once the editor is closed.
TEST_F(Window, AWindowShrunkWithAValueEditorOpenKeepsTheSheetBelowInView) {
  auto* window = qobject_cast<QScrollArea*>(Screen()->window());
  ASSERT_NE(window, nullptr);
  const QSize original = window->size();
  const auto seen = [window](QWidget* w) {
    return w && window->viewport()->rect().contains(
                    QRect(w->mapTo(window->viewport(), QPoint(0, 0)), w->size()));
  };
  const auto confirm = [] {
    for (QWidget* sheet : Screen()->findChildren<QWidget*>())
      if (sheet->objectName().startsWith("sheet:") && sheet->property("title") == "GEOMETRIE")
        return sheet->findChild<QWidget*>(QString("button:%1").arg(DST_GEO_CONFIRM));
    return static_cast<QWidget*>(nullptr);
  };
  // The pointer on the pen, where the editor opens.
  Then([] {
    QWidget* pen = In_Top("button:7");
    if (Title_Of_Top() != "GEOMETRIE" || !pen) return false;
    const QPoint at = pen->mapTo(Screen(), pen->rect().center());
    M_XPOS = at.x();
    M_YPOS = at.y();
    return Click("button:7")();
  });
  Then([window] {
    if (!In_Top<QLineEdit>("float:1") || Title_Of_Top() != "") return false;
    window->resize(800, 600);
    return true;
  });
  Then([window] { return window->size() == QSize(800, 600); });
  Then(Pause(100));
  Then([&] {
    EXPECT_TRUE(seen(In_Top<QLineEdit>("float:1")));
    EXPECT_TRUE(seen(confirm())) << "the sheet's ✓ is out of view";
    return true;
  });
  Then(Type_Into_Value_Editor("30"));
  Then([&] {
    if (Title_Of_Top() != "GEOMETRIE" || Plat_Open_Sheet_Count() != 1) return false;
    EXPECT_TRUE(seen(confirm())) << "the sheet's ✓ is out of view";
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  Dst_Geometry_Record g = Dst_Get_Geometry();
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  window->resize(original);
}

TEST_F(Window, MainWindowFitsASmallScreenAndTabKeepsTheMenuInView) {
  auto* window = qobject_cast<QScrollArea*>(Screen()->window());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(window->frameGeometry()))
      << window->frameGeometry().width() << " x " << window->frameGeometry().height();
  Then([window] {
    auto* end = In_Top<QPushButton>(QString("button:%1").arg(DST_MENU_END));
    if (!end) return false;
    const QRect view = window->viewport()->rect();
    for (QPushButton* b : Top_Sheet()->findChildren<QPushButton*>()) {
      if (!b->isVisible()) continue;
      const QRect r(b->mapTo(window->viewport(), QPoint(0, 0)), b->size());
      EXPECT_TRUE(view.contains(r)) << b->text().toStdString();
    }
    end->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(window->verticalScrollBar()->value(), 0);
      EXPECT_EQ(window->horizontalScrollBar()->value(), 0);
    }
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_MENU_END)));
  Then(Click("button:1"));  // "speichern: ja", OK
  EXPECT_EQ(Dst_Main_Menu(), 1);

  // The viewer of a list fits as well, its buttons in view.
  Test_Temp_Dir dir;
  dir.Write("list.OLI", "");
  Then([] {
    auto* v = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!v) return false;
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(v->frameGeometry()))
        << v->frameGeometry().width() << " x " << v->frameGeometry().height();
    v->accept();
    return true;
  });
  Quick_OLI_View("comp", (dir / "list.OLI").c_str());
}

}  // namespace

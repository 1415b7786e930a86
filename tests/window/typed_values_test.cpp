// What a person types through the window reads back as typed, and a
// refusal says what to change: an opening typed beside a wall end keeps its
// value and its place through switches of the norm; the free-edge bound
// frames the depth whose change caused it, names the depth that passes, and
// the plan draws the file's own outline it is about.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/calc_records.h"
#include "frame/geometry_sheet.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/input_sheets.h"
#include "frame/main_menu.h"
#include "robot.h"

namespace {

class TypedValues : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    setenv("TORVA_PRIVAT_DATAPATH",
           (std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TORVA_PRIVAT_DATAPATH");
    Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
    Window::TearDown();
  }
  // The interior example (45 x 45 cm, d = 23 cm) read into the program's
  // records, its slab outline replaced where given, and the calculation
  // records made of it.
  static void Read_Interior(const Dst_Polygon* slab = nullptr) {
    FILE* f = std::fopen(
        (std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP").c_str(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0);
    std::fclose(f);
    if (slab) Dst_Get_Input().slab = *slab;
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                              &Dst_Get_Loads());
  }
};

bool Menu_Waits() {
  return In_Top(QString("button:%1").arg(DST_MENU_GEOMETRY)) != nullptr;
}

bool Sheet_Titled(const char* title) {
  QWidget* sheet = Top_Sheet();
  return sheet && sheet->property("title").toString() == title &&
         !QApplication::activeModalWidget();
}

// A step that clicks, once the geometry sheet waits on the register, the
// control shown there with this label, where the person sees it.
std::function<bool()> Click_Labelled(int tab, const char* tip) {
  return [tab, tip] {
    auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
    if (!Sheet_Titled("GEOMETRIE") || !t) return false;
    if (!t->isChecked()) {
      QTest::mouseClick(t, Qt::LeftButton);
      return false;
    }
    for (QWidget* w : Top_Sheet()->findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() && w->toolTip() == QString::fromUtf8(tip)) {
        Click_Where_Seen(w->geometry().center());
        return true;
      }
    ADD_FAILURE() << "no control labelled " << tip;
    return true;
  };
}

// A step that keeps the geometry sheet's plan as it is seen, once the
// sheet waits on its first register.
std::function<bool()> Grab_Plan(std::shared_ptr<QImage> plan) {
  return [plan] {
    auto* tab = In_Top<QToolButton>("tab:0");
    if (!Sheet_Titled("GEOMETRIE") || !tab) return false;
    if (!tab->isChecked()) {
      QTest::mouseClick(tab, Qt::LeftButton);
      return false;
    }
    QCoreApplication::processEvents();
    *plan = Grab_Top();
    return true;
  };
}

// A step that keeps the text of the message box that is up.
std::function<bool()> Read_Box(std::shared_ptr<std::string> said) {
  return [said] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    *said = box->text().toStdString();
    return true;
  };
}

// The text of the openings table's cell (row and column from 0) where the
// sheet shows it, on its register.
std::function<bool()> Read_Cell(int row, int column,
                                std::shared_ptr<std::vector<std::string>> out) {
  return [row, column, out] {
    auto* tab = In_Top<QToolButton>("tab:3");
    if (!Sheet_Titled("GEOMETRIE") || !tab) return false;
    if (!tab->isChecked()) {
      QTest::mouseClick(tab, Qt::LeftButton);
      return false;
    }
    auto* t = In_Top<QTableWidget>("table");
    if (!t || t->rowCount() <= row) return false;
    out->push_back(t->item(row, column)->text().trimmed().toStdString());
    return true;
  };
}

// An opening typed beside a wall end (t = 45 cm, d = 23 cm) at x_A = 120 cm
// under the Eurocode; the norm switched to DIN 1045-1 on the parameter
// sheet and back. The sheet shows 120.0 each time it opens, and the input
// keeps the opening where it was typed: 1.2 m from the middle of the wall
// piece b = 45 cm long by DIN 1045-1's loaded length, l = min(0.90, 5.6
// 0.23 - 0.45)/2 = 0.419 m, x = 0.419/2 - 0.45/2 + 1.2 = 1.1845 m.
TEST_F(TypedValues, AnOpeningBesideAWallEndReadsAsTypedUnderEitherNorm) {
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  Read_Interior();
  const QString geometry = QString("button:%1").arg(DST_MENU_GEOMETRY);
  const QString parameters = QString("button:%1").arg(DST_MENU_PARAMETERS);
  auto shown = std::make_shared<std::vector<std::string>>();
  auto stored = std::make_shared<std::vector<double>>();
  const auto keep_stored = [stored] {
    if (!Menu_Waits()) return false;
    const std::vector<Dst_Opening>& o = Dst_Get_Input().openings;
    stored->push_back(o.empty() ? -1.0 : o[0].x);
    return true;
  };
  const auto look = [&] {
    Then(Click(geometry));
    Then(Read_Cell(0, 1, shown));
    Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  };
  Then(Click(geometry));
  Then(Click_Labelled(0, "Wandende"));
  Then([] {
    auto* tab = In_Top<QToolButton>("tab:3");
    if (!tab) return false;
    QTest::mouseClick(tab, Qt::LeftButton);
    return true;
  });
  Then(Click("step:3:up"));  // one opening
  Then([] {
    auto* t = In_Top<QTableWidget>("table");
    if (!t || t->rowCount() < 1) return false;
    t->item(0, 1)->setText("120");  // x_A, cm
    return true;
  });
  Then([] {
    auto* t = In_Top<QTableWidget>("table");
    if (!t || t->rowCount() < 1) return false;
    t->item(0, 3)->setText("20");
    t->item(0, 4)->setText("20");
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then(keep_stored);
  look();
  for (const int check : {5, 3}) {  // DIN 1045-1 (below the Eurocode's iteration box), the Eurocode
    Then(Click(parameters));
    Then(Click_Drawn("check", check, 0));
    Then(Click("button:200"));
    Then(keep_stored);
    look();
  }
  Then(Click(QString("button:%1").arg(DST_MENU_END)));
  Then(Click("button:1"));
  EXPECT_EQ(Dst_Main_Menu(), 1);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);
  EXPECT_EQ(*shown, (std::vector<std::string>{"120.0", "120.0", "120.0"}));
  ASSERT_EQ(stored->size(), 3u);
  for (const double x : *stored) EXPECT_NEAR(x, 1.1845, 1e-12);
}

bool Red(QRgb c) {
  return qRed(c) >= 200 && qGreen(c) <= 60 && qBlue(c) <= 60;
}

// The red points of a picture within a box (sheet pixels).
int Red_In(const QImage& image, const QRect& box) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.valid(x, y) && Red(image.pixel(x, y))) ++n;
  return n;
}

// The file's outline 2.00 x 2.00 m about the interior column: its sides
// 77.5 cm from the column's faces, beyond 3 d = 69 cm at d = 23 cm.
Dst_Polygon Square_Of_2_m() {
  Dst_Polygon p;
  p.x = {-1.0, 1.0, 1.0, -1.0};
  p.y = {-1.0, -1.0, 1.0, 1.0};
  return p;
}

// On the file's 2.00 x 2.00 m outline, h 40 and d_m 30 cm typed where the
// person sees them: at once d_m alone is framed in red (3 d = 90 cm reaches
// the sides 77.5 cm from the column), the ✓ is refused with a message that
// names d_m and the depth that passes (77.5/3 = 25.83: 25.8 cm), and the
// plan draws the file's outline to scale about the column (a side's
// distance from the column is 77.5/45 of the column's width). d_m 25.8 cm
// typed then is taken, and the frame is gone. Under DIN 1045-1, which cuts
// its perimeters at a free edge within 3 d alone: the depth passes its
// calculation.
TEST_F(TypedValues, TheFreeEdgeRefusalFramesTheDepthAndThePlanDrawsTheOutline) {
  const Dst_Polygon square = Square_Of_2_m();
  Read_Interior(&square);
  const Dst_Norm_Scope din(DST_NORM_DIN1045);
  Dst_Geometry_Record g = Dst_Get_Geometry();
  // The value labels of the x-z elevation: h at (350, 122), d_m at (350, 142).
  const QRect thickness_box(344, 106, 52, 24), depth_box(344, 126, 52, 24);
  auto framed = std::make_shared<QImage>(), plan = std::make_shared<QImage>(),
       taken = std::make_shared<QImage>();
  auto said = std::make_shared<std::string>();
  Then(Click_Labelled(1, "Plattendicke"));
  Then(Type_Into_Value_Editor("40"));
  Then(Click_Labelled(1, "mittl. statische\nNutzhöhe"));
  Then(Type_Into_Value_Editor("30"));
  Then([framed] {
    if (!Sheet_Titled("GEOMETRIE") || Plat_Open_Sheet_Count() != 1) return false;
    QCoreApplication::processEvents();
    *framed = Grab_Top();
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then(Read_Box(said));
  Then(Answer_Box());
  Then(Grab_Plan(plan));
  Then(Click_Labelled(1, "mittl. statische\nNutzhöhe"));
  Then(Type_Into_Value_Editor("25.8"));
  Then([taken] {
    if (!Sheet_Titled("GEOMETRIE") || Plat_Open_Sheet_Count() != 1) return false;
    QCoreApplication::processEvents();
    *taken = Grab_Top();
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
  Keep_Picture(*framed, "geometry_depth_refused");
  Keep_Picture(*plan, "geometry_own_outline_plan");
  EXPECT_DOUBLE_EQ(g.thickness, 0.40);
  EXPECT_DOUBLE_EQ(g.depth, 0.258);

  EXPECT_NE(said->find("mittl. Nutzhöhe 30.0 cm: 3 d_m = 90.0 cm reicht an den freien Rand des "
                       "Plattenumrisses 77.5 cm"),
            std::string::npos)
      << *said;
  EXPECT_NE(said->find("es passen d_m max. 25.8 cm oder der Plattenumriss der Stellung"),
            std::string::npos)
      << *said;
  // A frame two pixels wide round the 44 x 16 pixels of the label.
  EXPECT_GE(Red_In(*framed, depth_box), 180);
  EXPECT_EQ(Red_In(*framed, thickness_box), 0);
  EXPECT_EQ(Red_In(*taken, depth_box), 0);

  // The plan, along the row through the column's middle (the longest run of
  // its grey): the column, the outline's side a dark line to its left.
  const auto grey = [](QRgb c) {
    return std::abs(qRed(c) - 120) <= 12 && std::abs(qGreen(c) - 124) <= 12 &&
           std::abs(qBlue(c) - 132) <= 12;
  };
  const auto dark = [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; };
  int middle = -1, left = -1, right = -1;
  for (int y = 90; y < 282; ++y)
    for (int x = 20; x < 320;) {
      int end = x;
      while (end < 320 && grey(plan->pixel(end, y))) ++end;
      if (end - x > right - left + 1) {
        middle = y;
        left = x;
        right = end - 1;
      }
      x = end + 1;
    }
  ASSERT_GT(right - left, 10) << "no column drawn in the plan";
  int side_left = -1, side_right = -1;
  for (int x = left - 1; x >= 20 && side_left < 0; --x)
    if (dark(plan->pixel(x, middle))) side_left = x;
  for (int x = right + 1; x < 320 && side_right < 0; ++x)
    if (dark(plan->pixel(x, middle))) side_right = x;
  ASSERT_GE(side_left, 0) << "no side of the outline left of the column";
  ASSERT_GE(side_right, 0) << "no side of the outline right of the column";
  // To scale: the sides 200 cm apart, each 77.5 cm from the column of 45 cm.
  const double per_cm = (side_right - side_left) / 200.0;
  EXPECT_NEAR(left - side_left, 77.5 * per_cm, 2.0);
  EXPECT_NEAR(side_right - right, 77.5 * per_cm, 2.0);
  EXPECT_NEAR(right - left + 1, 45.0 * per_cm, 3.0);
}

// The same refusal under the Eurocode, which cuts its perimeter at any side
// where that is shorter (at d = 25.8 cm the calculation would end at the
// sides the position does not name): it advises the position's outline
// alone. Chosen on the plan where its label is seen ("Stellung" below
// "Plattenumriss:"), the plan draws the position's picture, the note says
// that the file's outline goes, and the ✓ stores the outline the sheets
// build for the interior column (the far square, 1998 m wide) with h 40
// and d_m 30 cm as typed.
TEST_F(TypedValues, UnderTheEurocodeTheRefusalAdvisesThePositionsOutlineChosenOnThePlan) {
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  const Dst_Polygon square = Square_Of_2_m();
  Read_Interior(&square);
  ASSERT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);
  auto said = std::make_shared<std::string>();
  auto chosen = std::make_shared<QImage>();
  Then(Click(QString("button:%1").arg(DST_MENU_GEOMETRY)));
  Then(Click_Labelled(1, "Plattendicke"));
  Then(Type_Into_Value_Editor("40"));
  Then(Click_Labelled(1, "mittl. statische\nNutzhöhe"));
  Then(Type_Into_Value_Editor("30"));
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then(Read_Box(said));
  Then(Answer_Box());
  Then(Click_Labelled(0, "Plattenumriss der Stellung"));
  Then([chosen] {
    if (!Sheet_Titled("GEOMETRIE")) return false;
    QCoreApplication::processEvents();
    *chosen = Grab_Top();
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then([] { return Menu_Waits(); });
  Then(Click(QString("button:%1").arg(DST_MENU_END)));
  Then(Click("button:1"));
  EXPECT_EQ(Dst_Main_Menu(), 1);
  Keep_Picture(*chosen, "geometry_position_outline_chosen");
  EXPECT_NE(said->find("den die Stellung (Innenstütze) nicht nennt; es passt nur der "
                       "Plattenumriss der Stellung"),
            std::string::npos)
      << *said;
  EXPECT_EQ(said->find("d_m max."), std::string::npos) << *said;
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.slab_thickness, 0.40);
  EXPECT_DOUBLE_EQ(in.depth, 0.30);
  ASSERT_EQ(in.slab.count(), 4);
  EXPECT_TRUE(Dst_Sheets_Slab_Outline(in));
  EXPECT_DOUBLE_EQ(in.slab_extent_x, 1998.0);
  EXPECT_DOUBLE_EQ(in.slab_extent_y, 1998.0);
  // The plan shows the position's picture: no dark side of an outline left
  // of the column (the picture's column stands from x 181 to 237, y 135 to
  // 190), where the file's outline has its side 77.5 cm from the column.
  const auto dark = [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; };
  int sides = 0;
  for (int x = 30; x < 175; ++x) sides += dark(chosen->pixel(x, 165)) ? 1 : 0;
  EXPECT_EQ(sides, 0);
}

// A single footing of its own outline, the example's 2.50 x 2.50 m footing
// with the quadrant beyond (0.5, 0.5) m cut away: the plan draws the
// footing as it lies, to scale, the notch in it. Along a row through the
// footing below the notch the footing runs 2.50 m; along a row through
// the notch 1.75 m, from the left side to the notch's side at x = 0.5 m.
TEST_F(TypedValues, ThePlanDrawsAFootingsOwnOutline) {
  FILE* f = std::fopen(
      (std::string(TORVA_SOURCE_ROOT) + "/examples/single_footing_01.INP").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0);
  std::fclose(f);
  Dst_Input_Record& in = Dst_Get_Input();
  in.slab.x = {-1.25, 1.25, 1.25, 0.5, 0.5, -1.25};
  in.slab.y = {-1.25, -1.25, 0.5, 0.5, 1.25, 1.25};
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &in, &Dst_Get_Loads());
  Dst_Geometry_Record g = Dst_Get_Geometry();
  auto plan = std::make_shared<QImage>();
  Then(Grab_Plan(plan));
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  Keep_Picture(*plan, "geometry_notched_footing_plan");
  // The footing's sides, dark lines, in the plan (left of the chain's
  // symbols, x < 282); the column between them is grey. In each row the
  // first and the last dark point.
  const auto dark = [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; };
  int top = -1, bottom = -1;
  std::vector<int> spans;
  for (int y = 122; y < 282; ++y) {
    int first = -1, last = -1;
    for (int x = 22; x < 282; ++x)
      if (dark(plan->pixel(x, y))) {
        if (first < 0) first = x;
        last = x;
      }
    spans.push_back(first < 0 ? 0 : last - first);
    if (last - first > 40) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  ASSERT_GT(bottom - top, 50) << "no footing drawn in the plan";
  // To scale: 2.50 m high and wide; a row a tenth of its height below its
  // top (through the notch) and one a tenth above its bottom.
  EXPECT_NEAR(bottom - top, spans[bottom - (bottom - top) / 10 - 122], 3);
  const int notch = spans[top + (bottom - top) / 10 - 122];
  const int whole = spans[bottom - (bottom - top) / 10 - 122];
  EXPECT_NEAR(static_cast<double>(notch) / whole, 1.75 / 2.50, 0.03);
}

}  // namespace

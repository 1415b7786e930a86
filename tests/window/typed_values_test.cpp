// What a person types through the window reads back as typed: an opening
// typed beside a wall end keeps its value and its place through switches of
// the norm.
#include <QImage>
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

}  // namespace

// How the sheets look with the pictures of the host tree: every value
// control of the geometry sheet is seen at its place, an edited value is
// drawn anew in place, no option text is cut short nor stands beside the
// page's label, the openings table's headings stand over their columns,
// Escape reaches a sheet whatever had the keyboard before, and the help file
// opens at each sheet's topic.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/geometry_sheet.h"
#include "platform/gui_setup.h"
#include "platform/pixel.h"
#include "robot.h"

namespace {

const std::string kPrivate = std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA";

class Look : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    setenv("TORVA_PRIVAT_DATAPATH", kPrivate.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TORVA_PRIVAT_DATAPATH");
    Window::TearDown();
  }
  static QColor Sheet_Background() {
    int r = 0, g = 0, b = 0;
    pxQCR(GetJOVColor(-1), &r, &g, &b);
    return QColor(r, g, b);
  }
  // The share of pixels of a part of the top sheet that differ from its
  // background.
  static double Drawn_Share(const QRect& local) {
    const QImage image = Grab_Top().copy(local);
    const QRgb background = Sheet_Background().rgb();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    return image.isNull() ? 0.0 : double(drawn) / (image.width() * image.height());
  }
  // The program's geometry with n rectangular openings of 20 x 20 cm, a metre apart.
  static Dst_Geometry_Record With_Openings(int n) {
    Dst_Geometry_Record g = Dst_Get_Geometry();
    g.opening_count = n;
    for (int i = 0; i < n; ++i) {
      g.opening_form[i] = 1;
      g.opening_x[i] = 0.8 + i;
      g.opening_dim_1[i] = g.opening_dim_2[i] = 0.2;
    }
    return g;
  }
  // The geometry sheet runs a round again (its editor closed).
  static bool Geometry_Round() {
    return Top_Sheet() && Top_Sheet()->property("title").toString() == "GEOMETRIE" &&
           In_Top(QString("button:%1").arg(DST_GEO_CANCEL));
  }
  // A step that shows register `tab` and waits until its pictures are drawn.
  static std::function<bool()> Show_Register(int tab) {
    return [tab] {
      auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
      if (!t) return false;
      if (!t->isChecked()) QTest::mouseClick(t, Qt::LeftButton);
      return t->isChecked();
    };
  }
};

// Each register's value buttons are seen: drawn, not the bare sheet, over
// their whole place.
TEST_F(Look, EveryValueControlOfTheGeometrySheetIsSeen) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  const std::vector<std::vector<int>> registers = {
      {DST_GEO_CY, DST_GEO_HAUNCH_Y, DST_GEO_EDGE_Y, DST_GEO_EDGE_X, DST_GEO_HAUNCH_X, DST_GEO_CX},
      {DST_GEO_THICKNESS, DST_GEO_DEPTH, DST_GEO_HAUNCH_H, DST_GEO_EDGE_X_XZ, DST_GEO_HAUNCH_X_XZ,
       DST_GEO_CX_XZ},
      {DST_GEO_DEPTH_YZ, DST_GEO_HAUNCH_H_YZ, DST_GEO_EDGE_Y_YZ, DST_GEO_HAUNCH_Y_YZ,
       DST_GEO_CY_YZ}};
  for (std::size_t r = 0; r < registers.size(); ++r) {
    Then(Show_Register(static_cast<int>(r)));
    Then([&, r] {
      for (int code : registers[r]) {
        QWidget* b = In_Top(QString("button:%1").arg(code));
        EXPECT_NE(b, nullptr) << "register " << r << " control " << code;
        if (!b) continue;
        EXPECT_GE(b->width(), 16);
        EXPECT_GT(Drawn_Share(b->geometry()), 0.9) << "register " << r << " control " << code;
        EXPECT_FALSE(b->toolTip().isEmpty()) << code;
      }
      return true;
    });
  }
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
}

// c_y is edited from 40 to 35 cm: the value's place then shows what a sheet
// opened on 35 cm shows there (no trace of the old text under the new).
TEST_F(Look, AnEditedValueIsDrawnAnewInPlace) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  ASSERT_DOUBLE_EQ(g.h, 0.4);
  const QRect place(350, 70 + 90 - 12, 42, 16);  // c_y right of the top view
  QImage edited, fresh;
  Then(Show_Register(0));
  Then(Click(QString("button:%1").arg(DST_GEO_CY)));
  Then(Type_Into_Value_Editor("35"));
  Then([&] {
    if (!Geometry_Round()) return false;
    edited = Grab_Top().copy(place);
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
  ASSERT_DOUBLE_EQ(g.h, 0.35);
  Then([&] {
    if (!In_Top(QString("button:%1").arg(DST_GEO_CANCEL))) return false;
    fresh = Grab_Top().copy(place);
    QTest::mouseClick(In_Top(QString("button:%1").arg(DST_GEO_CANCEL)), Qt::LeftButton);
    return true;
  });
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  ASSERT_FALSE(edited.isNull());
  EXPECT_GT(Colours(edited), 1);
  EXPECT_TRUE(edited == fresh);
}

// On every register no option shows a text cut short: an option on a
// picture shows its indicator (the picture and its tip name it), one beside
// a label of the sheet shows its whole text or none.
TEST_F(Look, NoOptionTextIsCutShort) {
  Dst_Geometry_Record g = With_Openings(2);
  for (int tab = 0; tab < 4; ++tab) {
    Then(Show_Register(tab));
    Then([tab] {
      int seen = 0;
      for (QRadioButton* o : Top_Sheet()->findChildren<QRadioButton*>()) {
        if (!o->isVisible()) continue;
        ++seen;
        EXPECT_FALSE(o->text().contains(QChar(0x2026))) << tab << " " << o->text().toStdString();
        EXPECT_GE(o->width(), o->fontMetrics().horizontalAdvance(o->text()) + 18)
            << tab << " " << o->text().toStdString();
        EXPECT_FALSE(o->toolTip().isEmpty());
      }
      EXPECT_GT(seen, 0) << tab;
      return true;
    });
  }
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
}

// The headings the sheet draws over the openings table (x_A, y_A, b_x / d,
// b_y) stand over the columns of their values, the table ends left of the
// form buttons and each row's form buttons stand on their row.
TEST_F(Look, OpeningsTableHeadingsStandOverTheirColumns) {
  Dst_Geometry_Record g = With_Openings(3);
  Then(Show_Register(3));
  Then([] {
    auto* t = In_Top<QTableWidget>("table");
    if (!t || t->rowCount() != 3) return false;
    QCoreApplication::processEvents();
    const QPoint origin = Top_Sheet()->pos();
    const int inner = t->x() + t->frameWidth();
    // The headings' texts at the heading line, in screen pixels: x, y and
    // the two b (of b_x / d and b_y) from the left.
    std::vector<std::pair<std::string, int>> heads = {{"x", -1}, {"y", -1}, {"b", -1}, {"b", -1}};
    std::set<int> bs;
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.b == origin.y() + 70 + 40) {
        if (op.text == "b") bs.insert(op.a - origin.x());
        for (auto& [text, x] : heads)
          if (op.text == text && text != "b") x = op.a - origin.x();
      }
    EXPECT_EQ(bs.size(), 2u);
    if (bs.size() != 2) return true;
    heads[2].second = *bs.begin();
    heads[3].second = *bs.rbegin();
    for (std::size_t k = 0; k < heads.size() && k < 4; ++k) {
      const int column = static_cast<int>(k) + 1;
      const int left = inner + t->columnViewportPosition(column);
      const int right = left + t->columnWidth(column);
      EXPECT_GE(heads[k].second, left) << heads[k].first;
      EXPECT_LT(heads[k].second + 8, right) << heads[k].first;
    }
    std::vector<QRadioButton*> forms;
    for (QRadioButton* o : Top_Sheet()->findChildren<QRadioButton*>())
      if (o->isVisible()) forms.push_back(o);
    EXPECT_EQ(forms.size(), 6u);
    for (QRadioButton* o : forms) {
      EXPECT_GE(o->x(), t->geometry().right()) << "a form button under the table";
      const int row = t->rowAt(o->geometry().center().y() - t->y() - t->frameWidth());
      EXPECT_GE(row, 0) << "a form button beside no row";
      if (row >= 0) {
        const int top = t->y() + t->frameWidth() + t->rowViewportPosition(row);
        EXPECT_LE(std::abs(o->geometry().center().y() - (top + t->rowHeight(row) / 2)), 3);
      }
    }
    EXPECT_FALSE(t->verticalScrollBar()->isVisible());
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
}

// After a value was edited in its small sheet (whose field had the
// keyboard), Escape pressed wherever the keyboard now is cancels the sheet
// without a click into it first.
TEST_F(Look, EscapeReachesTheSheetWithoutAClickIntoIt) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  Then(Show_Register(0));
  Then(Click(QString("button:%1").arg(DST_GEO_CY)));
  Then(Type_Into_Value_Editor("35"));
  Then([] {
    if (!Geometry_Round()) return false;
    QWidget* keyboard = QApplication::focusWidget();
    EXPECT_NE(keyboard, nullptr);
    QTest::keyClick(keyboard ? keyboard : Screen()->window(), Qt::Key_Escape);
    return true;
  });
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  EXPECT_DOUBLE_EQ(g.h, Dst_Get_Geometry().h);
}

// The shipped help file has a topic for every help call of the program and
// the help window opens at it.
TEST_F(Look, HelpFileHasEveryTopicAndOpensAtIt) {
  std::ifstream in(kPrivate + "/torva.hlp", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string help = text.str();
  for (const char* topic : {"Index", "Geometrie", "Belastung", "Parameter", "FINISH_BTN_000",
                            "NAD_SELECTION_SHEET", "USER_COMMENT"})
    EXPECT_NE(help.find(std::string("name=\"") + topic + "\""), std::string::npos) << topic;
  Init_Helpview(kPrivate.c_str(), "torva.hlp");
  int index_at = -1;
  for (const char* topic : {"Index", "Belastung"}) {
    Helpview(topic);
    QTextBrowser* browser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "help" && w->isVisible())
        browser = w->findChild<QTextBrowser*>("help_text");
    ASSERT_NE(browser, nullptr);
    QCoreApplication::processEvents();
    const int at = browser->verticalScrollBar()->value();
    if (index_at < 0) {
      index_at = at;
      EXPECT_LT(at, 20);
    } else {
      EXPECT_GT(at, index_at) << topic;
    }
    // The first line in view is the topic's heading.
    EXPECT_TRUE(browser->cursorForPosition(QPoint(4, 4)).block().text().startsWith(topic))
        << topic;
    browser->window()->close();
  }
}

// The places where the help's text breaks a line inside a word (not after a
// blank, a hyphen or a soft hyphen), each as "...end|start..."; and the
// pixels its text runs past the window's width sideways.
std::string Words_Broken(QTextBrowser* browser) {
  QTextDocument* document = browser->document();
  document->documentLayout()->documentSize();  // laid out whole
  std::string broken;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int end = line.textStart() + line.textLength();
      breaks.setPosition(end);
      if (!breaks.isAtBoundary() && !text.at(end - 1).isSpace())
        broken += (text.mid(end - 10, 10) + "|" + text.mid(end, 10)).toStdString() + "\n";
    }
  }
  const double past = document->size().width() - browser->viewport()->width();
  if (past > 0.0) broken += std::to_string(std::lround(past)) + " px past the width\n";
  return broken;
}

// The help that a sheet's "?" opens stands beside the sheet, over none of
// it, within the screen and wide enough to be read; its tables keep their
// words whole at that width and at the least width the help is made.
TEST_F(Look, HelpOfASheetStandsBesideIt) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  Init_Helpview(kPrivate.c_str(), "torva.hlp");
  QRect help, sheet;
  std::string broken, broken_least;
  Then(Click("help"));
  Then([&] {
    QWidget* h = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "help" && w->isVisible()) h = w;
    if (!h || !Geometry_Round()) return false;
    help = h->frameGeometry();
    sheet = QRect(Top_Sheet()->mapToGlobal(QPoint(0, 0)), Top_Sheet()->size());
    auto* browser = h->findChild<QTextBrowser*>("help_text");
    broken = Words_Broken(browser);
    h->resize(320, h->height());
    QCoreApplication::processEvents();
    broken_least = Words_Broken(browser);
    h->close();
    QTest::mouseClick(In_Top(QString("button:%1").arg(DST_GEO_CANCEL)), Qt::LeftButton);
    return true;
  });
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  EXPECT_FALSE(help.isNull());
  EXPECT_FALSE(help.intersects(sheet)) << help.x() << "," << help.y() << " " << help.width();
  EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(help));
  EXPECT_GE(help.width(), 300);
  EXPECT_EQ(broken, "") << help.width() << " px wide";
  EXPECT_EQ(broken_least, "") << "320 px wide";
}

}  // namespace

namespace {

// The haunch's cross-section on the x-z register: two options over the
// page's labels "Rechteck" and "Kreis", each its indicator alone (its tip
// names it), at the first opening and at the second, which opens on this
// register; no option text stands beside the page's label.
TEST_F(Look, HaunchSectionOptionsShowNoTextBesideThePagesLabels) {
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    Dst_Geometry_Record g = Dst_Get_Geometry();
    int seen = 0;
    Then(Show_Register(1));
    Then([&] {
      for (QRadioButton* o : Top_Sheet()->findChildren<QRadioButton*>()) {
        const QString tip = o->toolTip();
        if (!o->isVisible() || (tip != "Rechteckverstärkung" && tip != "Kreisverstärkung"))
          continue;
        ++seen;
        EXPECT_EQ(o->text(), "") << tip.toStdString();
        EXPECT_LE(o->width(), 18) << tip.toStdString();
      }
      Keep_Picture(Grab_Top(), opening == 1 ? "geometry_xz_first" : "geometry_xz_second");
      return true;
    });
    Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
    EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
    EXPECT_EQ(seen, 2);
  }
}

}  // namespace

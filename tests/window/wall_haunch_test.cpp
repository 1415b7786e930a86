// A wall end or wall corner has no haunch and no edge distance, a ground
// slab is verified without a haunch: on the geometry sheet's elevations the
// haunch options and the buttons of the haunch's values (a wall's edge
// values too) are greyed, a click on one where it is seen changes no stored
// value and opens no editor, and the place of the haunch note says why. A
// rectangular column under a flat slab, the same file otherwise, takes the
// same clicks.
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "frame/calc_records.h"
#include "frame/geometry_sheet.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/input_sheets.h"
#include "frame/main_menu.h"
#include "platform/cp850.h"
#include "platform/pixel.h"
#include "robot.h"

namespace {

bool Geometry_Waits() {
  QWidget* sheet = Top_Sheet();
  return sheet && sheet->property("title").toString() == "GEOMETRIE" &&
         Plat_Open_Sheet_Count() == 1 && In_Top(QString("button:%1").arg(DST_GEO_CANCEL));
}

// The control of the top sheet shown with this tool tip (its label).
QWidget* Shown_With_Tip(const char* tip) {
  for (QWidget* w : Top_Sheet()->findChildren<QWidget*>())
    if (w->isVisible() && w->toolTip() == QString::fromUtf8(tip)) return w;
  return nullptr;
}

// The haunch as the sheet would store it now.
struct Haunch {
  int kind = -1, shape = -1;
  double edge_x = 0.0, edge_y = 0.0, height = 0.0;
  static Haunch Stored() {
    Dst_Geometry_Record g = Dst_Get_Geometry();
    Dst_Store_Geometry_Sheet(0, &g);
    return {g.haunch_kind, g.haunch_shape, g.edge_x, g.edge_y, g.haunch_value};
  }
  bool operator==(const Haunch&) const = default;
};

// Whether a note beginning with first was drawn since the log was last
// cleared.
bool Note_Drawn(const std::string& first) {
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == "Text" && op.text == first) return true;
  return false;
}

struct Control {
  int tab;          // the register shown (x-z 1, y-z 2)
  const char* tip;  // the label the control carries
  bool option;      // an option, else a value button that opens an editor
  bool edge;        // an edge distance (a wall has none; a ground slab has)
};
const Control kControls[] = {
    {1, "schräge Verstärkung", true, false},
    {1, "gestufte Verstärkung", true, false},
    {1, "Kreisverstärkung", true, false},
    {1, "Höhe der Verstärkung", false, false},
    {1, "Verstärkung \n(x-Richtung)", false, false},
    {1, "Randabstand\n(x-Richtung)", false, true},
    {2, "schräge Verstärkung", true, false},
    {2, "gestufte Verstärkung", true, false},
    {2, "Höhe der Verstärkung", false, false},
    {2, "Randabstand\n(y-Richtung)", false, true},
};

struct Support {
  int slab, column;
  const char* note;     // the first line of the note where no haunch is taken
  const char* picture;  // the x-z elevation kept as
};

class WallHaunch : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    setenv("TORVA_PRIVAT_DATAPATH",
           (std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TORVA_PRIVAT_DATAPATH");
    Window::TearDown();
  }
};

TEST_F(WallHaunch, WallsGreyTheirHaunchControlsWhichTakeNoClickAndSayWhy) {
  const Support supports[] = {
      {DST_SLAB_FLAT, DST_COLUMN_WALL_END, "Wandende und Wandecke haben", "geometry_wall_end_xz"},
      {DST_SLAB_FLAT, DST_COLUMN_WALL_CORNER, "Wandende und Wandecke haben",
       "geometry_wall_corner_xz"},
      {DST_SLAB_GROUND, DST_COLUMN_RECT, "Eine Bodenplatte wird ohne", "geometry_ground_slab_xz"},
      {DST_SLAB_FLAT, DST_COLUMN_RECT, nullptr, "geometry_rect_xz"}};
  for (const Support& support : supports) {
    SCOPED_TRACE(support.picture);
    const bool wall = support.column != DST_COLUMN_RECT;
    const bool haunch = Dst_Takes_Haunch(support.slab, support.column);
    Dst_Geometry_Record g = Dst_Get_Geometry();
    g.slab_kind = support.slab;
    g.column_kind = support.column;
    // A haunch with lengths and height, none chosen: a choice would be stored.
    g.haunch_kind = DST_HAUNCH_NONE;
    g.haunch_length_x = g.haunch_length_y = 0.3;
    g.haunch_value = 0.1;
    auto before = std::make_shared<Haunch>();
    for (const Control& c : kControls) {
      const bool offered = c.edge ? !wall : haunch;
      Then([c, before] {
        auto* t = In_Top<QToolButton>(QString("tab:%1").arg(c.tab));
        if (!Geometry_Waits() || !t) return false;
        if (!t->isChecked()) {
          QTest::mouseClick(t, Qt::LeftButton);
          return false;
        }
        *before = Haunch::Stored();
        Plat_Clear_Draw_Log();
        return true;
      });
      Then([c, offered] {
        if (!Geometry_Waits()) return false;
        QWidget* w = Shown_With_Tip(c.tip);
        EXPECT_NE(w, nullptr) << c.tip;
        if (!w) return true;
        EXPECT_EQ(w->isEnabled(), offered) << c.tip;
        Click_Where_Seen(w->geometry().center());
        return true;
      });
      // A value button opens its editor where it is offered.
      if (!c.option && offered)
        Then([] {
          auto* e = In_Top<QLineEdit>("float:1");
          if (!e || Top_Sheet()->property("title").toString() != "") return false;
          QTest::keyClick(e, Qt::Key_Escape);
          return true;
        });
      Then(Pause(40));
      Then([c, offered, before] {
        if (Top_Sheet() && Top_Sheet()->property("title").toString() == "") {
          ADD_FAILURE() << c.tip << " opened an editor";
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          return false;
        }
        if (!Geometry_Waits()) return false;
        const Haunch now = Haunch::Stored();
        if (!offered || !c.option) {
          EXPECT_TRUE(now == *before) << c.tip;
        } else {
          EXPECT_FALSE(now == *before) << c.tip;
        }
        return true;
      });
    }
    // The note stands where the haunch note stands otherwise, on each register.
    for (int tab : {0, 1, 2}) {
      Then([tab] {
        auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
        if (!Geometry_Waits() || !t) return false;
        Plat_Clear_Draw_Log();
        QTest::mouseClick(t, Qt::LeftButton);
        return true;
      });
      Then([tab, support] {
        auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
        if (!Geometry_Waits() || !t || !t->isChecked()) return false;
        for (const char* note : {"Wandende und Wandecke haben", "Eine Bodenplatte wird ohne"})
          EXPECT_EQ(Note_Drawn(cp850::From_Utf8(note)),
                    support.note && std::string(note) == support.note)
              << "register " << tab << ": " << note;
        if (tab == 1) Keep_Picture(Grab_Top(), support.picture);
        return true;
      });
    }
    Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
    ASSERT_EQ(Dst_Geometry_Sheet(0, &g), 1);
    // Stored: a wall and a ground slab keep no haunch; the column keeps the
    // last choice, a stepped circular haunch.
    if (!haunch) {
      EXPECT_EQ(g.haunch_kind, DST_HAUNCH_NONE);
    } else {
      EXPECT_EQ(g.haunch_kind, DST_HAUNCH_CIRCLE);
      EXPECT_EQ(g.haunch_shape, DST_HAUNCH_STEPPED);
    }
  }
}

}  // namespace

namespace {

// The haunch's length stands in the plan's dimension chains (c, l_H, a in x
// and in y) and in the elevation's only where a haunch is taken: a ground
// slab's haunch of 35 cm from the file, greyed, a flat slab's with no
// haunch chosen and a flat slab's haunch kind without a height draw empty
// fields there, so a reader adding the chain finds the edge distance; a
// sloped haunch shows 35.0 in every chain.
TEST_F(WallHaunch, AHaunchNotTakenDrawsNoLengthInTheChains) {
  struct Case {
    int slab, kind;
    double height;
    int drawn;  // "35.0" drawn: in both chains of the plan, in the x-z chain
  } const cases[] = {{DST_SLAB_GROUND, DST_HAUNCH_NONE, 0.2, 0},
                     {DST_SLAB_GROUND, DST_HAUNCH_RECT, 0.2, 0},
                     {DST_SLAB_FLAT, DST_HAUNCH_NONE, 0.2, 0},
                     {DST_SLAB_FLAT, DST_HAUNCH_RECT, 0.0, 0},
                     {DST_SLAB_FLAT, DST_HAUNCH_RECT, 0.2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slab) + " " + std::to_string(c.kind) + " " +
                 std::to_string(c.height));
    Dst_Geometry_Record g = Dst_Get_Geometry();
    g.slab_kind = c.slab;
    g.position = 3;  // a corner: both edge distances in the chains
    g.column_kind = DST_COLUMN_RECT;
    g.haunch_kind = c.kind;
    g.haunch_shape = DST_HAUNCH_SLOPED;
    g.haunch_value = c.height;
    g.haunch_length_x = g.haunch_length_y = 0.35;
    g.edge_x = g.edge_y = 0.8;
    auto drawn = std::make_shared<int>(0);
    for (int tab : {0, 1}) {
      // The register drawn anew: from the other one.
      Then([tab] {
        auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
        auto* other = In_Top<QToolButton>(QString("tab:%1").arg(1 - tab));
        if (!Geometry_Waits() || !t || !other) return false;
        if (t->isChecked()) QTest::mouseClick(other, Qt::LeftButton);
        return true;
      });
      const std::string picture = "geometry_haunch_chain_" + std::to_string(c.slab) + "_" +
                                  std::to_string(c.kind) + (c.height > 0.0 ? "" : "_no_height");
      Then([tab, drawn, picture] {
        auto* t = In_Top<QToolButton>(QString("tab:%1").arg(tab));
        if (!Geometry_Waits() || !t) return false;
        if (!t->isChecked()) {
          Plat_Clear_Draw_Log();
          QTest::mouseClick(t, Qt::LeftButton);
          return false;
        }
        for (const Plat_Draw_Op& op : Plat_Draw_Log())
          if (op.op == "Text" && QString::fromStdString(op.text).trimmed() == "35.0") ++*drawn;
        if (tab == 0) Keep_Picture(Grab_Top(), picture.c_str());
        return true;
      });
    }
    Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
    EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
    EXPECT_EQ(*drawn, c.drawn);
  }
}

}  // namespace

namespace {

// Whether a note line naming the file's own slab outline was drawn, at the
// note's place right of the pictures (the plan names a file's outline it
// draws too, and the plan's choice of outline is labelled "Plattenumriss:"),
// since the log was last cleared.
bool Outline_Note_Drawn() {
  const int note_x = Top_Sheet() ? Top_Sheet()->pos().x() + 400 : 0;
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == "Text" && op.a >= note_x && op.text != "Plattenumriss:" &&
        op.text.find("Plattenumriss") != std::string::npos)
      return true;
  return false;
}

bool Menu_Waits() {
  return In_Top(QString("button:%1").arg(DST_MENU_GEOMETRY)) != nullptr;
}

// The geometry sheet waits over the menu.
bool Geometry_Over_Menu() {
  QWidget* sheet = Top_Sheet();
  return sheet && sheet->property("title").toString() == "GEOMETRIE" &&
         In_Top(QString("button:%1").arg(DST_GEO_CANCEL));
}

// A step that clicks, once the geometry sheet waits, the option shown with
// this label where the person sees it.
std::function<bool()> Choose(const char* tip) {
  return [tip] {
    if (!Geometry_Over_Menu() || !In_Top<QToolButton>("tab:0")) return false;
    auto* tab = In_Top<QToolButton>("tab:0");
    if (!tab->isChecked()) {
      QTest::mouseClick(tab, Qt::LeftButton);
      return false;
    }
    QWidget* w = Shown_With_Tip(tip);
    EXPECT_NE(w, nullptr) << tip;
    if (w) Click_Where_Seen(w->geometry().center());
    return w != nullptr;
  };
}

// The interior example read into the program's records with a slab
// outline of its own, an L whose re-entrant corner lies at (0.5, 0.5) m, and
// the calculation records made of it; false where the example cannot be
// read.
bool Read_Interior_On_An_L() {
  FILE* f = std::fopen(
      (std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP").c_str(), "r");
  if (!f) return false;
  const int read = Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads());
  std::fclose(f);
  Dst_Polygon& slab = Dst_Get_Input().slab;
  slab.x = {-999.0, 999.0, 999.0, 0.5, 0.5, -999.0};
  slab.y = {-999.0, -999.0, 0.5, 0.5, 999.0, 999.0};
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                            &Dst_Get_Loads());
  return read == 0;
}

// A file's own slab outline (an L, the re-entrant corner at (0.5, 0.5) m)
// through the window: a circle chosen and confirmed, a rectangle chosen
// again and confirmed keep it; a wall end chosen shows, before the ✓, that
// the file's outline goes, and the input then holds the sheet's.
TEST_F(WallHaunch, AFilesOwnOutlineStaysUntilAChangeMustBuildItAnewAndTheSheetSaysSo) {
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  ASSERT_TRUE(Read_Interior_On_An_L());
  const Dst_Polygon own = Dst_Get_Input().slab;
  const QString geometry = QString("button:%1").arg(DST_MENU_GEOMETRY);
  const QString confirm = QString("button:%1").arg(DST_GEO_CONFIRM);
  for (const char* kind : {"Kreisstütze", "Rechteckstütze"}) {
    Then(Click(geometry));
    Then(Choose(kind));
    Then(Click(confirm));
    Then([own, kind] {
      if (!Menu_Waits()) return false;
      EXPECT_EQ(Dst_Get_Input().column_kind, std::string(kind) == "Kreisstütze" ? 1 : 0);
      EXPECT_EQ(Dst_Get_Input().slab.x, own.x);
      EXPECT_EQ(Dst_Get_Input().slab.y, own.y);
      return true;
    });
  }
  Then(Click(geometry));
  Then([] {
    if (!Geometry_Over_Menu()) return false;
    EXPECT_FALSE(Outline_Note_Drawn());
    Plat_Clear_Draw_Log();
    return true;
  });
  Then(Choose("Wandende"));
  Then([] {
    if (!Geometry_Over_Menu() || !Outline_Note_Drawn()) return false;
    Keep_Picture(Grab_Top(), "geometry_own_outline_replaced");
    return true;
  });
  Then(Click(confirm));
  Then(Click(QString("button:%1").arg(DST_MENU_END)));
  Then(Click("button:1"));
  EXPECT_EQ(Dst_Main_Menu(), 1);
  EXPECT_EQ(Dst_Get_Input().column_kind, DST_COLUMN_WALL_END);
  EXPECT_EQ(Dst_Get_Input().slab.count(), 4);
  Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
}

// A column typed 300 x 300 cm through the window on a file's own L-shaped
// slab (re-entrant corner at (0.5, 0.5) m) would stand a metre into the
// notch: before the ✓ the sheet says that the file's outline goes, and the
// input then holds the sheet's outline, which holds the column.
TEST_F(WallHaunch, AColumnTypedPastTheFilesOwnOutlineSaysTheOutlineGoes) {
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  ASSERT_TRUE(Read_Interior_On_An_L());
  Then(Click(QString("button:%1").arg(DST_MENU_GEOMETRY)));
  Then([] {
    if (!Geometry_Over_Menu()) return false;
    Plat_Clear_Draw_Log();
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CX)));
  Then(Type_Into_Value_Editor("300"));
  Then(Click(QString("button:%1").arg(DST_GEO_CY)));
  Then(Type_Into_Value_Editor("300"));
  Then([] {
    if (!Geometry_Over_Menu() || !Outline_Note_Drawn()) return false;
    Keep_Picture(Grab_Top(), "geometry_column_past_own_outline");
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then(Click(QString("button:%1").arg(DST_MENU_END)));
  Then(Click("button:1"));
  EXPECT_EQ(Dst_Main_Menu(), 1);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.column_b, 3.0);
  EXPECT_DOUBLE_EQ(in.column_h, 3.0);
  EXPECT_EQ(in.slab.count(), 4);
  EXPECT_TRUE(Dst_Column_In_Slab(in));
  Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
}

// A wall corner whose haunch and position confirming drops, on the
// openings register: each line of the note, "Verstärkung und Stellung."
// too, is drawn where nothing covers it (no picture of the register drawn
// after it, no control), inside the sheet, and nothing is left of the note
// of the register shown before beside the ✓. Before, the note's place there
// lay under the register's pictures and its last line stayed cut.
TEST_F(WallHaunch, TheNoteOfAWallCornerIsSeenWholeOnTheOpeningsRegister) {
  Dst_Geometry_Record g = Dst_Get_Geometry();
  g.column_kind = DST_COLUMN_WALL_CORNER;
  g.position = DST_POSITION_INTERIOR;
  g.haunch_kind = DST_HAUNCH_RECT;
  g.haunch_length_x = g.haunch_length_y = 0.3;
  g.haunch_value = 0.1;
  const std::vector<std::string> lines = {
      "Wandende und Wandecke haben", "keine Verstärkung und keine", "Randabstände",
      "Mit dem Bestätigen entfallen", "Verstärkung und Stellung."};
  std::set<std::string> drawn;
  std::vector<std::string> covered;
  QImage beside_ok;
  QRgb ground = 0;
  Then([] {
    auto* t = In_Top<QToolButton>("tab:3");
    if (!Geometry_Waits() || !t) return false;
    Plat_Clear_Draw_Log();
    QTest::mouseClick(t, Qt::LeftButton);
    return true;
  });
  Then([&] {
    auto* t = In_Top<QToolButton>("tab:3");
    if (!Geometry_Waits() || !t || !t->isChecked()) return false;
    QWidget* sheet = Top_Sheet();
    const QRect on_screen = sheet->geometry();
    const std::vector<Plat_Draw_Op>& log = Plat_Draw_Log();
    for (std::size_t i = 0; i < log.size(); ++i) {
      const Plat_Draw_Op& op = log[i];
      if (op.op != "Text") continue;
      const std::string text = cp850::To_Utf8(op.text);
      if (std::find(lines.begin(), lines.end(), text) == lines.end()) continue;
      drawn.insert(text);
      const QRect box(op.a, op.b - 12, Get_Text_Pixel_Width_Font(op.text.c_str(), op.font), 16);
      bool over = !on_screen.contains(box);
      for (std::size_t j = i + 1; j < log.size(); ++j)
        over =
            over || (log[j].op.find("DIB") != std::string::npos &&
                     QRect(QPoint(log[j].a, log[j].b), QPoint(log[j].c, log[j].d)).intersects(box));
      for (QWidget* w : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        over = over ||
               (w->isVisible() && w->geometry().translated(on_screen.topLeft()).intersects(box));
      if (over) covered.push_back(text);
    }
    // Left of the ✓, below the register's lower picture.
    QWidget* ok = In_Top(QString("button:%1").arg(DST_GEO_CONFIRM));
    const QImage page = Grab_Top();
    ground = page.pixel(ok->x() - 20, ok->y() - 4);
    beside_ok = page.copy(QRect(QPoint(400, 404), QPoint(ok->x() - 4, ok->y() + ok->height())));
    Keep_Picture(page, "geometry_wall_corner_openings");
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CANCEL)));
  EXPECT_EQ(Dst_Geometry_Sheet(0, &g), 0);
  EXPECT_EQ(drawn, std::set<std::string>(lines.begin(), lines.end()));
  EXPECT_TRUE(covered.empty()) << covered.front();
  int left = 0;
  for (int y = 0; y < beside_ok.height(); ++y)
    for (int x = 0; x < beside_ok.width(); ++x) left += beside_ok.pixel(x, y) != ground;
  EXPECT_EQ(left, 0) << "pixels of the note before stay beside the ✓";
}

}  // namespace

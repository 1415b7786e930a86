// A value of the input file that the calculation cannot take, on the
// parameter sheet and the load sheet: the sheet opens with that one field
// (or load cell) framed in red, on the tab that shows it, and the frame is
// gone once the user has clicked the value and typed one the bounds take.
// The file is written and read back as a start reads it; the frames are
// found in the sheet's picture as the screen shows it, at the place where
// the user clicks the value.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog/element_locator.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/load_sheet.h"
#include "frame/param_sheet.h"
#include "platform/pixel.h"
#include "platform/sheet_controls.h"
#include "platform/test_temp_dir.h"
#include "robot.h"

namespace {

// An element of the dialog toolkit as the script names it ("field 4",
// "check 8", "cell 2 3"): where the user clicks it.
struct Element {
  const char* what = nullptr;  // null: none
  int n = 0, m = 0;
};

bool Locate(const Element& e, QPoint* at) {
  Plat_Located_Element l;
  if (!e.what || !Sva_Locate_Element(e.what, e.n, e.m, &l)) return false;
  *at = QPoint(l.x, l.y);
  return true;
}

// The sheet waits for the user, its ✓ shown, no editor open.
bool Waiting() {
  QWidget* sheet = Top_Sheet();
  auto* editor = Screen()->findChild<QWidget*>("short_edit");
  return sheet && sheet->property("waiting").toBool() && In_Top("button:200") &&
         !(editor && editor->isVisible());
}

// A click on a drawn element once the sheet waits for the user.
std::function<bool()> Click_Element(Element e) {
  return [e] { return Waiting() && Click_Drawn(e.what, e.n, e.m)(); };
}

bool Red(QRgb c) { return qRed(c) >= 200 && qGreen(c) <= 60 && qBlue(c) <= 60; }

// The points of the sheet's picture that are red in one picture and not in
// the other (sheet pixels).
std::vector<QPoint> Red_Only_In(const QImage& a, const QImage& b) {
  std::vector<QPoint> out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (Red(a.pixel(x, y)) && !(y < b.height() && x < b.width() && Red(b.pixel(x, y))))
        out.push_back({x, y});
  return out;
}

// The red points form one frame two pixels wide, round the place the user
// clicks (at, sheet pixels): its left side just left of the point, its top
// and bottom within a line's height of it. "" when they do, else what is wrong.
std::string Frame_Round(const std::vector<QPoint>& red, QPoint at) {
  if (red.empty()) return "no frame";
  QRect box(red.front(), red.front());
  for (const QPoint& p : red) box |= QRect(p, p);
  std::string wrong;
  const auto need = [&wrong](bool ok, const char* what) {
    if (!ok) wrong += std::string(wrong.empty() ? "" : ", ") + what;
  };
  need(box.left() >= at.x() - 24 && box.left() <= at.x() - 2, "left side");
  need(box.right() >= at.x() + 20 && box.right() <= at.x() + 200, "right side");
  need(box.top() >= at.y() - 16 && box.top() <= at.y() - 4, "top");
  need(box.bottom() >= at.y() + 4 && box.bottom() <= at.y() + 16, "bottom");
  // Nothing red inside it: no second frame, nothing but its sides.
  for (const QPoint& p : red)
    if (p.x() > box.left() + 1 && p.x() < box.right() - 1 && p.y() > box.top() + 1 &&
        p.y() < box.bottom() - 1) {
      need(false, "red inside the frame");
      break;
    }
  // Each side whole: a frame, not a stray line.
  need(static_cast<int>(red.size()) >= 2 * (2 * box.width() + 2 * box.height()) - 16,
       "sides not whole");
  if (!wrong.empty() && std::getenv("TORVA_DUMP_FRAME")) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
      std::string line;
      for (int x = box.left(); x <= box.right(); ++x)
        line += std::find(red.begin(), red.end(), QPoint(x, y)) != red.end() ? '#' : '.';
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }
  if (!wrong.empty()) {
    char where[120];
    std::snprintf(where, sizeof where, " (red %d,%d-%d,%d; clicked at %d,%d)", box.left(),
                  box.top(), box.right(), box.bottom(), at.x(), at.y());
    wrong += where;
  }
  return wrong;
}

class RefusedFields : public Window {
 protected:
  // The records as a start reads them from an input file that holds them.
  void Read_Back() {
    Test_Temp_Dir dir;
    const std::string path = dir / "pos.inp";
    ASSERT_EQ(Dst_Save_Input_File(path.c_str(), &Dst_Get_Input(), &Dst_Get_Loads()), 0);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    read_result_ = Dst_Read_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads());
    std::fclose(f);
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                              &Dst_Get_Loads());
  }
  int read_result_ = -1;
};

struct Case {
  const char* what;
  void (*make)(Dst_Input_Record&, Dst_Load_List&);
  bool loads;        // the load sheet, else the parameter sheet
  int tab;           // the tab it opens on
  Element framed;    // where the frame stands at the start
  Element field;     // the value the user corrects (framed once shown)
  const char* typed; // and what the user types there (null: a click corrects it)
  double (*taken)(); // the value stored on ✓
  double expected;
  // A field that holds its value within limits notes the value it changed
  // when it is shown: 1 as the sheet opens, 2 when the framed option shows it.
  int note = 0;
};

void Two_Cases(Dst_Load_List& l) {
  l.rows.assign(2, Dst_Load_Case{});
  for (int k = 0; k < 2; ++k) {
    l.rows[static_cast<std::size_t>(k)].id = k;
    l.rows[static_cast<std::size_t>(k)].v_ed = 400.0 + 100.0 * k;
  }
}

const Dst_Input_Record& In() { return Dst_Get_Input(); }
const Dst_Load_Case& Row(int k) { return Dst_Get_Loads().rows.at(static_cast<std::size_t>(k)); }

// The fields of the parameter sheet as the locator numbers them: 1 the
// concrete grade, 2 α_c, 3 the steel grade; then (β user-defined: 4 β and
// one more for each below) a_s,zug,x 4, a_s,zug,y 5, the bar diameter 6,
// the row spacing 7 (bent-up bars: the angle 7, the zone 8), v_Ed,Quer 8
// (bent-up bars 9), the given strut angle 9. Option 8 is "benutzerdefiniert".
const Case kCases[] = {
    {"a_s,zug,x negative",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.as_x = -0.0005; }, false, 0,
     {"field", 4}, {"field", 4}, "5", [] { return In().as_x; }, 0.0005},
    // 2011 for 20.11 cm²/m: above 4 % of the section (h = 0.25 m: 100 cm²/m).
    {"a_s,zug,x above 4 % of the slab",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.as_x = 0.2011; }, false, 0,
     {"field", 4}, {"field", 4}, "20.11", [] { return In().as_x; }, 0.002011},
    {"a_s,zug,y above 1e9",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.as_y = 2e9; }, false, 0,
     {"field", 5}, {"field", 5}, "8", [] { return In().as_y; }, 0.0008},
    {"alpha_c above 1e9",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.concrete.alpha = 2e9; }, false, 0,
     {"field", 2}, {"field", 2}, "0.85", [] { return In().concrete.alpha; }, 0.85},
    {"user beta below 1",
     [](Dst_Input_Record& in, Dst_Load_List&) {
       in.beta_mode = DST_BETA_USER;
       in.beta_value = 0.5;
     },
     false, 0, {"field", 4}, {"field", 4}, "1.2", [] { return In().beta_value; }, 1.2, 1},
    {"stirrup rows 0.9 d apart",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.row_spacing_factor = 0.9; }, false, 0,
     {"field", 7}, {"field", 7}, "0.6", [] { return In().row_spacing_factor; }, 0.6, 1},
    {"bent-up bars at 30 degrees",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.bar_angle = 30.0; }, false, 0,
     {"field", 7}, {"field", 7}, "50", [] { return In().bar_angle; }, 50.0, 1},
    {"bent-up bars' zone 2 d",
     [](Dst_Input_Record& in, Dst_Load_List&) {
       in.bar_angle = 45.0;
       in.zone_factor = 2.0;
     },
     false, 0, {"field", 8}, {"field", 8}, "1.2", [] { return In().zone_factor; }, 1.2, 1},
    // The sheet holds the share within 0 to 1 as it shows it: framed at 1.00.
    {"share v_Ed,Quer above 1e9",
     [](Dst_Input_Record& in, Dst_Load_List&) { in.shear_region_share = 2e9; }, false, 0,
     {"field", 8}, {"field", 8}, "0.5", [] { return In().shear_region_share; }, 0.5},
    {"given strut angle above 1e9",
     [](Dst_Input_Record& in, Dst_Load_List&) {
       in.shear_region_share = 0.5;
       in.strut_angle_auto = 0;
       in.strut_angle = 2e9;
     },
     false, 0, {"field", 9}, {"field", 9}, "35", [] { return In().strut_angle; }, 35.0},
    // Hidden behind its option: the option that shows it is framed.
    {"beta of the constant method above 1e9",
     [](Dst_Input_Record& in, Dst_Load_List&) {
       in.beta_mode = DST_BETA_CONSTANT;
       in.beta_value = 2e9;
     },
     false, 0, {"check", 8}, {"field", 4}, "1.3", [] { return In().beta_value; }, 1.3, 2},
    // Under DIN 1045-1 a circular column wider than 3.5 d: the norm chosen
    // here is framed, and choosing the other one ends the refusal.
    {"circle wider than 3.5 d under DIN 1045-1",
     [](Dst_Input_Record& in, Dst_Load_List&) {
       Dst_Set_Norm_Choice(DST_NORM_DIN1045);
       in.column_kind = DST_COLUMN_CIRCLE;
       in.column_b = in.column_h = 0.9;
     },
     false, 0, {"check", 4}, {"check", 3}, nullptr,
     [] { return static_cast<double>(Dst_Get_Norm_Choice()); }, DST_NORM_EC2},
    {"V_Ed 1e308 in case 1",
     [](Dst_Input_Record&, Dst_Load_List& l) {
       Two_Cases(l);
       l.rows[0].v_ed = 1e308;
     },
     true, 0, {"cell", 1, 3}, {"cell", 1, 3}, "300", [] { return Row(0).v_ed; }, 300.0},
    {"M_Ed,y -3e9 in case 2",
     [](Dst_Input_Record&, Dst_Load_List& l) {
       Two_Cases(l);
       l.rows[1].m_ed_y = -3e9;
     },
     true, 0, {"cell", 2, 5}, {"cell", 2, 5}, "-30", [] { return Row(1).m_ed_y; }, -30.0},
    // The stresses are on the second tab: the sheet opens there.
    {"sigma_Ed,x 5e9 kN/m² in case 2",
     [](Dst_Input_Record&, Dst_Load_List& l) {
       Two_Cases(l);
       l.rows[1].sigma_x = 5e9;
     },
     true, 1, {"cell", 2, 3}, {"cell", 2, 3}, "1.5", [] { return Row(1).sigma_x; }, 1500.0},
};

// Each refused value of the two sheets is framed alone where the user sees
// it when the sheet opens, and the frame goes once the value typed there is
// taken; the sheet then confirms and stores it.
TEST_F(RefusedFields, EachRefusedValueIsFramedAtTheStartUntilItIsCorrected) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Dst_Input_Record& in = Dst_Get_Input();
    Dst_Load_List& loads = Dst_Get_Loads();
    if (!c.loads) Two_Cases(loads);  // the parameter sheet's check sees the loads too
    c.make(in, loads);
    Read_Back();
    ASSERT_EQ(read_result_, DST_INPUT_VALUE_REFUSED) << "the file does not hold a refused value";

    QImage before, after;
    QPoint framed_at, field_at;
    int tab_shown = -1;
    const auto picture = [](QImage* image, QPoint* at, Element e) {
      return [image, at, e] {
        QPoint screen;
        if (!Waiting() || !Locate(e, &screen)) return false;
        QCoreApplication::processEvents();
        *image = Grab_Top();
        *at = screen - Top_Sheet()->pos();
        return !image->isNull();
      };
    };
    if (c.note == 1) Then(Answer_Box());
    Then([&] {
      if (!Waiting()) return false;
      for (int t = 0; t < 2; ++t)
        if (auto* b = In_Top<QToolButton>(QString("tab:%1").arg(t)); b && b->isChecked())
          tab_shown = t;
      return true;
    });
    Then(picture(&before, &framed_at, c.framed));
    if (c.framed.what != c.field.what || c.framed.n != c.field.n) Then(Click_Element(c.framed));
    if (c.note == 2) Then(Answer_Box());
    Then(Click_Element(c.field));
    if (c.typed) Then(Type_Short(c.typed));
    Then(Pause(50));
    Then(picture(&after, &field_at, c.field));
    // Left on the first tab, as the other tests find the sheet.
    if (c.tab != 0) Then(Click("tab:0"));
    Then([] {
      if (!Waiting()) return false;
      QTest::mouseClick(In_Top("button:200"), Qt::LeftButton);
      return true;
    });
    int confirmed = -1;
    if (c.loads) {
      confirmed = Dst_Edit_Loads(2);
    } else {
      Dst_Geometry_Record& g = Dst_Get_Geometry();
      confirmed = Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth);
    }
    ASSERT_EQ(confirmed, 1) << "the corrected value was not taken";
    ASSERT_TRUE(Robot::Get().Done());
    if (c.loads) {
      EXPECT_EQ(tab_shown, c.tab);
    }
    EXPECT_EQ(Frame_Round(Red_Only_In(before, after), framed_at), "");
    // After the correction no frame is left.
    EXPECT_TRUE(Red_Only_In(after, before).empty());
    EXPECT_DOUBLE_EQ(c.taken(), c.expected);
    EXPECT_EQ(Dst_First_Refused_Value(), "");
    const std::string name = std::string("refused_") + (c.loads ? "loads_" : "params_") +
                             std::to_string(&c - kCases);
    Keep_Picture(before, name.c_str());
  }
}

// Nothing refused: neither sheet draws a red frame (the pictures of the
// load sheet hold no pure red either).
TEST_F(RefusedFields, NothingIsFramedWhenEveryValueIsTaken) {
  Two_Cases(Dst_Get_Loads());
  Read_Back();
  ASSERT_EQ(read_result_, 0);
  for (const bool loads : {false, true}) {
    QImage image;
    Then([&image] {
      if (!Waiting()) return false;
      QCoreApplication::processEvents();
      image = Grab_Top();
      QTest::keyClick(Screen(), Qt::Key_Escape);
      return true;
    });
    Dst_Geometry_Record& g = Dst_Get_Geometry();
    EXPECT_EQ(loads ? Dst_Edit_Loads(2)
                    : Dst_Edit_Parameters(g.position, g.slab_kind, &g, &Dst_Get_Params(), g.depth),
              0);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(Red_Only_In(image, QImage()).empty()) << (loads ? "loads" : "parameters");
  }
}

}  // namespace

// A whole interactive session through the widgets, without a script: start
// on a new component, enter geometry, parameters and loads, preview the
// sketch, calculate and view the report, print it, save and end. The input
// file it saves is the one the same session scripted headless saves.
#include <unistd.h>

#include <QDialog>
#include <cstdio>
#include <filesystem>

#include "dialog/element_locator.h"
#include "frame/dispatch.h"
#include "frame/geometry_sheet.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/input_sheets.h"
#include "frame/main_menu.h"
#include "frame/startup.h"
#include "platform/host.h"
#include "platform/oli_layout.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"
#include "punching/din_driver.h"
#include "punching/report_frame.h"
#include "robot.h"
#include "saved_input.h"

namespace {

namespace fs = std::filesystem;

// The list viewer once it is up (the report or the sketch).
QDialog* List_View() {
  auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  return d && d->objectName() == "list_view" ? d : nullptr;
}

class Session : public Window {};

TEST_F(Session, WidgetsSaveWhatTheScriptedSessionSaves) {
  Test_Temp_Dir dir;
  for (const char* sub : {"window", "script", "capture", "private"}) fs::create_directories(dir / sub);
  setenv("TORVA_PRIVAT_DATAPATH", (dir / "private").c_str(), 1);
  unsetenv("TORVA_SCRIPT");
  Plat_Reset_Host();
  // What main() sets up: the verifications of both norms and the input sheets.
  Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, Dst_Run_DIN1045);
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());

  // Geometry: L_x 7.5 m, the sketch previewed; parameters confirmed as they
  // are; loads: a case of 123.5 kN; the report viewed and printed; saved.
  int pages = 0;
  QImage menu;
  // A new component: one box says that a new input is started.
  Then([] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    EXPECT_TRUE(box->text().contains("eine neue Eingabe wird begonnen")) << box->text().toStdString();
    EXPECT_FALSE(box->text().contains("fehlerhaft")) << box->text().toStdString();
    return true;
  });
  Then(Answer_Box());
  Then([&] {
    if (!In_Top(QString("button:%1").arg(DST_MENU_GEOMETRY))) return false;
    menu = Screen()->grab().toImage();
    // No picture shipped for the button bar: every button shows its whole
    // label, side by side and none over another.
    const std::pair<int, const char*> labels[] = {
        {DST_MENU_PARAMETERS, "Nachweisparameter"},
        {DST_MENU_GEOMETRY, "Geometriedaten festlegen"},
        {DST_MENU_LOADS, "Lastangaben"},
        {DST_MENU_VIEW, "Berechnung durchführen\nErgebnisse einsehen"},
        {DST_MENU_PRINT, "Ergebnisse drucken"},
        {DST_MENU_HELP, "Hilfe"},
        {DST_MENU_END, "Ende"}};
    std::vector<QRect> places;
    for (const auto& [code, label] : labels) {
      auto* b = In_Top<QPushButton>(QString("button:%1").arg(code));
      if (!b) return false;
      EXPECT_EQ(b->text(), QString::fromUtf8(label));
      const QSize text = b->fontMetrics().size(0, b->text());
      EXPECT_GE(b->width(), text.width() + 8) << label;
      EXPECT_GE(b->height(), text.height()) << label;
      EXPECT_TRUE(b->isVisible()) << label;
      for (const QRect& other : places) EXPECT_FALSE(other.intersects(b->geometry())) << label;
      places.push_back(b->geometry());
    }
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_MENU_GEOMETRY)));
  Then(Click("tab:0"));  // the sheet reopens on the register it was left on
  Then(Type_Into("float:1", "7.5"));
  Then(Click(QString("button:%1").arg(DST_GEO_PREVIEW)));
  Then([&] {
    QDialog* v = List_View();
    if (!v) return false;
    Keep_Picture(v->grab().toImage(), "sketch");
    v->accept();
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_GEO_CONFIRM)));
  Then(Click(QString("button:%1").arg(DST_MENU_PARAMETERS)));
  Then(Click("button:200"));
  Then(Click(QString("button:%1").arg(DST_MENU_LOADS)));
  Then(Click_Drawn("row_add", 1, 0));
  Then(Click_Drawn("cell", 1, 3));
  Then(Type_Short("123.5"));
  Then(Click("button:200"));
  Then(Click(QString("button:%1").arg(DST_MENU_VIEW)));
  Then([&] {
    QDialog* v = List_View();
    if (!v) return false;
    pages = v->property("pages").toInt();
    Keep_Picture(v->grab().toImage(), "report");
    auto* in = v->findChild<QPushButton*>("zoom_in");
    QTest::mouseClick(in, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(v->property("zoom").toDouble(), 1.25);
    // Printing shows its notice (a box over the viewer): clicked from the loop.
    auto* print = v->findChild<QPushButton*>("print");
    QTimer::singleShot(0, print, [print] { print->click(); });
    return true;
  });
  Then(Answer_Box());
  Then([] {
    QDialog* v = List_View();
    if (!v) return false;
    QTest::mouseClick(v->findChild<QPushButton*>("close"), Qt::LeftButton);
    return true;
  });
  Then(Click(QString("button:%1").arg(DST_MENU_PRINT)));
  Then(Answer_Box());  // where the PDF went
  Then(Click(QString("button:%1").arg(DST_MENU_END)));
  Then(Click("button:1"));

  FILE* text = std::tmpfile();  // where a list rendered as text would go
  Oli_Set_Quick_View_Stream(text);
  const int saved = Run_Component_In(dir / "window");
  Oli_Set_Quick_View_Stream(stdout);
  std::fseek(text, 0, SEEK_END);
  EXPECT_EQ(std::ftell(text), 0) << "the list was rendered as text";
  std::fclose(text);
  EXPECT_EQ(saved, 1);
  EXPECT_GE(pages, 1);
  // The print wrote no pictures beside the list (its PDF only).
  for (const auto& entry : fs::directory_iterator(dir / "window"))
    EXPECT_NE(entry.path().extension(), ".svg") << entry.path();
  Keep_Picture(menu, "main_menu");

  dir.Write("script.txt",
            "sheet 1\ntab 0\nfloat 1 7.5\nsheet 100\nsheet 60\n"
            "sheet 3\nsheet 200\n"
            "sheet 4\nrow_add\ncell 1 3 123.5\nsheet 200\n"
            "sheet 5\nsheet 6\n"
            "sheet 8\nsheet 1\n");
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir / "script";
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"},
                 {"TORVA_SCRIPT", dir / "script.txt"},
                 {"TORVA_BACKEND", "headless"}};
  const Program_Result r = Run_Program(run, dir / "capture");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;

  const std::string by_window = Program_Read_File(dir / "window/comp_01.INP");
  const std::string by_script = Program_Read_File(dir / "script/comp_01.INP");
  ASSERT_FALSE(by_window.empty());
  EXPECT_EQ(by_window, by_script);
  Dst_Input_Record input;
  Dst_Load_List loads;
  ASSERT_EQ(Program_Read_Input(dir / "window/comp_01.INP", &input, &loads), 0);
  ASSERT_GE(loads.count(), 1);
  EXPECT_DOUBLE_EQ(loads.rows.back().v_ed, 123.5);
}

}  // namespace

// A report depends only on the input it reports: calculated and viewed in
// the window under one norm, the norm switched on the parameter sheet and
// the component saved, the report written on saving equals, byte for byte,
// the one a refresh run of the saved file writes.
#include <QDialog>

#include <filesystem>
#include <unistd.h>

#include "dialog/element_locator.h"
#include "frame/dispatch.h"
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

namespace {

namespace fs = std::filesystem;

// The report viewer, closed once it shows the report.
std::function<bool()> Close_Viewer() {
  return [] {
    auto* v = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!v || v->objectName() != "list_view") return false;
    QTest::mouseClick(v->findChild<QPushButton*>("close"), Qt::LeftButton);
    return true;
  };
}

class ReportSequence : public Window {};

TEST_F(ReportSequence, SavedAfterACalculationUnderEachNormEqualsTheRefreshRun) {
  // The radio buttons of the norm: DIN 1045-1 is the fifth box under
  // DIN EN 1992-1-1, DIN EN 1992-1-1 the third under DIN 1045-1.
  constexpr int kToDin = 5, kToEc = 3;
  struct Case {
    const char* example;
    std::vector<int> switches;  // norm switches, each followed by a calculation
    int last_switch;            // the switch before saving
  };
  const Case cases[] = {
      {"interior_column_01.INP", {}, kToDin},               // EC, then DIN saved
      {"edge_column_01.INP", {kToDin}, kToEc},              // EC, DIN, then EC saved
      {"long_haunch_01.INP", {kToDin, kToEc}, kToDin},      // EC, DIN, EC, then DIN saved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    Test_Temp_Dir dir;
    for (const char* sub : {"window", "refresh", "capture", "private"})
      fs::create_directories(dir / sub);
    fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/" + c.example,
                  dir / "window/comp_01.INP");
    setenv("TORVA_PRIVAT_DATAPATH", (dir / "private").c_str(), 1);
    unsetenv("TORVA_SCRIPT");
    Plat_Reset_Host();
    Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, Dst_Run_DIN1045);
    Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());

    const QString view = QString("button:%1").arg(DST_MENU_VIEW);
    const QString parameters = QString("button:%1").arg(DST_MENU_PARAMETERS);
    Then(Click(view));
    Then(Close_Viewer());
    for (int to : c.switches) {
      Then(Click(parameters));
      Then(Click_Drawn("check", to, 0));
      Then(Click("button:200"));
      Then(Click(view));
      Then(Close_Viewer());
    }
    Then(Click(parameters));
    Then(Click_Drawn("check", c.last_switch, 0));
    Then(Click("button:200"));
    Then(Click(QString("button:%1").arg(DST_MENU_END)));
    Then(Click("button:1"));

    ASSERT_EQ(Run_Component_In(dir / "window"), 1);

    fs::copy_file(dir / "window/comp_01.INP", dir / "refresh/comp_01.INP");
    Program_Run run;
    run.args = {"comp", "0", "1", "0", "-refresh"};
    run.folder = dir / "refresh";
    run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir / "private"}};
    run.unset_env = {"TORVA_SCRIPT"};
    const Program_Result r = Run_Program(run, dir / "capture");
    ASSERT_EQ(r.exit_code, 1) << r.err;

    const std::string by_window = Program_Read_File(dir / "window/comp_01.OLI");
    const std::string by_refresh = Program_Read_File(dir / "refresh/comp_01.OLI");
    ASSERT_FALSE(by_refresh.empty());
    std::size_t at = 0;
    while (at < by_window.size() && at < by_refresh.size() && by_window[at] == by_refresh[at]) ++at;
    EXPECT_TRUE(by_window == by_refresh)
        << "the saved report differs from the refresh run's at byte " << at << ":\n"
        << by_window.substr(at > 80 ? at - 80 : 0, 200) << "\n-- refresh run:\n"
        << by_refresh.substr(at > 80 ? at - 80 : 0, 200);
  }
}

}  // namespace

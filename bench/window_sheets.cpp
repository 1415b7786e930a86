// What a user of the window waits for: the program's start to its main menu
// and the opening of a sheet, under Qt's offscreen platform (no display
// needed; a real display adds its own drawing). The baseline is the same
// sheet answered headless, before the window module is loaded, so the
// window's cost reads as a ratio of it.
//
// Sheet: the finish sheet ("BEARBEITUNG BEENDEN"), defined, shown with its
// widgets, its OK button clicked from the event loop, closed. Keys: the
// keyboard's frame walked by Tab through the cells of the load table (2 and
// 200 cases), each step painted: what a person waits for per key. Start: loading
// the module (Qt and the program window), then the program's start on a
// component with an input file until the main menu waits for the user
// (measured once per process: Qt starts once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "scratch_host.h"
#include "frame/calc_records.h"
#include "frame/dispatch.h"
#include "frame/geometry_sheet.h"
#include "frame/input_data.h"
#include "frame/input_sheets.h"
#include "frame/load_sheet.h"
#include "frame/main_menu.h"
#include "frame/startup.h"
#include "platform/host.h"
#include "platform/message_box.h"
#include "platform/script.h"
#include "platform/sheet_controls.h"
#include "platform/window_backend.h"
#include "punching/din_driver.h"
#include "punching/report_frame.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Clicks a button of the innermost sheet once the event loop runs.
void Click_Soon(int code) {
  QTimer::singleShot(0, [code] {
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "torva") screen = w->findChild<QWidget*>("screen");
    QWidget* sheet = screen ? screen->findChild<QWidget*>(
                                  QString("sheet:%1").arg(Plat_Current_Sheet()))
                            : nullptr;
    if (auto* b = sheet ? sheet->findChild<QPushButton*>(QString("button:%1").arg(code)) : nullptr)
      b->click();
  });
}

void BM_Sheet_Headless(benchmark::State& state) {
  Plat_Set_Message_Echo(0);
  for (auto _ : state) {
    Plat_Script_Push("sheet", "1");
    benchmark::DoNotOptimize(Ask_Finish_Editing());
  }
}
BENCHMARK(BM_Sheet_Headless)->Unit(benchmark::kMicrosecond);

void BM_Module_Start(benchmark::State& state) {
  for (auto _ : state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto t0 = Clock::now();
    std::string error;
    const std::string module = fs::path(TORVA_WINDOW_MODULE).string();
    if (!Plat_Load_Window_Module(module.c_str(), &error)) state.SkipWithError(error.c_str());
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
}
BENCHMARK(BM_Module_Start)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Sheet_Window(benchmark::State& state) {
  if (!Plat_Window()) return state.SkipWithError("no window module");
  for (auto _ : state) {
    Click_Soon(1);
    benchmark::DoNotOptimize(Ask_Finish_Editing());
  }
}
BENCHMARK(BM_Sheet_Window)->Unit(benchmark::kMicrosecond);

// The largest sheet of the menu: the geometry with its four registers, two
// dozen elements and a table, opened and cancelled.
void BM_Geometry_Sheet_Window(benchmark::State& state) {
  if (!Plat_Window()) return state.SkipWithError("no window module");
  Dst_Geometry_Record g;
  Dst_Init_Geometry_Record(&g);
  for (auto _ : state) {
    Click_Soon(DST_GEO_CANCEL);
    benchmark::DoNotOptimize(Dst_Geometry_Sheet(0, &g));
  }
}
BENCHMARK(BM_Geometry_Sheet_Window)->Unit(benchmark::kMicrosecond);

// The load sheet of n cases in the window: its area takes the keys, Tab is
// pressed 20 times (each frame painted), Escape cancels; the Tabs are timed.
void BM_Load_Sheet_Tab(benchmark::State& state) {
  if (!Plat_Window()) return state.SkipWithError("no window module");
  // The scratch host names its folder as TEMP: the folder is found once.
  static const fs::path dir =
      fs::temp_directory_path() / ("torva_bench_keys_" + std::to_string(getpid()));
  Bench_Scratch_Host(dir);
  Plat_Reset_Host();
  Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
  Dst_Load_List& loads = Dst_Get_Loads();
  loads.rows.assign(static_cast<std::size_t>(state.range(0)), Dst_Load_Case{});
  for (std::size_t k = 0; k < loads.rows.size(); ++k) {
    loads.rows[k].id = static_cast<int>(k);
    std::snprintf(loads.rows[k].name, sizeof loads.rows[k].name, "LF%zu", k + 1);
    loads.rows[k].v_ed = 400.0 + static_cast<double>(k);
  }
  for (auto _ : state) {
    double seconds = 0.0;
    QTimer::singleShot(0, [&seconds] {
      QWidget* keys = nullptr;
      for (QWidget* w : QApplication::allWidgets())
        if (w->objectName().startsWith("area:") && w->isVisible() && w->isEnabled()) keys = w;
      if (!keys) return;
      keys->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      const auto t0 = Clock::now();
      for (int k = 0; k < 20; ++k) {
        QTest::keyClick(keys, Qt::Key_Tab);
        QCoreApplication::processEvents();
      }
      seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      QTest::keyClick(keys, Qt::Key_Escape);
    });
    benchmark::DoNotOptimize(Dst_Edit_Loads(DST_PARAM_BETA_EXACT));
    if (seconds <= 0.0) {
      state.SkipWithError("the load sheet took no keys");
      break;
    }
    state.SetIterationTime(seconds);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Load_Sheet_Tab)->Arg(2)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Start_To_Menu(benchmark::State& state) {
  if (!Plat_Window()) return state.SkipWithError("no window module");
  const fs::path dir = fs::temp_directory_path() / ("torva_bench_" + std::to_string(getpid()));
  Bench_Scratch_Host(dir);
  Plat_Reset_Host();
  Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, Dst_Run_DIN1045);
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  const std::string cwd = fs::current_path();
  if (chdir(dir.c_str()) != 0) return state.SkipWithError("no scratch folder");
  for (auto _ : state) {
    const auto t0 = Clock::now();
    double menu = 0.0;
    // The menu's first round: the time, then Ende; the finish sheet: Abbruch
    // of saving is not needed, OK with "ja" writes the copy in the scratch folder.
    QTimer::singleShot(0, [&] {
      menu = std::chrono::duration<double>(Clock::now() - t0).count();
      Click_Soon(DST_MENU_END);
      QTimer::singleShot(5, [] { Click_Soon(1); });
    });
    char a0[] = "torva", a1[] = "comp", a2[] = "0", a3[] = "1", a4[] = "0";
    char* argv[] = {a0, a1, a2, a3, a4, nullptr};
    Dst_Main(5, argv);
    state.SetIterationTime(menu);
  }
  if (chdir(cwd.c_str()) != 0) state.SkipWithError("cannot go back");
  fs::remove_all(dir);
}
BENCHMARK(BM_Start_To_Menu)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

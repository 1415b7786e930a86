// The real program's windowed run on the component "comp", process number
// 1, in the folder work/ of a test's folder, driven through its widgets by
// the robot style (robot_style/) along the steps given, with the private
// data folder private/ beside it. Offscreen unless a display is named.
#pragma once

#include <string>

#include "program_runner.h"

inline Program_Run Robot_Program_Run(const std::string& dir, const std::string& steps,
                                     const std::string& display = "") {
  Program_Run run;
  run.args = {"comp", "0", "1", "0"};
  run.folder = dir + "/work";
  run.set_env = {{"TORVA_BACKEND", "window"},
                 {"QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb"},
                 {"QT_PLUGIN_PATH", TORVA_ROBOT_PLUGINS},
                 {"QT_STYLE_OVERRIDE", "torvarobot"},
                 {"TORVA_ROBOT_STEPS", steps},
                 {"TORVA_PRIVAT_DATAPATH", dir + "/private"}};
  run.unset_env = {"TORVA_SCRIPT", "WAYLAND_DISPLAY"};
  if (display.empty())
    run.unset_env.push_back("DISPLAY");
  else
    run.set_env.emplace_back("DISPLAY", display);
  run.timeout_seconds = 240;  // a run that waits for ever fails
  return run;
}

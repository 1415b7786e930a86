// Screen animations. The wait thread shares with the main thread only its
// run flag (atomic) and its corner (written before the thread starts);
// both threads draw through the GUI library, the thread only inside its own
// rectangle and through the off-screen buffer switch.
//
// The wait thread is joined after the 300 ms pause of Wait_Thread_Stop (and
// at program exit), so that it has surely put the screen back before the
// caller draws again; a shrinking progress bar draws its end line at its new
// end.
#include "base/animations.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/host.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "platform/screen_tools.h"
#include "platform/winrt.h"

namespace {

// ---- Wait thread ----

constexpr int kWaitSize = 84;
// The loop of the wait thread polls this flag, and Wait_Thread_Stop clears it from the caller's
// side, so it has to be atomic. The other variables of this group are plain.
std::atomic<int> run_flag{0};
int corner_x = 0, corner_y = 0;
std::thread wait_thread;
int thread_number = 0;
bool exit_hook = false;

void Join_Wait_Thread() {
  if (wait_thread.joinable()) wait_thread.join();
}

// Runs at program exit. Destroying a std::thread that is still joinable ends the program through
// std::terminate, so the thread is told to stop and is joined first.
void Stop_At_Exit() {
  run_flag = 0;
  Join_Wait_Thread();
}

// ---- Clock ----

double Now() {
  return Plat_Clock_Ms() * 0.001;
}
// One deadline serves both users: Timer_Set(5.0) also holds back the next sand clock frame for
// five seconds, and a frame drawn by Step_Sandclock replaces a running timer.
double deadline = 0.0;

// ---- Sand clock ----

int sand_frame = 0, sand_x = 0, sand_y = 0, sand_colour = 0;

// ---- Saved rectangle ----

int saved_handle = 0;

// ---- Progress bars ----

struct Bar {
  int active = 0;
  int x = 0, y = 0, width = 0;
  int framed = 0;
  // Length in pixels now on the screen. Progress_Bar_Set draws only the difference between it and
  // the new length.
  int drawn = 0;
  double pause = 0.0;
};
constexpr int kBars = 6;
Bar bars[kBars];
// Colours common to all bars, looked up again at each Progress_Bar_Open.
int gradient[4] = {0, 0, 0, 0};
int bottom_colour = 0, end_colour = 0, light_colour = 0, bar_background = 0;

// Gate for every slot number from a caller: one out of range or not open gives null, and the bar
// functions then do nothing or return -1.
Bar* Active_Bar(int slot) {
  return slot >= 0 && slot < kBars && bars[slot].active ? &bars[slot] : nullptr;
}

// ---- Zoom and pick ----

int zoom_steps = 10;
int zoom_pause = 15;
int pick_tolerance = 3;

void Outline(int x1, int y1, int x2, int y2) {
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

}  // namespace

// ---- Wait thread ----

int Wait_Thread_Start(int x, int y) {
  if (wait_thread.joinable()) {
    if (run_flag) return thread_number;
    Join_Wait_Thread();  // ended after a stop
  }
  // The corner must be stored before the thread is created; the creation makes these plain ints
  // visible to it.
  if (x >= 0 && y >= 0) {
    corner_x = x;
    corner_y = y;
  } else {
    corner_x = NPIXEL_X / 2 - 41;
    corner_y = NPIXEL_Y / 2 - 41;
  }
  if (!exit_hook) exit_hook = std::atexit(Stop_At_Exit) == 0;
  // Set before the thread exists, since a thread that found 0 here would leave its loop without
  // drawing a frame.
  run_flag = 1;
  try {
    wait_thread = std::thread(Wait_Thread_Main);
  } catch (...) {
    run_flag = 0;
    return -1;
  }
  return ++thread_number;
}

void Wait_Thread_Stop() {
  if (!run_flag) return;
  run_flag = 0;
  JOVSleep(300);
  Join_Wait_Thread();
}

int Wait_Thread_Is_Running() {
  return run_flag ? 1 : 0;
}

void Wait_Thread_Main() {
  const int x1 = corner_x, y1 = corner_y;
  const int x2 = x1 + kWaitSize - 1, y2 = y1 + kWaitSize - 1;
  int background = Save_Screen_Rectangle(x1, y1, x2, y2);
  while (run_flag) {
    for (int k = 0; k < 12; ++k) {
      int previous = pxBuff(-1);
      // The frame is partly transparent, so each one needs the clean background; without this the
      // frames would pile up. Saving again at once keeps one valid handle for the next frame or
      // for the final restore.
      Restore_Screen_Rectangle(background);  // takes the saved screen back
      background = Save_Screen_Rectangle(x1, y1, x2, y2);
      // The frames stand side by side, 85 pixels apart from column 1: frame 0 starts at 1, frame 1
      // at 86, frame 11 at 936.
      pxDrawPartialTransparentDIB("Anima2.bmp", 1 + 85 * k, 1, kWaitSize, kWaitSize, x1, y1, x2, y2,
                                  0, 0, 255, 255, 0);
      pxBuff(previous);
      pxFlsh();
      // Looked at before the sleep too, so that a stop during drawing does not cost another 100
      // ms.
      if (!run_flag) break;
      JOVSleep(100);
    }
  }
  Restore_Screen_Rectangle(background);
  pxFlsh();
}

// ---- Sand clock and timer ----

void Start_Sandclock(int x, int y, int colour) {
  sand_frame = 0;
  sand_x = x;
  sand_y = y;
  sand_colour = colour;
  // Already due, so the first Step_Sandclock draws at once.
  deadline = Now();
}

void Step_Sandclock() {
  // Returns without drawing until the frame is due, so the caller's loop may call this as often as
  // it likes.
  if (Now() < deadline) return;
  int foreground = pxQFgc();
  pxFgc(sand_colour);
  pxRect(sand_x, sand_y, sand_x + 31, sand_y + 61);
  pxFgc(foreground);
  pxDrawPartialTransparentDIB("animsandclock.bmp", 31 * sand_frame, 0, 31, 61, sand_x, sand_y,
                              sand_x + 30, sand_y + 60, 201, -1, 192, 192, 192);
  pxFlsh();
  sand_frame = (sand_frame + 1) % 12;
  deadline = Now() + 0.05;
}

void Timer_Set(double seconds) {
  deadline = Now() + seconds;
}

int Timer_Elapsed() {
  return Now() >= deadline ? 1 : 0;
}

// ---- Progress bars ----

int Progress_Bar_Open(int x, int y, int width, int framed) {
  int slot = 0;
  while (slot < kBars && bars[slot].active) ++slot;
  if (slot == kBars) return -1;
  if (width < 0) width = 0;
  bars[slot] = Bar{1, x, y, width, framed, 0, 0.0};
  // The save also clears the area, so it has to come before the box is drawn.
  if (framed) {
    Save_Paint_Rectangle(x - 10, y - 10, x + width + 20, y + 28);
    Draw_Prop_Sheet_Box(x - 10, y - 10, x + width + 10, y + 18);
  }
  gradient[0] = Nearest_Color_Index(32, 96, 192);
  gradient[1] = Nearest_Color_Index(0, 127, 207);
  gradient[2] = Nearest_Color_Index(113, 175, 229);
  gradient[3] = Nearest_Color_Index(166, 202, 240);
  bottom_colour = Nearest_Color_Index(32, 64, 128);
  end_colour = Nearest_Color_Index(0, 0, 0);
  light_colour = Nearest_Color_Index(255, 251, 240);
  bar_background = Nearest_Color_Index(235, 245, 225);
  pxFgc(bar_background);
  pxRect(x, y, x + width, y + 7);
  pxFgc(end_colour);
  pxLine(x - 1, y - 1, x + width, y - 1);
  pxLine(x - 1, y - 1, x - 1, y + 7);
  pxFgc(light_colour);
  pxLine(x, y + 8, x + width + 1, y + 8);
  pxLine(x + width + 1, y, x + width + 1, y + 7);
  return slot;
}

void Progress_Bar_Set(int slot, double fraction) {
  Bar* bar = Active_Bar(slot);
  if (!bar) return;
  int length = 0;
  // The length is cut to whole pixels and kept within 0 to width: with width 200, 0.5 gives 100
  // and 0.004 gives 0. A NaN fails both comparisons and gives 0.
  if (fraction >= 1.0)
    length = bar->width;
  else if (fraction > 0.0)
    length = static_cast<int>(bar->width * fraction);
  // No visible change, so neither drawing nor the pause below takes place.
  if (length == bar->drawn) return;
  const int x = bar->x, y = bar->y;
  if (length > bar->drawn) {
    const int rows[8] = {0, 1, 2, 3, 2, 1, 0, -1};  // gradient colour per row, -1 the bottom row
    for (int r = 0; r < 8; ++r) {
      pxFgc(rows[r] < 0 ? bottom_colour : gradient[rows[r]]);
      // Starts at the old end, so the new piece also covers the old end line.
      pxLine(x + bar->drawn, y + r, x + length, y + r);
    }
  } else {
    pxFgc(bar_background);
    pxRect(x + length, y, x + bar->drawn, y + 7);
  }
  pxFgc(end_colour);
  pxLine(x + length, y, x + length, y + 7);
  bar->drawn = length;
  pxFlsh();
  // Holds the caller after each visible change. The pause is cut to whole milliseconds, so one
  // below 0.001 s does not wait.
  if (bar->pause > 0.0) {
    long ticks = static_cast<long>(bar->pause * 1000.0);
    long start = Plat_Clock_Ms();
    while (Plat_Clock_Ms() - start < ticks) std::this_thread::yield();
  }
}

void Progress_Bar_Set_Pause(int slot, double seconds) {
  if (Bar* bar = Active_Bar(slot)) bar->pause = seconds;
}

void Progress_Bar_Close(int slot) {
  Bar* bar = Active_Bar(slot);
  if (!bar) return;
  if (bar->framed) {
    Restore_Saved_Rectangle();
  } else {
    pxFgc(GetJOVColor(-1));
    pxRect(bar->x - 1, bar->y - 1, bar->x + bar->width + 1, bar->y + 8);
  }
  *bar = Bar{};
}

int Progress_Bar_Length(int slot) {
  const Bar* bar = Active_Bar(slot);
  return bar ? bar->drawn : -1;
}

// ---- Saved rectangle ----

void Save_Paint_Rectangle(int x1, int y1, int x2, int y2) {
  saved_handle = Save_Screen_Rectangle(x1, y1, x2, y2);
  pxFgc(GetJOVColor(-1));
  pxRect(x1, y1, x2, y2);
}

void Restore_Saved_Rectangle() {
  if (saved_handle) Restore_Screen_Rectangle(saved_handle);
  // With the handle cleared, a second call restores nothing.
  saved_handle = 0;
}

// ---- Zoom ----

void Zoom_Set_Steps(int steps, int pause) {
  // A negative count brings back the defaults, and the pause passed with it is ignored.
  if (steps < 0) {
    zoom_steps = 10;
    zoom_pause = 15;
  } else {
    zoom_steps = steps;
    zoom_pause = pause;
  }
}

void Zoom_Get_Steps(int* steps, int* pause) {
  if (steps) *steps = zoom_steps;
  if (pause) *pause = zoom_pause;
}

void Zoom_Rectangles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  int foreground = pxQFgc();
  pxFgc(100);
  pxSBop(3);
  auto at = [](int start, int end, double t) {
    return start + static_cast<int>((end - start) * t);
  };
  for (int k = 0; k <= zoom_steps; ++k) {
    // Divided by steps + 1, so t starts at 0 and stays below 1: the target itself is not outlined.
    // With 10 steps, an edge going from 0 to 100 stands at 45 for k = 5 and at 90 for the last k =
    // 10.
    double t = static_cast<double>(k) / (zoom_steps + 1);
    int a = at(x1, x3, t), b = at(y1, y3, t), c = at(x2, x4, t), d = at(y2, y4, t);
    Outline(a, b, c, d);
    pxFlsh();
    JOVSleep(zoom_pause);
    // The same outline drawn again in mode 3 takes the first one away.
    Outline(a, b, c, d);
  }
  pxFgc(foreground);
  pxSBop(0);
}

// ---- Pick test ----

void Set_Pick_Tolerance(int tolerance) {
  pick_tolerance = tolerance;
}

int Get_Pick_Tolerance() {
  return pick_tolerance;
}

int Pick_Segment(int x1, int y1, int x2, int y2, int px, int py) {
  const double t = pick_tolerance;
  const double ax = x1, ay = y1, bx = x2, by = y2, qx = px, qy = py;
  // These four tests drop points beyond the ends, which the distance to the endless line below
  // would accept. For (0,0)-(10,0) and tolerance 3, (12,2) passes and is hit at distance 2, while
  // (14,0) is dropped.
  if (ax - t > qx && bx - t > qx) return 0;
  if (ax + t < qx && bx + t < qx) return 0;
  if (ay - t > qy && by - t > qy) return 0;
  if (ay + t < qy && by + t < qy) return 0;
  double dx = bx - ax, dy = by - ay;
  double length = std::sqrt(dx * dx + dy * dy);
  // A segment of no length is not hit, even by a point on it; this also avoids dividing by zero.
  if (length == 0.0) return 0;
  return std::fabs(dx * (qy - ay) - dy * (qx - ax)) / length <= t ? 1 : 0;
}

// ---- Rubber band ----

void Rubber_Band_Rectangle(int x0, int y0, int* x, int* y) {
  int cx = 0, cy = 0;
  Get_Mouse_Event();
  cx = M_XPOS;
  cy = M_YPOS;
  int foreground = pxQFgc();
  pxFgc(2);
  msVisi(-1);
  pxSBop(3);
  Outline(x0, y0, cx, cy);
  // If the button is already up, the loop is skipped and the current mouse position is the result.
  while (M_LEFT) {
    // Mode 3 is switched off around the event call and holds only for the outline.
    pxSBop(0);
    Get_Mouse_Event();
    pxSBop(3);
    if (M_XPOS != cx || M_YPOS != cy) {
      Outline(x0, y0, cx, cy);
      cx = M_XPOS;
      cy = M_YPOS;
      Outline(x0, y0, cx, cy);
    }
  }
  // Removes the last outline, so the rectangle does not stay on the screen; the caller gets only
  // its corner.
  Outline(x0, y0, cx, cy);
  pxSBop(0);
  msVisi(1);
  pxFgc(foreground);
  if (x) *x = cx;
  if (y) *y = cy;
}

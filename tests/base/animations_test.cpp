/*
 * Checks the small screen animations and pointer tools by the drawing calls they leave behind: the
 * platform layer logs each call with its name, coordinates and colour, and Ops picks the calls of
 * one name out of that log. A test runs a tool, then compares number, order and coordinates of the
 * logged calls, clearing the log between steps where only the next step counts. The tools keep
 * module-level state (wait thread, bar slots, zoom steps, pick tolerance), so the fixture resets
 * the screen before a test and the tests put back the settings they change.
 */
#include "base/animations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/messages.h"
#include "platform/host.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/screen_tools.h"

namespace {

// Gives copies in drawing order, so a result stays valid when the log is cleared or grows
// afterwards.
std::vector<Plat_Draw_Op> Ops(const char* name) {
  std::vector<Plat_Draw_Op> out;
  for (const Plat_Draw_Op& op : Plat_Draw_Log())
    if (op.op == name) out.push_back(op);
  return out;
}

class Animations : public testing::Test {
 protected:
  void SetUp() override {
    Plat_Reset_Screen();
    Plat_Reset_Screen_Tools();
  }
  // Also reached when an ASSERT leaves a test early; a thread still running would draw into the
  // log of the next test.
  void TearDown() override { Wait_Thread_Stop(); }
};

TEST_F(Animations, WaitThreadAnimatesItsCornerAndPutsTheScreenBack) {
  ASSERT_GT(Wait_Thread_Start(-1, 5), 0);  // one coordinate negative: centred
  EXPECT_EQ(Wait_Thread_Is_Running(), 1);
  JOVSleep(250);
  // The thread is stopped before the log is read, as it would otherwise append to it during the
  // loops below.
  Wait_Thread_Stop();
  EXPECT_EQ(Wait_Thread_Is_Running(), 0);

  // Centred: (1280 / 2 - 41, 1024 / 2 - 41), 84 x 84 pixels.
  const std::vector<Plat_Draw_Op> saved = Ops("SaveScreen");
  ASSERT_GE(saved.size(), 2u);
  for (const Plat_Draw_Op& op : saved) {
    // The corners are inclusive: 599 + 83 = 682 and 471 + 83 = 554 give the 84 pixels.
    EXPECT_EQ(op.a, 599);
    EXPECT_EQ(op.b, 471);
    EXPECT_EQ(op.c, 682);
    EXPECT_EQ(op.d, 554);
  }
  // Every frame: off-screen buffer, background back, saved again, the frame,
  // the buffer back, a flush. At the end the background back and a flush.
  std::vector<std::string> sequence;
  for (const Plat_Draw_Op& op : Plat_Draw_Log()) sequence.push_back(op.op);
  const std::vector<std::string> frame = {
      "Buff", "RestoreScreen", "SaveScreen", "DrawPartialTransparentDIB", "Buff", "Flsh"};
  ASSERT_GE(sequence.size(), 1 + frame.size() + 2);
  EXPECT_EQ(sequence.front(), "SaveScreen");
  // The 3 are the first SaveScreen and the closing RestoreScreen and Flsh. The division truncates,
  // so the next line makes sure that no partial frame is left: 15 entries give (15 - 3) / 6 = 2
  // frames.
  std::size_t frames = (sequence.size() - 3) / frame.size();
  EXPECT_EQ(sequence.size(), 3 + frames * frame.size());
  for (std::size_t k = 0; k < frames; ++k)
    for (std::size_t i = 0; i < frame.size(); ++i)
      EXPECT_EQ(sequence[1 + k * frame.size() + i], frame[i]) << k << " " << i;
  EXPECT_EQ(sequence[sequence.size() - 2], "RestoreScreen");
  EXPECT_EQ(sequence.back(), "Flsh");
  EXPECT_GE(frames, 2u);  // at least one frame every 100 ms
  for (const Plat_Draw_Op& op : Ops("DrawPartialTransparentDIB")) {
    EXPECT_EQ(op.text, "Anima2.bmp");
    EXPECT_EQ(op.a, 599);
  }
  // The buffer switches go to the off-screen buffer and back.
  const std::vector<Plat_Draw_Op> buffers = Ops("Buff");
  for (std::size_t i = 0; i < buffers.size(); ++i) EXPECT_EQ(buffers[i].a, i % 2 == 0 ? -1 : 0);
}

TEST_F(Animations, WaitThreadStartsOnceAndStopWithoutThreadReturnsAtOnce) {
  const auto before = std::chrono::steady_clock::now();
  Wait_Thread_Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));

  int first = Wait_Thread_Start(10, 20);
  ASSERT_GT(first, 0);
  EXPECT_EQ(Wait_Thread_Start(300, 300), first);  // the running one is kept
  Wait_Thread_Stop();
  // The position of the refused second start, 300, must not show up in the log.
  for (const Plat_Draw_Op& op : Ops("SaveScreen")) EXPECT_EQ(op.a, 10);
  int second = Wait_Thread_Start(10, 20);
  EXPECT_GT(second, first);
  Wait_Thread_Stop();
}

TEST_F(Animations, WaitBoxRunsTheThreadBesideIt) {
  // The wait box's default; registered again, as another test may have replaced it.
  Msg_Set_Wait_Thread(Wait_Thread_Start, Wait_Thread_Stop);
  Plat_Set_Message_Echo(0);
  Msg_Show_Wait_Box("Bitte warten");
  EXPECT_EQ(Wait_Thread_Is_Running(), 1);
  Msg_Close_Wait_Box();
  EXPECT_EQ(Wait_Thread_Is_Running(), 0);
  Plat_Set_Message_Echo(1);
  Plat_Clear_Message_Boxes();
  const std::vector<Plat_Draw_Op> saved = Ops("SaveScreen");
  ASSERT_FALSE(saved.empty());
  // Half the 1280 x 1024 screen less the offset of the animation: (592, 450).
  EXPECT_EQ(saved[0].a, 640 - 48);
  EXPECT_EQ(saved[0].b, 512 - 62);
}

TEST_F(Animations, ProgressBarsDrawTheirLength) {
  const int slot = Progress_Bar_Open(100, 200, 50, 0);
  ASSERT_EQ(slot, 0);
  Plat_Clear_Draw_Log();
  // A negative fraction draws nothing at all, not even the end line.
  Progress_Bar_Set(slot, -0.2);  // nothing to draw
  EXPECT_TRUE(Plat_Draw_Log().empty());
  Progress_Bar_Set(slot, 0.5);  // 25 pixels: eight rows, then the end line
  const std::vector<Plat_Draw_Op> lines = Ops("Line");
  ASSERT_EQ(lines.size(), 9u);
  const int rows[8] = {Nearest_Color_Index(32, 96, 192),   Nearest_Color_Index(0, 127, 207),
                       Nearest_Color_Index(113, 175, 229), Nearest_Color_Index(166, 202, 240),
                       Nearest_Color_Index(113, 175, 229), Nearest_Color_Index(0, 127, 207),
                       Nearest_Color_Index(32, 96, 192),   Nearest_Color_Index(32, 64, 128)};
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(lines[r].a, 100);
    EXPECT_EQ(lines[r].b, 200 + r);
    EXPECT_EQ(lines[r].c, 125);
    EXPECT_EQ(lines[r].colour, rows[r]) << r;
  }
  EXPECT_EQ(lines[8].a, 125);
  EXPECT_EQ(lines[8].d, 207);
  EXPECT_EQ(lines[8].colour, Nearest_Color_Index(0, 0, 0));
  // A fraction above 1 is held at the full length, 50 pixels.
  Progress_Bar_Set(slot, 1.5);
  EXPECT_EQ(Progress_Bar_Length(slot), 50);
  Plat_Clear_Draw_Log();
  // 0.2 * 50 = 10 pixels, so the strip from 100 + 10 to the full end 100 + 50 is cleared.
  Progress_Bar_Set(slot, 0.2);  // shrinking to 10: cleared, end line at the new end
  ASSERT_EQ(Ops("Rect").size(), 1u);
  EXPECT_EQ(Ops("Rect")[0].a, 110);
  EXPECT_EQ(Ops("Rect")[0].c, 150);
  EXPECT_EQ(Ops("Rect")[0].colour, Nearest_Color_Index(235, 245, 225));
  ASSERT_EQ(Ops("Line").size(), 1u);
  EXPECT_EQ(Ops("Line")[0].a, 110);
  Plat_Clear_Draw_Log();
  Progress_Bar_Close(slot);
  ASSERT_EQ(Ops("Rect").size(), 1u);
  const Plat_Draw_Op cleared = Ops("Rect")[0];
  // Closing clears one pixel more on each side than the bar covers: 100 - 1, 200 - 1, 100 + 50 + 1
  // and 200 + 7 + 1.
  EXPECT_EQ(cleared.a, 99);
  EXPECT_EQ(cleared.b, 199);
  EXPECT_EQ(cleared.c, 151);
  EXPECT_EQ(cleared.d, 208);
  EXPECT_EQ(cleared.colour, GetJOVColor(-1));
  EXPECT_EQ(Progress_Bar_Length(slot), -1);
}

TEST_F(Animations, SixBarsAtMostAndFramedBarsSaveTheScreen) {
  int slots[6];
  // Only the first bar has a frame, so just one SaveScreen and one SheetBox are expected.
  for (int i = 0; i < 6; ++i) slots[i] = Progress_Bar_Open(10, 10 + 20 * i, 30, i == 0);
  EXPECT_EQ(slots[5], 5);
  EXPECT_EQ(Progress_Bar_Open(10, 200, 30, 0), -1);
  ASSERT_EQ(Ops("SaveScreen").size(), 1u);
  EXPECT_EQ(Ops("SaveScreen")[0].a, 0);
  // The saved area reaches 10 pixels beyond the frame's box at the right and the bottom: 60
  // against 50, 38 against 28.
  EXPECT_EQ(Ops("SaveScreen")[0].c, 60);
  EXPECT_EQ(Ops("SaveScreen")[0].d, 38);
  ASSERT_EQ(Ops("SheetBox").size(), 1u);
  EXPECT_EQ(Ops("SheetBox")[0].c, 50);
  EXPECT_EQ(Ops("SheetBox")[0].d, 28);
  for (int slot : slots) Progress_Bar_Close(slot);
  EXPECT_EQ(Ops("RestoreScreen").size(), 1u);
  EXPECT_EQ(Progress_Bar_Open(10, 200, 30, 0), 0);  // free again
  Progress_Bar_Close(0);
}

TEST_F(Animations, ZoomDrawsAndErasesEachOutline) {
  Zoom_Set_Steps(-1, 99);  // the defaults, whatever the pause
  int steps = 0, pause = 0;
  Zoom_Get_Steps(&steps, &pause);
  EXPECT_EQ(steps, 10);
  EXPECT_EQ(pause, 15);
  Zoom_Set_Steps(1, 0);
  // A colour other than the outline's 100, so that the check at the end shows that it was put
  // back.
  pxFgc(7);
  Zoom_Rectangles(0, 0, 10, 10, 100, 50, 201, 91);
  // Two outlines (t = 0 and t = 1/2), each drawn and drawn again in xor mode.
  const std::vector<Plat_Draw_Op> lines = Ops("Line");
  // 2 outlines * 2 passes * 4 sides; the second outline therefore begins at index 8.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].a, 0);
  EXPECT_EQ(lines[0].c, 10);
  EXPECT_EQ(lines[8].a, 50);   // 0 + 100 / 2
  EXPECT_EQ(lines[8].b, 25);   // 0 + 50 / 2
  EXPECT_EQ(lines[8].c, 105);  // 10 + 191 / 2, truncated
  EXPECT_EQ(lines[9].d, 50);   // 10 + 81 / 2, truncated
  for (const Plat_Draw_Op& op : lines) EXPECT_EQ(op.colour, 100);
  const std::vector<Plat_Draw_Op> modes = Ops("SBop");
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].a, 3);
  EXPECT_EQ(modes[1].a, 0);
  EXPECT_EQ(pxQFgc(), 7);
  // The step settings outlive the test, so the defaults are set again.
  Zoom_Set_Steps(-1, 0);
}

TEST_F(Animations, PickSegment) {
  struct Case {
    int x1, y1, x2, y2, px, py, tolerance, hit;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 5, 3, 3, 1},   // three pixels off: inside
      {0, 0, 10, 0, 5, 4, 3, 0},   // four: outside
      {0, 0, 10, 0, 12, 0, 3, 1},  // on the line beyond the end, within the box
      {0, 0, 10, 0, 14, 0, 3, 0},  // beyond the box
      {0, 0, 10, 10, 0, 4, 3, 1},  // 4 / sqrt(2) = 2.83
      {0, 0, 10, 10, 0, 5, 3, 0},  // 5 / sqrt(2) = 3.54
      {4, 4, 4, 4, 4, 4, 3, 0},    // a segment of length 0
      {0, 0, 0, 20, 1, 10, 0, 0},  // tolerance 0: only on the line
      {0, 0, 0, 20, 0, 10, 0, 1},
  };
  for (const Case& c : cases) {
    // The tolerance is module-level: after the loop it is the last case's 0, and 3 is set again
    // for later tests.
    Set_Pick_Tolerance(c.tolerance);
    EXPECT_EQ(Pick_Segment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.hit)
        << c.px << "," << c.py << " tol " << c.tolerance;
  }
  EXPECT_EQ(Get_Pick_Tolerance(), 0);
  Set_Pick_Tolerance(3);
}

TEST_F(Animations, SandClockStepsWhenItsTimeHasCome) {
  Start_Sandclock(10, 20, 7);
  Step_Sandclock();
  Step_Sandclock();  // within 50 ms: nothing
  ASSERT_EQ(Ops("Rect").size(), 1u);
  // The corner (10, 20) plus 31 and 61, inclusive, which makes 32 x 62 pixels.
  EXPECT_EQ(Ops("Rect")[0].c, 41);
  EXPECT_EQ(Ops("Rect")[0].d, 81);
  EXPECT_EQ(Ops("Rect")[0].colour, 7);
  ASSERT_EQ(Ops("DrawPartialTransparentDIB").size(), 1u);
  EXPECT_EQ(Ops("DrawPartialTransparentDIB")[0].text, "animsandclock.bmp");
  JOVSleep(60);
  Step_Sandclock();
  EXPECT_EQ(Ops("DrawPartialTransparentDIB").size(), 2u);

  // A time ahead has not elapsed and one in the past has at once, so neither check needs a sleep.
  Timer_Set(60.0);
  EXPECT_EQ(Timer_Elapsed(), 0);
  Timer_Set(-1.0);
  EXPECT_EQ(Timer_Elapsed(), 1);
}

TEST_F(Animations, SavedRectangleAndRubberBand) {
  Save_Paint_Rectangle(1, 2, 30, 40);
  ASSERT_EQ(Ops("SaveScreen").size(), 1u);
  ASSERT_EQ(Ops("Rect").size(), 1u);
  EXPECT_EQ(Ops("Rect")[0].colour, GetJOVColor(-1));
  Restore_Saved_Rectangle();
  Restore_Saved_Rectangle();  // given back once
  EXPECT_EQ(Ops("RestoreScreen").size(), 1u);

  // Headless the mouse holds no button: the outline is drawn and erased at once.
  Plat_Clear_Draw_Log();
  // Start values that differ from a mouse position on the screen, so the outputs are seen to be
  // written.
  int x = -1, y = -1;
  Rubber_Band_Rectangle(5, 6, &x, &y);
  EXPECT_EQ(x, M_XPOS);
  EXPECT_EQ(y, M_YPOS);
  // Four sides, drawn once and drawn again to erase them.
  EXPECT_EQ(Ops("Line").size(), 8u);
  EXPECT_EQ(Plat_Mouse_Visible(), 1);
  EXPECT_EQ(Ops("SBop").back().a, 0);
}

}  // namespace

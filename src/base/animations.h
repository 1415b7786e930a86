// Small animations drawn straight onto the screen while the program is busy:
// the wait thread that animates a sand clock beside the wait box (the only
// second thread of the program), a sand clock stepped by the caller's loop,
// up to six progress bars, a zoom between two rectangles, a rubber-band
// rectangle, one saved screen rectangle and the pick test of a point
// against a line. Coordinates are screen pixels.
#pragma once

// Wait thread: an 84 x 84 animation with its top-left corner at (x, y), or
// centred on the screen when x or y is negative. Start returns a positive
// number, or -1 when the thread could not be started; while one animates, a
// further start keeps it and returns its number. Stop clears the run flag,
// waits 300 ms and then makes sure the thread has ended; without a running
// thread it returns at once.
int Wait_Thread_Start(int x, int y);
void Wait_Thread_Stop();
// The thread's body: animates while the run flag is set, then puts the
// screen back.
void Wait_Thread_Main();
// 1 while the run flag is set.
int Wait_Thread_Is_Running();

// Sand clock stepped by the caller (31 x 61 pixels at x, y on a background colour).
void Start_Sandclock(int x, int y, int colour);
void Step_Sandclock();
// Deadline timer in seconds, shared with the sand clock.
void Timer_Set(double seconds);
int Timer_Elapsed();

// Progress bars, 8 pixels high, in six slots. Open returns the slot or -1.
int Progress_Bar_Open(int x, int y, int width, int framed);
void Progress_Bar_Set(int slot, double fraction);
void Progress_Bar_Set_Pause(int slot, double seconds);
void Progress_Bar_Close(int slot);
// The drawn length of a bar in pixels (-1 for a slot not open).
int Progress_Bar_Length(int slot);

// One saved screen rectangle for the whole library.
void Save_Paint_Rectangle(int x1, int y1, int x2, int y2);
void Restore_Saved_Rectangle();

// Zoom from one rectangle to another in steps + 1 outlines held pause ms each.
void Zoom_Set_Steps(int steps, int pause);
void Zoom_Get_Steps(int* steps, int* pause);
void Zoom_Rectangles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

// Pick test: 1 when (px, py) lies within the tolerance of the segment.
void Set_Pick_Tolerance(int tolerance);
int Get_Pick_Tolerance();
int Pick_Segment(int x1, int y1, int x2, int y2, int px, int py);

// Lets the user drag the opposite corner of a rectangle from (x0, y0) while
// the left mouse button is held; the corner goes to *x, *y.
void Rubber_Band_Rectangle(int x0, int y0, int* x, int* y);

// Bitmaps at a point, sheet boxes, the mouse pointer and a few button and
// sheet calls of the GUI library, headless.
//
// The drawing calls are recorded in the drawing log of platform/pixel.h (op
// names below); the button and sheet calls in a list of their own.
#pragma once

#include <string>
#include <vector>

// A bitmap file drawn with its top-left corner at (x, y). Op "DrawDIB".
void pxDrawDIB(const char* file, int x, int y);
// The framed box of a property sheet. Op "SheetBox".
void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2);

// Mouse pointer: the shape (6 the busy pointer) and its visibility
// (negative hides, positive shows); each returns the previous value.
int setMouseCursor(int cursor);
int msVisi(int visible);

// Buttons of the current sheet (handles of platform/prop_sheet.h) and the
// sheet's break button (2: the Windows close button); recorded.
void Reset_Button_Frame(int button);
void Change_Action_State_PS(int button, int state);
void Snap_Colored_Layout_of_Single_Button(int button);
void Set_Windows_Break_Button(int mode);

// Test interface.
// The button and sheet calls of this file so far, as "<call> <handle>[ <value>]".
const std::vector<std::string>& Plat_Button_Calls();
int Plat_Mouse_Cursor();
int Plat_Mouse_Visible();
void Plat_Reset_Screen_Tools();

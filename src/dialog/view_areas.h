// Scrollable view areas: at most 20 rectangles inside the current property
// sheet, addressed by number 0 to 19, whose content is a list of elements
// (view_elements.h) larger than the rectangle and scrolled by the GUI
// library's scrollable area. This file owns the table of areas, their
// creation, placement, scrolling, activity and deletion, and the sheets'
// short-key settings; drawing and the event loop are in view_events.h.
#pragma once

struct Sva_Element;

inline constexpr int SVA_AREA_COUNT = 20;
inline constexpr int SVA_RESERVED_HANDLE = 9999;

struct Sva_Area {
  int x1 = 0;  // sheet pixels, without the sheet's displacement
  int y1 = 0;
  int x2 = 0;  // right edge of the visible content (17 less with a vertical slider)
  int y2 = 0;  // bottom edge of the visible content (17 less with a horizontal slider)
  int background = 0;
  int frame_flag = 0;
  int content_width = 0;
  int content_height = 0;
  int scroll_x = 0;  // remembered across updates and deletions
  int scroll_y = -1;
  int area_handle = -1;  // negative: free; SVA_RESERVED_HANDLE: reserved, not placed
  int vertical_slider = -1;  // handle, 0 = none
  int horizontal_slider = 0;
  int activity = 0;
  int key_wake = 0;           // a key press ends the hover wait
  int right_button_wake = 0;  // a right click ends the hover wait
  int* stop_flag = nullptr;   // while nonzero the hover wait ends at once
  int hover_rect_flag = 0;    // watch the rectangle below instead of the whole area
  int hover_x1 = 0, hover_y1 = 0, hover_x2 = 0, hover_y2 = 0;  // content coordinates
  int break_value = 0;
  int* break_target = nullptr;
  int ok_value = 0;
  int* ok_target = nullptr;
  int help_value = 0;
  int* help_target = nullptr;
  Sva_Element* first_element = nullptr;
  Sva_Element* last_element = nullptr;
};

// The record of an area in use (placed or reserved); null for a number
// outside 0..19 or a free area.
Sva_Area* Sva_Get_Area(int area);

int Sva_Create_Area(int x1, int y1, int x2, int y2, int horizontal_slider, int vertical_slider);
int Sva_Reserve_Area();
void Sva_Place_Reserved_Area(int area, int x1, int y1, int x2, int y2, int horizontal_slider,
                             int vertical_slider);
void Sva_Set_Area_Background(int area, int colour);
int Sva_Get_Area_Background(int area);
void Sva_Set_Area_Frame_Flag(int area, int flag);
void Sva_Set_Break_Target(int area, int value, int* target);
void Sva_Set_Ok_Target(int area, int value, int* target);
void Sva_Set_Help_Target(int area, int value, int* target);
void Sva_Set_Key_Wake(int area, int flag);
void Sva_Set_Right_Button_Wake(int area, int flag);
void Sva_Set_Stop_Flag(int area, int* flag);
void Sva_Set_Hover_Rect(int area, int x1, int y1, int x2, int y2);
void Sva_Update_Area(int area);
void Sva_Reshape_Area(int area, int x1, int y1, int x2, int y2);
void Sva_Set_Area_Activity(int area, int activity);
void Sva_Clear_Area(int area);
void Sva_Delete_Area(int area);
void Sva_Delete_All_Areas();
void Sva_Remember_Scroll(int area);
void Sva_Inquire_Scroll(int area, int* x, int* y);
void Sva_Get_Area_Origin(int area, int* x, int* y);
void Sva_Get_Area_Size(int area, int* w, int* h);
void Sva_Get_Content_Size(int area, int* w, int* h);
void Sva_Scroll_By(int area, int* dx, int* dy);
void Sva_Set_Scroll_Fraction(int area, double fx, double fy);
void Sva_Get_Scroll_Fraction(int area, double* fx, double* fy);
void Sva_Scroll_To_Rect(int area, int x1, int y1, int x2, int y2);
int Sva_Text_Width(const char* text, int length);

// Short keys of the sheets (Escape breaks, Enter confirms, F1 asks for
// help), switched on by the host's user settings UseSheetBreakShortKey,
// UseSheetOkShortKey, UseSheetHelpShortKey and UseSheetJumpShortKey. The
// settings are read on the first creation of the run; reading them again
// takes changed settings.
enum Sva_Short_Key { SVA_KEY_BREAK = 0, SVA_KEY_OK = 1, SVA_KEY_HELP = 2, SVA_KEY_JUMP = 3 };
inline constexpr int SVA_ESCAPE_KEY = 27;
inline constexpr int SVA_ENTER_KEY = 13;
inline constexpr int SVA_HELP_KEY = 0x13B;
void Sva_Read_Short_Key_Settings();
int Sva_Get_Short_Key(int which);
// Whether any short key (the jump key included) is on.
int Sva_Any_Short_Key_On();

// Applies the area's remembered scroll position to the GUI element and
// sets the sliders' activity as the update does (used by the event loop).
void Sva_Apply_Scroll(int area);

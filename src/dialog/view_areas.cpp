// The table of the 20 view areas and their life: creation in the current
// sheet, reservation, scrolling (also animated), activity, clearing and
// deletion, and the short-key settings read from the host once per run.
#include "dialog/view_areas.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "dialog/element_locator.h"
#include "dialog/view_elements.h"
#include "dialog/view_events.h"
#include "platform/host.h"
#include "platform/pixel.h"
#include "platform/sheet_controls.h"

namespace {

// Keeps one shared table of area records, addressed by number, in step with the scrollable areas
// of the sheet. The area_handle of a slot is its state: negative is free, SVA_RESERVED_HANDLE is
// reserved, any other value belongs to a placed area. Sva_Get_Area turns away bad numbers and free
// slots, so calls on them do nothing. Content size and scroll position are first changed in the
// record and reach the sheet through Sva_Update_Area or Sva_Apply_Scroll, so a change of content
// needs an update after it.
std::array<Sva_Area, SVA_AREA_COUNT> areas;
bool first_creation_done = false;
// Indexed by Sva_Short_Key, in the same order as kShortKeyNames; 0 means the key is off.
std::array<int, 4> short_keys = {0, 0, 0, 0};
constexpr const char* kShortKeyNames[4] = {"UseSheetBreakShortKey", "UseSheetOkShortKey",
                                           "UseSheetHelpShortKey", "UseSheetJumpShortKey"};
constexpr int kSliderWidth = 17;

// The areas' light ground in the palette in force when an area is made.
Px_Kept_Colour default_background(255, 251, 240);

// Must run before the number is cast to size_t, where a negative one would turn into a huge index.
bool Valid(int area) { return area >= 0 && area < SVA_AREA_COUNT; }

// The user pointer is the address of the table record that Place handed over; the table is static
// and its records never move, so it stays usable for the whole run.
void Draw_Callback(int x1, int y1, int x2, int y2, int sx, int sy, void* user) {
  Sva_Draw_Callback(x1, y1, x2, y2, sx, sy, static_cast<Sva_Area*>(user));
}

// Both Sva_Create_Area and Sva_Reserve_Area come through here, and the flag lets only the first of
// them do the work. A later creation therefore does not overwrite settings that a direct call of
// Sva_Read_Short_Key_Settings has taken.
void First_Creation() {
  if (first_creation_done) return;
  first_creation_done = true;
  Sva_Read_Short_Key_Settings();
  Plat_Set_Element_Locator(Sva_Locate_Element);
  Plat_Set_Element_Lister(Sva_List_Elements);
}

// Places the area record in the current sheet (creation and reserved areas).
void Place(int index, int x1, int y1, int x2, int y2, int horizontal_slider,
           int vertical_slider) {
  Sva_Area& a = areas[static_cast<std::size_t>(index)];
  // The slider strip comes out of the caller's rectangle: with x1 = 100 and x2 = 300 a vertical
  // slider leaves x2 = 283 and a visible width of 183.
  if (vertical_slider) x2 -= kSliderWidth;
  if (horizontal_slider) y2 -= kSliderWidth;
  // The list must be freed before the next line, which overwrites the only pointer to it. The
  // reset also drops whatever was set or added while the area was reserved, so targets, background
  // and elements have to be given after placing.
  Sva_Free_Elements(a.first_element);
  a = Sva_Area{};
  a.x1 = x1;
  a.y1 = y1;
  a.x2 = x2;
  a.y2 = y2;
  a.background = default_background.Index();
  a.frame_flag = 1;
  a.scroll_x = 0;
  a.scroll_y = 0;
  a.activity = 1;
  a.vertical_slider = 0;
  a.area_handle = Add_Scrollable_Area_to_PS(x1, y1, x2, y2, 1, 0, 10, 10, Draw_Callback, &a, 1);
  if (vertical_slider) {
    a.vertical_slider = Add_VSlider_to_Scrollable_Area(a.area_handle, 5, 10, -1, 0);
    Set_VSlider_Speed(a.vertical_slider, 0.1);
  }
  if (horizontal_slider) {
    a.horizontal_slider = Add_HSlider_to_Scrollable_Area(a.area_handle, 5, 10, -1, 0);
    Set_HSlider_Speed(a.horizontal_slider, 0.1);
  }
}

int Visible_Width(const Sva_Area& a) { return a.x2 - a.x1; }
int Visible_Height(const Sva_Area& a) { return a.y2 - a.y1; }

// A slider is active only when the content is larger than the view: at a visible height of 200,
// content of 200 gives -1 and content of 201 gives 1.
void Set_Slider_Activity(const Sva_Area& a) {
  if (a.vertical_slider > 0)
    Change_Activity_PS(a.vertical_slider, a.content_height > Visible_Height(a) ? 1 : -1);
  if (a.horizontal_slider > 0)
    Change_Activity_PS(a.horizontal_slider, a.content_width > Visible_Width(a) ? 1 : -1);
}

// Frees the elements; with remember the scroll position of an active area
// is read back first.
void Empty(Sva_Area& a, int index) {
  // A reserved area starts with activity 0, which skips the query for its placeholder handle.
  if (a.activity == 1) Sva_Remember_Scroll(index);
  Sva_Free_Elements(a.first_element);
  a.first_element = nullptr;
  // Append hangs the next element on last_element, so a pointer left here would make it write into
  // freed memory.
  a.last_element = nullptr;
  // The adders only ever enlarge the content size; without this reset a shorter new content would
  // keep the old scroll range.
  a.content_width = 0;
  a.content_height = 0;
}

}  // namespace

// The pointer leads into the table itself. After a deletion the same record can be given to the
// next area created, so it should not be kept across one.
Sva_Area* Sva_Get_Area(int area) {
  if (!Valid(area)) return nullptr;
  Sva_Area& a = areas[static_cast<std::size_t>(area)];
  return a.area_handle < 0 ? nullptr : &a;
}

void Sva_Read_Short_Key_Settings() {
  for (int i = 0; i < 4; ++i) {
    char buffer[21] = {0};
    int value = 0;
    // Set to 0 first, so that a setting that is absent or malformed counts as off.
    short_keys[static_cast<std::size_t>(i)] = 0;
    if (JOVGetUserString(kShortKeyNames[i], buffer, 21)) {
      char extra = 0;
      // Exactly one conversion means a number with nothing but blanks behind it: "1" is taken,
      // while "1x" converts two items and "abc" none, and both leave the key off.
      if (std::sscanf(buffer, "%d %c", &value, &extra) == 1)
        short_keys[static_cast<std::size_t>(i)] = value;
    }
  }
}

int Sva_Get_Short_Key(int which) {
  return which >= 0 && which < 4 ? short_keys[static_cast<std::size_t>(which)] : 0;
}

int Sva_Any_Short_Key_On() {
  return std::any_of(short_keys.begin(), short_keys.end(), [](int k) { return k != 0; }) ? 1 : 0;
}

// Takes the lowest free slot, so the number of a deleted area is soon used again. Returns -1 when
// all slots are taken.
int Sva_Create_Area(int x1, int y1, int x2, int y2, int horizontal_slider, int vertical_slider) {
  First_Creation();
  for (int i = 0; i < SVA_AREA_COUNT; ++i)
    if (areas[static_cast<std::size_t>(i)].area_handle < 0) {
      Place(i, x1, y1, x2, y2, horizontal_slider, vertical_slider);
      return i;
    }
  std::printf("maximale Anzahl Scrollable_View_Areas erreicht\n");
  std::fflush(stdout);
  return -1;
}

int Sva_Reserve_Area() {
  First_Creation();
  for (int i = 0; i < SVA_AREA_COUNT; ++i) {
    Sva_Area& a = areas[static_cast<std::size_t>(i)];
    if (a.area_handle >= 0) continue;
    Sva_Free_Elements(a.first_element);
    a = Sva_Area{};
    // This value is not negative, so the slot counts as used and the setters accept the number
    // although the sheet has no area for it yet.
    a.area_handle = SVA_RESERVED_HANDLE;
    a.activity = 0;
    a.scroll_y = 0;
    a.vertical_slider = 0;
    a.background = default_background.Index();
    return i;
  }
  return -1;
}

void Sva_Place_Reserved_Area(int area, int x1, int y1, int x2, int y2, int horizontal_slider,
                             int vertical_slider) {
  Sva_Area* a = Sva_Get_Area(area);
  // An area that is already placed is left alone; Sva_Reshape_Area is the call that moves one.
  if (!a || a->area_handle != SVA_RESERVED_HANDLE) return;
  Place(area, x1, y1, x2, y2, horizontal_slider, vertical_slider);
}

void Sva_Set_Area_Background(int area, int colour) {
  if (Sva_Area* a = Sva_Get_Area(area)) a->background = colour;
}

int Sva_Get_Area_Background(int area) {
  const Sva_Area* a = Sva_Get_Area(area);
  return a ? a->background : -1;
}

void Sva_Set_Area_Frame_Flag(int area, int flag) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  a->frame_flag = flag;
  Set_Scrollable_Area_PS_Frameflag(a->area_handle, flag);
}

// Only the pointer is stored, here and for the other targets and the stop flag, so the variable
// must outlive its use by the area.
void Sva_Set_Break_Target(int area, int value, int* target) {
  if (Sva_Area* a = Sva_Get_Area(area)) {
    a->break_value = value;
    a->break_target = target;
  }
}

void Sva_Set_Ok_Target(int area, int value, int* target) {
  if (Sva_Area* a = Sva_Get_Area(area)) {
    a->ok_value = value;
    a->ok_target = target;
  }
}

void Sva_Set_Help_Target(int area, int value, int* target) {
  if (Sva_Area* a = Sva_Get_Area(area)) {
    a->help_value = value;
    a->help_target = target;
  }
}

void Sva_Set_Key_Wake(int area, int flag) {
  if (Sva_Area* a = Sva_Get_Area(area)) a->key_wake = flag;
}

void Sva_Set_Right_Button_Wake(int area, int flag) {
  if (Sva_Area* a = Sva_Get_Area(area)) a->right_button_wake = flag;
}

void Sva_Set_Stop_Flag(int area, int* flag) {
  if (Sva_Area* a = Sva_Get_Area(area)) a->stop_flag = flag;
}

void Sva_Set_Hover_Rect(int area, int x1, int y1, int x2, int y2) {
  if (Sva_Area* a = Sva_Get_Area(area)) {
    a->hover_rect_flag = 1;
    a->hover_x1 = x1;
    a->hover_y1 = y1;
    a->hover_x2 = x2;
    a->hover_y2 = y2;
  }
}

void Sva_Apply_Scroll(int area) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  Set_Scrollable_Area_PS(a->area_handle, a->scroll_x, a->scroll_y);
  // The position is read back so that the record holds what the sheet has actually taken.
  Inquire_Scrollable_Area_PS(a->area_handle, &a->scroll_x, &a->scroll_y);
  Set_Slider_Activity(*a);
}

void Sva_Update_Area(int area) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  // The new size goes first, so that the scroll position is then applied to the current content
  // and not to the previous one.
  Resize_Origin_of_Scrollable_Area_PS(a->area_handle, a->content_width, a->content_height);
  Sva_Apply_Scroll(area);
  Change_Activity_PS(a->area_handle, 1);
}

// Expects coordinates that include the sheet's displacement, unlike creation, and stores them
// without it: x1 = 120 at a displacement of 20 is kept as 100. No slider width is taken off here,
// so x2 and y2 are the edges of the visible content.
void Sva_Reshape_Area(int area, int x1, int y1, int x2, int y2) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  Reshape_Scrollable_Area_PS(a->area_handle, x1, y1, x2, y2, 5, 10, 5, 10);
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  a->x1 = x1 - dx;
  a->y1 = y1 - dy;
  a->x2 = x2 - dx;
  a->y2 = y2 - dy;
}

void Sva_Set_Area_Activity(int area, int activity) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a || a->activity == activity) return;
  a->activity = activity;
  if (a->vertical_slider > 0) Change_Activity_PS(a->vertical_slider, activity);
  if (a->horizontal_slider > 0) Change_Activity_PS(a->horizontal_slider, activity);
  Change_Activity_PS(a->area_handle, activity);
}

void Sva_Clear_Area(int area) {
  if (Sva_Area* a = Sva_Get_Area(area)) Empty(*a, area);
}

void Sva_Delete_Area(int area) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  // Must come before the handle is set to -1, because reading back the scroll position goes
  // through Sva_Get_Area, which refuses a free record.
  Empty(*a, area);
  // The sheet keeps its scrollable area until it is undefined: switch it
  // off so that it draws nothing of a free record.
  if (a->area_handle != SVA_RESERVED_HANDLE) Change_Activity_PS(a->area_handle, 0);
  a->activity = 0;
  a->area_handle = -1;
}

void Sva_Delete_All_Areas() {
  for (int i = 0; i < SVA_AREA_COUNT; ++i) Sva_Delete_Area(i);
}

void Sva_Remember_Scroll(int area) {
  if (Sva_Area* a = Sva_Get_Area(area))
    Inquire_Scrollable_Area_PS(a->area_handle, &a->scroll_x, &a->scroll_y);
}

void Sva_Inquire_Scroll(int area, int* x, int* y) {
  if (Sva_Area* a = Sva_Get_Area(area)) Inquire_Scrollable_Area_PS(a->area_handle, x, y);
}

// Adds the displacement that the record leaves out. Either pointer may be null, and for a free
// area both variables stay untouched.
void Sva_Get_Area_Origin(int area, int* x, int* y) {
  const Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  if (x) *x = a->x1 + dx;
  if (y) *y = a->y1 + dy;
}

void Sva_Get_Area_Size(int area, int* w, int* h) {
  const Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  if (w) *w = Visible_Width(*a);
  if (h) *h = Visible_Height(*a);
}

void Sva_Get_Content_Size(int area, int* w, int* h) {
  const Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  if (w) *w = a->content_width;
  if (h) *h = a->content_height;
}

// On return dx and dy hold the distance really moved. With scroll 90, limit 100 and a wish of 30,
// wanted is 120 and got is 100, so the 30 becomes 10. An axis without a slider does not move and
// reports 0.
void Sva_Scroll_By(int area, int* dx, int* dy) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  Sva_Remember_Scroll(area);
  auto move = [](int* scroll, int* d, int limit) {
    if (!d) return;
    int wanted = *scroll + *d;
    int got = std::max(0, std::min(wanted, std::max(0, limit)));
    *d -= wanted - got;
    *scroll = got;
  };
  if (a->horizontal_slider > 0)
    move(&a->scroll_x, dx, a->content_width - Visible_Width(*a));
  else if (dx)
    *dx = 0;
  if (a->vertical_slider > 0)
    move(&a->scroll_y, dy, a->content_height - Visible_Height(*a));
  else if (dy)
    *dy = 0;
  Sva_Apply_Scroll(area);
}

void Sva_Set_Scroll_Fraction(int area, double fx, double fy) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  // Fetches the current position, so that an axis left out by a negative fraction or a missing
  // slider stays where the user has scrolled it.
  Sva_Remember_Scroll(area);
  if (a->horizontal_slider > 0 && fx >= 0.0)
    a->scroll_x = static_cast<int>(std::min(fx, 1.0) *
                                   std::max(0, a->content_width - Visible_Width(*a)));
  // Fractions above 1 are cut to 1. Content of 500 in a view of 200 leaves a range of 300, so 0.5
  // scrolls to 150.
  if (a->vertical_slider > 0 && fy >= 0.0)
    a->scroll_y = static_cast<int>(std::min(fy, 1.0) *
                                   std::max(0, a->content_height - Visible_Height(*a)));
  Sva_Apply_Scroll(area);
}

void Sva_Get_Scroll_Fraction(int area, double* fx, double* fy) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  int sx = 0, sy = 0;
  Inquire_Scrollable_Area_PS(a->area_handle, &sx, &sy);
  const int rx = a->content_width - Visible_Width(*a);
  const int ry = a->content_height - Visible_Height(*a);
  // The range test avoids a division by zero when the content just fits, and yields 0.0 for
  // content smaller than the view.
  if (fx) *fx = a->horizontal_slider > 0 && rx > 0 ? static_cast<double>(sx) / rx : 0.0;
  if (fy) *fy = a->vertical_slider > 0 && ry > 0 ? static_cast<double>(sy) / ry : 0.0;
}

void Sva_Scroll_To_Rect(int area, int x1, int y1, int x2, int y2) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return;
  const int w = Visible_Width(*a), h = Visible_Height(*a);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, a->content_width);
  y2 = std::min(y2, a->content_height);
  int sx = 0, sy = 0;
  Inquire_Scrollable_Area_PS(a->area_handle, &sx, &sy);
  // A rectangle that is already wholly visible causes no movement.
  if (x1 >= sx && x2 <= sx + w && y1 >= sy && y2 <= sy + h) return;
  int tx = (x1 < sx || x2 - x1 >= w) ? x1 : x2 - w;
  // A rectangle below the view is brought to its bottom edge, one above it or too tall for it to
  // the top. With sy = 100 and h = 200, a rectangle from 350 to 380 gives 180 and one from 50 to
  // 80 gives 50.
  int ty = (y2 - y1 < h && y1 >= sy) ? y2 - h : y1;
  tx = std::min(std::max(tx, 0), a->content_width - w);
  ty = std::min(std::max(ty, 0), a->content_height - h);
  const int start_x = sx, start_y = sy;
  for (int k = 1; k <= 10; ++k) {
    // Each step is computed from the fixed start, multiplying before dividing, so rounding does
    // not add up and the tenth step hits the target: from 0 to 25 the steps give 2, 5, 7 and so on
    // up to 25.
    a->scroll_x = start_x + (k * (tx - start_x)) / 10;
    a->scroll_y = start_y + (k * (ty - start_y)) / 10;
    Resize_Origin_of_Scrollable_Area_PS(a->area_handle, a->content_width, a->content_height);
    Sva_Apply_Scroll(area);
    Change_Activity_PS(a->area_handle, 1);
    JOVSleep(30);
  }
}

int Sva_Text_Width(const char* text, int length) {
  if (!text || length <= 0) return 0;
  // Copies at most length bytes and stops at an earlier terminator, since pxQTxX needs a
  // terminated string.
  std::string part(text, strnlen(text, static_cast<std::size_t>(length)));
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(part.c_str(), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

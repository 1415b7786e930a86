// Drawing and input of the view areas. The handler polls the mouse and the
// keyboard itself; it is stateless between calls apart from the text box
// being edited and the saved hover-text rectangle.
//
// A screen point of an element is x' = area x1 + sheet displacement + x -
// scroll x (likewise y).
#include "dialog/view_events.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/input_events.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

// The text box editor takes codes 32 to 255 as typed characters. The cursor keys here lie above
// that range and the control codes below it, so a command is not also inserted as text.
constexpr int kKeyUp = 0x148, kKeyDown = 0x150, kKeyLeft = 0x14B, kKeyRight = 0x14D;
constexpr int kKeyPageUp = 0x149, kKeyPageDown = 0x151, kKeyHome = 0x147, kKeyEnd = 0x14F;
constexpr int kKeyDelete = 0x153, kKeyTextStart = 0x177, kKeyTextEnd = 0x175;
constexpr int kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kBackspace = 8;

// Palette indices looked up once and shared by the drawing code below. They hold for one palette
// only, so generation records which palette that was.
struct Colours {
  int generation = -1;  // of the palette they were looked up in
  int grey = 0, black = 0, white = 0, selection = 0, fill_bar = 0, position = 0, red = 0,
      blue = 0, list_box = 0, marked = 0, marked_light = 0, track = 0, thumb = 0;
};
Colours colours;

// Has to run before a field of colours is used; the drawing, pop-up, editor and hover-text entry
// points call it first. While the palette stays the same it costs one comparison, so calling it
// again is cheap.
void Prepare_Colours() {
  if (colours.generation == Plat_Palette_Generation()) return;
  colours.generation = Plat_Palette_Generation();
  colours.grey = Nearest_Color_Index(190, 190, 190);
  colours.black = Nearest_Color_Index(0, 0, 0);
  colours.white = Nearest_Color_Index(255, 255, 255);
  colours.selection = Nearest_Color_Index(153, 180, 209);
  colours.fill_bar = Nearest_Color_Index(255, 140, 140);
  colours.position = Nearest_Color_Index(88, 199, 143);
  colours.red = Nearest_Color_Index(255, 0, 0);
  colours.blue = Nearest_Color_Index(0, 0, 255);
  colours.list_box = Nearest_Color_Index(235, 255, 255);
  colours.marked = Nearest_Color_Index(0, 80, 150);
  colours.marked_light = Nearest_Color_Index(201, 237, 237);
  colours.track = Nearest_Color_Index(225, 225, 225);
  colours.thumb = Nearest_Color_Index(150, 150, 150);
}

// Built-in marks of check boxes and radio buttons (12 x 12) and the
// drop-down arrow.
struct Mask_Bits {
  unsigned char bits[144];
  Px_Mask mask;
};
// Asks the predicate once for each of the 144 cells and stores the answers row by row: cell (1, 0)
// lands at index 12, cell (11, 11) at 143.
Mask_Bits Make_Mask(bool (*inside)(int r, int c)) {
  Mask_Bits m{};
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) m.bits[r * 12 + c] = inside(r, c) ? 1 : 0;
  m.mask = {12, 12, m.bits};
  return m;
}
const Mask_Bits& Box_Clear() {
  static const Mask_Bits m = Make_Mask([](int r, int c) { return r == 0 || r == 11 || c == 0 || c == 11; });
  return m;
}
const Mask_Bits& Box_Set() {
  static const Mask_Bits m = Make_Mask([](int r, int c) {
    // The tick is two strokes, each two rows thick. The short one runs from rows 5 and 6 in column
    // 2 to rows 8 and 9 in column 5, the long one from there back to rows 4 and 5 in column 9.
    const bool tick = (c >= 2 && c <= 5 && (r == c + 3 || r == c + 4)) ||
                      (c >= 5 && c <= 9 && (r == 13 - c || r == 14 - c));
    return r == 0 || r == 11 || c == 0 || c == 11 || tick;
  });
  return m;
}
const Mask_Bits& Radio_Clear() {
  static const Mask_Bits m = Make_Mask([](int r, int c) {
    // The centre of a 12 x 12 grid lies between cells 5 and 6, so the distances are doubled to
    // stay whole numbers. Cell (1, 5) gives 81 + 1 = 82 and is on the ring; cell (0, 5) gives 122
    // and is just outside.
    int d = (2 * r - 11) * (2 * r - 11) + (2 * c - 11) * (2 * c - 11);
    return d >= 80 && d <= 121;
  });
  return m;
}
const Mask_Bits& Radio_Set() {
  static const Mask_Bits m = Make_Mask([](int r, int c) {
    int d = (2 * r - 11) * (2 * r - 11) + (2 * c - 11) * (2 * c - 11);
    // The inner dot is the cells with a squared doubled distance up to 30: cell (4, 4) gives 18
    // and is filled, cell (3, 4) gives 34 and is not. The gap from 31 to 79 separates dot and
    // ring.
    return (d >= 80 && d <= 121) || d <= 30;
  });
  return m;
}
const Mask_Bits& Arrow() {
  // A triangle narrowing by one cell on both sides per row: row 3 covers columns 1 to 10, row 7
  // columns 5 and 6. For row 8 the two column limits cross, so it stays empty.
  static const Mask_Bits m = Make_Mask([](int r, int c) { return r >= 3 && r <= 8 && c >= r - 2 && c <= 13 - r; });
  return m;
}

// An element without an enable variable counts as enabled. The variable is read afresh at each
// call, so a change by the caller or a callback takes effect at the next drawing or click.
bool Enabled(const Sva_Element* e) { return !e->enable || *e->enable != 0; }

int Even_Up(int w) { return w % 2 ? w + 1 : w; }

// Screen origin of the content (without the scroll) and scroll position.
struct Frame {
  int x0 = 0, y0 = 0;    // screen position of the area's top-left corner
  int sx = 0, sy = 0;    // scroll
  int right = 0, bottom = 0;  // screen edges of the visible content
  // With x0 = 100 and a scroll of 30, content x 50 appears at screen x 120.
  int X(int x) const { return x0 + x - sx; }
  int Y(int y) const { return y0 + y - sy; }
};

// Takes the scroll from the scrollable area's handle and not from the scroll fields of Sva_Area. A
// Frame is a snapshot: after scrolling or a move of the sheet a new one must be taken, as
// Edit_Fields does on every turn.
Frame Frame_Of(const Sva_Area* a) {
  Frame f;
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  f.x0 = a->x1 + dx;
  f.y0 = a->y1 + dy;
  Inquire_Scrollable_Area_PS(a->area_handle, &f.sx, &f.sy);
  f.right = a->x2 + dx;
  f.bottom = a->y2 + dy;
  return f;
}

// Pop_RFont selects the font and Push_RFont ends its use, so the two calls must stay paired around
// the text output. The foreground colour is left changed.
void Text_At(int x, int y, const std::string& text, int font, int colour) {
  Pop_RFont(font);
  pxFgc(colour);
  pxText(x, y, text.c_str());
  Push_RFont();
}

// Blends channel by channel; share_text 0 gives the background, 1 the text colour. Black text on
// white with a share of 0.35 gives 0.65 * 255 = 165.75, cut to 165, and then the nearest palette
// colour.
int Mix(int background, int text, double share_text) {
  int br = 0, bg = 0, bb = 0, tr = 0, tg = 0, tb = 0;
  pxQCR(background, &br, &bg, &bb);
  pxQCR(text, &tr, &tg, &tb);
  auto ch = [&](int b, int t) { return static_cast<int>((1.0 - share_text) * b + share_text * t); };
  return Nearest_RGB_Color(ch(br, tr), ch(bg, tg), ch(bb, tb));
}

// A shadow is drawn first and one pixel to the right, so that the text itself covers it where they
// overlap. Bold is the same text a second time, one pixel to the right in the full colour.
void Styled_Text(int x, int y, const std::string& text, int font, int colour, int style,
                 int background) {
  if (style == SVA_STRONG_SHADOW) Text_At(x + 1, y, text, font, Mix(background, colour, 0.35));
  if (style == SVA_FAINT_SHADOW) Text_At(x + 1, y, text, font, Mix(background, colour, 0.1));
  Text_At(x, y, text, font, colour);
  if (style == SVA_BOLD) Text_At(x + 1, y, text, font, colour);
}

void Dotted_Frame(int x1, int y1, int x2, int y2, int colour) {
  pxFgc(colour);
  // The first corner is repeated at the end, so four steps through the five points close the
  // frame.
  const int corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  for (int i = 0; i < 4; ++i) {
    // The dash pattern is set for one side and taken back right after it, so that lines drawn
    // later by other code come out solid.
    pxSULn(0xAAAAAAAAu);
    pxLine(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
    pxSLn(0);
  }
}

// Accepts the element's corners in either order, since a line may run right to left or upwards;
// the v corners must be ordered. Touching an edge counts as meeting.
bool Meets(int x1, int y1, int x2, int y2, int vx1, int vy1, int vx2, int vy2) {
  return std::max(x1, x2) >= vx1 && std::min(x1, x2) <= vx2 && std::max(y1, y2) >= vy1 &&
         std::min(y1, y2) <= vy2;
}

// Gives the text exactly as drawn, which is also what the outline and the click width are measured
// from. A missing number counts as 0 and a missing buffer as an empty text.
std::string Field_Text(const Sva_Element* e) {
  if (e->type == SVA_NUMBER_FIELD) {
    char shown[256];
    std::snprintf(shown, sizeof shown, e->text.c_str(), e->number ? *e->number : 0.0);
    std::string s = shown;
    // A value wider than its field is never cut to other digits: it is
    // shown in exponent form with as many digits as fit, else as "#".
    const double v = e->number ? *e->number : 0.0;
    // Example: 123456.789 with the format "%.2f" gives nine characters. In a field of 5 the loop
    // tries 5, 4, 3 and 2 digits, still too long as "1.2e+05", and ends with "1e+05". In a field
    // of 4 even that fails, and the line after the loop shows "####".
    for (int digits = e->length; digits >= 1 && static_cast<int>(s.size()) > e->length; --digits) {
      std::snprintf(shown, sizeof shown, "%.*g", digits, v);
      s = shown;
    }
    if (static_cast<int>(s.size()) > e->length) s.assign(static_cast<std::size_t>(std::max(e->length, 0)), '#');
    return s;
  }
  std::string s = e->buffer ? std::string(e->buffer) : std::string();
  // Cuts the shown copy only; the caller's buffer keeps its full text.
  if (static_cast<int>(s.size()) > e->visible_length)
    s.resize(static_cast<std::size_t>(std::max(e->visible_length, 0)));
  return s;
}

// The even width of a field's shown text, measured once while text and
// font stay.
int Shown_Width(const Sva_Element* e, const std::string& text) {
  // Text and font together are the key of the stored width, so both are written back after
  // measuring. A new input to the width would have to join this test.
  if (e->measured_font != e->font || e->measured_text != text) {
    e->measured_width = Even_Up(Sva_Element_Text_Width(text.c_str(), e->font));
    e->measured_text = text;
    e->measured_font = e->font;
  }
  return e->measured_width;
}

}  // namespace

// Gives the frame in content coordinates, without the scroll. Fields and choice lists are placed
// by their baseline: x1 = 100 and a width of 40 give 93 to 147, from 13 above y1 to 5 below. A
// picture list is placed by its top-left corner instead. On false the outputs are left untouched.
bool Sva_Field_Outline(const Sva_Element* e, int* x1, int* y1, int* x2, int* y2) {
  if (!e) return false;
  int w = 0;
  switch (e->type) {
    case SVA_NUMBER_FIELD:
    case SVA_TEXT_FIELD:
      w = Shown_Width(e, Field_Text(e));
      *x1 = e->x1 - 7;
      *x2 = e->x1 + w + 7;
      break;
    case SVA_CHOICE_LIST:
      // The 25 pixels on the right make room for the drop-down arrow, which is drawn from 10 to 22
      // pixels past the text width.
      w = Even_Up(e->width_pixels);
      *x1 = e->x1 - 7;
      *x2 = e->x1 + w + 25;
      break;
    case SVA_PICTURE_LIST:
      *x1 = e->x1;
      *y1 = e->y1;
      *x2 = e->x1 + Even_Up(e->width_pixels + 20);
      *y2 = e->y1 + Even_Up(e->height_pixels + 5);
      return true;
    default:
      return false;
  }
  *y1 = e->y1 - 13;
  *y2 = e->y1 + 5;
  return true;
}

namespace {

// Width used when hit-testing an input field.
int Hit_Width(const Sva_Element* e) {
  switch (e->type) {
    case SVA_CHOICE_LIST:
      // Adds the arrow to the clickable part. The caller allows 6 more pixels on both sides, so
      // the hit area reaches to 24 past the text width, one short of the outline.
      return Even_Up(e->width_pixels) + 18;
    case SVA_TEXT_FIELD:
      // Measured by the field's capacity on screen and not by its text, so an empty text field can
      // still be clicked across its width.
      return e->visible_length * (Sva_Element_Text_Width("X", e->font) + 1);
    case SVA_NUMBER_FIELD:
      return Sva_Element_Text_Width(Field_Text(e).c_str(), e->font);
    default:
      return 0;
  }
}

// Text-box measuring: font 0 is fixed pitch (8 pixels a character less 3).
int Box_Width(const Sva_Text_Box_State* s, const char* text, int n) {
  if (n <= 0) return 0;
  if (s->font == 0) return 8 * n - 3;
  Pop_RFont(s->font);
  int w = Sva_Text_Width(text, n);
  Push_RFont();
  return w;
}

void Draw_Text_Box_Contents(const Sva_Element* e, Sva_Text_Box_State* s, int x1, int y1, int x2,
                            int y2) {
  pxFgc(e->aux_colour);
  pxRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  // The caller owns the buffer and may have changed it since the last drawing, so length and line
  // starts are worked out again before they are used.
  if (s->text) s->length = static_cast<int>(std::strlen(s->text));
  Sva_Break_Text_Box_Lines(s, x1, x2);
  // A line takes 14 pixels, and 22 are kept for margins and the bars: a box 100 high shows 78 / 14
  // = 5 lines. At least one is assumed, however low the box is.
  s->visible_lines = std::max((y2 - y1 - 22) / 14, 1);
  const char* text = s->text ? s->text : "";
  for (int line = s->first_visible_line; line < s->line_count; ++line) {
    const int row = line - s->first_visible_line;
    if (row >= s->visible_lines) break;
    const int start = s->line_starts[static_cast<std::size_t>(line)];
    int end = line + 1 < s->line_count ? s->line_starts[static_cast<std::size_t>(line + 1)] : s->length;
    // The newline belongs to its line in line_starts but must not be drawn as a character.
    if (end > start && text[end - 1] == '\n') --end;
    const int baseline = y1 + 16 + 14 * row;
    // Cuts the selection down to this line: with a line from 10 to 20 and a selection from 15 to
    // 40, characters 15 to 19 are marked. The bar is painted before the text so that the text
    // stays readable.
    const int lo = std::max(start, s->selection_start), hi = std::min(end, s->selection_end);
    if (s->selection_start < s->selection_end && lo < hi) {
      pxFgc(colours.selection);
      pxRect(x1 + 7 + Box_Width(s, text + start, lo - start), baseline - 11,
             x1 + 7 + Box_Width(s, text + start, hi - start), baseline + 3);
    }
    Text_At(x1 + 7, baseline, std::string(text + start, static_cast<std::size_t>(end - start)),
            s->font, e->colour);
  }
  // The bar along the bottom shows how full the buffer is: 50 of 100 characters in a box 200 wide
  // give 50 * 193 / 100 = 96 pixels. Without a capacity it is left out, which also avoids a
  // division by zero.
  if (s->capacity > 0) {
    pxFgc(colours.fill_bar);
    pxRect(x1 + 3, y2 - 3, x1 + 3 + s->length * (x2 - x1 - 7) / s->capacity, y2 - 2);
  }
  if (s->line_count > 0) {
    pxFgc(colours.position);
    const int y = y1 + 3 + (y2 - y1 - 10) * s->first_visible_line / s->line_count;
    pxRect(x2 - 4, y, x2 - 2, y + 4);
  }
}

// Repaints the whole area at its current position and scroll. An area that is gone or whose
// activity is not 1 is passed over, so callers need not check.
void Redraw(int area) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a || a->activity != 1) return;
  Frame f = Frame_Of(a);
  Sva_Draw_Area(f.x0, f.y0, f.right, f.bottom, f.sx, f.sy, a);
}

// Hover text box.
int hover_saved = 0;

// The watched rectangle of the hover wait, on the screen.
bool In_Watched(const Sva_Area* a, const Frame& f, int x, int y) {
  // The hover rectangle is in content coordinates and moves with the scroll; without one, the
  // visible part of the area is watched.
  if (a->hover_rect_flag)
    return x >= f.X(a->hover_x1) && x <= f.X(a->hover_x2) && y >= f.Y(a->hover_y1) &&
           y <= f.Y(a->hover_y2);
  return x >= f.x0 && x <= f.right && y >= f.y0 && y <= f.bottom;
}

// The bitmap holds the button's states side by side, each as wide as the button: column 0
// disabled, 1 normal, 2 under the mouse, 3 pressed. For a width of 24, column 2 starts at pixel
// 48. The column beside it and first_row choose the part that is copied.
void Draw_Image_Button(const Sva_Element* e, const Frame& f, int column) {
  const int w = e->x2 - e->x1, h = e->y2 - e->y1;
  int r = 0, g = 0, b = 0;
  pxQCR(e->aux_colour, &r, &g, &b);
  pxDrawPartialTransparentDIB(e->text.c_str(), column * w, e->first_row, w, h, f.X(e->x1),
                              f.Y(e->y1), f.X(e->x2) - 1, f.Y(e->y2) - 1, 0, 0, r, g, b);
}

// Waits for input with the hover states; returns the message that ended it.
JOV_MESSAGE Wait_Hover(int area) {
  JOV_MESSAGE m;
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return m;
  int mask = 0x94022;
  // Keys are asked for only when the area wakes on keys or a short key is switched on.
  if (!a->key_wake && !Sva_Any_Short_Key_On()) mask &= ~JOV_MSG_KEY;
  if (a->right_button_wake) mask |= JOV_MSG_RIGHT_DOWN;
  // The stop flag is tested at the top of the loop, so poll messages are let through to bring the
  // loop round without input from the user.
  if (a->stop_flag) mask |= JOV_MSG_POLL;
  const Sva_Element* hovered = nullptr;
  for (;;) {
    if (a->stop_flag && *a->stop_flag) break;
    const int t = GetJOVMessage(mask, &m);
    if (t == JOV_MSG_NONE || t == JOV_MSG_LEFT_DOWN || t == JOV_MSG_WHEEL) break;
    if (t == JOV_MSG_RIGHT_DOWN && a->right_button_wake) break;
    if (t == JOV_MSG_KEY) {
      const bool short_key = (m.key == SVA_ESCAPE_KEY && Sva_Get_Short_Key(SVA_KEY_BREAK)) ||
                             (m.key == SVA_ENTER_KEY && Sva_Get_Short_Key(SVA_KEY_OK)) ||
                             (m.key == SVA_HELP_KEY && Sva_Get_Short_Key(SVA_KEY_HELP));
      if (a->key_wake || short_key) break;
      // A key that neither wakes the area nor is a short key now switched on is dropped here, and
      // the wait goes on.
      continue;
    }
    // Sva_Handle_Event makes the same test after the wait and then returns 0 without looking at
    // keys or clicks.
    if (getkeymask() == 1) break;
    const Frame f = Frame_Of(a);
    if (!In_Watched(a, f, m.x, m.y)) break;
    // Hover states: the element under the mouse.
    const Sva_Element* now = nullptr;
    // The first match in list order wins, as for clicks in Sva_Handle_Event. A click region takes
    // part only when it has a cursor or a hover text; a disabled image button does not.
    for (const Sva_Element* e = a->first_element; e; e = e->next) {
      const bool in = m.x >= f.X(e->x1) && m.x <= f.X(e->x2) && m.y >= f.Y(e->y1) &&
                      m.y <= f.Y(e->y2);
      if (in && ((e->type == SVA_IMAGE_BUTTON && Enabled(e)) ||
                 (e->type == SVA_CLICK_REGION && (e->cursor || e->has_second_text)))) {
        now = e;
        break;
      }
    }
    // Without a change of element nothing is redrawn, so moving the mouse within a button causes
    // no repainting.
    if (now == hovered) continue;
    if (hovered && hovered->type == SVA_IMAGE_BUTTON) Draw_Image_Button(hovered, f, 1);
    Sva_Hide_Hover_Text();
    hovered = now;
    if (!hovered) continue;
    if (hovered->type == SVA_IMAGE_BUTTON) Draw_Image_Button(hovered, f, 2);
    if (hovered->has_second_text && !hovered->second_text.empty())
      Sva_Show_Hover_Text(m.x, m.y, hovered->second_text.c_str());
  }
  // The wait may end while a button is still lit, so it is set back to its normal picture and the
  // hover text is removed before the message is handed on.
  if (hovered && hovered->type == SVA_IMAGE_BUTTON) Draw_Image_Button(hovered, Frame_Of(a), 1);
  Sva_Hide_Hover_Text();
  return m;
}

// An open drop-down or picture pop-up: n entries of entry_height pixels, of
// which visible are shown from first on, marked the entry under the mouse
// or the arrow keys; a slider along the right edge when not all fit.
struct Popup {
  // first stays within 0 and n - visible. marked is an index into the whole list, not into the
  // visible part, and the wheel may leave it out of view.
  int n, visible, first, marked;
  int left, top, right, bottom;
  int entry_height;
  bool slider;
};

// Answers the messages until the pop-up closes: Enter takes the marked
// entry (result 1, editing moves on), a click on an entry takes it (result
// 0), any other key, a click outside or no more input closes it unchanged.
template <typename Draw>
int Run_Popup(Popup* p, Draw draw, bool* take) {
  *take = false;
  for (;;) {
    JOV_MESSAGE m;
    const int t = GetJOVMessage(0x14022, &m);
    // No more input is answered like a cancel: take is still false, so the callers leave the
    // selection alone.
    if (t == JOV_MSG_NONE) return 0;
    const bool inside = m.x >= p->left && m.x <= p->right && m.y >= p->top && m.y <= p->bottom;
    const bool on_slider = p->slider && inside && m.x >= p->right - 14;
    // Turns the mouse height into an entry, with a 3 pixel border above the first. For 13 pixel
    // entries, 30 pixels below the top is (30 - 3) / 13 = 2, the third visible one. A press marks
    // its entry too, which is why a click below can take marked without working it out again.
    if (inside && !on_slider && (t == JOV_MSG_MOVE || t == JOV_MSG_LEFT_DOWN))
      p->marked = std::min(std::max(p->first + (m.y - p->top - 3) / p->entry_height, p->first),
                           p->first + p->visible - 1);
    if (t == JOV_MSG_WHEEL) {
      // The wheel moves the window by one entry and stops at both ends; the marked entry stays as
      // it was.
      p->first = std::min(std::max(p->first + (m.wheel < 0 ? -1 : 1), 0), p->n - p->visible);
    } else if (t == JOV_MSG_KEY) {
      if (m.key != kKeyUp && m.key != kKeyDown) {
        *take = m.key == SVA_ENTER_KEY;
        return *take ? 1 : 0;
      }
      p->marked = std::min(std::max(p->marked + (m.key == kKeyUp ? -1 : 1), 0), p->n - 1);
      // An arrow key may move the mark out of the window, which then follows just far enough to
      // show it: with 5 visible from 0 on, marking entry 5 makes first 1.
      if (p->marked < p->first) p->first = p->marked;
      if (p->marked >= p->first + p->visible) p->first = p->marked - p->visible + 1;
    } else if (t == JOV_MSG_LEFT_DOWN) {
      if (!inside) return 0;
      if (!on_slider) {
        *take = true;
        return 0;
      }
      // The slider strip has three parts: the top 14 pixels go back one entry, the bottom 14 go on
      // by one, and the stretch between jumps to the start or the end, depending on the half that
      // was hit. The pause slows the single steps.
      if (m.y < p->top + 14) {
        p->first = std::max(p->first - 1, 0);
        JOVSleep(100);
      } else if (m.y > p->bottom - 14) {
        p->first = std::min(p->first + 1, p->n - p->visible);
        JOVSleep(100);
      } else {
        p->first = m.y < (p->top + p->bottom) / 2 ? 0 : p->n - p->visible;
      }
    }
    // Reached by each message that did not close the pop-up, so the picture follows first and
    // marked.
    draw(p->first, p->marked);
  }
}

// Choice-list drop-down: the chosen index in *selected; returns 1 when
// Enter took the entry (editing moves on), else 0.
int Drop_Down(Sva_Element* e, int x, int y) {
  // Opens below the field if the list fits there with 30 pixels to spare, else above it on the
  // same condition, else on the roomier side with as many entries as fit. The caller's variable is
  // written only when an entry is taken.
  Prepare_Colours();
  const int n = e->count;
  if (n < 1 || !e->value) return 0;
  const int w = Even_Up(e->width_pixels);
  const int left = x - 7, right = left + w + 32;
  int visible = n;
  int height = n * 13 + 6;
  const int below = NPIXEL_Y - (y + 5), above = y - 13;
  int top = 0;
  if (height < below - 30) {
    top = y + 5;
  } else if (height < above - 30) {
    top = y - height - 13;
  } else {
    const bool down = below >= above;
    // Example: with 300 pixels below, (300 - 48) / 13 = 19 entries are shown and the list becomes
    // 19 * 13 + 6 = 253 high. At least one entry is shown even with no room at all.
    visible = std::max(1, ((down ? below : above) - 48) / 13);
    visible = std::min(visible, n);
    height = visible * 13 + 6;
    top = down ? y + 5 : y - height - 13;
  }
  const int bottom = top + height;
  // A selection changed behind the element's back is held in the list.
  int marked = std::min(std::max(*e->value, 0), n - 1);
  // Puts the selected entry near the middle without running past either end: of 40 entries with 19
  // visible, entry 30 gives first = 21, and so does entry 35.
  int first = visible < n ? std::min(std::max(marked - visible / 2, 0), n - visible) : 0;
  // The screen behind the list must be saved before the first drawing, as closing puts it back
  // from this copy.
  const int saved = Save_Screen_Rectangle(left, top, right, bottom);
  const int mouse_x = M_XPOS, mouse_y = M_YPOS;
  // The mouse is kept inside the list while it is open and placed on the marked entry. That point
  // maps back to the same entry in Run_Popup, since (6 - 3 + 13 * k) / 13 is k.
  Init_Mouse_Move_Restriction(left, top, right, bottom);
  M_XPOS = (left + right) / 2;
  M_YPOS = top + 6 + (marked - first) * 13;
  pxFgc(colours.red);
  pxMask(x + w + 10, y - 10, x + w + 22, y + 2, &Arrow().mask);
  const bool slider = visible < n;
  // Draws the list from first on and copies the pop-up's state into the local first and marked.
  auto draw = [&](int shown_first, int shown_marked) {
    first = shown_first;
    marked = shown_marked;
    pxFgc(colours.list_box);
    pxRect(left, top, right, bottom);
    Dotted_Frame(left, top, right, bottom, colours.black);
    for (int i = 0; i < visible; ++i) {
      const int k = first + i;
      const int ty = top + 3 + 13 * i;
      if (k == marked) {
        pxFgc(colours.marked_light);
        pxRect(left + 2, ty, right - (slider ? 16 : 2), ty + 12);
      }
      const Sva_Choice& choice = e->choices[static_cast<std::size_t>(k)];
      Text_At(left + 7, ty + 10, choice.text ? choice.text : "", e->font,
              k == marked ? colours.marked : choice.colour);
    }
    if (slider) {
      // A scroll bar as the sheets' own: a light track, a grey thumb.
      pxFgc(colours.track);
      pxRect(right - 14, top + 1, right - 1, bottom - 1);
      const int track = height - 32;
      // The thumb's share of the track is the visible share of the entries, but at least 6 pixels.
      // With 19 of 40 visible and a track of 221 it is 104 long, and at first = 21 it has moved by
      // the full 221 - 104 = 117.
      const int thumb = std::max(6, visible * track / n);
      const int pos = top + 14 + (track - thumb) * first / std::max(1, n - visible);
      pxFgc(colours.thumb);
      pxRect(right - 11, pos, right - 4, pos + thumb);
    }
  };
  draw(first, marked);
  Popup p{n, visible, first, marked, left, top, right, bottom, 13, slider};
  bool take = false;
  const int result = Run_Popup(&p, draw, &take);
  first = p.first;
  marked = p.marked;
  if (take) *e->value = marked;
  // Undoes the opening steps: the screen behind the list, the mouse's range over the whole screen,
  // and its old position.
  Restore_Screen_Rectangle(saved);
  Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  M_XPOS = mouse_x;
  M_YPOS = mouse_y;
  return result;
}

// Picture-list pop-up, on the pictures of the bitmap strip.
int Picture_Popup(Sva_Element* e, int x, int y) {
  Prepare_Colours();
  const int n = e->count;
  if (n < 1 || !e->value) return 0;
  // An entry is the picture with 4 pixels around it; the same height is handed to Run_Popup, so
  // drawing and hit-testing must keep using one value.
  const int h = e->height_pixels + 4;
  const int box_height = Even_Up(e->height_pixels + 5);
  const int width = Even_Up(e->width_pixels + 20);
  const int below = NPIXEL_Y - (y + box_height), above = y;
  int visible = n, top = y + box_height;
  if (n * h + 6 > below) {
    const int fit_below = std::max(0, (below - 25) / h), fit_above = std::max(0, (above - 33) / h);
    // Used when less than a third of the entries fit below but still more than above: with 30
    // entries, 8 fitting below and 5 above, 8 are shown below. Otherwise the whole list goes above
    // if it fits there, and failing that the roomier side is taken, above on a tie.
    if (fit_below * 3 < n && fit_below > fit_above) {
      visible = std::min(fit_below, std::max(1, n / 2));
      top = y + box_height;
    } else if (n * h + 6 <= above) {
      top = y - (n * h + 6);
    } else {
      visible = std::max(1, std::max(fit_above, fit_below));
      top = fit_above >= fit_below ? y - (visible * h + 6) : y + box_height;
    }
  }
  visible = std::min(visible, n);
  const int bottom = top + visible * h + 6;
  // A selection changed behind the element's back is held in the list.
  int marked = std::min(std::max(*e->value, 0), n - 1);
  int first = visible < n ? std::min(std::max(marked - visible / 2, 0), n - visible) : 0;
  const int saved = Save_Screen_Rectangle(x, top, x + width, bottom);
  auto draw = [&](int shown_first, int shown_marked) {
    first = shown_first;
    marked = shown_marked;
    pxFgc(colours.list_box);
    pxRect(x, top, x + width, bottom);
    Dotted_Frame(x, top, x + width, bottom, colours.black);
    for (int i = 0; i < visible; ++i) {
      const int k = first + i;
      const int ty = top + 3 + h * i;
      if (k == marked) {
        pxFgc(colours.marked_light);
        pxRect(x + 2, ty, x + width - 2, ty + h - 1);
      }
      pxDrawPartialTransparentDIB(e->text.c_str(), 0, k * e->height_pixels, e->width_pixels,
                                  e->height_pixels, x + 4, ty + 2, x + 4 + e->width_pixels,
                                  ty + 2 + e->height_pixels, 0, 0, 255, 255, 255);
    }
  };
  draw(first, marked);
  // The pop-up has no slider even when entries are left out; the wheel and the arrow keys reach
  // the rest.
  Popup p{n, visible, first, marked, x, top, x + width, bottom, h, false};
  bool take = false;
  const int result = Run_Popup(&p, draw, &take);
  first = p.first;
  marked = p.marked;
  if (take) *e->value = marked;
  Restore_Screen_Rectangle(saved);
  return result;
}

// Text boxes are missing here because they have their own editor; the Tab chain passes over them.
bool Editable(const Sva_Element* e) {
  return (e->type == SVA_NUMBER_FIELD || e->type == SVA_TEXT_FIELD ||
          e->type == SVA_CHOICE_LIST || e->type == SVA_PICTURE_LIST) &&
         Enabled(e);
}

// Edits one field at its screen point; returns the edit call's result.
int Edit_One(Sva_Element* e, int x, int y) {
  int r = 0;
  switch (e->type) {
    case SVA_PICTURE_LIST:
      r = Picture_Popup(e, x, y);
      // Called after the pop-up closes even if the selection stayed the same, so a callback cannot
      // take the call as proof of a change.
      if (e->change) e->change(e->value);
      break;
    case SVA_CHOICE_LIST:
      r = Drop_Down(e, x, y);
      if (e->change) e->change(e->value);
      break;
    case SVA_NUMBER_FIELD:
      r = Short_Edit_Float(x - 8, y - 14, e->text.c_str(), e->number);
      if (e->change) e->change(e->number);
      break;
    case SVA_TEXT_FIELD: {
      if (!e->buffer) break;
      // Only needed when the buffer holds more than the field shows; the editor then has to scroll
      // within the field.
      if (e->visible_length < e->length) Set_Short_Edit_Text_Scrollmode(e->length);
      // Editing works on a zero-filled copy with one place more than length, so the text stays
      // terminated even when strncpy fills all length characters. Afterwards up to length
      // characters and the closing zero go back to the caller's buffer.
      std::vector<char> copy(static_cast<std::size_t>(e->length) + 1, '\0');
      std::strncpy(copy.data(), e->buffer, static_cast<std::size_t>(e->length));
      r = Short_Edit_Text(x - 8, y - 14, copy.data(), e->visible_length, 0);
      copy[static_cast<std::size_t>(e->length)] = '\0';
      std::memcpy(e->buffer, copy.data(), std::strlen(copy.data()) + 1);
      break;
    }
    default:
      break;
  }
  return r;
}

// Scrolls the field into view (as the update does) when it is not.
void Scroll_Into_View(int area, Sva_Area* a, const Sva_Element* e) {
  Frame f = Frame_Of(a);
  const int w = Hit_Width(e);
  int sx = f.sx, sy = f.sy;
  // Keeps the frame's left and upper part in view, 9 pixels before the text and 13 above the
  // baseline. The tests for the right and bottom edge come after and win when both apply.
  if (e->x1 - sx < 9) sx = e->x1 - 9;
  if (e->y1 - sy < 13) sy = e->y1 - 13;
  // Example: a field at 500, 60 wide, in an area from 0 to 400 gives 500 + 60 + 6 - 400 = 166. Its
  // right end then lies at 500 - 166 + 65 = 399, just inside the edge.
  if (f.X(e->x1) + w + 5 >= f.right) sx = e->x1 + f.x0 + w + 6 - f.right;
  if (f.Y(e->y1) + 4 >= f.bottom) sy = e->y1 + f.y0 + 5 - f.bottom;
  sx = std::max(sx, 0);
  sy = std::max(sy, 0);
  // Nothing is stored or applied when the field was already in view, which spares a needless
  // scroll.
  if (sx == f.sx && sy == f.sy) return;
  a->scroll_x = sx;
  a->scroll_y = sy;
  Sva_Apply_Scroll(area);
}

int Edit_Fields(int area, Sva_Area* a, Sva_Element* e) {
  // Keys typed after the click are the editor's: they stay.
  while (M_LEFT) Get_Mouse_Event();
  for (;;) {
    // Taken anew for every field, because moving on may have scrolled the area.
    const Frame f = Frame_Of(a);
    const int x = f.X(e->x1), y = f.Y(e->y1);
    const int r = Edit_One(e, x, y);
    M_XPOS = x;
    M_YPOS = y - 8;
    // Painted before the result is looked at, so the edited value, and whatever a callback changed
    // in other elements, shows also when editing ends here.
    Redraw(area);
    if (r == 0) return 1;
    // The enable variables are read after the edit and its callback, so a field that this edit has
    // just switched off is skipped and one it has switched on is found.
    Sva_Element* next = e->next;
    while (next && !Sva_Tab_Stop(next)) next = next->next;
    if (!next) return 1;
    Scroll_Into_View(area, a, next);
    // A list opens only when it is asked for: moving on stops before it,
    // the mouse placed on it as on an edited field.
    if (next->type == SVA_CHOICE_LIST || next->type == SVA_PICTURE_LIST) {
      const Frame at = Frame_Of(a);
      M_XPOS = at.X(next->x1);
      M_YPOS = at.Y(next->y1) - 8;
      return 1;
    }
    e = next;
  }
}

// Text-box editor.

Sva_Text_Box_State* editing = nullptr;

// Hiding paints the cursor line in the fill colour at the place worked out from s->cursor. It must
// therefore come before the cursor, the text or the scroll changes; afterwards the old line would
// be missed.
void Show_Cursor(Sva_Text_Box_State* s, bool show) {
  if (!s->text) return;
  int line = 0;
  while (line + 1 < s->line_count && s->line_starts[static_cast<std::size_t>(line + 1)] <= s->cursor) ++line;
  const int row = line - s->first_visible_line;
  // The cursor's line is scrolled out of the box: nothing is drawn, and the zero coordinates say
  // so.
  if (row < 0 || row >= s->visible_lines) {
    s->cursor_x = s->cursor_y = 0;
    return;
  }
  const int start = s->line_starts[static_cast<std::size_t>(line)];
  const int x = s->x1 + 7 + Box_Width(s, s->text + start, s->cursor - start);
  const int y = s->y1 + 16 + 14 * row;
  pxFgc(show ? colours.blue : s->fill_colour);
  pxLine(x, y - 10, x, y + 4);
  s->cursor_x = show ? x : 0;
  s->cursor_y = show ? y : 0;
}

int Line_Of(const Sva_Text_Box_State* s, int position) {
  int line = 0;
  while (line + 1 < s->line_count && s->line_starts[static_cast<std::size_t>(line + 1)] <= position) ++line;
  return line;
}

// The end is exclusive and counts the newline or blank that closes the line; the last line ends at
// the text length.
int Line_End(const Sva_Text_Box_State* s, int line) {
  return line + 1 < s->line_count ? s->line_starts[static_cast<std::size_t>(line + 1)] : s->length;
}

// Position on a line whose pixel offset first reaches offset.
int Position_At(const Sva_Text_Box_State* s, int line, int offset) {
  const int start = s->line_starts[static_cast<std::size_t>(line)];
  const int end = Line_End(s, line);
  for (int p = start; p < end; ++p)
    if (Box_Width(s, s->text + start, p - start) >= offset) return p;
  // The line is shorter than the offset. On a line with another below it the cursor goes before
  // the closing character, since the position after it would already be on the next line: "abc"
  // and a newline at 0 to 3 give 3.
  return std::max(start, end - (line + 1 < s->line_count ? 1 : 0));
}

int Position_From_Mouse(Sva_Text_Box_State* s, int mx, int my) {
  // The reverse of the drawing's baseline rule: rows are 14 high from 7 pixels below the top, so
  // 40 pixels down is (40 - 7) / 14 = 2 rows below the first visible line. Points above or below
  // the text are held to the first or last line.
  int line = (my - s->y1 - 7) / 14 + s->first_visible_line;
  line = std::min(std::max(line, 0), std::max(s->line_count - 1, 0));
  const int start = s->line_starts[static_cast<std::size_t>(line)];
  const int end = Line_End(s, line);
  int p = start;
  // Keeps the last character whose left edge is still left of the mouse; a click left of the text
  // gives the start of the line.
  for (int q = start; q < end; ++q)
    if (s->x1 + 7 + Box_Width(s, s->text + start, q - start) < mx) p = q;
  return p;
}

void Delete_Range(Sva_Text_Box_State* s, int from, int to) {
  if (from >= to) return;
  // The extra byte takes the closing zero along: cutting 2 to 5 out of 10 characters moves 10 - 5
  // + 1 = 6 bytes. The line starts are out of date from here until Redraw_Box breaks the text
  // again.
  std::memmove(s->text + from, s->text + to, static_cast<std::size_t>(s->length - to + 1));
  s->length -= to - from;
  s->cursor = from;
  s->selection_start = s->selection_end = 0;
}

// Tells whether text was removed. The Backspace and Delete keys rely on this to fall back to a
// single character when nothing was selected.
bool Delete_Selection(Sva_Text_Box_State* s) {
  if (s->selection_start >= s->selection_end) return false;
  Delete_Range(s, s->selection_start, s->selection_end);
  return true;
}

// Inserts while the text with its terminating zero fits the capacity.
bool Insert_Char(Sva_Text_Box_State* s, char c) {
  // The capacity includes the closing zero, so a buffer of 10 takes 9 characters. A refused
  // character leaves the text and the cursor as they were.
  if (s->length >= s->capacity - 1) return false;
  std::memmove(s->text + s->cursor + 1, s->text + s->cursor,
               static_cast<std::size_t>(s->length - s->cursor + 1));
  s->text[s->cursor] = c;
  ++s->length;
  ++s->cursor;
  return true;
}

void Redraw_Box(Sva_Element* e, Sva_Text_Box_State* s) {
  Sva_Break_Text_Box_Lines(s, s->x1, s->x2);
  const int line = Line_Of(s, s->cursor);
  if (line < s->first_visible_line) s->first_visible_line = line;
  if (line >= s->first_visible_line + s->visible_lines)
    s->first_visible_line = line - s->visible_lines + 1;
  Draw_Text_Box_Contents(e, s, s->x1, s->y1, s->x2, s->y2);
  Show_Cursor(s, true);
}

int Edit_Text_Box(Sva_Area* a, Sva_Element* e) {
  Sva_Text_Box_State* s = e->box;
  if (!s || !s->text) return 0;
  Prepare_Colours();
  const Frame f = Frame_Of(a);
  s->x1 = f.X(e->x1);
  s->y1 = f.Y(e->y1);
  s->x2 = f.X(e->x2);
  s->y2 = f.Y(e->y2);
  s->fill_colour = e->aux_colour;
  s->text_colour = e->colour;
  s->element = e;
  s->length = static_cast<int>(std::strlen(s->text));
  int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  // Drawing is limited to the part of the box inside the visible area, so a half scrolled-out box
  // does not paint over its surroundings. The old view is put back at the end.
  pxView(std::max(s->x1, f.x0), std::max(s->y1, f.y0), std::min(s->x2, f.right),
         std::min(s->y2, f.bottom));
  Pop_RFont(s->font);
  // While this is set, Sva_Draw_Area updates the box's screen corners, so a repaint at another
  // position during editing keeps mouse and cursor in step.
  editing = s;
  Sva_Break_Text_Box_Lines(s, s->x1, s->x2);
  s->visible_lines = std::max((s->y2 - s->y1 - 22) / 14, 1);
  s->cursor = std::min(Position_From_Mouse(s, M_XPOS, M_YPOS), s->length);
  Show_Cursor(s, true);
  int changed = 0;
  for (;;) {
    JOV_MESSAGE m;
    const int t = GetJOVMessage(0x1400A, &m);
    const bool inside = m.x >= s->x1 && m.x <= s->x2 && m.y >= s->y1 && m.y <= s->y2;
    if (t == JOV_MSG_NONE || (t == JOV_MSG_LEFT_DOWN && !inside)) break;
    // Every message that does not end the editing may move text, scroll or cursor, so the cursor
    // is erased first; the branches below draw it again.
    Show_Cursor(s, false);
    if (t == JOV_MSG_WHEEL) {
      // The wheel scrolls without moving the cursor, which may leave the window; the next key
      // brings it back through Redraw_Box.
      if (m.wheel < 0 && s->first_visible_line > 0) --s->first_visible_line;
      if (m.wheel > 0 && s->first_visible_line + s->visible_lines < s->line_count - 2)
        ++s->first_visible_line;
      Draw_Text_Box_Contents(e, s, s->x1, s->y1, s->x2, s->y2);
      Show_Cursor(s, true);
      continue;
    }
    if (t == JOV_MSG_LEFT_DOWN) {
      const int press = Position_From_Mouse(s, m.x, m.y);
      s->cursor = press;
      s->selection_start = s->selection_end = 0;
      JOV_MESSAGE d;
      // Follows the drag until a message other than a move arrives. The press point stays one end
      // of the selection and the mouse position becomes the other.
      while (GetJOVMessage(0x40000021, &d) == JOV_MSG_MOVE) {
        // Moves of up to 5 pixels from the press count as a shaky click and select nothing.
        if (std::abs(d.x - m.x) <= 5 && std::abs(d.y - m.y) <= 5) continue;
        // Dragging past the lower or upper edge scrolls one line per move message, with a short
        // pause so that it stays controllable.
        if (d.y > s->y2 && s->first_visible_line + s->visible_lines < s->line_count) {
          ++s->first_visible_line;
          JOVSleep(50);
        } else if (d.y <= s->y1 && s->first_visible_line > 0) {
          --s->first_visible_line;
          JOVSleep(50);
        }
        const int at = Position_From_Mouse(s, d.x, d.y);
        // Orders the ends, as the other code expects start before end: a press at 12 dragged back
        // to 5 gives 5 to 12.
        s->selection_start = std::min(press, at);
        s->selection_end = std::max(press, at);
        s->cursor = at;
        Draw_Text_Box_Contents(e, s, s->x1, s->y1, s->x2, s->y2);
      }
      Redraw_Box(e, s);
      continue;
    }
    if (t == JOV_MSG_RIGHT_DOWN) {
      const MENUE_ENTRY entry[1] = {{"Sonderzeichen", 1, 1, nullptr, 0}};
      if (Menue_Manager(m.x, m.y, entry, 1) == 1) {
        const int c = Get_UserSelected_SpecialCharacter();
        if (c > 0) {
          // The chosen character replaces the selection, as a typed one does.
          Delete_Selection(s);
          if (Insert_Char(s, static_cast<char>(c))) changed = 1;
        }
      }
      Redraw_Box(e, s);
      continue;
    }
    if (t != JOV_MSG_KEY) {
      Show_Cursor(s, true);
      continue;
    }
    const int k = m.key;
    const int line = Line_Of(s, s->cursor);
    const int last = std::max(s->length - 1, 0);
    // The cursor's pixel distance from the line's start. Moves to another line aim at the same
    // distance, because characters differ in width and a character count would drift sideways.
    const int offset = Box_Width(s, s->text + s->line_starts[static_cast<std::size_t>(line)],
                                 s->cursor - s->line_starts[static_cast<std::size_t>(line)]);
    auto to_line = [&](int target) {
      // Page keys may ask for a line beyond the text; the target is held to the existing lines.
      target = std::min(std::max(target, 0), std::max(s->line_count - 1, 0));
      s->cursor = Position_At(s, target, offset);
    };
    if (k == kCtrlC || k == kCtrlX) {
      if (s->selection_start < s->selection_end) {
        JOVSetClipboardText(std::string(s->text + s->selection_start,
                                        static_cast<std::size_t>(s->selection_end - s->selection_start)).c_str());
        if (k == kCtrlX && Delete_Selection(s)) changed = 1;
      }
    } else if (k == kCtrlV) {
      if (Delete_Selection(s)) changed = 1;
      // Takes up to 5000 characters, and the zero fill guarantees an end for the loop. Inserting
      // stops at the first character that no longer fits, so a long paste is cut and the rest is
      // dropped.
      std::vector<char> paste(5001, '\0');
      if (JOVGetClipboardText(paste.data(), 5001))
        for (int i = 0; paste[static_cast<std::size_t>(i)] && Insert_Char(s, paste[static_cast<std::size_t>(i)]); ++i) changed = 1;
    } else if (k == kCtrlA) {
      s->selection_start = 0;
      s->selection_end = last;
      s->cursor = last;
    } else if (k == kKeyLeft) {
      s->cursor = std::max(s->cursor - 1, 0);
    } else if (k == kKeyRight) {
      s->cursor = std::min(s->cursor + 1, last);
    } else if (k == kKeyUp) {
      if (line > 0) to_line(line - 1);
    } else if (k == kKeyDown) {
      if (line < s->line_count - 2) to_line(line + 1);
    } else if (k == kKeyPageUp) {
      if (line > 0) to_line(line - s->visible_lines);
    } else if (k == kKeyPageDown) {
      if (line < s->line_count - 2) to_line(line + s->visible_lines);
    } else if (k == kKeyHome) {
      s->cursor = s->line_starts[static_cast<std::size_t>(line)];
    } else if (k == kKeyEnd) {
      s->cursor = std::max(Line_End(s, line) - 1, s->line_starts[static_cast<std::size_t>(line)]);
    } else if (k == kKeyTextStart) {
      s->cursor = 0;
    } else if (k == kKeyTextEnd) {
      s->cursor = last;
    } else if ((k >= 32 && k <= 255) || k == SVA_ENTER_KEY) {
      // Tested before the selection is deleted, so typing into a full buffer changes nothing at
      // all.
      if (s->length < s->capacity - 1) {
        if (Delete_Selection(s)) changed = 1;
        if (Insert_Char(s, static_cast<char>(k == SVA_ENTER_KEY ? '\n' : k))) changed = 1;
      }
    } else if (k == kBackspace) {
      if (Delete_Selection(s)) {
        changed = 1;
      } else if (s->cursor > 0) {
        Delete_Range(s, s->cursor - 1, s->cursor);
        changed = 1;
      }
    } else if (k == kKeyDelete) {
      if (Delete_Selection(s)) {
        changed = 1;
      } else if (s->cursor < s->length - 1) {
        Delete_Range(s, s->cursor, s->cursor + 1);
        changed = 1;
      }
    }
    s->cursor = std::min(std::max(s->cursor, 0), s->length);
    Redraw_Box(e, s);
  }
  // The last drawing, without cursor and selection, must come before the font and the view are
  // given back, as it still needs the view of the box.
  Show_Cursor(s, false);
  s->selection_start = s->selection_end = 0;
  Draw_Text_Box_Contents(e, s, s->x1, s->y1, s->x2, s->y2);
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  editing = nullptr;
  return changed;
}

}  // namespace

// Fills line_starts greedily: a line takes characters until the next would be too wide, then
// breaks after its last blank, or in mid-word if it has none. An empty text gives one line, and a
// text ending in a newline has an empty last line. The buffer itself is not changed.
void Sva_Break_Text_Box_Lines(Sva_Text_Box_State* s, int x1, int x2) {
  if (!s) return;
  const char* text = s->text ? s->text : "";
  const int length = static_cast<int>(std::strlen(text));
  const int usable = x2 - x1 - 20;
  std::vector<int> starts{0};
  int start = 0;
  for (int i = 0; i < length;) {
    if (text[i] == '\n') {
      start = ++i;
      starts.push_back(start);
      continue;
    }
    // A line accepts its first character whatever its width; otherwise a box narrower than one
    // character would never get past it.
    if (Box_Width(s, text + start, i - start + 1) <= usable || i == start) {
      ++i;
      continue;
    }
    int blank = -1;
    for (int b = i - 1; b >= start; --b)
      if (text[b] == ' ') {
        blank = b;
        break;
      }
    // The blank stays at the end of the upper line. If "abc defgh" becomes too wide at index 7,
    // the blank at 3 makes the new line start at 4, and measuring begins again from there.
    start = blank >= 0 ? blank + 1 : i;
    starts.push_back(start);
    i = start;
  }
  while (static_cast<int>(starts.size()) > s->line_capacity) s->line_capacity *= 4;
  s->line_starts = starts;
  // The places after line_count are zero filling and not line starts, so loops must stop at
  // line_count and not at the size of the vector.
  s->line_starts.resize(static_cast<std::size_t>(std::max(s->line_capacity, static_cast<int>(starts.size()))), 0);
  s->line_count = static_cast<int>(starts.size());
  s->length = length;
}

void Sva_Draw_Callback(int x1, int y1, int x2, int y2, int scroll_x, int scroll_y,
                       Sva_Area* area) {
  if (area && area->area_handle >= 0 && area->activity == 1)
    Sva_Draw_Area(x1, y1, x2, y2, scroll_x, scroll_y, area);
}

// Paints the background and then the elements in list order, so later ones cover earlier ones.
// Position and scroll come from the arguments and not from Frame_Of. Foreground colour, view and
// buffer mode are saved on entry and put back at the end.
void Sva_Draw_Area(int x1, int y1, int x2, int y2, int scroll_x, int scroll_y, Sva_Area* area) {
  if (!area) return;
  Prepare_Colours();
  const int saved_colour = pxQFgc();
  int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  if (area->frame_flag) Draw_Funny_Area_to_PS(4, x1 - 2, y1 - 2, x2 + 2, y2 + 2, 0);
  pxView(x1, y1, x2, y2);
  const int buffer = pxBuff(-1);
  pxFgc(area->background);
  pxRect(x1, y1, x2, y2);
  Frame f;
  f.x0 = x1;
  f.y0 = y1;
  f.sx = scroll_x;
  f.sy = scroll_y;
  f.right = x2;
  f.bottom = y2;
  for (Sva_Element* e = area->first_element; e; e = e->next) {
    const int X = f.X(e->x1), Y = f.Y(e->y1);
    const bool on = Enabled(e);
    switch (e->type) {
      case SVA_TEXT:
        // Y is the baseline, so a text up to 12 pixels below the lower edge is still drawn: its
        // upper part can reach into the view, which cuts off the rest.
        if (Y >= y1 && Y <= y2 + 12 && X <= x2)
          Styled_Text(X, Y, e->text, e->font, e->colour, e->style, area->background);
        break;
      case SVA_LINE:
      case SVA_MASKED_IMAGE:
      case SVA_RECTANGLE:
      case SVA_ICON_IMAGE: {
        const int X2 = f.X(e->x2), Y2 = f.Y(e->y2);
        if (!Meets(X, Y, X2, Y2, x1, y1, x2, y2)) break;
        pxFgc(e->colour);
        if (e->type == SVA_LINE)
          pxLine(X, Y, X2, Y2);
        else if (e->type == SVA_MASKED_IMAGE)
          pxMask(X, Y, X2, Y2, e->mask);
        else if (e->type == SVA_RECTANGLE)
          pxRect(X, Y, X2, Y2);
        else
          Draw_TreeViewImage(e->image_clear, (X + X2) / 2, (Y + Y2) / 2, e->colour);
        break;
      }
      case SVA_BITMAP: {
        int r = 0, g = 0, b = 0;
        pxQCR(e->colour, &r, &g, &b);
        // A fixed bitmap is placed from the area's corner alone and stays put while the other
        // elements scroll.
        if (e->fixed)
          pxDrawTransparentDIB(e->text.c_str(), x1 + e->x1, y1 + e->y1, x1 + e->x2, y1 + e->y2, 0,
                               0, r, g, b);
        else
          pxDrawTransparentDIB(e->text.c_str(), X, Y, f.X(e->x2), f.Y(e->y2), 0, 0, r, g, b);
        break;
      }
      case SVA_USER_DRAWING:
        if (e->draw) e->draw(X, Y, f.X(e->x2), f.Y(e->y2), e->user);
        break;
      case SVA_BUTTON_TEXT: {
        Pop_RFont(e->font);
        pxFgc(e->colour);
        pxBTxt(X, Y, e->angle, e->text.c_str());
        if (e->style == SVA_BOLD) {
          // Bold is a second copy moved by one pixel, and the angle decides the direction: right
          // for 0, left for 0x200, down for 0x400 and up for 0x100.
          const int bx = e->angle == 0x200 ? X - 1 : e->angle == 0 ? X + 1 : X;
          const int by = e->angle == 0x400 ? Y + 1 : e->angle == 0x100 ? Y - 1 : Y;
          pxBTxt(bx, by, e->angle, e->text.c_str());
        }
        Push_RFont();
        break;
      }
      case SVA_CHECK_BOX:
      case SVA_RADIO_BUTTON: {
        const int colour = on ? e->colour : colours.grey;
        Text_At(X, Y, e->text, e->font, colour);
        if (e->style == SVA_BOLD) Text_At(X + 1, Y, e->text, e->font, colour);
        // A check box is set by any value but 0, a radio button only when the shared variable
        // equals its own value. Without a variable the clear mark is shown.
        const bool set = e->value && (e->type == SVA_CHECK_BOX ? *e->value != 0
                                                                : *e->value == e->own_value);
        const int image = set ? e->image_set : e->image_clear;
        if (image) {
          Draw_TreeViewImage(image, X - 13, Y - 3, colour);
        } else {
          pxFgc(colour);
          if (e->type == SVA_CHECK_BOX)
            pxMask(X - 20, Y - 10, X - 8, Y + 2, set ? &Box_Set().mask : &Box_Clear().mask);
          else
            pxMask(X - 20, Y - 10, X - 9, Y + 1, set ? &Radio_Set().mask : &Radio_Clear().mask);
        }
        break;
      }
      case SVA_VALUE_TEXT: {
        if (e->target && *e->target == e->own_value) {
          pxFgc(e->aux_colour);
          pxRect(X - 2, Y - 10, X + Sva_Element_Text_Width(e->text.c_str(), e->font) + 4, Y + 2);
        }
        Text_At(X, Y, e->text, e->font, e->colour);
        if (e->style == SVA_BOLD) Text_At(X + 1, Y, e->text, e->font, e->colour);
        break;
      }
      case SVA_NUMBER_FIELD:
      case SVA_TEXT_FIELD: {
        const std::string text = Field_Text(e);
        int ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
        // The frame follows the field's own text even when the disabled text is shown in its
        // place.
        Sva_Field_Outline(e, &ox1, &oy1, &ox2, &oy2);
        if (on) {
          pxFgc(colours.white);
          pxRect(f.X(ox1) + 1, f.Y(oy1), f.X(ox2) - 1, f.Y(oy2));
          Text_At(X, Y, text, e->font, e->colour);
        } else if (e->has_second_text) {
          Text_At(X, Y, e->second_text, 0x1000, colours.grey);
        } else {
          Text_At(X, Y, text, e->font, colours.grey);
        }
        Dotted_Frame(f.X(ox1), f.Y(oy1), f.X(ox2), f.Y(oy2), on ? colours.black : colours.grey);
        break;
      }
      case SVA_CHOICE_LIST: {
        const int w = Even_Up(e->width_pixels);
        int ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
        Sva_Field_Outline(e, &ox1, &oy1, &ox2, &oy2);
        if (on) {
          pxFgc(colours.white);
          pxRect(f.X(ox1) + 1, f.Y(oy1), f.X(ox2) - 1, f.Y(oy2));
        }
        // A selection outside the list shows an empty field; the variable is not corrected here.
        if (e->value && *e->value >= 0 && *e->value < e->count) {
          const Sva_Choice& c = e->choices[static_cast<std::size_t>(*e->value)];
          // A long entry is cut at the field so that it does not run into the arrow; afterwards
          // the view of the whole area is set again for the elements that follow.
          pxView(std::max(x1, X - 6), y1, std::min(x2, X + w + 6), y2);
          Text_At(X, Y, c.text ? c.text : "", e->font, on ? c.colour : colours.grey);
          pxView(x1, y1, x2, y2);
        }
        Dotted_Frame(f.X(ox1), f.Y(oy1), f.X(ox2), f.Y(oy2), on ? colours.black : colours.grey);
        pxFgc(on ? colours.black : colours.grey);
        pxMask(X + w + 10, Y - 10, X + w + 22, Y + 2, &Arrow().mask);
        break;
      }
      case SVA_PICTURE_LIST: {
        int ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
        Sva_Field_Outline(e, &ox1, &oy1, &ox2, &oy2);
        const int bw = ox2 - ox1, bh = oy2 - oy1;
        if (on) {
          pxFgc(colours.white);
          pxRect(X, Y, X + bw, Y + bh);
        }
        Dotted_Frame(X, Y, X + bw, Y + bh, on ? colours.black : colours.grey);
        pxFgc(on ? colours.black : colours.grey);
        pxMask(X + bw - 15, Y + 3, X + bw - 3, Y + 15, &Arrow().mask);
        const int selected = e->value ? *e->value : 0;
        // The strip's second column holds the pictures for the disabled state; the row is the
        // selected entry times the picture height.
        pxDrawPartialTransparentDIB(e->text.c_str(), on ? 0 : e->width_pixels,
                                    selected * e->height_pixels, e->width_pixels,
                                    e->height_pixels, X + 2, Y + 2, X + 2 + e->width_pixels,
                                    Y + 2 + e->height_pixels, 0, 0, 255, 255, 255);
        break;
      }
      case SVA_IMAGE_BUTTON:
        Draw_Image_Button(e, f, on ? 1 : 0);
        break;
      case SVA_TEXT_BOX:
        if (e->frame_flag)
          Dotted_Frame(X, Y, f.X(e->x2), f.Y(e->y2), on ? colours.black : colours.grey);
        if (e->box) {
          if (editing == e->box) {
            e->box->x1 = X;
            e->box->y1 = Y;
            e->box->x2 = f.X(e->x2);
            e->box->y2 = f.Y(e->y2);
          }
          Draw_Text_Box_Contents(e, e->box, X, Y, f.X(e->x2), f.Y(e->y2));
        }
        break;
      default:  // click regions and markers are not drawn
        break;
    }
  }
  // The finished picture is shown in one go before the former buffer mode returns.
  pxFlsh();
  pxBuff(buffer);
  pxFgc(saved_colour);
  pxView(vx1, vy1, vx2, vy2);
}

void Sva_Wait_Hover(int area) { Wait_Hover(area); }

// Decides where the walk from field to field may stop: an enabled input field that has not been
// taken out of the Tab order.
bool Sva_Tab_Stop(const Sva_Element* element) {
  return element && Editable(element) && element->tab_stop;
}

void Sva_Show_Hover_Text(int mouse_x, int mouse_y, const char* text) {
  // There is one saved rectangle at a time, so an earlier text must be taken off before a new one
  // overwrites hover_saved.
  Sva_Hide_Hover_Text();
  if (!text || !*text) return;
  Prepare_Colours();
  std::vector<std::string> lines;
  std::string rest = text;
  for (std::size_t nl; (nl = rest.find('\n')) != std::string::npos; rest.erase(0, nl + 1))
    lines.push_back(rest.substr(0, nl));
  lines.push_back(rest);
  Pop_RFont(0x1000);
  int widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, Get_Text_Pixel_Width(l.c_str()));
  const int w = widest + 10;
  const int h = static_cast<int>(lines.size()) * RFONT_HEIGHT + 5;
  int x = mouse_x, y = mouse_y + 20;
  // Shifts the box back from the right and lower edges: on a screen 1000 wide, a box 200 wide
  // wanted at 900 moves to 791 and ends at 991.
  if (x + w >= NPIXEL_X - 8) x = NPIXEL_X - 9 - w;
  if (y + h >= NPIXEL_Y - 8) y = NPIXEL_Y - 9 - h;
  hover_saved = Save_Screen_Rectangle(x, y, x + w, y + h);
  pxFgc(colours.white);
  pxRect(x, y, x + w, y + h);
  pxFgc(colours.black);
  pxLine(x, y, x + w, y);
  pxLine(x + w, y, x + w, y + h);
  pxLine(x + w, y + h, x, y + h);
  pxLine(x, y + h, x, y);
  for (std::size_t i = 0; i < lines.size(); ++i)
    pxText(x + 5, y + RFONT_HEIGHT * static_cast<int>(i + 1), lines[i].c_str());
  Push_RFont();
}

// A zero handle means that nothing is shown, so repeated calls do nothing.
void Sva_Hide_Hover_Text() {
  if (!hover_saved) return;
  Restore_Screen_Rectangle(hover_saved);
  hover_saved = 0;
}

// Handles one event and returns 1 when the caller may have something to react to, else 0. Without
// a pressed button it first waits in Wait_Hover, and then treats a key as a possible short key or
// a press as a click. For the click, the first element hit in list order is served.
int Sva_Handle_Event(int area) {
  Sva_Area* a = Sva_Get_Area(area);
  if (!a) return 0;
  Prepare_Colours();
  JOV_MESSAGE ended;
  bool waited = false;
  if (!M_LEFT) {
    ended = Wait_Hover(area);
    waited = true;
  }
  if (getkeymask() == 1) return 0;
  if (!M_LEFT) {
    if (!Sva_Any_Short_Key_On()) return 0;
    // The key that ended the wait, else a pending one. A key that is no
    // short key is used up here: the area has the input focus.
    int key = 0;
    if (waited && ended.type == JOV_MSG_KEY) {
      key = ended.key;
    } else {
      if (hitkey() <= 0) return 0;
      key = getkey();
    }
    struct Short {
      int key, which, value;
      int* target;
    };
    const Short shorts[3] = {{SVA_ESCAPE_KEY, SVA_KEY_BREAK, a->break_value, a->break_target},
                             {SVA_ENTER_KEY, SVA_KEY_OK, a->ok_value, a->ok_target},
                             {SVA_HELP_KEY, SVA_KEY_HELP, a->help_value, a->help_target}};
    // A short key works only while it is switched on and has a target; its value is then stored
    // there as if a button had been clicked.
    for (const Short& s : shorts)
      if (key == s.key && Sva_Get_Short_Key(s.which) && s.target) {
        *s.target = s.value;
        return 1;
      }
    return 0;
  }
  const int mx = M_XPOS, my = M_YPOS;
  Frame f = Frame_Of(a);
  int result = 0;
  // A click first clears the targets of the value texts, wherever it landed; a value text that is
  // hit sets its own again below. Clearing alone already makes the result 1.
  for (Sva_Element* e = a->first_element; e; e = e->next)
    if (e->type == SVA_VALUE_TEXT && e->target && *e->target != 0) {
      *e->target = 0;
      result = 1;
    }
  bool redraw = false;
  for (Sva_Element* e = a->first_element; e; e = e->next) {
    const int X = f.X(e->x1), Y = f.Y(e->y1);
    const bool on = Enabled(e);
    if ((e->type == SVA_CHECK_BOX || e->type == SVA_RADIO_BUTTON) && on) {
      const int lw = Sva_Element_Text_Width(e->text.c_str(), e->font);
      // Without a label only the mark itself, left of X, can be clicked.
      const int right = lw > 0 ? X + lw : X - 9;
      if (mx < X - 20 || mx > right || my < Y - 10 || my > Y + 2) continue;
      if (e->value) {
        if (e->type == SVA_CHECK_BOX)
          *e->value = *e->value == 0 ? 1 : 0;
        else
          *e->value = e->own_value;
      }
      if (e->change) e->change(e->value);
      redraw = true;
      break;
    }
    if (e->type == SVA_IMAGE_BUTTON && on) {
      if (mx < X || mx > f.X(e->x2) || my < Y || my > f.Y(e->y2)) continue;
      pxView(std::max(X, f.x0), std::max(Y, f.y0), std::min(f.X(e->x2), f.right),
             std::min(f.Y(e->y2), f.bottom));
      // The pressed picture stays until the button is released, and the target is set after that.
      Draw_Image_Button(e, f, 3);
      while (M_LEFT) Get_Mouse_Event();
      Draw_Image_Button(e, f, 1);
      if (e->target) *e->target = e->own_value;
      redraw = true;
      break;
    }
    if (e->type == SVA_VALUE_TEXT) {
      const int w = Sva_Element_Text_Width(e->text.c_str(), e->font);
      if (mx < X - 2 || mx > X + w + 2 || my < Y - 9 || my > Y + 2) continue;
      if (e->target) *e->target = e->own_value;
      redraw = true;
      break;
    }
    if (e->type == SVA_CLICK_REGION) {
      if (mx < X || mx > f.X(e->x2) || my < Y || my > f.Y(e->y2)) continue;
      if (e->target) *e->target = e->own_value;
      redraw = true;
      break;
    }
    if (e->type == SVA_TEXT_BOX) {
      if (mx < X || mx > f.X(e->x2) || my < Y || my > f.Y(e->y2)) continue;
      while (M_LEFT) Get_Mouse_Event();
      return Edit_Text_Box(a, e);
    }
    if (e->type == SVA_PICTURE_LIST && on) {
      if (mx < X || mx > X + e->width_pixels + 20 || my < Y || my > Y + e->height_pixels + 5)
        continue;
      return Edit_Fields(area, a, e);
    }
    if ((e->type == SVA_NUMBER_FIELD || e->type == SVA_TEXT_FIELD || e->type == SVA_CHOICE_LIST) &&
        on) {
      const int w = Hit_Width(e);
      // Allows 6 pixels on both sides of the text and the outline's height around the baseline.
      if (mx < X - 6 || mx > X + w + 6 || my < Y - 13 || my > Y + 5) continue;
      // A field partly scrolled out at the top or bottom is not edited, as the editor would open
      // over the edge of the area.
      if (e->y1 - f.sy <= 11 || Y + 2 >= f.bottom) continue;
      return Edit_Fields(area, a, e);
    }
  }
  // The repaint comes after the loop, so changes made by the element's callback to other elements
  // show at once.
  if (redraw) {
    Redraw(area);
    result = 1;
  }
  while (M_LEFT) Get_Mouse_Event();
  return result;
}

// The dialog runner and its stack of running dialogs.
//
// Choices of this runner that keep sheets sound:
// - it does not pop the host's call-sometimes stack when a sheet closes,
//   since it never pushed onto it (a pop would remove the caller's entry);
// - the view areas of the tabs that are not shown are switched off after
//   the sheet is built, so that only the current page draws and is clicked;
// - a hidden tab (state -2) is never current: it is replaced as a tab with
//   state 0 is;
// - a confirm or cancel request of a callback ends the loop in the pass
//   that follows it without waiting for another event of the sheet.
#include "dialog/dialog_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/plot_colours.h"
#include "dialog/draw_helpers.h"
#include "dialog/field_widgets.h"
#include "dialog/number_fields.h"
#include "dialog/view_areas.h"
#include "dialog/view_events.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

constexpr const char* kWeiter = "Weiter      ";  // six trailing blanks

// What Run created for one tab, kept so that Leave can take it down again. area and slot stay -1
// and escape stays 0 for a hidden tab, a tab without a content callback, or a tab that found no
// free view area, so users of these fields test them first.
struct Tab_Place {
  int area = -1;
  int escape = 0;
  int slot = -1;
  int draw_table = 0;
  int member = 0;
  // Set when this tab pushed a hover area; Leave pops once for each tab with the flag, which keeps
  // pushes and pops in balance.
  bool hover_pushed = false;
};

// State of one running dialog. The address must not change while it runs: Run keeps a raw pointer
// to it and the hover areas are handed the addresses of dx and dy. That is why the stack holds
// unique_ptrs, since a nested dialog may make the vector reallocate.
struct Level {
  Iva_Dialog_Record* record = nullptr;
  // Owned by the caller. The runner writes state and scroll positions back into these records, so
  // the array must outlive the run.
  Iva_Tab_Record* tabs = nullptr;
  int count = 0;
  int current = 0;
  int shown = 0;           // tab shown last
  bool change_asked = false;  // Iva_Select_Tab asked the tab-change callback
  bool simple = false;
  std::vector<Tab_Place> places;
  int register_handle = 0;
  int dx = 0, dy = 0;      // how far the user dragged the sheet
  int origin_x = 0, origin_y = 0;
  // Sheet corners as they were defined, without the user's dragging. Code that draws straight to
  // the screen during the edit loop has to add dx and dy.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int strip_left = 0, strip_top = 0, strip_bottom = 0, tab_width = 0;
};

std::vector<std::unique_ptr<Level>> stack;
// Screen centres for placing sheets, kept between runs; simple dialogs have a pair of their own.
bool centre_set = false;
int centre_x = 0, centre_y = 0;
bool simple_centre_set = false;
int simple_centre_x = 0, simple_centre_y = 0;
// One set of flags for all levels, not one per dialog. The edit loop clears confirm and cancel
// when it starts, and Leave clears all three so that a request meant for an inner dialog does not
// act on the outer one.
bool request_confirm = false, request_cancel = false, request_redraw = false;
int cursor_to_default = 1;

Level* Top() { return stack.empty() ? nullptr : stack.back().get(); }

// Also false for a null level, so the accessors can pass Top() on without a test of their own when
// no dialog runs.
bool Valid_Tab(const Level* l, int tab) { return l && tab >= 0 && tab < l->count; }

// A kind outside 0 to 8 is treated as 0, the sheet with break, help and OK.
int Kind(const Iva_Dialog_Record* r) { return r->kind >= 0 && r->kind <= 8 ? r->kind : 0; }

struct Layout {
  int left_margin = 0, right_margin = 0, top_margin = 0, bottom_margin = 0;
  int inner = 0;
  int strip = 0, strip_reserved = 0;
  int title = 0, footer = 0;
  int sheet_width = 0, sheet_height = 0;
  int strip_width = 0;
};

// Takes the page size the record asks for, cuts it to what the screen leaves, and adds strip,
// margins, title and footer around it. With the record defaults, three tabs and a large enough
// screen: strip_width is 200 + 2·10 = 220, sheet_width 220 + 16 = 236 and sheet_height 150 + 40 +
// 10 + 33 + 16 + 27 = 276. One tab drops the strip and the inner border, which gives 216 by 226.
Layout Normal_Layout(const Iva_Dialog_Record* r, int count) {
  Layout g;
  const int kind = Kind(r);
  g.left_margin = r->left_margin;
  g.right_margin = r->right_margin;
  g.top_margin = r->top_margin;
  g.bottom_margin = r->bottom_margin;
  if (count > 1) {
    g.strip = r->strip_height < 1 ? 30 : r->strip_height;
    // The strip plus a gap of 10 px below it; pages start under the reserved height, not under the
    // strip itself.
    g.strip_reserved = g.strip + 10;
    g.inner = 10;
  }
  g.title = kind == 4 || kind == 8 ? 0 : 33;
  g.footer = kind == 2 || kind == 4 || kind == 8 ? 0 : 27;
  const int inner_width = std::min(
      NPIXEL_X - 2 * g.inner - g.left_margin - g.right_margin - 15, r->maximum_width);
  g.strip_width = inner_width + 2 * g.inner;
  g.sheet_width = g.left_margin + g.strip_width + g.right_margin;
  const int page_height =
      std::min(NPIXEL_Y - 2 * g.inner - g.strip - g.title - g.top_margin - g.bottom_margin -
                   g.footer - 30,
               r->maximum_height);
  g.sheet_height = page_height + g.strip_reserved + g.inner + g.title + g.top_margin +
                   g.bottom_margin + g.footer;
  return g;
}

// The same idea with fixed margins and no record. For a page 300 wide and 200 high, one tab gives
// a sheet of 314 by 265, several tabs one of 320 by 315.
Layout Simple_Layout(int maximum_height, int maximum_width, int count) {
  Layout g;
  const bool one = count == 1;
  const int margin = one ? 7 : 10;
  g.left_margin = g.right_margin = margin;
  g.title = one ? 35 : 40;
  g.footer = one ? 30 : 35;
  if (!one) {
    g.strip = 30;
    g.strip_reserved = 40;
  }
  const int inner_width = std::min(NPIXEL_X - 30 - (one ? 14 : 20), maximum_width);
  g.strip_width = inner_width;
  g.sheet_width = inner_width + 2 * margin;
  const int page_height =
      std::min(NPIXEL_Y - 45 - g.title - g.strip_reserved - g.footer, maximum_height);
  g.sheet_height = g.title + g.strip_reserved + page_height + g.footer;
  return g;
}

// Writes label and title of one tab in one of two ways: straight to the screen in absolute pixels,
// or as a text of the sheet, for which the sheet's corner is subtracted. The colour takes effect
// only in the first way.
void Draw_Tab_Texts(Level* l, int tab, int colour, bool on_screen) {
  const Iva_Tab_Record& t = l->tabs[tab];
  // Hidden tabs take no place in the strip, so the position counts only the visible tabs before
  // this one. With tab 1 hidden and tabs 72 px wide, tab 3 has k = 2 and its text starts 8 + 2·73
  // = 154 px from the left end.
  int k = 0;
  for (int i = 0; i < tab; ++i)
    if (l->tabs[i].state != -2) ++k;
  const int x = l->strip_left + 8 + k * (l->tab_width + 1);
  const bool has_label = t.label[0] != '\0';
  auto text = [&](int y, const char* s, int font) {
    if (on_screen) {
      Ips_Draw_Text_Coloured(x, y, s, font, colour);
    } else {
      Draw_Funny_Text_to_PS(x - l->x1, y - l->y1, s, font, 2);
    }
  };
  if (has_label) {
    text(l->strip_bottom - 18, t.label, 0x1002);
    text(l->strip_bottom - 6, t.title, 0x1000);
  } else {
    text(l->strip_bottom - 10, t.title, 0x1000);
  }
}

// Asks the callback for its text again in every pass of the edit loop and draws it between the
// help and OK buttons, moved along with a dragged sheet.
void Show_Status(Level* l, int help_x, int ok_x) {
  if (!l->record || !l->record->status_callback) return;
  char buffer[200];
  // A callback that writes nothing then shows an empty text; the forced zero below ends a text
  // that fills all 200 bytes.
  std::memset(buffer, 0, sizeof buffer);
  l->record->status_callback(buffer);
  buffer[sizeof buffer - 1] = '\0';
  Draw_Text_Box(l->x1 + help_x + 30 + l->dx, l->y2 - 26 + l->dy, l->x1 + ok_x - 20 + l->dx,
                l->y2 - 9 + l->dy, buffer, 209, 1, 0x1000, BLACK_CI, BUTTON_CI);
}

// Switches a tab's page on or off.
void Page_Activity(Level* l, int tab, int activity) {
  // View area and escape area are switched together. If one were left on, a page that is not shown
  // could still draw or still receive clicks.
  if (!Valid_Tab(l, tab)) return;
  Tab_Place& p = l->places[static_cast<std::size_t>(tab)];
  if (p.area >= 0) Sva_Set_Area_Activity(p.area, activity);
  if (p.escape) Change_Activity_PS(p.escape, activity);
}

// Builds the current page anew: clear, content callback, table rows, scroll position, then show. A
// redraw request repeats this once; a request raised in the second round is dropped, so a callback
// that asks every time cannot hold the loop here. The current index must be valid, which Run and
// Settle_Current see to.
void Fill_Tab(Level* l) {
  Tab_Place& p = l->places[static_cast<std::size_t>(l->current)];
  Iva_Tab_Record& t = l->tabs[l->current];
  for (int round = 0; round < 2; ++round) {
    if (p.area >= 0 && t.content_callback) {
      Sva_Clear_Area(p.area);
      if (l->simple) {
        Iva_Select_Area(p.area);
        Iva_Set_Text_Colour(BLACK_CI);
        Iva_Set_Line_Colour(WHITE_CI);
      } else {
        Iva_Select_Area(p.area);
      }
      t.content_callback(p.area, p.slot);
      // Read after the content callback, so a call of Iva_Set_Tab_Table_Flag made inside the
      // callback already counts for this fill.
      if (p.draw_table && p.slot >= 0) Tbe_Draw_Rows(p.slot);
      // A scroll position left in the record, for example by Leave in an earlier run, is applied
      // once and then set to -1. Otherwise each pass would undo the user's own scrolling.
      if (t.scroll_x > 0 || t.scroll_y > 0) {
        if (Sva_Area* a = Sva_Get_Area(p.area)) {
          a->scroll_x = std::max(t.scroll_x, 0);
          a->scroll_y = std::max(t.scroll_y, 0);
        }
        t.scroll_x = t.scroll_y = -1;
      }
      // The page may have been switched off when another tab was shown, so every fill switches it
      // on again.
      Sva_Set_Area_Activity(p.area, 1);
      Sva_Update_Area(p.area);
      if (p.escape) Change_Activity_PS(p.escape, 1);
    }
    if (!request_redraw) break;
    request_redraw = false;
  }
}

// Replaces a current tab that cannot be shown.
void Settle_Current(Level* l) {
  if (l->count < 2) return;
  auto showable = [&](int tab) { return Valid_Tab(l, tab) && l->tabs[tab].state != 0 && l->tabs[tab].state != -2; };
  if (!showable(l->current)) {
    if (l->shown != l->current && showable(l->shown)) {
      l->current = l->shown;
    } else {
      for (int i = 0; i < l->count; ++i)
        if (showable(i)) {
          l->current = i;
          break;
        }
    }
  }
  // Register members count from 1, tabs from 0.
  if (l->register_handle) Set_Selected_Register_Member(l->register_handle, l->current + 1);
  for (int i = 0; i < l->count; ++i)
    if (i != l->current && l->tabs[i].state == 0)
      Draw_Tab_Texts(l, i, GetJOVColor(l->tabs[i].inactive_colour), true);
}

// Takes the dialog down, after a confirm and after a cancel alike. Number fields are converted
// first, while they still exist, so the caller's variables change on a cancel too and have to be
// restored by the caller.
void Leave(Level* l, int level, bool hover_was_on) {
  Iva_Convert_Fields_Back(level);
  for (int i = 0; i < l->count; ++i) {
    Tab_Place& p = l->places[static_cast<std::size_t>(i)];
    if (p.area < 0) continue;
    int sx = 0, sy = 0;
    // Scroll positions must be read before the area is deleted; the next run with the same tab
    // records starts from them.
    Sva_Inquire_Scroll(p.area, &sx, &sy);
    l->tabs[i].scroll_x = sx;
    l->tabs[i].scroll_y = sy;
    if (p.slot >= 0) Tbe_Delete_Table(p.slot);
    Sva_Delete_Area(p.area);
    if (p.hover_pushed) Iva_Pop_Hover_Area();
  }
  // Called while the level is still on the stack, so the accessors answer for the closing dialog.
  // Tables and areas are already gone by then.
  if (l->record && l->record->close_callback) l->record->close_callback();
  // The next run with this record opens on the tab that was current last.
  if (l->record) l->record->start_tab = l->current;
  Undefine_Prop_Sheet();
  // Destroys the level, so l must not be used below this line.
  stack.pop_back();
  request_confirm = request_cancel = request_redraw = false;
  Iva_Enable_Hover(hover_was_on ? 1 : 0);
}

// Common body of the three public run functions. In simple form record may be null and the simple_
// arguments take its place, so each access to record needs the test of simple first. Returns 0
// without opening a sheet for a count below 1 or missing tabs.
int Run(Iva_Dialog_Record* record, int count, Iva_Tab_Record* tabs, bool simple,
        int simple_height, int simple_width, const char* simple_title,
        void (*simple_status)(char*), const char* simple_help, int element_count) {
  if (count < 1 || !tabs || (!simple && !record)) return 0;
  // A dialog run from a content callback must hand the widget state back.
  const Iva_Widget_State outer = Iva_Save_Widget_State();
  Iva_Hover_Callback();
  if (!centre_set) {
    centre_set = true;
    centre_x = NPIXEL_X / 2;
    centre_y = NPIXEL_Y / 2;
  }
  if (!simple_centre_set) {
    simple_centre_set = true;
    simple_centre_x = NPIXEL_X / 2;
    simple_centre_y = NPIXEL_Y / 2;
  }
  const int buffer = pxBuff(-1);
  const int kind = simple ? 0 : Kind(record);
  const Layout g = simple ? Simple_Layout(simple_height, simple_width, count)
                          : Normal_Layout(record, count);
  int visible = 0;
  for (int i = 0; i < count; ++i)
    if (tabs[i].state != -2) ++visible;
  // Guards the division below when every tab is hidden.
  visible = std::max(visible, 1);
  // Shares the strip evenly with 1 px between tabs: 220 px for three tabs give (220 - 2) / 3 = 72.
  const int tab_width = !simple && record->tab_width > 0 ? record->tab_width
                                                         : (g.strip_width - (visible - 1)) / visible;
  auto level = std::make_unique<Level>();
  Level* l = level.get();
  l->record = record;
  l->tabs = tabs;
  l->count = count;
  l->simple = simple;
  l->places.assign(static_cast<std::size_t>(count), Tab_Place{});
  l->tab_width = tab_width;
  // Placement.
  int& cx = simple ? simple_centre_x : centre_x;
  // References, so the code after the loop's events updates the pair that belongs to this form of
  // dialog.
  int& cy = simple ? simple_centre_y : centre_y;
  const char* title = simple ? (simple_title ? simple_title : "") : record->title;
  // The whole-screen kinds have no title and no frame and ignore the stored centre.
  if (kind == 4 || kind == 8) {
    Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
    Set_NoFrameFlag_to_Next_PropSheet();
    l->x1 = 0;
    l->y1 = 0;
    l->x2 = NPIXEL_X - 1;
    l->y2 = NPIXEL_Y - 1;
    if (kind == 8) {
      JOVSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
      pxBgc(MENUE_CI);
      pxCls();
    }
    Define_Prop_Sheet(l->x1, l->y1, l->x2, l->y2, 0, 0, "", element_count, 1);
  } else {
    l->x1 = cx - g.sheet_width / 2;
    l->y1 = cy - g.sheet_height / 2;
    l->x2 = l->x1 + g.sheet_width - 1;
    l->y2 = l->y1 + g.sheet_height - 1;
    Check_Prop_Sheet_Frames(&l->x1, &l->y1, &l->x2, &l->y2);
    Define_Prop_Sheet(l->x1, l->y1, l->x2, l->y2, 1, 0, title, element_count, 1);
  }
  l->origin_x = l->x1;
  l->origin_y = l->y1;
  // Taken from the corners and not from the layout, because Check_Prop_Sheet_Frames received the
  // corners by address and may have changed them.
  const int width = l->x2 - l->x1 + 1, height = l->y2 - l->y1 + 1;
  // Tab strip and register.
  l->strip_left = l->x1 + g.left_margin;
  l->strip_top = l->y1 + g.title + g.top_margin;
  l->strip_bottom = l->strip_top + g.strip;
  if (count > 1) {
    const int colour = pxQFgc();
    pxFgc(GetJOVColor(-1));
    pxRect(l->strip_left, l->strip_top, l->strip_left + g.strip_width, l->strip_bottom);
    pxFgc(colour);
    // A strip bitmap replaces the drawn tab texts.
    if (!simple && record->strip_bitmap[0]) {
      pxDrawTransparentDIB(record->strip_bitmap, l->strip_left, l->strip_top,
                           l->strip_left + g.strip_width, l->strip_bottom, 0, 0, 192, 192, 192);
    } else {
      for (int i = 0; i < count; ++i)
        if (tabs[i].state != -2) Draw_Tab_Texts(l, i, GetJOVColor(tabs[i].text_colour), simple);
    }
    l->register_handle = Add_Register_to_PS(l->strip_left, l->strip_top,
                                            l->strip_left + g.strip_width, l->strip_bottom);
    int k = 0;
    for (int i = 0; i < count; ++i) {
      const int right = l->strip_left + g.strip_width;
      // A hidden tab still gets a member, of zero width at the right end. Without it the later
      // members would move up and current + 1 would no longer name the right one.
      if (tabs[i].state == -2) {
        l->places[static_cast<std::size_t>(i)].member =
            Add_Member_to_Register(l->register_handle, right, right, IVA_EVENT_TAB + i, -1);
      } else {
        const int x = l->strip_left + k * (tab_width + 1);
        // In a simple dialog a greyed tab gets the same flag as a hidden one. In the other dialogs
        // it keeps the normal flag, and Settle_Current turns a switch to it back.
        const int flag = simple && tabs[i].state == 0 ? -1 : 0;
        l->places[static_cast<std::size_t>(i)].member =
            Add_Member_to_Register(l->register_handle, x, x + tab_width, IVA_EVENT_TAB + i, flag);
        ++k;
      }
    }
  }
  // Push the dialog.
  const int start = !simple ? record->start_tab : 0;
  // The default -1 becomes 0, and a value left over from a longer tab array is cut: 7 with three
  // tabs gives 2.
  l->current = std::min(std::max(start, 0), count - 1);
  l->shown = l->current;
  // Pushed before the pages are built and the frame and setup callbacks run, so that the accessors
  // already refer to this dialog. Only the unique_ptr moves; l stays valid.
  stack.push_back(std::move(level));
  const int depth = static_cast<int>(stack.size());
  // Remembered for Leave, because kinds 1 and 3 switch hovering off for their duration.
  const bool hover_was_on = Iva_Hover_Enabled() != 0;
  if (kind == 1 || kind == 3) Iva_Enable_Hover(0);
  // Pages.
  const int page_left = l->x1 + g.inner + g.left_margin;
  const int page_right = l->x2 - g.inner - g.right_margin;
  const int page_top = l->y1 + g.title + g.top_margin + g.strip_reserved + g.inner;
  const int page_bottom = l->y2 - g.inner - g.bottom_margin - g.footer;
  for (int i = 0; i < count; ++i) {
    Iva_Tab_Record& t = tabs[i];
    Tab_Place& p = l->places[static_cast<std::size_t>(i)];
    if (t.state == -2 || !t.content_callback) continue;
    // A tab without its own area settings takes the whole page. Offsets count from the page corner
    // and everything is cut to the page: on a page from 100 to 500, area_x 50 with area_width 600
    // gives 150 to 500.
    int left = page_left, top = page_top, right = page_right, bottom = page_bottom;
    if (t.area_x >= 0) left = std::min(page_left + t.area_x, page_right);
    if (t.area_y >= 0) top = std::min(page_top + t.area_y, page_bottom);
    if (t.area_width > 0) right = std::min(left + t.area_width, page_right);
    if (t.area_height > 0) bottom = std::min(top + t.area_height, page_bottom);
    // Width of the slider strips, which are left out of the escape area.
    const int vs = t.vertical_slider ? 17 : 0, hs = t.horizontal_slider ? 17 : 0;
    p.area = Sva_Create_Area(left, top, right, bottom, t.horizontal_slider, t.vertical_slider);
    if (p.area < 0) continue;  // no free area: the page stays empty
    p.escape = Add_Escape_Area_to_PS(left, top, right - vs, bottom - hs, IVA_EVENT_AREA + i);
    Set_Escape_Area_to_MouseMoveEvent(p.escape);
    // No more than 20 hover areas are pushed; a further page works without one, and hover_pushed
    // tells Leave not to pop for it.
    if (kind != 1 && kind != 3 && Iva_Get_Hover_Area_Count() < 20) {
      Iva_Push_Hover_Area(p.escape, p.area, left, top, right, bottom, &l->dx, &l->dy);
      p.hover_pushed = true;
    }
    p.draw_table = 1;
    // Up to the area's right edge less 10 px and less the slider (the
    // area's visible size has the slider taken off already).
    const int table_right =
        t.table_width > 0 ? t.table_x + t.table_width : (right - left) - 10 - vs;
    // With a table_x of 30 and a table_width of 200 the table ends at 230. Without a width, in an
    // area 400 px wide with a vertical slider, it ends at 400 - 10 - 17 = 373.
    p.slot = Tbe_Create_Table(p.area, t.table_y, t.table_x, table_right, 20, t.row_size,
                              t.row_callback);
  }
  // Footer buttons (sheet pixels from the sheet's top-left corner).
  const int bottom_y = height - 29;
  // Both outer buttons reach 3 px into the side margins. In a sheet 236 wide with margins of 8,
  // break covers 5 to 31 and OK 205 to 231.
  const int break_x = g.left_margin - 3, ok_x = width - g.right_margin - 23;
  const bool status = simple ? simple_status != nullptr : record->status_callback != nullptr;
  // With a status text the help button moves next to the break button, which leaves the middle of
  // the footer to the text.
  const int help_x = status ? g.left_margin + 32 : width / 2 - 23;
  const char* help = simple ? simple_help : record->help_topic;
  int default_button = 0, default_code = -1;
  auto button = [&](int x, int y, const char* text, int code, const char* comment) {
    const int b = Add_Single_Button_to_PS(x, y, x + 26, y + 26, text, code);
    if (comment) Set_Comment_to_Button_PS(b, comment);
    return b;
  };
  // Simple dialogs use the codes 1 and 2, which the edit loop has to compare with instead of the
  // IVA_EVENT codes.
  if (simple) {
    default_button = button(break_x, bottom_y, "", 1, "abbrechen");
    default_code = 1;
    Add_Help_to_PS(help_x, bottom_y, help ? help : "");
    button(ok_x, bottom_y, "", 2, "bestätigen"_cp);
  } else if (kind == 0 || kind == 5 || kind == 7) {
    const int b = button(break_x, bottom_y, "", IVA_EVENT_BREAK, "abbrechen");
    if (help && help[0]) Add_Help_to_PS(help_x, bottom_y, help);
    int ok = 0;
    if (kind != 7) ok = button(ok_x, bottom_y, "", IVA_EVENT_OK, "bestätigen"_cp);
    default_button = kind == 5 ? ok : b;
    default_code = kind == 5 ? IVA_EVENT_OK : IVA_EVENT_BREAK;
  } else if (kind == 6) {
    if (help && help[0]) Add_Help_to_PS(help_x, bottom_y, help);
    default_button = button(ok_x, bottom_y, "", IVA_EVENT_OK, "bestätigen"_cp);
    default_code = IVA_EVENT_OK;
  } else if (kind == 1 || kind == 3 || kind == 8) {
    const int y = kind == 8 ? height - 37 : bottom_y;
    default_code = kind == 1 ? IVA_EVENT_BREAK : IVA_EVENT_OK;
    default_button = Add_Single_Button_to_PS(width / 2 - 50, y, width / 2 + 50, y + 26, kWeiter,
                                             default_code);
  }
  // Kinds 2 and 4 have no footer button and so no preset. They can be ended through
  // Iva_Request_Confirm, Iva_Request_Cancel or requested_event.
  if (default_code >= 0) Set_Prop_Sheet_Preset(default_code);
  if (!simple && record->frame_callback) record->frame_callback(l->x1, l->y1, l->x2, l->y2);
  // Runs once per visible tab, after all tables exist and before the sheet is activated. The slot
  // is -1 for a tab without a table.
  for (int i = 0; i < count; ++i)
    if (tabs[i].setup_callback && tabs[i].state != -2)
      tabs[i].setup_callback(l->places[static_cast<std::size_t>(i)].slot);
  if (cursor_to_default && default_button) Move_Mouse_Cursor_to_Button_of_PS(default_button);
  Activate_Prop_Sheet();
  pxBuff(buffer);
  Prop_Sheet_Displacement(&l->dx, &l->dy);
  for (int i = 0; i < count; ++i)
    if (i != l->current) Page_Activity(l, i, 0);
  // Edit loop.
  int result = 0;
  // The outer loop goes round again only when a check refused to close the sheet. Clearing the
  // requests there is essential, since a refused request would otherwise try to leave again in the
  // next pass.
  for (;;) {
    request_confirm = request_cancel = false;
    bool keep_open = false;
    for (;;) {
      if (!simple) Show_Status(l, help_x, ok_x);
      else if (simple_status) {
        char text[200] = {0};
        simple_status(text);
        text[199] = '\0';
        Draw_Text_Box(l->x1 + help_x + 30 + l->dx, l->y2 - 26 + l->dy, l->x1 + ok_x - 20 + l->dx,
                      l->y2 - 9 + l->dy, text, 209, 1, 0x1000, BLACK_CI, BUTTON_CI);
      }
      if (!simple && record->pass_callback) record->pass_callback(l->current);
      // A click on a tab only changes current; the switch is completed here in the next pass. With
      // tab 0 shown and tab 2 clicked the callback gets (0, 2), and a nonzero answer puts current
      // back to 0. The old page is switched off first, and Fill_Tab turns it on again if the
      // switch is undone.
      if (l->current != l->shown) {
        Page_Activity(l, l->shown, 0);
        if (!l->change_asked && !simple && record->tab_change_callback &&
            record->tab_change_callback(l->shown, l->current))
          l->current = l->shown;
        l->change_asked = false;
      }
      Settle_Current(l);
      Fill_Tab(l);
      l->shown = l->current;
      int event = 0;
      if (request_cancel || request_confirm) {
        event = -1;  // a callback asked to leave: no need to wait for the user
      } else if (!simple && record->requested_event >= 0) {
        event = record->requested_event;
        record->requested_event = -1;
      } else {
        event = Edit_Prop_Sheet();
      }
      // The user may have moved the sheet during the event, so offset and origin are brought up to
      // date before any callback can ask for them.
      Prop_Sheet_Displacement(&l->dx, &l->dy);
      l->origin_x = l->x1 + l->dx;
      l->origin_y = l->y1 + l->dy;
      const int break_code = simple ? 1 : IVA_EVENT_BREAK;
      const int ok_code = simple ? 2 : IVA_EVENT_OK;
      // Tested before confirm, so a cancel request wins when both were raised.
      if (event == break_code || request_cancel) {
        cx += l->dx;
        cy += l->dy;
        if (!simple && record->cancel_check && record->cancel_check()) {
          keep_open = true;
          break;
        }
        result = 0;
        break;
      }
      if (event == ok_code || request_confirm) {
        cx += l->dx;
        cy += l->dy;
        // Converts the number fields before any check runs, so the tab checks and confirm_check
        // see the values as typed. confirm_check is asked only when no tab objected.
        int r = Iva_Check_Tabs(depth);
        if (!r && !simple && record->confirm_check) r = record->confirm_check();
        if (r) {
          keep_open = true;
          break;
        }
        result = 1;
        break;
      }
      int handled = 0;
      if (!simple && record->event_callback) {
        // The call-always function is off while the callback runs. Afterwards it is set by the
        // current hover setting, provided there are hover areas.
        Activate_Call_Allways_Function(0);
        handled = record->event_callback(event);
        if (Iva_Get_Hover_Area_Count() > 0) Activate_Call_Allways_Function(Iva_Hover_Enabled());
      }
      // A handled event skips the standard tab and area handling, but the next pass still refills
      // the page.
      if (handled) continue;
      if (event >= IVA_EVENT_TAB && event < IVA_EVENT_TAB + 1000 && count > 1) {
        if (Valid_Tab(l, event - IVA_EVENT_TAB)) l->current = event - IVA_EVENT_TAB;
      } else if (event >= IVA_EVENT_AREA && event < IVA_EVENT_AREA + 1000) {
        const int tab = event - IVA_EVENT_AREA;
        if (Valid_Tab(l, tab)) {
          const Tab_Place& p = l->places[static_cast<std::size_t>(tab)];
          int taken = 0;
          // The table gets the event first; the view area sees it only when the table did not take
          // it.
          if (p.slot >= 0) taken = Tbe_Handle_Event(p.slot);
          if (!taken && p.area >= 0) Sva_Handle_Event(p.area);
        }
      }
    }
    if (!keep_open) break;
  }
  Leave(l, depth, hover_was_on);
  // Last, after Leave has finished with this dialog's fields and areas, so that an outer content
  // callback finds the widget state it had.
  Iva_Restore_Widget_State(outer);
  return result;
}

}  // namespace

void Iva_Init_Dialog_Record(Iva_Dialog_Record* record) {
  if (record) *record = Iva_Dialog_Record{};
}

void Iva_Init_Tab_Records(int count, Iva_Tab_Record* tabs) {
  for (int i = 0; tabs && i < count; ++i) tabs[i] = Iva_Tab_Record{};
}

int Iva_Run_Dialog(Iva_Dialog_Record* record, int count, Iva_Tab_Record* tabs) {
  if (!record) return 0;
  // Elements allowed for the sheet: with the default reserve of 40 and three tabs, 40 + 15 + 100 =
  // 155.
  return Run(record, count, tabs, false, 0, 0, nullptr, nullptr, nullptr,
             record->element_reserve + 5 * count + 100);
}

int Iva_Run_One_Tab_Dialog(Iva_Dialog_Record* record, Iva_Tab_Record* tab) {
  if (!record) return 0;
  return Run(record, 1, tab, false, 0, 0, nullptr, nullptr, nullptr, record->element_reserve + 105);
}

int Iva_Run_Simple_Dialog(int maximum_height, int maximum_width, const char* title, int count,
                          Iva_Tab_Record* tabs, void (*status_callback)(char* buffer),
                          const char* help_topic) {
  return Run(nullptr, count, tabs, true, maximum_height, maximum_width, title, status_callback,
             help_topic, 140);
}

int Iva_Get_Dialog_Level() { return static_cast<int>(stack.size()); }

int Iva_Get_Current_Tab() {
  const Level* l = Top();
  return l ? l->current : -1;
}

// Unlike a click, this asks the tab-change callback at once. current is set before the question,
// so the callback already sees the new tab through Iva_Get_Current_Tab, and it is restored on a
// nonzero answer. The page is filled in the next pass.
void Iva_Select_Tab(int tab) {
  Level* l = Top();
  if (!Valid_Tab(l, tab)) return;
  const int previous = l->current;
  l->current = tab;
  if (l->register_handle) Set_Selected_Register_Member(l->register_handle, tab + 1);
  if (l->record && l->record->tab_change_callback && previous != tab) {
    l->change_asked = true;
    if (l->record->tab_change_callback(previous, tab)) {
      l->current = previous;
      if (l->register_handle) Set_Selected_Register_Member(l->register_handle, previous + 1);
    }
  }
}

// Writes into the caller's record and takes effect in the next pass, where Settle_Current leaves a
// tab that became unselectable. The strip is laid out only once, so places of tabs do not move.
void Iva_Set_Tab_State(int tab, int state) {
  Level* l = Top();
  if (Valid_Tab(l, tab)) l->tabs[tab].state = state;
}

// 0 for an invalid tab or without a dialog, the same answer as for a greyed tab.
int Iva_Get_Tab_State(int tab) {
  const Level* l = Top();
  return Valid_Tab(l, tab) ? l->tabs[tab].state : 0;
}

void Iva_Set_Tab_Table_Flag(int tab, int flag) {
  Level* l = Top();
  if (Valid_Tab(l, tab)) l->places[static_cast<std::size_t>(tab)].draw_table = flag;
}

void Iva_Get_Sheet_Origin(int* x, int* y) {
  const Level* l = Top();
  if (x) *x = l ? l->origin_x : 0;
  if (y) *y = l ? l->origin_y : 0;
}

int Iva_Get_Tab_Area(int tab) {
  const Level* l = Top();
  return Valid_Tab(l, tab) ? l->places[static_cast<std::size_t>(tab)].area : -1;
}

int Iva_Get_Tab_Table_Slot(int tab) {
  const Level* l = Top();
  return Valid_Tab(l, tab) ? l->places[static_cast<std::size_t>(tab)].slot : -1;
}

// These only set flags, so the calling callback runs to its end. Confirm and cancel are looked at
// after the page is filled, a redraw inside Fill_Tab.
void Iva_Request_Confirm() { request_confirm = true; }
void Iva_Request_Cancel() { request_cancel = true; }
void Iva_Request_Redraw() { request_redraw = true; }

// Applies to every sheet opened later, not just to the running one.
void Iva_Set_Cursor_To_Default(int flag) { cursor_to_default = flag; }
void Iva_Cursor_To_Default_On() { cursor_to_default = 1; }
void Iva_Cursor_To_Default_Off() { cursor_to_default = 0; }

// Unlike the setup callbacks, the checks of hidden tabs are asked too, and the slot they get may
// be -1. An invalid level counts as no objection.
int Iva_Check_Tabs(int level) {
  if (level < 1 || level > static_cast<int>(stack.size())) return 0;
  Level* l = stack[static_cast<std::size_t>(level - 1)].get();
  Iva_Convert_Fields_Back(level);
  for (int i = 0; i < l->count; ++i)
    if (l->tabs[i].check_callback) {
      const int r = l->tabs[i].check_callback(l->places[static_cast<std::size_t>(i)].slot);
      if (r) return r;
    }
  return 0;
}

// From the innermost dialog outwards, stopping at the first objection; levels further out are then
// not converted.
int Iva_Check_All_Dialogs() {
  for (int level = static_cast<int>(stack.size()); level >= 1; --level)
    if (const int r = Iva_Check_Tabs(level)) return r;
  return 0;
}

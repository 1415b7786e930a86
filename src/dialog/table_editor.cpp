// The table editor's slots, rows, drawing, clicks, the column menu with
// sorting, and the sheet that fills a column with a series.
#include "dialog/table_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "dialog/number_fields.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "dialog/view_events.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/input_events.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

// Keeps a fixed set of editable row lists and draws them as elements of a view area. Tbe_Draw_Rows
// lays click regions over the row buttons, the add-row line and the column handles, each bound to
// a target field in the table's slot; Tbe_Handle_Event lets the area process a click, then acts on
// the target that became non-zero. Rows are linked nodes with separately allocated records, whose
// addresses go to the drawing callback. Targets hold row numbers as drawn, so the rows must be
// drawn again after one is added or removed.
std::array<Tbe_Table, TBE_SLOT_COUNT> slots;
constexpr int kCursorHand = 18;
constexpr int kMaxKeyMoves = 1000;  // Up/Down moves handled in one click
// Centre of the fill sheet, shared by all tables. -1 means it has not been shown yet; afterwards
// it follows the sheet, which reopens where it was left.
int fill_centre_x = -1, fill_centre_y = -1;

// Gate for the slot functions: a number out of range, such as the -1 of a failed creation, or a
// free slot gives null, and the callers then do nothing.
Tbe_Table* Table(int slot) {
  if (slot < 0 || slot >= TBE_SLOT_COUNT) return nullptr;
  Tbe_Table& t = slots[static_cast<std::size_t>(slot)];
  return t.in_use ? &t : nullptr;
}

// The record is zero-filled first, so null data yields an all-zero row. Records are copied as raw
// bytes, so they must not hold members that need a constructor or destructor.
Tbe_Row_Node* New_Node(const void* data, int size) {
  Tbe_Row_Node* n = new (std::nothrow) Tbe_Row_Node;
  if (!n) return nullptr;
  // At least one byte is requested, because calloc may return null for size 0 and that would look
  // like a failed allocation.
  n->data = std::calloc(1, static_cast<std::size_t>(std::max(size, 1)));
  if (!n->data) {
    delete n;
    return nullptr;
  }
  if (data && size > 0) std::memcpy(n->data, data, static_cast<std::size_t>(size));
  return n;
}

// Size of the row records of the node being freed (fields of a shown row
// registered by the number fields go with it).
void Free_Node(Tbe_Row_Node* n, int size) {
  if (!n) return;
  // Must come before the free: afterwards the same address range could be handed to another
  // record.
  Iva_Drop_Fields_In(n->data, size);
  std::free(n->data);
  delete n;
}

// Counts from 1 and gives null past the end. For 0 or less the loop does not run and n is still
// the first row, so the last line has to reject the number.
Tbe_Row_Node* Node_At(const Tbe_Table& t, int number) {
  Tbe_Row_Node* n = t.first_row;
  for (int k = 1; n && k < number; ++k) n = n->next;
  return number >= 1 ? n : nullptr;
}

// Handles are numbered in the order they were added, the same numbers Tbe_Draw_Rows puts into
// their click regions.
Tbe_Column_Handle* Handle_At(const Tbe_Table& t, int number) {
  Tbe_Column_Handle* h = t.first_handle;
  for (int k = 1; h && k < number; ++k) h = h->next;
  return number >= 1 ? h : nullptr;
}

// A null "at" inserts at the front. Appending to an empty table passes its null last_row and so
// sets both ends of the list.
void Insert_After(Tbe_Table& t, Tbe_Row_Node* at, Tbe_Row_Node* n) {
  n->previous = at;
  n->next = at ? at->next : t.first_row;
  if (n->next)
    n->next->previous = n;
  else
    t.last_row = n;
  if (at)
    at->next = n;
  else
    t.first_row = n;
  ++t.row_count;
}

void Unlink(Tbe_Table& t, Tbe_Row_Node* n) {
  if (n->previous)
    n->previous->next = n->next;
  else
    t.first_row = n->next;
  if (n->next)
    n->next->previous = n->previous;
  else
    t.last_row = n->previous;
  // An iteration standing on the removed row ends here: Tbe_Next_Row then returns null instead of
  // following a freed node.
  if (t.cursor == n) t.cursor = nullptr;
  --t.row_count;
  Free_Node(n, t.row_size);
}

double* Column_Value(const Tbe_Table& t, Tbe_Row_Node* n, const Tbe_Column_Handle* h) {
  // The whole double must fit in the record: with 24-byte rows offset 16 passes (16 + 8 = 24) and
  // 17 gives null.
  if (!n || !h || h->offset < 0 ||
      h->offset + static_cast<int>(sizeof(double)) > t.row_size)
    return nullptr;
  return reinterpret_cast<double*>(static_cast<char*>(n->data) + h->offset);
}

bool Below_Maximum(const Tbe_Table& t) { return t.max_rows == 0 || t.row_count < t.max_rows; }

// A row button just added is no place to type: Tab from a cell passes over
// it to the next cell, as Tab out of a cell's editor does. The delete
// button is the mouse's alone, so that no keys typed, tabbed and confirmed
// remove a row.
void Keys_Pass_Row_Button(int area, bool mouse_only) {
  // Works on the newest element of the area, so it must be called directly after
  // Sva_Add_Click_Region, before another element is added.
  Sva_Area* a = Sva_Get_Area(area);
  if (!a || !a->last_element || a->last_element->type != SVA_CLICK_REGION) return;
  a->last_element->tab_stop = false;
  a->last_element->mouse_only = mouse_only;
}

// Scrolls the area (its position taken when it is next updated) so that a
// row just added is seen whole, and the add-row line when the row is the
// last: the next click on it finds it where the person sees it.
void Reveal_Added_Row(Tbe_Table& t) {
  // The request is cleared even when the function returns early, so a later redraw does not scroll
  // again.
  const int row = std::exchange(t.reveal_row, 0);
  Sva_Area* a = Sva_Get_Area(t.area);
  if (row < 1 || row > t.row_count || !a) return;
  const int top = t.top_y + (row - 1) * t.row_height;
  const int lines = row == t.row_count && t.add_on && Below_Maximum(t) ? 2 : 1;
  const int bottom = top + lines * t.row_height;
  const int seen = a->y2 - a->y1;
  // Example: top_y 30, height 20, row 10 the last with an add-row line gives top 210 and bottom
  // 250; in a view 200 high at scroll 0 the area scrolls to 50.
  if (bottom > a->scroll_y + seen) a->scroll_y = bottom - seen;
  // Tested second, so the top of the row wins when the view is too low for everything. The 6
  // pixels match the extra height of the first row's band.
  if (top - 6 < a->scroll_y) a->scroll_y = std::max(top - 6, 0);
}

}  // namespace

// Takes the first free slot and returns its number, or -1 when none is free. The slot starts from
// defaults: no controls, no row limit, no template; later calls add those.
int Tbe_Create_Table(int area, int top_y, int left_x, int right_x, int row_height, int row_size,
                     Tbe_Row_Func row_callback) {
  for (int i = 0; i < TBE_SLOT_COUNT; ++i) {
    Tbe_Table& t = slots[static_cast<std::size_t>(i)];
    if (t.in_use) continue;
    t = Tbe_Table{};
    t.in_use = 1;
    t.area = area;
    t.top_y = top_y;
    t.left_x = left_x;
    t.right_x = right_x;
    t.row_height = row_height;
    t.row_size = row_size;
    t.row_callback = row_callback;
    return i;
  }
  return -1;
}

void Tbe_Set_Row_Control(int slot, int kind, int dx, int dy) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  // Indexed directly by kind, with an unused first line for 0; kind must therefore be checked
  // before the table is read.
  int* fields[5][3] = {{nullptr, nullptr, nullptr},
                       {&t->delete_on, &t->delete_dx, &t->delete_dy},
                       {&t->duplicate_on, &t->duplicate_dx, &t->duplicate_dy},
                       {&t->add_on, &t->add_dx, &t->add_dy},
                       {&t->numbers_on, &t->numbers_dx, &t->numbers_dy}};
  if (kind < 1 || kind > 4) return;
  *fields[kind][0] = 1;
  *fields[kind][1] = dx;
  *fields[kind][2] = dy;
}

// A negative limit becomes 0, which means unlimited. The limit governs the duplicate and add-row
// controls; Tbe_Append_Row does not consult it.
void Tbe_Set_Max_Rows(int slot, int n) {
  if (Tbe_Table* t = Table(slot)) t->max_rows = std::max(n, 0);
}

// Copies row_size bytes, so the caller's record must be at least that long and may go away
// afterwards. A second call overwrites the first template. Without a template a click on the
// add-row line adds nothing.
void Tbe_Set_Template_Row(int slot, const void* row) {
  Tbe_Table* t = Table(slot);
  if (!t || !row) return;
  if (!t->template_row) t->template_row = New_Node(nullptr, t->row_size);
  if (t->template_row) std::memcpy(t->template_row->data, row, static_cast<std::size_t>(t->row_size));
}

// A null row appends a zero-filled record. If memory runs out, nothing is appended and the caller
// is not told.
void Tbe_Append_Row(int slot, const void* row) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  if (Tbe_Row_Node* n = New_Node(row, t->row_size)) Insert_After(*t, t->last_row, n);
}

void Tbe_Add_Column_Handle(int slot, int x, int y, int caller_value, int flags,
                           const char* format, int column_offset) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  Tbe_Column_Handle* h = new Tbe_Column_Handle;
  // A format longer than 35 characters is cut to fit the field.
  std::snprintf(h->format, sizeof h->format, "%s", format ? format : "%14.8f");
  h->x = x;
  h->y = y;
  h->caller_value = caller_value;
  h->flags = flags;
  h->offset = column_offset;
  // Appending at the tail keeps the numbers of the handles already there.
  if (t->last_handle)
    t->last_handle->next = h;
  else
    t->first_handle = h;
  t->last_handle = h;
}

void Tbe_Move_Table(int slot, int top_y, int left_x) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  // The shifts are taken before left_x and top_y are overwritten. Moving left_x from 20 to 50
  // takes a right_x of 420 to 450, so the width stays, and the handles move along.
  const int dx = left_x - t->left_x, dy = top_y - t->top_y;
  t->left_x = left_x;
  t->top_y = top_y;
  t->right_x += dx;
  for (Tbe_Column_Handle* h = t->first_handle; h; h = h->next) {
    h->x += dx;
    h->y += dy;
  }
}

// Only adds elements; nothing here clears what an earlier drawing left in the area. Within a row
// the band comes first, so that the fields and buttons lie on top of it.
void Tbe_Draw_Rows(int slot) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  const int area = t->area;
  const int light = Nearest_Color_Index(232, 232, 232);
  const int grey_text = Nearest_Color_Index(130, 130, 130);
  int k = 1;
  for (Tbe_Row_Node* n = t->first_row; n; n = n->next, ++k) {
    const int y = t->top_y + (k - 1) * t->row_height;
    // A row's band starts below the line where the fields of the row above
    // end: bands are added after the fields above them and would cover it.
    Sva_Add_Rectangle(area, t->left_x, k == 1 ? y - 6 : y + 1, t->right_x, y + t->row_height, light);
    if (t->row_callback) t->row_callback(1, area, t->left_x, y, n->data);
    if (t->delete_on) {
      const int x = t->left_x + t->delete_dx, iy = y + t->delete_dy;
      Sva_Add_Icon_Image(area, TBE_IMAGE_DELETE, x, iy, x + 14, iy + 16, BLACK_CI);
      // A click stores k in delete_target. The slots are static, so the address stays valid
      // between drawing and click.
      Sva_Add_Click_Region(area, x, iy, x + 14, iy + 16, k, &t->delete_target);
      Keys_Pass_Row_Button(area, true);
      Sva_Set_Click_Cursor(area, kCursorHand);
      Sva_Set_Click_Hover_Text(area, "Zeile löschen"_cp, 0x41006, BLACK_CI, 0);
    }
    if (t->duplicate_on) {
      const int x = t->left_x + t->duplicate_dx, iy = y + t->duplicate_dy;
      if (Below_Maximum(*t)) {
        Sva_Add_Icon_Image(area, TBE_IMAGE_DUPLICATE, x, iy, x + 18, iy + 16, BLACK_CI);
        Sva_Add_Click_Region(area, x, iy, x + 18, iy + 16, k, &t->duplicate_target);
        Keys_Pass_Row_Button(area, false);
        Sva_Set_Click_Cursor(area, kCursorHand);
        Sva_Set_Click_Hover_Text(area, "Zeile duplizieren", 0x41006, BLACK_CI, 0);
      } else {
        // At the row limit only the grey image is drawn, without a click region, so
        // duplicate_target cannot be set from here.
        Sva_Add_Icon_Image(area, TBE_IMAGE_DUPLICATE_GREY, x, iy, x + 18, iy + 16, BLACK_CI);
      }
    }
    if (t->numbers_on) {
      char number[16];
      std::snprintf(number, sizeof number, "%d:", k);
      Sva_Add_Text(area, t->left_x + t->numbers_dx, y + t->numbers_dy, number, 0x1000, grey_text, 1);
    }
  }
  // The line below the last row: top_y 30 with three rows of 20 gives 90, and an empty table gives
  // top_y itself.
  const int y = t->top_y + t->row_count * t->row_height;
  if (t->add_on && Below_Maximum(*t)) {
    Sva_Add_Rectangle(area, t->left_x, y + 1, t->right_x, y + t->row_height - 5, light);
    const int x = t->left_x + t->add_dx, iy = y + t->add_dy;
    Sva_Add_Icon_Image(area, TBE_IMAGE_ADD, x, iy, x + 35, iy + 16, BLACK_CI);
    Sva_Add_Click_Region(area, x, iy, x + 35, iy + 16, 1, &t->add_target);
    Keys_Pass_Row_Button(area, false);
    Sva_Set_Click_Cursor(area, kCursorHand);
    Sva_Set_Click_Hover_Text(area, "neue Zeile anfügen"_cp, 0x41006, BLACK_CI, 0);
  }
  int number = 1;
  for (Tbe_Column_Handle* h = t->first_handle; h; h = h->next, ++number) {
    Sva_Add_Icon_Image(area, TBE_IMAGE_HANDLE, h->x - 14, h->y - 8, h->x + 14, h->y + 8, BLACK_CI);
    Sva_Add_Click_Region(area, h->x - 14, h->y - 8, h->x + 14, h->y + 8, number, &t->handle_target);
    Sva_Set_Click_Cursor(area, kCursorHand);
  }
  Reveal_Added_Row(*t);
}

void Tbe_Sort_Rows(int slot, int handle_number, int descending) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  const Tbe_Column_Handle* h = Handle_At(*t, handle_number);
  // Testing the first row covers an empty table and a bad offset. Offset and row size are the same
  // for all rows, so the results dereferenced below cannot be null.
  if (!h || !Column_Value(*t, t->first_row, h)) return;
  std::vector<char> scratch(static_cast<std::size_t>(t->row_size));
  // Integers shown by fields are edited through copies kept by address:
  // they go into the records before the records move and come back after.
  for (Tbe_Row_Node* a = t->first_row; a; a = a->next) Iva_Settle_Fields_In(a->data, t->row_size);
  // Example, ascending 3, 1, 2: 3 and 1 change places, then 3 and 2, giving 1, 2, 3. Rows with
  // equal values may still change their order: in 2, 2, 1 the first 2 ends up last.
  for (Tbe_Row_Node* a = t->first_row; a; a = a->next)
    for (Tbe_Row_Node* b = a->next; b; b = b->next) {
      // Both values are read afresh each time, since an exchange may just have replaced the record
      // in a.
      const double va = *Column_Value(*t, a, h), vb = *Column_Value(*t, b, h);
      if (descending ? vb > va : vb < va) {
        // The whole record moves, not just the sorted column. A row pointer held elsewhere stays
        // valid but then shows another row's contents.
        std::memcpy(scratch.data(), a->data, scratch.size());
        std::memcpy(a->data, b->data, scratch.size());
        std::memcpy(b->data, scratch.data(), scratch.size());
      }
    }
  for (Tbe_Row_Node* a = t->first_row; a; a = a->next) Iva_Reload_Fields_In(a->data, t->row_size);
}

void Tbe_Fill_Column(int slot, int handle_number, int mode, int first, int last, double start,
                     double increment) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  const Tbe_Column_Handle* h = Handle_At(*t, handle_number);
  if (!h) return;
  if (mode != 2) {
    first = 1;
    last = t->row_count;
  }
  // Example: mode 2, rows 3 to 5, start 10, increment 2.5 gives 10, 12.5 and 15. The start value
  // goes to the first row after clamping; a last row beyond the end stops with the list, and last
  // below first fills nothing.
  first = std::max(first, 1);
  Tbe_Row_Node* n = Node_At(*t, first);
  for (int k = 0, row = first; n && row <= last; n = n->next, ++row, ++k)
    if (double* v = Column_Value(*t, n, h)) *v = start + k * increment;
}

int Tbe_Fill_Column_Sheet(int slot, int handle_number) {
  Tbe_Table* t = Table(slot);
  const Tbe_Column_Handle* h = t ? Handle_At(*t, handle_number) : nullptr;
  if (!h) return 0;
  constexpr int kWidth = 326, kHeight = 238;
  if (fill_centre_x < 0) {
    fill_centre_x = NPIXEL_X / 2;
    fill_centre_y = NPIXEL_Y / 2;
  }
  int x1 = fill_centre_x - kWidth / 2, y1 = fill_centre_y - kHeight / 2;
  int x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Tabellenspalte belegen", 11, 1);
  Draw_Funny_Text_to_PS(21, 60, "anwenden auf", 0x1000, 2);
  Draw_Funny_Text_to_PS(21, 104, "erste Zeile", 0x1000, 2);
  Draw_Funny_Text_to_PS(168, 104, "letzte Zeile", 0x1000, 2);
  Draw_Funny_Text_to_PS(21, 141, "Startwert", 0x1000, 2);
  Draw_Funny_Text_to_PS(22, 153, "(für erste Zeile)"_cp, 0x1002, 2);
  Draw_Funny_Text_to_PS(21, 173, "Inkrement", 0x1000, 2);
  Draw_Funny_Text_to_PS(22, 185, "(Zuwachs für jede weitere Zeile)"_cp, 0x1002, 2);
  int mode = 1;
  Add_Alternativ_Button_to_PS(110, 50, "gesamte Spalte", &mode, 1, 3);
  Add_Alternativ_Button_to_PS(110, 67, "Zeilenausschnitt", &mode, 2, 3);
  double first = 1.0, last = 1000.0, start = 1.0, increment = 0.0;
  const int first_field = Add_Float_to_PS(90, 91, 5, "%5.0f", &first, 4);
  const int last_field = Add_Float_to_PS(237, 91, 5, "%5.0f", &last, 5);
  char sample[64];
  // The field width is the length of 1.0 in the column's own format, 14 characters for "%14.8f".
  std::snprintf(sample, sizeof sample, h->format, 1.0);
  const int width = static_cast<int>(std::strlen(sample));
  Add_Float_to_PS(197, 133, width, h->format, &start, 0);
  Add_Float_to_PS(197, 165, width, h->format, &increment, 0);
  // Mode starts at 1, the whole column, so the two row fields begin inactive; event 3 switches
  // them when the mode changes.
  Change_Activity_PS(first_field, 0);
  Change_Activity_PS(last_field, 0);
  Add_Single_Button_to_PS(19, 210, 50, 230, "abbrechen", 2);
  Add_Help_to_PS(152, 210, "");
  Add_Single_Button_to_PS(285, 210, 316, 230, "bestätigen"_cp, 1);
  msStCu(x1 + 27, y1 + 218);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Activate_Prop_Sheet();
  int event = 2;
  for (;;) {
    event = Edit_Prop_Sheet();
    if (event == 3) {
      Change_Activity_PS(first_field, mode == 2 ? 1 : 0);
      Change_Activity_PS(last_field, mode == 2 ? 1 : 0);
    } else if (event == 4) {
      // The field just edited wins and the other follows: entering 8 as first row with last at 5
      // sets last to 8.
      if (last < first) last = first;
    } else if (event == 5) {
      if (last < first) first = last;
    } else if (event == 1 || event == 2 || event == PS_ESCAPE_CODE) {
      break;
    }
  }
  // Taken before the sheet is undefined and before the cancel test, so the new position is
  // remembered either way.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  fill_centre_x += dx;
  fill_centre_y += dy;
  Set_Prop_Sheet_Edit_Float_Auto_Mode(0);
  Undefine_Prop_Sheet();
  // The sheet edits local variables only, so cancelling leaves the column as it was.
  if (event != 1) return 0;
  // The row numbers as the fields show them ("%5.0f"), within the int range.
  auto row = [](double v) {
    return static_cast<int>(std::lround(std::max(-1e9, std::min(v, 1e9))));
  };
  Tbe_Fill_Column(slot, handle_number, mode, row(first), row(last), start, increment);
  return 1;
}

namespace {

// The column menu of a clicked handle.
void Column_Menu(int slot, Tbe_Table* t) {
  const Tbe_Column_Handle* h = Handle_At(*t, t->handle_target);
  if (!h) return;
  // Flags become 0 or 1 for the menu entries. The codes 1, 2 and 3 are what the choice is compared
  // with below; any other result changes nothing.
  const int sort = (h->flags & TBE_HANDLE_SORT) ? 1 : 0;
  const int fill = (h->flags & TBE_HANDLE_FILL) ? 1 : 0;
  const MENUE_ENTRY order[2] = {{"aufsteigend", sort, 1, nullptr, 0},
                                {"absteigend", sort, 2, nullptr, 0}};
  const MENUE_ENTRY entries[2] = {{"Spalte sortieren", sort, 0, order, 2},
                                  {"Spalte belegen", fill, 3, nullptr, 0}};
  const int number = t->handle_target;
  const int choice = Menue_Manager(M_XPOS, M_YPOS, entries, 2);
  if (choice == 1 || choice == 2) Tbe_Sort_Rows(slot, number, choice == 2);
  if (choice == 3) Tbe_Fill_Column_Sheet(slot, number);
}

// Whether the mouse (screen) lies in the table's band.
bool In_Band(const Tbe_Table& t, int mx, int my) {
  int ox = 0, oy = 0, sx = 0, sy = 0;
  Sva_Get_Area_Origin(t.area, &ox, &oy);
  Sva_Inquire_Scroll(t.area, &sx, &sy);
  // Screen to content coordinates: mouse y 300 in an area starting at 100 and scrolled by 40 is
  // content y 240.
  const int x = mx - ox + sx, y = my - oy + sy;
  // Column handles sit above the rows, so with at least one handle the band reaches 25 pixels
  // higher.
  const int top = t.first_handle ? t.top_y - 25 : t.top_y;
  const int bottom = t.top_y + (t.row_count + (t.add_on ? 1 : 0)) * t.row_height;
  return x >= t.left_x && x <= t.right_x && y >= top && y <= bottom;
}

}  // namespace

int Tbe_Handle_Event(int slot) {
  Tbe_Table* t = Table(slot);
  if (!t) return 0;
  // Without a press this only waits on hovering; the button is tested again because a press may
  // have arrived meanwhile.
  if (!M_LEFT) {
    Sva_Wait_Hover(t->area);
    if (!M_LEFT) return 0;
  }
  for (int moves = 0; moves < kMaxKeyMoves; ++moves) {
    // Tested on every round, so an Up or Down move that leads out of the table also ends here.
    if (!In_Band(*t, M_XPOS, M_YPOS)) return 0;
    // Cleared so that the key read below comes from this round's edit and not from an earlier one.
    LAST_SHEET_EDIT_KEY = 0;
    // No element took the press. Waiting for the release keeps the caller from meeting the same
    // press again.
    if (!Sva_Handle_Event(t->area)) {
      while (M_LEFT) Get_Mouse_Event();
      return 1;
    }
    if (t->delete_target) {
      // The second press of a double click finds the next row moved under
      // the pointer, not the one the person aimed at: one click, one row.
      Tbe_Row_Node* n = M_DOUBLE ? nullptr : Node_At(*t, t->delete_target);
      // Reset before acting; a target left set would repeat the action at the next event.
      t->delete_target = 0;
      if (!n) return 1;
      Unlink(*t, n);
      return 2;
    }
    if (t->duplicate_target) {
      Tbe_Row_Node* at = Node_At(*t, t->duplicate_target);
      t->duplicate_target = 0;
      if (at && Below_Maximum(*t))
        if (Tbe_Row_Node* n = New_Node(at->data, t->row_size)) {
          // The copy starts in the row's own units, as a new row does.
          Iva_Unscale_Row_Copy(at->data, n->data, t->row_size);
          Insert_After(*t, at, n);
          // Looked up after the insertion, so it is the copy's own number: duplicating row 3 gives
          // 4.
          t->reveal_row = Tbe_Get_Row_Number(slot, n->data);
        }
      return 2;
    }
    if (t->add_target) {
      t->add_target = 0;
      if (t->template_row && Below_Maximum(*t))
        if (Tbe_Row_Node* n = New_Node(t->template_row->data, t->row_size)) {
          Insert_After(*t, t->last_row, n);
          // Insert_After has already raised row_count, so it equals the new last row's number.
          t->reveal_row = t->row_count;
        }
      return 2;
    }
    if (t->handle_target) {
      Column_Menu(slot, t);
      // Reset only after the menu, because Column_Menu reads the target itself.
      t->handle_target = 0;
      Sva_Update_Area(t->area);
      return 1;
    }
    const int key = LAST_SHEET_EDIT_KEY;
    if (key != 0x148 && key != 0x150) return 1;
    // Up or Down: the same field of the neighbouring row.
    int ox = 0, oy = 0, w = 0, h = 0, sx = 0, sy = 0;
    Sva_Get_Area_Origin(t->area, &ox, &oy);
    Sva_Get_Area_Size(t->area, &w, &h);
    Sva_Inquire_Scroll(t->area, &sx, &sy);
    int step = key == 0x148 ? -t->row_height : t->row_height;
    const int y = M_YPOS + step;
    // Up needs scrolling only while content is hidden above. Example for Down: area from 100, 300
    // high, rows of 20; a pointer at 385 would go to 405, beyond 390, so the area scrolls.
    const bool leaves = key == 0x148 ? (y <= oy + 9 && sy > 0) : (y > oy + h - t->row_height + 10);
    int moved = 0;
    if (leaves) {
      int dx = 0;
      moved = step;
      Sva_Scroll_By(t->area, &dx, &moved);
      Sva_Update_Area(t->area);
    }
    // Subtracts the amount the scroll call leaves in moved: after a full step of 20 the pointer
    // goes back from 405 to 385 while the content has moved under it.
    M_YPOS = y - moved;
    // Pretends a press, so that the next round opens the field there as a click would.
    M_LEFT = 1;
  }
  return 1;
}

// The cursor is kept in the table, so two loops over the same table disturb each other. The
// pointer returned is the live record, and writing to it changes the row.
void* Tbe_First_Row(int slot) {
  Tbe_Table* t = Table(slot);
  if (!t) return nullptr;
  t->cursor = t->first_row;
  return t->cursor ? t->cursor->data : nullptr;
}

void* Tbe_Next_Row(int slot) {
  Tbe_Table* t = Table(slot);
  if (!t || !t->cursor) return nullptr;
  t->cursor = t->cursor->next;
  return t->cursor ? t->cursor->data : nullptr;
}

int Tbe_Get_Row_Count(int slot) {
  const Tbe_Table* t = Table(slot);
  return t ? t->row_count : 0;
}

// Compares addresses, not contents: a copy of a row is not found and gives 0.
int Tbe_Get_Row_Number(int slot, const void* row) {
  const Tbe_Table* t = Table(slot);
  if (!t || !row) return 0;
  int k = 1;
  for (const Tbe_Row_Node* n = t->first_row; n; n = n->next, ++k)
    if (n->data == row) return k;
  return 0;
}

// Template, handles and settings stay; only the rows go.
void Tbe_Clear_Rows(int slot) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  while (t->first_row) Unlink(*t, t->first_row);
  t->cursor = nullptr;
}

void Tbe_Delete_Table(int slot) {
  Tbe_Table* t = Table(slot);
  if (!t) return;
  Tbe_Clear_Rows(slot);
  // Needs row_size, so it must precede the reset at the end, which also frees the slot for the
  // next table.
  Free_Node(t->template_row, t->row_size);
  for (Tbe_Column_Handle* h = t->first_handle; h;) {
    Tbe_Column_Handle* next = h->next;
    delete h;
    h = next;
  }
  *t = Tbe_Table{};
}

void Tbe_Delete_Area_Tables(int area) {
  for (int i = 0; i < TBE_SLOT_COUNT; ++i) {
    const Tbe_Table* t = Table(i);
    // Deleting does not shift the other slots, so the loop can go on with the next number.
    if (t && t->area == area) Tbe_Delete_Table(i);
  }
}

const Tbe_Table* Tbe_Get_Table(int slot) { return Table(slot); }

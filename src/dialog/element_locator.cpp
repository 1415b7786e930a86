// Locating the elements that scripted events name (see element_locator.h).
#include "dialog/element_locator.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialog/table_editor.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "dialog/view_events.h"
#include "platform/sheet_controls.h"

namespace {

// Matches the area's handle against the controls of the sheet now on top; a sheet without a
// control record counts as holding no area.
bool In_Current_Sheet(const Sva_Area& a) {
  const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(Plat_Current_Sheet());
  if (!r) return false;
  for (const Plat_Control& c : r->controls)
    if (c.handle == a.area_handle) return true;
  return false;
}

// Gate shared by the element search, the table search and the listing, so that an element's number
// means the same in each. An area that is inactive, reserved or on another sheet adds nothing to
// the count.
bool Searched(int area) {
  const Sva_Area* a = Sva_Get_Area(area);
  return a && a->activity == 1 && a->area_handle != SVA_RESERVED_HANDLE && In_Current_Sheet(*a);
}

bool Input_Field(const Sva_Element* e) {
  return e->type == SVA_NUMBER_FIELD || e->type == SVA_TEXT_FIELD ||
         e->type == SVA_CHOICE_LIST || e->type == SVA_PICTURE_LIST || e->type == SVA_TEXT_BOX;
}

bool Check_Element(const Sva_Element* e) {
  return e->type == SVA_CHECK_BOX || e->type == SVA_RADIO_BUTTON;
}

bool Press_Element(const Sva_Element* e) {
  return e->type == SVA_VALUE_TEXT || e->type == SVA_CLICK_REGION || e->type == SVA_IMAGE_BUTTON;
}

// Content point to click and the content rectangle that shows the element
// (an input field's outline, as it is drawn): it must be visible.
struct Target {
  // x and y are the click point; x1 to y2 bound what must be in view. Both are content pixels,
  // before scrolling.
  int x = 0, y = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The stored coordinates mean different things per type, hence one case each: fields are anchored
// at their text, while text boxes, regions and image buttons carry a real rectangle.
Target Target_Of(const Sva_Element* e) {
  Target t;
  switch (e->type) {
    case SVA_NUMBER_FIELD:
    case SVA_TEXT_FIELD:
    case SVA_CHOICE_LIST:
      t.x = e->x1 + 1;
      t.y = e->y1 - 4;
      Sva_Field_Outline(e, &t.x1, &t.y1, &t.x2, &t.y2);
      break;
    case SVA_PICTURE_LIST:
      t.x = e->x1 + 4;
      t.y = e->y1 + 4;
      Sva_Field_Outline(e, &t.x1, &t.y1, &t.x2, &t.y2);
      break;
    case SVA_TEXT_BOX:
      t = {e->x2 - 12, e->y2 - 8, e->x1, e->y1, e->x2, e->y2};
      break;
    case SVA_CHECK_BOX:
    case SVA_RADIO_BUTTON:
      // The box lies left of the label anchor: with x1 = 120 and y1 = 50 it spans 100 to 120 by 40
      // to 52, and the click goes to (106, 46).
      t = {e->x1 - 14, e->y1 - 4, e->x1 - 20, e->y1 - 10, e->x1, e->y1 + 2};
      break;
    case SVA_VALUE_TEXT:
      t = {e->x1 + 1, e->y1 - 4, e->x1 - 2, e->y1 - 9, e->x1 + 4, e->y1 + 2};
      break;
    default:  // click regions, image buttons
      t = {(e->x1 + e->x2) / 2, (e->y1 + e->y2) / 2, e->x1, e->y1, e->x2, e->y2};
      break;
  }
  return t;
}

// Scrolls the area (as a user drags the sliders) so that the rectangle is
// visible with a margin, and gives the screen point.
void Reveal(int area, const Target& t, Plat_Located_Element* out) {
  Sva_Area* a = Sva_Get_Area(area);
  int sx = 0, sy = 0, ox = 0, oy = 0;
  Sva_Inquire_Scroll(area, &sx, &sy);
  Sva_Get_Area_Origin(area, &ox, &oy);
  const int w = a->x2 - a->x1, h = a->y2 - a->y1;
  // Each test moves the scroll only as far as needed, and later tests win over earlier ones. With
  // scroll 0, a view 300 wide and x2 = 400, nx becomes 400 + 10 - 300 = 110.
  int nx = sx, ny = sy;
  if (t.x1 - 10 < nx) nx = t.x1 - 10;
  if (t.x2 + 10 > nx + w) nx = t.x2 + 10 - w;
  if (t.y1 - 15 < ny) ny = t.y1 - 15;
  if (t.y2 + 10 > ny + h) ny = t.y2 + 10 - h;
  // An element wider than the view: the point clicked is seen.
  if (t.x - 10 < nx) nx = t.x - 10;
  // An element close to the left or top edge would otherwise ask for a negative scroll because of
  // the margins.
  nx = std::max(nx, 0);
  ny = std::max(ny, 0);
  if (nx != sx || ny != sy) {
    a->scroll_x = nx;
    a->scroll_y = ny;
    Sva_Apply_Scroll(area);
    // Read back after applying, so that the point is worked out from the scroll really in effect
    // and not from the one asked for.
    Sva_Inquire_Scroll(area, &sx, &sy);
  }
  out->x = ox + t.x - sx;
  out->y = oy + t.y - sy;
}

// Tells the caller what kind of input can come after the click: 1 typed text, 2 a choice (with the
// present index and the count), 3 a text box, 0 nothing.
void Follow(const Sva_Element* e, Plat_Located_Element* out) {
  out->follow = 0;
  if (e->type == SVA_NUMBER_FIELD || e->type == SVA_TEXT_FIELD) out->follow = 1;
  if (e->type == SVA_CHOICE_LIST || e->type == SVA_PICTURE_LIST) {
    out->follow = 2;
    out->current = e->value ? *e->value : 0;
    out->count = e->count;
  }
  if (e->type == SVA_TEXT_BOX) out->follow = 3;
}

// The n-th element (from 1) that the predicate accepts.
template <typename Pred>
int Find_Nth(int n, Pred accept, Plat_Located_Element* out) {
  // n is counted down only on accepted elements, as && skips the decrement for the others. An n
  // below 1 therefore finds nothing.
  for (int area = 0; area < SVA_AREA_COUNT; ++area) {
    if (!Searched(area)) continue;
    for (const Sva_Element* e = Sva_Get_Area(area)->first_element; e; e = e->next)
      if (accept(area, e) && --n == 0) {
        Reveal(area, Target_Of(e), out);
        Follow(e, out);
        return 1;
      }
  }
  return 0;
}

// The n-th table (from 1) on the searched areas.
const Tbe_Table* Nth_Table(int n) {
  // Counts in slot order and passes over empty slots and tables on areas that are not searched.
  for (int slot = 0; slot < TBE_SLOT_COUNT; ++slot) {
    const Tbe_Table* t = Tbe_Get_Table(slot);
    if (t && Searched(t->area) && --n == 0) return t;
  }
  return nullptr;
}

}  // namespace

void Sva_List_Elements(std::vector<Plat_Listed_Element>* out) {
  if (!out) return;
  struct Kind {
    const char* what;
    bool (*accept)(const Sva_Element*);
  };
  const Kind kinds[] = {{"field", Input_Field}, {"check", Check_Element}, {"press", Press_Element}};
  for (const Kind& k : kinds) {
    // Numbering restarts for each kind and runs on across areas, as in Find_Nth.
    int n = 0;
    for (int area = 0; area < SVA_AREA_COUNT; ++area) {
      if (!Searched(area)) continue;
      const Sva_Area* a = Sva_Get_Area(area);
      for (const Sva_Element* e = a->first_element; e; e = e->next) {
        if (!k.accept(e)) continue;
        ++n;  // numbered as the locator numbers it, listed or not
        if (e->mouse_only) continue;
        const Target t = Target_Of(e);
        Plat_Listed_Element l;
        l.what = k.what;
        l.n = n;
        l.area = a->area_handle;
        l.x1 = t.x1;
        l.y1 = t.y1;
        l.x2 = t.x2;
        l.y2 = t.y2;
        // The fields an open editor's Tab walks through, by its rule; of the
        // rest, what its adder left to Tab.
        const bool walked = Input_Field(e) && e->type != SVA_TEXT_BOX;
        l.tab_stop = walked ? Sva_Tab_Stop(e) : e->tab_stop;
        out->push_back(l);
      }
    }
  }
}

int Sva_Locate_Element(const char* what, int n, int m, Plat_Located_Element* out) {
  if (!what || !out) return 0;
  const std::string kind = what;
  if (kind == "field")
    return Find_Nth(n, [](int, const Sva_Element* e) { return Input_Field(e); }, out);
  if (kind == "check")
    return Find_Nth(n, [](int, const Sva_Element* e) { return Check_Element(e); }, out);
  if (kind == "press")
    return Find_Nth(n, [](int, const Sva_Element* e) { return Press_Element(e); }, out);
  // For "row_add" n picks the table, with values below 1 taken as 1; the other kinds use the first
  // table, and n is then a row or column.
  const Tbe_Table* t = Nth_Table(kind == "row_add" ? std::max(n, 1) : 1);
  if (!t) return 0;
  if (kind == "cell") {
    // Row n is a band of y values: with top_y 100, row_height 20 and n = 3 it accepts fields whose
    // y1 is 140 to 159. Here m counts the input fields within that band.
    const int top = t->top_y + (n - 1) * t->row_height;
    if (n < 1 || n > t->row_count) return 0;
    return Find_Nth(m, [t, top](int area, const Sva_Element* e) {
      return area == t->area && Input_Field(e) && e->y1 >= top && e->y1 < top + t->row_height &&
             e->x1 >= t->left_x && e->x1 <= t->right_x;
    }, out);
  }
  // Regions are recognised by the address of the table variable they write to, not by position; an
  // unknown kind leaves null and finds nothing.
  const int* target = kind == "row_delete"      ? &t->delete_target
                      : kind == "row_duplicate" ? &t->duplicate_target
                      : kind == "row_add"       ? &t->add_target
                      : kind == "column"        ? &t->handle_target
                                                : nullptr;
  if (!target) return 0;
  // n has already chosen the table for "row_add", so its region is looked up with the fixed value
  // 1.
  const int value = kind == "row_add" ? 1 : n;
  return Find_Nth(1, [target, value, t](int area, const Sva_Element* e) {
    return area == t->area && e->type == SVA_CLICK_REGION && e->target == target &&
           e->own_value == value;
  }, out);
}

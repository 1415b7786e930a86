// Headless sheet controls: recorded per sheet, reached by scripted events
// through the routes of the script queue (script.h), so that a scripted
// action ends an Edit_Prop_Sheet round with the code of the control it hit.
#include "platform/sheet_controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/cp850.h"
#include "platform/numio.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/window_backend.h"

namespace {

// Records and their controls both sit in vectors, so adding or erasing can move them: a pointer to
// a record or control must not be used after a later add or clear.
std::vector<Plat_Sheet_Controls> records;  // per sheet that got controls, in order
constexpr std::size_t kMaxRecords = 2000;   // older records of closed sheets are dropped
// Grows with each control added and is not reset by Plat_Clear_Sheet_Controls, so an old handle
// cannot come to mean a newer control.
int next_handle = 100001;
// -1 means that no request is pending; 0 lets a sheet with any positive handle qualify.
int no_frame_after_sheet = -1;              // the flag applies to sheets defined after this one
int float_auto_mode = 0;
Plat_Element_Locator locator = nullptr;
Plat_Element_Lister lister = nullptr;
bool routes_set = false;

// A handle that Plat_Sheets no longer lists counts as closed.
bool Sheet_Open(int sheet) {
  for (const Plat_Sheet& s : Plat_Sheets())
    if (s.handle == sheet) return s.defined;
  return false;
}

// Looks up without creating, unlike Current_Record: null means that the sheet has no record yet.
// The search runs from the newest record back.
Plat_Sheet_Controls* Record_Of(int sheet) {
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    if (it->sheet == sheet) return &*it;
  return nullptr;
}

// Declared ahead because Current_Record calls it, while its body needs the route functions defined
// further down.
void Set_Routes();

// Finds the record of the innermost open sheet or makes one on first use. Null means that no sheet
// is open, so callers must check.
Plat_Sheet_Controls* Current_Record() {
  Set_Routes();
  int sheet = Plat_Current_Sheet();
  if (!sheet) return nullptr;
  if (Plat_Sheet_Controls* r = Record_Of(sheet)) return r;
  // At 2000 records the oldest ones of closed sheets go until 999 are left; with enough closed
  // sheets at the front that takes 1001 erasures. Records of open sheets stay, whatever the size.
  // After an erase i stands still, because the next record has moved into its place.
  if (records.size() >= kMaxRecords) {
    for (std::size_t i = 0; i < records.size();)
      if (!Sheet_Open(records[i].sheet) && records.size() >= kMaxRecords / 2)
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
  }
  Plat_Sheet_Controls r;
  r.sheet = sheet;
  // Relies on handles that grow: if the last sheet was 7 at the time of the request, a record made
  // for 7 does not take the flag, while one made for 8 does. Resetting to -1 lets a single sheet
  // have it.
  if (no_frame_after_sheet >= 0 && sheet > no_frame_after_sheet) {
    r.no_frame = true;
    no_frame_after_sheet = -1;
  }
  // The mode is copied, so a later change reaches this sheet only while it is the current one.
  r.float_auto_mode = float_auto_mode;
  records.push_back(r);
  return &records.back();
}

// Adds a control to the current sheet; returns its handle (0 without a sheet).
int Add(Plat_Control c) {
  Plat_Sheet_Controls* r = Current_Record();
  if (!r) return 0;
  // Numbered after the check for a sheet, so a failed add uses up no handle and 0 stays free to
  // mean failure.
  c.handle = next_handle++;
  r->controls.push_back(c);
  return c.handle;
}

// Takes a null record, so that callers can hand on the result of Record_Of unchecked.
Plat_Control* Last_Of_Kind(Plat_Sheet_Controls* r, Plat_Control_Kind kind) {
  if (!r) return nullptr;
  for (auto it = r->controls.rbegin(); it != r->controls.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

// The n-th (from 1) control of a kind in the current sheet.
Plat_Control* Nth_Of_Kind(Plat_Control_Kind kind, int n) {
  int sheet = Plat_Current_Sheet();
  Plat_Sheet_Controls* r = sheet ? Record_Of(sheet) : nullptr;
  if (!r || n < 1) return nullptr;
  // n is counted down only on a match of kind, as && stops earlier otherwise. With Float, Option,
  // Float recorded, n = 2 gives the third control. Inactive controls count too, so numbers do not
  // shift when one is switched off.
  for (Plat_Control& c : r->controls)
    if (c.kind == kind && --n == 0) return &c;
  return nullptr;
}

// All four edges belong to the area: x1 = 10, x2 = 20 covers 11 columns of pixels.
bool Inside(const Plat_Control& c, int x, int y) {
  return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

// The event of the area control (escape area first, then scrollable area)
// of the current sheet under the point.
bool Area_Event_At(int x, int y, int* event) {
  int sheet = Plat_Current_Sheet();
  Plat_Sheet_Controls* r = sheet ? Record_Of(sheet) : nullptr;
  if (!r) return false;
  // Within a kind the search runs backwards, so of two overlapping areas the one added later wins.
  // Inactive and greyed areas let the point through to those beneath.
  for (Plat_Control_Kind kind : {Plat_Control_Kind::Escape, Plat_Control_Kind::Scroll_Area})
    for (auto it = r->controls.rbegin(); it != r->controls.rend(); ++it)
      if (it->kind == kind && it->active == 1 && Inside(*it, x, y)) {
        *event = it->event;
        return true;
      }
  return false;
}

// Sets the mouse state so that code which reads it after the round has ended finds the left button
// down at this point.
void Press_Mouse(int x, int y) {
  M_LEFT = 1;
  M_XPOS = x;
  M_YPOS = y;
}

// Draws nothing for an area that is not active. The draw is counted even when the area has no
// callback, so draws tells how often a redraw was asked for.
void Draw_Area(int handle) {
  Plat_Control* c = Plat_Find_Control(handle);
  if (!c || c->kind != Plat_Control_Kind::Scroll_Area || c->active != 1) return;
  ++c->draws;
  // The callback may add controls: take what it needs first.
  Plat_Scroll_Draw_Func draw = c->draw;
  // c must not be touched after the callback, since a control added there can move the whole
  // vector.
  const int x1 = c->x1, y1 = c->y1, x2 = c->x2, y2 = c->y2, sx = c->scroll_x, sy = c->scroll_y;
  void* user = c->user;
  if (draw) draw(x1, y1, x2, y2, sx, sy, user);
}

// Keeps the scroll position within 0 .. content - visible size. Content 500 wide in an area from
// 100 to 400 leaves a largest scroll_x of 200, so 250 becomes 200 and -5 becomes 0. Content
// smaller than the area, or a size not set yet, pins the position to 0.
void Clamp_Scroll(Plat_Control* c) {
  const int max_x = std::max(0, c->content_width - (c->x2 - c->x1));
  const int max_y = std::max(0, c->content_height - (c->y2 - c->y1));
  c->scroll_x = std::min(std::max(c->scroll_x, 0), max_x);
  c->scroll_y = std::min(std::max(c->scroll_y, 0), max_y);
}

std::string Utf8(const std::string& s) { return cp850::To_Utf8(s); }

// Routes of the scripted events.

int Route_Tab(Plat_Script_Event* e, std::string* answer) {
  // Tabs count from 0 here, while Set_Selected_Register_Member is documented to count from 1: "tab
  // 1" reaches the second member. The start value -1 is below every valid number.
  int n = -1;
  if (std::sscanf(e->value.c_str(), "%d", &n) != 1 || n < 0) {
    std::fprintf(stderr, "script: 'tab %s' names no tab; event dropped\n", e->value.c_str());
    return 0;
  }
  int sheet = Plat_Current_Sheet();
  // The register added last to the sheet is the one meant; members of other registers are passed
  // over without being counted.
  Plat_Sheet_Controls* r = sheet ? Record_Of(sheet) : nullptr;
  Plat_Control* reg = Last_Of_Kind(r, Plat_Control_Kind::Register);
  int index = 0;
  if (reg)
    for (const Plat_Control& c : r->controls)
      if (c.kind == Plat_Control_Kind::Member && c.owner == reg->handle && index++ == n) {
        // A member that cannot be picked still uses up its number, and asking for it ends in the
        // message below.
        if (c.flag == -1 || c.active != 1) break;
        *answer = std::to_string(c.event);
        return 1;
      }
  std::fprintf(stderr, "script: the sheet has no tab %d to pick; event dropped\n", n);
  return 0;
}

// Also called directly by Quick_Edit_Prop_Sheet, which uses the result as "a value was typed" and
// ignores the answer.
int Route_Float(Plat_Script_Event* e, std::string* answer) {
  int n = 0, used = 0;
  Plat_Control* c = nullptr;
  // %n stores how many characters were read and is not counted in the result, hence the test for
  // 1. For "2 3.5", n is 2 and used is 1, which leaves " 3.5" to be read as the value.
  if (std::sscanf(e->value.c_str(), "%d%n", &n, &used) == 1)
    c = Nth_Of_Kind(Plat_Control_Kind::Float, n);
  double v = 0.0;
  // The number is checked before anything is stored, so a refused value leaves the variable as it
  // was.
  if (!c || !Plat_Script_Decimal_Number(e->value.substr(static_cast<std::size_t>(used)), &v)) {
    Plat_Script_Value_Slip(*e, "names no number field and one number it can take whole");
    return 0;
  }
  if (c->value) *c->value = v;
  *answer = std::to_string(c->event);
  return 1;
}

// Presses the n-th option button of the sheet, counted from 1. An inactive button keeps its number
// but is refused.
int Route_Radio(Plat_Script_Event* e, std::string* answer) {
  int n = 0;
  Plat_Control* c = nullptr;
  if (std::sscanf(e->value.c_str(), "%d", &n) == 1) c = Nth_Of_Kind(Plat_Control_Kind::Option, n);
  if (!c || c->active != 1) {
    std::fprintf(stderr, "script: 'radio %s' names no option button; event dropped\n",
                 e->value.c_str());
    return 0;
  }
  // No pressed state is kept in the control itself; the choice lives in the caller's variable
  // alone.
  if (c->variable) *c->variable = c->own_value;
  *answer = std::to_string(c->event);
  return 1;
}

// The script gives the row first, while Cell and the column functions take the column first. "2 3
// 4.5" stores 4.5 in cells[1][2].
int Route_Tabel(Plat_Script_Event* e, std::string* answer) {
  int row = 0, column = 0, used = 0;
  int sheet = Plat_Current_Sheet();
  Plat_Control* t = Last_Of_Kind(sheet ? Record_Of(sheet) : nullptr, Plat_Control_Kind::Tabel);
  // The table is part of this test, so the conditions below may use t once ok holds.
  bool ok = std::sscanf(e->value.c_str(), "%d %d%n", &row, &column, &used) == 2 && t;
  double v = 0.0;
  if (ok) ok = Plat_Script_Decimal_Number(e->value.substr(static_cast<std::size_t>(used)), &v);
  // An empty format marks a count column, whose row numbers cannot be typed over.
  if (!ok || row < 1 || row > static_cast<int>(t->cells.size()) || column < 1 ||
      column > static_cast<int>(t->column_formats.size()) ||
      t->column_formats[static_cast<std::size_t>(column - 1)].empty()) {
    Plat_Script_Value_Slip(*e, "names no number cell and one number it can take whole");
    return 0;
  }
  t->cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = v;
  *answer = std::to_string(t->event);
  return 1;
}

// Tries the register members first, then the active areas, then the code for a click outside.
// Number fields and option buttons are not tested, so a point on one of them is treated like any
// other point.
int Route_Click(Plat_Script_Event* e, std::string* answer) {
  int x = 0, y = 0;
  if (std::sscanf(e->value.c_str(), "%d %d", &x, &y) != 2) {
    std::fprintf(stderr, "script: 'click %s' is not a point; event dropped\n", e->value.c_str());
    return 0;
  }
  int sheet = Plat_Current_Sheet();
  Plat_Sheet_Controls* r = sheet ? Record_Of(sheet) : nullptr;
  if (r)
    for (const Plat_Control& c : r->controls) {
      if (c.kind != Plat_Control_Kind::Member || c.flag == -1 || c.active != 1) continue;
      // The member gives the horizontal range and its register the vertical one. Among overlapping
      // members the one added first wins, the reverse of the areas.
      const Plat_Control* reg = Plat_Find_Control(c.owner);
      if (reg && x >= c.x1 && x <= c.x2 && y >= reg->y1 && y <= reg->y2) {
        *answer = std::to_string(c.event);
        return 1;
      }
    }
  int event = 0;
  // Only a hit on an area leaves the mouse pressed at the point; a tab or a click outside answers
  // with its event code alone.
  if (Area_Event_At(x, y, &event)) {
    Press_Mouse(x, y);
    *answer = std::to_string(event);
    return 1;
  }
  if (r && r->has_click_outside) {
    *answer = std::to_string(r->click_outside_event);
    return 1;
  }
  std::fprintf(stderr, "script: 'click %d %d' hits nothing of the sheet; event dropped\n", x, y);
  return 0;
}

// "field N V", "check N", "press N", "cell R C V", "row_delete R",
// "row_duplicate R", "row_add [T]", "column C".
int Route_Element(Plat_Script_Event* e, std::string* answer) {
  // A reference into the event: once a follow-up below has rewritten e->kind, what reads as the
  // new kind and no longer names the element.
  const std::string& what = e->kind;
  const bool two = what == "cell";
  // The number of "row_add" is optional and stays 1 when none can be read; the other kinds are
  // dropped without theirs.
  int n = what == "row_add" ? 1 : 0, m = 0, used = 0;
  int read = two ? std::sscanf(e->value.c_str(), "%d %d%n", &n, &m, &used)
                 : std::sscanf(e->value.c_str(), "%d%n", &n, &used);
  if (what != "row_add" && read < (two ? 2 : 1)) {
    std::fprintf(stderr, "script: '%s %s' misses its numbers; event dropped\n", what.c_str(),
                 e->value.c_str());
    return 0;
  }
  if (read <= 0) used = 0;
  std::string rest = e->value.substr(static_cast<std::size_t>(used));
  // With nothing but blanks the search gives npos, and the erase then empties the text. "field 3
  // abc" leaves n = 3 and "abc".
  rest.erase(0, rest.find_first_not_of(" \t"));
  Plat_Located_Element at;
  if (!locator || !locator(what.c_str(), n, m, &at)) {
    std::fprintf(stderr, "script: '%s %s' names no element of the areas shown; event dropped\n",
                 what.c_str(), Utf8(e->value).c_str());
    return 0;
  }
  int event = 0;
  // The locator gives just a point; the event code comes from the area there, so an element in an
  // inactive area is refused.
  if (!Area_Event_At(at.x, at.y, &event)) {
    std::fprintf(stderr, "script: '%s %s' lies in no active area of the sheet; event dropped\n",
                 what.c_str(), Utf8(e->value).c_str());
    return 0;
  }
  // Pressed after both checks have passed, so a dropped event leaves the mouse state alone.
  Press_Mouse(at.x, at.y);
  *answer = std::to_string(event);
  // A result of 1 means that the click is the whole action. With 2 the event has been rewritten in
  // place and carries the input that follows the click.
  switch (at.follow) {
    case 1:
      e->kind = "type";
      e->value = rest;
      return 2;
    case 2: {
      // Only a whole entry number is taken: "1.5" or "2x" is refused, not cut.
      const std::string entry = rest.substr(0, rest.find_last_not_of(" \t") + 1);
      char* end = nullptr;
      // strtol stops at the first character that is no digit, so *end tells whether the whole
      // entry was read. An empty entry shows as end at its start.
      long target = std::strtol(entry.c_str(), &end, 10);
      std::string keys;
      // Entries count from 0, so count itself is already out of range.
      if (end == entry.c_str() || *end != '\0' || target < 0 || target >= at.count) {
        const std::string why = "no entry " + rest + " in the list; it closes unchanged";
        Plat_Script_Value_Slip(*e, why.c_str());
        // The click still goes ahead after a refusal, so a key has to follow that closes the list
        // again.
        keys = "27";
      } else {
        // One arrow key for each entry between the current and the wanted one, then Enter. From
        // entry 1 to 3 gives "336 336 13", from 2 to 0 "328 328 13", and the current entry itself
        // just "13".
        long d = target - at.current;
        for (long k = 0; k < (d < 0 ? -d : d); ++k) keys += d > 0 ? "336 " : "328 ";
        keys += "13";
      }
      e->kind = "keys";
      e->value = keys;
      return 2;
    }
    case 3: {
      // Typed into a text box: a character the file cannot hold is refused
      // there, as in a text field.
      if (!e->unfit.empty()) {
        Plat_Script_Value_Slip(*e, cp850::Not_Taken_Text(e->unfit).c_str());
        // The click stays valid, but none of the text is typed, not even the characters that would
        // fit.
        return 1;
      }
      std::string keys;
      // unsigned char keeps bytes above 127 from turning into negative codes. "Ab" becomes "65 98
      // ".
      for (unsigned char ch : rest) keys += std::to_string(static_cast<int>(ch)) + " ";
      if (keys.empty()) return 1;
      e->kind = "keys";
      e->value = keys;
      return 2;
    }
    default:
      return 1;
  }
}

// A typed value or key sequence that no field took: a sheet that waits
// for the user drops it rather than taking its preset.
int Route_Stale(Plat_Script_Event* e, std::string*) {
  std::fprintf(stderr, "script: '%s %s' was taken by no field; event dropped\n", e->kind.c_str(),
               Utf8(e->value).c_str());
  return 0;
}

void Set_Routes() {
  // Runs at program start and again from several functions, so a call that comes before the
  // start-up one still finds the routes set. Later calls change nothing, not even a route that was
  // replaced meanwhile.
  if (routes_set) return;
  Plat_Script_Set_Route("type", "sheet", Route_Stale);
  Plat_Script_Set_Route("keys", "sheet", Route_Stale);
  routes_set = true;
  Plat_Script_Set_Route("tab", "sheet", Route_Tab);
  Plat_Script_Set_Route("float", "sheet", Route_Float);
  Plat_Script_Set_Route("radio", "sheet", Route_Radio);
  Plat_Script_Set_Route("tabel", "sheet", Route_Tabel);
  Plat_Script_Set_Route("click", "sheet", Route_Click);
  for (const char* kind :
       {"field", "check", "press", "cell", "row_delete", "row_duplicate", "row_add", "column"})
    Plat_Script_Set_Route(kind, "sheet", Route_Element);
}

// The routes answer sheets of every kind, also those that never call a
// function of this file: register them when the program starts.
const bool routes_at_start = (Set_Routes(), true);

}  // namespace

// The last defined entry of the list is the innermost sheet; entries that are not defined are
// passed over.
int Plat_Current_Sheet() {
  const std::vector<Plat_Sheet>& sheets = Plat_Sheets();
  for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
    if (it->defined) return it->handle;
  return 0;
}

const Plat_Sheet_Controls* Plat_Sheet_Controls_Of(int sheet) { return Record_Of(sheet); }

// Searches every record, not just that of the current sheet, so controls of outer sheets and of
// closed ones still on record are found too.
Plat_Control* Plat_Find_Control(int handle) {
  for (auto r = records.rbegin(); r != records.rend(); ++r)
    for (Plat_Control& c : r->controls)
      if (c.handle == handle) return &c;
  return nullptr;
}

// The locator, the lister and the routes stay registered. Handles given out before find nothing
// afterwards, and the functions that take them then do nothing or return 0.
void Plat_Clear_Sheet_Controls() {
  records.clear();
  no_frame_after_sheet = -1;
  float_auto_mode = 0;
}

// Null takes the locator away; scripted element events are then refused with a message.
void Plat_Set_Element_Locator(Plat_Element_Locator l) {
  Set_Routes();
  locator = l;
}

// Returns 0 without calling the locator when a name or a place for the result is missing.
int Plat_Locate_Element(const char* what, int n, int m, Plat_Located_Element* out) {
  return locator && what && out ? locator(what, n, m, out) : 0;
}

void Plat_Set_Element_Lister(Plat_Element_Lister l) { lister = l; }

std::vector<Plat_Listed_Element> Plat_List_Elements() {
  std::vector<Plat_Listed_Element> list;
  if (lister) lister(&list);
  return list;
}

// A width of 10 at x = 100 gives x2 = 180. The control keeps the pointer and writes through it
// when a value is typed, so the variable must live as long as the sheet can be edited.
int Add_Float_to_PS(int x, int y, int width, const char* format, double* value, int event_code) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Float;
  c.x1 = x;
  c.y1 = y;
  c.x2 = x + 8 * width;
  c.y2 = y + 16;
  c.format = format ? format : "";
  c.value = value;
  c.event = event_code;
  return Add(c);
}

void Add_SingleStep_to_Float(int handle, double step) {
  if (Plat_Control* c = Plat_Find_Control(handle)) c->step = step;
}

// Applies to the current sheet, if it has a record, and to every record made later; outer sheets
// keep their mode.
void Set_Prop_Sheet_Edit_Float_Auto_Mode(int on) {
  float_auto_mode = on;
  if (int sheet = Plat_Current_Sheet())
    if (Plat_Sheet_Controls* r = Record_Of(sheet)) r->float_auto_mode = on;
}

// Handles of this file are tried first; others are looked up among the places of the current
// sheet. Null clears the comment.
void Set_Comment_to_Button_PS(int handle, const char* comment) {
  if (Plat_Control* c = Plat_Find_Control(handle))
    c->comment = comment ? comment : "";
  else if (Plat_Sheet_Place* p = Plat_Current_Sheet_Place(handle))
    p->comment = comment ? comment : "";
}

int Add_Alternativ_Button_to_PS(int x, int y, const char* text, int* variable, int own_value,
                                int event_code) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Option;
  c.x1 = x;
  c.y1 = y;
  c.x2 = x + 16;
  c.y2 = y + 16;
  c.text = text ? text : "";
  c.variable = variable;
  c.own_value = own_value;
  c.event = event_code;
  return Add(c);
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Register;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  // Shows the first member until another one is selected.
  c.selected = 1;
  return Add(c);
}

int Add_Member_to_Register(int register_handle, int x1, int x2, int event_code, int flag) {
  const Plat_Control* reg = Plat_Find_Control(register_handle);
  if (!reg || reg->kind != Plat_Control_Kind::Register) return 0;
  Plat_Control c;
  c.kind = Plat_Control_Kind::Member;
  c.owner = register_handle;
  c.x1 = x1;
  c.x2 = x2;
  // Copied before Add, which can move the register and leave reg dangling.
  c.y1 = reg->y1;
  c.y2 = reg->y2;
  c.event = event_code;
  c.flag = flag;
  return Add(c);
}

void Set_Selected_Register_Member(int register_handle, int member) {
  Plat_Control* reg = Plat_Find_Control(register_handle);
  if (!reg || reg->kind != Plat_Control_Kind::Register) return;
  // On a screen the page of the member shown before goes: the sheet's
  // background below the strip, down to its row of buttons.
  if (Plat_Window() && reg->selected != member)
    for (const Plat_Sheet& s : Plat_Sheets())
      if (s.defined && s.handle == Plat_Current_Sheet()) {
        // The drawing colour is shared state and is put back after the rectangle.
        const int colour = pxQFgc();
        pxFgc(GetJOVColor(-1));
        pxRect(s.x1 + 2, reg->y2 + 1, s.x2 - 2, s.y2 - 40);
        pxFgc(colour);
      }
  reg->selected = member;
}

int Get_Selected_Register_Member(int register_handle) {
  const Plat_Control* reg = Plat_Find_Control(register_handle);
  return reg && reg->kind == Plat_Control_Kind::Register ? reg->selected : 0;
}

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int event_code) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Escape;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.event = event_code;
  return Add(c);
}

void Set_Escape_Area_to_MouseMoveEvent(int handle) {
  if (Plat_Control* c = Plat_Find_Control(handle)) c->mouse_move = 1;
}

// The separate flag allows 0 as an event code. A sheet without controls gets its record here.
void Set_ClickOutsideEvent_to_PS(int event_code) {
  if (Plat_Sheet_Controls* r = Current_Record()) {
    r->click_outside_event = event_code;
    r->has_click_outside = true;
  }
}

void Change_Activity_PS(int handle, int activity) {
  Plat_Control* c = Plat_Find_Control(handle);
  if (!c) {
    if (Plat_Sheet_Place* p = Plat_Current_Sheet_Place(handle)) p->active = activity;
    return;
  }
  // Must be set before Draw_Area, which skips an area that is not active. Setting 1 again on an
  // active area serves as a request to redraw it.
  c->active = activity;
  if (c->kind == Plat_Control_Kind::Scroll_Area && activity == 1) Draw_Area(handle);
}

// Greyed (-1) gives 0 just as inactive does, and so does a handle that is not on record.
int ActivState_of_Button_PS(int handle) {
  const Plat_Control* c = Plat_Find_Control(handle);
  return c && c->active == 1 ? 1 : 0;
}

void Move_Mouse_Cursor_to_Button_of_PS(int handle) {
  if (Plat_Sheet_Controls* r = Current_Record()) r->cursor_button = handle;
}

void Set_NoFrameFlag_to_Next_PropSheet() {
  const std::vector<Plat_Sheet>& sheets = Plat_Sheets();
  // Closed sheets still in the list count as well, so the flag waits for a handle above the newest
  // one given out.
  no_frame_after_sheet = sheets.empty() ? 0 : sheets.back().handle;
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) { Prop_Sheet_Displacement(dx, dy); }

void JOVSetMinMaxSize(int, int, int, int) {}

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int kind) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Text;
  c.x1 = c.x2 = x;
  c.y1 = c.y2 = y;
  c.text = text ? text : "";
  c.font = font;
  c.flag = kind;
  Add(c);
}

void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int kind) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Line;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.flag = kind;
  Add(c);
}

// The kind and all four corners must match; an area drawn at a changed place or size is recorded
// as a further one.
void Draw_Funny_Area_to_PS(int kind, int x1, int y1, int x2, int y2, int) {
  // Drawn again on every redraw of a view area: recorded once.
  if (int sheet = Plat_Current_Sheet())
    if (const Plat_Sheet_Controls* r = Record_Of(sheet))
      for (const Plat_Control& c : r->controls)
        if (c.kind == Plat_Control_Kind::Area && c.flag == kind && c.x1 == x1 && c.y1 == y1 &&
            c.x2 == x2 && c.y2 == y2)
          return;
  Plat_Control c;
  c.kind = Plat_Control_Kind::Area;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.flag = kind;
  Add(c);
}

// With a window the backend does the editing. Otherwise it takes the "float" events at the head of
// the queue, then at most one "type" for the field added last. With two fields, "float 1 2.5",
// "float 2 x" and "type 7" store 2.5 in the first, refuse the x, store 7 in the second and return
// 1.
int Quick_Edit_Prop_Sheet() {
  Set_Routes();
  if (const Plat_Window_Backend* w = Plat_Window())
    if (int sheet = Plat_Current_Sheet()) return w->quick_edit(sheet);
  int typed = 0;
  std::string answer;
  while (const Plat_Script_Event* e = Plat_Script_Peek()) {
    // Stops at the first event of another kind, so that events keep their order.
    if (e->kind != "float") break;
    // Copied before Plat_Script_Take removes the event from the queue.
    Plat_Script_Event event = *e;
    Plat_Script_Take("float", nullptr);
    if (Route_Float(&event, &answer)) typed = 1;
  }
  std::string value;
  if (Plat_Script_Take("type", &value)) {
    int sheet = Plat_Current_Sheet();
    Plat_Control* c = Last_Of_Kind(sheet ? Record_Of(sheet) : nullptr, Plat_Control_Kind::Float);
    double v = 0.0;
    if (!Plat_Script_Decimal_Number(value, &v)) {
      Plat_Script_Value_Slip(Plat_Script_Last_Taken(),
                             "not one number the field can take whole; the field keeps its value");
    } else if (c && c->value) {
      *c->value = v;
      typed = 1;
    }
  }
  return typed;
}

// Only records the area; the callback first runs when the area is activated or scrolled. user is
// handed back as it came, so it must stay valid as long as the area can be drawn.
int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int, int, int, int,
                              Plat_Scroll_Draw_Func draw, void* user, int event_code) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Scroll_Area;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.draw = draw;
  c.user = user;
  c.event = event_code;
  return Add(c);
}

namespace {
// Keeps the area as owner and the direction in flag. The slider gets no rectangle, and a handle
// that is no scrollable area gives 0.
int Add_Slider(int area, int direction) {
  const Plat_Control* a = Plat_Find_Control(area);
  if (!a || a->kind != Plat_Control_Kind::Scroll_Area) return 0;
  Plat_Control c;
  c.kind = Plat_Control_Kind::Slider;
  c.owner = area;
  c.flag = direction;
  return Add(c);
}
}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int, int) { return Add_Slider(area, 1); }
int Add_HSlider_to_Scrollable_Area(int area, int, int, int, int) { return Add_Slider(area, 2); }

// The speed shares the field step with the single steps of number fields.
void Set_VSlider_Speed(int slider, double speed) {
  if (Plat_Control* c = Plat_Find_Control(slider)) c->step = speed;
}

void Set_HSlider_Speed(int slider, double speed) { Set_VSlider_Speed(slider, speed); }

void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height) {
  Plat_Control* c = Plat_Find_Control(area);
  if (!c || c->kind != Plat_Control_Kind::Scroll_Area) return;
  c->content_width = width;
  c->content_height = height;
  // Shrunk content can pull the position back. Nothing is drawn here, so the caller sees to the
  // redraw.
  Clamp_Scroll(c);
}

void Set_Scrollable_Area_PS(int area, int x, int y) {
  Plat_Control* c = Plat_Find_Control(area);
  if (!c || c->kind != Plat_Control_Kind::Scroll_Area) return;
  // Compared after clamping: at the end position 200, a request for 250 is cut to 200 and causes
  // no redraw.
  const int old_x = c->scroll_x, old_y = c->scroll_y;
  c->scroll_x = x;
  c->scroll_y = y;
  Clamp_Scroll(c);
  if (c->scroll_x != old_x || c->scroll_y != old_y) Draw_Area(area);
}

void Inquire_Scrollable_Area_PS(int area, int* x, int* y) {
  const Plat_Control* c = Plat_Find_Control(area);
  const bool ok = c && c->kind == Plat_Control_Kind::Scroll_Area;
  if (x) *x = ok ? c->scroll_x : 0;
  if (y) *y = ok ? c->scroll_y : 0;
}

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
  Plat_Control* c = Plat_Find_Control(area);
  if (!c || c->kind != Plat_Control_Kind::Scroll_Area) return;
  c->x1 = x1;
  c->y1 = y1;
  c->x2 = x2;
  c->y2 = y2;
  // A larger area allows less scrolling: with content 500 wide, growing from 300 to 400 visible
  // pixels pulls scroll_x from 200 back to 100.
  Clamp_Scroll(c);
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
  if (Plat_Control* c = Plat_Find_Control(area)) c->frame_flag = flag;
}

namespace {
Plat_Control* Current_Tabel() {
  int sheet = Plat_Current_Sheet();
  return Last_Of_Kind(sheet ? Record_Of(sheet) : nullptr, Plat_Control_Kind::Tabel);
}

// Column and row count from 1; anything outside gives null. Checking the column against
// column_formats is enough, because every row is kept exactly as long as that list.
double* Cell(int column, int row) {
  Plat_Control* t = Current_Tabel();
  if (!t || row < 1 || row > static_cast<int>(t->cells.size()) || column < 1 ||
      column > static_cast<int>(t->column_formats.size()))
    return nullptr;
  return &t->cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void Add_Tabel_Column(const char* title, const std::string& format, int width) {
  Plat_Control* t = Current_Tabel();
  if (!t) return;
  t->column_formats.push_back(format);
  t->column_widths.push_back(width);
  // The titles share one string, split by "|": "No" and "x" give "No|x".
  t->text += t->text.empty() ? "" : "|";
  t->text += title ? title : "";
  // Rows that exist already get a cell for the new column, so columns may be added before or after
  // the rows. A count column holds the row number, a number column starts at 0.
  for (std::size_t r = 0; r < t->cells.size(); ++r)
    t->cells[r].push_back(format.empty() ? static_cast<double>(r + 1) : 0.0);
}
}  // namespace

int Add_Tabel_to_PS(int x1, int y1, int x2, int y2, int event_code) {
  Plat_Control c;
  c.kind = Plat_Control_Kind::Tabel;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.event = event_code;
  return Add(c);
}

void Add_Count_Column_to_Tabel(const char* title, int width) {
  Add_Tabel_Column(title, "", width);
}

// A null or empty format becomes "%f", as an empty one would turn the column into a count column.
void Add_Doub_Column_to_Tabel(const char* title, int width, const char* format) {
  Add_Tabel_Column(title, format && *format ? format : "%f", width);
}

// Growing fills just the new rows and keeps the old values; shrinking drops rows from the end. A
// negative number is ignored.
void Set_Tabel_to_Constant_Size(int rows) {
  Plat_Control* t = Current_Tabel();
  if (!t || rows < 0) return;
  const std::size_t old = t->cells.size();
  t->cells.resize(static_cast<std::size_t>(rows));
  for (std::size_t r = old; r < t->cells.size(); ++r)
    for (const std::string& f : t->column_formats)
      t->cells[r].push_back(f.empty() ? static_cast<double>(r + 1) : 0.0);
}

// Puts the start values back but keeps rows and columns.
void Destroy_Tabel_Contents() {
  Plat_Control* t = Current_Tabel();
  if (!t) return;
  for (std::size_t r = 0; r < t->cells.size(); ++r)
    for (std::size_t c = 0; c < t->column_formats.size(); ++c)
      t->cells[r][c] = t->column_formats[c].empty() ? static_cast<double>(r + 1) : 0.0;
}

void Fill_Doub_Column_of_Tabel(int column, int row, double value) {
  Plat_Control* t = Current_Tabel();
  double* cell = Cell(column, row);
  // A cell that was found implies a table, so t needs no test of its own. Count columns are left
  // alone.
  if (cell && !t->column_formats[static_cast<std::size_t>(column - 1)].empty()) *cell = value;
}

// 0.0 also stands for a cell outside the table; a count column gives its row number.
double Get_Doub_Column_of_Tabel(int column, int row) {
  const double* cell = Cell(column, row);
  return cell ? *cell : 0.0;
}

void Set_Activity_of_Tabel(int activity) {
  if (Plat_Control* t = Current_Tabel()) t->active = activity;
}

void Re_Check_Tabel() {}

// Headless input: messages, short editors and menus from the script.
#include "platform/input_events.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/cp850.h"
#include "platform/numio.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/window_backend.h"

// Input calls are answered by the window backend when there is one, otherwise from the event at
// the front of the script. GetJOVMessage peeks at that event and takes it only when its kind fits
// the mask, so an event meant for an editor or a menu stays in place. The short editors return 1
// when another typed value follows, which lets consecutive type events fill a row of fields. Two
// values carry over between calls: the scroll length waits for the next text edit, and the menu's
// description stays readable afterwards.
int LAST_SHEET_EDIT_KEY = 0;

namespace {

std::string last_menu;
int text_scroll_length = 0;  // Set_Short_Edit_Text_Scrollmode, for the next edit

// Takes one key from a "key N" or "keys N1 N2 ..." event at the front.
bool Take_Key(int* key) {
  const Plat_Script_Event* e = Plat_Script_Peek();
  if (!e) return false;
  if (e->kind == "key") return Plat_Script_Take_Int("key", key) != 0;
  if (e->kind != "keys") return false;
  std::string value;
  // The whole event is taken, its first number split off and the rest put back at the front: "keys
  // 13 27 9" yields 13 and leaves "keys 27 9".
  Plat_Script_Take("keys", &value);
  std::istringstream in(value);
  int first = 0;
  if (!(in >> first)) {
    std::fprintf(stderr, "script: 'keys %s' holds no key; event dropped\n", value.c_str());
    return false;
  }
  std::string rest;
  std::getline(in, rest);
  // A blank rest is not put back, since it would come up next as an event without a key.
  if (rest.find_first_not_of(" \t") != std::string::npos) Plat_Script_Push_Front("keys", rest.c_str());
  *key = first;
  return true;
}

bool Next_Is_Type() {
  const Plat_Script_Event* e = Plat_Script_Peek();
  return e && e->kind == "type";
}

// Searches depth first and returns the first match. An entry with a filled submenu only leads to
// its children and cannot be chosen itself.
const MENUE_ENTRY* Find_Entry(const MENUE_ENTRY* entries, int count, const std::string& choice,
                              bool by_code, int code) {
  for (int i = 0; entries && i < count; ++i) {
    const MENUE_ENTRY& e = entries[i];
    if (e.sub && e.sub_count > 0) {
      if (const MENUE_ENTRY* f = Find_Entry(e.sub, e.sub_count, choice, by_code, code)) return f;
      continue;
    }
    if (by_code ? e.code == code : (e.text && choice == e.text)) return &e;
  }
  return nullptr;
}

// Writes the menu as one line, with submenus in angle brackets: File holding Open and Save,
// followed by Quit, gives "File>Open|Save<|Quit".
void Describe(const MENUE_ENTRY* entries, int count, std::string* out) {
  for (int i = 0; entries && i < count; ++i) {
    if (i > 0) *out += '|';
    *out += entries[i].text ? entries[i].text : "";
    if (entries[i].sub) {
      *out += '>';
      Describe(entries[i].sub, entries[i].sub_count, out);
      *out += '<';
    }
  }
}

}  // namespace

void InitJOVMessage(JOV_MESSAGE* message) {
  if (message) *message = JOV_MESSAGE{};
}

int GetJOVMessage(int mask, JOV_MESSAGE* message) {
  if (const Plat_Window_Backend* w = Plat_Window()) return w->get_message(mask, message);
  JOV_MESSAGE m;
  const Plat_Script_Event* e = Plat_Script_Peek();
  if (e && (mask & JOV_MSG_KEY) && (e->kind == "key" || e->kind == "keys")) {
    // A malformed event leaves the type at its initial value, so the caller sees no key.
    if (Take_Key(&m.key)) m.type = JOV_MSG_KEY;
  } else if (e && (mask & JOV_MSG_WHEEL) && e->kind == "wheel") {
    int steps = 0;
    if (Plat_Script_Take_Int("wheel", &steps)) {
      m.type = JOV_MSG_WHEEL;
      m.wheel = steps;
    }
  } else if (e && (mask & JOV_MSG_LEFT_DOWN) && e->kind == "click") {
    std::string value;
    Plat_Script_Take("click", &value);
    // Both numbers are required. A valid click also moves the shared mouse position, so later
    // messages report the same point.
    if (std::sscanf(value.c_str(), "%d %d", &m.x, &m.y) == 2) {
      m.type = JOV_MSG_LEFT_DOWN;
      M_LEFT = 1;
      M_XPOS = m.x;
      M_YPOS = m.y;
    } else {
      std::fprintf(stderr, "script: 'click %s' is not a point; event dropped\n", value.c_str());
    }
  }
  // This also replaces an x that a broken click such as "10" had already written.
  if (m.type != JOV_MSG_LEFT_DOWN) {
    m.x = M_XPOS;
    m.y = M_YPOS;
  }
  if (message) *message = m;
  return m.type;
}

int getkeymask() { return 0; }

int Short_Edit_Float(int x, int y, const char* format, double* value) {
  if (const Plat_Window_Backend* w = Plat_Window()) return w->edit_float(x, y, format, value);
  std::string text;
  if (!Plat_Script_Take("type", &text)) return 0;
  // Parsed into a local first, so a text that is refused leaves the caller's value alone.
  double v = 0.0;
  if (!Plat_Script_Decimal_Number(text, &v))
    Plat_Script_Value_Slip(Plat_Script_Last_Taken(),
                           "not one number the field can take whole; the field keeps its value");
  else if (value)
    *value = v;
  // Tells whether another typed value is waiting, not whether this one was accepted.
  return Next_Is_Type() ? 1 : 0;
}

int Short_Edit_Text(int x, int y, char* text, int length, int) {
  const int shown = length;  // the field's width; a scrolled text may be longer
  // The scroll length can only widen the limit: a field of 10 with a scroll length of 40 takes 40
  // characters and still shows 10.
  if (text_scroll_length > length) length = text_scroll_length;
  // Cleared before any return, so it serves one edit only, with a window or without.
  text_scroll_length = 0;
  if (const Plat_Window_Backend* w = Plat_Window()) return w->edit_text(x, y, text, length, shown);
  std::string typed;
  if (!Plat_Script_Take("type", &typed)) return 0;
  // A character the file cannot hold is refused where it is typed, in the
  // window's words; the field keeps its text.
  if (const Plat_Script_Event& taken = Plat_Script_Last_Taken(); !taken.unfit.empty()) {
    Plat_Script_Value_Slip(taken, cp850::Not_Taken_Text(taken.unfit).c_str());
    return Next_Is_Type() ? 1 : 0;
  }
  // Too long a text is reported but still used: "abcdef" in a field of 4 stores "abcd".
  if (length >= 0 && typed.size() > static_cast<std::size_t>(length)) {
    const std::string why = "longer than the field's " + std::to_string(length) +
                            " characters; the field keeps the first of them";
    Plat_Script_Value_Slip(Plat_Script_Last_Taken(), why.c_str());
  }
  if (text && length > 0) {
    std::size_t n = std::min<std::size_t>(typed.size(), static_cast<std::size_t>(length));
    std::memcpy(text, typed.data(), n);
    // The terminator comes after up to length bytes, so the caller's buffer needs length + 1.
    text[n] = '\0';
  }
  return Next_Is_Type() ? 1 : 0;
}

void Set_Short_Edit_Text_Scrollmode(int buffer_length) { text_scroll_length = buffer_length; }

int Menue_Manager(int x, int y, const MENUE_ENTRY* entries, int count) {
  // Described before the backend is asked, so Plat_Last_Menu works with a window too.
  last_menu.clear();
  Describe(entries, count, &last_menu);
  if (const Plat_Window_Backend* w = Plat_Window()) return w->menu(x, y, entries, count);
  std::string choice;
  if (!Plat_Script_Take("menu", &choice)) return 0;
  char* end = nullptr;
  long code = std::strtol(choice.c_str(), &end, 10);
  // The choice is a code only when strtol consumes all of it: "12" is a code, while "12 mm" and an
  // empty choice are compared with the entry texts.
  bool by_code = end != choice.c_str() && *end == '\0';
  const MENUE_ENTRY* e = Find_Entry(entries, count, choice, by_code, static_cast<int>(code));
  // An inactive entry is treated like a missing one: the event is used up and the answer is 0.
  if (!e || !e->active) {
    std::fprintf(stderr, "script: the menu has no active entry '%s'\n",
                 cp850::To_Utf8(choice).c_str());
    return 0;
  }
  return e->code;
}

int Get_UserSelected_SpecialCharacter() { return 0; }

// The pointer holds until the next Menue_Manager call rewrites the text.
const char* Plat_Last_Menu() { return last_menu.c_str(); }

namespace {
void (*call_allways)(void) = nullptr;
}  // namespace

void Define_Call_Allways_Function(void (*function)(void)) { call_allways = function; }

// Returns the stored function without calling it; null means none is set.
void (*Plat_Call_Allways_Function())(void) { return call_allways; }

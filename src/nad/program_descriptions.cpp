// Program descriptions, the own program and rule visibility; the sheet
// "Darstellungsoptionen".
//
// Every read of a description is checked and bounded: words and quoted
// texts are cut to their buffers, and a missing value leaves the default.
// Cancelling the display options also restores the found flag and the own
// description that the choices changed, so that the rule lookups stay as
// they were. The sheet opens no window while the message sink is switched
// off.
#include "nad/program_descriptions.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "hostx/param_ids.h"
#include "nad/block_io.h"
#include "nad/sheet_toolkit.h"
#include "platform/cp850.h"
#include "platform/host.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/winrt.h"

namespace {

std::vector<Nad_Program_Description> descriptions;
bool scanned = false;  // the own program looked up
bool listed = false;   // the descriptions read
int own_number = -1;
int own_index = -1;
int found = 0;
int group_mask = Nad_Default_Group_Mask;
int all_shown = 1;

// Remembered centre of the display options (0: the screen centre).
int options_x = 0;
int options_y = 0;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A quoted text after the keyword line, or the default.
std::string Quoted_After(const char* keyword, FILE* f, const char* fallback) {
  char text[JOV_QUOTED_SIZE];
  if (Find_Keyword_Line(keyword, f, nullptr) && Jov_Read_Quoted_String(f, text) > 0) return text;
  return fallback;
}

// Reads one description file; false when it describes nothing.
bool Read_Description(FILE* f, const char* directory, int number, Nad_Program_Description* d) {
  int nads = 0;
  if (!Find_Keyword_Line("#NADS", f, &nads) || nads == 0) return false;
  d->program_number = number;
  if (nads > 0) {
    d->group_mask = nads;
  } else {
    d->rules_flag = 1;
    for (int i = 0; i < 10; ++i) {
      char word[256];
      if (!Nad_Scan_Word(f, word, sizeof word)) break;
      d->rules[i] = word;
      d->has_rule[i] = true;
      if (std::strlen(word) > 1 || std::strcmp(word, "1") == 0) d->group_mask |= 1 << i;
    }
  }
  d->name = Upper(Quoted_After("#NAME", f, directory));
  d->group = Quoted_After("#SERVICE", f, "Bauteil");
  d->group = Quoted_After("#GROUP", f, d->group.c_str());
  return true;
}

void Read_Directory(const std::string& exec, const char* directory) {
  const std::string pattern = exec + "\\" + directory + "\\APP*.DEF";
  DOSFindData file;
  const int handle = DOSFindFirstFile(pattern.c_str(), &file);
  if (!handle) return;
  do {
    int number = 0;
    if (std::strlen(file.name) <= 3 || std::sscanf(file.name + 3, "%4d", &number) != 1 ||
        number <= 0)
      continue;
    const std::string path = exec + "\\" + directory + "\\" + file.name;
    FILE* f = Plat_Fopen(path.c_str(), "r");
    if (!f) continue;
    Nad_Program_Description d;
    if (Read_Description(f, directory, number, &d)) descriptions.push_back(std::move(d));
    std::fclose(f);
  } while (DOSFindNext(handle, &file));
  DOSFindClose(handle);
}

// Finds the program number among the descriptions and sets the own state.
void Look_Up(int number) {
  for (std::size_t i = 0; number != 0 && i < descriptions.size(); ++i) {
    if (descriptions[i].program_number != number) continue;
    found = 1;
    own_index = static_cast<int>(i);
    own_number = number;
    group_mask = descriptions[i].group_mask;
    all_shown = 0;
    return;
  }
  found = 0;
  own_number = 0;
  group_mask = Nad_Default_Group_Mask;
  all_shown = 1;
}

const Nad_Program_Description* Own() {
  if (!found || own_index < 0 || own_index >= static_cast<int>(descriptions.size())) return nullptr;
  return &descriptions[static_cast<std::size_t>(own_index)];
}

// Reads the descriptions of every program folder under EXEC, once.
void Read_Descriptions() {
  if (listed) return;
  const char* exec = JOVGetEnv("EXEC");
  if (!exec) return;
  listed = true;
  const std::string root = exec;
  DOSFindData entry;
  const int handle = DOSFindFirstDirectory((root + "\\*").c_str(), &entry);
  if (!handle) return;
  do {
    if (std::strcmp(entry.name, ".") == 0 || std::strcmp(entry.name, "..") == 0) continue;
    Read_Directory(root, entry.name);
  } while (DOSFindNext(handle, &entry));
  DOSFindClose(handle);
}

}  // namespace

void Nad_Scan_Program_Descriptions() {
  if (scanned) return;
  if (!JOVGetEnv("EXEC")) return;
  scanned = true;
  // Without a program number no description is the own one: the folders
  // are read only when the descriptions are shown.
  const int number = CurOb_Application_Number();
  if (number != 0) Read_Descriptions();
  Look_Up(number);
}

int Nad_Get_Own_Program_Number() {
  if (own_number >= 0) return own_number;
  Look_Up(CurOb_Application_Number());
  return own_number;
}

int Nad_Rule_Visible(int index, int position) {
  const Nad_Program_Description* d = Own();
  if (!d || index < 0 || index > 9 || !d->has_rule[index]) return 1;
  const std::string& rule = d->rules[index];
  return position >= 0 && static_cast<std::size_t>(position) < rule.size() &&
                 rule[static_cast<std::size_t>(position)] != '0'
             ? 1
             : 0;
}

int Nad_Own_Rules_Flag() {
  const Nad_Program_Description* d = Own();
  return d ? d->rules_flag : 1;
}

int Nad_Get_Group_Mask() {
  return group_mask;
}
int Nad_All_Rules_Shown() {
  return all_shown;
}
int Nad_Get_Description_Count() {
  if (scanned) Read_Descriptions();
  return static_cast<int>(descriptions.size());
}

const Nad_Program_Description* Nad_Get_Description(int index) {
  if (index < 0 || index >= Nad_Get_Description_Count()) return nullptr;
  return &descriptions[static_cast<std::size_t>(index)];
}

void Nad_Reset_Program_Descriptions() {
  descriptions.clear();
  scanned = false;
  listed = false;
  own_number = -1;
  own_index = -1;
  found = 0;
  group_mask = Nad_Default_Group_Mask;
  all_shown = 1;
}

void Nad_Edit_Display_Options() {
  constexpr int kOk = 2;
  constexpr int kCancel = 3;
  if (!Nad_Windows_Allowed()) return;  // a run without windows keeps the lookup
  const int saved_found = found;
  const int saved_index = own_index;
  if (scanned) Read_Descriptions();
  if (descriptions.empty()) found = 0;
  if (options_x == 0 && options_y == 0) {
    options_x = NPIXEL_X / 2;
    options_y = NPIXEL_Y / 2;
  }
  const int width = 320;
  const int height = 120 + 20 * Nad_Get_Description_Count();
  int x1 = options_x - width / 2, y1 = options_y - height / 2;
  int x2 = x1 + width - 1, y2 = y1 + height - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Darstellungsoptionen", 40, 1);
  const Nad_Sheet_Toolkit* tk = Nad_Get_Sheet_Toolkit();
  int area = -1;
  int choice = 0;
  if (tk) {
    area = tk->create_area(8, 48, width - 8, height - 8, 1, 0);
    const int grey = Nearest_RGB_Color(150, 150, 150);
    int y = 10;
    tk->add_radio_button(area, 10, y, "alle Regeln darstellen", 0x1000, BLACK_CI, 0, &found);
    tk->add_radio_button(area, 10, y += 20, "Darstellung optimieren für"_cp, 0x1000, BLACK_CI, 1,
                         &found);
    for (int i = 0; i < Nad_Get_Description_Count(); ++i) {
      const Nad_Program_Description& d = descriptions[static_cast<std::size_t>(i)];
      tk->add_radio_button(area, 30, y += 20, d.name.c_str(), 0x1000, BLACK_CI, i, &own_index);
      const std::string group = "(" + d.group + ")";
      tk->add_text(area, 200, y, group.c_str(), 0x1000, grey, 0);
    }
    tk->add_image_button(area, 10, y += 30, 80, 24, "NAD\\Buttons.bmp", 0,
                         Nearest_RGB_Color(255, 251, 240), "abbrechen", kCancel, &choice);
    tk->add_image_button(area, 100, y, 80, 24, "NAD\\Buttons.bmp", 0,
                         Nearest_RGB_Color(255, 251, 240), "ok", kOk, &choice);
    tk->update_area(area);
  } else {
    Add_Text_to_PS(10, 50, "alle Regeln darstellen");
    Add_Single_Button_to_PS(10, height - 40, 90, height - 16, "abbrechen", kCancel);
    Add_Single_Button_to_PS(100, height - 40, 180, height - 16, "ok", kOk);
  }
  Activate_Prop_Sheet();
  int result = kCancel;
  for (int round = 0; round < 10000; ++round) {
    const int event = Edit_Prop_Sheet();
    if (event == 1 && tk && tk->handle_event(area) && choice != 0) {
      result = choice;
      break;
    }
    if (event == kOk || event == kCancel || event == PS_ESCAPE_CODE) {
      result = event == kOk ? kOk : kCancel;
      break;
    }
    if (event != 1) break;  // an unknown answer cancels
  }
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  options_x += dx;
  options_y += dy;
  if (tk && area >= 0) tk->delete_area(area);
  Undefine_Prop_Sheet();
  if (result != kOk) {
    found = saved_found;
    own_index = saved_index;
    return;
  }
  const Nad_Program_Description* d = Own();
  if (d) {
    group_mask = d->group_mask;
    own_number = d->program_number;
  } else {
    found = 0;
    group_mask = Nad_Default_Group_Mask;
    own_number = 0;
  }
  all_shown = found == 0 ? 1 : 0;
}

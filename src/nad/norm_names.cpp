// Norm names, norm edition, program version text and program-use sums.
//
// The version text is guarded against a damaged version file: only a real
// line end is cut from the first line, and a '<' patch is applied only when the
// text has two characters to replace and two characters follow the '<'.
#include "nad/norm_names.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "nad/param_set.h"
#include "platform/cp850.h"
#include "platform/numio.h"
#include "platform/winrt.h"

namespace {

int Nad_Norm_Edition = 1;
int aux_setting = 0;
char norm_name_buffer[128];
char version_text[256];

// One norm: the long form is head plus, with the edition flag, " (edition)"
// or, for a name that closes a bracket, ", edition" before the ")".
struct Norm_Entry {
  const char* head;
  bool bracket;
  const char* edition;
  const char* short_head;
};

// Ids 2, 5, 6 and 7 (the DIN technical reports) take their edition from
// the norm edition; their entries hold the 8.08 generation's.
const Norm_Entry kNorms[33] = {
    /* 0 */ {"DIN 1045", false, "7.88", "DIN 1045"},
    /* 1 */ {"DIN 1045-1", false, "8.08", "DIN 1045-1"},
    /* 2 */ {"DIN-Fachbericht 102", false, "3.09", "DIN-FB 102"},
    /* 3 */ {"ÖNORM B 4700"_cp, false, "6.01", "ÖN B 4700"_cp},
    /* 4 */ {"DIN EN 1992-1-1 (EC 2, Hochbau", true, "1.11", "EC 2"},
    /* 5 */ {"DIN-Fachbericht 101", false, "3.09", "DIN-FB 101"},
    /* 6 */ {"DIN-Fachbericht 103", false, "3.09", "DIN-FB 103"},
    /* 7 */ {"DIN-Fachbericht 104", false, "3.09", "DIN-FB 104"},
    /* 8 */ {"DIN 1055-100", false, "3.01", "DIN 1055-100"},
    /* 9 */ {"DIN 1053-100", false, "9.07", "DIN 1053-100"},
    /* 10 */ {"DIN EN 1992-1-2 (EC 2, Brandfall", true, "12.10", "EC 2-1-2"},
    /* 11 */ {"DIN EN 1990 (EC 0", true, "12.10", "EC 0"},
    /* 12 */ {"DIN EN 1993-1-1 (EC 3, Hochbau", true, "12.10", "EC 3-1-1"},
    /* 13 */ {"DIN EN 1993-1-8 (EC 3, Anschlüsse"_cp, true, "12.10", "EC 3-1-8"},
    /* 14 */ {nullptr, false, nullptr, nullptr},
    /* 15 */ {nullptr, false, nullptr, nullptr},
    /* 16 */ {"DIN 18800", false, "11.08", "DIN 18800"},
    /* 17 */ {nullptr, false, nullptr, nullptr},
    /* 18 */ {nullptr, false, nullptr, nullptr},
    /* 19 */ {nullptr, false, nullptr, nullptr},
    /* 20 */ {nullptr, false, nullptr, nullptr},
    /* 21 */ {"DIN EN 1992-2 (EC 2, Betonbrücken"_cp, true, "12.10", "EC 2-2"},
    /* 22 */ {"DIN EN 1996-1-1 (EC 6", true, "2.13", "EC 6"},
    /* 23 */ {"DIN EN 1991 (EC 1", true, "12.10", "EC 1"},
    /* 24 */ {"DIN EN 1993-1-5 (EC 3, Plattenbeulen", true, "10.19", "EC 3-1-5"},
    /* 25 */ {"DIN 18800", false, "11.08", "DIN 18800"},
    /* 26 */ {"DIN EN 1993-1-9 (EC 3, Ermüdung"_cp, true, "12.10", "EC 3-1-9"},
    /* 27 */ {"DIN EN 1993-6 (EC 3, Kranbahnen", true, "12.10", "EC 3-6"},
    /* 28 */ {nullptr, false, nullptr, nullptr},
    /* 29 */ {"DIN EN 1999-1-1 (EC 9", true, "3.14", "EC 9-1-1"},
    /* 30 */ {nullptr, false, nullptr, nullptr},
    /* 31 */ {"DIN EN 1993-1-2 (EC 3, Brandfall", true, "12.10", "EC 3-1-2"},
    /* 32 */ {"DIN EN 1991-1-2 (EC 1, Brandfall", true, "12.10", "EC 1-1-2"},
};

}  // namespace

void Nad_Set_Norm_Edition(int edition) {
  Nad_Norm_Edition = edition;
}
int Nad_Get_Norm_Edition() {
  return Nad_Norm_Edition;
}
void Nad_Set_Aux_Setting(int value) {
  aux_setting = value;
}
int Nad_Get_Aux_Setting() {
  return aux_setting;
}

const char* Nad_Get_Norm_Name(int norm_id, int with_edition, int short_form) {
  norm_name_buffer[0] = '\0';
  if (norm_id < 0 || norm_id > 32 || !kNorms[norm_id].head) return norm_name_buffer;
  const Norm_Entry& e = kNorms[norm_id];
  const char* edition = e.edition;
  const bool report = norm_id == 2 || (norm_id >= 5 && norm_id <= 7);
  if (norm_id == 1 && Nad_Norm_Edition == 1) edition = "7.01";
  if (report && Nad_Norm_Edition == 1) edition = "3.03";

  std::string name = short_form ? e.short_head : e.head;
  if (short_form || !e.bracket) {
    if (with_edition) name += std::string(" (") + edition + ")";
    if (with_edition && !short_form && norm_id == 1 && Nad_Norm_Edition == 1)
      name += " mit Ber.2 (6.05)";
  } else {
    if (with_edition) name += std::string(", ") + edition;
    name += ")";
  }
  std::snprintf(norm_name_buffer, sizeof norm_name_buffer, "%s", name.c_str());
  return norm_name_buffer;
}

namespace {

// Titles of the concrete norms (ids 1, 4, 10, 21).
const char* Literature_Title(int norm_id) {
  switch (norm_id) {
    case 1:
      return "Tragwerke aus Beton, Stahlbeton und Spannbeton - Teil 1: Bemessung und Konstruktion";
    case 4:
      return "Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken - "
             "Teil 1-1: Allgemeine Bemessungsregeln und Regeln für den Hochbau"_cp;
    case 10:
      return "Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken - "
             "Teil 1-2: Allgemeine Regeln - Tragwerksbemessung für den Brandfall"_cp;
    case 21:
      return "Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken - "
             "Teil 2: Betonbrücken - Bemessungs- und Konstruktionsregeln"_cp;
    default:
      return nullptr;
  }
}

}  // namespace

const char* Nad_Get_Literature_Text(int norm_id) {
  static char literature[512];
  literature[0] = '\0';
  if (norm_id < 0 || norm_id > 32 || !kNorms[norm_id].head) return literature;
  const Norm_Entry& e = kNorms[norm_id];
  // The norm's number: its name up to the bracket of a Eurocode.
  std::string number = e.head;
  const bool eurocode = e.bracket;
  if (eurocode) number = number.substr(0, number.find(" ("));
  // The edition "m.yy" of the norm-name table as "yyyy-mm".
  std::string edition = Nad_Get_Norm_Name(norm_id, 1, 1);
  const std::size_t open = edition.rfind('(');
  int month = 0, year = 0;
  std::string text = number;
  if (open != std::string::npos &&
      std::sscanf(edition.c_str() + open + 1, "%d.%d", &month, &year) == 2) {
    char date[16];
    std::snprintf(date, sizeof date, ":%04d-%02d", year < 50 ? 2000 + year : 1900 + year, month);
    text += date;
  }
  if (const char* title = Literature_Title(norm_id)) text += std::string(", ") + title;
  text += ", Beuth Verlag, Berlin";
  if (eurocode && std::strcmp(Nad_Get_Active_Name(), "Deutschland") == 0)
    text += "; Nationaler Anhang " + number + "/NA";
  std::snprintf(literature, sizeof literature, "%s", text.c_str());
  return literature;
}

const char* Read_Program_Version_Text(const char* directory) {
  const char* exec = std::getenv("EXEC");
  if (!exec || !directory) return nullptr;
  const std::string path = std::string(exec) + "\\" + directory + "\\VERSION";
  // Read whole at once: a stream of the file would ask its size first.
  std::string bytes;
  const int read = Plat_Read_File(path.c_str(), &bytes);
  if (read == 0) return nullptr;
  version_text[0] = '\0';
  if (read < 0 || bytes.empty()) return version_text;
  // Its lines taken from the bytes as a stream over them gives them.
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  if (!Plat_Fgets_Bytes(version_text, sizeof version_text, &at, end)) return version_text;
  const bool whole_line = std::strchr(version_text, '\n') != nullptr;
  Plat_Strip_Line_End(version_text);
  char line[256];
  if (!whole_line) {  // skip the rest of an overlong first line
    while (Plat_Fgets_Bytes(line, sizeof line, &at, end) && !std::strchr(line, '\n')) {
    }
  }
  while (Plat_Fgets_Bytes(line, sizeof line, &at, end)) {
    Plat_Strip_Line_End(line);
    const std::size_t length = std::strlen(version_text);
    for (const char* p = std::strchr(line, '<'); p; p = std::strchr(p + 1, '<')) {
      if (length < 2 || p[1] == '\0' || p[2] == '\0') continue;
      version_text[length - 2] = p[1];
      version_text[length - 1] = p[2];
    }
  }
  return version_text;
}

int32_t Program_Uses_Number(int) {
  return 1;
}

namespace {
int32_t Sum_Of(std::initializer_list<int> numbers) {
  int32_t sum = 0;
  for (int n : numbers) sum += Program_Uses_Number(n);
  return sum;
}
}  // namespace

int32_t Nad_Uses_EC2() {
  return Sum_Of({41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99});
}
int32_t Nad_Uses_EC3() {
  return Sum_Of({211, 212, 213});
}
int32_t Nad_Uses_EC5() {
  return Sum_Of({221, 222, 224, 225});
}
int32_t Nad_Uses_EC6() {
  return 0;
}
int32_t Nad_Uses_Group_988() {
  return Sum_Of({988, 989, 998, 999});
}

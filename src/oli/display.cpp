// Display of tables, texts and files in the host's table window;
// comparison signs and the static formatter of report lines.
//
// A text shown through a temporary file is written as a text block of the
// output list, every line after one blank. Lines longer than a block line
// may hold are broken into pieces (199 bytes of a file line, 254 bytes of a
// text line), each on its own line, and the temporary file is removed once
// the table window has read it.
#include "oli/display.h"

#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "base/filenames.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/numio.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/text_format.h"
#include "platform/winrt.h"

namespace {

constexpr unsigned char kCode = 0xCE;
constexpr int kFilePiece = 200;  // the line read of a copied file
constexpr std::size_t kTextPiece = 254;


// Windows code page 1252 for a code point of code page 850. Signs without a
// counterpart: vertical box lines the broken bar, horizontal ones '-', other
// box pieces '+', blocks, shades and the rest '_'; the fixed blank a blank.
constexpr unsigned char To_1252(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp == 0x00A0) return ' ';
  if (cp > 0xA0 && cp <= 0xFF) return static_cast<unsigned char>(cp);
  if (cp == 0x0192) return 0x83;  // the florin sign
  if (cp == 0x2502 || cp == 0x2551) return 0xA6;
  if (cp == 0x2500 || cp == 0x2550) return '-';
  if (cp >= 0x2500 && cp <= 0x257F) return '+';
  return '_';
}

constexpr std::array<unsigned char, 256> Make_Table() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(128 + i)] = To_1252(cp850::kHighHalf[i]);
  return t;
}

constexpr std::array<unsigned char, 256> kTo1252 = Make_Table();

int window_description[11];
bool window_described = false;

// One block line: a blank, the piece and a line feed.
bool Put_Line(FILE* f, const char* piece, std::size_t length) {
  return std::fputc(' ', f) != EOF && std::fwrite(piece, 1, length, f) == length &&
         std::fputc('\n', f) != EOF;
}

// Writes the text block of a text into a fresh temporary file; its name
// goes to name (261 bytes). False when the file could not be written.
template <typename Lines>
bool Write_Text_Block(char* name, Lines lines) {
  if (!Make_Temp_Filename(name)) return false;
  FILE* f = Plat_Fopen(name, "w");
  if (!f) return false;
  bool ok = Oli_Put_Text_Block_Head(f, Oli_Lead::kNone) >= 0 && lines(f) &&
            Oli_Put_End_Of_Text(f) >= 0;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Plat_Remove(name);
  return ok;
}

}  // namespace

// Shows a temporary table file and removes it.
static int Show_And_Remove(const char* name, const char* title) {
  int shown = Show_Table_File(name, title);
  Plat_Remove(name);
  return shown;
}

const int* Oli_Table_Window_Description() {
  if (!window_described) {
    const int d[11] = {
        0x300, 20, 20, NPIXEL_X - 21, NPIXEL_Y - 21, (NPIXEL_X - 1) / 2, (NPIXEL_Y - 1) / 2, 1,
        0,     0,  0};
    std::memcpy(window_description, d, sizeof d);
    window_described = true;
  }
  return window_description;
}

int Show_Table_File(const char* file_name, const char* title) {
  FILE* f = file_name ? Plat_Fopen(file_name, "r") : nullptr;
  OLI_Table* table = f ? readOLITableFromFILE(f) : nullptr;
  if (f) std::fclose(f);
  if (!table) {
    PrintMessage("Fehler beim Anzeigen der Tabelle \"%s\"", file_name ? file_name : "");
    return 0;
  }
  OLITablePropSheet(title, 0, table, Oli_Table_Window_Description());
  deleteOLITable(table);
  return 1;
}

int Show_Text_File(const char* file_name, const char* title) {
  FILE* in = file_name ? Plat_Fopen(file_name, "r") : nullptr;
  char name[261];
  bool ok = in && Write_Text_Block(name, [in](FILE* out) {
              char piece[kFilePiece];
              while (Plat_Fgets(piece, sizeof piece, in)) {
                std::size_t n = std::strlen(piece);
                if (n > 0 && piece[n - 1] == '\n') --n;
                if (!Put_Line(out, piece, n)) return false;
              }
              return std::ferror(in) == 0;
            });
  if (in) std::fclose(in);
  if (!ok) {
    PrintMessage("Fehler beim Anzeigen der Datei %s", file_name ? file_name : "");
    return 0;
  }
  return Show_And_Remove(name, title);
}

int Show_Text(const char* text, const char* title) {
  char name[261];
  bool ok = Write_Text_Block(name, [text](FILE* out) {
    const char* p = text ? text : "";
    while (*p) {
      const char* end = std::strchr(p, '\n');
      std::size_t line = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
      std::size_t done = 0;
      do {
        std::size_t n = line - done < kTextPiece ? line - done : kTextPiece;
        if (!Put_Line(out, p + done, n)) return false;
        done += n;
      } while (done < line);
      p += line + (end ? 1 : 0);
    }
    return true;
  });
  if (!ok) {
    PrintMessage("Fehler beim Anzeigen des Textes \"%s\"", title ? title : "");
    return 0;
  }
  return Show_And_Remove(name, title);
}

int Ask_If_Key_Pressed(const char* question, int key) {
  int answer = -1;
  while (hitkey()) {
    if (getkey() != key) continue;
    Init_Message();
    Fill_Message(question ? question : "");
    answer = Answer_is_Yes(0);
  }
  return answer;
}

const char* Oli_Sign_Less(float a, float b) {
  if (a < b) return "<";
  return a == b ? kOliSignLessEq : ">";
}

const char* Oli_Sign_Greater(float a, float b) {
  if (a > b) return ">";
  return a == b ? kOliSignGreaterEq : "<";
}

const char* Oli_Format_Static(const char* fmt, ...) {
  static char buffer[100];
  va_list args;
  va_start(args, fmt);
  int n = fmt ? Plat_Vsnprintf(buffer, sizeof buffer, fmt, args) : -1;
  va_end(args);
  if (n < 0) buffer[0] = '\0';
  return buffer;
}

unsigned char Oli_Cp850_To_Cp1252(unsigned char c) {
  return kTo1252[c];
}

char* Oli_Plain_Text(char* text, int strip, int translate) {
  if (!text) return nullptr;
  if (strip) {
    char* out = text;
    const char* p = text;
    while (*p) {
      if (static_cast<unsigned char>(*p) != kCode) {
        *out++ = *p++;
      } else if (p[1] == '{') {
        p += 2;
        while (*p && *p != '}' && *p != '\n') ++p;
        if (*p == '}') ++p;
      } else {
        p += p[1] ? 2 : 1;
      }
    }
    *out = '\0';
  }
  if (translate)
    for (char* p = text; *p; ++p) *p = static_cast<char>(kTo1252[static_cast<unsigned char>(*p)]);
  return text;
}

// Run-time conversions between code page 850 and UTF-8, used only where a
// person reads text on a terminal or types it, or an editor wrote it. UTF-8
// to code page 850 gives an editor's typographic signs (dashes, quotes, the
// ellipsis, the wide and narrow blanks) as their nearest sign; any other
// character without a form becomes '?'.
#include "platform/cp850.h"

namespace cp850 {

namespace {
void Append_Utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The nearest code-page-850 text of a typographic sign an editor puts in;
// null for others.
const char* Nearest_Sign(char32_t cp) {
  switch (cp) {
    case 0x00A0: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006:
    case 0x2007: case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x205F:
      return " ";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
    case 0x2212:
      return "-";
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
      return "'";
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
      return "\"";
    case 0x2039:
      return "<";
    case 0x203A:
      return ">";
    case 0x2026:
      return "...";
    default:
      return nullptr;
  }
}

}  // namespace

std::string To_Utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    Append_Utf8(out, c < 0x80 ? char32_t(c) : kHighHalf[c - 0x80]);
  }
  return out;
}

std::string From_Utf8(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = 0;
    if (!Decode_Utf8(s.data(), s.size(), &i, &cp)) {
      out += '?';
      continue;
    }
    const int b = Byte_Of(cp);
    if (b >= 0) {
      out += static_cast<char>(b);
      continue;
    }
    const char* const sign = Nearest_Sign(cp);
    out += sign ? sign : "?";
  }
  return out;
}

bool Has_Form(char32_t cp) {
  return Byte_Of(cp) >= 0 || Nearest_Sign(cp) != nullptr;
}

std::string Unfit_Characters(std::string_view s) {
  std::string unfit;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    char32_t cp = 0;
    const bool whole = Decode_Utf8(s.data(), s.size(), &i, &cp);
    if (whole && Has_Form(cp)) continue;
    // A broken sequence is shown as the replacement character.
    const std::string character =
        whole ? std::string(s.substr(start, i - start)) : std::string("\xEF\xBF\xBD");
    if (unfit.find(character) == std::string::npos) unfit += character;
  }
  return unfit;
}

std::string Not_Taken_Text(std::string_view unfit) {
  if (unfit.empty()) return {};
  std::size_t count = 0;
  for (const char c : unfit) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const bool one = count == 1;
  return "\u201E" + std::string(unfit) + "\u201C " + (one ? "kann" : "können") +
         " in der Datei nicht gespeichert werden und " + (one ? "wird" : "werden") +
         " nicht übernommen.";
}

}  // namespace cp850

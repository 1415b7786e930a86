// Code page 850 texts.
//
// Every text the program holds is code-page-850 bytes (the files and report
// fonts expect them). Sources write the texts readably in UTF-8 and turn them
// into exact bytes at compile time with the literal operator _cp:
//
//     Oli_Write_Line(out, "╬bLastkollektiv╬0"_cp);
//
// The literal yields a `const char*` to static storage. A character that has
// no code-page-850 form does not compile. At the terminal boundary (messages
// on stderr, the text rendering of a report) Cp850_To_Utf8 turns bytes back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cp850 {

// Unicode code points of the bytes 0x80 .. 0xFF.
inline constexpr char32_t kHighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Code-page-850 byte of a code point; -1 when it has none.
constexpr int Byte_Of(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i)
    if (kHighHalf[i] == cp) return 0x80 + i;
  return -1;
}

// A string literal carried as a template argument.
template <std::size_t N>
struct Source {
  char text[N];
  consteval Source(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Bytes {
  char data[N] = {};
  std::size_t size = 0;
};

// Decodes one UTF-8 sequence of s[0..n) at *i into *cp and moves *i past
// it; false for a broken sequence (*i is then moved past its first byte).
constexpr bool Decode_Utf8(const char* s, std::size_t n, std::size_t* i, char32_t* cp) {
  unsigned char c = static_cast<unsigned char>(s[*i]);
  int extra = 0;
  if (c < 0x80) {
    *cp = c;
  } else if ((c & 0xE0) == 0xC0) {
    *cp = c & 0x1F;
    extra = 1;
  } else if ((c & 0xF0) == 0xE0) {
    *cp = c & 0x0F;
    extra = 2;
  } else if ((c & 0xF8) == 0xF0) {
    *cp = c & 0x07;
    extra = 3;
  } else {
    ++*i;
    return false;
  }
  ++*i;
  for (int k = 0; k < extra; ++k, ++*i) {
    if (*i >= n || (static_cast<unsigned char>(s[*i]) & 0xC0) != 0x80) return false;
    *cp = (*cp << 6) | (static_cast<unsigned char>(s[*i]) & 0x3F);
  }
  return true;
}

// Decodes the UTF-8 literal and encodes each code point as one byte, the
// byte byte_of gives it (Byte_Of, or a font's map that falls back on it).
// Throwing inside a consteval function makes the literal ill-formed.
template <std::size_t N, typename Map>
consteval Bytes<N> Encode_With(const char (&s)[N], Map byte_of) {
  Bytes<N> out{};
  std::size_t i = 0;
  while (i + 1 < N) {
    char32_t cp = 0;
    if (!Decode_Utf8(s, N - 1, &i, &cp)) throw "invalid UTF-8 in a _cp literal";
    int b = byte_of(cp);
    if (b < 0) throw "character without a code-page-850 form in a _cp literal";
    out.data[out.size++] = static_cast<char>(b);
  }
  out.data[out.size] = '\0';
  return out;
}

template <std::size_t N>
consteval Bytes<N> Encode(const char (&s)[N]) {
  return Encode_With(s, Byte_Of);
}

template <Source S>
inline constexpr Bytes<sizeof(S.text)> kStorage = Encode(S.text);

// Code-page-850 bytes -> UTF-8 (for the terminal and text renderings).
std::string To_Utf8(std::string_view bytes);

// UTF-8 -> code-page-850 bytes at run time: every character of the code page
// keeps its byte; one without a form becomes its nearest sign (a typographic
// dash a '-'), else '?', as does a broken UTF-8 sequence.
std::string From_Utf8(std::string_view utf8);
// Whether From_Utf8 gives the character a form: its byte or its nearest
// sign, not the '?' of a character without either.
bool Has_Form(char32_t cp);
// The characters of a UTF-8 text that have no form (From_Utf8 would store
// them as '?'; a broken sequence counts as one), each once in the order
// met, as UTF-8; empty when every character has one.
std::string Unfit_Characters(std::string_view utf8);
// The words in which a text field refuses such characters, for the window
// and the script alike (UTF-8): "„€“ kann in der Datei nicht gespeichert
// werden und wird nicht übernommen."; empty for none.
std::string Not_Taken_Text(std::string_view unfit_utf8);

}  // namespace cp850

// "Lastkollektiv ╬b"_cp -> const char* to the code-page-850 bytes.
template <cp850::Source S>
consteval const char* operator""_cp() {
  return cp850::kStorage<S>.data;
}

// The same bytes as a string_view (length known at compile time).
template <cp850::Source S>
consteval std::string_view operator""_cpv() {
  return std::string_view(cp850::kStorage<S>.data, cp850::kStorage<S>.size);
}

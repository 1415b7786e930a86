// Number formatting with three-digit exponents and CRLF-tolerant line reading.
#include "platform/numio.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

locale_t C_Locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Formats with the C locale in force for this thread.
int Format_C(char* buffer, std::size_t size, const char* format, double value) {
  locale_t old = uselocale(C_Locale());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::snprintf(buffer, size, format, value);
#pragma GCC diagnostic pop
  uselocale(old);
  return n;
}

}  // namespace

int Plat_Widen_Exponents(char* text, std::size_t size) {
  std::string out;
  std::size_t len = std::strlen(text);
  out.reserve(len + 8);
  for (std::size_t i = 0; i < len; ++i) {
    out += text[i];
    // A mantissa digit or point, then e/E, a sign and exactly two digits.
    bool exponent = (text[i] == 'e' || text[i] == 'E') && i > 0 &&
                    (Is_Digit(text[i - 1]) || text[i - 1] == '.') && i + 3 < len &&
                    (text[i + 1] == '+' || text[i + 1] == '-') && Is_Digit(text[i + 2]) &&
                    Is_Digit(text[i + 3]) && (i + 4 >= len || !Is_Digit(text[i + 4]));
    if (exponent) {
      out += text[i + 1];
      out += '0';
      out += text[i + 2];
      out += text[i + 3];
      i += 3;
    }
  }
  if (out.size() + 1 > size) return -1;
  std::memcpy(text, out.c_str(), out.size() + 1);
  return static_cast<int>(out.size());
}

int Plat_Format_Double(char* buffer, std::size_t size, const char* format, double value) {
  char local[512];
  int n = Format_C(local, sizeof local, format, value);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof local) return -1;
  int m = Plat_Widen_Exponents(local, sizeof local);
  if (m < 0 || static_cast<std::size_t>(m) >= size) return -1;
  std::memcpy(buffer, local, static_cast<std::size_t>(m) + 1);
  return m;
}

int Plat_Fprintf_Double(FILE* stream, const char* format, double value) {
  if (!stream) return 0;
  char text[512];
  int n = Plat_Format_Double(text, sizeof text, format, value);
  if (n < 0) return -1;
  if (std::fputs(text, stream) < 0) return -1;
  return n;
}

double Plat_Strtod(const char* text, char** end) { return strtod_l(text, end, C_Locale()); }

double Plat_Strtod_Field(const char* text, char** end) {
  const double v = Plat_Strtod(text, end);
  if (std::isfinite(v)) return v;
  *end = const_cast<char*>(text);
  return 0.0;
}

std::size_t Plat_Strip_Line_End(char* line) {
  std::size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
  return n;
}

char* Plat_Fgets(char* buffer, int size, FILE* stream) {
  if (!std::fgets(buffer, size, stream)) return nullptr;
  std::size_t n = std::strlen(buffer);
  if (n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n') {
    buffer[n - 2] = '\n';
    buffer[n - 1] = '\0';
  }
  return buffer;
}

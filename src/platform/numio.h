// Numbers and lines in the stored text files.
//
// The stored files write exponents with at least three digits, as the
// program always has ("1.500000e+000"); the C library writes two. The
// helpers below write numbers that way and read either form. Readers take
// CRLF line ends as well as LF; writers write LF. Numbers are formatted and
// read in the C locale whatever the process locale is.
#pragma once

#include <cstddef>
#include <cstdio>

// Widens every two-digit exponent in a text of formatted numbers to three
// digits, in place ("1.5e+00" -> "1.5e+000"). The text holds at most size
// bytes with its terminator; returns the new length, or -1 when it would not
// fit (the text is then unchanged).
int Plat_Widen_Exponents(char* text, std::size_t size);

// snprintf of one double with a single floating conversion (%e, %g, ...),
// exponents widened to three digits. Returns the length written as snprintf
// does, or -1 when it does not fit.
int Plat_Format_Double(char* buffer, std::size_t size, const char* format, double value);

// fprintf of one double in the stored-file form; a null stream writes
// nothing and returns 0. Returns the number of bytes written or a negative
// value on a write error.
int Plat_Fprintf_Double(FILE* stream, const char* format, double value);

// strtod in the C locale; accepts any number of exponent digits. A plain
// decimal number of at most 19 significant digits whose value is an integer
// below 2^53 times a power of ten up to 22 is converted directly (one
// division or multiplication by an exact power of ten rounds correctly);
// everything else goes to strtod_l. Result, end pointer and errno are
// strtod's in every case.
double Plat_Strtod(const char* text, char** end);
// The direct conversion alone, over the bytes [text, limit): true with the
// value and the end of the number when it applies, false when strtod must
// decide (the number may go on at limit, is hexadecimal, inf or nan, has
// blanks in front, too many digits or too large an exponent).
bool Plat_Strtod_Exact(const char* text, const char* limit, double* value, const char** end);
// A value typed into a number field: a decimal number only, [sign] digits
// [. digits] [e [sign] digits], after blanks. Its end is where that form
// ends ("0x10" ends behind the "0"); a value that is not finite (1e999),
// "nan", "inf" or no digit at all is no number (end = text, result 0).
double Plat_Strtod_Field(const char* text, char** end);

// A stream read by one thread only (the data-file readers): the bytes it
// holds read ahead, without its lock. Plat_Buffered sets *begin to the next
// byte and returns how many follow in the stream's buffer (0 when the buffer
// is empty or the C library does not show it); Plat_Consume takes n of them.
// (glibc shows the read buffer in the FILE record; getc_unlocked itself
// reads and advances these pointers.)
inline std::size_t Plat_Buffered(FILE* stream, const char** begin) {
#if defined(__GLIBC__)
  *begin = stream->_IO_read_ptr;
  return stream->_IO_read_ptr < stream->_IO_read_end
             ? static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr)
             : 0;
#else
  (void)stream;
  *begin = nullptr;
  return 0;
#endif
}
inline void Plat_Consume(FILE* stream, std::size_t n) {
#if defined(__GLIBC__)
  stream->_IO_read_ptr += n;
#else
  while (n-- > 0) getc_unlocked(stream);
#endif
}
// Puts back the byte c that the last getc_unlocked read from the stream:
// ungetc without the lock where the byte still stands in the buffer (what
// ungetc itself does then, under the lock).
inline void Plat_Unget_Byte(FILE* stream, int c) {
  if (c == EOF) return;
#if defined(__GLIBC__)
  if (stream->_IO_read_ptr > stream->_IO_read_base &&
      static_cast<unsigned char>(stream->_IO_read_ptr[-1]) == static_cast<unsigned char>(c)) {
    --stream->_IO_read_ptr;
    stream->_flags &= ~_IO_EOF_SEEN;
    return;
  }
#endif
  std::ungetc(c, stream);
}
// The next byte, left in the stream; EOF at the end.
inline int Plat_Peek_Byte(FILE* stream) {
  const char* next;
  if (Plat_Buffered(stream, &next) > 0) return static_cast<unsigned char>(*next);
  const int c = getc_unlocked(stream);
  Plat_Unget_Byte(stream, c);
  return c;
}

// Removes a trailing LF, CRLF or CR from a line in place; returns its new length.
std::size_t Plat_Strip_Line_End(char* line);

// fgets that hands back a CRLF line end as LF (the caller sees what an LF
// file gives). Returns the buffer or null as fgets does.
char* Plat_Fgets(char* buffer, int size, FILE* stream);
// Plat_Fgets over the bytes [*at, end) without a stream: what it gives from
// a stream over them (fmemopen), with *at moved past what it took.
char* Plat_Fgets_Bytes(char* buffer, int size, const char** at, const char* end);

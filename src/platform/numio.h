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

// strtod in the C locale; accepts any number of exponent digits.
double Plat_Strtod(const char* text, char** end);
// The same for a value typed into a number field: a value that is not
// finite ("nan", "inf", 1e999) is no number (end = text, result 0).
double Plat_Strtod_Field(const char* text, char** end);

// Removes a trailing LF, CRLF or CR from a line in place; returns its new length.
std::size_t Plat_Strip_Line_End(char* line);

// fgets that hands back a CRLF line end as LF (the caller sees what an LF
// file gives). Returns the buffer or null as fgets does.
char* Plat_Fgets(char* buffer, int size, FILE* stream);

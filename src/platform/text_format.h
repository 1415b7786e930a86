// printf-style formatting for the report writers, in the C locale.
//
// The report writes tens of thousands of numbers and short records; the C
// library's printf spends most of its time on the general machinery around a
// conversion. Plat_Vsnprintf does the conversions the writers use itself and
// gives the same bytes as vsnprintf:
//
//   %d %i %u %x %X %c %s %% with the flags - + blank 0, a width, a precision
//   (digits or *) and the lengths l, ll, z; %f %e %g of finite values with the
//   same flags, width and precision.
//
// Fixed decimals come from the value scaled to an integer (the exact product
// decides next to a tie), from 2^52 on from std::to_chars (correctly
// rounded, ties to even, as glibc); %e and %g from std::to_chars. Anything else (the flag #,
// the lengths h hh L j t, %o %p %a %n %E %G %F, nan and inf, a null %s) goes
// to vsnprintf whole, so an unusual format is written exactly as before.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// vsnprintf's contract: at most size bytes with the terminator, the length
// the whole text needs as result (negative on a format error). The bytes
// behind the terminator, inside size, may be overwritten.
int Plat_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args);
int Plat_Snprintf(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// vfprintf's contract through Plat_Vsnprintf and one fwrite: the bytes
// written, negative on a failed write. A null stream writes nothing (0).
int Plat_Vfprintf(FILE* stream, const char* format, va_list args);

// |value| * 10^decimals rounded to an integer as "%.*f" rounds the exact
// value (to nearest, an exact tie to even); false from 2^52 on, for nan and
// for more than 15 decimals.
bool Plat_Scaled_Integer(double value, int decimals, std::uint64_t* n);
// The digits of n with `decimals` (up to 15) of them behind a point (at
// least one before it), written so that they end at end; returns the first.
// The 16 bytes behind end are room it may overwrite.
char* Plat_Fixed_Digits_Backward(std::uint64_t n, int decimals, char* end);
// "%.*f" of a value into text (room for 64 bytes) through the two above;
// false (text untouched) where Plat_Scaled_Integer is. The length goes to
// *length.
bool Plat_Fixed_Text_Fast(double value, int decimals, char* text, int* length);

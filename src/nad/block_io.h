// Small reading helpers shared by the block readers of the set file, and the
// verbose flag that makes the set code print its progress on standard output.
//
// Every helper reads one whitespace-separated item with fscanf and answers
// false when it cannot; a word is read bounded, never into an open buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

void Nad_Set_Verbose(int on);
int Nad_Get_Verbose();
// printf on standard output while the verbose flag is set.
void Nad_Verbose_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool Nad_Scan_Int(FILE* stream, int32_t* value);
bool Nad_Scan_Real(FILE* stream, double* value);
bool Nad_Scan_Reals(FILE* stream, double* values, int count);
// Reads one word into a buffer of the given size (at most size - 1 bytes;
// the rest of a longer word is skipped).
bool Nad_Scan_Word(FILE* stream, char* buffer, int size);
bool Nad_Skip_Word(FILE* stream);
bool Nad_Skip_Real(FILE* stream);

// Whether two reals, or two arrays of reals of any rank, differ by more than
// the tolerance of the set comparisons (0.0001) anywhere.
inline constexpr double Nad_Compare_Tolerance = 0.0001;
inline bool Nad_Reals_Differ(double x, double y) {
  return x - y > Nad_Compare_Tolerance || y - x > Nad_Compare_Tolerance;
}
template <typename T, std::size_t N>
bool Nad_Reals_Differ(const T (&x)[N], const T (&y)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (Nad_Reals_Differ(x[i], y[i])) return true;
  return false;
}

// Reads a text between the bytes 0xAE and 0xAF after white space, whole,
// keeping at most size - 1 bytes; returns the kept length, -1 when the next
// byte is not 0xAE.
int Nad_Read_Quoted(FILE* stream, char* buffer, int size);

// Reads one line of at most size - 1 bytes (the rest of a longer line is
// skipped) without its line end (LF, CRLF). False at the end of the stream.
bool Nad_Read_Line(FILE* stream, char* buffer, int size);

// The host path variable + tail (the tail begins with a backslash); false
// when the variable is unset.
bool Nad_Host_Path(const char* variable, const std::string& tail, std::string* path);
// Opens such a path; null when the variable is unset or the file cannot be opened.
FILE* Nad_Open_Host_File(const char* variable, const std::string& tail, const char* mode);

// Copies a text into a fixed field, cut to size - 1 bytes and terminated.
void Nad_Copy_Bounded(char* field, int size, const char* text);

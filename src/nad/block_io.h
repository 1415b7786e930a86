// Small reading helpers shared by the block readers of the set file, and the
// verbose flag that makes the set code print its progress on standard output.
//
// Every helper reads one whitespace-separated item (as fscanf does) and
// answers false when it cannot; a word is read bounded, never into an open
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

void Nad_Set_Verbose(int on);
int Nad_Get_Verbose();
// printf on standard output while the verbose flag is set.
void Nad_Verbose_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// fprintf for the block writers, with %d, %f, %lf and %.<n>f only: a real
// is written with the decimals of its format where that text reads back as
// the same value, else with the fewest significant digits that do (so that
// a set file survives being read and written again unchanged).
void Nad_Block_Printf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text Nad_Block_Printf gives a real with the given decimals, into a
// buffer of at least 32 bytes.
void Nad_Format_Real(char* text, int size, double value, int decimals);

// Reading a block of a set file. Between Nad_Begin_Block and Nad_End_Block
// every value is one whitespace-separated word taken whole: a word that is
// not wholly a number ends the block (fscanf alone takes "1.302" as the
// integer 1 and then ".302" as the next value). The first value that cannot
// be read, and every value a block reader replaces, become notes naming the
// block and the value's place in it (its number, counted from 1, and the
// field), so that the loader can say what of the file was not taken.
struct Nad_Read_Note {
  std::string block;  // "#EC2"
  int value_number;   // place of the value in the block, 0 when not counted
  std::string field;  // the field's name or number, may be empty
  std::string text;   // what the file holds there ("" at the end of the file)
  std::string what;   // what happened to it
};
void Nad_Begin_Block(const char* keyword);
// The notes of the blocks read since the last call, which clears them.
std::vector<Nad_Read_Note> Nad_Take_Read_Notes();
void Nad_End_Block();
// A note on a value of the current block that the reader replaced or does
// not use as the file gives it (what: the rest of the sentence).
void Nad_Note_Block_Value(const char* field, double read, const std::string& what);
// A note of the loader (outside a block).
void Nad_Add_Read_Note(const Nad_Read_Note& note);
// A real as short as it reads back (for the text of a note).
std::string Nad_Real_Word(double value);
// The number of the value read last in the current block, and whether a
// value of it could not be read.
int Nad_Block_Value_Number();
bool Nad_Block_Failed();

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
// byte is not 0xAE. A text without its 0xAF ends with its line, so that a
// damaged name never takes the lines of the blocks below it.
int Nad_Read_Quoted(FILE* stream, char* buffer, int size);

// sscanf(text, "%d", value) == 1, without the scanner: blanks, a sign and
// decimal digits; false when no digit follows.
bool Nad_Parse_Int(const char* text, int* value);

// Reads one line of at most size - 1 bytes (the rest of a longer line is
// skipped) without its line end (LF, CRLF). False at the end of the stream.
bool Nad_Read_Line(FILE* stream, char* buffer, int size);

// Appends what is left of a stream to bytes, up to its end or a read error
// (told by ferror).
void Nad_Read_Rest(FILE* stream, std::string* bytes);

// The host path variable + tail (the tail begins with a backslash); false
// when the variable is unset.
bool Nad_Host_Path(const char* variable, const std::string& tail, std::string* path);
// Opens such a path; null when the variable is unset or the file cannot be opened.
FILE* Nad_Open_Host_File(const char* variable, const std::string& tail, const char* mode);
// The same for reading a whole file, in two steps: it is read once into
// bytes, and a stream reads it there only where its text is parsed, so that
// searching it again costs no reading of the file, and a file known by its
// bytes needs no stream at all.
struct Nad_Whole_File {
  std::string path;
  std::string bytes;  // empty when the file is empty or did not read whole
};
// False when the variable is unset or the file cannot be opened. An
// optional file (a user's own set) is looked up as written, in lower and in
// upper case only, so that its absence lists no folder.
bool Nad_Read_Host_File_Whole(const char* variable, const std::string& tail, Nad_Whole_File* file,
                              bool optional = false);
// A stream over the bytes (which must outlive it); an empty file (fmemopen
// takes no empty buffer) or one that did not read whole is read from the
// disk as it stands. Null when it cannot be opened.
FILE* Nad_Open_Whole_File_Stream(Nad_Whole_File* file);

// Copies a text into a fixed field, cut to size - 1 bytes and terminated.
void Nad_Copy_Bounded(char* field, int size, const char* text);

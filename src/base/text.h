// Text and stream services: keyword lines, quoted texts, line reading,
// trimming and padding, pixel widths, the German letters between code pages
// and as HTML entities, file-name checks, and rows of numbers from text
// files. Texts are code-page-850 bytes.
//
// Functions that return a text give a static buffer of 512 bytes that
// belongs to that function alone; its next call overwrites it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Rewinds the stream and reads lines until one begins with the keyword; with
// a value pointer a "%d" right behind the keyword is stored when it reads.
// 1 when the line was found, 0 at the end of the file.
int Find_Keyword_Line(const char* keyword, FILE* stream, int* value);
// Reads a text between the bytes 0xAE and 0xAF after blanks, tabs and line
// ends into buffer (at least 256 bytes); returns its length (at most 255,
// the rest then stays in the stream), -1 when the next byte is not 0xAE.
int Read_Quoted_Text(FILE* stream, char* buffer);
// Skips blanks, tabs and line ends; returns the next byte or EOF.
int Skip_Blanks_Getc(FILE* stream);
// fgets without the line end; null for a null buffer or stream, size < 1 or nothing read.
char* Read_Line_Trimmed_Newline(char* buffer, int size, FILE* stream);
// Copy without trailing blanks; returns the first non-blank character.
char* Trim_Copy(const char* text);
// Copy of at most width characters (width at most 511) filled with blanks to width.
char* Pad_Copy(const char* text, int width);
int Length_Without_Trailing_Blanks(const char* text);
// The words of a text in lines of at most width bytes (a longer word stands
// alone on its line), as a sentence is set in a box.
std::vector<std::string> Words_In_Lines(const std::string& text, std::size_t width);
// Width in pixels in the current font / in the given font.
int Get_Text_Pixel_Width(const char* text);
int Get_Text_Pixel_Width_Font(const char* text, int font);
// In place; return the length.
int Blanks_To_Question_Marks(char* text);
int Question_Marks_To_Blanks(char* text);
// The letters Ä ä Ö ö Ü ü ß between Windows code page 1252 and code page 850.
char* Ansi_To_Dos(const char* text);
char* Dos_To_Ansi(const char* text);
// The seven letters written as HTML character entities.
char* Dos_To_Html(const char* text);
// Every apostrophe replaced by the byte 0xB4.
char* Quote_To_Acute(const char* text);
int Sign_Of(double x);
// 1 when the name may be used as a file name; with show nonzero a refused
// name is reported in a message box.
int Check_File_Name(const char* name, int show);

// Rows of numbers. One line (at most 199 characters) with up to count
// numbers separated by white space, missing ones 0: returns 1, or 0 with
// the array zeroed at the end of the stream.
int Read_Double_Line(FILE* stream, double* array, int count);
int Read_Int_Line(FILE* stream, int* array, int count);
// Up to count numbers across lines, the rest zeroed; returns the number read.
int Read_Doubles(FILE* stream, double* array, int count);
int Read_Ints(FILE* stream, int* array, int count);

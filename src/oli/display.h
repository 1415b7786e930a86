// Small services around the output list: showing an output-list table file,
// a text file or a text in the host's table window, asking whether the user
// pressed an abort key during a long computation, and comparison signs and
// formatted texts for report lines.
#pragma once

#include <cstdio>

// The placement of the table window (11 words), filled on first use.
const int* Oli_Table_Window_Description();

// Each shows its table in the table window and answers 1, or shows its
// notice ("Fehler beim Anzeigen ...") and answers 0. Temporary files are
// removed again.
int Show_Table_File(const char* file_name, const char* title);
int Show_Text_File(const char* file_name, const char* title);
int Show_Text(const char* text, const char* title);

// Takes every pending key press; for each that equals key the question is
// asked (default no). -1 when key was not pressed, else 1 yes or 0 no (the
// last answer).
int Ask_If_Key_Pressed(const char* question, int key);

// "<", ">" or the one-byte sign 0xF3 (less or equal) / 0xF2 (greater or equal) when equal.
const char* Oli_Sign_Less(float a, float b);
const char* Oli_Sign_Greater(float a, float b);
// Formats into a static 100-byte buffer that the next call overwrites (the
// empty text when formatting fails).
const char* Oli_Format_Static(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// In place: with strip removes the formatting-code pairs (0xCE and the next
// byte) and the inline objects from 0xCE '{' to the next '}' (not past a
// line feed); with translate maps every byte from code page 850 to Windows
// code page 1252. Returns text.
char* Oli_Plain_Text(char* text, int strip, int translate);
// The byte of Windows code page 1252 for a byte of code page 850.
unsigned char Oli_Cp850_To_Cp1252(unsigned char c);

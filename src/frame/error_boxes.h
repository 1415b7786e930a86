// Small frame services: the message boxes of file errors with their fixed
// codes, the error list shown as a table, copying text files into the
// output list and the quoted fields of the exchange files.
#pragma once

#include <cstdio>

inline constexpr int DST_READ_ERROR = 101;
inline constexpr int DST_WRITE_ERROR = 102;
inline constexpr int DST_DATA_ERROR = 103;
inline constexpr int DST_QUOTED_FIELD_CHARS = 100;

// A message box with one line; the result of Draw_Message.
int Show_Text_Box(const char* text);
int Show_Read_Error();   // "Lesefehler !!!", 101
int Show_Write_Error();  // "Schreibfehler !!!", 102
// "Schreibfehler !!!" and below it why (which file, what is wrong) and what
// follows for the run; 102.
int Show_Write_Error_Why(const char* why, const char* what_follows);
int Show_Data_Error();   // "Datenfehler !!!", 103

// The table colours of the viewer, set the first time only; 1 once set,
// else the viewer's result.
int Set_Table_Colours_Once();

// The error list: a table file of the component (identifier + suffix).
FILE* Open_Error_List(const char* suffix);
int Add_Error_List_Line(FILE* stream, int code, const char* text);  // returns code
void Show_Error_List(FILE* stream);

// Copies the lines of source after the target's end and closes the block.
// 0, or 1 when a stream is missing or a write fails.
int Append_Text_File(FILE* target, FILE* source);
int Write_Not_Verifiable_Block(FILE* target, FILE* source);

// One field «text» (bytes 0xAE and 0xAF): the reader takes at most 100
// characters into buffer (at least 101 bytes) and needs the closing byte.
// 0 read or written, 1 otherwise.
int Read_Quoted_Field(FILE* stream, char* buffer);
int Write_Quoted_Field(FILE* stream, const char* text);

// The versioned data file: whitespace-separated typed values, versioned as a
// whole (the data version line that opens the file) and per nested structure
// (structure version lines). Each field is read together with the version
// that introduced it; a file older than the field gives the field its
// default, a file newer than the program is refused.
//
// Field types: 'c' one character, 'd' double, 'i' int, 's' a word without
// blanks, 't' a text with blanks (blanks stored as byte 0x8C, the empty text
// as 0x8C alone). 's' and 't' destinations hold DATFILE_TEXT_SIZE bytes.
//
// A "#" in the first column of a line starts a comment line, and so does a
// "#" behind a version number on its line; a value that begins with "#"
// reads back as a value.
#pragma once

#include <cstdio>

inline constexpr int DATFILE_LEVELS = 20;            // level 0 and 19 nested structures
inline constexpr int DATFILE_TEXT_SIZE = 255;        // 's' and 't': 254 characters and the end
inline constexpr int DATFILE_MAX_COUNTED = 1 << 24;  // longest counted string accepted

struct Datfile_State {
  FILE* read_stream;
  FILE* write_stream;
  double versions[DATFILE_LEVELS];  // [0] the data version, [k] the k-th open structure
  int level;                        // innermost open entry
};

// The one process-wide state (readers of nested records without a structure
// version line open a level themselves through it).
Datfile_State* Datfile_Get_State();

// Writer: 0, or 1 when writing fails or the type is unknown.
int Datfile_Write_Data_Version(FILE* stream, double version);
int Datfile_Write_Struct_Version(double version);
int Datfile_Write_Comment(const char* text);
int Datfile_Write_Field(const void* value, char type);
int Datfile_Write_Placeholder(char type);
int Datfile_Write_Newline();
int Datfile_Write_Counted_String(char* const* text);
int Datfile_Encode_Text(char* text);

// Reader.
int Datfile_Read_Data_Version(FILE* stream, double program_version);
int Datfile_Begin_Struct(double program_version);
void Datfile_End_Struct();
double Datfile_Get_Version();
void Datfile_Set_Version(double version);
// A 'd' value is held as the writer writes it (seven significant digits); a
// number beyond the range of a double is no value (1).
int Datfile_Read_Field(void* value, char type, double field_version, double default_value);
int Datfile_Skip_Field(char type, double field_version);
int Datfile_Skip_Current_Field(char type);
// A double or int field that the file holds (the caller has checked its
// version), read as Datfile_Read_Field reads it, together with the byte
// behind it: 0 when that byte ends the field (a blank, a line end or the
// file's end), 2 when other bytes follow the number, 1 when no number reads.
int Datfile_Read_Double_Ended(double* value);
int Datfile_Read_Int_Ended(int* value);
int Datfile_Read_Counted_String(char** text, double field_version, const char* default_text);
int Datfile_Read_Int();
int Datfile_Read_Int_Default(double field_version, double default_value);
int Datfile_Decode_Text(char* text);
void Datfile_Skip_Comments(FILE* stream);
long Datfile_Tell();
int Datfile_Seek(long position);
FILE* Datfile_Get_Read_Stream();
FILE* Datfile_Get_Write_Stream();

// Backup and compare of whole data files (".bak", ".clcbak", ".cmp").
typedef int (*Datfile_Write_Func)(FILE* stream);
void Datfile_Set_Backup_Names(Datfile_Write_Func write, const char* prefix, const char* name);
void Datfile_Backup_Off();
void Datfile_Backup_On();  // switches it back on (it starts on)
int Datfile_Backup_Exists();
FILE* Datfile_Open_Backup();
// Writes the data through the write function into path (0 on success); the
// old file at path stays as it was unless the write succeeds.
int Datfile_Save_To(const char* path);
int Datfile_Save_Backup();
int Datfile_Save_Calc_Backup();
int Datfile_Compare_Files(const char* path_1, const char* path_2);
int Datfile_Compare_With(const char* path);
int Datfile_Compare_With_Calc_Backup();
int Datfile_Compare_With_Backup();
int Datfile_Remove_Backups();

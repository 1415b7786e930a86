// Parameter identities (type, number, index, name, comment) and value lists
// (ints, doubles, strings) of the host-exchange files with their text forms,
// and the small stream tools of that library: quoted and delimited strings,
// trimming, line reading, skipping to a keyword line and the registration
// of the program's stream functions with the host library.
//
// Results: 1 for success and 0 for failure unless a function says otherwise;
// nothing is reported to the user. Quoted texts stand between the bytes 0xAE
// and 0xAF.
#pragma once

#include <cstdio>

struct Jov_Param_Id {
  int type;  // written in hexadecimal
  int number;
  int index;
  char* name;     // owned, may be null
  char* comment;  // owned text block (Txb_Free), may be null
};

struct Jov_Value_List {
  int int_count;
  int double_count;
  int string_count;
  int* ints;  // each array null while its count is 0
  double* doubles;
  char** strings;  // owned; a slot may be null
};

inline constexpr int JOV_QUOTED_SIZE = 100;  // buffer of Jov_Read_Quoted_String
inline constexpr int JOV_NAME_SIZE = 200;    // an identity's name: 199 characters
inline constexpr int JOV_READ_COUNTS = 1;    // Jov_Read_Value_List: counts from the stream
// Counts read from a stream above this are taken for a broken file.
inline constexpr int JOV_MAX_READ_COUNT = 1000000;

// Identity.
int Jov_Init_Param_Id(Jov_Param_Id* id);
int Jov_Set_Param_Id(int type, int number, int index, const char* name, Jov_Param_Id* id);
int Jov_Set_Param_Comment(const char* comment, Jov_Param_Id* id);
void Jov_Free_Param_Id(Jov_Param_Id* id);
int Jov_Write_Param_Id(FILE* stream, const Jov_Param_Id* id);
int Jov_Read_Param_Id(FILE* stream, Jov_Param_Id* id);

// Value list.
int Jov_Init_Value_List(Jov_Value_List* list);
int Jov_Resize_Value_List(Jov_Value_List* list, int ints, int doubles, int strings);
void Jov_Free_Value_List(Jov_Value_List* list);
void Jov_Clear_Value_List(Jov_Value_List* list);
int Jov_Value_List_Has_Data(const Jov_Value_List* list);
int Jov_Copy_Value_List(Jov_Value_List* target, const Jov_Value_List* source);
// Copies up to each count of values out of the list; slots beyond the list's
// counts take the defaults, or 0 (the empty text) without defaults. Strings
// are handed out as pointers into the list.
int Jov_Get_Value_List_Arrays(const Jov_Value_List* list, int* ints, const int* int_defaults,
                              int int_count, double* doubles, const double* double_defaults,
                              int double_count, const char** strings,
                              const char* const* string_defaults, int string_count);
// Copies value k from its source index (source map, or k) to its target
// index (target map, or k), growing the list; negative map entries are skipped.
int Jov_Put_Value_List_Arrays(Jov_Value_List* list, const int* ints, const int* int_source_map,
                              int int_count, const int* int_target_map, const double* doubles,
                              const int* double_source_map, int double_count,
                              const int* double_target_map, const char* const* strings,
                              const int* string_source_map, int string_count,
                              const int* string_target_map);
int Jov_Get_Int_Value(const Jov_Value_List* list, int index);
double Jov_Get_Double_Value(const Jov_Value_List* list, int index);
const char* Jov_Get_String_Value(const Jov_Value_List* list, int index);
int Jov_Write_Value_List(FILE* stream, const Jov_Value_List* list);
int Jov_Read_Value_List(FILE* stream, int int_count, int double_count, int string_count,
                        Jov_Value_List* list, int flags);

// Streams and texts.
int Jov_Read_Quoted_String(FILE* stream, char* buffer);
int Jov_Write_Quoted_String(FILE* stream, const char* text);  // 0, or 1 on failure
int Jov_Read_Delimited_String(FILE* stream, char* buffer, int size, int opening, int closing);
// The same, but -2 when the stream does not hold the opening byte.
int Jov_Read_Delimited_Checked(FILE* stream, char* buffer, int size, int opening, int closing);
int Jov_Write_Delimited_String(FILE* stream, const char* text, int opening, int closing);
int Jov_Trim_String(char* text, int flags);  // 1 leading, 2 trailing white space
int Jov_Copy_Trimmed(char* target, int size, const char* source, int flags);  // 4: pad
int Jov_Skip_To_Keyword(FILE* stream, const char* keyword, int rewind);
void Jov_Skip_Line(FILE* stream);
int Jov_Read_Line(FILE* stream, char* buffer, int size);
void Jov_Register_Stdio();

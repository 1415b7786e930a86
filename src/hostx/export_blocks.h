// Export blocks of the host environment: text streams of sections, each a
// sequence of export objects. An object is a parameter identity with a value
// list, an optional comment and optional handler data that a per-type
// handler reads and writes. A header object names the producing component,
// an end object closes the block, and identity lists ("<JXP" lines) address
// result records by up to seven numbers.
//
// Object on the stream:
//   "\n", the identity line (hostx/param_ids.h), "%d\n" with the handler type
//   (+ 0x10000000 when a comment follows), the value list; with a comment its
//   text block and "#JXP_OBJECT_EOC"; with handler data the handler's part
//   and, for a non-zero handler type, "\n#JXP_OBJECT_EOD\n".
//
// Results: 1 (or an object) for success, 0 (or null) for failure; nothing is
// shown to the user apart from the not-found line of Find_JOVExportParam_Obj.
#pragma once

#include <cstdio>

#include "hostx/param_ids.h"
#include "hostx/ptrarr.h"

struct Jov_Export_Handler;

struct Jov_Export_Object {
  Jov_Param_Id id;
  Jov_Value_List values;
  const Jov_Export_Handler* handler;  // null for none
  void* handler_data;                 // owned through the handler
  char* comment;                      // owned text block, null for none
};

struct Jov_Export_Handler {
  int type;
  void* (*create)(Jov_Export_Object* object);
  void (*destroy)(void* data, const Jov_Export_Handler* handler);
  void* (*read)(FILE* stream, Jov_Export_Object* object);
  int (*write)(FILE* stream, const void* data, const Jov_Export_Handler* handler);
};

// Data of the type-1 handler: a flag word and a value list. Bit 0 of the
// flags says that the value list is present on the stream.
struct Jov_Type1_Data {
  int flags;
  Jov_Value_List values;
};

// What callers read and set of a typed parameter object (identity type 3
// with type-1 handler data): ints 0..4, doubles 0..7 and string 0 of the
// handler's value list. The text is not copied on reading.
struct Jov_Type3_Data {
  int ints[5];
  double doubles[8];
  const char* text;
};

inline constexpr int JOV_COMMENT_FLAG = 0x10000000;

// Objects.
Jov_Export_Object* Jov_Create_Export_Object(int type, int number, int index, const char* name,
                                            int handler_type, void* handler_data);
void Jov_Free_Export_Object(Jov_Export_Object* object);
int Jov_Set_Export_Comment(Jov_Export_Object* object, const char* text);
const char* Jov_Get_Export_Comment(const Jov_Export_Object* object);
// With a null object a fresh header object is written (and freed).
int Jov_Write_Export_Object(FILE* stream, const Jov_Export_Object* object);
int Jov_Write_Export_Object_Only(FILE* stream, const Jov_Export_Object* object);
Jov_Export_Object* Jov_Read_Export_Object(FILE* stream);
Jov_Export_Object* Jov_Create_Export_Header();
Jov_Export_Object* Jov_Read_Export_Header(FILE* stream);
int Jov_Write_Export_Block_End(FILE* stream, int number);

// Sections: 0 "#JXP_??????" (also for an unknown index), 1 "#JXP_HEADER",
// 2 "#JXP_EINWNCHW", 3 "#JXP_OBJECTS", 4 "#JXP_PARAM".
const char* Jov_Get_Section_Keyword(int index);
int Jov_Write_Section_Keyword(FILE* stream, int index);
int Jov_Find_Section_Keyword(FILE* stream, int index, int rewind);

// Search of an object list by identity index and type.
struct Jov_Export_Key {
  int id;    // the identity's index
  int type;  // the identity's type
};
Jov_Export_Object* Find_JOVExportParam_Obj(Jov_Export_Key key, const Ptrarr* objects);
int Jov_Match_Export_Key(const Jov_Export_Object* object, const Jov_Export_Key* key);

// Typed parameter objects.
int Jov_Get_Type3_Data(const Jov_Export_Object* object, Jov_Type3_Data* record);
int Jov_Set_Type3_Data(Jov_Export_Object* object, const Jov_Type3_Data* record);

// Values of the handler data of an object of the given identity type (0,
// 0.0 or the empty text otherwise).
int Jov_Get_Object_Int(const Jov_Export_Object* object, int type, int index);
double Jov_Get_Object_Double(const Jov_Export_Object* object, int type, int index);
const char* Jov_Get_Object_String(const Jov_Export_Object* object, int type, int index);
// Int value 2 of an object of identity type 3 or 4, else 0.
int Jov_Get_Object_Third_Int(const Jov_Export_Object* object);
// The local axis system of an object from its own value list: out[0..2]
// origin, out[3..5], out[6..8], out[9..11] the three axes. 1, or 0 for a
// null object or output.
int Jov_Get_Local_System(const Jov_Export_Object* object, double* out, int mode, int transpose);

// Identity lists: "<JXP" line, the key "k0|k1|...|k6", the value list.
struct Jov_Id_List {
  int key[7];  // -1: not set (in a filter: any); key[6] is the record kind 0..3
  Jov_Value_List values;
  int words[4];
};

Jov_Id_List* Jov_Create_Id_List();
void Jov_Init_Id_List(Jov_Id_List* list);
void Jov_Free_Id_List(Jov_Id_List* list);
void Jov_Destroy_Id_List(Jov_Id_List* list);
int Jov_Write_Id_List_Header(FILE* stream);
int Jov_Write_Id_Key(FILE* stream, const Jov_Id_List* list);
int Jov_Read_Id_Key(FILE* stream, Jov_Id_List* list);
int Jov_Write_Id_List(FILE* stream, const Jov_Id_List* list);
int Jov_Read_Id_List(FILE* stream, const Jov_Id_List* filter, Jov_Id_List* record);
int Jov_Id_Key_Matches(const Jov_Id_List* record, const Jov_Id_List* filter);
int Jov_Get_Id_Key(const Jov_Id_List* record, int position);  // -1 outside 0..6
int Jov_Get_Id_Int(const Jov_Id_List* record, int index);
double Jov_Get_Id_Double(const Jov_Id_List* record, int index);
const char* Jov_Get_Id_String(const Jov_Id_List* record, int index);

// Components of result records.
struct Jov_Component {
  const char* name;
  const char* unit;
  int id;
};
struct Jov_Component_Table {
  int count;
  const Jov_Component* entries;
};
// The table of kinds 1 and 3, or of kinds 0 and 2; null for another kind.
const Jov_Component_Table* Jov_Get_Component_Table(int kind);
const Jov_Component_Table* Jov_Get_Record_Component_Table(const Jov_Id_List* record);
int Jov_Find_Component(const Jov_Component_Table* table, int id);
// For each id the double at its component's position (0 where the record's
// table lacks it); with null ids the first count values. 1, or 0 for a null
// record or output.
int Jov_Get_Component_Values(const Jov_Id_List* record, const int* ids, int count, double* out);
double Jov_Get_Kmod(const Jov_Id_List* record);
int Jov_Get_First_Int(const Jov_Id_List* record);

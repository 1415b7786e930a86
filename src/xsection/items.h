// Item headers of the general cross-section model.
//
// Every object of a model (node, edge, stress-strain law, group and the model
// itself) opens with an Xmq_Item_Header: the item's kind, the caller's id,
// the element number the model assigns and a reference count. The generic
// operations here take any item through a pointer to its first member. The
// three predicates are the match functions of the model's list searches.
#pragma once

#include <cstdio>

struct Xmq_Item_Type {
  const char* name;  // type name of the dump line
  const char* code;  // one-letter code of the text form
  int number;        // kind number
};

extern const Xmq_Item_Type Xmq_Type_Querschnitt;    // "Q", 4
extern const Xmq_Item_Type Xmq_Type_Gruppe;         // "G", 3
extern const Xmq_Item_Type Xmq_Type_Kante;          // "E", 2
extern const Xmq_Item_Type Xmq_Type_Knoten;         // "N", 1
extern const Xmq_Item_Type Xmq_Type_Linie;          // "M", 0

struct Xmq_Item_Header {
  const Xmq_Item_Type* type;
  int id;        // chosen by the caller, not interpreted
  int number;    // element number inside a model; 0 = not numbered yet
  int refcount;  // references held by other items; releasing never frees
};

// Every operation accepts a null item and then does nothing or returns 0.
void Xmq_Init_Item_Header(Xmq_Item_Header* header, const Xmq_Item_Type* type, int id,
                          int refcount);
void Xmq_Copy_Item_Header(Xmq_Item_Header* destination, const Xmq_Item_Header* source);
void Xmq_Set_Item_Nummer(void* item, int number);
void Xmq_Addref_Item(void* item);
void Xmq_Release_Item(void* item);
int Xmq_Get_Item_Refcount(const void* item);
int Xmq_Get_Item_Id(const void* item);
int Xmq_Get_Item_Nummer(const void* item);
const Xmq_Item_Type* Xmq_Get_Item_Typ(const void* item);

// Bounded reads of the text form: one white-space delimited token of at
// most Xmq_Max_Token_Length bytes (a longer one is consumed and rejected),
// a decimal integer within the int range or a finite real in the C locale.
// 1 when read; 0 at the end of the stream or for a token that does not fit.
inline constexpr int Xmq_Max_Token_Length = 63;
int Xmq_Scan_Int(FILE* stream, int* value);
int Xmq_Scan_Real(FILE* stream, double* value);
// A 32-bit word as scanf's %i reads it: decimal (also negative, as "%d"
// writes a word with bit 31), hexadecimal with 0x or octal with a leading 0.
int Xmq_Scan_Word(FILE* stream, unsigned* value);

// Header line of the text form: "%s %d %d\n" (code, id, number).
int Xmq_Read_Item_Header(FILE* stream, const Xmq_Item_Type* expected, Xmq_Item_Header* header);
int Xmq_Write_Item_Header(FILE* stream, const void* item);
// Dump line " %s %d (%d, R%d)\n" (name, id, number, refcount).
void Xmq_Print_Item_Header(FILE* stream, const void* item);

// Match predicates for the pointer-array search: same item, same element
// number (key points to an int), same id (key points to an int).
int Xmq_Match_Item(const void* entry, const void* key);
int Xmq_Match_Item_Nummer(const void* entry, const void* key);
int Xmq_Match_Item_Id(const void* entry, const void* key);

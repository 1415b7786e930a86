// Item headers: the five type descriptors, the small header operations, the
// header line of the text form and the match predicates of the list searches.
#include "xsection/items.h"

#include <cctype>
#include <cstring>

const Xmq_Item_Type Xmq_Type_Querschnitt = {"Querschnitt", "Q", 4};
const Xmq_Item_Type Xmq_Type_Gruppe = {"Querschnittsgruppe", "G", 3};
const Xmq_Item_Type Xmq_Type_Kante = {"Querschnittskante", "E", 2};
const Xmq_Item_Type Xmq_Type_Knoten = {"Querschnittsknoten", "N", 1};
const Xmq_Item_Type Xmq_Type_Linie = {"Spannungsdehnungslinie", "M", 0};

namespace {

Xmq_Item_Header* Header_Of(void* item) { return static_cast<Xmq_Item_Header*>(item); }
const Xmq_Item_Header* Header_Of(const void* item) {
  return static_cast<const Xmq_Item_Header*>(item);
}

// Code tokens are held in 21 bytes: a longer token is a format error.
constexpr int kCodeBytes = 21;

// Reads one white-space delimited token of at most kCodeBytes - 1 bytes.
// A longer token is consumed to its end and rejected.
bool Read_Code_Token(FILE* stream, char* token) {
  if (std::fscanf(stream, " %20s", token) != 1) return false;
  int c = std::fgetc(stream);
  if (c == EOF || std::isspace(c)) {
    if (c != EOF) std::ungetc(c, stream);
    return true;
  }
  while (c != EOF && !std::isspace(c)) c = std::fgetc(stream);
  if (c != EOF) std::ungetc(c, stream);
  return false;
}

}  // namespace

void Xmq_Init_Item_Header(Xmq_Item_Header* header, const Xmq_Item_Type* type, int id,
                          int refcount) {
  if (!header) return;
  header->type = type;
  header->id = id;
  header->number = 0;
  header->refcount = refcount;
}

void Xmq_Copy_Item_Header(Xmq_Item_Header* destination, const Xmq_Item_Header* source) {
  if (!destination || !source) return;
  *destination = *source;
}

void Xmq_Set_Item_Nummer(void* item, int number) {
  if (item) Header_Of(item)->number = number;
}

void Xmq_Addref_Item(void* item) {
  if (item) ++Header_Of(item)->refcount;
}

void Xmq_Release_Item(void* item) {
  if (item) --Header_Of(item)->refcount;
}

int Xmq_Get_Item_Refcount(const void* item) { return item ? Header_Of(item)->refcount : 0; }
int Xmq_Get_Item_Id(const void* item) { return item ? Header_Of(item)->id : 0; }
int Xmq_Get_Item_Nummer(const void* item) { return item ? Header_Of(item)->number : 0; }

const Xmq_Item_Type* Xmq_Get_Item_Typ(const void* item) {
  return item ? Header_Of(item)->type : nullptr;
}

int Xmq_Read_Item_Header(FILE* stream, const Xmq_Item_Type* expected, Xmq_Item_Header* header) {
  if (!stream || !expected || !header) return 0;
  char token[kCodeBytes] = {};
  bool token_ok = Read_Code_Token(stream, token);
  int id = 0, number = 0;
  int read = std::fscanf(stream, " %d %d", &id, &number);
  if (!token_ok || read != 2 || std::strcmp(token, expected->code) != 0) return 0;
  header->type = expected;
  header->id = id;
  header->number = number;
  header->refcount = 0;
  return 1;
}

int Xmq_Write_Item_Header(FILE* stream, const void* item) {
  if (!stream || !item) return 0;
  const Xmq_Item_Header* h = Header_Of(item);
  if (!h->type) return 0;
  std::fprintf(stream, "%s %d %d\n", h->type->code, h->id, h->number);
  return std::ferror(stream) ? 0 : 1;
}

void Xmq_Print_Item_Header(FILE* stream, const void* item) {
  if (!stream || !item) return;
  const Xmq_Item_Header* h = Header_Of(item);
  if (!h->type) return;
  std::fprintf(stream, " %s %d (%d, R%d)\n", h->type->name, h->id, h->number, h->refcount);
}

int Xmq_Match_Item(const void* entry, const void* key) { return entry == key ? 1 : 0; }

int Xmq_Match_Item_Nummer(const void* entry, const void* key) {
  if (!entry || !key) return 0;
  return Header_Of(entry)->number == *static_cast<const int*>(key) ? 1 : 0;
}

int Xmq_Match_Item_Id(const void* entry, const void* key) {
  if (!entry || !key) return 0;
  return Header_Of(entry)->id == *static_cast<const int*>(key) ? 1 : 0;
}

// Item headers: the five type descriptors, the small header operations, the
// header line of the text form and the match predicates of the list searches.
#include "xsection/items.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/numio.h"

// The header's extern declarations give these constants external linkage, which a namespace-scope
// const would otherwise lack. Items refer to them by address, so they must outlive every item; the
// code string is what the text form is checked against.
const Xmq_Item_Type Xmq_Type_Querschnitt = {"Querschnitt", "Q", 4};
const Xmq_Item_Type Xmq_Type_Gruppe = {"Querschnittsgruppe", "G", 3};
const Xmq_Item_Type Xmq_Type_Kante = {"Querschnittskante", "E", 2};
const Xmq_Item_Type Xmq_Type_Knoten = {"Querschnittsknoten", "N", 1};
const Xmq_Item_Type Xmq_Type_Linie = {"Spannungsdehnungslinie", "M", 0};

namespace {

// The cast is valid only because the header is the first member of an item; a member placed before
// it would make every operation below read the wrong bytes.
Xmq_Item_Header* Header_Of(void* item) { return static_cast<Xmq_Item_Header*>(item); }
const Xmq_Item_Header* Header_Of(const void* item) {
  return static_cast<const Xmq_Item_Header*>(item);
}

// Code tokens are held in 21 bytes: a longer token is a format error.
constexpr int kCodeBytes = 21;

// Reads one white-space delimited token of at most kCodeBytes - 1 bytes.
// A longer token is consumed to its end and rejected.
bool Read_Code_Token(FILE* stream, char* token) {
  // The width 20 leaves the last of the kCodeBytes bytes for the terminator, so the two must
  // change together.
  if (std::fscanf(stream, " %20s", token) != 1) return false;
  // Looks one byte past the token: white space or the end means it was complete, while a 21st
  // token byte means it was cut.
  int c = std::fgetc(stream);
  if (c == EOF || std::isspace(c)) {
    if (c != EOF) std::ungetc(c, stream);
    return true;
  }
  while (c != EOF && !std::isspace(c)) c = std::fgetc(stream);
  if (c != EOF) std::ungetc(c, stream);
  return false;
}

// Reads one token into a buffer of Xmq_Max_Token_Length + 1 bytes.
bool Read_Number_Token(FILE* stream, char* token) {
  int c;
  do c = std::fgetc(stream);
  while (c != EOF && std::isspace(c));
  int length = 0;
  bool fits = true;
  while (c != EOF && !std::isspace(c)) {
    // Bytes beyond the limit are dropped but still consumed, so the next read starts at the
    // following token.
    if (length < Xmq_Max_Token_Length)
      token[length++] = static_cast<char>(c);
    else
      fits = false;
    c = std::fgetc(stream);
  }
  if (c != EOF) std::ungetc(c, stream);
  token[length] = '\0';
  return fits && length > 0;
}

// The next whole number of the stream, in base (0: as %i reads it), within
// [low, high].
bool Scan_Number(FILE* stream, int base, long long low, long long high, long long* value) {
  char token[Xmq_Max_Token_Length + 1];
  if (!Read_Number_Token(stream, token)) return false;
  char* end = nullptr;
  // strtoll reports overflow only through errno and never clears it, so an old value would reject
  // a good number.
  errno = 0;
  const long long v = std::strtoll(token, &end, base);
  // The token is never empty here, so the end check catches both a token without digits and
  // trailing characters, as in "12x". The caller's value stays untouched on failure.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *value = v;
  return true;
}

}  // namespace

int Xmq_Scan_Int(FILE* stream, int* value) {
  long long v;
  // Base 10 is fixed, so "010" gives 10 and "0x10" is rejected.
  if (!stream || !value || !Scan_Number(stream, 10, INT_MIN, INT_MAX, &v)) return 0;
  *value = static_cast<int>(v);
  return 1;
}

int Xmq_Scan_Word(FILE* stream, unsigned* value) {
  long long v;
  // The range spans signed and unsigned 32-bit values; the cast then wraps negatives, so "-1"
  // becomes 0xFFFFFFFF.
  if (!stream || !value || !Scan_Number(stream, 0, INT_MIN, UINT_MAX, &v)) return 0;
  *value = static_cast<unsigned>(v);
  return 1;
}

int Xmq_Scan_Real(FILE* stream, double* value) {
  if (!stream || !value) return 0;
  char token[Xmq_Max_Token_Length + 1];
  if (!Read_Number_Token(stream, token)) return 0;
  char* end = nullptr;
  const double v = Plat_Strtod(token, &end);
  // Infinities and NaN are refused even where the conversion itself accepts them.
  if (end == token || *end != '\0' || !std::isfinite(v)) return 0;
  *value = v;
  return 1;
}

void Xmq_Init_Item_Header(Xmq_Item_Header* header, const Xmq_Item_Type* type, int id,
                          int refcount) {
  if (!header) return;
  header->type = type;
  header->id = id;
  header->number = 0;
  header->refcount = refcount;
}

// Copies the refcount too, replacing the count the destination had.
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
  const bool id_ok = Xmq_Scan_Int(stream, &id) != 0;
  const bool number_ok = id_ok && Xmq_Scan_Int(stream, &number) != 0;
  // The code is compared only after the reads, so a line of the wrong kind is still consumed. The
  // header is written only once all checks pass: "N 5 12" read as a Knoten gives id 5, number 12.
  if (!token_ok || !number_ok || std::strcmp(token, expected->code) != 0) return 0;
  header->type = expected;
  header->id = id;
  header->number = number;
  // References are not part of the text form, so the count starts again at zero.
  header->refcount = 0;
  return 1;
}

int Xmq_Write_Item_Header(FILE* stream, const void* item) {
  if (!stream || !item) return 0;
  const Xmq_Item_Header* h = Header_Of(item);
  if (!h->type) return 0;
  std::fprintf(stream, "%s %d %d\n", h->type->code, h->id, h->number);
  // The stream's error flag is sticky, so an earlier failed write also yields 0.
  return std::ferror(stream) ? 0 : 1;
}

void Xmq_Print_Item_Header(FILE* stream, const void* item) {
  if (!stream || !item) return;
  const Xmq_Item_Header* h = Header_Of(item);
  if (!h->type) return;
  std::fprintf(stream, " %s %d (%d, R%d)\n", h->type->name, h->id, h->number, h->refcount);
}

// Compares addresses only, so unlike the two predicates below, two null pointers match.
int Xmq_Match_Item(const void* entry, const void* key) { return entry == key ? 1 : 0; }

int Xmq_Match_Item_Nummer(const void* entry, const void* key) {
  if (!entry || !key) return 0;
  // A key of 0 finds the items not numbered yet.
  return Header_Of(entry)->number == *static_cast<const int*>(key) ? 1 : 0;
}

int Xmq_Match_Item_Id(const void* entry, const void* key) {
  if (!entry || !key) return 0;
  return Header_Of(entry)->id == *static_cast<const int*>(key) ? 1 : 0;
}

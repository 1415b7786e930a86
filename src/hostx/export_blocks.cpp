// Export objects, blocks and identity lists of the host-exchange library.
//
// The one handler is the type-1 handler: a flag word and, while bit 0 of it
// is set, a value list. Typed parameter objects (identity type 3) keep their
// five ints, eight doubles and one text in that list.
#include "hostx/export_blocks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/utl.h"
#include "hostx/text_block.h"
#include "platform/host.h"

namespace {

// Clears only the comment bit of the type word, so 0x10000001 yields handler type 1 and 0x10000000
// yields 0.
constexpr int kHandlerTypeMask = ~JOV_COMMENT_FLAG;
// Seven ints of up to 11 characters and six separators need at most 83 characters, so a complete
// key fits easily.
constexpr int kKeyLine = 512;

bool Put(FILE* stream, const char* text) {
  return std::fputs(text, stream) >= 0;
}

// ---- The type-1 handler ----

void* Type1_Create(Jov_Export_Object*) {
  // The flag word must start at 0: a new object then writes no value list until Jov_Set_Type3_Data
  // or another caller sets bit 0.
  auto* data = static_cast<Jov_Type1_Data*>(
      Mem_Calloc(__FILE__, __LINE__, "Jov handler", 1, sizeof(Jov_Type1_Data)));
  if (data) Jov_Init_Value_List(&data->values);
  return data;
}

// Accepts null because Jov_Read_Export_Object sets the handler before its data is read; a failed
// read then reaches this function with no data.
void Type1_Destroy(void* data, const Jov_Export_Handler*) {
  if (!data) return;
  auto* d = static_cast<Jov_Type1_Data*>(data);
  Jov_Free_Value_List(&d->values);
  Mem_Free(__FILE__, __LINE__, "Jov handler", d);
}

// Mirrors Type1_Write: the flag word first, then the value list only when bit 0 is set. On a
// failed read the partly filled data is released here, so the caller gets either complete data or
// null.
void* Type1_Read(FILE* stream, Jov_Export_Object* object) {
  auto* data = static_cast<Jov_Type1_Data*>(Type1_Create(object));
  if (!data) return nullptr;
  bool ok = std::fscanf(stream, " %d", &data->flags) == 1;
  if (ok && (data->flags & 1))
    ok = Jov_Read_Value_List(stream, 0, 0, 0, &data->values, JOV_READ_COUNTS) == 1;
  if (!ok) {
    Type1_Destroy(data, nullptr);
    return nullptr;
  }
  return data;
}

int Type1_Write(FILE* stream, const void* data, const Jov_Export_Handler*) {
  const auto* d = static_cast<const Jov_Type1_Data*>(data);
  // Missing data is written as flag word 0, which Type1_Read takes back as data with an empty
  // list.
  int flags = d ? d->flags : 0;
  if (std::fprintf(stream, "%d\n", flags) < 0) return 0;
  if (d && (flags & 1)) return Jov_Write_Value_List(stream, &d->values);
  return 1;
}

// Static and shared by the type-1 objects, which only point to it; freeing an object releases its
// data but not this table.
const Jov_Export_Handler kType1Handler = {1, Type1_Create, Type1_Destroy, Type1_Read, Type1_Write};

// The type-1 data of an object, or null.
Jov_Type1_Data* Type1_Data(const Jov_Export_Object* object) {
  // Checking the handler type before the cast is what makes the cast valid; the typed accessors
  // below all go through this function.
  if (!object || !object->handler || object->handler->type != 1) return nullptr;
  return static_cast<Jov_Type1_Data*>(object->handler_data);
}

// Relies on zeroed memory for handler, handler_data and comment, so that Jov_Free_Export_Object
// can release an object at any stage of construction or reading.
Jov_Export_Object* New_Object() {
  auto* object = static_cast<Jov_Export_Object*>(
      Mem_Calloc(__FILE__, __LINE__, "Jov object", 1, sizeof(Jov_Export_Object)));
  if (!object) return nullptr;
  Jov_Init_Param_Id(&object->id);
  Jov_Init_Value_List(&object->values);
  return object;
}

// Slot 0 is the fallback for an index outside 1..4, so the order of the entries must match the
// section numbers.
const char* const kSectionKeywords[5] = {"#JXP_??????", "#JXP_HEADER", "#JXP_EINWNCHW",
                                         "#JXP_OBJECTS", "#JXP_PARAM"};

// Component tables of result records.
const Jov_Component kComponentsRst[] = {
    {"ur", "mm", 12},   {"us", "mm", 13},    {"ut", "mm", 14},    {"vr", "\x89", 15},
    {"vs", "\x89", 16}, {"vt", "\x89", 17},  {"APr", "kN", 18},   {"APs", "kN", 19},
    {"APt", "kN", 20},  {"AMr", "kN/m", 21}, {"AMs", "kN/m", 22}, {"AMt", "kN/m", 23},
    {"kmod", "-", 24}};
// An entry's position is the index of its double in a record's value list, while its id is what
// callers search by. Reordering entries therefore changes which values are read. In both tables
// kmod must stay at position 12, which Jov_Get_Kmod reads directly.
const Jov_Component kComponentsLmn[] = {
    {"ul", "mm", 0},    {"um", "mm", 1},   {"un", "mm", 2},       {"vl", "\x89", 3},
    {"vm", "\x89", 4},  {"vn", "\x89", 5}, {"N", "kN", 6},        {"V\xC1", "kN", 7},
    {"V\xD3", "kN", 8}, {"T", "kN/m", 9},  {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11},
    {"kmod", "-", 24}};
const Jov_Component_Table kTableRst = {13, kComponentsRst};
const Jov_Component_Table kTableLmn = {13, kComponentsLmn};

// A null record gives -1, a kind that has no component table and passes none of the kind tests.
int Kind_Of(const Jov_Id_List* record) {
  return record ? record->key[6] : -1;
}

}  // namespace

// ---- Objects ----

Jov_Export_Object* Jov_Create_Export_Object(int type, int number, int index, const char* name,
                                            int handler_type, void* handler_data) {
  Jov_Export_Object* object = New_Object();
  if (!object) return nullptr;
  // At this point no handler is set, so a failure leaves a passed handler_data with the caller.
  // The same holds for every failure here: the later one occurs only when the caller passed none.
  if (!Jov_Set_Param_Id(type, number, index, name, &object->id)) {
    Jov_Free_Export_Object(object);
    return nullptr;
  }
  if (handler_type == 1) {
    object->handler = &kType1Handler;
    // On success the object takes ownership of the passed data, which must be a Jov_Type1_Data
    // from the Mem_ allocator because Type1_Destroy releases it with Mem_Free. For a handler type
    // other than 1 the argument is not stored and stays with the caller.
    object->handler_data = handler_data ? handler_data : kType1Handler.create(object);
    if (!object->handler_data) {
      Jov_Free_Export_Object(object);
      return nullptr;
    }
  }
  return object;
}

void Jov_Free_Export_Object(Jov_Export_Object* object) {
  if (!object) return;
  // The handler data goes first, while the handler that knows its layout is still reachable
  // through the object.
  if (object->handler && object->handler->destroy)
    object->handler->destroy(object->handler_data, object->handler);
  Jov_Free_Param_Id(&object->id);
  Jov_Free_Value_List(&object->values);
  Txb_Free(object->comment);
  Mem_Free(__FILE__, __LINE__, "Jov object", object);
}

int Jov_Set_Export_Comment(Jov_Export_Object* object, const char* text) {
  if (!object) return 0;
  // The old comment is released before the new one is copied, so text must not be the pointer
  // returned by Jov_Get_Export_Comment for this object. A failed copy leaves the object without a
  // comment, and null or empty text just removes it.
  Txb_Free(object->comment);
  object->comment = nullptr;
  if (!text || !*text) return 1;
  object->comment = Txb_Copy_String(text, static_cast<int>(std::strlen(text)));
  return object->comment ? 1 : 0;
}

const char* Jov_Get_Export_Comment(const Jov_Export_Object* object) {
  return object ? object->comment : nullptr;
}

int Jov_Write_Export_Object_Only(FILE* stream, const Jov_Export_Object* object) {
  if (!stream || !object) return 0;
  // An empty comment counts as none, because the reader rejects an object whose flag announces a
  // comment that it cannot read.
  bool comment = object->comment && *object->comment;
  int handler_type = object->handler ? object->handler->type : 0;
  if (!Put(stream, "\n") || !Jov_Write_Param_Id(stream, &object->id)) return 0;
  // The type word tells the reader what follows the value list: handler type 1 with a comment
  // gives 0x10000001, written in decimal as 268435457.
  if (std::fprintf(stream, "%d\n", handler_type + (comment ? JOV_COMMENT_FLAG : 0)) < 0) return 0;
  if (!Jov_Write_Value_List(stream, &object->values)) return 0;
  if (comment) {
    if (Txb_Write_Text_Block(stream, object->comment) < 0) return 0;
    if (!Put(stream, "#JXP_OBJECT_EOC\n")) return 0;
  }
  if (object->handler) {
    // A handler without a write function fails the object, since the type word already on the
    // stream has announced its data. Output is not taken back on failure, so a result of 0 can
    // leave a partial object behind.
    if (!object->handler->write ||
        !object->handler->write(stream, object->handler_data, object->handler))
      return 0;
    if (handler_type != 0 && !Put(stream, "\n#JXP_OBJECT_EOD\n")) return 0;
  }
  return 1;
}

int Jov_Write_Export_Object(FILE* stream, const Jov_Export_Object* object) {
  if (!stream) return 0;
  if (object) return Jov_Write_Export_Object_Only(stream, object);
  // If the header cannot be created, the writer returns 0 for the null object and the free does
  // nothing, so no separate check is needed.
  Jov_Export_Object* header = Jov_Create_Export_Header();
  int result = Jov_Write_Export_Object_Only(stream, header);
  Jov_Free_Export_Object(header);
  return result;
}

Jov_Export_Object* Jov_Read_Export_Object(FILE* stream) {
  if (!stream) return nullptr;
  Jov_Export_Object* object = New_Object();
  if (!object) return nullptr;
  int type_word = 0;
  // The order is that of the writer: identity, type word, value list. Each step runs only if the
  // one before it succeeded.
  bool ok = Jov_Read_Param_Id(stream, &object->id) == 1 &&
            std::fscanf(stream, " %d", &type_word) == 1 &&
            Jov_Read_Value_List(stream, 0, 0, 0, &object->values, JOV_READ_COUNTS) == 1;
  if (ok && (type_word & JOV_COMMENT_FLAG)) {
    // A comment that cannot be read fails the object rather than vanish.
    object->comment = Txb_Read_Text_Block(stream);
    ok = object->comment && Jov_Skip_To_Keyword(stream, "#JXP_OBJECT_EOC", 0) == 1;
  }
  int handler_type = type_word & kHandlerTypeMask;
  if (ok && handler_type == 1) {
    object->handler = &kType1Handler;
    object->handler_data = kType1Handler.read(stream, object);
    ok = object->handler_data != nullptr;
  }
  // The search for the end mark also steps over the data of a handler type not known here. Such an
  // object is still returned, but without handler and data, and would be written back with handler
  // type 0. Type 0 itself has no end mark, so searching for one would run into later objects.
  if (ok && handler_type != 0) ok = Jov_Skip_To_Keyword(stream, "#JXP_OBJECT_EOD", 0) == 1;
  if (!ok) {
    Jov_Free_Export_Object(object);
    return nullptr;
  }
  return object;
}

Jov_Export_Object* Jov_Create_Export_Header() {
  Jov_Export_Object* header =
      Jov_Create_Export_Object(2, 1, 0, "JOVExportObject_Header", 0, nullptr);
  if (!header) return nullptr;
  // The counts of 3 ints, no doubles and 6 strings are exactly what Jov_Read_Export_Header checks;
  // changing them here makes new headers unreadable there.
  const int ints[3] = {1, CurOb_Application_Number(), CurOb_Object_Id()};
  const char* const strings[6] = {CurOb_Filername(),     CurOb_Basicname(),
                                  CurOb_Suffixname(),    CurOb_Programname(),
                                  CurOb_Programstring(), CurOb_Versionstring()};
  if (!Jov_Resize_Value_List(&header->values, 3, 0, 6) ||
      !Jov_Put_Value_List_Arrays(&header->values, ints, nullptr, 3, nullptr, nullptr, nullptr, 0,
                                 nullptr, strings, nullptr, 6, nullptr)) {
    Jov_Free_Export_Object(header);
    return nullptr;
  }
  return header;
}

Jov_Export_Object* Jov_Read_Export_Header(FILE* stream) {
  Jov_Export_Object* object = Jov_Read_Export_Object(stream);
  if (!object) return nullptr;
  const Jov_Value_List& v = object->values;
  // Any other object is refused and freed, but the stream has already moved past it.
  if (object->id.type != 2 || v.int_count != 3 || v.double_count != 0 || v.string_count != 6) {
    Jov_Free_Export_Object(object);
    return nullptr;
  }
  return object;
}

int Jov_Write_Export_Block_End(FILE* stream, int number) {
  // Built once and reused; only its number changes.
  static Jov_Export_Object* end_object =
      Jov_Create_Export_Object(1, number, -1, "End_Of_JOVExportBlock", 0, nullptr);
  if (!stream || !end_object) return 0;
  // The object keeps the number of the call that created it, so the number is set again each time
  // before writing.
  end_object->id.number = number;
  return Jov_Write_Export_Object_Only(stream, end_object);
}

// ---- Sections ----

const char* Jov_Get_Section_Keyword(int index) {
  return kSectionKeywords[index >= 1 && index <= 4 ? index : 0];
}

int Jov_Write_Section_Keyword(FILE* stream, int index) {
  if (!stream) return 0;
  return std::fprintf(stream, "\n%s\n", Jov_Get_Section_Keyword(index)) < 0 ? 0 : 1;
}

// An index outside 1..4 searches for the placeholder keyword of slot 0 and does not fail by
// itself.
int Jov_Find_Section_Keyword(FILE* stream, int index, int rewind) {
  return Jov_Skip_To_Keyword(stream, Jov_Get_Section_Keyword(index), rewind);
}

// ---- Search ----

int Jov_Match_Export_Key(const Jov_Export_Object* object, const Jov_Export_Key* key) {
  if (!object || !key) return 0;
  // The key's id is compared with the identity's index, not with its number.
  return object->id.index == key->id && object->id.type == key->type ? 1 : 0;
}

// The result still belongs to the list and must not be freed by the caller. A null list is
// reported like a key that is not found.
Jov_Export_Object* Find_JOVExportParam_Obj(Jov_Export_Key key, const Ptrarr* objects) {
  void* found = objects
                    ? Ptrarr_Find(
                          objects, &key,
                          [](const void* item, const void* k) {
                            return Jov_Match_Export_Key(static_cast<const Jov_Export_Object*>(item),
                                                        static_cast<const Jov_Export_Key*>(k));
                          },
                          nullptr)
                    : nullptr;
  if (!found)
    std::printf("Find_JOVExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", key.type, key.id);
  return static_cast<Jov_Export_Object*>(found);
}

// ---- Typed parameter objects ----

int Jov_Get_Type3_Data(const Jov_Export_Object* object, Jov_Type3_Data* record) {
  if (!record) return 0;
  *record = Jov_Type3_Data{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, nullptr};
  const Jov_Type1_Data* data = Type1_Data(object);
  if (!data) return 0;
  // An object of another type, or one whose flag bit 0 is clear, gives 1 with the record left
  // zeroed and its text null. Only missing type-1 data gives 0, so a result of 1 does not prove
  // that values were present.
  if (object->id.type != 3 || !(data->flags & 1)) return 1;
  for (int i = 0; i < 5; ++i) record->ints[i] = Jov_Get_Int_Value(&data->values, i);
  Jov_Get_Value_List_Arrays(&data->values, nullptr, nullptr, 0, record->doubles, nullptr, 8,
                            nullptr, nullptr, 0);
  record->text = Jov_Get_String_Value(&data->values, 0);
  return 1;
}

int Jov_Set_Type3_Data(Jov_Export_Object* object, const Jov_Type3_Data* record) {
  Jov_Type1_Data* data = Type1_Data(object);
  if (!data || object->id.type != 3) return 0;
  static const Jov_Type3_Data kCleared = {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, nullptr};
  // A null record overwrites the values with zeros and clears bit 0, so that Type1_Write leaves
  // the list out of the stream. Other flag bits are kept in both cases.
  const Jov_Type3_Data& r = record ? *record : kCleared;
  if (record)
    data->flags |= 1;
  else
    data->flags &= ~1;
  const char* const text[1] = {r.text};
  return Jov_Put_Value_List_Arrays(&data->values, r.ints, nullptr, 5, nullptr, r.doubles, nullptr,
                                   8, nullptr, text, nullptr, 1, nullptr);
}

int Jov_Get_Object_Int(const Jov_Export_Object* object, int type, int index) {
  const Jov_Type1_Data* data = Type1_Data(object);
  // The caller names the type it expects because the meaning of an index depends on it; a mismatch
  // reads as 0 rather than as a value with another meaning.
  return data && object->id.type == type ? Jov_Get_Int_Value(&data->values, index) : 0;
}

double Jov_Get_Object_Double(const Jov_Export_Object* object, int type, int index) {
  const Jov_Type1_Data* data = Type1_Data(object);
  return data && object->id.type == type ? Jov_Get_Double_Value(&data->values, index) : 0.0;
}

const char* Jov_Get_Object_String(const Jov_Export_Object* object, int type, int index) {
  const Jov_Type1_Data* data = Type1_Data(object);
  return data && object->id.type == type ? Jov_Get_String_Value(&data->values, index) : "";
}

int Jov_Get_Object_Third_Int(const Jov_Export_Object* object) {
  if (!object || (object->id.type != 3 && object->id.type != 4)) return 0;
  // Passing the object's own type makes the type test in Jov_Get_Object_Int succeed for both 3 and
  // 4.
  return Jov_Get_Object_Int(object, object->id.type, 2);
}

int Jov_Get_Local_System(const Jov_Export_Object* object, double* out, int mode, int transpose) {
  if (!object || !out) return 0;
  static const double kGlobal[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  // The output needs room for 12 doubles. It starts as the global system with origin 0 and unit
  // axes, which is the result for types other than 3 and 4, and the base that mode 2 changes only
  // in part.
  std::memcpy(out, kGlobal, sizeof kGlobal);
  const Jov_Value_List* v = &object->values;
  auto d = [v](int i) { return Jov_Get_Double_Value(v, i); };
  if (object->id.type == 3) {
    // For type 3 the object's own list holds the origin in doubles 1..3, the axes in 4..12 and a
    // rotation angle in radians in 13.
    for (int i = 0; i < 3; ++i) out[i] = d(1 + i);
    double angle = d(13);
    bool rotated = std::fabs(angle) > 1e-10;
    // Mode 2 ignores the stored axes and turns the global ones about the first axis, which stays
    // (1, 0, 0). An angle of a quarter turn gives about (0, 0, 1) for the second axis and (0, -1,
    // 0) for the third.
    if (mode == 2) {
      if (rotated) {
        double c = std::cos(angle), s = std::sin(angle);
        out[6] = 0.0, out[7] = c, out[8] = s;
        out[9] = 0.0, out[10] = -s, out[11] = c;
      }
    } else {
      for (int i = 0; i < 9; ++i) out[3 + i] = d(4 + i);
      // Mode 1 applies the angle to the stored axes; any other mode except 2 returns them as
      // stored. With unit axes stored, the result equals that of mode 2.
      if (mode == 1 && rotated) {
        double c = std::cos(angle), s = std::sin(angle);
        for (int axis = 0; axis < 3; ++axis) {
          double* a = out + 3 + 3 * axis;
          // Both old components are saved first, because a[1] is overwritten before a[2] is
          // computed from it.
          double b1 = a[1], b2 = a[2];
          a[1] = b1 * c - b2 * s;
          a[2] = b1 * s + b2 * c;
        }
      }
    }
  } else if (object->id.type == 4) {
    // Type 4 stores the complete system in doubles 0..11, so mode has no effect on it.
    for (int i = 0; i < 12; ++i) out[i] = d(i);
  }
  if (transpose == 1) {
    double* m = out + 3;
    for (int r = 0; r < 3; ++r)
      for (int c = r + 1; c < 3; ++c) {
        double t = m[3 * r + c];
        m[3 * r + c] = m[3 * c + r];
        m[3 * c + r] = t;
      }
  }
  return 1;
}

// ---- Identity lists ----

Jov_Id_List* Jov_Create_Id_List() {
  auto* list = static_cast<Jov_Id_List*>(
      Mem_Calloc(__FILE__, __LINE__, "Jov id list", 1, sizeof(Jov_Id_List)));
  if (list) Jov_Init_Id_List(list);
  return list;
}

void Jov_Init_Id_List(Jov_Id_List* list) {
  if (!list) return;
  // With every position at -1 a fresh list used as a filter matches any record.
  for (int& k : list->key) k = -1;
  Jov_Init_Value_List(&list->values);
  for (int& w : list->words) w = 0;
}

// Releases only the values and leaves the struct itself, for lists that the caller holds as a
// variable. Lists from Jov_Create_Id_List go to Jov_Destroy_Id_List, which calls this first.
void Jov_Free_Id_List(Jov_Id_List* list) {
  if (list) Jov_Free_Value_List(&list->values);
}

void Jov_Destroy_Id_List(Jov_Id_List* list) {
  if (!list) return;
  Jov_Free_Id_List(list);
  Mem_Free(__FILE__, __LINE__, "Jov id list", list);
}

int Jov_Write_Id_List_Header(FILE* stream) {
  if (!stream) return 0;
  return std::fprintf(stream, "\n%s\n", "<JXP") < 0 ? 0 : 1;
}

int Jov_Write_Id_Key(FILE* stream, const Jov_Id_List* list) {
  if (!stream || !list) return 0;
  const int* k = list->key;
  return std::fprintf(stream, "%d|%d|%d|%d|%d|%d|%d\n", k[0], k[1], k[2], k[3], k[4], k[5], k[6]) <
                 0
             ? 0
             : 1;
}

int Jov_Read_Id_Key(FILE* stream, Jov_Id_List* list) {
  if (!stream || !list) return 0;
  // The key is one line; a longer line's rest is skipped with it.
  char line[kKeyLine];
  int length = Jov_Read_Line(stream, line, sizeof line);
  if (length <= 0) return 0;
  // The key is parsed into a local copy, so a failed line leaves the list's key as it was.
  // Positions missing at the end stay -1: "3|7" gives 3, 7 and five times -1.
  int key[7] = {-1, -1, -1, -1, -1, -1, -1};
  const char* p = line;
  int n = 0;
  while (n < 7) {
    char* end = nullptr;
    long value = std::strtol(p, &end, 10);
    // A separator must be followed by a number, so "3|" fails the whole line. Text after a number
    // that is not a separator just ends the key.
    if (end == p) return 0;
    key[n++] = static_cast<int>(value);
    if (*end != '|') break;
    p = end + 1;
  }
  std::memcpy(list->key, key, sizeof key);
  return 1;
}

int Jov_Write_Id_List(FILE* stream, const Jov_Id_List* list) {
  if (!stream || !list) return 0;
  return Jov_Write_Id_List_Header(stream) && Jov_Write_Id_Key(stream, list) &&
                 Jov_Write_Value_List(stream, &list->values)
             ? 1
             : 0;
}

int Jov_Read_Id_List(FILE* stream, const Jov_Id_List* filter, Jov_Id_List* record) {
  if (!stream || !record) return 0;
  // The search goes on from the current position, so repeated calls with the same filter step
  // through the matching records. The values of a skipped record are passed over by the next
  // keyword search. After a result of 0 the record's key can be that of a record that did not
  // match.
  while (Jov_Skip_To_Keyword(stream, "<JXP", 0)) {
    // A key line that cannot be read is passed over like a key that does not match.
    if (!Jov_Read_Id_Key(stream, record)) continue;
    if (filter && !Jov_Id_Key_Matches(record, filter)) continue;
    return Jov_Read_Value_List(stream, 0, 0, 0, &record->values, JOV_READ_COUNTS);
  }
  return 0;
}

int Jov_Id_Key_Matches(const Jov_Id_List* record, const Jov_Id_List* filter) {
  if (!record) return 0;
  if (!filter) return 1;
  // Only the filter's -1 is a wildcard. A filter with 3 at position 0 and -1 elsewhere accepts
  // every record whose first number is 3, but a record with -1 there does not match it.
  for (int i = 0; i < 7; ++i)
    if (filter->key[i] != -1 && filter->key[i] != record->key[i]) return 0;
  return 1;
}

int Jov_Get_Id_Key(const Jov_Id_List* record, int position) {
  // The answer -1 is also the value of an unset position, so callers cannot tell the two apart.
  if (!record || position < 0 || position > 6) return -1;
  return record->key[position];
}

int Jov_Get_Id_Int(const Jov_Id_List* record, int index) {
  return record ? Jov_Get_Int_Value(&record->values, index) : 0;
}

double Jov_Get_Id_Double(const Jov_Id_List* record, int index) {
  return record ? Jov_Get_Double_Value(&record->values, index) : 0.0;
}

const char* Jov_Get_Id_String(const Jov_Id_List* record, int index) {
  return record ? Jov_Get_String_Value(&record->values, index) : "";
}

// ---- Components ----

const Jov_Component_Table* Jov_Get_Component_Table(int kind) {
  if (kind == 1 || kind == 3) return &kTableRst;
  if (kind == 0 || kind == 2) return &kTableLmn;
  return nullptr;
}

const Jov_Component_Table* Jov_Get_Record_Component_Table(const Jov_Id_List* record) {
  return Jov_Get_Component_Table(Kind_Of(record));
}

int Jov_Find_Component(const Jov_Component_Table* table, int id) {
  if (!table) return -1;
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].id == id) return i;
  return -1;
}

int Jov_Get_Component_Values(const Jov_Id_List* record, const int* ids, int count, double* out) {
  if (!record || !out) return 0;
  const Jov_Component_Table* table = Jov_Get_Record_Component_Table(record);
  for (int i = 0; i < count; ++i) {
    // For kind 1 the ids 18 and 24 lead to positions 6 and 12. For kind 0 the id 18 is not in the
    // table and gives 0.0. A kind without a table makes every id lookup give 0.0, yet the call
    // still returns 1.
    int position = ids ? Jov_Find_Component(table, ids[i]) : i;
    out[i] = position >= 0 ? Jov_Get_Double_Value(&record->values, position) : 0.0;
  }
  return 1;
}

double Jov_Get_Kmod(const Jov_Id_List* record) {
  int kind = Kind_Of(record);
  // Kinds 0 and 2 share a table, as do 1 and 3, but only 2 and 3 answer here; the others give 0.0
  // although their table also lists kmod.
  return kind == 2 || kind == 3 ? Jov_Get_Double_Value(&record->values, 12) : 0.0;
}

int Jov_Get_First_Int(const Jov_Id_List* record) {
  int kind = Kind_Of(record);
  return kind == 2 || kind == 3 ? Jov_Get_Int_Value(&record->values, 0) : 0;
}

// Parameter identities, value lists and the stream tools of the
// host-exchange library.
//
// Text forms:
//   identity    "0x%x %d «%s» %d %d\n" (type, number, name, index, comment
//               flag), then the comment as a text block and "#EOC";
//   value list  "%d %d %d\n" counts, a line of " %d" per int, a line of
//               " %.6e" per double (three-digit exponents), one «text» line
//               per string («» for none).
// Strings of a value list are read whole, whatever their length, so that a
// long string cannot leave its tail to be taken for the next value.
#include "hostx/param_ids.h"

#include <cctype>
#include <cstring>
#include <string>

#include "base/utl.h"
#include "hostx/text_block.h"
#include "platform/host.h"
#include "platform/numio.h"

namespace {

// Both bytes are kept as int because getc returns values from 0 to 255; a signed char holding 0xAE
// would compare as -82 and not match.
constexpr int kOpen = 0xAE;
constexpr int kClose = 0xAF;
constexpr int kKeywordPiece = 100;

char* Copy_Text(const char* text) {
  return text ? Mem_Strdup(__FILE__, __LINE__, "Jov text", text) : nullptr;
}

// Takes the address of the pointer so that it can null it after the release; a second call on the
// same slot then does nothing.
void Free_Text(char** text) {
  if (*text) Mem_Free(__FILE__, __LINE__, "Jov text", *text);
  *text = nullptr;
}

bool Is_White(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Skips blanks, tabs and line ends; returns the next byte (put back) or EOF.
int Peek_After_White(FILE* stream) {
  // The byte is held as int so that EOF stays distinct from the byte 0xFF.
  int c;
  while ((c = std::getc(stream)) != EOF && Is_White(c)) {
  }
  if (c != EOF) std::ungetc(c, stream);
  return c;
}

// A whole quoted text; false when the stream does not hold the opening byte.
bool Read_Whole_Quoted(FILE* stream, std::string* text) {
  text->clear();
  // A byte other than the opening one stays in the stream, since the peek put it back, so the
  // caller can still read it as something else.
  if (Peek_After_White(stream) != kOpen) return false;
  std::getc(stream);
  // The end of the stream closes the text just as the closing byte does, so an unterminated last
  // text still counts as read.
  int c;
  while ((c = std::getc(stream)) != EOF && c != kClose) *text += static_cast<char>(c);
  return true;
}

// Resizes one array of a value list to count entries, new ones zero.
template <typename T>
bool Resize_Array(T** array, int* count, int new_count) {
  if (new_count < 0) new_count = 0;
  if (new_count == 0) {
    if (*array) Mem_Free(__FILE__, __LINE__, "Jov values", *array);
    *array = nullptr;
    *count = 0;
    return true;
  }
  T* resized = static_cast<T*>(Mem_Realloc(__FILE__, __LINE__, "Jov values", *array,
                                           sizeof(T) * static_cast<unsigned>(new_count)));
  if (!resized) return false;
  // A null array counts as having no old entries, whatever its count says, so every entry of a
  // fresh block is set and none is left with undefined content.
  int old = *array ? *count : 0;
  // For the string array T{} is a null pointer, which lets Free_Text and the readers treat a new
  // slot as an empty one.
  for (int i = old; i < new_count; ++i) resized[i] = T{};
  *array = resized;
  *count = new_count;
  return true;
}

bool Resize_Strings(Jov_Value_List* list, int count) {
  if (count < 0) count = 0;
  // Strings beyond the new count must be released before the array shrinks, because their pointers
  // are lost with the cut slots. Shrinking from 5 to 3 frees slots 3 and 4.
  for (int i = count; i < list->string_count && list->strings; ++i) Free_Text(&list->strings[i]);
  return Resize_Array(&list->strings, &list->string_count, count);
}

// Largest target index + 1 of a put, or -1 when there is nothing to put.
int Needed_Count(int count, const int* target_map) {
  int needed = 0;
  for (int k = 0; k < count; ++k) {
    int t = target_map ? target_map[k] : k;
    if (t + 1 > needed) needed = t + 1;
  }
  return needed;
}

int Map(const int* map, int k) {
  return map ? map[k] : k;
}

// fprintf, fputs and fputc report failure with a negative value, so one test serves them all. The
// quoted-string writer reports 0 for success and is compared with 0 instead.
bool Write_Ok(int result) {
  return result >= 0;
}

}  // namespace

// ---- Identity ----

int Jov_Init_Param_Id(Jov_Param_Id* id) {
  if (!id) return 0;
  *id = Jov_Param_Id{0, 0, 0, nullptr, nullptr};
  return 1;
}

// The old name is released before the new one is copied, so name must not point to the identity's
// own name. The comment is left untouched. A null name is valid and gives 1; a failed copy gives 0
// with the numbers already changed.
int Jov_Set_Param_Id(int type, int number, int index, const char* name, Jov_Param_Id* id) {
  if (!id) return 0;
  id->type = type;
  id->number = number;
  id->index = index;
  Free_Text(&id->name);
  id->name = Copy_Text(name);
  return !name || id->name ? 1 : 0;
}

int Jov_Set_Param_Comment(const char* comment, Jov_Param_Id* id) {
  if (!id) return 0;
  Txb_Free(id->comment);
  id->comment = nullptr;
  // A null or empty comment removes the old one and counts as success.
  if (!comment || !*comment) return 1;
  id->comment = Txb_Copy_String(comment, static_cast<int>(std::strlen(comment)));
  return id->comment ? 1 : 0;
}

// Releases the two owned texts and nulls them, while type, number and index keep their values; the
// structure itself belongs to the caller.
void Jov_Free_Param_Id(Jov_Param_Id* id) {
  if (!id) return;
  Free_Text(&id->name);
  Txb_Free(id->comment);
  id->comment = nullptr;
}

int Jov_Write_Param_Id(FILE* stream, const Jov_Param_Id* id) {
  if (!stream || !id) return 0;
  // The flag is worked out once, so that the number in the head line and the presence of the block
  // and its end line agree; the reader relies on the flag to know whether a block follows.
  bool comment = id->comment && *id->comment;
  if (!Write_Ok(std::fprintf(stream, "0x%x %d ", static_cast<unsigned>(id->type), id->number)))
    return 0;
  if (Jov_Write_Quoted_String(stream, id->name) != 0) return 0;
  if (!Write_Ok(std::fprintf(stream, " %d %d\n", id->index, comment ? 1 : 0))) return 0;
  if (comment) {
    if (!Write_Ok(Txb_Write_Text_Block(stream, id->comment))) return 0;
    if (!Write_Ok(std::fputs("#EOC\n", stream))) return 0;
  }
  return 1;
}

int Jov_Read_Param_Id(FILE* stream, Jov_Param_Id* id) {
  if (!stream || !id) return 0;
  int type, number, index, flag;
  // %i accepts the 0x prefix that the writer puts before the type, so 0x1f is read as 31; %d would
  // stop after the 0.
  if (std::fscanf(stream, " %i%d", &type, &number) != 2) return 0;
  char name[JOV_NAME_SIZE];
  // A name longer than 199 bytes is cut, but its rest is consumed up to the closing byte, so the
  // index and the flag are still found behind it.
  if (Jov_Read_Delimited_Checked(stream, name, sizeof name, kOpen, kClose) < 0) return 0;
  if (std::fscanf(stream, " %d %d", &index, &flag) != 2) return 0;
  // An empty name becomes null, the counterpart of the writer, which puts out an empty quoted text
  // for a null name. The identity is changed from here on; failures above leave it as it was.
  if (!Jov_Set_Param_Id(type, number, index, *name ? name : nullptr, id)) return 0;
  Txb_Free(id->comment);
  id->comment = nullptr;
  if (flag == 1) {
    id->comment = Txb_Read_Text_Block(stream);
    // Moves the stream past the end line of the comment, so that the next read starts behind this
    // identity. A missing end line makes the whole read fail.
    if (!Jov_Skip_To_Keyword(stream, "#EOC", 0)) return 0;
  }
  return 1;
}

// ---- Value list ----

int Jov_Init_Value_List(Jov_Value_List* list) {
  if (!list) return 0;
  *list = Jov_Value_List{0, 0, 0, nullptr, nullptr, nullptr};
  return 1;
}

// Existing values up to the smaller of old and new count survive, and added slots are zero or
// null. The list must have been initialised, because its pointers go to realloc and free.
int Jov_Resize_Value_List(Jov_Value_List* list, int ints, int doubles, int strings) {
  if (!list) return 0;
  bool ok = Resize_Array(&list->ints, &list->int_count, ints);
  // The resize stands before && ok so that it runs even if an earlier array failed; the other way
  // round, a failure would skip the remaining arrays, also when freeing.
  ok = Resize_Array(&list->doubles, &list->double_count, doubles) && ok;
  ok = Resize_Strings(list, strings) && ok;
  return ok ? 1 : 0;
}

void Jov_Free_Value_List(Jov_Value_List* list) {
  if (!list) return;
  Jov_Resize_Value_List(list, 0, 0, 0);
  Jov_Init_Value_List(list);
}

// Zeroes the contents but keeps the arrays and counts, unlike Jov_Free_Value_List; afterwards
// Jov_Value_List_Has_Data gives 0.
void Jov_Clear_Value_List(Jov_Value_List* list) {
  if (!list) return;
  for (int i = 0; i < list->int_count && list->ints; ++i) list->ints[i] = 0;
  for (int i = 0; i < list->double_count && list->doubles; ++i) list->doubles[i] = 0.0;
  for (int i = 0; i < list->string_count && list->strings; ++i) Free_Text(&list->strings[i]);
}

int Jov_Value_List_Has_Data(const Jov_Value_List* list) {
  if (!list) return 0;
  for (int i = 0; i < list->int_count && list->ints; ++i)
    if (list->ints[i] != 0) return 1;
  for (int i = 0; i < list->double_count && list->doubles; ++i)
    if (list->doubles[i] != 0.0) return 1;
  // A string counts as data as soon as its slot is not null, even if the text is empty.
  for (int i = 0; i < list->string_count && list->strings; ++i)
    if (list->strings[i]) return 1;
  return 0;
}

int Jov_Copy_Value_List(Jov_Value_List* target, const Jov_Value_List* source) {
  if (!target) return 0;
  // This test must come before the release below, which would otherwise destroy the source of a
  // copy onto itself.
  if (target == source) return 1;
  Jov_Free_Value_List(target);
  if (!source) return 1;
  // A count whose array is null is taken as 0, so the copy loops do not read through a null source
  // array.
  if (!Jov_Resize_Value_List(target, source->ints ? source->int_count : 0,
                             source->doubles ? source->double_count : 0,
                             source->strings ? source->string_count : 0))
    return 0;
  for (int i = 0; i < target->int_count; ++i) target->ints[i] = source->ints[i];
  for (int i = 0; i < target->double_count; ++i) target->doubles[i] = source->doubles[i];
  for (int i = 0; i < target->string_count; ++i) {
    target->strings[i] = Copy_Text(source->strings[i]);
    // The target is then only partly filled, but its remaining slots are null, so it can still be
    // freed normally.
    if (source->strings[i] && !target->strings[i]) return 0;
  }
  return 1;
}

int Jov_Get_Value_List_Arrays(const Jov_Value_List* list, int* ints, const int* int_defaults,
                              int int_count, double* doubles, const double* double_defaults,
                              int double_count, const char** strings,
                              const char* const* string_defaults, int string_count) {
  if (!list) return 0;
  for (int i = 0; ints && i < int_count; ++i)
    ints[i] =
        i < list->int_count && list->ints ? list->ints[i] : (int_defaults ? int_defaults[i] : 0);
  for (int i = 0; doubles && i < double_count; ++i)
    doubles[i] = i < list->double_count && list->doubles
                     ? list->doubles[i]
                     : (double_defaults ? double_defaults[i] : 0.0);
  // Strings are not copied: the pointers go stale once the list is changed or freed. A null slot
  // within the count yields the empty text, not the default.
  for (int i = 0; strings && i < string_count; ++i) {
    const char* s = i < list->string_count && list->strings
                        ? list->strings[i]
                        : (string_defaults ? string_defaults[i] : "");
    strings[i] = s ? s : "";
  }
  return 1;
}

int Jov_Put_Value_List_Arrays(Jov_Value_List* list, const int* ints, const int* int_source_map,
                              int int_count, const int* int_target_map, const double* doubles,
                              const int* double_source_map, int double_count,
                              const int* double_target_map, const char* const* strings,
                              const int* string_source_map, int string_count,
                              const int* string_target_map) {
  if (!list) return 0;
  // A missing source array switches off its kind of value, so that its maps are not consulted and
  // the list does not grow for it.
  if (!ints) int_count = 0;
  if (!doubles) double_count = 0;
  if (!strings) string_count = 0;
  int ni = Needed_Count(int_count, int_target_map);
  int nd = Needed_Count(double_count, double_target_map);
  int ns = Needed_Count(string_count, string_target_map);
  // The list grows where needed but does not shrink. Slots that no target names keep their old
  // values, or are zero when new.
  if (!Jov_Resize_Value_List(list, ni > list->int_count ? ni : list->int_count,
                             nd > list->double_count ? nd : list->double_count,
                             ns > list->string_count ? ns : list->string_count))
    return 0;
  for (int k = 0; k < int_count; ++k) {
    // With source map 2, 0 and target map 0, 3, entry 2 of ints goes to slot 0 and entry 0 to slot
    // 3; the list then has at least 4 ints, slots 1 and 2 being left alone. If two entries share a
    // target, the later one wins.
    int s = Map(int_source_map, k), t = Map(int_target_map, k);
    if (s >= 0 && t >= 0) list->ints[t] = ints[s];
  }
  for (int k = 0; k < double_count; ++k) {
    int s = Map(double_source_map, k), t = Map(double_target_map, k);
    if (s >= 0 && t >= 0) list->doubles[t] = doubles[s];
  }
  for (int k = 0; k < string_count; ++k) {
    int s = Map(string_source_map, k), t = Map(string_target_map, k);
    if (s < 0 || t < 0) continue;
    // The old string is released before the copy, so the incoming texts must not be this list's
    // own strings. A null source text empties the slot.
    Free_Text(&list->strings[t]);
    list->strings[t] = Copy_Text(strings[s]);
    if (strings[s] && !list->strings[t]) return 0;
  }
  return 1;
}

int Jov_Get_Int_Value(const Jov_Value_List* list, int index) {
  if (!list || !list->ints || index < 0 || index >= list->int_count) return 0;
  return list->ints[index];
}

double Jov_Get_Double_Value(const Jov_Value_List* list, int index) {
  if (!list || !list->doubles || index < 0 || index >= list->double_count) return 0.0;
  return list->doubles[index];
}

const char* Jov_Get_String_Value(const Jov_Value_List* list, int index) {
  if (!list || !list->strings || index < 0 || index >= list->string_count) return "";
  return list->strings[index] ? list->strings[index] : "";
}

int Jov_Write_Value_List(FILE* stream, const Jov_Value_List* list) {
  if (!stream || !list) return 0;
  int ni = list->ints ? list->int_count : 0;
  int nd = list->doubles ? list->double_count : 0;
  int ns = list->strings ? list->string_count : 0;
  // The counts line is written even for an empty list. The ints 5 and 7 with one null string give
  // "2 0 1", then " 5 7", then an empty quoted text.
  if (!Write_Ok(std::fprintf(stream, "%d %d %d\n", ni, nd, ns))) return 0;
  if (ni > 0) {
    for (int i = 0; i < ni; ++i)
      if (!Write_Ok(std::fprintf(stream, " %d", list->ints[i]))) return 0;
    if (!Write_Ok(std::fputc('\n', stream))) return 0;
  }
  if (nd > 0) {
    for (int i = 0; i < nd; ++i)
      if (!Write_Ok(Plat_Fprintf_Double(stream, " %.6e", list->doubles[i]))) return 0;
    if (!Write_Ok(std::fputc('\n', stream))) return 0;
  }
  for (int i = 0; i < ns; ++i) {
    if (Jov_Write_Quoted_String(stream, list->strings[i]) != 0) return 0;
    if (!Write_Ok(std::fputc('\n', stream))) return 0;
  }
  return 1;
}

// The counts come from the arguments, or from the stream with JOV_READ_COUNTS. A negative count
// leaves that array at its size and reads nothing into it. A failure on the way returns 0 with the
// values read so far already in the list.
int Jov_Read_Value_List(FILE* stream, int int_count, int double_count, int string_count,
                        Jov_Value_List* list, int flags) {
  if (!stream || !list) return 0;
  if (flags & JOV_READ_COUNTS) {
    if (std::fscanf(stream, " %d %d %d", &int_count, &double_count, &string_count) != 3) return 0;
    // Checked before the resize, so that a damaged counts line does not lead to a huge allocation.
    // Counts passed as arguments are not limited here.
    if (int_count > JOV_MAX_READ_COUNT || double_count > JOV_MAX_READ_COUNT ||
        string_count > JOV_MAX_READ_COUNT)
      return 0;
  }
  if (!Jov_Resize_Value_List(list, int_count < 0 ? list->int_count : int_count,
                             double_count < 0 ? list->double_count : double_count,
                             string_count < 0 ? list->string_count : string_count))
    return 0;
  // The blank in the format skips line ends too, so the division into lines is not checked, just
  // the order of the values.
  for (int i = 0; i < int_count; ++i)
    if (std::fscanf(stream, " %d", &list->ints[i]) != 1) return 0;
  for (int i = 0; i < double_count; ++i)
    if (std::fscanf(stream, " %lf", &list->doubles[i]) != 1) return 0;
  std::string text;
  for (int i = 0; i < string_count; ++i) {
    if (!Read_Whole_Quoted(stream, &text)) return 0;
    Free_Text(&list->strings[i]);
    // An empty text leaves the slot null, so an empty string that was written comes back as null;
    // Jov_Get_String_Value returns the empty text for both.
    if (!text.empty()) {
      list->strings[i] = Copy_Text(text.c_str());
      if (!list->strings[i]) return 0;
    }
  }
  return 1;
}

// ---- Streams and texts ----

int Jov_Read_Quoted_String(FILE* stream, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!stream || Peek_After_White(stream) != kOpen) return 0;
  std::getc(stream);
  int n = 0, c;
  // The length is tested before getc, so that no byte beyond the 99th is taken from the stream and
  // lost.
  while (n < JOV_QUOTED_SIZE - 1 && (c = std::getc(stream)) != EOF && c != kClose)
    buffer[n++] = static_cast<char>(c);
  buffer[n] = '\0';
  // Cut after 99 characters: the rest stays in the stream, the closing byte
  // right behind them is taken along.
  if (n == JOV_QUOTED_SIZE - 1) {
    c = std::getc(stream);
    if (c != kClose && c != EOF) std::ungetc(c, stream);
  }
  return n;
}

int Jov_Write_Quoted_String(FILE* stream, const char* text) {
  return Jov_Write_Delimited_String(stream, text, kOpen, kClose);
}

// Reads a text after white space, cuts it to size - 1 bytes and consumes the rest: size 4 and the
// text abcdef give "abc" and 3, with the stream behind the closing byte. The end of the stream
// also ends the text. -1 means unusable arguments.
int Jov_Read_Delimited_Checked(FILE* stream, char* buffer, int size, int opening, int closing) {
  if (!stream || !buffer || size < 1) return -1;
  buffer[0] = '\0';
  char first;
  // The first byte that is not white space is consumed even when it is not the opening one, unlike
  // in Jov_Read_Quoted_String, which puts it back.
  if (std::fscanf(stream, " %c", &first) != 1 ||
      static_cast<unsigned char>(first) != static_cast<unsigned char>(opening))
    return -2;
  int n = 0, c;
  while ((c = std::getc(stream)) != EOF &&
         static_cast<unsigned char>(c) != static_cast<unsigned char>(closing)) {
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return n;
}

int Jov_Read_Delimited_String(FILE* stream, char* buffer, int size, int opening, int closing) {
  int n = Jov_Read_Delimited_Checked(stream, buffer, size, opening, closing);
  // A missing opening byte becomes length 0 and looks like an empty text; callers who must tell
  // them apart use the checked form.
  return n == -2 ? 0 : n;
}

int Jov_Write_Delimited_String(FILE* stream, const char* text, int opening, int closing) {
  if (!stream) return 1;
  // The text goes out as it is, so it must not contain the closing byte, at which the readers here
  // would end it.
  return std::fprintf(stream, "%c%s%c", opening, text ? text : "", closing) < 0 ? 1 : 0;
}

// Works in place and returns the new length. The end is trimmed first, so less has to be moved: "
// ab " with flags 3 shrinks from 5 to 4, then moves up by 2, giving "ab" and 2.
int Jov_Trim_String(char* text, int flags) {
  if (!text) return 0;
  int n = static_cast<int>(std::strlen(text));
  if (flags & 2)
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) text[--n] = '\0';
  if (flags & 1) {
    int start = 0;
    while (start < n && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    // The extra byte carries the terminating zero along; memmove is needed because the two ranges
    // overlap.
    std::memmove(text, text + start, static_cast<std::size_t>(n - start) + 1);
    n -= start;
  }
  return n;
}

int Jov_Copy_Trimmed(char* target, int size, const char* source, int flags) {
  if (!target || size < 1) return 0;
  // The cut to size - 1 bytes comes before trimming, so leading blanks use up room: size 4 and "
  // abc" leave "a" with flag 1.
  std::snprintf(target, static_cast<std::size_t>(size), "%s", source ? source : "");
  int n = Jov_Trim_String(target, flags & 3);
  // Padding fills up to size - 1 blanks, and the result is then that full width, not the length of
  // the text.
  if (flags & 4) {
    while (n < size - 1) target[n++] = ' ';
    target[n] = '\0';
  }
  return n;
}

// Looks for a line that begins with the keyword; further text on that line does not matter. On
// success the stream stands at the start of the next line. Without rewind the search starts at the
// current position, even within a line. At most the first 100 characters of the keyword are
// compared.
int Jov_Skip_To_Keyword(FILE* stream, const char* keyword, int rewind) {
  if (!stream || !keyword) return 0;
  if (rewind) std::rewind(stream);
  int length = static_cast<int>(std::strlen(keyword));
  if (length > kKeywordPiece) length = kKeywordPiece;
  char piece[kKeywordPiece + 1];
  for (;;) {
    // The first characters of a line, at most as many as the keyword has.
    int n = 0, c = 0;
    while (n < length && (c = std::getc(stream)) != EOF && c != '\n')
      piece[n++] = static_cast<char>(c);
    if (n == 0 && c == EOF) return 0;
    bool found = n == length && std::strncmp(piece, keyword, static_cast<std::size_t>(length)) == 0;
    // If the line end was already read, skipping here would swallow the following line.
    if (c != '\n') Jov_Skip_Line(stream);
    if (found) return 1;
    // Comes after the result, so that a keyword in a last line without a line end is still found.
    if (std::feof(stream)) return 0;
  }
}

void Jov_Skip_Line(FILE* stream) {
  if (!stream) return;
  int c;
  while ((c = std::getc(stream)) != EOF && c != '\n') {
  }
}

// A longer line is cut to size - 1 bytes and its rest consumed. The result 0 stands for an empty
// line as well as for the end of the stream; -1 is returned for unusable arguments alone.
int Jov_Read_Line(FILE* stream, char* buffer, int size) {
  if (!stream || !buffer || size < 1) return -1;
  int n = 0, c;
  while ((c = std::getc(stream)) != EOF && c != '\n') {
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
  }
  if (c == '\n' && n > 0 && buffer[n - 1] == '\r') --n;  // a CRLF line end
  buffer[n] = '\0';
  return n;
}

void Jov_Register_Stdio() {
  // Static, so that the address handed over stays valid after the return. The entries are matched
  // by position and must follow the member order of JOV_STDIO_FCT.
  static const JOV_STDIO_FCT table = {
      18,           std::fopen, std::fclose, std::fread,   std::fwrite,  std::ferror, std::fscanf,
      std::fprintf, std::fseek, std::ftell,  std::fsetpos, std::fgetpos, std::fgets,  std::fgetc,
      std::fputs,   std::fputc, std::ungetc, std::sscanf,  std::sprintf};
  JOVSetStdioFctPtr(&table);
}

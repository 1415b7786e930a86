// Tracked memory, the allocation layer, null-tolerant formatted writing,
// number words, version stamps, search-and-replace in a file, the
// call-sometimes stack of the property sheets and run-time measurement.
#include "base/utl.h"

#include "base/messages.h"
#include "platform/cp850.h"
#include "platform/host.h"
#include "platform/prop_sheet.h"
#include "platform/text_format.h"
#include "platform/winrt.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Moved only by Utl_Alloc and Utl_Free; blocks taken directly through the Mem_ functions are not
// counted.
int Utl_Alloc_Count = 0;
// Added to each Utl_Alloc request, even one of size 0: with a surplus of 8, Utl_Alloc(p, 0) keeps
// a block of 8 bytes instead of releasing p.
int alloc_surplus = 0;
int debug_print = 1;

int companion_not_probed = 1;
int companion_found = 0;

char number_word[16];

struct Call_Sometimes_Stack {
  int count = 0;
  int capacity = 0;
  Utl_CallSometimes_Func* functions = nullptr;
  int active = 0;
} call_sometimes;

int timing_on = 0;
int timing_first_start = 1;
long timing_start[100];
long timing_end[100];

Utl_CallSometimes_Func Top_CallSometimes() {
  return call_sometimes.count > 0 ? call_sometimes.functions[call_sometimes.count - 1] : nullptr;
}

// The last blank-separated word of a version text, as the stamp parser sees it.
const char* Last_Word(const char* text) {
  std::size_t n = std::strlen(text);
  // Starts at the last but one character, so a single blank at the end does not count as a
  // separator: "Rev 3.98 " gives "3.98 ". Index 0 is left to the return below.
  for (std::size_t i = n >= 2 ? n - 2 : 0; i > 0; --i)
    if (text[i] == ' ') return text + i + 1;
  return text[0] == ' ' ? text + 1 : text;
}

}  // namespace

// Tracked allocation.

void* Utl_Alloc(void* old_block, std::size_t size) {
  std::size_t total = size + static_cast<std::size_t>(alloc_surplus);
  if (total == 0) {
    // Nothing to hold: an old block is released like Utl_Free would.
    if (old_block) {
      Mem_Free(__FILE__, __LINE__, "old_block", old_block);
      --Utl_Alloc_Count;
    }
    return nullptr;
  }
  // With a null old block this is a plain allocation; otherwise the contents are kept and the
  // block may move, so the caller must use the returned pointer.
  void* block = Mem_Realloc(__FILE__, __LINE__, "old_block", old_block, total);
  // Does not return, so a caller sees null only when the total size is zero.
  if (!block) Utl_Out_Of_Memory();
  // Resizing a block leaves the count alone; only a new one raises it.
  if (!old_block) ++Utl_Alloc_Count;
  return block;
}

void Utl_Free(void* block_address) {
  if (!block_address) return;
  void** pointer = static_cast<void**>(block_address);
  // The caller's pointer is set to null afterwards, so a second call with the same address frees
  // nothing and leaves the count right.
  if (*pointer) {
    Mem_Free(__FILE__, __LINE__, "*block_address", *pointer);
    --Utl_Alloc_Count;
  }
  *pointer = nullptr;
}

void* Utl_Check_Alloc(void* pointer) {
  if (!pointer) Utl_Out_Of_Memory();
  return pointer;
}

void Utl_Out_Of_Memory() {
  Msg_Print("Speicher nicht aussreichend!");
  std::exit(0);
}

double** Utl_Alloc_Matrix(double** old_block, int rows, int columns) {
  // An empty matrix is a request of size 0, which with no surplus releases the old block and
  // returns null.
  if (rows <= 0 || columns <= 0) return static_cast<double**>(Utl_Alloc(old_block, 0));
  std::size_t r = static_cast<std::size_t>(rows), c = static_cast<std::size_t>(columns);
  // Row pointers and values share one block, so a single Utl_Free releases the matrix. For 2 x 3
  // there are 2 pointers followed by 6 doubles, and matrix[1] points to values + 3.
  std::size_t size = r * sizeof(double*) + r * c * sizeof(double);
  double** matrix = static_cast<double**>(Utl_Alloc(old_block, size));
  double* values = reinterpret_cast<double*>(matrix + r);
  // The pointers are set anew even for an old block, because it may have moved. With another
  // number of rows or columns the old values no longer stand at their indices, so the caller has
  // to fill the matrix again.
  for (std::size_t i = 0; i < r; ++i) matrix[i] = values + i * c;
  return matrix;
}

// The source must not lie inside the old target, which may be moved or released before the copy. A
// count of zero or less requests size 0; a null source sizes the block but leaves new values
// unset.
void Utl_Copy_Doubles(int count, double** target, const double* source) {
  if (!target) return;
  std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  *target = static_cast<double*>(Utl_Alloc(*target, n * sizeof(double)));
  if (n > 0 && source && *target) std::memcpy(*target, source, n * sizeof(double));
}

void Utl_Fill_Doubles(int count, double* array, double value) {
  for (int i = 0; i < count; ++i) array[i] = value;
}

int Utl_Get_Alloc_Count() { return Utl_Alloc_Count; }

// Sets only the counter and releases nothing; blocks still held lower it below zero when they are
// freed later.
void Utl_Reset_Alloc_Count() { Utl_Alloc_Count = 0; }

void Utl_Set_Alloc_Surplus(int bytes) { alloc_surplus = bytes < 0 ? 0 : bytes; }

// Allocation layer: the call site is given for the record and not used further.

void* Mem_Malloc(const char*, int, const char*, std::size_t size) { return std::malloc(size); }

void* Mem_Calloc(const char*, int, const char*, std::size_t count, std::size_t size) {
  return std::calloc(count, size);
}

void* Mem_Realloc(const char*, int, const char*, void* block, std::size_t size) {
  return std::realloc(block, size);
}

void Mem_Free(const char*, int, const char*, void* block) { std::free(block); }

// The copy comes from the C allocator and belongs to the caller, who releases it with Mem_Free.
char* Mem_Strdup(const char*, int, const char*, const char* text) {
  return text ? ::strdup(text) : nullptr;
}

// Writing and text.

int Utl_Fprintf(FILE* stream, const char* format, ...) {
  if (!stream || !format) return 0;
  va_list ap;
  va_start(ap, format);
  // The report's formatter: the same bytes as vfprintf at a fraction of its cost.
  int n = Plat_Vfprintf(stream, format, ap);
  va_end(ap);
  return n;
}

int Utl_Debug_Printf(const char* format, ...) {
  if (!debug_print || !format) return 0;
  va_list ap;
  va_start(ap, format);
  int n = std::vprintf(format, ap);
  va_end(ap);
  // Flushed at once, so the output is visible even if the program stops soon after.
  std::fflush(stdout);
  return n;
}

void Utl_Set_Debug_Print(int flag) { debug_print = flag; }

// The result lives in one shared buffer until the next call, so two calls within one printf would
// show the same word. 0 gives "keiner", 10 gives "10".
const char* Utl_Get_Number_Word(int n) {
  static const char* const kWords[10] = {"keiner", "einer",  "zwei",   "drei", "vier",
                                         "fünf"_cp, "sechs", "sieben", "acht", "neun"};
  if (n >= 0 && n <= 9)
    std::snprintf(number_word, sizeof number_word, "%s", kWords[n]);
  else
    std::snprintf(number_word, sizeof number_word, "%d", n);
  return number_word;
}

void Utl_Trim_Trailing_Blanks(char* text) {
  if (!text) return;
  // Testing before the decrement lets the unsigned index reach 0 without wrapping round.
  for (std::size_t i = std::strlen(text); i-- > 0;) {
    // Line ends are stepped over, so blanks before them are found too: "ab \n" becomes "ab", while
    // "ab\n" stays as it is.
    if (text[i] == '\n' || text[i] == '\0') continue;
    if (text[i] != ' ') break;
    text[i] = '\0';
  }
}

void Utl_Parse_Version_Stamp(const char* text, int* first, int* second, char* suffix) {
  int a = 0, b = 0;
  char sep1 = 0, sep2 = 0;
  char rest[5] = "???";
  if (text) {
    int f = 0, s = 0;
    char tail[5] = "";
    int got = std::sscanf(Last_Word(text), "%d%c%d%c%4s", &f, &sep1, &s, &sep2, tail);
    if (got >= 1) a = f;
    if (got >= 3) b = s;
    if (got >= 5) std::snprintf(rest, sizeof rest, "%s", tail);
  }
  if (first) *first = a;
  if (second) *second = b;
  // The caller's suffix buffer must hold 5 bytes.
  if (suffix) std::snprintf(suffix, 5, "%s", rest);
}

int Utl_Compare_Version_Stamps(const char* a, const char* b) {
  int a1, a2, b1, b2;
  char as[5], bs[5];
  Utl_Parse_Version_Stamp(a, &a1, &a2, as);
  Utl_Parse_Version_Stamp(b, &b1, &b2, bs);
  // The second number outranks the first: "12/98" comes before "1/99" because 98 is less than 99.
  // Only when both agree does the suffix decide, and then just the sign of the result counts.
  if (a2 != b2) return a2 > b2 ? 1 : -1;
  if (a1 != b1) return a1 > b1 ? 1 : -1;
  return std::strcmp(as, bs);
}

int Utl_Replace_In_File(const char* path, const char* search, const char* replacement) {
  // An empty search text would match at every position, so it is refused here.
  if (!path || !search || !replacement || !*search) return 0;
  FILE* in = Plat_Fopen(path, "rb");
  if (!in) return 0;
  // A replacement that holds the search text would be found again for ever:
  // then the search goes on behind each replacement.
  bool from_start = std::strstr(replacement, search) == nullptr;
  std::size_t search_len = std::strlen(search);
  std::size_t replacement_len = std::strlen(replacement);
  int count = 0;
  // The rewritten file replaces the original only when it is complete.
  const int failed = Plat_Write_Whole_File(path, "wb", [&](FILE* out) {
    std::string line;
    int c;
    do {
      c = std::fgetc(in);
      if (c != EOF) line += static_cast<char>(c);
      // A line is handled together with its line end, so a match cannot span two lines. The end of
      // the file flushes a last line that has no line end.
      if ((c == '\n' || c == EOF) && !line.empty()) {
        std::size_t at = 0;
        // Searching from the start also catches matches that a replacement has just formed: "aa"
        // to "a" turns "aaaa" into "a" with a count of 3.
        while ((at = line.find(search, from_start ? 0 : at)) != std::string::npos) {
          line.replace(at, search_len, replacement);
          at += replacement_len;
          ++count;
        }
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return 1;
        line.clear();
      }
    } while (c != EOF);
    // A read error looks like the end of the file to the loop; without this test a shortened copy
    // would pass as complete.
    return std::ferror(in) ? 1 : 0;
  });
  std::fclose(in);
  // 0 stands for failure as well as for no match.
  return failed ? 0 : count;
}

int Utl_Has_Companion_Program() {
  if (companion_not_probed) {
    // Marked before the probe, so a missing EXEC also settles the answer as 0 for the rest of the
    // run.
    companion_not_probed = 0;
    const char* exec = JOVGetEnv("EXEC");
    if (exec) {
      std::string path = std::string(exec) + "\\9K-VIRL\\V.exe";
      companion_found = Plat_File_Exists(path.c_str());
    }
  }
  return companion_found;
}

// Call-sometimes stack.

void Utl_Push_CallSometimes_Func(Utl_CallSometimes_Func function) {
  if (call_sometimes.count >= call_sometimes.capacity) {
    // The array grows by ten entries and is never shrunk. Utl_Alloc ends the program when memory
    // runs out, so the result needs no test.
    call_sometimes.capacity += 10;
    call_sometimes.functions = static_cast<Utl_CallSometimes_Func*>(
        Utl_Alloc(call_sometimes.functions,
                  static_cast<std::size_t>(call_sometimes.capacity) * sizeof(Utl_CallSometimes_Func)));
  }
  call_sometimes.functions[call_sometimes.count++] = function;
  call_sometimes.active = 1;
  Set_CallSometimesFunc_to_PS(function);
}

void Utl_Pop_CallSometimes_Func() {
  if (call_sometimes.count > 0) --call_sometimes.count;
  call_sometimes.active = 1;
  // Hands the host the function below the removed one, or null when the stack is empty; popping an
  // empty stack is allowed.
  Set_CallSometimesFunc_to_PS(Top_CallSometimes());
}

void Utl_Suspend_CallSometimes() {
  call_sometimes.active = 0;
  // The stack itself stays untouched, so Utl_Resume_CallSometimes can hand its top entry back to
  // the host.
  Set_CallSometimesFunc_to_PS(nullptr);
}

void Utl_Resume_CallSometimes() {
  call_sometimes.active = 1;
  Set_CallSometimesFunc_to_PS(Top_CallSometimes());
}

void Utl_Clear_CallSometimes() {
  // The array is kept for later pushes, so it still counts as a live block in Utl_Alloc_Count.
  call_sometimes.count = 0;
  Set_CallSometimesFunc_to_PS(nullptr);
}

// Run-time measurement in milliseconds of a monotonic clock.

void Utl_Set_Timing(int on) {
  if (on)
    Utl_Debug_Printf("\n>> Rechenzeitmessung aktiviert\n");
  else if (timing_on)
    Utl_Debug_Printf("\n>> Rechenzeitmessung deaktiviert\n");
  timing_on = on;
}

void Utl_Start_Timing(int slot) {
  if (!timing_on || slot < 0 || slot > 99) return;
  if (timing_first_start) {
    timing_first_start = 0;
    for (long& t : timing_start) t = 0;
  }
  timing_start[slot] = Plat_Clock_Ms();
}

void Utl_Stop_Timing(int slot, const char* label) {
  if (!timing_on || slot < 0 || slot > 99) return;
  timing_end[slot] = Plat_Clock_Ms();
  // The start time is not cleared, so a slot can be stopped several times, each time measured from
  // the same start. A difference of 1250 ms prints as 1.25 sec.
  double seconds = static_cast<double>(timing_end[slot] - timing_start[slot]) * 0.001;
  if (label)
    Utl_Debug_Printf(">> Rechenzeit %2d: %10.2f sec (%s)\n", slot, seconds, label);
  else
    Utl_Debug_Printf(">> Rechenzeit %2d: %10.2f sec\n", slot, seconds);
}

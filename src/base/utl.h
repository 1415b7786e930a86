// Tracked memory, the allocation layer, formatted writing that tolerates a
// missing stream, number words, version stamps, the call-sometimes stack of
// the property sheets and the run-time measurement.
#pragma once

#include <cstddef>
#include <cstdio>

// Tracked allocation: a process-wide count of live blocks and one
// out-of-memory stop ("Speicher nicht aussreichend!", exit code 0).
void* Utl_Alloc(void* old_block, std::size_t size);
void Utl_Free(void* block_address);  // takes the address of a block pointer; sets it to null
void* Utl_Check_Alloc(void* pointer);
[[noreturn]] void Utl_Out_Of_Memory();
double** Utl_Alloc_Matrix(double** old_block, int rows, int columns);
void Utl_Copy_Doubles(int count, double** target, const double* source);
void Utl_Fill_Doubles(int count, double* array, double value);
int Utl_Get_Alloc_Count();
void Utl_Reset_Alloc_Count();
void Utl_Set_Alloc_Surplus(int bytes);

// Allocation layer: source file, line and a label first.
void* Mem_Malloc(const char* file, int line, const char* label, std::size_t size);
void* Mem_Calloc(const char* file, int line, const char* label, std::size_t count,
                 std::size_t size);
void* Mem_Realloc(const char* file, int line, const char* label, void* block, std::size_t size);
void Mem_Free(const char* file, int line, const char* label, void* block);
char* Mem_Strdup(const char* file, int line, const char* label, const char* text);

// Writing and text.
int Utl_Fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Utl_Debug_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Utl_Set_Debug_Print(int flag);
const char* Utl_Get_Number_Word(int n);
void Utl_Trim_Trailing_Blanks(char* text);
void Utl_Parse_Version_Stamp(const char* text, int* first, int* second, char* suffix);
int Utl_Compare_Version_Stamps(const char* a, const char* b);
int Utl_Replace_In_File(const char* path, const char* search, const char* replacement);
int Utl_Has_Companion_Program();

// Call-sometimes stack handed to the host's property sheets.
typedef void (*Utl_CallSometimes_Func)(void);
void Utl_Push_CallSometimes_Func(Utl_CallSometimes_Func function);
void Utl_Pop_CallSometimes_Func();
void Utl_Suspend_CallSometimes();
void Utl_Resume_CallSometimes();
void Utl_Clear_CallSometimes();

// Run-time measurement, 100 slots.
void Utl_Set_Timing(int on);
void Utl_Start_Timing(int slot);
void Utl_Stop_Timing(int slot, const char* label);

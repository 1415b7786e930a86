// The calls into the host environment, from the process environment and a
// small settings record.
//
// The identity of the current host object (CurOb_*), the user settings and
// the clipboard come from Plat_Host(), which tests set; at first use the
// texts are taken from the environment variables TORVA_PROGRAMNAME,
// TORVA_PRIVAT_DATAPATH, TORVA_FILERNAME, TORVA_BASICNAME, TORVA_SUFFIXNAME,
// TORVA_PROGRAMSTRING, TORVA_VERSIONSTRING and the numbers from
// TORVA_OBJECT_ID and TORVA_APPLICATION_NUMBER when they are set.
#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>

// Value of a host variable (the process environment); null when unset.
const char* JOVGetEnv(const char* name);
// A user setting into buffer (at most size - 1 bytes); nonzero when it exists.
int JOVGetUserString(const char* key, char* buffer, int size);
void JOVSleep(int milliseconds);
// Copies a file; with flag nonzero an existing target is not overwritten,
// also one that appears while the copy is written (0, errno EEXIST).
// Returns 1 on success, 0 on failure; a failed copy leaves the target as it was.
int JOVCopyFile(const char* source, const char* target, int flag);
// The close callback: it returns 32768 to let the host close the program, 0 to refuse.
void JOVSetCloseFct(int (*callback)(void));
void JOVSetFrameTitle(const char* title);
// Clipboard text: nonzero when there was a text / when it was stored.
int JOVGetClipboardText(char* buffer, int size);
int JOVSetClipboardText(const char* text);

// Identity of the current host object; a text is null when the host gives none.
const char* CurOb_Programname();
const char* CurOb_Privat_Datapath();
const char* CurOb_Filername();
const char* CurOb_Basicname();
const char* CurOb_Suffixname();
const char* CurOb_Programstring();
const char* CurOb_Versionstring();
int CurOb_Object_Id();
int CurOb_Application_Number();

// The stream functions that the program hands to the host library, in this order.
struct JOV_STDIO_FCT {
  int count;
  FILE* (*fopen_fct)(const char*, const char*);
  int (*fclose_fct)(FILE*);
  std::size_t (*fread_fct)(void*, std::size_t, std::size_t, FILE*);
  std::size_t (*fwrite_fct)(const void*, std::size_t, std::size_t, FILE*);
  int (*ferror_fct)(FILE*);
  int (*fscanf_fct)(FILE*, const char*, ...);
  int (*fprintf_fct)(FILE*, const char*, ...);
  int (*fseek_fct)(FILE*, long, int);
  long (*ftell_fct)(FILE*);
  int (*fsetpos_fct)(FILE*, const fpos_t*);
  int (*fgetpos_fct)(FILE*, fpos_t*);
  char* (*fgets_fct)(char*, int, FILE*);
  int (*fgetc_fct)(FILE*);
  int (*fputs_fct)(const char*, FILE*);
  int (*fputc_fct)(int, FILE*);
  int (*ungetc_fct)(int, FILE*);
  int (*sscanf_fct)(const char*, const char*, ...);
  int (*sprintf_fct)(char*, const char*, ...);
};
// Registers the table (copied); null restores the standard functions.
void JOVSetStdioFctPtr(const JOV_STDIO_FCT* table);
// The registered table; the standard functions until one is registered.
const JOV_STDIO_FCT* JOVGetStdioFctPtr();

// Test interface: the host's settings.
struct Plat_Host_Settings {
  std::string programname, privat_datapath, filername, basicname, suffixname, programstring,
      versionstring;
  int object_id = 0;
  int application_number = 0;
  std::map<std::string, std::string> user_strings;
  std::string clipboard;
  bool has_clipboard = false;
  std::string frame_title;
  int (*close_fct)(void) = nullptr;
};
Plat_Host_Settings& Plat_Host();
// Back to the values of the environment.
void Plat_Reset_Host();

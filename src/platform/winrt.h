// The parts of the Windows runtime that the program relies on, on POSIX.
//
// Paths: both "\" and "/" separate folders. A path that does not exist as
// written is looked up case-insensitively, folder by folder, as the host's
// data files are named without regard to case; a file that may well be
// absent (Plat_Fopen_Optional) and the target of a whole-file write only as
// written, with stem and extension each as written, in lower and in upper
// case, so that its absence never lists a folder of thousands of files.
// Directory walk: DOSFindFirstFile / DOSFindFirstDirectory with "*" and "?"
// wildcards in the last component (matched without regard to case; "*.*"
// matches every name), DOSFindNext, DOSFindClose.
// Temporary files: GetTempFileNameA creates a fresh file through mkstemp.
// Clock: Plat_Clock_Ms counts milliseconds of a monotonic clock.
// Signals: the Windows runtime's numbers 2, 8, 21 and 22 mapped to POSIX
// signals.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The path in POSIX form: separators as "/", each component that does not
// exist as written replaced by an existing one that matches without regard
// to case. A path that matches nothing keeps its spelling. A folder is
// listed for this at most once per run; what the run writes, renames and
// removes through the functions below is known without listing again.
std::string Plat_Native_Path(const char* path);

// Files to read. Every file is opened without waiting (a pipe without a
// writer would hold the open) and used only when it is a regular file: a
// folder, a device or a pipe under its name (which might never end or never
// start) is refused with errno EISDIR for a folder, kPlatNotAFileErrno for
// anything else. Plat_Fopen (to read), Plat_Fopen_Optional and the whole-file
// reads below also name such a file on standard error; to them it is absent.
inline constexpr int kPlatNotAFileErrno = ENODEV;
// A descriptor of the regular file at path (as written, no look-up) opened
// with flags (O_RDONLY, O_RDWR), blocking reads as usual; -1 with errno.
int Plat_Open_Regular(const char* path, int flags);
// An exclusive advisory lock (flock, not waited for) on the regular file at
// path (as written), taken on a descriptor open for reading, so that
// nothing is opened for writing that is not written (a file watcher would
// see a write); where the file system locks only descriptors open for
// writing (NFS refuses with EBADF) and may_write_open is true, on one open
// for writing. Locked: *fd holds the lock (it ends when *fd is closed or
// the process ends). Else *fd is -1 and *error_number the errno: Held
// (another holds the file), No_Lock (none to be had there), Not_Opened
// (missing, not a regular file, or not to be opened).
enum class Plat_Lock_Status { Locked, Held, No_Lock, Not_Opened };
Plat_Lock_Status Plat_Lock_File(const char* path, bool may_write_open, int* fd, int* error_number);
// Why a whole-file write to path (Plat_Open_Whole_File, Plat_Close_Whole_File)
// failed with error_number, in German (code page 850), naming the file or
// its folder: a file that may not be written ("<path> ist
// schreibgeschützt"), a folder in which nothing can be made ("der Ordner
// <folder> kann nicht beschrieben werden (<reason>)"), else "<path> kann
// nicht geschrieben werden (<reason>)".
std::string Plat_Whole_File_Failure(const char* path, int error_number);
// The reason of a system error (an errno) in German, in code page 850, for
// a message that names the file: "keine Berechtigung", "das Dateisystem
// ist schreibgeschützt", ...; an errno without a text of its own gives
// "Systemfehler <number>".
std::string Plat_Reason_In_German(int error_number);
// The errno of a whole-file write that finds every fresh name of its
// target held by a writer at work ("andere Läufe des Programms schreiben
// die Datei gerade"): the target stays as it is.
inline constexpr int kPlatWritersAtWorkErrno = EUSERS;
// True for the errno of a refused folder, device or pipe.
bool Plat_Is_Not_A_File(int error_number);
// "<path>: a folder, not a file; not read" on standard error.
void Plat_Name_Not_A_File(const char* path, int error_number);
// The whole of the regular file at path (as written) when it holds at most
// limit bytes; bytes are empty on every other outcome, *error_number (may be
// null) holds the errno of a failed open or read.
enum class Plat_Read_Status { Read, Not_Opened, Folder, Not_A_File, Too_Large, Read_Error };
// opened (may be null) receives what the descriptor it read says of the
// file (fstat): where a file system caches what a name says (NFS, FUSE),
// an open asks anew.
Plat_Read_Status Plat_Read_Regular_File(const char* path, long long limit, std::string* bytes,
                                        int* error_number, struct stat* opened = nullptr);
// A file named inside a file that came from disk (an output list's include,
// a picture record) is read only from the one folder it belongs to: true
// with *path = folder + name when name is a bare file name (no "/" or "\",
// not "." or "..", no zero byte) and, where it is a symbolic link, the file
// it leads to lies in that folder too. A name that is not there passes (it
// is missing when opened).
bool Plat_Bare_Name_In_Folder(const std::string& folder, std::string_view name,
                              std::string* path);
// What a whole-file read of the program holds at most (its data files and
// lists are far smaller); a larger file is refused with errno EFBIG.
inline constexpr long long kPlatMaxReadBytes = 256LL * 1024 * 1024;

// A stream only to read (a mode without "+") is refused for a file larger
// than kPlatMaxReadBytes (errno EFBIG), and a read past that many bytes
// fails (ferror, errno EFBIG) whatever size the file said it had: a file of
// /proc, which says 0, is read no further.
FILE* Plat_Fopen(const char* path, const char* mode);
// The whole of a file to read, found as Plat_Fopen finds it, into bytes:
// 1 when read to its end; 0 when it cannot be opened or holds more than
// kPlatMaxReadBytes (errno tells why, bytes empty); -1 when reading failed
// (bytes hold what was read).
int Plat_Read_File(const char* path, std::string* bytes);
// Appends what is left of stream to bytes, read in pieces straight into it
// until the end or an error (ferror tells).
void Plat_Read_Rest(FILE* stream, std::string* bytes);
// As Plat_Fopen (to read) and Plat_Read_File, for a file that may well be
// absent: found as written, else with its stem and its extension each as
// written, in lower case or in upper case (or as the run's
// listing has it where its folder was listed already), never by listing its
// folder. Null or 0 with errno ENOENT when it is absent.
FILE* Plat_Fopen_Optional(const char* path, const char* mode);
int Plat_Read_Optional_File(const char* path, std::string* bytes);
// The path under which a file that may well be absent is found as above
// (the file a whole-file write to path replaces, too); empty when absent.
std::string Plat_Find_Optional(const char* path);
int Plat_Remove(const char* path);  // 0 on success, as remove()
int Plat_Rename(const char* from, const char* to);  // 0 on success; replaces an existing target
// As Plat_Rename where nothing stands under the name to; -1 with errno
// EEXIST where something does (it is never replaced).
int Plat_Rename_To_New(const char* from, const char* to);
int Plat_File_Exists(const char* path);  // 1 for an existing regular file or folder
// As Plat_File_Exists, for a folder (a path ending in separators as well).
int Plat_Folder_Exists(const char* path);
// Whole-file writes. A new version of a file is written into a fresh file
// beside it and renamed over it only when complete, so that a failed or
// killed write never leaves a cut-off file under the name and the old
// version stays on every failure. The fresh file's name is the program's
// own (Plat_Whole_File_Temp_Name): a marker no person picks, a slot number
// and the target's whole name, so that a start finds what a killed run
// left by looking up a few names, without listing the folder. Its writer
// holds a lock (flock) on it from before the name appears to after the
// name has moved: where the system has unnamed files (Linux O_TMPFILE,
// linked in through /proc), the fresh file is locked before it gets a name
// and has none until it is whole (linked in under the target's name, or,
// over an existing target, under its fresh name renamed over it at once, so
// that a killed run leaves nothing but in the moment between those two
// calls); elsewhere it is made under its fresh name while the writer holds
// a shared lock of the folder, which a start needs whole before it removes
// anything. An existing target keeps its mode and extended attributes
// (ACLs), and its owner and group where the process may set them; one
// without write permission (mode 444, or not writable for this user) is
// not replaced. A fresh file still open when the process exits, or is
// ended by SIGTERM or SIGHUP where nobody else handles them, is removed.
//
// Opens the fresh file for path (mode "w", "wb", "w+"); null when it cannot
// be made (the target read-only, the folder missing or not writable, every
// fresh name held by other writers: kPlatWritersAtWorkErrno). With
// "x" in the mode ("wbx") the target is made new, never replaced: null, or
// closing fails, with errno EEXIST where a file stands under its name.
// fresh_for, where given, names (by its last component) the name whose
// fresh names the write takes instead of the target's own: files that one
// writer places one after another, as the drawings of a list, share four
// fresh names, so that a start looks up those four whatever their number.
FILE* Plat_Open_Whole_File(const char* path, const char* mode, const char* fresh_for = nullptr);
// Closes a stream of Plat_Open_Whole_File. With keep nonzero, and when every
// byte was written and reached the disk, the fresh file replaces the target:
// 0. Else the fresh file is removed and the target stays as it was: 1 (also
// for a stream that is not a whole-file stream, which is closed).
// may_place, where given, is asked after the fresh file reached the disk,
// as the last step before it takes the target's name: false keeps the
// target as it is (1).
int Plat_Close_Whole_File(FILE* stream, int keep,
                          const std::function<bool()>& may_place = nullptr);
// Writes a file whole or not at all through the two calls above: write fills
// the fresh file and returns 0 when it wrote everything. 0 on success, 1 on
// failure.
int Plat_Write_Whole_File(const char* path, const char* mode,
                          const std::function<int(FILE*)>& write,
                          const std::function<bool()>& may_place = nullptr);
// A run killed at the wrong moment (SIGKILL, which no handler sees) leaves
// its fresh file under its fresh name. This removes, for each target of
// paths, what stands under the target's fresh names (looked up name by
// name, the folder never listed) and was left by a writer that is gone: a
// regular file, not a link, that nobody holds locked and whose change time
// (which the file system sets when the file is named or written, and which
// no copy, archive or touch can date ahead) lies more than two seconds in
// the past; its modification time is not asked. Locks are asked on a
// descriptor open for reading only: where the file system locks only
// descriptors open for writing (NFS), nothing is removed. Nothing is removed while a writer of
// the folder makes a fresh name (it holds the folder's lock shared). The
// number removed; standing, where given, is raised by the number of fresh
// names under which something stood (removed or not).
int Plat_Remove_Dead_Temporaries(const std::vector<std::string>& paths, int* standing = nullptr);
// Gives the fresh file of a Plat_Open_Whole_File stream the mode and the
// extended attributes (ACLs) of source, a regular file: a copy is as
// private as its original.
void Plat_Take_File_Attributes(FILE* stream, const char* source);
// The name of fresh file number slot (1 .. kPlatWholeFileSlots) for a
// target: "~torva" and the slot's digit and "~", then the target's name
// (after its last "/" or "\") in lower case, so that every spelling of one
// file gives the same names. A name that would be longer than a folder
// takes (255 bytes) keeps its beginning and ends in "~" and sixteen hex
// digits of a hash of the whole name instead.
inline constexpr int kPlatWholeFileSlots = 4;
std::string Plat_Whole_File_Temp_Name(const std::string& name, int slot);
// The current working directory into buffer; 0 when it cannot be read.
int Plat_Getcwd(char* buffer, int size);

// Directory walk.
struct DOSFindData {
  char name[261];  // the name found, without its folder
  int is_directory;
  long long size;
};
// Handle (> 0) and the first match, or 0 when nothing matches.
int DOSFindFirstFile(const char* pattern, DOSFindData* data);
int DOSFindFirstDirectory(const char* pattern, DOSFindData* data);
// 1 and the next match, 0 at the end.
int DOSFindNext(int handle, DOSFindData* data);
void DOSFindClose(int handle);
// 1 when name matches the wildcard pattern without regard to case.
int Plat_Wildcard_Match(const char* pattern, const char* name);

// Creates a fresh empty file in the folder path named prefix (its first
// three characters) + six unique characters + ".TMP" and writes its path to
// buffer (at least 261 bytes). Returns nonzero on success, 0 on failure.
unsigned GetTempFileNameA(const char* path, const char* prefix, unsigned unique, char* buffer);
// Removes a file; nonzero on success.
int DeleteFileA(const char* path);

// Milliseconds of a monotonic clock since the first call.
long Plat_Clock_Ms();

// Signals by the Windows runtime's numbers, which the callers use.
enum {
  PLAT_SIGINT = 2,     // interrupt (control C)
  PLAT_SIGFPE = 8,     // floating-point error
  PLAT_SIGBREAK = 21,  // control break: SIGQUIT here
  PLAT_SIGABRT = 22,   // abnormal termination
};
// A handler receives the runtime's signal number and a sub-code: for signal
// 8 the floating-point code (129 invalid, 131 zero divide, 132 overflow, 133
// underflow, 134 inexact; 0 when unknown), else 0.
typedef void (*Plat_Signal_Func)(int signal_number, int sub_code);
// Pseudo-handlers.
Plat_Signal_Func const PLAT_SIG_DFL = nullptr;
void PLAT_SIG_IGN(int, int);
// Installs a handler for a runtime signal number; -1 for an unknown number, else 0.
// A floating-point fault raised by an instruction cannot be resumed: after
// the handler has run the default action ends the process.
int Plat_Signal(int signal_number, Plat_Signal_Func handler);
// The POSIX signal of a runtime signal number (0 when there is none).
int Plat_Posix_Signal(int signal_number);

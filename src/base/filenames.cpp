// Component file names (identifier + suffix) and the five temporary-file slots.
#include "base/filenames.h"

#include "platform/host.h"
#include "platform/winrt.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An identifier of the full 260 characters still passes Full_Name on its own, but leaves no room
// for a suffix: with even one more character the name reaches 261 and is refused.
constexpr std::size_t kMaxIdentifier = 260;
constexpr std::size_t kNameBuffer = 261;  // a built name stays below 261 characters

std::string Bauteil_Path;
std::string bauteil_directory;
char name_buffer[kNameBuffer];

struct Temp_Slot {
  FILE* stream = nullptr;
  std::string path;
};
Temp_Slot temp_slots[5];

// "C:\parts\shaft" gives "C:\parts", and "C:shaft" gives "C:" because the colon is kept. The
// separator is looked for first, so the colon counts only in names without one.
std::string Derive_Directory(const std::string& identifier) {
  std::size_t sep = identifier.find_last_of("\\/");
  if (sep != std::string::npos) return identifier.substr(0, sep);
  std::size_t colon = identifier.rfind(':');
  if (colon != std::string::npos) return identifier.substr(0, colon + 1);
  char cwd[4096];
  return Plat_Getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

// identifier + suffix, or false when the name would reach 261 characters.
bool Full_Name(const char* suffix, std::string* name) {
  *name = Bauteil_Path + (suffix ? suffix : "");
  return name->size() < kNameBuffer;
}

// GetTempFileNameA with 0 as its number picks an unused name and creates an empty file under it.
// That file is deleted again, so success means a name that no file holds at that moment.
bool Make_Name_In(const char* folder, const char* prefix, char* buffer) {
  return folder && *folder && GetTempFileNameA(folder, prefix, 0, buffer) != 0 &&
         DeleteFileA(buffer) != 0;
}

}  // namespace

const char* Set_Bauteilkennung(const char* identifier) {
  Bauteil_Path = identifier ? identifier : "";
  // The cut comes before the folder is derived, so both stored strings describe the same
  // identifier. The returned pointer refers to Bauteil_Path and goes stale with the next call.
  if (Bauteil_Path.size() > kMaxIdentifier) Bauteil_Path.resize(kMaxIdentifier);
  bauteil_directory = Derive_Directory(Bauteil_Path);
  return Bauteil_Path.c_str();
}

const char* Get_Bauteilkennung() { return Bauteil_Path.c_str(); }

const char* Get_Bauteil_Directory() { return bauteil_directory.c_str(); }

char* Build_Bauteil_Filename(char* buffer, const char* suffix, int size) {
  if (!buffer || size < 1) return nullptr;
  std::string name;
  bool fits = Full_Name(suffix, &name);
  // snprintf cuts and terminates, so the buffer is a valid string even on failure. A name of 10
  // characters with size 10 leaves 9 in the buffer and returns null.
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name.c_str());
  return fits && name.size() < static_cast<std::size_t>(size) ? buffer : nullptr;
}

const char* Get_Bauteil_Filename(const char* suffix) {
  return Build_Bauteil_Filename(name_buffer, suffix, sizeof name_buffer);
}

FILE* Open_Bauteil_File(const char* suffix, const char* mode) {
  std::string name;
  if (!Full_Name(suffix, &name)) return nullptr;
  return Plat_Fopen(name.c_str(), mode);
}

int Bauteil_File_Exists(const char* suffix) {
  std::string name;
  return Full_Name(suffix, &name) && Plat_File_Exists(name.c_str()) ? 1 : 0;
}

int Remove_Bauteil_File(const char* suffix) {
  std::string name;
  return Full_Name(suffix, &name) && Plat_Remove(name.c_str()) == 0 ? 0 : 1;
}

int Copy_Bauteil_File(const char* source_suffix, const char* target_suffix, int flag) {
  std::string source, target;
  if (!Full_Name(source_suffix, &source) || !Full_Name(target_suffix, &target)) return 0;
  return JOVCopyFile(source.c_str(), target.c_str(), flag) ? 1 : 0;
}

int Rename_Bauteil_File(const char* new_suffix, const char* old_suffix) {
  std::string to, from;
  if (!Full_Name(new_suffix, &to) || !Full_Name(old_suffix, &from)) return 0;
  return Plat_Rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

int Remove_Bauteil_Files(const char* pattern_suffix) {
  std::string pattern;
  if (!Full_Name(pattern_suffix, &pattern)) return -1;
  std::size_t sep = pattern.find_last_of("\\/");
  // The search reports bare file names, so the folder part, with its separator, has to go in front
  // of each one before removal.
  std::string folder = sep == std::string::npos ? "" : pattern.substr(0, sep + 1);
  int count = 0;
  DOSFindData found;
  int handle = DOSFindFirstFile(pattern.c_str(), &found);
  if (!handle) return 0;
  do {
    // Only files that were really removed count; one that cannot be removed is passed over and the
    // search goes on.
    if (Plat_Remove((folder + found.name).c_str()) == 0) ++count;
  } while (DOSFindNext(handle, &found));
  DOSFindClose(handle);
  return count;
}

char* Make_Temp_Filename(char* buffer) {
  if (!buffer) return nullptr;
  // The host's TEMP folder first, else the system's temporary folder.
  if (Make_Name_In(JOVGetEnv("TEMP"), "JOV", buffer)) return buffer;
  const char* system_temp = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like a missing one and leads to "/tmp".
  if (Make_Name_In(system_temp && *system_temp ? system_temp : "/tmp", "JOV_", buffer))
    return buffer;
  // A failed attempt may have left a name in the buffer, so it is emptied before null is returned.
  buffer[0] = '\0';
  return nullptr;
}

FILE* Open_Temp_File(const char* mode) {
  for (Temp_Slot& slot : temp_slots) {
    if (slot.stream) continue;
    char name[kNameBuffer];
    if (!Make_Temp_Filename(name)) return nullptr;
    FILE* stream = Plat_Fopen(name, mode);
    if (!stream) return nullptr;
    // The slot is taken only after the file is open, so a failed name or open leaves it free. The
    // name belongs to no existing file, therefore the mode has to be one that creates it.
    slot.stream = stream;
    slot.path = name;
    return stream;
  }
  return nullptr;
}

int Remove_Temp_File(FILE* stream) {
  if (!stream) return 0;
  for (Temp_Slot& slot : temp_slots) {
    if (slot.stream != stream) continue;
    // The stream is closed first because Windows does not normally delete an open file. The slot
    // is freed even when the removal fails, which also returns 0; the caller must not use the
    // stream afterwards.
    std::fclose(stream);
    slot.stream = nullptr;
    int removed = Plat_Remove(slot.path.c_str()) == 0 ? 1 : 0;
    slot.path.clear();
    return removed;
  }
  return 0;
}

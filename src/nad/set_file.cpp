// Set files: writer, reader, loader, user files and the migration of the old
// set file.
//
// Deliberate choices:
// - The migration starts each converted set from the defaults of every part,
//   so that no value of one section leaks into the next.
// - The header name is read whole and cut to the name field; a longer name
//   does not overflow it, and the base code behind it is still read.
#include "nad/set_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "nad/block_io.h"
#include "nad/param_set.h"
#include "nad/shipped_set.h"
#include "platform/cp850.h"
#include "platform/host.h"
#include "platform/numio.h"
#include "platform/winrt.h"

namespace {

constexpr int kLine = 302;  // 300 characters, line end and terminator

// The scratch record of the migration.
Nad_Param_Set migration_set;

// The notes on set files and on the migration said in this process (their
// whole texts): each is said once, however often its file is loaded.
std::set<std::string> said_read_notes;

// The placed NADS folder beside which a start last looked for an empty
// building folder left over (looked at once a process and folder).
std::string building_looked_at;

std::string User_File_Tail(int number) {
  return "\\NADS\\" + std::to_string(number) + ".NAD";
}

bool Starts_With(const char* line, const char* keyword) {
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

// The migration builds the new folder in a scratch folder of its own inside
// this one and renames it into place when it is whole: a run ended on the
// way leaves no NADS folder with some of the sets missing, and the next
// start builds it anew.
constexpr const char* kBuildingTail = "\\NADS.neu";

// How long a start waits for another start's migration (a few seconds even
// for hundreds of sets).
constexpr int kMigrationWaitMs = 30000;

// Says what stands in the way of the migration, or what failed in it.
void Say_Warning(const std::string& text) {
  if (Msg_Is_Switched_On())
    Msg_Warning("%s", text.c_str());
  else
    std::fprintf(stderr, "WARNUNG: %s\n", cp850::To_Utf8(text.c_str()).c_str());
}

// Converts the sections of the old set file (read whole) into numbered set
// files in the folder; false when one could not be written.
bool Convert_Old_Sections(FILE* old, const std::string& folder) {
  bool whole = true;
  int number = 1;
  char line[kLine];
  for (;;) {
    const long start = std::ftell(old);
    if (!Nad_Read_Line(old, line, kLine)) break;
    if (!Starts_With(line, "#NAD")) continue;
    std::fseek(old, start + 4, SEEK_SET);  // the code may stand behind "#NAD"
    int32_t code = 0;
    char name[Nad_Name_Size] = "";
    if (!Nad_Scan_Int(old, &code) || Nad_Read_Quoted(old, name, Nad_Name_Size) < 0) continue;
    Nad_Param_Set& set = migration_set;
    Nad_Reset_Set(&set);
    Nad_Read_EC2_Block(old, &set.ec2);
    Nad_Read_EC3_Block(old, &set.ec3, 0);
    Nad_Read_EC5_Block(old, &set.ec5, 0);
    Nad_Read_EC0_Block(old, &set.ec0, 0);
    set.code = code;
    set.base_code = 0;
    Nad_Copy_Bounded(set.name, Nad_Name_Size, name);
    const std::string path = folder + "/" + std::to_string(number) + ".NAD";
    if (Plat_Write_Whole_File(path.c_str(), "w", [&](FILE* out) {
          Nad_Write_Set(out, &set);
          return std::ferror(out) ? 1 : 0;
        }) != 0)
      whole = false;
    ++number;
  }
  return whole;
}

// The folder work of the migration is plain POSIX, not the platform's: the
// scratch folders are this process's own (or a dead run's), under names no
// other code reads or lists, so the platform's folder cache need know none
// of them; the one name it must know, NADS, is placed through
// Plat_Rename_To_New, which notes it.

// Removes what migrations ended on the way left in the building folder:
// regular files, and scratch folders with their regular files. Called under
// the migration lock, so nothing there is still being written.
void Remove_Unfinished(const std::string& folder, int depth = 0) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) ::unlink(path.c_str());
    if (S_ISDIR(st.st_mode) && depth == 0) {
      Remove_Unfinished(path, 1);
      ::rmdir(path.c_str());
    }
  }
  ::closedir(d);
}

// Holds the migration lock of the DRAM folder (flock, ended with the
// process): one start migrates, another waits and then finds NADS. -1 when
// it cannot be had in time; a file system without locks gives no lock and
// no wait (the scratch folders are apart, and NADS is never replaced).
int Lock_Migration(const std::string& dram) {
  const int fd = ::open(dram.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -2;
  for (int waited = 0;; waited += 20) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK && errno != EINTR) return fd;
    if (waited >= kMigrationWaitMs) {
      ::close(fd);
      return -1;
    }
    ::usleep(20000);
  }
}

// What does not get a converted folder: said, and the next start tries again.
// Said once per process, however often the set list is built.
void Say_Not_Migrated(const std::string& what) {
  const char* outcome = "; die Parametersätze der alten Datei NADs-EC2.DEF werden nicht "
                        "übernommen. Der nächste Start versucht es erneut."_cp;
  if (said_read_notes.insert(what + outcome).second) Say_Warning(what + outcome);
}

// The migration under its lock; the folder is placed, or nothing is.
void Migrate(const std::string& directory) {
  const std::string placed = Plat_Native_Path(directory.c_str());
  struct stat st {};
  if (::stat(placed.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode))
      Say_Not_Migrated("Unter " + placed + " steht eine Datei, kein Ordner (bitte umbenennen)");
    return;  // a folder: another start placed it
  }
  std::string building_path;
  if (!Nad_Host_Path("DRAM", kBuildingTail, &building_path)) return;
  const std::string building = Plat_Native_Path(building_path.c_str());
  if (::mkdir(building.c_str(), 0777) != 0 && errno != EEXIST) {
    Say_Not_Migrated(building + " kann nicht angelegt werden (" + Plat_Reason_In_German(errno) +
                     ")");
    return;
  }
  if (::lstat(building.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Say_Not_Migrated("Unter " + building + " steht eine Datei, kein Ordner (bitte umbenennen)");
    return;
  }
  Remove_Unfinished(building);
  std::string scratch = building + "/XXXXXX";
  if (!::mkdtemp(scratch.data())) {
    Say_Not_Migrated(building + " kann nicht beschrieben werden (" + Plat_Reason_In_German(errno) +
                     ")");
    return;
  }
  // The old file is read whole first: a read error is seen as such, never
  // taken for its end.
  std::string old_path, bytes;
  bool whole = true;
  std::string failure;
  if (Nad_Host_Path("DRAM", "\\NADs-EC2.DEF", &old_path)) {
    errno = 0;
    const int read = Plat_Read_File(old_path.c_str(), &bytes);
    if (read != 1 && !(read == 0 && errno == ENOENT)) {
      whole = false;
      failure = "Die alte Parameterdatei " + Plat_Native_Path(old_path.c_str()) +
                " kann nicht gelesen werden (" + Plat_Reason_In_German(errno ? errno : EIO) + ")";
    } else if (read == 1 && !bytes.empty()) {
      FILE* old = fmemopen(bytes.data(), bytes.size(), "r");
      Nad_Forget_Loaded_Sets();
      whole = old && Convert_Old_Sections(old, scratch);
      if (old) std::fclose(old);
      const char* not_written = "Die Parametersätze können nicht geschrieben werden in "_cp;
      if (!whole) failure = not_written + scratch;
    }
  }
  if (whole && Plat_Rename_To_New(scratch.c_str(), directory.c_str()) != 0) {
    whole = false;
    failure = "Der Ordner " + placed + " kann nicht angelegt werden (" +
              Plat_Reason_In_German(errno) + ")";
  }
  if (!whole) {
    Remove_Unfinished(scratch, 1);
    ::rmdir(scratch.c_str());
    ::rmdir(building.c_str());
    Say_Not_Migrated(failure);
    return;
  }
  ::rmdir(building.c_str());  // empty now, unless a run of another machine builds in it
  // The new name reaches the disk: the entry of the folder that holds it.
  const std::string parent = placed.substr(0, placed.find_last_of('/') + 1);
  if (const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The block keywords of a set file in the order they are read.
constexpr const char* kBlockKeywords[] = {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"};
constexpr int kBlocks = sizeof kBlockKeywords / sizeof kBlockKeywords[0];

int Block_Index(const char* keyword) {
  for (int i = 0; i < kBlocks; ++i)
    if (std::strcmp(kBlockKeywords[i], keyword) == 0) return i;
  return 0;
}

// Reads the next piece of a line as fgets reads it into 511 bytes (at most
// 510 bytes, through the line end) and keeps its first bytes in head; false
// at the end of the file. Lines in the stream's buffer are found with memchr.
constexpr int kPiece = 510;
bool Next_Line_Piece(FILE* f, char (&head)[8]) {
  constexpr int kHead = 7;
  std::memset(head, 0, sizeof head);
  int taken = 0;
  while (taken < kPiece) {
    const char* p;
    std::size_t n = Plat_Buffered(f, &p);
    if (n == 0) {
      const int c = getc_unlocked(f);
      if (c == EOF) break;
      if (taken < kHead) head[taken] = static_cast<char>(c);
      ++taken;
      if (c == '\n') break;
      continue;
    }
    n = std::min(n, static_cast<std::size_t>(kPiece - taken));
    const char* line_end = static_cast<const char*>(std::memchr(p, '\n', n));
    const std::size_t k = line_end ? static_cast<std::size_t>(line_end - p) + 1 : n;
    for (std::size_t i = 0; i < k && taken + static_cast<int>(i) < kHead; ++i) head[taken + i] = p[i];
    taken += static_cast<int>(k);
    Plat_Consume(f, k);
    if (line_end) break;
  }
  return taken > 0;
}

// Where each block begins: the position behind the first line that begins
// with its keyword (-1: none), all found in one pass over the file. The
// lines are taken in the pieces Find_Keyword_Line reads.
using Block_Lines = std::array<long, kBlocks>;
Block_Lines Find_Block_Lines(FILE* f) {
  Block_Lines after;
  after.fill(-1);
  int left = kBlocks;
  std::rewind(f);
  char head[8];
  while (left > 0 && Next_Line_Piece(f, head)) {
    if (head[0] != '#') continue;
    for (int i = 0; i < kBlocks; ++i) {
      if (after[i] >= 0 || std::strncmp(head, kBlockKeywords[i], std::strlen(kBlockKeywords[i])) != 0)
        continue;
      after[i] = std::ftell(f);
      --left;
    }
  }
  return after;
}

// Says once per process and text what of a set file was not taken as it
// stands: the user's file is left as it is, the set works with the values
// named.
void Report_Read_Notes(const std::string& file, const std::vector<Nad_Read_Note>& notes) {
  for (const Nad_Read_Note& n : notes) {
    std::string text = "Parameterdatei " + file + ", Block " + n.block;
    if (n.value_number > 0) text += ", Wert Nr. " + std::to_string(n.value_number);
    if (!n.field.empty()) text += ", Feld " + n.field;
    text += n.text.empty() ? ": der Wert " : ": der Wert \"" + n.text + "\" ";
    text += n.what;
    if (!said_read_notes.insert(text).second) continue;
    Say_Warning(text);
  }
}

}  // namespace

void Nad_Write_Set(FILE* f, const Nad_Param_Set* set) {
  if (!f || !set) return;
  std::fprintf(f, "NAD/Version 1\n\n");
  std::fprintf(f, " %d «%s» %d\n"_cp, set->code, set->name, set->base_code);
  std::fprintf(f, "\n\n#EC0\n");
  Nad_Write_EC0_Block(f, &set->ec0);
  std::fprintf(f, "\n\n#EC2\n");
  Nad_Write_EC2_Block(f, &set->ec2);
  std::fprintf(f, "\n\n#EC3\n");
  Nad_Write_EC3_Block(f, &set->ec3);
  std::fprintf(f, "\n\n#EC5\n");
  Nad_Write_EC5_Block(f, &set->ec5);
  std::fprintf(f, "\n\n#EC6\n");
  Nad_Write_EC6_Block(f, &set->ec6);
  std::fprintf(f, "\n\n#EC9\n");
  Nad_Write_EC9_Block(f, &set->ec9);
}

int Nad_Read_Set(FILE* f, Nad_Param_Set* set) {
  if (!f || !set) return 0;
  int version = 0;
  if (std::fscanf(f, "NAD/Version %d", &version) != 1) return 0;
  int32_t value = 0;
  if (Nad_Scan_Int(f, &value)) set->code = value;
  char name[Nad_Name_Size];
  if (Nad_Read_Quoted(f, name, Nad_Name_Size) >= 0)
    Nad_Copy_Bounded(set->name, Nad_Name_Size, name);
  if (Nad_Scan_Int(f, &value)) set->base_code = value;
  Nad_Take_Read_Notes();  // the notes of this file only
  const Block_Lines after = Find_Block_Lines(f);
  // A block's own base code gives way to the header's when the set is loaded
  // (Nad_Load_Set_File): one that differs is noted.
  auto block = [f, set, &after](const char* keyword, const int32_t* base_code, auto read) {
    const long position = after[Block_Index(keyword)];
    if (position < 0 || std::fseek(f, position, SEEK_SET) != 0) return;
    Nad_Begin_Block(keyword);
    const bool carries_base_code = read();
    if (base_code && carries_base_code && !Nad_Block_Failed() && *base_code != set->base_code)
      Nad_Note_Block_Value("Basiscode", *base_code,
                           "wird durch den Basiscode der Kopfzeile " +
                               std::to_string(set->base_code) + " ersetzt");
    Nad_End_Block();
  };
  block("#EC0", nullptr, [&] { return Nad_Read_EC0_Block(f, &set->ec0, 1), false; });
  block("#EC2", &set->ec2.base_code,
        [&] { return Nad_Read_EC2_Block(f, &set->ec2), set->ec2.version >= 7; });
  block("#EC3", nullptr, [&] { return Nad_Read_EC3_Block(f, &set->ec3, 1), false; });
  block("#EC5", &set->ec5.base_code, [&] { return Nad_Read_EC5_Block(f, &set->ec5, 1), true; });
  block("#EC6", &set->ec6.base_code, [&] { return Nad_Read_EC6_Block(f, &set->ec6), true; });
  block("#EC9", &set->ec9.base_code, [&] { return Nad_Read_EC9_Block(f, &set->ec9), true; });
  return 1;
}

int Nad_Load_Set_File(int number, const char* name, Nad_Param_Set* set) {
  if (!set) return 0;
  // Read once; the blocks are then found in memory.
  Nad_Whole_File file;
  const bool found =
      number != 0 ? Nad_Read_Host_File_Whole("DRAM", User_File_Tail(number), &file, true)
                  : Nad_Read_Host_File_Whole(
                        "DATA", std::string("\\NAD\\") + (name ? name : "") + ".NAD", &file);
  if (!found) return 0;
  // The shipped file of the German set holds the built-in values, written
  // so that they read back unchanged: its values are taken as they are.
  const bool shipped = number == 0 && name && std::strcmp(name, "Deutschland") == 0 &&
                       Nad_Is_Shipped(file.bytes, Nad_Shipped_Deutschland, Nad_Shipped_Deutschland_Size);
  int read = 1;
  if (shipped) {
    Nad_Take_Read_Notes();  // none for this file
    Nad_Init_Deutschland_Parts(set);
    // The versions its blocks were written with, as reading them records.
    set->ec0.version = Nad_EC0_Block_Version;
    set->ec2.version = Nad_EC2_Block_Version;
  } else {
    FILE* f = Nad_Open_Whole_File_Stream(&file);
    if (!f) return 0;
    read = Nad_Read_Set(f, set);
    std::fclose(f);
  }
  if (!read) return 0;
  Report_Read_Notes(number != 0 ? "NADS\\" + std::to_string(number) + ".NAD"
                                : std::string("NAD\\") + (name ? name : "") + ".NAD",
                    Nad_Take_Read_Notes());
  set->user_set = number > 0 ? 1 : 0;
  Nad_Load_EC1_Tables(number, set->name, &set->ec1);
  Nad_Apply_EC1_Base_Code(&set->ec1, set->base_code);
  Nad_Set_EC2_Base_Code(&set->ec2, set->base_code);
  Nad_Set_EC3_Base_Code(&set->ec3, set->base_code);
  Nad_Set_EC5_Base_Code(&set->ec5, set->base_code);
  set->ec6.base_code = set->base_code;
  set->ec9.base_code = set->base_code;
  return 1;
}

void Nad_Forget_Said_Read_Notes() {
  said_read_notes.clear();
}

int Nad_Write_Set_File(int number, const Nad_Param_Set* set) {
  std::string path;
  if (!Nad_Host_Path("DRAM", User_File_Tail(number), &path)) return 0;
  Nad_Forget_Loaded_Sets();
  if (!set) return Plat_Remove(path.c_str()) == 0 ? 1 : 0;
  return Plat_Write_Whole_File(path.c_str(), "w", [set](FILE* f) {
           Nad_Write_Set(f, set);
           return std::ferror(f) ? 1 : 0;
         }) == 0
             ? 1
             : 0;
}

void Safeguard_Proper_Version() {
  std::string directory;
  if (!Nad_Host_Path("DRAM", "\\NADS", &directory)) {
    std::printf("Safeguard_Proper_Version: ERROR %d\n", 1);
    return;
  }
  // A folder is there (a file under its name stands in the way: said below).
  // A run ended between placing it and removing its emptied building folder
  // left that folder: removed when it is empty, as that run would have.
  struct stat st {};
  const std::string placed = Plat_Native_Path(directory.c_str());
  if (::stat(placed.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    if (building_looked_at != placed) {
      building_looked_at = placed;
      ::rmdir((placed.substr(0, placed.find_last_of('/') + 1) + (kBuildingTail + 1)).c_str());
    }
    return;
  }
  const std::string dram = Plat_Native_Path(JOVGetEnv("DRAM"));
  const int lock = Lock_Migration(dram.empty() ? "." : dram);
  if (lock == -1) {
    Say_Not_Migrated("Ein anderer Start legt den Ordner " + Plat_Native_Path(directory.c_str()) +
                     " gerade an und ist nicht fertig geworden");
    return;
  }
  Migrate(directory);
  if (lock >= 0) ::close(lock);
}

int Nad_Find_In_Section(FILE* f, const char* keyword, const char* stop_keyword, int* value) {
  if (!f || !keyword) return 0;
  const long start = std::ftell(f);
  char line[kLine];
  while (Nad_Read_Line(f, line, kLine)) {
    if (Starts_With(line, keyword)) {
      int v;
      if (value && Nad_Parse_Int(line + std::strlen(keyword), &v)) *value = v;
      return 1;
    }
    if (stop_keyword && Starts_With(line, stop_keyword)) {
      std::fseek(f, start, SEEK_SET);
      return 2;
    }
    if (std::strlen(line) >= 2) Nad_Verbose_Print("***** Spooling *****: %s\n", line);
  }
  std::clearerr(f);
  std::fseek(f, start, SEEK_SET);
  return 0;
}

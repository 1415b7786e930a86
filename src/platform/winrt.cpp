// Windows runtime stand-ins on POSIX: paths, directory walk, temporary
// files, a monotonic clock and signals by the Windows runtime's numbers.
#include "platform/winrt.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/cp850.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool Is_Directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entries of a folder (without "." and ".."), sorted by name.
std::vector<std::string> List_Directory(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// What the run found of the names in each folder it had to search, by the
// name in lower case: the name on disk, or "" for a name known to be absent.
// A folder is listed at most once, when a name is neither found as written
// nor known yet; the program's own creations, renames and removals keep
// what was found current, so that a run in a folder of thousands of files
// lists it once at most (none when it only removes and writes its own
// files). A name another process adds to a listed folder afterwards is
// found only as written.
struct Folder_Names {
  bool listed = false;
  // The listing: the names on disk, each ended by a zero byte. The first
  // look-up searches it through; a second makes the table below.
  std::string names;
  int lookups = 0;
  // The name on disk by the name in lower case; of names that differ in
  // case only, the first in sorted order.
  std::unordered_map<std::string, std::string> entries;
  // What the program made or removed since (or before) the listing; it
  // stands before the listing.
  std::unordered_map<std::string, std::string> changes;
};
std::unordered_map<std::string, Folder_Names> known_folders;

std::string Folded(std::string f) {
  for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return f;
}

// Lists a folder into its record; false when it cannot be opened as a
// folder (then it stays unlisted). A change noted before for a name the
// listing shows gives way to the listing.
bool List_Folder(const std::string& dir, Folder_Names* f) {
  // The entries straight from the kernel (readdir would ask the folder's
  // size and take a fresh 32 KB each time).
  constexpr std::size_t kListing = 32768;
  alignas(8) char listing[kListing];
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  f->listed = true;
  for (;;) {
    const ssize_t n = ::getdents64(fd, listing, kListing);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(listing + at);
      at += e->d_reclen;
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      f->names.append(e->d_name, std::strlen(e->d_name) + 1);
    }
  }
  ::close(fd);
  if (!f->changes.empty())
    for (std::size_t at = 0; at < f->names.size(); at = f->names.find('\0', at) + 1)
      f->changes.erase(Folded(f->names.c_str() + at));
  return true;
}

// Whether the folder (as Plat_Native_Path builds it, ending in "/") exists
// as written: known from an earlier listing or from the program's own
// changes, or else listed now; the listing's open tells as much as a stat.
bool Folder_As_Written(const std::string& dir) {
  Folder_Names& f = known_folders[dir];
  return f.listed || !f.changes.empty() || List_Folder(dir, &f);
}

// Whether name in lower case is key.
bool Folds_To(const char* name, const std::string& key) {
  std::size_t i = 0;
  for (; name[i] && i < key.size(); ++i)
    if (static_cast<char>(std::tolower(static_cast<unsigned char>(name[i]))) != key[i]) return false;
  return !name[i] && i == key.size();
}

// The entry of folder dir (as Plat_Native_Path builds it: empty or ending
// in "/") that matches name without regard to case; empty when there is none.
// Of names that differ in case only, the first in sorted order.
std::string Find_In_Folder(const std::string& dir, const std::string& name) {
  Folder_Names& f = known_folders[dir];
  const std::string key = Folded(name);
  if (auto it = f.changes.find(key); it != f.changes.end()) return it->second;
  if (!f.listed) List_Folder(dir, &f);
  if (f.lookups++ == 0) {
    const char* best = nullptr;
    for (std::size_t at = 0; at < f.names.size(); at = f.names.find('\0', at) + 1) {
      const char* entry = f.names.c_str() + at;
      if (Folds_To(entry, key) && (!best || std::strcmp(entry, best) < 0)) best = entry;
    }
    return best ? std::string(best) : std::string();
  }
  if (f.entries.empty() && !f.names.empty()) {
    for (std::size_t at = 0; at < f.names.size(); at = f.names.find('\0', at) + 1) {
      std::string entry = f.names.c_str() + at;
      auto [it, added] = f.entries.try_emplace(Folded(entry), entry);
      if (!added && it->second > entry) it->second = std::move(entry);
    }
  }
  const auto it = f.entries.find(key);
  return it != f.entries.end() ? it->second : std::string();
}

// The program made (present) or removed the file of a native path.
void Note_Name(const std::string& native, bool present) {
  const std::size_t slash = native.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : native.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
  if (name.empty()) return;
  known_folders[dir].changes.insert_or_assign(Folded(name), present ? name : std::string());
}

// A path (separators "/") that does not exist as written, with each of
// its components that does not exist as written replaced by the entry of
// its folder that matches without regard to case; what matches nothing
// keeps its spelling, and so does the rest behind it. When the folder of
// the last component exists as written, only that component is looked up
// (a path resolves only through existing folders, so each one before it
// exists as written as well).
std::string Matching_Path(const std::string& p) {
  const std::size_t last = p.rfind('/');
  const std::string name = last == std::string::npos ? p : p.substr(last + 1);
  const std::string folder = last == std::string::npos ? std::string() : p.substr(0, last + 1);
  if (folder.empty() || folder == "/" || Folder_As_Written(folder)) {
    if (name.empty() || name == "." || name == "..") return p;
    const std::string found = Find_In_Folder(folder, name);
    return found.empty() ? p : folder + found;
  }
  std::string out;
  std::size_t pos = 0;
  if (p[0] == '/') {
    out = "/";
    pos = 1;
  }
  while (pos <= p.size()) {
    std::size_t slash = p.find('/', pos);
    std::string comp = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    bool is_last = slash == std::string::npos;
    if (!comp.empty() && comp != "." && comp != ".." && !Exists(out + comp)) {
      const std::string found = Find_In_Folder(out, comp);
      if (found.empty()) return out + p.substr(pos);  // the rest as written
      comp = found;
    }
    out += comp;
    if (is_last) break;
    out += '/';
    pos = slash + 1;
  }
  return out;
}

struct Find_State {
  std::vector<DOSFindData> matches;
  std::size_t next = 0;
};
std::map<int, Find_State> finds;
int next_find_handle = 1;

int Find_First(const char* pattern, DOSFindData* data, bool directories) {
  if (!pattern || !data) return 0;
  // Only the folder is looked up: the mask is matched against its entries
  // below (looking the mask up as a name would list the folder once more).
  std::string p = pattern;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::size_t slash = p.rfind('/');
  std::string dir = slash == std::string::npos ? "" : Plat_Native_Path(p.substr(0, slash + 1).c_str());
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::string mask = slash == std::string::npos ? p : p.substr(slash + 1);
  Find_State state;
  for (const std::string& name : List_Directory(dir)) {
    if (name.size() > 260 || !Plat_Wildcard_Match(mask.c_str(), name.c_str())) continue;
    struct stat st;
    if (::stat((dir + name).c_str(), &st) != 0) continue;
    bool is_dir = S_ISDIR(st.st_mode);
    if (is_dir != directories) continue;
    DOSFindData f{};
    std::memcpy(f.name, name.c_str(), name.size() + 1);
    f.is_directory = is_dir ? 1 : 0;
    f.size = static_cast<long long>(st.st_size);
    state.matches.push_back(f);
  }
  if (state.matches.empty()) return 0;
  *data = state.matches[0];
  state.next = 1;
  int handle = next_find_handle++;
  finds[handle] = std::move(state);
  return handle;
}

bool Match(const char* p, const char* n) {
  // Iterative wildcard match with backtracking to the last '*'.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*n) {
    if (*p == '*') {
      star = p++;
      resume = n;
    } else if (*p == '?' ||
               (*p && std::tolower(static_cast<unsigned char>(*p)) ==
                          std::tolower(static_cast<unsigned char>(*n)))) {
      ++p;
      ++n;
    } else if (star) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

// Whole-file writes: each open fresh file with the target it replaces.
// The buffer's size weighs its pages, each a page fault when first
// touched, against the writes: here a write of ext4 costs about as much as
// a fault, and 16 KB is the cheaper for reports up to about 170 KB (a
// one-case report is 15-65 KB).
constexpr std::size_t kWholeFileBuffer = 16384;
struct Whole_File {
  // The fresh file's name; empty while it is an unnamed file of the
  // target's folder (Linux O_TMPFILE), which gets a name only when whole.
  std::string temp, target;
  // The name (without its folder) whose fresh names the write takes: the
  // target's own, or the one its files share (Plat_Open_Whole_File).
  std::string fresh_for;
  // Mode "x": the target is made, never replaced.
  bool exclusive = false;
  // The stream's buffer, freed after its fclose only: a stream still open
  // at exit is flushed after the static records are gone.
  char* buffer = nullptr;
};
// By their streams; a run has one or two open at a time (a list, not a
// tree: the tree's code would be pages of the library touched for it).
std::vector<std::pair<FILE*, Whole_File>> whole_files;

// The paths of the open fresh files once more, in fixed storage that a
// signal handler may read: a run ended by SIGTERM or SIGHUP (the host closing
// it) removes them too. Only SIGKILL leaves one behind.
constexpr int kTempSlots = 16;
char temp_slot_paths[kTempSlots][4096];
volatile std::sig_atomic_t temp_slot_used[kTempSlots];

void Hold_Temp_Path(const std::string& temp) {
  if (temp.size() >= sizeof temp_slot_paths[0]) return;
  for (int i = 0; i < kTempSlots; ++i)
    if (!temp_slot_used[i]) {
      std::memcpy(temp_slot_paths[i], temp.c_str(), temp.size() + 1);
      temp_slot_used[i] = 1;
      return;
    }
}

void Drop_Temp_Path(const std::string& temp) {
  for (int i = 0; i < kTempSlots; ++i)
    if (temp_slot_used[i] && temp == temp_slot_paths[i]) {
      temp_slot_used[i] = 0;
      return;
    }
}

void Remove_Held_Temporaries() {
  for (int i = 0; i < kTempSlots; ++i)
    if (temp_slot_used[i]) ::unlink(temp_slot_paths[i]);
}

void End_By_Signal(int signal) {
  Remove_Held_Temporaries();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void Remove_Open_Temporaries() {
  for (const auto& entry : whole_files)
    if (!entry.second.temp.empty()) ::unlink(entry.second.temp.c_str());
}

// SIGTERM and SIGHUP wait while a fresh name is made and held: a run ended
// between the two would leave the file behind.
class Ending_Signals_Held {
 public:
  Ending_Signals_Held() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGHUP);
    ::pthread_sigmask(SIG_BLOCK, &ending, &old_);
  }
  ~Ending_Signals_Held() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  Ending_Signals_Held(const Ending_Signals_Held&) = delete;
  Ending_Signals_Held& operator=(const Ending_Signals_Held&) = delete;

 private:
  sigset_t old_;
};

// Once: the exit handler, and the ending signals that nobody else handles.
void Guard_Temporaries() {
  static bool guarded = false;
  if (guarded) return;
  guarded = true;
  std::atexit(Remove_Open_Temporaries);
  for (int signal : {SIGTERM, SIGHUP}) {
    // Set and asked in one call; a handler found in place is put back.
    struct sigaction sa {}, old {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = End_By_Signal;
    if (::sigaction(signal, &sa, &old) != 0) continue;
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) ::sigaction(signal, &old, nullptr);
  }
}

// Whether fresh files can be unnamed: the kernel makes them (O_TMPFILE,
// asked per folder at the open) and /proc names an open file, through which
// it is linked in (linkat through the descriptor itself needs a privilege).
bool Unnamed_Files_Linkable() {
  static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
  return linkable;
}

// The lock of a folder under which its fresh names are made: a writer that
// makes a named fresh file holds it shared from before the name appears
// until it holds the file's own lock, and a start holds it alone while it
// removes fresh files whose writer is gone, so that a start never meets a
// fresh file between its making and its locking. A writer waits for a
// start (which holds it for a few look-ups) a second at most; a start
// waits for nobody. Where a folder takes no lock, a start removes nothing.
class Folder_Lock {
 public:
  Folder_Lock(const std::string& folder, bool alone) : folder_(folder), alone_(alone) {}
  ~Folder_Lock() { Release(); }
  Folder_Lock(const Folder_Lock&) = delete;
  Folder_Lock& operator=(const Folder_Lock&) = delete;
  // True when held.
  bool Take() {
    if (fd_ < 0)
      fd_ = ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int wait = 0; fd_ >= 0 && !held_ && wait < (alone_ ? 1 : 1000); ++wait) {
      held_ = ::flock(fd_, (alone_ ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
      if (held_ || errno != EWOULDBLOCK) break;
      const struct timespec pause = {0, 1000 * 1000};
      ::nanosleep(&pause, nullptr);
    }
    return held_;
  }
  bool Held() const { return held_; }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
  }

 private:
  std::string folder_;
  bool alone_;
  int fd_ = -1;
  bool held_ = false;
};

// Removes what stands under the fresh names of the targets names (without
// their folder) in folder and was left by a writer that is gone (see
// Plat_Remove_Dead_Temporaries); the number removed. standing, where
// given, is raised by the number of names under which something stood.
int Remove_Dead_Fresh_Files(const std::string& folder, const std::vector<std::string>& names,
                            int* standing = nullptr);

// Takes the first free fresh name for target (folder + name): make(temp)
// gives it its file and says 1 (taken), 0 (the name is taken: the next
// one) or -1 (failed, errno set). When every name is taken, those whose
// writer is gone are removed and each is tried once more (making, when
// given, is the writer's shared hold of the folder, let go for the removal
// and taken again). 1 when taken, else 0 with errno (kPlatWritersAtWorkErrno:
// all taken).
template <class Make>
int Take_Fresh_Name(const std::string& folder, const std::string& name, const std::string& target,
                    const Make& make, Folder_Lock* making = nullptr) {
  for (int round = 0; round < 2; ++round) {
    for (int slot = 1; slot <= kPlatWholeFileSlots; ++slot) {
      const std::string temp = folder + Plat_Whole_File_Temp_Name(name, slot);
      if (temp == target) continue;
      const int made = make(temp);
      if (made != 0) return made > 0 ? 1 : 0;
    }
    if (round == 0) {
      if (making) making->Release();
      const int removed = Remove_Dead_Fresh_Files(folder, {name});
      if (making) making->Take();
      if (removed == 0) break;
    }
  }
  errno = kPlatWritersAtWorkErrno;
  return 0;
}

// Gives a whole unnamed file fd (locked by its writer) the name target:
// linked in under it where no file has it (only there, without replace),
// else linked in under a fresh name of fresh_for (a name in the target's
// folder) and renamed over it (a link never replaces a name). The fresh
// name stands for a whole file held by its writer only, for the two calls'
// time.
bool Link_Unnamed(int fd, const std::string& target, bool replace, const std::string& fresh_for) {
  char proc_path[64];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, proc_path, AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST || !replace) return false;
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  bool renamed = false;
  const auto link_under = [&](const std::string& temp) {
    Ending_Signals_Held held;
    if (::linkat(AT_FDCWD, proc_path, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0)
      return errno == EEXIST ? 0 : -1;
    Hold_Temp_Path(temp);
    renamed = std::rename(temp.c_str(), target.c_str()) == 0;
    const int rename_errno = errno;
    if (!renamed) ::unlink(temp.c_str());
    Drop_Temp_Path(temp);
    errno = rename_errno;
    return renamed ? 1 : -1;
  };
  return Take_Fresh_Name(folder, fresh_for, target, link_under) == 1 && renamed;
}

// A fresh file for an existing target gets the target's owner and group
// where this process may give them (root may; an owner may give a group it
// is in; else the saver's stay), then the target's mode (a change of owner
// clears the set-id bits).
void Take_Owner_And_Mode(int fd, const struct stat& target) {
  if (::fchown(fd, target.st_uid, target.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
  ::fchmod(fd, target.st_mode & 07777);
}

// The extended attributes of a file (its ACLs among them) given to a fresh
// file, as far as this process may set them; bounded in number and size.
void Take_Extended_Attributes(const std::string& from, int fd) {
  constexpr ssize_t kMaxList = 65536, kMaxValue = 65536;
  const ssize_t listed = ::listxattr(from.c_str(), nullptr, 0);
  if (listed <= 0 || listed > kMaxList) return;
  std::vector<char> names(static_cast<std::size_t>(listed));
  const ssize_t n = ::listxattr(from.c_str(), names.data(), names.size());
  if (n <= 0 || n > listed) return;
  std::vector<char> value(static_cast<std::size_t>(kMaxValue));
  for (ssize_t at = 0; at < n;) {
    const char* name = names.data() + at;
    const std::size_t length = ::strnlen(name, static_cast<std::size_t>(n - at));
    at += static_cast<ssize_t>(length) + 1;
    const ssize_t size = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (size >= 0) (void)::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(size), 0);
  }
}

// Signals.
constexpr int kRuntimeSignals[4] = {PLAT_SIGINT, PLAT_SIGFPE, PLAT_SIGBREAK, PLAT_SIGABRT};
volatile Plat_Signal_Func handlers[4] = {nullptr, nullptr, nullptr, nullptr};

int Slot(int number) {
  for (int i = 0; i < 4; ++i)
    if (kRuntimeSignals[i] == number) return i;
  return -1;
}

int Runtime_Number_Of(int posix) {
  for (int d : kRuntimeSignals)
    if (Plat_Posix_Signal(d) == posix) return d;
  return 0;
}

int Float_Sub_Code(int si_code) {
  switch (si_code) {
    case FPE_FLTINV: return 129;
    case FPE_INTDIV:
    case FPE_FLTDIV: return 131;
    case FPE_INTOVF:
    case FPE_FLTOVF: return 132;
    case FPE_FLTUND: return 133;
    case FPE_FLTRES: return 134;
    default: return 0;
  }
}

void Trampoline(int posix, siginfo_t* info, void*) {
  int number = Runtime_Number_Of(posix);
  int slot = Slot(number);
  if (slot < 0) return;
  Plat_Signal_Func handler = handlers[slot];
  int sub = posix == SIGFPE && info ? Float_Sub_Code(info->si_code) : 0;
  if (handler && handler != PLAT_SIG_IGN) handler(number, sub);
  // An instruction that faulted would fault again on return: let the
  // default action end the process instead of looping.
  if (posix == SIGFPE && info && info->si_code > 0) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    ::sigaction(SIGFPE, &sa, nullptr);
  }
}

}  // namespace

int Plat_Open_Regular(const char* path, int flags) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  // Without waiting: a pipe without a writer would hold the open.
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : kPlatNotAFileErrno;
    return -1;
  }
  // A regular file: reads wait for the disk as usual.
  const int status = ::fcntl(fd, F_GETFL);
  if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

bool Plat_Is_Not_A_File(int error_number) {
  return error_number == EISDIR || error_number == kPlatNotAFileErrno;
}

void Plat_Name_Not_A_File(const char* path, int error_number) {
  std::fprintf(stderr, "%s: %s, not a file; not read\n", path ? path : "",
               error_number == EISDIR ? "a folder" : "a device or a pipe");
}

Plat_Lock_Status Plat_Lock_File(const char* path, bool may_write_open, int* fd, int* error_number) {
  *fd = -1;
  *error_number = 0;
  for (const int flags : {O_RDONLY, O_RDWR}) {
    const int open_fd = Plat_Open_Regular(path, flags);
    if (open_fd < 0 && flags == O_RDWR) break;  // not to be written: no lock there (EBADF)
    if (open_fd < 0) {
      *error_number = errno;
      return Plat_Lock_Status::Not_Opened;
    }
    if (::flock(open_fd, LOCK_EX | LOCK_NB) == 0) {
      *fd = open_fd;
      return Plat_Lock_Status::Locked;
    }
    *error_number = errno;
    ::close(open_fd);
    if (*error_number == EWOULDBLOCK) return Plat_Lock_Status::Held;
    // Only a descriptor open for writing takes the lock there (NFS).
    if (*error_number != EBADF || !may_write_open) break;
  }
  return Plat_Lock_Status::No_Lock;
}

std::string Plat_Whole_File_Failure(const char* path, int error_number) {
  std::string target = path ? path : "";
  std::replace(target.begin(), target.end(), '\\', '/');
  const std::string found = Plat_Find_Optional(target.c_str());
  struct stat st {};
  // The file itself, not its file system (EROFS: said of the folder below).
  if (!found.empty() && ::stat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ((st.st_mode & 0222) == 0 || (::access(found.c_str(), W_OK) != 0 && errno != EROFS)))
    return found + " ist schreibgeschützt"_cp;
  if (error_number == EACCES || error_number == EPERM || error_number == EROFS) {
    const std::size_t slash = target.rfind('/');
    char cwd[4096];
    const std::string folder = slash != std::string::npos  ? target.substr(0, slash + 1)
                               : ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/"
                                                           : std::string("./");
    if (::access(folder.c_str(), W_OK) != 0)
      return "der Ordner " + folder + " kann nicht beschrieben werden (" +
             Plat_Reason_In_German(errno) + ")";
  }
  return (found.empty() ? target : found) + " kann nicht geschrieben werden (" +
         Plat_Reason_In_German(error_number) + ")";
}

std::string Plat_Reason_In_German(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EROFS:
      return "das Dateisystem ist schreibgeschützt"_cp;
    case ENOSPC:
      return "der Datenträger ist voll"_cp;
    case EDQUOT:
      return "das Speicherkontingent ist erschöpft"_cp;
    case EIO:
      return "Ein-/Ausgabefehler des Datenträgers"_cp;
    case ENOENT:
      return "nicht vorhanden";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "ein Ordner, keine Datei";
    case kPlatNotAFileErrno:
      return "keine Datei, sondern ein Gerät oder Datenstrom"_cp;
    case EFBIG:
      return "die Datei ist zu groß"_cp;
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case EEXIST:
      return "der Name ist schon vergeben";
    case kPlatWritersAtWorkErrno:
      return "andere Läufe des Programms schreiben die Datei gerade"_cp;
    case ENOLCK:
      return "das Dateisystem kennt keine Sperren";
    case EBADF:
      return "das Dateisystem sperrt nur zum Schreiben geöffnete Dateien"_cp;
    case EOPNOTSUPP:
      return "vom Dateisystem nicht unterstützt"_cp;
    case EWOULDBLOCK:
      return "von einem anderen Programm gesperrt";
    case ESTALE:
      return "die Datei auf dem Netzlaufwerk ist nicht mehr gültig"_cp;
    case ETIMEDOUT:
      return "das Netzlaufwerk antwortet nicht";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case ENOMEM:
      return "zu wenig Speicher";
    case ELOOP:
      return "zu viele symbolische Verknüpfungen"_cp;
    case ETXTBSY:
    case EBUSY:
      return "die Datei ist in Gebrauch";
    case EXDEV:
      return "nicht über Dateisystemgrenzen hinweg";
    case EINTR:
      return "unterbrochen";
    default:
      return std::string("Systemfehler ").append(std::to_string(error_number));
  }
}

Plat_Read_Status Plat_Read_Regular_File(const char* path, long long limit, std::string* bytes,
                                        int* error_number, struct stat* opened) {
  bytes->clear();
  int ignored = 0;
  int& error = error_number ? *error_number : ignored;
  error = 0;
  const int fd = Plat_Open_Regular(path, O_RDONLY);
  if (fd < 0) {
    error = errno;
    if (error == EISDIR) return Plat_Read_Status::Folder;
    if (error == kPlatNotAFileErrno) return Plat_Read_Status::Not_A_File;
    return Plat_Read_Status::Not_Opened;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
    ::close(fd);
    return Plat_Read_Status::Read_Error;
  }
  if (opened) *opened = st;
  if (st.st_size > limit) {
    ::close(fd);
    return Plat_Read_Status::Too_Large;
  }
  bytes->resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  char probe[4096];
  for (;;) {
    // Past the size fstat said, a small read tells the end without room
    // made for more (a list's includes are read so, thousands of them); a
    // file that grew since, or says 0 as /proc does, is read on in pieces
    // up to the limit, and one byte more tells that it is larger.
    const bool probing = have == bytes->size();
    const ssize_t n = probing ? ::read(fd, probe, sizeof probe)
                              : ::read(fd, bytes->data() + have, bytes->size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      ::close(fd);
      bytes->clear();
      return Plat_Read_Status::Read_Error;
    }
    if (n == 0) break;
    const std::size_t got = static_cast<std::size_t>(n);
    if (probing) {
      if (static_cast<long long>(have + got) > limit) {
        ::close(fd);
        bytes->clear();
        return Plat_Read_Status::Too_Large;
      }
      bytes->resize(static_cast<std::size_t>(
          std::min<long long>(static_cast<long long>(have + got) + 65536, limit + 1)));
      std::memcpy(bytes->data() + have, probe, got);
    }
    have += got;
  }
  ::close(fd);
  bytes->resize(have);
  if (static_cast<long long>(have) > limit) {
    bytes->clear();
    return Plat_Read_Status::Too_Large;
  }
  return Plat_Read_Status::Read;
}

bool Plat_Bare_Name_In_Folder(const std::string& folder, std::string_view name,
                              std::string* path) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return false;
  std::string p = folder;
  if (!p.empty() && p.back() != '/') p += '/';
  p += name;
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // A link counts where it leads: into the same folder only.
    char* const target = ::realpath(p.c_str(), nullptr);
    char* const home = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    std::string leads = target ? target : "";
    const std::string base = home ? home : "";
    std::free(target);
    std::free(home);
    const std::size_t slash = leads.rfind('/');
    if (leads.empty() || base.empty() || slash == std::string::npos) return false;
    leads.erase(slash == 0 ? 1 : slash);
    if (leads != base) return false;
  }
  *path = p;
  return true;
}

namespace {

// The piece of a whole-file read: one read(2) each.
constexpr std::size_t kReadPiece = 32768;

// A stream to read that gives no more than kPlatMaxReadBytes: a read past
// them fails with errno EFBIG, whatever size the file said it had (a file
// of /proc says 0 and may never end).
struct Bounded_Read {
  int fd;
  long long offset;
};

ssize_t Bounded_Read_Some(void* cookie, char* buffer, std::size_t size) {
  Bounded_Read& b = *static_cast<Bounded_Read*>(cookie);
  const long long left = kPlatMaxReadBytes - b.offset;
  // At the bound, a few bytes more tell the end from a file too large (8:
  // a file of /proc may take reads in its own steps only).
  const std::size_t asked = left > 0 ? std::min<std::size_t>(size, static_cast<std::size_t>(left))
                                     : std::min<std::size_t>(size, 8);
  ssize_t n;
  do n = ::read(b.fd, buffer, asked);
  while (n < 0 && errno == EINTR);
  if (n > 0 && left <= 0) {
    errno = EFBIG;
    return -1;
  }
  if (n > 0) b.offset += n;
  return n;
}

int Bounded_Seek(void* cookie, off64_t* offset, int whence) {
  Bounded_Read& b = *static_cast<Bounded_Read*>(cookie);
  const off_t at = ::lseek(b.fd, static_cast<off_t>(*offset), whence);
  if (at < 0) return -1;
  *offset = at;
  b.offset = at;
  return 0;
}

int Bounded_Close(void* cookie) {
  Bounded_Read* const b = static_cast<Bounded_Read*>(cookie);
  const int result = ::close(b->fd);
  delete b;
  return result;
}

// Opens a regular file to read as a stream of mode (see Plat_Open_Regular);
// anything else under the name is named on standard error. Null with errno.
// A stream only to read refuses a file larger than kPlatMaxReadBytes
// (EFBIG) and reads no further than that.
FILE* Open_Stream(const std::string& path, const char* mode) {
  const bool only_reads = !std::strchr(mode, '+');
  const int fd = Plat_Open_Regular(path.c_str(), only_reads ? O_RDONLY : O_RDWR);
  if (fd < 0) {
    const int error = errno;
    if (Plat_Is_Not_A_File(error)) Plat_Name_Not_A_File(path.c_str(), error);
    errno = error;
    return nullptr;
  }
  if (only_reads) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > kPlatMaxReadBytes) {
      ::close(fd);
      errno = EFBIG;
      return nullptr;
    }
    Bounded_Read* const cookie = new Bounded_Read{fd, 0};
    FILE* const stream = ::fopencookie(
        cookie, mode, cookie_io_functions_t{Bounded_Read_Some, nullptr, Bounded_Seek, Bounded_Close});
    if (!stream) {
      const int error = errno;
      ::close(fd);
      delete cookie;
      errno = error;
    }
    return stream;
  }
  FILE* const stream = ::fdopen(fd, mode);
  if (!stream) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

}  // namespace

std::string Plat_Native_Path(const char* path) {
  if (!path) return {};
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || Exists(p)) return p;
  return Matching_Path(p);
}

FILE* Plat_Fopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  const bool writes = std::strchr(mode, 'w') || std::strchr(mode, 'a');
  if (!writes) {
    // A file to read is opened as written first; only a name that is not
    // there is looked up (the open's failure tells as much as a stat).
    if (p.empty()) return nullptr;
    if (FILE* f = Open_Stream(p, mode)) return f;
    if (errno != ENOENT) return nullptr;
    const std::string native = Matching_Path(p);
    if (native == p) {
      errno = ENOENT;
      return nullptr;
    }
    return Open_Stream(native, mode);
  }
  const std::string native = p.empty() || Exists(p) ? p : Matching_Path(p);
  FILE* f = std::fopen(native.c_str(), mode);
  if (f) Note_Name(native, true);
  return f;
}

namespace {

// Opens a file to read as written, or else under the name that matches it
// without regard to case; null with errno as the open left it.
FILE* Open_To_Read(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  if (FILE* f = Open_Stream(p, "r")) return f;
  if (errno != ENOENT) return nullptr;
  const std::string native = Matching_Path(p);
  if (native == p) {
    errno = ENOENT;
    return nullptr;
  }
  return Open_Stream(native, "r");
}

}  // namespace

namespace {

// A path's folder (empty, or ending in "/"; one missing as written looked
// up as any path's, which lists the folders before it, never this one) and
// its last component.
void Split_In_Found_Folder(const std::string& p, std::string* folder, std::string* name) {
  const std::size_t last = p.rfind('/');
  *folder = last == std::string::npos ? std::string() : p.substr(0, last + 1);
  *name = last == std::string::npos ? p : p.substr(last + 1);
  if (folder->size() > 1 && !Is_Directory(*folder))
    *folder = Matching_Path(folder->substr(0, folder->size() - 1)) + '/';
}

// Looks a file that may well be absent up: as written, else with its stem
// and its extension each as written, in lower or in upper case (nine names
// at most), or as the run's listing of its folder has it where that
// folder was listed already. Its absence never lists the folder (a folder of
// the path missing as written is looked up as for any path). probe(path)
// says 1 for found, 0 for absent (try on), -1 for a failure (stop).
template <class Probe>
bool Find_Optional(std::string p, const Probe& probe) {
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty()) return false;
  if (const int found = probe(p); found != 0) return found > 0;
  std::string folder, name;
  Split_In_Found_Folder(p, &folder, &name);
  if (name.empty() || name == "." || name == "..") return false;
  const std::string key = Folded(name);
  std::vector<std::string> tries;
  const auto known = known_folders.find(folder);
  if (known != known_folders.end() &&
      (known->second.listed || known->second.changes.count(key) != 0)) {
    tries.push_back(Find_In_Folder(folder, name));
  } else {
    // The stem and the extension each as written, in lower and in upper
    // case ("Pos1_01.TXT": also "Pos1_01.txt", "pos1_01.TXT", "POS1_01.txt").
    const std::size_t dot = name.rfind('.');
    const std::size_t cut = dot == std::string::npos || dot == 0 ? name.size() : dot;
    auto upper = [](std::string t) {
      for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return t;
    };
    const std::string stem = name.substr(0, cut), ending = name.substr(cut);
    const std::string stems[3] = {stem, Folded(stem), upper(stem)};
    const std::string endings[3] = {ending, Folded(ending), upper(ending)};
    for (const std::string& e : endings)
      for (const std::string& st : stems) {
        const std::string t = st + e;
        if (std::find(tries.begin(), tries.end(), t) == tries.end()) tries.push_back(t);
      }
  }
  for (const std::string& t : tries) {
    if (t.empty() || folder + t == p) continue;
    if (const int found = probe(folder + t); found != 0) return found > 0;
  }
  return false;
}

// Opens a file that may well be absent to read, found by Find_Optional; null
// with errno as the last open left it (ENOENT when it is absent).
FILE* Open_Optional(const std::string& p, const char* mode) {
  FILE* f = nullptr;
  int error = ENOENT;
  Find_Optional(p, [&](const std::string& path) {
    f = Open_Stream(path, mode);
    if (f) return 1;
    error = errno;
    return error == ENOENT ? 0 : -1;
  });
  if (!f) errno = error;
  return f;
}

// The whole of a file to read into bytes (see Plat_Read_File), opened as
// open opens it.
int Read_Whole(const char* path, std::string* bytes, FILE* (*open)(const std::string&)) {
  if (!bytes) return 0;
  bytes->clear();
  if (!path) {
    errno = ENOENT;
    return 0;
  }
  // A file larger than the bound is refused at the open, or where it said
  // less, at the read past the bound.
  FILE* const stream = open(path);
  if (!stream) return 0;
  // A stream of the bounded reads gets its bytes through its own buffer
  // (an unbuffered one would read them one by one): one read(2) a piece.
  const std::unique_ptr<char[]> buffer(new char[kReadPiece]);
  std::setvbuf(stream, buffer.get(), _IOFBF, kReadPiece);
  errno = 0;
  Plat_Read_Rest(stream, bytes);
  const int error = errno;
  const int result = std::ferror(stream) ? -1 : 1;
  std::fclose(stream);
  if (result < 0 && error == EFBIG) {
    bytes->clear();
    errno = EFBIG;
    return 0;
  }
  errno = error;
  return result;
}

FILE* Open_Optional_To_Read(const std::string& path) { return Open_Optional(path, "re"); }

}  // namespace

void Plat_Read_Rest(FILE* stream, std::string* bytes) {
  // Until the kernel says the end, without asking the size first.
  constexpr std::size_t kPiece = kReadPiece;
  for (;;) {
    const std::size_t old = bytes->size();
    bytes->resize(old + kPiece);
    const std::size_t n = std::fread(bytes->data() + old, 1, kPiece, stream);
    bytes->resize(old + n);
    if (n < kPiece) break;  // the end, or an error
  }
}

int Plat_Read_File(const char* path, std::string* bytes) {
  return Read_Whole(path, bytes, Open_To_Read);
}

FILE* Plat_Fopen_Optional(const char* path, const char* mode) {
  if (!path || !mode || std::strchr(mode, 'w') || std::strchr(mode, 'a')) return nullptr;
  return Open_Optional(path, mode);
}

std::string Plat_Find_Optional(const char* path) {
  std::string found;
  if (path)
    Find_Optional(path, [&](const std::string& p) {
      struct stat st;
      if (::stat(p.c_str(), &st) != 0) return errno == ENOENT ? 0 : -1;
      found = p;
      return 1;
    });
  return found;
}

int Plat_Read_Optional_File(const char* path, std::string* bytes) {
  return Read_Whole(path, bytes, Open_Optional_To_Read);
}

int Plat_Remove(const char* path) {
  if (!path) return -1;
  const std::string native = Plat_Native_Path(path);
  const int result = std::remove(native.c_str());
  if (result == 0) Note_Name(native, false);
  return result;
}

int Plat_Rename(const char* from, const char* to) {
  if (!from || !to) return -1;
  const std::string source = Plat_Native_Path(from), target = Plat_Native_Path(to);
  const int result = std::rename(source.c_str(), target.c_str());
  if (result == 0) {
    Note_Name(source, false);
    Note_Name(target, true);
  }
  return result;
}

int Plat_Rename_To_New(const char* from, const char* to) {
  if (!from || !to) return -1;
  const std::string source = Plat_Native_Path(from), target = Plat_Native_Path(to);
  int result = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  // A file system without that flag: a link never replaces a name either.
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    result = ::link(source.c_str(), target.c_str());
    if (result == 0) ::unlink(source.c_str());
  }
  if (result == 0) {
    Note_Name(source, false);
    Note_Name(target, true);
  }
  return result;
}

int Plat_File_Exists(const char* path) {
  if (!path) return 0;
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty()) return 0;
  if (Exists(p)) return 1;
  const std::string native = Matching_Path(p);
  return native != p && Exists(native) ? 1 : 0;
}

int Plat_Folder_Exists(const char* path) {
  if (!path) return 0;
  std::string dir = path;
  std::replace(dir.begin(), dir.end(), '\\', '/');
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return Plat_File_Exists(dir.c_str());
}

std::string Plat_Whole_File_Temp_Name(const std::string& name, int slot) {
  // What a folder takes as one name (NAME_MAX of Linux's file systems).
  constexpr std::size_t kNameMax = 255;
  const std::size_t slash = name.find_last_of("/\\");
  const std::string folded = Folded(slash == std::string::npos ? name : name.substr(slash + 1));
  if (folded.empty() || slot < 1 || slot > kPlatWholeFileSlots) return std::string();
  std::string temp = "~torva" + std::to_string(slot) + "~";
  if (temp.size() + folded.size() <= kNameMax) return temp + folded;
  // FNV-1a of the whole name: the cut name stays the name's own.
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : folded) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  char digits[18];
  std::snprintf(digits, sizeof digits, "~%016llx", static_cast<unsigned long long>(hash));
  return temp + folded.substr(0, kNameMax - temp.size() - 17) + digits;
}

namespace {

// Opens the fresh file of an open whole-file write as a stream of mode and
// records it; null (the descriptor closed) when the stream cannot be made.
// Its writer holds the lock on it already.
FILE* Record_Whole_File(int fd, const char* mode, const std::string& temp,
                        const std::string& target, const std::string& fresh_for) {
  std::string stream_mode = mode;
  std::erase(stream_mode, 'x');
  FILE* const stream = ::fdopen(fd, stream_mode.c_str());
  if (!stream) {
    ::close(fd);
    return nullptr;
  }
  Guard_Temporaries();
  Whole_File& file = whole_files.emplace_back(stream, Whole_File{}).second;
  file.temp = temp;
  file.target = target;
  file.fresh_for = fresh_for;
  file.exclusive = std::strchr(mode, 'x') != nullptr;
  // One buffer for the whole write: a report goes out in a few large
  // writes instead of one per 4 KB.
  file.buffer = new char[kWholeFileBuffer];
  std::setvbuf(stream, file.buffer, _IOFBF, kWholeFileBuffer);
  if (!temp.empty()) {
    Note_Name(temp, true);
    Hold_Temp_Path(temp);
  }
  return stream;
}

// Locks a fresh file for its writer (without waiting: nobody else has it
// yet); false only where another holds it. A file system without locks
// gives none, and a start there removes nothing.
bool Hold_Fresh_File(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Whether the regular file at path, found by lstat as st, was left by a
// writer that is gone (see Plat_Remove_Dead_Temporaries); removed where so.
// The caller holds the folder's lock alone.
bool Remove_If_Dead(const std::string& path, const struct stat& st, const struct timespec& now) {
  // A link is never a fresh file; one whose change time (set by the file
  // system alone, never by a copy or by touch) lies less than two seconds
  // back, or still to come, may still be taken by its writer.
  if (!S_ISREG(st.st_mode) || st.st_ctim.tv_sec + 2 >= now.tv_sec) return false;
  int fd = -1, error = 0;
  if (Plat_Lock_File(path.c_str(), false, &fd, &error) != Plat_Lock_Status::Locked) return false;
  // Still the file asked, and not one that took the name meanwhile.
  struct stat held {};
  struct stat named {};
  const bool removed = ::fstat(fd, &held) == 0 && held.st_ino == st.st_ino &&
                       held.st_dev == st.st_dev && ::lstat(path.c_str(), &named) == 0 &&
                       named.st_ino == st.st_ino && named.st_dev == st.st_dev &&
                       ::unlink(path.c_str()) == 0;
  ::close(fd);
  if (removed) Note_Name(path, false);
  return removed;
}

int Remove_Dead_Fresh_Files(const std::string& folder, const std::vector<std::string>& names,
                            int* standing) {
  Folder_Lock alone(folder, true);
  bool asked = false;
  struct timespec now {};
  int removed = 0;
  for (const std::string& name : names)
    for (int slot = 1; slot <= kPlatWholeFileSlots; ++slot) {
      const std::string temp = folder + Plat_Whole_File_Temp_Name(name, slot);
      struct stat st {};
      if (temp == folder || ::lstat(temp.c_str(), &st) != 0) continue;
      if (standing) ++*standing;
      // Something stands there: the folder is taken alone before anything
      // is asked of it (a writer may be between making it and locking it).
      if (!asked) {
        asked = true;
        alone.Take();
        ::clock_gettime(CLOCK_REALTIME, &now);
      }
      if (!alone.Held()) return removed;
      if (Remove_If_Dead(temp, st, now)) ++removed;
    }
  return removed;
}

}  // namespace

FILE* Plat_Open_Whole_File(const char* path, const char* mode, const char* fresh_for) {
  if (!path || !*path || !mode || mode[0] != 'w') return nullptr;
  std::string target = path;
  std::replace(target.begin(), target.end(), '\\', '/');
  // The file it replaces, found as an optional file is (a new file's name
  // is not worth a listing of its folder); a new file keeps its name, in a
  // folder found as any path's.
  struct stat st;
  const std::string found = Plat_Find_Optional(target.c_str());
  const bool exists = !found.empty() && ::stat(found.c_str(), &st) == 0;
  if (exists) target = found;
  std::string folder, name;
  Split_In_Found_Folder(target, &folder, &name);
  target = folder + name;
  if (name.empty()) return nullptr;
  // The fresh names taken: the target's own, or those of the name its
  // files share.
  std::string fresh_name = name;
  if (fresh_for) {
    const std::string shared = fresh_for;
    fresh_name = shared.substr(shared.find_last_of("/\\") + 1);
    if (fresh_name.empty()) {
      errno = EINVAL;
      return nullptr;
    }
  }
  // A folder is never replaced, nor a file the user made read-only (root
  // passes access(), so the mode's write bits are asked too).
  if (exists &&
      (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    errno = S_ISREG(st.st_mode) ? EACCES : EISDIR;
    return nullptr;
  }
  if (exists && std::strchr(mode, 'x')) {
    errno = EEXIST;
    return nullptr;
  }
  // A new file gets the mode any new file gets (0666 less the umask); the
  // fresh file for an existing one is made for its owner only and given the
  // old file's owner and mode before anything is written.
  const mode_t fresh_mode = exists ? 0600 : 0666;
  const auto take_attributes = [&](int fd) {
    if (!exists) return;
    Take_Owner_And_Mode(fd, st);
    Take_Extended_Attributes(target, fd);
  };
  // Where the system has them, the fresh file is unnamed until it is whole:
  // a run killed while writing leaves nothing behind. It is locked before
  // it has a name.
  if (Unnamed_Files_Linkable()) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC,
                          fresh_mode);
    if (fd >= 0) {
      Hold_Fresh_File(fd);
      take_attributes(fd);
      return Record_Whole_File(fd, mode, std::string(), target, fresh_name);
    }
    // No unnamed files in this folder's file system: a named fresh file.
  }
  Guard_Temporaries();
  // Made and locked while the folder is held shared: no start removes it
  // in between.
  Folder_Lock making(folder, false);
  making.Take();
  FILE* stream = nullptr;
  const auto make = [&](const std::string& temp) {
    Ending_Signals_Held held;  // until Record_Whole_File holds the name
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, fresh_mode);
    if (fd < 0) return errno == EEXIST ? 0 : -1;  // EEXIST: another writer's
    if (!Hold_Fresh_File(fd)) {                   // someone else's hands on it: not used
      ::unlink(temp.c_str());
      ::close(fd);
      return 0;
    }
    making.Release();
    take_attributes(fd);
    stream = Record_Whole_File(fd, mode, temp, target, fresh_name);
    if (!stream) ::unlink(temp.c_str());
    return stream ? 1 : -1;
  };
  Take_Fresh_Name(folder, fresh_name, target, make, &making);
  return stream;
}

int Plat_Close_Whole_File(FILE* stream, int keep, const std::function<bool()>& may_place) {
  if (!stream) return 1;
  const auto it = std::find_if(whole_files.begin(), whole_files.end(),
                               [stream](const auto& entry) { return entry.first == stream; });
  if (it == whole_files.end()) {
    std::fclose(stream);
    return 1;
  }
  const Whole_File file = it->second;
  whole_files.erase(it);
  // The bytes reach the disk before the name moves, so that the name never
  // stands for a file whose data were lost.
  bool ok = keep && std::fflush(stream) == 0 && !std::ferror(stream) &&
            ::fsync(::fileno(stream)) == 0;
  // The last step before the target's name moves.
  if (ok && may_place && !may_place()) ok = false;
  // The name moves, or the fresh name goes, while the writer still holds
  // the file's lock: a start never meets its fresh name unheld. A close
  // that fails after the bytes reached the disk changes nothing.
  const bool unnamed = file.temp.empty();
  int placing_errno = 0;
  if (ok) {
    // A made target is linked in (a link never replaces a name), else renamed over.
    if (unnamed)
      ok = Link_Unnamed(::fileno(stream), file.target, !file.exclusive, file.fresh_for);
    else
      ok = file.exclusive ? ::link(file.temp.c_str(), file.target.c_str()) == 0
                          : std::rename(file.temp.c_str(), file.target.c_str()) == 0;
    if (!ok) placing_errno = errno;
  }
  if (!unnamed) {
    if (!ok || file.exclusive) ::unlink(file.temp.c_str());
    Drop_Temp_Path(file.temp);
    Note_Name(file.temp, false);
  }
  std::fclose(stream);
  delete[] file.buffer;
  if (!ok) {
    if (placing_errno) errno = placing_errno;
    return 1;
  }
  Note_Name(file.target, true);
  return 0;
}

void Plat_Take_File_Attributes(FILE* stream, const char* source) {
  if (!stream || !source) return;
  const std::string from = Plat_Native_Path(source);
  struct stat st {};
  if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int fd = ::fileno(stream);
  ::fchmod(fd, st.st_mode & 0777);
  Take_Extended_Attributes(from, fd);
}

int Plat_Write_Whole_File(const char* path, const char* mode,
                          const std::function<int(FILE*)>& write,
                          const std::function<bool()>& may_place) {
  FILE* stream = Plat_Open_Whole_File(path, mode);
  if (!stream) return 1;
  return Plat_Close_Whole_File(stream, write(stream) == 0 ? 1 : 0, may_place);
}

int Plat_Remove_Dead_Temporaries(const std::vector<std::string>& paths, int* standing) {
  // By folder, each found once as any path's folder.
  std::map<std::string, std::vector<std::string>> names_by_folder;
  for (std::string target : paths) {
    std::replace(target.begin(), target.end(), '\\', '/');
    std::string folder, name;
    Split_In_Found_Folder(target, &folder, &name);
    if (!name.empty()) names_by_folder[folder].push_back(name);
  }
  int removed = 0;
  for (const auto& [folder, names] : names_by_folder)
    removed += Remove_Dead_Fresh_Files(folder, names, standing);
  return removed;
}

int Plat_Getcwd(char* buffer, int size) {
  if (!buffer || size < 1) return 0;
  return ::getcwd(buffer, static_cast<std::size_t>(size)) ? 1 : 0;
}

int DOSFindFirstFile(const char* pattern, DOSFindData* data) {
  return Find_First(pattern, data, false);
}

int DOSFindFirstDirectory(const char* pattern, DOSFindData* data) {
  return Find_First(pattern, data, true);
}

int DOSFindNext(int handle, DOSFindData* data) {
  auto it = finds.find(handle);
  if (it == finds.end() || !data || it->second.next >= it->second.matches.size()) return 0;
  *data = it->second.matches[it->second.next++];
  return 1;
}

void DOSFindClose(int handle) { finds.erase(handle); }

int Plat_Wildcard_Match(const char* pattern, const char* name) {
  if (!pattern || !name) return 0;
  if (std::strcmp(pattern, "*.*") == 0) return 1;
  return Match(pattern, name) ? 1 : 0;
}

unsigned GetTempFileNameA(const char* path, const char* prefix, unsigned, char* buffer) {
  if (!path || !buffer) return 0;
  std::string dir = Plat_Native_Path(path);
  if (dir.empty() || !Is_Directory(dir)) return 0;
  if (dir.back() != '/') dir += '/';
  std::string name = dir + std::string(prefix ? prefix : "").substr(0, 3) + "XXXXXX.TMP";
  if (name.size() > 260) return 0;
  std::vector<char> templ(name.begin(), name.end());
  templ.push_back('\0');
  int fd = ::mkstemps(templ.data(), 4);
  if (fd < 0) return 0;
  // mkstemp creates the file owner-only; a file the caller keeps gets the
  // ordinary permissions a new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  Note_Name(templ.data(), true);
  std::memcpy(buffer, templ.data(), templ.size());
  return 1;
}

int DeleteFileA(const char* path) { return Plat_Remove(path) == 0 ? 1 : 0; }

long Plat_Clock_Ms() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

void PLAT_SIG_IGN(int, int) {}

int Plat_Signal(int signal_number, Plat_Signal_Func handler) {
  int slot = Slot(signal_number);
  if (slot < 0) return -1;
  handlers[slot] = handler;
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  if (handler == PLAT_SIG_DFL) {
    sa.sa_handler = SIG_DFL;
  } else if (handler == PLAT_SIG_IGN) {
    sa.sa_handler = SIG_IGN;
  } else {
    sa.sa_sigaction = Trampoline;
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
  }
  return ::sigaction(Plat_Posix_Signal(signal_number), &sa, nullptr) == 0 ? 0 : -1;
}

int Plat_Posix_Signal(int signal_number) {
  switch (signal_number) {
    case PLAT_SIGINT: return SIGINT;
    case PLAT_SIGFPE: return SIGFPE;
    case PLAT_SIGBREAK: return SIGQUIT;
    case PLAT_SIGABRT: return SIGABRT;
    default: return 0;
  }
}

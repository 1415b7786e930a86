// Preloaded into the program by process tests (LD_PRELOAD), to make
// moments of a file system real that a test cannot bring about otherwise.
//
// TORVA_TEST_FLOCK=enolck: flock fails with ENOLCK, as on a FUSE file system
//   without locks. TORVA_TEST_FLOCK=needs-write: an exclusive flock on a
//   descriptor opened only for reading fails with EBADF, as on NFS, where
//   locks are taken through the server.
// TORVA_TEST_HOLD_AT=<ending> with TORVA_TEST_HOLD_DIR=<folder>: the first
//   rename to a name with that ending (a whole file's fresh name moving
//   over the file it replaces) waits, after writing the
//   process id into <folder>/held, until <folder>/go exists (60 s at most).
// TORVA_TEST_HOLD_MADE=<part> with TORVA_TEST_HOLD_DIR: the same wait right
//   after the first open that made a new file (O_CREAT | O_EXCL) whose path
//   holds <part>, before the open returns: a writer stopped between making
//   its fresh file and anything it does next.
// TORVA_TEST_NO_TMPFILE=1: an open with O_TMPFILE fails with EOPNOTSUPP, as
//   on a file system without unnamed files.
// TORVA_TEST_LISTINGS=<file>: each folder opened to be listed (opendir,
//   getdents64 on a new descriptor) adds a line to <file>.
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

extern "C" {

int flock(int fd, int operation) noexcept {
  static auto real = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
  const char* mode = getenv("TORVA_TEST_FLOCK");
  if (mode && strcmp(mode, "enolck") == 0) {
    errno = ENOLCK;
    return -1;
  }
  if (mode && strcmp(mode, "needs-write") == 0 && (operation & LOCK_EX) &&
      (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  return real(fd, operation);
}

// Writes the process id into <folder>/held and waits for <folder>/go.
static void Hold_Here(const char* folder) {
  char path[4096];
  snprintf(path, sizeof path, "%s/held.tmp", folder);
  FILE* f = fopen(path, "w");
  if (!f) return;
  fprintf(f, "%d\n", static_cast<int>(getpid()));
  fclose(f);
  char final_path[4096];
  snprintf(final_path, sizeof final_path, "%s/held", folder);
  rename(path, final_path);
  snprintf(path, sizeof path, "%s/go", folder);
  for (int i = 0; i < 6000 && access(path, F_OK) != 0; ++i) {
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

static void Hold_If_Asked(const char* target) {
  static int held = 0;
  const char* ending = getenv("TORVA_TEST_HOLD_AT");
  const char* folder = getenv("TORVA_TEST_HOLD_DIR");
  if (held || !ending || !folder || !target) return;
  const size_t n = strlen(target), e = strlen(ending);
  if (n < e || strcmp(target + n - e, ending) != 0) return;
  held = 1;
  Hold_Here(folder);
}

static int Open_Shimmed(const char* real_name, const char* path, int flags, mode_t mode) {
  using Open = int (*)(const char*, int, ...);
  static Open real_open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
  static Open real_open64 = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open64"));
  const Open real = strcmp(real_name, "open") == 0 ? real_open : real_open64;
  const char* no_tmpfile = getenv("TORVA_TEST_NO_TMPFILE");
  if (no_tmpfile && *no_tmpfile == '1' && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const int fd = real(path, flags, mode);
  static int held = 0;
  const char* part = getenv("TORVA_TEST_HOLD_MADE");
  const char* folder = getenv("TORVA_TEST_HOLD_DIR");
  if (fd >= 0 && !held && part && folder && path &&
      (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL) && strstr(path, part)) {
    held = 1;
    const int saved = errno;
    Hold_Here(folder);
    errno = saved;
  }
  return fd;
}

// The mode an open's caller gave, where its flags make a file.
static int Open_With(const char* real_name, const char* path, int flags, va_list args) {
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  return Open_Shimmed(real_name, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = Open_With("open", path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = Open_With("open64", path, flags, args);
  va_end(args);
  return fd;
}

// Notes a folder opened to be listed.
static void Note_Listing(const char* what) {
  const char* file = getenv("TORVA_TEST_LISTINGS");
  if (!file) return;
  static auto real_fopen =
      reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
  if (FILE* f = real_fopen(file, "a")) {
    fprintf(f, "%s\n", what);
    fclose(f);
  }
}

DIR* opendir(const char* name) {
  static auto real = reinterpret_cast<DIR* (*)(const char*)>(dlsym(RTLD_NEXT, "opendir"));
  Note_Listing(name);
  return real(name);
}

ssize_t getdents64(int fd, void* buffer, size_t size) {
  static auto real =
      reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "getdents64"));
  // The first read of a descriptor starts a listing (its offset is 0).
  if (lseek(fd, 0, SEEK_CUR) == 0) {
    char path[64], folder[4096];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(path, folder, sizeof folder - 1);
    folder[n > 0 ? n : 0] = '\0';
    Note_Listing(folder);
  }
  return real(fd, buffer, size);
}

int rename(const char* from, const char* to) noexcept {
  static auto real =
      reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  Hold_If_Asked(to);
  return real(from, to);
}

}  // extern "C"

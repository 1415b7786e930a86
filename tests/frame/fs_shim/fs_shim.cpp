// Preloaded into the program by process tests (LD_PRELOAD), to make two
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
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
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

static void Hold_If_Asked(const char* target) {
  static int held = 0;
  const char* ending = getenv("TORVA_TEST_HOLD_AT");
  const char* folder = getenv("TORVA_TEST_HOLD_DIR");
  if (held || !ending || !folder || !target) return;
  const size_t n = strlen(target), e = strlen(ending);
  if (n < e || strcmp(target + n - e, ending) != 0) return;
  held = 1;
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

int rename(const char* from, const char* to) noexcept {
  static auto real =
      reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  Hold_If_Asked(to);
  return real(from, to);
}

}  // extern "C"

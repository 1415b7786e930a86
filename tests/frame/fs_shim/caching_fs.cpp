// A FUSE file system for process tests that passes every call through to a
// folder by path, as sshfs does to a remote one, and lets the kernel keep
// what it was told of names and their attributes for a minute (sshfs keeps
// them 20 s by default, NFS 3 to 60 s): a change made in the folder itself
// stands for another host's save, which a stat() through the mount does
// not see for that time.
//
//   torva_test_caching_fs <folder> <mount point>
//
// Runs in the foreground, single-threaded, until the mount point is
// unmounted.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>

namespace {

std::string backing;

std::string Backed(const char* path) {
  return backing + path;
}

int Result(int r) {
  return r < 0 ? -errno : r;
}

void* Init(fuse_conn_info*, fuse_config* config) {
  config->entry_timeout = 60;
  config->attr_timeout = 60;
  config->negative_timeout = 0;
  config->use_ino = 1;
  config->hard_remove = 1;  // an open file that is removed is gone, not hidden
  return nullptr;
}

int Getattr(const char* path, struct stat* st, fuse_file_info* fi) {
  return Result(fi ? ::fstat(static_cast<int>(fi->fh), st) : ::lstat(Backed(path).c_str(), st));
}

int Access(const char* path, int mask) {
  return Result(::access(Backed(path).c_str(), mask));
}

int Readlink(const char* path, char* buffer, size_t size) {
  const ssize_t n = ::readlink(Backed(path).c_str(), buffer, size - 1);
  if (n < 0) return -errno;
  buffer[n] = '\0';
  return 0;
}

int Readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
  DIR* d = ::opendir(Backed(path).c_str());
  if (!d) return -errno;
  while (dirent* e = ::readdir(d))
    fill(buffer, e->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  ::closedir(d);
  return 0;
}

int Mkdir(const char* path, mode_t mode) {
  return Result(::mkdir(Backed(path).c_str(), mode));
}
int Unlink(const char* path) {
  return Result(::unlink(Backed(path).c_str()));
}
int Rmdir(const char* path) {
  return Result(::rmdir(Backed(path).c_str()));
}
int Symlink(const char* from, const char* to) {
  return Result(::symlink(from, Backed(to).c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags) {
  return Result(::renameat2(AT_FDCWD, Backed(from).c_str(), AT_FDCWD, Backed(to).c_str(), flags));
}

int Link(const char* from, const char* to) {
  return Result(::link(Backed(from).c_str(), Backed(to).c_str()));
}

int Chmod(const char* path, mode_t mode, fuse_file_info*) {
  return Result(::chmod(Backed(path).c_str(), mode));
}

int Chown(const char* path, uid_t uid, gid_t gid, fuse_file_info*) {
  return Result(::lchown(Backed(path).c_str(), uid, gid));
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
  return Result(fi ? ::ftruncate(static_cast<int>(fi->fh), size)
                   : ::truncate(Backed(path).c_str(), size));
}

int Utimens(const char* path, const struct timespec times[2], fuse_file_info*) {
  return Result(::utimensat(AT_FDCWD, Backed(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

int Open(const char* path, fuse_file_info* fi) {
  const int fd = ::open(Backed(path).c_str(), fi->flags & ~O_NOFOLLOW);
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
  const int fd = ::open(Backed(path).c_str(), fi->flags, mode);
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  return 0;
}

int Read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
  return Result(static_cast<int>(::pread(static_cast<int>(fi->fh), buffer, size, offset)));
}

int Write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
  return Result(static_cast<int>(::pwrite(static_cast<int>(fi->fh), buffer, size, offset)));
}

int Statfs(const char* path, struct statvfs* st) {
  return Result(::statvfs(Backed(path).c_str(), st));
}

int Release(const char*, fuse_file_info* fi) {
  ::close(static_cast<int>(fi->fh));
  return 0;
}

int Fsync(const char*, int, fuse_file_info* fi) {
  return Result(::fsync(static_cast<int>(fi->fh)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> <mount point>\n", argv[0]);
    return 2;
  }
  backing = argv[1];
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = Getattr;
  ops.access = Access;
  ops.readlink = Readlink;
  ops.readdir = Readdir;
  ops.mkdir = Mkdir;
  ops.unlink = Unlink;
  ops.rmdir = Rmdir;
  ops.symlink = Symlink;
  ops.rename = Rename;
  ops.link = Link;
  ops.chmod = Chmod;
  ops.chown = Chown;
  ops.truncate = Truncate;
  ops.utimens = Utimens;
  ops.open = Open;
  ops.create = Create;
  ops.read = Read;
  ops.write = Write;
  ops.statfs = Statfs;
  ops.release = Release;
  ops.fsync = Fsync;
  char name[] = "torva_test_caching_fs", foreground[] = "-f", single[] = "-s";
  char* fuse_argv[] = {name, argv[2], foreground, single, nullptr};
  return fuse_main(4, fuse_argv, &ops, nullptr);
}

// Real faults for tests of file writing: a folder that cannot be written and
// a file system that is full. A root process passes the permission bits, so
// as root a read-only folder is a read-only bind mount of itself and a full
// file system a tiny tmpfs; where mounting is not permitted the fault is not
// available and the test says why it is skipped.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Makes a folder read-only for as long as it lives.
class Test_Read_Only_Folder {
 public:
  explicit Test_Read_Only_Folder(const std::string& folder) : folder_(folder) {
    if (::geteuid() != 0) {
      ok_ = ::chmod(folder.c_str(), 0555) == 0;
      chmodded_ = ok_;
    } else if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0) {
      mounted_ = true;
      ok_ = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) == 0;
    }
    if (ok_) {  // the proof: nothing can be made in it
      const std::string probe = folder + "/.probe";
      if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
        std::fclose(f);
        std::remove(probe.c_str());
        ok_ = false;
      }
    }
  }
  ~Test_Read_Only_Folder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (chmodded_) ::chmod(folder_.c_str(), 0755);
  }
  Test_Read_Only_Folder(const Test_Read_Only_Folder&) = delete;
  Test_Read_Only_Folder& operator=(const Test_Read_Only_Folder&) = delete;
  bool ok() const { return ok_; }
  static const char* Why_Not() { return "the folder cannot be made read-only here (mount refused)"; }

 private:
  std::string folder_;
  bool ok_ = false, mounted_ = false, chmodded_ = false;
};

// Mounts a tmpfs of the given size on an (empty) folder for as long as it lives.
class Test_Small_File_System {
 public:
  Test_Small_File_System(const std::string& folder, const char* size) : folder_(folder) {
    const std::string options = std::string("size=") + size + ",mode=0777";
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~Test_Small_File_System() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  Test_Small_File_System(const Test_Small_File_System&) = delete;
  Test_Small_File_System& operator=(const Test_Small_File_System&) = delete;
  bool ok() const { return mounted_; }
  static const char* Why_Not() { return "a small tmpfs cannot be mounted here (needs root)"; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

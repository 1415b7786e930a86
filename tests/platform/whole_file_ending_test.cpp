// A run ended by SIGTERM while it saves, on a system without unnamed files
// (O_TMPFILE refused, as file systems without them refuse it): the fresh
// file has a name from its creation on, and no moment of the save leaves
// it behind.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <random>
#include <string>
#include <thread>

#include "platform/test_temp_dir.h"
#include "platform/winrt.h"

namespace {

// In this process from now on: every open with O_TMPFILE fails with
// EOPNOTSUPP, as on a file system that has no unnamed files.
bool Refuse_Unnamed_Files() {
  constexpr unsigned kTmpfileBit = 020000000;  // O_TMPFILE without O_DIRECTORY
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpfileBit, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST(WholeFileEnding, SigtermDuringSavesWithoutUnnamedFilesLeavesNoFreshFile) {
  constexpr int kRuns = 300;
  Test_Temp_Dir dir;
  dir.Write("POS_01.INP", "alt\n");
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  int left = 0, ended = 0;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (!Refuse_Unnamed_Files()) std::_Exit(3);
      const std::string target = dir / "POS_01.INP";
      for (;;)  // saves until ended
        Plat_Write_Whole_File(target.c_str(), "w", [](FILE* f) {
          return std::fputs("neu\n", f) < 0 ? 1 : 0;
        });
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "no seccomp filter here";
    ended += WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? 1 : 0;
    if (dir.Count() != 1) {
      ++left;
      for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "POS_01.INP") std::filesystem::remove(e.path());
    }
    const std::string content = dir.Read("POS_01.INP");
    EXPECT_TRUE(content == "alt\n" || content == "neu\n") << content;
  }
  EXPECT_EQ(ended, kRuns);
  EXPECT_EQ(left, 0) << left << " of " << kRuns << " runs left a fresh file";
}

}  // namespace

// An X server of a test's own (Xvfb). The server picks the display itself:
// it takes the first number whose socket it can bind and writes that number
// to a pipe once it takes clients (-displayfd), so no number is chosen,
// checked and used apart. It listens on its abstract socket alone (neither
// TCP nor a file in the machine's shared socket folder), which is bound
// atomically and goes with the process: no other server's start or clean-up
// can take or remove it, and its own removes nothing of others'. It never
// resets (-noreset): an X server resets when its last client leaves and
// refuses the clients that come meanwhile, and the test's own probes (and
// the program's) come and go between the clients that stay.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "program_runner.h"

extern char** environ;

class X_Server {
 public:
  X_Server() = default;
  X_Server(const X_Server&) = delete;
  X_Server& operator=(const X_Server&) = delete;
  ~X_Server() { Stop(); }

  // Starts the server at xvfb (a path) with one screen of the size, what it
  // says going to the file log; waits for its display number up to the
  // bound. False with what was waited for and seen in *why.
  bool Start(const std::string& xvfb, const std::string& log, const std::string& screen,
             int seconds, std::string* why) {
    log_ = log;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      *why = "no pipe for the display number";
      return false;
    }
    // The write end is handed to the server under a number of its own.
    const int child_fd = 3;
    const std::vector<std::string> args = {xvfb,        "-displayfd", std::to_string(child_fd),
                                           "-screen",   "0",          screen,
                                           "-nolisten", "tcp",        "-nolisten",
                                           "unix",      "-noreset"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], child_fd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    bool ended = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (pid_ > 0 && !ended && (number.empty() || number.back() != '\n')) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd p{fds[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) break;
      char buffer[16];
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n > 0)
        number.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        ended = true;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (pid_ > 0 && !number.empty() &&
        number.find_first_not_of("0123456789") == std::string::npos) {
      display_ = ":" + number;
      return true;
    }
    *why = "waited " + std::to_string(seconds) + " s for Xvfb to name the display it took; " +
           (pid_ <= 0 ? "it did not start"
            : ended   ? "it closed the pipe"
                      : "it named none") +
           (number.empty() ? "" : " (it wrote \"" + number + "\")") + "\n" + State();
    Stop();
    return false;
  }

  // The DISPLAY value, once started ("" before).
  const std::string& Display() const { return display_; }

  // Whether the server still runs: its state in /proc (not reaped here).
  bool Runs() const { return Process_Runs(pid_); }

  // What a failure names of the server: its display, whether it runs and
  // what it said.
  std::string State() const {
    return "Xvfb " + (pid_ > 0 ? "process " + std::to_string(pid_) : std::string("unstarted")) +
           (display_.empty() ? "" : " on display " + display_) + (Runs() ? " runs" : " is gone") +
           "; it said:\n" + Program_Read_File(log_);
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Whether a process of this test runs: its state in /proc is not that of
  // one ended (a zombie not yet reaped).
  static bool Process_Runs(pid_t pid) {
    const std::string stat =
        pid > 0 ? Program_Read_File("/proc/" + std::to_string(pid) + "/stat") : "";
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string log_;
};

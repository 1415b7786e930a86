// Runs the built program as a process: in a working folder, with changes to
// the environment, capturing its exit code, standard output and standard
// error. The program's path comes from the compile definition TORVA_PROGRAM.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct Program_Result {
  int exit_code = -1;  // -1 when the process did not end normally
  std::string out;
  std::string err;
};

struct Program_Run {
  std::vector<std::string> args;  // after the program name
  std::string folder;             // working folder; empty: the test's own
  std::vector<std::pair<std::string, std::string>> set_env;
  std::vector<std::string> unset_env;
  int timeout_seconds = 0;  // > 0: the run is ended (SIGALRM) after this time
};

inline std::string Program_Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// capture_folder receives the files "stdout" and "stderr" of the run.
inline Program_Result Run_Program(const Program_Run& run, const std::string& capture_folder) {
  const std::string out_path = capture_folder + "/stdout";
  const std::string err_path = capture_folder + "/stderr";
  Program_Result result;
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!run.folder.empty() && ::chdir(run.folder.c_str()) != 0) ::_exit(126);
    for (const std::string& name : run.unset_env) ::unsetenv(name.c_str());
    for (const auto& [name, value] : run.set_env) ::setenv(name.c_str(), value.c_str(), 1);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (run.timeout_seconds > 0) ::alarm(static_cast<unsigned>(run.timeout_seconds));
    std::vector<char*> argv;
    std::string program = TORVA_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> args = run.args;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.exit_code = WEXITSTATUS(status);
  result.out = Program_Read_File(out_path);
  result.err = Program_Read_File(err_path);
  return result;
}

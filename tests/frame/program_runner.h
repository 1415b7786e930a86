// Runs the built program as a process: in a working folder, with changes to
// the environment, capturing its exit code, standard output and standard
// error. The program's path comes from the compile definition TORVA_PROGRAM.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
  std::string program;      // empty: TORVA_PROGRAM
};

inline std::string Program_Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the entries of a folder, sorted.
inline std::vector<std::string> Program_Folder_Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Removes everything a folder holds.
inline void Program_Clear_Folder(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(e.path());
}

// The text with the first `from` replaced by `to`; a `from` it does not hold
// fails the test (an example changed under the test).
inline std::string Program_Replaced(std::string text, const std::string& from,
                                    const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A refresh run of the component "comp" with process number 1 in folder,
// without a script, with the host object's private data folder.
inline Program_Run Program_Refresh_Of_Comp(const std::string& folder,
                                           const std::string& private_folder) {
  Program_Run run;
  run.args = {"comp", "0", "1", "0", "-refresh"};
  run.folder = folder;
  run.unset_env = {"TORVA_SCRIPT"};
  run.set_env = {{"TORVA_PRIVAT_DATAPATH", private_folder}};
  return run;
}

// capture_folder receives the files "stdout" and "stderr" of the run.
// Everything the child needs is made before the fork: between fork and exec
// the child only calls what is safe in a copy of a process with threads (two
// tests' threads may fork at once; a lock another thread held at the fork
// stays locked in the child for ever).
inline Program_Result Run_Program(const Program_Run& run, const std::string& capture_folder) {
  const std::string out_path = capture_folder + "/stdout";
  const std::string err_path = capture_folder + "/stderr";
  std::vector<std::string> environment;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const std::string& unset : run.unset_env) changed = changed || unset == name;
    for (const auto& set : run.set_env) changed = changed || set.first == name;
    if (!changed) environment.push_back(entry);
  }
  for (const auto& [name, value] : run.set_env) {  // a later setting of a name wins
    const std::string prefix = name + "=";
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    environment.push_back(prefix + value);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = run.program.empty() ? std::string(TORVA_PROGRAM) : run.program;
  std::vector<std::string> args = run.args;
  std::vector<char*> argv;
  argv.push_back(program.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Program_Result result;
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!run.folder.empty() && ::chdir(run.folder.c_str()) != 0) ::_exit(126);
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (run.timeout_seconds > 0) ::alarm(static_cast<unsigned>(run.timeout_seconds));
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.exit_code = WEXITSTATUS(status);
  result.out = Program_Read_File(out_path);
  result.err = Program_Read_File(err_path);
  return result;
}

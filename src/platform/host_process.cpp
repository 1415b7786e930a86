// Host processes, windows and commands, headless: recorded and handed to
// the handlers that tests install; no program outside this one is run.
#include "platform/host_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "platform/winrt.h"

namespace {

// A single state record plays the host: it keeps the calls made, the handlers that answer them,
// the ids of running processes and the open windows. A spawn whose handler gives a positive id
// enters that id in the running set, where CheckJOVProcess looks until Plat_End_JOV_Process
// removes it. Windows are independent of processes; a test opens them, and they close by its call
// or after a number of queries. The two file checks ask the real file system.
struct Window {
  std::string title;
  int polls;  // queries left before it closes; negative: open until closed
};

struct State {
  std::vector<Plat_Spawn_Call> spawns;
  std::function<int(const Plat_Spawn_Call&)> spawn_handler;
  std::set<int> running;
  std::vector<int> shown;
  std::function<int(const std::string&)> system_handler;
  std::vector<std::string> commands;
  std::vector<Window> windows;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

int Plat_Spawn_Through_Handler(int mode, const char* path, const char* const* argv) {
  Plat_Spawn_Call call;
  call.mode = mode;
  call.path = path ? path : "";
  // argv[0] is tested first because the loop starts at 1, which in an empty list would lie past
  // the closing null.
  if (argv && argv[0])
    for (int i = 1; argv[i]; ++i) call.args.emplace_back(argv[i]);
  // A null path is recorded but never reaches the handler. The handler runs before the call is
  // added to the list, so Plat_Spawn_Calls does not show it yet.
  if (path && S().spawn_handler) call.result = S().spawn_handler(call);
  // Folds 0 and other negative answers into -1, so only positive ids can count as running.
  if (call.result <= 0) call.result = -1;
  if (call.result > 0) S().running.insert(call.result);
  S().spawns.push_back(call);
  return call.result;
}

int FindJOVWindow(const char* title, int length) {
  if (!title) return 0;
  std::size_t n = length < 0 ? std::strlen(title) : static_cast<std::size_t>(length);
  auto& windows = S().windows;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const std::string& t = windows[i].title;
    // The size test keeps memcmp inside the stored title; a length of 0 matches any window.
    if (t.size() < n || std::memcmp(t.data(), title, n) != 0) continue;
    // With polls at 2, two queries answer 1 and count down to 0; the third removes the window and
    // answers 0.
    if (windows[i].polls == 0) {
      windows.erase(windows.begin() + static_cast<long>(i));
      return 0;
    }
    if (windows[i].polls > 0) --windows[i].polls;
    return 1;
  }
  return 0;
}

int CheckJOVProcess(int process_id) {
  return S().running.count(process_id) ? 0 : 1;
}

void ShowJOVProcessWindow(int process_id, int) {
  S().shown.push_back(process_id);
}

void Plat_Flush_All() {
  std::fflush(nullptr);
}

int Plat_System(const char* command) {
  if (!command) return 0;  // as system(NULL) where no command processor is present
  S().commands.emplace_back(command);
  // Unlike a spawn, the command is already recorded when its handler runs.
  return S().system_handler ? S().system_handler(command) : -1;
}

int Plat_Access(const char* path, int mode) {
  if (!path || !*path) return -1;
  std::string p = Plat_Native_Path(path);
  // F_OK adds no permission bit, so mode 0 asks only whether the path exists.
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  return ::access(p.c_str(), how) == 0 ? 0 : -1;
}

int Plat_Is_Executable(const char* path) {
  if (!path || !*path) return 0;
  std::string p = Plat_Native_Path(path);
  struct stat st;
  // Directories often carry the execute bit too, so the access test alone would accept them.
  if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return ::access(p.c_str(), X_OK) == 0 ? 1 : 0;
}

const std::vector<Plat_Spawn_Call>& Plat_Spawn_Calls() {
  return S().spawns;
}

void Plat_Set_Spawn_Handler(std::function<int(const Plat_Spawn_Call&)> handler) {
  S().spawn_handler = std::move(handler);
}

void Plat_End_JOV_Process(int process_id) {
  S().running.erase(process_id);
}

const std::vector<int>& Plat_Shown_Process_Windows() {
  return S().shown;
}

void Plat_Set_System_Handler(std::function<int(const std::string&)> handler) {
  S().system_handler = std::move(handler);
}

const std::vector<std::string>& Plat_System_Calls() {
  return S().commands;
}

void Plat_Open_JOV_Window(const char* title, int polls) {
  if (title) S().windows.push_back(Window{title, polls});
}

void Plat_Close_JOV_Window(const char* title) {
  if (!title) return;
  auto& w = S().windows;
  // Compares the whole title, not its beginning, and removes every window that bears it. erase
  // returns the next position, which keeps the loop valid.
  for (auto it = w.begin(); it != w.end();) it = it->title == title ? w.erase(it) : it + 1;
}

int Plat_Count_JOV_Windows() {
  return static_cast<int>(S().windows.size());
}

void Plat_Reset_Host_Processes() {
  S() = State{};
}

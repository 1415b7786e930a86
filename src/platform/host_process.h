// Processes, windows and commands of the host, headless.
//
// JOVSpawnv (platform/host_programs.h) starts a host tool through the
// spawn handler of this file, FindJOVWindow tells whether a window of the
// host is open, CheckJOVProcess whether a started process has ended, and
// Plat_System stands in for the runtime's system(). Nothing outside the
// program is ever run: every call is recorded, and a test installs handlers
// that act as the tool would (write its result file, open its window).
// Without a handler a spawn or a command fails (-1), so that a headless run
// never waits for a tool that is not there.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What JOVSpawnv (platform/host_programs.h) answers: the process id that
// the test's spawn handler gives (> 0), or -1 without a handler. Every call
// is recorded.
int Plat_Spawn_Through_Handler(int mode, const char* path, const char* const* argv);
// Nonzero while a window is open whose title begins with the first length
// bytes of title (all of it when length < 0).
int FindJOVWindow(const char* title, int length);
// 1 when the process is no longer running (or was never started), else 0.
int CheckJOVProcess(int process_id);
// Brings the window of a running process to the front; recorded.
void ShowJOVProcessWindow(int process_id, int mode);
// Flushes every output stream (the runtime's _flushall).
void Plat_Flush_All();
// The runtime's system(): the command's status, -1 when it cannot be run.
int Plat_System(const char* command);
// The runtime's _access on a path of either separator: mode 0 exists, 2
// writable, 4 readable, 6 both; 0 when allowed, -1 otherwise.
int Plat_Access(const char* path, int mode);
// 1 when path names an existing regular file that may be executed.
int Plat_Is_Executable(const char* path);

// Test interface.
struct Plat_Spawn_Call {
  int mode = 0;
  std::string path;
  std::vector<std::string> args;  // argv without argv[0]
  int result = -1;
};
const std::vector<Plat_Spawn_Call>& Plat_Spawn_Calls();
// The handler plays the started tool: it gets the call and returns the new
// process id (> 0) or -1. A process started through it runs until
// Plat_End_JOV_Process.
void Plat_Set_Spawn_Handler(std::function<int(const Plat_Spawn_Call&)> handler);
void Plat_End_JOV_Process(int process_id);
// The processes whose windows ShowJOVProcessWindow brought up, in order.
const std::vector<int>& Plat_Shown_Process_Windows();
// The command processor: gets the command and returns its status.
void Plat_Set_System_Handler(std::function<int(const std::string&)> handler);
const std::vector<std::string>& Plat_System_Calls();
// Opens a window of the host. It stays open for `polls` more queries of
// FindJOVWindow that find it (negative: until it is closed) and then closes,
// as when the user closes the tool.
void Plat_Open_JOV_Window(const char* title, int polls);
void Plat_Close_JOV_Window(const char* title);
int Plat_Count_JOV_Windows();
// Everything back to the start: no calls, handlers, processes or windows.
void Plat_Reset_Host_Processes();

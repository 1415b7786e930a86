// Choosing and loading the window backend.
//
// How the module shares the program's sheet model: the executable is linked
// with its symbols exported (ENABLE_EXPORTS, -rdynamic), and the module
// torva_window.so, built from src/window/ with Qt 6 Widgets, links none
// of our static libraries: its references to the stand-ins (Plat_Sheets,
// Plat_Sheet_Controls_Of, pxQCR, M_LEFT, ...) bind to the executable's own
// copies when dlopen resolves them. The module hands back the table of
// Plat_Window_Backend through its one C entry, Torva_Window_Open. Only a
// windowed run opens it, so refresh and scripted runs never load Qt.
#include "platform/window_backend.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/script.h"

namespace {

const Plat_Window_Backend* backend = nullptr;

// Why a run has no window when nothing names a display.
constexpr char kNoDisplay[] = "no display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)";

typedef const Plat_Window_Backend* (*Open_Func)(std::string* error);

// The folder of the running executable, with a trailing '/'.
std::string Program_Folder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  char* slash = std::strrchr(path, '/');
  if (!slash) return "";
  slash[1] = '\0';
  return path;
}

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Probing the display before Qt takes it over: Qt ends the process
// (abort) when its platform cannot start, so a named display without a
// server, a missing Wayland socket or an unknown platform name is found
// here and the run goes on headless.

// Whether a stream socket accepts a connection within a short time.
bool Connects(int family, const sockaddr* address, socklen_t length) {
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, address, length) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    ok = ::poll(&p, 1, 2000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
         error == 0;
  }
  ::close(fd);
  return ok;
}

bool Connects_Unix(const std::string& path, bool abstract) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path + offset, path.data(), path.size());
  const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                  path.size() + (abstract ? 0 : 1));
  return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&a), length);
}

// An X display "[host]:n[.screen]": its socket, local or TCP port 6000 + n.
bool X_Server_Answers(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = display.substr(0, colon);
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  if (host.rfind("unix/", 0) == 0) host.clear();
  if (host.empty() || host == "unix") {
    // The socket every local X server listens on (and its abstract twin).
    const std::string path = "/tmp/.X11-unix/X" + number;
    return Connects_Unix(path, true) || Connects_Unix(path, false);
  }
  if (host.find('/') != std::string::npos) return Connects_Unix(display.substr(0, colon), false);
  addrinfo hints{}, *found = nullptr;
  hints.ai_socktype = SOCK_STREAM;
  const std::string port = std::to_string(6000 + std::atoi(number.c_str()));
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* a = found; a && !ok; a = a->ai_next)
    ok = Connects(a->ai_family, a->ai_addr, a->ai_addrlen);
  ::freeaddrinfo(found);
  return ok;
}

// A Wayland display: a socket name in XDG_RUNTIME_DIR, or a path.
bool Wayland_Answers(const std::string& display) {
  if (display.empty()) return false;
  if (display[0] == '/') return Connects_Unix(display, false);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && Connects_Unix(std::string(runtime) + "/" + display, false);
}

// The folders where Qt looks for its platform plugins: QT_PLUGIN_PATH and
// the plugin folder beside the Qt core library.
std::vector<std::string> Platform_Plugin_Folders() {
  std::vector<std::string> folders;
  if (const char* extra = std::getenv("QT_PLUGIN_PATH")) {
    std::string list = extra;
    for (std::size_t start = 0; start <= list.size();) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      if (end > start) folders.push_back(list.substr(start, end - start) + "/platforms");
      start = end + 1;
    }
  }
  if (void* core = dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_LOCAL)) {
    char origin[PATH_MAX] = "";
    if (dlinfo(core, RTLD_DI_ORIGIN, origin) == 0) {
      folders.push_back(std::string(origin) + "/qt6/plugins/platforms");
      folders.push_back(std::string(origin) + "/../plugins/platforms");
    }
    dlclose(core);
  }
  return folders;
}

// Whether the platform (a name of QT_QPA_PLATFORM, without its options)
// can start: its plugin is installed (when Qt's plugin folder is known at
// all) and, for X and Wayland, their server answers.
bool Platform_Starts(const std::string& name, std::string* why) {
  bool some_folder = false, found = false;
  for (const std::string& folder : Platform_Plugin_Folders()) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) continue;
    some_folder = true;
    found = found || ::stat((folder + "/libq" + name + ".so").c_str(), &st) == 0;
  }
  if (some_folder && !found) {
    *why = "QT_QPA_PLATFORM names \"" + name + "\", a platform Qt does not have";
    return false;
  }
  if (name == "xcb") {
    const char* display = std::getenv("DISPLAY");
    if (display && *display && X_Server_Answers(display)) return true;
    *why = std::string("no X server answers at DISPLAY=") + (display ? display : "");
    return false;
  }
  if (name.rfind("wayland", 0) == 0) {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (Wayland_Answers(display && *display ? display : "wayland-0")) return true;
    *why = std::string("no Wayland server answers at WAYLAND_DISPLAY=") + (display ? display : "");
    return false;
  }
  return true;
}

// Whether Qt will find a display to start on; else why not.
bool Display_Usable(std::string* why) {
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) {
    // A list "a;b" is tried in order; "name:options" passes options.
    const std::string list = platform;
    std::string reasons;
    for (std::size_t start = 0; start <= list.size();) {
      std::size_t end = list.find(';', start);
      if (end == std::string::npos) end = list.size();
      const std::string entry = list.substr(start, end - start);
      start = end + 1;
      if (entry.empty()) continue;
      std::string reason;
      if (Platform_Starts(entry.substr(0, entry.find(':')), &reason)) return true;
      reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    *why = reasons.empty() ? "QT_QPA_PLATFORM names no platform" : reasons;
    return false;
  }
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x = std::getenv("DISPLAY");
  if (wayland && *wayland && Wayland_Answers(wayland)) return true;
  if (x && *x && X_Server_Answers(x)) return true;
  if (x && *x)
    *why = std::string("no X server answers at DISPLAY=") + x;
  else if (wayland && *wayland)
    *why = std::string("no Wayland server answers at WAYLAND_DISPLAY=") + wayland;
  else
    *why = kNoDisplay;
  return false;
}

// What can fail is tried in a child process before this process takes Qt:
// Qt ends a process whose display refuses it (a refused X cookie, a socket
// that is no X server, a framebuffer that cannot be opened: abort), and a
// socket that accepts but never answers holds it for ever. On X the child
// only connects and authenticates (xcb_connect of the library Qt's X
// platform connects with): a second start of Qt, or only the loading of its
// X plugin's libraries, would cost a third of the start again (that the
// plugin is there is checked above). Other platforms start Qt whole in the
// child. The child gets this
// long and ends with this process; its messages go nowhere, the reason is
// said in one line.
constexpr int kQtProbeSeconds = 10;
// The child's exit code when the display took it: no other way out of it
// (a signal handler's exit, Qt's own) gives this one.
constexpr int kQtStarted = 90;

// Whether Qt will start on X: QT_QPA_PLATFORM names xcb first, or names
// nothing and the session is no Wayland session (where Qt would try Wayland).
bool Qt_Takes_X() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) {
    const std::string first = std::string(platform).substr(0, std::strcspn(platform, ";:"));
    return first == "xcb";
  }
  const char* session = std::getenv("XDG_SESSION_TYPE");
  return Set("DISPLAY") && !(session && std::strcmp(session, "wayland") == 0);
}

// In the child: connects to the X display of DISPLAY as Qt will; 1 when
// the display took the connection.
int X_Display_Takes_Qt() {
  void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!xcb) return 0;
  using Connect = void* (*)(const char*, int*);
  using Has_Error = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto has_error = reinterpret_cast<Has_Error>(dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  if (!connect || !has_error || !disconnect) return 0;
  void* connection = connect(nullptr, nullptr);
  const bool connected = connection && has_error(connection) == 0;
  if (connection) disconnect(connection);
  return connected ? 1 : 0;
}

bool Qt_Starts(const std::string& module, std::string* why) {
  struct stat st {};
  if (::stat(module.c_str(), &st) != 0) {
    *why = module + " is missing";
    return false;
  }
  const bool x = Qt_Takes_X();
  const pid_t parent = ::getpid();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    *why = std::string("Qt could not be tried (") + std::strerror(errno) + ")";
    return false;
  }
  if (pid == 0) {
    // Ends with this process, also where it ended before the call.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    // The program's handlers end a run in order; here an abort is an answer.
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGTERM, SIGHUP})
      std::signal(signal, SIG_DFL);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    if (x) ::_exit(X_Display_Takes_Qt() == 1 ? kQtStarted : 1);
    void* probe_module = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto probe = probe_module
                     ? reinterpret_cast<int (*)()>(dlsym(probe_module, "Torva_Window_Probe"))
                     : nullptr;
    ::_exit(probe && probe() == 1 ? kQtStarted : 1);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kQtProbeSeconds);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      *why = "Qt could not be tried";
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      *why = "Qt did not start on the display within " + std::to_string(kQtProbeSeconds) + " s";
      return false;
    }
    ::poll(nullptr, 0, x ? 2 : 20);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kQtStarted) return true;
  *why = "Qt cannot start on the display";
  if (WIFSIGNALED(status)) *why += " (it ended with signal " + std::to_string(WTERMSIG(status)) + ")";
  return false;
}

// Whether a run without a window has someone to answer it: a script (the
// file of TORVA_SCRIPT, or events a test put in the queue), or a test that
// asks for the headless road (TORVA_BACKEND=headless).
bool Headless_Answered() {
  const char* forced = std::getenv("TORVA_BACKEND");
  return (forced && std::strcmp(forced, "headless") == 0) || Set("TORVA_SCRIPT") ||
         Plat_Script_Pending() > 0;
}

}  // namespace

const Plat_Window_Backend* Plat_Window() { return backend; }

bool Plat_Window_Probe(const char* path, std::string* why) {
  return Display_Usable(why) && Qt_Starts(path, why);
}

bool Plat_Load_Window_Module(const char* path, std::string* error) {
  if (backend) return true;
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    if (error) *error = dlerror();
    return false;
  }
  auto open = reinterpret_cast<Open_Func>(dlsym(module, "Torva_Window_Open"));
  if (!open) {
    if (error) *error = std::string(path) + " has no entry Torva_Window_Open";
    dlclose(module);
    return false;
  }
  std::string reason;
  const Plat_Window_Backend* table = open(&reason);
  if (!table) {
    if (error) *error = reason;
    return false;  // the module stays loaded: Qt may have started threads
  }
  backend = table;
  // A person works at the window: a failed save returns to the menu instead
  // of ending the run as a headless run without answers does.
  Plat_Set_User_At_Screen(1);
  return true;
}

int Plat_Start_Window_Backend() {
  if (backend) return 1;
  const char* forced = std::getenv("TORVA_BACKEND");
  bool window = false;
  if (forced && std::strcmp(forced, "window") == 0)
    window = true;
  else if (forced && std::strcmp(forced, "headless") == 0)
    window = false;
  else
    window = (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) && !Set("TORVA_SCRIPT");
  std::string why;
  if (window) {
    const std::string path = Program_Folder() + "torva_window.so";
    if (Plat_Window_Probe(path.c_str(), &why) && Plat_Load_Window_Module(path.c_str(), &why))
      return 1;
  } else if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    why = kNoDisplay;
  }
  if (Headless_Answered()) {
    if (window) std::fprintf(stderr, "torva: no window (%s); running headless\n", why.c_str());
    return 0;
  }
  // No window and no script: nobody would answer, and the headless menu
  // would end at once and save. The run ends before it touches a file.
  std::fprintf(stderr,
               "torva: no window (%s); an interactive run needs a display, a script "
               "(TORVA_SCRIPT) or -refresh; nothing was changed\n",
               why.empty() ? "none chosen" : why.c_str());
  return -1;
}

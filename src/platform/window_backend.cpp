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

#include "platform/script.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const Plat_Window_Backend* backend = nullptr;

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

}  // namespace

const Plat_Window_Backend* Plat_Window() { return backend; }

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

bool Plat_Start_Window_Backend() {
  if (backend) return true;
  const char* forced = std::getenv("TORVA_BACKEND");
  bool window = false;
  if (forced && std::strcmp(forced, "window") == 0)
    window = true;
  else if (forced && std::strcmp(forced, "headless") == 0)
    window = false;
  else
    window = (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) && !Set("TORVA_SCRIPT");
  if (!window) return false;
  const std::string path = Program_Folder() + "torva_window.so";
  std::string error;
  if (Plat_Load_Window_Module(path.c_str(), &error)) return true;
  std::fprintf(stderr, "torva: no window (%s); running headless\n", error.c_str());
  return false;
}

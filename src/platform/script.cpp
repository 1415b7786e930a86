// The scripted event queue of the headless platform.
#include "platform/script.h"

#include "platform/cp850.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace {

std::deque<Plat_Script_Event> queue;
bool env_script_read = false;

struct Route {
  std::string kind, answers;
  Plat_Script_Route_Func func;
};
// Built on first use: routes are set from other files at any time.
std::vector<Route>& Routes() {
  static std::vector<Route> routes;
  return routes;
}

Plat_Script_Route_Func Find_Route(const std::string& kind, const char* answers) {
  for (const Route& r : Routes())
    if (r.kind == kind && r.answers == answers) return r.func;
  return nullptr;
}

void Read_Env_Script() {
  if (env_script_read) return;
  env_script_read = true;
  const char* path = std::getenv("TORVA_SCRIPT");
  if (path && *path && Plat_Script_Load_File(path) < 0)
    std::fprintf(stderr, "TORVA_SCRIPT: cannot read the script file %s\n", path);
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

void Plat_Script_Push(const char* kind, const char* value) {
  Read_Env_Script();
  queue.push_back({kind ? kind : "", value ? value : ""});
}

void Plat_Script_Clear() {
  env_script_read = true;
  queue.clear();
}

int Plat_Script_Load_File(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::vector<Plat_Script_Event> events;
  std::string line;
  bool ok = true;
  int c;
  do {
    c = std::fgetc(f);
    if (c != EOF && c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    std::string t = Trim(line);
    line.clear();
    if (t.empty() || t[0] == '#') continue;
    std::size_t sp = t.find_first_of(" \t");
    Plat_Script_Event e;
    e.kind = t.substr(0, sp);
    if (sp != std::string::npos) e.value = cp850::From_Utf8(Trim(t.substr(sp)));
    for (char ch : e.kind)
      if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_')) ok = false;
    events.push_back(e);
  } while (c != EOF);
  std::fclose(f);
  if (!ok) return -1;
  for (auto& e : events) queue.push_back(e);
  return static_cast<int>(events.size());
}

int Plat_Script_Pending() {
  Read_Env_Script();
  return static_cast<int>(queue.size());
}

const Plat_Script_Event* Plat_Script_Peek() {
  Read_Env_Script();
  return queue.empty() ? nullptr : &queue.front();
}

int Plat_Script_Take(const char* kind, std::string* value) {
  Read_Env_Script();
  while (!queue.empty()) {
    if (queue.front().kind == kind) {
      if (value) *value = queue.front().value;
      queue.pop_front();
      return 1;
    }
    Plat_Script_Route_Func route = Find_Route(queue.front().kind, kind);
    if (!route) return 0;
    Plat_Script_Event event = queue.front();
    std::string answer;
    int r = route(&event, &answer);
    if (r == 0) {
      queue.pop_front();
      continue;
    }
    if (r == 2) {
      queue.front() = event;
    } else {
      queue.pop_front();
    }
    if (value) *value = answer;
    return 1;
  }
  return 0;
}

int Plat_Script_Take_Answer(int default_answer) {
  const Plat_Script_Event* e = Plat_Script_Peek();
  if (!e || e->kind != "answer") return default_answer;
  const std::string& v = e->value;
  int answer = default_answer;
  if (v == "yes" || v == "ja" || v == "1")
    answer = 1;
  else if (v == "no" || v == "nein" || v == "0")
    answer = 0;
  else
    std::fprintf(stderr, "script: unknown answer '%s'; default taken\n", v.c_str());
  queue.pop_front();
  return answer;
}

int Plat_Script_Take_Int(const char* kind, int* value) {
  std::string text;
  if (!Plat_Script_Take(kind, &text)) return 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  bool number = end != text.c_str() && *end == '\0';
  if (!number)
    std::fprintf(stderr, "script: '%s %s' is not a number; event dropped\n", kind, text.c_str());
  else if (value)
    *value = static_cast<int>(v);
  return number ? 1 : 0;
}

void Plat_Script_Push_Front(const char* kind, const char* value) {
  Read_Env_Script();
  queue.push_front({kind ? kind : "", value ? value : ""});
}

void Plat_Script_Set_Route(const char* kind, const char* answers, Plat_Script_Route_Func route) {
  if (!kind || !answers) return;
  for (Route& r : Routes())
    if (r.kind == kind && r.answers == answers) {
      r.func = route;
      return;
    }
  Routes().push_back({kind, answers, route});
}

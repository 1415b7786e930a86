// The scripted event queue of the headless platform.
#include "platform/script.h"

#include "platform/cp850.h"
#include "platform/numio.h"
#include "platform/winrt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <vector>

namespace {

std::deque<Plat_Script_Event> queue;
// A script longer than this is refused (a stream that never ends).
constexpr long kMaxScriptBytes = 16L * 1024 * 1024;
// Set by the first read attempt, even a failed one, and by Plat_Script_Clear; once true, the
// environment variable is not looked at again.
bool env_script_read = false;
int env_script_result = 0;
std::string env_script_path;
bool user_at_screen = false;
// A run answered by a script file: an event that reaches nothing, or a
// sheet left to its preset because the script has no event for it, ends the
// run without saving (Plat_Script_Slip).
bool strict = false;
// How many reports this run has written, asked of their writer (a slip
// then says so).
Plat_Script_Count_Func report_count = nullptr;
int last_line = 0;  // line of the script file's last event
// A copy, because the queue entry is popped or rewritten while messages still need the event as it
// was written.
Plat_Script_Event last_taken;

struct Route {
  std::string kind, answers;
  Plat_Script_Route_Func func;
};
// Built on first use: routes are set from other files at any time.
std::vector<Route>& Routes() {
  static std::vector<Route> routes;
  return routes;
}

// Null means that no route exists for the pair or that a null function was set for it;
// Plat_Script_Take treats both as no match.
Plat_Script_Route_Func Find_Route(const std::string& kind, const char* answers) {
  for (const Route& r : Routes())
    if (r.kind == kind && r.answers == answers) return r.func;
  return nullptr;
}

// The kinds a script may hold and the form of their values: "i" a whole
// number, "n" a number, "I" one or more whole numbers, "a" a yes/no answer,
// "r" the rest of the line (maybe empty), "t" a text that is not empty,
// "s" a switch: a state 0 or 1, or a switch number from 1 and its state;
// "?" makes the next part optional.
struct Kind_Form {
  const char* kind;
  const char* form;
  const char* usage;
};
constexpr Kind_Form kKinds[] = {
    {"answer", "a", "answer yes|ja|1|no|nein|0"},
    {"sheet", "i", "sheet <code>"},
    {"switch", "s", "switch [<switch from 1>] 0|1"},
    {"key", "i", "key <code>"},
    {"keys", "I", "keys <code> ..."},
    {"wheel", "i", "wheel <steps>"},
    {"click", "ii", "click <x> <y>"},
    {"type", "r", "type <text>"},
    {"menu", "t", "menu <entry>"},
    {"tab", "i", "tab <tab>"},
    {"float", "in", "float <field> <number>"},
    {"radio", "i", "radio <button>"},
    {"tabel", "iin", "tabel <row> <column> <number>"},
    {"field", "ir", "field <field> <value>"},
    {"check", "i", "check <box>"},
    {"press", "i", "press <element>"},
    {"cell", "iir", "cell <row> <field> <value>"},
    {"row_delete", "i", "row_delete <row>"},
    {"row_duplicate", "i", "row_duplicate <row>"},
    {"row_add", "?i", "row_add [<table>]"},
    {"column", "i", "column <column>"},
};

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// strtol reports overflow only through errno, so errno is cleared first. The end check refuses
// "12x", and the int limits refuse 2147483648 where long is wider than int.
bool Whole_Number(const std::string& token) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(token.c_str(), &end, 10);
  return !token.empty() && end && *end == '\0' && errno != ERANGE && v >= INT_MIN && v <= INT_MAX;
}

bool State(const std::string& token) { return token == "0" || token == "1"; }

bool Number(const std::string& token) {
  char* end = nullptr;
  Plat_Strtod_Field(token.c_str(), &end);
  return !token.empty() && end && *end == '\0';
}

// Whether value has the form (see Kind_Form).
bool Has_Form(const char* form, const std::string& value) {
  std::istringstream in(value);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  std::size_t next = 0;
  bool optional = false;
  for (const char* f = form; *f; ++f) {
    if (*f == '?') {
      optional = true;
      continue;
    }
    if (*f == 'r') return true;
    if (*f == 't') return next < tokens.size();
    if (*f == 's') {
      if (tokens.size() == 1) return State(tokens[0]);
      return tokens.size() == 2 && Whole_Number(tokens[0]) && std::atol(tokens[0].c_str()) >= 1 &&
             State(tokens[1]);
    }
    // Running out of tokens is fine only right after "?": "row_add" alone passes with form "?i".
    // This check also makes "I" need at least one number.
    if (next >= tokens.size()) return optional;
    if (*f == 'I') {
      for (; next < tokens.size(); ++next)
        if (!Whole_Number(tokens[next])) return false;
      return true;
    }
    const std::string& t = tokens[next++];
    const bool ok = *f == 'i' ? Whole_Number(t)
                    : *f == 'n' ? Number(t)
                                : t == "yes" || t == "ja" || t == "1" || t == "no" ||
                                      t == "nein" || t == "0";
    if (!ok) return false;
    optional = false;
  }
  return next == tokens.size();
}

std::string Utf8_Of(const std::string& s) { return cp850::To_Utf8(s); }

// Runs at process exit, also after End_After_Slip, whose std::exit calls it. Values are held in
// code page 850 and are converted to UTF-8 for the terminal.
void Report_Unused() {
  if (queue.empty()) return;
  std::fprintf(stderr, "script %s: %zu event(s) not used:\n", env_script_path.c_str(),
               queue.size());
  for (const Plat_Script_Event& e : queue) {
    const std::string value = Utf8_Of(e.value);
    const char* gap = value.empty() ? "" : " ";
    if (e.line > 0)
      std::fprintf(stderr, "  line %d: %s%s%s\n", e.line, e.kind.c_str(), gap, value.c_str());
    else
      std::fprintf(stderr, "  %s%s%s\n", e.kind.c_str(), gap, value.c_str());
  }
}

void Read_Env_Script() {
  if (env_script_read) return;
  // Set before loading, so a failed script is not tried again; env_script_result keeps the 1 for
  // later calls of Plat_Script_Load_Env.
  env_script_read = true;
  const char* path = std::getenv("TORVA_SCRIPT");
  if (!path || !*path) return;
  env_script_path = path;
  std::string error;
  if (Plat_Script_Load_File(path, &error) < 0) {
    std::fprintf(stderr, "%s\n", error.c_str());
    env_script_result = 1;
    return;
  }
  // Registered only after a good load. Exit handlers run in reverse order with static destructors,
  // so the already constructed queue still exists when the handler reads it.
  std::atexit(Report_Unused);
  strict = true;
  last_line = queue.empty() ? 0 : queue.back().line;
}

// "kind value" as the script file has it (UTF-8).
std::string Shown(const Plat_Script_Event& e) {
  const std::string value = Utf8_Of(e.value);
  return value.empty() ? e.kind : e.kind + " " + value;
}

}  // namespace

std::string Plat_Script_Check_Event(const std::string& kind, const std::string& value) {
  for (const Kind_Form& k : kKinds)
    if (kind == k.kind) return Has_Form(k.form, value) ? std::string() : k.usage;
  return "unknown kind";
}

int Plat_Script_Load_Env() {
  Read_Env_Script();
  return env_script_result;
}

int Plat_User_At_Screen() { return user_at_screen ? 1 : 0; }
void Plat_Set_User_At_Screen(int on) { user_at_screen = on != 0; }

void Plat_Script_Push(const char* kind, const char* value) {
  Read_Env_Script();
  queue.push_back({kind ? kind : "", value ? value : ""});
}

// Marking the script as read keeps a later push, peek or take from filling the emptied queue
// again. The strict flag, the routes and the last taken event stay as they are.
void Plat_Script_Clear() {
  env_script_read = true;
  queue.clear();
}

int Plat_Script_Load_File(const char* path, std::string* error) {
  const std::string shown = path ? path : "";
  // Only a regular file is a script: a folder, a device or a pipe (which
  // might never start or never end) is refused without waiting for it.
  const int fd = path ? Plat_Open_Regular(path, O_RDONLY) : -1;
  if (fd < 0) {
    // errno still belongs to the failed open here; a call placed in between could overwrite it and
    // change the message.
    const bool not_a_file = path && Plat_Is_Not_A_File(errno);
    if (error)
      *error = "script " + shown +
               (not_a_file ? ": is a folder or a device or a pipe, not a file" : ": cannot be read");
    return -1;
  }
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    if (error) *error = "script " + shown + ": cannot be read";
    return -1;
  }
  std::vector<Plat_Script_Event> events;
  std::string line;
  int number = 0;
  long read = 0;
  int c;
  // The body also runs for the end of file, which closes a last line that has no newline. After a
  // final newline this yields one more empty line, which is skipped.
  do {
    c = std::fgetc(f);
    if (c != EOF && ++read > kMaxScriptBytes) {
      if (error) *error = "script " + shown + ": longer than 16 MB; nothing was run";
      std::fclose(f);
      return -1;
    }
    if (c != EOF && c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    // Counted before blank and "#" lines are skipped, so the numbers in messages match what an
    // editor shows.
    ++number;
    std::string t = Trim(line);
    line.clear();
    if (t.empty() || t[0] == '#') continue;
    // The first blank ends the kind: "click 10 20" splits at index 5 into "click" and "10 20".
    // Without a blank the whole line is the kind and the value stays empty.
    std::size_t sp = t.find_first_of(" \t");
    Plat_Script_Event e;
    e.kind = t.substr(0, sp);
    e.line = number;
    if (sp != std::string::npos) {
      const std::string written = Trim(t.substr(sp));
      e.value = cp850::From_Utf8(written);
      // Taken from the UTF-8 text, because the converted value no longer tells which characters
      // were lost.
      e.unfit = cp850::Unfit_Characters(written);
    }
    const std::string wrong = Plat_Script_Check_Event(e.kind, e.value);
    if (!wrong.empty()) {
      if (error) {
        char where[32];
        std::snprintf(where, sizeof where, ", line %d: \"", number);
        error->assign("script ").append(shown).append(where).append(t).append("\": ");
        if (wrong == "unknown kind")
          error->append(wrong);
        else
          error->append("expected \"").append(wrong).append("\"");
        error->append("; nothing was run");
      }
      std::fclose(f);
      return -1;
    }
    events.push_back(e);
  } while (c != EOF);
  std::fclose(f);
  for (auto& e : events) queue.push_back(e);
  return static_cast<int>(events.size());
}

int Plat_Script_Pending() {
  Read_Env_Script();
  return static_cast<int>(queue.size());
}

// The pointer goes straight into the queue: it must not be used after the front event has been
// taken or the queue cleared.
const Plat_Script_Event* Plat_Script_Peek() {
  Read_Env_Script();
  return queue.empty() ? nullptr : &queue.front();
}

// Loops only past events that a route refuses. A front event of another kind without a route stays
// where it is and gives 0, so the order of the user's actions holds.
int Plat_Script_Take(const char* kind, std::string* value) {
  Read_Env_Script();
  while (!queue.empty()) {
    if (queue.front().kind == kind) {
      last_taken = queue.front();
      if (value) *value = queue.front().value;
      queue.pop_front();
      return 1;
    }
    Plat_Script_Route_Func route = Find_Route(queue.front().kind, kind);
    if (!route) return 0;
    // The route works on a copy, and last_taken is set before the call, so messages name the line
    // as written even when the route rewrites its event. The steps after the call pop or overwrite
    // the front, so the route must leave this event there.
    Plat_Script_Event event = queue.front();
    last_taken = event;
    std::string answer;
    int r = route(&event, &answer);
    if (r == 0) {
      // Popped before the slip is reported: in a strict run the slip exits the process, and
      // Report_Unused would otherwise list this event a second time. In other runs the slip
      // returns and the next event is tried.
      queue.pop_front();
      Plat_Script_Slip(&last_taken, nullptr);
      continue;
    }
    if (r == 2) {
      // Result 2 keeps the rewritten event for the next caller. With a click, one caller gets the
      // code as its answer and the click itself is still there to be handled.
      queue.front() = event;
    } else {
      queue.pop_front();
    }
    if (value) *value = answer;
    return 1;
  }
  return 0;
}

// An answer with an unknown word is taken from the queue too, with a message and the default
// returned; left in front, it would block the events behind it. Since v refers into the queue, the
// pop comes after its last use.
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
  last_taken = queue.front();
  queue.pop_front();
  return answer;
}

// The event is gone even when 0 is returned for a text that is not a number, and *value then stays
// unchanged. A null value still takes the event.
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

// Setting a null route switches the pair off without removing its entry. A call with a null kind
// or answers is ignored.
void Plat_Script_Set_Route(const char* kind, const char* answers, Plat_Script_Route_Func route) {
  if (!kind || !answers) return;
  for (Route& r : Routes())
    if (r.kind == kind && r.answers == answers) {
      r.func = route;
      return;
    }
  Routes().push_back({kind, answers, route});
}

int Plat_Script_Strict() { return strict ? 1 : 0; }

const Plat_Script_Event& Plat_Script_Last_Taken() { return last_taken; }

namespace {

// Ends the run after a slip: the line, and what stays as it was.
[[noreturn]] void End_After_Slip(std::string text) {
  // Without a registered counter this is false, and the message says that the report stays as it
  // was.
  const bool report_written = report_count && report_count() > 0;
  text += report_written ? "; the run ends without saving, the input stays as it was (the report "
                           "was written anew by a calculation of this run)"
                         : "; the run ends without saving, the input and the report stay as they "
                           "were";
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  // exit runs the registered handlers, so the events still queued are listed after this message.
  // The status is 0, so a calling program must read stderr to notice the slip.
  std::exit(0);
}

}  // namespace

void Plat_Script_Slip(const Plat_Script_Event* event, const char* waiting) {
  if (!strict || user_at_screen) return;  // a person at the window answers for the script
  std::string text = "script " + env_script_path;
  if (event && event->line > 0) {
    text += ", line " + std::to_string(event->line) + ": \"" + Shown(*event) + "\" reaches nothing";
    if (waiting) text += " at " + Utf8_Of(waiting);
  } else if (event) {
    text += ": \"" + Shown(*event) + "\" reaches nothing";
  } else {
    text += ": no event left after line " + std::to_string(last_line);
    if (waiting) text += ", where " + Utf8_Of(waiting) + " waits for one";
  }
  End_After_Slip(text);
}

void Plat_Script_Set_Report_Count(Plat_Script_Count_Func count) { report_count = count; }

// Blanks before and after are allowed, other text is not: " 2.5 " gives 2.5, while "2 cm" stops
// after the 2, passes the blank and fails at the "c". On failure *value is not written.
bool Plat_Script_Decimal_Number(const std::string& text, double* value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char* start = text.c_str() + first;
  char* end = nullptr;
  const double v = Plat_Strtod_Field(start, &end);
  // No number leaves end at start, a non-blank byte the loop refuses.
  for (const char* p = end; *p; ++p)
    if (*p != ' ' && *p != '\t') return false;
  if (value) *value = v;
  return true;
}

// When this returns, the message has been printed but the queue is untouched; leaving the field as
// it was is up to the caller. A null reason is replaced by a general one.
void Plat_Script_Value_Slip(const Plat_Script_Event& event, const char* why) {
  const std::string reason = why ? why : "the field cannot take it whole";
  if (!strict || user_at_screen) {
    std::fprintf(stderr, "script: '%s %s': %s; event dropped\n", event.kind.c_str(),
                 Utf8_Of(event.value).c_str(), reason.c_str());
    return;
  }
  std::string text = "script " + env_script_path;
  if (event.line > 0) text += ", line " + std::to_string(event.line);
  text += ": \"" + Shown(event) + "\": " + reason;
  End_After_Slip(text);
}

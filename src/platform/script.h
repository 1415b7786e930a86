// Scripted answers for headless runs.
//
// Whatever would wait for the user (a yes/no box, a property sheet, a key)
// first looks at the front of one event queue. An event is a kind and a
// value ("answer yes", "sheet 3", "key 27"); a caller takes the front event
// only when its kind is the one it waits for, so the queue is the user's
// actions in order. When the front event is of another kind, or the queue is
// empty, the caller takes its default answer.
//
// The queue is filled by tests through Plat_Script_Push, or from the script
// file named by the environment variable TORVA_SCRIPT (format in
// src/platform/README.md). The program reads and checks that file whole
// before it changes anything (Plat_Script_Load_Env); a line of an unknown
// kind or with a value its kind cannot take stops the run there, and an
// event that then reaches nothing ends it without saving. Texts in
// events are code-page-850 bytes; the script file is UTF-8 and converted
// when read.
#pragma once

#include <string>

struct Plat_Script_Event {
  std::string kind;
  std::string value;
  int line = 0;  // its line in the script file; 0 when pushed
  // The characters of the line's value that code page 850 has no form for
  // (cp850::Unfit_Characters, UTF-8): value holds '?' for them, and a text
  // field refuses them where they are typed, as the window does.
  std::string unfit = {};
};

// Appends an event to the queue.
void Plat_Script_Push(const char* kind, const char* value);

// Empties the queue; the TORVA_SCRIPT file is then no longer read.
void Plat_Script_Clear();

// Appends the events of a script file; returns their number, -1 when the
// file cannot be read or a line is of an unknown kind or holds a value its
// kind cannot take (nothing is appended then; the reason, naming the line,
// goes to *error when error is not null).
int Plat_Script_Load_File(const char* path, std::string* error = nullptr);

// Checks one event as a script line would be checked: the kind is known and
// the value has its form ("sheet" a whole number, "click" two, "answer"
// yes/ja/1/no/nein/0, ...). Empty when it is, else what the kind takes.
std::string Plat_Script_Check_Event(const std::string& kind, const std::string& value);

// Reads the script file named by TORVA_SCRIPT now (once; without the
// variable nothing happens): 0 when it was read and checked whole, else 1
// with the reason on stderr; the run must then stop before anything is
// changed. Events left in the queue when the process ends are listed on
// stderr with their lines.
int Plat_Script_Load_Env();

// Number of events not yet taken.
int Plat_Script_Pending();

// The front event, or null when the queue is empty.
const Plat_Script_Event* Plat_Script_Peek();

// Takes the front event when its kind matches; its value goes to *value
// (which may be null). Returns 1 when an event was taken, else 0.
int Plat_Script_Take(const char* kind, std::string* value);

// Takes an "answer" event: yes/ja/1 give 1, no/nein/0 give 0. Returns the
// default when the front event is not an answer.
int Plat_Script_Take_Answer(int default_answer);

// Takes an integer event of the kind ("sheet 3", "key 27"); returns 1 and
// stores it when taken, else 0.
int Plat_Script_Take_Int(const char* kind, int* value);

// Puts an event in front of the queue (an action that the user's last
// action leads to, for example the value typed after a click on a field).
void Plat_Script_Push_Front(const char* kind, const char* value);

// Routes: an event of one kind may answer a caller that takes another kind,
// as a click that a property sheet answers with the code of the area under
// it. When a caller takes `answers` and the front event is of `kind`, the
// route is asked; it may rewrite the event and returns
//   1: answered with *answer, the event is taken from the queue;
//   2: answered with *answer, the (rewritten) event stays at the front for
//      the next caller (the area that handles the click);
//   0: it cannot be answered; the event is dropped (the route says why on
//      stderr) and the next event is looked at.
// A second route for the same pair replaces the first.
typedef int (*Plat_Script_Route_Func)(Plat_Script_Event* event, std::string* answer);
void Plat_Script_Set_Route(const char* kind, const char* answers, Plat_Script_Route_Func route);

// 1 while a person answers at a screen (the window backend shows the
// sheets), else 0: a headless run, where only the script answers. The
// window backend sets it when it opens.
int Plat_User_At_Screen();
void Plat_Set_User_At_Screen(int on);

// 1 in a run answered by a script file (TORVA_SCRIPT, read by
// Plat_Script_Load_Env): there a slip of the script ends the run.
int Plat_Script_Strict();

// The event taken last (its line names it in messages).
const Plat_Script_Event& Plat_Script_Last_Taken();

// A slip of a script file's run: the event reaches nothing (event not
// null; `waiting` names where, when known), or the script has no event
// where `waiting` (a sheet) waits for one (event null). In a run answered by a script file the
// process ends here with 0 and a line on stderr that names the script line,
// before anything is saved; otherwise nothing happens (the caller drops the
// event or takes its default, as before).
void Plat_Script_Slip(const Plat_Script_Event* event, const char* waiting);

// A value a script line gives to a field that the field cannot take whole
// (something behind the number, a number where none is, a value outside
// what the field allows, an entry a list does not have). In a run answered
// by a script file the process ends here with 0 and a line on stderr that
// names the script line, before anything is saved; otherwise the event is
// dropped with a line on stderr.
void Plat_Script_Value_Slip(const Plat_Script_Event& event, const char* why);

// Reads a number typed for a field: the whole text (blanks around it
// aside) must be one finite decimal number, a fraction or an exponent
// allowed (Plat_Strtod_Field); "0x10", "inf" or "2 cm" are none: false.
bool Plat_Script_Decimal_Number(const std::string& text, double* value);

// The count of reports the run has written, kept by their writer: the line
// of a slip says "written anew" once it is above 0 instead of calling the
// report unchanged. Without one set, no report counts as written.
typedef int (*Plat_Script_Count_Func)();
void Plat_Script_Set_Report_Count(Plat_Script_Count_Func count);

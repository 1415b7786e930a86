// Message boxes and notices of the GUI library, headless.
//
// A box is built with Init_Message, optional title, symbol, position and
// font, and one Fill_Message per line; Draw_Message shows it and waits for
// confirmation, Answer_is_Yes asks yes or no, Show_Message shows it without
// waiting until Quit_Message. PrintMessage shows one formatted notice.
//
// Here every shown box is printed to stderr in UTF-8 and recorded, so that
// tests can assert it; Answer_is_Yes takes a scripted "answer" event
// (platform/script.h) or else its default answer. Texts are code-page-850.
#pragma once

#include <string>
#include <vector>

void Init_Message();
void Set_Message_Title(const char* title);
// The symbol of the box; the further values belong to the symbol's look.
void Set_Message_Symbol(int symbol, int a = 0, int b = 0, int c = 0);
void Set_Message_Position(int x, int y);
void Set_Message_Font(int font);
void Fill_Message(const char* line);
// Shows the box and waits for confirmation; returns 1.
int Draw_Message();
// Shows the box and returns at once; it stays until Quit_Message.
void Show_Message();
void Quit_Message();
// Shows the box as a yes/no question; returns 1 for yes, 0 for no. The
// argument is the default answer (nonzero: yes).
int Answer_is_Yes(int default_answer);
// One notice, printf-formatted.
void PrintMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Test interface: the boxes shown so far.
struct Plat_Message_Box {
  std::string kind;  // "draw", "show", "answer" or "print"
  std::string title;
  std::vector<std::string> lines;  // code-page-850 bytes
  int symbol = -1;
  int answer = -1;  // the answer of a yes/no box, else -1
};
const std::vector<Plat_Message_Box>& Plat_Message_Boxes();
void Plat_Clear_Message_Boxes();
// 1 while a box shown by Show_Message is up.
int Plat_Message_Is_Shown();
// Printing of the boxes on stderr (on by default).
void Plat_Set_Message_Echo(int on);

// Input of the GUI library beyond the sheets, headless: the host's message
// wait, the short editors of number and text fields, the pop-up menu and
// the special-character choice, all answered from the scripted event queue.
//
// Script kinds taken here (README.md): "type V" (the value typed into the
// field being edited), "key N" and "keys N1 N2 ..." (key presses),
// "wheel N" (wheel steps, negative up), "click X Y" (a left click at a
// screen point when a message is awaited), "menu TEXT" (the menu entry
// with that text, or its code when TEXT is a number).
#pragma once

// Message kinds, also the bits of the masks passed to GetJOVMessage.
inline constexpr int JOV_MSG_NONE = 0;  // headless: no input will come
inline constexpr int JOV_MSG_LEFT_UP = 0x1;
inline constexpr int JOV_MSG_LEFT_DOWN = 0x2;
inline constexpr int JOV_MSG_RIGHT_DOWN = 0x8;
inline constexpr int JOV_MSG_MOVE = 0x20;
inline constexpr int JOV_MSG_WHEEL = 0x4000;
inline constexpr int JOV_MSG_KEY = 0x10000;
inline constexpr int JOV_MSG_TIMER = 0x80000;
inline constexpr int JOV_MSG_POLL = 0x40000000;

struct JOV_MESSAGE {
  int type = JOV_MSG_NONE;
  int key = 0;    // key code (extended keys 0x100 + scan code)
  int x = 0, y = 0;
  int wheel = 0;  // steps, negative up
};
void InitJOVMessage(JOV_MESSAGE* message);
// Waits for the next input of the kinds in mask. Headless: the front
// scripted event when it is of such a kind, else JOV_MSG_NONE at once. A
// click also sets M_LEFT, M_XPOS and M_YPOS. Returns the message's type.
int GetJOVMessage(int mask, JOV_MESSAGE* message);
// 1 while the user holds a key that cancels mouse actions; 0 here.
int getkeymask();

// The key with which the last edit of a sheet field was left (0 = none).
extern int LAST_SHEET_EDIT_KEY;

// Edits a number in place at a screen point; returns 0 when the editing
// ends there and nonzero when the user moves on to the next field (here:
// when the next scripted event is another "type").
int Short_Edit_Float(int x, int y, const char* format, double* value);
// Edits text (at most length characters are kept, or the buffer length of
// a preceding Set_Short_Edit_Text_Scrollmode; the text needs one byte more).
// The editor is as wide as length characters: a longer text scrolls in it.
int Short_Edit_Text(int x, int y, char* text, int length, int flag);
void Set_Short_Edit_Text_Scrollmode(int buffer_length);

// A pop-up menu of entries, each with an optional sub-menu; returns the
// code of the entry chosen, 0 when the menu was closed without a choice.
struct MENUE_ENTRY {
  const char* text;
  int active;  // 0: shown greyed, cannot be chosen
  int code;
  const MENUE_ENTRY* sub;
  int sub_count;
};
int Menue_Manager(int x, int y, const MENUE_ENTRY* entries, int count);
// The special character the user picks from the character table; 0 when none.
int Get_UserSelected_SpecialCharacter();

// The function the library calls now and then while it waits for input
// (null: none), and whether it is called. Headless: recorded only.
void Define_Call_Allways_Function(void (*function)(void));
void (*Plat_Call_Allways_Function())(void);

// Test interface: the entries of the last menu shown, joined by '|', a
// sub-menu between '>' and '<' after its entry.
const char* Plat_Last_Menu();

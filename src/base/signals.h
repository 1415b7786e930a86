// Signal handling and the start-up registrations.
//
// The handler of the signals 2 (interrupt), 8 (floating-point error), 21
// (break) and 22 (abort) only records the signal and raises a pending flag;
// the host's event loop then shows the sheet "SIGNAL EMPFANGEN", where the
// user ignores the signal or ends the program through the abort function.
#pragma once

// Installs Signal_Handler for the four signals, calls the floating-point
// hook once, clears the pending flag, keeps the abort function and
// registers Show_Signal_Dialog with the host's event loop.
void Install_Signal_Handlers(void (*abort_function)(void));
void Signal_Handler(int signal_number, int sub_code);
void Show_Signal_Dialog();
// The type line of the dialog for a signal and its sub-code ("TYP: ZERODIVIDE").
const char* Signal_Type_Text(int signal_number, int sub_code);
// State of the last signal: pending flag, number and sub-code.
int Signal_Pending();
int Signal_Last_Number();
int Signal_Last_Sub_Code();

// The program frame's floating-point hook, called at installation and for
// signal 8 (none by default).
void Set_Float_Signal_Hook(int (*hook)(void));

// Registers the program's stream functions with the host library (through
// the registration set with Set_Stdio_Registration, which lives in the
// host-exchange library) and switches mouse-wheel events on.
void Init_Stdio_And_Mouse_Wheel();
void Set_Stdio_Registration(void (*registration)(void));

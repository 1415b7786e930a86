// Launchers of the host's tools and three small dialogs: the picture
// viewer, the component-selection tool (with the component the user chose),
// the plan-editing tool, the archive tool that unpacks an exchange file, a
// picture box with one button, the out-of-memory notice that ends the
// program, and the preparation of a menu button.
//
// Tools are found in the host's program directory (the host variable EXEC);
// result files go to TEMP. Failures end in one message box or in the
// stated result codes; nothing is retried.
#pragma once

#include <cstdio>

// The component the user chose last; overwritten by every selection.
struct Jov_Component_Selection {
  int numbers[2];  // the first two numbers of the selection file
  int count;       // nonzero: the component is kept in the archive text7
  char text1[40];
  char text2[40];
  char text3[40];
  char text4[260];  // the component's path without extension
  char text5[40];
  char text6[40];
  char text7[256];  // the archive that holds the component
};

void Show_Picture_In_Viewer(const char* file);
// Runs the component-selection tool; the filled record, or null.
Jov_Component_Selection* Select_Component(int kind);
// Runs the plan-editing tool on a file and waits until it is closed; 1 when
// the tool was started, else 0.
int Edit_Plan(const char* file, const char* option);
int Edit_Plan_File(const char* file);

// Unpacks the named files (blank-separated, wildcards allowed) of an archive
// into a folder. 0 success, 1 the archive cannot be read, 2 the folder
// cannot be written, 3 EXEC not set, 4 TEMP not set, 5 the tool reported a
// failure, 6 a name holds a character that cannot be passed safely on the
// command line (see host_tools.cpp).
int Extract_From_Archive(const char* archive, const char* names, const char* target);

void Show_Picture_Box(const char* title, const char* bitmap, int width, int height);
[[noreturn]] void Out_Of_Memory_Exit();
void Init_Menu_Button(int button, int coloured, const char* comment);

// Shared with the import of internal forces.
// 1 when the tool is in the program directory exec; otherwise the notice
// "Installationsproblem" with "Das JOV-Werkzeug", "-<tool>-" and
// "ist nicht installiert!", and 0.
int Jov_Tool_Is_Installed(const char* exec, const char* tool);
// 1 when a window of the tool is open, after a notice of the two lines and
// "das Fenster und versuchen es erneut.".
int Jov_Tool_Is_Active(const char* title, int length, const char* line1, const char* line2);
// The wait strip in the screen centre while the tool runs: waits up to 3 s
// for the tool's window to appear, then animates until it is gone. The text
// starts text_left pixels left of the centre.
void Jov_Wait_For_Tool(const char* title, int length, const char* text, int text_left);
// A quoted text (bytes 0xAE .. 0xAF after white space) into buffer of size
// bytes; a longer text is cut and its rest passed over. The kept length, or
// -1 when the stream does not hold a quoted text.
int Jov_Read_Quoted_Field(FILE* stream, char* buffer, int size);

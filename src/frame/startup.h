// Start-up and exit of the program: the command line, the per-process file
// names, the host check, the GUI start-up and shutdown, the loading of the
// input (backup, input file or defaults) and the run to its exit code, in
// interactive mode (the main menu) or as a refresh run ("-refresh": one
// recalculation of the output list without any user interface).
//
// Exit codes: 1 when the input was saved or a refresh run wrote its output
// list, else 0.
//
// Everything taken from the command line and the environment is kept in
// bounded buffers; a value that does not fit counts as missing.
#pragma once

inline constexpr int DST_PATH_SIZE = 261;   // a path or full file name with its end
inline constexpr int DST_SUFFIX_SIZE = 32;  // "_%02d.INP" and its kin for any int

// 1 in a refresh run, else 0.
int Dst_Get_Refresh_Mode();
void Dst_Set_Refresh_Mode(int on);

// The per-process file names, built once from the process number, the
// plot-file number and the component identifier (Set_Bauteilkennung). The
// names without the identifier are suffixes for the component-file
// functions; the three with it are empty when they would not fit.
void Dst_Build_File_Names(int proc_nr, int plot_nr);
const char* Dst_Filename_Inp();  // "_%02d.INP" input file
const char* Dst_Filename_Oli();  // "_%02d.OLI" output list
const char* Dst_Filename_Err();  // "_%02d.ERR"
const char* Dst_Filename_Erg();  // "_%02d.ERG"
const char* Dst_Filename_Txt();  // "_%02d.TXT" position header
const char* Dst_Filename_Lst();  // "~%02d.LST"
const char* Dst_Filename_Tmp();  // "~%02d.TMP"
const char* Dst_Filename_Ein();  // "<identifier>~%02d.EIN"
const char* Dst_Filename_Aus();  // "<identifier>~%02d.AUS"
const char* Dst_Filename_Spf();  // "<identifier>%04d.SPF" with the plot-file number
const char* Dst_Filename_Bak();  // "_%02d.BAK" temporary backup

// The host check: the private data path of the current host object and the
// variables DATA, EXEC and TEMP, copied in this order until one is missing
// (unset, empty or too long). On failure the "ABBRUCH" notice; 0 ok, 1 failed.
int Dst_Get_Host_Paths();
const char* Dst_Private_Data_Path();
const char* Dst_Data_Path();
const char* Dst_Exec_Path();
const char* Dst_Temp_Path();

// The leading decimal integer of a text, as "%d" reads it ("12abc" is 12);
// false when there is none or it does not fit an int.
bool Dst_Parse_Int(const char* text, int* value);

// Colours, menu settings and mouse settings, partly from the environment.
void Dst_Set_Gui_Appearance();
// The close callback for the host: 32768 lets the host close, 0 refuses.
int Dst_Confirm_Close();
// Shuts the GUI down and ends the process with exit code 0.
[[noreturn]] void Dst_Abort_Program();
int Dst_Float_Signal_Hook();

// A notice of one or more lines (code page 850): a message box in
// interactive mode, plain lines on stderr in a refresh run, so that nothing
// waits for a user who is not there.
void Dst_Notice(const char* const* lines, int count);
void Dst_Notice_Line(const char* line);
// One line (code page 850) on stderr as UTF-8, after "path: " when a path
// is given (the path's bytes as they are).
void Dst_Console_Line(const char* path, const char* line);

// Removes what a run or a view killed while it placed a file of the
// component left under the file's fresh names, where its writer is gone
// (Plat_Remove_Dead_Temporaries): the input, backup, report, printed
// report and the report's drawings (Oli_Svg_Drawings_Name), whatever the
// report holds. Done at the start and before a view.
void Dst_Remove_Dead_Temporaries();

// Loads Dst_Input and Dst_Loads: the backup when one exists and the user
// wants it (interactive mode only), else the input file, else the defaults.
// 0 when a file was read, 1 when the defaults stand, 2 when the run must
// end at once without changing anything (a backup no one decided about
// could not be put aside). An input file that exists but is broken is kept
// as "<input file>.defekt" (or ".defekt.2", ... where that is taken) before
// an interactive run saves over it; one that cannot be read is never
// replaced.
int Dst_Load_Input();
// True after Dst_Load_Input met a read error on the input file: nothing of
// this run may then be calculated into the report.
bool Dst_Input_Unreadable();

// The whole run for one command line; returns the exit code.
int Dst_Main(int argc, char** argv);

// The signal handler, the "SIGNAL EMPFANGEN" sheet and the start-up
// registrations with the host library.
#include "base/signals.h"

#include "platform/cp850.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/winrt.h"

#include <csignal>

namespace {

// Set_Handlers walks this list, so a signal added here is handled and also ignored in the same
// places as the others. It needs its own case in Signal_Type_Text as well, otherwise the sheet
// shows a bare "TYP:".
constexpr int kSignals[4] = {PLAT_SIGINT, PLAT_SIGFPE, PLAT_SIGBREAK, PLAT_SIGABRT};

// Signal_Handler writes these three outside the normal flow of the program, hence volatile and
// sig_atomic_t.
volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t last_signal = 0;
volatile std::sig_atomic_t last_sub_code = 0;
void (*abort_function)(void) = nullptr;
int (*volatile float_hook)(void) = nullptr;
void (*stdio_registration)(void) = nullptr;

// Event codes of the dialog's buttons.
constexpr int kIgnoreButton = 1;
constexpr int kAbortButton = 2;

void Set_Handlers(Plat_Signal_Func handler) {
  for (int s : kSignals) Plat_Signal(s, handler);
}

}  // namespace

void Install_Signal_Handlers(void (*abort_fct)(void)) {
  Set_Handlers(Signal_Handler);
  if (float_hook) float_hook();
  // Cleared before the flag's address goes to the event loop, so a signal recorded earlier does
  // not open the sheet.
  pending = 0;
  abort_function = abort_fct;
  Put_Signal_Response_to_Event_Loop(&pending, Show_Signal_Dialog);
}

void Signal_Handler(int signal_number, int sub_code) {
  // The four signals are ignored while the values are stored, so a second one cannot mix its
  // number with the first one's sub-code. The flag is raised last, when both values are in place.
  Set_Handlers(PLAT_SIG_IGN);
  last_signal = signal_number;
  last_sub_code = sub_code;
  pending = 1;
  // Ends the ignoring; without this call the four signals would stay ignored after the first one.
  Set_Handlers(Signal_Handler);
  if (signal_number == PLAT_SIGFPE && float_hook) float_hook();
}

const char* Signal_Type_Text(int signal_number, int sub_code) {
  switch (signal_number) {
    case 22: return "TYP: ABNORMAL TERM.";
    case 21: return "TYP: CONTROL BREAK";
    case 2: return "TYP: CONTROL C";
    case 8:
      // The sub-code counts for signal 8 only: 8 with 131 gives "TYP: ZERODIVIDE", 8 with 137
      // falls through to the bare "TYP:".
      switch (sub_code) {
        case 129: return "TYP: INVALID FLOAT-OP";
        case 130: return "TYP: DENORMAL FLOAT-OP";
        case 131: return "TYP: ZERODIVIDE";
        case 132: return "TYP: OVERFLOW FLOAT-OP";
        case 133: return "TYP: UNDERFLOW FLOAT-OP";
        case 134: return "TYP: INEXACT FLOAT-OP";
        case 135: return "TYP: UNEMULATED FLOAT-OP";
        case 136: return "TYP: SQRTNEG FLOAT-OP";
        case 138: return "TYP: STACKOVERFLOW";
        case 139: return "TYP: STACKUNDERFLOW";
        case 140: return "TYP: EXPLICITGEN FLOAT-OP";
        default: return "TYP:";
      }
    default: return "TYP:";
  }
}

void Show_Signal_Dialog() {
  // Lowered before the sheet runs, so a signal arriving while it is open raises the flag anew. The
  // waiting keys are then read away, otherwise an Escape typed earlier could end the session.
  pending = 0;
  while (hitkey()) getkey();
  int width = 298, height = 189;
  int x1 = NPIXEL_X / 2 - width / 2, y1 = NPIXEL_Y / 2 - height / 2;
  Define_Prop_Sheet(x1, y1, x1 + width - 1, y1 + height - 1, 1, 0, "SIGNAL EMPFANGEN", 40, 1);
  const char* lines[] = {"Wenn die aktuelle Sitzung", "abgebrochen werden soll,",
                         "klicken Sie auf den neben-", "stehenden Button oder betätigen"_cp,
                         "Sie die ESC-Taste."};
  int y = 50;
  // The five lines stand at y = 50, 66, 82, 98 and 114; a sixth at 130 would run into the type
  // line at 134.
  for (const char* line : lines) {
    Add_Text_to_PS(14, y, line);
    y += 16;
  }
  Add_Text_to_PS(14, 150, "Signal ignorieren:");
  Add_Single_Button_to_PS(160, 140, 200, 164, "OK", kIgnoreButton);
  Add_Single_Button_to_PS(230, 60, 278, 92, "", kAbortButton);
  Add_Text_to_PS(220, 50, "?");
  Add_Text_to_PS(284, 80, "?");
  Add_Text_to_PS(250, 110, "?");
  Add_Text_to_PS(14, 134, Signal_Type_Text(last_signal, last_sub_code));
  Activate_Prop_Sheet();
  // The OK button or any key but Escape goes on; the abort button or Escape ends the session.
  int code = Edit_Prop_Sheet();
  // The sheet is taken down first because the abort function need not return. Without an abort
  // function both answers simply go on.
  Undefine_Prop_Sheet();
  if ((code == kAbortButton || code == PS_ESCAPE_CODE) && abort_function) abort_function();
}

int Signal_Pending() { return pending; }
int Signal_Last_Number() { return last_signal; }
int Signal_Last_Sub_Code() { return last_sub_code; }

void Set_Float_Signal_Hook(int (*hook)(void)) { float_hook = hook; }

void Init_Stdio_And_Mouse_Wheel() {
  if (stdio_registration) stdio_registration();
  Set_MouseWheel_Activity(1);
}

void Set_Stdio_Registration(void (*registration)(void)) { stdio_registration = registration; }

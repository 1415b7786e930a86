/*
 * Checks how signals travel from the handler to the user. The handler records the signal, and for
 * a floating point signal also calls the hook; the next pass of the event loop opens a sheet and,
 * depending on the answer, calls the abort function. The fixture counts these callbacks in globals
 * because plain lambdas without captures are passed. Scripted answers must be pushed before the
 * loop is polled.
 */
#include "base/signals.h"

#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/winrt.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

int aborts = 0;
int hook_calls = 0;
int registrations = 0;

class Signals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters are cleared first because the hook already runs once during this setup.
    aborts = hook_calls = 0;
    Plat_Script_Clear();
    Plat_Clear_Sheets();
    Set_Float_Signal_Hook([]() { return ++hook_calls, 0; });
    Install_Signal_Handlers([]() { ++aborts; });
  }
  void TearDown() override {
    // Handlers, hook and event loop entry outlive a test, so they are taken back here; otherwise a
    // later signal would still reach these lambdas.
    for (int s : {2, 8, 21, 22}) Plat_Signal(s, PLAT_SIG_DFL);
    Put_Signal_Response_to_Event_Loop(nullptr, nullptr);
    Set_Float_Signal_Hook(nullptr);
  }
  // The last sheet opened. One must exist, since back() on an empty container is undefined.
  static const Plat_Sheet& Dialog() { return Plat_Sheets().back(); }
};

TEST_F(Signals, HandlerRecordsAndTheEventLoopShowsTheSheet) {
  EXPECT_EQ(hook_calls, 1);  // once at installation
  EXPECT_EQ(Signal_Pending(), 0);
  std::raise(SIGINT);
  EXPECT_EQ(Signal_Pending(), 1);
  EXPECT_EQ(Signal_Last_Number(), 2);
  EXPECT_TRUE(Plat_Sheets().empty());  // the handler only records
  Plat_Poll_Event_Loop();
  EXPECT_EQ(Signal_Pending(), 0);
  ASSERT_EQ(Plat_Sheets().size(), 1u);
  EXPECT_EQ(Dialog().title, "SIGNAL EMPFANGEN");
  EXPECT_EQ(Dialog().x2 - Dialog().x1 + 1, 298);
  EXPECT_EQ(Dialog().y2 - Dialog().y1 + 1, 189);
  EXPECT_EQ(Dialog().items.back(), "text TYP: CONTROL C");
  EXPECT_FALSE(Dialog().defined);
  EXPECT_EQ(aborts, 0);  // the headless answer ignores the signal
  Plat_Poll_Event_Loop();
  EXPECT_EQ(Plat_Sheets().size(), 1u);  // nothing pending any more
}

TEST_F(Signals, AbortButtonOrEscapeCallTheAbortFunction) {
  // The answers 2 and -27 abort, while 13 in the last round leaves the count at 2.
  Plat_Script_Push("sheet", "2");
  std::raise(SIGQUIT);  // the break signal
  Plat_Poll_Event_Loop();
  EXPECT_EQ(aborts, 1);
  EXPECT_EQ(Dialog().items.back(), "text TYP: CONTROL BREAK");
  Plat_Script_Push("sheet", "-27");
  std::raise(SIGINT);  // the handler stays installed
  Plat_Poll_Event_Loop();
  EXPECT_EQ(aborts, 2);
  Plat_Script_Push("sheet", "13");  // any other key goes on
  std::raise(SIGINT);
  Plat_Poll_Event_Loop();
  EXPECT_EQ(aborts, 2);
}

TEST_F(Signals, FloatingPointSignalCallsTheHook) {
  std::raise(SIGFPE);  // sent, not a fault: the program goes on
  EXPECT_EQ(Signal_Last_Number(), 8);
  EXPECT_EQ(Signal_Last_Sub_Code(), 0);
  // One call came from the setup and one from the handler itself, before the event loop is polled.
  EXPECT_EQ(hook_calls, 2);
  Plat_Poll_Event_Loop();
  // Sub code 0 names no floating point error, so the bare label is shown.
  EXPECT_EQ(Dialog().items.back(), "text TYP:");
}

TEST(SignalTypes, TextsOfTheDialog) {
  struct Case {
    int signal, sub;
    const char* text;
  };
  // Signal 8 is split up by its sub code; 137 and signal 15 have no text of their own and fall
  // back to the bare label.
  const Case cases[] = {
      {22, 0, "TYP: ABNORMAL TERM."},        {21, 0, "TYP: CONTROL BREAK"},
      {2, 0, "TYP: CONTROL C"},              {8, 129, "TYP: INVALID FLOAT-OP"},
      {8, 130, "TYP: DENORMAL FLOAT-OP"},    {8, 131, "TYP: ZERODIVIDE"},
      {8, 132, "TYP: OVERFLOW FLOAT-OP"},    {8, 133, "TYP: UNDERFLOW FLOAT-OP"},
      {8, 134, "TYP: INEXACT FLOAT-OP"},     {8, 135, "TYP: UNEMULATED FLOAT-OP"},
      {8, 136, "TYP: SQRTNEG FLOAT-OP"},     {8, 137, "TYP:"},
      {8, 138, "TYP: STACKOVERFLOW"},        {8, 139, "TYP: STACKUNDERFLOW"},
      {8, 140, "TYP: EXPLICITGEN FLOAT-OP"}, {15, 0, "TYP:"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Signal_Type_Text(c.signal, c.sub), c.text);
}

TEST(StartUp, StdioRegistrationThenMouseWheel) {
  Set_Stdio_Registration([]() { ++registrations; });
  Init_Stdio_And_Mouse_Wheel();
  EXPECT_EQ(registrations, 1);
  Set_Stdio_Registration(nullptr);
  // Without a registered function the call must skip that step, so the count stays at 1.
  Init_Stdio_And_Mouse_Wheel();
  EXPECT_EQ(registrations, 1);
}

}  // namespace

// The punching-shear design program: one start by the host, an interactive
// editing run or a refresh run ("-refresh"), see frame/startup.h.
#include "frame/dispatch.h"
#include "frame/input_sheets.h"
#include "frame/startup.h"
#include "punching/din_driver.h"
#include "punching/report_frame.h"

int main(int argc, char** argv) {
  // The verifications of both norms.
  Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, Dst_Run_DIN1045);
  Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  return Dst_Main(argc, argv);
}

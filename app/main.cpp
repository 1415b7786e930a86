// The punching-shear design program: one start by the host, an interactive
// editing run or a refresh run ("-refresh"), see frame/startup.h.
#include "frame/dispatch.h"
#include "frame/startup.h"
#include "punching/report_frame.h"

int main(int argc, char** argv) {
  // The verifications of both norms; null: DIN 1045-1 is not available in
  // this build, and the dispatcher writes an output list that says so.
  Dst_Set_Calc_Functions(Dst_Run_EC2_Verification, nullptr);
  return Dst_Main(argc, argv);
}

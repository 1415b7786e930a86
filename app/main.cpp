// The punching-shear design program: one start by the host, an interactive
// editing run or a refresh run ("-refresh"), see frame/startup.h.
#include "frame/dispatch.h"
#include "frame/startup.h"

int main(int argc, char** argv) {
  // The verifications of both norms. Null: not available in this build; the
  // dispatcher then writes an output list that says so.
  Dst_Set_Calc_Functions(nullptr, nullptr);
  return Dst_Main(argc, argv);
}

// The calculation dispatcher and the output list of a verification that is
// not available in this build.
#include "frame/dispatch.h"

#include <cstdio>

#include "frame/input_data.h"
#include "frame/position_header.h"
#include "frame/position_list.h"
#include "frame/startup.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"

namespace {

// Routes a calculation to the function registered for the selected norm, held in two file-wide
// pointers that start as null. Dst_Set_Calc_Functions has to fill them before a calculation, or
// the norm falls back to the short report. Dst_Run_Calculation turns the raw result of
// Dst_Calculate_By_Norm into a status.
Dst_EC2_Calc_Func ec2_calc = nullptr;
Dst_DIN1045_Calc_Func din1045_calc = nullptr;

int EC2_Not_Available() {
  return Dst_Write_Not_Available_Report("DIN EN 1992-1-1");
}

int DIN1045_Not_Available() {
  return Dst_Write_Not_Available_Report("DIN 1045-1");
}

}  // namespace

void Dst_Set_Calc_Functions(Dst_EC2_Calc_Func ec2, Dst_DIN1045_Calc_Func din1045) {
  ec2_calc = ec2;
  din1045_calc = din1045;
}

int Dst_Calculate_By_Norm() {
  if (Dst_Get_Norm_Choice() == DST_NORM_EC2) return ec2_calc ? ec2_calc() : EC2_Not_Available();
  if (!din1045_calc) return DIN1045_Not_Available();
  return din1045_calc(&Dst_Get_Geometry(), &Dst_Get_Forces(), &Dst_Get_Params());
}

int Dst_Run_Calculation() {
  const int result = Dst_Calculate_By_Norm();
  // A Eurocode result of 3 becomes 1 here, while a DIN result of 3 stays 3; -2 gives 0 on both
  // paths.
  if (Dst_Get_Norm_Choice() == DST_NORM_EC2) return result > 0 ? 1 : 0;
  // A design the report shows as not verified is a run that succeeded.
  return result < 0 ? 0 : result;
}

int Dst_Write_Not_Available_Report(const char* norm_text) {
  char note[200];
  // A long norm_text is cut so that the note fits its 200 bytes, terminator included.
  std::snprintf(note, sizeof note,
                "Der Nachweis nach %s ist in diesem Programmstand noch nicht "
                "verfügbar."_cp,
                norm_text ? norm_text : "");
  Dst_Console_Line(nullptr, note);
  FILE* stream = Open_Position_Output_List(Dst_Get_Position_Number(), Dst_Get_Position_Name(), 1);
  if (!stream) {
    Dst_Notice_Output_List_Failure(true);
    return 1;
  }
  Oli_Write_Line(stream, "╬bDurchstanznachweis nach %s╬r"_cp, norm_text ? norm_text : "");
  // The note goes in as an argument, so a percent sign in it is not read as a format.
  Oli_Write_Line(stream, "%s", note);
  return Close_Position_Output_List(stream, 1);
}

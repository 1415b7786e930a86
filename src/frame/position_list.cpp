// Opening the component's output list with its contents line.
#include "frame/position_list.h"

#include "base/filenames.h"
#include "frame/startup.h"
#include "platform/oli_layout.h"

FILE* Open_Position_Output_List(const char* number, const char* name, int no_new_page) {
  FILE* stream = Open_Bauteil_File(Dst_Filename_Oli(), "w");
  if (!stream) return nullptr;
  if (!no_new_page) std::fprintf(stream, "#NEWPAGE\n");
  OLI_setFlags(stream, 896);
  OLI_setLayout(stream, 4115);
  std::fprintf(stream, "#CONTENTS\n POS. %s: %s\n", number ? number : "", name ? name : "");
  return stream;
}

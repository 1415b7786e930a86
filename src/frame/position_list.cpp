// Opening and closing the component's output list.
#include "frame/position_list.h"

#include <cerrno>
#include <string>

#include "base/filenames.h"
#include "frame/startup.h"
#include "oli/oli_format.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/winrt.h"

namespace {

int lists_written = 0;
// Why the last list of this process was not put in place.
std::string list_failure;

}  // namespace

// A failed open returns before the writer is reset, so the writer's state and the count of lists
// stay as they were; only the failure text changes.
FILE* Open_Position_Output_List(const char* number, const char* name, int no_new_page) {
  const char* path = Get_Bauteil_Filename(Dst_Filename_Oli());
  FILE* stream = path ? Plat_Open_Whole_File(path, "w") : nullptr;
  if (!stream) {
    // errno is read right after the failed open. Without a file name there is no reason to give:
    // the text becomes empty and the notice shows its first line alone.
    list_failure = path ? Plat_Whole_File_Failure(path, errno) : std::string();
    return nullptr;
  }
  // A report depends on its input only, not on a calculation before it.
  Oli_Reset_Writer();
  if (!no_new_page) Oli_Put_New_Page(stream);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
  OLI_setLayout(stream, OLI_LAYOUT_REPORT);
  std::fprintf(stream, "%s\n POS. %s: %s\n", kOliContents, number ? number : "",
               name ? name : "");
  return stream;
}

int Close_Position_Output_List(FILE* stream, int keep) {
  const int result = Plat_Close_Whole_File(stream, keep);
  if (result == 0) ++lists_written;
  // A list dropped on purpose (keep 0) is no failure, so an earlier reason stays. Success does not
  // clear it either.
  if (result != 0 && keep) {
    // Saved first, since building the file name again may change errno.
    const int error = errno;
    const char* path = Get_Bauteil_Filename(Dst_Filename_Oli());
    list_failure = path ? Plat_Whole_File_Failure(path, error) : std::string();
  }
  return result;
}

const std::string& Dst_Output_List_Failure() {
  return list_failure;
}

int Dst_Output_Lists_Written() { return lists_written; }

void Dst_Notice_Output_List_Failure(bool at_open) {
  const char* lines[2] = {nullptr, list_failure.c_str()};
  if (at_open)
    lines[0] = "Fehler beim öffnen des Ergebnisfiles!"_cp;
  else
    lines[0] = "Fehler beim Schreiben des Ergebnisfiles!"_cp;
  // The condition groups as (refresh || empty) ? 1 : 2, so the reason is passed on only outside a
  // refresh run and when there is one.
  Dst_Notice(lines, Dst_Get_Refresh_Mode() || list_failure.empty() ? 1 : 2);
}

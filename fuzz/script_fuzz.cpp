// The script file of headless runs on any file: it is refused whole with a
// reason, or every event it yields is one a script line may hold, and the
// events can be taken to the end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_io.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plat_Script_Clear();
  std::string error;
  const int count = Plat_Script_Load_File(Fuzz_File_Of(data, size), &error);
  if (count < 0) {
    // A refused script adds nothing and says why.
    if (Plat_Script_Pending() != 0 || error.empty()) std::abort();
    return 0;
  }
  if (Plat_Script_Pending() != count) std::abort();
  std::string value;
  while (const Plat_Script_Event* event = Plat_Script_Peek()) {
    const std::string kind = event->kind;
    const std::string complaint = Plat_Script_Check_Event(kind, event->value);
    if (!complaint.empty()) {
      std::fprintf(stderr, "an accepted script holds '%s %s': %s\n", kind.c_str(),
                   event->value.c_str(), complaint.c_str());
      std::abort();
    }
    Plat_Script_Take(kind.c_str(), &value);
  }
  return 0;
}

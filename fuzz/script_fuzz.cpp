// The script file of headless runs on any file: it is read whole or refused,
// and the events it yields can be taken to the end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_io.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plat_Script_Clear();
  const int count = Plat_Script_Load_File(Fuzz_File_Of(data, size));
  if (count < 0) {
    if (Plat_Script_Pending() != 0) std::abort();  // a refused script adds nothing
    return 0;
  }
  if (Plat_Script_Pending() != count) std::abort();
  std::string value;
  while (const Plat_Script_Event* event = Plat_Script_Peek()) {
    const std::string kind = event->kind;
    int number;
    Plat_Script_Take_Int(kind.c_str(), &number);
    Plat_Script_Take(kind.c_str(), &value);
  }
  Plat_Script_Clear();
  return 0;
}

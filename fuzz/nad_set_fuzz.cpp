// The parameter-set file reader on any bytes, and for what it accepts the
// round trip: written, read again and written once more, the set file keeps
// its bytes; a changed round trip is a finding like a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_io.h"
#include "nad/param_set.h"
#include "nad/set_file.h"
#include "platform/message_box.h"

namespace {

std::string Write(const Nad_Param_Set& set) {
  return Fuzz_Written([&](FILE* f) { Nad_Write_Set(f, &set); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (Fuzz_Host_Environment(), Plat_Set_Message_Echo(0), true);
  (void)ready;
  std::string keep;
  FILE* stream = Fuzz_Stream_Of(data, size, &keep);
  if (!stream) return 0;
  Nad_Param_Set set;
  Nad_Reset_Set(&set);
  const int read = Nad_Read_Set(stream, &set);
  std::fclose(stream);
  if (read != 1) return 0;

  const std::string first = Write(set);
  std::string again = first;
  Nad_Param_Set second;
  Nad_Reset_Set(&second);
  stream = fmemopen(again.data(), again.size(), "r");
  if (Nad_Read_Set(stream, &second) != 1) {
    std::fprintf(stderr, "a written set file is refused\n--- file\n%s\n", first.c_str());
    std::abort();
  }
  std::fclose(stream);
  Fuzz_Expect_Same(first, Write(second), "parameter-set file");
  return 0;
}

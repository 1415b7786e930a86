// The input file reader on any bytes, and for what it reads whole (values it
// refuses kept) the round trip: written, read again (with the same result)
// and written once more, the file keeps its bytes.
// Every data version the reader takes (2.0 .. 2.53) has a seed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/input_data.h"
#include "frame/input_file.h"
#include "fuzz_io.h"
#include "platform/message_box.h"

namespace {

// Reads into records holding their defaults; 0 on success.
int Read(FILE* stream, Dst_Input_Record* input, Dst_Load_List* loads) {
  Dst_Set_Default_Data(input, loads);
  Dst_Reset_Notice_Switches();
  const int result = Dst_Read_Input_File(stream, input, loads);
  std::fclose(stream);
  return result;
}

std::string Write(const Dst_Input_Record& input, const Dst_Load_List& loads) {
  return Fuzz_Written([&](FILE* f) {
    if (Dst_Write_Input_File(f, &input, &loads) != 0) {
      std::fprintf(stderr, "the writer failed on a file the reader accepted\n");
      std::abort();
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (Fuzz_Host_Environment(), Plat_Set_Message_Echo(0), true);
  (void)ready;
  static Dst_Input_Record input{};
  static Dst_Load_List loads{};
  std::string keep;
  FILE* stream = Fuzz_Stream_Of(data, size, &keep);
  const int read = stream ? Read(stream, &input, &loads) : 1;
  // A file read whole keeps its values, those the calculation refuses too.
  if (read != 0 && read != DST_INPUT_VALUE_REFUSED) return 0;

  const std::string named = Dst_Get_Input_File_Error();
  const std::string first = Write(input, loads);
  std::string again = first;
  const int reread = Read(fmemopen(again.data(), again.size(), "r"), &input, &loads);
  if (reread != read) {
    std::fprintf(stderr,
                 "a written file is refused or taken otherwise: the file reads as %d (%s), "
                 "the written one as %d (%s)\n--- file\n%s\n",
                 read, named.c_str(), reread, Dst_Get_Input_File_Error(), first.c_str());
    std::abort();
  }
  Fuzz_Expect_Same(first, Write(input, loads), "input file");
  return 0;
}

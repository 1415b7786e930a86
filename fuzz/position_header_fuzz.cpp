// The position header reader on any file: number and name stay within their
// sizes and end with their terminator.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/position_header.h"
#include "fuzz_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Read_Position_Header_File(Fuzz_File_Of(data, size));
  if (std::strlen(Dst_Get_Position_Number()) >= DST_POSITION_NUMBER_SIZE ||
      std::strlen(Dst_Get_Position_Name()) >= DST_POSITION_NAME_SIZE)
    std::abort();
  return 0;
}

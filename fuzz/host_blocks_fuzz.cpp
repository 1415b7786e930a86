// The readers of the host's exchange blocks on any bytes: the header object,
// a sequence of export objects (each written, read back and written again
// must keep its bytes), identity lists and a text block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_io.h"
#include "hostx/export_blocks.h"
#include "hostx/text_block.h"

namespace {

// More objects than this in one input add nothing a smaller input cannot show.
constexpr int kMaxRecords = 200;

std::string Write(const Jov_Export_Object* object) {
  return Fuzz_Written([&](FILE* f) { Jov_Write_Export_Object(f, object); });
}

void Round_Trip(const Jov_Export_Object* object) {
  const std::string first = Write(object);
  std::string again = first;
  FILE* f = fmemopen(again.data(), again.size(), "r");
  Jov_Export_Object* back = f ? Jov_Read_Export_Object(f) : nullptr;
  if (f) std::fclose(f);
  if (!back) {
    std::fprintf(stderr, "a written export object is refused\n--- object\n%s\n", first.c_str());
    std::abort();
  }
  Fuzz_Expect_Same(first, Write(back), "export object");
  Jov_Free_Export_Object(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string keep;
  FILE* f = Fuzz_Stream_Of(data, size, &keep);
  if (!f) return 0;

  if (Jov_Export_Object* header = Jov_Read_Export_Header(f)) Jov_Free_Export_Object(header);

  std::rewind(f);
  for (int n = 0; n < kMaxRecords; ++n) {
    Jov_Export_Object* object = Jov_Read_Export_Object(f);
    if (!object) break;
    Round_Trip(object);
    Jov_Free_Export_Object(object);
  }

  std::rewind(f);
  Jov_Id_List* record = Jov_Create_Id_List();
  for (int n = 0; n < kMaxRecords && Jov_Read_Id_List(f, nullptr, record); ++n) {
    double values[16];
    Jov_Get_Component_Values(record, nullptr, 16, values);
    Jov_Get_Kmod(record);
    Jov_Get_First_Int(record);
    Jov_Free_Id_List(record);
    Jov_Init_Id_List(record);
  }
  Jov_Destroy_Id_List(record);

  std::rewind(f);
  if (char* text = Txb_Read_Text_Block(f)) Txb_Free(text);
  std::fclose(f);
  return 0;
}

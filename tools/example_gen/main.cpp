// Writes the example inputs and their README into a folder, through the
// program's own input-file writer:
//
//     example_gen examples
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/messages.h"
#include "example_inputs.h"
#include "frame/input_file.h"
#include "platform/message_box.h"

namespace {

// Without a user parameter folder the parameter sets complain at every
// load; the examples do not depend on it, so a scratch one serves.
std::string Scratch_Parameter_Folder() {
  if (std::getenv("DRAM")) return std::string();
  std::string folder = (std::filesystem::temp_directory_path() / "example_gen_XXXXXX").string();
  if (!::mkdtemp(folder.data())) return std::string();
  std::error_code ec;
  std::filesystem::create_directories(folder + "/NADS", ec);
  ::setenv("DRAM", folder.c_str(), 1);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const std::string scratch = Scratch_Parameter_Folder();
  Msg_Switch_Off();
  Plat_Set_Message_Echo(0);
  int failed = 0;
  for (const Example_Input& example : Example_Inputs()) {
    Dst_Input_Record input{};
    Dst_Load_List loads{};
    Example_Build(example, &input, &loads);
    const std::string path = folder + example.file;
    if (Dst_Save_Input_File(path.c_str(), &input, &loads) != 0) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      failed = 1;
    }
  }
  const std::string readme = folder + "README.md";
  FILE* f = std::fopen(readme.c_str(), "wb");
  const std::string text = Example_Readme();
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) failed = 1;
  if (f && std::fclose(f) != 0) failed = 1;
  if (!scratch.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  if (failed) std::fprintf(stderr, "%s: writing into %s failed\n", argv[0], argv[1]);
  return failed;
}

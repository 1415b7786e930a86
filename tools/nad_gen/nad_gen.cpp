// Writes the files of the built-in parameter sets (Standard.NAD,
// Deutschland.NAD, WUSL-Tabs.def, WUSL-Tabs.val) into a directory, from the
// program's own writers. The repository's host tree is made with it:
//
//     nad_gen hostenv/DATA/NAD
#include <cstdio>

#include "nad/builtin_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  if (!Nad_Write_Builtin_Files(argv[1])) {
    std::fprintf(stderr, "%s: cannot write the files into %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}

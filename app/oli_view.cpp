// oli_view: prints output lists as readable text (UTF-8) on standard output.
//
//   oli_view [-l] FILE...
//
// -l also prints the layout records. Every drawing is also written as an SVG
// picture beside its list (LIST_zeichnung_001.svg, ...), named in the text.
// Exit code 0 when every file was read and well formed, 1 when a file could
// not be read, 2 when one had errors (they are listed on standard error; what
// could be read is printed all the same).
#include <cstdio>
#include <cstring>

#include "oli/svg_render.h"
#include "platform/oli_reader.h"

int main(int argc, char** argv) {
  Oli_View_Options options;
  int first = 1;
  if (first < argc && std::strcmp(argv[first], "-l") == 0) {
    options.show_layout = true;
    ++first;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [-l] FILE...\n", argv[0]);
    return 1;
  }
  int result = 0;
  for (int k = first; k < argc; ++k) {
    if (argc - first > 1) std::printf("==> %s <==\n", argv[k]);
    Oli_Svg_Output svg;
    svg.base = Oli_Svg_Base_Of(argv[k]);
    options.graphic_renderer = Oli_Svg_Graphic_Renderer;
    options.renderer_data = &svg;
    int r = Oli_View_Print_File(argv[k], stdout, &options);
    if (r > result) result = r;
  }
  return result;
}

// The output-list reader on any bytes: parse, render as text, and draw every
// drawing block as SVG.
#include <cstdint>
#include <string>
#include <string_view>

#include "oli/svg_render.h"
#include "platform/oli_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Oli_View_Document document;
  Oli_View_Read(std::string_view(reinterpret_cast<const char*>(data), size), &document);
  std::string text = Oli_View_Render_Text(document, nullptr);
  for (const Oli_View_Block& block : document.blocks)
    if (block.kind == Oli_View_Kind::Graphic) text += Oli_Svg_Render_Block(block);
  return 0;
}

// SVG pictures of the drawing blocks of an output list.
//
// A drawing block ("#SHOWGRAFIC") holds a frame in output units (cm on paper:
// x1 x2 y1 y2, the first of each pair at the left or bottom edge) and one
// record per line. The renderer replays the records onto an SVG canvas of the
// frame's size (plus a margin): lines, polygons and rectangles in their pen
// width, dash pattern, colour and fill pattern; texts in their size, angle and
// alignment, with bold, underlined, raised and lowered parts; the settings
// saved and restored by records 30/31 and 52/53. Pictures from the host's
// picture folder are drawn from their files (platform/oli_pictures.h).
//
// Fill patterns are our own rendering of the codes 0..64: 0 is the blank
// ground (white), 55 and 64 are solid, 1..10 tints of the drawing colour,
// the other codes hatchings whose direction, spacing and crossing follow from
// the code, so that different codes look different.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/oli_reader.h"

// The SVG document of one drawing: its records (lines as they stand in the
// list, without the closing "-1") and its frame; without a frame the canvas
// covers what is drawn.
std::string Oli_Svg_Render(const std::vector<std::string>& records, bool has_frame,
                           const double frame[4]);
std::string Oli_Svg_Render_Block(const Oli_View_Block& block);
// The length (cm on paper) that a text takes in a drawing under the paragraph
// style (record 7), so that a drawing can make room for its labels.
double Oli_Svg_Text_Length(std::string_view text, int style);
// Writes the SVG of a block to path whole (Plat_Open_Whole_File, through the
// fresh names of fresh_for where given); 0 on success, 1 when the file
// cannot be written.
int Oli_Svg_Write_File(const Oli_View_Block& block, const char* path,
                       const char* fresh_for = nullptr);

// File name of drawing number n of a list: "<base>_zeichnung_<nnn>.svg".
std::string Oli_Svg_File_Name(const std::string& base, int number);
// The base of a list's drawings: its path without the extension.
std::string Oli_Svg_Base_Of(const std::string& list_path);
// The name whose fresh names every drawing of a list is written through:
// "<base>_zeichnung.svg" (no file of that name is written). What a view
// killed while it placed a drawing left stands under one of its four
// fresh names, whatever the drawing's number and whatever the list holds:
// Plat_Remove_Dead_Temporaries of this name removes it without reading the
// list.
std::string Oli_Svg_Drawings_Name(const std::string& base);

// Renderer for the reader of the output list (Oli_View_Graphic_Renderer):
// data points to an Oli_Svg_Output. Each drawing goes into its own SVG file
// (through the fresh names of Oli_Svg_Drawings_Name) and the text rendering
// names it; x-y plots keep the reader's placeholder. For each drawing number
// it meets, a formula set as a picture among them, it removes what a view
// of an earlier version, which wrote a drawing through the fresh names of
// its numbered file, left there once its writer is gone.
struct Oli_Svg_Output {
  std::string base;                 // path prefix of the files
  std::vector<std::string> written;  // the files written, in order
};
std::string Oli_Svg_Graphic_Renderer(const Oli_View_Block& block, int number, void* data);
// Makes the SVG renderer the reader's process default for the drawings of the
// list at list_path (the quick view of the program's own list); null puts the
// reader's placeholder back.
void Oli_Svg_Install_For_List(const char* list_path);

// Pictures of the host's picture folder that drawing records of the output
// list place (" 27 x y %FONT%\name": the picture's top left corner at x, y in
// output units).
//
// %FONT% is the folder FONT of the host's program folder ($EXEC/FONT). A
// picture file is a small drawing of our own, UTF-8 text, one item a line:
//
//   # ...                      a comment
//   OCM <width> <height>       first item: the picture's size in cm
//   TEXT <text>                optional: what the text rendering shows in
//                              the picture's place (UTF-8)
//   <record>                   drawing records as a drawing block of the list
//                              holds them, in cm from the picture's bottom
//                              left corner; texts between « » in the list's
//                              formatting codes, written as their code-page-850
//                              characters (╬\ lowers, ╬/ raises, ╬r resets)
//
// The records are handed on in code page 850, as the list's own records. A
// picture that cannot be found or read, or whose name leads out of the
// picture folder, is named once on standard error and left out; it is never
// replaced by a stand-in on paper.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Oli_Picture {
  std::string name;  // as the record names it, without %FONT% and separators before it
  double width = 0.0, height = 0.0;  // cm
  bool has_text = false;
  std::string text;                  // UTF-8
  std::vector<std::string> records;  // code page 850
};

// The picture file a record's name stands for ("%FONT%\formel_w1.ocm" ->
// "$EXEC/FONT/formel_w1.ocm"); empty when EXEC is not set or the name is
// no bare file name of that folder (a subfolder, "..", a link leading out).
std::string Oli_Picture_Path(std::string_view name);

// The name of the picture a record line places, without %FONT% and the
// separator after it; empty when the line names none.
std::string Oli_Picture_Name_Of(std::string_view record);

// Reads the picture a record line places. False when it is missing or not a
// picture file: then it has been named on standard error (once per picture
// and process).
bool Oli_Picture_Load(std::string_view record, Oli_Picture* picture);

// Parses the bytes of a picture file; false when they are no picture.
bool Oli_Picture_Parse(std::string_view bytes, Oli_Picture* picture);

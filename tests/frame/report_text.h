// The output list a process test's run wrote, as text.
#pragma once

#include <string>

#include "platform/oli_reader.h"

// The output list at path as its text rendering, without the marks of bold
// and underlined text; empty when the list cannot be read.
inline std::string Program_Report_Text(const std::string& path) {
  Oli_View_Document doc;
  std::string text;
  if (!Oli_View_Read_File(path.c_str(), &doc)) return text;
  for (char ch : Oli_View_Render_Text(doc, nullptr))
    if (ch != '*' && ch != '_') text += ch;
  return text;
}

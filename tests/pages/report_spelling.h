// The spelling list of the report's texts: words a checker marks, and the
// German setting of numbers, units and signs. Read over the fixed texts of
// the writers' sources and over the text of printed reports.
#pragma once

#include <regex>
#include <string>
#include <vector>

// The faults found in text (UTF-8), one a line; empty when none.
inline std::string Report_Spelling_Faults(const std::string& text) {
  struct Rule {
    const char* pattern;
    const char* why;
  };
  static const Rule kRules[] = {
      {"Querkraftragf", "Querkrafttragfähigkeit"},
      {"[Tt]ragfäig", "Tragfähigkeit"},
      {"Querktraft", "Querkraft"},
      {"beweherung", "Bewehrung"},
      {"Platteneben\\b", "Plattenebene"},
      {"Vergrößeren", "Vergrößern"},
      {"[Dd]urchstantz", "Durchstanzen"},
      {"nichtrotationsym", "nichtrotationssym. (rotationssymmetrisch)"},
      {"gewährleisten ist", "a comma closes the infinitive clause: \"zu gewährleisten, ist\""},
      // A number and its unit take a blank; none stands before "!".
      {"(\\d|%[-+ #0-9.]*[dfgi])(mm|cm|m²|m³|kN|MN|kNm)(?![A-Za-z])",
       "a blank between number and unit"},
      {"\\S !", "no blank before \"!\""},
      // A relation between two values takes a blank on either side.
      {"[A-Za-z0-9](<|>|≤|≥)[A-Za-z0-9]", "a blank on either side of a relation sign"},
      // A month and its year are kept on one line (a blank no line breaks at).
      {"(Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember) "
       "(19|20)\\d\\d",
       "a month and its year joined by a no-break blank"},
  };
  std::string faults;
  for (const Rule& r : kRules) {
    const std::regex re(r.pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
      const std::size_t from = static_cast<std::size_t>(std::max<long>(0, it->position() - 30));
      std::string around = text.substr(from, static_cast<std::size_t>(it->position()) - from + 40);
      for (char& c : around)
        if (c == '\n') c = ' ';
      faults += std::string(r.why) + ": ..." + around + "...\n";
    }
  }
  return faults;
}

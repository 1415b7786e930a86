// The report's fixed texts as their writers hold them: every string literal
// of the libraries that write the punching report and its annex parameters (adjacent literals joined, as the
// compiler joins them), read against the spelling list (report_spelling.h).
// The printed reports of the examples are read against it too
// (examples_pdf_test.cpp); this reaches the roads no example takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "report_spelling.h"

namespace {

// The string literals of a C++ source, comments left out; literals with
// nothing but blanks and line ends between them joined into one.
std::vector<std::string> Literals_Of(const std::string& source) {
  std::vector<std::string> out;
  bool joined = false;  // the last literal may go on with the next one
  std::size_t k = 0;
  while (k < source.size()) {
    const char c = source[k];
    if (c == '/' && k + 1 < source.size() && source[k + 1] == '/') {
      k = source.find('\n', k);
      if (k == std::string::npos) break;
      continue;
    }
    if (c == '/' && k + 1 < source.size() && source[k + 1] == '*') {
      k = source.find("*/", k + 2);
      if (k == std::string::npos) break;
      k += 2;
      continue;
    }
    if (c == '\'') {  // a character literal ('"' among them)
      ++k;
      while (k < source.size() && source[k] != '\'') k += source[k] == '\\' ? 2 : 1;
      ++k;
      joined = false;
      continue;
    }
    if (c == '"') {
      std::string text;
      ++k;
      while (k < source.size() && source[k] != '"') {
        if (source[k] == '\\' && k + 1 < source.size()) {
          // \u00A0 is the blank no line breaks at; other escapes as they read.
          if (source.compare(k, 6, "\\u00A0") == 0) {
            text += "\u00A0";
            k += 6;
            continue;
          }
          text += source[k + 1] == 'n' ? ' ' : source[k + 1];
          k += 2;
          continue;
        }
        text += source[k++];
      }
      ++k;
      // A literal's suffix (_cp, _oli) belongs to it.
      while (k < source.size() && (std::isalnum(static_cast<unsigned char>(source[k])) || source[k] == '_'))
        ++k;
      if (joined && !out.empty())
        out.back() += text;
      else
        out.push_back(text);
      joined = true;
      continue;
    }
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') joined = false;
    ++k;
  }
  return out;
}

TEST(ReportSpelling, ListFindsWhatACheckerMarks) {
  // Each fault of the list found, and its correct form passed.
  const struct {
    const char* wrong;
    const char* right;
  } cases[] = {
      {"Querkraftragfähigkeit", "Querkrafttragfähigkeit"},
      {"wird empfohlen die Querkrafttragfäigkeit", "wird empfohlen die Querkrafttragfähigkeit"},
      {"Lastzuweisung Querktraftbereiche", "Lastzuweisung Querkraftbereiche"},
      {"Winkel zwischen Durchstanzbeweherung und Platteneben α = 45.0°",
       "Winkel zwischen Durchstanzbewehrung und Plattenebene α = 45.0°"},
      {"Hinweis: Vergrößeren Sie den Bewehrungsbereich",
       "Hinweis: Vergrößern Sie den Bewehrungsbereich"},
      {"= 0.0050 zu gewährleisten ist die", "= 0.0050 zu gewährleisten, ist die"},
      {"(hier ±4.2cm) bezüglich", "(hier ±4.2 cm) bezüglich"},
      {"(hier ±%.1fcm) bezüglich", "(hier ±%.1f cm) bezüglich"},
      {"nur 18 cm < 20 cm !", "nur 18 cm < 20 cm!"},
      {"Bemessung und Konstruktion, August 2008", "Bemessung und Konstruktion, August\u00A02008"},
      {"Teil\u00A01-1, Januar 2011", "Teil\u00A01-1, Januar\u00A02011"},
      {"Beiwert zur Berücks. nichtrotationsym. Querkraftverteilung",
       "Beiwert zur Berücks. nichtrotationssym. Querkraftverteilung"},
      {"* Lochfläche mit l1>l2 entsprechend [1] Bild 40",
       "* Lochfläche mit l1 > l2 entsprechend [1] Bild 40"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Report_Spelling_Faults(c.wrong), "") << c.wrong;
    EXPECT_EQ(Report_Spelling_Faults(c.right), "") << c.right;
  }
}

TEST(ReportSpelling, FixedTextsOfTheReportWriters) {
  const std::filesystem::path root = TORVA_SOURCE_ROOT;
  std::string faults;
  int files = 0;
  for (const char* lib : {"punching", "nad"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / "src" / lib)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream source;
      source << in.rdbuf();
      for (const std::string& text : Literals_Of(source.str())) {
        const std::string found = Report_Spelling_Faults(text);
        if (!found.empty())
          faults += std::string(lib) + "/" + entry.path().filename().string() + ": " + found;
      }
    }
  }
  EXPECT_GT(files, 40);
  EXPECT_EQ(faults, "");
}

}  // namespace

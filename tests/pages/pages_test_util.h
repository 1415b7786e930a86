// Shared pieces of the page tests: the Qt application the layout needs, a
// refresh run of the program on an example, and poppler's tools on a PDF.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program_runner.h"
#include "pages/oli_pages.h"
#include "platform/test_temp_dir.h"
#include "saved_env.h"

// One application for the whole test program, on the offscreen platform.
inline void Pages_Test_App() {
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "test_pages";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// The environment of a refresh run against the shipped host tree.
inline std::vector<std::pair<std::string, std::string>> Pages_Host_Env(const Test_Temp_Dir& dir) {
  const std::string root = TORVA_SOURCE_ROOT;
  std::filesystem::create_directories(dir / "TEMP");
  return {{"DATA", root + "/hostenv/DATA"},
          {"EXEC", root + "/hostenv/EXEC"},
          {"DRAM", root + "/hostenv/DRAM"},
          {"TEMP", dir / "TEMP"},
          {"TORVA_PRIVAT_DATAPATH", root + "/hostenv/EXEC/9K-TORVA"}};
}

// Copies examples/<name>_01.INP into dir with the position header
// "1:Innenstütze Achse B/2" and runs a refresh; the list's path, or empty.
// A refresh run of the component `name` (process number 1) whose input and
// position header stand in dir; the list's path, or empty.
inline std::string Pages_Refresh_Component(const Test_Temp_Dir& dir, const std::string& name) {
  Program_Run run;
  run.args = {name, "0", "1", "0", "-refresh"};
  run.folder = dir.path();
  run.set_env = Pages_Host_Env(dir);
  run.unset_env = {"TORVA_SCRIPT"};
  std::filesystem::create_directories(dir / "capture");
  const Program_Result r = Run_Program(run, dir / "capture");
  if (r.exit_code != 1) return std::string();
  return dir / (name + "_01.OLI");
}

inline std::string Pages_Refresh_Example(const Test_Temp_Dir& dir, const std::string& name) {
  const std::string root = TORVA_SOURCE_ROOT;
  std::filesystem::copy_file(root + "/examples/" + name + "_01.INP", dir / (name + "_01.INP"),
                             std::filesystem::copy_options::overwrite_existing);
  dir.Write(name.substr(0, 4) + "_01.TXT", "1:Innenst\x81tze Achse B/2\n");
  return Pages_Refresh_Component(dir, name);
}

// Output of a command line (the test's own arguments only, no user input).
inline std::string Pages_Command(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int s = ::pclose(pipe);
  if (status) *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return out;
}

// The text layer of pages first..last (1-based, 0: all) in physical layout.
inline std::string Pages_Pdf_Text(const std::string& pdf, int first = 0, int last = 0) {
  std::string range;
  if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
  return Pages_Command("pdftotext -layout" + range + " '" + pdf + "' - 2>/dev/null");
}

// Runs of blanks as one blank, so that texts compare whatever the spacing.
inline std::string Pages_Squeeze(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    } else {
      if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
      out += c;
    }
  }
  return out;
}

// The first of `needles` not found in order in text ("" when all are).
inline std::string Pages_Missing_In_Order(const std::string& text,
                                          const std::vector<std::string>& needles) {
  std::size_t at = 0;
  for (const std::string& n : needles) {
    const std::size_t found = text.find(n, at);
    if (found == std::string::npos) return n;
    at = found + n.size();
  }
  return std::string();
}

// pdfinfo's value of one field ("Pages", "Page size").
inline std::string Pages_Pdf_Info(const std::string& pdf, const std::string& field) {
  const std::string info = Pages_Command("pdfinfo '" + pdf + "' 2>/dev/null");
  const std::size_t at = info.find(field + ":");
  if (at == std::string::npos) return std::string();
  std::size_t start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// Words of the text layer that cover one another (a fifth of the smaller
// word's box or more), page by page, from pdftotext's word boxes.
inline std::string Pages_Overlapping_Words(const std::string& pdf) {
  const std::string html = Pages_Command("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  static const std::regex kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::string found;
  int page = 0;
  std::size_t at = 0;
  while ((at = html.find("<page ", at)) != std::string::npos) {
    ++page;
    const std::size_t end = html.find("</page>", at);
    const std::string body = html.substr(at, end - at);
    at = end;
    struct Box {
      double x0, y0, x1, y1;
      std::string text;
    };
    std::vector<Box> words;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), kWord);
         it != std::sregex_iterator(); ++it)
      words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                       std::stod((*it)[4]), (*it)[5]});
    for (std::size_t i = 0; i < words.size(); ++i)
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        const Box& a = words[i];
        const Box& b = words[j];
        const double ox = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
        const double oy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        const double smaller = std::min((a.x1 - a.x0) * (a.y1 - a.y0), (b.x1 - b.x0) * (b.y1 - b.y0));
        if (ox > 0 && oy > 0 && ox * oy > 0.2 * smaller)
          found += "page " + std::to_string(page) + ": \"" + a.text + "\" and \"" + b.text + "\"\n";
      }
  }
  return found;
}

// An input made from an example for a road no example takes: its norm, its
// haunch, its position (a haunch ends inside the slab: the edge distances
// of the file reach beyond it), its openings, its number of load cases or
// other records as the case sets them.
struct Pages_Input {
  const char* name;
  const char* example;             // examples/<example>_01.INP
  bool din = false;                // DIN 1045-1 instead of DIN EN 1992-1-1
  const char* haunch = nullptr;    // the values of "# Verstaerkung", or null
  const char* openings = nullptr;  // the lines of "# Lochflaechen", or null
  int cases = 0;  // load cases as bench/footing_cases.sh writes them (the footing), 0: none
  const char* position = nullptr;  // the values of "# Stellung", or null
  // Records that replace the example's own: each "# <name>\n" and the
  // values up to the next record ("# Stuetze\n 0  4 ...\n# Platte\n...").
  const char* records = nullptr;
  // Load cases added after the example's own: copies of its first, V_Ed
  // lowered by 2 % each.
  int more_cases = 0;
  // The values of the first load case after its name (V_Ed, M_Ed,x, M_Ed,y,
  // σ_x, σ_y, soil pressure, situation), or null: the example's.
  const char* first_case = nullptr;
};

// The input with the first load case's values after its name set to `first`
// (null: as they are) and `more` load cases added after the input's own
// (copies of the first, V_Ed lowered by 2 % each); false where it has no
// load-case record.
inline bool Pages_Set_Load_Cases(std::string& input, const char* first_case, int more) {
  const std::string head = "# Belastung\n";
  const std::size_t at = input.find(head);
  if (at == std::string::npos) return false;
  // The count's line, then one line per case.
  std::vector<std::size_t> ends = {input.find('\n', at + head.size())};
  const int count = std::atoi(input.c_str() + at + head.size());
  for (int k = 0; k < count && ends.back() != std::string::npos; ++k)
    ends.push_back(input.find('\n', ends.back() + 1));
  if (count < 1 || ends.back() == std::string::npos) return false;
  // The number and name stay the example's; the values are given or its own.
  std::istringstream own(input.substr(ends[0] + 1, ends[1] - ends[0] - 1));
  std::string id, name, values;
  if (!(own >> id >> name)) return false;
  std::getline(own, values);
  std::istringstream given(first_case ? first_case : values);
  double v_ed = 0.0;
  std::string rest;
  if (!(given >> v_ed)) return false;
  std::getline(given, rest);
  char line[128];
  std::snprintf(line, sizeof line, " %d \n %s  %s  %e", count + more, id.c_str(), name.c_str(),
                v_ed);
  std::string block = line + rest + "\n";
  for (std::size_t k = 2; k < ends.size(); ++k)
    block += input.substr(ends[k - 1] + 1, ends[k] - ends[k - 1]);
  for (int k = 1; k <= more; ++k) {
    std::snprintf(line, sizeof line, " %d  %s  %e", count + k, name.c_str(),
                  v_ed * (1.0 - 0.02 * k));
    block += line + rest + "\n";
  }
  input.replace(at + head.size(), ends.back() + 1 - at - head.size(), block);
  return true;
}

// A refresh run of the input (component "case", process number 1); the
// list's path, or empty.
inline std::string Pages_Refresh_Input(const Test_Temp_Dir& dir, const Pages_Input& c) {
  const std::string root = TORVA_SOURCE_ROOT;
  std::string path = root + "/examples/" + c.example + "_01.INP";
  if (c.cases > 0) {
    int status = -1;
    path = dir / "cases.INP";
    Pages_Command("bash '" + root + "/bench/footing_cases.sh' " + std::to_string(c.cases) + " '" +
                      path + "'",
                  &status);
    if (status != 0) return std::string();
  }
  std::ifstream in(path, std::ios::binary);
  std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto replace_block = [&](const std::string& head, const std::string& body) {
    const std::size_t from = input.find(head);
    if (from == std::string::npos) return false;
    const std::size_t to = input.find("\n#", from + head.size());
    input.replace(from, to == std::string::npos ? std::string::npos : to - from, head + body);
    return true;
  };
  const std::string norm = "# Norm\n 2 ";
  if (input.find(norm) == std::string::npos) return std::string();
  if (c.din) input.replace(input.find(norm), norm.size(), "# Norm\n 1 ");
  if (c.haunch && !replace_block("# Verstaerkung\n", std::string(" ") + c.haunch + " ")) return {};
  if (c.position && !replace_block("# Stellung\n", std::string(" ") + c.position + " ")) return {};
  if (c.openings && !replace_block("# Lochflaechen\n", std::string(c.openings) + "\n")) return {};
  for (std::string_view rest = c.records ? c.records : ""; !rest.empty();) {
    // One record: its "# name" line and the values up to the next record.
    const std::size_t name_end = rest.find('\n');
    const std::size_t next = rest.find("\n#", name_end);
    const std::string head(rest.substr(0, name_end + 1));
    const std::string body(
        rest.substr(name_end + 1, next == std::string_view::npos ? next : next - name_end));
    if (name_end == std::string_view::npos || !replace_block(head, body)) return {};
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  if ((c.more_cases > 0 || c.first_case) &&
      !Pages_Set_Load_Cases(input, c.first_case, c.more_cases))
    return {};
  dir.Write("case_01.INP", input);
  dir.Write("case_01.TXT", "1:Innenst\x81tze Achse B/2\n");
  return Pages_Refresh_Component(dir, "case");
}

// A test over such inputs whose layout finds the report's pictures in the
// host tree, as the viewer does in a user's run.
class Pages_Input_Test : public ::testing::TestWithParam<Pages_Input> {
 protected:
  void SetUp() override {
    setenv("EXEC", (std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC").c_str(), 1);
  }
  void TearDown() override { saved_.Restore(); }

  // The refresh run of the test's input laid out in pages (its list at
  // list_); null, with a failure, when the run wrote no list.
  std::unique_ptr<Oli_Pages> Layout_Input() {
    list_ = Pages_Refresh_Input(dir_, GetParam());
    if (list_.empty()) {
      ADD_FAILURE() << GetParam().name << ": the refresh run wrote no list";
      return nullptr;
    }
    Pages_Test_App();
    return Oli_Pages_Layout(list_);
  }
  Test_Temp_Dir dir_;
  std::string list_;

 private:
  Saved_Env saved_{"EXEC"};
};

// "<name>_EC2" or "<name>_DIN1045".
inline std::string Pages_Input_Name(const ::testing::TestParamInfo<Pages_Input>& info) {
  return std::string(info.param.name) + (info.param.din ? "_DIN1045" : "_EC2");
}

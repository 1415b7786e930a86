// The DIN 1045-1 reports of the examples and of walls on compact footings
// read as a checking engineer reads them: every symbol of the list below
// that a report prints (head and body) has a line of the symbol legend, and
// the required ratio rho_l,erf of a compact footing recomputes from the
// values printed before it, its factor k included.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pages_test_util.h"
#include "platform/oli_reader.h"

namespace {

// A wall corner and a wall end 1.00 x 0.30 m on a footing 3.10 x 2.40 m,
// d = 0.52 m: the footing is compact (a_R = 1.05 m < 3 d_m), its
// perimeters are reduced and the resistance raised by k = u_crit/u_crit,red.
constexpr const char* kWallCornerFooting =
    "# Stuetze\n 3  4  -5.0e-1 -1.5e-1  5.0e-1 -1.5e-1  5.0e-1 1.5e-1  -5.0e-1 1.5e-1"
    "  0.0 0.0  1.0 3.0e-1 3.0e-1\n"
    "# Stellung\n 3  1.05  1.05\n"
    "# Platte\n 2  4\n -1.55 -1.2  1.55 -1.2  1.55 1.2  -1.55 1.2\n"
    " 3.1 2.4  6.0e-1  5.2e-1  5.2e-1  5.2e-1\n";
constexpr const char* kWallEndFooting =
    "# Stuetze\n 2  4  -5.0e-1 -1.5e-1  5.0e-1 -1.5e-1  5.0e-1 1.5e-1  -5.0e-1 1.5e-1"
    "  0.0 0.0  1.0 3.0e-1 3.0e-1\n"
    "# Stellung\n 2  1.05  1.05\n"
    "# Platte\n 2  4\n -1.55 -1.2  1.55 -1.2  1.55 1.2  -1.55 1.2\n"
    " 3.1 2.4  6.0e-1  5.2e-1  5.2e-1  5.2e-1\n";
// The example footing at 3000 kN, a column 0.40 x 0.40 m: compact, and its
// longitudinal reinforcement raised to reach v_Ed,crit.
constexpr const char* kColumnFooting3000 = "3.0e3 0 0 0 0 0 0";

// The symbols a DIN report may print, as the reader's text renders them
// (indices flat): each one printed needs its legend line.
const char* const kSymbols[] = {
    "VEd",      "VEd,cal",   "VEd,crit",  "vEd,crit", "VEd,Q",     "VEd,dyn",   "MEd,x",
    "MEd,y",    "as,x",      "as,y",      "as,u,x",   "as,u,y",    "γc",        "γs",
    "Lx",       "Ly",        "ρl",        "ρl,cal",   "ρl,erf",    "κ",         "κcal",
    "fck",      "fcd",       "fyd",       "fyk",      "fctm",      "mEd,min",   "asu,min",
    "aso,min",  "Acrit",     "Acrit,red", "AFund",    "κred",      "σm",        "ucrit",
    "ucrit,red", "acrit,red", "aR",       "k",        "vRd,ct",    "vRd,max",   "vRd,ct,a",
    "vEd,a",    "βred",      "κa",        "ua",       "ds",        "ds,max",    "sw",
    "lw",       "dm",        "bcrit,x",   "bcrit,y",  "bx,crit",   "by,crit",   "As,x,crit",
    "As,y,crit", "dAs,x,crit", "dAs,y,crit", "dAs,crit,x", "dAs,crit,y", "σcd,x", "σcd,y",
    "σB,Ed",    "Asw",       "ρw,min",    "uQ",       "uges",      "nw"};

// The symbols one legend entry names: "a,b" and "a/b" name each, "x/y" in an
// index names both indices, "erf ", "vorh " and "min " go with the symbol.
void Add_Named(std::string symbol, std::set<std::string>& named) {
  for (const char* prefix : {"erf ", "vorh ", "min "})
    if (symbol.rfind(prefix, 0) == 0) symbol.erase(0, std::strlen(prefix));
  static const std::regex kBoth(R"((.*),([xy])/([xy])(,.*)?)");
  std::smatch m;
  if (std::regex_match(symbol, m, kBoth)) {
    named.insert(m[1].str() + "," + m[2].str() + m[4].str());
    named.insert(m[1].str() + "," + m[3].str() + m[4].str());
  }
  std::istringstream pieces(symbol);
  for (std::string piece; std::getline(pieces, piece, '/');) {
    std::vector<std::string> parts;
    std::istringstream items(piece);
    for (std::string item; std::getline(items, item, ',');)
      parts.push_back(item.substr(item.find_first_not_of(' ')));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      std::string run;
      for (std::size_t j = i; j < parts.size(); ++j) {
        run += (j > i ? "," : "") + parts[j];
        named.insert(run);
      }
    }
  }
}

struct Report {
  std::vector<std::string> body;  // head and body, up to the legend
  std::set<std::string> named;    // the symbols the legend names
  std::string text;
};

// The report as the reader renders it, cut into its body and its legend
// (the lines of "symbol - text" entries before the literature).
Report Read_Report(const std::string& list) {
  Oli_View_Document doc;
  Oli_View_Read_File(list.c_str(), &doc);
  Report r;
  r.text = Oli_View_Render_Text(doc, nullptr);
  std::vector<std::string> lines;
  std::istringstream in(r.text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::size_t end = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("Literatur und Normen", 0) == 0) end = i;
  std::size_t start = end;
  while (start > 0 && (lines[start - 1].find(" - ") != std::string::npos ||
                       lines[start - 1].find_first_not_of(' ') == std::string::npos))
    --start;
  r.body.assign(lines.begin(), lines.begin() + static_cast<long>(start));
  static const std::regex kEntry(R"((?:^|\s{3,})(\S(?:[^ ]| (?!- ))*?) - )");
  for (std::size_t i = start; i < end; ++i)
    for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), kEntry), stop; it != stop; ++it)
      Add_Named((*it)[1].str(), r.named);
  return r;
}

// Whether the line prints the symbol (not as a part of a longer one).
bool Prints(const std::string& line, const std::string& symbol) {
  for (std::size_t at = line.find(symbol); at != std::string::npos;
       at = line.find(symbol, at + 1)) {
    const std::size_t after = at + symbol.size();
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const bool starts = at == 0 || !(word(line[at - 1]) || line[at - 1] == ',' ||
                                     (line[at - 1] & 0x80) != 0);
    const bool ends = after >= line.size() ||
                      !(word(line[after]) ||
                        (line[after] == ',' && after + 1 < line.size() && word(line[after + 1])));
    if (starts && ends) return true;
  }
  return false;
}

class Din_Legend : public Pages_Input_Test {};

TEST_P(Din_Legend, EveryPrintedSymbolHasItsLegendLine) {
  const Pages_Input& c = GetParam();
  list_ = Pages_Refresh_Input(dir_, c);
  ASSERT_FALSE(list_.empty()) << c.name << ": the refresh run wrote no list";
  const Report r = Read_Report(list_);
  ASSERT_FALSE(r.named.empty()) << c.name << ": no legend\n" << r.text;
  std::string missing;
  for (const char* symbol : kSymbols) {
    bool printed = false;
    for (const std::string& line : r.body)
      // A symbol stands in a formula, a relation or a value's line.
      if (line.find_first_of("=<>≤≥") != std::string::npos && Prints(line, symbol)) printed = true;
    if (printed && !r.named.count(symbol)) missing += std::string(" ") + symbol;
  }
  EXPECT_EQ(missing, "") << c.name << "\n" << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Din_Legend,
    ::testing::Values(
        Pages_Input{"interior_column", "interior_column", true},
        Pages_Input{"edge_column", "edge_column", true},
        Pages_Input{"corner_column", "corner_column", true},
        Pages_Input{"circular_column", "circular_column", true},
        Pages_Input{"wall_end", "wall_end", true}, Pages_Input{"wall_corner", "wall_corner", true},
        Pages_Input{"short_haunch", "short_haunch", true},
        Pages_Input{"long_haunch", "long_haunch", true},
        Pages_Input{"ground_slab", "ground_slab", true},
        Pages_Input{"single_footing", "single_footing", true},
        Pages_Input{"openings", "openings", true}, Pages_Input{"load_cases", "load_cases", true},
        Pages_Input{"wall_corner_footing", "single_footing", true, nullptr, nullptr, 0, nullptr,
                    kWallCornerFooting},
        Pages_Input{"wall_end_footing", "single_footing", true, nullptr, nullptr, 0, nullptr,
                    kWallEndFooting, 0, "1.5e3 0 0 0 0 0 0"},
        Pages_Input{"column_footing_3000kN", "single_footing", true, nullptr, nullptr, 0, nullptr,
                    nullptr, 0, kColumnFooting3000}),
    Pages_Input_Name);

// The value after the last " = " of the first body line that starts with
// `head`; NaN when there is none.
double Printed(const Report& r, const std::string& head) {
  for (const std::string& line : r.body)
    if (line.rfind(head, 0) == 0) {
      const std::size_t at = line.rfind(" = ");
      if (at != std::string::npos) return std::strtod(line.c_str() + at + 3, nullptr);
    }
  return std::nan("");
}

struct Compact_Case {
  Pages_Input input;
  double d_m;     // m, of the input
  double f_ck;    // N/mm², of the input's C25/30
  double factor;  // 1.5 against v_Rd,max, 1 against v_Rd,ct
};

void PrintTo(const Compact_Case& c, std::ostream* os) {
  *os << c.input.name;
}

class Compact_Footing : public ::testing::TestWithParam<Compact_Case> {};

// rho_l,erf = [(v_Ed,crit/d_m) / (1.5 k 0.21/gamma_c kappa)]^3 / (100 f_ck)
// against v_Rd,max (without the 1.5 against v_Rd,ct), each value as
// printed: the result printed lies within what the printed values' last
// digits allow.
TEST_P(Compact_Footing, RequiredRatioRecomputesFromThePrintedValues) {
  const Compact_Case& c = GetParam();
  Test_Temp_Dir dir;
  const std::string list = Pages_Refresh_Input(dir, c.input);
  ASSERT_FALSE(list.empty()) << c.input.name;
  const Report r = Read_Report(list);
  std::string formula;
  for (const std::string& line : r.body)
    if (line.rfind("ρl,erf = ", 0) == 0) formula = line;
  EXPECT_EQ(formula.substr(0, formula.rfind(" = ")),
            std::string("ρl,erf = [(vEd,crit/dm)/(") + (c.factor > 1.0 ? "1.5·" : "") +
                "k·0.21/γc·κ)]³/(100·fck)")
      << r.text;
  const double v = Printed(r, "vEd,crit = "), k = Printed(r, "k = max{"),
               kappa = Printed(r, "κ = 1+"), rho = Printed(r, "ρl,erf = ");
  double gamma_c = std::nan("");
  for (const std::string& line : r.body)
    if (line.find("γc = ") != std::string::npos)
      gamma_c = std::strtod(line.c_str() + line.find("γc = ") + std::strlen("γc = "), nullptr);
  ASSERT_FALSE(std::isnan(v) || std::isnan(k) || std::isnan(kappa) || std::isnan(rho) ||
               std::isnan(gamma_c))
      << r.text;
  EXPECT_GT(k, 1.0) << r.text;
  // v_Ed,crit in kN/m and d_m in m give MN/m² as f_ck's N/mm².
  const auto Rho = [&](double v_, double k_, double kappa_) {
    return std::pow(0.001 * v_ / c.d_m / (c.factor * k_ * 0.21 / gamma_c * kappa_), 3) /
           (100.0 * c.f_ck);
  };
  const double low = Rho(v - 0.005, k + 0.005, kappa + 0.0005);
  const double high = Rho(v + 0.005, k - 0.005, kappa - 0.0005);
  EXPECT_GE(rho + 0.000005, low) << r.text;
  EXPECT_LE(rho - 0.000005, high) << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    Footings, Compact_Footing,
    ::testing::Values(
        Compact_Case{Pages_Input{"wall_corner_footing", "single_footing", true, nullptr, nullptr, 0,
                                 nullptr, kWallCornerFooting},
                     0.52, 25.0, 1.5},
        Compact_Case{Pages_Input{"wall_end_footing", "single_footing", true, nullptr, nullptr, 0,
                                 nullptr, kWallEndFooting, 0, "1.5e3 0 0 0 0 0 0"},
                     0.52, 25.0, 1.5},
        Compact_Case{Pages_Input{"column_footing_3000kN", "single_footing", true, nullptr, nullptr,
                                 0, nullptr, nullptr, 0, kColumnFooting3000},
                     0.52, 25.0, 1.0}),
    [](const ::testing::TestParamInfo<Compact_Case>& info) {
      return std::string(info.param.input.name);
    });

}  // namespace

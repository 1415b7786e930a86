// The loaded area a verification takes, whatever form the file holds it in,
// run as a process on input files under both norms: a support is verified
// round the loaded area of its kind and typed sizes whatever column outline
// its file holds, and the report says when that outline is not taken; a
// wall on a footing shows one loaded area in the sketch and the drawings;
// a wall end whose slab
// outline goes on behind the wall gives the report of the outline cut at the
// wall's back face (as the sheets write it), a DIN 1045-1 ground slab takes
// no share of an opening beside the wall behind the loaded area, the strip
// ratio takes the loaded size, and a circle its diameter whatever height
// its file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

std::string Example(const std::string& name) {
  return Program_Read_File(kExamples + name);
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, " %.6e ", v);
  return text;
}

// The column record of a rectangle x0..x1 by y0..y1 with reference point
// (cx, 0), the sizes b and h as typed and its area.
std::string Column(int kind, double x0, double x1, double y0, double y1, double cx, double b,
                   double h) {
  std::string line = "# Stuetze\n " + std::to_string(kind) + "  4 ";
  for (double v : {x0, y0, x1, y0, x1, y1, x0, y1, cx, 0.0, b, h, (x1 - x0) * (y1 - y0)})
    line += Number(v);
  return line + "\n";
}

// The record line of the example that the text replaces (the whole line).
std::string Record_Line(const std::string& text, const std::string& record) {
  const std::size_t at = text.find(record);
  EXPECT_NE(at, std::string::npos) << record;
  if (at == std::string::npos) return record;
  const std::size_t end = text.find('\n', at + record.size() + 1);
  return text.substr(at, end + 1 - at);
}

struct Report {
  int exit_code = -1;
  std::string list;                           // the output list as written
  std::map<std::string, std::string> others;  // its pictures and any other file, by name
  std::string text;                           // as read, without bold and underline marks
};

// A refresh run of the input in the folder dir/name.
Report Run_Input(const Test_Temp_Dir& dir, const std::string& name, const std::string& input) {
  const fs::path work = dir / name;
  fs::remove_all(work);
  fs::create_directories(work);
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  std::FILE* f = std::fopen((work / "comp_01.INP").c_str(), "wb");
  if (f) {
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
  }
  const Program_Result r =
      Run_Program(Program_Refresh_Of_Comp(work, dir / "private"), dir / "capture");
  Report report;
  report.exit_code = r.exit_code;
  report.list = Program_Read_File(work / "comp_01.OLI");
  for (const std::string& file : Program_Folder_Names(work))
    if (file != "comp_01.OLI" && file != "comp_01.INP")
      report.others[file] = Program_Read_File(work / file);
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read_File((work / "comp_01.OLI").c_str(), &doc)) << name << "\n" << r.err;
  for (char ch : Oli_View_Render_Text(doc, nullptr))
    if (ch != '*' && ch != '_') report.text += ch;
  return report;
}

void Expect_Same_Report(const Report& a, const Report& b) {
  EXPECT_EQ(a.exit_code, 1);
  EXPECT_EQ(b.exit_code, 1);
  EXPECT_EQ(a.list, b.list) << a.text << "\n----\n" << b.text;
  EXPECT_EQ(a.others.size(), b.others.size());
  for (const auto& [file, bytes] : a.others) {
    const auto other = b.others.find(file);
    ASSERT_NE(other, b.others.end()) << file;
    EXPECT_EQ(bytes, other->second) << file;
  }
}

// The line that says a file's own column outline is not taken, in the
// Eurocode echo and in the DIN 1045-1 legend ("~  " before it).
const std::string kNotTaken = "Stützenumriss der Datei abweichend, nicht angesetzt";

// Two reports the same but for that line, which the second holds: their
// texts the same without it (the list places it in a paragraph or a legend
// column of its own), their pictures the same.
void Expect_Same_But_Not_Taken(const Report& a, const Report& b) {
  EXPECT_EQ(a.exit_code, 1);
  EXPECT_EQ(b.exit_code, 1);
  std::string text = b.text;
  const std::size_t at = text.find(kNotTaken);
  ASSERT_NE(at, std::string::npos) << text;
  const std::size_t from = text.rfind('\n', at) + 1, to = text.find('\n', at) + 1;
  text.erase(from, to - from);
  EXPECT_EQ(a.text, text);
  EXPECT_EQ(a.others.size(), b.others.size());
  for (const auto& [file, bytes] : a.others) {
    const auto other = b.others.find(file);
    ASSERT_NE(other, b.others.end()) << file;
    EXPECT_EQ(bytes, other->second) << file;
  }
}

bool Says(const Report& r, const std::string& line) {
  return r.text.find(line) != std::string::npos;
}

// The interior column example made the end of a wall of thickness t (typed
// length 2.00 m, wall in -x) in a slab with d = 0.19 m under V_Ed (kN) with
// a soil pressure of 50 kN/m² under a ground slab and a share of 0.3 for the
// shear regions. The loaded area a1 x t at the end: a1 = min(2 t, k1 d -
// min(k2 d, t)) / 2 (6 and 3 after DIN EN 1992-1-1, 5.6 and 2.8 after DIN
// 1045-1), as the sheets build it. cut: the slab outline cut at the wall's
// back face as the sheets write it; else the example's square going on
// behind the wall.
std::string Wall_End(int norm, bool ground, double t, double v_ed, bool cut) {
  const double d = 0.19;
  const double a1 = norm == 2 ? std::min(2.0 * t, 6.0 * d - std::min(3.0 * d, t)) / 2.0
                              : std::min(2.0 * t, 5.6 * d - std::min(2.8 * d, t)) / 2.0;
  std::string text = Example("interior_column_01.INP");
  text = Program_Replaced(text, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
  text = Program_Replaced(text, Record_Line(text, "# Stuetze\n"),
                          Column(2, -a1 / 2.0, a1 / 2.0, -t / 2.0, t / 2.0, 0.0, 2.0, t));
  text = Program_Replaced(text, "# Stellung\n 0  -1.000000e+000  -1.000000e+000 ",
                          "# Stellung\n 2  0.000000e+000  0.000000e+000 ");
  const std::string far = "-9.990000e+002";
  std::string slab = std::string("# Platte\n ") + (ground ? "1" : "0") + "  4 \n";
  const std::string back = cut ? Number(-a1 / 2.0) : " " + far + " ";
  slab += back + far + "  9.990000e+002 " + far + "  9.990000e+002  9.990000e+002 " + back +
          " 9.990000e+002 \n";
  slab += Number(cut ? 999.0 + a1 / 2.0 : 1998.0) +
          " 1.998000e+003  2.400000e-001  1.900000e-001  1.900000e-001  1.900000e-001 \n";
  const std::size_t from = text.find("# Platte\n"), to = text.find("# beta\n");
  text.replace(from, to - from, slab);
  text = Program_Replaced(text, "# Querkraftnachweis\n 1  0.000000e+000 ",
                          "# Querkraftnachweis\n 1  3.000000e-001 ");
  text = Program_Replaced(
      text,
      " 1  G+Q  8.500000e+002  0.000000e+000  0.000000e+000  0.000000e+000  0.000000e+000  "
      "0.000000e+000 ",
      " 1  G+Q " + Number(v_ed) + " 0.0  0.0  0.0  0.0 " + (ground ? "50.0" : "0.0") + " ");
  return text;
}

TEST(ProgramLoadedArea, WallEndIsVerifiedAsItsOutlineCutAtTheWall) {
  Test_Temp_Dir dir;
  const struct {
    int norm;
    bool ground;
    double t, v_ed;        // wall thickness m, V_Ed kN
    const char* lines[2];  // of the report, worked out by hand
  } cases[] = {
      // a1 = min(0.80, 1.14 - 0.40)/2 = 0.37 m: u1 = 2 0.37 + 0.40 + pi 0.38 = 2.33 m (the
      // wall's back face cuts it); v_Ed = 1.35 420/(2.334 0.19) = 1.279 N/mm² > v_Rd,c =
      // 0.12 2 (100 0.01058 30)^(1/3) = 0.76 N/mm².
      {2, false, 0.40, 420.0, {"u1 = 2.33 m", "1.279 N/mm² > 0.76 N/mm² → Durchstanzbewehrung"}},
      // The soil inside u1 = 2.33 m: A = (2 0.37 + 0.40) 0.38 + 0.37 0.40 + pi/2 0.38² = 0.807 m².
      {2, true, 0.40, 300.0, {"2.33   0.808", "Acrit"}},
      // a1 = min(2.00, 1.14 - 0.57)/2 = 0.285 m beside a 1.00 m wall: the middle of the
      // front side does not count, the shear regions carry their share.
      {2, false, 1.00, 300.0, {"Zwischenbereiche", "vEd,Quer,lfdm"}},
      {2, true, 1.00, 300.0, {"Zwischenbereiche", "vEd,Quer,lfdm"}},
      // a1 = min(0.80, 1.064 - 0.40)/2 = 0.332 m: u_crit = 0.40 + 2 0.332 + pi 0.285 = 1.96 m.
      {1, false, 0.40, 420.0, {"ucrit = b1+2·a1+π·1.5·dm = 1.96 m", "ucrit"}},
      // A_crit = (2 0.332 + 0.40) 0.285 + pi/2 0.285² + 0.332 0.40 = 0.5636 m².
      {1, true, 0.40, 420.0, {"Acrit = 0.5636 m²", "ucrit = b1+2·a1+π·1.5·dm = 1.96 m"}},
      {1, false, 1.00, 300.0, {"Zwischenbereiche", "vEd,Quer ="}},
      {1, true, 1.00, 300.0, {"Zwischenbereiche", "vEd,Quer ="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "norm " << c.norm << (c.ground ? ", ground slab" : "") << ", wall " << c.t);
    const Report cut = Run_Input(dir, "cut", Wall_End(c.norm, c.ground, c.t, c.v_ed, true));
    const Report behind = Run_Input(dir, "behind", Wall_End(c.norm, c.ground, c.t, c.v_ed, false));
    Expect_Same_Report(cut, behind);
    for (const char* line : c.lines) EXPECT_TRUE(Says(behind, line)) << line << "\n" << behind.text;
    EXPECT_EQ(Says(behind, "ΔVEd"), c.ground && c.norm == 2);
  }
}

// A DIN 1045-1 ground-slab wall end (the case above) with an opening
// 0.20 x 0.20 m beside the wall behind the loaded area, centred at (-0.35,
// 0.40) m about the loaded area's centre: wholly behind the back face
// x = -0.166 m, outside the cut perimeter, so A_crit keeps its 0.5636 m²,
// whether the file holds the typed wall (2.00 m) or the loaded length.
TEST(ProgramLoadedArea, DinOpeningBesideTheWallBehindTheLoadedAreaTakesNothingFromACrit) {
  Test_Temp_Dir dir;
  std::map<std::string, Report> reports;
  for (const double b : {2.0, 0.332}) {
    std::string text = Wall_End(1, true, 0.40, 420.0, true);
    text = Program_Replaced(text, Number(2.0) + Number(0.40), Number(b) + Number(0.40));
    text = Program_Replaced(text, "# Lochflaechen\n 0 \n",
                            "# Lochflaechen\n 1 \n 1  -0.35  0.40  0.20  0.20 \n");
    const std::string name = b > 1.0 ? "typed" : "loaded";
    reports[name] = Run_Input(dir, name, text);
    EXPECT_TRUE(Says(reports[name], "Acrit = 0.5636 m²")) << reports[name].text;
  }
  // The reports name the wall's length as the file holds it (beside the
  // sketch and with the perimeter), and are the same otherwise.
  Report& loaded = reports["loaded"];
  loaded.list = Program_Replaced(loaded.list, "Wandl\x84nge 0.33 m", "Wandl\x84nge 2.00 m");
  loaded.list = Program_Replaced(loaded.list, "Wandl\x84nge 33.2 cm", "Wandl\x84nge 200.0 cm");
  Expect_Same_Report(reports["typed"], loaded);
}

// The ratio of a strip of tension reinforcement takes the loaded size across
// the bars: band = size + 2 3 d. A flat-slab wall end (a1 = 0.37 m by
// t = 0.40 m, d = 0.19 m, strips 0.50 m of 30 cm²/m beside 20.11 cm²/m):
// 0.37 + 1.14 = 1.51 m in y, 0.40 + 1.14 = 1.54 m in x. On a footing the
// wall end loads the same length, min(0.80, 3.12 - 0.40)/2 = 0.40 m at the
// end of its piece b = 1.00 m long (d = 0.52 m, strips 0.80 m of 20 cm²/m
// beside 12.32 cm²/m): 0.40 + 3.12 = 3.52 m in y and in x.
TEST(ProgramLoadedArea, StripRatioTakesTheLoadedSize) {
  Test_Temp_Dir dir;
  std::string flat = Wall_End(2, false, 0.40, 420.0, true);
  flat = Program_Replaced(
      flat, "# Laengsbewehrung\n 0.000000e+000  0.000000e+000  2.011000e-003  2.011000e-003",
      "# Laengsbewehrung\n 0.5  0.5  3.0e-3  3.0e-3");
  const Report wall = Run_Input(dir, "flat", flat);
  EXPECT_TRUE(Says(wall, "ρly,zug = (20.11·1.01+0.5·30)/(19·1.51)·10^(-2) = ")) << wall.text;
  EXPECT_TRUE(Says(wall, "ρlx,zug = (20.11·1.04+0.5·30)/(19·1.54)·10^(-2) = ")) << wall.text;

  std::string footing = Example("single_footing_01.INP");
  footing = Program_Replaced(footing, Record_Line(footing, "# Stuetze\n"),
                             Column(2, 0.10, 0.50, -0.20, 0.20, 0.0, 1.00, 0.40));
  footing = Program_Replaced(footing, "# Stellung\n 0 ", "# Stellung\n 2 ");
  footing = Program_Replaced(
      footing, "# Laengsbewehrung\n 0.000000e+000  0.000000e+000  1.232000e-003  1.232000e-003",
      "# Laengsbewehrung\n 0.8  0.8  2.0e-3  2.0e-3");
  const Report piece = Run_Input(dir, "footing", footing);
  EXPECT_EQ(piece.exit_code, 1);
  EXPECT_TRUE(Says(piece, "ρly,zug = (12.32·2.72+0.8·20)/(52·3.52)·10^(-2) = ")) << piece.text;
  EXPECT_TRUE(Says(piece, "ρlx,zug = (12.32·2.72+0.8·20)/(52·3.52)·10^(-2) = ")) << piece.text;
}

// A circle is verified with its diameter b: a file that holds another h (the
// sheets keep it for the rectangle the column may be again) gives the report
// of h = b, in a flat slab with strips of tension reinforcement and an
// opening, and on a footing, under both norms.
TEST(ProgramLoadedArea, CircleTakesItsDiameterWhateverHeightItsFileHolds) {
  Test_Temp_Dir dir;
  for (const int norm : {2, 1}) {
    for (const bool footing : {false, true}) {
      SCOPED_TRACE(testing::Message() << "norm " << norm << (footing ? ", footing" : ""));
      std::string base = Example("circular_column_01.INP");
      base = Program_Replaced(base, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
      base = Program_Replaced(base, "# Laengsbewehrung\n 0.000000e+000  0.000000e+000",
                              "# Laengsbewehrung\n 0.6  0.9");
      if (footing) {
        const std::size_t from = base.find("# Platte\n"), to = base.find("# beta\n");
        base.replace(from, to - from,
                     "# Platte\n 2  4 \n -1.25 -1.25  1.25 -1.25  1.25  1.25  -1.25  1.25 \n"
                     " 2.5  2.5  0.6  0.52  0.52  0.52 \n");
        base = Program_Replaced(base, "# Stellung\n 0  -1.000000e+000  -1.000000e+000 ",
                                "# Stellung\n 0  1.0  1.0 ");
      } else {
        base = Program_Replaced(base, "# Lochflaechen\n 0 \n",
                                "# Lochflaechen\n 1 \n 1  0.70  0.20  0.30  0.40 \n");
      }
      const std::string other =
          Program_Replaced(base, "5.000000e-001  5.000000e-001  1.963495e-001",
                           "5.000000e-001  3.000000e-001  1.963495e-001");
      Expect_Same_Report(Run_Input(dir, "same", base), Run_Input(dir, "other", other));
    }
  }
}

// The footing example under a wall 1.00 m long and 0.30 m thick (d = 0.52
// m, overhangs 1.05 m: footing 3.10 x 2.40 m about the piece's middle at the
// origin), its column outline as a file may hold it: the 32-gon of the
// circle of diameter b that the sheets once wrote, the wall piece b x h
// written by hand, or the loaded area the verification takes.
std::string Footing_Wall(int norm, int kind, const std::string& outline) {
  const double b = 1.00, t = 0.30, d = 0.52, over = 1.05;
  std::vector<double> x, y;
  if (outline == "circle") {
    const double phi = 2.0 * 3.141592653589793 / 32.0;
    const double r = b / 2.0 * std::sqrt(phi / std::sin(phi));
    for (int k = 0; k < 32; ++k) {
      x.push_back(r * std::cos(k * phi));
      y.push_back(r * std::sin(k * phi));
    }
  } else {
    const double k1 = norm == 2 ? 6.0 : 5.6, k2 = norm == 2 ? 3.0 : 2.8;
    const double a1 = std::min(2.0 * t, k1 * d - std::min(k2 * d, t)) / 2.0;
    const double x0 = outline == "loaded" && kind == 2 ? b / 2.0 - a1 : -b / 2.0;
    x = {x0, b / 2.0, b / 2.0, x0};
    y = {-t / 2.0, -t / 2.0, t / 2.0, t / 2.0};
  }
  std::string column = "# Stuetze\n " + std::to_string(kind) + "  " + std::to_string(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) column += Number(x[k]) + Number(y[k]);
  for (double v : {0.0, 0.0, b, t, 0.3}) column += Number(v);
  std::string text = Example("single_footing_01.INP");
  text = Program_Replaced(text, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
  text = Program_Replaced(text, Record_Line(text, "# Stuetze\n"), column + "\n");
  text = Program_Replaced(text, "# Stellung\n 0 ",
                          "# Stellung\n " + std::to_string(kind == 2 ? 2 : 3) + " ");
  const double fx = over + b / 2.0, fy = over + t / 2.0;
  std::string slab = "# Platte\n 2  4 \n";
  for (double v : {-fx, -fy, fx, -fy, fx, fy, -fx, fy}) slab += Number(v);
  const std::size_t from = text.find("# Platte\n");
  const std::size_t line = text.find('\n', text.find('\n', from + 10) + 1);
  return text.replace(from, line - from, slab);
}

// A wall end or wall corner on a footing is verified by its kind and sizes:
// every outline its file may hold gives one report, under both norms. A
// wall end takes the loaded length at the end of its piece, cut at the
// wall's back face as the DIN 1045-1 path takes it: after DIN EN 1992-1-1
// a1 = min(0.60, 3.12 - 0.30)/2 = 0.30 m, and at the searched distance
// a = 0.645 m u = 0.30 + 2 0.30 + pi 0.645 = 2.93 m, A = 0.30 0.30 +
// (2 0.30 + 0.30) 0.645 + pi/2 0.645² = 1.323 m²; after DIN 1045-1 a1 =
// min(0.60, 2.912 - 0.30)/2 = 0.30 m, u_crit = 0.30 + 2 0.30 + pi 1.5 0.52
// = 3.35 m.
TEST(ProgramLoadedArea, FootingWallIsVerifiedByItsKindAndSizes) {
  Test_Temp_Dir dir;
  for (const int norm : {2, 1})
    for (const int kind : {2, 3}) {
      SCOPED_TRACE(testing::Message() << "norm " << norm << ", kind " << kind);
      const Report loaded = Run_Input(dir, "loaded", Footing_Wall(norm, kind, "loaded"));
      for (const char* outline : {"circle", "piece"}) {
        SCOPED_TRACE(outline);
        // A wall corner's piece is the outline written for it; the others
        // are not taken, and the report says so.
        const Report other = Run_Input(dir, outline, Footing_Wall(norm, kind, outline));
        if (kind == 3 && std::string(outline) == "piece")
          Expect_Same_Report(loaded, other);
        else
          Expect_Same_But_Not_Taken(loaded, other);
      }
      if (kind != 2) continue;
      const std::vector<std::string> lines =
          norm == 2 ? std::vector<std::string>{"l = min{2·t, 6·d-min{3·d, t}}/2 = 30.0 cm",
                                               "64.5  1.24   2.93   1.323"}
                    : std::vector<std::string>{"a1 = min{2·b, 5.6·dm-b1}/2 = 0.30 m",
                                               "ucrit = b1+2·a1+π·1.5·dm = 3.35 m"};
      for (const std::string& line : lines)
        EXPECT_TRUE(Says(loaded, line)) << line << "\n" << loaded.text;
    }
}

// A support as the examples hold it with the column record replaced by a
// rectangle x0..x1 by y0..y1 about the reference point (0, 0).
std::string With_Outline(const std::string& text, int kind, double x0, double x1, double y0,
                         double y1, double b, double h) {
  return Program_Replaced(text, Record_Line(text, "# Stuetze\n"),
                          Column(kind, x0, x1, y0, y1, 0.0, b, h));
}

// Every outline a file may hold for the support gives the report of its
// loaded area, under both norms, and the report says when the file's
// outline is not that loaded area. The loaded areas by hand:
// - The wall end of the test above (t = 0.40 m, typed length 2.00 m, d =
//   0.19 m, V_Ed = 420 kN) in a flat slab cut at the wall's back face and in
//   a ground slab: after DIN EN 1992-1-1 a1 = min(0.80, 1.14 - 0.40)/2 =
//   0.37 m, u1 = 2 a1 + t + pi 2 d = 0.74 + 0.40 + 1.194 = 2.33 m, v_Ed =
//   1.35 420/(2.334 0.19) = 1.279 N/mm²; after DIN 1045-1 a1 = min(0.80,
//   1.064 - 0.40)/2 = 0.332 m, u_crit = 0.40 + 2 0.332 + pi 1.5 0.19 = 1.96
//   m. The file may hold the rule's outline, a square t by t or the whole
//   piece 2.00 m long up to the loaded end.
// - The interior column example (d = 0.23 m) with a typed b of 1 cm by h =
//   45 cm: after DIN EN 1992-1-1 (elongated, NA 6.4.2 (4)) b1 = min(3 d,
//   0.01) = 0.01 m, a1 = min(0.45, 2 0.01, 6 d - b1) = 0.02 m, u1 = 2 (0.02
//   + 0.01) + 2 pi 2 0.23 = 0.06 + 2.890 = 2.95 m; after DIN 1045-1 b1 =
//   min(0.01, 2.8 d) = 0.01 m, a1 = min(0.45, 0.02, 5.6 d - b1) = 0.02 m,
//   u_crit = 2 (0.02 + 0.01) + 2 pi 1.5 0.23 = 0.06 + 2.168 = 2.23 m. The
//   file may hold its 0.01 x 0.45 m or a 0.45 x 0.45 m outline.
TEST(ProgramLoadedArea, SupportIsVerifiedRoundItsLoadedAreaWhateverOutlineItsFileHolds) {
  Test_Temp_Dir dir;
  struct Outline {
    double x0, x1, y0, y1;
  };
  const double t = 0.40;
  const auto wall = [&](int norm, bool ground) { return Wall_End(norm, ground, t, 420.0, true); };
  const auto column = [](int norm) {
    std::string text = Example("interior_column_01.INP");
    return Program_Replaced(text, "# Norm\n 2 ", "# Norm\n " + std::to_string(norm) + " ");
  };
  const struct {
    const char* what;
    int norm;
    std::string input;  // the support's file with the rule's outline
    int kind;
    double b, h;
    Outline own;                  // the outline the program writes for it
    std::vector<Outline> others;  // outlines a file may hold instead
    std::vector<std::string> lines;
  } cases[] = {
      {"EC wall end",
       2,
       wall(2, false),
       2,
       2.0,
       t,
       {-0.185, 0.185, -0.2, 0.2},
       {{-0.2, 0.2, -0.2, 0.2}, {0.185 - 2.0, 0.185, -0.2, 0.2}},
       {"l = min{2·t, 6·d-min{3·d, t}}/2 = 37.0 cm", "u1 = 2.33 m",
        "1.279 N/mm² > 0.76 N/mm² → Durchstanzbewehrung"}},
      {"EC ground-slab wall end",
       2,
       wall(2, true),
       2,
       2.0,
       t,
       {-0.185, 0.185, -0.2, 0.2},
       {{0.185 - 2.0, 0.185, -0.2, 0.2}},
       {"2.33   0.808"}},
      {"DIN wall end",
       1,
       wall(1, false),
       2,
       2.0,
       t,
       {-0.166, 0.166, -0.2, 0.2},
       {{-0.2, 0.2, -0.2, 0.2}, {0.166 - 2.0, 0.166, -0.2, 0.2}},
       {"a1 = min{2·b, 5.6·dm-min{b, 2.8·dm}}/2 = 33.2 cm", "ucrit = b1+2·a1+π·1.5·dm = 1.96 m"}},
      {"EC column 1 x 45 cm",
       2,
       column(2),
       0,
       0.01,
       0.45,
       {-0.005, 0.005, -0.225, 0.225},
       {{-0.225, 0.225, -0.225, 0.225}},
       {"cx = 1.0 cm, cy = 45.0 cm", "u1 = 2.95 m"}},
      {"DIN column 1 x 45 cm",
       1,
       column(1),
       0,
       0.01,
       0.45,
       {-0.005, 0.005, -0.225, 0.225},
       {{-0.225, 0.225, -0.225, 0.225}},
       {"cx = 1.0 cm, cy = 45.0 cm", "= 2.23 m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outline& o = c.own;
    const Report own =
        Run_Input(dir, "own", With_Outline(c.input, c.kind, o.x0, o.x1, o.y0, o.y1, c.b, c.h));
    EXPECT_FALSE(Says(own, kNotTaken)) << own.text;
    for (const std::string& line : c.lines)
      EXPECT_TRUE(Says(own, line)) << line << "\n" << own.text;
    for (const Outline& other : c.others) {
      SCOPED_TRACE(testing::Message() << "outline " << other.x0 << ".." << other.x1);
      const Report r = Run_Input(
          dir, "other",
          With_Outline(c.input, c.kind, other.x0, other.x1, other.y0, other.y1, c.b, c.h));
      for (const std::string& line : c.lines) EXPECT_TRUE(Says(r, line)) << line << "\n" << r.text;
      Expect_Same_But_Not_Taken(own, r);
    }
  }
}

// The interior column example's 45 x 45 cm outline written with a fifth
// point: on the +x side it is the same outline, whatever corner the file
// begins with (the report byte for byte the example's); 1 cm beside the side
// it is another, which the report names.
TEST(ProgramLoadedArea, AnOutlineWithAPointOnASideIsTheSameOutline) {
  Test_Temp_Dir dir;
  const auto with_fifth = [](const std::string& text, double x) {
    std::string line = "# Stuetze\n 0  5 ";
    for (double v : {0.225, -0.225, x, 0.0, 0.225, 0.225, -0.225, 0.225, -0.225, -0.225, 0.0, 0.0,
                     0.45, 0.45, 0.2025})
      line += Number(v);
    return Program_Replaced(text, Record_Line(text, "# Stuetze\n"), line + "\n");
  };
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(norm);
    const std::string text = Program_Replaced(Example("interior_column_01.INP"), "# Norm\n 2 ",
                                              "# Norm\n " + std::to_string(norm) + " ");
    const Report example = Run_Input(dir, "example", text);
    EXPECT_FALSE(Says(example, kNotTaken)) << example.text;
    Expect_Same_Report(example, Run_Input(dir, "side", with_fifth(text, 0.225)));
    Expect_Same_But_Not_Taken(example, Run_Input(dir, "beside", with_fifth(text, 0.235)));
  }
}

// A drawing's line segments (paper cm) from its records " 1 x1 y1 x2 y2".
struct Segment {
  double x1, y1, x2, y2;
};
std::vector<std::vector<Segment>> Drawings(const std::string& list) {
  std::vector<std::vector<Segment>> drawings;
  std::istringstream in(list);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("#SHOWGRAFIC", 0) == 0) {
      drawings.emplace_back();
      inside = true;
    } else if (inside && line == " -1") {
      inside = false;
    } else if (inside && line.rfind(" 1 ", 0) == 0) {
      Segment s{};
      if (std::sscanf(line.c_str(), " 1 %lf %lf %lf %lf", &s.x1, &s.y1, &s.x2, &s.y2) == 4)
        drawings.back().push_back(s);
    }
  }
  return drawings;
}

// Whether an axis-parallel side from (x1, y1) to (x2, y2) is drawn: some
// segment along its line covers it (tolerance tol).
bool Drawn(const std::vector<Segment>& d, double x1, double y1, double x2, double y2, double tol) {
  for (const Segment& s : d) {
    if (std::fabs(y1 - y2) < tol) {  // horizontal
      if (std::fabs(s.y1 - y1) > tol || std::fabs(s.y2 - y1) > tol) continue;
      const double lo = std::min(s.x1, s.x2), hi = std::max(s.x1, s.x2);
      if (lo <= std::min(x1, x2) + tol && hi >= std::max(x1, x2) - tol) return true;
    } else {
      if (std::fabs(s.x1 - x1) > tol || std::fabs(s.x2 - x1) > tol) continue;
      const double lo = std::min(s.y1, s.y2), hi = std::max(s.y1, s.y2);
      if (lo <= std::min(y1, y2) + tol && hi >= std::max(y1, y2) - tol) return true;
    }
  }
  return false;
}

// Whether a drawing shows a footing w by h (m) and, at the same scale
// about its centre, the segments given in metres about the footing's
// centre: each drawn footing (four sides of that proportion) is tried.
bool Shows(const std::vector<Segment>& d, double w, double h, const std::vector<Segment>& wanted) {
  for (const Segment& base : d) {
    if (std::fabs(base.y1 - base.y2) > 1e-6) continue;
    const double x0 = std::min(base.x1, base.x2), len = std::fabs(base.x2 - base.x1);
    if (len < 1.0) continue;
    const double s = len / w, y0 = base.y1, tol = 0.02;  // cm of paper
    if (!Drawn(d, x0, y0, x0, y0 + h * s, tol) ||
        !Drawn(d, x0 + len, y0, x0 + len, y0 + h * s, tol) ||
        !Drawn(d, x0, y0 + h * s, x0 + len, y0 + h * s, tol))
      continue;
    const double cx = x0 + len / 2.0, cy = y0 + h * s / 2.0;
    bool all = true;
    for (const Segment& m : wanted)
      all = all && Drawn(d, cx + m.x1 * s, cy + m.y1 * s, cx + m.x2 * s, cy + m.y2 * s, tol);
    if (all) return true;
  }
  return false;
}

// The footing example under a wall corner or wall end (Footing_Wall:
// footing 3.10 x 2.40 m, piece 1.00 x 0.30 m, d = 0.52 m): the sketch and
// the perimeter drawing show the same loaded area about the footing. The
// corner's square is 1.5 d = 0.78 m after DIN EN 1992-1-1 and 1.4 d = 0.728
// m after DIN 1045-1, centred at the reference point; the Eurocode text
// names its leg. The wall end's loaded end after DIN EN 1992-1-1 is a1 =
// min(0.60, 3.12 - 0.30)/2 = 0.30 m at the end of the piece (x 0.20 to
// 0.50 m), marked in the sketch by its back face between the wall's faces,
// and the piece ends at -0.50 m.
TEST(ProgramLoadedArea, FootingWallShowsOneLoadedArea) {
  Test_Temp_Dir dir;
  const double w = 3.10, h = 2.40;
  for (const int norm : {2, 1}) {
    SCOPED_TRACE(testing::Message() << "norm " << norm);
    const double l = (norm == 2 ? 1.5 : 1.4) * 0.52, e = l / 2.0;
    const std::vector<Segment> square = {
        {-e, -e, e, -e}, {e, -e, e, e}, {e, e, -e, e}, {-e, e, -e, -e}};
    const Report corner = Run_Input(dir, "corner", Footing_Wall(norm, 3, "piece"));
    const std::vector<std::vector<Segment>> drawings = Drawings(corner.list);
    ASSERT_GE(drawings.size(), 3u) << corner.text;
    EXPECT_TRUE(Shows(drawings[0], w, h, square)) << "sketch";
    bool drawn = false;
    for (std::size_t k = 2; k < drawings.size(); ++k)
      drawn = drawn || Shows(drawings[k], w, h, square);
    EXPECT_TRUE(drawn) << "perimeter drawing";
    const std::string leg = norm == 2 ? "l = 1.5·d = 78.0 cm (Schenkellänge)"
                                      : "a1 = b1 = 1.4·dm = 72.8 cm (Schenkellänge)";
    EXPECT_TRUE(Says(corner, leg)) << corner.text;
    if (norm != 2) continue;
    const Report end = Run_Input(dir, "end", Footing_Wall(norm, 2, "loaded"));
    const std::vector<std::vector<Segment>> plan = Drawings(end.list);
    ASSERT_GE(plan.size(), 1u);
    EXPECT_TRUE(
        Shows(plan[0], w, h,
              {{0.20, -0.15, 0.20, 0.15}, {-0.50, -0.15, -0.50, 0.15}, {-0.50, 0.15, 0.50, 0.15}}));
  }
}

}  // namespace

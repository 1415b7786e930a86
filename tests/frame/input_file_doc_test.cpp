// docs/input-file.md against the reader: every field that the document's
// record tables list is read from the place the test changes. Each case
// changes one value of an example file (a count together with the values it
// counts) and checks that the named field, and no other, took the new value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/input_file.h"
#include "test_streams.h"

namespace {

std::string Source_File(const std::string& name) {
  std::ifstream in(std::string(TORVA_SOURCE_ROOT) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The field names in the second column of the record tables of the document.
std::set<std::string> Documented_Fields() {
  const std::string doc = Source_File("docs/input-file.md");
  const std::size_t begin = doc.find("\n## Records\n");
  const std::size_t end = doc.find("\n## Code tables\n");
  EXPECT_NE(begin, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  std::set<std::string> names;
  std::istringstream lines(doc.substr(begin, end - begin));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::size_t first = line.find('|', 1);
    const std::size_t second = line.find('|', first + 1);
    const std::string cell = line.substr(first + 1, second - first - 1);
    for (std::size_t at = cell.find('`'); at != std::string::npos;) {
      const std::size_t close = cell.find('`', at + 1);
      names.insert(cell.substr(at + 1, close - at - 1));
      at = cell.find('`', close + 1);
    }
  }
  return names;
}

using Getter = std::function<double(const Dst_Input_Record&, const Dst_Load_List&)>;

// The reader's record field of each documented name (the first point, the
// first opening and the first load case where there are several).
const std::map<std::string, Getter>& Fields() {
  using R = const Dst_Input_Record&;
  using L = const Dst_Load_List&;
  static const std::map<std::string, Getter> fields = {
      {"norm", [](R, L) { return double(Dst_Get_Norm_Choice()); }},
      {"concrete_choice", [](R in, L) { return double(in.concrete_choice); }},
      {"concrete.lightweight", [](R in, L) { return double(in.concrete.lightweight); }},
      {"concrete.density", [](R in, L) { return in.concrete.density; }},
      {"concrete.alpha", [](R in, L) { return in.concrete.alpha; }},
      {"bending_steel_choice", [](R in, L) { return double(in.bending_steel_choice); }},
      {"punching_steel_choice", [](R in, L) { return double(in.punching_steel_choice); }},
      {"column_kind", [](R in, L) { return double(in.column_kind); }},
      {"column.count", [](R in, L) { return double(in.column.count()); }},
      {"column.x", [](R in, L) { return in.column.x.at(0); }},
      {"column.y", [](R in, L) { return in.column.y.at(0); }},
      {"column_cx", [](R in, L) { return in.column_cx; }},
      {"column_cy", [](R in, L) { return in.column_cy; }},
      {"column_b", [](R in, L) { return in.column_b; }},
      {"column_h", [](R in, L) { return in.column_h; }},
      {"column_area", [](R in, L) { return in.column_area; }},
      {"column_position", [](R in, L) { return double(in.column_position); }},
      {"edge_distance_x", [](R in, L) { return in.edge_distance_x; }},
      {"edge_distance_y", [](R in, L) { return in.edge_distance_y; }},
      {"haunch_kind", [](R in, L) { return double(in.haunch_kind); }},
      {"haunch_shape", [](R in, L) { return double(in.haunch_shape); }},
      {"haunch_value", [](R in, L) { return in.haunch_value; }},
      {"haunch_length", [](R in, L) { return in.haunch_length; }},
      {"slab_kind", [](R in, L) { return double(in.slab_kind); }},
      {"slab.count", [](R in, L) { return double(in.slab.count()); }},
      {"slab.x", [](R in, L) { return in.slab.x.at(0); }},
      {"slab.y", [](R in, L) { return in.slab.y.at(0); }},
      {"slab_extent_x", [](R in, L) { return in.slab_extent_x; }},
      {"slab_extent_y", [](R in, L) { return in.slab_extent_y; }},
      {"slab_thickness", [](R in, L) { return in.slab_thickness; }},
      {"depth_1", [](R in, L) { return in.depth_1; }},
      {"depth_2", [](R in, L) { return in.depth_2; }},
      {"depth", [](R in, L) { return in.depth; }},
      {"beta_mode", [](R in, L) { return double(in.beta_mode); }},
      {"beta_value", [](R in, L) { return in.beta_value; }},
      {"beta_switch_2", [](R in, L) { return double(in.beta_switch_2); }},
      {"perimeter_iteration", [](R in, L) { return double(in.perimeter_iteration); }},
      {"annex_rule_switch", [](R in, L) { return double(in.annex_rule_switch); }},
      {"iteration_switch_2", [](R in, L) { return double(in.iteration_switch_2); }},
      {"fixed_distance", [](R in, L) { return in.fixed_distance; }},
      {"fixed_factor", [](R in, L) { return in.fixed_factor; }},
      {"strip_width_y", [](R in, L) { return in.strip_width_y; }},
      {"strip_width_x", [](R in, L) { return in.strip_width_x; }},
      {"as_strip_x", [](R in, L) { return in.as_strip_x; }},
      {"as_strip_y", [](R in, L) { return in.as_strip_y; }},
      {"as_x", [](R in, L) { return in.as_x; }},
      {"as_y", [](R in, L) { return in.as_y; }},
      {"reinforcement_switch", [](R in, L) { return double(in.reinforcement_switch); }},
      {"avoid_punching_reinforcement",
       [](R in, L) { return double(in.avoid_punching_reinforcement); }},
      {"bar_angle", [](R in, L) { return in.bar_angle; }},
      {"zone_factor", [](R in, L) { return in.zone_factor; }},
      {"row_spacing_factor", [](R in, L) { return in.row_spacing_factor; }},
      {"bar_index", [](R in, L) { return double(in.bar_index); }},
      {"bar_diameter_max", [](R in, L) { return in.bar_diameter_max; }},
      {"avoid_shear_reinforcement", [](R in, L) { return double(in.avoid_shear_reinforcement); }},
      {"shear_region_share", [](R in, L) { return in.shear_region_share; }},
      {"strut_angle_auto", [](R in, L) { return double(in.strut_angle_auto); }},
      {"strut_angle", [](R in, L) { return in.strut_angle; }},
      {"openings.count", [](R in, L) { return double(in.openings.size()); }},
      {"openings.form", [](R in, L) { return double(in.openings.at(0).form); }},
      {"openings.x", [](R in, L) { return in.openings.at(0).x; }},
      {"openings.y", [](R in, L) { return in.openings.at(0).y; }},
      {"openings.dim_1", [](R in, L) { return in.openings.at(0).dim_1; }},
      {"openings.dim_2", [](R in, L) { return in.openings.at(0).dim_2; }},
      {"min_reinforcement", [](R in, L) { return double(in.min_reinforcement); }},
      {"span_x", [](R in, L) { return in.span_x; }},
      {"span_y", [](R in, L) { return in.span_y; }},
      {"progressive_collapse", [](R in, L) { return double(in.progressive_collapse); }},
      {"scaled_value", [](R in, L) { return in.scaled_value; }},
      {"loads.count", [](R, L l) { return double(l.count()); }},
      {"rows.id", [](R, L l) { return double(l.rows.at(0).id); }},
      // The name as its length: the case below changes it to one of another length.
      {"rows.name", [](R, L l) { return double(std::string(l.rows.at(0).name).size()); }},
      {"rows.v_ed", [](R, L l) { return l.rows.at(0).v_ed; }},
      {"rows.m_ed_x", [](R, L l) { return l.rows.at(0).m_ed_x; }},
      {"rows.m_ed_y", [](R, L l) { return l.rows.at(0).m_ed_y; }},
      {"rows.sigma_x", [](R, L l) { return l.rows.at(0).sigma_x; }},
      {"rows.sigma_y", [](R, L l) { return l.rows.at(0).sigma_y; }},
      {"rows.soil_pressure", [](R, L l) { return l.rows.at(0).soil_pressure; }},
      {"rows.situation", [](R, L l) { return double(l.rows.at(0).situation); }},
      {"slab_weight", [](R, L l) { return l.slab_weight; }},
      {"own_weight_switch", [](R, L l) { return double(l.own_weight_switch); }},
      {"notice_1", [](R, L) { return double(Dst_Get_Notice_Switches().switch_1); }},
      {"notice_2", [](R, L) { return double(Dst_Get_Notice_Switches().switch_2); }},
  };
  return fields;
}

// One change: in the record behind "# <section>" (or the notice block
// behind its structure version line), value number nr (from 1) becomes
// text; field then reads expected. A count changes together with the values
// it counts: value nr2 becomes text2, or the values erase_from ..
// erase_from + erase_count - 1 are taken out. A field read only under
// another's value changes with it (also, to also_expected).
struct Change {
  const char* field;
  const char* section;
  int nr;
  const char* text;
  double expected;
  int nr2 = 0;
  const char* text2 = nullptr;
  int erase_from = 0;
  int erase_count = 0;
  const char* also = "";
  double also_expected = 0.0;
};

// The example with one change; the lines keep their breaks.
std::string Changed(const std::string& file, const Change& c) {
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const bool notices = std::string(c.section) == "Hinweise";
  std::size_t from = 0;
  while (from < lines.size() &&
         (notices ? lines[from].find("Strukturversionsnummer") == std::string::npos
                  : lines[from] != std::string("# ") + c.section))
    ++from;
  EXPECT_LT(from, lines.size()) << c.section;
  int nr = 0;
  for (std::size_t i = from + 1; i < lines.size() && lines[i].rfind('#', 0) != 0; ++i) {
    if (lines[i].find("Strukturversionsnummer") != std::string::npos) break;
    std::istringstream words(lines[i]);
    std::string rebuilt;
    for (std::string word; words >> word;) {
      ++nr;
      if (nr >= c.erase_from && nr < c.erase_from + c.erase_count) continue;
      if (nr == c.nr) word = c.text;
      if (nr == c.nr2) word = c.text2;
      rebuilt += " " + word + " ";
    }
    lines[i] = rebuilt;
  }
  EXPECT_GE(nr, std::max({c.nr, c.nr2, c.erase_from + c.erase_count - 1})) << c.field;
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    out += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  return out;
}

std::map<std::string, double> Read_Fields(const std::string& bytes, int* result) {
  Dst_Input_Record input{};
  Dst_Load_List loads{};
  Dst_Set_Default_Data(&input, &loads);
  FILE* f = Test_Stream_Of(bytes);
  *result = Dst_Read_Input_File(f, &input, &loads);
  std::fclose(f);
  std::map<std::string, double> values;
  if (*result == 0)
    for (const auto& [name, get] : Fields()) values[name] = get(input, loads);
  return values;
}

class InputFileDoc : public ::testing::Test {
 protected:
  void TearDown() override {
    Dst_Set_Norm_Choice(DST_NORM_EC2);
    Dst_Get_Notice_Switches() = {1, 1};
  }
};

TEST_F(InputFileDoc, EveryDocumentedFieldIsReadFromItsPlace) {
  // The openings example: a 40 x 40 cm column, h = 28 cm, d = 23 cm, three
  // openings and one load case; its slab's lower side moved up to y = -1.0,
  // 0.8 m below the column: beyond the reach of a free edge (3 d) at the
  // interior column, the edge of the position that names it.
  std::string example = Source_File("examples/openings_01.INP");
  const std::string far_side = "-9.990000e+002  -9.990000e+002  9.990000e+002  -9.990000e+002";
  ASSERT_NE(example.find(far_side), std::string::npos);
  example.replace(example.find(far_side), far_side.size(), "-999 -1.0 999 -1.0");
  const Change changes[] = {
      {"norm", "Norm", 1, "1", 1},
      {"concrete_choice", "Material", 1, "10", 10},
      // A lightweight concrete needs a lightweight density (at most 2000).
      {"concrete.lightweight", "Material", 2, "1", 1, 3, "1800", 0, 0, "concrete.density", 1800},
      // The density counts for a lightweight concrete only.
      {"concrete.density", "Material", 3, "1800", 1800, 2, "1", 0, 0, "concrete.lightweight", 1},
      {"concrete.alpha", "Material", 4, "0.8", 0.8},
      {"bending_steel_choice", "Material", 5, "3", 3},
      {"punching_steel_choice", "Material", 6, "3", 3},
      {"column_kind", "Stuetze", 1, "1", 1},
      // Four points to three: the last pair goes.
      {"column.count", "Stuetze", 2, "3", 3, 0, nullptr, 9, 2},
      {"column.x", "Stuetze", 3, "-0.25", -0.25},
      {"column.y", "Stuetze", 4, "-0.25", -0.25},
      {"column_cx", "Stuetze", 11, "0.01", 0.01},
      {"column_cy", "Stuetze", 12, "0.02", 0.02},
      {"column_b", "Stuetze", 13, "0.41", 0.41},
      {"column_h", "Stuetze", 14, "0.42", 0.42},
      {"column_area", "Stuetze", 15, "0.17", 0.17},
      // An edge column with the distance to its edge, which it needs.
      {"column_position", "Stellung", 1, "1", 1, 3, "0.8", 0, 0, "edge_distance_y", 0.8},
      {"edge_distance_x", "Stellung", 2, "0.5", 0.5},
      {"edge_distance_y", "Stellung", 3, "0.6", 0.6},
      {"haunch_kind", "Verstaerkung", 1, "1", 1},
      {"haunch_shape", "Verstaerkung", 2, "1", 1},
      {"haunch_value", "Verstaerkung", 3, "0.1", 0.1},
      {"haunch_length", "Verstaerkung", 4, "0.2", 0.2},
      {"slab_kind", "Platte", 1, "1", 1},
      // Four points to three: the last pair goes, and the third point moves
      // up to (999, 2997) so that the triangle still holds the column.
      {"slab.count", "Platte", 2, "3", 3, 8, "2997", 9, 2},
      {"slab.x", "Platte", 3, "-998", -998},
      {"slab.y", "Platte", 4, "-997", -997},
      {"slab_extent_x", "Platte", 11, "1990", 1990},
      {"slab_extent_y", "Platte", 12, "1991", 1991},
      {"slab_thickness", "Platte", 13, "0.3", 0.3},
      {"depth_1", "Platte", 14, "0.22", 0.22},
      {"depth_2", "Platte", 15, "0.21", 0.21},
      {"depth", "Platte", 16, "0.2", 0.2},
      {"beta_mode", "beta", 1, "0", 0},
      {"beta_value", "beta", 2, "1.2", 1.2},
      {"beta_switch_2", "beta", 3, "0", 0},
      {"perimeter_iteration", "Spez. Parameter", 1, "0", 0},
      {"annex_rule_switch", "Spez. Parameter", 2, "0", 0},
      // Always 0 after reading.
      {"iteration_switch_2", "Spez. Parameter", 3, "1", 0},
      {"fixed_distance", "Spez. Parameter", 4, "1.5", 1.5},
      {"fixed_factor", "Spez. Parameter", 5, "0.6", 0.6},
      {"strip_width_y", "Laengsbewehrung", 1, "0.5", 0.5},
      {"strip_width_x", "Laengsbewehrung", 2, "0.6", 0.6},
      {"as_strip_x", "Laengsbewehrung", 3, "0.003", 0.003},
      {"as_strip_y", "Laengsbewehrung", 4, "0.004", 0.004},
      {"as_x", "Laengsbewehrung", 5, "0.0025", 0.0025},
      {"as_y", "Laengsbewehrung", 6, "0.0026", 0.0026},
      {"reinforcement_switch", "Laengsbewehrung", 7, "3", 3},
      {"avoid_punching_reinforcement", "Durchstanzbewehrung", 1, "0", 0},
      {"bar_angle", "Durchstanzbewehrung", 2, "60", 60},
      {"zone_factor", "Durchstanzbewehrung", 3, "1.2", 1.2},
      {"row_spacing_factor", "Durchstanzbewehrung", 4, "0.6", 0.6},
      {"bar_index", "Durchstanzbewehrung", 5, "4", 4},
      {"bar_diameter_max", "Durchstanzbewehrung", 6, "0.014", 0.014},
      {"avoid_shear_reinforcement", "Querkraftnachweis", 1, "0", 0},
      {"shear_region_share", "Querkraftnachweis", 2, "0.5", 0.5},
      {"strut_angle_auto", "Querkraftnachweis", 3, "0", 0},
      {"strut_angle", "Querkraftnachweis", 4, "30", 30},
      // Three openings to two: the last line of five values goes.
      {"openings.count", "Lochflaechen", 1, "2", 2, 0, nullptr, 12, 5},
      {"openings.form", "Lochflaechen", 2, "2", 2},
      {"openings.x", "Lochflaechen", 3, "0.8", 0.8},
      {"openings.y", "Lochflaechen", 4, "0.1", 0.1},
      {"openings.dim_1", "Lochflaechen", 5, "0.3", 0.3},
      {"openings.dim_2", "Lochflaechen", 6, "0.3", 0.3},
      {"min_reinforcement", "Mindestlaengsbew", 1, "0", 0},
      {"span_x", "Mindestlaengsbew", 2, "5.5", 5.5},
      {"span_y", "Mindestlaengsbew", 3, "5.6", 5.6},
      {"progressive_collapse", "Mindestlaengsbew", 4, "0", 0},
      {"scaled_value", "Mindestlaengsbew", 5, "0.02", 0.02},
      // One load case to two: a second case follows the first.
      {"loads.count", "Belastung", 1, "2", 2, 10, "0 2 LK2 100 0 0 0 0 0 0"},
      {"rows.id", "Belastung", 2, "7", 7},
      {"rows.name", "Belastung", 3, "Wind", 4},
      {"rows.v_ed", "Belastung", 4, "650", 650},
      {"rows.m_ed_x", "Belastung", 5, "30", 30},
      {"rows.m_ed_y", "Belastung", 6, "-15", -15},
      {"rows.sigma_x", "Belastung", 7, "1200", 1200},
      {"rows.sigma_y", "Belastung", 8, "900", 900},
      {"rows.soil_pressure", "Belastung", 9, "50", 50},
      {"rows.situation", "Belastung", 10, "1", 1},
      {"slab_weight", "Belastung", 11, "8", 8},
      {"own_weight_switch", "Belastung", 12, "0", 0},
      {"notice_1", "Hinweise", 1, "0", 0},
      {"notice_2", "Hinweise", 2, "0", 0},
  };
  int result = 1;
  const std::map<std::string, double> original = Read_Fields(example, &result);
  ASSERT_EQ(result, 0) << Dst_Get_Input_File_Error();

  std::set<std::string> changed;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.field);
    ASSERT_EQ(Fields().count(c.field), 1u);
    changed.insert(c.field);
    const std::string bytes = Changed(example, c);
    int read = 1;
    const std::map<std::string, double> now = Read_Fields(bytes, &read);
    ASSERT_EQ(read, 0) << Dst_Get_Input_File_Error() << "\n" << bytes;
    for (const auto& [name, value] : original) {
      if (name == c.field)
        EXPECT_NEAR(now.at(name), c.expected, 1e-12) << name;
      else if (name == c.also)
        EXPECT_NEAR(now.at(name), c.also_expected, 1e-12) << name;
      else
        EXPECT_EQ(now.at(name), value) << name << " changed with " << c.field;
    }
  }

  // The document lists exactly the fields the cases change.
  EXPECT_EQ(Documented_Fields(), changed);
}

}  // namespace

// The shipped example inputs: each is what the program's writer makes of
// its builder today, reads back into the same records, writes the same
// bytes again and has its line in the README.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "example_inputs.h"
#include "frame/calc_records.h"
#include "frame/input_file.h"
#include "frame/loaded_area.h"
#include "frame/na_params.h"
#include "test_streams.h"

namespace {

// A file that is absent or can't be opened gives an empty string, so callers see a mismatch, not
// an error. Binary mode keeps line ends as they are stored, which the byte comparisons need.
std::string Shipped(const std::string& name) {
  std::ifstream in(std::string(TORVA_SOURCE_ROOT) + "/examples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads bytes into fresh default records.
int Read_Bytes(const std::string& bytes, Dst_Input_Record* input, Dst_Load_List* loads) {
  // The reset has to come before the read, because ShowWhatTheySay passes the same two records for
  // one file after another.
  Dst_Set_Default_Data(input, loads);
  FILE* f = Test_Stream_Of(bytes);
  int result = Dst_Read_Input_File(f, input, loads);
  std::fclose(f);
  return result;
}

TEST(Examples, ShippedFilesAreCurrent) {
  for (const Example_Input& e : Example_Inputs()) {
    const std::string bytes = Example_File_Bytes(e);
    // Shipped() returns an empty string for an absent file, so without this check an empty result
    // here would compare equal to it.
    ASSERT_FALSE(bytes.empty()) << e.file;
    EXPECT_EQ(Shipped(e.file), bytes) << e.file << " is out of date: run example_gen examples";
  }
  EXPECT_EQ(Shipped("README.md"), Example_Readme());
}

TEST(Examples, WriteReadWriteGivesTheSameBytes) {
  for (const Example_Input& e : Example_Inputs()) {
    const std::string first = Shipped(e.file);
    Dst_Input_Record input{};
    Dst_Load_List loads{};
    // Stops the test on a failed read, since writing half-read records back would prove nothing.
    ASSERT_EQ(Read_Bytes(first, &input, &loads), 0) << e.file;
    EXPECT_EQ(Example_Write_Bytes(input, loads), first) << e.file;
  }
}

TEST(Examples, EachHasItsReadmeLine) {
  // This searches the generated text; ShippedFilesAreCurrent ties the shipped README to that same
  // text.
  const std::string readme = Example_Readme();
  for (const Example_Input& e : Example_Inputs())
    EXPECT_NE(readme.find(std::string("- `") + e.file + "`: "), std::string::npos) << e.file;
}

// The reference points into the list from Example_Inputs(), so that list must outlive the call.
const Example_Input& Example(const std::string& file) {
  for (const Example_Input& e : Example_Inputs())
    if (file == e.file) return e;
  // ADD_FAILURE marks the test as failed but does not leave the function, so the first example is
  // returned to give the caller a valid reference. The list must not be empty.
  ADD_FAILURE() << "no example " << file;
  return Example_Inputs().front();
}

// What the examples say they show, checked on the records read back.
TEST(Examples, ShowWhatTheySay) {
  Dst_Input_Record in{};
  Dst_Load_List loads{};

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("interior_column_01.INP")), &in, &loads), 0);
  EXPECT_STREQ(in.concrete.name, "C30/37");
  EXPECT_STREQ(in.bending_steel.name, "B500B");
  EXPECT_EQ(in.column_position, 0);
  EXPECT_NEAR(in.column_area, 0.45 * 0.45, 1e-9);
  EXPECT_EQ(in.beta_mode, 0);
  EXPECT_EQ(loads.rows[0].v_ed, 850.0);

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("edge_column_01.INP")), &in, &loads), 0);
  EXPECT_EQ(in.column_position, 1);
  double ymin = 1e9;
  for (double y : in.slab.y) ymin = std::min(ymin, y);
  EXPECT_NEAR(ymin, -0.40, 1e-9);  // column face at -0.20, edge 0.20 beyond

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("wall_end_01.INP")), &in, &loads), 0);
  EXPECT_EQ(in.column_kind, 2);
  EXPECT_DOUBLE_EQ(in.column_b, 2.5);  // the wall piece as given
  // 6 * 0.23 - 0.25 = 1.13, so 0.5 is the smaller and its half is 0.25, while the record keeps the
  // full 2.5.
  EXPECT_NEAR(Dst_Decide_Loaded_Area(in).c_x, 0.25, 1e-9);  // min(0.5, 6 * 0.23 - 0.25) / 2

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("long_haunch_01.INP")), &in, &loads), 0);
  EXPECT_EQ(in.haunch_kind, 1);
  // Both haunch examples are held against 1.5 times haunch_value, one strictly above and one
  // strictly below; a length exactly on it fails either check.
  EXPECT_GT(in.haunch_length, 1.5 * in.haunch_value);
  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("short_haunch_01.INP")), &in, &loads), 0);
  EXPECT_LT(in.haunch_length, 1.5 * in.haunch_value);

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("single_footing_01.INP")), &in, &loads), 0);
  EXPECT_EQ(in.slab_kind, 2);
  EXPECT_NEAR(in.slab_extent_x, 2.5, 1e-9);
  EXPECT_NEAR(in.slab_extent_y, 2.5, 1e-9);
  EXPECT_DOUBLE_EQ(loads.slab_weight, 15.0);

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("openings_01.INP")), &in, &loads), 0);
  ASSERT_EQ(in.openings.size(), 3u);
  int within = 0;
  for (const Dst_Opening& o : in.openings)
    if (std::hypot(o.x, o.y) < 6.0 * in.depth) ++within;
  // Distances run from the origin to each opening's stored point, so the third opening lies at 6 *
  // depth or beyond.
  EXPECT_EQ(within, 2);

  ASSERT_EQ(Read_Bytes(Example_File_Bytes(Example("load_cases_01.INP")), &in, &loads), 0);
  // Must be an ASSERT, as rows[3] and rows[2] are indexed next.
  ASSERT_EQ(loads.count(), 4);
  EXPECT_EQ(loads.rows[3].situation, 1);
  EXPECT_EQ(loads.rows[2].sigma_x, 2500.0);
}

}  // namespace

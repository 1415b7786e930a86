// Temperature-profile cache: matching by key fields and tolerances, the
// slot cycle, the text form "#TEMP_%d" with its round trip, and damaged
// text forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/script.h"
#include "test_streams.h"
#include "verify/dru_brand.h"

namespace {

struct CacheFixture : ::testing::Test {
  std::vector<Heat_Node> nodes;
  void SetUp() override {
    Plat_Set_Message_Echo(0);
    Plat_Script_Clear();
    Plat_Clear_Message_Boxes();
    Drb_Clear_Profiles();
    for (int k = 0; k < 4; ++k) {
      Heat_Node n{};
      n.number = k + 1;
      n.boundary_flags = k == 0 ? 0x19 : 2;
      n.state = 1;
      n.x = (k % 2) * 2.5;
      n.z = (k / 2) * 1.25;
      n.temperature = 20.0 + 111.125 * k;
      n.left = k % 2 ? k - 1 : -1;
      n.right = k % 2 ? -1 : k + 1;
      n.upper = k < 2 ? k + 2 : -1;
      n.lower = k < 2 ? -1 : k - 2;
      nodes.push_back(n);
    }
  }
  void TearDown() override { Drb_Clear_Profiles(); }

  // A scenario with its keys and, unless bare, the grid of the fixture.
  Brand_Scenario Scenario(double width, bool bare = false) {
    Brand_Scenario s{};
    s.shape = 0;
    s.fire_sides = 15;
    s.duration = 90;
    s.divisions = 10;
    s.concrete_kind = 1;
    s.rule_set = 0;
    s.refinement = 1;
    s.dim_1 = width;
    s.dim_2 = 40;
    s.density = 2400;
    s.alpha_c = 25;
    s.emissivity = 0.7;
    s.moisture = 3.0;
    s.option_120 = 1;
    s.conductivity_kind = 2;
    s.high_strength_class = 0;
    s.conductivity_param = 0.5;
    s.field_id = 1;
    s.rotation = 90;
    s.dx = 2.5;
    s.dz = 1.25;
    s.last_step = 0.25;
    if (!bare) {
      s.node_count = static_cast<int>(nodes.size());
      s.nodes = nodes.data();
    }
    return s;
  }
};

}  // namespace

TEST_F(CacheFixture, FindMatchesWithinTheTolerances) {
  Brand_Scenario stored = Scenario(30);
  ASSERT_EQ(Drb_Store_Profile(&stored), 1);
  Brand_Scenario q = Scenario(30.09, true);
  q.field_id = -1;
  ASSERT_EQ(Drb_Find_Profile(&q), 1);
  EXPECT_EQ(q.node_count, 4);
  EXPECT_EQ(q.rotation, 90);
  EXPECT_EQ(q.field_id, 1);
  EXPECT_EQ(q.nodes[3].temperature, nodes[3].temperature);
  Brand_Free_Scenario(&q);

  q = Scenario(30.1, true);  // 0.1 apart: no longer the same
  EXPECT_EQ(Drb_Find_Profile(&q), 0);
  q = Scenario(30, true);
  q.moisture += 0.002;
  EXPECT_EQ(Drb_Find_Profile(&q), 0);
  q = Scenario(30, true);
  q.duration = 60;
  EXPECT_EQ(Drb_Find_Profile(&q), 0);
  q = Scenario(30, true);
  q.field_id = 2;
  EXPECT_EQ(Drb_Find_Profile(&q), 0);
  q.field_id = 1;
  ASSERT_EQ(Drb_Find_Profile(&q), 1);
  Brand_Free_Scenario(&q);

  // Find or store: found gives 0, a new grid is stored and gives 1.
  q = Scenario(30, true);
  EXPECT_EQ(Drb_Find_Or_Store_Profile(&q), 0);
  Brand_Free_Scenario(&q);
  Brand_Scenario other = Scenario(50);
  EXPECT_EQ(Drb_Find_Or_Store_Profile(&other), 1);
  EXPECT_EQ(Drb_Profile_Count(), 2);
  EXPECT_EQ(Drb_Common_Field_Id(), 1);
  Brand_Scenario third = Scenario(70);
  third.field_id = 3;
  Drb_Store_Profile(&third);
  EXPECT_EQ(Drb_Common_Field_Id(), -1);
  // A record without a grid is not stored.
  Brand_Scenario empty = Scenario(90, true);
  EXPECT_EQ(Drb_Store_Profile(&empty), 0);
  EXPECT_EQ(Drb_Profile_Count(), 3);
}

TEST_F(CacheFixture, TheHundredAndFirstStoreRestartsAtSlotZero) {
  for (int i = 0; i < 101; ++i) {
    Brand_Scenario s = Scenario(10 + i);
    Drb_Store_Profile(&s);
  }
  EXPECT_EQ(Drb_Profile_Count(), 1);
  Brand_Scenario q = Scenario(110, true);
  ASSERT_EQ(Drb_Find_Profile(&q), 1);
  Brand_Free_Scenario(&q);
  q = Scenario(10, true);  // slot 0 was reused; the others are out of the count
  EXPECT_EQ(Drb_Find_Profile(&q), 0);
  q = Scenario(50, true);
  EXPECT_EQ(Drb_Find_Profile(&q), 0);
}

TEST_F(CacheFixture, TextFormRoundTrip) {
  Brand_Scenario a = Scenario(30), b = Scenario(45.5);
  b.shape = 2;
  b.dim_3 = 80;
  b.dim_4 = 12.5;
  Drb_Store_Profile(&a);
  Drb_Store_Profile(&b);
  FILE* f = std::tmpfile();
  ASSERT_EQ(Drb_Write_Profiles(f), 1);
  const std::string text = Test_Stream_All(f);
  const std::string expected_head =
      " 2\n#TEMP_0\n"
      " 0 30.000000 40.000000 10 15 3.000000 90 2400.000000 25.000000 0.700000 1 0 0 1 0\n"
      " 2 0.500000 1 0.000000 0.000000\n"
      " 1 4 90 2.500000 1.250000 0.250000\n"
      " 1 25 1 0.000000 0.000000 20.000000 -1 1 2 -1\n";
  EXPECT_EQ(text.substr(0, expected_head.size()), expected_head);
  EXPECT_NE(text.find("#TEMP_1\n 2 45.500000"), std::string::npos);
  EXPECT_NE(text.find(" 80.000000 12.500000\n"), std::string::npos);

  // Read back into an empty cache: both entries, grids equal.
  Drb_Clear_Profiles();
  std::rewind(f);
  ASSERT_EQ(Drb_Read_Profiles(f), 1);
  ASSERT_EQ(Drb_Profile_Count(), 2);
  const Brand_Scenario& s = Drb_Get_Profile_Cache().slots[1];
  EXPECT_EQ(s.shape, 2);
  EXPECT_DOUBLE_EQ(s.dim_4, 12.5);
  EXPECT_EQ(s.node_count, 4);
  EXPECT_EQ(s.rotation, 90);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.nodes[k].boundary_flags, nodes[k].boundary_flags);
    EXPECT_DOUBLE_EQ(s.nodes[k].temperature, nodes[k].temperature);
    EXPECT_EQ(s.nodes[k].upper, nodes[k].upper);
  }
  // The same stream again adds nothing.
  std::rewind(f);
  ASSERT_EQ(Drb_Read_Profiles(f), 1);
  EXPECT_EQ(Drb_Profile_Count(), 2);
  std::fclose(f);
}

TEST_F(CacheFixture, WritingManyEntriesAsksFirst) {
  for (int i = 0; i < 6; ++i) {
    Brand_Scenario s = Scenario(10 + i);
    Drb_Store_Profile(&s);
  }
  Plat_Script_Push("answer", "yes");
  FILE* f = std::tmpfile();
  EXPECT_EQ(Drb_Write_Profiles(f), 0);
  EXPECT_EQ(Test_Stream_All(f), " 0\n");
  std::fclose(f);
  ASSERT_FALSE(Plat_Message_Boxes().empty());
  const Plat_Message_Box& box = Plat_Message_Boxes().back();
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[0], "Es befinden sich 6 Temperaturprofile im Programmspeicher.");
  EXPECT_EQ(box.lines[1], "Sollen alle gespeicherten Temperaturprofile gel\x94scht werden?");
  EXPECT_EQ(Drb_Profile_Count(), 0);
  // A missing stream writes and asks nothing.
  EXPECT_EQ(Drb_Write_Profiles(nullptr), 1);
  EXPECT_EQ(Drb_Read_Profiles(nullptr), 1);
}

TEST_F(CacheFixture, DamagedTextForms) {
  auto read = [](const std::string& text) {
    FILE* f = Test_Stream_Of(text);
    const int r = Drb_Read_Profiles(f);
    std::fclose(f);
    return r;
  };
  const std::string entry =
      " 0 30.000000 40.000000 10 15 3.000000 90 2400.000000 25.000000 0.700000 1 0 0 1 0\n"
      " 2 0.500000 1 0.000000 0.000000\n";
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(read(" 0\n"), 1);
  EXPECT_EQ(read(" -2\n"), 0);
  // A node count of 0: read as a grid without nodes, not stored.
  EXPECT_EQ(read(" 1\n#TEMP_0\n" + entry + " 1 0 0 1.0 1.0 1.0\n"), 1);
  EXPECT_EQ(Drb_Profile_Count(), 0);
  // A short node line fails the entry.
  EXPECT_EQ(read(" 1\n#TEMP_0\n" + entry + " 1 2 0 1.0 1.0 1.0\n 1 0 1 0.0 0.0 20.0 -1 1 -1\n"), 0);
  EXPECT_EQ(Drb_Profile_Count(), 0);
  // A neighbour outside the grid fails the entry too.
  EXPECT_EQ(read(" 1\n#TEMP_0\n" + entry +
                 " 1 2 0 1.0 1.0 1.0\n 1 0 1 0.0 0.0 20.0 -1 1 -1 -1\n 2 0 1 1.0 0.0 20.0 0 7 -1 -1\n"),
            0);
  EXPECT_EQ(Drb_Profile_Count(), 0);
  // A damaged node count fails at the first missing line, without an array for the count.
  EXPECT_EQ(read(" 1\n#TEMP_0\n" + entry +
                 " 1 2147483647 0 1.0 1.0 1.0\n 1 0 1 0.0 0.0 20.0 -1 -1 -1 -1\n"),
            0);
  EXPECT_EQ(Drb_Profile_Count(), 0);
  // Words that do not start with "#" (and an overlong header word) are skipped and counted.
  EXPECT_EQ(read(" 3\nrubbish #TEMP_0_TOO_LONG\n#TEMP_0\n" + entry +
                 " 1 1 0 1.0 1.0 1.0\n 1 0 1 0.0 0.0 20.0 -1 -1 -1 -1\n"),
            1);
  EXPECT_EQ(Drb_Profile_Count(), 1);
}

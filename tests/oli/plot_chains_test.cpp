// Dimension chains from point lists.
#include <numbers>

#include "hostx/ptrarr.h"
#include "oli/plot_chains.h"
#include "plot_fixture.h"

namespace {

// Dimension chains are drawn from a shared list of points and checked by the records written, the
// returned offset and what stays in the list. Add fills the list, and a chain call orders the
// points and labels the gaps between neighbours. A call that accepts the list empties it, while
// one refused for too few points or an unknown mode leaves the points for TearDown to free.
class ChainTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Open(100, 100, 1.0);
    Ptrarr_Init(&list, 0);
  }
  void TearDown() override {
    // The points are heap blocks, so they are freed before Ptrarr_Clear drops the pointers to
    // them.
    for (int i = 0; i < list.count; ++i) std::free(Ptrarr_Get(&list, i));
    Ptrarr_Clear(&list);
    PlotTest::TearDown();
  }
  // A failed ASSERT_EQ returns from Add only, so the test itself would run on with a shorter list.
  void Add(double x, double y) { ASSERT_EQ(Oliplot_Chain_Add_Point(&list, x, y), 1); }
  Ptrarr list{};
};

TEST_F(ChainTest, CoincidentPointsAreSkippedAndEveryPointReleased) {
  Add(0, 3);
  Add(50, 1);
  Add(0, 7);
  // Sorted by x the points are 0, 0 and 50: the zero gap gives no text, and the line runs 0.1 past
  // both ends.
  EXPECT_EQ(Oliplot_Chain_Axis(&list, nullptr, 2, 5.0, 0.1, 1.0, 0), 0.0);
  const std::string b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"50.00"}));
  EXPECT_EQ(Records(b, 1).at(0), (std::vector<double>{-0.1, 5, 50.1, 5}));  // at y = 5
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.capacity, 0);
}

TEST_F(ChainTest, VerticalChainsSortByY) {
  Add(1, 10);
  Add(2, 30);
  Add(3, 20);
  Oliplot_Chain_Axis(&list, "mm", 1, 4.0, 0.1, 1.0, 0);  // descending y
  const std::string b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"10", "10"}));
  const auto first = Records(b, 1).at(0);
  EXPECT_NEAR(first[0], 4.0, 1e-9);
  EXPECT_NEAR(first[1], 30.1, 1e-9);
}

TEST_F(ChainTest, CentimetreUnitWithoutFactorDrawsNothingButEmptiesTheList) {
  Add(0, 0);
  Add(10, 0);
  EXPECT_EQ(Oliplot_Chain_Axis(&list, "cm", 2, 0.0, 0.1, 0.0, 0), 0.0);
  EXPECT_EQ(Bytes(), "");
  EXPECT_EQ(list.count, 0);
  Add(0, 0);
  Add(12.3, 0);
  // With a factor of 1, 12.3 is split into a 12 and a separate 5 in a record 3.
  Oliplot_Chain_Axis(&list, "cm", 2, 0.0, 0.1, 1.0, 0);
  EXPECT_EQ(Record_Texts(Bytes(), 10), (std::vector<std::string>{"12"}));
  EXPECT_EQ(Record_Texts(Bytes(), 3), (std::vector<std::string>{"5"}));
}

// The trailing space is enough to miss the "cm" form, so 12.3 keeps two decimals in a single text.
TEST_F(ChainTest, UnitTextIsComparedExactly) {
  Add(0, 0);
  Add(12.3, 0);
  Oliplot_Chain_Axis(&list, "cm ", 2, 0.0, 0.1, 1.0, 0);  // the metric label
  EXPECT_EQ(Record_Texts(Bytes(), 10), (std::vector<std::string>{"12.30"}));
}

TEST_F(ChainTest, ShortListsAndUnknownModesKeepTheirPoints) {
  Add(1, 1);
  EXPECT_EQ(Oliplot_Chain_Axis(&list, nullptr, 2, 0.0, 0.1, 1.0, 0), 0.0);
  EXPECT_EQ(Oliplot_Chain_Along(&list, nullptr, 0, 0, 0, 0.1, 1.0, 0), 0.0);
  EXPECT_EQ(list.count, 1);
  Add(5, 1);
  EXPECT_EQ(Oliplot_Chain_Axis(&list, nullptr, 4, 0.0, 0.1, 1.0, 0), 0.0);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(Bytes(), "");
  EXPECT_EQ(Oliplot_Chain_Axis(nullptr, nullptr, 2, 0.0, 0.1, 1.0, 0), 0.0);
}

TEST_F(ChainTest, ChainAlongAVerticalLineProjectsAndOrdersByY) {
  Add(0, 5);
  Add(1, 1);
  Add(2, 3);
  Oliplot_Chain_Along(&list, nullptr, 3, 0, std::numbers::pi / 2, 0.1, 1.0, 0);
  const std::string b = Bytes();
  EXPECT_EQ(Record_Texts(b, 10), (std::vector<std::string>{"2.00", "2.00"}));
  const auto first = Records(b, 1).at(0);
  EXPECT_NEAR(first[0], 3.0, 1e-9);
  EXPECT_NEAR(first[1], 0.9, 1e-9);  // from y = 1 upwards, h before the start
  EXPECT_EQ(list.count, 0);
}

TEST_F(ChainTest, ResultIsTheLargestOfTheSegments) {
  Add(0, 0);
  Add(0.5, 0);
  Add(0.6, 0);
  // Neither text fits: the first goes 2.8, the second 4.0 text heights off.
  EXPECT_EQ(Oliplot_Chain_Along(&list, nullptr, 0, 0, 0, 1.0, 1.0, 0), 3.2);
  // The call before has emptied the list, so these two points form a chain of their own; its text
  // fits and the offset is 0.
  Add(0, 0);
  Add(5, 0);
  EXPECT_EQ(Oliplot_Chain_Along(&list, nullptr, 0, 0, 0, 0.1, 1.0, 0), 0.0);
}

}  // namespace

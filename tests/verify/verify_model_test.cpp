// The general cross-section model of the verified section.
#include <gtest/gtest.h>

#include <algorithm>

#include "verify/fire_core.h"
#include "verify/verify_model.h"
#include "verify_task.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

using verify_test::Task;

namespace {

// The limits start inverted, so the first node read replaces all four; if no edge is read they
// stay at 1e9 and -1e9, which no expected value here comes near.
struct Bounds {
  double y_min = 1e9, y_max = -1e9, z_min = 1e9, z_max = -1e9;
};

// Walks the edges of the kind 1 groups and reads only each edge's start node, which is enough for
// a closed contour, where every end is the start of the next edge.
Bounds Outline(const Xmq_Model* model) {
  Bounds b;
  for (int g = 0; g < Xmq_Get_Gruppenanzahl(model); ++g) {
    const Xmq_Group* group = Xmq_Get_Gruppe(model, g);
    if (group->kind != 1) continue;
    for (int e = 0; e < Xmq_Get_Flaechenkantenanzahl(group); ++e) {
      const Xmq_Node* n = Xmq_Get_Flaechenkante(group, e)->start;
      b.y_min = std::min(b.y_min, n->y);
      b.y_max = std::max(b.y_max, n->y);
      b.z_min = std::min(b.z_min, n->z);
      b.z_max = std::max(b.z_max, n->z);
    }
  }
  return b;
}

// The bars of the point groups, in order: {y, z} in m.
std::vector<std::pair<double, double>> Bars(const Xmq_Model* model, int* groups = nullptr) {
  // The order is group by group, then point by point, and the tests index into it. A kind 0 group
  // counts towards *groups even if it holds no points.
  std::vector<std::pair<double, double>> bars;
  int count = 0;
  for (int g = 0; g < Xmq_Get_Gruppenanzahl(model); ++g) {
    const Xmq_Group* group = Xmq_Get_Gruppe(model, g);
    if (group->kind != 0) continue;
    ++count;
    for (int i = 0; i < Xmq_Get_Punktanzahl(group); ++i) {
      const Xmq_Group_Entry* p = Xmq_Get_Punkt(group, i);
      // The entry's item is read as a node, which relies on the kind check above having let only
      // point groups through.
      const Xmq_Node* n = reinterpret_cast<const Xmq_Node*>(p->item);
      bars.emplace_back(n->y, n->z);
    }
  }
  if (groups) *groups = count;
  return bars;
}

TEST(VerifyModel, RectangleOutlineAndBars) {
  Task task;
  task.t.fire_axis_distance = 4.0;
  int groups = 0;
  Xmq_Model* m = Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 0.0, 0.0, 0.0, 0, &groups, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(groups, 2);
  const Bounds b = Outline(m);
  // The task gives b = 30 and h = 60 in cm while the model is in m about the centre: 30 / 2 / 100
  // = 0.15 and 60 / 2 / 100 = 0.30.
  EXPECT_NEAR(b.y_min, -0.15, 1e-12);
  EXPECT_NEAR(b.y_max, 0.15, 1e-12);
  EXPECT_NEAR(b.z_min, -0.30, 1e-12);
  EXPECT_NEAR(b.z_max, 0.30, 1e-12);
  const auto bars = Bars(m);
  ASSERT_EQ(bars.size(), 2u);
  // The 0.04 comes from fire_axis_distance = 4 cm, the 0.05 below from the task's d_bottom = 5 cm;
  // positive z points to the bottom edge.
  EXPECT_NEAR(bars[0].first, 0.15 - 0.04, 1e-12);  // bottom bar
  EXPECT_NEAR(bars[0].second, 0.30 - 0.05, 1e-12);
  EXPECT_NEAR(bars[1].first, -(0.15 - 0.04), 1e-12);  // top bar, the other side
  EXPECT_NEAR(bars[1].second, 0.05 - 0.30, 1e-12);
  EXPECT_DOUBLE_EQ(Stb_Get_Fire_Bar_Areas()[0], 1.0);
  Xmq_Free_Querschnitt(m);
  // A top reduction of 2 cm moves the top edge and doubles the bars.
  m = Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 2.0, 0.0, 0.0, 0, nullptr, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(Outline(m).z_min, -0.28, 1e-12);
  EXPECT_EQ(Bars(m).size(), 4u);
  Xmq_Free_Querschnitt(m);
  // Both corner bars on request without any reduction: each layer then lies
  // symmetric about the z axis, as the hot design needs it.
  m = Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 0.0, 0.0, 0.0, 0, &groups,
                                STB_MODEL_BOTH_CORNERS);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(groups, 2);
  const auto pairs = Bars(m);
  ASSERT_EQ(pairs.size(), 4u);
  // The two bars of a layer follow each other in the list, so k and k + 1 are mirror images: y
  // changes sign, z is equal.
  for (std::size_t k = 0; k < 4; k += 2) {
    EXPECT_NEAR(pairs[k].first, -pairs[k + 1].first, 1e-12);
    EXPECT_NEAR(pairs[k].second, pairs[k + 1].second, 1e-12);
  }
  Xmq_Free_Querschnitt(m);
}

TEST(VerifyModel, CircleAndRingBarGroups) {
  Task task;
  task.t.section_type = 3;
  task.t.h = 30.0;
  int groups = 0, counted = 0;
  Xmq_Model* m = Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 0.0, 0.0, 0.0, 0, &groups, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(groups, 32);
  const auto bars = Bars(m, &counted);
  EXPECT_EQ(counted, 32);
  // With 32 bars the step is 360 / 32 = 11.25 degrees, and 8 * 11.25 = 90; h serves as the radius
  // here.
  EXPECT_NEAR(bars[8].second, 0.25, 1e-12);  // k = 8: 90 degrees, radius 30 - 5 cm
  // One bar's share of 32 is 1 / 32 = 0.03125.
  EXPECT_DOUBLE_EQ(Stb_Get_Fire_Bar_Areas()[31], 0.03125);
  Xmq_Free_Querschnitt(m);
  task.t.hf_top = 10.0;
  m = Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 0.0, 0.0, 0.0, 0, &groups, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(groups, 64);
  Xmq_Free_Querschnitt(m);
}

TEST(VerifyModel, RefusedShapesAndSets) {
  Task task;
  task.t.section_type = 2;
  EXPECT_EQ(Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 0, 0, 0, 0, nullptr, 0), nullptr);
  // Back to the rectangle that the first test builds, so the second refusal can come only from the
  // concrete count.
  task.t.section_type = 0;
  task.t.materials.concrete_count = 2;
  EXPECT_EQ(Stb_Build_Xmq_Querschnitt(&task.t, &task.t.materials, 0, 0, 0, 0, nullptr, 0), nullptr);
  // The set was created with one concrete; the count is restored before the task's destructor
  // frees the set.
  task.t.materials.concrete_count = 1;
}

}  // namespace

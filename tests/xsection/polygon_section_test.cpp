// The polygon section builder: the items it creates, its refusals, and a
// model that outlives the caller's laws.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures.h"
#include "xsection/polygon_section.h"

namespace {

using namespace xsection_test;

TEST(PolygonSection, ItemsOfTheModel) {
  {
    // No polygon, no bars: only the two default law copies.
    Model_Ptr m(Xmq_Build_Polygonquerschnitt(7, 2, nullptr, nullptr, 0, nullptr, nullptr,
                                             nullptr, nullptr, nullptr));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->header.id, 7);
    ASSERT_EQ(Xmq_Get_Spannungsdehnungslinienanzahl(m.get()), 2);
    EXPECT_STREQ(Xmq_Get_Spannungsdehnungslinie(m.get(), 0)->name, "B25");
    EXPECT_STREQ(Xmq_Get_Spannungsdehnungslinie(m.get(), 1)->name, "BSt 500 SA");
    EXPECT_NE(Xmq_Get_Spannungsdehnungslinie(m.get(), 0), Xmq_Find_Standardlinie("B25"));
    EXPECT_EQ(Xmq_Get_Gruppenanzahl(m.get()), 0);
    EXPECT_EQ(Xmq_Get_Knotenanzahl(m.get()), 0);
  }
  // A triangle and two bars.
  const double y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  const double by[2] = {0.1, 0.2}, bz[2] = {0.1, 0.3}, ba[2] = {2e-4, 3e-4};
  Xmq_Stress_Strain_Law* concrete =
      Xmq_Copy_Spannungsdehnungslinie(Xmq_Find_Standardlinie("C30/37"));
  Xmq_Stress_Strain_Law* steel =
      Xmq_Copy_Spannungsdehnungslinie(Xmq_Find_Standardlinie("BSt 500 SB"));
  Model_Ptr m(Xmq_Build_Polygonquerschnitt(1, 3, y, z, 2, by, bz, ba, concrete, steel));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Xmq_Get_Knotenanzahl(m.get()), 5);
  EXPECT_EQ(Xmq_Get_Kantenanzahl(m.get()), 3);
  ASSERT_EQ(Xmq_Get_Gruppenanzahl(m.get()), 3);
  const Xmq_Group* area = Xmq_Get_Gruppe(m.get(), 0);
  EXPECT_EQ(area->kind, Xmq_Group_Area);
  EXPECT_EQ(area->header.id, 1);
  EXPECT_EQ(area->law, Xmq_Get_Spannungsdehnungslinie(m.get(), 0));
  // Edge i joins node i to node i+1, the last one closes the polygon; the
  // area lists them in this order.
  ASSERT_EQ(Xmq_Get_Flaechenkantenanzahl(area), 3);
  for (int i = 0; i < 3; ++i) {
    const Xmq_Edge* e = Xmq_Get_Flaechenkante(area, i);
    EXPECT_EQ(e, Xmq_Get_Kante(m.get(), i));
    EXPECT_EQ(e->header.id, i + 1);
    EXPECT_EQ(e->start->y, y[i]);
    EXPECT_EQ(e->end->y, y[(i + 1) % 3]);
    EXPECT_EQ(e->end->z, z[(i + 1) % 3]);
    EXPECT_EQ(e->stich, 0.0);
  }
  for (int k = 0; k < 2; ++k) {
    const Xmq_Group* bar = Xmq_Get_Gruppe(m.get(), k + 1);
    EXPECT_EQ(bar->kind, Xmq_Group_Points);
    EXPECT_EQ(bar->header.id, k + 2);
    EXPECT_EQ(bar->law, Xmq_Get_Spannungsdehnungslinie(m.get(), 1));
    ASSERT_EQ(Xmq_Get_Punktanzahl(bar), 1);
    const Xmq_Group_Entry* entry = Xmq_Get_Punkt(bar, 0);
    EXPECT_EQ(entry->value, ba[k]);
    EXPECT_EQ(Xmq_Entry_Node(entry)->header.id, k + 1);
    EXPECT_EQ(Xmq_Entry_Node(entry)->z, bz[k]);
  }

  // Refusals: a polygon without its concrete law or coordinates, bars
  // without the steel law or an array.
  EXPECT_EQ(Xmq_Build_Polygonquerschnitt(1, 3, y, z, 0, nullptr, nullptr, nullptr, nullptr,
                                         steel),
            nullptr);
  EXPECT_EQ(Xmq_Build_Polygonquerschnitt(1, 3, y, nullptr, 0, nullptr, nullptr, nullptr,
                                         concrete, steel),
            nullptr);
  EXPECT_EQ(Xmq_Build_Polygonquerschnitt(1, 3, y, z, 2, by, bz, ba, concrete, nullptr), nullptr);
  EXPECT_EQ(Xmq_Build_Polygonquerschnitt(1, 3, y, z, 2, by, nullptr, ba, concrete, steel),
            nullptr);
  Xmq_Free_Spannungsdehnungslinie(concrete);
  Xmq_Free_Spannungsdehnungslinie(steel);
}

// The bars' law linked to the concrete (factor -1, the concrete deducted at
// the bars): the model links its copies, so the caller may free its laws
// right away. Uniform strain -1 mm/m on a 1 m x 0.5 m rectangle of "B25"
// with one bar of 10 cm² of "BSt 500 SA": σc = -17500·0.5·1.5 = -13125,
// σs = -500000/2.5 = -200000 kN/m², N = 0.5·σc + 0.001·(σs - σc).
TEST(PolygonSection, ModelOutlivesTheCallersLinkedLaws) {
  Xmq_Stress_Strain_Law* concrete = Xmq_Copy_Spannungsdehnungslinie(Xmq_Find_Standardlinie("B25"));
  Xmq_Stress_Strain_Law* steel =
      Xmq_Copy_Spannungsdehnungslinie(Xmq_Find_Standardlinie("BSt 500 SA"));
  Xmq_Link_Spannungsdehnungslinie(steel, concrete, -1.0);
  const int references = concrete->header.refcount;
  const double y[4] = {-0.5, 0.5, 0.5, -0.5}, z[4] = {-0.25, -0.25, 0.25, 0.25};
  const double by = 0.2, bz = -0.1, ba = 0.001;
  Model_Ptr m(Xmq_Build_Polygonquerschnitt(1, 4, y, z, 1, &by, &bz, &ba, concrete, steel));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(concrete->header.refcount, references);  // the copies hold none on it
  Xmq_Free_Spannungsdehnungslinie(steel);
  Xmq_Free_Spannungsdehnungslinie(concrete);

  const Xmq_Stress_Strain_Law* concrete_copy = Xmq_Get_Spannungsdehnungslinie(m.get(), 0);
  const Xmq_Stress_Strain_Law* steel_copy = Xmq_Get_Spannungsdehnungslinie(m.get(), 1);
  EXPECT_EQ(steel_copy->linked, concrete_copy);
  EXPECT_EQ(steel_copy->link_factor, -1.0);
  EXPECT_EQ(steel_copy->linked_number, concrete_copy->header.number);

  const double sc = -13125.0, ss = -200000.0;
  const std::vector<double> f = Forces(m.get(), Plane_Of(-1.0, 0, 0));
  EXPECT_NEAR(f[0], 0.5 * sc + ba * (ss - sc), 1e-6);
  EXPECT_NEAR(f[1], ba * (ss - sc) * bz, 1e-6);
  EXPECT_NEAR(f[2], -ba * (ss - sc) * by, 1e-6);
}

}  // namespace

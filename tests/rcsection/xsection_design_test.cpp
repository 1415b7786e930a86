// Laws from a material set on the general cross-section, the concrete
// deduction at the bars, and the reinforcement design through mode 4.
#include "rcsection/xsection_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "material/design_factors.h"
#include "material/stbmat_values.h"
#include "xsection/laws.h"
#include "xsection/nodes.h"

namespace {

struct Law_Deleter {
  void operator()(Xmq_Stress_Strain_Law* law) const { Xmq_Free_Spannungsdehnungslinie(law); }
};
using Law_Ptr = std::unique_ptr<Xmq_Stress_Strain_Law, Law_Deleter>;
struct Model_Deleter {
  void operator()(Xmq_Model* m) const { Xmq_Free_Querschnitt(m); }
};
using Model_Ptr = std::unique_ptr<Xmq_Model, Model_Deleter>;

int Family(const Xmq_Stress_Strain_Law* law) {
  return Xmq_Law_Fkt(law);
}

TEST(XsectionDesign, ConcreteLaws) {
  Law_Ptr old(Stb_Build_Betonlinie(0, 1, 20.0, -2.2, -3.0, 0, 2, 0, 0, 3));
  EXPECT_STREQ(old->name, "B25");
  EXPECT_EQ(old->params.betaD, 17500.0);
  EXPECT_EQ(old->params.epsD, -2.0);
  EXPECT_EQ(Family(old.get()), 3);
  Law_Ptr current(Stb_Build_Betonlinie(1, 1, 20.0, -2.2, -3.0, 0, 2, 0, 0, 0));
  EXPECT_EQ(current->params.betaD, 20000.0);
  EXPECT_EQ(current->params.epsD, -2.2);
  EXPECT_EQ(current->params.epsu, -3.0);
  EXPECT_EQ(current->params.betaZ, 17500.0);  // the built-in value stays
  Law_Ptr user(Stb_Build_Betonlinie(1, 30, 21.0, -2.1, -3.4, -0.3, 1.7, 0.5, 1.2, 0));
  EXPECT_STREQ(user->name, "B35");
  const Xmq_Law_Params expected = {21000.0, 0.0, -2.1, 0.0, -3.4, -0.3, 1.7, 0.0, 0.5, 1.2};
  EXPECT_EQ(std::memcmp(&user->params, &expected, sizeof expected), 0);
  Law_Ptr negative(Stb_Build_Betonlinie(1, -4, 21.0, -2.1, -3.4, 0, 2, 0, 0, 0));
  EXPECT_STREQ(negative->name, "B35");
}

TEST(XsectionDesign, SteelLaws) {
  Law_Ptr s(Stb_Build_Stahllinie(1, 3, 435.0, 435.0, 25.0, 0.0, 200000.0, 0));
  EXPECT_STREQ(s->name, "BSt 500 SA");
  EXPECT_EQ(s->params.betaD, 435000.0);
  EXPECT_EQ(s->params.betaZ, 435000.0);
  EXPECT_DOUBLE_EQ(s->params.epsZ, 2.175);
  EXPECT_DOUBLE_EQ(s->params.epsD, -2.175);
  EXPECT_EQ(s->params.steigung, 0.0);
  // Hardening: 1000·(470 − 435)/(25 − 2.175) kN/m² per mm/m.
  Law_Ptr h(Stb_Build_Stahllinie(1, 3, 435.0, 470.0, 25.0, 0.0, 200000.0, 0));
  EXPECT_NEAR(h->params.steigung, 35000.0 / (25.0 - 2.175), 1e-9);
  Law_Ptr old(Stb_Build_Stahllinie(0, 1, 300.0, 300.0, 5.0, 0.0, 200000.0, 2));
  EXPECT_EQ(old->params.betaD, 420000.0);
  EXPECT_EQ(Family(old.get()), 2);
  for (int grade : {5, 8, 13}) {
    Law_Ptr user(Stb_Build_Stahllinie(1, grade, 550.0, 550.0, 25.0, 0.4, 200000.0, 0));
    EXPECT_STREQ(user->name, "BSt 500 S") << grade;
    EXPECT_EQ(user->params.epsV, 0.4);
    EXPECT_EQ(user->params.betaD, 550000.0);
  }
}

// A 1 m × 0.5 m rectangle of "C30/37" with two steel point groups of two
// bars each (unit entry values) at depths 0.05 and 0.45, each with a law of
// its own; a set C30/37 with B500A and B500B (which the set gives k 1.05 and
// εuk 25 as well).
class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_.reset(Xmq_Create_Querschnitt(0, 0));
    Xmq_Model* m = model_.get();
    Xmq_Stress_Strain_Law* concrete =
        Xmq_Copy_Spannungsdehnungslinie(Xmq_Lookup_Standardlinie("C30/37"));
    Xmq_Add_Spannungsdehnungslinie(m, concrete);
    Xmq_Group* area = Xmq_Create_Flaechengruppe(0, concrete);
    Xmq_Add_Gruppe(m, area);
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}};
    Xmq_Node* nodes[4];
    for (int i = 0; i < 4; ++i) {
      nodes[i] = Xmq_Create_Knoten(0, corners[i][0], corners[i][1]);
      Xmq_Add_Knoten(m, nodes[i]);
    }
    for (int i = 0; i < 4; ++i) {
      Xmq_Edge* e = Xmq_Create_Kante(0, nodes[i], nodes[(i + 1) % 4], 0.0);
      Xmq_Add_Kante(m, e);
      Xmq_Add_Flaechenkante(area, e);
    }
    for (double z : {0.05, 0.45}) {
      Xmq_Stress_Strain_Law* steel =
          Xmq_Copy_Spannungsdehnungslinie(Xmq_Lookup_Standardlinie("BSt 500 S"));
      Xmq_Add_Spannungsdehnungslinie(m, steel);
      Xmq_Group* bars = Xmq_Create_Punktgruppe(0, steel);
      Xmq_Add_Gruppe(m, bars);
      for (double y : {0.25, 0.75}) {
        Xmq_Node* n = Xmq_Create_Knoten(0, y, z);
        Xmq_Add_Knoten(m, n);
        Xmq_Add_Punkt(bars, n, 1.0);
      }
    }
    ASSERT_EQ(Stbmat_Create_Set(&set_, 1, 2), 0);
    set_.norm_code = 1;
    set_.gamma_c = 1.5;
    set_.gamma_s = 1.15;
    set_.concrete[0].grade = 9;
    set_.concrete[0].density = 2200.0;
    set_.steel[0].grade = 3;
    set_.steel[1].grade = 4;
    Stbmat_Calc_Set_Values(&set_, 0);
  }
  void TearDown() override {
    Stbmat_Restore_Set_Values(&set_);
    Stbmat_Free_Set(&set_);
    Xmq_Clear_Aktuellen_Querschnitt();
  }
  Xmq_Group* Group(int i) { return Xmq_Get_Gruppe(model_.get(), i); }
  Model_Ptr model_;
  Stbmat_Set set_{};
  Xmq_Group* groups_[8] = {};
};

TEST_F(DesignTest, MaterialSetIntoTheGroups) {
  int count = 0;
  ASSERT_EQ(Stb_Apply_Material_Set(groups_, model_.get(), &set_, 0, 0, 0, 1, 2, 0, 0, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(groups_[0], Group(0));
  EXPECT_EQ(groups_[2], Group(2));
  EXPECT_DOUBLE_EQ(Group(0)->law->params.betaD, 1000.0 * 0.85 * 30.0 / 1.5);
  EXPECT_EQ(Group(0)->law->params.epsu, -3.5);
  const Stbmat_Steel_Record& b = set_.steel[1];
  const Xmq_Law_Params& p = Group(2)->law->params;
  EXPECT_DOUBLE_EQ(p.betaD, 1000.0 * b.fyd);
  EXPECT_DOUBLE_EQ(p.epsZ, 1000.0 * b.fyd / b.es);
  EXPECT_DOUBLE_EQ(p.epsu, b.eps_uk);
  EXPECT_NEAR(p.steigung, 1000.0 * (b.ftd - b.fyd) / (b.eps_uk - 1000.0 * b.fyd / b.es), 1e-9);
  EXPECT_GT(p.steigung, 0.0);

  Stbmat_Set two{};
  ASSERT_EQ(Stbmat_Create_Set(&two, 2, 1), 0);
  EXPECT_EQ(Stb_Apply_Material_Set(groups_, model_.get(), &two, 0, 0, 0, 1, 1, 0, 0, &count), 1);
  Stbmat_Free_Set(&two);
  EXPECT_EQ(Stb_Apply_Material_Set(groups_, nullptr, &set_, 0, 0, 0, 1, 2, 0, 0, &count), 1);
}

TEST_F(DesignTest, ConcreteDeductionAtTheBars) {
  Stb_Add_Betonabzug(groups_, model_.get(), 3);
  ASSERT_EQ(Xmq_Get_Gruppenanzahl(model_.get()), 5);
  Xmq_Group* d = Group(3);
  EXPECT_EQ(groups_[3], d);
  EXPECT_EQ(groups_[4], Group(4));
  EXPECT_EQ(d->law, Group(0)->law);
  EXPECT_EQ(d->header.id, 3);
  EXPECT_EQ(Group(4)->header.id, 4);
  EXPECT_EQ(Xmq_Get_Punktanzahl(d), 2);
  EXPECT_EQ(Xmq_Get_Punkt(d, 0)->value, -1.0);
  EXPECT_EQ(Xmq_Get_Gruppen_Stabflaeche(d).value, 0.0);

  Stb_Link_Betonabzug(model_.get());
  EXPECT_EQ(Group(1)->law->linked, Group(0)->law);
  EXPECT_EQ(Group(2)->law->link_factor, -1.0);
  EXPECT_EQ(Stb_Unlink_Betonabzug(model_.get()), 5);
  EXPECT_EQ(Group(1)->law->linked, nullptr);
  EXPECT_EQ(Group(1)->law->link_factor, 0.0);

  Stb_Remove_Betonabzug(groups_, model_.get(), 2, 3);
  EXPECT_EQ(Xmq_Get_Gruppenanzahl(model_.get()), 3);
  EXPECT_EQ(groups_[3], nullptr);
  EXPECT_EQ(groups_[4], nullptr);
}

TEST_F(DesignTest, SetValuesIntoTheLaws) {
  set_.steel[0].reserved_1 = -0.2;  // compression reduction
  EXPECT_EQ(Stb_Set_Querschnitt_Linien(&set_, model_.get(), 2, 5), 3);
  const Xmq_Law_Params& c = Group(0)->law->params;
  EXPECT_DOUBLE_EQ(c.betaD, 17000.0);
  EXPECT_EQ(c.betaZ, 0.0);
  EXPECT_EQ(c.epsD, -2.0);
  EXPECT_EQ(Family(Group(0)->law), 2);
  const Xmq_Law_Params& s = Group(1)->law->params;
  EXPECT_DOUBLE_EQ(s.betaD, 500000.0);
  EXPECT_DOUBLE_EQ(s.betaZ, 500000.0);
  EXPECT_EQ(s.epsD, 20.0);
  EXPECT_DOUBLE_EQ(s.epsZ, set_.steel[0].eps_su);
  EXPECT_DOUBLE_EQ(s.exponent, -200.0);
  EXPECT_EQ(s.steigung, 200000.0);
  EXPECT_EQ(Family(Group(1)->law), 5);

  EXPECT_EQ(Stb_Set_Querschnitt_Linien(&set_, model_.get(), 0, 1), 3);
  const Xmq_Law_Params& e = Group(2)->law->params;
  EXPECT_DOUBLE_EQ(e.epsZ, 1000.0 * 500.0 / 200000.0);
  EXPECT_EQ(e.exponent, 1.0);
  EXPECT_EQ(e.steigung, 0.0);
}

TEST_F(DesignTest, FactorLawsAndRestore) {
  int count = 0;
  ASSERT_EQ(Stb_Apply_Material_Set(groups_, model_.get(), &set_, 0, 0, 0, 1, 2, 0, 0, &count), 0);
  EXPECT_EQ(Stb_Apply_Faktor_Linien(&set_, groups_, 0, 0, 0, 1, 2, 0, 0, 4, 6), 2);
  EXPECT_EQ(Stbmat_Design_Backup_Active(), 1);
  // Factors 1.0 and α 1.0: fcd = fck, fyd = fy.
  EXPECT_DOUBLE_EQ(Group(0)->law->params.betaD, 30000.0);
  EXPECT_DOUBLE_EQ(Group(1)->law->params.betaD, 500000.0);
  EXPECT_EQ(Family(Group(0)->law), 4);
  EXPECT_EQ(Family(Group(2)->law), 6);
  EXPECT_EQ(Stb_Restore_Linien(&set_, groups_, 0, 0, 0, 1, 2, 0, 0), 2);
  EXPECT_DOUBLE_EQ(Group(0)->law->params.betaD, 17000.0);
  EXPECT_DOUBLE_EQ(Group(1)->law->params.betaD, 500000.0 / 1.15);
  EXPECT_EQ(Family(Group(0)->law), 0);
  EXPECT_EQ(Stb_Restore_Linien(&set_, groups_, 0, 0, 0, 1, 2, 0, 0), 0);  // nothing saved
}

TEST_F(DesignTest, ReinforcementDesign) {
  // Both steels B500A: the strain limits of a model are common to its laws.
  set_.steel[1].grade = 3;
  Stbmat_Calc_Set_Values(&set_, 0);
  int count = 0;
  ASSERT_EQ(Stb_Apply_Material_Set(groups_, model_.get(), &set_, 0, 0, 0, 1, 2, 0, 0, &count), 0);
  Xmq_Result result{};
  double areas[2] = {0.001, 0.001};
  const double tiny[6] = {0.0005, 0.0, 0.0009, 1.0, 0.0, 1.0};
  result.axis_deg = result.eps_s_max = 7.0;
  EXPECT_EQ(Stb_Calc_Querschnitt_Bemessung(areas, model_.get(), tiny, &result), 5);
  EXPECT_EQ(areas[0], 0.001);
  EXPECT_EQ(result.axis_deg, 0.0);
  EXPECT_EQ(result.eps_s_max, 0.0);

  // Not the current model of the calculation entry.
  const double tension[6] = {1000.0, 0.0, 0.0, 1.0, 0.0, 1.0};
  EXPECT_EQ(Stb_Calc_Querschnitt_Bemessung(areas, model_.get(), tension, &result), 6);

  // Pure tension at the centroid, both groups at the steel's ultimate
  // strain 25 ‰ with ftd = 1.05·500/1.15: A = 1000/(1000·ftd) in all.
  Xmq_Set_Aktuellen_Querschnitt(nullptr, nullptr, 0.0, model_.get(), 1, 1);
  const double ftd = set_.steel[0].ftd;
  ASSERT_EQ(Stb_Calc_Querschnitt_Bemessung(areas, model_.get(), tension, &result), 0);
  EXPECT_NEAR(areas[0], 500.0 / (1000.0 * ftd), 2e-3 * areas[0]);
  EXPECT_NEAR(areas[1], areas[0], 1e-12);
  EXPECT_NEAR(result.factor, 1.0, 2e-3);

  // A group with a tiny area is switched off and scaled like the others.
  double one[2] = {0.001, 0.00005};
  const double at_top[6] = {1000.0, -200.0, 0.0, 1.0, 0.0, 1.0};  // at the upper bars
  ASSERT_EQ(Stb_Calc_Querschnitt_Bemessung(one, model_.get(), at_top, &result), 0);
  EXPECT_NEAR(one[1] / one[0], 0.05, 1e-12);
  EXPECT_EQ(Xmq_Get_Gruppen_Stabflaeche(Group(2)).value, 0.0);

  // Twice the areas' capacity demanded of a section that cannot carry it.
  double fixed[2] = {0.001, 0.001};
  const double crushing[6] = {-1e6, 0.0, 0.0, 1.0, 0.0, 0.0001};
  const int code = Stb_Calc_Querschnitt_Bemessung(fixed, model_.get(), crushing, &result);
  EXPECT_TRUE(code == 3 || code == 7) << code;
  EXPECT_EQ(fixed[0], 0.001);
}

// Pure tension at the centroid: both groups reach εuk 25 ‰ and ftd, so the
// capacity is f · A · 1000 · ftd for a law factor f on the areas A.
TEST_F(DesignTest, RequiredSafetyAboveOne) {
  set_.steel[1].grade = 3;
  Stbmat_Calc_Set_Values(&set_, 0);
  int count = 0;
  ASSERT_EQ(Stb_Apply_Material_Set(groups_, model_.get(), &set_, 0, 0, 0, 1, 2, 0, 0, &count), 0);
  Xmq_Set_Aktuellen_Querschnitt(nullptr, nullptr, 0.0, model_.get(), 1, 1);
  const double ftd = 1000.0 * set_.steel[0].ftd;
  Xmq_Result result{};

  // γ 1.5 with room enough: A = 1.5 · 1000 / ftd in all; the DIN 1045 rule
  // asks 1.75 at the steel strain of 25 ‰.
  for (double gamma : {1.5, 0.0}) {
    const double required = gamma > 0.0 ? gamma : 1.75;
    double areas[2] = {0.001, 0.001};
    const double ample[6] = {1000.0, 0.0, 0.0, gamma, 0.0, 1.0};
    ASSERT_EQ(Stb_Calc_Querschnitt_Bemessung(areas, model_.get(), ample, &result), 0) << gamma;
    EXPECT_NEAR(areas[0] + areas[1], required * 1000.0 / ftd, 2e-3 * required * 1000.0 / ftd);
    EXPECT_NEAR(result.factor, required, 3e-3);
  }

  // Upper bound f = 0.5 · 100 · 0.024 = 1.2 on 0.002 m²: λ = 1.2 · 0.002 ·
  // ftd / 1000 = 1.096, short of γ 1.5 and of the DIN 1045 value 1.75 at a
  // steel strain of 25 ‰, although above 1.
  for (double gamma : {1.5, 0.0}) {
    double fixed[2] = {0.001, 0.001};
    const double bounded[6] = {1000.0, 0.0, 0.0, gamma, 0.0, 0.024};
    EXPECT_EQ(Stb_Calc_Querschnitt_Bemessung(fixed, model_.get(), bounded, &result), 7) << gamma;
    EXPECT_NEAR(result.factor, 1.2 * 0.002 * ftd / 1000.0, 2e-3) << gamma;
    EXPECT_EQ(fixed[0], 0.001);
  }

  // A required safety below 1 is met by a factor below 1.
  double light[2] = {0.001, 0.001};
  const double low[6] = {1000.0, 0.0, 0.0, 0.8, 0.0, 1.0};
  ASSERT_EQ(Stb_Calc_Querschnitt_Bemessung(light, model_.get(), low, &result), 0);
  EXPECT_NEAR(light[0] + light[1], 800.0 / ftd, 2e-3 * 800.0 / ftd);
}

}  // namespace

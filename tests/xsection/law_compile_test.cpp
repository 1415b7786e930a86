// Compilation of stress-strain laws into segment tables: the worked tables
// field by field, and the compiled stress against the closed-form curve of
// every family on a strain grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "xsection/laws.h"
#include "xsection/section_values.h"

namespace {

constexpr double M = 3.4028234663852886e38;

Xmq_Stress_Strain_Law Builtin(const char* name) {
  const Xmq_Stress_Strain_Law* law = Xmq_Lookup_Standardlinie(name);
  EXPECT_NE(law, nullptr) << name;
  return law ? *law : Xmq_Stress_Strain_Law{};
}

Xmq_Stress_Strain_Law Law_Of(std::uint32_t type, Xmq_Law_Params p) {
  Xmq_Stress_Strain_Law law{};
  law.type = type;
  law.params = p;
  law.link_factor = -1.0;
  return law;
}

Xmq_Stress_Strain_Law Compiled(Xmq_Stress_Strain_Law law, Xmq_Compile_Options options = {0, 0}) {
  EXPECT_EQ(Xmq_Compile_Linie(&law, &options), 1);
  return law;
}

// Stress of a compiled table by the segment rule.
double Stress(const Xmq_Stress_Strain_Law& law, double strain) {
  const Xmq_Law_Segment* s = Xmq_Find_Segment(&law.compiled, strain);
  return s ? Xmq_Segment_Stress(s, strain) : 0.0;
}

struct Row {
  int kind;
  double lower, upper, offset, amplitude, scale, shape, slope_jump;
};

void Expect_Table(const Xmq_Stress_Strain_Law& law, const std::vector<Row>& rows) {
  ASSERT_EQ(law.compiled.count, static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("segment " + std::to_string(i + 1));
    const Xmq_Law_Segment& s = law.compiled.segments[i];
    const Row& e = rows[i];
    EXPECT_EQ(s.kind, e.kind);
    EXPECT_DOUBLE_EQ(s.lower, e.lower);
    EXPECT_DOUBLE_EQ(s.upper, e.upper);
    EXPECT_DOUBLE_EQ(s.offset, e.offset);
    EXPECT_DOUBLE_EQ(s.amplitude, e.amplitude);
    EXPECT_DOUBLE_EQ(s.scale, e.scale);
    EXPECT_DOUBLE_EQ(s.shape, e.shape);
    EXPECT_NEAR(s.slope_jump, e.slope_jump, 1e-9 * (1.0 + std::fabs(e.slope_jump)));
  }
}

TEST(LawCompile, WorkedTablesFieldByField) {
  {
    SCOPED_TRACE("BSt 500 S");
    const double e = 500000 / 2.381;
    EXPECT_NEAR(e, 209995.8, 0.1);
    Expect_Table(Compiled(Builtin("BSt 500 S")), {{0, -2.381, -2.381, -500000, 0, 1, 0, e},
                                                 {1, 0, 2.381, 0, 500000, 1 / 2.381, 1, -e},
                                                 {0, 5, M, 500000, 0, 1, 0, 0}});
  }
  {
    SCOPED_TRACE("B25");
    Expect_Table(Compiled(Builtin("B25")), {{0, -2, -2, -17500, 0, 1, 0, 0},
                                           {2, 0, 0, 0, -17500, -0.5, 2, -17500},
                                           {-1, 0, M, 0, 0, 1, 0, 0}});
  }
  {
    SCOPED_TRACE("linear law without tension");
    Expect_Table(Compiled(Law_Of(1, {1e12, 1e12, -1000, 0, -1000, 0, 1, 0, 0, 0})),
                 {{0, -1000, -1000, -1e12, 0, 1, 0, 1e9},
                  {1, 0, 0, 0, -1e12, -0.001, 1, -1e9},
                  {-1, 0, M, 0, 0, 1, 0, 0}});
  }
}

struct Family {
  const char* name;
  Xmq_Stress_Strain_Law law;
  std::function<double(double)> closed_form;
};

// Ascending branch of a concrete curve by its shape in x = strain/epsD.
std::function<double(double)> Concrete(double betaD, double epsD, double epsu,
                                       std::function<double(double)> shape,
                                       std::function<double(double)> beyond_peak) {
  return [=](double e) {
    if (e > 0.0) return 0.0;
    if (e >= epsD) return -betaD * shape(e / epsD);
    if (e >= -std::fabs(epsu)) return beyond_peak(e);
    return beyond_peak(-std::fabs(epsu));
  };
}

std::vector<Family> Families() {
  std::vector<Family> f;
  const double hold = -17500.0;
  auto held = [=](double) { return hold; };
  // fkt 0: parabola, power, linear (exponent 2, 1.55, 1).
  f.push_back({"parabola", Builtin("B25"),
               Concrete(17500, -2, -3.5, [](double x) { return x * (2 - x); }, held)});
  f.push_back({"power", Builtin("C100/115"), Concrete(30000, -2.2, -2.2, [](double x) {
                 return 1 - std::pow(1 - x, 1.55);
               }, [](double) { return -30000.0; })});
  f.push_back({"linear concrete", Law_Of(1, {17500, 0, -2, 0, -3.5, 0, 1, 0, 0, 0}),
               Concrete(17500, -2, -3.5, [](double x) { return x; }, held)});
  // fkt 1 and 3: rational curve (k - x)x / (1 + (k - 2)x); fkt 3 holds -betaD beyond the peak.
  auto rational = [](double x) { return (2.5 - x) * x / (1 + 0.5 * x); };
  f.push_back({"rational fkt 1", Law_Of(0x01000001, {17500, 0, -2, 0, -3.5, 0, 2.5, 0, 0, 0}),
               Concrete(17500, -2, -3.5, rational, held)});
  f.push_back({"rational fkt 3", Law_Of(0x03000001, {17500, 0, -2, 0, -3.5, 0, 2.5, 0, 0, 0}),
               Concrete(17500, -2, -3.5, rational, held)});
  // fkt 2 and 4: 3x / (x³ + 2); fkt 4 falls linearly to 0 at the limit strain.
  auto cubic = [](double x) { return 3 * x / (x * x * x + 2); };
  f.push_back({"cubic fkt 2", Law_Of(0x02000001, {17500, 0, -2, 0, -3.5, 0, 2, 0, 0, 0}),
               Concrete(17500, -2, -3.5, cubic, held)});
  f.push_back({"cubic fkt 4", Law_Of(0x04000001, {17500, 0, -2, 0, -3.5, 0, 2, 0, 0, 0}),
               [cubic](double e) {
                 if (e > 0.0) return 0.0;
                 if (e >= -2.0) return -17500 * cubic(e / -2.0);
                 if (e >= -3.5) return -17500 * (1 - (e + 2.0) / -1.5);
                 return 0.0;
               }});
  // Steel with hardening (bilinear, two-sided) from the steel block.
  Xmq_Law_Params steel;
  Xmq_Make_Stahlparameter(200000, 550, 50, 1000, &steel);
  const double ey = steel.epsZ, fy = steel.betaZ;
  f.push_back({"bilinear steel", Law_Of(2, steel), [=](double e) {
                 const double a = std::fabs(std::fmin(std::fabs(e), 50.0));
                 const double s = a <= ey ? 200000 * a : fy + 1000 * (a - ey);
                 return e < 0 ? -s : s;
               }});
  // Two-sided law with a parabolic tension branch.
  f.push_back({"two-sided parabola", Law_Of(3, {20000, 3000, -2, 0.5, 10, 0, 2, 0, 0, 0}),
               [](double e) {
                 if (e > 0.5) return 3000.0;
                 if (e >= 0.0) return 3000 * (e / 0.5) * (2 - e / 0.5);
                 if (e >= -2.0) return -20000 * (e / -2) * (2 - e / -2);
                 return -20000.0;
               }});
  // Rigid-plastic.
  f.push_back({"rigid-plastic", Law_Of(2, {400000, 300000, -2, 2, 10, 0, 10000, 0, 0, 0}),
               [](double e) { return e <= 0.0 ? -400000.0 : 300000.0; }});
  // Concrete with a tensile branch ending at epsZ.
  f.push_back({"tension cut-off", Law_Of(1, {17500, 2000, -2, 0.1, -3.5, 0, 2, 0, 0, 0}),
               [](double e) {
                 if (e > 0.1) return 0.0;
                 if (e >= 0.0) return 2000 * e / 0.1;
                 if (e >= -2.0) return -17500 * (e / -2) * (2 - e / -2);
                 return -17500.0;
               }});
  return f;
}

TEST(LawCompile, CompiledStressEqualsClosedFormOnAGrid) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    const Xmq_Stress_Strain_Law law = Compiled(family.law);
    for (double e = -80.0; e <= 80.0; e += 0.0625) {
      const double expected = family.closed_form(e);
      ASSERT_NEAR(Stress(law, e), expected, 1e-9 * (1.0 + std::fabs(expected))) << "strain " << e;
    }
    for (double e = -3.0; e <= 3.0; e += 0.001) {
      const double expected = family.closed_form(e);
      ASSERT_NEAR(Stress(law, e), expected, 1e-9 * (1.0 + std::fabs(expected))) << "strain " << e;
    }
  }
}

// Rounded steel (families 5 and 6): elastic to (ey, fy), a circular arc that
// leaves with the slope E and arrives flat at (eu, fu), the plateau to epsZ,
// then family 6 falls linearly to 0 at epsu and family 5 holds fu.
TEST(LawCompile, RoundedSteelJoinsItsBranchesSmoothly) {
  const double e_mod = 200000, fy = 500000, fu = 550000, eu = 20, epsZ = 40, epsu = 60;
  const double ey = fy / e_mod;
  for (std::uint32_t fkt : {5u, 6u}) {
    SCOPED_TRACE(fkt);
    const Xmq_Stress_Strain_Law law =
        Compiled(Law_Of((fkt << 24) | 2, {fu, fy, eu, epsZ, epsu, 0, 0, e_mod, 0, 0}));
    auto slope = [&](double e, double h) { return (Stress(law, e + h) - Stress(law, e - h)) / (2 * h); };
    for (double sign : {1.0, -1.0}) {
      EXPECT_NEAR(Stress(law, sign * 1.0), sign * e_mod, 1e-6);
      EXPECT_NEAR(Stress(law, sign * ey), sign * fy, 1e-6);
      EXPECT_NEAR(Stress(law, sign * eu), sign * fu, 1e-6);
      EXPECT_NEAR(Stress(law, sign * 30.0), sign * fu, 1e-6);
      EXPECT_NEAR(Stress(law, sign * epsZ), sign * fu, 1e-6);
      EXPECT_NEAR(Stress(law, sign * 50.0), fkt == 6 ? sign * fu / 2 : sign * fu, 1e-6);
      EXPECT_NEAR(Stress(law, sign * 70.0), fkt == 6 ? 0.0 : sign * fu, 1e-6);
    }
    // The arc leaves the elastic line with its slope and arrives flat.
    EXPECT_NEAR(slope(ey + 1e-6, 1e-7), e_mod, 1e-3 * e_mod);
    EXPECT_NEAR(slope(eu - 1e-4, 1e-5), 0.0, 0.01 * e_mod);
    // Between, the stress rises monotonically.
    for (double e = ey; e < eu; e += 0.25) EXPECT_LT(Stress(law, e), Stress(law, e + 0.25));
  }
  // A negative exponent lowers the compression side by its amount.
  const Xmq_Stress_Strain_Law reduced =
      Compiled(Law_Of(0x05000002, {fu, fy, eu, epsZ, epsu, 0, -100000, e_mod, 0, 0}));
  EXPECT_NEAR(Stress(reduced, -30.0), -(fu - 100000), 1e-6);
  EXPECT_NEAR(Stress(reduced, -1.0), -(fy - 100000) / ey, 1e-6);
  EXPECT_NEAR(Stress(reduced, 30.0), fu, 1e-6);
}

TEST(LawCompile, OptionsAndStructuralEdgeCases) {
  // Residual slope beyond the limits, and not for two-sided laws with 0x4.
  const Xmq_Stress_Strain_Law sloped = Compiled(Builtin("BSt 500 S"), {0x1, 0.01});
  // The plateaus to ±5 no longer merge with the outer segments.
  ASSERT_EQ(sloped.compiled.count, 5);
  const double r = 0.01 * 1000000 / 4.762;
  EXPECT_NEAR(r, 2099.9, 0.1);
  EXPECT_EQ(sloped.compiled.segments[0].kind, Xmq_Seg_Linear);
  EXPECT_DOUBLE_EQ(sloped.compiled.segments[0].amplitude, r);
  EXPECT_EQ(sloped.compiled.segments[4].kind, Xmq_Seg_Linear);
  EXPECT_NEAR(Stress(sloped, 4.0), 500000, 1e-6);
  EXPECT_NEAR(Stress(sloped, 7.0), 500000 + 2 * r, 1e-6);
  EXPECT_NEAR(Stress(sloped, -7.0), -500000 - 2 * r, 1e-6);
  const Xmq_Stress_Strain_Law excluded = Compiled(Builtin("BSt 500 S"), {0x1 | 0x4, 0.01});
  EXPECT_EQ(excluded.compiled.segments[0].kind, Xmq_Seg_Constant);
  EXPECT_EQ(excluded.compiled.segments[2].kind, Xmq_Seg_Constant);

  // The prestrain plane is copied from params 9, 5, 8, or cleared with 0x1000.
  Xmq_Stress_Strain_Law pre = Builtin("B25");
  pre.params.epsV = -0.3;
  pre.params.kappaV = 0.2;
  pre.params.thetaV = 1.0;
  const Xmq_Stress_Strain_Law kept = Compiled(pre);
  EXPECT_EQ(kept.compiled.own_plane.theta, 1.0);
  EXPECT_EQ(kept.compiled.own_plane.eps0, -0.3);
  EXPECT_EQ(kept.compiled.own_plane.kappa, 0.2);
  const Xmq_Stress_Strain_Law cleared = Compiled(pre, {0x1000, 0});
  EXPECT_EQ(cleared.compiled.own_plane.eps0, 0.0);
  EXPECT_EQ(cleared.compiled.count, kept.compiled.count);

  // A compression-limited law without tension carries nothing for positive strains.
  EXPECT_EQ(Stress(Compiled(Builtin("B25")), 0.5), 0.0);
  // epsu = epsD: no segment between limit and peak.
  EXPECT_EQ(Compiled(Builtin("C100/115")).compiled.count, 3);
  // Rigid-plastic: two constant segments whatever the strains.
  const Xmq_Stress_Strain_Law rigid =
      Compiled(Law_Of(1, {10000, 5000, -7, 3, -9, 0, 10000, 0, 0, 0}));
  ASSERT_EQ(rigid.compiled.count, 2);
  EXPECT_EQ(Stress(rigid, -100.0), -10000.0);
  EXPECT_EQ(Stress(rigid, 0.0), -10000.0);
  EXPECT_EQ(Stress(rigid, 1e-9), 5000.0);
}

TEST(LawCompile, StressOfALawLeavesTheLawUntouched) {
  Xmq_Stress_Strain_Law law = Law_Of(1, {17500, 2000, -2, 0.1, -3.5, 0, 2, 0, 0, 0});
  double stress = -1.0;
  EXPECT_EQ(Xmq_Calc_Spannung(&law, 0.05, &stress), 1);
  EXPECT_DOUBLE_EQ(stress, 1000.0);
  EXPECT_EQ(Xmq_Calc_Spannung(&law, 0.2, &stress), 1);  // beyond the tensile limit
  EXPECT_EQ(stress, 0.0);
  EXPECT_EQ(law.compiled.count, 0);

  Xmq_Stress_Strain_Law elastic = Law_Of(2, {1e6, 1e6, -5, 5, 50, 0, 1, 0, 0, 0});
  EXPECT_EQ(Xmq_Calc_Spannung(&elastic, 1.5, &stress), 1);
  EXPECT_DOUBLE_EQ(stress, 2e5 * 1.5);

  // Tangent of a compiled table, weighted; kind 0 has no tangent.
  const Xmq_Stress_Strain_Law b25 = Compiled(Builtin("B25"));
  double s = 0, t = 0;
  Xmq_Calc_Spannung_Tangente(&b25.compiled, 2.0, -1.0, &s, &t);
  EXPECT_DOUBLE_EQ(s, 2.0 * -17500 * 0.75);
  EXPECT_DOUBLE_EQ(t, 2.0 * 17500 * 0.5);
  Xmq_Calc_Spannung_Tangente(&b25.compiled, 1.0, -3.0, &s, &t);
  EXPECT_EQ(s, -17500.0);
  EXPECT_EQ(t, 0.0);
}

}  // namespace

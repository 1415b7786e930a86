// Integration kernels and the internal forces of a strain plane: closed forms
// for squares, circles, strips and bars, and the derivative integration
// against central finite differences.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixtures.h"
#include "xsection/integration.h"
#include "xsection/section_values.h"

namespace {

using namespace xsection_test;
constexpr double kPi = std::numbers::pi;
constexpr double M = 3.4028234663852886e38;

// A compiled law with one segment of the given kind over all strains.
Xmq_Compiled_Law One_Segment(int kind, double offset, double amplitude, double eps0,
                             double kappa) {
  Xmq_Compiled_Law law{};
  law.plane = {0, eps0, kappa, 0};
  law.count = 1;
  law.segments[0] = {0, M, 0, 0, offset, amplitude, 1, 1, kind};
  return law;
}

TEST(Kernels, UnitSquareInBothOrientations) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* law = Add_Builtin(m.get(), "B25");
  Xmq_Group* ccw = Add_Area(m.get(), law);
  Add_Boundary(m.get(), ccw, {0, 0, 1, 0, 1, 1, 0, 1});
  Xmq_Group* cw = Add_Area(m.get(), law);
  Add_Boundary(m.get(), cw, {0, 0, 0, 1, 1, 1, 1, 0});

  const Xmq_Compiled_Law unit = One_Segment(Xmq_Seg_Constant, 1.0, 0, 0, 0);
  Xmq_Force_Sums s{};
  Xmq_Integrate_Flaechengruppe(&unit, ccw, nullptr, &s, 1.0, Xmq_Kernel_All);
  EXPECT_DOUBLE_EQ(s.f[0], 1.0);
  EXPECT_DOUBLE_EQ(s.f[1], 0.5);
  EXPECT_DOUBLE_EQ(s.f[2], -0.5);
  EXPECT_EQ(s.d[0][0], 0.0);  // constant stress has no tangent
  Xmq_Force_Sums r{};
  Xmq_Integrate_Flaechengruppe(&unit, cw, nullptr, &r, 1.0, Xmq_Kernel_Forces);
  EXPECT_DOUBLE_EQ(r.f[0], -1.0);
  EXPECT_DOUBLE_EQ(r.f[1], -0.5);

  // σ = y' (linear pseudo-law) with derivatives: ∫y dA = 1/2, ∫y² dA = 1/3,
  // ∫yz dA = 1/4; the tangent is 1 everywhere.
  const Xmq_Compiled_Law linear = One_Segment(Xmq_Seg_Linear, 0, 1.0, 0.0, 1.0);
  Xmq_Force_Sums l{};
  Xmq_Integrate_Flaechengruppe(&linear, ccw, nullptr, &l, 2.0, Xmq_Kernel_All);
  // (The Gauss abscissae carry 14 digits.)
  EXPECT_NEAR(l.f[0], 2 * 0.5, 1e-13);
  EXPECT_NEAR(l.f[1], 2 * 0.25, 1e-13);
  EXPECT_NEAR(l.f[2], -2 * 1.0 / 3.0, 1e-13);
  EXPECT_NEAR(l.d[0][0], 2 * 1.0, 1e-13);        // dN/deps0 = ∫dA
  EXPECT_NEAR(l.d[1][2], -2 * 1.0 / 3.0, 1e-13);  // dMz/dky = -∫y² dA
  EXPECT_NEAR(l.d[2][1], 2 * 1.0 / 3.0, 1e-13);   // dMy/dkz = ∫z² dA
  EXPECT_NEAR(l.d[2][2], -2 * 0.25, 1e-13);       // dMz/dkz = -∫yz dA
}

// Area of the part y < yc + u·r of a disc and its first moment about yc.
double Segment_Area(double r, double u) {
  return r * r * (kPi / 2 + std::asin(u) + u * std::sqrt(1 - u * u));
}
double Segment_Moment(double r, double u) { return -2.0 / 3.0 * r * r * r * std::pow(1 - u * u, 1.5); }

TEST(Kernels, CircleClosedForms) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* law = Add_Builtin(m.get(), "B25");
  const double yc = 0.3, zc = -0.7, r = 0.4;
  Xmq_Group* disc = Add_Circle(m.get(), law, yc, zc, r);
  Xmq_Group* hole = Add_Circle(m.get(), law, yc, zc, -r);

  const Xmq_Compiled_Law unit = One_Segment(Xmq_Seg_Constant, 1.0, 0, 0, 0);
  for (Xmq_Group* g : {disc, hole}) {
    const double sign = g == disc ? 1.0 : -1.0;
    Xmq_Force_Sums s{};
    Xmq_Integrate_Kreisgruppe(&unit, g, &s, 1.0, Xmq_Kernel_Forces);
    EXPECT_NEAR(s.f[0], sign * kPi * r * r, 1e-15);
    EXPECT_NEAR(s.f[1], sign * zc * kPi * r * r, 1e-15);
    EXPECT_NEAR(s.f[2], -sign * yc * kPi * r * r, 1e-15);
  }

  // Two constant stresses, cut at y' = yc + u·r: compression -3 below, 2 above.
  Xmq_Compiled_Law two{};
  two.count = 2;
  two.segments[0] = {0, 0, 0, 0, -3.0, 0, 1, 0, Xmq_Seg_Constant};
  two.segments[1] = {0, M, 0, 0, 2.0, 0, 1, 0, Xmq_Seg_Constant};
  for (double u : {-0.9, -0.2, 0.0, 0.5}) {
    const double y0 = yc + u * r, kappa = 1.7;
    two.plane = {0, -kappa * y0, kappa, 0};
    Xmq_Force_Sums s{};
    Xmq_Integrate_Kreisgruppe(&two, disc, &s, 1.0, Xmq_Kernel_Forces);
    const double a = Segment_Area(r, u), q = Segment_Moment(r, u);
    const double n = -3 * a + 2 * (kPi * r * r - a);
    const double sy = -3 * (yc * a + q) + 2 * (yc * (kPi * r * r - a) - q);
    EXPECT_NEAR(s.f[0], n, 1e-14) << u;
    EXPECT_NEAR(s.f[1], zc * n, 1e-14) << u;
    EXPECT_NEAR(s.f[2], -sy, 1e-14) << u;
  }

  // A linear stress σ = ε = eps0 + κ·y' over the whole disc:
  // N = (eps0 + κ·yc)·πr², -Mz = eps0·yc·πr² + κ·(yc²·πr² + πr⁴/4). The
  // five-point rule in the angle is not exact for it: over the whole half
  // turn it misses the moments by a few tenths of a per cent.
  const Xmq_Compiled_Law linear = One_Segment(Xmq_Seg_Linear, 0, 1.0, 0.2, 1.3);
  Xmq_Force_Sums s{};
  Xmq_Integrate_Kreisgruppe(&linear, disc, &s, 1.0, Xmq_Kernel_All);
  const double area = kPi * r * r;
  const double n_exact = (0.2 + 1.3 * yc) * area;
  const double m_exact = 0.2 * yc * area + 1.3 * (yc * yc * area + kPi * std::pow(r, 4) / 4);
  EXPECT_NEAR(s.f[0], n_exact, 1e-4 * n_exact);
  EXPECT_NEAR(-s.f[2], m_exact, 5e-3 * m_exact);
  EXPECT_NEAR(s.d[0][0], area, 1e-4 * area);
  const double zz = zc * zc * area + kPi * std::pow(r, 4) / 4;
  EXPECT_NEAR(s.d[2][1], zz, 1e-3 * zz);
}

TEST(Kernels, StripsAndBars) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* law = Add_Builtin(m.get(), "B25");
  Xmq_Group* strip = Add_Strip(m.get(), law, 0, 0, 3, 4, 0.1);
  Xmq_Group* upright = Add_Strip(m.get(), law, 1, 0, 1, 2, 0.5);
  const Xmq_Compiled_Law two = One_Segment(Xmq_Seg_Constant, 2.0, 0, 0, 0);
  Xmq_Force_Sums s{};
  Xmq_Integrate_Liniengruppe(&two, strip, &s, 1.0, Xmq_Kernel_Forces);
  EXPECT_NEAR(s.f[0], 1.0, 1e-15);
  EXPECT_NEAR(s.f[1], 2.0, 1e-15);
  EXPECT_NEAR(s.f[2], -1.5, 1e-15);
  // σ = y' along the strip: N = t·∫y ds = 0.1·5·1.5.
  const Xmq_Compiled_Law linear = One_Segment(Xmq_Seg_Linear, 0, 1.0, 0.0, 1.0);
  Xmq_Force_Sums l{};
  Xmq_Integrate_Liniengruppe(&linear, strip, &l, 1.0, Xmq_Kernel_Forces);
  EXPECT_NEAR(l.f[0], 0.75, 1e-15);
  // A strip parallel to z' is integrated over its length.
  Xmq_Force_Sums u{};
  Xmq_Integrate_Liniengruppe(&linear, upright, &u, 1.0, Xmq_Kernel_Forces);
  EXPECT_NEAR(u.f[0], 0.5 * 2 * 1.0, 1e-15);
  EXPECT_NEAR(u.f[1], 0.5 * 2 * 1.0, 1e-15);

  Xmq_Group* bars = Add_Bars(m.get(), law, {0.1, 0.2, 0.001, -0.3, 0.4, 0.002});
  Xmq_Force_Sums b{};
  Xmq_Integrate_Punktgruppe(&linear, bars, nullptr, &b, 1.0, Xmq_Kernel_All);
  EXPECT_NEAR(b.f[0], 0.1 * 0.001 - 0.3 * 0.002, 1e-18);
  EXPECT_NEAR(b.f[1], 0.1 * 0.001 * 0.2 - 0.3 * 0.002 * 0.4, 1e-18);
  EXPECT_NEAR(b.d[1][2], -(0.01 * 0.001 + 0.09 * 0.002), 1e-18);
}

// Forces and derivatives of a whole model against central differences in
// the plane components (eps0, ky, kz, λ).
void Expect_Derivatives_Match(Xmq_Model* m, const Xmq_Plane_Components& c, int unknowns,
                              int forces) {
  Xmq_Plane p;
  Xmq_Components_To_Plane(&c, &p);
  Xmq_Force_Sums d;
  ASSERT_EQ(Xmq_Integrate_Querschnitt_Ableitungen(m, &p, 1.0, &d), 1);
  const std::vector<double> f = Forces(m, p);
  for (int i = 0; i < forces; ++i) EXPECT_NEAR(d.f[i], f[i], 1e-9 * (1 + std::fabs(f[i])));
  double largest = 0;
  for (int u = 0; u < unknowns; ++u)
    for (int i = 0; i < forces; ++i) largest = std::fmax(largest, std::fabs(d.d[u][i]));
  const double h = 1e-6;
  for (int u = 0; u < unknowns; ++u) {
    Xmq_Plane_Components plus = c, minus = c;
    double* up[4] = {&plus.eps0, &plus.ky, &plus.kz, &plus.fourth};
    double* dn[4] = {&minus.eps0, &minus.ky, &minus.kz, &minus.fourth};
    *up[u] += h;
    *dn[u] -= h;
    Xmq_Plane pp, pm;
    Xmq_Components_To_Plane(&plus, &pp);
    Xmq_Components_To_Plane(&minus, &pm);
    const std::vector<double> fp = Forces(m, pp), fm = Forces(m, pm);
    for (int i = 0; i < forces; ++i)
      EXPECT_NEAR(d.d[u][i], (fp[i] - fm[i]) / (2 * h), 1e-6 * largest)
          << "unknown " << u << " force " << i;
  }
}

TEST(Forces, DerivativesMatchFiniteDifferencesOnAHollowSectionWithBars) {
  auto m = New_Model();
  Xmq_Stress_Strain_Law* concrete = Add_Builtin(m.get(), "B25");
  Xmq_Stress_Strain_Law* steel = Add_Builtin(m.get(), "BSt 500 S");
  Xmq_Link_Spannungsdehnungslinie(steel, concrete, -1.0);
  Xmq_Group* area = Add_Area(m.get(), concrete);
  Add_Boundary(m.get(), area, {-0.3, -0.5, 0.4, -0.45, 0.35, 0.6, -0.25, 0.5});
  Add_Boundary(m.get(), area, {-0.1, -0.1, -0.1, 0.2, 0.15, 0.25, 0.1, -0.15});  // hole
  Add_Bars(m.get(), steel, {-0.25, -0.4, 3e-4, 0.3, -0.38, 3e-4, 0.28, 0.5, 5e-4, -0.2, 0.45, 5e-4});
  Add_Circle(m.get(), concrete, 0.7, 0.1, 0.15);
  Add_Strip(m.get(), steel, -0.3, 0.7, 0.4, 0.75, 0.01);
  // A rotated plane whose zero line crosses the section: parabola, plateau,
  // tension and the yielding bars all take part.
  for (double theta : {0.7, 2.9, 4.4}) {
    SCOPED_TRACE(theta);
    Expect_Derivatives_Match(m.get(), {-0.9, 4.0 * std::cos(theta), 4.0 * std::sin(theta), 0}, 3,
                             3);
  }
}

// The option word and the result scale hold for the whole process: both
// are put back after each test.
class ForcesOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = Xmq_Get_Globaloptionen();
    has_scale_ = Xmq_Get_Ergebnisskalierung(scale_) != nullptr;
  }
  void TearDown() override {
    Xmq_Set_Globaloptionen(options_);
    Xmq_Set_Ergebnisskalierung(has_scale_ ? scale_ : nullptr);
  }
  std::uint32_t options_ = 0;
  double scale_[4] = {};
  bool has_scale_ = false;
};

TEST_F(ForcesOptions, GroupFactorPrestrainAndChainRule) {
  Xmq_Set_Globaloptionen(Xmq_Option_Group_Strain);
  auto m = New_Model();
  const Xmq_Compile_Options with_groups = {0x2000, 0};
  Xmq_Set_Compile_Optionen(m.get(), &with_groups);
  Xmq_Stress_Strain_Law* elastic = Add_Elastic(m.get(), 1000.0);
  Xmq_Group* rect = Add_Area(m.get(), elastic);
  Add_Boundary(m.get(), rect, Rectangle(0, 0, 1, 2));
  const Xmq_Zusatzwerte g = {0.3, -0.2, 0.5, Xmq_Zusatz_Active, 0};
  Xmq_Set_Gruppen_Zusatzwerte(rect, &g);
  Xmq_Update_Querschnitt(m.get(), 0);
  EXPECT_EQ(Xmq_Has_Gruppenfaktor(m.get()), 1);
  // Uniform strain 1: F4 = E·∫g dA = E·(2a + b·1 + c·2).
  const std::vector<double> f = Forces(m.get(), Plane_Of(1, 0, 0));
  EXPECT_NEAR(f[3], 1000.0 * (2 * 0.3 - 0.2 + 2 * 0.5), 1e-9);
  // The group factor acts as a strain of -λ·g: with λ = -1, σ = E·g and
  // N = E·∫g dA.
  const std::vector<double> lam = Forces(m.get(), Plane_Of(0, 0, 0, -1.0));
  EXPECT_NEAR(lam[0], f[3], 1e-9);

  Xmq_Stress_Strain_Law* concrete = Add_Builtin(m.get(), "B25");
  concrete->params.epsV = -0.4;
  concrete->params.kappaV = 0.8;
  concrete->params.thetaV = 0.3;
  Xmq_Clear_Flags(m.get(), Xmq_Flag_Compiled | Xmq_Flag_Scanned);
  Xmq_Group* extra = Add_Area(m.get(), concrete);
  Add_Boundary(m.get(), extra, Rectangle(-1, -0.5, 0, 0.5));
  Xmq_Set_Gruppen_Zusatzwerte(extra, &g);
  Expect_Derivatives_Match(m.get(), {-0.5, 1.2, -0.7, 0.4}, 4, 4);
  Xmq_Set_Globaloptionen(options_);
  // With the option off the additional values have no effect.
  EXPECT_EQ(Forces(m.get(), Plane_Of(1, 0, 0))[3], 0.0);
}

TEST_F(ForcesOptions, RectangleLawFactorsAndResultScale) {
  auto m = New_Model();
  const double e = 1000.0;
  Xmq_Stress_Strain_Law* elastic = Add_Elastic(m.get(), e);
  Add_Boundary(m.get(), Add_Area(m.get(), elastic), Rectangle(0, 0, 1, 2));
  std::vector<double> f = Forces(m.get(), {0, 1, 0, 0});
  EXPECT_NEAR(f[0], 2 * e, 1e-9);
  EXPECT_NEAR(f[1], 2 * e, 1e-9);
  EXPECT_NEAR(f[2], -e, 1e-9);
  f = Forces(m.get(), {kPi / 2, 0, 1, 0});
  EXPECT_NEAR(f[0], 2 * e, 1e-9);
  EXPECT_NEAR(f[1], 8.0 / 3.0 * e, 1e-9);
  EXPECT_NEAR(f[2], -e, 1e-9);

  // The law factor scales designable steel only; bar value 0 switches off.
  Xmq_Group* bars = Add_Bars(m.get(), elastic, {0.5, 1.0, 0.01});
  const double plain = Forces(m.get(), {0, 1, 0, 0}, 2.0)[0];
  EXPECT_NEAR(plain, 2 * e + 0.01 * e, 1e-9);
  const Xmq_Stabflaeche designed = {1, 1.0};
  Xmq_Set_Gruppen_Stabflaeche(bars, &designed);
  EXPECT_NEAR(Forces(m.get(), {0, 1, 0, 0}, 2.0)[0], 2 * e + 0.02 * e, 1e-9);
  const Xmq_Stabflaeche off = {1, 0.0};
  Xmq_Set_Gruppen_Stabflaeche(bars, &off);
  EXPECT_NEAR(Forces(m.get(), {0, 1, 0, 0}, 2.0)[0], 2 * e, 1e-9);

  // Result scale (1, 0, 1, 1): My vanishes and dMy/dkz becomes 1e-6.
  const double scale[4] = {1, 0, 1, 1};
  Xmq_Set_Ergebnisskalierung(scale);
  Xmq_Force_Sums d;
  const Xmq_Plane p = {0, 1, 0, 0};
  Xmq_Integrate_Querschnitt_Ableitungen(m.get(), &p, 1.0, &d);
  EXPECT_EQ(Forces(m.get(), p)[1], 0.0);
  EXPECT_EQ(d.d[2][1], 1e-6);
  Xmq_Set_Ergebnisskalierung(nullptr);
  EXPECT_EQ(Xmq_Get_Ergebnisskalierung(nullptr), nullptr);

  // Tension and compression parts of the plane ε = y - 0.5 on the rectangle
  // (the bars switched off): triangles of stress on either side of y = 0.5,
  // their resultants at 5/6 and 1/6, at mid-height.
  double tc[6];
  const Xmq_Plane middle = Plane_Of(-0.5, 1, 0);
  EXPECT_EQ(Xmq_Calc_Zug_Druck_Resultierende(m.get(), &middle, 1.0, tc), 1);
  const double part[6] = {e * 0.25, 5.0 / 6.0, 1.0, -e * 0.25, 1.0 / 6.0, 1.0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(tc[i], part[i], 1e-9 * (1 + std::fabs(part[i]))) << i;
  // The laws are whole again afterwards.
  EXPECT_NEAR(Forces(m.get(), middle)[0], 0.0, 1e-9);
}

}  // namespace

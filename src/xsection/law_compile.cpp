// Compilation of a stress-strain law into its segment table, and the
// evaluation rule the table is built for.
//
// Each segment covers a strain interval up to its upper bound and gives the
// stress as offset + amplitude·f(t), t = (strain − lower)·scale, with f one of
// the seven shapes below. Three constructions: rigid-plastic (exponent >=
// 10000), rounded steel (families 5 and 6) and the general one. The stress and
// slope jumps recorded at each upper bound decide which neighbouring
// constant or linear segments the merge pass joins. Compilation allocates
// nothing: the table is the fixed array of ten segments inside the law.
#include <algorithm>
#include <cmath>

#include "xsection/laws.h"

namespace {

constexpr double M = Xmq_Unbounded;

constexpr Xmq_Law_Segment kEmptySegment = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0,
                                           Xmq_Seg_Empty};

// Appends segments to a compiled table.
struct Table_Builder {
  Xmq_Compiled_Law& table;
  Xmq_Law_Segment spare = kEmptySegment;  // never used by the constructions below

  Xmq_Law_Segment& New() {
    if (table.count >= Xmq_Max_Segments) return spare = kEmptySegment;
    Xmq_Law_Segment& s = table.segments[table.count++];
    s = kEmptySegment;
    return s;
  }
  // Index of the segment New() returned last.
  int Last() const { return table.count - 1; }
  // Adds s to the slope jump of the segment before the newest one.
  void Add_To_Previous(double s) {
    if (table.count >= 2) table.segments[table.count - 2].slope_jump += s;
  }
  void Make_Linear(Xmq_Law_Segment& s, double amplitude) {
    s.kind = Xmq_Seg_Linear;
    s.amplitude = amplitude;
    s.shape = 1.0;
    s.slope_jump = -amplitude;
  }
};

struct Residual_Slope {
  bool on = false;
  double slope = 0.0;
};

Residual_Slope Residual_Slope_Of(const Xmq_Stress_Strain_Law& law,
                                 const Xmq_Compile_Options& options, bool two_sided) {
  const Xmq_Law_Params& p = law.params;
  Residual_Slope r;
  if (!(options.bits & 0x1) || options.value <= 0.0) return r;
  if (two_sided ? (options.bits & 0x4) : (options.bits & 0x2)) return r;
  double length = std::fabs(p.epsD) + std::fabs(p.epsZ);
  if (length <= 0.0) return r;
  r.on = true;
  r.slope = (std::fabs(p.betaD) + std::fabs(p.betaZ)) * options.value / length;
  return r;
}

void Construct_Rigid_Plastic(const Xmq_Law_Params& p, Xmq_Compiled_Law& table) {
  Table_Builder b{table};
  Xmq_Law_Segment& s0 = b.New();
  if (p.betaD > 0.0) {
    s0.kind = Xmq_Seg_Constant;
    s0.offset = -p.betaD;
  }
  s0.stress_jump = p.betaD + p.betaZ;
  Xmq_Law_Segment& s1 = b.New();
  s1.upper = M;
  if (p.betaZ > 0.0) {
    s1.kind = Xmq_Seg_Constant;
    s1.offset = p.betaZ;
  }
}

// Rounded steel: steigung is E, betaZ the yield strength, the larger of betaD
// and betaZ the ultimate strength at epsD, epsZ the end of the plateau; a
// negative exponent lowers the compression side.
void Construct_Rounded_Steel(const Xmq_Law_Params& p, int fkt, Residual_Slope r,
                             Xmq_Compiled_Law& table) {
  Table_Builder b{table};
  const double e = p.steigung, fy = p.betaZ, epsu = p.epsu, epsZ = p.epsZ;
  double ey = e > 0.0 ? fy / e : 0.0;
  double eu = ey, c = 2.01, fu;
  if (p.betaD <= p.betaZ) {
    fu = p.betaZ;
  } else {
    fu = p.betaD;
    if (p.epsD > ey) {
      eu = p.epsD;
      c = std::max(2.01, (p.epsD - ey) * e / (p.betaD - p.betaZ));
    }
  }
  double fu_c = fu, fy_c = fy, e_c = e;  // compression side
  if (p.exponent < 0.0) {
    if (fu + p.exponent <= 0.0) {
      fu_c = fy_c = e_c = 0.0;
    } else {
      fy_c = std::max(p.exponent + fy, 0.0);
      fu_c = fu + p.exponent;
      e_c = ey > 0.0 ? fy_c / ey : 0.0;
    }
  }
  auto linear_pair = [&] {
    Xmq_Law_Segment& a = b.New();
    b.Make_Linear(a, e_c);
    a.upper = 0.0;
    if (b.Last() > 0) b.Add_To_Previous(e_c);
    Xmq_Law_Segment& t = b.New();
    b.Make_Linear(t, e);
    t.upper = ey;
    b.Add_To_Previous(e);
  };

  if (epsu < M) {
    Xmq_Law_Segment& s = b.New();
    s.lower = s.upper = -epsu;
    if (fkt != 6) s.offset = -fu_c;
    if (r.on)
      b.Make_Linear(s, r.slope);
    else if (s.offset != 0.0)
      s.kind = Xmq_Seg_Constant;
  }
  if (epsZ < epsu) {
    Xmq_Law_Segment& s = b.New();
    s.lower = -epsu;
    s.upper = -epsZ;
    if (fkt == 6) {
      b.Make_Linear(s, fu_c / (epsZ - epsu));
      if (b.Last() == 1) b.Add_To_Previous(s.amplitude);
    } else {
      s.kind = Xmq_Seg_Constant;
      s.offset = -fu_c;
    }
  }
  if (eu < epsZ) {
    Xmq_Law_Segment& s = b.New();
    s.lower = s.upper = -eu;
    s.kind = Xmq_Seg_Constant;
    s.offset = -fu_c;
  }
  if (eu <= ey) {
    if (ey > 0.0) linear_pair();
  } else {
    double root = std::sqrt((c - 2.0) * c);
    Xmq_Law_Segment& s = b.New();
    s.lower = -eu;
    s.kind = Xmq_Seg_Circular;
    s.offset = -fu_c;
    s.amplitude = (fu_c - fy_c) * (c - 1.0) / (c - 2.0);
    s.scale = root / ((eu - ey) * (c - 1.0));
    s.shape = c;
    s.slope_jump = -e_c;
    s.upper = -ey;
    if (ey > 0.0) linear_pair();
    Xmq_Law_Segment& t = b.New();
    t.lower = eu;
    t.kind = Xmq_Seg_Circular;
    t.offset = fu;
    t.amplitude = (fy - fu) * (c - 1.0) / (c - 2.0);
    t.scale = root / ((c - 1.0) * (ey - eu));
    t.shape = c;
    t.upper = eu;
    b.Add_To_Previous(e);
  }
  if (eu < epsZ) {
    Xmq_Law_Segment& s = b.New();
    s.lower = eu;
    s.kind = Xmq_Seg_Constant;
    s.offset = fu;
    s.upper = epsZ;
  }
  if (epsZ < epsu) {
    Xmq_Law_Segment& s = b.New();
    s.lower = s.upper = epsu;
    if (fkt == 6) {
      b.Make_Linear(s, fu / (epsZ - epsu));
      b.Add_To_Previous(s.amplitude);
    } else {
      s.kind = Xmq_Seg_Constant;
      s.offset = fu;
    }
  }
  if (epsu < M) {
    Xmq_Law_Segment& s = b.New();
    s.lower = epsu;
    s.upper = M;
    if (fkt != 6) s.offset = fu;
    if (r.on) {
      b.Make_Linear(s, r.slope);
      b.Add_To_Previous(r.slope);
    } else if (s.offset != 0.0) {
      s.kind = Xmq_Seg_Constant;
    }
  }
}

void Construct_General(const Xmq_Law_Params& p, int fkt, bool two_sided, Residual_Slope r,
                       Xmq_Compiled_Law& table) {
  Table_Builder b{table};
  const double lo = -std::fabs(p.epsu);
  const double hi = two_sided ? std::fabs(p.epsu) : M;
  const double ex = p.exponent;

  // Beyond the limit strain in compression.
  if (lo > -M) {
    Xmq_Law_Segment& s = b.New();
    s.lower = s.upper = lo;
    if (fkt != 4) s.offset = (lo - p.epsD) * p.steigung - p.betaD;
    if (r.on)
      b.Make_Linear(s, r.slope);
    else if (s.offset != 0.0)
      s.kind = Xmq_Seg_Constant;
  }
  // Between the limit strain and the peak.
  if (lo < p.epsD) {
    Xmq_Law_Segment& s = b.New();
    s.lower = s.upper = p.epsD;
    s.offset = -p.betaD;
    Xmq_Law_Segment& first = table.segments[0];
    bool second = b.Last() == 1;
    if (fkt == 3 || fkt == 4) {
      if (ex != 0.0) {
        if (fkt == 4) {
          b.Make_Linear(s, p.betaD / (lo - p.epsD));
          if (second) first.slope_jump += s.amplitude;
        } else {
          s.lower = 0.0;
          s.offset = 0.0;
          s.amplitude = -p.betaD;
          s.scale = 1.0 / p.epsD;
          s.shape = ex;
          s.kind = Xmq_Seg_Rational;
          if (second) {
            double q = lo / p.epsD;
            double d = 1.0 + q * (ex - 2.0);
            first.slope_jump += ((q * (ex - 2.0) + 2.0) * q - ex) * s.amplitude * s.scale / (d * d);
          }
        }
      }
    } else if (p.steigung == 0.0) {
      if (-p.betaD != 0.0) s.kind = Xmq_Seg_Constant;
    } else {
      b.Make_Linear(s, p.steigung);
      if (second) first.slope_jump += p.steigung;
    }
  }
  // Rising compression branch up to the peak.
  if (p.epsD < 0.0) {
    Xmq_Law_Segment& s = b.New();
    if (ex != 0.0) {
      s.amplitude = -p.betaD;
      s.scale = 1.0 / p.epsD;
      s.shape = ex;
      double rise = s.amplitude * s.scale;
      if (fkt == 2 || fkt == 4) {
        s.kind = Xmq_Seg_Cubic_Rational;
        s.slope_jump = -1.5 * rise;
      } else if (fkt == 1 || fkt == 3) {
        s.kind = Xmq_Seg_Rational;
        s.slope_jump = -(rise * ex);
      } else {
        s.slope_jump = -(rise * ex);
        if (ex == 2.0) {
          s.kind = Xmq_Seg_Parabola;
        } else if (ex == 1.0) {
          s.kind = Xmq_Seg_Linear;
          b.Add_To_Previous(-s.slope_jump);
        } else {
          s.kind = Xmq_Seg_Power;
        }
      }
    }
  }
  // Rising tension branch.
  if (p.epsZ > 0.0) {
    Xmq_Law_Segment& s = b.New();
    s.upper = p.epsZ;
    if (!two_sided) {
      if (p.betaZ != 0.0) {
        s.kind = Xmq_Seg_Linear;
        s.amplitude = p.betaZ;
        s.shape = 1.0;
        s.scale = 1.0 / p.epsZ;
        s.stress_jump = -p.betaZ;
        s.slope_jump = -p.betaZ / p.epsZ;
        b.Add_To_Previous(p.betaZ / p.epsZ);
      }
    } else if (ex != 0.0) {
      s.amplitude = p.betaZ;
      s.shape = ex;
      s.scale = 1.0 / p.epsZ;
      if (fkt == 2 || fkt == 4) {
        s.kind = Xmq_Seg_Cubic_Rational;
        b.Add_To_Previous(1.5 * s.scale * p.betaZ);
      } else if (fkt == 1 || fkt == 3) {
        s.kind = Xmq_Seg_Rational;
        b.Add_To_Previous(ex * p.betaZ * s.scale);
      } else {
        if (ex == 2.0) {
          s.kind = Xmq_Seg_Parabola;
        } else if (ex == 1.0) {
          s.kind = Xmq_Seg_Linear;
          s.slope_jump = -p.betaZ * s.scale;
        } else {
          s.kind = Xmq_Seg_Power;
        }
        b.Add_To_Previous(ex * p.betaZ * s.scale);
      }
    }
  }
  // A compression-limited law carries no stress beyond epsZ.
  const double s0 = two_sided ? p.betaZ : 0.0;
  if (p.epsZ < hi) {
    Xmq_Law_Segment& s = b.New();
    s.lower = p.epsZ;
    s.offset = s0;
    s.upper = std::min(hi, M);
    if (p.steigung == 0.0) {
      if (s0 != 0.0) s.kind = Xmq_Seg_Constant;
    } else {
      b.Make_Linear(s, p.steigung);
      b.Add_To_Previous(p.steigung);
    }
  }
  if (hi < M) {
    Xmq_Law_Segment& s = b.New();
    s.lower = hi;
    s.offset = (hi - p.epsZ) * p.steigung + s0;
    s.upper = M;
    if (r.on) {
      b.Make_Linear(s, r.slope);
      b.Add_To_Previous(r.slope);
    } else if (s.offset != 0.0) {
      s.kind = Xmq_Seg_Constant;
    }
  }
}

// Joins a constant or linear segment into its predecessor of the same kind
// when neither the stress nor the slope jumps between them.
void Merge_Segments(const Xmq_Law_Params& p, Xmq_Compiled_Law& table) {
  if (table.count < 2) return;
  const double tol = (std::fabs(p.betaD) + std::fabs(p.betaZ)) * 1e-10;
  const double length = std::fabs(p.epsZ) + std::fabs(p.epsD);
  int w = 0;
  for (int i = 1; i < table.count; ++i) {
    const Xmq_Law_Segment& r = table.segments[i];
    const Xmq_Law_Segment& k = table.segments[w];
    bool merge = r.kind == k.kind &&
                 std::fabs(k.stress_jump) + std::fabs(k.slope_jump) * length < tol &&
                 (r.kind == Xmq_Seg_Constant ||
                  (r.kind == Xmq_Seg_Linear &&
                   std::fabs(r.amplitude * r.scale - k.amplitude * k.scale) * length < tol));
    if (!merge) ++w;
    table.segments[w] = r;
  }
  table.count = w + 1;
}

}  // namespace

int Xmq_Compile_Linie(Xmq_Stress_Strain_Law* law, const Xmq_Compile_Options* options) {
  if (!law) return 0;
  const Xmq_Compile_Options opts = options ? *options : Xmq_Compile_Options{0u, 0.0};
  const Xmq_Law_Params& p = law->params;
  Xmq_Compiled_Law& table = law->compiled;

  if (opts.bits & 0x1000) {
    table.own_plane = {0.0, 0.0, 0.0, 0.0};
  } else {
    table.own_plane.theta = p.thetaV;
    table.own_plane.eps0 = p.epsV;
    table.own_plane.kappa = p.kappaV;
  }

  table.count = 0;
  const int fkt = Xmq_Law_Fkt(law);
  const bool two_sided = Xmq_Law_Is_Two_Sided(law);
  if (p.exponent >= 10000.0) {
    Construct_Rigid_Plastic(p, table);
    return 1;
  }
  Residual_Slope r = Residual_Slope_Of(*law, opts, two_sided);
  if (fkt == 5 || fkt == 6)
    Construct_Rounded_Steel(p, fkt, r, table);
  else
    Construct_General(p, fkt, two_sided, r, table);
  Merge_Segments(p, table);
  return 1;
}

// Stress integration kernels: one per group kind (bars, area, circle, strips).
//
// A kernel integrates the stresses of one group for a strain that varies
// along the working y axis only, ε(y') = eps0 + kappa·y', read from the plane
// slot of the compiled law. It adds N, My, Mz, the resultant F4 conjugate to
// the group's additional values and, on request, their derivatives with
// respect to eps0, the two curvature components and the group factor into
// the caller's accumulator. Constant-stress bands are integrated in closed
// form, the other shapes by Gauss-Legendre rules; nothing is allocated.
#pragma once

#include "xsection/laws.h"
#include "xsection/nodes.h"

// Accumulator. Unknowns u: 0 eps0, 1 ky, 2 kz, 3 group factor λ; forces i:
// 0 N, 1 My, 2 Mz, 3 F4. d[u][i] = d force_i / d u (entries 4..19 in order).
struct Xmq_Force_Sums {
  double f[4];
  double d[4][4];
};

// Kernel options.
inline constexpr unsigned Xmq_Kernel_Forces = 0x1;
inline constexpr unsigned Xmq_Kernel_Derivatives = 0x2;
inline constexpr unsigned Xmq_Kernel_All = 0xff;

// Additional values handed to the point and area kernels are in working
// coordinates; null or not in force means none.
int Xmq_Integrate_Punktgruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                              const Xmq_Zusatzwerte* extra, Xmq_Force_Sums* sums, double factor,
                              unsigned options);
int Xmq_Integrate_Flaechengruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                                 const Xmq_Zusatzwerte* extra, Xmq_Force_Sums* sums,
                                 double factor, unsigned options);
int Xmq_Integrate_Kreisgruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                              Xmq_Force_Sums* sums, double factor, unsigned options);
int Xmq_Integrate_Liniengruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                               Xmq_Force_Sums* sums, double factor, unsigned options);

// target = a + b entrywise; a null operand counts as zero.
int Xmq_Add_Force_Sums(const Xmq_Force_Sums* a, const Xmq_Force_Sums* b, Xmq_Force_Sums* target);

// Runs the kernel of the group's kind (additional values go to the point and
// area kernels only); 0 for a kind outside 0..3.
int Xmq_Integrate_Group_Kernel(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                               const Xmq_Zusatzwerte* extra, Xmq_Force_Sums* sums, double factor,
                               unsigned options);

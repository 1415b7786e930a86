// Temperature field of a cross-section under the ISO 834 fire by explicit
// finite differences: grid set-up (states, boundary flags, corners), the
// time stepping with a per-node inner iteration on the temperature-dependent
// properties, and the progress box.
//
// Guards of the grid and the stepping:
// - A node that lacks a neighbour its update needs (a strip one node wide)
//   leaves that neighbour's conduction term out, so that the node still
//   heats up instead of standing at a fixed -1 °C.
// - A grid of more than HEAT_MAX_NODES nodes is refused (result 0) instead
//   of being allocated.
// - The break-off question is asked for the Escape key (27).
// - A rectangle whose spacing is below 0.01 cm (or not positive) is refused
//   before the spacings are balanced; a negative extent made that balancing
//   loop forever.
#include "verify/heat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "base/animations.h"
#include "base/utl.h"
#include "oli/display.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "verify/brand.h"

namespace {

constexpr long long HEAT_MAX_NODES = 4000000;
constexpr double kStefanBoltzmann = 5.6704e-8;
constexpr int kBreakKey = 27;

// Whether node k exists and lies in the section.
inline bool In(const Heat_Node* nodes, int k) { return k >= 0 && nodes[k].state != 0; }

// State of each node of the shape.
void Set_States(const Heat_Record* r, Heat_Node* nodes, int count, double W, double dx) {
  switch (r->shape) {
    case 0:
      for (int k = 0; k < count; ++k) nodes[k].state = 1;
      break;
    case 1: {
      // For the circle, width is the outer and height the inner diameter; a height of 0 gives a
      // solid section. The centre lies at (R, R) of the grid.
      const double R = static_cast<float>(r->width / 2.0);
      const double Ri = static_cast<float>(r->height / 2.0);
      for (int k = 0; k < count; ++k) {
        const double d = std::hypot(nodes[k].x - R, nodes[k].z - R);
        // Half a spacing of tolerance on both radii lets the stepped outline follow the circle on
        // average instead of lying wholly inside it.
        nodes[k].state = (Ri - dx / 2.0 <= d && d <= R + dx / 2.0) ? 1 : 0;
      }
      // A node stays only with an inside neighbour across and one along.
      for (int k = 0; k < count; ++k) {
        // The states change in place, so a node dropped earlier in this pass already counts as
        // missing for the nodes after it.
        Heat_Node& n = nodes[k];
        if (!n.state) continue;
        const bool across = In(nodes, n.left) || In(nodes, n.right);
        const bool along = In(nodes, n.upper) || In(nodes, n.lower);
        if (!across || !along) n.state = 0;
      }
      break;
    }
    default: {  // T-section: flange on top of the web
      const double bf = r->flange_width, bw = r->width, h = r->height;
      for (int k = 0; k < count; ++k) {
        const double x = nodes[k].x, z = nodes[k].z;
        const bool flange = z > h - dx / 2.0 && (W - bf - dx) / 2.0 < x && x < (bf + dx + W) / 2.0;
        // The web is centred in the total width, widened by half a spacing per side so that nodes
        // on its edge count. With W = 60, bw = 30 and dx = 5 the limits are 12.5 and 47.5, which
        // keeps the nodes from 15 to 45.
        const bool web = z < h + dx / 2.0 && (W - bw - dx) / 2.0 < x && x < (bw + dx + W) / 2.0;
        nodes[k].state = flange || web ? 1 : 0;
      }
      break;
    }
  }
}

// Edge, corner and face flags of the inside nodes.
void Set_Boundary_Flags(const Heat_Record* r, Heat_Node* nodes, int count, double W, double dx) {
  for (int k = 0; k < count; ++k) {
    Heat_Node& n = nodes[k];
    n.boundary_flags = 0;
    if (!n.state) continue;
    // Update_Node reads these flags as bits: 1 left, 2 right, 4 top, 8 bottom. The exposure uses
    // the same bits, so the two can be compared directly.
    int f = 0;
    if (!In(nodes, n.lower)) f |= HEAT_EDGE_BOTTOM;
    if (!In(nodes, n.upper)) f |= HEAT_EDGE_TOP;
    if (!In(nodes, n.left)) f |= HEAT_EDGE_LEFT;
    if (!In(nodes, n.right)) f |= HEAT_EDGE_RIGHT;
    if (f == 0) {  // a missing diagonal marks the node too
      // With f still 0 all four neighbours exist, so these indices are valid. A missing upper left
      // diagonal sets the top flag through L and the left flag through U, which makes the node an
      // inner corner below.
      const Heat_Node &L = nodes[n.left], &R = nodes[n.right];
      const Heat_Node &U = nodes[n.upper], &D = nodes[n.lower];
      if (!In(nodes, L.upper) || !In(nodes, R.upper)) f |= HEAT_EDGE_TOP;
      if (!In(nodes, L.lower) || !In(nodes, R.lower)) f |= HEAT_EDGE_BOTTOM;
      if (!In(nodes, U.left) || !In(nodes, D.left)) f |= HEAT_EDGE_LEFT;
      if (!In(nodes, U.right) || !In(nodes, D.right)) f |= HEAT_EDGE_RIGHT;
    }
    // The end of a strip one node wide drops its opposite pair and counts as a plain edge. After
    // these two lines a node with both kinds of flag has exactly one of each, which the corner
    // formulas rely on. An isolated node keeps top and bottom, because the first line has removed
    // the bits the second one asks for.
    if ((f & 1) && (f & 2) && (f & 12)) f &= ~3;
    if ((f & 4) && (f & 8) && (f & 3)) f &= ~12;
    if ((f & 3) && (f & 12)) {
      // An outer corner lacks a direct neighbour; an inner corner has all four and lacks only a
      // diagonal one.
      const bool missing = !In(nodes, n.left) || !In(nodes, n.right) || !In(nodes, n.upper) ||
                           !In(nodes, n.lower);
      f |= missing ? HEAT_OUTER_CORNER : HEAT_INNER_CORNER;
    }
    n.boundary_flags = f;
  }
  if (r->shape == 1) {
    const double R = static_cast<float>(r->width / 2.0);
    const double Ri = static_cast<float>(r->height / 2.0);
    for (int k = 0; k < count; ++k) {
      Heat_Node& n = nodes[k];
      if (!n.state || !(n.boundary_flags & 15)) continue;
      // Boundary nodes nearer to the inner than to the outer radius belong to the hole, where
      // Update_Node keeps the gas at ambient temperature.
      if (std::hypot(n.x - R, n.z - R) < (R + Ri) / 2.0) n.boundary_flags |= HEAT_RING_INSIDE;
    }
  } else if (r->shape == 2 && r->exposure != 15) {
    const double bf = r->flange_width;
    const bool top_and_bottom = (r->exposure & 12) == 12;
    for (int k = 0; k < count; ++k) {
      Heat_Node& n = nodes[k];
      if (!n.state || !(n.boundary_flags & 15)) continue;
      if (top_and_bottom && (n.boundary_flags & 12) == 12) continue;
      // Unless all four sides are exposed, the boundary nodes in the end columns of the flange
      // exchange no heat with the gas. Nodes flagged both top and bottom are exempt when both
      // those sides are exposed.
      if (n.x < (dx + W - bf) / 2.0 || n.x > (bf + W - dx) / 2.0) n.boundary_flags |= HEAT_NO_EXCHANGE;
    }
  }
}

// Work state of one run.
struct Run {
  const Heat_Record* r;
  Heat_Node* nodes;
  int count;
  double dx, dz;
  // During a step, current and start hold the same field at its beginning, and fresh collects the
  // new one. Neighbours are read from the old field only, so the order of the nodes does not
  // matter, and a restart copies start back into fresh.
  std::vector<double> current, start, previous, fresh;
};

enum class Step { Done, Restart };

double Rho_C(const Heat_Record* r, double theta) {
  return Heat_Get_Density(r->density, r->rule_set, theta) *
         Heat_Get_Specific_Heat(r->concrete_kind, r->rule_set, theta, r->moisture);
}

double Lambda(const Heat_Record* r, double t1, double t2) {
  return Heat_Get_Conductivity(r->concrete_kind, r->conductivity_limit, r->rule_set, t1, t2,
                               r->conductivity_mode, r->conductivity_weight);
}

// One node of one step; Restart when the step must start again with the
// changed time step.
Step Update_Node(Run& run, int i, double t_new, double* dt) {
  const Heat_Record* r = run.r;
  const Heat_Node& n = run.nodes[i];
  const int f = n.boundary_flags;
  const int e = r->exposure;
  // At time 0 the gas curve gives the ambient temperature, so the inside of a ring stays cool for
  // the whole run.
  const double theta_g = (f & HEAT_RING_INSIDE) ? Heat_Gas_Temperature(r->ambient_temperature, 0.0)
                                                : Heat_Gas_Temperature(r->ambient_temperature, t_new);
  const bool exposed_x = ((f & 1) && (e & 1)) || ((f & 2) && (e & 2));
  const bool exposed_z = ((f & 8) && (e & 8)) || ((f & 4) && (e & 4));
  // With neither convection nor radiation there is no surface resistance to compute, so an exposed
  // node takes the gas temperature directly.
  if (r->convection_coefficient < 0.001 && r->emissivity < 0.001 && (exposed_x || exposed_z)) {
    run.fresh[i] = theta_g;
    return Step::Done;
  }
  const double dx = run.dx, dz = run.dz;
  const double T = run.current[i];
  // At the start of a step fresh still equals the old field, so the first round uses the
  // properties at T alone.
  double Ts = run.fresh[i];
  int rounds = 1000;
  for (;;) {
    const double rc = Ts == T ? Rho_C(r, T) : 0.5 * (Rho_C(r, T) + Rho_C(r, Ts));
    const double li = Lambda(r, T, Ts);
    // Largest time step in minutes for spacings in cm, half the usual explicit limit in two
    // dimensions. With dx = dz = 1, rc = 2.07e6 and li = 2.0 it is 4.14e6 / 1.92e7, about 0.216
    // min.
    const double critical = 2.0 * std::min(dx * dx, dz * dz) * rc / (li * 9.6e6);
    if (*dt > critical + 0.0001) {
      // Nodes before this one were already computed with the longer step, so their results are
      // discarded and the whole sweep runs again.
      run.fresh = run.start;
      *dt = critical;
      return Step::Restart;
    }
    double q = 0.0;
    if (!(f & HEAT_NO_EXCHANGE)) {
      const double a = Ts + 273.15, b = theta_g + 273.15;
      // Positive when the surface is hotter than the gas, that is, for heat leaving the node. The
      // conduction terms have the same sense, and the update subtracts their sum.
      q = r->convection_coefficient * (Ts - theta_g) +
          r->emissivity * kStefanBoltzmann * (a * a * a * a - b * b * b * b);
    }
    // Conduction to neighbour j with the weight w; missing neighbours add nothing.
    auto term = [&](int j, double w, bool horizontal) {
      if (!In(run.nodes, j)) return 0.0;
      const double lj = Lambda(r, run.start[j], run.start[j]);
      // Harmonic mean of the two conductivities, as for two resistances in series: 2.0 and 1.0
      // give 1.33, not 1.5.
      const double k = 2.0 * li * lj / (li + lj);
      return w * k * (T - run.current[j]) * (horizontal ? dz / dx : dx / dz);
    };
    double F, value;
    // A corner has half a face in each direction, and a half counts only if that side is exposed.
    const double Q_corner = (exposed_x ? dz / 2.0 * q : 0.0) + (exposed_z ? dx / 2.0 * q : 0.0);
    if (f & HEAT_OUTER_CORNER) {
      // The flagged side has no neighbour, so the opposite one is taken.
      const int h = (f & 1) ? n.right : n.left;
      const int v = (f & 8) ? n.upper : n.lower;
      // The factor turns a heat flow into a temperature rate for spacings in cm and time in
      // minutes. An inside node has 6000 for its full cell; an outer corner owns a quarter of it,
      // hence four times that. The 50 in place of 100 halves the conduction paths.
      F = 24000.0 / (dx * dz);
      value = 50.0 * (term(h, 1.0, true) + term(v, 1.0, false)) + Q_corner;
    } else if (f & HEAT_INNER_CORNER) {
      // The cell here lacks one quarter, so the factor is 6000 · 4/3 = 8000. The two paths along
      // the missing quarter have half their width, hence the weight 0.5 on the flagged sides.
      F = 8000.0 / (dx * dz);
      const double D = term(n.upper, (f & 4) ? 0.5 : 1.0, false) +
                       term(n.lower, (f & 8) ? 0.5 : 1.0, false) +
                       term(n.left, (f & 1) ? 0.5 : 1.0, true) +
                       term(n.right, (f & 2) ? 0.5 : 1.0, true);
      value = 100.0 * D + Q_corner;
    } else if ((f & 15) == 0) {
      F = 6000.0 / (dx * dz);
      value = 100.0 * (term(n.left, 1.0, true) + term(n.right, 1.0, true) +
                       term(n.upper, 1.0, false) + term(n.lower, 1.0, false));
    } else if (f & 3) {  // left or right edge
      F = 12000.0 / (dx * dz);
      // The node owns half a cell, so conduction along the edge passes through half the width,
      // while the path inwards keeps its full width.
      double D = term(n.upper, 0.5, false) + term(n.lower, 0.5, false);
      if (!(f & 1)) D += term(n.left, 1.0, true);
      if (!(f & 2)) D += term(n.right, 1.0, true);
      // Counts the exposed faces: a strip one node wide with both sides exposed takes the heat
      // flow twice.
      int sides = ((f & 1) && (e & 1)) + ((f & 2) && (e & 2));
      value = 100.0 * D + sides * dz * q;
    } else {  // top or bottom edge
      F = 12000.0 / (dx * dz);
      double D = term(n.left, 0.5, true) + term(n.right, 0.5, true);
      if (!(f & 8)) D += term(n.lower, 1.0, false);
      if (!(f & 4)) D += term(n.upper, 1.0, false);
      int sides = ((f & 8) && (e & 8)) + ((f & 4) && (e & 4));
      value = 100.0 * D + sides * dx * q;
    }
    // Explicit step from the old temperature T; only the node's own properties and its surface
    // flow change between rounds, through Ts.
    const double fresh = T - *dt * F * value / rc;
    if (fresh < 0.0 || std::fabs(fresh - Ts) < 1e-6) {
      run.fresh[i] = fresh;
      return Step::Done;
    }
    // The rounds go on while the last correction is no larger than the total change. With T = 20
    // and a first value of 25, a second value of 24.8 continues (0.2 against 4.8), but 22 counts
    // as diverging (3 against 2). In the first round both sides are equal, so it always passes.
    if (std::fabs(fresh - Ts) <= std::fabs(fresh - T)) {
      // After 1000 rounds the latest value is accepted, so a node that oscillates slightly cannot
      // hold up the run.
      if (--rounds == 0) {
        run.fresh[i] = fresh;
        return Step::Done;
      }
      Ts = fresh;
      continue;
    }
    *dt *= 0.9;  // diverging: a smaller step
    run.fresh = run.start;
    return Step::Restart;
  }
}

void Show_Minutes(double t) {
  char text[64];
  std::snprintf(text, sizeof text, "Temperaturprofil .. %.0f min", t);
  Heat_Show_Progress(text);
}

// Progress box placement, kept between open and the updates.
int box_x = 0, box_y = 0;

}  // namespace

void Heat_Init_Record(Heat_Record* record) {
  if (!record) return;
  // The old grid is released before the record is overwritten, so its node pointer must be null or
  // come from an earlier run; an uninitialised record must not be passed in.
  Heat_Free_Grid(&record->result);
  *record = Heat_Record{};
  record->moisture = 1.5;
  record->fire_duration = 30.0;
  record->ambient_temperature = 20.0;
  record->density = 2300.0;
  record->convection_coefficient = 25.0;
  record->emissivity = 0.7;
  record->spare_int = 1;
}

void Heat_Free_Grid(Heat_Grid* grid) {
  if (!grid) return;
  if (grid->nodes) Mem_Free(__FILE__, __LINE__, "grid->nodes", grid->nodes);
  *grid = Heat_Grid{};
}

int Heat_Calc_Temperature_Field(Heat_Record* r) {
  if (!r) return 0;
  // The previous result is released first and is therefore gone even when this call is refused or
  // broken off.
  Heat_Free_Grid(&r->result);
  if (r->divisions_x <= 0 || r->divisions_z <= 0) return 0;
  Heat_Open_Progress_Box();
  // Unsuccessful exits after the box is opened go through here, so the box is closed and the nodes
  // are released. The result is 0 for a refusal or failure and -1 for a break-off by the user.
  auto fail = [&](Heat_Node* nodes, int result) {
    if (nodes) Mem_Free(__FILE__, __LINE__, "nodes", nodes);
    Heat_Close_Progress_Box();
    return result;
  };

  double W, H, dx, dz;
  bool three_rows = false;
  switch (r->shape) {
    case 0:
      W = r->width;
      H = r->height;
      dx = W / r->divisions_x;
      dz = H / r->divisions_z;
      // Written as a negated comparison so that a NaN is refused too.
      if (!(dx >= 0.01) || !(dz >= 0.01)) return fail(nullptr, 0);  // the halving needs both
      if (r->exposure & 12) {
        bool halved = false;
        // Halves the coarser spacing until it is at most twice the finer one: dx = 1 and dz = 5
        // lead to dz = 2.5 and then 1.25.
        while (2.0 * dx < dz) {
          dz /= 2.0;
          halved = true;
        }
        if (!halved)
          while (2.0 * dz < dx) dx /= 2.0;
      } else {
        while (2.0 * dz < dx) dx /= 2.0;
        three_rows = true;
      }
      break;
    case 1:
      W = H = r->width;
      dx = dz = W / r->divisions_x;
      break;
    case 2:
      W = std::max(r->width, r->flange_width);
      H = r->height + r->flange_depth;
      dx = W / r->divisions_x;
      dz = H / r->divisions_z;
      break;
    default:
      return fail(nullptr, 0);
  }
  if (!(dx >= 0.01) || !(dz >= 0.01)) return fail(nullptr, 0);

  // The addition keeps a quotient that rounding left just below a whole number from losing an
  // interval. The count is formed in 64 bits and checked before it is narrowed to int.
  const long long nx = static_cast<long long>((W + 0.001) / dx);
  const long long nz = static_cast<long long>((H + 0.001) / dz);
  if ((nx + 1) * (nz + 1) > HEAT_MAX_NODES) return fail(nullptr, 0);
  const int row = static_cast<int>(nx + 1);
  const int count = static_cast<int>((nx + 1) * (nz + 1));
  auto* nodes = static_cast<Heat_Node*>(
      Mem_Calloc(__FILE__, __LINE__, "nodes", static_cast<std::size_t>(count), sizeof(Heat_Node)));
  if (!nodes) return fail(nullptr, 0);
  Run run{r, nodes, count, dx, dz, {}, {}, {}, {}};
  // The vectors throw when memory runs out, while the nodes are plain memory; the handler releases
  // them through fail.
  try {
    run.current.assign(count, r->ambient_temperature);
    run.start = run.previous = run.fresh = run.current;
  } catch (const std::bad_alloc&) {
    return fail(nodes, 0);
  }

  for (int k = 0; k < count; ++k) {
    const int i = k % row, j = k / row;
    Heat_Node& n = nodes[k];
    n.number = k + 1;
    n.x = i * dx;
    n.z = j * dz;
    n.temperature = r->ambient_temperature;
    // Nodes are numbered row by row from the bottom, so a neighbour above or below is one row
    // length away; -1 marks the rim of the grid.
    n.left = i > 0 ? k - 1 : -1;
    n.right = i < nx ? k + 1 : -1;
    n.upper = j < nz ? k + row : -1;
    n.lower = j > 0 ? k - row : -1;
  }
  // The states must be complete first, because the boundary flags are derived from which
  // neighbours lie in the section.
  Set_States(r, nodes, count, W, dx);
  Set_Boundary_Flags(r, nodes, count, W, dx);
  if (three_rows) {  // heat flows across the width only: three rows suffice
    for (int k = 0; k < count; ++k) {
      Heat_Node& n = nodes[k];
      if (n.z > 2.5 * dz) {
        n.state = 0;
      } else if (n.z > 1.5 * dz) {
        // The third row becomes the new top of the reduced section: nodes with flags turn into
        // outer corners, the others into a top edge. Neither top nor bottom is exposed in this
        // case, so the cut surface takes no heat from the gas.
        n.boundary_flags = n.boundary_flags ? (n.boundary_flags | 4 | HEAT_OUTER_CORNER) : 4;
      }
    }
  }

  Show_Minutes(0.0);
  // Times are in minutes. The step starts at one minute and only ever shrinks; a reduced value
  // also serves the following steps.
  double t = 0.0, dt = 1.0, mark = 1.0;
  // The last step is not shortened, so the field belongs to the first time at or beyond the fire
  // duration plus 0.001 min.
  while (t < r->fire_duration + 0.001) {
    if (t >= mark) {
      Show_Minutes(t);
      mark += 1.0;
      if (Ask_If_Key_Pressed("Soll die Temperaturermittlung abgebrochen werden?"_cp, kBreakKey) == 1)
        return fail(nodes, -1);
    }
    double t_new;
    for (;;) {
      // Repeated restarts end here once the step has become too small to make progress.
      if (dt < 0.0001) return fail(nodes, 0);
      t_new = t + dt;
      bool restart = false;
      for (int i = 0; i < count && !restart; ++i) {
        if (nodes[i].state) restart = Update_Node(run, i, t_new, &dt) == Step::Restart;
      }
      if (!restart) break;
    }
    run.previous = run.current;
    // Only a sweep without a restart is taken over; start and current must both receive it,
    // because the next step reads both.
    run.start = run.fresh;
    run.current = run.fresh;
    t = t_new;
  }

  Heat_Show_Progress("Temperaturprofil fertig");
  for (int k = 0; k < count; ++k) nodes[k].temperature = run.current[k];
  // The rows left out of the calculation receive the temperatures, states and top flags of the
  // third row, so the caller gets a field over the full height.
  if (three_rows && nz >= 2) {
    for (int i = 0; i < row; ++i) {
      const Heat_Node& top = nodes[2 * row + i];
      for (int j = 3; j <= nz; ++j) {
        Heat_Node& n = nodes[j * row + i];
        n.temperature = top.temperature;
        n.state = top.state;
        n.boundary_flags =
            (n.boundary_flags & ~(4 | HEAT_OUTER_CORNER)) | (top.boundary_flags & (4 | HEAT_OUTER_CORNER));
      }
    }
  }
  r->result.valid = 1;
  r->result.node_count = count;
  // The record owns the nodes from here on; Heat_Free_Grid releases them.
  r->result.nodes = nodes;
  r->result.dx = dx;
  r->result.dz = dz;
  r->result.last_step = dt;
  Heat_Close_Progress_Box();
  return 1;
}

double Heat_Gas_Temperature(double ambient, double t) {
  // ISO 834 curve with t in minutes: from 20 °C, 30 minutes give 20 + 345 · log10(241), about 842
  // °C.
  return ambient + 345.0 * std::log10(8.0 * t + 1.0);
}

double Heat_Get_Density(double rho20, int rule_set, double theta) {
  if (rule_set >= 1 || theta <= 115.0) return rho20;
  // The pieces meet at their limits with the factors 1.0, 0.98, 0.95 and 0.88. At 300 °C the
  // factor is 0.965, so 2300 becomes 2219.5.
  if (theta <= 200.0) return rho20 * (1.0 - 0.02 * (theta - 115.0) / 85.0);
  if (theta <= 400.0) return rho20 * (0.98 - 0.03 * (theta - 200.0) / 200.0);
  if (theta < 1200.0) return rho20 * (0.95 - 0.07 * (theta - 400.0) / 800.0);
  return 0.88 * rho20;
}

double Heat_Get_Specific_Heat(int concrete_kind, int rule_set, double theta, double u) {
  if (concrete_kind == 2) return 840.0;
  if (concrete_kind > 2) return 0.0;
  theta = std::min(theta, 1200.0);
  if (rule_set <= 0) {
    if (theta <= 100.0) return 900.0;
    if (theta <= 200.0) {
      if (u < 0.001) return theta + 800.0;
      // Peak of the specific heat from evaporating moisture; both pieces give 1470 at u = 1.5.
      const double peak = u < 1.5 ? 900.0 + 380.0 * u : 1470.0 + 366.6667 * (u - 1.5);
      if (theta <= 115.0) return peak;
      // Falls linearly from the peak at 115 °C to 1000 at 200 °C, where the next range starts with
      // the same value.
      return peak + (115.0 - theta) * (peak - 1000.0) / 85.0;
    }
    if (theta <= 400.0) return 1000.0 + (theta - 200.0) / 2.0;
    return 1100.0;
  }
  if (theta <= 20.0) return 900.0;
  if (theta > 100.0 && theta < 200.0 && u > 0.001) {
    const double peak = u < 2.0 ? 900.0 + 487.5 * u : 1875.0 + 437.5 * (u - 2.0);
    // Falls from the peak at 100 °C to 1022.2222 at 200 °C, the value of the quadratic curve below
    // at that temperature, so there is no jump.
    return peak + (100.0 - theta) * 0.01 * (peak - 1022.2222);
  }
  const double s = theta / 120.0;
  return 900.0 + 80.0 * s - 4.0 * s * s;
}

namespace {

double Conductivity_At(int kind, int limit, int rule_set, double theta, int mode, double weight) {
  theta = std::min(theta, 1200.0);
  // A straight line that reaches 0.5 at 800 °C and stays there.
  if (kind == 2) return theta <= 800.0 ? 1.0 - 0.000625 * theta : 0.5;
  if (rule_set <= 0) {
    const double s = theta / 100.0;
    const double upper = 2.0 - 0.2451 * s + 0.0107 * s * s;
    const double lower = 1.36 - 0.136 * s + 0.0057 * s * s;
    if (mode == 1) return limit ? upper : lower;
    // Modes other than 1 blend the two limits: weight 0 gives the lower curve and weight 1 the
    // upper.
    return lower + (upper - lower) * weight;
  }
  const double s = theta / 120.0;
  if (kind == 0) return 2.0 - 0.24 * s + 0.012 * s * s;
  if (kind == 1) return 1.6 - 0.16 * s + 0.008 * s * s;
  return 0.0;
}

}  // namespace

double Heat_Get_Conductivity(int concrete_kind, int limit, int rule_set, double theta1,
                             double theta2, int mode, double weight) {
  const double a = Conductivity_At(concrete_kind, limit, rule_set, theta1, mode, weight);
  if (theta1 == theta2) return a;
  // The mean of the conductivities at both temperatures, which for the curved formulas differs
  // from the conductivity at the mean temperature.
  return 0.5 * (a + Conductivity_At(concrete_kind, limit, rule_set, theta2, mode, weight));
}

void Heat_Open_Progress_Box() {
  box_x = NPIXEL_X / 2 - 165;
  box_y = NPIXEL_Y / 2 - 50;
  Init_Message();
  Fill_Message("  Bitte      ");
  Fill_Message("  etwas      ");
  Fill_Message("  Geduld ....");
  Set_Message_Position(box_x, box_y);
  Set_Message_Font(0x1000);
  Set_Message_Symbol(4);
  Show_Message();
  Start_Sandclock(box_x + 15, box_y + 5, -1);
}

void Heat_Show_Progress(const char* text) {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  pxFgc(GetJOVColor(-1));
  // The old text is painted over first, since a shorter new one would leave parts of it standing.
  pxRect(cx - 149, cy + 20, cx - 19, cy + 32);
  pxFgc(BLACK_CI);
  pxSFnt(0x1002);
  pxBTxt(cx - 22, cy + 28, 0x44, text ? text : "");
  pxFlsh();
  Step_Sandclock();
}

void Heat_Close_Progress_Box() {
  Quit_Message();
  pxFlsh();
}

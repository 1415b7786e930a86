// Evaluations of a computed temperature field: the turn of a section point
// into the grid frame, the temperature at a point and at the bars of a
// section model, the equivalent temperature of the mean thermal strain and
// the thermal curvature of the heated section.
//
// The curvature pairs the first moment of the strain about an axis with the
// second moment about the same axis (S_z / J_z, S_x / J_x): the least-squares
// slope of the strain, also for sections that are not square.
#include <cmath>
#include <initializer_list>

#include "verify/brand.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

namespace {

int skip_damaged = 0;  // leave out nodes of state 2

// The index is tested first because a missing neighbour is a negative index. Damaged nodes (state
// 2) still count as inside here, whatever the skip switch says, so point temperatures are
// unaffected by it.
inline bool Inside(const Heat_Node* nodes, int k) { return k >= 0 && nodes[k].state != 0; }

inline bool Counts(const Heat_Node& n) {
  return n.state != 0 && !(skip_damaged && n.state == 2);
}

// Linear between (x1, v1) and (x2, v2) at x; v2 when the points coincide.
double Between(double x1, double v1, double x2, double v2, double x) {
  // The point lookup passes the same node twice when a neighbour is missing; this line then
  // returns that node's value instead of dividing by zero. Nothing clamps x, so a position outside
  // the two points is extrapolated.
  if (x2 == x1) return v2;
  return v1 + (x - x1) / (x2 - x1) * (v2 - v1);
}

// Thermal strain in ‰, 0 below 20 °C.
double Strain_Permille(double theta, int kind) { return 1000.0 * Brand_Get_Thermal_Strain(theta, kind); }

}  // namespace

// The value stays set until it is cleared and acts on every later strain evaluation.
// Brand_Calc_Fire_Section marks damaged nodes before it asks for the equivalent temperature, so
// the switch can change its member temperature.
void Brand_Set_Skip_Damaged(int on) { skip_damaged = on; }
void Brand_Clear_Skip_Damaged() { skip_damaged = 0; }
int Brand_Get_Skip_Damaged() { return skip_damaged; }

// On input x is measured from the section's vertical middle line and z downwards from the top
// edge, or from mid-depth with half_depth 1. With B = 30, H = 50, half_depth 0 and the point (10,
// 45), the results are (5, 5) for rotation 0, (5, 25) for 90, (25, 45) for 180 and (45, 5) for
// 270.
void Brand_Rotate_Point(double* x, double* z, int rotation, int half_depth, double B, double H) {
  if (!x || !z) return;
  if (half_depth == 1) H /= 2.0;
  // Both coordinates are copied first, since the quarter turns compute each output from the other
  // input.
  const double px = *x, pz = *z;
  switch (rotation) {
    case 0:
      *x = B / 2.0 - px;
      *z = H - pz;
      break;
    case 90:
      *x = H - pz;
      *z = B / 2.0 + px;
      break;
    case 180:
      *x = px + B / 2.0;
      *z = half_depth == 1 ? H + pz : pz;
      break;
    case 270:
      *x = half_depth == 1 ? H + pz : pz;
      *z = B / 2.0 - px;
      break;
    // Any other angle leaves the point as it was.
    default:
      break;
  }
}

// The lookup needs the nodes in ascending order, with the lowest left corner first and the upper
// right corner last; the limits, the mirroring and the search below all rest on that.
double Brand_Get_Point_Temperature(double x, double z, int node_count, const Heat_Node* nodes) {
  if (node_count < 1 || !nodes) return 0.0;
  const Heat_Node& first = nodes[0];
  const Heat_Node& last = nodes[node_count - 1];
  if (x < first.x || z < first.z) return 0.0;
  // A field that covers only part of a symmetric section is folded back: with the last node at x =
  // 15, a point at 25 is read at 5.
  if (x > last.x) x = 2.0 * last.x - x;
  if (z > last.z) z = 2.0 * last.z - z;
  int p = -1;
  for (int k = 0; k < node_count; ++k) {
    // The first node not left of or below the point is the upper right corner of its cell.
    if (x <= nodes[k].x && z <= nodes[k].z) {
      p = k;
      break;
    }
  }
  if (p < 0) return 0.0;
  if (p == 0) return nodes[0].temperature;
  // When that corner lies outside the section, the first neighbour inside it takes over as the
  // corner. The point may then lie beyond the new cell, and its temperature is extrapolated.
  if (!nodes[p].state) {
    const Heat_Node& n = nodes[p];
    const int candidates[4] = {n.left, n.right, n.lower, n.upper};
    int q = -1;
    for (int c : candidates) {
      if (Inside(nodes, c)) {
        q = c;
        break;
      }
    }
    if (q < 0) return 0.0;
    if (q == 0) return nodes[0].temperature;
    p = q;
  }
  const Heat_Node& P = nodes[p];
  // A missing neighbour is replaced by the node itself, so the bilinear form shrinks to a linear
  // one, or to the single node value.
  const int l = Inside(nodes, P.left) ? P.left : p;
  const int d = Inside(nodes, P.lower) ? P.lower : p;
  const int dl = Inside(nodes, nodes[d].left) ? nodes[d].left : d;
  const Heat_Node &L = nodes[l], &D = nodes[d], &DL = nodes[dl];
  const double upper = Between(L.x, L.temperature, P.x, P.temperature, x);
  const double lower = Between(DL.x, DL.temperature, D.x, D.temperature, x);
  // For a cell from (2, 2) to (4, 4) with 400 and 300 on the upper row and 600 and 500 on the
  // lower, the point (3, 3) gives 350 above, 550 below and 450 as the result.
  return Between(D.z, lower, P.z, upper, z);
}

int Brand_Get_Bar_Temperatures(double B, double H, const Xmq_Model* model, int rotation,
                               int half_depth, int node_count, const Heat_Node* nodes, int count,
                               double* temperatures) {
  if (!model || !temperatures || count <= 0) return 0;
  int written = 0;
  auto put = [&](double y, double z) {
    // The model's coordinates are in m, the grid and B, H in cm.
    double x = y * 100.0, zz = z * 100.0;
    Brand_Rotate_Point(&x, &zz, rotation, half_depth, B, H);
    temperatures[written++] = Brand_Get_Point_Temperature(x, zz, node_count, nodes);
  };
  const int groups = Xmq_Get_Gruppenanzahl(model);
  for (int g = 0; g < groups && written < count; ++g) {
    const Xmq_Group* group = Xmq_Get_Gruppe(model, g);
    // Skipped groups and entries leave no gap in the output, so a caller pairing temperatures with
    // bars must skip the same ones.
    if (!group || !group->law || Xmq_Law_Typ(group->law) != 2) continue;
    if (group->kind == Xmq_Group_Points) {
      const int n = Xmq_Get_Punktanzahl(group);
      for (int i = 0; i < n && written < count; ++i) {
        const Xmq_Group_Entry* e = Xmq_Get_Punkt(group, i);
        if (!e || !e->item) continue;
        const Xmq_Node* node = Xmq_Entry_Node(e);
        put(node->y, node->z);
      }
    } else if (group->kind == Xmq_Group_Lines) {
      const int n = Xmq_Get_Linienanzahl(group);
      for (int i = 0; i < n && written < count; ++i) {
        const Xmq_Group_Entry* e = Xmq_Get_Linie(group, i);
        if (!e || !e->item) continue;
        const Xmq_Edge* edge = Xmq_Entry_Edge(e);
        if (!edge->start || !edge->end) continue;
        put((edge->start->y + edge->end->y) / 2.0, (edge->start->z + edge->end->z) / 2.0);
      }
    }
  }
  return written;
}

double Brand_Calc_Equivalent_Temperature(int node_count, const Heat_Node* nodes, int concrete_kind,
                                         double x_min, double z_min, double x_max, double z_max,
                                         double* strain) {
  // Set first, so that each early return leaves a strain of 0; Brand_Calc_Mean_Strain ignores the
  // returned temperature and relies on this.
  if (strain) *strain = 0.0;
  if (node_count < 1 || !nodes) return 0.0;
  double sum = 0.0;
  int n = 0;
  for (int k = 0; k < node_count; ++k) {
    const Heat_Node& node = nodes[k];
    if (!Counts(node)) continue;
    if (node.x < x_min || node.x > x_max || node.z < z_min || node.z > z_max) continue;
    sum += Strain_Permille(node.temperature, concrete_kind);
    ++n;
  }
  if (n == 0) return 0.0;
  const double mean = sum / n;
  if (mean <= 0.0 || concrete_kind < 0 || concrete_kind > 2) return -111.105;
  // Upward from 0 °C in steps of 100, 10, 1, 0.1 and 0.01 K while the
  // strain at the next point stays below the mean.
  double theta = 0.0;
  // If the strain reaches the mean at 437.683 °C, theta goes through 400, 430, 437, 437.6 and
  // 437.68. The limit of 1500 ends the search when the mean is never reached. The method needs a
  // strain that does not fall with temperature.
  for (double step : {100.0, 10.0, 1.0, 0.1, 0.01}) {
    while (theta + step <= 1500.0 && Strain_Permille(theta + step, concrete_kind) < mean)
      theta += step;
  }
  // Half the last step puts the result in the middle of the final 0.01 K interval.
  theta += 0.005;
  if (strain) *strain = Strain_Permille(theta, concrete_kind);
  return theta;
}

double Brand_Calc_Mean_Strain(int node_count, const Heat_Node* nodes, int rotation,
                              int concrete_kind, int line_flag) {
  if (node_count < 1 || !nodes) return 0.0;
  double x0 = nodes[0].x, x1 = x0, z0 = nodes[0].z, z1 = z0;
  for (int k = 1; k < node_count; ++k) {
    x0 = std::fmin(x0, nodes[k].x);
    x1 = std::fmax(x1, nodes[k].x);
    z0 = std::fmin(z0, nodes[k].z);
    z1 = std::fmax(z1, nodes[k].z);
  }
  // The margin of 0.01 keeps nodes on the border inside the window despite rounding.
  double a = x0 - 0.01, b = z0 - 0.01, c = x1 + 0.01, d = z1 + 0.01;
  // Both branches pick the line at mid-depth of the section, which is a grid column after a
  // quarter turn and a row otherwise. Half the extent is its position only if the grid starts at
  // 0, and without nodes within 0.01 of it the strain is 0.
  if (line_flag) {
    if (rotation == 90 || rotation == 270) {
      const double xm = (x1 - x0) / 2.0;
      a = xm - 0.01;
      c = xm + 0.01;
    } else if (rotation == 0 || rotation == 180) {
      const double zm = (z1 - z0) / 2.0;
      b = zm - 0.01;
      d = zm + 0.01;
    } else {
      return 0.0;
    }
  }
  double strain = 0.0;
  Brand_Calc_Equivalent_Temperature(node_count, nodes, concrete_kind, a, b, c, d, &strain);
  return strain;
}

void Brand_Calc_Thermal_Curvature(int node_count, const Heat_Node* nodes, int rotation,
                                  int concrete_kind, double* mean_strain, double* curvature,
                                  double* direction) {
  if (mean_strain) *mean_strain = 0.0;
  if (curvature) *curvature = 0.0;
  if (direction) *direction = 0.0;
  if (node_count < 1 || !nodes) return;
  // The moments refer to the centre of the grid box, found from the two opposite corners at the
  // ends of the array.
  const double xc = (nodes[0].x + nodes[node_count - 1].x) / 2.0;
  const double zc = (nodes[0].z + nodes[node_count - 1].z) / 2.0;
  double A = 0.0, Jz = 0.0, Jx = 0.0, E = 0.0, Sz = 0.0, Sx = 0.0;
  // Cell size and centroid along one axis: a full cell between both
  // neighbours, half a cell toward the inner neighbour at an edge.
  auto cell = [&](const Heat_Node& n, bool full, int low_flag, int high_flag, int low, int high,
                  bool x_axis, double* size, double* centre) {
    const double pos = x_axis ? n.x : n.z;
    auto coord = [&](int k) { return x_axis ? nodes[k].x : nodes[k].z; };
    const int f = n.boundary_flags;
    // An inner corner has section on both sides, so it gets a full cell even though it carries
    // edge flags. A false result drops the node from all sums, and size and centre must not be
    // used.
    if (full || !(f & (low_flag | high_flag))) {
      if (low < 0 || high < 0) return false;
      *size = (coord(high) - coord(low)) / 2.0;
      *centre = pos;
      return true;
    }
    if ((f & low_flag) && (f & high_flag)) return false;
    // An edge node at 0 with its neighbour at 2 gets size 1 and centre 0.5; the next node, between
    // 0 and 4, gets size 2 and so continues from 1 to 3 without overlap.
    const int inner = (f & low_flag) ? high : low;
    if (inner < 0) return false;
    *size = std::fabs(coord(inner) - pos) / 2.0;
    *centre = pos + (coord(inner) > pos ? *size / 2.0 : -*size / 2.0);
    return true;
  };
  for (int k = 0; k < node_count; ++k) {
    const Heat_Node& n = nodes[k];
    if (!Counts(n)) continue;
    const bool full = (n.boundary_flags & HEAT_INNER_CORNER) != 0;
    double b, h, cx, cz;
    if (!cell(n, full, HEAT_EDGE_LEFT, HEAT_EDGE_RIGHT, n.left, n.right, true, &b, &cx)) continue;
    if (!cell(n, full, HEAT_EDGE_BOTTOM, HEAT_EDGE_TOP, n.lower, n.upper, false, &h, &cz)) continue;
    const double area = b * h;
    const double ddx = cx - xc, ddz = cz - zc;
    A += area;
    // The cell's own second moment is added to the share from its distance: a 2 by 2 cell at
    // distance 10 gives (100 + 4/12) · 4 = 401.33.
    Jz += (ddz * ddz + h * h / 12.0) * area;
    Jx += (ddx * ddx + b * b / 12.0) * area;
    // Colder nodes still count in the area and second moments, as material without strain.
    if (n.temperature >= 20.0 && concrete_kind >= 0 && concrete_kind <= 2) {
      const double eps = Brand_Get_Thermal_Strain(n.temperature, concrete_kind);
      E += eps * area;
      Sz += eps * area * ddz;
      Sx += eps * area * ddx;
    }
  }
  // Without a usable area the divisions below are undefined, so the outputs stay 0.
  if (std::fabs(A) < 0.001 || std::fabs(Jz) < 0.001 || std::fabs(Jx) < 0.001) return;
  if (mean_strain) *mean_strain = 1000.0 * E / A;
  double a = 0.0, b = 0.0;
  // The slopes are turned back to the section's axes, a along its z and b along its y. The signs
  // must match Brand_Rotate_Point: at rotation 0 both grid axes run against the section's, hence
  // two minus signs.
  switch (rotation) {
    case 0:
      a = -Sz / Jz;
      b = -Sx / Jx;
      break;
    case 90:
      a = -Sx / Jx;
      b = Sz / Jz;
      break;
    case 180:
      a = Sz / Jz;
      b = Sx / Jx;
      break;
    case 270:
      a = Sx / Jx;
      b = -Sz / Jz;
      break;
    default:
      break;
  }
  // From 1/cm to 1/m: a strain difference of 0.005 over 50 cm is 0.0001 per cm, or 0.01 1/m.
  a *= 100.0;
  b *= 100.0;
  // Below a curvature of 1e-8 the direction would be only rounding noise, so both stay 0.
  if (a * a + b * b >= 1e-16) {
    if (curvature) *curvature = std::sqrt(a * a + b * b);
    if (direction) *direction = std::atan2(a, b);
  }
}

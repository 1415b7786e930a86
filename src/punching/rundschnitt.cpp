// The control perimeter: offset lines and corner arcs around the loaded
// area, the rule for elongated rectangles, the cut at free slab edges and the
// shadows of openings.
//
// Orientation: the loaded area and the edge polygon are brought to
// counter-clockwise order here, so the contour runs counter-clockwise and the
// slab lies to the left of every edge side. A cut leaves the edge where the
// contour turns away from it when walked counter-clockwise (the tangent on
// side s whose foot lies nearest to the end of s), follows the contour and
// comes back to the edge on side s2 (the tangent whose foot lies nearest to
// the start of s2); the edge then closes the cut contour in its own
// direction from the second foot to the first. A cut that comes back on the
// opposite side of a strip is made on both halves of the contour.
#include "punching/rundschnitt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/math_constants.h"
#include "base/polygon_values.h"
#include "base/rounding.h"
#include "geometry/intersections.h"
#include "geometry/points.h"
#include "geometry/polygon_ops.h"
#include "punching/perimeter_props.h"
#include "punching/recent_results.h"

namespace {

bool Arc_Contains(const Rs_Element* e, double ts, double te, double x, double y);
// Rs_Intersect_Ray_Element for an arc, and for any piece with the frame of
// the ray (Geo2d_Segment_Frame of its two points) at hand.
bool Intersect_Ray_Arc(const Rs_Element* e, double sx, double sy, double px, double py, double* x,
                       double* y);
bool Intersect_Ray_Element(const Rs_Element* e, const Geo2d_Frame& ray, double sx, double sy,
                           double px, double py, double* x, double* y);

constexpr double kTwoPi = 2.0 * kPi;

// An end of a cut: at a free edge the point on an arc where the contour
// runs perpendicular to an edge side, and its foot on that side; at a
// notch's side the point where the contour crosses it, its own foot.
struct Rs_Tangent {
  double tx, ty;  // tangent point
  double fx, fy;  // foot on the side
  int element;    // index of the arc (of any piece at a notch's side)
  double direction;  // from the arc's centre to the tangent point
  int side;
  double perpendicular;  // tangent to foot
  bool crossing = false;  // at a notch's side: no perpendicular
};

// Pieces closer than this (squared distance) count as one point in a cut.
constexpr double kSamePointSquared = 1e-6;

double Normalized_Angle(double a) {
  double sn, c;
  Geo2d_Sin_Cos(a, &sn, &c);
  double r = std::atan2(sn, c);
  if (r < 0) r += kTwoPi;
  return r;
}

// Rs_Angle_Between from the turns d1 = b - a and d2 = c - a, already
// normalised: a caller that asks about many directions against one pair
// normalises each difference once.
bool Between_Turns(double d1, double d2) {
  if (Round_To_Decimals(d1 - kPi, 3) >= 0 || Round_To_Decimals(d2 - kPi, 3) >= 0) return false;
  return Round_To_Decimals(d2 - d1, 3) >= 0;
}

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double Squared_Distance(double x1, double y1, double x2, double y2) {
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

Rs_Element Line(double x1, double y1, double x2, double y2, int flag, double r) {
  return Rs_Element{RS_LINE, flag, x1, y1, x2, y2, 0.0, 0.0, r};
}

// A piece along side `side` of the edge polygon.
Rs_Element Edge_Line(double x1, double y1, double x2, double y2, int side) {
  Rs_Element e = Line(x1, y1, x2, y2, RS_FREE_EDGE, 0.0);
  e.side = side;
  return e;
}

// The part of a piece from (x1, y1) to (x2, y2) with the given flag.
Rs_Element Part_Of(const Rs_Element& piece, double x1, double y1, double x2, double y2, int flag) {
  Rs_Element e = piece;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.flag = flag;
  return e;
}

// The offset lines and corner arcs of the loaded area of `c` at distance a;
// the area's answer of Rs_Rectangle_Sides in `sides` (a polygon's).
void Build_Offset_Contour(Rs_Contour* c, const Rs_Loaded_Area& sides, double a, double d,
                          double k_u, double k_ab) {
  const int n = c->point_count();
  c->elements.clear();
  if (n == 2) {
    // A circle: four quarter arcs of radius r + a.
    const double x0 = c->x[0], y0 = c->y[0];
    const double radius = (c->x[1] - x0) + a;
    const double px[5] = {x0 + radius, x0, x0 - radius, x0, x0 + radius};
    const double py[5] = {y0, y0 + radius, y0, y0 - radius, y0};
    for (int q = 0; q < 4; ++q)
      c->elements.push_back(
          Rs_Element{RS_ARC, RS_EFFECTIVE, px[q], py[q], px[q + 1], py[q + 1], x0, y0, radius});
    c->load_perimeter = kTwoPi * radius;
    return;
  }

  // Elongated rectangle: only the parts near the corners count.
  const bool rule = k_u < 1000.0 && sides.rectangle == 1;
  const double longer = sides.longer, shorter = sides.shorter;
  double a1 = 0.0, b1 = 0.0;
  if (rule) {
    b1 = std::min(0.25 * k_u * d, shorter);
    a1 = std::min({longer, k_ab * shorter, 0.5 * k_u * d - b1});
  }

  // The pieces of side i: its length whole, or in three parts where the
  // rule splits it.
  const auto side_parts = [&](int i, double* parts) {
    const int j = (i + 1) % n;
    const double dx = c->x[j] - c->x[i], dy = c->y[j] - c->y[i];
    const double length = std::sqrt(dx * dx + dy * dy);
    parts[0] = length;
    parts[1] = parts[2] = 0.0;
    if (!rule) return 1;
    if (Round_To_Decimals(length - longer, 4) == 0) {
      if (Round_To_Decimals(longer - a1, 4) > 0) {
        parts[0] = a1 / 2.0;
        parts[1] = longer - a1;
        parts[2] = a1 / 2.0;
        return 3;
      }
    } else if (Round_To_Decimals(length - shorter, 4) == 0 &&
               Round_To_Decimals(shorter - b1, 4) > 0) {
      parts[0] = b1 / 2.0;
      parts[1] = shorter - b1;
      parts[2] = b1 / 2.0;
      return 3;
    }
    return 1;
  };

  // An arc at each corner and the pieces of each side, reserved exactly (the
  // pieces of every trial perimeter of a search stay in memory).
  std::size_t count = static_cast<std::size_t>(n);
  for (int i = 0; i < n; ++i) {
    double parts[3];
    count += static_cast<std::size_t>(side_parts(i, parts));
  }
  c->elements.reserve(count);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double dx = c->x[j] - c->x[i], dy = c->y[j] - c->y[i];
    const double length = std::sqrt(dx * dx + dy * dy);
    const double sx = c->x[i] + dy * a / length, sy = c->y[i] - dx * a / length;
    const double ex = c->x[j] + dy * a / length, ey = c->y[j] - dx * a / length;

    double parts[3];
    const int part_count = side_parts(i, parts);
    if (part_count == 1) {
      c->elements.push_back(Line(sx, sy, ex, ey, RS_EFFECTIVE, a));
    } else {
      double from_x = sx, from_y = sy, run = 0.0;
      for (int k = 0; k < 3; ++k) {
        run += parts[k];
        double to_x = ex, to_y = ey;
        if (k < 2) Geo2d_Calc_Point_On_Line(sx, sy, ex, ey, run, 0, &to_x, &to_y);
        c->elements.push_back(
            Line(from_x, from_y, to_x, to_y, k == 1 ? RS_SIDE_MIDDLE : RS_EFFECTIVE, a));
        from_x = to_x;
        from_y = to_y;
      }
    }

    // The corner arc at vertex j; its ends are set once all pieces stand.
    c->elements.push_back(Rs_Element{RS_ARC, RS_EFFECTIVE, 0, 0, 0, 0, c->x[j], c->y[j], a});
  }

  // Each corner arc (the only arcs of a polygon's contour) joins the piece
  // before it to the piece after it.
  const int m = c->element_count();
  for (int slot = 0; slot < m; ++slot) {
    if (c->elements[slot].type != RS_ARC) continue;
    const Rs_Element& before = c->elements[(slot + m - 1) % m];
    const Rs_Element& after = c->elements[(slot + 1) % m];
    c->elements[slot].x1 = before.x2;
    c->elements[slot].y1 = before.y2;
    c->elements[slot].x2 = after.x1;
    c->elements[slot].y2 = after.y1;
  }
}

// The tangents of the uncut contour on each side of the edge polygon: the
// points on its arcs where it runs perpendicular to the side, with their
// feet on the side, those whose perpendicular is shorter than 5a. A side's
// tangents are worked out when it is first asked about (in the order of the
// arcs); its frame and the directions of the arcs' ends once for all.
}  // namespace

// The working storage of a build, in the builder's memory or on the stack.
struct Rs_Build_Scratch {
  std::vector<double> ex, ey;  // the edge polygon, counter-clockwise
  std::vector<double> ts, te;
  std::vector<char> known, nearest_known;
  std::vector<std::vector<Rs_Tangent>> of_side;
  std::vector<Rs_Tangent> nearest;
  std::vector<Rs_Element> cut, best_cut;  // the pieces of a cut and of the shortest so far
  std::vector<Rs_Element> plain_cut;      // the shortest along no notch's side
  std::vector<double> x, y;               // the pieces' start points
  // By side of the edge polygon (counter-clockwise): 1 a notch's side, 0 a
  // free edge.
  std::vector<unsigned char> notch;
  std::vector<Rs_Element> left_out;  // the part of the contour a cut leaves out
  std::vector<double> at;
  // The tangents (first, second) of the single cuts at free edges and of
  // those at a notch's sides, to be taken together.
  std::vector<std::pair<Rs_Tangent, Rs_Tangent>> edge_cuts, notch_cuts;
};

void Rs_Build_Scratch_Deleter::operator()(Rs_Build_Scratch* scratch) const { delete scratch; }

namespace {

struct Edge_Tangents {
  Edge_Tangents(const Rs_Contour& contour, Rs_Build_Scratch& w)
      : work(contour),
        ex(w.ex),
        ey(w.ey),
        ts(w.ts),
        te(w.te),
        known(w.known),
        of_side(w.of_side),
        nearest_known(w.nearest_known),
        nearest(w.nearest) {
    const std::size_t m = ex.size();
    known.assign(m, 0);
    nearest_known.assign(2 * m, 0);
    if (nearest.size() < 2 * m) nearest.resize(2 * m);
    if (of_side.size() < m) of_side.resize(m);
    for (std::vector<Rs_Tangent>& list : of_side) list.clear();
    const int n = work.element_count();
    ts.assign(static_cast<std::size_t>(n), 0.0);
    te.assign(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
      const Rs_Element& e = work.elements[k];
      if (e.type != RS_ARC) continue;
      ts[k] = Geo2d_Calc_Direction_Angle(e.cx, e.cy, e.x1, e.y1);
      te[k] = Geo2d_Calc_Direction_Angle(e.cx, e.cy, e.x2, e.y2);
    }
  }
  const std::vector<Rs_Tangent>& Of(int s);

  const Rs_Contour& work;
  const std::vector<double>& ex;
  const std::vector<double>& ey;
  std::vector<double>& ts;  // by piece: the directions of an arc's ends
  std::vector<double>& te;
  std::vector<char>& known;  // by side
  std::vector<std::vector<Rs_Tangent>>& of_side;
  // By side, for its end (2 s) and its start (2 s + 1): 0 not yet asked,
  // 1 no tangent, 2 the tangent in nearest.
  std::vector<char>& nearest_known;
  std::vector<Rs_Tangent>& nearest;
};

// The tangent point on arc e (piece index) where the contour runs
// perpendicular to side s, and its foot on the side; false when the arc has
// none, the foot lies beyond the side or the perpendicular is 5a or longer. The side in its own frame: turned
// by the cosine c and sine sn of its angle, its ends at lx0 and lx1 on the line y = ly0.
bool Edge_Tangent(const Rs_Element& e, int index, int s, double c, double sn, double lx0,
                  double lx1, double ly0, double ts, double te, double a, Rs_Tangent* out) {
  double lcx = e.cx, lcy = e.cy;
  Geo2d_To_Local_Coords_Cs(&lcx, &lcy, 1, 0.0, 0.0, c, sn, 1.0);
  // Only a tangent whose perpendicular is shorter than 5a cuts the contour.
  if (Round_To_Decimals(std::fabs(lcy - ly0) - 5.0 * a, 5) >= 0) return false;

  // The two candidates r before and behind the centre along the side, and
  // their feet on it, turned back in one call (each point on its own).
  const double cand_y = lcy;
  double gx[4] = {lcx - e.r, lcx + e.r, lcx - e.r, lcx + e.r};
  double gy[4] = {cand_y, cand_y, ly0, ly0};
  Geo2d_To_Global_Coords_Cs(gx, gy, 4, 0.0, 0.0, c, sn, 1.0);
  int k = 0;
  if (!Arc_Contains(&e, ts, te, gx[0], gy[0])) {
    k = 1;
    if (!Arc_Contains(&e, ts, te, gx[1], gy[1])) return false;
  }
  const double cand_x = k == 0 ? lcx - e.r : lcx + e.r;
  const double d0 = Round_To_Decimals(cand_x - lx0, 4);
  const double d1 = Round_To_Decimals(cand_x - lx1, 4);
  if ((d0 < 0 && d1 < 0) || (d0 > 0 && d1 > 0)) return false;

  out->tx = gx[k];
  out->ty = gy[k];
  out->fx = gx[2 + k];
  out->fy = gy[2 + k];
  out->element = index;
  out->direction = Geo2d_Calc_Direction_Angle(e.cx, e.cy, gx[k], gy[k]);
  out->side = s;
  out->perpendicular = std::fabs(cand_y - ly0);
  return true;
}

const std::vector<Rs_Tangent>& Edge_Tangents::Of(int s) {
  std::vector<Rs_Tangent>& list = of_side[static_cast<std::size_t>(s)];
  if (known[static_cast<std::size_t>(s)]) return list;
  known[static_cast<std::size_t>(s)] = 1;
  const int m = static_cast<int>(ex.size());
  const int t = (s + 1) % m;
  const double angle = Geo2d_Calc_Line_Angle(ex[s], ey[s], ex[t], ey[t]);
  double c, sn;
  Geo2d_Sin_Cos(angle, &sn, &c);  // the sides are the same in every build
  double lx[2] = {ex[s], ex[t]}, ly[2] = {ey[s], ey[t]};
  Geo2d_To_Local_Coords_Cs(lx, ly, 2, 0.0, 0.0, c, sn, 1.0);
  for (int k = 0; k < work.element_count(); ++k) {
    const Rs_Element& e = work.elements[k];
    if (e.type != RS_ARC) continue;
    Rs_Tangent tangent;
    if (Edge_Tangent(e, k, s, c, sn, lx[0], lx[1], ly[0], ts[k], te[k], work.distance, &tangent))
      list.push_back(tangent);
  }
  return list;
}

// The tangent on side s whose foot lies nearest to corner `corner`, among
// those whose perpendicular is shorter than 5a. On equal distances (3
// decimals) a later tangent replaces the kept one when its perpendicular is
// not longer (prefer_later) or strictly shorter.
bool Find_Nearest_Tangent(Edge_Tangents& tangents, int s, int corner, bool prefer_later,
                          Rs_Tangent* best) {
  bool found = false;
  double best_distance = 0.0;
  const std::vector<double>& ex = tangents.ex;
  const std::vector<double>& ey = tangents.ey;
  for (const Rs_Tangent& t : tangents.Of(s)) {
    const double dist = Distance(t.fx, t.fy, ex[corner], ey[corner]);
    bool take = !found;
    if (found) {
      const double diff = Round_To_Decimals(dist - best_distance, 3);
      const double longer = Round_To_Decimals(t.perpendicular - best->perpendicular, 6);
      take = diff < 0 || (diff == 0 && (prefer_later ? longer <= 0 : longer < 0));
    }
    if (take) {
      *best = t;
      best_distance = dist;
      found = true;
    }
  }
  return found;
}

// Find_Nearest_Tangent as the cuts ask it, worked out once per side and
// build: the tangent on side s nearest to its end, a later one preferred on
// equal distances (where the contour leaves the edge), or nearest to its
// start, an earlier one preferred (where it comes back).
bool Nearest_Tangent(Edge_Tangents& tangents, int s, bool to_end, Rs_Tangent* best) {
  const std::size_t k = 2 * static_cast<std::size_t>(s) + (to_end ? 0 : 1);
  char& known = tangents.nearest_known[k];
  if (known == 0) {
    const int m = static_cast<int>(tangents.ex.size());
    known = Find_Nearest_Tangent(tangents, s, to_end ? (s + 1) % m : s, to_end,
                                 &tangents.nearest[k])
                ? 2
                : 1;
  }
  if (known == 1) return false;
  *best = tangents.nearest[k];
  return true;
}

// The angle swept from an arc's start to a point on it; along a line the
// distance from its start.
double Sweep_To(const Rs_Element& e, double x, double y) {
  if (e.type == RS_LINE) return Distance(e.x1, e.y1, x, y);
  Rs_Element part = e;
  part.x2 = x;
  part.y2 = y;
  return Rs_Arc_Sweep(&part);
}
// The whole of Sweep_To: an arc's sweep, a line's length.
double Sweep_Of(const Rs_Element& e) {
  return e.type == RS_LINE ? Distance(e.x1, e.y1, e.x2, e.y2) : Rs_Arc_Sweep(&e);
}

// The part of a cut contour from the foot of the first tangent up its
// perpendicular, along the contour to the second tangent and down to that
// tangent's foot.
void Append_Cut_Run(const Rs_Contour& work, const Rs_Tangent& first, const Rs_Tangent& second,
                    std::vector<Rs_Element>* pieces) {
  // A crossing of a notch's side is its own foot: no perpendicular.
  if (!first.crossing)
    pieces->push_back(Line(first.fx, first.fy, first.tx, first.ty, RS_EFFECTIVE, 0.0));
  const Rs_Element& arc1 = work.elements[first.element];
  const Rs_Element& arc2 = work.elements[second.element];
  const bool same_arc = first.element == second.element &&
                        Sweep_To(arc1, second.tx, second.ty) >= Sweep_To(arc1, first.tx, first.ty);
  if (same_arc) {
    if (Squared_Distance(first.tx, first.ty, second.tx, second.ty) > kSamePointSquared)
      pieces->push_back(Part_Of(arc1, first.tx, first.ty, second.tx, second.ty, arc1.flag));
  } else {
    if (Squared_Distance(first.tx, first.ty, arc1.x2, arc1.y2) > kSamePointSquared)
      pieces->push_back(Part_Of(arc1, first.tx, first.ty, arc1.x2, arc1.y2, arc1.flag));
    const int n = work.element_count();
    for (int k = (first.element + 1) % n; k != second.element; k = (k + 1) % n)
      pieces->push_back(work.elements[k]);
    if (Squared_Distance(arc2.x1, arc2.y1, second.tx, second.ty) > kSamePointSquared)
      pieces->push_back(Part_Of(arc2, arc2.x1, arc2.y1, second.tx, second.ty, arc2.flag));
  }
  if (!second.crossing)
    pieces->push_back(Line(second.tx, second.ty, second.fx, second.fy, RS_EFFECTIVE, 0.0));
}

// The pieces along the edge polygon from the foot of tangent `from` to the
// foot of tangent `to` (the edge's part of a cut, flagged as free edge),
// appended to *pieces: along one side where both lie on it, else round the
// corners between. False where both lie on one side in the wrong order.
bool Append_Edge_Run(const Rs_Tangent& from, const Rs_Tangent& to, const std::vector<double>& ex,
                     const std::vector<double>& ey, std::vector<Rs_Element>* pieces) {
  const int m = static_cast<int>(ex.size());
  const int s = to.side, s2 = from.side;
  if (s == s2) {
    const double d1 = Distance(to.fx, to.fy, ex[s], ey[s]);
    const double d2 = Distance(from.fx, from.fy, ex[s], ey[s]);
    if (Round_To_Decimals(d2 - d1, 4) >= 0) return false;
    pieces->push_back(Edge_Line(from.fx, from.fy, to.fx, to.fy, s));
    return true;
  }
  int k = (s2 + 1) % m;
  pieces->push_back(Edge_Line(from.fx, from.fy, ex[k], ey[k], s2));
  while (k != s) {
    const int next = (k + 1) % m;
    pieces->push_back(Edge_Line(ex[k], ey[k], ex[next], ey[next], k));
    k = next;
  }
  pieces->push_back(Edge_Line(ex[s], ey[s], to.fx, to.fy, s));
  return true;
}

// The pieces of the contour cut by two perpendiculars to the edge and
// closed along it, into *pieces (replaced).
bool Rs_Cut_Contour_At_Edge(const Rs_Contour& work, const Rs_Tangent& first,
                            const Rs_Tangent& second, const std::vector<double>& ex,
                            const std::vector<double>& ey, std::vector<Rs_Element>* cut) {
  cut->clear();
  Append_Cut_Run(work, first, second, cut);
  return Append_Edge_Run(second, first, ex, ey, cut);
}

// Where a tangent lies along the uncut contour: its arc's index plus the
// part of the arc before it.
double Contour_Position(const Rs_Contour& work, const Rs_Tangent& t) {
  const Rs_Element& arc = work.elements[t.element];
  const double sweep = Sweep_Of(arc);
  return t.element + (sweep > 0.0 ? Sweep_To(arc, t.tx, t.ty) / sweep : 0.0);
}

// A cut from side s that would come back to the edge on a side s2 past two
// or more corners (the opposite side of a slab strip) leaves the loaded
// area open towards the rest of the slab on the other side. The contour is
// then cut at both sides: up from s to s2 along one half of the contour,
// along s2, back from s2 to s along the other half and along s. No
// contour when the other half has no tangents or the four do not follow
// each other along the contour and the edges. The pieces into *cut
// (replaced), the tangents where the contour comes back to s2 and leaves s
// into *back_first and *back_second.
bool Cut_Contour_At_Two_Edges(Edge_Tangents& tangents, const Rs_Tangent& first,
                              const Rs_Tangent& second, std::vector<Rs_Element>* cut,
                              Rs_Tangent* back_first_out, Rs_Tangent* back_second_out) {
  const Rs_Contour& work = tangents.work;
  const std::vector<double>& ex = tangents.ex;
  const std::vector<double>& ey = tangents.ey;
  const int s = first.side, s2 = second.side;
  Rs_Tangent& back_first = *back_first_out;
  Rs_Tangent& back_second = *back_second_out;
  if (!Nearest_Tangent(tangents, s2, true, &back_first) ||
      !Nearest_Tangent(tangents, s, false, &back_second))
    return false;
  // Along each side the contour comes back before it leaves again.
  if (Round_To_Decimals(Distance(second.fx, second.fy, ex[s2], ey[s2]) -
                            Distance(back_first.fx, back_first.fy, ex[s2], ey[s2]),
                        4) >= 0 ||
      Round_To_Decimals(Distance(back_second.fx, back_second.fy, ex[s], ey[s]) -
                            Distance(first.fx, first.fy, ex[s], ey[s]),
                        4) >= 0)
    return false;
  // The four tangents in this order along the contour, once round.
  const double n = work.element_count();
  const double p[4] = {Contour_Position(work, first), Contour_Position(work, second),
                       Contour_Position(work, back_first), Contour_Position(work, back_second)};
  double turn = 0.0;
  for (int k = 0; k < 4; ++k) turn += std::fmod(p[(k + 1) % 4] - p[k] + n, n);
  if (std::fabs(turn - n) > 1e-9) return false;

  std::vector<Rs_Element>& pieces = *cut;
  pieces.clear();
  Append_Cut_Run(work, first, second, &pieces);
  pieces.push_back(Edge_Line(second.fx, second.fy, back_first.fx, back_first.fy, s2));
  Append_Cut_Run(work, back_first, back_second, &pieces);
  pieces.push_back(Edge_Line(back_second.fx, back_second.fy, first.fx, first.fy, s));
  return true;
}

// A cut at free edges and a cut at a notch's sides taken together, each
// given by its tangents (first, second): the contour kept from the first
// tangent of the edge's cut to the second of the notch's, closed along the
// notch's sides, kept from the notch's first tangent to the edge's second
// and closed along the edge. An edge or corner column whose perimeter runs
// into a notch is cut at both. False where the parts the two cuts leave out
// do not lie apart along the contour. The pieces into *cut (replaced).
bool Cut_Contour_At_Edge_And_Notch(const Rs_Contour& work,
                                   const std::pair<Rs_Tangent, Rs_Tangent>& edge,
                                   const std::pair<Rs_Tangent, Rs_Tangent>& notch,
                                   const std::vector<double>& ex, const std::vector<double>& ey,
                                   std::vector<Rs_Element>* cut) {
  const double n = work.element_count();
  const double p[4] = {Contour_Position(work, edge.first), Contour_Position(work, notch.second),
                       Contour_Position(work, notch.first), Contour_Position(work, edge.second)};
  double turn = 0.0;
  for (int k = 0; k < 4; ++k) turn += std::fmod(p[(k + 1) % 4] - p[k] + n, n);
  if (std::fabs(turn - n) > 1e-9) return false;
  cut->clear();
  Append_Cut_Run(work, edge.first, notch.second, cut);
  if (!Append_Edge_Run(notch.second, notch.first, ex, ey, cut)) return false;
  Append_Cut_Run(work, notch.first, edge.second, cut);
  return Append_Edge_Run(edge.second, edge.first, ex, ey, cut);
}

// Side flags: which of the four axis rays from the load centre cross a piece
// along a free edge.
void Set_Side_Flags(Rs_Contour* c) {
  // No piece along a free edge (most contours): no ray crosses one.
  if (std::none_of(c->elements.begin(), c->elements.end(),
                   [](const Rs_Element& e) { return e.flag == RS_FREE_EDGE; })) {
    for (int& flag : c->side_flags) flag = 0;
    return;
  }
  double cx, cy;
  Rs_Load_Centre(c, &cx, &cy);
  const double px[4] = {cx + 10.0, cx, cx - 10.0, cx};
  const double py[4] = {cy, cy + 10.0, cy, cy - 10.0};
  for (int k = 0; k < 4; ++k) {
    c->side_flags[k] = 0;
    const Geo2d_Frame ray = Geo2d_Segment_Frame(cx, cy, px[k], py[k]);
    for (const Rs_Element& e : c->elements) {
      if (e.flag != RS_FREE_EDGE) continue;
      double x, y;
      if (Geo2d_Intersect_Ray_Segment(cx, cy, px[k], py[k], e.x1, e.y1, e.x2, e.y2, &x, &y,
                                      &ray) == 1) {
        c->side_flags[k] = 1;
        break;
      }
    }
  }
}

// The outline of an opening as seen by the shadow: its own vertices, or for
// a rectangle the rectangle of its extents, widened to sqrt(ow oh) across
// the direction to the loaded area when it is longer than wide in that
// direction. The bands are taken about the origin.
void Opening_Outline(const Rs_Polygon& o, double ox, double oy, double lw, double lh,
                     std::vector<double>* x, std::vector<double>* y, int* replaced) {
  *x = o.x;
  *y = o.y;
  *replaced = 0;
  double longer, shorter;
  if (Rs_Rectangle_Sides(o.count(), o.x.data(), o.y.data(), &longer, &shorter) != 1) return;
  double xmin, ymin, xmax, ymax;
  Geo2d_Calc_Bounding_Box(o.count(), o.x.data(), o.y.data(), &xmin, &ymin, &xmax, &ymax);
  double ow = xmax - xmin, oh = ymax - ymin;
  if (oy - oh / 2.0 >= -lh / 2.0 && oy + oh / 2.0 < lh / 2.0) {
    if (ow > oh) {
      oh = std::sqrt(ow * oh);
      *replaced = 1;
    }
  } else if (ox - ow / 2.0 > -lw / 2.0 && ox + ow / 2.0 < lw / 2.0 && oh > ow) {
    ow = std::sqrt(ow * oh);
    *replaced = 1;
  }
  x->assign(4, 0.0);
  y->assign(4, 0.0);
  Geo2d_Build_Rectangle(ow, oh, ox, oy, x->data(), y->data());
}

// The shadow of one opening: the pieces between the two bounding rays get
// flag 2. Pieces along free edges are not part of the perimeter and stay.
void Cut_Shadow(Rs_Contour* c, double cx, double cy, const Rs_Opening_Record& rec) {
  std::vector<Rs_Element> pieces;
  pieces.reserve(c->elements.size() + 6);
  const Geo2d_Frame ray_i = Geo2d_Segment_Frame(cx, cy, rec.xi, rec.yi);
  const Geo2d_Frame ray_j = Geo2d_Segment_Frame(cx, cy, rec.xj, rec.yj);
  for (const Rs_Element& e : c->elements) {
    if (e.flag == RS_SHADOW || e.flag == RS_FREE_EDGE) {
      pieces.push_back(e);
      continue;
    }
    double pix = 0, piy = 0, pjx = 0, pjy = 0;
    const bool hit_i = Intersect_Ray_Element(&e, ray_i, cx, cy, rec.xi, rec.yi, &pix, &piy);
    const bool hit_j = Intersect_Ray_Element(&e, ray_j, cx, cy, rec.xj, rec.yj, &pjx, &pjy);
    if (hit_i && hit_j) {
      pieces.push_back(Part_Of(e, e.x1, e.y1, pix, piy, e.flag));
      pieces.push_back(Part_Of(e, pix, piy, pjx, pjy, RS_SHADOW));
      pieces.push_back(Part_Of(e, pjx, pjy, e.x2, e.y2, e.flag));
    } else if (hit_i) {
      pieces.push_back(Part_Of(e, e.x1, e.y1, pix, piy, e.flag));
      pieces.push_back(Part_Of(e, pix, piy, e.x2, e.y2, RS_SHADOW));
    } else if (hit_j) {
      pieces.push_back(Part_Of(e, e.x1, e.y1, pjx, pjy, RS_SHADOW));
      pieces.push_back(Part_Of(e, pjx, pjy, e.x2, e.y2, e.flag));
    } else {
      pieces.push_back(e);
    }
  }
  const double span = Normalized_Angle(rec.theta_j - rec.theta_i);
  for (Rs_Element& e : pieces) {
    if (e.flag == RS_FREE_EDGE) continue;
    const double ts = Geo2d_Calc_Direction_Angle(cx, cy, e.x1, e.y1);
    const double te = Geo2d_Calc_Direction_Angle(cx, cy, e.x2, e.y2);
    if (Between_Turns(Normalized_Angle(ts - rec.theta_i), span) &&
        Between_Turns(Normalized_Angle(te - rec.theta_i), span))
      e.flag = RS_SHADOW;
  }
  c->elements = std::move(pieces);
}

// The bounding vertices of an opening seen from the load centre: the first
// pair (i, j) such that the opening's centre and every other vertex lie
// counter-clockwise between i and j within half a turn.
bool Find_Tangent_Pair(const std::vector<double>& x, const std::vector<double>& y, double cx,
                       double cy, double theta_c, Rs_Opening_Record* rec) {
  const int n = static_cast<int>(x.size());
  std::vector<double> theta(n);
  for (int v = 0; v < n; ++v) theta[v] = Geo2d_Calc_Direction_Angle(cx, cy, x[v], y[v]);
  // The turn from vertex i to vertex v, worked out when first asked for
  // (NaN: not yet).
  std::vector<double> turns(static_cast<std::size_t>(n) * static_cast<std::size_t>(n),
                            std::numeric_limits<double>::quiet_NaN());
  const auto turn = [&](int i, int v) {
    double& t = turns[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) +
                      static_cast<std::size_t>(v)];
    if (std::isnan(t)) t = Normalized_Angle(theta[v] - theta[i]);
    return t;
  };
  for (int i = 0; i < n; ++i) {
    const double turn_c = Normalized_Angle(theta_c - theta[i]);
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const double span = turn(i, j);
      if (!Between_Turns(turn_c, span)) continue;
      bool all = true;
      for (int k = 0; k < n && all; ++k)
        if (k != i && k != j) all = Between_Turns(turn(i, k), span);
      if (!all) continue;
      rec->xi = x[i];
      rec->yi = y[i];
      rec->xj = x[j];
      rec->yj = y[j];
      rec->theta_i = theta[i];
      rec->theta_j = theta[j];
      rec->has_pair = 1;
      return true;
    }
  }
  return false;
}

void Cut_Openings(Rs_Contour* c, int opening_count, const Rs_Polygon* openings) {
  c->opening_cuts.reset();
  if (opening_count < 1 || !openings) return;
  auto cuts = std::make_shared<Rs_Opening_Cuts>();
  cuts->openings.assign(openings, openings + opening_count);
  cuts->records.assign(static_cast<std::size_t>(opening_count), Rs_Opening_Record{});
  c->opening_cuts = cuts;

  double cx, cy;
  Rs_Load_Centre(c, &cx, &cy);
  const int n = c->point_count();
  double lw = 0.0, lh = 0.0;
  if (n > 0) {
    lw = c->x[Isort_Find_Extreme(n, c->x.data(), 1)] - c->x[Isort_Find_Extreme(n, c->x.data(), 0)];
    lh = c->y[Isort_Find_Extreme(n, c->y.data(), 1)] - c->y[Isort_Find_Extreme(n, c->y.data(), 0)];
  }

  for (int k = 0; k < opening_count; ++k) {
    const Rs_Polygon& o = openings[k];
    Rs_Opening_Record& rec = cuts->records[static_cast<std::size_t>(k)];
    if (o.count() < 3) continue;  // no outline, no shadow
    double ox, oy;
    Calc_Polygon_Centroid(o.count(), o.x.data(), o.y.data(), &ox, &oy);
    const double theta_c = Geo2d_Calc_Direction_Angle(cx, cy, ox, oy);
    std::vector<double> x, y;
    Opening_Outline(o, ox, oy, lw, lh, &x, &y, &rec.replaced);
    if (!Find_Tangent_Pair(x, y, cx, cy, theta_c, &rec)) continue;
    Cut_Shadow(c, cx, cy, rec);
  }
}

}  // namespace

// ------------------------------------------------------------------ records

void Rs_Init_Contour(Rs_Contour* contour, int n, int capacity) {
  if (!contour) return;
  *contour = Rs_Contour{};
  if (n > 0) {
    contour->x.assign(n, 0.0);
    contour->y.assign(n, 0.0);
  }
  Rs_Element zero;
  Rs_Init_Element(&zero);
  contour->elements.assign(capacity > 0 ? capacity : 0, zero);
}

void Rs_Copy_Contour_Data(Rs_Contour* target, const Rs_Contour* source) { *target = *source; }

void Rs_Copy_Contour(Rs_Contour* target, const Rs_Contour* source) {
  if (!target || !source || target == source) return;
  Rs_Copy_Contour_Data(target, source);
}

void Rs_Free_Contour(Rs_Contour* contour) {
  if (!contour) return;
  contour->x.clear();
  contour->y.clear();
  contour->elements.clear();
}

void Rs_Init_Element(Rs_Element* element) {
  if (element) *element = Rs_Element{RS_LINE, RS_EFFECTIVE, 0, 0, 0, 0, 0, 0, 0};
}

void Rs_Copy_Element(Rs_Element* target, const Rs_Element* source) {
  if (target && source) *target = *source;
}

void Rs_Load_Centre(const Rs_Contour* c, double* cx, double* cy) {
  *cx = *cy = 0.0;
  if (!c) return;
  if (c->point_count() > 2) {
    Calc_Polygon_Centroid(c->point_count(), c->x.data(), c->y.data(), cx, cy);
  } else if (c->point_count() > 0) {
    *cx = c->x[0];
    *cy = c->y[0];
  }
}

void Rs_Init_Polygon(Rs_Polygon* polygon) {
  if (!polygon) return;
  polygon->x.clear();
  polygon->y.clear();
}

void Rs_Copy_Polygon(Rs_Polygon* target, const Rs_Polygon* source) {
  if (target && source && target != source) *target = *source;
}

void Rs_Free_Polygon(Rs_Polygon* polygon) { Rs_Init_Polygon(polygon); }

// ------------------------------------------------------------- basic tests

bool Rs_Angle_Between(double a, double b, double c) {
  return Between_Turns(Normalized_Angle(b - a), Normalized_Angle(c - a));
}

// Whether every corner is a right angle (cos 0 to 4 decimals), and the two
// side lengths.
int Rs_Rectangle_Sides(int n, const double* x, const double* y, double* longer, double* shorter) {
  *longer = *shorter = -1.0;
  if (n != 4 || !x || !y) return 0;
  for (int i = 0; i < 4; ++i) {
    const int p = (i + 3) % 4, q = (i + 1) % 4;
    const double angle = Geo2d_Calc_Vector_Angle(x[p], y[p], x[i], y[i], x[i], y[i], x[q], y[q]);
    if (Round_To_Decimals(std::fabs(std::cos(angle)), 4) != 0) return 0;
  }
  const double s0 = Distance(x[0], y[0], x[1], y[1]);
  const double s1 = Distance(x[1], y[1], x[2], y[2]);
  *longer = std::max(s0, s1);
  *shorter = std::min(s0, s1);
  return 1;
}

namespace {

// Rs_Arc_Contains_Point with the directions ts and te of the arc's ends.
bool Arc_Contains(const Rs_Element* e, double ts, double te, double x, double y) {
  const double tp = Geo2d_Calc_Direction_Angle(e->cx, e->cy, x, y);
  if (ts > te)
    return Round_To_Decimals(tp - te, 5) <= 0 ||
           (tp <= kTwoPi && Round_To_Decimals(tp - ts, 5) >= 0);
  return Round_To_Decimals(tp - te, 5) <= 0 && Round_To_Decimals(tp - ts, 5) >= 0;
}

}  // namespace

bool Rs_Arc_Contains_Point(const Rs_Element* e, double x, double y) {
  if (!e || e->type != RS_ARC) return false;
  return Arc_Contains(e, Geo2d_Calc_Direction_Angle(e->cx, e->cy, e->x1, e->y1),
                      Geo2d_Calc_Direction_Angle(e->cx, e->cy, e->x2, e->y2), x, y);
}

double Rs_Arc_Sweep(const Rs_Element* e) {
  if (!e || e->type != RS_ARC) return 0.0;
  // A split at a piece's end leaves an arc of no length; its directions may
  // differ by rounding only, which must not count as a full turn.
  if (Round_To_Decimals(std::fabs(e->x2 - e->x1), 5) == 0 &&
      Round_To_Decimals(std::fabs(e->y2 - e->y1), 5) == 0)
    return 0.0;
  const double ts = Geo2d_Calc_Direction_Angle(e->cx, e->cy, e->x1, e->y1);
  const double te = Geo2d_Calc_Direction_Angle(e->cx, e->cy, e->x2, e->y2);
  double sweep = te - ts;
  if (ts > te) sweep += kTwoPi;
  return sweep;
}

bool Rs_Intersect_Ray_Element(const Rs_Element* e, double sx, double sy, double px, double py,
                              double* x, double* y) {
  if (!e) return false;
  if (e->type == RS_LINE)
    return Geo2d_Intersect_Ray_Segment(sx, sy, px, py, e->x1, e->y1, e->x2, e->y2, x, y) == 1;
  return Intersect_Ray_Arc(e, sx, sy, px, py, x, y);
}

namespace {

bool Intersect_Ray_Arc(const Rs_Element* e, double sx, double sy, double px, double py, double* x,
                       double* y) {
  if (e->type != RS_ARC) return false;
  const double rx[2] = {sx, px}, ry[2] = {sy, py};
  double xs[2], ys[2];
  const int hits = Geo2d_Intersect_Circle_Ray(e->cx, e->cy, e->r, rx, ry, xs, ys);
  for (int h = 0; h < hits && h < 2; ++h) {
    if (Rs_Arc_Contains_Point(e, xs[h], ys[h])) {
      *x = xs[h];
      *y = ys[h];
      return true;
    }
  }
  return false;
}

bool Intersect_Ray_Element(const Rs_Element* e, const Geo2d_Frame& ray, double sx, double sy,
                           double px, double py, double* x, double* y) {
  if (e->type == RS_LINE)
    return Geo2d_Intersect_Ray_Segment(sx, sy, px, py, e->x1, e->y1, e->x2, e->y2, x, y, &ray) == 1;
  return Intersect_Ray_Arc(e, sx, sy, px, py, x, y);
}

}  // namespace

double Rs_Element_Length(const Rs_Element* e) {
  if (!e) return 0.0;
  if (e->type == RS_LINE) return Distance(e->x1, e->y1, e->x2, e->y2);
  if (e->type == RS_ARC) return Rs_Arc_Sweep(e) * e->r;
  return 0.0;
}

double Rs_Contour_Area(int count, const Rs_Element* elements) {
  if (count < 1 || !elements) return 0.0;
  std::vector<double> x(count), y(count);
  double segments = 0.0;
  for (int k = 0; k < count; ++k) {
    x[k] = elements[k].x1;
    y[k] = elements[k].y1;
    if (elements[k].type == RS_ARC) {
      const double phi = Rs_Arc_Sweep(&elements[k]);
      segments += 0.5 * (phi - std::sin(phi)) * elements[k].r * elements[k].r;
    }
  }
  return Calc_Polygon_Area(count, x.data(), y.data()) + segments;
}

double Rs_Effective_Length(int count, const Rs_Element* elements) {
  double sum = 0.0;
  for (int k = 0; k < count && elements; ++k) {
    const int f = elements[k].flag;
    if (f != RS_SIDE_MIDDLE && f != RS_SHADOW && f != RS_FREE_EDGE)
      sum += Rs_Element_Length(&elements[k]);
  }
  return sum;
}

double Rs_Flag_Length(int count, const Rs_Element* elements, int flag) {
  double sum = 0.0;
  for (int k = 0; k < count && elements; ++k)
    if (elements[k].flag == flag) sum += Rs_Element_Length(&elements[k]);
  return sum;
}

namespace {

// The point of a piece at parameter t (0 to 1).
void Point_Of(const Rs_Element& e, double ts, double sweep, double t, double* x, double* y) {
  if (e.type == RS_LINE) {
    *x = e.x1 + t * (e.x2 - e.x1);
    *y = e.y1 + t * (e.y2 - e.y1);
    return;
  }
  *x = e.cx + e.r * std::cos(ts + t * sweep);
  *y = e.cy + e.r * std::sin(ts + t * sweep);
}

// The parameters that split piece e at the sides of the polygon (n points),
// 0 and 1 among them, in their order into *at: each part between two lies
// wholly on one side of the outline, which its middle tells.
void Split_At_Sides(const Rs_Element& e, double ts, double sweep, int n, const double* x,
                    const double* y, std::vector<double>* at) {
  if (e.type == RS_LINE)
    Geo2d_Segment_Splits(e.x1, e.y1, e.x2, e.y2, n, x, y, at);
  else
    Geo2d_Arc_Splits(e.cx, e.cy, e.r, ts, sweep, n, x, y, at);
}

}  // namespace

bool Rs_Runs_Outside(const Rs_Contour* c, int n, const double* x, const double* y,
                     double tolerance) {
  if (!c || n < 3 || !x || !y) return false;
  const auto outside = [&](double px, double py) {
    return !Geo2d_Point_Within_Polygon(n, x, y, px, py, tolerance);
  };
  // Within a rectangle along the axes (the far square the sheets write, its
  // sides moved to the free edges) a piece lies whose extents do, widened by
  // no more than keeps each of their points within tolerance of it: such a
  // piece needs no more.
  double box[4];
  const bool rectangle = Geo2d_Axis_Rectangle(n, x, y, box);
  const double widen = tolerance / std::sqrt(2.0);
  const auto in_box = [&box, widen](double lo_x, double lo_y, double hi_x, double hi_y) {
    return lo_x >= box[0] - widen && lo_y >= box[1] - widen && hi_x <= box[2] + widen &&
           hi_y <= box[3] + widen;
  };
  // Within the disc about the loaded area's centre that touches the
  // outline's nearest side (the centre inside the outline) a piece lies
  // whose points are no farther from the centre: such a piece needs no
  // more either, whatever the outline's shape.
  double cx0 = 0.0, cy0 = 0.0, disc = -1.0;
  if (!rectangle && c->point_count() >= 1) {
    const int points = c->point_count() == 2 ? 1 : c->point_count();
    for (int i = 0; i < points; ++i) {
      cx0 += c->x[i] / points;
      cy0 += c->y[i] / points;
    }
    if (Geo2d_Point_Within_Polygon(n, x, y, cx0, cy0, 0.0)) {
      disc = 1e300;
      for (int k = 0; k < n; ++k) {
        const int l = (k + 1) % n;
        disc = std::min(disc, Geo2d_Point_Segment_Distance(cx0, cy0, x[k], y[k], x[l], y[l]));
      }
    }
  }
  const auto in_disc = [&](const Rs_Element& e) {
    if (e.type == RS_ARC) return std::hypot(e.cx - cx0, e.cy - cy0) + e.r <= disc;
    return std::max(std::hypot(e.x1 - cx0, e.y1 - cy0), std::hypot(e.x2 - cx0, e.y2 - cy0)) <=
           disc;
  };
  std::vector<double> at;
  std::vector<Geo2d_Run> runs;
  for (const Rs_Element& e : c->elements) {
    if (e.flag == RS_FREE_EDGE) continue;
    const bool arc = e.type == RS_ARC;
    if (rectangle && arc && in_box(e.cx - e.r, e.cy - e.r, e.cx + e.r, e.cy + e.r)) continue;
    if (disc > 0.0 && in_disc(e)) continue;
    const double ts = arc ? Geo2d_Calc_Direction_Angle(e.cx, e.cy, e.x1, e.y1) : 0.0;
    const double sweep = arc ? Rs_Arc_Sweep(&e) : 0.0;
    if (rectangle) {
      double lo_x = std::min(e.x1, e.x2), lo_y = std::min(e.y1, e.y2);
      double hi_x = std::max(e.x1, e.x2), hi_y = std::max(e.y1, e.y2);
      // An arc reaches farther where it passes a direction along an axis.
      for (int q = 0; arc && q < 4; ++q) {
        double turn = q * kPi / 2.0 - ts;
        turn -= kTwoPi * std::floor(turn / kTwoPi);
        if (!(turn < sweep)) continue;
        if (q == 0) hi_x = std::max(hi_x, e.cx + e.r);
        if (q == 1) hi_y = std::max(hi_y, e.cy + e.r);
        if (q == 2) lo_x = std::min(lo_x, e.cx - e.r);
        if (q == 3) lo_y = std::min(lo_y, e.cy - e.r);
      }
      if (in_box(lo_x, lo_y, hi_x, hi_y)) continue;
    }
    if (outside(e.x1, e.y1) || outside(e.x2, e.y2)) return true;
    if (arc)
      Geo2d_Arc_Runs(e.cx, e.cy, e.r, ts, sweep, n, x, y, tolerance, &runs, &at);
    else
      Geo2d_Segment_Runs(e.x1, e.y1, e.x2, e.y2, n, x, y, tolerance, &runs, &at);
    for (const Geo2d_Run& run : runs)
      if (!run.inside) return true;
  }
  return false;
}

namespace {

// What Rs_Update_Results stores of a contour's pieces.
struct Contour_Results {
  double area, length, effective_length, shadow_length, ineffective_length;
};

// The sums of Rs_Contour_Area, Rs_Effective_Length and Rs_Flag_Length in
// one pass: each piece's length is worked out once (an arc's sweep serves
// its segment too) and added to each sum in the order of the pieces.
// x and y hold the pieces' start points.
Contour_Results Results_Of(const std::vector<Rs_Element>& pieces, std::vector<double>* xs,
                           std::vector<double>* ys) {
  const int n = static_cast<int>(pieces.size());
  const Rs_Element* e = pieces.data();
  std::vector<double>& x = *xs;
  std::vector<double>& y = *ys;
  x.resize(static_cast<std::size_t>(n));
  y.resize(static_cast<std::size_t>(n));
  double segments = 0.0, length = 0.0, effective = 0.0, shadow = 0.0, ineffective = 0.0;
  for (int k = 0; k < n; ++k) {
    x[k] = e[k].x1;
    y[k] = e[k].y1;
    double l = 0.0;
    if (e[k].type == RS_LINE) {
      l = Distance(e[k].x1, e[k].y1, e[k].x2, e[k].y2);
    } else if (e[k].type == RS_ARC) {
      const double phi = Rs_Arc_Sweep(&e[k]);
      double sin_phi, cos_phi;
      Geo2d_Sin_Cos(phi, &sin_phi, &cos_phi);
      segments += 0.5 * (phi - sin_phi) * e[k].r * e[k].r;
      l = phi * e[k].r;
    }
    const int f = e[k].flag;
    if (f != RS_FREE_EDGE) length += l;
    if (f != RS_SIDE_MIDDLE && f != RS_SHADOW && f != RS_FREE_EDGE) effective += l;
    if (f == RS_SHADOW) shadow += l;
    if (f == RS_SIDE_MIDDLE) ineffective += l;
  }
  return {n < 1 ? 0.0 : Calc_Polygon_Area(n, x.data(), y.data()) + segments, length, effective,
          shadow, ineffective};
}

void Set_Results(Rs_Contour* c, const Contour_Results& r) {
  c->area = r.area;
  c->length = r.length;
  c->effective_length = r.effective_length;
  c->shadow_length = r.shadow_length;
  c->ineffective_length = r.ineffective_length;
}

}  // namespace

void Rs_Update_Results(Rs_Contour* c) {
  if (!c) return;
  std::vector<double> x, y;
  Set_Results(c, Results_Of(c->elements, &x, &y));
}

// ------------------------------------------------------------------ builder

namespace {

// A contour as a new one, its vectors' storage kept for the next build.
void Reset_Keeping_Storage(Rs_Contour* c) {
  std::vector<double> x = std::move(c->x), y = std::move(c->y);
  std::vector<Rs_Element> elements = std::move(c->elements);
  *c = Rs_Contour{};
  x.clear();
  y.clear();
  elements.clear();
  c->x = std::move(x);
  c->y = std::move(y);
  c->elements = std::move(elements);
}

}  // namespace

std::unique_ptr<Rs_Contour> Rs_Build_Critical_Perimeter(double a, double d, double k_u,
                                                        double k_ab, int n, const double* x,
                                                        const double* y, int edge_count,
                                                        const double* edge_x,
                                                        const double* edge_y,
                                                        const unsigned char* edge_notch,
                                                        int opening_count,
                                                        const Rs_Polygon* openings,
                                                        Rs_Build_Memory* memory) {
  auto c = std::make_unique<Rs_Contour>();
  if (!Rs_Build_Critical_Perimeter_Into(c.get(), a, d, k_u, k_ab, n, x, y, edge_count, edge_x,
                                        edge_y, edge_notch, opening_count, openings, memory,
                                        true))
    return nullptr;
  return c;
}

namespace {

// A loaded area of three or more points as the builder takes it: without
// repeated points (they would give sides without direction), counter-
// clockwise (a clockwise polygon would lose every vertex as concave) and
// convex, with its perimeter and its rectangle sides.
Rs_Loaded_Area Prepare_Loaded_Area(int n, const double* x, const double* y) {
  Rs_Loaded_Area area;
  area.x.assign(x, x + n);
  area.y.assign(y, y + n);
  int m = Geo2d_Remove_Duplicate_Vertices(n, area.x.data(), area.y.data());
  Geo2d_Make_Counterclockwise(m, area.x.data(), area.y.data());
  m = Geo2d_Remove_Concave_Vertices(m, area.x.data(), area.y.data());
  area.x.resize(m < 0 ? 0 : static_cast<std::size_t>(m));
  area.y.resize(area.x.size());
  if (m >= 3) area.perimeter = Calc_Polygon_Perimeter(m, area.x.data(), area.y.data());
  area.rectangle = Rs_Rectangle_Sides(static_cast<int>(area.x.size()), area.x.data(),
                                      area.y.data(), &area.longer, &area.shorter);
  return area;
}

// The same kept in the memory under its points; without a memory worked out
// into *own.
const Rs_Loaded_Area& Loaded_Area_Of(Rs_Build_Memory* memory, int n, const double* x,
                                     const double* y, Rs_Loaded_Area* own) {
  if (!memory) return *own = Prepare_Loaded_Area(n, x, y);
  std::vector<double>& key = memory->area_key;
  key.assign(x, x + n);
  key.insert(key.end(), y, y + n);
  if (const Rs_Loaded_Area* kept = memory->loaded_area.Find(key)) return *kept;
  return memory->loaded_area.Keep(key, Prepare_Loaded_Area(n, x, y));
}

// Whether side s of the edge polygon (counter-clockwise in w.ex, w.ey) is a
// free edge, where a cut may shorten a perimeter that stays within the
// slab, as the caller marks it; else a notch's side: the slab goes on round
// it.
bool Side_Is_Free_Edge(const Rs_Contour&, const Rs_Build_Scratch& w, int s) {
  return !w.notch[static_cast<std::size_t>(s)];
}

// Whether the part of the contour from tangent `from` on to tangent `to`,
// the part a cut leaves out, runs out of the slab (the edge polygon) in
// exactly one stretch, and that beyond the lines of the cut's notch sides
// (of the two tangents' sides, those that are no free edge): a cut at a
// notch's side takes out where the contour runs into that notch, never a
// part that stays in the slab or runs through it into another notch or
// beyond a free edge.
bool Leaves_Slab_Once(const Rs_Contour& work, Rs_Build_Scratch& w, const Rs_Tangent& from,
                      const Rs_Tangent& to) {
  std::vector<Rs_Element>& run = w.left_out;
  run.clear();
  Append_Cut_Run(work, from, to, &run);
  const int m = static_cast<int>(w.ex.size());
  // Beyond the line of a notch's side: on its right (the slab lies left of
  // its sides).
  const auto beyond_notch_sides = [&](double px, double py) {
    for (const int s : {from.side, to.side}) {
      if (Side_Is_Free_Edge(work, w, s)) continue;
      const int t = (s + 1) % m;
      if ((w.ex[t] - w.ex[s]) * (py - w.ey[s]) - (w.ey[t] - w.ey[s]) * (px - w.ex[s]) >= 0.0)
        return false;
    }
    return true;
  };
  int stretches = 0;
  bool was_outside = false;
  // The contour's pieces between the two perpendiculars.
  for (std::size_t k = 1; k + 1 < run.size(); ++k) {
    const Rs_Element& e = run[k];
    const bool arc = e.type == RS_ARC;
    const double ts = arc ? Geo2d_Calc_Direction_Angle(e.cx, e.cy, e.x1, e.y1) : 0.0;
    const double sweep = arc ? Rs_Arc_Sweep(&e) : 0.0;
    Split_At_Sides(e, ts, sweep, m, w.ex.data(), w.ey.data(), &w.at);
    for (std::size_t i = 1; i < w.at.size(); ++i) {
      double px, py;
      Point_Of(e, ts, sweep, (w.at[i - 1] + w.at[i]) / 2.0, &px, &py);
      const bool outside =
          !Geo2d_Point_Within_Polygon(m, w.ex.data(), w.ey.data(), px, py, Geo2d_On_Outline);
      if (outside && !beyond_notch_sides(px, py)) return false;
      if (outside && !was_outside) ++stretches;
      was_outside = outside;
    }
  }
  return stretches == 1;
}

// Where the part of the contour from `from` on to `to` (the part a cut
// leaves out, out of the slab in one stretch: Leaves_Slab_Once) crosses the
// edge polygon out of the slab (*out) and back in (*in), each as a cut's
// end on the side it crosses. False where it does not both leave and come
// back within that part.
bool Crossings(const Rs_Contour& work, Rs_Build_Scratch& w, const Rs_Tangent& from,
               const Rs_Tangent& to, Rs_Tangent* out, Rs_Tangent* in) {
  const int m = static_cast<int>(w.ex.size());
  const int n = work.element_count();
  const auto end_at = [&](const Rs_Element& e, int k, double ts, double sweep, double t,
                          Rs_Tangent* end) {
    double px, py;
    Point_Of(e, ts, sweep, t, &px, &py);
    int side = -1;
    double nearest = 1e300;
    for (int s = 0; s < m; ++s) {
      const int u = (s + 1) % m;
      const double dist =
          Geo2d_Point_Segment_Distance(px, py, w.ex[s], w.ey[s], w.ex[u], w.ey[u]);
      if (dist < nearest) nearest = dist, side = s;
    }
    end->tx = end->fx = px;
    end->ty = end->fy = py;
    end->element = k;
    end->direction = e.type == RS_ARC ? Geo2d_Calc_Direction_Angle(e.cx, e.cy, px, py) : 0.0;
    end->side = side;
    end->perpendicular = 0.0;
    end->crossing = true;
    return nearest <= Geo2d_On_Outline;
  };
  bool was_outside = false, left = false, back = false;
  for (int k = from.element, steps = 0; steps <= n; k = (k + 1) % n, ++steps) {
    const Rs_Element& e = work.elements[k];
    const bool arc = e.type == RS_ARC;
    const double ts = arc ? Geo2d_Calc_Direction_Angle(e.cx, e.cy, e.x1, e.y1) : 0.0;
    const double sweep = arc ? Rs_Arc_Sweep(&e) : 0.0;
    const double whole = Sweep_Of(e);
    const double t_from = steps == 0 && whole > 0.0 ? Sweep_To(e, from.tx, from.ty) / whole : 0.0;
    const double t_to = k == to.element && whole > 0.0 ? Sweep_To(e, to.tx, to.ty) / whole : 1.0;
    const bool last = k == to.element && (steps > 0 || t_to >= t_from);
    Split_At_Sides(e, ts, sweep, m, w.ex.data(), w.ey.data(), &w.at);
    for (std::size_t i = 1; i < w.at.size(); ++i) {
      const double a = std::max(w.at[i - 1], t_from), b = std::min(w.at[i], last ? t_to : 1.0);
      if (!(b > a)) continue;
      double px, py;
      Point_Of(e, ts, sweep, (a + b) / 2.0, &px, &py);
      const bool outside =
          !Geo2d_Point_Within_Polygon(m, w.ex.data(), w.ey.data(), px, py, Geo2d_On_Outline);
      if (outside && !was_outside && !left) {
        if (!end_at(e, k, ts, sweep, a, out)) return false;
        left = true;
      }
      if (!outside && was_outside) {
        if (!end_at(e, k, ts, sweep, a, in)) return false;
        back = true;
      }
      was_outside = outside;
    }
    if (last) break;
  }
  return left && back && !was_outside;
}

// Whether a cut from side s2 back to side s runs along notches' sides only
// (s2, s and every side between them): no free edge.
bool Along_Notch_Only(const Rs_Contour& work, Rs_Build_Scratch& w, int s2, int s) {
  const int m = static_cast<int>(w.ex.size());
  for (int k = s2;; k = (k + 1) % m) {
    if (Side_Is_Free_Edge(work, w, k)) return false;
    if (k == s) return true;
  }
}

// Whether a cut from side s2 back to side s runs along a notch's side (s2,
// s or a side between them).
bool Along_A_Notch(const Rs_Contour& work, Rs_Build_Scratch& w, int s2, int s) {
  const int m = static_cast<int>(w.ex.size());
  for (int k = s2;; k = (k + 1) % m) {
    if (!Side_Is_Free_Edge(work, w, k)) return true;
    if (k == s) return false;
  }
}

// The build of Rs_Build_Critical_Perimeter_Into into a reset contour, n >= 2.
bool Build_Into(Rs_Contour* out, Rs_Build_Memory* memory, double a, double d, double k_u,
                double k_ab, int n, const double* x, const double* y, int edge_count,
                const double* edge_x, const double* edge_y, const unsigned char* edge_notch,
                int opening_count, const Rs_Polygon* openings) {
  Rs_Contour& work = *out;
  Rs_Build_Scratch own_scratch;  // without a memory
  if (memory && !memory->scratch) memory->scratch.reset(new Rs_Build_Scratch);
  Rs_Build_Scratch& w = memory ? *memory->scratch : own_scratch;
  Rs_Loaded_Area own;  // a circle's, or the polygon's without a memory
  const Rs_Loaded_Area& area = n > 2 ? Loaded_Area_Of(memory, n, x, y, &own) : own;
  if (n > 2) {
    if (area.x.size() < 3) return false;
    work.x.assign(area.x.begin(), area.x.end());
    work.y.assign(area.y.begin(), area.y.end());
    work.load_perimeter = area.perimeter;
  } else {
    work.x.assign(x, x + n);
    work.y.assign(y, y + n);
  }
  work.distance = a;
  Build_Offset_Contour(&work, area, a, d, k_u, k_ab);
  work.depth = d;
  Set_Results(&work, Results_Of(work.elements, &w.x, &w.y));

  // The shortest cut at the free edges, when one is shorter than the contour:
  // its pieces and their results.
  std::vector<Rs_Element>& cut = w.cut;
  std::vector<Rs_Element>& best_cut = w.best_cut;
  bool cut_found = false, best_at_notch = false;
  Contour_Results best{};
  // The shortest cut along no notch's side, the perimeter of the position
  // the notch changes: in best_cut while it is the shortest of all, else in
  // plain_cut (none found: the uncut contour). It is never shorter than the
  // shortest of all.
  std::vector<Rs_Element>& plain_cut = w.plain_cut;
  bool plain_found = false, plain_in_best = false;
  double plain_length = work.effective_length;
  // Keeps the cut where it is shorter; at_notch() tells whether it runs
  // along a notch's side (asked only then).
  const auto Keep_If_Shorter = [&](const auto& at_notch) {
    const Contour_Results r = Results_Of(cut, &w.x, &w.y);
    if (!(r.effective_length < plain_length)) return;
    const bool shorter = r.effective_length < (cut_found ? best.effective_length
                                                         : work.effective_length);
    if (at_notch()) {
      if (!shorter) return;
      if (plain_in_best) best_cut.swap(plain_cut);
      plain_in_best = false;
      cut.swap(best_cut);
      best = r;
      cut_found = true;
      best_at_notch = true;
      return;
    }
    plain_length = r.effective_length;
    plain_found = true;
    plain_in_best = shorter;
    if (!shorter) {
      cut.swap(plain_cut);
      return;
    }
    cut.swap(best_cut);
    best = r;
    cut_found = true;
    best_at_notch = false;
  };

  // Side k of the edge polygon turned counter-clockwise is side m - 2 - k of
  // the one given.
  bool turned = false;
  const auto given_side = [&](std::int64_t k) {
    const std::int64_t m = edge_count;
    return turned ? ((m - 2 - k) % m + m) % m : k;
  };
  if (edge_count >= 2 && edge_x && edge_y) {
    std::vector<double>& ex = w.ex;
    std::vector<double>& ey = w.ey;
    ex.assign(edge_x, edge_x + edge_count);
    ey.assign(edge_y, edge_y + edge_count);
    const int m = edge_count;
    turned = Calc_Polygon_Signed_Area(m, ex.data(), ey.data()) < 0.0;
    Geo2d_Make_Counterclockwise(edge_count, ex.data(), ey.data());
    w.notch.assign(static_cast<std::size_t>(m), 0);
    if (edge_notch)
      for (int k = 0; k < m; ++k) w.notch[static_cast<std::size_t>(k)] = edge_notch[given_side(k)] != 0;
    Edge_Tangents tangents(work, w);
    w.edge_cuts.clear();
    w.notch_cuts.clear();
    for (int s = 0; s < m; ++s) {
      Rs_Tangent first;
      if (!Nearest_Tangent(tangents, s, true, &first)) continue;
      for (int s2 = 0; s2 < m; ++s2) {
        if (s2 == (s + 1) % m) continue;  // the side that starts where s ends
        Rs_Tangent second;
        if (!Nearest_Tangent(tangents, s2, false, &second)) continue;
        const bool at_most_one_corner = s2 == s || s2 == (s + m - 1) % m;
        // Past two or more corners the contour may come back on the other
        // side of a strip; where it does not (a chamfered slab corner) the
        // single cut holds.
        Rs_Tangent back_first, back_second;
        const bool two = !at_most_one_corner && Cut_Contour_At_Two_Edges(tangents, first, second,
                                                                          &cut, &back_first,
                                                                          &back_second);
        if (!two && !Rs_Cut_Contour_At_Edge(work, first, second, ex, ey, &cut)) continue;
        // At a notch's side the contour is cut only where it leaves the slab.
        const bool free_edges = Side_Is_Free_Edge(work, w, s) && Side_Is_Free_Edge(work, w, s2);
        if (!free_edges && !(two ? Leaves_Slab_Once(work, w, second, back_first) &&
                                       Leaves_Slab_Once(work, w, back_second, first)
                                 : Leaves_Slab_Once(work, w, second, first)))
          continue;
        // At a notch's side the cut leaves out the part in the notch, no
        // more: it ends where the contour crosses that side.
        Rs_Tangent from = first, to = second;
        if (!two && !free_edges) {
          Rs_Tangent out_at, in_at;
          if (Crossings(work, w, second, first, &out_at, &in_at)) {
            if (!Side_Is_Free_Edge(work, w, s2)) to = out_at;
            if (!Side_Is_Free_Edge(work, w, s)) from = in_at;
            if (!Rs_Cut_Contour_At_Edge(work, from, to, ex, ey, &cut)) continue;
          }
        }
        if (!two && free_edges) w.edge_cuts.emplace_back(from, to);
        if (!two && Along_Notch_Only(work, w, s2, s)) w.notch_cuts.emplace_back(from, to);
        // A cut at two edges runs along s2 and s alone.
        Keep_If_Shorter(
            [&] { return two ? !free_edges : Along_A_Notch(work, w, s2, s); });
      }
    }
    // A cut at free edges with one along a notch's sides.
    for (const auto& notch : w.notch_cuts)
      for (const auto& edge : w.edge_cuts)
        if (Cut_Contour_At_Edge_And_Notch(work, edge, notch, ex, ey, &cut))
          Keep_If_Shorter([] { return true; });
  }
  work.plain_dx = work.plain_dy = 0.0;
  if (cut_found && best_at_notch) {
    // The centroid of the perimeter without the notch's cut, its openings'
    // shadows cast as on the cut one.
    Rs_Contour plain;
    plain.x = work.x;
    plain.y = work.y;
    plain.distance = a;
    plain.depth = d;
    if (plain_found) plain.elements = plain_cut;
    else plain.elements = work.elements;
    Cut_Openings(&plain, opening_count, openings);
    double x_c, y_c, cx, cy;
    Rs_Line_Centroid(&plain, &x_c, &y_c);
    Rs_Load_Centre(&plain, &cx, &cy);
    work.plain_dx = x_c - cx;
    work.plain_dy = y_c - cy;
  }
  if (cut_found) {
    work.elements.assign(best_cut.begin(), best_cut.end());
    Set_Results(&work, best);
    work.notch_cut = best_at_notch ? 1 : 0;
    if (turned)
      for (Rs_Element& e : work.elements)
        if (e.side >= 0) e.side = given_side(e.side);
  }
  Set_Side_Flags(&work);

  Cut_Openings(&work, opening_count, openings);
  // The contour and every cut have their results already: only the shadows
  // of openings change the pieces again.
  if (opening_count >= 1 && openings) Set_Results(&work, Results_Of(work.elements, &w.x, &w.y));
  return true;
}

// The key of a build: a, d, k_u, k_ab, the counts, the points, the edge
// polygon with its notch's sides and each opening's outline.
void Key_Of_Build(std::vector<double>* key, double a, double d, double k_u, double k_ab, int n,
                  const double* x, const double* y, int edge_count, const double* edge_x,
                  const double* edge_y, const unsigned char* edge_notch, int opening_count,
                  const Rs_Polygon* openings) {
  key->assign({a, d, k_u, k_ab, static_cast<double>(n), static_cast<double>(edge_count),
               static_cast<double>(opening_count)});
  key->insert(key->end(), x, x + n);
  key->insert(key->end(), y, y + n);
  if (edge_count > 0) {
    key->insert(key->end(), edge_x, edge_x + edge_count);
    key->insert(key->end(), edge_y, edge_y + edge_count);
    for (int k = 0; k < edge_count; ++k)
      key->push_back(edge_notch && edge_notch[k] ? 1.0 : 0.0);
  }
  for (int k = 0; k < opening_count; ++k) {
    const Rs_Polygon& o = openings[k];
    key->push_back(static_cast<double>(o.x.size()));
    key->insert(key->end(), o.x.begin(), o.x.end());
    key->push_back(static_cast<double>(o.y.size()));
    key->insert(key->end(), o.y.begin(), o.y.end());
  }
}

}  // namespace

bool Rs_Build_Critical_Perimeter_Into(Rs_Contour* out, double a, double d, double k_u,
                                      double k_ab, int n, const double* x, const double* y,
                                      int edge_count, const double* edge_x, const double* edge_y,
                                      const unsigned char* edge_notch, int opening_count,
                                      const Rs_Polygon* openings, Rs_Build_Memory* memory,
                                      bool remember) {
  Reset_Keeping_Storage(out);
  if (n < 2 || !x || !y) return false;
  // What the build reads of the edges and openings.
  if (edge_count < 2 || !edge_x || !edge_y) edge_count = 0;
  if (opening_count < 1 || !openings) opening_count = 0;
  // The last few perimeters asked to be remembered, kept under every
  // argument they were built from (bit for bit, the openings' outlines
  // included) with the openings' records: a perimeter asked for again is
  // copied instead of built. The builder is a function of its arguments
  // alone. The trials of a search, each built once, are not remembered: they
  // would pay a copy for nothing.
  if (memory) {
    Key_Of_Build(&memory->build_key, a, d, k_u, k_ab, n, x, y, edge_count, edge_x, edge_y,
                 edge_notch, opening_count, openings);
    if (const Rs_Kept_Build* b = memory->builds.Find(memory->build_key)) {
      *out = b->contour;
      return true;
    }
  }
  if (!Build_Into(out, memory, a, d, k_u, k_ab, n, x, y, edge_count, edge_x, edge_y, edge_notch,
                  opening_count, openings))
    return false;
  if (!memory || !remember) return true;
  Rs_Kept_Build b;
  b.contour = *out;
  memory->builds.Keep(memory->build_key, b);
  return true;
}

// ------------------------------------------------------ openings of a build

int Rs_Get_Opening_Count(const Rs_Contour* c) {
  return c && c->opening_cuts ? static_cast<int>(c->opening_cuts->openings.size()) : 0;
}

const Rs_Polygon* Rs_Get_Opening(const Rs_Contour* c, int k) {
  if (k < 0 || k >= Rs_Get_Opening_Count(c)) return nullptr;
  return &c->opening_cuts->openings[static_cast<std::size_t>(k)];
}

const Rs_Opening_Record* Rs_Get_Opening_Record(const Rs_Contour* c, int k) {
  if (!c || !c->opening_cuts || k < 0 ||
      k >= static_cast<int>(c->opening_cuts->records.size()))
    return nullptr;
  return &c->opening_cuts->records[static_cast<std::size_t>(k)];
}

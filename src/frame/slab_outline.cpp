// The one reading of a slab's outline about its support.
#include "frame/slab_outline.h"

#include <algorithm>
#include <cmath>

#include "base/polygon_values.h"
#include "base/rounding.h"
#include "geometry/points.h"
#include "geometry/polygon_ops.h"

namespace {

constexpr double kOn = Geo2d_On_Outline;
// Where a footing's own side is moved, so that it cuts no perimeter (m).
constexpr double kFar = 999.0;
// A point on a wall end's back face, not behind it (m).
constexpr double kOnFace = 1e-9;

// The least distance between the side a-b and the loaded area's outline:
// from the area's corners to the side and from the side's ends to the
// area's sides.
double Side_Distance(const Dst_Polygon& a, double xa, double ya, double xb, double yb) {
  double distance = 1e100;
  for (int i = 0; i < a.count(); ++i) {
    const int j = (i + 1) % a.count();
    distance = std::min({distance, Geo2d_Point_Segment_Distance(a.x[i], a.y[i], xa, ya, xb, yb),
                         Geo2d_Point_Segment_Distance(xa, ya, a.x[i], a.y[i], a.x[j], a.y[j]),
                         Geo2d_Point_Segment_Distance(xb, yb, a.x[i], a.y[i], a.x[j], a.y[j])});
  }
  return distance;
}

// The role of each side of a flat or ground slab's outline, with the first
// mismatch of its free edges and the position's.
void Read_Slab_Sides(const Dst_Outline_Terms& t, Dst_Outline_Reading* r) {
  const Dst_Named_Edges& named = r->named;
  const Dst_Loaded_Area& area = named.area;
  const Dst_Polygon& a = area.outline;
  const Dst_Polygon& s = r->outline;
  const int m = s.count();
  bool found_x = false, found_y = false;
  double half_diagonal = 0.0;
  for (int i = 0; i < a.count(); ++i)
    half_diagonal = std::max(half_diagonal, std::hypot(a.x[i] - area.x, a.y[i] - area.y));
  for (int k = 0; k < m; ++k) {
    const int l = (k + 1) % m;
    const double xa = s.x[k], ya = s.y[k], xb = s.x[l], yb = s.y[l];
    Dst_Side_Role& role = r->roles[k];
    if (std::hypot(xb - xa, yb - ya) <= kOn) continue;
    const bool along_y = std::fabs(xb - xa) <= DST_EDGE_TOLERANCE;
    const bool along_x = std::fabs(yb - ya) <= DST_EDGE_TOLERANCE;
    const bool runs_past =
        Geo2d_Side_Runs_Past(xa, ya, xb, yb, a.count(), a.x.data(), a.y.data(), 0.0, kOn);
    const double x_max = std::max(xa, xb), y_max = std::max(ya, yb);
    // The wall is never slab: a side behind its face is never met, one
    // across its back part is its face.
    if (named.wall_end) {
      if (x_max <= area.back_face + kOn) {
        role = Dst_Side_Role::Behind;
        continue;
      }
      if (along_y && x_max <= area.x + kOn && runs_past) {
        role = Dst_Side_Role::Wall_Face;
        continue;
      }
    }
    if (named.wall_corner) {
      if (x_max <= area.free_x + kOn || y_max <= area.free_y + kOn) {
        role = Dst_Side_Role::Behind;
        continue;
      }
      if (runs_past && ((along_y && x_max <= area.x + kOn) || (along_x && y_max <= area.y + kOn))) {
        role = Dst_Side_Role::Wall_Face;
        continue;
      }
    }
    if (!runs_past) {
      role = Dst_Side_Role::Notch;
      continue;
    }
    if (named.x && along_y && std::fabs(xa - named.edge_x) <= DST_EDGE_TOLERANCE &&
        std::fabs(xb - named.edge_x) <= DST_EDGE_TOLERANCE) {
      role = Dst_Side_Role::Named_X;
      found_x = true;
      continue;
    }
    if (named.y && along_x && std::fabs(ya - named.edge_y) <= DST_EDGE_TOLERANCE &&
        std::fabs(yb - named.edge_y) <= DST_EDGE_TOLERANCE) {
      role = Dst_Side_Role::Named_Y;
      found_y = true;
      continue;
    }
    // Beyond the reach: no side within it lies farther from the loaded
    // area's centre than the reach and the area's half diagonal together.
    if (Geo2d_Point_Segment_Distance(area.x, area.y, xa, ya, xb, yb) >
        t.reach + half_diagonal + kOn) {
      role = Dst_Side_Role::Free;
      continue;
    }
    const double distance = r->distances[k] = Side_Distance(a, xa, ya, xb, yb);
    if (distance > t.reach + kOn) {
      role = Dst_Side_Role::Free;
      continue;
    }
    const double mid_x = (xa + xb) / 2.0, mid_y = (ya + yb) / 2.0;
    Dst_Edge_Mismatch mismatch;
    if (named.x && along_y && mid_x <= named.face_x + kOn) {
      role = Dst_Side_Role::Misplaced;
      mismatch.kind = Dst_Edge_Mismatch::Distance;
      mismatch.axis = Dst_Axis::X;
      mismatch.distance = named.face_x - mid_x;
    } else if (named.y && along_x && mid_y <= named.face_y + kOn) {
      role = Dst_Side_Role::Misplaced;
      mismatch.kind = Dst_Edge_Mismatch::Distance;
      mismatch.axis = Dst_Axis::Y;
      mismatch.distance = named.face_y - mid_y;
    } else {
      role = Dst_Side_Role::Unnamed;
      mismatch.kind = Dst_Edge_Mismatch::Unnamed;
      mismatch.side = along_y   ? (mid_x < area.x ? "-x" : "+x")
                      : along_x ? (mid_y < area.y ? "-y" : "+y")
                                : "";
      mismatch.distance = distance;
    }
    if (r->mismatch.kind == Dst_Edge_Mismatch::None) r->mismatch = mismatch;
  }
  if (r->mismatch.kind == Dst_Edge_Mismatch::None &&
      ((named.x && !found_x) || (named.y && !found_y))) {
    r->mismatch.kind = Dst_Edge_Mismatch::Missing;
    r->mismatch.axis = named.x && !found_x ? Dst_Axis::X : Dst_Axis::Y;
  }
}

// Whether every point of the polygon lies on the inner side of side k's
// line (within kOn): an outer side, on the polygon's hull.
bool Outer_Side(const Dst_Polygon& s, double turn, int k) {
  const int m = s.count(), l = (k + 1) % m;
  const double dx = s.x[l] - s.x[k], dy = s.y[l] - s.y[k];
  const double length = std::hypot(dx, dy);
  for (int i = 0; i < m; ++i)
    if (turn * (dx * (s.y[i] - s.y[k]) - dy * (s.x[i] - s.x[k])) < -kOn * length) return false;
  return true;
}

// The role of each side of a single footing's outline: behind its wall, a
// notch's side (within the hull, or running past no part of the support),
// or its own.
void Read_Footing_Sides(Dst_Outline_Reading* r) {
  const Dst_Loaded_Area& area = r->named.area;
  const Dst_Polygon& a = area.outline;
  const Dst_Polygon& s = r->outline;
  double x_back = -1e100, y_back = -1e100;
  if (area.kind == DST_COLUMN_WALL_END) {
    x_back = area.back_face;
  } else if (area.kind == DST_COLUMN_WALL_CORNER) {
    x_back = area.free_x;
    y_back = area.free_y;
  }
  const int m = s.count();
  const double turn = Calc_Polygon_Signed_Area(m, s.x.data(), s.y.data()) >= 0.0 ? 1.0 : -1.0;
  for (int k = 0; k < m; ++k) {
    const int l = (k + 1) % m;
    const double xa = s.x[k], ya = s.y[k], xb = s.x[l], yb = s.y[l];
    if (std::hypot(xb - xa, yb - ya) <= kOn) continue;
    if (std::max(xa, xb) <= x_back + kOnFace || std::max(ya, yb) <= y_back + kOnFace)
      r->roles[k] = Dst_Side_Role::Behind;
    else if (!Outer_Side(s, turn, k) ||
             !Geo2d_Side_Runs_Past(xa, ya, xb, yb, a.count(), a.x.data(), a.y.data(), 0.0, kOn))
      r->roles[k] = Dst_Side_Role::Notch;
    else
      r->roles[k] = Dst_Side_Role::Footing;
  }
  // A footing along the axes (as its overhangs give it): an own side nearer
  // the support than the footing reaches beyond the support on its other
  // side stands where the support is off the footing's middle towards it,
  // and cuts the perimeters as a slab's free edge does. A wall end's sides
  // across its axis never: the wall stands behind it.
  double box[4];
  if (!Geo2d_Axis_Rectangle(m, s.x.data(), s.y.data(), box)) return;
  for (int k = 0; k < m; ++k) {
    if (r->roles[k] != Dst_Side_Role::Footing) continue;
    const int l = (k + 1) % m;
    const double length = std::hypot(s.x[l] - s.x[k], s.y[l] - s.y[k]);
    const double nx = turn * (s.y[l] - s.y[k]) / length, ny = -turn * (s.x[l] - s.x[k]) / length;
    if (area.kind == DST_COLUMN_WALL_END && std::fabs(nx) >= std::fabs(ny)) continue;
    const auto along = [&](const Dst_Polygon& p, double sign) {
      double most = -1e300;
      for (int i = 0; i < p.count(); ++i) most = std::max(most, sign * (p.x[i] * nx + p.y[i] * ny));
      return most;
    };
    const double near = s.x[k] * nx + s.y[k] * ny - along(a, 1.0);
    const double far = along(s, -1.0) - along(a, -1.0);
    if (near < far - DST_EDGE_TOLERANCE) r->roles[k] = Dst_Side_Role::Footing_Near;
  }
}

// The notch corners: re-entrant points between two sides of a notch.
void Find_Notch_Corners(Dst_Outline_Reading* r) {
  const Dst_Polygon& s = r->outline;
  const int m = s.count();
  const double area = Calc_Polygon_Signed_Area(m, s.x.data(), s.y.data());
  r->notch_corners.clear();
  for (int k = 0; k < m; ++k) {
    const int i = (k + m - 1) % m, j = (k + 1) % m;
    if (r->roles[i] != Dst_Side_Role::Notch || r->roles[k] != Dst_Side_Role::Notch) continue;
    const double turn =
        (s.x[k] - s.x[i]) * (s.y[j] - s.y[k]) - (s.y[k] - s.y[i]) * (s.x[j] - s.x[k]);
    if (turn * area < 0.0) r->notch_corners.push_back(k);
  }
}

bool Crosses_Itself(const Dst_Polygon& p) {
  return Geo2d_Count_Self_Intersections(p.x.data(), p.y.data(), p.count(), 1) > 0;
}

// The polygon and roles counter-clockwise: side k of the reversed polygon is
// side m - 2 - k of the given one, turned.
void Make_Counterclockwise(Dst_Polygon* p, std::vector<Dst_Side_Role>* roles) {
  const int m = p->count();
  if (m < 3 || Calc_Polygon_Signed_Area(m, p->x.data(), p->y.data()) >= 0.0) return;
  std::reverse(p->x.begin(), p->x.end());
  std::reverse(p->y.begin(), p->y.end());
  std::vector<Dst_Side_Role> turned(roles->size());
  for (int k = 0; k < m; ++k) turned[k] = (*roles)[((m - 2 - k) % m + m) % m];
  *roles = std::move(turned);
}

// The outline with each side across a wall's back part moved onto the
// wall's face; false where that leaves no simple polygon.
bool Move_Wall_Faces(const Dst_Outline_Reading& r, Dst_Polygon* moved) {
  const Dst_Loaded_Area& area = r.named.area;
  *moved = r.outline;
  bool any = false;
  const int m = moved->count();
  for (int k = 0; k < m; ++k) {
    if (r.roles[k] != Dst_Side_Role::Wall_Face) continue;
    const int l = (k + 1) % m;
    const double xa = r.outline.x[k], xb = r.outline.x[l];
    any = true;
    if (std::fabs(xb - xa) <= DST_EDGE_TOLERANCE) {
      const double face = r.named.wall_end ? area.back_face : area.free_x;
      moved->x[k] = moved->x[l] = face;
    } else {
      moved->y[k] = moved->y[l] = area.free_y;
    }
  }
  return !any || !Crosses_Itself(*moved);
}

// The polygon cut to x >= x0 (the part behind a wall end's back face taken
// away), the cut its Wall_Face; as it is where no point lies behind x0.
void Cut_Behind(double x0, Dst_Polygon* p, std::vector<Dst_Side_Role>* roles) {
  const int m = p->count();
  if (std::none_of(p->x.begin(), p->x.end(), [&](double v) { return v < x0 - kOnFace; })) return;
  Dst_Polygon cut;
  std::vector<Dst_Side_Role> cut_roles;
  const auto emit = [&](double x, double y, Dst_Side_Role role) {
    cut.x.push_back(x);
    cut.y.push_back(y);
    cut_roles.push_back(role);
  };
  for (int i = 0; i < m; ++i) {
    const int j = (i + 1) % m;
    const double xi = p->x[i], yi = p->y[i], xj = p->x[j], yj = p->y[j];
    if (xi >= x0) emit(xi, yi, (*roles)[i]);
    if ((xi < x0) != (xj < x0)) {
      const double yc = yi + (x0 - xi) * (yj - yi) / (xj - xi);
      emit(x0, yc, xi >= x0 ? Dst_Side_Role::Wall_Face : (*roles)[i]);
    }
  }
  *p = std::move(cut);
  *roles = std::move(cut_roles);
}

// The footing with each of its own sides moved kFar out along its outward
// normal (its corners where the moved lines meet), the notch's sides, the
// sides behind a wall and, where keep_near, those nearer the support
// (Footing_Near) kept; false where two neighbouring sides, one moved and
// one not, run in one line or the result crosses itself (*p as it was).
bool Push_Footing_Sides(Dst_Polygon* p, const std::vector<Dst_Side_Role>& roles, bool keep_near) {
  const int m = p->count();
  const auto moved = [&](int k) {
    return roles[k] == Dst_Side_Role::Footing ||
           (!keep_near && roles[k] == Dst_Side_Role::Footing_Near);
  };
  std::vector<double> px(m), py(m), dx(m), dy(m);
  for (int k = 0; k < m; ++k) {
    const int l = (k + 1) % m;
    dx[k] = p->x[l] - p->x[k];
    dy[k] = p->y[l] - p->y[k];
    px[k] = p->x[k];
    py[k] = p->y[k];
    if (!moved(k)) continue;
    const double length = std::hypot(dx[k], dy[k]);
    if (!(length > 0.0)) return false;
    px[k] += kFar * dy[k] / length;  // outward: right of a counter-clockwise side
    py[k] -= kFar * dx[k] / length;
  }
  Dst_Polygon pushed;
  pushed.resize(m);
  for (int k = 0; k < m; ++k) {
    const int i = (k + m - 1) % m;
    const bool moved_i = moved(i);
    const bool moved_k = moved(k);
    if (!moved_i && !moved_k) {
      pushed.x[k] = p->x[k];
      pushed.y[k] = p->y[k];
      continue;
    }
    // Where the line of side i meets that of side k.
    const double den = dx[i] * dy[k] - dy[i] * dx[k];
    const double scale = std::hypot(dx[i], dy[i]) * std::hypot(dx[k], dy[k]);
    if (std::fabs(den) <= 1e-12 * scale) {
      if (moved_i != moved_k) return false;
      pushed.x[k] = px[k];
      pushed.y[k] = py[k];
      continue;
    }
    const double t = ((px[k] - px[i]) * dy[k] - (py[k] - py[i]) * dx[k]) / den;
    pushed.x[k] = px[i] + t * dx[i];
    pushed.y[k] = py[i] + t * dy[i];
  }
  if (Crosses_Itself(pushed)) return false;
  *p = std::move(pushed);
  return true;
}

}  // namespace

bool Dst_Side_Is_Edge(Dst_Side_Role role) {
  switch (role) {
    case Dst_Side_Role::Named_X:
    case Dst_Side_Role::Named_Y:
    case Dst_Side_Role::Footing:
    case Dst_Side_Role::Footing_Near:
    case Dst_Side_Role::Free:
    case Dst_Side_Role::Unnamed:
    case Dst_Side_Role::Misplaced:
      return true;
    default:
      return false;
  }
}

Dst_Outline_Reading Dst_Read_Outline(const Dst_Outline_Terms& t, const Dst_Polygon& outline) {
  Dst_Outline_Reading r;
  r.named = Dst_Position_Edges(t.area, t.position, t.edge_distance_x, t.edge_distance_y);
  r.footing = t.slab_kind == DST_SLAB_FOOTING;
  if (outline.count() < 3) {
    // No outline has no edge the position names.
    if (!r.footing && (r.named.x || r.named.y)) {
      r.mismatch.kind = Dst_Edge_Mismatch::Missing;
      r.mismatch.axis = r.named.x ? Dst_Axis::X : Dst_Axis::Y;
    }
    return r;
  }
  r.outline = Dst_Plain_Outline(outline);
  const int m = r.outline.count();
  r.roles.assign(static_cast<std::size_t>(m), Dst_Side_Role::None);
  r.distances.assign(static_cast<std::size_t>(m), 0.0);
  const Dst_Loaded_Area& area = r.named.area;
  const auto within = [&](const Dst_Polygon& a, const Dst_Polygon& s) {
    return Geo2d_Convex_Within_Polygon(a.count(), a.x.data(), a.y.data(), s.count(), s.x.data(),
                                       s.y.data(), kOn);
  };

  if (r.footing) {
    Read_Footing_Sides(&r);
    r.notch_sides =
        static_cast<int>(std::count(r.roles.begin(), r.roles.end(), Dst_Side_Role::Notch));
    Find_Notch_Corners(&r);
    // A wall stands on the footing whole: its piece b by h.
    Dst_Polygon piece = area.outline;
    if (area.kind == DST_COLUMN_WALL_END || area.kind == DST_COLUMN_WALL_CORNER) {
      piece.resize(4);
      Geo2d_Build_Rectangle(t.piece_b, t.piece_h, t.piece_x, t.piece_y, piece.x.data(),
                            piece.y.data());
    }
    r.holds_column = within(piece, r.outline);
    const bool near =
        std::find(r.roles.begin(), r.roles.end(), Dst_Side_Role::Footing_Near) != r.roles.end();
    if (r.notch_sides == 0 && !near) return r;
    // A notch cuts the perimeters that run into it; the footing's own sides
    // cut none (but the Eurocode's at its nearer sides). Where the sides
    // cannot be moved, the footing itself cuts.
    Dst_Polygon ccw = r.outline;
    std::vector<Dst_Side_Role> ccw_roles = r.roles;
    Make_Counterclockwise(&ccw, &ccw_roles);
    const auto cut = [&](bool keep_near, Dst_Polygon* slab, std::vector<Dst_Side_Role>* roles) {
      *slab = ccw;
      Push_Footing_Sides(slab, ccw_roles, keep_near);  // as it is where they cannot move
      *roles = ccw_roles;
    };
    if (r.notch_sides > 0) cut(false, &r.slab, &r.slab_roles);
    if (near) cut(true, &r.near_slab, &r.near_slab_roles);
    return r;
  }

  Read_Slab_Sides(t, &r);
  r.notch_sides =
      static_cast<int>(std::count(r.roles.begin(), r.roles.end(), Dst_Side_Role::Notch));
  Dst_Polygon moved;
  if (!Move_Wall_Faces(r, &moved)) {
    // No wall's face to be read there: the outline as it is.
    for (Dst_Side_Role& role : r.roles)
      if (role == Dst_Side_Role::Wall_Face) role = Dst_Side_Role::Notch;
    moved = r.outline;
  }
  Find_Notch_Corners(&r);
  r.holds_column = within(area.outline, moved);
  r.slab = std::move(moved);
  r.slab_roles = r.roles;
  Make_Counterclockwise(&r.slab, &r.slab_roles);
  if (r.named.wall_end) {
    Cut_Behind(area.back_face, &r.slab, &r.slab_roles);
    if (r.slab.count() < 3) {
      r.slab.clear();
      r.slab_roles.clear();
    }
  }
  return r;
}

namespace {

// The indices of the outline's points without those it holds twice in a
// row (the first of each run kept).
std::vector<int> Distinct_Points(const Dst_Polygon& p) {
  std::vector<int> kept;
  for (int k = 0; k < p.count(); ++k)
    if (kept.empty() || std::hypot(p.x[k] - p.x[kept.back()], p.y[k] - p.y[kept.back()]) > kOn)
      kept.push_back(k);
  while (kept.size() > 1 && std::hypot(p.x[kept.back()] - p.x[kept.front()],
                                       p.y[kept.back()] - p.y[kept.front()]) <= kOn)
    kept.pop_back();
  return kept;
}

}  // namespace

Dst_Polygon Dst_Plain_Outline(const Dst_Polygon& outline) {
  // Most outlines are plain already: each point a corner.
  const int n = outline.count();
  bool plain = n >= 3;
  for (int k = 0; k < n && plain; ++k) {
    const int i = (k + n - 1) % n, j = (k + 1) % n;
    plain = std::hypot(outline.x[k] - outline.x[i], outline.y[k] - outline.y[i]) > kOn &&
            Geo2d_Point_Segment_Distance(outline.x[k], outline.y[k], outline.x[i], outline.y[i],
                                         outline.x[j], outline.y[j]) > kOn;
  }
  if (plain) return outline;
  const std::vector<int> kept = Distinct_Points(outline);
  Dst_Polygon p;
  for (const int k : kept) {
    p.x.push_back(outline.x[k]);
    p.y.push_back(outline.y[k]);
  }
  // A point on the straight side between its neighbours goes, one at a
  // time, each test with the neighbours that remain.
  for (bool removed = true; removed;) {
    removed = false;
    for (int k = 0; p.count() > 3 && k < p.count(); ++k) {
      const int m = p.count(), i = (k + m - 1) % m, j = (k + 1) % m;
      if (Geo2d_Point_Segment_Distance(p.x[k], p.y[k], p.x[i], p.y[i], p.x[j], p.y[j]) > kOn)
        continue;
      p.x.erase(p.x.begin() + k);
      p.y.erase(p.y.begin() + k);
      removed = true;
      --k;
    }
  }
  return p;
}

int Dst_Outline_Turns_Back(const Dst_Polygon& outline) {
  const std::vector<int> kept = Distinct_Points(outline);
  const int m = static_cast<int>(kept.size());
  if (m < 3) return -1;
  const std::vector<double>& x = outline.x;
  const std::vector<double>& y = outline.y;
  for (int k = 0; k < m; ++k) {
    const int a = kept[(k + m - 1) % m], b = kept[k], c = kept[(k + 1) % m];
    // On the line through its neighbours, beyond both: the outline runs out
    // to the point and back the way it came.
    const double dx = x[c] - x[a], dy = y[c] - y[a];
    const double length = std::hypot(dx, dy);
    const double off = length > kOn ? std::fabs(dx * (y[b] - y[a]) - dy * (x[b] - x[a])) / length
                                    : 0.0;
    if (off <= kOn && Geo2d_Point_Segment_Distance(x[b], y[b], x[a], y[a], x[c], y[c]) > kOn)
      return b;
  }
  return -1;
}

int Dst_Notch_Corners_Within(const Dst_Outline_Reading& r, int n, const double* x,
                             const double* y, double radius, double reach) {
  int count = 0;
  for (const int k : r.notch_corners)
    if (Geo2d_Convex_Figure_Distance(r.outline.x[k], r.outline.y[k], n, x, y, radius) <
        reach - kOn)
      ++count;
  return count;
}

Dst_Outline_Terms Dst_Outline_Terms_For(const Dst_Support_Terms& s) {
  Dst_Outline_Terms t;
  t.area = Dst_Decide_Loaded_Area(s.column_kind, s.slab_kind, s.x, s.y, s.b, s.h, s.depth);
  t.slab_kind = s.slab_kind;
  t.position = s.position;
  t.edge_distance_x = s.edge_x;
  t.edge_distance_y = s.edge_y;
  t.reach = Dst_Edge_Reach(s.depth, s.haunch_length);
  t.piece_x = s.x;
  t.piece_y = s.y;
  t.piece_b = s.b;
  t.piece_h = s.h;
  return t;
}

Dst_Outline_Terms Dst_Outline_Terms_Of(const Dst_Input_Record& in) {
  return Dst_Outline_Terms_For({in.column_kind, in.slab_kind, in.column_cx, in.column_cy,
                                in.column_b, in.column_h, in.depth,
                                Dst_Haunch_Taken(in) ? in.haunch_length : 0.0,
                                in.column_position, in.edge_distance_x, in.edge_distance_y});
}

Dst_Outline_Reading Dst_Read_Outline(const Dst_Input_Record& in) {
  return Dst_Read_Outline(Dst_Outline_Terms_Of(in), in.slab);
}

Dst_Side_Distances Dst_Edge_Distances(const Dst_Outline_Reading& reading, int n, const double* x,
                                      const double* y) {
  Dst_Side_Distances r;
  const Dst_Polygon& s = reading.outline;
  const int m = s.count();
  if (m < 3) return r;
  // A point of the loaded area outside the slab counts negative from the
  // sides whose lines it lies beyond: the loaded area reaches past them.
  const double turn = Calc_Polygon_Signed_Area(m, s.x.data(), s.y.data()) >= 0.0 ? 1.0 : -1.0;
  std::vector<char> outside(static_cast<std::size_t>(std::max(n, 0)), 0);
  for (int i = 0; i < n; ++i)
    outside[i] = !Geo2d_Point_Within_Polygon(m, s.x.data(), s.y.data(), x[i], y[i], kOn);
  for (int k = 0; k < m; ++k) {
    if (!Dst_Side_Is_Edge(reading.roles[k])) continue;
    const int l = (k + 1) % m;
    const double x1 = s.x[k], y1 = s.y[k], x2 = s.x[l], y2 = s.y[l];
    double nearest = 1e100;
    for (int i = 0; i < n; ++i) {
      // To the nanometre: a distance of the file's seven digits keeps no
      // noise of its differences (0.85 - 0.20 is 0.65, whose half is 0.325).
      double dist = Round_To_Decimals(Geo2d_Calc_Point_Line_Distance(x[i], y[i], x1, y1, x2, y2), 9);
      const double left = (x2 - x1) * (y[i] - y1) - (y2 - y1) * (x[i] - x1);
      if (outside[i] && turn * left < 0.0) dist = -dist;
      nearest = std::min(nearest, dist);
      r.largest = std::max(r.largest, dist);
    }
    if (n > 0) r.far_side = std::max(r.far_side, nearest);
    r.smallest = std::min(r.smallest, nearest);
  }
  return r;
}

void Dst_Cut_Behind(double x0, std::vector<double>* x, std::vector<double>* y,
                    std::vector<Dst_Side_Role>* roles) {
  Dst_Polygon p;
  p.x = std::move(*x);
  p.y = std::move(*y);
  Cut_Behind(x0, &p, roles);
  *x = std::move(p.x);
  *y = std::move(p.y);
}

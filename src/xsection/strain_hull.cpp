// Convex hull of the strain limits and the limiting plane of one parameter.
//
// Both chains are built in place in their point arrays by the monotone-chain
// scan over the points sorted by x, then y. The lower chain (upper hull of
// the lower-bound points) has falling slopes, the upper chain (lower hull of
// the upper-bound points) rising ones; each slope table is framed by the
// unbounded values so that every slope finds a supporting vertex.
#include "xsection/strain_hull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/utl.h"
#include "hostx/ptrarr.h"

namespace {

constexpr const char* kFile = "xsection/strain_hull";
constexpr double M = Xmq_Unbounded;

int Compare_Points(const void* a, const void* b) {
  return Xmq_Compare_Hull_Points(static_cast<const Xmq_Hull_Point*>(a),
                                 static_cast<const Xmq_Hull_Point*>(b));
}

// Twice the signed area of (a, b, c): positive for a counter-clockwise turn.
double Cross(const Xmq_Hull_Point& a, const Xmq_Hull_Point& b, const Xmq_Hull_Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Builds a chain in place over sorted points. upper_hull: the chain above
// all points (clockwise turns), else the chain below them. Returns its
// length.
int Build_Chain(Xmq_Hull_Point* p, int n, bool upper_hull) {
  if (n == 0) return 0;
  const double sign = upper_hull ? 1.0 : -1.0;
  // Start: the last of the leading equal-x run for the upper hull (largest
  // y), the first for the lower hull. End: the last point for the upper hull,
  // the first of the trailing run for the lower hull.
  int first = 0;
  if (upper_hull)
    while (first + 1 < n && p[first + 1].x == p[0].x) ++first;
  int last = n - 1;
  if (!upper_hull)
    while (last > 0 && p[last - 1].x == p[n - 1].x) --last;
  if (last <= first) {
    p[0] = p[first];
    return 1;
  }
  const Xmq_Hull_Point p0 = p[first], pl = p[last];
  int kept = 0;
  p[kept++] = p0;
  auto append = [&](const Xmq_Hull_Point& q) {
    while (kept >= 2 && sign * Cross(p[kept - 2], p[kept - 1], q) >= 0.0) --kept;
    p[kept++] = q;
  };
  for (int i = first + 1; i < last; ++i) {
    // A run of equal x stands for its outermost point: the largest y for the
    // upper hull (the last of the run), the smallest for the lower hull.
    if (upper_hull) {
      if (p[i + 1].x == p[i].x) continue;
    } else if (p[i - 1].x == p[i].x) {
      continue;
    }
    const Xmq_Hull_Point q = p[i];
    if (sign * Cross(p0, pl, q) > 0.0) append(q);
  }
  append(pl);
  return kept;
}

Xmq_Hull* Hull_Buffer(Xmq_Model* model, int capacity) {
  Xmq_Hull* hull = model->hull;
  if (hull && hull->capacity >= capacity) return hull;
  const std::size_t bytes = sizeof(Xmq_Hull) + 2 * sizeof(Xmq_Hull_Point) * capacity +
                            2 * sizeof(double) * (capacity + 1);
  auto* grown = static_cast<Xmq_Hull*>(Mem_Realloc(kFile, __LINE__, "hull", hull, bytes));
  if (!grown) {
    Xmq_Free_Hull(hull);
    model->hull = nullptr;
    return nullptr;
  }
  auto* points = reinterpret_cast<Xmq_Hull_Point*>(grown + 1);
  grown->lower = points;
  grown->upper = points + capacity;
  grown->lower_slopes = reinterpret_cast<double*>(points + 2 * capacity);
  grown->upper_slopes = grown->lower_slopes + capacity + 1;
  grown->capacity = capacity;
  model->hull = grown;
  return grown;
}

// Index of the vertex in [a, b] that supports slope s; falling slope table
// (lower chain) when falling, else rising (upper chain).
int Supporting_Vertex(const double* slopes, int a, int b, double s, bool falling) {
  if (a > b || a < 0) return -1;
  if (a == b) return a;
  if (falling) {
    if (s >= slopes[a + 1]) return a;
    if (s <= slopes[b]) return b;
    // slopes[k + 1] <= s <= slopes[k]
    int lo = a, hi = b;
    while (hi - lo > 1) {
      int mid = (lo + hi) / 2;
      if (slopes[mid] >= s)
        lo = mid;
      else
        hi = mid;
    }
    return lo;
  }
  if (s <= slopes[a + 1]) return a;
  if (s >= slopes[b]) return b;
  // slopes[k] <= s <= slopes[k + 1]
  int lo = a, hi = b;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (slopes[mid] <= s)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

void Find_Diagonal(Xmq_Hull& h) {
  const Xmq_Hull_Point* lo = h.lower;
  const Xmq_Hull_Point* up = h.upper;
  const int lt = h.lower_top, ut = h.upper_top;
  int i = 0, j = h.upper_count - 1;
  bool found = false;
  auto c1 = [&] {
    return (lo[i + 1].x - lo[i].x) * (lo[i].y - up[j].y) +
           (lo[i + 1].y - lo[i].y) * (up[j].x - lo[i].x);
  };
  auto c2 = [&] {
    return (up[j - 1].y - lo[i].y) * (up[j].x - lo[i].x) +
           (up[j - 1].x - lo[i].x) * (lo[i].y - up[j].y);
  };
  while (!found && i <= lt && j >= ut) {
    if (i < lt && j > ut) {
      if (c1() > 0.0) ++i;
      if (c2() >= 0.0)
        found = true;
      else
        --j;
    } else if (i < lt) {  // j at the upper top
      if (c1() > 0.0) ++i;
      found = true;
    } else if (j == ut || c2() >= 0.0) {
      found = true;
    } else {
      --j;
    }
  }
  if (!found) {
    std::printf("Convex_Hull: Keine Diagonale gefunden !!!\n");
    i = std::min(i, lt);
    j = std::max(j, ut);
  }
  h.lower_diagonal = i;
  h.upper_diagonal = j;
  const double dx = up[j].x - lo[i].x;
  h.parameter_slopes[1] = dx != 0.0 ? (up[j].y - lo[i].y) / dx : 1.0;
}

}  // namespace

int Xmq_Compare_Hull_Points(const Xmq_Hull_Point* a, const Xmq_Hull_Point* b) {
  if (a->x < b->x) return -1;
  if (a->x > b->x) return 1;
  if (a->y < b->y) return -1;
  if (a->y > b->y) return 1;
  return 0;
}

void Xmq_Free_Hull(Xmq_Hull* hull) {
  if (hull) Mem_Free(kFile, __LINE__, "hull", hull);
}

int Xmq_Hull_Add_Point(Xmq_Hull_Context* c, double y, double z) {
  Xmq_Hull& h = *c->hull;
  if (h.lower_count >= h.capacity) return 0;
  const double v = c->c0 + c->cy * y + c->cz * z;
  h.lower[h.lower_count++] = {y, c->lower - v, c->node, c->group};
  if (c->two_sided && h.upper_count < h.capacity) {
    h.upper[h.upper_count++] = {y, c->upper - v, c->node, c->group};
    return 6;
  }
  if (!c->two_sided) {
    if (y < *c->min_y) *c->min_y = y;
    if (y > *c->max_y) *c->max_y = y;
  }
  return 2;
}

int Xmq_Hull_Add_Node(Xmq_Node* node, Xmq_Hull_Context* c) {
  if (!node) return 0;
  const Xmq_Hull& h = *c->hull;
  for (int k = h.lower_count - 1; k >= 0 && h.lower[k].group == c->group; --k)
    if (h.lower[k].node == node) return 1;
  c->node = node;
  int added = Xmq_Hull_Add_Point(c, node->yw, node->zw);
  c->node = nullptr;
  return added ? 1 : 0;
}

int Xmq_Hull_Add_Linienpunkte(Xmq_Hull_Context* c) {
  const Xmq_Group* group = c->group;
  int ok = 1;
  for (int k = 0, n = Ptrarr_Count(group->members); k < n; ++k) {
    auto* entry = static_cast<const Xmq_Group_Entry*>(Ptrarr_Get(group->members, k));
    const Xmq_Edge* edge = entry ? Xmq_Entry_Edge(entry) : nullptr;
    if (!edge || !Xmq_Hull_Add_Node(edge->start, c) || !Xmq_Hull_Add_Node(edge->end, c)) ok = 0;
  }
  return ok;
}

int Convex_Hull(Xmq_Model* model) {
  int capacity = 1;
  for (int k = 0, n = Ptrarr_Count(model->nodes); k < n; ++k)
    capacity += Xmq_Get_Item_Refcount(Ptrarr_Get(model->nodes, k));
  Xmq_Hull* hull = Hull_Buffer(model, capacity);
  if (!hull) return 0;
  Xmq_Hull& h = *hull;
  h.angle = model->work.angle;
  h.lower_count = h.upper_count = 0;
  h.lower_top = h.lower_diagonal = h.upper_diagonal = h.upper_top = -1;
  h.parameter_slopes[0] = h.parameter_slopes[1] = h.parameter_slopes[2] = 0.0;
  double min_y = M, max_y = -M, cu = -M, c2 = -M;
  bool pivot = false;
  int result = 1;

  for (int k = 0, n = Ptrarr_Count(model->groups); k < n; ++k) {
    auto* group = static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, k));
    if (!group || !group->law) continue;
    const Xmq_Stress_Strain_Law* law = group->law;
    Xmq_Hull_Context c{};
    c.hull = &h;
    c.group = group;
    c.min_y = &min_y;
    c.max_y = &max_y;
    if (model->flags & Xmq_Flag_Use_Prestrain) {
      const Xmq_Plane& own = law->compiled.own_plane;
      const double dir = own.theta - model->work.angle;
      c.c0 = own.eps0;
      c.cy = own.kappa * std::cos(dir);
      c.cz = own.kappa * std::sin(dir);
    }
    c.two_sided = Xmq_Law_Is_Two_Sided(law);
    c.lower = -std::fabs(law->params.epsu);
    if (c.two_sided) {
      c.upper = std::fabs(law->params.epsu);
    } else {
      c.upper = M;
      if (c.lower < law->params.epsD) {
        c2 = std::max(c2, law->params.epsD);
        pivot = true;
      }
      cu = std::max(cu, c.lower);
    }
    int ok = 1;
    switch (group->kind) {
      case Xmq_Group_Area:
        for (int e = 0, m = Ptrarr_Count(group->members); e < m; ++e) {
          auto* edge = static_cast<const Xmq_Edge*>(Ptrarr_Get(group->members, e));
          if (!edge || !Xmq_Hull_Add_Node(edge->start, &c) || !Xmq_Hull_Add_Node(edge->end, &c))
            ok = 0;
        }
        break;
      case Xmq_Group_Lines:
        ok = Xmq_Hull_Add_Linienpunkte(&c);
        break;
      case Xmq_Group_Points:
        for (int e = 0, m = Ptrarr_Count(group->members); e < m; ++e) {
          auto* entry = static_cast<const Xmq_Group_Entry*>(Ptrarr_Get(group->members, e));
          if (!entry || !Xmq_Hull_Add_Node(Xmq_Entry_Node(entry), &c)) ok = 0;
        }
        break;
      default:
        break;
    }
    if (!ok) result = 0;
  }
  if (!result) return 0;

  if (pivot && min_y <= max_y && cu < 0.0 && cu < c2) {
    const double r = (cu - c2) / cu;
    Xmq_Hull_Context c{};
    c.hull = &h;
    c.lower = c2;
    c.upper = M;
    c.min_y = &min_y;
    c.max_y = &max_y;
    if (!Xmq_Hull_Add_Point(&c, r * max_y + (1.0 - r) * min_y, 0.0)) return 0;
  }

  std::qsort(h.lower, h.lower_count, sizeof(Xmq_Hull_Point), Compare_Points);
  std::qsort(h.upper, h.upper_count, sizeof(Xmq_Hull_Point), Compare_Points);
  h.lower_count = Build_Chain(h.lower, h.lower_count, true);
  h.upper_count = Build_Chain(h.upper, h.upper_count, false);

  double* ls = h.lower_slopes;
  const int nl = h.lower_count;
  ls[0] = M;
  for (int k = 1; k < nl; ++k) {
    const double dx = h.lower[k].x - h.lower[k - 1].x;
    ls[k] = dx > 0.0 ? (h.lower[k].y - h.lower[k - 1].y) / dx : ls[k - 1];
  }
  ls[nl] = -M;
  for (int k = 0; k < nl; ++k)
    if (h.lower_top < 0 || h.lower[k].y > h.lower[h.lower_top].y) h.lower_top = k;

  double* us = h.upper_slopes;
  const int nu = h.upper_count;
  us[nu] = M;
  for (int k = nu - 1; k >= 1; --k) {
    const double dx = h.upper[k].x - h.upper[k - 1].x;
    us[k] = dx > 0.0 ? (h.upper[k].y - h.upper[k - 1].y) / dx : us[k + 1];
  }
  us[0] = -M;
  for (int k = 0; k < nu; ++k)
    if (h.upper_top < 0 || h.upper[k].y >= h.upper[h.upper_top].y) h.upper_top = k;

  if (nl > 0 && nu > 0) {
    if (h.upper[h.upper_top].y < h.lower[h.lower_top].y)
      std::printf("Convex_Hull: Druck > Zug !!!\n");
    Find_Diagonal(h);
  } else if (nl > 0) {
    // No tension chain: the compression chain is searched from its start.
    h.lower_diagonal = 0;
  }
  model->flags |= Xmq_Flag_Hull;
  return 1;
}

int Xmq_Calc_Convex_Hull(Xmq_Model* model) { return model ? Convex_Hull(model) : 0; }

int Xmq_Get_Convex_Hull(Xmq_Model* model) {
  if (!model) return 0;
  if ((model->flags & Xmq_Flag_Hull) && model->hull && model->hull->angle == model->work.angle)
    return 1;
  return Convex_Hull(model);
}

int Xmq_Get_Grenzdehnungsebene(Xmq_Model* model, const double* in, double* out) {
  if (!model || !in || !out) return 0;
  const double da = in[0];
  const Xmq_System saved = model->work;
  if (da != 0.0) model->work.angle += da;
  Xmq_Update_Querschnitt(model, 0);
  if (!Xmq_Get_Convex_Hull(model)) {
    model->work = saved;
    return 1;
  }
  const Xmq_Hull& h = *model->hull;
  const double* p = h.parameter_slopes;
  double t = in[1];
  double s;
  const Xmq_Hull_Point* vertex = nullptr;
  if (t <= 16.0) {
    t = std::max(t, 0.0);
    s = p[0] + t / 16.0 * (p[1] - p[0]);
    int k = Supporting_Vertex(h.lower_slopes, h.lower_diagonal, h.lower_top, s, true);
    if (k >= 0) vertex = &h.lower[k];
  } else {
    s = p[1] + (std::min(t, 33.0) - 16.0) / 17.0 * (p[2] - p[1]);
    int k = Supporting_Vertex(h.upper_slopes, h.upper_diagonal, h.upper_top, s, false);
    if (k >= 0) vertex = &h.upper[k];
  }
  out[0] = da;
  out[1] = vertex ? vertex->y - s * vertex->x : 0.0;
  out[2] = s;
  out[3] = 0.0;
  if (da != 0.0) model->work = saved;
  return 1;
}

// Centroid, W1, equal-area polygon, parallel lengths and side code of a
// perimeter.
#include "punching/perimeter_props.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "geometry/points.h"

namespace {

// The trial perimeters of a search are the same arcs at other radii: their
// polygons and moments meet the same few angles again and again.
struct Sin_Cos {
  double s, c;
};
Sin_Cos Sin_Cos_Of(double psi) {
  Sin_Cos v;
  Geo2d_Sin_Cos(psi, &v.s, &v.c);
  return v;
}

// Half the swept angle of an arc from its chord c and radius r (at most a
// half turn, which is all a contour holds).
double Half_Angle(double c, double r) {
  if (r <= 0.0) return 0.0;
  const double q = std::min(c / (2.0 * r), 1.0);
  return std::atan2(q, std::sqrt(1.0 - q * q));
}

// Radius, start direction and swept angle of an arc: it runs counter-
// clockwise from its start point through the angle whose chord joins its
// ends.
struct Arc_Span {
  double r, phi0, phi;
};
Arc_Span Span_Of(const Rs_Element& e) {
  const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
  const double r = std::sqrt(rx * rx + ry * ry);
  const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
  return {r, std::atan2(ry, rx), 2.0 * Half_Angle(chord, r)};
}

// Integral of |c0 + t (c1 - c0)| over t in 0..1: the values at the ends of
// a straight piece.
double Abs_Linear(double f1, double f2) {
  if ((f1 >= 0.0) == (f2 >= 0.0)) return std::fabs(f1 + f2) / 2.0;
  return (f1 * f1 + f2 * f2) / (2.0 * (std::fabs(f1) + std::fabs(f2)));
}

// Integral of |c0 + r cos(psi - delta)| over psi in phi0..phi0 + phi
// (0 <= phi <= 2 pi): split where the integrand changes sign, each part by
// its antiderivative c0 psi + r sin(psi - delta).
double Abs_Cosine(double c0, double r, double delta, double phi0, double phi) {
  const auto G = [&](double psi) { return c0 * psi + r * Sin_Cos_Of(psi - delta).s; };
  double cuts[4];
  int n = 0;
  cuts[n++] = phi0;
  if (r > 0.0 && std::fabs(c0) < r) {
    const double w = std::acos(-c0 / r);
    double roots[2] = {delta - w, delta + w};
    for (double& root : roots) {
      root = Geo2d_Turn_Remainder(root - phi0);
      if (root < 0.0) root += 2.0 * kPi;
    }
    if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
    for (double t : roots)
      if (t > 0.0 && t < phi) cuts[n++] = phi0 + t;
  }
  cuts[n++] = phi0 + phi;
  double sum = 0.0, before = G(cuts[0]);
  for (int k = 1; k < n; ++k) {
    const double now = G(cuts[k]);
    sum += std::fabs(now - before);
    before = now;
  }
  return sum;
}

// The centroid of the effective line of one contour and its first moments
// about it.
struct Line_Moments {
  double x_c = 0.0, y_c = 0.0;  // centroid (the raw sums for a line of no length)
  double w_x = 0.0, w_y = 0.0;  // integral of |x - x_c| dl, of |y - y_c| dl
};

// Eq. (6.41) piece by piece in closed form: a straight piece by the mean of
// |e| at its ends (split where e changes sign), an arc of radius r by the
// integral of |c + r cos| over its angle.
// What each piece's sums take of it, worked out once: the length of a
// straight piece, the radius and angles of an arc.
struct Piece_Terms {
  double length = 0.0;
  Arc_Span arc{};
  int points = 0;  // of an arc in the polygon
};

int Arc_Points(const Arc_Span& a);

void Calc_Piece_Terms(const Rs_Contour& c, std::vector<Piece_Terms>* terms) {
  terms->resize(c.elements.size());
  for (std::size_t k = 0; k < c.elements.size(); ++k) {
    const Rs_Element& e = c.elements[k];
    if (e.type == RS_LINE)
      (*terms)[k].length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    else if (e.type == RS_ARC) {
      (*terms)[k].arc = Span_Of(e);
      (*terms)[k].points = Arc_Points((*terms)[k].arc);
    }
  }
}

Line_Moments Calc_Line_Moments(const Rs_Contour& c, const std::vector<Piece_Terms>& terms) {
  Line_Moments m;
  double total = 0.0, sx = 0.0, sy = 0.0;
  for (std::size_t k = 0; k < c.elements.size(); ++k) {
    const Rs_Element& e = c.elements[k];
    if (e.flag != RS_EFFECTIVE) continue;
    if (e.type == RS_LINE) {
      const double length = terms[k].length;
      if (!(length > 0.0)) continue;
      total += length;
      sx += length * (e.x1 + e.x2) / 2.0;
      sy += length * (e.y1 + e.y2) / 2.0;
    } else if (e.type == RS_ARC) {
      const Arc_Span& a = terms[k].arc;
      if (!(a.r > 0.0)) continue;
      const double end = a.phi0 + a.phi;
      total += a.r * a.phi;
      const Sin_Cos at_end = Sin_Cos_Of(end), at_start = Sin_Cos_Of(a.phi0);
      sx += a.r * (e.cx * a.phi + a.r * (at_end.s - at_start.s));
      sy += a.r * (e.cy * a.phi - a.r * (at_end.c - at_start.c));
    }
  }
  if (Round_To_Decimals(total, 4) > 0) {
    sx /= total;
    sy /= total;
  }
  m.x_c = sx;
  m.y_c = sy;
  for (std::size_t k = 0; k < c.elements.size(); ++k) {
    const Rs_Element& e = c.elements[k];
    if (e.flag != RS_EFFECTIVE) continue;
    if (e.type == RS_LINE) {
      const double length = terms[k].length;
      if (!(length > 0.0)) continue;
      m.w_x += length * Abs_Linear(e.x1 - m.x_c, e.x2 - m.x_c);
      m.w_y += length * Abs_Linear(e.y1 - m.y_c, e.y2 - m.y_c);
    } else if (e.type == RS_ARC) {
      const Arc_Span& a = terms[k].arc;
      if (!(a.r > 0.0)) continue;
      // x = cx + r cos(psi), y = cy + r sin(psi) = cy + r cos(psi - pi/2).
      m.w_x += a.r * Abs_Cosine(e.cx - m.x_c, a.r, 0.0, a.phi0, a.phi);
      m.w_y += a.r * Abs_Cosine(e.cy - m.y_c, a.r, kPi / 2.0, a.phi0, a.phi);
    }
  }
  return m;
}

// The polygon of Rs_Contour_To_Polyline.
// At most 32 points per half turn; the count of a quarter arc is 8 even
// when its angle comes out a rounding step above pi/2.
int Arc_Points(const Arc_Span& a) {
  return static_cast<int>(std::ceil(a.phi * 16.0 / kPi - 1e-9));
}

// The points of the polygon: a line's start, an arc's fan (n points about
// its centre at the radius that keeps the fan's area the arc's).
void Calc_Polyline(const Rs_Contour& c, const std::vector<Piece_Terms>& terms, double* px,
                   double* py) {
  for (std::size_t k = 0; k < c.elements.size(); ++k) {
    const Rs_Element& e = c.elements[k];
    if (e.type == RS_LINE) {
      *px++ = e.x1;
      *py++ = e.y1;
      continue;
    }
    if (e.type != RS_ARC) continue;
    const Arc_Span& a = terms[k].arc;
    const int n = terms[k].points;
    if (n < 1) continue;
    const double gamma = a.phi / n;
    const double radius = a.r * std::sqrt(gamma / Sin_Cos_Of(gamma).s);
    for (int j = 0; j < n; ++j) {
      const Sin_Cos at = Sin_Cos_Of(a.phi0 + j * gamma);
      *px++ = e.cx + radius * at.c;
      *py++ = e.cy + radius * at.s;
    }
  }
}

std::size_t Polyline_Count(const Rs_Contour& c, const std::vector<Piece_Terms>& terms) {
  std::size_t count = 0;
  for (std::size_t k = 0; k < c.elements.size(); ++k) {
    if (c.elements[k].type == RS_LINE) ++count;
    if (c.elements[k].type == RS_ARC) count += std::max(terms[k].points, 0);
  }
  return count;
}

}  // namespace

// What is derived from the pieces of one contour, worked out at once when
// first asked for. The pieces it was worked out for are kept with it: a
// copy of a contour shares it, and a contour whose pieces changed since
// gets its own.
struct Rs_Contour_Props {
  std::vector<Rs_Element> elements;
  Line_Moments moments;
  std::vector<double> xy;  // the polygon: its n x, then its n y
  int n = 0;
  Rs_Polygon_Moments polygon;
  const double* x() const { return xy.data(); }
  const double* y() const { return xy.data() + n; }
};

namespace {

bool Same_Pieces(const std::vector<Rs_Element>& a, const std::vector<Rs_Element>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Rs_Element)) == 0);
}

// The line's moments, the polygon (its n x, then its n y, in xy) and the
// polygon's moments of the contour's pieces as they are now; the line's
// moments only when asked for (moments not null), the polygon only with xy.
int Work_Out_Props(const Rs_Contour& c, Line_Moments* moments, std::vector<double>* xy,
                   Rs_Polygon_Moments* polygon) {
  std::vector<Piece_Terms> terms;
  Calc_Piece_Terms(c, &terms);
  if (moments) *moments = Calc_Line_Moments(c, terms);
  if (!xy) return 0;
  const std::size_t n = Polyline_Count(c, terms);
  xy->resize(2 * n);
  Calc_Polyline(c, terms, xy->data(), xy->data() + n);
  const int count = static_cast<int>(n);
  *polygon = Rs_Calc_Polygon_Moments(count, xy->data(), xy->data() + n);
  return count;
}

const Rs_Contour_Props& Props_Of(const Rs_Contour& c) {
  if (c.props && Same_Pieces(c.props->elements, c.elements)) return *c.props;
  auto p = std::make_shared<Rs_Contour_Props>();
  p->elements = c.elements;
  p->n = Work_Out_Props(c, &p->moments, &p->xy, &p->polygon);
  c.props = std::move(p);
  return *c.props;
}

const Line_Moments& Line_Moments_Of(const Rs_Contour& c) { return Props_Of(c).moments; }

}  // namespace

void Rs_Line_Centroid(const Rs_Contour* contour, double* x_c, double* y_c) {
  Line_Moments m;
  if (contour) {
    std::vector<Piece_Terms> terms;
    Calc_Piece_Terms(*contour, &terms);
    m = Calc_Line_Moments(*contour, terms);
  }
  if (x_c) *x_c = m.x_c;
  if (y_c) *y_c = m.y_c;
}

void Rs_Contour_Centroid(const Rs_Contour* contour, double* x_c, double* y_c) {
  Line_Moments m;
  if (contour) m = Line_Moments_Of(*contour);
  if (x_c) *x_c = m.x_c;
  if (y_c) *y_c = m.y_c;
}

void Rs_Calc_W1(const Rs_Contour* contour, double* w_y, double* w_x, double* e_x, double* e_y) {
  double xl = 0.0, yl = 0.0;
  Line_Moments m;
  if (contour) {
    Rs_Load_Centre(contour, &xl, &yl);
    m = Line_Moments_Of(*contour);
  }
  if (w_y) *w_y = m.w_y;
  if (w_x) *w_x = m.w_x;
  if (e_x) *e_x = m.x_c - xl;
  if (e_y) *e_y = m.y_c - yl;
}

int Rs_Contour_To_Polyline(const Rs_Contour* contour, std::vector<double>* x,
                           std::vector<double>* y) {
  if (!contour) {
    x->clear();
    y->clear();
    return 0;
  }
  const Rs_Contour_Props& p = Props_Of(*contour);
  x->assign(p.x(), p.x() + p.n);
  y->assign(p.y(), p.y() + p.n);
  return static_cast<int>(x->size());
}

int Rs_Contour_Polygon(const Rs_Contour* contour, const double** x, const double** y,
                       Rs_Polygon_Moments* moments) {
  static const Rs_Polygon_Moments none{};
  if (!contour) {
    *x = *y = nullptr;
    if (moments) *moments = none;
    return 0;
  }
  const Rs_Contour_Props& p = Props_Of(*contour);
  *x = p.x();
  *y = p.y();
  if (moments) *moments = p.polygon;
  return p.n;
}

int Rs_Calc_W1_Polygon(const Rs_Contour* contour, double* w_y, double* w_x, double* e_x,
                       double* e_y, std::vector<double>* xy, Rs_Polygon_Moments* moments) {
  Line_Moments m;
  Rs_Polygon_Moments polygon;
  double xl = 0.0, yl = 0.0;
  int n = 0;
  const bool line = w_y || w_x || e_x || e_y;
  if (contour) {
    if (e_x || e_y) Rs_Load_Centre(contour, &xl, &yl);
    n = Work_Out_Props(*contour, line ? &m : nullptr, xy, &polygon);
  } else if (xy) {
    xy->clear();
  }
  if (w_y) *w_y = m.w_y;
  if (w_x) *w_x = m.w_x;
  if (e_x) *e_x = m.x_c - xl;
  if (e_y) *e_y = m.y_c - yl;
  if (moments) *moments = polygon;
  return n;
}

void Rs_Prepare_Props(const Rs_Contour* contour) {
  if (contour) Props_Of(*contour);
}

Rs_Polygon_Moments Rs_Calc_Polygon_Moments(int n, const double* x, const double* y) {
  // Green's theorem over the edges: 2A = sum of the cross products, and the
  // first moments sum (x_i + x_j) resp. (y_i + y_j) times them over 6.
  // The extremes in the same pass, compared as min_element and max_element do.
  double a2 = 0.0, sx6 = 0.0, sy6 = 0.0;
  double x_lo = 0.0, x_hi = 0.0, y_lo = 0.0, y_hi = 0.0;
  if (n > 0) {
    x_lo = x_hi = x[0];
    y_lo = y_hi = y[0];
  }
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double cross = x[j] * y[i] - x[i] * y[j];
    a2 += cross;
    sx6 += (x[j] + x[i]) * cross;
    sy6 += (y[j] + y[i]) * cross;
    if (x[i] < x_lo) x_lo = x[i];
    if (x_hi < x[i]) x_hi = x[i];
    if (y[i] < y_lo) y_lo = y[i];
    if (y_hi < y[i]) y_hi = y[i];
  }
  const double sign = a2 < 0.0 ? -1.0 : 1.0;
  Rs_Polygon_Moments m;
  m.area = sign * a2 / 2.0;
  m.s_x = sign * sx6 / 6.0;
  m.s_y = sign * sy6 / 6.0;
  if (n > 0) {
    m.x_min = x_lo;
    m.x_max = x_hi;
    m.y_min = y_lo;
    m.y_max = y_hi;
  }
  return m;
}

namespace {

double Sum_Parallel(const Rs_Contour* contour, int flag, bool along_x) {
  double sum = 0.0;
  if (!contour) return sum;
  for (const Rs_Element& e : contour->elements) {
    if (e.flag != flag) continue;
    const double across = along_x ? e.y1 - e.y2 : e.x1 - e.x2;
    if (Round_To_Decimals(std::fabs(across), 2) == 0) sum += Rs_Element_Length(&e);
  }
  return sum;
}

}  // namespace

double Rs_Sum_Length_Parallel_X(const Rs_Contour* contour, int flag) {
  return Sum_Parallel(contour, flag, true);
}

double Rs_Sum_Length_Parallel_Y(const Rs_Contour* contour, int flag) {
  return Sum_Parallel(contour, flag, false);
}

int Rs_Classify_Side_Flags(const Rs_Contour* contour) {
  if (!contour) return 0;
  const int* f = contour->side_flags;
  const int x = (f[RS_SIDE_PLUS_X] ? 1 : 0) + (f[RS_SIDE_MINUS_X] ? 1 : 0);
  const int y = (f[RS_SIDE_PLUS_Y] ? 1 : 0) + (f[RS_SIDE_MINUS_Y] ? 1 : 0);
  if (x + y == 0) return 0;
  if (x + y == 1) return y == 1 ? 1 : 2;
  if (x == 1 && y == 1) return 3;
  return -1;
}

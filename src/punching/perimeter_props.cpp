// Centroid, W1, equal-area polygon, parallel lengths and side code of a
// perimeter.
#include "punching/perimeter_props.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <unordered_map>

#include "base/rounding.h"

namespace {

// Steps per metre of the midpoint rule.
constexpr double kStepsPerMetre = 1000.0;

// Half the swept angle of an arc from its chord c and radius r (at most a
// half turn, which is all a contour holds).
double Half_Angle(double c, double r) {
  if (r <= 0.0) return 0.0;
  const double q = std::min(c / (2.0 * r), 1.0);
  return std::atan2(q, std::sqrt(1.0 - q * q));
}

struct Sample {
  double x, y, step;
};

// The step middles of every piece with flag 0 in contour order, appended to
// samples; returns the total length of those pieces.
double Sample_Effective(const Rs_Contour& c, std::vector<Sample>* samples) {
  double total = 0.0;
  for (const Rs_Element& e : c.elements) {
    if (e.flag != RS_EFFECTIVE) continue;
    if (e.type == RS_LINE) {
      const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
      const double length = std::sqrt(dx * dx + dy * dy);
      if (length <= 0.0) continue;
      const long m = static_cast<long>(kStepsPerMetre * length) + 1;
      const double step = length / m;
      for (long k = 0; k < m; ++k) {
        const double t = (step / 2.0 + k * step) / length;
        samples->push_back({e.x1 + dx * t, e.y1 + dy * t, step});
      }
      total += length;
    } else if (e.type == RS_ARC) {
      const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
      const double r = std::sqrt(rx * rx + ry * ry);
      const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
      const double s = 2.0 * r * Half_Angle(chord, r);
      const long m = static_cast<long>(kStepsPerMetre * s) + 1;
      const double step = s / m;
      for (long k = 0; k < m && r > 0.0; ++k) {
        const double phi = (step / 2.0 + k * step) / r;
        const double c = std::cos(phi), sn = std::sin(phi);
        samples->push_back({e.cx + rx * c - ry * sn, e.cy + rx * sn + ry * c, step});
      }
      total += s;
    }
  }
  return total;
}

// What the midpoint rule gives for the effective line of one contour.
struct Line_Moments {
  double x_c = 0.0, y_c = 0.0;  // centroid (the raw sums for a line of no length)
  double w_x = 0.0, w_y = 0.0;  // sum |x - x_c| dl, sum |y - y_c| dl
};

// One sampling serves the centroid and the moments about it.
Line_Moments Calc_Line_Moments(const Rs_Contour& c) {
  static std::vector<Sample> samples;
  samples.clear();
  const double total = Sample_Effective(c, &samples);
  Line_Moments m;
  double sx = 0.0, sy = 0.0;
  for (const Sample& p : samples) {
    sx += p.x * p.step;
    sy += p.y * p.step;
  }
  if (Round_To_Decimals(total, 4) > 0) {
    sx /= total;
    sy /= total;
  }
  m.x_c = sx;
  m.y_c = sy;
  for (const Sample& p : samples) {
    m.w_y += std::fabs(p.y - m.y_c) * p.step;
    m.w_x += std::fabs(p.x - m.x_c) * p.step;
  }
  return m;
}

// The polygon of Rs_Contour_To_Polyline.
void Calc_Polyline(const Rs_Contour& c, std::vector<double>* x, std::vector<double>* y) {
  x->clear();
  y->clear();
  for (const Rs_Element& e : c.elements) {
    if (e.type == RS_LINE) {
      x->push_back(e.x1);
      y->push_back(e.y1);
      continue;
    }
    if (e.type != RS_ARC) continue;
    const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
    const double r = std::sqrt(rx * rx + ry * ry);
    const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
    const double phi = 2.0 * Half_Angle(chord, r);
    // At most 32 points per half turn; the count of a quarter arc is 8 even
    // when its angle comes out a rounding step above pi/2.
    const int n = static_cast<int>(std::ceil(phi * 16.0 / std::numbers::pi - 1e-9));
    if (n < 1) continue;
    const double gamma = phi / n;
    const double phi0 = std::atan2(ry, rx);
    const double radius = r * std::sqrt(gamma / std::sin(gamma));
    for (int k = 0; k < n; ++k) {
      x->push_back(e.cx + radius * std::cos(phi0 + k * gamma));
      y->push_back(e.cy + radius * std::sin(phi0 + k * gamma));
    }
  }
}

// What is derived from the pieces of one contour, each part computed when
// first asked for.
struct Contour_Data {
  bool has_moments = false;
  Line_Moments moments;
  bool has_polyline = false;
  std::vector<double> x, y;
};

// The perimeter search meets the same perimeters again for every load case:
// the data of the last contours are kept, found by a hash of their pieces
// and confirmed by comparing the bits of all pieces; the least recently
// used gives way.
constexpr std::size_t kMemoSize = 256;

struct Memo_Entry {
  std::uint64_t hash = 0;
  std::uint64_t used = 0;
  std::vector<Rs_Element> pieces;
  Contour_Data data;
};
std::vector<Memo_Entry> memo;
std::unordered_map<std::uint64_t, std::size_t> memo_index;  // hash -> entry
std::uint64_t memo_clock = 0;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// A hash of the count and of the first, middle and last piece: contours
// that share these are told apart by the comparison.
std::uint64_t Hash_Pieces(const std::vector<Rs_Element>& pieces) {
  std::uint64_t h = pieces.size();
  if (pieces.empty()) return h;
  for (std::size_t k : {std::size_t{0}, pieces.size() / 2, pieces.size() - 1}) {
    const Rs_Element& e = pieces[k];
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.type)) << 32 |
                   static_cast<std::uint32_t>(e.flag));
    for (double v : {e.x1, e.y1, e.x2, e.y2, e.cx, e.cy, e.r})
      h = Mix(h, std::bit_cast<std::uint64_t>(v));
  }
  return h;
}

bool Same_Bits(const std::vector<Rs_Element>& a, const std::vector<Rs_Element>& b) {
  static_assert(sizeof(Rs_Element) == 2 * sizeof(int) + 7 * sizeof(double));  // no padding
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Rs_Element)) == 0);
}

Contour_Data& Data_Of(const Rs_Contour& c) {
  const std::uint64_t h = Hash_Pieces(c.elements);
  const auto found = memo_index.find(h);
  if (found != memo_index.end() && Same_Bits(memo[found->second].pieces, c.elements)) {
    Memo_Entry& entry = memo[found->second];
    entry.used = ++memo_clock;
    return entry.data;
  }
  std::size_t slot;
  if (found != memo_index.end()) {
    slot = found->second;  // same hash, other pieces: this one takes its place
  } else if (memo.size() < kMemoSize) {
    slot = memo.size();
    memo.emplace_back();
  } else {
    slot = static_cast<std::size_t>(
        std::min_element(memo.begin(), memo.end(),
                         [](const Memo_Entry& a, const Memo_Entry& b) { return a.used < b.used; }) -
        memo.begin());
    memo_index.erase(memo[slot].hash);
  }
  Memo_Entry& entry = memo[slot];
  entry.hash = h;
  entry.used = ++memo_clock;
  entry.pieces = c.elements;
  entry.data.has_moments = entry.data.has_polyline = false;
  memo_index[h] = slot;
  return entry.data;
}

const Line_Moments& Line_Moments_Of(const Rs_Contour& c) {
  Contour_Data& d = Data_Of(c);
  if (!d.has_moments) {
    d.moments = Calc_Line_Moments(c);
    d.has_moments = true;
  }
  return d.moments;
}

}  // namespace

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
  Contour_Data& d = Data_Of(*contour);
  if (!d.has_polyline) {
    Calc_Polyline(*contour, &d.x, &d.y);
    d.has_polyline = true;
  }
  *x = d.x;
  *y = d.y;
  return static_cast<int>(x->size());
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

// A drawing's plotted lines and its first filled polygon, read back from
// the records of its block, for tests of what a drawing shows.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/oli_reader.h"

// The plan's lines and its first filled polygon (cm on paper), read from
// its records: " 1 x1 y1 x2 y2" a line, " 38 2 ..." dashes on, " 38 0"
// off, " 4 n" the pen, " 18 n x y ..." a filled polygon.
struct Plot_Line {
  double x1, y1, x2, y2;
  bool dashed;
  int pen;
};
struct Plan_Plot {
  std::vector<Plot_Line> lines;
  std::vector<double> fill_x, fill_y;
};

inline Plan_Plot Read_Plan(const Oli_View_Block& b) {
  Plan_Plot p;
  bool dashed = false;
  int pen = 0;
  for (const std::string& l : b.lines) {
    const std::vector<double> v = Oli_View_Numbers(l);
    if (v.empty()) continue;
    if (v[0] == 38 && v.size() >= 2) dashed = v[1] != 0;
    if (v[0] == 4 && v.size() >= 2) pen = static_cast<int>(v[1]);
    if (v[0] == 1 && v.size() == 5) p.lines.push_back({v[1], v[2], v[3], v[4], dashed, pen});
    if (v[0] == 18 && p.fill_x.empty() && v.size() >= 2)
      for (std::size_t i = 2; i + 1 < v.size(); i += 2) {
        p.fill_x.push_back(v[i]);
        p.fill_y.push_back(v[i + 1]);
      }
  }
  return p;
}

// Whether the plot holds the line from a to b (either way), dashed or solid.
inline bool Has_Line(const Plan_Plot& p, double ax, double ay, double bx, double by, bool dashed) {
  const auto near = [](double u, double v) { return std::fabs(u - v) < 1e-4; };
  for (const Plot_Line& l : p.lines) {
    if (l.dashed != dashed) continue;
    if ((near(l.x1, ax) && near(l.y1, ay) && near(l.x2, bx) && near(l.y2, by)) ||
        (near(l.x1, bx) && near(l.y1, by) && near(l.x2, ax) && near(l.y2, ay)))
      return true;
  }
  return false;
}

// The area of the filled polygon (cm^2).
inline double Fill_Area(const Plan_Plot& p) {
  double area = 0.0;
  for (std::size_t i = 0, n = p.fill_x.size(); i < n; ++i)
    area += p.fill_x[i] * p.fill_y[(i + 1) % n] - p.fill_x[(i + 1) % n] * p.fill_y[i];
  return std::fabs(area) / 2.0;
}


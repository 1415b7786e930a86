// Drawings and plots of the fire design: the temperature field of a section
// in colour steps of 100 °C with outline, damaged zone, marks, dimensions,
// raster or zone boundaries, an isotherm label and the point M; the region
// model of a section with its point table; the x-y plots of a stress-strain
// law and of one row of the temperature grid.
//
// Limits of the drawings:
// - Cells of 1000 °C and more take the last colour entry, cells of -100 °C
//   or less the first.
// - A region model whose outline is neither an area nor a circle is not
//   drawn (its sizes would be undefined).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/math_constants.h"
#include "base/plot_colours.h"
#include "base/utl.h"
#include "material/ctools.h"
#include "oli/oli_format.h"
#include "oli/plot_block.h"
#include "oli/plot_dimensions.h"
#include "oli/plot_lines.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "verify/dru_brand.h"
#include "xsection/model.h"
#include "xsection/nodes.h"
#include "xsection/section_values.h"

// From entry to entry 28 moves from blue to red. Entry i serves mean cell temperatures from i *
// 100 °C up to the next hundred.
const int Drb_Temperature_Colours[10][3] = {
    {0, 0, 250},    {28, 0, 222},  {56, 0, 194},  {84, 0, 166},  {112, 0, 138},
    {140, 0, 110},  {168, 0, 82},  {196, 0, 54},  {224, 0, 26},  {252, 0, -2},
};

namespace {

// Read by Drb_Draw_Region_Model, both for the numbers in the drawing and for the table below it.
int show_point_table = 0;

// Region-model drawing extents (cm) and cell size.
double region_y_min, region_y_max, region_z_min, region_z_max, region_cell;

// Accepts -1 for a missing neighbour but does not test the upper end, so k must be below the node
// count. Nodes of state 0 are left out of the drawing.
inline bool In(const Heat_Node* nodes, int k) { return k >= 0 && nodes[k].state != 0; }

// Oliplot_Fill_Circle is given the diameter here, while the callers in this file think in radii.
void Fill_Circle_Radius(double x, double y, double r) { Oliplot_Fill_Circle(x, y, 2.0 * r); }

}  // namespace

void Drb_Init_Marks(int count, Drb_Point_Mark* marks) {
  if (!marks) return;
  for (int i = 0; i < count; ++i) marks[i] = Drb_Point_Mark{0, 0.0, 0.0, 0.0};
}

int Drb_Copy_Marks(Drb_Point_Mark* destination, const Drb_Point_Mark* source, int count) {
  if (!destination || !source || count == 0) return 0;
  for (int i = 0; i < count; ++i) destination[i] = source[i];
  return 1;
}

void Drb_Set_Show_Point_Table(int on) { show_point_table = on; }
int Drb_Get_Show_Point_Table() { return show_point_table; }

void Drb_Draw_Temperature_Field(FILE* stream, double W, double H, double m, int n,
                                const Heat_Node* nodes, double yM, double zM, int zone_count,
                                int zone_switch, double g, int mark_count,
                                const Drb_Point_Mark* marks, int angle, int mode,
                                int scale_number) {
  // Without nodes the loops below run zero times.
  if (!nodes) n = 0;
  // Whole degrees become radians with the sign reversed: angle 90 gives theta = -pi/2, so c = 0
  // and s = -1.
  const double theta = -angle * kPi / 180.0;
  const double c = std::cos(theta), s = std::sin(theta);
  Init_Plot_Colours();

  double y_min = 0, y_max = 0, z_min = 0, z_max = 0, e_y = 0, e_z = 0;
  // The extents are taken over the whole grid, including nodes of state 0.
  if (n >= 1) {
    y_min = y_max = nodes[0].x;
    z_min = z_max = nodes[0].z;
    for (int k = 1; k < n; ++k) {
      y_min = std::min(y_min, nodes[k].x);
      y_max = std::max(y_max, nodes[k].x);
      z_min = std::min(z_min, nodes[k].z);
      z_max = std::max(z_max, nodes[k].z);
    }
  }
  if (n >= 2) {
    // Half the extents, from cm to m: a width of 30 cm gives e_y = 0.15. From here on the drawing
    // is laid out in metres of the section.
    e_y = (y_max - y_min) * 0.005;
    e_z = (z_max - z_min) * 0.005;
  }

  double F, q, mp, gap, r;
  if (mode == 1) {
    if (scale_number >= 1) {
      // F is paper cm per metre of section: a scale of 1 : 20 gives F = 5. Its inverse q is then
      // 0.2 m of section per paper cm and converts paper sizes into drawing units.
      F = 100.0 / scale_number;
    } else {
      // Extents of the turned section in metres, taken between its turned minimum and maximum
      // corners, so that the scale suits the angle.
      const double ey = std::fabs((z_max * s + y_max * c) - (c * y_min + s * z_min)) * 0.01;
      const double ez = std::fabs((c * z_max - s * y_max) - (-s * y_min + c * z_min)) * 0.01;
      F = Ctools_Get_Scale_Step(ey, ez, W - 3 * m, H - 3 * m, 0);
    }
    // A scale smaller than 1 : 100 is not drawn; nothing has been written to the stream by this
    // point.
    if (F < 1.0) return;
    q = 1.0 / F;
    mp = m * q;
    // Room for a dimension line: 0.8 of the margin, but no less than 0.315 cm on paper.
    gap = std::max(0.315 * q, 0.8 * mp);
    Oli_Put_Text_Block_Head(stream, Oli_Lead::kNone);
    Utl_Fprintf(stream, "  ╬HMaßstab 1 : %.0f\n"_cp, 100.0 * q + 0.1);
    Oli_Put_End_Of_Text(stream);
    OLI_setYPositionCM(stream, 1, -0.5f);
    r = 0.05 * q;
  } else {
    // The direction that needs more metres per paper cm decides, so both fit. A section of 0.3 by
    // 0.5 m with 7 cm free each way takes q = 0.5 / 7 = 0.071, hence F = 14.
    q = std::max(2 * e_y / (W - 3 * m), 2 * e_z / (H - 3 * m));
    // Written as a negation so that NaN from an empty room is caught as well. A section without
    // extent gets fixed sizes instead of a division by zero.
    if (!(q > 0.0)) {
      gap = std::max(0.8 * m, 0.315);
      r = 0.05;
      F = 1.0;
      mp = m;
    } else {
      F = 1.0 / q;
      if (F < 1.0) return;
      mp = m * q;
      gap = std::max(0.315 * q, 0.8 * mp);
      r = 0.05 * q;
    }
  }
  // The section starts below the upper dimension line, hence the extra gap in z but not in y.
  const double y0 = mp, z0 = mp + gap;
  // Maps grid coordinates in cm to drawing coordinates in metres. The minimum corner lands on (y0,
  // z0).
  auto P = [&](double x, double z, double* py, double* pz) {
    *py = y0 + (x - y_min) * 0.01;
    *pz = z0 + (z - z_min) * 0.01;
  };
  const double x_r = 2 * e_y + mp, x_d = x_r + gap;
  // The drawing is at least 5 cm wide on paper, even for a narrow section.
  const double w = std::max(x_d + mp, 5.0 / F);
  const double h = 2 * mp + 2 * e_z + gap;
  const double top = z0 + 2 * e_z;

  Oliplot_Open_Drawing(stream, 0.0, 0.0, w, h, F, theta, nullptr);
  Oliplot_Set_Extended_Records(1);
  Oliplot_Set_Dimension_Style(8);
  // Paired with Oliplot_Restore_State at the end; the early returns above come before this call.
  Oliplot_Save_State();
  Oliplot_Set_Rotation(theta);
  if (mode == 1) Oliplot_Rectangle(0.0, 0.0, w, h);
  // Kept for the records written after the state has been restored.
  FILE* out = Oliplot_State().stream;

  // 1. Section area.
  Oliplot_Put_Code_61();
  Set_Plot_Colour(23);
  Oliplot_Set_Fill(34);
  Oliplot_Put_Code_59();
  Oliplot_Set_Fill(59);
  Oliplot_Put_Code_60();
  Oliplot_Put_Pen(2);
  Oliplot_Set_Text_Size(0.2);
  Oliplot_Set_Dash(0);
  for (int k = 0; k < n; ++k) {
    const Heat_Node& p = nodes[k];
    if (!p.state || !In(nodes, p.right) || !In(nodes, p.upper)) continue;
    // The corner opposite p is reached through the right neighbour. The cell is then one rectangle
    // between p and that corner.
    const int d = nodes[p.right].upper;
    if (d < 0) continue;
    double ax, az, bx, bz;
    P(p.x, p.z, &ax, &az);
    P(nodes[d].x, nodes[d].z, &bx, &bz);
    Oliplot_Fill_Rectangle(ax, az, bx, bz);
  }
  Set_Plot_Colour(0);
  Oliplot_Put_Code_61();
  Oliplot_Set_Fill(64);
  Oliplot_Put_Code_60();

  // 2. Outline.
  for (int k = 0; k < n; ++k) {
    const Heat_Node& p = nodes[k];
    if (!p.state) continue;
    double ax, az, bx, bz;
    P(p.x, p.z, &ax, &az);
    // A node without a left neighbour stands in for it itself, which gives at most a line of zero
    // length. The same is done for the lower neighbour.
    const int l = p.left >= 0 ? p.left : k;
    if (In(nodes, l)) {
      P(nodes[l].x, nodes[l].z, &bx, &bz);
      // An outline piece is drawn where two neighbours carry the same edge flag: 4 or 8 along the
      // row, 2 or 1 along the column. Looking only left and down visits a pair of neighbours once.
      if ((p.boundary_flags & 4) && (nodes[l].boundary_flags & 4)) Oliplot_Line(ax, az, bx, bz);
      if ((p.boundary_flags & 8) && (nodes[l].boundary_flags & 8)) Oliplot_Line(ax, az, bx, bz);
    }
    const int d = p.lower >= 0 ? p.lower : k;
    if (In(nodes, d)) {
      P(nodes[d].x, nodes[d].z, &bx, &bz);
      if ((p.boundary_flags & 2) && (nodes[d].boundary_flags & 2)) Oliplot_Line(ax, az, bx, bz);
      if ((p.boundary_flags & 1) && (nodes[d].boundary_flags & 1)) Oliplot_Line(ax, az, bx, bz);
    }
  }

  // 3. Damaged zone.
  if (mode != 2) {
    Oliplot_Put_Code_61();
    Oliplot_Set_Fill(64);
    Set_Plot_Colour(18);
    Oliplot_Put_Code_59();
    Oliplot_Set_Fill(19);
    Oliplot_Put_Code_60();
    for (int k = 0; k < n; ++k) {
      // Only inner nodes of state 2 get a dot; nodes with an edge flag are left to the outline.
      if (nodes[k].state != 2 || nodes[k].boundary_flags) continue;
      double ax, az;
      P(nodes[k].x, nodes[k].z, &ax, &az);
      // The radius is in metres of the section, so the dots scale with the drawing, unlike the
      // marks, whose radius r is fixed on paper.
      Fill_Circle_Radius(ax, az, 0.002);
    }
    Set_Plot_Colour(0);
  }

  // 4. Marks.
  Oliplot_Set_Fill(64);
  Oliplot_Put_Code_61();
  Set_Plot_Colour(27);
  Oliplot_Put_Code_60();
  // A missing array is the same as no marks, which Drb_Draw_Temperature_Field_Plain relies on.
  for (int i = 0; marks && i < mark_count; ++i) {
    if (marks[i].number < 1) continue;
    double ax, az;
    P(marks[i].y, marks[i].z, &ax, &az);
    Fill_Circle_Radius(ax, az, r);
    // Numbers above 99 keep their circle but get no text.
    if (marks[i].number <= 99) Oliplot_Text_Aligned(ax - r, az - r, 0, 1, "%d", marks[i].number);
  }
  Set_Plot_Colour(0);

  // 5. Dimension lines.
  Oliplot_Put_Pen(1);
  // Turned by these angles, both dimension lines get their end points in reverse order. Their
  // places stay the same: above the section and to its right.
  if (std::abs(angle) == 90 || std::abs(angle) == 180) {
    Oliplot_Dimension(x_r, mp, mp, mp, 0.1);
    Oliplot_Dimension(x_d, top, x_d, z0, 0.1);
  } else {
    Oliplot_Dimension(mp, mp, x_r, mp, 0.1);
    Oliplot_Dimension(x_d, z0, x_d, top, 0.1);
  }

  // 6. Raster or zone boundaries.
  Oliplot_Put_Pen(1);
  Oliplot_Set_Dash(1);
  if (mode == 1) {
    if (e_y > 0.0 && e_z > 0.0) {
      auto raster = [](double half, double* label) {
        if (half <= 0.05) {
          *label = 1.0;
          return 0.01;
        }
        // The spacing doubles for each further 20 cm of extent. For a width of 60 cm half is 0.3,
        // v runs 0.05, 0.15, 0.25, 0.35, and k ends at 8, so lines stand 8 cm apart.
        double k = 1.0, v = 0.05;
        while (v < half) {
          k *= 2.0;
          v += 0.1;
        }
        *label = k;
        // The label is in cm, the returned spacing in metres.
        return k * 0.01;
      };
      double ly, lz;
      const double sy = raster(e_y, &ly), sz = raster(e_z, &lz);
      // The condition stops before the far edge, so no raster line falls on it.
      for (double prev = y0; prev < x_r - sy; prev += sy) Oliplot_Line(prev + sy, z0, prev + sy, top);
      for (double prev = z0; prev < top - sz; prev += sz) Oliplot_Line(y0, prev + sz, x_r, prev + sz);
      const bool turned = std::abs(angle) == 270 || std::abs(angle) == 180;
      Oliplot_Text_Aligned(gap / 2, top + mp - gap / 2, 4, turned ? 1 : 3, "%.0f cm / %.0f cm", ly, lz);
    }
  } else if (zone_count >= 1 && zone_switch != 1) {
    Oliplot_Set_Fill(64);
    // Zone width in cm. The boundaries run from yM back towards the left edge: yM = 15 with 5
    // zones and y_min = 0 gives 15, 12, 9, 6 and 3.
    const double t = yM / zone_count;
    for (int j = zone_count; j >= 1; --j) {
      const double yj = y0 + (yM - y_min - (zone_count - j) * t) * 0.01;
      // With a range g, only boundaries closer to yM than g / 2 are drawn, with 1 mm of tolerance;
      // g = 10 in the example leaves 15 and 12. A g below 0.01 draws them all.
      if (g < 0.01 || yj > y0 + ((yM - y_min) - g / 2) * 0.01 - 0.001) {
        Oliplot_Line(yj, z0, yj, top);
        // Half a zone width to the left, so the number stands in the middle of its zone.
        Oliplot_Text_Aligned(yj - 0.005 * t, top + 0.1 / F, 0, 4, "%d", j);
      }
    }
  }

  // 7. Gradient header.
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  Utl_Fprintf(stream, " 4 0\n 20 0\n 21 0\n 23 0 0\n 7 7\n");

  // 8. Colour triangles.
  auto vertex = [&](double y, double z, double temperature) {
    // These records are written directly and not through the Oliplot routines, so the rotation and
    // the scale are applied here by hand. The rotation must agree with theta set above.
    if (angle != 0) {
      const double ry = c * y + s * z, rz = -s * y + c * z;
      y = ry;
      z = rz;
    }
    Utl_Fprintf(stream, "%.2lf %.2lf %.0lf ", y * F, z * F, temperature);
  };
  // A cell is cut into four triangles that meet at its centre. The first pass starts from one
  // corner and draws the two triangles at its right and upper sides; the second starts from the
  // opposite corner and draws the other two.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < n; ++k) {
      const Heat_Node& p = nodes[k];
      if (!p.state) continue;
      const int ri = pass == 0 ? p.right : p.left;
      const int ui = pass == 0 ? p.upper : p.lower;
      if (!In(nodes, ri) || !In(nodes, ui)) continue;
      // The fourth corner is reached through the second neighbour; a cell with any corner missing
      // is skipped.
      const int qi = pass == 0 ? nodes[ui].right : nodes[ui].left;
      if (!In(nodes, qi)) continue;
      const Heat_Node &R = nodes[ri], &U = nodes[ui], &Q = nodes[qi];
      double py, pz, ry, rz, uy, uz;
      P(p.x, p.z, &py, &pz);
      P(R.x, R.z, &ry, &rz);
      P(U.x, U.z, &uy, &uz);
      // The centre follows from three corners because the cells are rectangles aligned with the
      // axes. It carries the mean temperature of the four corners.
      const double cy = (py + ry) / 2, cz = (pz + uz) / 2;
      const double tc = (p.temperature + R.temperature + U.temperature + Q.temperature) / 4;
      // A mean of 437 °C gives 4.37 and so entry 4; 1040 °C would give 10 and is held at 9.
      const int index = std::clamp(static_cast<int>(0.01 * static_cast<int>(tc)), 0, 9);
      const int* rgb = Drb_Temperature_Colours[index];
      Oliplot_Set_Color_RGB(rgb[0], rgb[1], rgb[2]);
      Utl_Fprintf(stream, " 45 ");
      vertex(py, pz, p.temperature);
      vertex(ry, rz, R.temperature);
      vertex(cy, cz, tc);
      Utl_Fprintf(stream, "%.0lf\n", 100.0);
      Utl_Fprintf(stream, " 45 ");
      vertex(py, pz, p.temperature);
      vertex(cy, cz, tc);
      vertex(uy, uz, U.temperature);
      Utl_Fprintf(stream, "%.0lf\n", 100.0);
    }
  }

  // 9. Isotherm label.
  Set_Plot_Colour(0);
  // Searches the lowest full hundred that is not below the coldest node of state 1: a coldest node
  // of 120 °C gives 200, one of exactly 100 °C gives 100. Without such nodes the level stays
  // negative and no label is drawn.
  double level = -1.0;
  for (double L = 100.0; L < 10000.0 && level < 0.0; L += 100.0)
    for (int k = 0; k < n; ++k)
      if (nodes[k].state == 1 && nodes[k].temperature < L + 0.001) {
        level = L;
        break;
      }
  if (level > 0.0) {
    const double tol = 0.001;
    // Looks for a node at or above the level on the grid lines through the reference point. First
    // comes the column, towards larger z and then smaller z, next the row in the same manner; a
    // later search runs only if the earlier ones found nothing.
    int found = -1;
    for (int k = 0; k < n && found < 0; ++k)
      if (nodes[k].state == 1 && nodes[k].temperature >= level && std::fabs(nodes[k].x - yM) < tol && nodes[k].z > zM) found = k;
    // Runs backwards through the array, as does the last search, so the hit is the one with the
    // highest index.
    for (int k = n - 1; k >= 0 && found < 0; --k)
      if (nodes[k].state == 1 && nodes[k].temperature >= level && std::fabs(nodes[k].x - yM) < tol && nodes[k].z < zM) found = k;
    for (int k = 0; k < n && found < 0; ++k)
      if (nodes[k].state == 1 && nodes[k].temperature >= level && std::fabs(nodes[k].z - zM) < tol && nodes[k].x > yM) found = k;
    for (int k = n - 1; k >= 0 && found < 0; --k)
      if (nodes[k].state == 1 && nodes[k].temperature >= level && std::fabs(nodes[k].z - zM) < tol && nodes[k].x < yM) found = k;
    if (found >= 0) {
      double ax, az;
      P(nodes[found].x, nodes[found].z, &ax, &az);
      Oliplot_Text_Aligned(ax, az, 4, 4, "%.0f°"_cp, level);
    }
  }

  // 10. Reference point M.
  Oliplot_Put_Pen(1);
  Oliplot_Set_Fill(64);
  double my, mz;
  P(yM, zM, &my, &mz);
  Fill_Circle_Radius(my, mz, r);
  Oliplot_Text_Aligned(my - 0.001, mz + 0.003, 2, 4, "M");

  // 11. End.
  Oliplot_Restore_State();
  // Goes to the stream remembered at the start, after the state of the plot routines was restored.
  Utl_Fprintf(out, " -1\n");
}

void Drb_Draw_Temperature_Field_Marked(FILE* stream, double W, double H, double m, int n,
                                       const Heat_Node* nodes, double yM, double zM, int zone_count,
                                       int zone_switch, double zone_range, int mark_count,
                                       const Drb_Point_Mark* marks) {
  // Fixed angle 0 and mode 0: fitted to the room, with the damaged-zone dots and without the
  // raster.
  Drb_Draw_Temperature_Field(stream, W, H, m, n, nodes, yM, zM, zone_count, zone_switch, zone_range,
                             mark_count, marks, 0, 0, 0);
}

void Drb_Draw_Temperature_Field_Plain(FILE* stream, double W, double H, double m, int n,
                                      const Heat_Node* nodes, double yM, double zM, int zone_count,
                                      int zone_switch, double zone_range) {
  // As the marked drawing, but with a null mark array and a count of 0.
  Drb_Draw_Temperature_Field(stream, W, H, m, n, nodes, yM, zM, zone_count, zone_switch, zone_range,
                             0, nullptr, 0, 0, 0);
}

// ---- Region-model drawing ----

namespace {

// A point of the model in drawing cm.
struct Pt {
  double x, y;
};

struct Region {
  FILE* f;
  // Drawing position of the model's origin, in cm.
  double Y, Z;
  // Both axes are mirrored, and m become cm: with Y = 85 a node at y = 0.10 m lands at 75.
  Pt At(const Xmq_Node* n) const { return {Y - 100.0 * n->y, Z - 100.0 * n->z}; }
};

const double kPhi = 2.0 * kPi / 32.0;
// A regular 32-gon with corner radius R has the area 16 * R² * sin(kPhi). Setting this equal to pi
// * r² gives R = r * sqrt(kPhi / sin(kPhi)), about 1.0032 * r.
const double kEqualArea = std::sqrt(kPhi / std::sin(kPhi));

// The points of an outline or opening in drawing order: the start nodes of
// the area's edges, or the 32-gon of equal area of a circle (turning the
// other way for a hole).
std::vector<Pt> Outline_Points(const Region& r, const Xmq_Group* g) {
  std::vector<Pt> out;
  if (g->kind == Xmq_Group_Area) {
    // Start nodes alone are enough for a closed contour, where the end of an edge is the start of
    // the next.
    for (int i = 0, m = Xmq_Get_Flaechenkantenanzahl(g); i < m; ++i)
      out.push_back(r.At(Xmq_Get_Flaechenkante(g, i)->start));
  } else if (g->kind == Xmq_Group_Circle && g->centre) {
    const double R = 100.0 * g->radius * kEqualArea;
    // The radius of a hole is negative, so R changes sign together with the direction of turning.
    const double turn = R < 0.0 ? -kPhi : kPhi;
    const Pt c = r.At(g->centre);
    for (int i = 0; i < 32; ++i) out.push_back({c.x - R * std::cos(i * turn), c.y - R * std::sin(i * turn)});
  }
  return out;
}

// Record 18 of an outline or opening.
void Write_Outline(const Region& r, const Xmq_Group* g) {
  const std::vector<Pt> points = Outline_Points(r, g);
  // A circle without a centre has no points and writes no record at all.
  if (g->kind == Xmq_Group_Area) Utl_Fprintf(r.f, " 18 %d\n", static_cast<int>(points.size()));
  else if (!points.empty()) Utl_Fprintf(r.f, " 18 %d", 32);
  for (const Pt& p : points) Utl_Fprintf(r.f, " %.1f %.1f\n", p.x, p.y);
}

void Grow(double* lo, double* hi, double v, bool* any) {
  // The first value sets both limits. Starting from 0 instead would stretch the extents to the
  // origin for a section that lies away from it.
  if (!*any) {
    *lo = *hi = v;
    *any = true;
  } else {
    *lo = std::min(*lo, v);
    *hi = std::max(*hi, v);
  }
}

}  // namespace

void Drb_Draw_Region_Model(FILE* stream, const Xmq_Model* model, int n_o, int n_b, int n_l,
                           int point_openings, const char* title) {
  if (!stream || !model) return;
  const Xmq_Group* outline = Xmq_Get_Gruppe(model, 0);
  if (!outline || (outline->kind != Xmq_Group_Area && outline->kind != Xmq_Group_Circle)) return;
  Oli_Put_Text_Block_Head(stream, Oli_Lead::kNone);
  Utl_Fprintf(stream, " %s\n", title ? title : "");
  Oli_Put_End_Of_Text(stream);
  OLI_setYPositionCM(stream, 1, -0.8f);

  // Extents (m).
  double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
  bool any_y = false, any_z = false;
  if (outline->kind == Xmq_Group_Area) {
    for (int i = 0, n = Xmq_Get_Flaechenkantenanzahl(outline); i < n; ++i) {
      const Xmq_Node* p = Xmq_Get_Flaechenkante(outline, i)->start;
      Grow(&y0, &y1, p->y, &any_y);
      Grow(&z0, &z1, p->z, &any_z);
    }
  } else if (outline->centre) {
    // Uses the radius of the 32-gon, not of the circle, so that the corners drawn later stay
    // inside the extents.
    const double R = std::fabs(outline->radius) * kEqualArea;
    Grow(&y0, &y1, outline->centre->y - R, &any_y);
    Grow(&y0, &y1, outline->centre->y + R, &any_y);
    Grow(&z0, &z1, outline->centre->z - R, &any_z);
    Grow(&z0, &z1, outline->centre->z + R, &any_z);
  }
  const int groups = Xmq_Get_Gruppenanzahl(model);
  // A group number beyond the model gives null, and the loops below treat that as an empty group.
  auto group = [&](int i) { return i < groups ? Xmq_Get_Gruppe(model, i) : nullptr; };
  // Groups are found by position alone: with n_o = 2, n_b = 3 and n_l = 1 the openings are 1 and
  // 2, the bars 3 to 5, the line group 6 and the point openings 7. The counts must therefore fit
  // the model.
  const int bars_first = 1 + n_o, lines_first = bars_first + n_b, openings_group = lines_first + n_l;
  // Bars and lines can widen the extents beyond the outline; openings of either kind are not
  // measured.
  for (int i = bars_first; i < lines_first; ++i) {
    const Xmq_Group* g = group(i);
    for (int j = 0, n = g ? Xmq_Get_Punktanzahl(g) : 0; j < n; ++j) {
      const Xmq_Node* p = Xmq_Entry_Node(Xmq_Get_Punkt(g, j));
      Grow(&y0, &y1, p->y, &any_y);
      Grow(&z0, &z1, p->z, &any_z);
    }
  }
  for (int i = lines_first; i < openings_group; ++i) {
    const Xmq_Group* g = group(i);
    const int n = g ? Xmq_Get_Linienanzahl(g) : 0;
    for (int j = 0; j < n; ++j) {
      const Xmq_Edge* e = Xmq_Entry_Edge(Xmq_Get_Linie(g, j));
      Grow(&y0, &y1, e->start->y, &any_y);
      Grow(&z0, &z1, e->start->z, &any_z);
      // A line group is taken as a chain: the starts of its edges, plus the end of the last one.
      // The table rows below count on the same.
      if (j == n - 1) {
        Grow(&y0, &y1, e->end->y, &any_y);
        Grow(&z0, &z1, e->end->z, &any_z);
      }
    }
  }
  region_y_min = y0 * 100;
  region_y_max = y1 * 100;
  region_z_min = z0 * 100;
  region_z_max = z1 * 100;
  // A sixteenth of the width or a fifth of the height, whichever is larger: 80 by 50 cm gives
  // max(5, 10) = 10 cm.
  double cell = std::max((region_y_max - region_y_min) * 0.0625, (region_z_max - region_z_min) * 0.2);
  // Extents of zero would divide by zero below.
  if (!(cell > 0.0)) cell = 1.0;
  region_cell = cell;
  // One cell more than the section needs, which leaves a margin of half a cell on each side.
  const double ny = (region_y_max - region_y_min) / cell + 1, nz = (region_z_max - region_z_min) / cell + 1;
  const int size = static_cast<int>(ny * nz * 1743.7534875069746);
  // The largest y lands half a cell from the left: with y_max = 80 and a cell of 10, Y is 85 and
  // that node is drawn at 5.
  const Region r{stream, region_y_max + cell / 2, region_z_max + cell / 2};

  Oli_Put_Untitled_Grafic_Head(stream);
  Utl_Fprintf(stream, " %d\n %.1f %.1f %.1f %.1f\n", size, 0.0, ny * cell, 0.0, nz * cell);
  Utl_Fprintf(stream, " 6 0.02\n 20 20\n 21 1\n");
  Write_Outline(r, outline);
  if (n_o) {
    Utl_Fprintf(stream, " 6 0.03\n 20 0\n 21 1\n");
    for (int i = 1; i <= n_o; ++i)
      if (const Xmq_Group* g = group(i)) Write_Outline(r, g);
  }
  // Null when the switch is off or the group is missing; the table rows below test it again.
  const Xmq_Group* openings = point_openings ? group(openings_group) : nullptr;
  if (openings) {
    Utl_Fprintf(stream, " 4 1\n 20 0\n");
    for (int j = 0, n = Xmq_Get_Punktanzahl(openings); j < n; ++j) {
      const Pt p = r.At(Xmq_Entry_Node(Xmq_Get_Punkt(openings, j)));
      Utl_Fprintf(stream, " 24 %.1f %.1f %.1f %.1f»\n"_cp, p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    }
  }
  for (int i = bars_first; i < lines_first; ++i) {
    const Xmq_Group* g = group(i);
    for (int j = 0, n = g ? Xmq_Get_Punktanzahl(g) : 0; j < n; ++j) {
      const Pt p = r.At(Xmq_Entry_Node(Xmq_Get_Punkt(g, j)));
      Utl_Fprintf(stream, " 19 %.1f %.1f %.1f %.1f %.1f\n", p.x - 0.3, p.y, p.x + 0.3, p.y, 0.3);
      Utl_Fprintf(stream, " 19 %.1f %.1f %.1f %.1f %.1f\n", p.x - 0.3, p.y, p.x + 0.3, p.y, -0.3);
    }
  }
  if (n_l) {
    Utl_Fprintf(stream, " 6 0.05\n20 0\n 21 1\n");
    for (int i = lines_first; i < openings_group; ++i) {
      const Xmq_Group* g = group(i);
      for (int j = 0, n = g ? Xmq_Get_Linienanzahl(g) : 0; j < n; ++j) {
        const Xmq_Edge* e = Xmq_Entry_Edge(Xmq_Get_Linie(g, j));
        const Pt a = r.At(e->start), b = r.At(e->end);
        Utl_Fprintf(stream, " 1 %.1f %.1f %.1f %.1f\n", a.x, a.y, b.x, b.y);
      }
    }
  }

  // Numbers and the rows of the point table, in one order.
  struct Row {
    int number;
    Pt at;     // drawing cm
    double y, z;  // model cm
    char kind;    // 'B', 'A', 'P', 'E', 'L'
    int ref;      // opening letter index, group number
    double area;  // point openings, cm²
  };
  std::vector<Row> rows;
  // Rows are collected in the order outline, openings, point openings, bars, lines. The drawing
  // and the table both run through this list, so a number means the same point in both.
  if (show_point_table) {
    // Reverses Region::At, so that corners of a circle's polygon, which are no nodes of the model,
    // get coordinates too.
    auto model_of = [&](Pt p) { return Pt{r.Y - p.x, r.Z - p.y}; };  // model cm
    int number = 0;
    for (const Pt& p : Outline_Points(r, outline)) {
      const Pt m = model_of(p);
      rows.push_back({++number, p, m.x, m.y, 'B', 0, 0.0});
    }
    for (int i = 1; i <= n_o; ++i) {
      const Xmq_Group* g = group(i);
      if (!g) continue;
      for (const Pt& p : Outline_Points(r, g)) {
        const Pt m = model_of(p);
        rows.push_back({++number, p, m.x, m.y, 'A', i - 1, 0.0});
      }
    }
    for (int j = 0, n = openings ? Xmq_Get_Punktanzahl(openings) : 0; j < n; ++j) {
      const Xmq_Group_Entry* e = Xmq_Get_Punkt(openings, j);
      const Xmq_Node* p = Xmq_Entry_Node(e);
      // The entry's value is negative and in m²: -0.0005 is shown as 5.0 cm².
      rows.push_back({++number, r.At(p), p->y * 100, p->z * 100, 'P', 0, e->value * -10000.0});
    }
    for (int i = bars_first; i < lines_first; ++i) {
      const Xmq_Group* g = group(i);
      for (int j = 0, n = g ? Xmq_Get_Punktanzahl(g) : 0; j < n; ++j) {
        const Xmq_Node* p = Xmq_Entry_Node(Xmq_Get_Punkt(g, j));
        // Bar groups are numbered from 1 in the table, whatever their position in the model.
        rows.push_back({++number, r.At(p), p->y * 100, p->z * 100, 'E', i - bars_first + 1, 0.0});
      }
    }
    for (int i = lines_first; i < openings_group; ++i) {
      const Xmq_Group* g = group(i);
      const int n = g ? Xmq_Get_Linienanzahl(g) : 0;
      for (int j = 0; j < n; ++j) {
        const Xmq_Edge* e = Xmq_Entry_Edge(Xmq_Get_Linie(g, j));
        // Line groups continue the numbering of the bar groups: after 3 bar groups the first line
        // group is 4.
        rows.push_back({++number, r.At(e->start), e->start->y * 100, e->start->z * 100, 'L', n_b + i - lines_first + 1, 0.0});
        if (j == n - 1)
          rows.push_back({++number, r.At(e->end), e->end->y * 100, e->end->z * 100, 'L', n_b + i - lines_first + 1, 0.0});
      }
    }
    Utl_Fprintf(stream, " 7 2\n4 1\n20 0\n21 1\n23 1 20\n");
    char previous = 'B';
    for (const Row& row : rows) {
      const bool outline_kind = row.kind == 'B' || row.kind == 'A';
      const bool reinforcement = row.kind == 'E' || row.kind == 'L';
      // The record is written when the list passes to point openings or to reinforcement. Passing
      // from bars to lines writes none, as both count as reinforcement.
      if ((row.kind == 'P' && previous != 'P') ||
          (reinforcement && previous != 'E' && previous != 'L'))
        Utl_Fprintf(stream, " 4 2\n");
      previous = row.kind;
      Utl_Fprintf(stream, " 9 %.1f %.1f %.1f %.1f %d «%d»\n"_cp, row.at.x, row.at.y, row.at.x, row.at.y,
                  outline_kind ? 210 : 65746, row.number);
    }
  }
  // Ends the drawing; the records after it belong to the table.
  Utl_Fprintf(stream, "-1\n");

  if (!show_point_table) return;
  OLI_setMarginsCM(stream, 0, 0.4f, 0.4f);
  OLI_reserveSpaceCM(stream, 2.5f);
  Oli_Put_Text_Block_Head(stream, Oli_Lead::kNone);
  Utl_Fprintf(stream, " ╬HPunktkoordinaten und Gruppenzuordnung╬r\n"_cp);
  Oli_Put_End_Of_Text(stream);
  OLI_setYPositionCM(stream, 1, -0.5f);
  OLI_setMarginsCM(stream, 0, 0.7f, 0.7f);
  // The table layout stays in force for what follows on the stream, so flags and layout are set
  // back to text at the end.
  OLI_setFlags(stream, OLI_FLAGS_TABLE);
  OLI_setLayout(stream, OLI_LAYOUT_TABLE);
  Oli_Put_Table_Head(stream, 0, 0, 0, Oli_Lead::kNone);
  Oli_Put_Column_Line(stream, 1, 1, 2, Oli_Lead::kNone);
  Utl_Fprintf(stream, "3.5 24.5\n");
  Utl_Fprintf(stream, " Pkt     y      z   A╬\\p╬r/Nr\n"_cp);
  Utl_Fprintf(stream, "        cm     cm   cm╬/2╬r/-\n"_cp);
  bool first_bar = true, first_line = true;
  for (const Row& row : rows) {
    switch (row.kind) {
      case 'B':
        Utl_Fprintf(stream, " %3d %6.1f %6.1f   ---- B\n", row.number, row.y, row.z);
        break;
      case 'A':
        // Letters repeat after z: the 27th opening is again a.
        Utl_Fprintf(stream, " %3d %6.1f %6.1f   ---- A╬\\%c╬r\n"_cp, row.number, row.y, row.z, 'a' + row.ref % 26);
        break;
      case 'P':
        Utl_Fprintf(stream, " %3d %6.1f %6.1f %5.1f  P\n", row.number, row.y, row.z, row.area);
        break;
      case 'E':
        // The first bar row carries an extra control prefix in front of the same columns.
        Utl_Fprintf(stream, first_bar ? " ╬{╬L}%3d %6.1f %6.1f %4d   E\n"_cp : " %3d %6.1f %6.1f %4d   E\n",
                    row.number, row.y, row.z, row.ref);
        first_bar = false;
        break;
      default:
        // Lines get that prefix only when the model is drawn without bar groups.
        Utl_Fprintf(stream, first_line && n_b == 0 ? " ╬{╬L}%3d %6.1f %6.1f %4d   L\n"_cp : " %3d %6.1f %6.1f %4d   L\n",
                    row.number, row.y, row.z, row.ref);
        first_line = false;
        break;
    }
  }
  Oli_Put_End_Of_Text(stream);
  OLI_setYPositionCM(stream, 1, -0.5f);
  Oli_Put_Text_Block_Head(stream, Oli_Lead::kNone);
  Utl_Fprintf(stream,
              " A╬\\p╬r: Querschnittsfläche einer punktförmigen Aussparung,  Nr: Nummer der zugehörigen Bewehrungsgruppe (Betonstahl)\n"_cp);
  Utl_Fprintf(stream,
              " B: ╬HB╬retonquerschnitt,  A╬\\c╬r: ╬HA╬russparung c,  P: ╬Hp╬runktförmige Aussparung,  E: ╬HE╬rinzelbewehrung,  L: ╬Hl╬rinienverteilte Bewehrung\n"_cp);
  Oli_Put_End_Of_Text(stream);
  OLI_setFlags(stream, OLI_FLAGS_TEXT);
  OLI_setLayout(stream, OLI_LAYOUT_TEXT);
  OLI_setMarginsCM(stream, 0, 0.4f, 0.4f);
}

// ---- Plots ----

void Drb_Plot_Stress_Strain(FILE* stream, double W, double H, double, const Xmq_Stress_Strain_Law* law,
                            const char* name, double eps_from, double eps_to) {
  if (!stream || !law) return;
  const double eps_v = law->params.epsV, eps_u = law->params.epsu;
  // The plotted strain is counted from epsV, while the law is evaluated at epsV + eps. Shifting
  // the limits keeps the total strain within plus or minus |epsu|: epsV = 5 and epsu = 25 give lo
  // = -30 and hi = 20.
  const double lo = std::max(eps_from, -(eps_v + std::fabs(eps_u)));
  const double hi = std::min(eps_to, std::fabs(eps_u) - eps_v);
  // A hundredth of the range, held between 0.001 and 0.5: a range of 20 gives 0.2.
  const double step = std::clamp((hi - lo) * 0.01, 0.001, 0.5);
  auto sigma = [&](double eps) {
    double s = 0.0;
    Xmq_Calc_Spannung(law, eps_v + eps, &s);
    return s;
  };
  // The negation catches NaN as well as an empty or reversed range. A plot with its texts but
  // without curve pieces is written then.
  if (!(eps_from < eps_to)) {
    Oli_Put_XY_Plot_Head(stream, 0, 1, 0);
    Utl_Fprintf(stream, " Spannungsdehnungslinie %s\n", name ? name : "");
    Utl_Fprintf(stream, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, W, H, -1, eps_from, eps_to);
    Utl_Fprintf(stream, "%d %d\n", 64, 1);
    Utl_Fprintf(stream, "0 2 2\n σ in MN/m╬/2╬r\n ε in ‰\n min σ = %.1lf\n max σ = %.1lf\n"_oli, 0.0, 0.0);
    Utl_Fprintf(stream, "%d %d %lf %lf\n", 61, 1, 0.0, 0.0);
    Utl_Fprintf(stream, "0 0 0\n0\n");
    return;
  }
  std::vector<double> eps;
  // Start strains of the pieces; the last piece may reach past eps_to by part of a step.
  for (double e = eps_from; e < eps_to; e += step) eps.push_back(e);
  // The head announces n pieces, so the strain lines and the stress lines below must both run over
  // the same list.
  const int n = static_cast<int>(eps.size());
  double s_min = 0.0, s_max = 0.0;
  bool first = true;
  for (double e : eps) {
    for (double x : {e, e + step}) {
      // Strains outside the limits take no part in the printed minimum and maximum. If none lies
      // inside, both stay 0.
      if (x < lo || x > hi) continue;
      const double v = sigma(x);
      if (first) s_min = s_max = v, first = false;
      s_min = std::min(s_min, v);
      s_max = std::max(s_max, v);
    }
  }
  // Brings the stress to MN/m². Beyond the limits by more than one step the curve is drawn at 0.
  auto shown = [&](double x) { return x < lo - step || x > hi + step ? 0.0 : sigma(x) * 0.001; };
  Oli_Put_XY_Plot_Head(stream, 0, 1, 0);
  Utl_Fprintf(stream, " Spannungsdehnungslinie %s\n", name ? name : "");
  Utl_Fprintf(stream, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, W, H, n, eps_from, eps_to);
  for (double e : eps) Utl_Fprintf(stream, "-1 %lf -1 %lf\n", e, e + step);
  Utl_Fprintf(stream, "%d %d\n", 64, 1);
  Utl_Fprintf(stream, "0 2 2\n σ in MN/m╬/2╬r\n ε in ‰\n min σ = %.1lf\n max σ = %.1lf\n"_oli, s_min * 0.001,
              s_max * 0.001);
  Utl_Fprintf(stream, "%d %d %lf %lf\n", 61, 1, s_min * 0.001, s_max * 0.001);
  Utl_Fprintf(stream, "0 0 0\n0\n");
  for (double e : eps) Utl_Fprintf(stream, "%lf %lf\n", shown(e), shown(e + step));
}

void Drb_Plot_Temperature_Row(FILE* stream, double W, double, double, int n, const Heat_Node* nodes,
                              double z_row) {
  if (!stream || !nodes || n < 1) return;
  // The span covers the whole grid, not just the chosen row.
  double x0 = nodes[0].x, x1 = nodes[0].x;
  for (int k = 1; k < n; ++k) {
    x0 = std::min(x0, nodes[k].x);
    x1 = std::max(x1, nodes[k].x);
  }
  const double span = n > 1 ? x1 - x0 : 0.0;
  int count = 0, f = -1;
  double t_min = 2000.0, t_max = -2000.0;
  for (int k = 0; k < n; ++k) {
    if (std::fabs(nodes[k].z - z_row) >= 0.001) continue;
    // The first hit and the count describe the row, so its nodes must stand one after another in
    // the array.
    if (f < 0) f = k;
    ++count;
    t_min = std::min(t_min, nodes[k].temperature);
    t_max = std::max(t_max, nodes[k].temperature);
  }
  if (count == 0) return;
  // With f = 10 and 5 nodes, last is 14 and the loops write the 4 pieces 10-11 to 13-14, the count
  // - 1 announced in the head.
  const int last = std::min(f + count - 1, n - 1);  // the run of the array from f
  Oli_Put_XY_Plot_Head(stream, 0, 0, 0);
  Utl_Fprintf(stream, "0 %.2f %.2f 0\n%d 0 %lf\n", 2.5, W, count - 1, span);
  for (int k = f; k < last; ++k) Utl_Fprintf(stream, "-1 %lf -1 %lf\n", nodes[k].x, nodes[k + 1].x);
  Utl_Fprintf(stream, "%d %d\n", 64, 1);
  Utl_Fprintf(stream, "0 1 1\n ╬HTemperatur\n in °C\n"_cp);
  Utl_Fprintf(stream, "%d %d %lf %lf\n", 58, 2, t_min, t_max);
  Utl_Fprintf(stream, "0 0 2\n Max: %.2f°C\n Min: %.2f°C\n0\n"_cp, t_max, t_min);
  // A single node makes no piece, so neither temperatures nor the zero base line are written.
  if (count >= 2) {
    // Temperatures at both ends of a piece, in the same order as the x pairs above.
    for (int k = f; k < last; ++k) Utl_Fprintf(stream, "%lf %lf\n", nodes[k].temperature, nodes[k + 1].temperature);
    Utl_Fprintf(stream, "0 0 0\n0\n");
    for (int k = f; k < last; ++k) Utl_Fprintf(stream, "%lf %lf\n", 0.0, 0.0);
  } else {
    Utl_Fprintf(stream, "0 0 0\n0\n");
  }
}

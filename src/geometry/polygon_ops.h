// Operations on whole polygons (count first, then x[] and y[]; see
// geometry/points.h): point in polygon, whether a convex figure stands
// inside a polygon, building regular and rectangular polygons, bounding
// boxes, scaling and widening about the centroid, offsetting vertices and
// polylines, clipping by a half plane, dropping vertices, self-crossings,
// the length of one boundary inside another and the common area of two
// polygons.
#pragma once

#include <vector>

// 2 on the boundary, 1 inside, 0 outside (also for n < 1).
int Geo2d_Point_In_Polygon(int n, const double* x, const double* y, double px, double py);

// Whether a figure stands inside an outline (a column in its slab, a
// perimeter in its slab): a point within this distance (m) of a side counts
// as on it, and so as inside. Far below any size the program shows (0.1 mm),
// far above the rounding of coordinates of a few metres.
inline constexpr double Geo2d_On_Outline = 1e-6;

// Whether the point lies inside the polygon (either orientation, edges not
// crossing) or within tolerance of its boundary; false for n < 3.
bool Geo2d_Point_Within_Polygon(int n, const double* x, const double* y, double px, double py,
                                double tolerance);
// A stretch of a piece, from and to as parameters along it (0 at its
// start, 1 at its end), that lies wholly inside or wholly outside a
// polygon.
struct Geo2d_Run {
  double from, to;
  bool inside;
};
// The segment p1-p2, or the arc about (cx, cy) of radius r that turns
// counter-clockwise from the direction start (radians) through sweep (>= 0),
// split where it crosses a side of the polygon (either orientation, edges
// not crossing) into runs in order along it, each inside or outside as its
// middle is (Geo2d_Point_Within_Polygon with the tolerance: a stretch along a
// side is inside), runs alike beside each other taken as one; the whole
// piece one run inside for n < 3. The one test of a perimeter's pieces
// against a slab or footing outline, under both norms. scratch (may be
// null) keeps its storage for the next call.
void Geo2d_Segment_Runs(double x1, double y1, double x2, double y2, int n, const double* x,
                        const double* y, double tolerance, std::vector<Geo2d_Run>* runs,
                        std::vector<double>* scratch = nullptr);
void Geo2d_Arc_Runs(double cx, double cy, double r, double start, double sweep, int n,
                    const double* x, const double* y, double tolerance,
                    std::vector<Geo2d_Run>* runs, std::vector<double>* scratch = nullptr);
// The parameters (0 and 1 among them, in order) where the same pieces cross
// the sides of the polygon: each part between two lies wholly on one side
// of the outline.
void Geo2d_Segment_Splits(double x1, double y1, double x2, double y2, int n, const double* x,
                          const double* y, std::vector<double>* at);
void Geo2d_Arc_Splits(double cx, double cy, double r, double start, double sweep, int n,
                      const double* x, const double* y, std::vector<double>* at);
// The part of the segment p1-p2 that runs through the interior of the
// convex polygon (either orientation) whose sides are moved inwards by
// inset: false when there is none of positive length, else its ends as
// parameters 0 <= t0 < t1 <= 1 along the segment.
bool Geo2d_Clip_Segment_To_Convex(int n, const double* x, const double* y, double inset, double x1,
                                  double y1, double x2, double y2, double* t0, double* t1);
// Whether the side from (xa, ya) to (xb, yb) runs past a figure: the
// figure's extent along the side (its n points, each widened by radius: a
// circle is its centre and radius) overlaps the side by more than
// tolerance. A slab side near a column that does not run past it is a
// notch's side, no free edge. False for a side without length.
bool Geo2d_Side_Runs_Past(double xa, double ya, double xb, double yb, int n, const double* x,
                          const double* y, double radius, double tolerance);
// The distance from the point (qx, qy) to the segment a-b.
double Geo2d_Point_Segment_Distance(double qx, double qy, double ax, double ay, double bx,
                                    double by);
// The distance from the point (qx, qy) to a convex figure (its n points,
// each widened by radius: a circle is its centre and radius): none inside
// it, else to its nearest side (to its point for one), less radius.
double Geo2d_Convex_Figure_Distance(double qx, double qy, int n, const double* x, const double* y,
                                    double radius);
// Whether the polygon is a rectangle whose sides run parallel to the axes
// (four sides, each along x or y), with its extents x min, y min, x max,
// y max in box.
bool Geo2d_Axis_Rectangle(int n, const double* x, const double* y, double box[4]);
// Whether the convex polygon a stands inside polygon b (either orientation,
// edges not crossing): its vertices and centroid inside b, no side of b
// running through a farther in than tolerance. A side of b along a side of a
// and a vertex of b on a's boundary (within tolerance) leave a inside.
bool Geo2d_Convex_Within_Polygon(int na, const double* xa, const double* ya, int nb,
                                 const double* xb, const double* yb, double tolerance);

double Geo2d_Calc_Length_Inside(int na, const double* xa, const double* ya, int nb,
                                const double* xb, const double* yb);
int Geo2d_Calc_Overlap_Area_Grid(int na, const double* xa, const double* ya, int nb,
                                 const double* xb, const double* yb, double* area, double* width,
                                 double* height);
double Geo2d_Calc_Overlap_Area(int na, const double* xa, const double* ya, int nb,
                               const double* xb, const double* yb);

int Geo2d_Build_Area_Equal_Polygon(double r, double cx, double cy, int n, double* x, double* y);
void Geo2d_Build_Rectangle(double b, double h, double cx, double cy, double x[4], double y[4]);
int Geo2d_Calc_Bounding_Box(int n, const double* x, const double* y, double* xmin, double* ymin,
                            double* xmax, double* ymax);

// The part left of the directed line into arrays of the allocation layer
// (reallocated from *xs, *ys; the caller releases them with Mem_Free).
int Geo2d_Clip_Polygon_Half_Plane(int n, const double* x, const double* y, const double lx[2],
                                  const double ly[2], int* count, double** xs, double** ys);

int Geo2d_Scale_Polygon(int n, double* x, double* y, double s);
int Geo2d_Widen_Polygon(int n, double* x, double* y, double dx, double dy);
int Geo2d_Offset_Vertices(int n, double* x, double* y, double d);
void Geo2d_Offset_Polyline(double* x, double* y, int n, double d);

void Geo2d_Make_Counterclockwise(int n, double* x, double* y);
void Geo2d_Make_Clockwise(int n, double* x, double* y);
int Geo2d_Remove_Concave_Vertices(int n, double* x, double* y);
int Geo2d_Remove_Duplicate_Vertices(int n, double* x, double* y);
int Geo2d_Count_Self_Intersections(const double* x, const double* y, int n, int closed);

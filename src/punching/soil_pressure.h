// Soil pressure under a single footing: the footing is a section of a
// linear material that carries no tension, and the strain plane that holds
// the column forces and the footing's weight gives the pressure everywhere
// (1e9 kN/m² per unit of strain, 0 where the plane gives tension).
//
// Coordinates in m, forces in kN, moments in kNm (M_x = integral of p y dA,
// M_y = -integral of p x dA of the pressure that holds N), pressures in
// kN/m². A plane is eps0 at the origin and the slopes k1 (in x) and k2 (in y).
//
// The planes of an open joint (the hybrid solver's) are kept in a
// Boden_Plane_Memory that the caller owns and hands in: a repeated call costs
// a lookup.
#pragma once

#include <vector>

#include "punching/recent_results.h"

inline constexpr double BODEN_MODULUS = 1e9;

// A solved plane of an open joint, and the planes kept under every
// argument they come from: enough for the load cases of a large list (the
// report asks for each case's plane again after the search).
struct Boden_Plane {
  int status;
  double eps0, k1, k2, modulus;
};
inline constexpr std::size_t BODEN_KEPT_PLANES = 2048;
struct Boden_Plane_Memory {
  Recent_Results<Boden_Plane> planes{BODEN_KEPT_PLANES};
  std::vector<double> key;  // the key of the ask under way, its storage kept
};

// Area integrals of a polygon (signed: positive counter-clockwise).
struct Boden_Area_Moments {
  double a = 0.0;                          // area
  double sx = 0.0, sy = 0.0;               // integral of x dA, of y dA
  double ixx = 0.0, iyy = 0.0, ixy = 0.0;  // of x² dA, y² dA, xy dA
};
Boden_Area_Moments Boden_Calc_Area_Moments(int n, const double* x, const double* y);

// 0 and the plane when solved, 1 when no plane carries the forces without
// tension (the outs are then 0). memory (may be null: solved anew) keeps the
// planes of open joints; moments (may be null: worked out) are the
// polygon's Boden_Calc_Area_Moments, where the caller keeps them for the
// planes of many load cases.
int Boden_Calc_Strain_Plane(int n, const double* x, const double* y, double N, double M_x,
                            double M_y, double* eps0, double* k1, double* k2, double* modulus,
                            Boden_Plane_Memory* memory = nullptr,
                            const Boden_Area_Moments* moments = nullptr);
// Pressure of a plane at (px, py).
double Boden_Pressure_Of_Plane(double eps0, double k1, double k2, double modulus, double px,
                               double py);
// Pressure at (px, py); -1.0 when there is no plane.
double Boden_Calc_Pressure_At(int n, const double* x, const double* y, double N, double M_x,
                              double M_y, double px, double py);
// The pressure at every vertex (-1.0 each when there is no plane); the status of the solve.
int Boden_Calc_Corner_Pressures(int n, const double* x, const double* y, double N, double M_x,
                                double M_y, double* p);
// The vertex pressure of largest absolute value; -1.0 when there is no plane.
double Boden_Calc_Max_Pressure(int n, const double* x, const double* y, double N, double M_x,
                               double M_y);
double Boden_Calc_Max_Pressure_Rect(double b_x, double b_y, double x_0, double y_0, double N,
                                    double M_x, double M_y);
// The same for the 32-gon of the circle's area about (x_0, y_0).
double Boden_Calc_Max_Pressure_Circle(double r, double x_0, double y_0, double N, double M_x,
                                      double M_y);
// The resultant R and its moments of the pressures of a plane over a
// polygon (either orientation). 0 when integrated; 1 for fewer than three
// points (results 0).
int Boden_Calc_Resultant(int n, const double* x, const double* y, double eps0, double k1, double k2,
                         double modulus, double* R, double* M1, double* M2);
// The same resultant R alone.
int Boden_Calc_Resultant_Force(int n, const double* x, const double* y, double eps0, double k1,
                               double k2, double modulus, double* R);

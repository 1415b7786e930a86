// Convex hull of the strain limits of a section in its working system.
//
// A strain plane in the working system is a line ε(y') = e0 + k·y'. Every
// node of every group gives a lower-bound point (its law's lower limit, or
// the pivot strain of the concrete) and, for a two-sided law, an upper-bound
// point. The admissible lines lie above the upper convex chain of the lower
// points and below the lower convex chain of the upper points. The hull keeps
// both chains, their slope tables and a diagonal between them, so that one
// parameter t (0..16 along the compression chain, 16..33 along the tension
// chain) gives one limiting plane.
#pragma once

#include "xsection/model.h"

struct Xmq_Hull_Point {
  double x;  // working coordinate y', m
  double y;  // strain limit, mm/m
  Xmq_Node* node;
  const Xmq_Group* group;
};

// One allocation: the record, then both point arrays and both slope arrays
// sized for the capacity.
struct Xmq_Hull {
  double angle;  // working angle at computation (cache key)
  Xmq_Hull_Point* lower;
  Xmq_Hull_Point* upper;
  double* lower_slopes;
  double* upper_slopes;
  double parameter_slopes[3];  // at t = 0, 16 and 33
  int capacity;
  int lower_count, upper_count;
  int lower_top, lower_diagonal, upper_diagonal, upper_top;  // -1 when not set
};

// Context of adding the points of one group.
struct Xmq_Hull_Context {
  Xmq_Hull* hull;
  const Xmq_Group* group;
  Xmq_Node* node;     // node recorded with the next points, may be null
  double c0, cy, cz;  // the group's plane offset c0 + cy·y' + cz·z'
  double lower, upper;
  bool two_sided;
  double* min_y;  // extent of the compression-limited positions
  double* max_y;
};

int Convex_Hull(Xmq_Model* model);
int Xmq_Calc_Convex_Hull(Xmq_Model* model);
int Xmq_Get_Convex_Hull(Xmq_Model* model);
// in {angle increment, t}; out {angle increment, e0, k, 0}.
int Xmq_Get_Grenzdehnungsebene(Xmq_Model* model, const double* in, double* out);
int Xmq_Hull_Add_Point(Xmq_Hull_Context* context, double y, double z);
int Xmq_Hull_Add_Node(Xmq_Node* node, Xmq_Hull_Context* context);
int Xmq_Hull_Add_Linienpunkte(Xmq_Hull_Context* context);
int Xmq_Compare_Hull_Points(const Xmq_Hull_Point* a, const Xmq_Hull_Point* b);
void Xmq_Free_Hull(Xmq_Hull* hull);

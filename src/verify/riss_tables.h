// Tables of the limiting bar diameters that the crack control and its
// minimum reinforcement read: the ÖNORM B 4700 tables by reinforcement ratio
// and steel stress, the DIN 1045 (7.88) tables of diameters and spacings by
// requirement class and steel stress, the reference diameters of
// EN 1992-1-1 by crack width and steel stress, and the minimum ratios of
// ÖNORM B 4700 by diameter. A table cell of 0 is empty.
//
// Units: stresses MN/m², diameters mm, spacings cm, ratios %, crack widths
// as 100·wk (mm).
#pragma once

// Row of a DIN 1045 (7.88) requirement class: -1 (none) for a negative
// class, 0 for 0, 1 for 1 to 3, 2 for 4, 3 from 5 on.
int Riss_Din88_Row(int requirement_class);

// Table D along one row at a steel stress (the 160 column at 160 and below;
// the caller handles stresses above 500).
double Riss_Din88_Diameter(int row, double sigma_s);
// Limiting spacing of table DS at the diameter read against the D row.
double Riss_Din88_Spacing(int row, double ds);
// Steel stress of the D row for a diameter: 500 below the first entry, the
// inverse interpolation between the bracketing entries; -1.0 when the
// diameter is not below the 160 entry.
double Riss_Din88_Stress(int row, double ds);

// ÖNORM B 4700: limiting diameter at x = 100·wk (15: table ÖA, 30: table
// ÖB, else linear in x through both), steel stress (at most 380) and
// reinforcement ratio p in %.
double Riss_Oenorm_Diameter(double x, double sigma_s, double p);
// Minimum ratio in % of table ÖM by diameter at x = 100·wk; -6.0 from the
// last diameter of a table on.
double Riss_Oenorm_Min_Ratio(double x, double ds);

// EN 1992-1-1 recommended: the rows of x = 100·wk. Sets the two row indices
// (equal for a single row) of the 0.4, 0.3, 0.2, 0.1 rows.
void Riss_En_Rows(double x, int* row_a, int* row_b);
// Reference diameter φs* at the stress (at most 450). Returns 0 with *raise
// set to the factor by which the reinforcement must grow when a cell needed
// is empty; otherwise *raise is 0.
double Riss_En_Diameter(double x, double sigma_s, double* raise);
// Steel stress at which the rows of x give the reference diameter φs*
// (inverse interpolation); -6.0 when a row has no such stress.
double Riss_En_Stress(double x, double ds_star);

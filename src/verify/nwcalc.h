// Serviceability drivers of the section verification: they connect the task
// record with the per-section routines of crack control (verify/riss.h),
// fatigue (verify/swing.h), stress limitation (verify/spann.h) and
// water-tightness (verify/dicht.h), run them over the load combinations of a
// list and reduce the results per reinforcement slot.
//
// Slots: n = 2 for ordinary sections (0 bottom, 1 top), n = 4 for the plate
// types 5 to 7 (2 and 3 the second direction). k list entries belong to one
// input load case; an entry belongs to direction 2 when the type is 5 to 7
// and (entry mod k) >= k / (n / 2). Areas in cm², stresses written into the
// task in kN/m².
//
// Every driver takes the reinforcement per slot in as[] and gives back the
// reinforcement that its verification needs; a failure is a negative code in
// as[0] (-1.0 not computable, -2.0 no solution, -3.0 too few load cases or a
// failed minimum reinforcement, -6.0 a limit the elastic mode cannot meet)
// with the result 1. No driver writes messages.
//
// The drivers keep static work storage: one run at a time.
#pragma once

struct Stb_Verification_Record;
struct Stb_Load_Case_List;

// Crack control: minimum reinforcement against restraint and the crack
// check of every combination. ds: out the limiting bar diameter per slot;
// as_min: out the minimum reinforcement; as_crack: out the reinforcement of
// the crack check alone; forces: out N and M of the entry under work (two
// doubles). 1 when as[0] ends below -0.1, else 0.
int Nwc_Calc_Rissnachweis(Stb_Verification_Record* task, Stb_Load_Case_List* list, int k, int n,
                          double* as, double* ds, double* as_min, double* as_crack,
                          double* forces);

// Fatigue over the load cycles of the list (entries j, j + k, j + 2k, ...).
// 1 when as[0] ends below -0.1, else 0 (also 0 with the code -3.0).
int Nwc_Calc_Ermuedung(Stb_Verification_Record* task, Stb_Load_Case_List* list, int k, int n,
                       double* as);

// Stress limitation over the combinations of the list. forces: out N and M
// of the combination under work in the design passes (two doubles).
int Nwc_Calc_Spannungsnachweis(Stb_Verification_Record* task, Stb_Load_Case_List* list, int k,
                               int n, double* as, double* forces);

// Stresses of the pair (N, M) at as[j] and as[j + 1] (j 0 or n/2) without
// changing the reinforcement: the concrete stress into sigma_c[0] (j = 0) or
// sigma_c[1], the steel stresses into sigma_s[j] and sigma_s[j + 1], kN/m².
// Borrows the task's stress-limitation settings and list and restores them.
// 0 on success, 1 on failure.
int Nwc_Calc_Spannungen_Kraftpaar(double N, double M, int j, const double* as,
                                  Stb_Verification_Record* task, int k, int n, double* forces,
                                  double* sigma_c, double* sigma_s);

// Water-tightness with load combinations. 1 when as[0] ends below -0.1,
// else 0 (also 0 when the check does not apply and with the code -3.0).
int Nwc_Calc_Dichtigkeit(Stb_Verification_Record* task, Stb_Load_Case_List* list, int k, int n,
                         double* as);

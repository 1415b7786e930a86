// Input sheet for the final creep coefficient and the final shrinkage strain
// of a concrete record: switches for the two computations, cement class,
// relative humidity, the cross-section data of the notional size, the age
// at loading and a creep factor, with the results recomputed on every change
// (material/creep.h, at 25550 days). Help topic "CALC_MATERIAL".
//
// The variables are the creep and shrinkage fields of a
// Stbmat_Concrete_Record: lengths in cm, ages in days, εcs in per mille.
#pragma once

// Mode 1: creep only ("Endkriechzahl"), 2: shrinkage only
// ("Endschwindmaß"), other values both ("Kriechzahl und Schwindmaß").
// 1 when confirmed (the variables written), 0 when cancelled (nothing
// written). h0 below −0.1 asks for h0 = 2·A/u and is written back as −1.
int Mat_Edit_Creep_Shrinkage(int mode, double* phi, double* eps_cs, int* creep_switch,
                             int* shrinkage_switch, int* cement_class, double* humidity,
                             double* area, double* perimeter, double* h0, double* t0,
                             double* creep_factor, double fcm, double fck);

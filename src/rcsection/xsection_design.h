// The bridge between a material set and the general cross-section model:
// stress-strain laws for a concrete class or a steel grade, the set's
// values written into the laws of a model's groups, two ways of deducting
// the concrete stress at the reinforcement, and the reinforcement design of
// a general section for given forces through calculation mode 4.
//
// The set's MN/m² become the laws' kN/m² (× 1000); strains stay in mm/m.
// Group arrays are the caller's, indexed by slot; they must hold every slot
// named. The reserved values of the records are read as prestrain values
// (concrete: the three after fcm = prestrain, its curvature and direction;
// steel: the one after ftk = compression reduction, the one after Es =
// prestrain).
#pragma once

#include "material/stbmat.h"
#include "xsection/calc_entry.h"
#include "xsection/model.h"

// A new concrete law: a copy of the built-in law of the class (0-19), or of
// "B35" with every value set for a user class (20 and above, or negative).
Xmq_Stress_Strain_Law* Stb_Build_Betonlinie(int norm_code, int class_index, double fcd,
                                            double eps_d, double eps_u, double eps_v,
                                            double exponent, double curvature, double direction,
                                            int family);
// A new steel law: a copy of the built-in law of grade 0-4, or of
// "BSt 500 S" for a user steel (any other grade). fy and ft in MN/m², E in
// kN/m² per mm/m.
Xmq_Stress_Strain_Law* Stb_Build_Stahllinie(int norm_code, int grade, double fy, double ft,
                                            double eps_u, double eps_v, double e, int family);

// Writes the set's laws into the model's groups (group i of the model for
// slot i); 0 on success, 1 when the set does not hold exactly one concrete
// record, holds more than 63 steel records, or the model is null.
int Stb_Apply_Material_Set(Xmq_Group** groups, Xmq_Model* model, const Stbmat_Set* set,
                           int concrete_slot, int further_first, int further_count, int steel_first,
                           int steel_count, int extra_slot, int extra_flag, int* out_count);

// For every steel group adds a concrete group with the negated bar areas or
// strip thicknesses (stored from slot first on when groups is given).
void Stb_Add_Betonabzug(Xmq_Group** groups, Xmq_Model* model, int first);
// Removes and frees the non-steel point and line groups in slots first ..
// first + count − 1.
void Stb_Remove_Betonabzug(Xmq_Group** groups, Xmq_Model* model, int count, int first);
// Links the first concrete law to every steel law with factor −1.0.
void Stb_Link_Betonabzug(Xmq_Model* model);
// Unlinks every steel law; the number of groups.
int Stb_Unlink_Betonabzug(Xmq_Model* model);

// Switches the set to design factors 1.0 and writes its values into the
// group laws; 0 when the set step fails, else the number of steel groups
// written.
int Stb_Apply_Faktor_Linien(Stbmat_Set* set, Xmq_Group** groups, int concrete_slot,
                            int further_first, int further_count, int steel_first, int steel_count,
                            int extra_slot, int extra_flag, int concrete_family, int steel_family);
// Restores the set's design values and writes them into the group laws
// (curve families cleared); results as Stb_Apply_Faktor_Linien.
int Stb_Restore_Linien(Stbmat_Set* set, Xmq_Group** groups, int concrete_slot, int further_first,
                       int further_count, int steel_first, int steel_count, int extra_slot,
                       int extra_flag);
// Writes the set's values into every group law of the model (the k-th
// steel group takes the k-th steel record); the group count.
int Stb_Set_Querschnitt_Linien(const Stbmat_Set* set, Xmq_Model* model, int concrete_family,
                               int steel_family);

// Designs the areas (one per steel group, m²) for the mode-4 input on the
// current model: 0 designed (areas scaled by the factor found), 3 capacity
// factor below 1e-8, 5 forces all below 0.001, 6 the calculation failed,
// 7 capacity factor below 0.995 times the required safety (input[3], or
// the DIN 1045 rule when that is below 0.0001). The areas change only with 0.
int Stb_Calc_Querschnitt_Bemessung(double* areas, Xmq_Model* model, const double* input,
                                   Xmq_Result* result);

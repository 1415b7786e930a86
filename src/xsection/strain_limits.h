// Strain ranges, utilisation of the strain limits and limit strain planes.
//
// With the model's strain limits L0 (ultimate compressive strain, e.g. −3.5),
// L1 (strain at the compressive strength, −2.0), L2 and L3 (limits of the
// two-sided laws, −25 and 25), the limit plane of a direction θ and a domain
// parameter t runs from the uniform strain L1 (t = 0) over L0 at the most
// compressed fibre (t = 5), zero strain at the outermost steel (t = 6) and L3
// there (t = 16) to the uniform strain L3 (t = 33).
#pragma once

#include <cstdint>

#include "xsection/model.h"
#include "xsection/planes.h"

// Concrete: groups of typ-1 laws; steel: typ 2; other laws are ignored.
struct Xmq_Strain_Range {
  double theta;
  double c_min, c_max;  // concrete extremes, mm/m
  double s_min, s_max;  // steel extremes
  double y_c_min, y_c_max, y_s_min, y_s_max;  // working y' of the four extremes
};

// The input of a limit state: direction (rad) and domain parameter t.
struct Xmq_Limit_Input {
  double theta;
  double domain;
};

int Xmq_Get_Gruppen_Ausdehnung(const Xmq_Group* group, double* min_y, double* max_y);
int Xmq_Calc_Dehnungsbereich(Xmq_Model* model, const Xmq_Plane* plane, Xmq_Strain_Range* out);
// {smallest negative ratio or 0, largest positive ratio or 0, the same}.
int Xmq_Calc_Dehnungsausnutzung(Xmq_Model* model, const Xmq_Plane* plane, double* out);
int Xmq_Calc_Grenzdehnungsebene(Xmq_Model* model, const Xmq_Limit_Input* limit, Xmq_Plane* out);
int Xmq_Calc_Grenzschnittgroessen(Xmq_Model* model, const Xmq_Limit_Input* limit,
                                  double law_factor, double* out);
int Xmq_Calc_Grenzdehnungsbereich(Xmq_Model* model, const Xmq_Limit_Input* limit,
                                  Xmq_Strain_Range* out);
// in {theta, e1, e2}: strain e1 at the lower extreme fibre, e2 at the upper;
// option 0x2 takes the lower fibre from the steel, 0x10 the upper.
int Xmq_Calc_Ebene_Aus_Randdehnungen(Xmq_Model* model, const double* in, std::uint32_t options,
                                     Xmq_Plane* out);
// {0, ∂t/∂eps0, ∂t/∂kappa, 0} of the limit plane at fixed theta.
int Xmq_Calc_Grenzebene_Ableitungen(Xmq_Model* model, const Xmq_Limit_Input* limit, double h,
                                    double* out);

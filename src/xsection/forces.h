// Internal forces of a strain plane over a whole cross-section model.
//
// For each group the plane that acts on it (the given plane, the law's
// prestrain and the group's additional values) is turned so that it varies
// along the working y axis, the kernel of the group's kind integrates, and
// the result is turned back. Forces {N, My, Mz, F4} are in the model's
// working system; the derivative variant fills a whole Xmq_Force_Sums.
// The module settings below are shared by all models (one thread).
#pragma once

#include <cstdint>

#include "xsection/integration.h"
#include "xsection/model.h"
#include "xsection/planes.h"

// Group-strain option: the groups' additional values are in force only
// while bit 0x10000 is set.
inline constexpr std::uint32_t Xmq_Option_Group_Strain = 0x10000u;

std::uint32_t Xmq_Get_Globaloptionen();
// Replaces the word; returns the previous one.
std::uint32_t Xmq_Set_Globaloptionen(std::uint32_t options);

// Factor on the laws' prestrain planes during integration (1.0 by default);
// the strain-state solver changes it for a scaled restart. Returns the
// previous factor.
double Xmq_Set_Prestrain_Scale(double scale);
double Xmq_Get_Prestrain_Scale();

int Xmq_Set_Ergebnisskalierung(const double* factors);
const double* Xmq_Get_Ergebnisskalierung(double* out);
int Xmq_Scale_Vector4(double* vector, const double* factors);
int Xmq_Apply_Ergebnisskalierung(double* vector);

int Xmq_Has_Gruppenfaktor(const Xmq_Model* model);

// The public entry: 0 for a null out; else 1 on success, 0 for a null model
// or plane (results 0) or when a group's kernel failed.
int Calc_BTN_Querschnitt_Schnittgroessen(Xmq_Model* model, const Xmq_Plane* plane,
                                         double law_factor, double* out);
int Xmq_Integrate_Querschnitt(Xmq_Model* model, const Xmq_Plane* plane, double* out,
                              double law_factor);
int Xmq_Integrate_Querschnitt_Ableitungen(Xmq_Model* model, const Xmq_Plane* plane,
                                          double law_factor, Xmq_Force_Sums* out);
// One group with the given law, the plane {eps0, kappa, group factor} acting
// along the current working y axis; adds into the accumulator.
int Xmq_Integrate_Gruppe_Mit_Linie(Xmq_Model* model, Xmq_Stress_Strain_Law* law,
                                   const Xmq_Plane* plane, const Xmq_Group* group, double weight,
                                   Xmq_Force_Sums* sums, unsigned options);
// {Nt, yt, zt, Nc, yc, zc}: tension and compression parts with their points.
int Xmq_Calc_Zug_Druck_Resultierende(Xmq_Model* model, const Xmq_Plane* plane,
                                     double law_factor, double* out);

// Additional values referred to a working system.
Xmq_Zusatzwerte Xmq_Transform_Zusatzwerte(const Xmq_Zusatzwerte& values, const Xmq_System& system);
// The plane acting on a group in the current working system, which is the
// model's working system turned by turned_by: the plane {eps0, kappa} along
// y', the law's prestrain (when asked, scaled by the prestrain factor; its
// direction is fixed in the model's working system) and −λ times the group's
// additional values when they take part. theta in (−π, π], 0 when kappa is 0.
Xmq_Plane Xmq_Group_Effective_Plane(const Xmq_Model* model, const Xmq_Group* group,
                                    const Xmq_Stress_Strain_Law* law, double eps0, double kappa,
                                    double lambda, double turned_by, bool with_prestrain);
// Whether a group's additional values take part in the integration of the model.
bool Xmq_Zusatzwerte_In_Integration(const Xmq_Model* model, const Xmq_Group* group);
// Turns the y/z components of a force-sum record back by an angle.
void Xmq_Rotate_Force_Sums(Xmq_Force_Sums* sums, double angle);

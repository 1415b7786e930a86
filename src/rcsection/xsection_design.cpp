// Laws and reinforcement design on the general cross-section.
//
// Guards on the material codes, the groups and the result:
// - steel grades 7 to 10 (and negative ones) build the user steel: the table
//   of built-in steels has five names;
// - a negative concrete class builds the user law, as classes 20 and above;
// - a modulus that is not positive leaves the law's yield strains as copied
//   (they are divided by it);
// - a steel group beyond the set's steel records, and a slot whose group the
//   model does not have, is left alone;
// - removing deduction groups clears every slot whose group was freed, so
//   that no slot is left pointing at a freed group;
// - the reinforcement design gives an area or circle group of steel the
//   setting {1, 1.0} (its own geometry is the reinforcement) and switches a
//   point or line group without entries off; it fails with 6 when the
//   model is not the current model of the calculation entry;
// - the capacity factor found is held against 0.995 times the required
//   safety (input[3], or the DIN 1045 rule by the steel strain), not against
//   0.995: with a safety above 1 an upper bound that falls short would
//   otherwise pass as designed, and below 1 a good design would fail.
#include "rcsection/xsection_design.h"

#include <cmath>
#include <cstdlib>

#include "base/utl.h"
#include "hostx/ptrarr.h"
#include "material/design_factors.h"
#include "xsection/laws.h"
#include "xsection/nodes.h"

namespace {

const char* const kConcreteNames[20] = {"B15",    "B25",    "B35",    "B45",     "B55",
                                        "C12/15", "C16/20", "C20/25", "C25/30",  "C30/37",
                                        "C35/45", "C40/50", "C45/55", "C50/60",  "C55/67",
                                        "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
const char* const kSteelNames[5] = {"BSt 220/340", "BSt 420 S", "BSt 500 S", "BSt 500 SA",
                                    "BSt 500 SB"};

// A copy of a built-in law; running out of memory ends the program.
Xmq_Stress_Strain_Law* Copy_Builtin(const char* name) {
  return static_cast<Xmq_Stress_Strain_Law*>(
      Utl_Check_Alloc(Xmq_Copy_Spannungsdehnungslinie(Xmq_Lookup_Standardlinie(name))));
}

void Set_Family(Xmq_Stress_Strain_Law* law, int family) {
  law->type = (law->type & 0x00FFFFFFu) | (static_cast<std::uint32_t>(family & 0xFF) << 24);
}

bool Is_Steel(const Xmq_Group* g) {
  return g && g->law && Xmq_Law_Typ(g->law) == 2;
}
bool Is_Concrete(const Xmq_Group* g) {
  return g && g->law && Xmq_Law_Typ(g->law) == 1;
}

int Entry_Count(const Xmq_Group* g) {
  if (g->kind == Xmq_Group_Points) return Xmq_Get_Punktanzahl(g);
  if (g->kind == Xmq_Group_Lines) return Xmq_Get_Linienanzahl(g);
  return 0;
}

Xmq_Group* Group_At(Xmq_Model* model, int index) {
  return Xmq_Get_Gruppe(model, index);
}

// The law of the model's first concrete group, null when there is none.
Xmq_Stress_Strain_Law* First_Concrete_Law(Xmq_Model* model) {
  for (int i = 0, n = Xmq_Get_Gruppenanzahl(model); i < n; ++i)
    if (Is_Concrete(Group_At(model, i))) return Group_At(model, i)->law;
  return nullptr;
}

// Steel yield strains and slope for a yield strength in kN/m².
void Set_Yield(Xmq_Law_Params& p, double fy_kn, double ft_kn, double e) {
  p.betaD = p.betaZ = fy_kn;
  if (e > 0.0) {
    p.epsD = -fy_kn / e;
    p.epsZ = fy_kn / e;
  }
  p.exponent = 1.0;
  const double denominator = p.epsu - p.epsZ;
  p.steigung = denominator != 0.0 ? (ft_kn - fy_kn) / denominator : 0.0;
}

// The slots of the concrete and steel groups of the writers.
struct Slots {
  int concrete, further_first, further_count, steel_first, steel_count, extra, extra_flag;
};

template <typename Visit>
void For_Concrete_Slots(const Slots& s, Visit visit) {
  visit(s.concrete);
  for (int i = 0; i < s.further_count; ++i) visit(s.further_first + i);
  if (s.extra_flag) visit(s.extra);
}

// Writes the set's values into the group laws of the slots (the deduction
// groups share the main concrete group's law); the steel groups written.
int Write_Set_Values(const Stbmat_Set* set, Xmq_Group** groups, const Slots& s, int concrete_family,
                     int steel_family) {
  if (!groups) return 0;
  if (set->concrete && set->concrete_count > 0) {
    const Stbmat_Concrete_Record& c = set->concrete[0];
    For_Concrete_Slots(s, [&](int slot) {
      Xmq_Group* g = slot >= 0 ? groups[slot] : nullptr;
      if (!g || !g->law) return;
      Xmq_Law_Params p;
      Xmq_Get_Linienparameter(g, &p);
      p.betaD = 1000.0 * c.fcd;
      p.epsD = c.eps_c2;
      p.epsu = c.eps_cu;
      p.epsV = c.reserved_2[0];
      p.kappaV = c.reserved_2[1];
      p.thetaV = c.reserved_2[2];
      p.exponent = c.n;
      Xmq_Law_Params old;
      Xmq_Swap_Linienparameter(g, &old, &p);
      Set_Family(g->law, concrete_family);
    });
  }
  int written = 0;
  for (int k = 0; k < s.steel_count; ++k) {
    const int slot = s.steel_first + k;
    Xmq_Group* g = slot >= 0 ? groups[slot] : nullptr;
    if (!g || !g->law || !set->steel || k >= set->steel_count) continue;
    const Stbmat_Steel_Record& r = set->steel[k];
    Xmq_Law_Params p;
    Xmq_Get_Linienparameter(g, &p);
    p.epsu = r.eps_uk;
    p.epsV = r.grade >= 13 ? r.reserved_2 : 0.0;
    Set_Yield(p, 1000.0 * r.fyd, 1000.0 * r.ftd, r.es);
    Xmq_Law_Params old;
    Xmq_Swap_Linienparameter(g, &old, &p);
    Set_Family(g->law, steel_family);
    ++written;
  }
  return written;
}

}  // namespace

Xmq_Stress_Strain_Law* Stb_Build_Betonlinie(int norm_code, int class_index, double fcd,
                                            double eps_d, double eps_u, double eps_v,
                                            double exponent, double curvature, double direction,
                                            int family) {
  const bool user = class_index < 0 || class_index >= 20;
  Xmq_Stress_Strain_Law* law = Copy_Builtin(user ? "B35" : kConcreteNames[class_index]);
  Set_Family(law, family);
  Xmq_Law_Params& p = law->params;
  if (user) {
    p = {1000.0 * fcd, 0.0, eps_d, 0.0, eps_u, eps_v, exponent, 0.0, curvature, direction};
  } else if (!(class_index < 5 && norm_code == 0)) {
    p.betaD = 1000.0 * fcd;
    p.epsD = eps_d;
    p.epsu = eps_u;
  }
  return law;
}

Xmq_Stress_Strain_Law* Stb_Build_Stahllinie(int norm_code, int grade, double fy, double ft,
                                            double eps_u, double eps_v, double e, int family) {
  const bool table = grade >= 0 && grade <= 4;
  Xmq_Stress_Strain_Law* law = Copy_Builtin(table ? kSteelNames[grade] : "BSt 500 S");
  Set_Family(law, family);
  if (table && grade <= 2 && norm_code == 0) return law;
  Xmq_Law_Params& p = law->params;
  p.epsu = eps_u;
  Set_Yield(p, 1000.0 * fy, 1000.0 * ft, e);
  if (!table) p.epsV = eps_v;
  return law;
}

int Stb_Apply_Material_Set(Xmq_Group** groups, Xmq_Model* model, const Stbmat_Set* set,
                           int concrete_slot, int further_first, int further_count, int steel_first,
                           int steel_count, int extra_slot, int extra_flag, int* out_count) {
  if (!set || set->concrete_count != 1 || !set->concrete || set->steel_count > 63) return 1;
  const Stbmat_Concrete_Record& c = set->concrete[0];
  Xmq_Stress_Strain_Law* concrete =
      Stb_Build_Betonlinie(set->norm_code, c.grade, c.fcd, c.eps_c2, c.eps_cu, c.reserved_2[0], c.n,
                           c.reserved_2[1], c.reserved_2[2], 0);
  Set_Family(concrete, 0);
  const int n_steel = set->steel ? set->steel_count : 0;
  Xmq_Stress_Strain_Law* steel[63] = {};
  for (int k = 0; k < n_steel; ++k) {
    const Stbmat_Steel_Record& r = set->steel[k];
    steel[k] = Stb_Build_Stahllinie(set->norm_code, r.grade, r.fyd, r.ftd, r.eps_uk, r.reserved_2,
                                    r.es, 0);
  }
  auto free_laws = [&] {
    Xmq_Free_Spannungsdehnungslinie(concrete);
    for (int k = 0; k < n_steel; ++k) Xmq_Free_Spannungsdehnungslinie(steel[k]);
  };
  if (!model) {
    free_laws();
    return 1;
  }
  // Params 0 to 7 of a built law into a group's law; 8 and 9 stay.
  auto copy_into = [&](int slot, int index, const Xmq_Stress_Strain_Law* law) {
    Xmq_Group* g = Group_At(model, index);
    if (groups && slot >= 0) groups[slot] = g;
    if (!g || !g->law || !law) return;
    Xmq_Law_Params p = law->params;
    p.kappaV = g->law->params.kappaV;
    p.thetaV = g->law->params.thetaV;
    Xmq_Set_Linienparameter(model, g->law, &p);
  };
  copy_into(concrete_slot, 0, concrete);
  for (int i = 0; i < further_count; ++i) copy_into(further_first + i, further_first + i, concrete);
  if (extra_flag) copy_into(extra_slot, extra_slot, concrete);
  for (int k = 0; k < steel_count; ++k)
    copy_into(steel_first + k, steel_first + k, k < n_steel ? steel[k] : nullptr);
  free_laws();
  if (out_count) *out_count = 1 + further_count + steel_count + (extra_flag ? 1 : 0);
  return 0;
}

void Stb_Add_Betonabzug(Xmq_Group** groups, Xmq_Model* model, int first) {
  if (!model) return;
  const int count = Xmq_Get_Gruppenanzahl(model);
  Xmq_Stress_Strain_Law* concrete = First_Concrete_Law(model);
  if (!concrete) return;
  int slot = first;
  const Xmq_Stabflaeche off = {0, 0.0};
  for (int i = 0; i < count; ++i) {
    Xmq_Group* g = Group_At(model, i);
    if (!Is_Steel(g) || (g->kind != Xmq_Group_Points && g->kind != Xmq_Group_Lines)) continue;
    const int id = Xmq_Get_Gruppenanzahl(model);
    Xmq_Group* deduction = g->kind == Xmq_Group_Points ? Xmq_Create_Punktgruppe(id, concrete)
                                                       : Xmq_Create_Liniengruppe(id, concrete);
    if (!deduction) return;
    if (!Xmq_Add_Gruppe(model, deduction)) {
      Xmq_Free_Gruppe(deduction);
      return;
    }
    if (groups && slot >= 0) groups[slot] = deduction;
    ++slot;
    for (int j = 0, n = Entry_Count(g); j < n; ++j) {
      if (g->kind == Xmq_Group_Points) {
        const Xmq_Group_Entry* e = Xmq_Get_Punkt(g, j);
        if (e) Xmq_Add_Punkt(deduction, Xmq_Entry_Node(e), -e->value);
      } else {
        const Xmq_Group_Entry* e = Xmq_Get_Linie(g, j);
        if (e) Xmq_Add_Linie(deduction, Xmq_Entry_Edge(e), -e->value);
      }
    }
    Xmq_Set_Gruppen_Stabflaeche(deduction, &off);
  }
}

void Stb_Remove_Betonabzug(Xmq_Group** groups, Xmq_Model* model, int count, int first) {
  if (!groups || !model) return;
  for (int slot = first; slot < first + count; ++slot) {
    Xmq_Group* g = slot >= 0 ? groups[slot] : nullptr;
    if (!g || !g->law || Xmq_Law_Typ(g->law) >= 2) continue;
    if (g->kind != Xmq_Group_Points && g->kind != Xmq_Group_Lines) continue;
    if (Entry_Count(g) < 1) continue;
    const int index = Xmq_Find_Gruppe(model, g);
    if (index < 0) continue;
    Xmq_Remove_Gruppe(model, index);
    Xmq_Free_Gruppe(g);
    groups[slot] = nullptr;
  }
}

void Stb_Link_Betonabzug(Xmq_Model* model) {
  if (!model) return;
  const int count = Xmq_Get_Gruppenanzahl(model);
  Xmq_Stress_Strain_Law* concrete = First_Concrete_Law(model);
  if (!concrete) return;
  for (int i = 0; i < count; ++i) {
    Xmq_Group* g = Group_At(model, i);
    if (Is_Steel(g) && Entry_Count(g) > 0) Xmq_Link_Spannungsdehnungslinie(g->law, concrete, -1.0);
  }
}

int Stb_Unlink_Betonabzug(Xmq_Model* model) {
  if (!model) return 0;
  const int count = Xmq_Get_Gruppenanzahl(model);
  for (int i = 0; i < count; ++i) {
    Xmq_Group* g = Group_At(model, i);
    if (Is_Steel(g)) Xmq_Link_Spannungsdehnungslinie(g->law, nullptr, 0.0);
  }
  return count;
}

int Stb_Apply_Faktor_Linien(Stbmat_Set* set, Xmq_Group** groups, int concrete_slot,
                            int further_first, int further_count, int steel_first, int steel_count,
                            int extra_slot, int extra_flag, int concrete_family, int steel_family) {
  if (!set || !Stbmat_Apply_Design_Factors(set, 1.0, 1.0, 1)) return 0;
  const Slots s = {concrete_slot, further_first, further_count, steel_first,
                   steel_count,   extra_slot,    extra_flag};
  return Write_Set_Values(set, groups, s, concrete_family, steel_family);
}

int Stb_Restore_Linien(Stbmat_Set* set, Xmq_Group** groups, int concrete_slot, int further_first,
                       int further_count, int steel_first, int steel_count, int extra_slot,
                       int extra_flag) {
  if (!set || !Stbmat_Restore_Set_Values(set)) return 0;
  const Slots s = {concrete_slot, further_first, further_count, steel_first,
                   steel_count,   extra_slot,    extra_flag};
  return Write_Set_Values(set, groups, s, 0, 0);
}

int Stb_Set_Querschnitt_Linien(const Stbmat_Set* set, Xmq_Model* model, int concrete_family,
                               int steel_family) {
  if (!set || !model) return 0;
  const int count = Xmq_Get_Gruppenanzahl(model);
  int k = 0;
  for (int i = 0; i < count; ++i) {
    Xmq_Group* g = Group_At(model, i);
    if (!g || !g->law) continue;
    Xmq_Law_Params p;
    Xmq_Get_Linienparameter(g, &p);
    if (Xmq_Law_Typ(g->law) < 2) {
      if (!set->concrete || set->concrete_count < 1) continue;
      const Stbmat_Concrete_Record& c = set->concrete[0];
      p.betaD = 1000.0 * c.fcd;
      p.betaZ = 0.0;
      p.epsD = c.eps_c2;
      p.epsZ = 0.0;
      p.epsu = c.eps_cu;
      p.epsV = c.reserved_2[0];
      p.exponent = c.n;
      p.kappaV = c.reserved_2[1];
      p.thetaV = c.reserved_2[2];
      Xmq_Set_Linienparameter(model, g->law, &p);
      Set_Family(g->law, concrete_family);
      continue;
    }
    const int index = k++;
    if (!set->steel || index >= set->steel_count) continue;
    const Stbmat_Steel_Record& r = set->steel[index];
    if (steel_family != 5) {
      p.betaD = p.betaZ = 1000.0 * r.fy;
      if (r.es > 0.0) {
        p.epsD = -1000.0 * r.fy / r.es;
        p.epsZ = 1000.0 * r.fy / r.es;
      }
      p.epsu = r.eps_uk;
      p.epsV = r.reserved_2;
      p.exponent = 1.0;
      p.steigung = 0.0;
    } else {
      p.betaD = 1000.0 * r.fy;
      p.betaZ = 1000.0 * r.fyk;
      p.epsD = 20.0;
      p.epsZ = r.eps_su;
      p.epsu = r.eps_uk;
      p.epsV = r.reserved_2;
      p.exponent = 1000.0 * r.reserved_1;
      p.steigung = r.es;
    }
    Xmq_Set_Linienparameter(model, g->law, &p);
    Set_Family(g->law, steel_family);
  }
  return count;
}

int Stb_Calc_Querschnitt_Bemessung(double* areas, Xmq_Model* model, const double* input,
                                   Xmq_Result* result) {
  if (!areas || !model || !input || !result) return 6;
  if (std::fabs(input[0]) < 0.001 && std::fabs(input[1]) < 0.001 && std::fabs(input[2]) < 0.001) {
    result->axis_deg = 0.0;
    result->eps_c_min = result->eps_c_max = result->eps_s_max = 0.0;
    return 5;
  }
  int k = 0;
  for (int i = 0, n = Xmq_Get_Gruppenanzahl(model); i < n; ++i) {
    Xmq_Group* g = Group_At(model, i);
    if (!Is_Steel(g)) continue;
    const double area = areas[k++];
    Xmq_Stabflaeche setting = {0, 0.0};
    if (area >= 0.0001) {
      if (g->kind == Xmq_Group_Points || g->kind == Xmq_Group_Lines) {
        const int bars = Entry_Count(g);
        if (bars > 0) setting = {1, area / bars};
      } else {
        setting = {1, 1.0};
      }
    }
    Xmq_Set_Gruppen_Stabflaeche(g, &setting);
  }
  if (Xmq_Current_Model() != model) return 6;
  Xmq_Calc_Querschnitt(4, input, result);
  if (result->factor < 1e-8) return 3;
  // Mode 4 also returns the capacity at the upper bound when even that falls
  // short of the required safety: compare with that safety, not with 1.
  const double required =
      input[3] >= 0.0001 ? input[3] : Xmq_Din_Sicherheitsbeiwert(result->eps_s_max);
  if (result->factor < 0.995 * required) return 7;
  for (int i = 0; i < k; ++i) areas[i] *= result->reinforcement;
  return 0;
}

// The general cross-section model of the verified section. Items are
// numbered in the order concrete law, concrete group(s), then per bar group
// its steel law and its point group with the nodes. Every bar enters with
// 1 cm² (1e-4 m²); its share of the group's area goes into the fire path's
// bar-area array.
//
// Guards and choices:
// - a set with a single steel record gives the top layer and the inner ring
//   that record too, so that no second record is read that is not there;
// - a set without steel records gives no model;
// - with STB_MODEL_BOTH_CORNERS a layer is the pair of corner bars even
//   without reductions: the hot design of a section without reductions
//   (given temperatures) otherwise designs each layer as a single corner
//   bar, which turns the bending about one axis into a skew one and asks
//   for several times the reinforcement, or finds none.
#include "verify/verify_model.h"

#include <cmath>

#include "platform/cp850.h"
#include "rcsection/xsection_design.h"
#include "verify/core_state.h"
#include "verify/dru_brand.h"
#include "verify/fire_core.h"
#include "verify/task_record.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

namespace {

constexpr double kCm = 0.01;
constexpr int kMaxFireBars = 128;

struct Builder {
  Xmq_Model* model = nullptr;
  const Stbmat_Set* set = nullptr;
  int option = 0;
  int next_id = 1;
  bool ok = true;

  Xmq_Node* Node(double y, double z) {
    if (!ok) return nullptr;
    Xmq_Node* n = Xmq_Create_Knoten(next_id++, y, z);
    if (!n || !Xmq_Add_Knoten(model, n)) {
      Xmq_Free_Knoten(n);
      ok = false;
      return nullptr;
    }
    return n;
  }

  Xmq_Stress_Strain_Law* Law(Xmq_Stress_Strain_Law* law) {
    if (!ok) {
      Xmq_Free_Spannungsdehnungslinie(law);
      return nullptr;
    }
    if (!law || !Xmq_Add_Spannungsdehnungslinie(model, law)) {
      Xmq_Free_Spannungsdehnungslinie(law);
      ok = false;
      return nullptr;
    }
    return law;
  }

  Xmq_Stress_Strain_Law* Steel_Law(int index) {
    const Stbmat_Steel_Record& r = set->steel[index];
    return Law(Stb_Build_Stahllinie(set->norm_code, r.grade, r.fyd, r.ftd, r.eps_uk, r.reserved_2,
                                    r.es, option));
  }

  bool Group(Xmq_Group* g) {
    if (!ok) {
      Xmq_Free_Gruppe(g);
      return false;
    }
    if (!g || !Xmq_Add_Gruppe(model, g)) {
      Xmq_Free_Gruppe(g);
      ok = false;
      return false;
    }
    return true;
  }

  // A closed outline of straight edges as one area group.
  void Outline(Xmq_Stress_Strain_Law* law, const double (*p)[2], int n) {
    if (!ok) return;
    Xmq_Group* g = Xmq_Create_Flaechengruppe(next_id++, law);
    if (!Group(g)) return;
    Xmq_Node* nodes[8];
    for (int i = 0; i < n; ++i) nodes[i] = Node(p[i][0] * kCm, p[i][1] * kCm);
    for (int i = 0; i < n && ok; ++i) {
      Xmq_Edge* e = Xmq_Create_Kante(next_id++, nodes[i], nodes[(i + 1) % n], 0.0);
      if (!e || !Xmq_Add_Kante(model, e)) {
        Xmq_Free_Kante(e);
        ok = false;
        return;
      }
      if (!Xmq_Add_Flaechenkante(g, e)) ok = false;
    }
  }

  // One bar group of one or two bars (cm coordinates).
  void Bars(int steel, const double (*p)[2], int n) {
    Xmq_Stress_Strain_Law* law = Steel_Law(steel);
    if (!ok) return;
    Xmq_Group* g = Xmq_Create_Punktgruppe(next_id++, law);
    if (!Group(g)) return;
    for (int i = 0; i < n && ok; ++i) {
      Xmq_Node* node = Node(p[i][0] * kCm, p[i][1] * kCm);
      if (ok && !Xmq_Add_Punkt(g, node, 1e-4)) ok = false;
    }
  }
};

}  // namespace

Xmq_Model* Stb_Build_Xmq_Querschnitt(const Stb_Verification_Record* t, const Stbmat_Set* set,
                                     double r_top, double r_bottom, double r_side,
                                     int steel_option, int* bar_groups, int options) {
  if (!t || !set || set->concrete_count != 1 || !set->concrete) return nullptr;
  if (!set->steel || set->steel_count < 1) return nullptr;
  const int type = t->section_type;
  if (type != 0 && type != 1 && type != 3) return nullptr;
  Builder b;
  b.set = set;
  b.option = steel_option;
  b.model = Xmq_Create_Querschnitt(1, 0);
  if (!b.model) return nullptr;
  const Stbmat_Concrete_Record& c = set->concrete[0];
  Xmq_Stress_Strain_Law* concrete =
      b.Law(Stb_Build_Betonlinie(set->norm_code, c.grade, c.fcd, c.eps_c2, c.eps_cu,
                                 c.reserved_2[0], c.n, c.reserved_2[1], c.reserved_2[2], 0));
  double* share = Stb_Get_Fire_Bar_Areas();
  const int top_steel = set->steel_count > 1 ? 1 : 0;
  const double c_side = t->fire_axis_distance;
  const bool doubled = r_top > 0.001 || r_bottom > 0.001 || (options & STB_MODEL_BOTH_CORNERS);
  int groups = 0;
  if (type == 0) {
    const double w = t->b / 2.0, e = t->h / 2.0;
    const double p[4][2] = {{w - r_side, e - r_bottom},
                            {-(w - r_side), e - r_bottom},
                            {-(w - r_side), r_top - e},
                            {w - r_side, r_top - e}};
    b.Outline(concrete, p, 4);
    const double bottom[2][2] = {{w - c_side, e - t->d_bottom}, {-(w - c_side), e - t->d_bottom}};
    const double top[2][2] = {{-(w - c_side), t->d_top - e}, {w - c_side, t->d_top - e}};
    b.Bars(0, bottom, doubled ? 2 : 1);
    b.Bars(top_steel, top, doubled ? 2 : 1);
    groups = 2;
  } else if (type == 1) {
    const double h = t->h, hf = t->hf_top, bf = t->bf_top, bw = t->b;
    const double p[8][2] = {{bf / 2.0, r_top},         {bf / 2.0, hf - r_top},
                            {bw / 2.0 - r_side, hf - r_top}, {bw / 2.0 - r_side, h - r_bottom},
                            {r_side - bw / 2.0, h - r_bottom}, {r_side - bw / 2.0, hf - r_top},
                            {-bf / 2.0, hf - r_top},        {-bf / 2.0, r_top}};
    b.Outline(concrete, p, 8);
    const double w = std::fmin(bw / 2.0, bf / 2.0);
    const double bottom[2][2] = {{w - c_side, h - t->d_bottom}, {-(w - c_side), h - t->d_bottom}};
    const double top[2][2] = {{-(w - c_side), t->d_top}, {w - c_side, t->d_top}};
    b.Bars(0, bottom, doubled ? 2 : 1);
    b.Bars(top_steel, top, doubled ? 2 : 1);
    groups = 2;
  } else {
    const double R = t->h, ri = t->hf_top;
    Xmq_Node* centre = b.Node(0.0, 0.0);
    if (b.ok) b.Group(Xmq_Create_Kreisgruppe(b.next_id++, concrete, centre, (R - r_bottom) * kCm));
    if (b.ok && ri > 0.0) b.Group(Xmq_Create_Kreisgruppe(b.next_id++, concrete, centre, -ri * kCm));
    const int n_steel = set->steel_count;
    for (int k = 0; k < 32 && b.ok; ++k) {
      const double a = k * 0.19634954084936207, r = R - t->d_bottom;
      const double p[1][2] = {{r * std::cos(a), r * std::sin(a)}};
      b.Bars(n_steel > 31 ? k : 0, p, 1);
      ++groups;
    }
    if (ri > 0.001) {
      for (int k = 0; k < 32 && b.ok; ++k) {
        const double a = k * 0.19634954084936207, r = ri + t->d_top;
        const double p[1][2] = {{r * std::cos(a), r * std::sin(a)}};
        const int steel = n_steel < 32 ? top_steel : n_steel > 63 ? 32 + k : 31;
        b.Bars(steel, p, 1);
        ++groups;
      }
    }
  }
  if (!b.ok) {
    Xmq_Free_Querschnitt(b.model);
    return nullptr;
  }
  if (share) {
    for (int g = 0; g < groups && g < kMaxFireBars; ++g) share[g] = type == 3 ? 0.03125 : 1.0;
  }
  if (bar_groups) *bar_groups = groups;
  FILE*& report = Stb_Section_Report_File();
  if ((options & STB_MODEL_DRAW) && report) {
    Drb_Set_Show_Point_Table(0);
    Drb_Draw_Region_Model(report, b.model, type == 3 && t->hf_top > 0.0 ? 1 : 0, groups, 0, 0,
                          "'heißer' Querschnitt:"_cp);
    std::fclose(report);
    report = nullptr;
  }
  return b.model;
}

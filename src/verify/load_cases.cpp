// Load-case set-up of the plate strips and the work arrays of the suite.
//
// The input faces: values 1-3 hold the membrane forces (nx, ny, nxy), values
// 4-6 the second force set; a plate in bending (type 5) carries its moments
// in the second set, a wall (type 6) its membrane forces in the first, a
// shell (type 7) both. Each input case becomes `expansion` design cases, the
// first half for reinforcement direction 1, the second half for direction 2:
//   type 5: m_1 of (bottom, top) per direction,
//   type 6: n_1 per direction,
//   type 7: (n_1, m_1) of four cases per direction.
// With the method after Thürlimann the design cases take the results of
// their own direction (the plate: the moment parts of the sixteen results;
// the wall: the first result of each direction), since the first four
// results all belong to direction 1 there.
#include "verify/load_cases.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/math_constants.h"
#include "base/utl.h"
#include "rcsection/skew_plate.h"

namespace {

constexpr double kDeg = kPi / 180.0;
constexpr double kFloatMax = 3.4028235e38;
constexpr double kFloatEps = 1.1920929e-07;

template <typename T>
int Alloc_Zeroed(T** p, int n, const char* label) {
  if (n < 1) n = 1;
  T* block = static_cast<T*>(Mem_Calloc(__FILE__, __LINE__, label, static_cast<std::size_t>(n),
                                        sizeof(T)));
  if (!block) return 1;
  *p = block;
  return -1;
}

// sqrt(a² + b²) with the sum kept within the single-precision range of the
// design: where it would reach it, the larger magnitude stands for it.
double Root_Sum(double a, double b) {
  const double s = a * a + b * b;
  if (!(s < kFloatMax)) return std::max(std::fabs(a), std::fabs(b));
  return std::sqrt(s);
}

struct Principal {
  double n1, n2, angle;  // angle of n1 in degrees
};

Principal Principal_Of(double nx, double ny, double nxy) {
  const double half = (nx - ny) / 2.0;
  const double r = Root_Sum(half, nxy);
  Principal p;
  p.n1 = (nx + ny) / 2.0 + r;
  p.n2 = (nx + ny) / 2.0 - r;
  if (nxy == 0.0 && half == 0.0) {
    p.angle = 0.0;
  } else if (nxy == 0.0 && nx < ny) {
    p.angle = 90.0;
  } else {
    p.angle = std::atan2(nxy, half) * 90.0 / kPi;
  }
  return p;
}

void Components_Of(double n1, double n2, double angle, double* nx, double* ny, double* nxy) {
  const double a = angle * kDeg;
  const double c = std::cos(a), s = std::sin(a);
  *nx = n1 * c * c + n2 * s * s;
  *ny = n1 * s * s + n2 * c * c;
  *nxy = (n1 - n2) / 2.0 * std::sin(2.0 * a);
}

double Line_Angle(double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return 0.0;
  return std::atan2(dy, dx) / kDeg;
}

double Positive_Angle(double a) {
  while (a < 0.0) a += 360.0;
  return a;
}

// Forces of the two directions for one face set (r1, r2 the unprimed, r3,
// r4 the primed state) by the methods 0, 1, 3 and the magnitude rule.
void Transform_Face(int method, double nx, double ny, double nxy, double psi1, double beta,
                    int variant, double r[4]) {
  double rc = 0.0, rcp = 0.0;
  switch (method) {
    case 0:
      Stb_Transform_Schnittgroessen_Verfahren0(nx, ny, nxy, psi1, beta, &r[0], &r[1], &r[2], &r[3],
                                               &rc, &rcp, variant);
      break;
    case 1:
      Stb_Transform_Schnittgroessen_Verfahren1(nx, ny, nxy, psi1, beta, &r[0], &r[1], &r[2], &r[3],
                                               &rc, &rcp, variant);
      break;
    case 3:
      // The x and y forces as they stand; the primed state carries them
      // negated so that both faces see the true moment.
      r[0] = nx;
      r[1] = ny;
      r[2] = -nx;
      r[3] = -ny;
      break;
    default: {
      const double m = std::sqrt(nx * nx + ny * ny + nxy * nxy);
      r[0] = r[1] = r[2] = r[3] = m;
      break;
    }
  }
}

double Clean(double v, bool* forces) {
  if (std::fabs(v) < 0.001) return 0.0;
  *forces = true;
  return v;
}

}  // namespace

void Stb_Free_Case_Array(Stb_Design_Load_Case** p) {
  if (!p || !*p) return;
  Mem_Free(__FILE__, __LINE__, "cases", *p);
  *p = nullptr;
}

int Stb_Alloc_Case_Array(Stb_Design_Load_Case** p, int n) {
  if (!p) return 1;
  Stb_Free_Case_Array(p);
  return Alloc_Zeroed(p, n, "cases");
}

void Stb_Free_Input_Array(Stb_Input_Load_Case** p) {
  if (!p || !*p) return;
  Mem_Free(__FILE__, __LINE__, "input_cases", *p);
  *p = nullptr;
}

int Stb_Alloc_Input_Array(Stb_Input_Load_Case** p, int n) {
  if (!p) return 1;
  Stb_Free_Input_Array(p);
  return Alloc_Zeroed(p, n, "input_cases");
}

void Stb_Reset_Case_Result(Stb_Load_Case_Result* result) {
  if (!result) return;
  std::memset(static_cast<void*>(result), 0, sizeof *result);
  for (double& v : result->shear.interaction) v = -1.0;
}

int Stb_Alloc_Case_Results(Stb_Load_Case_Result** p, int n) {
  if (!p) return 1;
  Stb_Load_Case_Result* block = nullptr;
  if (Alloc_Zeroed(&block, n, "case_results") != -1) return 1;
  for (int i = 0; i < std::max(n, 1); ++i) Stb_Reset_Case_Result(&block[i]);
  if (*p) Mem_Free(__FILE__, __LINE__, "case_results", *p);
  *p = block;
  return -1;
}

void Stb_Free_Load_Case_List(Stb_Load_Case_List* list) {
  if (!list) return;
  Stb_Free_Input_Array(&list->input_cases);
  Stb_Free_Case_Array(&list->cases);
  list->count = 0;
  list->input_count = 0;
}

void Stb_Free_Work_Array(void** p) {
  if (!p || !*p) return;
  Mem_Free(__FILE__, __LINE__, "work", *p);
  *p = nullptr;
}

void Stb_Rotate_Plane_Stress(double* out, double sx, double sy, double txy, double angle) {
  if (!out) return;
  while (angle < 0.0) angle += 360.0;
  const double t = angle * kDeg + kPi / 2.0;
  const double s = std::sin(t), c = std::cos(t);
  *out = sx * s * s + sy * c * c - txy * std::sin(2.0 * t);
}

int Stb_Setup_Load_Cases(Stb_Verification_Record* task, Stb_Load_Case_List* list, int expansion,
                         int mode) {
  if (!task || !list) return 0;
  if (list->input_count < 1 || !list->input_cases) return 0;
  if (expansion < 1) expansion = 1;
  const long total = static_cast<long>(list->input_count) * expansion;
  if (total > 0x7fffffffL) return -1;
  Stb_Design_Load_Case* cases = nullptr;
  if (Alloc_Zeroed(&cases, static_cast<int>(total), "cases") != -1) return -1;
  Stb_Free_Case_Array(&list->cases);
  list->cases = cases;
  list->count = static_cast<int>(total);

  // Directions.
  const int method = task->transformation_method;
  double beta = task->angle_2;
  double psi1 = task->angle_1;
  if (method == 1) beta = 90.0;
  const double line = Line_Angle(task->point_2_x - task->point_1_x,
                                 task->point_2_y - task->point_1_y);
  if (task->direction_mode == 1) {
    psi1 = line;
    beta = 90.0;
  } else if (task->direction_mode == 2) {
    const bool zero = task->point_2_x == task->point_1_x && task->point_2_y == task->point_1_y;
    beta = zero ? 0.0 : line - task->angle_1;
  }
  double t_psi1 = psi1, t_beta = beta;
  if (task->direction_mode == 3) {
    t_psi1 = psi1 + beta;
    t_beta = -beta;
  }
  if (method == 3) t_beta = 90.0;
  const int type = task->section_type;
  const int variant = (type == 5 || type == 7) ? 1 : 0;
  const int half = std::max(expansion / 2, 1);
  bool forces = false;

  for (int k = 0; k < list->input_count; ++k) {
    double* v = list->input_cases[k].value;
    Stb_Design_Load_Case* group = &cases[static_cast<long>(k) * expansion];
    // 1. Components and principal values of both faces.
    double face[2][3];
    Principal pr[2];
    for (int f = 0; f < 2; ++f) {
      const double* in = &v[1 + 3 * f];
      if (task->principal_input) {
        Components_Of(in[0], in[1], in[2], &face[f][0], &face[f][1], &face[f][2]);
        pr[f] = {in[0], in[1], in[2]};
      } else {
        face[f][0] = in[0];
        face[f][1] = in[1];
        face[f][2] = in[2];
        pr[f] = Principal_Of(in[0], in[1], in[2]);
      }
    }
    // 2. Resultant shear force.
    double vr = 0.0, v_angle = 0.0;
    if (mode != 1) {
      vr = Root_Sum(v[8], v[9]);
      v_angle = Line_Angle(v[8], v[9]);
    }
    // 3. Written back.
    v[10] = pr[0].n1;
    v[11] = pr[0].n2;
    v[12] = pr[0].angle;
    v[13] = pr[1].n1;
    v[14] = pr[1].n2;
    v[15] = pr[1].angle;
    v[16] = vr;
    v[17] = v_angle;
    // 4. Shear into the two directions by the sine rule.
    double v_dir[2] = {0.0, 0.0};
    if (mode != 1) {
      const double a1 = Positive_Angle(psi1 - v_angle) * kDeg;
      const double a2 = Positive_Angle(psi1 + beta - v_angle) * kDeg;
      const double sb = std::sin(a2 - a1);
      if (std::fabs(sb) <= kFloatEps) {
        v_dir[0] = v_dir[1] = vr;
      } else {
        v_dir[0] = vr * std::sin(a2) / sb;
        v_dir[1] = -vr * std::sin(a1) / sb;
      }
    }
    for (int i = 0; i < expansion; ++i) group[i].gamma = v[0];
    auto put_shear = [&]() {
      if (mode == 1) return;
      for (int d = 0; d < 2 && d * half < expansion; ++d) {
        group[d * half].v = v_dir[d];
        group[d * half].vt_factor = v[7];
      }
    };
    const bool only_shear = std::fabs(pr[0].n1) < 0.001 && std::fabs(pr[0].n2) < 0.001 &&
                            std::fabs(pr[1].n1) < 0.001 && std::fabs(pr[1].n2) < 0.001;
    if (only_shear) {
      put_shear();
      continue;
    }
    // 5.-7. Transformation into the design cases.
    double nm[8][2] = {};  // (n_1, m_1) per case of the group
    int n_cases = 0;
    if (type == 7) {
      double o[16];
      if (method == 2) {
        Stb_Transform_Schnittgroessen_Verfahren2(face[0][0], face[0][1], face[0][2], face[1][0],
                                                 face[1][1], face[1][2], t_psi1, t_beta, o);
      } else {
        double rn[4], rm[4];
        Transform_Face(method, face[0][0], face[0][1], face[0][2], t_psi1, t_beta, variant, rn);
        Transform_Face(method, face[1][0], face[1][1], face[1][2], t_psi1, t_beta, variant, rm);
        // Laid out as the sixteen results: (n, m) pairs per direction.
        const double lay[12] = {rn[0], rn[0], rm[0],  rn[1], rn[1], rm[1],
                                rn[0], rn[0], -rm[2], rn[1], rn[1], -rm[3]};
        for (int i = 0; i < 12; ++i) o[i] = lay[i];
      }
      const int pick[8][3] = {{0, 2, 1}, {1, 2, 1}, {6, 8, -1}, {7, 8, -1},
                              {3, 5, 1}, {4, 5, 1}, {9, 11, -1}, {10, 11, -1}};
      for (int i = 0; i < 8; ++i) {
        nm[i][0] = Clean(o[pick[i][0]], &forces);
        nm[i][1] = Clean(pick[i][2] * o[pick[i][1]], &forces);
      }
      n_cases = 8;
      v[18] = std::min(nm[0][0], nm[4][0]);
      v[19] = std::min(nm[0][1], nm[4][1]);
    } else {
      // Plate: the moments of the second set; wall: the membrane forces.
      const double* f = type == 5 ? face[1] : face[0];
      double r[4];
      if (method == 2) {
        double o[16];
        if (type == 5) {
          Stb_Transform_Schnittgroessen_Verfahren2(0.0, 0.0, 0.0, f[0], f[1], f[2], t_psi1, t_beta,
                                                   o);
          r[0] = o[2];
          r[1] = o[5];
          r[2] = -o[8];
          r[3] = -o[11];
        } else {
          Stb_Transform_Schnittgroessen_Verfahren2(f[0], f[1], f[2], 0.0, 0.0, 0.0, t_psi1, t_beta,
                                                   o);
          r[0] = o[0];
          r[1] = o[3];
          r[2] = o[6];
          r[3] = o[9];
        }
      } else {
        Transform_Face(method, f[0], f[1], f[2], t_psi1, t_beta, variant, r);
      }
      for (double& x : r) x = Clean(x, &forces);
      if (type == 5) {
        nm[0][1] = r[0];
        nm[1][1] = -r[2];
        nm[2][1] = r[1];
        nm[3][1] = -r[3];
        n_cases = 4;
        v[18] = 0.0;
        v[19] = std::min(r[0], r[1]);
      } else {
        nm[0][0] = r[0];
        nm[1][0] = r[1];
        n_cases = 2;
        v[18] = std::min(r[0], r[1]);
        v[19] = 0.0;
      }
    }
    for (int i = 0; i < std::min(n_cases, expansion); ++i) {
      group[i].n_1 = nm[i][0];
      group[i].m_1 = nm[i][1];
    }
    put_shear();
  }

  if (mode == 0 && Stb_Alloc_Case_Results(&task->case_results, list->count) != -1) return -1;
  return forces ? 1 : 0;
}

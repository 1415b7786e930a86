// Fire design of one section: the canonical frame of the exposed faces, the
// temperature field (computed, or taken from the profile cache), and its
// evaluation by the zone method (EN 1992-1-2 Annex B.2) or the isotherm
// method with the member temperature of the section.
//
// The damaged depth a_z of the zone method (EN 1992-1-2 B.2) at its limits:
// - A reference point M hotter than the last row of the strength table
//   (k_M = 0) gives a_z = w_a, the whole reference width damaged, instead of
//   a division by zero.
// - A point M weaker than the mean of the strips (a T-section exposed at
//   the top, whose strips lie low in the web) gives a_z = 0: a negative
//   depth would enlarge the reduced section beyond the real one.
#include <algorithm>
#include <cmath>

#include "base/utl.h"
#include "verify/brand.h"
#include "verify/dru_brand.h"

namespace {

// Grid row or column nearest to v (rounding from 0.4444 of a step up).
double Snap(double v, double step) {
  if (step <= 0.0) return v;
  const double s = v < 0.0 ? -1.0 : 1.0;
  return s * std::floor(std::fabs(v / step) + 0.5556) * step;
}

void Free_Arrays(Brand_Scenario* s) {
  if (s->nodes) Mem_Free(__FILE__, __LINE__, "s->nodes", s->nodes);
  if (s->strip_temperatures) Mem_Free(__FILE__, __LINE__, "strips", s->strip_temperatures);
  if (s->strip_factors) Mem_Free(__FILE__, __LINE__, "strips", s->strip_factors);
  s->nodes = nullptr;
  s->strip_temperatures = nullptr;
  s->strip_factors = nullptr;
}

// The frame of the field: turn, grid size, canonical exposure, reference
// width w, height of M and of the strip row.
struct Frame {
  int rotation = 0;
  double grid_w = 0.0, grid_h = 0.0;
  int exposure = 0;
  bool one_dimensional = false;
  double w = 0.0, z_M = 0.0, strip_z = 0.0;
};

bool Rectangle_Frame(int sides, double B, double H, Frame* f) {
  const bool L = sides & 1, R = sides & 2, T = sides & 4, Bo = sides & 8;
  auto set = [&](int rot, bool turned, int exposure, bool one_d, double w, double z_M) {
    f->rotation = rot;
    f->grid_w = turned ? H : B;
    f->grid_h = turned ? B : H;
    f->exposure = exposure;
    f->one_dimensional = one_d;
    f->w = w;
    f->z_M = z_M;
  };
  const int count = L + R + T + Bo;
  if (count == 4) {
    if (B <= H) set(0, false, 15, false, B / 2, H / 2);
    else set(90, true, 15, false, H / 2, B / 2);
  } else if (L && R && !T && !Bo) {
    set(0, false, 3, true, B / 2, H / 2);
  } else if (L && R) {  // and one of top and bottom
    if (B / 2 <= H) set(Bo ? 0 : 180, false, 11, false, B / 2, H);
    else set(Bo ? 90 : 270, true, 13, false, H, B / 2);
  } else if (T && Bo && !L && !R) {
    set(90, true, 3, true, H / 2, B / 2);
  } else if (T && Bo) {  // and one side
    if (B < H / 2) set(L ? 0 : 180, false, 13, false, B, H / 2);
    else set(L ? 270 : 90, true, 11, false, H / 2, B);
  } else if (count == 2) {  // one side and one of top and bottom
    if (B <= H) {
      int rot, e;
      if (!T && !R) rot = 90, e = 5;
      else if (R && !T) rot = 90, e = 9;
      else if (T && !R) rot = 270, e = 9;
      else rot = 270, e = 5;
      set(rot, true, e, false, H, e == 5 ? 0.0 : B);
    } else {
      int rot, e;
      if (!R && !T) rot = 0, e = 9;
      else if (T && !R) rot = 0, e = 5;
      else if (R && !T) rot = 180, e = 5;
      else rot = 180, e = 9;
      set(rot, false, e, false, B, e == 5 ? 0.0 : H);
    }
  } else if (count == 0) {
    set(0, false, 0, true, B, H / 2);
  } else if (T || Bo) {  // one of top and bottom alone
    set(Bo ? 90 : 270, true, 1, true, H, B / 2);
  } else {  // left or right alone
    set(L ? 0 : 180, false, 1, true, B, H / 2);
  }
  f->strip_z = f->grid_h / 2.0;
  return true;
}

double Kc(const Brand_Scenario* s, double theta) {
  return Brand_Get_kc(s->concrete_kind, s->high_strength_class, s->rule_set, theta);
}

// Temperature equivalent to a mean strength factor (inverse of the normal-strength table).
double Theta_For_Factor(const Brand_Scenario* s, double k) {
  if (s->rule_set == 2) {
    if (k >= 1.0) return 20.0;
    if (k >= 0.8) return 1600.0 - 1500.0 * k;
    if (k >= 0.0) return 900.0 - 625.0 * k;
    return 900.0;
  }
  const bool calcareous = s->concrete_kind == 1;
  const double* table = s->rule_set <= 0
                            ? (calcareous ? Brand_Table_kc_Calcareous : Brand_Table_kc_Siliceous)
                            : (calcareous ? Brand_Table_kc_Calcareous_Old : Brand_Table_kc_Siliceous_Old);
  return Brand_Get_Temperature_For_Factor(table, k);
}

// Computes the field into the scenario unless the cache holds it.
int Provide_Field(Brand_Scenario* s, const Frame& f) {
  if (Drb_Find_Profile(s)) return 1;
  static Heat_Record heat;
  Heat_Init_Record(&heat);
  heat.shape = s->shape == 1 ? 1 : s->shape == 2 ? 2 : 0;
  if (s->shape == 1) {
    heat.width = 2.0 * s->dim_2;
    heat.height = 2.0 * s->dim_1;
  } else if (s->shape == 2) {
    heat.width = s->dim_1;
    heat.height = s->dim_2 - s->dim_4;
    heat.flange_width = s->dim_3;
    heat.flange_depth = s->dim_4;
  } else {
    heat.width = f.grid_w;
    heat.height = f.grid_h;
  }
  heat.fire_duration = s->duration;
  heat.density = s->density;
  heat.moisture = s->moisture;
  heat.convection_coefficient = s->alpha_c;
  heat.emissivity = s->emissivity;
  heat.concrete_kind = s->concrete_kind;
  heat.conductivity_limit = s->conductivity_limit;
  heat.rule_set = s->rule_set;
  heat.spare_int = s->option_120;
  heat.conductivity_mode = s->conductivity_kind;
  heat.conductivity_weight = s->conductivity_param;
  heat.ambient_temperature = 20.0;
  heat.exposure = f.exposure;
  const int L = s->refinement, n = s->divisions;
  const double half = std::max(f.grid_w / 2.0, s->shape == 2 ? s->dim_3 / 2.0 : 0.0);
  const double r = f.w > 0.0 ? half / f.w : 0.0;
  const int D = f.one_dimensional ? 1 : 2;
  // Bounded before the conversion: a grid this fine is refused by the field anyway.
  const double wanted = std::floor(r * n * 2.0 * (L + 1.0) + 0.9);
  const int inner = static_cast<int>(std::clamp(wanted, 0.0, 1.0e6));
  heat.divisions_x = 4 * ((inner + 1) / 2);
  heat.divisions_z = D * heat.divisions_x / 2;  // (L + 1) cancels
  const int result = Heat_Calc_Temperature_Field(&heat);
  if (result < 1) return result;
  s->field_id = 1;
  s->node_count = heat.result.node_count;
  s->nodes = heat.result.nodes;
  s->dx = heat.result.dx;
  s->dz = heat.result.dz;
  s->last_step = heat.result.last_step;
  heat.result.node_count = 0;
  heat.result.nodes = nullptr;
  Drb_Store_Profile(s);
  return 1;
}

// Isotherm method: depth of limit_temperature from the nearer face along
// the row through M and the column x = w.
double Isotherm_Depth(const Brand_Scenario* s, double grid_w, double strip_z) {
  const Heat_Node* nodes = s->nodes;
  const double limit = s->limit_temperature;
  double best = 0.0, t1 = 0.0, d1 = 0.0, t2 = 0.0, d2 = 0.0;
  auto consider = [&](const Heat_Node& n, double dist, int toward_centre, double dist_centre_sign) {
    if (!n.state || n.temperature <= limit + 0.001 || dist <= best + 0.001) return;
    best = dist;
    t1 = n.temperature;
    d1 = dist;
    if (toward_centre >= 0) {
      const Heat_Node& c = nodes[toward_centre];
      t2 = c.temperature;
      d2 = dist + dist_centre_sign;
    } else {
      t2 = t1;
      d2 = d1;
    }
  };
  const double half = grid_w / 2.0;
  for (int k = 0; k < s->node_count; ++k) {
    const Heat_Node& n = nodes[k];
    if (std::fabs(n.z - s->z_M) > 0.001) continue;
    if (n.x <= half) {
      const int c = n.right;
      consider(n, n.x, c, c >= 0 ? nodes[c].x - n.x : 0.0);
    } else {
      const int c = n.left;
      consider(n, 2.0 * half - n.x, c, c >= 0 ? n.x - nodes[c].x : 0.0);
    }
  }
  for (int k = 0; k < s->node_count; ++k) {
    const Heat_Node& n = nodes[k];
    if (std::fabs(n.x - s->w) > 0.001) continue;
    if (n.z <= s->z_M) {
      const int c = n.upper;
      consider(n, n.z, c, c >= 0 ? nodes[c].z - n.z : 0.0);
    } else {
      const int c = n.lower;
      consider(n, 2.0 * strip_z - n.z, c, c >= 0 ? n.z - nodes[c].z : 0.0);
    }
  }
  const double lo = std::min(t1, t2), hi = std::max(t1, t2);
  if (best <= 0.0 || !(lo <= limit && limit <= hi) || t1 == t2) return 0.0;
  return d1 + (limit - t1) / (t2 - t1) * (d2 - d1);
}

}  // namespace

void Brand_Init_Scenario(Brand_Scenario* scenario) {
  if (!scenario) return;
  Free_Arrays(scenario);
  *scenario = Brand_Scenario{};
}

void Brand_Free_Scenario(Brand_Scenario* s) {
  if (!s) return;
  Free_Arrays(s);
  s->field_id = 0;
  s->node_count = 0;
  s->dx = s->dz = s->last_step = 0.0;
  s->rotation = 0;
  s->a_z = s->k_m = s->theta_m = s->w = s->z_M = 0.0;
  s->theta_M = s->k_M = s->member_temperature = s->member_factor = 0.0;
}

int Brand_Calc_Fire_Section(Brand_Scenario* s) {
  if (!s) return 0;
  if (s->evaluation_mode < 0 || s->evaluation_mode > 3) return 0;
  if (s->divisions < 3) s->divisions = 3;
  const int n = s->divisions;

  Frame f;
  double w_a;
  if (s->shape == 1) {  // circle or ring
    const double R = s->dim_2, Ri = s->dim_1;
    f.rotation = 0;
    f.grid_w = f.grid_h = 2.0 * R;
    f.exposure = s->fire_sides ? 15 : 0;
    f.w = R - Ri;
    f.z_M = R;
    f.strip_z = R;
    w_a = f.w;
  } else if (s->shape == 2) {  // T-section
    const double bw = s->dim_1, h = s->dim_2, bf = s->dim_3, hf = s->dim_4;
    if (bf < bw) return 0;
    const bool top = s->fire_sides & 4, bottom = s->fire_sides & 8;
    if (top && bottom) f.exposure = 15;
    else if (bottom) f.exposure = 11;
    else if (top) f.exposure = 4;
    else return 0;
    f.grid_w = bf;
    f.grid_h = h;
    f.w = bf / 2.0;
    f.z_M = f.exposure == 15 ? h - hf / 2.0 : f.exposure == 11 ? h : h - hf;
    f.strip_z = 0.8 * (h - hf);
    w_a = bw / 4.0;
  } else {
    Rectangle_Frame(s->fire_sides, s->dim_1, s->dim_2, &f);
    w_a = f.w;
  }
  s->rotation = f.rotation;
  s->w = f.w;

  const int field = Provide_Field(s, f);
  if (field < 1) return field;
  s->rotation = f.rotation;

  // Snap M and the strip row to grid rows.
  s->z_M = Snap(f.z_M, s->dz);
  const double strip_z = Snap(f.strip_z, s->dz);
  const Heat_Node* nodes = s->nodes;

  if (s->evaluation_mode == 1) {
    s->a_z = Isotherm_Depth(s, f.grid_w, strip_z);
    if (s->high_strength_class >= 1 && s->high_strength_class <= 3) s->a_z *= s->scale;
    s->theta_M = Brand_Get_Point_Temperature(s->w, s->z_M, s->node_count, nodes);
    s->k_M = Kc(s, s->theta_M);
  } else {
    if (s->strip_temperatures) Mem_Free(__FILE__, __LINE__, "strips", s->strip_temperatures);
    if (s->strip_factors) Mem_Free(__FILE__, __LINE__, "strips", s->strip_factors);
    s->strip_temperatures = static_cast<double*>(Mem_Calloc(__FILE__, __LINE__, "strips", n, sizeof(double)));
    s->strip_factors = static_cast<double*>(Mem_Calloc(__FILE__, __LINE__, "strips", n, sizeof(double)));
    if (!s->strip_temperatures || !s->strip_factors) return 0;
    const double delta = s->w / n;
    double sum = 0.0;
    int counted = 0;
    for (int i = 0; i < n; ++i) {
      double t = 0.0;
      int m = 0;
      for (int k = 0; k < s->node_count; ++k) {
        const Heat_Node& node = nodes[k];
        if (!node.state || std::fabs(node.z - strip_z) > 0.01) continue;
        if (node.x < i * delta - 0.01 || node.x > (i + 1) * delta + 0.01) continue;
        t += node.temperature;
        ++m;
      }
      s->strip_temperatures[i] = m ? t / m : 0.0;
      if (s->strip_temperatures[i] > 19.999) {
        s->strip_factors[i] = Kc(s, s->strip_temperatures[i]);
        sum += s->strip_factors[i];
        ++counted;
      }
    }
    bool hot = false;
    for (int k = 0; k < s->node_count && !hot; ++k) hot = nodes[k].state && nodes[k].temperature > 100.0;
    if (!hot || counted == 0) {
      s->theta_m = 20.0;
    } else {
      s->theta_m = Theta_For_Factor(s, sum / counted);
    }
    s->k_m = Kc(s, s->theta_m);
    s->theta_M = Brand_Get_Point_Temperature(s->w, s->z_M, s->node_count, nodes);
    s->k_M = Kc(s, s->theta_M);
    const double ratio = s->k_M > 0.0 ? s->k_m / s->k_M : 0.0;
    s->a_z = s->az_power == 0 ? w_a * (1.0 - ratio) : w_a * (1.0 - std::pow(ratio, 4.0 / 3.0));
    if (s->a_z < 0.0) s->a_z = 0.0;  // M weaker than the strips' mean: nothing is damaged
  }

  // Damaged nodes.
  const double az = s->a_z;
  for (int k = 0; k < s->node_count; ++k) {
    Heat_Node& node = s->nodes[k];
    if (node.state != 1) continue;
    const double x = node.x, z = node.z;
    bool damaged = false;
    if (s->shape == 1) {
      damaged = std::hypot(x - s->dim_2, z - s->dim_2) >= s->dim_2 - az;
    } else if (s->shape == 2) {
      const double bw = s->dim_1, h = s->dim_2, bf = s->dim_3, hf = s->dim_4;
      const int e = f.exposure;
      const bool band_out = x <= s->w - bw / 2.0 + az || x >= s->w + bw / 2.0 - az;
      if (z < h - hf) {
        damaged = ((e & 3) && band_out) || ((e & 8) && z <= az);
      } else {
        damaged = ((e & 4) && z >= h - az) || ((e & 8) && z <= h - hf + az && band_out) ||
                  (e == 15 && (x <= az || x >= bf - az));
      }
    } else {
      const int e = f.exposure;
      damaged = ((e & 1) && x <= az) || ((e & 2) && x >= f.grid_w - az) || ((e & 8) && z <= az) ||
                ((e & 4) && z >= f.grid_h - az);
    }
    if (damaged) node.state = 2;
  }

  // Member temperature.
  switch (s->evaluation_mode) {
    case 2:
      s->member_temperature = std::max(s->theta_M, s->rule_set ? 100.0 : 75.0);
      s->member_factor = Kc(s, s->member_temperature);
      break;
    case 3:
      s->member_temperature = std::max(s->theta_M, 100.0);
      s->member_factor = Kc(s, s->member_temperature);
      break;
    default:
      if (s->temperature_choice < 0 && s->evaluation_mode == 0) {
        s->member_temperature = s->theta_m;
        s->member_factor = s->k_m;
      } else if (s->temperature_choice != 0) {
        s->member_temperature = s->theta_M;
        s->member_factor = s->k_M;
      } else {
        const double x_max = Snap(2.0 * w_a, s->dx) + 0.01;
        const double z_max = Snap(2.0 * strip_z, s->dz) + 0.01;
        s->member_temperature = Brand_Calc_Equivalent_Temperature(
            s->node_count, s->nodes, s->concrete_kind, -0.01, -0.01, x_max, z_max, nullptr);
        s->member_factor = Kc(s, s->member_temperature);
      }
      break;
  }
  return 1;
}

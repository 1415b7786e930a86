// Design-factor transformation of a material set and its restore.
//
// What the transformation and its restore guard:
// - the backup also keeps fcd of the first concrete record: a user-defined
//   law keeps its fcd through the recomputation, so without it the restore
//   would leave the transformed strength in the set;
// - the backup holds as many steel records as it saved: applying again with
//   another steel count reallocates it, and the restore writes back no more
//   records than were saved;
// - a factor that is not positive counts as 1.0, and εsu keeps its value
//   when Es is not positive (both are divisors).
#include "material/design_factors.h"

#include <algorithm>

#include "base/utl.h"
#include "material/stbmat_values.h"

namespace {

const char* const kSource = "material/stbmat";

// The backup keeps whole records; the restore writes back only the fields
// that the transformation changes.
struct Design_Backup {
  int active = 0;
  double gamma_s = 0.0;
  double gamma_c = 0.0;
  Stbmat_Concrete_Record concrete{};  // the first concrete record
  int steel_count = 0;
  Stbmat_Steel_Record* steel = nullptr;
};
Design_Backup Stbmat_Design_Backup;

void Free_Steel() {
  Design_Backup& b = Stbmat_Design_Backup;
  if (b.steel) Mem_Free(kSource, __LINE__, "backup", b.steel);
  b.steel = nullptr;
  b.steel_count = 0;
}

// Room for the set's steel records; false when memory is short.
bool Reserve_Steel(int count) {
  Design_Backup& b = Stbmat_Design_Backup;
  if (b.steel && b.steel_count == count) return true;
  Stbmat_Steel_Record* steel = nullptr;
  if (count > 0) {
    steel = static_cast<Stbmat_Steel_Record*>(Mem_Calloc(
        kSource, __LINE__, "backup", static_cast<std::size_t>(count), sizeof(Stbmat_Steel_Record)));
    if (!steel) return false;
  }
  Free_Steel();
  b.steel = steel;
  b.steel_count = count;
  return true;
}

void Save(const Stbmat_Set* set) {
  Design_Backup& b = Stbmat_Design_Backup;
  b.gamma_s = set->gamma_s;
  b.gamma_c = set->gamma_c;
  if (set->concrete && set->concrete_count > 0) b.concrete = set->concrete[0];
  for (int i = 0; i < b.steel_count && set->steel; ++i) b.steel[i] = set->steel[i];
  b.active = 1;
}

void Restore_Concrete(Stbmat_Concrete_Record& c, const Stbmat_Concrete_Record& v) {
  c.grade = v.grade;
  c.fck = v.fck;
  c.alpha = v.alpha;
  c.transformed = v.transformed;
  c.eps_c2 = v.eps_c2;
  c.eps_cu = v.eps_cu;
  c.n = v.n;
  c.ecm = v.ecm;
  c.density = v.density;
  c.fctm = v.fctm;
  c.fcm = v.fcm;
  c.fcd = v.fcd;
}

void Restore_Steel(Stbmat_Steel_Record& s, const Stbmat_Steel_Record& v) {
  s.grade = v.grade;
  s.fy = v.fy;
  s.fyk = v.fyk;
  s.ftk = v.ftk;
  s.eps_su = v.eps_su;
  s.eps_uk = v.eps_uk;
  s.es = v.es;
  s.reserved_1 = v.reserved_1;
}

double Positive_Or_One(double f) {
  return f > 0.0 ? f : 1.0;
}

void Transform_Steel(Stbmat_Steel_Record& r, double fs) {
  r.fyd = r.fy / fs;
  if (r.grade == 4) {
    r.ftk = 1.08 * r.fy;
    r.eps_uk = 50.0;
  }
  r.ftd = r.ftk / fs;
  if (r.es > 0.0) r.eps_su = 1000.0 * r.fyd / r.es;
}

void Transform_Concrete(const Stbmat_Set* set, int code, Stbmat_Concrete_Record& r, double fc) {
  const int kind = set->law_kind;
  if (kind == 2 || kind == 3) {
    r.fcd = r.alpha * r.fck / fc;
    double e = 0.0;
    if (code != 3 && r.ecm > 0.001)
      e = r.ecm / fc;
    else if (code == 3 && set->modular_ratio > 0.001 && set->steel && set->steel_count > 0)
      e = set->steel[0].es / (set->modular_ratio * fc);
    double eps_c, eps_cu = r.eps_cu;
    if (e > 0.0) {
      eps_c = std::max(-r.fcd / e * 1000.0, eps_cu);
    } else {
      eps_c = Stbmat_Get_Eps_C3(code, r.grade, r.fck, r.density, &eps_cu);
      e = -r.fcd / eps_c * 1000.0;
    }
    r.grade = 30;
    r.transformed = 0;
    r.eps_c2 = eps_c;
    r.eps_cu = eps_cu;
    r.n = 1.0;
    r.ecm = e;
    r.fctm /= fc;
  } else if (kind == 1) {
    r.fcd = r.fcm / fc;
    r.ecm /= fc;
    r.fctm /= fc;
    if (r.grade < 30) {
      r.eps_c2 = Stbmat_Get_Eps_C1(code, r.grade, r.fck, r.density, &r.eps_cu);
      r.n = Stbmat_Calc_Plasticity_Number(code, r.fcd, r.ecm, r.eps_c2);
    }
    r.grade = 30;
    r.transformed = 1;
  } else {
    r.fcd = r.alpha * r.fck / fc;
    r.ecm /= fc;
    r.fctm /= fc;
    r.grade = 30;
    r.transformed = 0;
  }
  // Creep stretches the law, shrinkage shifts it.
  if (r.creep > 0.001) {
    r.eps_c2 *= 1.0 + r.creep;
    r.eps_cu *= 1.0 + r.creep;
    r.ecm /= 1.0 + r.creep;
  }
  if (r.shrinkage < -0.001) {
    r.eps_c2 += r.shrinkage;
    r.eps_cu += r.shrinkage;
  }
}

}  // namespace

int Stbmat_Design_Backup_Active() {
  return Stbmat_Design_Backup.active;
}

int Stbmat_Apply_Design_Factors(Stbmat_Set* set, double fc, double fs, int mode) {
  if (!set) return 0;
  const int steel_count = set->steel ? std::max(set->steel_count, 0) : 0;
  if (!Reserve_Steel(steel_count)) return 0;
  Save(set);

  const int code = Stbmat_Get_Code(set);
  if (mode == 1) {
    fc = fs = 1.0;
    if (set->norm_code != 0 && (set->ec2_flag || set->ec2_flag_2) && set->ec2) {
      fc = set->ec2->gamma_c_sls;
      fs = set->ec2->gamma_s_sls;
    }
    if (set->concrete && set->concrete_count > 0) set->concrete[0].alpha = 1.0;
  }
  fc = Positive_Or_One(fc);
  fs = Positive_Or_One(fs);
  if (set->law_kind != 4) {
    for (int i = 0; i < steel_count; ++i) Transform_Steel(set->steel[i], fs);
    if (set->concrete && set->concrete_count > 0)
      Transform_Concrete(set, code, set->concrete[0], fc);
  }
  set->gamma_c = fc;
  set->gamma_s = fs;
  return 1;
}

int Stbmat_Restore_Set_Values(Stbmat_Set* set) {
  Design_Backup& b = Stbmat_Design_Backup;
  if (!b.active || !set) return 0;
  if (set->concrete && set->concrete_count > 0) Restore_Concrete(set->concrete[0], b.concrete);
  set->gamma_c = b.gamma_c;
  const int count = set->steel ? std::min(set->steel_count, b.steel_count) : 0;
  for (int i = 0; i < count; ++i) Restore_Steel(set->steel[i], b.steel[i]);
  set->gamma_s = b.gamma_s;
  Stbmat_Calc_Set_Values(set, 0);
  b.active = 0;
  Free_Steel();
  return 1;
}

// Initialiser of the shear design record.
#include "rcsection/shear_record.h"

#include <type_traits>

// A field with its own copy or destructor, such as a std::string, stops the build: the record must
// stay copyable bytewise.
static_assert(std::is_trivially_copyable_v<Stb_Shear_Record>);

void Stb_Init_Shear_Record(Stb_Shear_Record* r) {
  if (!r) return;
  *r = Stb_Shear_Record{};
  r->alpha = 90.0;
  r->sigma_s_limit = 300.0;
  r->joint_beta = 1.0;
  r->circle_factor = 1.0;
  r->alpha_ct = 1.0;
  r->rule_switch = 1;
  r->joint_roughness = 2;
}

// The rule flags of the EC2 page and report.
#include "nad/ec2_rules.h"

#include <initializer_list>

#include "nad/program_descriptions.h"

namespace {

// Keeps one array of 0/1 flags that says which EC2 rows and lines the running program shows.
// Nad_EC2_Init_Rule_Flags refills it from the program's own rules or from a table keyed by program
// number. Nad_EC2_Rule_Flags hands out the array itself, so a pointer taken earlier sees later
// recomputations; until the first one all flags are 0.
int rule_flags[Nad_EC2_Rule_Count] = {};

void Set(std::initializer_list<int> rules) {
  for (int r : rules) rule_flags[r] = 1;
}

}  // namespace

void Nad_EC2_Init_Rule_Flags() {
  Nad_Scan_Program_Descriptions();
  for (int& flag : rule_flags) flag = 0;
  if (Nad_Own_Rules_Flag() == 1) {
    for (int r = 0; r < Nad_EC2_Rule_Count; ++r) rule_flags[r] = Nad_Rule_Visible(2, r);
    // A program shows at least one of the building and bridge rows.
    if (!rule_flags[30] && !rule_flags[31]) rule_flags[30] = 1;
    return;
  }
  // The common base of the table path; a program number without a case ends with just these three
  // flags.
  Set({0, 2, 30});
  switch (Nad_Get_Own_Program_Number()) {
    case 58:
      Set({3, 4, 6, 10, 14, 18, 21, 24});
      break;
    case 56:
      Set({1, 3, 4, 10, 14, 18, 24, 26});
      break;
    case 50:
    case 54:
      Set({1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31});
      break;
    case 32:
      Set({1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29});
      break;
    case 94:
      Set({1, 3, 4, 8, 18, 25, 26});
      break;
    case 33:
    case 84:
      Set({1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28});
      break;
    case 220:
      Set({1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25});
      break;
    case 121:
      Set({1, 3, 4, 10, 14, 17, 18, 21, 24});
      break;
    case 242:
      Set({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25});
      break;
    case 103:
      Set({1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26});
      break;
    case 104:
      Set({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24});
      break;
    case 105:
      Set({1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26});
      break;
    case 114:
      Set({1, 3, 10, 11, 17, 18, 21, 24, 31});
      // Flag 30 came in with the common base, so it has to be cleared here to leave 31 as the only
      // one of the pair.
      rule_flags[30] = 0;
      break;
    case 115:
      Set({1, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31});
      rule_flags[30] = 0;
      break;
    default:
      break;
  }
  // Reached by the table path alone, since the rule path has already returned.
  if (Nad_All_Rules_Shown())
    for (int& flag : rule_flags) flag = 1;
}

const int* Nad_EC2_Rule_Flags() {
  return rule_flags;
}

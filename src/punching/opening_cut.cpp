// Openings that leave almost nothing of the critical perimeter: the test and
// the message of both paths.
#include "punching/opening_cut.h"

#include <string>
#include <vector>

#include "oli/message_lists.h"
#include "platform/cp850.h"
#include "punching/perimeter_placement.h"

namespace {

// "1", "1 und 3", "1, 2 und 4": the numbers of the openings in the input.
std::string Number_List(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) text += k + 1 == numbers.size() ? " und " : ", ";
    text += std::to_string(numbers[k]);
  }
  return text;
}

void Add_Message(int list, const std::vector<int>& numbers, double u, double u_without) {
  const std::string names = Number_List(numbers);
  if (numbers.size() == 1)
    Oli_Add_Message(
        list, "Lochfläche %s schneidet den kritischen Rundschnitt bis auf %.2f m von %.2f m weg"_cp,
        names.c_str(), u, u_without);
  else
    Oli_Add_Message(
        list,
        "Lochflächen %s schneiden den kritischen Rundschnitt bis auf %.2f m von %.2f m weg"_cp,
        names.c_str(), u, u_without);
  Oli_Add_Message(list,
                  "Bei weniger als %.0f %% wirksamer Länge ist kein Durchstanznachweis möglich"_cp,
                  100.0 * DST_MIN_PERIMETER_SHARE);
}

}  // namespace

bool Dst_Perimeter_Cut_Away(double u, double u_without) {
  return u_without > 0.0 && u < DST_MIN_PERIMETER_SHARE * u_without;
}

bool Dst_EC_Perimeter_Cut_Away(const Dst_Input_Record* in, const Rs_Contour* p, int list) {
  if (!in || !p) return false;
  // Shadows may also fall on pieces that do not count for an elongated
  // support; counting them as taken only makes the test stricter.
  const double u_without = p->effective_length + p->shadow_length;
  if (!Dst_Perimeter_Cut_Away(p->effective_length, u_without)) return false;
  if (list < 0) return true;
  // The openings that cast a shadow, from the records of the perimeter's
  // build: its openings are those within reach, in the order of the input.
  std::vector<int> index;
  Dst_Openings_Within_Reach(in, &index);
  std::vector<int> numbers;
  for (int k = 0; k < Rs_Get_Opening_Count(p) && k < static_cast<int>(index.size()); ++k) {
    const Rs_Opening_Record* rec = Rs_Get_Opening_Record(p, k);
    if (rec && rec->has_pair) numbers.push_back(index[k] + 1);
  }
  Add_Message(list, numbers, p->effective_length, u_without);
  return true;
}

bool Dst_DIN_Perimeter_Cut_Away(const Dst_DIN_Perimeter* p, int list) {
  if (!p || !Dst_Perimeter_Cut_Away(p->u, p->u_0)) return false;
  std::vector<int> numbers;
  for (int i = 0; i < p->opening_count && i < DST_DIN_OPENINGS; ++i)
    if (p->shadow_start[i] != 0.0 || p->shadow_end[i] != 0.0) numbers.push_back(i + 1);
  Add_Message(list, numbers, p->u, p->u_0);
  return true;
}

// The result records and the bar positions of the DIN 1045-1 path, the rule
// of a long haunch, and its references.
#include "punching/din_results.h"

#include <array>

#include "frame/input_data.h"
#include "material/bar_positions.h"

namespace {

// The bar positions as a calculation starts them.
std::array<Bew_Position, DST_DIN_POSITIONS> Initial_Positions() {
  std::array<Bew_Position, DST_DIN_POSITIONS> p;
  Bew_Init_Positions(DST_DIN_POSITIONS, p.data());
  return p;
}

// Static storage starts these zeroed, so phi is 0 and the perimeter sides are 0 until
// Dst_Reset_DIN_Result has run on a record.
Dst_DIN_Result results[DST_DIN_RESULTS];
// Filled during static initialisation, so code that runs before main in another source file can't
// rely on it.
std::array<Bew_Position, DST_DIN_POSITIONS> positions = Initial_Positions();
int message_list = DST_DIN_MESSAGES;

void Reset_Perimeter(Dst_DIN_Perimeter* p) {
  *p = Dst_DIN_Perimeter{};
  // The sides of a circle are 0, so an unset side needs a value that no real perimeter has.
  p->c_max = p->c_min = p->b_2 = p->b_1 = DST_DIN_NONE;
}

}  // namespace

Dst_DIN_Result* Dst_Get_DIN_Results() {
  return results;
}

void Dst_Reset_DIN_Result(Dst_DIN_Result* r) {
  if (!r) return;
  *r = Dst_DIN_Result{};
  // The assignment above left the sides at 0; a perimeter added to the record must join this list
  // to get DST_DIN_NONE.
  for (Dst_DIN_Perimeter* p : {&r->crit, &r->crit_full, &r->crit_red, &r->crit_red_full, &r->bent,
                               &r->bent_outer, &r->outer})
    Reset_Perimeter(p);
  for (Dst_DIN_Perimeter& p : r->rows) Reset_Perimeter(&p);
  // phi is a factor on v_Rd,ct, so its neutral value is 1, not 0.
  r->phi = 1.0;
  r->multiple = 1;
}

void Dst_Set_DIN_Message_List(int list) {
  message_list = list;
}

int Dst_Get_DIN_Message_List() {
  return message_list;
}

Bew_Position* Dst_Get_DIN_Bar_Positions() { return positions.data(); }

// Any nonzero edition selects 2008.
const char* Dst_DIN1045_Reference_Edition(int edition) {
  return edition ? "DIN 1045-1: Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung "
                   "und Konstruktion, August\u00A02008"_cp
                 : "DIN 1045-1: Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1: Bemessung "
                   "und Konstruktion, Juli\u00A02001"_cp;
}

const char* Dst_DIN1045_Reference() {
  return Dst_DIN1045_Reference_Edition(Dst_Get_DIN1045_Edition());
}

bool Dst_DIN_Haunch_Is_Long(double l, double h) {
  // The tolerance keeps a haunch exactly at the limit short despite rounding: with h = 0.30, l =
  // 0.45 is short and 0.46 long.
  return l > 1.5 * h + 1e-9;
}

const char* Dst_DIN1045_Short_Reference() {
  return "DIN 1045-1: Tragwerke aus Beton, Stahlbeton und Spannbeton, Teil 1, Juli\u00A02001"_cp;
}

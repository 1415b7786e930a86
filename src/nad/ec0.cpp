// The EC0 part of a parameter set: recommended values and the "#EC0" block.
//
// The block writes every real with two decimals, or with as many as it takes
// to read back the same value (Nad_Block_Printf). Reading does not reset the
// part first: what a block does not carry keeps its value. Every value read
// is checked, and the reader stops at the first one that cannot be read, so
// that a damaged block never fills the set with an unread value.
#include "nad/ec0.h"

#include <cstring>

#include "nad/block_io.h"
#include "nad/set_file.h"

namespace {

// The first index is the design situation, the second the row in the order of
// Nad_EC0_Building_Labels. Rows of {0, 0} do not apply in that situation, and the report leaves
// them out: row 5 has factors only in table 1, row 6 only in table 2.
const double kBuilding[4][7][2] = {
    {{1.35, 1}, {1.5, 0}, {1.35, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 0}},
    {{1, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 0}},
    {{1, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}},
    {{1, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 0}},
};

const double kBuildingPsi[12][4] = {
    {0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {1, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6},
    {0.7, 0.5, 0.3, 0.3}, {0, 0, 0, 0},         {0.5, 0.2, 0, 0.5}, {0.7, 0.5, 0.2, 0.5},
    {0.6, 0.2, 0, 0},     {0.6, 0.5, 0, 0},     {1, 1, 1, 1},       {0.8, 0.7, 0.5, 0.5},
};

// The row order is that of Nad_EC0_Bridge_Labels and of the block. Rows 6 and 7 are also addressed
// by Nad_EC0_Row_Road and Nad_EC0_Row_Footbridge, so they cannot move alone.
const double kBridgePersistent[15][2] = {
    {1.35, 1}, {1, 1},   {1, 1},   {1.2, 1}, {1.2, 0}, {1.35, 0}, {1.5, 0}, {1.5, 0},
    {1.45, 0}, {1.2, 0}, {1.5, 0}, {1.5, 0}, {1.5, 0}, {0, 0},    {0, 0},
};

// Accidental, seismic and serviceability: the same table.
const double kBridgeOther[15][2] = {
    {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
    {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0},
};

const double kRoadPsi[14][3] = {
    {0.75, 0.75, 0}, {0.4, 0.4, 0},   {0.4, 0.4, 0}, {0, 0.75, 0},  {0, 0, 0},
    {0, 0.4, 0},     {0, 0, 0},       {0, 0, 0},     {0.6, 0.2, 0}, {0.8, 0, 0},
    {1, 0, 0},       {0.6, 0.6, 0.5}, {0.8, 0, 0},   {1, 0, 1},
};

const double kFootbridgePsi[7][3] = {
    {0.4, 0.4, 0}, {0, 0, 0}, {0, 0, 0}, {0.3, 0.2, 0}, {0.6, 0.6, 0.5}, {0.8, 0, 0}, {1, 0, 1},
};

// The negative psi1 values stand in rows 0, 1 and 8. The report picks these rows by index to print
// "a", so a change of the row order has to be made there too.
const double kRailwayPsi[31][3] = {
    {0.8, -0.1, 0}, {0.8, -0.1, 0}, {0, 1, 0},      {1, 0, 0},     {1, 1, 0},       {1, 0.8, 0},
    {0.8, 0.5, 0},  {1, 1, 0},      {0.8, -0.2, 0}, {0.8, 0.5, 0}, {0.8, 0.8, 0},   {0.8, 0.8, 0},
    {0.8, 0.8, 0},  {0.8, 0.8, 0},  {0.8, 0.8, 0},  {0.8, 0.8, 0}, {0.8, 0.8, 0},   {0.8, 0.7, 0},
    {0.8, 0.7, 0},  {0.8, 0.7, 0},  {0.8, 0.7, 0},  {0.8, 0.7, 0}, {0.8, 0.7, 0},   {0.8, 0.6, 0},
    {0.8, 0.5, 0},  {0.8, 0.5, 0},  {0.75, 0.5, 0}, {1, 0, 0},     {0.6, 0.6, 0.5}, {0.8, 0, 0},
    {1, 0, 1},
};

// Both arguments share the type T, so tables of different dimensions do not compile. The bytes are
// copied as they are, which suits plain arrays of double only.
template <typename T>
void Copy_Table(T& to, const T& from) {
  std::memcpy(&to, &from, sizeof(T));
}

// Reads rows first .. first + count - 1 of a table, width values each.
template <std::size_t R, std::size_t W>
bool Read_Rows(FILE* f, double (&rows)[R][W], std::size_t first = 0, std::size_t count = R) {
  // The second bound keeps a range inside the table. For a bridge table with R = 15, first = 8 and
  // count = 7 read rows 8 to 14. Rows read before a failure stay in the table.
  for (std::size_t r = first; r < first + count && r < R; ++r)
    if (!Nad_Scan_Reals(f, rows[r], static_cast<int>(W))) return false;
  return true;
}

// Takes the values in the order Nad_Write_EC0_Block writes them; the numbers carry no names, so
// both must change together. v is the version of the section, while p->version is read from within
// the block.
bool Read_EC0_Values(FILE* f, Nad_EC0_Params* p, int v) {
  if (!Read_Rows(f, p->building[0])) return false;
  // A section of version 0 carries only the first building table; the other three situations then
  // keep what the part held before.
  if (v > 0)
    for (int s = 1; s < 4; ++s)
      if (!Read_Rows(f, p->building[s])) return false;
  // Only psi0 to psi2 stand here. The column psi2E follows at the very end of the block, from
  // version 5 on.
  for (auto& row : p->building_psi)
    if (!Nad_Scan_Reals(f, row, 3)) return false;
  p->version = 2;
  // This number decides the layout of what follows: above 3 the bridge tables have all 15 rows,
  // and from 5 on the psi2E values are there.
  if (!Nad_Scan_Int(f, &p->version)) return false;
  for (auto& table : p->bridge) {
    if (p->version > 3) {
      if (!Read_Rows(f, table)) return false;
    } else {
      // Old tables have 14 rows: the first seven go to rows 0 to 6, the next seven to rows 8 to
      // 14. Row 7 then takes both factors of row 6, so 1.50 and 0.00 for road traffic also become
      // the footbridge factors.
      if (!Read_Rows(f, table, 0, 7) || !Read_Rows(f, table, 8, 7)) return false;
      table[Nad_EC0_Row_Footbridge][0] = table[Nad_EC0_Row_Road][0];
      table[Nad_EC0_Row_Footbridge][1] = table[Nad_EC0_Row_Road][1];
    }
  }
  if (!Read_Rows(f, p->road_psi) || !Read_Rows(f, p->footbridge_psi) ||
      !Read_Rows(f, p->railway_psi) || !Nad_Scan_Reals(f, p->railway_a, 3))
    return false;
  // With an older block the twelve psi2E values stay as they were, so the part should hold its
  // defaults before it is read.
  if (p->version >= 5)
    for (auto& row : p->building_psi)
      if (!Nad_Scan_Real(f, &row[3])) return false;
  return true;
}

}  // namespace

// The result is 0 with or without a part, so it says nothing about success.
int Nad_Init_EC0_Defaults(Nad_EC0_Params* part) {
  if (!part) return 0;
  std::memset(part, 0, sizeof *part);
  Copy_Table(part->building, kBuilding);
  Copy_Table(part->building_psi, kBuildingPsi);
  Copy_Table(part->bridge[0], kBridgePersistent);
  for (int s = 1; s < 4; ++s) Copy_Table(part->bridge[s], kBridgeOther);
  Copy_Table(part->road_psi, kRoadPsi);
  Copy_Table(part->footbridge_psi, kFootbridgePsi);
  Copy_Table(part->railway_psi, kRailwayPsi);
  part->railway_a[0] = 0.8;
  part->railway_a[1] = 0.7;
  part->railway_a[2] = 0.6;
  return 0;
}

void Nad_Write_EC0_Block(FILE* f, const Nad_EC0_Params* p) {
  if (!f || !p) return;
  for (const auto& table : p->building)
    for (const auto& row : table) Nad_Block_Printf(f, " %.2f %.2f\n", row[0], row[1]);
  for (const auto& row : p->building_psi)
    Nad_Block_Printf(f, " %.2f %.2f %.2f\n", row[0], row[1], row[2]);
  // The constant is written, not p->version, because the tables are put out in the newest layout
  // whatever block the values came from.
  Nad_Block_Printf(f, " %d\n", Nad_EC0_Block_Version);
  for (const auto& table : p->bridge)
    for (const auto& row : table) Nad_Block_Printf(f, " %.2f %.2f\n", row[0], row[1]);
  for (const auto& row : p->road_psi)
    Nad_Block_Printf(f, " %.2f %.2f %.2f\n", row[0], row[1], row[2]);
  for (const auto& row : p->footbridge_psi)
    Nad_Block_Printf(f, " %.2f %.2f %.2f\n", row[0], row[1], row[2]);
  for (const auto& row : p->railway_psi)
    Nad_Block_Printf(f, " %.2f %.2f %.2f\n", row[0], row[1], row[2]);
  Nad_Block_Printf(f, " %.2f %.2f %.2f\n", p->railway_a[0], p->railway_a[1], p->railway_a[2]);
  // The psi2E values go on one line, and no line end is written after the last.
  for (const auto& row : p->building_psi) Nad_Block_Printf(f, " %.2f", row[3]);
}

void Nad_Read_EC0_Block(FILE* stream, Nad_EC0_Params* part, int new_format) {
  if (!stream || !part) return;
  int v = 1;
  // In the new format the stream must already stand at the first value, and v stays 1, so all four
  // building tables are expected. In the old format the section is searched for and v comes from
  // the search; if it is not found, the part stays untouched.
  if (!new_format && Nad_Find_In_Section(stream, " Lastfaktoren", "#NAD", &v) != 1) {
    Nad_Verbose_Print(" EC0:            (failed)");
    return;
  }
  Nad_Verbose_Print(" EC0: version=%2d  (ok)\n", v);
  Read_EC0_Values(stream, part, v);
}

// A missing part counts as a difference. The version is left out, so equal values from blocks of
// different versions compare as equal.
int Nad_Compare_EC0_Params(const Nad_EC0_Params* a, const Nad_EC0_Params* b) {
  if (!a || !b) return 1;
  const bool differ = Nad_Reals_Differ(a->building, b->building) ||
                      Nad_Reals_Differ(a->building_psi, b->building_psi) ||
                      Nad_Reals_Differ(a->bridge, b->bridge) ||
                      Nad_Reals_Differ(a->road_psi, b->road_psi) ||
                      Nad_Reals_Differ(a->footbridge_psi, b->footbridge_psi) ||
                      Nad_Reals_Differ(a->railway_psi, b->railway_psi) ||
                      Nad_Reals_Differ(a->railway_a, b->railway_a);
  return differ ? 1 : 0;
}

void Nad_Copy_EC0_Params(Nad_EC0_Params* destination, const Nad_EC0_Params* source) {
  if (!destination || !source) return;
  // The assignment overwrites the whole structure, so the destination's own version is saved
  // before it and put back after.
  const int32_t version = destination->version;
  *destination = *source;
  destination->version = version;
}

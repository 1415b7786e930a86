// The key of the footing search's trial perimeters: everything a trial reads
// besides variant, a and d, namely the input record (its arrays' contents
// with it), the pass state and the annex parameters. Kept trials serve an
// input only while every one of these fields holds the bits they were made
// from (a double by its bits, so -0 and 0 differ and a NaN equals itself; a
// text up to its end, as the unused tail of a name holds bytes no one set).
//
// Key_Fields names a record's fields through a structured binding with one
// name per field: a field added to (or taken from) a record fails to
// compile here until it is named, wherever it lies in the record. The
// comparison builds nothing and allocates nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/input_data.h"
#include "frame/na_params.h"
#include "material/grades.h"
#include "punching/pass_state.h"

// Compares two records for bitwise sameness without a hand-written comparison for each type. Each
// Key_Fields overload turns a record into a tuple of references to its fields, and the Key_Same
// overloads walk two such tuples in step. A field that is itself a record, or a vector of records,
// leads back into Key_Same and so to its own Key_Fields, until plain numbers and texts are
// reached. The tuples point into the records they came from, so a record must outlive its tuple.
inline auto Key_Fields(const Mat_Concrete_Grade& r) {
  // Names bind by position. The compiler checks their number here but not in the tie below: a new
  // field named only here would compile, and a change to it would go unnoticed. Add it to both
  // lists.
  const auto& [name, fck, alpha, eps_c1, eps_c1u, eps_c2, eps_c2u, n, lightweight, density,
               ecm_auto, ecm] = r;
  return std::tie(name, fck, alpha, eps_c1, eps_c1u, eps_c2, eps_c2u, n, lightweight, density,
                  ecm_auto, ecm);
}

inline auto Key_Fields(const Mat_Steel_Grade& r) {
  const auto& [name, fyk, ftk, eps_uk, es] = r;
  return std::tie(name, fyk, ftk, eps_uk, es);
}

// A polygon is compared as stored, not as a shape: the same outline written with other values of x
// or y counts as different.
inline auto Key_Fields(const Dst_Polygon& r) {
  const auto& [x, y] = r;
  return std::tie(x, y);
}

// Both dimensions count whatever form says, so a change to one of them makes the openings differ
// even where the form stays the same.
inline auto Key_Fields(const Dst_Opening& r) {
  const auto& [form, x, y, dim_1, dim_2] = r;
  return std::tie(form, x, y, dim_1, dim_2);
}

// The comparison does not weigh which fields matter to a perimeter: reserved and scaled_value
// count like slab_thickness. This can cost a needless rebuild, but keeps the key independent of
// what the trials read.
inline auto Key_Fields(const Dst_Input_Record& r) {
  const auto& [concrete_choice, bending_steel_choice, punching_steel_choice, concrete,
               bending_steel, punching_steel, column_kind, column, column_cx, column_cy, column_b,
               column_h, column_area, column_position, edge_distance_x, edge_distance_y,
               haunch_kind, haunch_shape, haunch_value, haunch_length, slab_kind, slab,
               slab_extent_x, slab_extent_y, slab_thickness, depth_1, depth_2, depth, beta_mode,
               beta_value, beta_switch_2, perimeter_iteration, annex_rule_switch,
               iteration_switch_2, fixed_distance, fixed_factor, strip_width_y, strip_width_x,
               as_strip_x, as_strip_y, as_x, as_y, reserved, reinforcement_switch,
               avoid_punching_reinforcement, bar_angle, zone_factor, row_spacing_factor, bar_index,
               bar_diameter_max, avoid_shear_reinforcement, shear_region_share, strut_angle_auto,
               strut_angle, openings, min_reinforcement, span_x, span_y, progressive_collapse,
               scaled_value] = r;
  return std::tie(
      concrete_choice, bending_steel_choice, punching_steel_choice, concrete, bending_steel,
      punching_steel, column_kind, column, column_cx, column_cy, column_b, column_h, column_area,
      column_position, edge_distance_x, edge_distance_y, haunch_kind, haunch_shape, haunch_value,
      haunch_length, slab_kind, slab, slab_extent_x, slab_extent_y, slab_thickness, depth_1,
      depth_2, depth, beta_mode, beta_value, beta_switch_2, perimeter_iteration, annex_rule_switch,
      iteration_switch_2, fixed_distance, fixed_factor, strip_width_y, strip_width_x, as_strip_x,
      as_strip_y, as_x, as_y, reserved, reinforcement_switch, avoid_punching_reinforcement,
      bar_angle, zone_factor, row_spacing_factor, bar_index, bar_diameter_max,
      avoid_shear_reinforcement, shear_region_share, strut_angle_auto, strut_angle, openings,
      min_reinforcement, span_x, span_y, progressive_collapse, scaled_value);
}

// The suffixes and the guard count too, so a pass state changed in any one field no longer matches
// a copy taken before.
inline auto Key_Fields(const Dst_EC_Pass_State& r) {
  const auto& [haunch_mode, outer_pass, long_haunch, heading_suffix, index_suffix, soil_factor,
               suggestion_guard] = r;
  return std::tie(haunch_mode, outer_pass, long_haunch, heading_suffix, index_suffix, soil_factor,
                  suggestion_guard);
}

// The annex_id alone does not decide: two sets with the same id but gamma_c 1.5 and 1.2 differ.
inline auto Key_Fields(const Dst_NA_Params& r) {
  const auto& [annex_id, annex_name, alpha_cc, gamma_c, gamma_s, elongated_u0_limit,
               elongated_side_limit, haunch_ratio_limit, beta_interior, beta_edge, beta_corner,
               beta_wall_end, beta_wall_corner, beta_min, crdc_shear, k1_shear, crdc_flat_slab,
               crdc_footing, rho_limit_factor, vmin_coefficient, vmin_coefficient_800,
               vmin_per_gamma_c, k1_punching, vrdmax_rule, vrdmax_factor, vrdmax_multiple, min_rows,
               kappa_row_1, kappa_row_2, bent_up_d_sr, full_fywd_inclined, stirrup_diameter_limit,
               outer_factor_k, first_row_limit, footing_fixed_first_row, footing_first_row,
               footing_row_2_slender, footing_row_2_compact, footing_row_3_compact,
               bent_up_diameter_limit, bent_up_start_slab, bent_up_end_slab, bent_up_start_footing,
               bent_up_end_footing, beta_eccentricity_notice, crdc_interior_u0_rule,
               vrdmax_by_nu_fcd, asw_min_by_1_5, slender_footing_rule, footing_share_design,
               beta_figure, annex_reference] = r;
  return std::tie(annex_id, annex_name, alpha_cc, gamma_c, gamma_s, elongated_u0_limit,
                  elongated_side_limit, haunch_ratio_limit, beta_interior, beta_edge, beta_corner,
                  beta_wall_end, beta_wall_corner, beta_min, crdc_shear, k1_shear, crdc_flat_slab,
                  crdc_footing, rho_limit_factor, vmin_coefficient, vmin_coefficient_800,
                  vmin_per_gamma_c, k1_punching, vrdmax_rule, vrdmax_factor, vrdmax_multiple,
                  min_rows, kappa_row_1, kappa_row_2, bent_up_d_sr, full_fywd_inclined,
                  stirrup_diameter_limit, outer_factor_k, first_row_limit, footing_fixed_first_row,
                  footing_first_row, footing_row_2_slender, footing_row_2_compact,
                  footing_row_3_compact, bent_up_diameter_limit, bent_up_start_slab,
                  bent_up_end_slab, bent_up_start_footing, bent_up_end_footing,
                  beta_eccentricity_notice, crdc_interior_u0_rule, vrdmax_by_nu_fcd, asw_min_by_1_5,
                  slender_footing_rule, footing_share_design, beta_figure, annex_reference);
}

// Taken for fields of exactly type int. A bool, float or enum field matches the record template
// below better than a conversion to int, and then fails to compile for want of a Key_Fields
// overload, so a new field type needs its own Key_Same.
inline bool Key_Same(int a, int b) {
  return a == b;
}
inline bool Key_Same(double a, double b) {
  // With == a NaN field would differ from itself and no record holding one could ever match. NaNs
  // with different bits still count as different.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
template <std::size_t N>
bool Key_Same(const char (&a)[N], const char (&b)[N]) {
  // Stops at the first terminator, so "C30" followed by differing leftover bytes is the same text.
  // The bound N keeps the read inside the array when a text fills it without a terminator.
  return std::strncmp(a, b, N) == 0;
}
template <std::size_t N>
bool Key_Same(const double (&a)[N], const double (&b)[N]) {
  // Since a is a reference to the array and not a pointer, sizeof covers all N elements: 24 bytes
  // for three doubles.
  return std::memcmp(a, b, sizeof a) == 0;
}
inline bool Key_Same(const std::vector<double>& a, const std::vector<double>& b) {
  // The sizes must agree first, as memcmp reads a.size() elements from both. Empty vectors are
  // settled before the call because their data() may be null, which memcmp does not allow even for
  // a length of 0.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}
// Declared ahead because the vector overload below calls it for each element, while its own body
// further down may call the vector overload for a field.
template <class Record>
bool Key_Same(const Record& a, const Record& b);
template <class Record>
bool Key_Same(const std::vector<Record>& a, const std::vector<Record>& b) {
  // Guards b[i] in the loop, which runs to the size of a. Two empty vectors pass and count as the
  // same.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Key_Same(a[i], b[i])) return false;
  return true;
}
// A record field by field.
template <class Record>
bool Key_Same(const Record& a, const Record& b) {
  // Both tuples hold references, so no field is copied here, however long its vectors are.
  const auto fa = Key_Fields(a), fb = Key_Fields(b);
  // The index pack runs 0, 1, 2 and so on up to the number of fields, and the fold joins one
  // Key_Same per field with &&. It stops at the first difference: if field 0 differs, the vectors
  // further on are not read. The order in the tie thus affects only the speed, not the result.
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (Key_Same(std::get<I>(fa), std::get<I>(fb)) && ...);
  }
  (std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
}

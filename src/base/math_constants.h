// Mathematical constants shared by the whole program.
#pragma once

#include <numbers>

// π, the one definition every library uses (angles in radians, circle areas
// and perimeters).
inline constexpr double kPi = std::numbers::pi;

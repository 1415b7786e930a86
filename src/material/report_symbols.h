// Symbol characters of the output list's font that the material reports
// write (one byte each).
#pragma once

namespace mat_symbol {
inline constexpr const char* kAlpha = "\xBA";
inline constexpr const char* kBeta = "\xBB";
inline constexpr const char* kGamma = "\xC0";
inline constexpr const char* kEpsilon = "\xBE";
inline constexpr const char* kRho = "\xCB";
inline constexpr const char* kSigma = "\xCC";
inline constexpr const char* kTau = "\xD6";
inline constexpr const char* kGreaterEqual = "\xF2";
inline constexpr const char* kPerMille = "\x89";
}  // namespace mat_symbol

// Constants of the crack rules shared by the crack check and its minimum
// reinforcement, indexed by the bond index (k1, β1, α, γ) or the duration
// index (β2, kt) of the record.
#pragma once

inline constexpr double kRissK1[2] = {0.8, 1.6};
inline constexpr double kRissBeta1[2] = {1.0, 0.5};
inline constexpr double kRissBeta2[2] = {0.5, 1.0};
inline constexpr double kRissKt[2] = {0.4, 0.6};
inline constexpr double kRissAlpha[2] = {1.12, 1.02};
inline constexpr double kRissGamma[2] = {0.88, 0.98};

// Indices other than 1 count as 0.
inline int Riss_Index(int i) {
  return i == 1 ? 1 : 0;
}

// Concrete strength of the crack rules: the old grades through the grade
// strengths of the norm family, the tabulated grades from the table, a user
// law from the record.
double Riss_Criteria_Fck(const struct Stbmat_Set* set, int family);

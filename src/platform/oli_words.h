// Keywords and report-font signs of the output list.
//
// The output-list format belongs to the output-list library: oli/oli_format.h
// re-exports this header and adds the block writers every report uses. The
// words and sign bytes themselves sit here, in the lowest layer, because the
// list's reader (platform/oli_reader.cpp) lies below the output-list library
// and must recognise exactly what the writers write.
#pragma once

#include "platform/cp850.h"

// Block keywords. Each stands alone on its line; the reader takes a keyword
// with blanks around it as well.
inline constexpr char kOliShowTable[] = "#SHOWTABLE";    // table or text block: group
                                                         // counts, column line, lines
inline constexpr char kOliEndOfText[] = "#END_OF_TEXT";  // ends the lines of a table,
                                                         // paragraph or x-y plot block
inline constexpr char kOliShowGrafic[] = "#SHOWGRAFIC";  // drawing: title flags, frame, records
inline constexpr char kOliShowPara[] = "#SHOWPARA";      // styled paragraph (chainable)
inline constexpr char kOliShowXYPlot[] = "#SHOWXYPLOT";  // x-y plot, lines up to #END_OF_TEXT
inline constexpr char kOliNewPage[] = "#NEWPAGE";        // page break, alone
inline constexpr char kOliContents[] = "#CONTENTS";      // entry of the table of contents
                                                         // (one line follows)
inline constexpr char kOliInclude[] = "#INCLUDE";        // another list read in its place
                                                         // (one line follows: its path)

// Signs of the report font: the font draws these code-page-850 bytes as the
// sign named, not as the code-page character. Written as the code-page
// character, so the bytes stay exact.
inline constexpr const char* kOliSignArrow = "ê"_cp;        // 0x88 →, "leads to"
inline constexpr const char* kOliSignPerMille = "ë"_cp;     // 0x89 ‰
inline constexpr const char* kOliSignDiameter = "î"_cp;     // 0x8C Ø, bar diameter
inline constexpr const char* kOliSignDelta = "ú"_cp;        // 0xA3 Δ
inline constexpr const char* kOliSignTheta = "░"_cp;        // 0xB0 θ
inline constexpr const char* kOliSignSum = "▓"_cp;          // 0xB2 Σ
inline constexpr const char* kOliSignPsi = "©"_cp;          // 0xB8 ψ
inline constexpr const char* kOliSignAlpha = "║"_cp;        // 0xBA α
inline constexpr const char* kOliSignBeta = "╗"_cp;         // 0xBB β
inline constexpr const char* kOliSignEpsilon = "¥"_cp;      // 0xBE ε
inline constexpr const char* kOliSignGamma = "└"_cp;        // 0xC0 γ
inline constexpr const char* kOliSignEta = "┴"_cp;          // 0xC1 η
inline constexpr const char* kOliSignLambda = "┼"_cp;       // 0xC5 λ
inline constexpr const char* kOliSignMu = "ã"_cp;           // 0xC6 μ
inline constexpr const char* kOliSignNu = "Ã"_cp;           // 0xC7 ν
inline constexpr const char* kOliSignPi = "╔"_cp;           // 0xC9 π
inline constexpr const char* kOliSignRho = "╦"_cp;          // 0xCB ρ
inline constexpr const char* kOliSignSigma = "╠"_cp;        // 0xCC σ
inline constexpr const char* kOliSignOmega = "ð"_cp;        // 0xD0 ω
inline constexpr const char* kOliSignZeta = "Ë"_cp;         // 0xD3 ζ
inline constexpr const char* kOliSignKappa = "ı"_cp;        // 0xD5 κ
inline constexpr const char* kOliSignTau = "Í"_cp;          // 0xD6 τ
inline constexpr const char* kOliSignAlphaSheet = "Ó"_cp;   // 0xE0 α, as the parameter sheets write it
inline constexpr const char* kOliSignInfinity = "ý"_cp;     // 0xEC ∞, unbounded
inline constexpr const char* kOliSignGreaterEq = "‗"_cp;    // 0xF2 ≥
inline constexpr const char* kOliSignLessEq = "¾"_cp;       // 0xF3 ≤
inline constexpr const char* kOliSignApprox = "¸"_cp;       // 0xF7 ≈
inline constexpr const char* kOliSignCubed = "·"_cp;        // 0xFA ³
inline constexpr const char* kOliSignSquared = "²"_cp;      // 0xFD ²

// The letters the signs stand for, for renderings in UTF-8.
struct Oli_Font_Sign {
  const char* sign;  // the byte, as above
  const char* utf8;
};
inline constexpr Oli_Font_Sign kOliFontSigns[] = {
    {kOliSignArrow, "→"},   {kOliSignPerMille, "‰"}, {kOliSignDiameter, "Ø"},
    {kOliSignDelta, "Δ"},   {kOliSignTheta, "θ"},    {kOliSignSum, "Σ"},
    {kOliSignPsi, "ψ"},     {kOliSignAlpha, "α"},    {kOliSignBeta, "β"},
    {kOliSignEpsilon, "ε"}, {kOliSignGamma, "γ"},    {kOliSignEta, "η"},
    {kOliSignLambda, "λ"},  {kOliSignMu, "μ"},       {kOliSignNu, "ν"},
    {kOliSignPi, "π"},      {kOliSignRho, "ρ"},      {kOliSignSigma, "σ"},
    {kOliSignOmega, "ω"},   {kOliSignZeta, "ζ"},     {kOliSignKappa, "κ"},
    {kOliSignTau, "τ"},     {kOliSignAlphaSheet, "α"}, {kOliSignInfinity, "∞"},
    {kOliSignGreaterEq, "≥"}, {kOliSignLessEq, "≤"}, {kOliSignApprox, "≈"},
    {kOliSignCubed, "³"},   {kOliSignSquared, "²"},
};

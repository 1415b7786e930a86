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

// Layout records: one line "@OLI <call> <arguments>" each, written by the
// layout calls (platform/oli_layout.h) and read back by the list's reader and
// the page layout; their forms are listed in platform/oli_reader.h.
inline constexpr const char* Oli_Layout_Record_Prefix = "@OLI ";
inline constexpr char kOliSetFlags[] = "setFlags";
inline constexpr char kOliSetLayout[] = "setLayout";
inline constexpr char kOliReserveSpaceCM[] = "reserveSpaceCM";
inline constexpr char kOliSetYPositionCM[] = "setYPositionCM";
inline constexpr char kOliSetMarginsCM[] = "setMarginsCM";
inline constexpr char kOliSetMarginsChar[] = "setMarginsChar";
inline constexpr char kOliPushMargins[] = "pushMargins";
inline constexpr char kOliPopMargins[] = "popMargins";
inline constexpr char kOliResetMaxMargin[] = "resetMaxMargin";
inline constexpr char kOliStoreYPosition[] = "storeYPosition";
inline constexpr char kOliRestoreYPosition[] = "restoreYPosition";
inline constexpr char kOliSetBookmark[] = "setBookmark";
// The room (cm) a table or text block leaves below its last line; a writer
// that places by heights counts it, or moves back up by it.
inline constexpr double kOliGapAfterTableCM = 0.6011333;
// "@OLI markConclusion" among a block's lines: the text line that follows it
// in the block concludes the lines before it (a result, a verdict, a
// choice); the page layout keeps it with what it concludes. The list's own
// record, not a layout call: the text stays as the format writes it.
inline constexpr char kOliMarkConclusion[] = "markConclusion";
// How lists written before that record marked such a line: the formatting
// code 0xCE '!' in its text. Read as the record is, never written.
inline constexpr char kOliOldConclusionCode = '!';

// Signs of the report font: the font draws these code-page-850 bytes as the
// sign named, not as the code-page character. A report text writes them as
// the signs themselves with the literal _oli ("ρ╬\\l,zug╬r"_oli), which
// turns each sign into the font's byte and every other character into its
// code-page-850 byte at compile time.
namespace oli_font {

struct Sign_Byte {
  char32_t sign;
  unsigned char byte;
};
inline constexpr Sign_Byte kSignBytes[] = {
    {U'→', 0x88}, {U'‰', 0x89}, {U'Ø', 0x8C}, {U'Δ', 0xA3}, {U'θ', 0xB0}, {U'Σ', 0xB2},
    {U'ψ', 0xB8}, {U'α', 0xBA}, {U'β', 0xBB}, {U'ε', 0xBE}, {U'γ', 0xC0}, {U'η', 0xC1},
    {U'λ', 0xC5}, {U'μ', 0xC6}, {U'ν', 0xC7}, {U'π', 0xC9}, {U'ρ', 0xCB}, {U'σ', 0xCC},
    {U'ω', 0xD0}, {U'ζ', 0xD3}, {U'κ', 0xD5}, {U'τ', 0xD6}, {U'∞', 0xEC}, {U'≥', 0xF2},
    {U'≤', 0xF3}, {U'≈', 0xF7}, {U'³', 0xFA}, {U'²', 0xFD},
};

// The font's byte of a sign, else the code-page-850 byte; -1 for neither.
constexpr int Byte_Of(char32_t cp) {
  for (const Sign_Byte& s : kSignBytes)
    if (s.sign == cp) return s.byte;
  return cp850::Byte_Of(cp);
}

template <cp850::Source S>
inline constexpr cp850::Bytes<sizeof(S.text)> kStorage = cp850::Encode_With(S.text, Byte_Of);

}  // namespace oli_font

// "v╬\\Ed╬r ≤ β╬/.╬rv╬\\Rd,c"_oli -> const char* to the report font's bytes.
template <cp850::Source S>
consteval const char* operator""_oli() {
  return oli_font::kStorage<S>.data;
}

// The signs one by one, as the font writes them.
inline constexpr const char* kOliSignArrow = "→"_oli;        // 0x88 →, "leads to"
inline constexpr const char* kOliSignPerMille = "‰"_oli;     // 0x89 ‰
inline constexpr const char* kOliSignDiameter = "Ø"_oli;     // 0x8C Ø, bar diameter
inline constexpr const char* kOliSignDelta = "Δ"_oli;        // 0xA3 Δ
inline constexpr const char* kOliSignTheta = "θ"_oli;        // 0xB0 θ
inline constexpr const char* kOliSignSum = "Σ"_oli;          // 0xB2 Σ
inline constexpr const char* kOliSignPsi = "ψ"_oli;          // 0xB8 ψ
inline constexpr const char* kOliSignAlpha = "α"_oli;        // 0xBA α
inline constexpr const char* kOliSignBeta = "β"_oli;         // 0xBB β
inline constexpr const char* kOliSignEpsilon = "ε"_oli;      // 0xBE ε
inline constexpr const char* kOliSignGamma = "γ"_oli;        // 0xC0 γ
inline constexpr const char* kOliSignEta = "η"_oli;          // 0xC1 η
inline constexpr const char* kOliSignLambda = "λ"_oli;       // 0xC5 λ
inline constexpr const char* kOliSignMu = "μ"_oli;           // 0xC6 μ
inline constexpr const char* kOliSignNu = "ν"_oli;           // 0xC7 ν
inline constexpr const char* kOliSignPi = "π"_oli;           // 0xC9 π
inline constexpr const char* kOliSignRho = "ρ"_oli;          // 0xCB ρ
inline constexpr const char* kOliSignSigma = "σ"_oli;        // 0xCC σ
inline constexpr const char* kOliSignOmega = "ω"_oli;        // 0xD0 ω
inline constexpr const char* kOliSignZeta = "ζ"_oli;         // 0xD3 ζ
inline constexpr const char* kOliSignKappa = "κ"_oli;        // 0xD5 κ
inline constexpr const char* kOliSignTau = "τ"_oli;          // 0xD6 τ
inline constexpr const char* kOliSignAlphaSheet = "Ó"_cp;    // 0xE0 α, as the parameter sheets write it
inline constexpr const char* kOliSignInfinity = "∞"_oli;     // 0xEC ∞, unbounded
inline constexpr const char* kOliSignGreaterEq = "≥"_oli;    // 0xF2 ≥
inline constexpr const char* kOliSignLessEq = "≤"_oli;       // 0xF3 ≤
inline constexpr const char* kOliSignApprox = "≈"_oli;       // 0xF7 ≈
inline constexpr const char* kOliSignCubed = "³"_oli;        // 0xFA ³
inline constexpr const char* kOliSignSquared = "²"_oli;      // 0xFD ²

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

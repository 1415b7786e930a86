// The input file and the temporary backup: the norm selector, the input
// record, the load list and the two notice switches in the versioned data
// file (data version 2.53 written; 2.0 and later read, each field that is
// newer than the file taking its default).
//
// The reader is strict where the file would otherwise be read out of step:
// any field that cannot be read, a count outside its range and a choice
// outside its coding fail the read (result 1). A value that no calculation
// can use is read and kept, and named (see input_file.cpp). The writer reports any
// failed write. Saving goes through a temporary file in the same folder
// that replaces the old file only once it is complete.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/input_data.h"
#include "platform/cp850.h"

inline constexpr double DST_DATA_VERSION = 2.53;
inline constexpr double DST_OLDEST_VERSION = 2.0;
inline constexpr double DST_NOTICE_VERSION = 1.1;

// The least column size (m): each of the column's sizes in x and y, the
// least value the geometry sheet's fields take (1 cm). The column's outline
// must be at least half as wide, which the 32-gon of the least circle
// clears: a narrower one is a line the perimeter cannot be built round.
inline constexpr double DST_MIN_COLUMN_SIZE = 0.01;

// 1: the notice is shown. Switch 1: the German annex's notice on edge
// columns; switch 2: soil pressures must hold up to the outer perimeter.
struct Dst_Notice_Switches {
  int switch_1;
  int switch_2;
};
Dst_Notice_Switches& Dst_Get_Notice_Switches();
int Dst_Get_Notice_Colour();
// Both switches 1 and the notice colour nearest to RGB 255, 255, 120.
int Dst_Reset_Notice_Switches();

// Dst_Read_Input_File's result for a file read whole that holds a value the
// calculation cannot take: every value stands in the records as the file
// has it, the first refused one is named by Dst_Get_Input_File_Error.
inline constexpr int DST_INPUT_VALUE_REFUSED = 3;

// The stream is open; the caller closes it. The reader expects the records
// to hold their defaults. 0 on success, 1 when the file cannot be placed
// (the records then hold a part of it), DST_INPUT_VALUE_REFUSED.
int Dst_Read_Input_File(FILE* stream, Dst_Input_Record* input, Dst_Load_List* loads);
// Why the last read failed or what value it refused (code page 850, naming
// the section and the reason); empty after a read without either.
const char* Dst_Get_Input_File_Error();

// The sheets whose fields a refused value stands in (bits).
inline constexpr int DST_SHEET_GEOMETRY = 1;
inline constexpr int DST_SHEET_PARAMETERS = 2;
inline constexpr int DST_SHEET_LOADS = 4;

// The value field of a sheet that a refused value stands in, so that the
// sheet can frame it. One field may show several values (the column's two
// widths, the haunch's height and length, the slab's thickness and depth).
enum class Dst_Input_Field {
  None,  // no one field of a sheet: a file's value, or one a sheet sets itself
  // The geometry sheet.
  Column_Width,
  Edge_Distance_X,
  Edge_Distance_Y,
  Haunch,
  Slab_Depth,
  Mean_Depth,  // d_m alone: the reach within which a side of the outline is a free edge
  Opening,
  Span_X,
  Span_Y,
  // The parameter sheet.
  Concrete_Density,
  Concrete_Alpha,
  Beta,         // the user-defined load-increase factor
  Tension_X,    // a_s,zug,x
  Tension_Y,    // a_s,zug,y
  Bar_Angle,    // of bent-up bars
  Row_Spacing,  // factor of d between stirrup rows
  Zone,         // factor of d of the bent-up bars' zone
  Shear_Share,  // v_Ed,Quer
  Strut_Angle,
  // The load sheet: a value of the load case Dst_Refused_Value::load_case.
  Load_V,
  Load_M_X,
  Load_M_Y,
  Load_Sigma_X,
  Load_Sigma_Y,
  Load_Soil,
};

// A value the calculation cannot take: its record (the section of the
// input file), the reason naming the field (code page 850), the sheets
// that enter it (0: none, a value only a file can hold), its field and,
// for a value of a load case, the case (from 0).
struct Dst_Refused_Value {
  const char* section;
  std::string reason;
  int sheets;
  Dst_Input_Field field = Dst_Input_Field::None;
  int load_case = -1;
};
// The one set of bounds of the input: every value of the records outside
// them, in the order of the file. The reader names the first after reading,
// each sheet refuses its own on confirmation, saving and calculating refuse
// any; so whatever is saved is read back whole.
std::vector<Dst_Refused_Value> Dst_Check_Input_Values(const Dst_Input_Record& input,
                                                      const Dst_Load_List& loads);
// The refused values of one load case, the case numbered number (from 0)
// as in the list: the bounds Dst_Check_Input_Values holds each case to.
std::vector<Dst_Refused_Value> Dst_Check_Load_Case(const Dst_Load_Case& load_case, int number);
// A red frame two pixels wide round a place of the current dialog area
// (content pixels), as the geometry sheet frames a refused value; the
// second form frames a number field of that area round its box as drawn.
void Dst_Frame_Refused_Field(int left, int top, int right, int bottom);
struct Sva_Element;
void Dst_Frame_Refused_Field(const Sva_Element& number_field);
// The head of a message that names a refused value.
inline constexpr const char* DST_VALUE_REFUSED_NOTE =
    "Die Eingabe enthält einen Wert, den die Berechnung nicht annimmt:"_cp;
// The first refused value of the program's records as the reader names it
// ("Abschnitt \"<section>\": <reason>"); empty when there is none.
std::string Dst_First_Refused_Value();
// The first refused value of the records that one of the sheets enters
// (DST_SHEET_...), the records held as confirming will hold them
// (Dst_Hold_As_Filed), as "FEHLER: <reason> !"; empty when there is none.
std::string Dst_Sheet_Refusal(const Dst_Input_Record& input, const Dst_Load_List& loads,
                              int sheet);
// After a sheet has shown its refusal: in a run answered by a script file
// the script's value is a slip, and the run ends here unsaved.
void Dst_Sheet_Refusal_Slip(const std::string& refusal);
// Holds the records as the input file holds them: every number with the
// seven significant digits it is written with, read back as the reader reads
// it, so that what a sheet took is calculated as the saved file will be.
// A record the reader could not place again (a number that is not finite)
// is left as it is.
void Dst_Hold_As_Filed(Dst_Input_Record* input, Dst_Load_List* loads);
int Dst_Write_Input_File(FILE* stream, const Dst_Input_Record* input, const Dst_Load_List* loads);
int Dst_Read_Notice_Block();
int Dst_Write_Notice_Block();

// Writes the file at path through a temporary file in the same folder and
// renames it over the old one; a failed save leaves the old file as it was.
// may_place, where given, is asked as the last step before the rename
// (false: the old file stays). 0 on success, 1 on failure.
int Dst_Save_Input_File(const char* path, const Dst_Input_Record* input, const Dst_Load_List* loads,
                        const std::function<bool()>& may_place = nullptr);

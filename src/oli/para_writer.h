// Styled paragraph writer: "#SHOWPARA" blocks of the output list.
//
// Callers change a pending set of paragraph attributes (style, distances,
// offsets, factor, tabs); text written with attributes that differ from those
// of the open block closes that block with a joining closing word and opens
// the next one. All writes go through the host's stdio table (its formatted
// write). Every function accepts a null stream: it writes nothing, leaves the
// state as it is and answers as for a failed write.
#pragma once

#include <cstdint>
#include <cstdio>

// Writes caller-defined attribute lines; 0 is a failure.
typedef int (*Oli_Para_Writer_Func)(FILE* file, std::uintptr_t data);

struct Oli_Para_Attributes {
  std::uint32_t flags;  // 0x8, 0x80, 0x100 through the mask 0x188; 0x2000 joined to the next
  Oli_Para_Writer_Func first_writer;
  Oli_Para_Writer_Func second_writer;
  std::uint32_t style;  // 3 one-line block, 4 heading, 5 level-1 heading, 7 text
  double distance;
  double second_distance;
  std::uint32_t distance_unit;
  std::uint32_t second_distance_unit;
  double first_offset;
  double second_offset;
  std::uint32_t first_offset_unit;
  std::uint32_t second_offset_unit;
  double factor;
  std::uint32_t integers[2];
  Oli_Para_Writer_Func tab_writer;  // set whenever tabs are set or cleared
  std::uintptr_t data;              // handed to the writer functions
};

extern const Oli_Para_Attributes Oli_Para_Defaults;

// How a closed block joins the next one.
struct Oli_Para_Closing {
  std::uint32_t word;
  double distance;
  std::uint32_t unit;
};

// Descriptor of a styled drawing block.
struct Oli_Para_Graphic {
  std::uint32_t flags;
  Oli_Para_Writer_Func first_writer;
  Oli_Para_Writer_Func second_writer;
  std::int32_t kind;
  double first[4];
  double further;
  double second[4];
  std::uintptr_t data;
};

// Unit code of a unit word or tab kind: 2 for bit 1, else 1 for bit 0, else 4.
int Oli_Para_Unit_Code(std::uint32_t word);

// Pending attributes.
void Oli_Para_Begin();
void Oli_Para_Set_Style(std::uint32_t style);
std::uint32_t Oli_Para_Get_Style();
void Oli_Para_Add_Distance(double d);
void Oli_Para_Set_Second_Distance(double d);
double Oli_Para_Get_Second_Distance();
void Oli_Para_Set_Factor(double f);
double Oli_Para_Get_Factor();
void Oli_Para_Set_First_Offset(double d);
double Oli_Para_Get_First_Offset();
void Oli_Para_Set_Second_Offset(double d);
double Oli_Para_Get_Second_Offset();
void Oli_Para_Set_Flags(std::uint32_t flags);
void Oli_Para_Set_Bit13();
void Oli_Para_Set_Tabs(std::uint32_t kind, const std::uint32_t* kinds, const double* positions,
                       int n);
void Oli_Para_Clear_Tabs();
void Oli_Para_Set_Tab_Step(std::uint32_t kind, double step);

// Text: formats (at most 1000 characters) and writes; 0 or -1.
int Oli_Para_Write(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The same for a text that is written as it stands, of any length.
int Oli_Para_Write_Text(FILE* file, const char* text);
int Oli_Para_End(FILE* file);
// Oli_Para_Write_Text and Oli_Para_End in one write; 0 or -1.
int Oli_Para_Write_Paragraph(FILE* file, const char* text);

// Pieces of the block format.
int Oli_Para_Write_Header(FILE* file, int with_keyword, const Oli_Para_Attributes* attributes);
int Oli_Para_Put_Header(FILE* file, const Oli_Para_Attributes* attributes);
int Oli_Para_Put_Empty(FILE* file);
int Oli_Para_Put_Chained_Close(FILE* file, const Oli_Para_Closing* closing,
                               const Oli_Para_Attributes* attributes);
int Oli_Para_Put_Close(FILE* file, const Oli_Para_Closing* closing);
int Oli_Para_Put_Attr_End(FILE* file);
int Oli_Para_Put_End_Of_Text(FILE* file);
// These two answer 1 when every line was written, else 0.
int Oli_Para_Put_Tabs(FILE* file, std::uint32_t kind, const std::uint32_t* kinds,
                      const double* positions, int n);
int Oli_Para_Put_Tab_Step(FILE* file, std::uint32_t kind, double step);
int Oli_Para_Write_Graphic(FILE* file, const Oli_Para_Graphic* descriptor);

// Back to the state at start: no block open, default attributes, no tabs.
void Oli_Para_Reset();

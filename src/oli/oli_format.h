// The output-list format: its keywords, the report font's signs and the small
// block writers every report uses to open and close its blocks.
//
// This library owns the format; no other file writes a keyword by hand. The
// keywords and sign bytes are defined one layer down, in platform/oli_words.h
// (re-exported here), because the list's reader sits in the platform layer.
//
// A block head is the keyword line and its number lines:
//   #SHOWTABLE   "a b c": group lines that follow (a heading lines, b title
//                lines, c further lines), then the column line "h u p q
//                [k ...]" (h header lines, u unit lines; p = -1: body lines up
//                to #END_OF_TEXT follow; k column boundaries on the next line)
//   #SHOWGRAFIC  two title-flag triples, then the frame and the records
//   #SHOWXYPLOT  "a b c" title flags, its lines up to #END_OF_TEXT
//
// Each writer returns what fprintf returns (negative on a write error) and
// writes nothing to a null stream (then -1).
#pragma once

#include <cstdio>

#include "platform/oli_words.h"

// Whether the number lines of a block head start with a blank. The reader
// takes both; the table and text writers put one, the material, sketch and
// fire pages do not, and each keeps its form so that its lists stay the same.
enum class Oli_Lead { kNone, kBlank };

// "#SHOWTABLE" and the group-count line "a b c".
int Oli_Put_Table_Head(FILE* file, int headings, int titles, int lines, Oli_Lead lead);

// The column line of a block of free-running lines: no header or unit lines,
// body lines up to #END_OF_TEXT ("0 0 -1 -1").
int Oli_Put_Free_Lines(FILE* file, Oli_Lead lead);

// A column line "h u -1 -1 k": h header and u unit lines, body lines up to
// #END_OF_TEXT, k column boundaries (the caller writes them on the next line).
int Oli_Put_Column_Line(FILE* file, int header_lines, int unit_lines, int boundaries,
                        Oli_Lead lead);

// The end of a block that holds only its group lines: the free column line
// and "#END_OF_TEXT".
int Oli_Put_Group_Block_End(FILE* file, Oli_Lead lead);

// A text block without groups or columns: "#SHOWTABLE", "0 0 0",
// "0 0 -1 -1"; its lines follow, closed by Oli_Put_End_Of_Text.
int Oli_Put_Text_Block_Head(FILE* file, Oli_Lead lead);

// "#END_OF_TEXT", closing the lines of a table, paragraph or x-y plot.
int Oli_Put_End_Of_Text(FILE* file);

// "#SHOWGRAFIC" alone (the caller writes the title flags).
int Oli_Put_Grafic_Head(FILE* file);

// "#SHOWGRAFIC" of a drawing without titles: both flag triples " 0 0 0".
int Oli_Put_Untitled_Grafic_Head(FILE* file);

// "#SHOWXYPLOT" and its title-flag line "a b c" (no blank before it).
int Oli_Put_XY_Plot_Head(FILE* file, int a, int b, int c);

// "#NEWPAGE".
int Oli_Put_New_Page(FILE* file);

// "@OLI markConclusion" (platform/oli_words.h): the next text line of the
// open block concludes the lines before it. Written at the start of a line,
// right before the line it marks; lines of Oli_Write_Line go through
// Oli_Write_Conclusion (oli/text_writer.h), which writes it.
int Oli_Put_Conclusion_Mark(FILE* file);

// Numbered message lists of the output-list writer (lists 0..8, at most 100
// lines of 299 characters each), written as text blocks or as a framed box.
#pragma once

#include <cstdio>

#include "oli/text_writer.h"

void Oli_Clear_Message_List(int k);
void Oli_Add_Message(int k, const char* fmt, ...) OLI_PRINTF(2, 3);
const char* Oli_Get_Message(int k, int i);  // "?????" for a bad list or line
int Oli_Count_Messages(int k);
int Oli_Widest_Message(int k);  // in printed characters
void Oli_Write_Message_List(int k, int style, FILE* file);
// Styles: 0 plain, 1 bullets, 2 numbered, 3 remarks, 4 one-line blocks.
void Oli_Write_List_Block(int k, int style, FILE* file);
// A framed box around list k; a negative width follows the widest line.
void Oli_Write_Message_Box(FILE* file, int k, double width);
void Oli_Write_Message_Box_Small(FILE* file, int k, double width);

// The lines of the message collector's current list, emphasised, as a framed
// message box of automatic width (through message list 4).
void Msg_Write_List_To_Output(FILE* output);

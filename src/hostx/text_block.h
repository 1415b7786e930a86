// Text blocks: a text of any length, line ends included, inside the
// line-oriented exchange files. The header line "TXB<length>" is followed by
// the text in chunks of at most 100 bytes, each between the bytes 0xAE and
// 0xAF on a line of its own, with every line feed of the text stored as
// byte 0x01. Texts made here are released with Txb_Free.
#pragma once

#include <cstdio>

inline constexpr int TXB_CHUNK = 100;

int Txb_Write_Text_Block(FILE* stream, const char* text);
char* Txb_Read_Text_Block(FILE* stream);
char* Txb_Copy_String(const char* text, int length);
int Txb_String_Size(const char* text);
void Txb_Free(void* text);

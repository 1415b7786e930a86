// Key registry of the table footnotes: a key (printed as the raised mark of a
// cell), its text, an identifier that table columns name per row, and a flag
// word that the table cells use as a use count.
#pragma once

#include <cstdint>

struct Oli_Key_Entry {
  char key[10];    // at most 9 characters
  char text[200];  // at most 199 characters
  std::uint32_t id;
  std::int32_t flags;
};

// Appends an entry unless one with an equal key or an equal identifier exists.
void Oli_Register_Key(std::uint32_t id, const char* key, const char* text);
int Oli_Count_Keys();
void Oli_Clear_Keys();

Oli_Key_Entry* Oli_Find_Key(std::uint32_t id);  // null when not registered
const Oli_Key_Entry* Oli_Get_Key(int i);        // null outside 0..count-1
int Oli_Widest_Key();                           // largest printed width of the keys; 0 when empty

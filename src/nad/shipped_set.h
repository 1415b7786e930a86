// The bytes of the "Deutschland" set file as the installation ships it
// (%DATA%\NAD\Deutschland.NAD, made by the set writer from the built-in
// values), compiled in at build time. A file with exactly these bytes reads
// as the built-in German values (Nad_Init_Deutschland_Parts); a test holds
// the two against each other.
#pragma once

#include <cstddef>

extern const unsigned char Nad_Shipped_Deutschland[];
extern const std::size_t Nad_Shipped_Deutschland_Size;

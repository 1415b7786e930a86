// The bytes of the parameter-set files as the installation ships them in
// %DATA%\NAD (made by the writers from the built-in values, see
// builtin_files.h), compiled in at build time. A file with exactly these
// bytes holds the built-in values: the "Deutschland" set file reads as
// Nad_Init_Deutschland_Parts gives them, the EC1 definitions and value
// sections as Nad_Builtin_EC1_Definitions and Nad_Builtin_EC1_Sections give
// them; tests hold each against reading the file.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

extern const unsigned char Nad_Shipped_Deutschland[];
extern const std::size_t Nad_Shipped_Deutschland_Size;
extern const unsigned char Nad_Shipped_WUSL_Definitions[];
extern const std::size_t Nad_Shipped_WUSL_Definitions_Size;
extern const unsigned char Nad_Shipped_WUSL_Values[];
extern const std::size_t Nad_Shipped_WUSL_Values_Size;

// Whether bytes are exactly a shipped file's.
inline bool Nad_Is_Shipped(const std::string& bytes, const unsigned char* shipped,
                           std::size_t size) {
  return bytes.size() == size && std::memcmp(bytes.data(), shipped, size) == 0;
}

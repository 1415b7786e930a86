# The set file "Deutschland" as the installation ships it (hostenv/DATA/NAD),
# compiled into the nad library byte for byte: the loader knows a file that
# is the shipped one and takes its values without reading it number by
# number (see Nad_Load_Set_File). Made again whenever the file changes.
set(shipped_set ${CMAKE_CURRENT_SOURCE_DIR}/hostenv/DATA/NAD/Deutschland.NAD)
set(shipped_set_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/nad/shipped_set.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shipped_set})
file(READ ${shipped_set} shipped_set_hex HEX)
string(LENGTH "${shipped_set_hex}" shipped_set_digits)
math(EXPR shipped_set_size "${shipped_set_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," shipped_set_bytes "${shipped_set_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       shipped_set_bytes "${shipped_set_bytes}")
file(CONFIGURE OUTPUT ${shipped_set_cpp} CONTENT
"// Generated from hostenv/DATA/NAD/Deutschland.NAD; do not edit.
#include \"nad/shipped_set.h\"

const unsigned char Nad_Shipped_Deutschland[] = {
${shipped_set_bytes}0};
const std::size_t Nad_Shipped_Deutschland_Size = ${shipped_set_size};
" @ONLY)
target_sources(torva_nad PRIVATE ${shipped_set_cpp})

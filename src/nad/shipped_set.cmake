# The parameter-set files as the installation ships them (hostenv/DATA/NAD),
# compiled into the nad library byte for byte: the loaders know a file that
# is the shipped one and take its values without reading it number by
# number (see shipped_set.h). Made again whenever a file changes.
set(shipped_set_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/nad/shipped_set.cpp)
set(shipped_set_text "// Generated from hostenv/DATA/NAD; do not edit.\n#include \"nad/shipped_set.h\"\n")
foreach(pair "Deutschland.NAD;Deutschland" "WUSL-Tabs.def;WUSL_Definitions"
             "WUSL-Tabs.val;WUSL_Values")
  list(GET pair 0 file)
  list(GET pair 1 symbol)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/hostenv/DATA/NAD/${file})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")
  string(APPEND shipped_set_text "\nconst unsigned char Nad_Shipped_${symbol}[] = {\n${bytes}0};\n"
         "const std::size_t Nad_Shipped_${symbol}_Size = ${size};\n")
endforeach()
file(CONFIGURE OUTPUT ${shipped_set_cpp} CONTENT "${shipped_set_text}" @ONLY)
target_sources(torva_nad PRIVATE ${shipped_set_cpp})

// Report lines of the checks that run both silently (the row design, the
// search, the remedy search: a null stream) and for the report.
//
// The arguments are worked out either way, so that a check computes the
// same with and without its report; only the formatting of a line nobody
// reads is skipped.
#pragma once

#include <cstdio>

#include "oli/text_writer.h"

template <class... Args>
inline void Dst_Write_Line(FILE* stream, const char* fmt, Args... args) {
  if (stream) Oli_Write_Line(stream, fmt, args...);
}

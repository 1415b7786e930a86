// Copy of a text into a fixed-size character array of a record, cut to fit.
#pragma once

#include <cstddef>
#include <cstring>

template <std::size_t N>
void Mat_Copy_Fixed(char (&destination)[N], const char* source) {
  const std::size_t n = source ? strnlen(source, N - 1) : 0;
  if (n > 0) std::memcpy(destination, source, n);
  destination[n] = '\0';
}

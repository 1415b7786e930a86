// Temporary streams for the tests of readers and writers: a stream that
// holds given bytes, and the bytes a stream holds.
#pragma once

#include <cstdio>
#include <string>

// A temporary stream holding bytes, positioned at the start; the caller closes it.
inline FILE* Test_Stream_Of(const std::string& bytes) {
  FILE* f = std::tmpfile();
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
  }
  return f;
}

// The bytes from the stream's position to its end.
inline std::string Test_Stream_Rest(FILE* f) {
  std::string s;
  int c;
  while ((c = std::getc(f)) != EOF) s += static_cast<char>(c);
  return s;
}

// All bytes of the stream (its position ends at the end).
inline std::string Test_Stream_All(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  return Test_Stream_Rest(f);
}

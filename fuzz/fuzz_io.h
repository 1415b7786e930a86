// Streams for the fuzz targets: the input bytes as a read stream, the bytes
// a writer produces, and a scratch file for readers that take a path.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A read stream over a copy of the bytes (the caller closes it); the copy
// lives in *keep as long as the stream is used.
inline FILE* Fuzz_Stream_Of(const uint8_t* data, size_t size, std::string* keep) {
  keep->assign(reinterpret_cast<const char*>(data), size);
  if (size == 0) return std::tmpfile();  // fmemopen refuses a size of 0
  return fmemopen(keep->data(), size, "r");
}

// The bytes a writer puts on a stream.
template <class Write>
std::string Fuzz_Written(Write write) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  if (!f) std::abort();
  write(f);
  std::fclose(f);
  std::string bytes(buffer, length);
  std::free(buffer);
  return bytes;
}

// A scratch folder of this process, removed when it ends.
inline const std::string& Fuzz_Scratch_Dir() {
  static std::string dir;
  if (dir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torva_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::atexit([] { std::filesystem::remove_all(dir); });
  }
  return dir;
}

// The host environment the readers expect: the shipped host tree for DATA
// and EXEC, the scratch folder for DRAM (with its NADS) and TEMP, so that
// loading a parameter set neither migrates nor prints.
inline void Fuzz_Host_Environment() {
  const std::string root = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
  const std::string& scratch = Fuzz_Scratch_Dir();
  std::filesystem::create_directories(scratch + "/DRAM/NADS");
  setenv("DATA", (root + "DATA").c_str(), 1);
  setenv("EXEC", (root + "EXEC").c_str(), 1);
  setenv("TORVA_PRIVAT_DATAPATH", (root + "EXEC/9K-TORVA").c_str(), 1);
  setenv("DRAM", (scratch + "/DRAM").c_str(), 1);
  setenv("TEMP", scratch.c_str(), 1);
}

// Writes the bytes to a scratch file and returns its path.
inline const char* Fuzz_File_Of(const uint8_t* data, size_t size) {
  static const std::string path = Fuzz_Scratch_Dir() + "/input";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path.c_str();
}

// The line of text that holds byte at.
inline std::string Fuzz_Line_At(const std::string& text, size_t at) {
  const size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = begin == std::string::npos ? 0 : begin + 1;
  return text.substr(from, text.find('\n', from) - from);
}

// Names the first line in which a round trip changed the bytes, and ends the
// run with it (Fuzz_Expect_Same), so that the finding says what changed.
inline void Fuzz_Report_Difference(const std::string& first, const std::string& second,
                                   const char* what) {
  size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  std::fprintf(stderr, "%s: the second write differs from the first at byte %zu\n", what, at);
  std::fprintf(stderr, "first:  \"%s\"\nsecond: \"%s\"\n", Fuzz_Line_At(first, at).c_str(),
               Fuzz_Line_At(second, at).c_str());
}

inline void Fuzz_Expect_Same(const std::string& first, const std::string& second,
                             const char* what) {
  if (first == second) return;
  Fuzz_Report_Difference(first, second, what);
  std::abort();
}

// A scratch folder for the window benchmarks: the interior column example as
// the component comp, a parameter-set folder and a private data path of its
// own, and the host environment pointing at it and at the shipped host tree.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline void Bench_Scratch_Host(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "private");
  fs::create_directories(dir / "DRAM/NADS");
  fs::copy_file(fs::path(TORVA_SOURCE_ROOT) / "examples/interior_column_01.INP",
                dir / "comp_01.INP", fs::copy_options::overwrite_existing);
  const std::string host = std::string(TORVA_SOURCE_ROOT) + "/hostenv/";
  setenv("DATA", (host + "DATA").c_str(), 1);
  setenv("EXEC", (host + "EXEC").c_str(), 1);
  setenv("DRAM", (dir / "DRAM").c_str(), 1);
  setenv("TEMP", dir.c_str(), 1);
  setenv("TORVA_PRIVAT_DATAPATH", (dir / "private").c_str(), 1);
}

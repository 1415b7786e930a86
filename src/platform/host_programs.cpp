// Headless program start: recorded, never run.
#include "platform/host_programs.h"

#include "platform/host_process.h"

namespace {
// Each request becomes one readable line here, then goes to the spawn handler, whose answer is
// returned.
std::vector<std::string> spawned;
}  // namespace

int JOVSpawnv(int mode, const char* path, const char* const* argv) {
  std::string line = path ? path : "";
  // A null argv or argv[0] leaves just the path.
  for (int i = 1; argv && argv[0] && argv[i]; ++i) line += std::string(" ") + argv[i];
  spawned.push_back(line);
  return Plat_Spawn_Through_Handler(mode, path, argv);
}

const std::vector<std::string>& Plat_Spawned() { return spawned; }

void Plat_Clear_Spawned() { spawned.clear(); }

// Starting programs of the host, headless: nothing is started; each call is
// recorded for the tests.
#pragma once

#include <string>
#include <vector>

// Starts path with the arguments (argv ends with a null pointer; argv[0] is
// the program's name). Returns the process id, or -1 when the program could
// not be started (always here).
int JOVSpawnv(int mode, const char* path, const char* const* argv);

// Test interface: the command lines asked for, arguments separated by blanks.
const std::vector<std::string>& Plat_Spawned();
void Plat_Clear_Spawned();

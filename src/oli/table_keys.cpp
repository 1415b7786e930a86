// Key registry of the table footnotes (process-wide).
#include "oli/table_keys.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/oli_layout.h"
#include "platform/text_format.h"

namespace {
// Kept in order of registration. Registering or clearing may move or release the entries, so
// pointers from the lookups must not be held across either.
std::vector<Oli_Key_Entry> keys;
}  // namespace

void Oli_Register_Key(std::uint32_t id, const char* key, const char* text) {
  Oli_Key_Entry entry{};
  Plat_Snprintf(entry.key, sizeof entry.key, "%s", key ? key : "");
  Plat_Snprintf(entry.text, sizeof entry.text, "%s", text ? text : "");
  entry.id = id;
  // The key is compared after its cut to 9 characters, so longer keys that differ only later count
  // as equal. The first registration stays, with its text.
  for (const Oli_Key_Entry& e : keys)
    if (e.id == id || std::strcmp(e.key, entry.key) == 0) return;
  keys.push_back(entry);
}

int Oli_Count_Keys() {
  return static_cast<int>(keys.size());
}

void Oli_Clear_Keys() {
  // Swapping with an empty vector also releases the storage.
  std::vector<Oli_Key_Entry>().swap(keys);
}

Oli_Key_Entry* Oli_Find_Key(std::uint32_t id) {
  for (Oli_Key_Entry& e : keys)
    if (e.id == id) return &e;
  return nullptr;
}

const Oli_Key_Entry* Oli_Get_Key(int i) {
  return (i >= 0 && i < static_cast<int>(keys.size())) ? &keys[i] : nullptr;
}

int Oli_Widest_Key() {
  int widest = 0;
  for (const Oli_Key_Entry& e : keys) {
    int w = MT_String_Length(e.key);
    if (w > widest) widest = w;
  }
  return widest;
}

// The saved player record, read from the data folder as the game reads it at start. What
// the game then writes back must read again as the same record: a save never leaves a
// record the next start cannot read.

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/app/Application.h"
#include "engine/assets/KeyValueStore.h"
#include "player/PlayerPrefsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vz::KeyValueStore;
  using vz::PlayerPrefsManager;
  vz::fuzz::GameApp();
  const std::string key = PlayerPrefsManager::userDataKey;
  {
    std::ofstream out(KeyValueStore::PathOf(key), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  PlayerPrefsManager::ResetForTests();
  if (PlayerPrefsManager::GetSaveData()) {
    std::string written = PlayerPrefsManager::userData().ToJson();
    std::string error;
    if (!KeyValueStore::SetString(key, written, &error)) vz::fuzz::Broken("the record could not be written: " + error);
    PlayerPrefsManager::ResetForTests();
    if (!PlayerPrefsManager::GetSaveData()) vz::fuzz::Broken("a written record does not read back: " + written);
    std::string again = PlayerPrefsManager::userData().ToJson();
    if (again != written) vz::fuzz::Broken("a written record reads back changed: " + written + " -> " + again);
  }
  // Records kept aside pile up otherwise.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(vz::fuzz::TempDir() + "/data", ec))
    std::filesystem::remove_all(entry.path(), ec);
  PlayerPrefsManager::ResetForTests();
  return 0;
}

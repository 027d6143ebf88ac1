// Seeds: fuzz/seeds/settings_log
// The settings store's write-ahead log as a killed game, a damaged disk or another program may
// have left it beside an intact store: the store opens (logging any damage) and reads.
#include <engine/SettingsStore.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Fuzz.h"

namespace {

namespace fs = std::filesystem;

// An intact store, made once, that every input's log is put beside.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path made = fs::temp_directory_path() / ("railrun-fuzz-settings-log-" + std::to_string(getpid()));
    fs::create_directories(made);
    engine::SettingsStore((made / "intact.db").string()).SetInt("CoinsAvalaibleInGame", 100);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const fs::path store = Folder() / "settings.db";
  std::vector<fs::path> left;  // the last input's store, its log and any copies kept aside
  for (const auto& entry : fs::directory_iterator(Folder()))
    if (entry.path().filename() != "intact.db") left.push_back(entry.path());
  for (const fs::path& file : left) fs::remove(file);
  fs::copy_file(Folder() / "intact.db", store);
  std::ofstream(store.string() + "-wal", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
  engine::SettingsStore settings(store.string());
  fuzz::Require(settings.ok());
  settings.GetInt("CoinsAvalaibleInGame");
  return 0;
}

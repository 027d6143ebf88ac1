// Seeds:
// Saved progress as another program, an older game or a damaged disk may have left it: each
// key the game reads holding a value of any SQLite type, then every reader of saved progress
// and a level completion. Balances and best results must stay in their ranges and never drop.
#include <engine/SettingsStore.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include "Fuzz.h"
#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "languages/LanguageHandler.h"
#include "languages/TextReader.h"

namespace {

using GV = GlobalVariables;

std::vector<std::string> Keys() {
  std::vector<std::string> keys = {GV::sTotalCoinsAvaliable, GV::sTotalScoreInGame,    GV::sTotalStarsGained,
                                   GV::sTotalUnlockedLevels, GV::sTotalTrainsUnlocked, GV::sTrainsUnlockedString,
                                   GV::sSoundsString,        "TotalLevelsToUnlock",    "LanguageIndex"};
  for (int level = 0; level <= GV::iTotalLevels + 1; ++level)
    keys.push_back(GV::sStarsGainedInEachLevel + std::to_string(level));
  return keys;
}

void StoreRaw(sqlite3* db, const std::string& key, FuzzedDataProvider& in) {
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &put, nullptr);
  sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      sqlite3_bind_int64(put, 2, in.ConsumeIntegral<sqlite3_int64>());
      break;
    case 1:
      sqlite3_bind_double(put, 2, in.ConsumeFloatingPoint<double>());
      break;
    case 2:
      sqlite3_bind_text(put, 2, in.ConsumeRandomLengthString(24).c_str(), -1, SQLITE_TRANSIENT);
      break;
    default: {
      const std::string bytes = in.ConsumeRandomLengthString(24);
      sqlite3_bind_blob(put, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
  }
  sqlite3_step(put);
  sqlite3_finalize(put);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const std::vector<std::string> keys = Keys();
  // One database in memory, shared by the store and a connection of the fuzzer's own that
  // writes values past the store's typed writes (and keeps the database alive).
  static const std::string uri = "file:railrun-fuzz?mode=memory&cache=shared";
  static sqlite3* const db = [] {
    engine::Settings::Open(uri);
    sqlite3* own = nullptr;
    sqlite3_open(uri.c_str(), &own);
    return own;
  }();
  RunState::Reset();
  engine::Settings::UseInMemory();
  sqlite3_exec(db, "DELETE FROM settings", nullptr, nullptr, nullptr);

  FuzzedDataProvider in(data, size);
  for (int n = in.ConsumeIntegralInRange(0, 16); n > 0; --n)
    StoreRaw(db, keys[in.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)], in);
  engine::Settings::Open(uri);

  for (int level = 1; level <= GV::iTotalLevels; ++level)
    fuzz::Require(SavedProgress::BestStars(level) >= 0 && SavedProgress::BestStars(level) <= 3);
  const int total = SavedProgress::RecomputeTotalStars();
  fuzz::Require(total >= 0 && total <= 3 * GV::iTotalLevels);
  const int unlocked = SavedProgress::HighestUnlockedLevel();
  fuzz::Require(unlocked >= 1 && unlocked <= GV::iTotalLevels);
  const std::string trains = SavedProgress::TrainsUnlockedString();
  fuzz::Require(trains.size() == static_cast<size_t>(GV::iTotalTrainsAvalaiable));
  Localization::TextReader::numberOfLanguages = 5;
  const int language = LanguageHandler::currentLanguageIndex();
  fuzz::Require(language >= 0 && language < 5);

  GV::iCurrentLevel = in.ConsumeIntegralInRange(1, GV::iTotalLevels);
  const int bestBefore = SavedProgress::BestStars(GV::iCurrentLevel);
  const int coinsBefore = SavedProgress::Coins();
  fuzz::Require(coinsBefore >= 0);
  const int stars = in.ConsumeIntegralInRange(-2, 5);
  const int reward = in.ConsumeIntegral<int>();
  const int balance = SavedProgress::SaveLevelCompleted(stars, reward);
  fuzz::Require(balance >= coinsBefore);
  fuzz::Require(engine::Settings::GetInt(GV::sTotalScoreInGame) == balance);
  fuzz::Require(SavedProgress::BestStars(GV::iCurrentLevel) >= bestBefore);
  SavedProgress::UnlockTrain(in.ConsumeIntegralInRange(-1, GV::iTotalTrainsAvalaiable + 1));
  fuzz::Require(SavedProgress::IsTrainUnlocked(1) || trains[0] == '0');
  engine::Settings::UseInMemory();
  return 0;
}

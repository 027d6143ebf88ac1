/*
 * Reads and writes the player's stars, coins, levels and trains through the settings store, and
 * corrects damaged values as they are read. Counts pass through SavedCount, which clamps and logs
 * them, and train unlocks pass through TrainsUnlockedString, which rewrites a malformed string.
 * The writers build on these readers, so a bad saved value is not carried into a new one.
 * Finishing a level and unlocking a train each group their writes in a batch.
 */
#include "core/SavedProgress.h"

#include <algorithm>
#include <limits>

#include <engine/Log.h>
#include <engine/SafeText.h>
#include <engine/SettingsStore.h>

#include "core/GlobalVariables.h"
#include "core/Saturating.h"

namespace {
constexpr int kMaxStars = 3;
constexpr const char* kNextLevelKey = "TotalLevelsToUnlock";

std::string StarsKey(int level) { return GlobalVariables::sStarsGainedInEachLevel + std::to_string(level); }

// A saved count read within [least, most]; one outside is logged with what it counts as.
int SavedCount(const std::string& key, int least, int most, const std::string& what) {
  // Only the returned value is corrected; the stored one stays until a caller writes it.
  // std::clamp requires least <= most, so the level and train totals passed as most must not fall
  // below least.
  const int stored = engine::Settings::GetInt(key);
  const int counted = std::clamp(stored, least, most);
  if (counted != stored)
    engine::Log::Error("Saved " + what + " are " + std::to_string(stored) + "; counting them as " +
                       std::to_string(counted));
  return counted;
}

// One '0' per train with the first set to '1', so 5 trains give "10000". With no trains the string
// is empty and has no first character to set.
std::string FreshTrainsString() {
  std::string s(static_cast<size_t>(GlobalVariables::iTotalTrainsAvalaiable), '0');
  if (!s.empty()) s[0] = '1';
  return s;
}
}  // namespace

int SavedProgress::BestStars(int level) {
  return SavedCount(StarsKey(level), 0, kMaxStars, "stars of level " + std::to_string(level));
}

void SavedProgress::SaveBestStars(int level, int stars) {
  stars = std::clamp(stars, 0, kMaxStars);
  // BestStars clamps what it reads, so a saved 7 counts as 3 and is not replaced here.
  if (stars > BestStars(level)) engine::Settings::SetInt(StarsKey(level), stars);
}

int SavedProgress::TotalStars() {
  int total = 0;
  for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level) total += BestStars(level);
  return total;
}

int SavedProgress::RecomputeTotalStars() {
  const int total = TotalStars();
  engine::Settings::SetInt(GlobalVariables::sTotalStarsGained, total);
  return total;
}

int SavedProgress::Coins() {
  return SavedCount(GlobalVariables::sTotalCoinsAvaliable, 0, std::numeric_limits<int>::max(), "coins");
}

int SavedProgress::AddCoins(int amount) {
  const int before = Coins();
  // A negative amount spends: 50 coins and -80 give -30, which is held at 0. The caller has to
  // check beforehand that the price can be paid.
  const int balance = std::max(SaturatingAdd(before, amount), 0);
  // Subtracting from balance avoids the overflow that before + amount could cause. With before 10
  // below the int maximum and amount 25, the balance gains 10 and the warning reports 15.
  if (amount > 0 && balance - amount < before)
    engine::Log::Warning("The coin balance is held at " + std::to_string(balance) + "; " +
                         std::to_string(amount - (balance - before)) + " coins more do not fit");
  engine::Settings::SetInt(GlobalVariables::sTotalCoinsAvaliable, balance);
  return balance;
}

int SavedProgress::SaveLevelCompleted(int stars, int coinReward) {
  // Level and next level both come from iCurrentLevel, so call this before it moves on.
  const int level = GlobalVariables::iCurrentLevel;
  if (coinReward < 0) {
    // A reward never takes coins away, whatever the level's record says.
    engine::Log::Error("Level " + std::to_string(level) + " pays " + std::to_string(coinReward) + " coins; paying 0");
    coinReward = 0;
  }
  engine::Settings::Batch results;
  // The stars go first because the total is summed from the saved stars of every level.
  SaveBestStars(level, stars);
  RecomputeTotalStars();
  const int balance = AddCoins(coinReward);
  engine::Settings::SetInt(GlobalVariables::sTotalScoreInGame, balance);
  SaveNextLevelToOpen();
  results.Commit();
  // Logged when the results reach the file, which a busy store may put off.
  engine::Settings::Store().LogWhenSaved("Saved level " + std::to_string(level) + ": " + std::to_string(stars) +
                                         " stars, " + std::to_string(coinReward) + " coins, balance " +
                                         std::to_string(balance));
  return balance;
}

int SavedProgress::HighestUnlockedLevel() {
  const std::string& key = GlobalVariables::sTotalUnlockedLevels;
  // On a fresh store this query also writes the key.
  if (!engine::Settings::HasKey(key)) engine::Settings::SetInt(key, 1);
  return SavedCount(key, 1, GlobalVariables::iTotalLevels, "unlocked levels");
}

int SavedProgress::SaveNextLevelToOpen() {
  // With 10 levels, finishing level 4 gives 5 and finishing level 10 gives 10 again.
  GlobalVariables::iNextLevelToUnlock = std::min(GlobalVariables::iCurrentLevel + 1, GlobalVariables::iTotalLevels);
  engine::Settings::SetInt(kNextLevelKey, GlobalVariables::iNextLevelToUnlock);
  return GlobalVariables::iNextLevelToUnlock;
}

// Returns exactly iTotalTrainsAvalaiable characters, each '0' or '1', whichever path is taken; the
// callers index into it relying on that.
std::string SavedProgress::TrainsUnlockedString() {
  const std::string& key = GlobalVariables::sTrainsUnlockedString;
  if (!engine::Settings::HasKey(key)) {
    const std::string fresh = FreshTrainsString();
    engine::Settings::SetString(key, fresh);
    return fresh;
  }
  const std::string stored = engine::Settings::GetString(key);
  const size_t trains = static_cast<size_t>(GlobalVariables::iTotalTrainsAvalaiable);
  const bool wellFormed =
      stored.size() == trains && std::all_of(stored.begin(), stored.end(), [](char c) { return c == '0' || c == '1'; });
  if (wellFormed) return stored;
  // Keep every train the player has; anything unreadable counts as locked.
  std::string repaired = FreshTrainsString();
  // With 5 trains, a stored "01x" becomes "11000": train 1 is open from the fresh string, train 2
  // is kept, and the rest are locked. Characters beyond the last train are dropped.
  for (size_t i = 0; i < std::min(stored.size(), trains); ++i)
    if (stored[i] == '1') repaired[i] = '1';
  engine::Log::Error("Saved train unlocks " + engine::SafeText::Quoted(stored) + " are malformed; repaired to '" +
                     repaired + "'");
  engine::Settings::SetString(key, repaired);
  return repaired;
}

bool SavedProgress::IsTrainUnlocked(int trainNumber) {
  if (trainNumber < 1 || trainNumber > GlobalVariables::iTotalTrainsAvalaiable) return false;
  return TrainsUnlockedString()[static_cast<size_t>(trainNumber - 1)] == '1';
}

int SavedProgress::UnlockedTrains() {
  const std::string unlocked = TrainsUnlockedString();
  return static_cast<int>(std::count(unlocked.begin(), unlocked.end(), '1'));
}

// Also false, with an error logged, for a number outside the range. No coins are taken here;
// payment is up to the caller.
bool SavedProgress::UnlockTrain(int trainNumber) {
  if (trainNumber < 1 || trainNumber > GlobalVariables::iTotalTrainsAvalaiable) {
    engine::Log::Error("There is no train " + std::to_string(trainNumber) + " to unlock");
    return false;
  }
  std::string unlocked = TrainsUnlockedString();
  // Refers into the local copy, so nothing is saved until SetString below.
  char& slot = unlocked[static_cast<size_t>(trainNumber - 1)];
  if (slot == '1') return false;
  slot = '1';
  const std::string& countKey = GlobalVariables::sTotalTrainsUnlocked;
  const int trains = GlobalVariables::iTotalTrainsAvalaiable;
  // Must stay a named local: it lives until the function returns, after both writes, while an
  // unnamed temporary would end on this line.
  const engine::Settings::Batch bought;  // the count and the unlocks together
  engine::Settings::SetInt(countKey, std::min(SavedCount(countKey, 0, trains, "bought trains") + 1, trains));
  engine::Settings::SetString(GlobalVariables::sTrainsUnlockedString, unlocked);
  return true;
}

#include "core/SavedProgress.h"

#include <algorithm>

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "core/GlobalVariables.h"

namespace {
constexpr int kMaxStars = 3;
constexpr const char* kNextLevelKey = "TotalLevelsToUnlock";

std::string StarsKey(int level) { return GlobalVariables::sStarsGainedInEachLevel + std::to_string(level); }

std::string FreshTrainsString() {
  std::string s(static_cast<size_t>(GlobalVariables::iTotalTrainsAvalaiable), '0');
  if (!s.empty()) s[0] = '1';
  return s;
}
}  // namespace

int SavedProgress::BestStars(int level) {
  const int stored = engine::Settings::GetInt(StarsKey(level));
  if (stored >= 0 && stored <= kMaxStars) return stored;
  engine::Log::Error("Saved stars of level " + std::to_string(level) + " are " + std::to_string(stored) +
                     "; counting them as " + std::to_string(std::clamp(stored, 0, kMaxStars)));
  return std::clamp(stored, 0, kMaxStars);
}

void SavedProgress::SaveBestStars(int level, int stars) {
  stars = std::clamp(stars, 0, kMaxStars);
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

int SavedProgress::HighestUnlockedLevel() {
  const std::string& key = GlobalVariables::sTotalUnlockedLevels;
  if (!engine::Settings::HasKey(key)) engine::Settings::SetInt(key, 1);
  const int stored = engine::Settings::GetInt(key);
  const int count = std::clamp(stored, 1, GlobalVariables::iTotalLevels);
  if (count != stored)
    engine::Log::Error("Saved unlocked level count " + std::to_string(stored) + " is out of range; counting it as " +
                       std::to_string(count));
  return count;
}

int SavedProgress::SaveNextLevelToOpen() {
  GlobalVariables::iNextLevelToUnlock = std::min(GlobalVariables::iCurrentLevel + 1, GlobalVariables::iTotalLevels);
  engine::Settings::SetInt(kNextLevelKey, GlobalVariables::iNextLevelToUnlock);
  return GlobalVariables::iNextLevelToUnlock;
}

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
  for (size_t i = 0; i < std::min(stored.size(), trains); ++i)
    if (stored[i] == '1') repaired[i] = '1';
  engine::Log::Error("Saved train unlocks '" + stored + "' are malformed; repaired to '" + repaired + "'");
  engine::Settings::SetString(key, repaired);
  return repaired;
}

bool SavedProgress::IsTrainUnlocked(int trainNumber) {
  if (trainNumber < 1 || trainNumber > GlobalVariables::iTotalTrainsAvalaiable) return false;
  return TrainsUnlockedString()[static_cast<size_t>(trainNumber - 1)] == '1';
}

bool SavedProgress::UnlockTrain(int trainNumber) {
  if (trainNumber < 1 || trainNumber > GlobalVariables::iTotalTrainsAvalaiable) {
    engine::Log::Error("There is no train " + std::to_string(trainNumber) + " to unlock");
    return false;
  }
  std::string unlocked = TrainsUnlockedString();
  char& slot = unlocked[static_cast<size_t>(trainNumber - 1)];
  if (slot == '1') return false;
  slot = '1';
  const std::string& countKey = GlobalVariables::sTotalTrainsUnlocked;
  engine::Settings::SetInt(countKey,
                           std::min(engine::Settings::GetInt(countKey) + 1, GlobalVariables::iTotalTrainsAvalaiable));
  engine::Settings::SetString(GlobalVariables::sTrainsUnlockedString, unlocked);
  return true;
}

int SavedProgress::CoinBalance() {
  const std::string& key = GlobalVariables::sTotalCoinsAvaliable;
  const int stored = engine::Settings::GetInt(key);
  if (stored >= 0 && stored <= kMaxCoins) return stored;
  const int repaired = std::clamp(stored, 0, kMaxCoins);
  engine::Log::Error("Saved coin balance " + std::to_string(stored) + " is out of range; repaired to " +
                     std::to_string(repaired));
  engine::Settings::SetInt(key, repaired);
  return repaired;
}

void SavedProgress::SetCoinBalance(int coins) {
  engine::Settings::SetInt(GlobalVariables::sTotalCoinsAvaliable, std::clamp(coins, 0, kMaxCoins));
}

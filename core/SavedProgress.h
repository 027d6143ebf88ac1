#pragma once
#include <string>

// The saved-progress rules shared by the level run and the front-end screens. Everything
// lives in the settings store under the keys named in GlobalVariables.
class SavedProgress {
 public:
  // Best star count (0-3) ever reached in a level.
  static int BestStars(int level);
  // Raises the level's best star count to stars; a lower count leaves it as it is.
  static void SaveBestStars(int level, int stars);
  // The sum of the best stars of levels 1..iTotalLevels.
  static int TotalStars();
  // TotalStars(), also stored as the star total.
  static int RecomputeTotalStars();

  // The coin balance; a negative one saved counts as 0.
  static int Coins();
  // Adds to the balance, never below 0 and held at the largest int; returns the new balance.
  static int AddCoins(int amount);

  // The results of completing the current level, in one batch (a kill keeps all or none of
  // them): best stars, the star total, the coin reward, the score (the new balance) and the
  // next level to open. Returns the new balance.
  static int SaveLevelCompleted(int stars, int coinReward);

  // Highest playable level; a fresh game has level 1 open.
  static int HighestUnlockedLevel();
  // iNextLevelToUnlock = the level after the current one, at most the last level; stored for level selection.
  static int SaveNextLevelToOpen();

  // One character per train, "1" when unlocked; a fresh game has only train 1.
  static std::string TrainsUnlockedString();
  static bool IsTrainUnlocked(int trainNumber);
  // How many trains are unlocked (bought, shared for or given).
  static int UnlockedTrains();
  // Marks train n (1-based) as bought and counts it, in one batch; false when it was unlocked already.
  static bool UnlockTrain(int trainNumber);
};

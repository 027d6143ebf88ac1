#include "level/run/LevelResult.h"

#include <engine/ui/Text.h>

#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"

LevelResult LevelResult::Current() {
  LevelResult r;
  const GamePlayManager* run = GamePlayManager::Instance.get();
  if (!run) return r;
  switch (GlobalVariables::mGameState) {
    // The popups a finished level may open still belong to a completed run.
    case eGAME_STATE::LevelComplete:
    case eGAME_STATE::Share:
    case eGAME_STATE::ShareTrain:
    case eGAME_STATE::Rate: r.result = "LevelComplete"; break;
    case eGAME_STATE::LevelFailed: r.result = "LevelFailed"; break;
    default: break;
  }
  if (r.result == "LevelFailed" && run->_LF_Title) r.title = run->_LF_Title->text;
  r.stars = run->unlockedStars;
  r.coins = run->coinsColledted;
  // The last stop is served without moving on to a next station.
  r.stationsServed = run->_iStationNo + (r.result == "LevelComplete" ? 1 : 0);
  return r;
}

/*
 * Answers the level run's service requests with one log line each and returns at once, keeping no
 * state, so the calls may come in any order. The rate message is the exception: it logs nothing
 * and just returns its text.
 */
#include "level/LevelServices.h"

#include <engine/Log.h>

void LevelServices::PreloadInterstitial() { engine::Log::Info("services: preload interstitial"); }
void LevelServices::ShowGamePlayAdvert() { engine::Log::Info("services: full-screen advert for GamePlay"); }
void LevelServices::ShowLevelCompletedInterstitial() { engine::Log::Info("services: level-completed interstitial"); }
void LevelServices::ShowLevelFailedInterstitial() { engine::Log::Info("services: level-failed interstitial"); }
void LevelServices::SubmitScore() { engine::Log::Info("services: submit score"); }
void LevelServices::OnLevelCompletePopUpShown(int coinsCollected) {
  engine::Log::Info("services: level-complete popup shown with " + std::to_string(coinsCollected) + " coins");
}
std::string LevelServices::RatePopUpMessage() { return {}; }

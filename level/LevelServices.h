#pragma once
#include <string>

// What the level run asks of the services library (adverts, scores, the rate message).
// Until the services are in the build each request is only logged.
class LevelServices {
 public:
  static void PreloadInterstitial();
  static void ShowGamePlayAdvert();
  static void ShowLevelCompletedInterstitial();
  static void ShowLevelFailedInterstitial();
  static void SubmitScore();
  // The level-complete popup is up; the double-reward offer needs coins to double.
  static void OnLevelCompletePopUpShown(int coinsCollected);
  // The rate popup's message from the remote configuration; empty keeps the scene's text.
  static std::string RatePopUpMessage();
};

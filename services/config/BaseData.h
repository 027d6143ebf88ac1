/*
 * Holds the configuration as plain nested records whose members are paired with document keys by
 * ENGINE_RECORD. ServerDataHandler reads a document into a fresh BaseData, so the initial values
 * here are what a rejected value falls back to. It then checks some ranges and finally overwrites
 * several advert fields with fixed values.
 */
#pragma once
#include <engine/Reflect.h>

#include <string>
#include <vector>

#include "services/ServiceEnums.h"

// The remote configuration document: fetched from the maker's server, with a built-in copy
// in the content folder and defaults set with the first scene.
struct BaseData {
  struct ShareData {
    std::string FacebookShare, WhatsAppShare, TwitterShare;
    ENGINE_RECORD(("FacebookShare", FacebookShare), ("WhatsAppShare", WhatsAppShare), ("TwitterShare", TwitterShare))
  };
  // SampleDocuments fills this by position (enabled, levels, message, coins, not-now button), so a
  // change in member order must be made there too; swapping the two flags would still compile.
  struct RatePopUpData {
    bool isEnabled = false;
    std::vector<int> levelNumbers;
    std::string message;
    int Coins = 0;
    bool isNotNowButton = false;
    ENGINE_RECORD(("isEnabled", isEnabled), ("levelNumbers", levelNumbers), ("message", message), ("Coins", Coins),
                  ("isNotNowButton", isNotNowButton))
  };
  struct SharePopUpData {
    std::vector<int> levelNumbers;
    std::string message;
    int Coins = 0;
    ENGINE_RECORD(("levelNumbers", levelNumbers), ("message", message), ("Coins", Coins))
  };
  // In seconds. ServerDataHandler turns a negative or non-finite delay into 0, so -5 becomes 0
  // while 30 stays.
  struct AdsDelayData {
    float AdToAdDelay = 0.0f;
    float LevelCompletedDelay = 0.0f;
    float LevelFailedDelay = 0.0f;
    ENGINE_RECORD(("AdToAdDelay", AdToAdDelay), ("LevelCompletedDelay", LevelCompletedDelay),
                  ("LevelFailedDelay", LevelFailedDelay))
  };
  struct VersionData {
    std::string armv7, x86;
    ENGINE_RECORD(("armv7", armv7), ("x86", x86))
  };
  struct ExitGameData {
    std::string gameLink, gamePackage;
    ENGINE_RECORD(("gameLink", gameLink), ("gamePackage", gamePackage))
  };

  // A number outside 0 to 2 in a document is put back to ROTATIONAL; the load then ends by setting
  // both types to BACKUP_ROTATIONAL.
  ADSHOWINGTYPE InterstitialAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  ADSHOWINGTYPE RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  int BackupRotationalInterstitialAdsCount = 0;
  int BackupRotationalRewardedAdsCount = 0;
  // Entries that are no known source are dropped and the rest keep their order. MenuAds and
  // VideoAds stay as the document gave them, while AdjustForThisGame replaces RewardVideoAds and
  // InterstitialAds.
  std::vector<ADS> MenuAds;
  std::vector<ADS> VideoAds;
  std::vector<ADS> RewardVideoAds;
  std::vector<ADS> InterstitialAds;
  ShareData Share;
  RatePopUpData RatePopUp;
  SharePopUpData SharePopUp;
  AdsDelayData AdsDelay;
  bool isBannerAdAvailable = false;
  bool isMiniBannerAdAvailable = false;
  bool isAdaptiveBannerAdAvailable = false;
  VersionData version;
  bool isalterAds = false;
  ExitGameData ExitGame;
  // Accepted from 0 to 2; anything else becomes 0.
  int exitPageAdType = 0;
  std::string MoreGames;

  // The quoted names are the document's keys, so renaming a member alone leaves the format
  // unchanged, and a new member needs its own pair here.
  ENGINE_RECORD(("InterstitialAdsShowingType", InterstitialAdsShowingType),
                ("RewardedAdsShowingType", RewardedAdsShowingType),
                ("BackupRotationalInterstitialAdsCount", BackupRotationalInterstitialAdsCount),
                ("BackupRotationalRewardedAdsCount", BackupRotationalRewardedAdsCount), ("MenuAds", MenuAds),
                ("VideoAds", VideoAds), ("RewardVideoAds", RewardVideoAds), ("InterstitialAds", InterstitialAds),
                ("Share", Share), ("RatePopUp", RatePopUp), ("SharePopUp", SharePopUp), ("AdsDelay", AdsDelay),
                ("isBannerAdAvailable", isBannerAdAvailable), ("isMiniBannerAdAvailable", isMiniBannerAdAvailable),
                ("isAdaptiveBannerAdAvailable", isAdaptiveBannerAdAvailable), ("version", version),
                ("isalterAds", isalterAds), ("ExitGame", ExitGame), ("exitPageAdType", exitPageAdType),
                ("MoreGames", MoreGames))
};

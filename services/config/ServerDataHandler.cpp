/*
 * Loads BaseData from the server or, failing that, from the copy in the content folder, and then
 * reports to StartUpState. Either text goes through ParseDocument, which repairs out-of-range
 * values and replaces the whole record at once; AdjustForThisGame then sets the fixed advert
 * values on top. If neither document can be used, the scene's values remain and the start
 * continues all the same. CommonData takes no part in the load: Awake only completes its
 * addresses.
 */
#include "services/config/ServerDataHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/OutsideFile.h>
#include <engine/web/WebRequest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/RunState.h"
#include "services/JsonRecord.h"
#include "services/StartUpState.h"
#include "services/config/MakerServer.h"

ENGINE_REGISTER_COMPONENT(ServerDataHandler);
RAILRUN_RUN_STATE(Process, ServerDataHandler::Instance);

namespace {

// Values of the right kind but no meaning (an unknown advert source, a delay below zero) are
// put back to the default like values of the wrong kind.
void KeepInRange(BaseData& data, std::vector<std::string>& problems) {
  const auto type = [&](ADSHOWINGTYPE& value, const char* where) {
    // A number read into an enum need not match an enumerator, so the range is tested here.
    if (value >= ADSHOWINGTYPE::NORMAL && value <= ADSHOWINGTYPE::BACKUP_ROTATIONAL) return;
    problems.push_back(std::string(where) + ": expected 0, 1 or 2");
    value = ADSHOWINGTYPE::ROTATIONAL;
  };
  type(data.InterstitialAdsShowingType, "/InterstitialAdsShowingType");
  type(data.RewardedAdsShowingType, "/RewardedAdsShowingType");
  const auto sources = [&](std::vector<ADS>& list, const char* where) {
    // Going backwards, an erase shifts only entries already checked, and the logged index is still
    // the one in the list as read. With {1, 99, 2, 42} it logs /3, then /1, and leaves {1, 2}. The
    // loop form also copes with an empty list, as i is unsigned.
    for (size_t i = list.size(); i-- > 0;)
      if (list[i] < ADS::QUILLON || list[i] > ADS::NEWREQUEST) {
        problems.push_back(std::string(where) + "/" + std::to_string(i) + ": expected an advert source, 0 to 10");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      }
  };
  sources(data.MenuAds, "/MenuAds");
  sources(data.VideoAds, "/VideoAds");
  sources(data.RewardVideoAds, "/RewardVideoAds");
  sources(data.InterstitialAds, "/InterstitialAds");
  const auto delay = [&](float& seconds, const char* where) {
    // isfinite also refuses NaN and infinity, which no wait could use.
    if (std::isfinite(seconds) && seconds >= 0.0f) return;
    problems.push_back(std::string(where) + ": expected a number of seconds, 0 or more");
    seconds = 0.0f;
  };
  delay(data.AdsDelay.AdToAdDelay, "/AdsDelay/AdToAdDelay");
  delay(data.AdsDelay.LevelCompletedDelay, "/AdsDelay/LevelCompletedDelay");
  delay(data.AdsDelay.LevelFailedDelay, "/AdsDelay/LevelFailedDelay");
  if (data.exitPageAdType < 0 || data.exitPageAdType > 2) {
    problems.push_back("/exitPageAdType: expected 0, 1 or 2");
    data.exitPageAdType = 0;
  }
}

}  // namespace

std::string_view ServerDataHandler::ToString(Source source) {
  switch (source) {
    case Source::Remote:
      return "remote";
    case Source::BuiltIn:
      return "builtin";
    case Source::Scene:
      // Leaves the switch for the return below it, which also covers a value outside the enum.
      break;
  }
  return "scene";
}

// At() keeps full addresses, puts the server in front of paths and leaves empty texts empty. With
// no server configured, a path becomes empty too.
void ServerDataHandler::Awake() {
  Instance = this;
  // The scene may name its pages and pictures by their path on the maker's server.
  for (std::string* address : {&CommonData.MenuAd.QuillonAd.Landscape_Link, &CommonData.MenuAd.QuillonAd.Portrait_Link,
                               &CommonData.ExitPage.Landscape_Link, &CommonData.ExitPage.Portrait_Link,
                               &CommonData.MiniMoreGames.folderLocation, &CommonData.GifAd.gameGifLink})
    *address = MakerServer::At(*address);
}

void ServerDataHandler::OnDestroy() {
  if (request_) request_->Dispose();
}

void ServerDataHandler::LoadServerData(const std::string& address, double timeoutSeconds) {
  StartCoroutine(LoadSequence(address, timeoutSeconds));
}

// The address is taken by value because the coroutine goes on after the caller's string may be
// gone.
engine::Coroutine ServerDataHandler::LoadSequence(std::string address, double timeoutSeconds) {
  const StartUpState* startUp = StartUpState::Instance.get();
  bool loaded = false;
  // A missing StartUpState counts as offline and leads straight to the built-in document.
  if (startUp && startUp->internetAvailable() && !address.empty()) {
    engine::WebRequest::Options options;
    options.timeoutSeconds = timeoutSeconds;
    // Held in a member so that OnDestroy can dispose of a request still running.
    request_ = engine::WebRequest::Get(address, options);
    co_await engine::WaitUntil([this] { return request_->isDone(); });
    if (request_->succeeded())
      loaded = ParseDocument(request_->text(), address);
    else
      engine::Log::Warning("The remote configuration could not be had (" + request_->error() +
                           "); using the built-in one");
    request_.reset();
    if (loaded) configSource = Source::Remote;
  }
  // Also reached when the request succeeded but its text was no JSON object.
  if (!loaded && ReadBuiltInDocument()) configSource = Source::BuiltIn;
  // Waits a frame on every path, so that StartUpState is not told from within the LoadServerData
  // call, even offline.
  co_await engine::NextFrame();
  // Must follow the parsing, which replaces all of BaseData and would undo these values.
  AdjustForThisGame();
  // Set before the notice goes out, so whoever reacts to it already sees the flag.
  isInitilized = true;
  // Looked up again because frames have passed since the first look and the object may have gone.
  if (StartUpState* startUp = StartUpState::Instance.get()) startUp->OnServerDataLoaded();
}

bool ServerDataHandler::ReadBuiltInDocument() {
  // With the default name this is "BaseData.txt" in the content folder.
  const std::string path = engine::Application::contentPath() + "/" + BaseDataFileName + ".txt";
  std::string text, problem;
  if (!engine::OutsideFile::Read(path, engine::OutsideFile::Kind::Content, text, problem)) {
    engine::Log::Error("The built-in configuration " + path + " cannot be read: it " + problem);
    return false;
  }
  return ParseDocument(text, path);
}

bool ServerDataHandler::ParseDocument(std::string_view text, std::string_view origin) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    engine::Log::Error("The configuration from " + std::string(origin) + " is no JSON document; it is not used");
    return false;
  }
  ::BaseData loaded;
  // Reads into a fresh record, so the scene's values are not mixed in. Problems do not refuse the
  // document: an AdToAdDelay of -5 is logged and becomes 0 while the rest is used.
  std::vector<std::string> problems = JsonRecord::Read(document, loaded);
  KeepInRange(loaded, problems);
  for (const std::string& problem : problems)
    engine::Log::Warning(std::string(origin) + ": " + problem + "; the default is kept");
  BaseData = std::move(loaded);
  return true;
}

void ServerDataHandler::AdjustForThisGame() {
  BaseData.InterstitialAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  BaseData.RewardedAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  BaseData.BackupRotationalInterstitialAdsCount = 2;
  BaseData.BackupRotationalRewardedAdsCount = 2;
  // assign() discards the document's list and leaves four entries of the same source.
  BaseData.InterstitialAds.assign(4, ADS::ADMOB);
  BaseData.RewardVideoAds.assign(4, ADS::ADMOB);
  BaseData.isBannerAdAvailable = true;
  BaseData.isMiniBannerAdAvailable = true;
  BaseData.isAdaptiveBannerAdAvailable = true;
}

/*
 * Fills BaseData from the remote configuration or, failing that, from the document shipped with
 * the game, and then reports to PluginManager. LoadServerData starts LoadSequence, which
 * downloads, parses, falls back, applies this game's fixed advert settings and calls
 * OnServerDataLoaded. That call comes even when both documents fail, since start-up waits for it.
 */
#include "services/ServerDataHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/web/WebRequest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/RunState.h"
#include "services/JsonRecord.h"
#include "services/MakerServer.h"
#include "services/PluginManager.h"

ENGINE_REGISTER_COMPONENT(ServerDataHandler);
RAILRUN_RUN_STATE(Process, ServerDataHandler::Instance);

std::string_view ServerDataHandler::ToString(Source source) {
  switch (source) {
    case Source::Remote:
      return "remote";
    case Source::BuiltIn:
      return "builtin";
    case Source::Scene:
      break;
  }
  return "scene";
}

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

// The address is taken by value because callers may pass a temporary that is gone before the
// download ends.
engine::Coroutine ServerDataHandler::LoadSequence(std::string address, double timeoutSeconds) {
  const PluginManager* facade = PluginManager::Instance.get();
  bool loaded = false;
  if (facade && facade->isInternetAvailable && !address.empty()) {
    engine::WebRequest::Options options;
    options.timeoutSeconds = timeoutSeconds;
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
  // A download that does not parse also ends up here. If this document fails too, BaseData and
  // configSource stay as they were.
  if (!loaded && ReadBuiltInDocument()) configSource = Source::BuiltIn;
  // This wait lies on every path, so the report comes a frame later even when no download was
  // made.
  co_await engine::NextFrame();
  AdjustForThisGame();
  // Set before the report, so whatever runs from OnServerDataLoaded already sees it.
  isInitilized = true;
  // Looked up afresh, as the facade may have gone during the waits.
  if (PluginManager* plugin = PluginManager::Instance.get()) plugin->OnServerDataLoaded();
}

bool ServerDataHandler::ReadBuiltInDocument() {
  const std::string path = engine::Application::contentPath() + "/" + BaseDataFileName + ".txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("The built-in configuration " + path + " cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseDocument(text.str(), path);
}

bool ServerDataHandler::ParseDocument(std::string_view text, std::string_view origin) {
  // The false turns parse exceptions off, so bad text gives a discarded value; a valid list such
  // as [1, 2] is refused as well.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    engine::Log::Error("The configuration from " + std::string(origin) + " is no JSON document; it is not used");
    return false;
  }
  ::BaseData loaded;
  // Reads into a fresh record, so members the document leaves out get the type's defaults, not
  // earlier values. A member of the wrong kind is only logged and the document still counts as
  // loaded.
  for (const std::string& problem : JsonRecord::Read(document, loaded))
    engine::Log::Warning(std::string(origin) + ": " + problem + "; the default is kept");
  BaseData = std::move(loaded);
  return true;
}

// Runs after loading, so these values win over any document: a list of one or six networks becomes
// exactly four ADMOB entries.
void ServerDataHandler::AdjustForThisGame() {
  BaseData.InterstitialAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  BaseData.RewardedAdsShowingType = ADSHOWINGTYPE::BACKUP_ROTATIONAL;
  BaseData.BackupRotationalInterstitialAdsCount = 2;
  BaseData.BackupRotationalRewardedAdsCount = 2;
  BaseData.InterstitialAds.assign(4, ADS::ADMOB);
  BaseData.RewardVideoAds.assign(4, ADS::ADMOB);
  BaseData.isBannerAdAvailable = true;
  BaseData.isMiniBannerAdAvailable = true;
  BaseData.isAdaptiveBannerAdAvailable = true;
}

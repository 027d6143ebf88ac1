/*
 * Decides at start whether the advert's video must be fetched and reports when there is nothing
 * left to wait for. Awake registers the component as the CrossPromotionService, so MarkLoaded
 * comes back to its own OnGifAdLoaded and sets isDownloaded, which GifAdShowingHandler checks
 * before it opens the file. DownloadSequence compares the stored package and date with the
 * configuration; Download fetches the video and stores both anew on success.
 */
#include "services/promotion/GifAdLoadingHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/SettingsStore.h>
#include <engine/web/WebRequest.h>

#include "core/RunState.h"
#include "services/StartUpState.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/PromotionDownload.h"
#include "services/promotion/QuillonAdHandler_Quillon.h"

ENGINE_REGISTER_COMPONENT(GifAdLoadingHandler);
RAILRUN_RUN_STATE(Process, GifAdLoadingHandler::Instance);

namespace {
constexpr std::string_view kGifPackageKey = "previous_gif_pkg";
constexpr std::string_view kGifDateKey = "gif_last_download_time";

void MarkLoaded() {
  if (CrossPromotionService* promotion = CrossPromotionService::Instance.get()) promotion->OnGifAdLoaded();
}
}  // namespace

void GifAdLoadingHandler::Awake() {
  Instance = this;
  CrossPromotionService::Instance.Set(*this, *this);
}

void GifAdLoadingHandler::Start() { DownloadGifAd(); }

void GifAdLoadingHandler::OnDestroy() {
  // Both are cleared only while they still point here, so destroying an old instance leaves a
  // newer one registered.
  if (Instance.get() == this) Instance = nullptr;
  if (CrossPromotionService::Instance.get() == this) CrossPromotionService::Instance.Clear();
  if (request_) request_->Dispose();
}

void GifAdLoadingHandler::DownloadGifAd() { StartCoroutine(DownloadSequence()); }

engine::Coroutine GifAdLoadingHandler::DownloadSequence() {
  // A missing StartUpState ends the wait too; if a fetch is then due, Download marks the advert
  // loaded without fetching.
  co_await engine::WaitUntil([] {
    const StartUpState* startUp = StartUpState::Instance.get();
    return !startUp || startUp->connectivityChecked();
  });
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config) co_return;
  const std::string& package = config->CommonData.GifAd.gamePackage;
  if (engine::Settings::HasKey(kGifPackageKey) && engine::Settings::HasKey(kGifDateKey) &&
      engine::Settings::GetString(kGifPackageKey) == package) {
    // A date that reads as none is as good as an old one: fetch again.
    const std::optional<int> days = QuillonAdHandler_Quillon::DaysSince(
        engine::Settings::GetString(kGifDateKey, QuillonAdHandler_Quillon::TodayText()));
    // Calendar days count, not hours: a video stored late yesterday gives 1 and is fetched again,
    // one stored today gives 0 and is kept.
    if (days && *days < 1) {
      MarkLoaded();
      co_return;
    }
  }
  Download();
}

void GifAdLoadingHandler::Download() {
  // DownloadSequence is the only caller and has just checked that the configuration exists.
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const StartUpState* startUp = StartUpState::Instance.get();
  const auto& ad = config->CommonData.GifAd;
  // Without a network or a video to fetch there is nothing to wait for; the player stays hidden.
  if (!startUp || !startUp->internetAvailable() || ad.gameGifLink.empty()) {
    MarkLoaded();
    return;
  }
  // A copy, so that the key stored later names the package this download was started for.
  const std::string package = ad.gamePackage;
  request_ = PromotionDownload::Start(ad.gameGifLink, engine::Application::persistentDataPath() + std::string(kFile),
                                      engine::WebRequest::Kind::Video, [package](bool ok) {
                                        if (!ok) return;
                                        engine::Settings::SetString(kGifDateKey, QuillonAdHandler_Quillon::TodayText());
                                        engine::Settings::SetString(kGifPackageKey, package);
                                        MarkLoaded();
                                      });
}

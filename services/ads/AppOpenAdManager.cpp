/*
 * Keeps one app-open advert loaded ahead and shows it while it is fresh. LoadAd creates the advert
 * and sets its load events; ShowAdIfAvailable sets the show events just before showing, and a
 * close or a failed show replaces the advert through LoadAd. Handlers hand their work to the main
 * thread and look the manager up there through a Ref, as it may be gone by then.
 */
#include "services/ads/AppOpenAdManager.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/MainThread.h>
#include <engine/Time.h>

#include "core/RunState.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdvertisingSdk.h"

ENGINE_REGISTER_COMPONENT(AppOpenAdManager);
RAILRUN_RUN_STATE(Process, AppOpenAdManager::Instance);

AppOpenAdManager::AppOpenAdManager() = default;
AppOpenAdManager::~AppOpenAdManager() = default;

void AppOpenAdManager::Awake() { Instance = this; }

void AppOpenAdManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  // Answers still queued after this no longer match ad, so current() gives null for them.
  ad.reset();
}

void AppOpenAdManager::LoadAd(AdvertisingSdk& sdk) {
  sdk_ = &sdk;
  ad = sdk.CreateAppOpen(appOpenAdId);
  const engine::Ref<AppOpenAdManager> self(this);
  // Kept for comparison and never dereferenced, so it may outlast the advert it points to.
  FullScreenAd* requested = ad.get();
  // An answer for an advert that has since been replaced is old news.
  const auto current = [self, requested]() -> AppOpenAdManager* {
    AppOpenAdManager* manager = self.get();
    return manager && manager->ad.get() == requested ? manager : nullptr;
  };
  ad->events.loaded = [current] {
    engine::MainThread::Call([current] {
      if (AppOpenAdManager* manager = current()) manager->loadTime = engine::Time::realtimeSinceStartup();
    });
  };
  ad->events.failedToLoad = [current](const std::string& reason) {
    engine::MainThread::Call(
        [current](const std::string& why) {
          if (AppOpenAdManager* manager = current()) {
            engine::Log::Warning("Failed to load the ad. (reason: " + why + ")");
            // An empty ad makes IsAdAvailable answer false. No retry starts here: the slot stays
            // empty until LoadAd is called again.
            manager->ad.reset();
          }
        },
        reason);
  };
  ad->Load();
}

bool AppOpenAdManager::IsAdAvailable() const {
  // With kFreshSeconds at 14400, an advert whose loadTime is 100 is available until just before
  // 14500.
  return ad && ad->IsLoaded() && engine::Time::realtimeSinceStartup() - loadTime < kFreshSeconds;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  const engine::Ref<AppOpenAdManager> self(this);
  const auto next = [self] {
    AppOpenAdManager* manager = self.get();
    if (!manager) return;
    manager->ad.reset();
    if (manager->sdk_) manager->LoadAd(*manager->sdk_);
  };
  ad->events.presented = [self] {
    engine::MainThread::Call([self] {
      engine::Log::Info("Displayed app open ad");
      AdCounters::Shown("appOpen");
      if (AppOpenAdManager* manager = self.get()) manager->isShowingAd = true;
    });
  };
  ad->events.closed = [self, next] {
    engine::MainThread::Call([self, next] {
      engine::Log::Info("Closed app open ad");
      if (AppOpenAdManager* manager = self.get()) manager->isShowingAd = false;
      next();
    });
  };
  ad->events.failedToPresent = [next](const std::string& reason) {
    engine::MainThread::Call(
        [next](const std::string& why) {
          engine::Log::Warning("Failed to present the ad (reason: " + why + ")");
          next();
        },
        reason);
  };
  ad->events.paid = [](const std::string& currency, long long value) {
    engine::MainThread::Call([currency, value] {
      engine::Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
    });
  };
  ad->Show();
}

// The facade's advert walks, the ADMOB handler on the test provider, rewarded videos and their
// coins, the app-open advert and the banners, played through the first scene's services as the
// screens find them (the connection is switched on by hand: the start-up was offline).
#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <gtest/gtest.h>

#include "ServicesSceneFixture.h"
#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdmobHandler_Quillon.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/config/ServerDataHandler.h"
#include "services/desktop/TestAdvertView.h"
#include "services/social/SocialLoginService.h"

namespace {

// The test provider as the settings make it: fill rate in percent, a 0.5 s load, a 2 s advert.
std::function<void()> Provider(int fillRate) {
  // The fill rate is captured by value, so the returned function stays valid after Provider has
  // returned.
  return [fillRate] {
    engine::Settings::SetInt("AdFillRate", fillRate);
    // The tests wait 0.6 s after a request because of this value: the 0.5 s load and a small
    // margin.
    engine::Settings::SetInt("AdLatencyMs", 500);
    // Against this length, closing after 1.0 s counts as before the end, and waiting 2.2 s counts
    // as watched to the end.
    engine::Settings::SetInt("AdSeconds", 2);
  };
}

class AdvertsTest : public ServicesSceneTest {
 protected:
  // The default of 100 gives gtest the constructor without arguments it needs; a derived fixture
  // passes another rate. The base class receives the provider settings before this body touches
  // the facade.
  explicit AdvertsTest(int fillRate = 100) : ServicesSceneTest(Provider(fillRate)) {
    facade().isInternetAvailable = true;
    // Without a delay between adverts a test's first request goes straight to loading; the test
    // about the delay sets its own.
    config().AdsDelay.AdToAdDelay = 0;
  }
  // Returned by reference, so a test that assigns through it changes the configuration the facade
  // itself reads.
  BaseData& config() { return ServerDataHandler::Instance->BaseData; }
  // Looked up afresh on each call and null while there is no overlay, so callers need no pointer
  // that could outlive the advert.
  TestAdvertView* view() {
    engine::Object* overlay = engine::Object::Find("AdOverlay");
    return overlay ? overlay->GetComponentInChildren<TestAdvertView>(true) : nullptr;
  }
  bool advertShown() { return view() && view()->shown(); }
  // Turns seconds into frames at 60 a second; the added half rounds to the nearest frame instead
  // of cutting off, so 0.6 s gives 36 frames and 2.2 s gives 132.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Closes the advert as a player would, by a tap in the middle of the button, then runs two
  // frames so that the tap is handled before the caller checks anything. The assertion leaves only
  // this helper, not the calling test.
  void TapClose() {
    engine::Object* close = engine::Object::Find("CloseAd");
    ASSERT_NE(close, nullptr);
    const engine::Rect r = close->GetComponent<engine::Image>()->ScreenRect();
    Tap({r.x + r.width / 2, r.y + r.height / 2});
    Frames(2);
  }
  // Gives an empty string when there is no panel or no text in it, so a missing toast fails the
  // comparison instead of crashing.
  std::string LastToast() {
    const engine::Object* panel = facade().toastPopUp.get();
    const engine::Text* text = panel ? panel->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : std::string();
  }
  // A rewarded video asked for, loaded and shown with a callback that records its answers.
  void ShowRewarded(std::vector<bool>& answers) {
    // The steps must keep this order: the video has to be loaded before it is shown, or the facade
    // answers with a toast and forgets the callback. The callback holds a reference to the
    // caller's vector, which must therefore live until the answer has come.
    facade().RequestRewardedVideoAd();
    Seconds(0.6);
    ASSERT_EQ(facade().LoadedRewardedAd, ADS::ADMOB);
    facade().ShowRewardVideoWithCallback([&answers](bool rewarded) { answers.push_back(rewarded); });
    Frames(2);
    ASSERT_TRUE(advertShown());
  }
};

// At a fill rate of 0 the provider never has an advert to give, so every request fails after its
// load time.
class AdvertsWithoutFillTest : public AdvertsTest {
 protected:
  AdvertsWithoutFillTest() : AdvertsTest(0) {}
};

// A stand-in ADMOB handler whose every request fails at once: the walk is the facade's alone.
class FailingHandler : public engine::Component, public AdvertService {
  ENGINE_COMPONENT(FailingHandler)
 public:
  std::vector<int> interstitialIndices, rewardedIndices;
  bool fail = true;
  // Taking over the service instance is what brings the facade's requests to this component
  // instead of the real handler.
  void Awake() override { AdvertService::Instance.Set(*this, *this); }
  void RequestInterstitial(RequestPage) override {
    // The index is noted before the failure is reported, because the report makes the facade move
    // on and call this method again before it returns. One request thus records 0, 1, 2, 3 without
    // a single frame passing.
    interstitialIndices.push_back(PluginManager::Instance->RequestInterstitialIndex);
    if (fail)
      PluginManager::Instance->InterstitialRequestFailed();
    else
      PluginManager::Instance->LoadedAd = ADS::ADMOB;
  }
  bool IsInterstitialLoaded() const override { return !fail; }
  void ShowInterstitial() override {}
  void RequestRewardedVideo() override {
    rewardedIndices.push_back(PluginManager::Instance->RewardedVideoAdIndex);
    if (fail) PluginManager::Instance->RewardedRequestFailed();
  }
  void ShowRewardedVideo() override {}
  void ShowBanner(BannerType, AdPosition) override {}
  void HideBanner(BannerType) override {}
};

TEST_F(AdvertsTest, FailuresWalkEveryEntryInTurnAndPauseAfterAWholeRound) {
  FailingHandler& handler = engine::Object::Create("Stand-in").AddComponent<FailingHandler>();
  Frames(1);
  // As this game loads every document: backup rotation over two, four ADMOB entries.
  ASSERT_EQ(config().InterstitialAdsShowingType, ADSHOWINGTYPE::BACKUP_ROTATIONAL);
  facade().RequestInterstitial();
  EXPECT_EQ(handler.interstitialIndices, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(facade().LoadedAd, ADS::NEWREQUEST);
  // Just past the retry pause, so exactly one more round has started and ended.
  Seconds(PluginManager::kRetryPauseSeconds + 0.1);
  EXPECT_EQ(handler.interstitialIndices, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));

  facade().RequestRewardedVideoAd();
  EXPECT_EQ(handler.rewardedIndices, (std::vector<int>{0, 1, 2, 3}));

  handler.fail = false;
  handler.interstitialIndices.clear();
  // The slot has to be emptied by hand, since a request is ignored while it is loading or loaded.
  facade().LoadedAd = ADS::NONE;
  facade().RequestInterstitial();
  EXPECT_EQ(facade().LoadedAd, ADS::ADMOB);
  // Neither this request, with the slot loaded, nor the one after it, with the slot set to
  // loading, may reach the handler.
  facade().RequestInterstitial();
  facade().LoadedAd = ADS::LOADING;
  facade().RequestInterstitial();
  EXPECT_EQ(handler.interstitialIndices.size(), 1u) << "a slot that is loading or loaded asks nothing";
}

TEST_F(AdvertsTest, AnEntryNoHandlerServesSendsTheWalkBackToTheTopOnce) {
  FailingHandler& handler = engine::Object::Create("Stand-in").AddComponent<FailingHandler>();
  Frames(1);
  handler.fail = false;
  config().InterstitialAdsShowingType = ADSHOWINGTYPE::NORMAL;
  config().InterstitialAds = {ADS::ADMOB, ADS::ADMOB, ADS::QUILLON};
  // Sets up a walk already waiting on the second entry, so that the failure reported below moves
  // it to index 2.
  facade().RequestInterstitialIndex = 1;
  facade().LoadedAd = ADS::LOADING;
  facade().InterstitialRequestFailed();  // index 1 failed: the walk goes on to QUILLON
  EXPECT_EQ(handler.interstitialIndices, (std::vector<int>{0})) << "QUILLON sends the request back to index 0";

  // Here going back to the top would meet QUILLON again, so the walk must end with an empty slot
  // rather than go round for ever.
  config().InterstitialAds = {ADS::QUILLON, ADS::ADMOB};
  facade().LoadedAd = ADS::NONE;
  facade().RequestInterstitial();
  EXPECT_EQ(facade().LoadedAd, ADS::NONE) << "a list that starts with QUILLON stops there";
  config().InterstitialAds = {ADS::UNITY};
  facade().RequestInterstitial();
  EXPECT_EQ(facade().LoadedAd, ADS::LOADING) << "a network without a handler keeps the slot loading";
}

TEST_F(AdvertsTest, AnInterstitialWithinTheDelayIsAskedForEveryFrameUntilItMayLoad) {
  testing_support::LogCapture log;
  config().AdsDelay.AdToAdDelay = 1.0f;
  // Starts the 1 s delay at zero, so the request below falls inside it.
  facade().lastShown = 0.0f;
  facade().RequestInterstitial();
  Seconds(0.5);
  EXPECT_EQ(facade().LoadedAd, ADS::LOADING);
  EXPECT_EQ(log.Count("Admob Request Still In Delay Time"), 1u) << "said once, however often refused";
  Seconds(1.2);  // the delay has passed, then the 0.5 s load
  EXPECT_EQ(facade().LoadedAd, ADS::ADMOB);
  // About 1.7 s have run since the value was set to 0, of which the delay and the load took 1.5 s;
  // only a reset at the load explains so small a value.
  EXPECT_LT(facade().lastShown, 0.2f) << "a loaded interstitial restarts the delay";

  facade().ShowInterstialAd();
  Frames(2);
  EXPECT_TRUE(advertShown());
  // Showing empties the slot at once, while the advert is still on the screen.
  EXPECT_EQ(facade().LoadedAd, ADS::NONE);
  TapClose();
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(AdCounters::shown["interstitial"], 1);
}

TEST_F(AdvertsTest, AWatchedVideoPaysItsCallbackOnceAndAClosedOneNothing) {
  std::vector<bool> answers;
  ShowRewarded(answers);
  Seconds(1.0);
  TapClose();  // before the end
  EXPECT_EQ(answers, (std::vector<bool>{false}));

  Seconds(0.6);  // the next video was asked for at once
  // Drops the first video's answer, so that what follows belongs to the second one alone.
  answers.clear();
  ShowRewarded(answers);
  Seconds(2.2);
  EXPECT_EQ(answers, (std::vector<bool>{true})) << "paid when the video ends";
  TapClose();
  facade().VideoWatchedSuccessfully(true);  // a late or repeated answer
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_FALSE(advertShown());
}

TEST_F(AdvertsTest, TheBackKeyClosesTheAdvertAndNothingBehindIt) {
  std::vector<bool> answers;
  ShowRewarded(answers);
  // Pressed before the video has ended, so the callback must hear false, just as with the close
  // button.
  input().BackKey();
  Frames(2);
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(QuillonLibHandler_Quillon::Instance->nativeFunctionalities()->modalShown()) << "no exit dialog";
}

TEST_F(AdvertsTest, FreeCoinsAreWrittenAtOnceWithTheirToast) {
  SavedProgress::AddCoins(100);
  // A value no balance takes here, so an event that never came cannot pass for one.
  int told = -1;
  const auto id = BridgeManager_Quillon::CoinsAddedEvent.Add([&told](int balance) { told = balance; });
  std::vector<bool> answers;
  facade().RequestRewardedVideoAd();
  Seconds(0.6);
  facade().ShowRewardVideoWithCallback([](bool rewarded) {
    if (rewarded) BridgeManager_Quillon::Instance->AddCoins(500, true);
  });
  Seconds(2.2);
  // Written before the player has even closed the advert: a kill now keeps them.
  EXPECT_EQ(engine::Settings::GetInt(GlobalVariables::sTotalCoinsAvaliable), 600);
  EXPECT_EQ(told, 600);
  EXPECT_EQ(LastToast(), "500 coins added");
  // Closing after the reward must not pay again: the balance stays at 100 + 500 = 600 and one
  // reward is counted.
  TapClose();
  Seconds(1.0);
  EXPECT_EQ(SavedProgress::Coins(), 600);
  EXPECT_EQ(AdCounters::rewardsPaid, 1);
  // The event belongs to the class and outlives this test, while the listener refers to a local
  // variable.
  BridgeManager_Quillon::CoinsAddedEvent.Remove(id);
}

TEST_F(AdvertsWithoutFillTest, NoFillMeansPleaseWaitAndNoCoins) {
  testing_support::LogCapture log;
  facade().RequestRewardedVideoAd();
  // Long enough for six failures at 0.5 s each if requests followed one another without a pause; a
  // round over four entries makes at most four.
  Seconds(3.0);
  EXPECT_NE(facade().LoadedRewardedAd, ADS::ADMOB);
  EXPECT_LE(log.Count("Admob Rewarded Video Request Failed"), 4u) << "one round, then a pause: no flood";
  bool paid = false;
  facade().ShowRewardVideoWithCallback([&paid](bool) { paid = true; });
  Frames(2);
  EXPECT_EQ(LastToast(), "Please wait, the ad is loading");
  EXPECT_FALSE(advertShown());
  // The refused show must not leave its callback behind, or this late success would pay for a
  // video nobody saw.
  facade().VideoWatchedSuccessfully(true);
  EXPECT_FALSE(paid) << "a callback whose video never started is forgotten";

  facade().isInternetAvailable = false;
  facade().ShowRewardedVideoAd();
  EXPECT_EQ(LastToast(), "Network not available");
}

// Records the analytics pages, which the level-failed interstitial reports.
class RecordingPages : public engine::Component, public SocialLoginService {
  ENGINE_COMPONENT(RecordingPages)
 public:
  std::vector<std::string> pages;
  void Awake() override { SocialLoginService::Instance.Set(*this, *this); }
  void Initialize() override {}
  void LogEvent(const std::string& name) override { pages.push_back(name); }
  void LogEvent(const std::string& name, int) override { pages.push_back(name); }
};

TEST_F(AdvertsTest, WithAlternateAdvertsEverySecondFailureShowsOne) {
  config().isalterAds = true;
  RecordingPages& pages = engine::Object::Find("PluginManager")->AddComponent<RecordingPages>();
  std::vector<int> shownOn;
  for (int failure = 1; failure <= 5; ++failure) {
    // Cleared for each failure, so the comparison below sees only the pages that this one
    // reported.
    pages.pages.clear();
    facade().ShowLevelFailedInterstitialAd();
    if (pages.pages == std::vector<std::string>{"LF_page"}) shownOn.push_back(failure);
  }
  EXPECT_EQ(shownOn, (std::vector<int>{1, 3, 5}));
  // Failures that showed no advert are counted too, which is what makes the adverts alternate.
  EXPECT_EQ(PluginManager::LevelFailCount, 5);
}

TEST_F(AdvertsTest, AnAppOpenAdvertFourHoursOldIsNotShown) {
  AppOpenAdManager& appOpen = *AppOpenAdManager::Instance;
  AdmobHandler_Quillon& admob = *AdmobHandler_Quillon::Instance;
  appOpen.LoadAd(*admob.sdk());
  Seconds(0.6);
  ASSERT_TRUE(appOpen.IsAdAvailable());
  // Puts the load exactly the permitted age in the past, so the advert has reached its limit by
  // the time the game resumes.
  appOpen.loadTime = engine::Time::realtimeSinceStartup() - AppOpenAdManager::kFreshSeconds;
  admob.OnApplicationPause(true);
  admob.OnApplicationPause(false);
  Frames(2);
  EXPECT_FALSE(advertShown());

  appOpen.loadTime = engine::Time::realtimeSinceStartup();
  // Only the load time has changed since the refusal, so age alone decided; the resume is what
  // shows the advert.
  admob.OnApplicationPause(false);
  Frames(2);
  EXPECT_TRUE(advertShown());
  EXPECT_TRUE(appOpen.isShowingAd);
  TapClose();
  EXPECT_FALSE(appOpen.isShowingAd);
  EXPECT_EQ(AdCounters::shown["appOpen"], 1);
}

TEST_F(AdvertsTest, ABannerIsRebuiltOnlyForAnotherPosition) {
  AdmobHandler_Quillon& admob = *AdmobHandler_Quillon::Instance;
  facade().ShowBanner(BannerType::MiniBanner, AdPosition::Bottom);
  const BannerAd* first = admob.MiniBannerView.get();
  ASSERT_NE(first, nullptr);
  facade().ShowBanner(BannerType::MiniBanner, AdPosition::Bottom);
  // The same object means that the banner was kept and not loaded again.
  EXPECT_EQ(admob.MiniBannerView.get(), first);
  facade().ShowBanner(BannerType::MiniBanner, AdPosition::Top);
  EXPECT_NE(admob.MiniBannerView.get(), first);
  EXPECT_EQ(admob.PreviousMiniBannerViewAdPosition, AdPosition::Top);

  // The configuration is consulted when the banner is asked for, so a refused size never gets a
  // view.
  config().isBannerAdAvailable = false;
  facade().ShowBanner(BannerType::Banner, AdPosition::Center);
  EXPECT_EQ(admob.bannerView, nullptr) << "a size the configuration does not allow";
}

}  // namespace

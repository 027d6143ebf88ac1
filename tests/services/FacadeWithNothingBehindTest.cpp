// Every operation of the services facade and the dispatcher must be safe when the components
// that carry them are absent: the level run and the screens call them in any scene.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/web/Browser.h>
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "services/PluginManager.h"
#include "services/dispatch/ExitPopUpHost.h"
#include "services/dispatch/ExternalInterfaceHandler.h"
#include "support/WorldFixture.h"

namespace {

// The facade is made on request and not in the constructor, because the dispatcher tests below
// need a world without one. The opened addresses outlive a test, so they are cleared for each.
class FacadeWithNothingBehindTest : public testing_support::WorldTest {
 protected:
  FacadeWithNothingBehindTest() { engine::Browser::ClearOpenedUrls(); }
  PluginManager& Facade() {
    engine::Object& obj = engine::Object::Create("PluginManager");
    return obj.AddComponent<PluginManager>();
  }
};

// Calls the facade's operations one after the other, with both forms of those that are overloaded.
// Most have no result to check: the test is that each returns without a crash. A new operation on
// the facade belongs in this list too.
void CallEveryOperation(PluginManager& p) {
  p.ContinueToGame();
  p.StartupInitializeTasks();
  p.OnServerDataLoaded();
  p.OnGifAdLoaded();
  p.OnSignIn(true);
  p.OnSignOut(true);
  p.ShowAcheivments();
  p.ShowLeaderboard();
  p.UnlockAchievment("CgkI4tTrhJgMEAIQAg");
  p.PushScoreToLeaderboard("CgkI4tTrhJgMEAIQAQ", 1234);
  p.GoogleSignIn();
  p.GoogleSignInOnStart();
  p.Login(LoginType::FACEBOOK);
  p.ShowLoading();
  p.DismissLoading();
  p.NativeShare(NativeShare::FACEBOOK);
  p.ShowToast("Internet Not Available");
  p.ShowDelayToast(0.1f, "later");
  p.ShowSharePopUp(5);
  p.ShowSharePopUp();
  p.ShowRatePopUp(7);
  p.ShowRatePopUp();
  p.ExitPage();
  p.RequestInterstitial();
  p.ShowInterstialAd();
  p.ShowLevelCompletedInterstitialAd();
  p.ShowLevelFailedInterstitialAd();
  p.ShowPauseToHomeInterstitalAd();
  p.RequestRewardedVideoAd();
  p.ShowRewardedVideoAd();
  // The callback holds this local by reference, so it may only run before the function returns. It
  // must not run at all here: with nothing to show an advert, no reward may be reported.
  bool rewarded = false;
  p.ShowRewardVideoWithCallback([&rewarded](bool r) { rewarded = r; });
  p.VideoWatchedSuccessfully(true);
  p.OnRewardedVideoFinished();
  p.OnRewardVideoMiddleClosed();
  p.OnNoAdsFound();
  p.ShowBanner(BannerType::MiniBanner, AdPosition::Bottom);
  p.HideBanner(BannerType::MiniBanner);
  p.SetReachedPage(Page::LC_page);
  p.SetReachedPage("New_RatePop_later_Button_Clicked");
  p.SetReachedPage(Page::Level_Completed, 4);
  p.SetReachedPage("Level_Failed", 4);
  p.CreateDefaultServerJSON();
  EXPECT_FALSE(rewarded) << "no advert component: the callback is never called";
}

// Two frames let the facade start before it is called. The thirty afterwards give work put off to
// a later frame, such as the toast asked for with a delay of 0.1, a chance to run while the test
// still watches.
TEST_F(FacadeWithNothingBehindTest, EveryOperationIsSafeOnAFacadeAlone) {
  PluginManager& facade = Facade();
  Frames(2);
  CallEveryOperation(facade);
  Frames(30);
  EXPECT_FALSE(facade.IsRated());
  EXPECT_FALSE(facade.isInternetAvailable);
}

// Two things are lacking at once: the components that start-up would wait for, and the scene it
// should go on to. The unknown scene must be logged by name and start-up must still count as done,
// so nothing waiting on startupDone hangs.
TEST_F(FacadeWithNothingBehindTest, AFacadeAloneStillFinishesStartUp) {
  testing_support::LogCapture log;
  PluginManager& facade = Facade();
  facade.NextScene = "NoSuchScene";
  Frames(3);
  EXPECT_TRUE(facade.startupDone());
  EXPECT_TRUE(log.Contains("\"NoSuchScene\" is not in the build"));
  EXPECT_TRUE(log.Contains("Start-up done after"));
}

// With no configuration component, MoreGames falls back to a publisher search for the company
// name. The addresses are in the order of the calls. The company name is joined on here as it
// stands, so this comparison holds only for a name that needs no percent-encoding.
TEST_F(FacadeWithNothingBehindTest, StorePagesOpenEvenWithoutConfiguration) {
  PluginManager& facade = Facade();
  facade.RateUS();
  facade.MoreGames();
  const auto& urls = engine::Browser::OpenedUrls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
  EXPECT_EQ(urls[1], "https://play.google.com/store/search?q=pub:" + engine::Application::companyName());
}

// Stands in for the play area. The test sets the answer of InPlayArea by hand and reads from
// closed how often the dispatcher asked for the popup to be closed.
struct RecordingHost : ExitPopUpHost {
  bool inPlayArea = false;
  int closed = 0;
  bool InPlayArea() const override { return inPlayArea; }
  void CloseExitPopUp() override { ++closed; }
};

// Fourteen requests with six advert states each make 84 calls, with no facade in the world. The
// data text is no number on purpose, so a request that expects one has to cope with it as well.
TEST_F(FacadeWithNothingBehindTest, EveryDispatcherRequestIsSafeWithoutAFacade) {
  ExternalInterfaceHandler& handler = ExternalInterfaceHandler::Instance();
  EXPECT_EQ(&handler, &ExternalInterfaceHandler::Instance()) << "made once";
  EXPECT_EQ(handler.gameObject().name(), "ExternalInterfaceHandler");
  GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;  // so that Exit does not quit
  for (int request : {0, 1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
    for (int ads = 0; ads <= 5; ++ads)
      handler.OnExternalCallFromGame(static_cast<eBUTTON_CALL_STATE>(request), "not a number", {},
                                     eACHIEVEMENTS_STATE::Achievement3, static_cast<eADS_STATE>(ads));
  // The handler keeps what the last call gave it. The loop ends with request 17, which must read
  // as Exit, and the data text has to be kept unchanged.
  EXPECT_EQ(handler.mButtonState, eBUTTON_CALL_STATE::Exit);
  EXPECT_EQ(handler._status, "not a number");
  EXPECT_FALSE(world().quitRequested());
}

// Exit depends on two things, checked in this order: in level selection it does nothing, even with
// inPlayArea true; elsewhere it closes the popup if the host is in the play area, and asks the
// world to quit if not.
TEST_F(FacadeWithNothingBehindTest, ExitClosesThePopUpWhileDrivingAndQuitsElsewhere) {
  RecordingHost host;
  // The dispatcher keeps a plain static pointer to a host that lives on this test's stack, so it
  // has to be set back to null before the test ends. The checks here are EXPECT and not ASSERT,
  // which would leave the test early and skip that last line.
  ExternalInterfaceHandler::exitPopUpHost = &host;
  ExternalInterfaceHandler& handler = ExternalInterfaceHandler::Instance();

  GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
  host.inPlayArea = true;
  handler.OnExternalCallFromGame(eBUTTON_CALL_STATE::Exit);
  EXPECT_EQ(host.closed, 0) << "level selection: nothing, even with the popup opened while driving";

  GlobalVariables::mMenuState = eMENU_STATE::Menu;
  handler.OnExternalCallFromGame(eBUTTON_CALL_STATE::Exit);
  EXPECT_EQ(host.closed, 1);
  EXPECT_FALSE(world().quitRequested());

  host.inPlayArea = false;
  handler.OnExternalCallFromGame(eBUTTON_CALL_STATE::Exit);
  Frames(1);
  EXPECT_TRUE(world().quitRequested());
  ExternalInterfaceHandler::exitPopUpHost = nullptr;
}

}  // namespace

/*
 * Plays the player's side of the native bridge: back key, dialogs, toasts, shares, web view,
 * notifications and loading indicator. Input goes in through simulated keys and touches or through
 * calls on the facade and the bridge, frames are run, and the effect is read from dialog state,
 * time scale, opened browser addresses or the log. The back key is the common thread: it goes to
 * the top page of the stack, to an open dialog, or to the exit page when neither is there. Several
 * cases also check that the reader of screen touches is off while a dialog or the loading
 * indicator is up and on again afterwards.
 */
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/web/Browser.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesSceneFixture.h"
#include "core/GUIClickEvent.h"
#include "core/GlobalVariables.h"
#include "services/GameConstants_Quillon.h"
#include "services/bridge/NativeDialog.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/NativeLoading.h"
#include "services/bridge/NativeToast.h"
#include "services/bridge/QuillonLibHandler.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/StackManager.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"
#include "ui/FakeController.h"

namespace {

// The accessors look the singletons up on each call instead of keeping pointers, so a test always
// works on the current instances. Config changes made through config() act on the shared server
// data directly.
class NativeBridgeTest : public ServicesSceneTest {
 protected:
  QuillonLibHandler_Quillon& bridge() { return *QuillonLibHandler_Quillon::Instance; }
  NativeFunctionalities& native() { return *bridge().nativeFunctionalities(); }
  BaseData& config() { return ServerDataHandler::Instance->BaseData; }
  NativeDialog* dialog() { return native().dialog(); }
  // Runs two frames after the key, so a test can read the outcome straight after the call.
  void Back() {
    input().BackKey();
    Frames(2);
  }
  // Answers the open dialog by pressing its button, as the player would.
  void Press(const char* button) {
    // A missing button ends only this helper, not the calling test, because a fatal assertion
    // returns from the function it stands in.
    engine::Object* target = engine::Object::Find(button);
    ASSERT_NE(target, nullptr);
    const engine::Rect r = target->GetComponent<engine::Image>()->ScreenRect();
    // Aims at the middle of the button's image: a rectangle with x 100 and width 60 is tapped at x
    // 130.
    Tap({r.x + r.width / 2, r.y + r.height / 2});
    Frames(2);
  }
  // The text of the game's toast panel (the first scene has one).
  std::string ToastText() {
    // A missing panel or text gives an empty string, so a comparison with the expected message
    // fails plainly instead of crashing.
    const engine::Object* panel = facade().toastPopUp.get();
    const engine::Text* text = panel ? panel->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : std::string();
  }
};

TEST_F(NativeBridgeTest, TheBackKeyClosesOnlyTheTopPage) {
  std::vector<std::string> closed;
  StackManager& stack = *StackManager::Instance;
  auto page = [&](const std::string& name) {
    auto entry = std::make_shared<CallMethod>();
    // The name is captured by value because the page outlives the argument it was made from; the
    // list and the stack outlive the page's use and are captured by reference.
    entry->fun = [&closed, &stack, name] {
      closed.push_back(name);
      // The page takes itself off the stack as part of closing. The second back key relies on this
      // to reach the page below.
      stack.Pop();
    };
    return entry;
  };
  stack.Push(page("below"));
  stack.Push(page("top"));
  Back();
  EXPECT_EQ(closed, (std::vector<std::string>{"top"}));
  Back();
  EXPECT_EQ(closed, (std::vector<std::string>{"top", "below"}));
  // The stack was not empty at either key press, so neither of them may fall through to the exit
  // dialog.
  EXPECT_FALSE(dialog()->shown());
}

TEST_F(NativeBridgeTest, AParameterisedOrObjectPageGetsItsArgument) {
  std::string got;
  auto withText = std::make_shared<CallMethod>();
  // MethodType picks the callback and its argument: this value passes the stored text, the one
  // below passes a scene object.
  withText->MethodType = MethodType::PARAMETERIZED;
  withText->parameter = "Languages";
  withText->function = [&got](const std::string& p) { got = p; };
  auto withObject = std::make_shared<CallMethod>();
  withObject->MethodType = MethodType::SCENEOBJECTPARAM;
  withObject->functionSceneObject = [&got](engine::Object& o) { got = o.name(); };
  StackManager::Instance->Push(withText);
  Back();
  EXPECT_EQ(got, "Languages");
  // Whatever became of the first page, this one now lies on top and is the one that the next back
  // key calls.
  StackManager::Instance->Push(withObject);
  Back();
  // The object handed over is the one named BTN_BACK, not one chosen by the page.
  EXPECT_EQ(got, "BTN_BACK");
}

TEST_F(NativeBridgeTest, WithNoPageTheExitDialogStopsTheGameAndNoResumesIt) {
  Back();
  ASSERT_TRUE(dialog()->shown());
  EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::EXITPAGE);
  EXPECT_EQ(dialog()->message->text, "Do you want to leave the game?");
  // The game stands still while the dialog is open, so every way of declining has to bring the
  // time scale back to 1.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Press("No");
  EXPECT_FALSE(dialog()->shown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(world().quitRequested());

  // The first press opens the dialog again and the second answers it; the result must match that
  // of pressing No.
  Back();
  Back();  // the back key on the dialog answers "no"
  EXPECT_FALSE(dialog()->shown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  Back();
  Press("Yes");
  EXPECT_TRUE(world().quitRequested());
}

// The reader is switched off while the rate dialog is up and comes back with the answer, whichever
// dialog it was opened by the facade for.
TEST_F(NativeBridgeTest, ADialogKeepsTheScreensTouchesFromTheGame) {
  engine::Object& reader = engine::Object::Create("ClickEvents");
  GUIClickEvent& click = reader.AddComponent<GUIClickEvent>();
  Frames(1);
  facade().ShowRatePopUp();
  Frames(1);
  EXPECT_FALSE(click.enabled());
  Press("No");
  EXPECT_TRUE(click.enabled());
}

// The answering release is the same touch the screen beneath would read as a tap of its own.
TEST_F(NativeBridgeTest, AClickOnTheExitDialogReachesNothingBeneathIt) {
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
  FakeController& screen = engine::Object::Create("MenuController").AddComponent<FakeController>();
  // A button under the whole dialog: wherever the answering tap lands, it lands on it too.
  MakeElement("QuitButtonBeneath", 640, 360, 1280, 720);
  engine::Object::Create("ClickEvents").AddComponent<GUIClickEvent>();
  Frames(1);
  Back();
  ASSERT_TRUE(dialog()->shown());
  Press("No");
  EXPECT_FALSE(dialog()->shown());
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(screen.clicks.empty()) << "the screen beneath got " << screen.clicks.front();
  EXPECT_FALSE(world().quitRequested());
  // A tap that does arrive proves that the button and the controller are connected, so the empty
  // list above means the tap was held back and not that nothing was listening.
  Tap({640, 360});
  EXPECT_EQ(screen.clicks, (std::vector<std::string>{"QuitButtonBeneath"})) << "the screen takes taps again";
}

// A finger still down on a button when a dialog or an advert opens is never released there.
TEST_F(NativeBridgeTest, APressCutShortByADialogLeavesNoHighlight) {
  engine::Object& highlight = MakeElement("SelectionEffect", 0, 0, 96, 96);
  // Starts switched off, so finding it on after the touch can only come from the press.
  highlight.GetComponent<engine::Image>()->setEnabled(false);
  MakeElement("Settings", 200, 200, 100, 100);
  engine::Object::Create("ClickEvents").AddComponent<GUIClickEvent>();
  Frames(1);
  input().TouchDown(0, {200, 200});
  Frames(1);
  ASSERT_TRUE(highlight.GetComponent<engine::Image>()->enabled()) << "pressed";
  facade().ShowRatePopUp();
  Frames(1);
  // The finger lifts while the dialog has the touch reader switched off, so the highlight cannot
  // depend on seeing this release to go out.
  input().TouchUp(0, {200, 200});
  Frames(1);
  Press("No");
  EXPECT_FALSE(highlight.GetComponent<engine::Image>()->enabled());
}

// With a network, type 1 opens the configured page in the web view, and types 2 and 3 bring up no
// dialog.
TEST_F(NativeBridgeTest, TheExitPageTypeDecidesWhatTheBackKeyDoes) {
  facade().isInternetAvailable = true;
  ServerDataHandler::Instance->CommonData.ExitPage.Landscape_Link = "https://quillon.example/exit.html";
  config().exitPageAdType = 1;
  Back();
  EXPECT_TRUE(bridge().isWebViewShown);
  EXPECT_EQ(engine::Browser::OpenedUrls(), std::vector<std::string>{"https://quillon.example/exit.html"});
  // The same key now closes the web view instead of opening the exit page a second time.
  Back();
  EXPECT_FALSE(bridge().isWebViewShown);

  for (int type : {2, 3}) {
    config().exitPageAdType = type;
    Back();
    EXPECT_FALSE(dialog()->shown()) << type;
  }
  // No exit dialog was opened so far, so the game must not have been left standing still.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The type is still 3 from the loop, which showed no dialog a moment ago; only the lost network
  // makes the difference.
  facade().isInternetAvailable = false;  // without a network only the dialog is left
  Back();
  EXPECT_TRUE(dialog()->shown());
}

TEST_F(NativeBridgeTest, UpdateDialogNoLoadsTheNextSceneOnceAndAResumeDoesNotAgain) {
  facade().NextScene = "UpdateTarget";
  int loads = 0;
  if (!engine::SceneManager::Exists("UpdateTarget"))
    engine::SceneManager::Register("UpdateTarget", [] { return true; });
  // The listener refers to the local counter, so it is removed at the end of the test, before the
  // counter goes out of scope.
  const auto id =
      engine::SceneManager::sceneLoaded().Add([&](const engine::SceneInfo& s) { loads += s.name == "UpdateTarget"; });
  bridge().ShowAlertDialog("Please Update The Game To Latest Version", "Update", "Cancel",
                           NativeDialogType::UPDATEPOPUP);
  Frames(1);
  // Declining the update still lets the player go on: the facade's NextScene is loaded.
  Press("No");
  EXPECT_EQ(bridge().nativeDialogType, NativeDialogType::NONE);
  // Leaving the app and coming back after the answer must not run the hand-over again; the count
  // stays at 1.
  world().SetApplicationPaused(true);
  world().SetApplicationPaused(false);
  Frames(2);
  EXPECT_EQ(loads, 1);
  engine::SceneManager::sceneLoaded().Remove(id);
}

TEST_F(NativeBridgeTest, RateDialogYesOpensTheStoreAndMarksTheRecordRated) {
  // The levels that ask are 3, 7 and 10, so the call with 6 stays silent and the one with 7 opens
  // the dialog.
  ServerDataHandler::Instance->BaseData.RatePopUp = {true, {3, 7, 10}, "", 0, false};
  GameDataHandler& data = *GameDataHandler::Instance;
  // Cleared first, because a record already marked as rated would keep the dialog away for level 7
  // too.
  data.GameData->isRated = false;
  facade().ShowRatePopUp(6);
  EXPECT_FALSE(dialog()->shown()) << "not a rate level";
  facade().ShowRatePopUp(7);
  ASSERT_TRUE(dialog()->shown());
  EXPECT_EQ(dialog()->message->text, "Enjoying the game? Please rate it");
  Press("Yes");
  EXPECT_TRUE(data.GameData->isRated);
  EXPECT_EQ(engine::Browser::OpenedUrls(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quillon.railrun"});
  // Level 7 asked a moment ago, so this time only the rated mark can be what keeps the dialog
  // shut.
  facade().ShowRatePopUp(7);
  EXPECT_FALSE(dialog()->shown()) << "rated: never asked again";
}

TEST_F(NativeBridgeTest, SharesOpenEachAppsWebPageWithItsTextAndInstagramHasNone) {
  // The texts hold characters with a meaning of their own in an address. They must arrive
  // percent-encoded: the & in the first becomes %26 and the ; in the last %3B, so neither can cut
  // the text short.
  config().Share = {"https://q.example/fb?a=1&b=2", "WhatsApp text", "Tweet me; \"now\""};
  facade().NativeShare(NativeShare::FACEBOOK);
  EXPECT_EQ(ToastText(), "No internet connection") << "no network, no share";
  EXPECT_TRUE(engine::Browser::OpenedUrls().empty());

  facade().isInternetAvailable = true;
  // The order matters, as the opened addresses are compared as one list. COMMON comes last and
  // opens the game's own store page.
  for (NativeShare target : {NativeShare::FACEBOOK, NativeShare::TWITTER, NativeShare::WHATSAPP, NativeShare::COMMON})
    facade().NativeShare(target);
  EXPECT_EQ(engine::Browser::OpenedUrls(),
            (std::vector<std::string>{
                "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fq.example%2Ffb%3Fa%3D1%26b%3D2",
                "https://twitter.com/intent/tweet?text=Tweet%20me%3B%20%22now%22",
                "https://wa.me/?text=WhatsApp%20text",
                "https://play.google.com/store/apps/details?id=com.quillon.railrun",
            }));
  facade().NativeShare(NativeShare::INSTAGRAM);
  Frames(2);
  EXPECT_EQ(ToastText(), "The Instagram app is not installed");
}

// The web view answers with a plain string: "close" ends the game, while the other text here is
// taken as a package name for a store address.
TEST_F(NativeBridgeTest, WebViewAnswers) {
  facade().isInternetAvailable = true;
  // The space and the semicolon are encoded as %20 and %3B, so the whole string stays inside the
  // id parameter.
  bridge().WebViewCallback("com.quillon.cargo train;x");
  EXPECT_EQ(engine::Browser::OpenedUrls(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quillon.cargo%20train%3Bx"});
  const std::string& file = GameConstants_Quillon::LocalGameDataPath();
  // Removed first, so that finding the file afterwards proves a fresh save and not one left from
  // earlier.
  std::filesystem::remove(file);
  bridge().WebViewCallback("close");
  EXPECT_TRUE(std::filesystem::exists(file)) << "the record is saved before quitting";
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(NativeBridgeTest, NotificationsComeWhenDueUnlessCancelled) {
  testing_support::LogCapture log;
  bridge().SetLocalNotification(1, 100, "Your train is waiting");
  bridge().SetLocalNotification(2, 100, "cancelled");
  // Cancels by the number given when it was set; the first notification keeps its own and still
  // comes.
  bridge().CancelNotification(2);
  Frames(3);
  EXPECT_FALSE(log.Contains("Your train is waiting"));
  // Six frames of 0.05 seconds add 0.3 seconds, which carries the first notification past its
  // delay. The three frames before were too short for it.
  Frames(6, 0.05f);
  EXPECT_TRUE(log.Contains("notification: Rail Run: Your train is waiting"));
  EXPECT_FALSE(log.Contains("cancelled"));
  EXPECT_FALSE(bridge().IsGameAlreadyInstalled("com.facebook.katana"));
  EXPECT_EQ(QuillonLibHandler_Quillon::GetArchitecture().size(), 3u);
}

}  // namespace

namespace {

TEST_F(NativeBridgeTest, TheOlderBridgeFindsItselfAndSaysEveryShareAppIsMissing) {
  engine::Object::Find("PluginManager")->AddComponent<QuillonLibHandler>();
  // Clears the remembered instance so that Get has to search the scene for the component added
  // above.
  QuillonLibHandler::Instance = nullptr;
  QuillonLibHandler* legacy = QuillonLibHandler::Get();
  ASSERT_NE(legacy, nullptr) << "found in the scene on first use";
  legacy->FBShare("hello");
  // The pointer is taken once and read again after the second share, so the new message must
  // replace the text in the same toast.
  const NativeToast* toast = native().toast();
  EXPECT_EQ(toast->text(), "Facebook not installed");
  legacy->TwitterShare("hello");
  EXPECT_EQ(toast->text(), "Twitter not installed");
  EXPECT_FALSE(legacy->IsGameInstalled("com.whatsapp"));
}

}  // namespace

namespace {

// The indicator blocks touches as a dialog does, but it has no answer to give: the game has to
// dismiss it.
TEST_F(NativeBridgeTest, TheLoadingIndicatorHoldsTheScreensUntilDismissed) {
  engine::Object& reader = engine::Object::Create("ClickEvents");
  GUIClickEvent& click = reader.AddComponent<GUIClickEvent>();
  Frames(1);
  facade().ShowLoading();
  const NativeLoading* loading = native().loading();
  ASSERT_TRUE(loading->shown());
  EXPECT_EQ(loading->title->text, "Loading");
  EXPECT_TRUE(loading->message->text.starts_with("Please wait"));
  EXPECT_FALSE(click.enabled());
  Back();
  EXPECT_TRUE(loading->shown()) << "the back key does not take it away";
  // With no page on the stack the back key would normally open the exit dialog; the indicator has
  // to swallow the key.
  EXPECT_FALSE(dialog()->shown());
  // The report that no advert was found is what takes the indicator down here.
  facade().OnNoAdsFound();
  EXPECT_FALSE(loading->shown());
  // The indicator is gone at once, but the touch reader is checked only after a further frame.
  Frames(1);
  EXPECT_TRUE(click.enabled());
}

}  // namespace

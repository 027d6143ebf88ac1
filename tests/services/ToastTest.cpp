/*
 * Asks for toasts through the facade and checks the words, the height and the lifetime of the
 * panel that shows them, with the native toast as the fallback when the facade has no panel. The
 * words can be read straight after ShowToast, but the height only after RunTo has played frames,
 * because the panel waits, rises, stays and sinks over time. The tests share the panel behind
 * ToastPopupScript::Instance and the facade's toastPopUp, and RunTo's clock runs on through a
 * test.
 */
#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <gtest/gtest.h>

#include "ServicesSceneFixture.h"
#include "core/GUIClickEvent.h"
#include "core/GlobalVariables.h"
#include "languages/LanguageHandler.h"
#include "services/ads/BridgeManager_Quillon.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/NativeToast.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/ToastPopupScript.h"
#include "services/dispatch/ExternalInterfaceHandler.h"
#include "support/WorldFixture.h"
#include "ui/FakeController.h"

namespace {

class ToastTest : public ServicesSceneTest {
 protected:
  float PanelY() { return ToastPopupScript::Instance->rectTransform->anchoredPosition().y; }
  // Runs frames of 1/60 s up to t seconds after the toast was asked for.
  void RunTo(float t) {
    // The 1e-4 slack absorbs rounding in the summed floats: 0.45 s is 27 frames, and a sum a hair
    // below 0.45 must not cause a 28th.
    while (elapsed_ + 1e-4f < t) {
      Frames(1);
      elapsed_ += 1.0f / 60.0f;
    }
  }
  // Counts only the frames run by RunTo and carries over between calls: RunTo(1.05f) after
  // RunTo(0.45f) plays 36 more frames, not 63.
  float elapsed_ = 0.0f;
};

TEST_F(ToastTest, ThePanelRisesAfterHalfASecondAndSinksFromTwo) {
  const float hidden = PanelY();
  EXPECT_EQ(hidden, ToastPopupScript::kHiddenY);
  facade().ShowToast("Please Wait Ad Loading");
  EXPECT_EQ(facade().toastPopUp->GetComponentInChildren<engine::Text>(true)->text, "Please wait, the ad is loading");
  RunTo(0.45f);
  // Compared exactly, since the panel must not have moved at all before the rise begins.
  EXPECT_EQ(PanelY(), hidden) << "still waiting";
  RunTo(1.05f);
  EXPECT_NEAR(PanelY(), ToastPopupScript::kShownY, 1.0f);
  RunTo(1.95f);
  EXPECT_NEAR(PanelY(), ToastPopupScript::kShownY, 1.0f) << "it stays about a second";
  RunTo(2.55f);
  EXPECT_NEAR(PanelY(), ToastPopupScript::kHiddenY, 1.0f);
}

// Toasts are asked for by language-table key (the services' own "Internet Not Available") or
// with words already in the player's language; either way the player reads their language.
TEST_F(ToastTest, AToastAskedForByItsKeyIsInThePlayersLanguage) {
  engine::Settings::SetInt("LanguageIndex", 1);
  // Held by reference across the loop, so each check reads the text as the latest ShowToast left
  // it, with no frame run in between.
  const engine::Text& shown = *facade().toastPopUp->GetComponentInChildren<engine::Text>(true);
  const struct {
    const char* asked;
    const char* shown;
  } cases[] = {{"Internet Not Available", "Pas de connexion Internet"},
               {"Network Not Available", "Réseau indisponible"},
               {"Pas assez de pièces", "Pas assez de pièces"}};
  for (const auto& c : cases) {
    facade().ShowToast(c.asked);
    EXPECT_EQ(shown.text, c.shown) << c.asked;
  }
  BridgeManager_Quillon::Instance->AddCoins(1500, true);
  // French groups thousands with a no-break space, so 1500 reads as 1, U+00A0, 500.
  EXPECT_EQ(shown.text, "1\u00A0500 pièces ajoutées");
}

TEST_F(ToastTest, WithoutThePanelTheNativeToastShows) {
  facade().toastPopUp = nullptr;
  facade().ShowToast("Network Not Available");
  const NativeToast* toast = QuillonLibHandler_Quillon::Instance->nativeFunctionalities()->toast();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->gameObject().activeInHierarchy());
  EXPECT_EQ(toast->text(), "Network not available");
  // The extra tenth of a second is a margin past the moment the toast hides.
  RunTo(NativeToast::kShownSeconds + 0.1f);
  EXPECT_FALSE(toast->gameObject().activeInHierarchy());
}

TEST_F(ToastTest, ASecondPanelRemovesItself) {
  // The canvas has a name of its own, so that Find can tell whether it went together with the
  // second panel.
  engine::Object& canvas = engine::Object::Create("AnotherToastCanvas");
  engine::Object& panel = engine::Object::Create("ToastPopUp", &canvas.transform());
  panel.AddComponent<engine::RectTransform>();
  panel.AddComponent<ToastPopupScript>();
  Frames(1);
  EXPECT_EQ(engine::Object::Find("AnotherToastCanvas"), nullptr);
  EXPECT_EQ(ToastPopupScript::Instance.get(), facade().toastPopUp->GetComponent<ToastPopupScript>());
}

TEST_F(ToastTest, AStoreThatCannotSaveSaysSoOnce) {
  testing_support::TempDir dir;
  // The folder does not exist, so the store opened here has nowhere to write.
  engine::Settings::Open(dir.file("no/such/folder/settings.db"));
  engine::Text* text = facade().toastPopUp->GetComponentInChildren<engine::Text>(true);
  // Emptied so that the next check can pass only on words set after this point.
  text->text = "";
  engine::Settings::SetInt("CoinsAvalaibleInGame", 10);
  Frames(1);
  EXPECT_EQ(text->text, LanguageHandler::GetCurrentLanguageText(PluginManager::kUnsavedToast));
  EXPECT_NE(text->text, PluginManager::kUnsavedToast) << "a text of the language table";
  text->text = "";
  engine::Settings::SetInt("CoinsAvalaibleInGame", 20);
  Frames(1);
  EXPECT_EQ(text->text, "") << "told once";
  // The store is shared by the whole process, so later tests must not meet the one that cannot
  // save.
  engine::Settings::UseInMemory();
}

// Offline, each of these taps asks the games service twice; the player is told once.
TEST_F(ToastTest, OneTapShowsOneToast) {
  for (const eBUTTON_CALL_STATE request : {eBUTTON_CALL_STATE::ShowLeaderboard, eBUTTON_CALL_STATE::ShowAchievement}) {
    // A new capture for each request, so that each count starts from nought.
    testing_support::LogCapture log;
    ExternalInterfaceHandler::Instance().OnExternalCallFromGame(request);
    Frames(2);
    EXPECT_EQ(log.Count("toast: No internet connection"), 1u) << static_cast<int>(request);
    // Lets the first toast leave the screen; the same words asked for while it still shows count
    // as a repeat, and the second request would then log nothing.
    RunTo(elapsed_ + ToastPopupScript::kOnScreenSeconds + 0.1f);
  }
  facade().ShowToast("Please Wait Ad Loading");
  facade().ShowToast("Network Not Available");
  EXPECT_EQ(facade().toastPopUp->GetComponentInChildren<engine::Text>(true)->text, "Network not available")
      << "other words are shown at once";
}

TEST_F(ToastTest, TheNativeToastShowsTheSameWordsOnce) {
  facade().toastPopUp = nullptr;
  testing_support::LogCapture log;
  facade().ShowToast("Network Not Available");
  facade().ShowToast("Network Not Available");
  EXPECT_EQ(log.Count("toast: Network not available"), 1u);
}

engine::Rect ShownRect() {
  const engine::Image* panel = ToastPopupScript::Instance->GetComponent<engine::Image>();
  return panel->ScreenRect();
}

// Edges that only touch do not overlap: for spans 0 to 10 and 10 to 20 the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A button where the toast would stop, under a full-screen backdrop that is not one.
TEST_F(ToastTest, TheToastStopsClearOfTheScreensButtons) {
  MakeElement("Backdrop", 640, 360, 1280, 720);
  engine::Object& play = MakeElement("PLAY", 640, ToastPopupScript::kShownY, 360, 100);
  // A closed page's button at the next height is not in the way.
  engine::Object& closedPage = engine::Object::Create("ClosedPage");
  closedPage.AddComponent<engine::Canvas>().setEnabled(false);
  MakeElement("Credits", 640, ToastPopupScript::kShownHeights[1], 360, 100, 0.0f, &closedPage.transform());
  facade().ShowToast("Internet Not Available");
  RunTo(1.05f);
  const engine::Rect toast = ShownRect();
  EXPECT_FALSE(Overlap(toast, play.GetComponent<engine::Image>()->ScreenRect()));
  // Landing on index 1 shows both that PLAY was avoided and that Credits, at that very height, was
  // ignored.
  EXPECT_NEAR(ToastPopupScript::Instance->rectTransform->anchoredPosition().y, ToastPopupScript::kShownHeights[1], 1.0f)
      << "the next height that is clear";
}

TEST_F(ToastTest, TheToastTakesNoTapFromTheButtonsBeneath) {
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
  FakeController& screen = engine::Object::Create("MenuController").AddComponent<FakeController>();
  facade().ShowToast("Internet Not Available");
  RunTo(1.05f);
  // Measured once the rise is over; the rows are made only afterwards, when the toast has already
  // chosen its height.
  const engine::Rect toast = ShownRect();
  // A button the toast lies over when every height is taken: it still gets its tap.
  for (const float y : ToastPopupScript::kShownHeights)
    MakeElement("Row" + std::to_string(static_cast<int>(y)), 640, y, 200, 60);
  engine::Object::Create("ClickEvents").AddComponent<GUIClickEvent>();
  Frames(1);
  Tap(toast.center());
  // The name holds the row's height cut to a whole number. The whole list is compared, so a second
  // click or one on another row fails too.
  EXPECT_EQ(screen.clicks, (std::vector<std::string>{"Row70"}));
}

}  // namespace

// The free-coins button on the test provider: a video watched to its end pays 500 coins once;
// one closed early, or none to show, pays nothing.
#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include "core/SavedProgress.h"
#include "frontend/BtnAct_AdsRelated.h"
#include "frontend/CoinsShow.h"
#include "services/ads/AdCounters.h"
#include "services/ServicesSceneFixture.h"
#include "services/desktop/TestAdvertView.h"

namespace {

class FreeCoinsTest : public ServicesSceneTest {
 protected:
  // The settings go to the base as a callback, since the base is fully built before this
  // constructor's body runs and a write there would come later.
  explicit FreeCoinsTest(int fillRate = 100)
      : ServicesSceneTest([fillRate] {
          engine::Settings::SetInt("AdFillRate", fillRate);
          engine::Settings::SetInt("AdLatencyMs", 500);
          engine::Settings::SetInt("AdSeconds", 2);
        }) {
    facade().isInternetAvailable = true;
    engine::Object& screen = engine::Object::Create("Screen");
    buttons = &screen.AddComponent<BtnAct_AdsRelated>();
    label = &engine::Object::Create("Coins", &screen.transform()).AddComponent<engine::Text>();
    CoinsShow& show = screen.AddComponent<CoinsShow>();
    show.tAvaliableCoinCount = label;
    facade().RequestRewardedVideoAd();
    // At 60 frames a second the 500 ms latency takes 30 frames, so 40 are enough for the requested
    // advert to arrive.
    Frames(40);
  }
  bool AdvertShown() {
    const engine::Object* overlay = engine::Object::Find("AdOverlay");
    const TestAdvertView* view = overlay ? overlay->GetComponentInChildren<TestAdvertView>(true) : nullptr;
    return view && view->shown();
  }
  // Taps the button's centre as a player would. A failed assertion leaves only this helper, not
  // the test calling it.
  void Close() {
    engine::Object* close = engine::Object::Find("CloseAd");
    ASSERT_NE(close, nullptr);
    const engine::Rect r = close->GetComponent<engine::Image>()->ScreenRect();
    Tap({r.x + r.width / 2, r.y + r.height / 2});
    Frames(2);
  }
  BtnAct_AdsRelated* buttons = nullptr;
  engine::Text* label = nullptr;
};

// TEST_F builds its fixture without arguments, so another fill rate needs a class of its own.
class FreeCoinsWithoutFillTest : public FreeCoinsTest {
 protected:
  FreeCoinsWithoutFillTest() : FreeCoinsTest(0) {}
};

TEST_F(FreeCoinsTest, AWatchedVideoPaysFiveHundredOnceAndTheReadOutFollows) {
  ASSERT_TRUE(buttons->CallMethod("Call_FreeCashVideo"));
  Frames(2);
  ASSERT_TRUE(AdvertShown());
  // With the two frames above that makes 132, past the 120 of a 2 s video. The coins are due now,
  // before the advert is closed.
  Frames(130);  // past its end
  EXPECT_EQ(SavedProgress::Coins(), 500);
  EXPECT_EQ(label->text, "500");
  Close();
  Frames(60);
  EXPECT_EQ(SavedProgress::Coins(), 500) << "paid once";
  EXPECT_EQ(AdCounters::rewardsPaid, 1);

  buttons->Call_FreeCashVideo();  // the next video, closed early
  // Half a second into the 2 s video, so closing it here must leave the balance at 500.
  Frames(30);
  ASSERT_TRUE(AdvertShown());
  Close();
  Frames(60);
  EXPECT_EQ(SavedProgress::Coins(), 500);
}

TEST_F(FreeCoinsWithoutFillTest, NoVideoNoCoins) {
  buttons->Call_FreeCashVideo();
  Frames(2);
  EXPECT_FALSE(AdvertShown());
  // Longer than latency and video together, 150 frames, so a late payment would show.
  Frames(200);
  EXPECT_EQ(SavedProgress::Coins(), 0);
  EXPECT_EQ(AdCounters::rewardsPaid, 0);
}

}  // namespace

// The level map's star-rating popup with the services as an offline start-up leaves them: the
// stars choose between the store page and a thank-you, "Later" only where the remote
// configuration allows it, and an answer keeps the popup from coming back.
#include <engine/Application.h>
#include <engine/ui/Canvas.h>
#include <engine/web/Browser.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontEndFixture.h"
#include "core/GlobalVariables.h"
#include "frontend/LevelSelectionHandler.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/config/GameDataHandler.h"
#include "services/PluginManager.h"
#include "services/promotion/RatePopUp_Quillon.h"
#include "services/config/ServerDataHandler.h"
#include "services/config/StartScene.h"

namespace frontend_testing {
namespace {

// The five stars hang under this path by index, "0" to "4", and the lit picture of each is its
// child "On".
constexpr const char* kStars = "Panel/Stars/";

// StartServices() has to run first, as it brings up the services and sets the configuration;
// ArriveAfterLevel() then loads the map, and the other helpers look at or tap the popup of that
// map.
class RatePopUpTest : public FrontEndTest {
 protected:
  // Offered after level 3 unless told otherwise.
  void StartServices(bool enabled = true, bool notNowButton = false, std::vector<int> levels = {3}) {
    StartScene::Register();
    Load(StartScene::kName);
    // Instance is tested before startupDone() because the manager may not exist in the first
    // frames. The limit of 600 frames turns a start-up that never ends into a failed assertion
    // instead of a hang.
    for (int frame = 0; frame < 600 && !(PluginManager::Instance && PluginManager::Instance->startupDone()); ++frame)
      Frames(1);
    ASSERT_TRUE(PluginManager::Instance && PluginManager::Instance->startupDone());
    // A reference into the live configuration, so the three assignments change what the map finds
    // when it is loaded afterwards.
    auto& rate = ServerDataHandler::Instance->BaseData.RatePopUp;
    rate.isEnabled = enabled;
    rate.isNotNowButton = notNowButton;
    rate.levelNumbers = std::move(levels);
    // Forgets pages opened up to now, so a test counts only those the popup opens.
    engine::Browser::ClearOpenedUrls();
  }
  // Back on the map from level 3, the newest level played.
  void ArriveAfterLevel(int level) {
    // Both values stand one past the level just played: arriving after level 3 stores 4 unlocked
    // levels and makes 4 the current one.
    engine::Settings::SetInt("UnloackedLevelsCount", level + 1);
    GlobalVariables::iCurrentLevel = level + 1;
    Load("LevelSelection");
    Seconds(1.0f);
  }
  // Asks the map's state, not the popup's objects; Shown("") checks the drawing side.
  static bool Offered() { return LevelSelectionHandler::Instance->mPopUpState == e_POPUP_STATE::ratepop; }
  // An object of the popup by its path under it ("" for the popup itself), active or not.
  static engine::Object* Part(std::string_view path) {
    engine::Object* popup = LevelSelectionHandler::Instance->_RatePopUp.get();
    if (!popup || path.empty()) return popup;
    engine::Transform* found = popup->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  // Visible takes both an active object and an enabled canvas on the popup's root, so a part that
  // stays active under a switched-off canvas counts as hidden.
  static bool Shown(std::string_view path) {
    const engine::Object* obj = Part(path);
    const engine::Canvas* canvas = Part("")->GetComponent<engine::Canvas>();
    return obj && obj->activeInHierarchy() && canvas && canvas->enabled();
  }
  // Taps the middle of the part's image on screen instead of calling the popup's handler, so the
  // part must carry an Image.
  void TapOn(std::string_view path) {
    engine::Object* obj = Part(path);
    ASSERT_NE(obj, nullptr) << path;
    TapAt(obj->GetComponent<engine::Image>()->ScreenRect().center());
  }
  // Counts the visible "On" pictures, from 0 to 5; it does not tell which of the stars are lit.
  static int Lit() {
    int lit = 0;
    for (int star = 0; star < 5; ++star) lit += Shown(std::string(kStars) + std::to_string(star) + "/On");
    return lit;
  }
  // The index starts at 0, so TapStar(4) gives five stars.
  void TapStar(int star) { TapOn(std::string(kStars) + std::to_string(star)); }
  static bool Rated() { return GameDataHandler::Instance->GameData->isRated; }
  static bool Reported(const std::string& page) {
    const auto events = AnalyticsCollector::Instance->Pending(1000);
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e["name"] == page; });
  }
  // Reads the label's text alone; whether the toast is still on screen is not part of the answer.
  static std::string Toast() {
    return PluginManager::Instance->toastPopUp->GetComponentInChildren<engine::Text>(true)->text;
  }
};

TEST_F(RatePopUpTest, StarsLightUpToTheOneTappedAndFourOrMoreOfferTheStore) {
  StartServices();
  ArriveAfterLevel(3);
  ASSERT_TRUE(Offered());
  EXPECT_EQ(Lit(), 0);
  // With no star chosen the store button is already up; a choice of three stars or fewer swaps it
  // for the thank-you.
  EXPECT_TRUE(Shown("Panel/RateIt"));
  EXPECT_FALSE(Shown("Later")) << "the configuration has no postpone button";
  struct Step {
    int star, lit;
    bool rate;
  };
  // Index 2 lights three stars and thanks, index 3 lights four and offers the store, which pins
  // the limit on both sides. Ending on index 0 after all five checks that stars go out again and
  // the buttons swap back.
  for (const Step step : {Step{2, 3, false}, Step{3, 4, true}, Step{4, 5, true}, Step{0, 1, false}}) {
    TapStar(step.star);
    EXPECT_EQ(RatePopUp_Quillon::Instance->selectedStars, step.lit);
    EXPECT_EQ(Lit(), step.lit) << "star " << step.star;
    EXPECT_EQ(Shown("Panel/RateIt"), step.rate) << "star " << step.star;
    EXPECT_EQ(Shown("Panel/ThankYou"), !step.rate) << "star " << step.star;
  }
}

TEST_F(RatePopUpTest, AHighRatingOpensTheStorePageOnceAndIsNeverAskedAgain) {
  StartServices();
  ArriveAfterLevel(3);
  TapStar(4);
  TapOn("Panel/RateIt");
  const auto& urls = engine::Browser::OpenedUrls();
  ASSERT_EQ(urls.size(), 1u);
  // Compares only the end of the address, where the game's own identifier stands.
  EXPECT_TRUE(urls[0].ends_with("details?id=" + engine::Application::identifier())) << urls[0];
  EXPECT_TRUE(Rated());
  EXPECT_EQ(Stored("DoneWithRating"), 1) << "kept across restarts";
  EXPECT_TRUE(Reported("New_RatePop_Rate_Button_Clicked"));
  EXPECT_FALSE(Shown(""));
  EXPECT_EQ(LevelSelectionHandler::Instance->mPopUpState, e_POPUP_STATE::Levels);

  // The same level offered the popup a moment ago, so the answer is what holds it back now.
  ArriveAfterLevel(3);
  EXPECT_FALSE(Offered());
}

TEST_F(RatePopUpTest, ALowRatingThanksThePlayerWithoutTheStoreAndIsNeverAskedAgain) {
  StartServices();
  ArriveAfterLevel(3);
  // Index 1 is a rating of two stars, below the four that lead to the store.
  TapStar(1);
  TapOn("Panel/ThankYou");
  EXPECT_TRUE(engine::Browser::OpenedUrls().empty());
  EXPECT_EQ(Toast(), "Thank you for your feedback!");
  EXPECT_TRUE(Rated());
  EXPECT_EQ(Stored("DoneWithRating"), 1);
  EXPECT_TRUE(Reported("New_RatePop_Thankyou_Button_Clicked"));
  EXPECT_FALSE(Shown(""));

  ArriveAfterLevel(3);
  EXPECT_FALSE(Offered());
}

TEST_F(RatePopUpTest, LaterIsOfferedOnlyWhereConfiguredAndAsksAgainWithNoStarsChosen) {
  // Two levels are configured so that one is left to ask again at after "Later" on level 3.
  StartServices(true, true, {3, 5});
  ArriveAfterLevel(3);
  ASSERT_TRUE(Shown("Later"));
  // A choice is made before postponing; without it the check for no stars at level 5 would prove
  // nothing.
  TapStar(2);
  TapOn("Later");
  EXPECT_FALSE(Shown(""));
  EXPECT_FALSE(Rated());
  // Postponing must leave no saved mark, or the popup could not return.
  EXPECT_EQ(Stored("DoneWithRating"), 0);
  EXPECT_EQ(Stored("CanclRatingForCurrentGame"), 0);
  EXPECT_TRUE(Reported("New_RatePop_later_Button_Clicked"));
  EXPECT_EQ(LevelSelectionHandler::Instance->mPopUpState, e_POPUP_STATE::Levels);

  ArriveAfterLevel(5);
  ASSERT_TRUE(Offered());
  EXPECT_EQ(Lit(), 0);
  EXPECT_EQ(RatePopUp_Quillon::Instance->selectedStars, 0);
}

struct Offer {
  bool enabled;
  int level;
  bool offered;
};

// Joins the fixture's helpers with a test parameter, so each Offer runs as a test of its own with
// fresh set-up.
class RateOfferTest : public RatePopUpTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(RateOfferTest, TheRemoteConfigurationSwitchesTheOffer) {
  StartServices(GetParam().enabled);
  ArriveAfterLevel(GetParam().level);
  EXPECT_EQ(Offered(), GetParam().offered);
  // The map's state and the drawn popup have to agree, in the refused cases too.
  EXPECT_EQ(Shown(""), GetParam().offered);
}

// The first case is offered; the other two each change one thing, the switch or the level. Level 2
// is refused because StartServices() configures only level 3 by default.
INSTANTIATE_TEST_SUITE_P(Offers, RateOfferTest,
                         ::testing::Values(Offer{true, 3, true}, Offer{false, 3, false}, Offer{true, 2, false}),
                         [](const auto& info) {
                           // Gives names such as OnAfterLevel3 and OffAfterLevel3; they must
                           // differ from one another and hold only letters, digits and
                           // underscores.
                           return std::string(info.param.enabled ? "On" : "Off") + "AfterLevel" +
                                  std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace frontend_testing

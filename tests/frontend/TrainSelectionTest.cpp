/*
 * Drives the showroom through button names handed to its handler and, where the place on screen
 * matters, through taps and touches. Results are read from the handler's labels and images, from
 * GlobalVariables and from the saved settings. Opened() and BrowseTo() both wait until the page
 * takes buttons again, so their steps can follow one another, while the tests of early or quick
 * taps use shorter waits of their own. Trains are indexed from 0 to 9 here, and the unlock string
 * holds one character for each.
 */
#include <engine/Application.h>
#include <engine/ui/Button.h>
#include <engine/ui/UISystem.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "FrontEndFixture.h"
#include "core/GlobalVariables.h"
#include "frontend/TrainSelectionHandler.h"
#include "languages/LanguageHandler.h"
#include "train/TrainDescription.h"

namespace frontend_testing {
namespace {

class TrainSelectionTest : public FrontEndTest {
 protected:
  // The wait of two seconds covers the page's settling. Saved values that the page should read on
  // opening must be set before this call.
  TrainSelectionHandler& Opened() {
    Load("TrainSelection");
    Seconds(2.0f);
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection);
    return *TrainSelectionHandler::Instance;
  }
  // Browses to the train with this index and waits until the screen takes buttons again.
  void BrowseTo(TrainSelectionHandler& screen, int index) {
    // Moves one train per round, so index 2 from a fresh start takes two clicks. The index must
    // lie between 0 and 9: Next on the last train changes nothing, and the loop would not end.
    while (GlobalVariables::i_CurrentTrainSelected != index) {
      screen.OnButtonClick(GlobalVariables::i_CurrentTrainSelected < index ? "Next" : "Prev");
      Seconds(2.4f);
    }
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection);
  }
  // For images the component is switched on and off, for the objects handled by Active() the whole
  // object; an unset reference counts as hidden in both.
  static bool Shown(const engine::Ref<engine::Image>& image) { return image && image->enabled(); }
  static bool Active(const engine::Ref<engine::Object>& obj) { return obj && obj->activeInHierarchy(); }
};

TEST_F(TrainSelectionTest, FreshGameShowsPlayForTrainOneShareForTrainTwoAndAPriceForTrainThree) {
  TrainSelectionHandler& screen = Opened();
  // Only the first character is 1: a fresh game owns the first train and no other.
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), "1000000000");
  EXPECT_EQ(engine::Settings::GetString("popupRaised"), "qwe");
  EXPECT_TRUE(Shown(screen._gPlayButton));
  EXPECT_FALSE(Shown(screen._gBuyButton));
  EXPECT_FALSE(Shown(screen._PrevButton)) << "nothing before the first train";
  EXPECT_EQ(screen.Train_name_txt->text, "Lanceman Scot");
  EXPECT_EQ(screen.Train_pOut_txt->text, "750 kW");

  BrowseTo(screen, 1);
  // Neither Play nor Buy may show here, as this train is not owned and has no price; the empty
  // cost label belongs to the same case.
  EXPECT_FALSE(Shown(screen._gPlayButton));
  EXPECT_FALSE(Shown(screen._gBuyButton));
  EXPECT_TRUE(Active(screen._fconnect_btn)) << "train 2 is unlocked by sharing";
  EXPECT_FALSE(Active(screen.freeCash_btn));
  EXPECT_EQ(screen._tTrainCost->text, "");

  BrowseTo(screen, 2);
  EXPECT_TRUE(Shown(screen._gBuyButton));
  EXPECT_TRUE(Shown(screen._gPriceTag));
  EXPECT_EQ(screen._tTrainCost->text, "10,000");
  EXPECT_FALSE(Active(screen._fconnect_btn));

  BrowseTo(screen, 9);
  EXPECT_EQ(screen._tTrainCost->text, "150,000");
  EXPECT_FALSE(Shown(screen._NextButton)) << "nothing after the last train";
  // Called on the handler directly, since the hidden arrow could not be tapped. The index has to
  // stay at 9 and the page must not be left waiting for a change that never comes.
  screen.OnButtonClick("Next");
  EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 9);
  EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection) << "no change to lock the screen for";
}

// What the player can read of a label or see of a button: only while it is drawn.
std::optional<std::string> Seen(const engine::Graphic* graphic) {
  // Hidden and fully transparent graphics give no value at all, which differs from a visible label
  // with empty text. An image has no text, so the fixed word stands for being visible.
  if (!graphic || !graphic->IsShown() || graphic->color.a <= 0.0f) return std::nullopt;
  const auto* label = dynamic_cast<const engine::Text*>(graphic);
  return label ? label->text : std::string("shown");
}

TEST_F(TrainSelectionTest, WhileBrowsingTheScreenNeverShowsTheOtherTrainsDetails) {
  TrainSelectionHandler& screen = Opened();
  const std::map<std::string, const engine::Graphic*> details = {
      {"name", screen.Train_name_txt.get()},   {"power", screen.Train_pType_txt.get()},
      {"gauge", screen.Train_Guage_txt.get()}, {"output", screen.Train_pOut_txt.get()},
      {"price", screen._tTrainCost.get()},     {"play", screen._gPlayButton.get()},
      {"buy", screen._gBuyButton.get()}};
  // Taken at rest before any browsing, to compare with once each change is over.
  const float infoAlpha = engine::Object::Find("Info")->GetComponent<engine::Image>()->color.a;
  struct Browse {
    const char* button;
    int to;
  };
  // Play to share-only, share-only to for sale, and back.
  for (const Browse browse : {Browse{"Next", 1}, Browse{"Next", 2}, Browse{"Prev", 1}}) {
    SCOPED_TRACE(std::string(browse.button) + " to train " + std::to_string(browse.to + 1));
    screen.OnButtonClick(browse.button);
    ASSERT_EQ(GlobalVariables::i_CurrentTrainSelected, browse.to);
    Seconds(0.25f);  // the old details fade out at once
    // Collects every distinct value each detail had over the 130 frames, with "not visible" as a
    // value too.
    std::map<std::string, std::set<std::optional<std::string>>> seen;
    for (int frame = 0; frame < 130; ++frame) {
      for (const auto& [what, graphic] : details) seen[what].insert(Seen(graphic));
      Frames(1);
    }
    // Makes sure the change is over, as the values read next serve as the final ones.
    ASSERT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection);
    for (const auto& [what, graphic] : details) {
      const std::optional<std::string> now = Seen(graphic);
      for (const auto& before : seen[what]) {
        // Being hidden midway is fine, but whatever was visible must match the end. On the way to
        // train 2, Play ends hidden, so a single frame with it showing fails.
        if (before) {
          EXPECT_EQ(before, now) << what << " showed another train's value mid-browse";
        }
      }
    }
    ASSERT_TRUE(Seen(details.at("name")));
    EXPECT_EQ(*Seen(details.at("name")), LanguageHandler::GetCurrentLanguageText(screen.Train_names[browse.to]));
    EXPECT_EQ(engine::Object::Find("Info")->GetComponent<engine::Image>()->color.a, infoAlpha)
        << "the page comes back as the scene made it";
  }
}

TEST_F(TrainSelectionTest, BuyingTakesThePriceWhenThereAreCoinsEnoughAndNothingOtherwise) {
  // One coin short of the price of 10,000.
  engine::Settings::SetInt("CoinsAvalaibleInGame", 9999);
  TrainSelectionHandler& screen = Opened();
  BrowseTo(screen, 2);
  screen.OnButtonClick("Buy");
  EXPECT_EQ(Stored("CoinsAvalaibleInGame"), 9999);
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), "1000000000");

  // Topped up while the page is open, so Buy has to look at the balance at the time of the click.
  engine::Settings::SetInt("CoinsAvalaibleInGame", 10000);
  screen.OnButtonClick("Buy");
  EXPECT_EQ(Stored("CoinsAvalaibleInGame"), 0);
  // The third character turns to 1 for the third train. The count below is 1 although two trains
  // are open, so it is not simply the number of ones in the string.
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), "1010000000");
  EXPECT_EQ(Stored("UnlockedTrainCount"), 1);
  EXPECT_TRUE(Shown(screen._gPlayButton));
  EXPECT_FALSE(Shown(screen._gBuyButton));
  EXPECT_EQ(screen._tAvaliableCoinCount->text, "0");
}

TEST_F(TrainSelectionTest, SharingUnlocksTrainTwoOnTheSpotAndAllTrainsEarnTheirAchievement) {
  TrainSelectionHandler& screen = Opened();
  BrowseTo(screen, 1);
  screen.OnButtonClick("fconnect");
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), "1100000000");
  EXPECT_TRUE(Shown(screen._gPlayButton)) << "train 2 can be played at once";
  EXPECT_FALSE(Active(screen._fconnect_btn));

  // A saved count of ten makes the page open all trains the next time it loads, whatever the
  // string says.
  engine::Settings::SetInt("UnlockedTrainCount", 10);
  // Set up before the load so that the achievement, sent while the page starts, is caught.
  testing_support::LogCapture log;
  Load("TrainSelection");
  Frames(1);
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), "1111111111");
  EXPECT_EQ(log.Count("tstate SubmitAchievement"), 1u);
}

TEST_F(TrainSelectionTest, PlayOnALockedTrainDoesNothingAndOnAnUnlockedOneGoesToTheMapDirectly) {
  TrainSelectionHandler& screen = Opened();
  BrowseTo(screen, 2);
  // The third train is for sale and not owned. A full second passes to show that no scene change
  // follows late.
  screen.OnButtonClick("Play");
  Seconds(1.0f);
  EXPECT_EQ(Scene(), "TrainSelection");
  EXPECT_EQ(screen.mState, e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled);
  BrowseTo(screen, 0);
  screen.OnButtonClick("Play");
  // The state changes within the click itself, which is what makes the Next right after it fall
  // through.
  EXPECT_EQ(screen.mState, e_TRAINSELECTIONPAGE_sSTATE::Animating);
  screen.OnButtonClick("Next");
  EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0) << "every button is dropped once Play is pressed";
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(TrainSelectionTest, ArrowTapsWhileTheLastStillTurnsAreNotDropped) {
  TrainSelectionHandler& screen = Opened();
  for (int tap = 0; tap < 3; ++tap) {
    screen.OnButtonClick("Next");
    // Far shorter than the 2.4 seconds BrowseTo() allows for a change, so the second and third
    // taps arrive during one.
    Seconds(0.4f);
  }
  EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 3) << "each of three quick taps moved on";
  // From index 3 back to 2. After the full wait the name and the Buy button must be those of the
  // third train, not of one passed on the way.
  screen.OnButtonClick("Prev");
  Seconds(2.4f);
  EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 2);
  EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection) << "the screen takes buttons again";
  EXPECT_EQ(screen.Train_name_txt->text, "Middington Rail") << "the details are the last train's";
  EXPECT_TRUE(Shown(screen._gBuyButton));
}

TEST_F(TrainSelectionTest, PlayIsAnsweredAsSoonAsThePageShowsIt) {
  Load("TrainSelection");
  Seconds(1.1f);
  // Guards the test itself: if the page had settled by now, the click would no longer be an early
  // one.
  ASSERT_NE(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection) << "the page is still settling";
  TrainSelectionHandler::Instance->OnButtonClick("Play");
  EXPECT_EQ(TrainSelectionHandler::Instance->mState, e_TRAINSELECTIONPAGE_sSTATE::Animating);
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LevelSelection");
}

// A player who taps Play the moment it is drawn: from the page's first frame it shows the owned
// train (not "Share to unlock" over Play, nor empty figures), and that first tap leaves for the map.
TEST_F(TrainSelectionTest, TheFirstTapOnPlayTheMomentItIsDrawnIsAnswered) {
  Load("TrainSelection");
  TrainSelectionHandler& screen = *TrainSelectionHandler::Instance;
  engine::Graphic* play = nullptr;
  // Steps a frame at a time to stop at the first one in which Play is drawn, and gives up after
  // 180.
  for (int frame = 0; frame < 180 && !play; ++frame) {
    Frames(1);
    play = engine::UISystem::FindShown("Play");
  }
  ASSERT_NE(play, nullptr) << "Play is never drawn";
  EXPECT_NE(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection) << "the page is still settling";
  // The topmost element at Play's centre must be Play itself, or the tap below would land on
  // something else.
  EXPECT_EQ(engine::UISystem::RaycastAt(play->ScreenRect().center()), play) << "nothing covers Play";
  EXPECT_EQ(screen.Train_name_txt->text, "Lanceman Scot");
  EXPECT_FALSE(screen.Train_pType_txt->text.empty()) << "the figures are the train's";
  EXPECT_FALSE(Active(screen._fconnect_btn)) << "an owned train offers no share";
  EXPECT_FALSE(Shown(screen._PrevButton)) << "nothing before the first train";
  TapAt(play->ScreenRect().center());
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LevelSelection");
}

TEST_F(TrainSelectionTest, BackGoesToTheMenuThroughTheLoadingScene) {
  TrainSelectionHandler& screen = Opened();
  screen.OnButtonClick("BackKeyButton");
  // Long enough to reach the loading scene and short enough to still find it there; the menu is
  // only noted as the next scene.
  Seconds(0.6f);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "MenuScene");
}

// What is saved before the showroom opens, and what must be saved after it has.
struct SavedUnlocks {
  std::string string;
  int count;
  std::string repairedString;
  int repairedCount;
};

class TrainUnlockRepairTest : public TrainSelectionTest, public ::testing::WithParamInterface<SavedUnlocks> {};

TEST_P(TrainUnlockRepairTest, ShowroomRepairsItsSavedUnlocksWithoutLockingATrain) {
  // Both values are written before Opened(), because the repair happens as the page comes up.
  engine::Settings::SetString("UnlockedTrainString", GetParam().string);
  engine::Settings::SetInt("UnlockedTrainCount", GetParam().count);
  testing_support::LogCapture log;
  Opened();
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), GetParam().repairedString);
  EXPECT_EQ(Stored("UnlockedTrainCount"), GetParam().repairedCount);
}

// A full string or a count of ten wins over the other value. Otherwise the string is brought to
// ten characters: "10100" gains five zeros, and "1x1?0000011111" is cut to "1x1?000001", where x
// and ? become 0. The count of 1 is left alone in both cases, even with three trains open.
INSTANTIATE_TEST_SUITE_P(
    Saved, TrainUnlockRepairTest,
    ::testing::Values(SavedUnlocks{"1000000001", 10, "1111111111", 10},      // a count of ten opens them all
                      SavedUnlocks{"1111111111", 3, "1111111111", 10},       // and all of them counts ten
                      SavedUnlocks{"10100", 1, "1010000000", 1},             // too short: kept as far as it goes
                      SavedUnlocks{"1x1?0000011111", 1, "1010000001", 1}));  // too long, and not only 0 and 1

TEST_F(TrainSelectionTest, SelectedTrainOutOfRangeShowsTheFirstAndSaysSo) {
  // Set before the load, since the index is checked as the page opens; 14 is beyond the last
  // index, 9.
  GlobalVariables::i_CurrentTrainSelected = 14;
  testing_support::LogCapture log;
  TrainSelectionHandler& screen = Opened();
  EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0);
  EXPECT_TRUE(log.Contains("Selected train index 14 is out of range"));
  EXPECT_EQ(screen.Train_name_txt->text, "Lanceman Scot");
}

TEST_F(TrainSelectionTest, ANegativeSavedBalanceShowsAsNoCoinsAndBuysNothing) {
  engine::Settings::SetInt("CoinsAvalaibleInGame", -50000);
  TrainSelectionHandler& screen = Opened();
  EXPECT_EQ(screen._tAvaliableCoinCount->text, "0");
  BrowseTo(screen, 2);
  // The balance of -50,000 must count as too little for the price of 10,000.
  screen.OnButtonClick("Buy");
  EXPECT_EQ(engine::Settings::GetString("UnlockedTrainString"), "1000000000");
  EXPECT_TRUE(Shown(screen._gBuyButton)) << "the screen stays usable";
}

TEST_F(TrainSelectionTest, FreeCoinsPopupLeavesOnlyItsLastButtonPressableWhenClosed) {
  TrainSelectionHandler& screen = Opened();
  // The last entry is read at the end of the test, which needs a list that is not empty.
  ASSERT_FALSE(screen.btnsShare.empty());
  screen.OnButtonClick("freeCash");
  EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Sharepop);
  EXPECT_TRUE(CanvasOn("FreeCoins"));
  // While the popup is up the arrows behind it do nothing, so the index stays at 0.
  screen.OnButtonClick("Next");
  EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 0) << "only the popup's close is served";
  screen.OnButtonClick("closeShare");
  EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection);
  EXPECT_FALSE(screen._sharepop->gameObject().activeInHierarchy());
  EXPECT_TRUE(screen.btnsShare.back()->interactable);
}

TEST_F(TrainSelectionTest, DragMovesTheViewpointOnlyFromInsideTheScreensMiddleAndWithinItsLimits) {
  TrainSelectionHandler& screen = Opened();
  // Dragging is enabled later than the buttons, so the two seconds in Opened() are followed by one
  // more.
  Seconds(1.0f);
  ASSERT_TRUE(screen.mb_IsCameraRotationEnable);
  engine::Transform& view = *screen._cameraScr->_Target;
  // Kept as a copy, so it still holds the starting position after the viewpoint has moved.
  const engine::Vector3 rest = view.localPosition();
  engine::InputSystem& input = *engine::InputSystem::Current();
  // Press, move and release each get a frame of their own, so the page sees a drag and not just
  // its end.
  const auto drag = [&](engine::Vector2 from, engine::Vector2 to) {
    input.TouchDown(0, from);
    Frames(1);
    input.TouchMove(0, to);
    Frames(1);
    input.TouchUp(0, to);
    Frames(1);
  };
  drag({40, 360}, {400, 100});  // starts in the outer eighth of the width
  EXPECT_EQ(view.localPosition(), rest);
  drag({640, 100}, {640, 600});  // upward by 500 pixels: the viewpoint goes down by 10, held at 0
  EXPECT_FLOAT_EQ(view.localPosition().y, 0.0f);
  // At 10 units for 500 pixels, 200 pixels make 4. The drag before this one was purely vertical,
  // so x still starts from its resting value and the limit shows as exactly 2 more.
  drag({640, 360}, {840, 360});  // right by 200: 4 units, held at 2
  EXPECT_FLOAT_EQ(view.localPosition().x, rest.x + 2.0f);
  EXPECT_FLOAT_EQ(view.localPosition().z, rest.z);
}

TEST_F(TrainSelectionTest, ShowroomTablesAgreeWithTheTrainFiles) {
  // Built directly without loading the scene, so its tables are those the class itself starts
  // with.
  TrainSelectionHandler screen;
  const auto trains = TrainDescription::LoadAll(std::string(RAILRUN_CONTENT_DIR) + "/trains");
  ASSERT_EQ(trains.size(), 10u);
  for (const TrainDescription& d : trains) {
    // Train numbers start at 1 and table entries at 0. Going by the number makes the order in
    // which the files are loaded irrelevant.
    const auto i = static_cast<size_t>(d.number - 1);
    EXPECT_EQ(screen.Train_names[i], d.nameKey) << d.number;
    EXPECT_EQ(screen.Train_ptype[i], d.powerType) << d.number;
    EXPECT_EQ(screen.Train_Guage[i], d.gauge) << d.number;
    EXPECT_EQ(screen.Train_pOut[i], d.output) << d.number;
  }
}

}  // namespace
}  // namespace frontend_testing

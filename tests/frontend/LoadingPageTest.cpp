/*
 * Runs the loading screen between two scenes and checks its facts, its passing train pictures and
 * its progress bar. Visit stores the destination and loads the scene; the page then waits, starts
 * the load and hands over to the destination. An empty destination keeps the screen up, which
 * gives tests time to watch it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontEndFixture.h"
#include "core/GlobalVariables.h"
#include "frontend/LoadingPage.h"
#include "languages/TextReader.h"

namespace frontend_testing {
namespace {

class LoadingPageTest : public FrontEndTest {
 protected:
  // Opens the loading scene for a destination and runs its first frame.
  LoadingPage& Visit(const std::string& destination) {
    // The destination must be in place before the scene loads, because the page takes it from this
    // global.
    GlobalVariables::sSceneToBeLoaded = destination;
    Load("LoadingScene");
    Frames(1);
    return On<LoadingPage>("LoadingPage");
  }
  // The text's parent is what gets switched on and off; the text is filled even on visits that do
  // not show it.
  static bool FactShown(LoadingPage& page) { return page.Fact_text->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(LoadingPageTest, EverySecondVisitShowsATrainFact) {
  // The alternation rests on a static visit count that outlives each page, so the visits have to
  // run in this order.
  const bool shown[] = {false, true, false, true};
  for (bool expected : shown) {
    LoadingPage& page = Visit("LoadingScene");
    EXPECT_EQ(FactShown(page), expected) << "visit " << LoadingPage::factShowingtime;
    const auto& facts = page.Facts;
    EXPECT_NE(std::find(facts.begin(), facts.end(), page.Fact_text->text), facts.end()) << page.Fact_text->text;
  }
}

TEST_F(LoadingPageTest, TheTrainsOfTheShowroomPassOneAfterAnother) {
  Visit("");  // the screen stays
  const auto& picture = On<engine::Image>("Train");
  ASSERT_TRUE(picture.material);
  EXPECT_EQ(picture.sprite, nullptr) << "the flip-book shows through the material";
  // The material holds a whole sheet: the scale cuts out one picture and the offset chooses which.
  const engine::Vector2 first = picture.material->mainTextureOffset;
  const engine::Vector2 size = picture.material->mainTextureScale;
  EXPECT_GT(size.x, 0.0f);
  EXPECT_LT(size.x, 1.0f) << "one picture of the sheet, not all of it";
  Seconds(0.6f);
  EXPECT_NE(picture.material->mainTextureOffset, first) << "the next train";
  // About 5.1 seconds in all, so ten pictures at roughly half a second each have passed and the
  // first is back.
  Seconds(4.5f);
  EXPECT_EQ(picture.material->mainTextureOffset, first) << "round again after the tenth";
}

TEST_F(LoadingPageTest, FactsAreInTheChosenLanguage) {
  engine::Settings::SetInt("LanguageIndex", 2);
  LoadingPage& page = Visit("LoadingScene");
  ASSERT_EQ(page.Facts.size(), 13u);
  const Localization::TextReader* table = Localization::TextReader::Instance.get();
  ASSERT_NE(table, nullptr);
  const auto& german = table->allLanguages.at(2).keyValuePair;
  // Which fact is drawn is left open, so the shown text is looked for among all the German facts.
  bool found = false;
  for (size_t i = 0; i < page.Facts.size(); ++i)
    found = found || german.at("fact" + std::to_string(i)) == page.Fact_text->text;
  EXPECT_TRUE(found) << page.Fact_text->text;
  const auto& english = table->allLanguages.at(0).keyValuePair;
  for (size_t i = 0; i < page.Facts.size(); ++i)
    EXPECT_EQ(english.at("fact" + std::to_string(i)), page.Facts[i]) << "the table's English is the fact as written";
}

TEST_F(LoadingPageTest, DestinationLoadsAfterTwoSecondsWithTheBarAndPercentFollowingTheLoad) {
  LoadingPage& page = Visit("MenuScene");
  EXPECT_EQ(page._ProgressBarSlider->fillAmount, 0.0f);
  Seconds(1.0f);
  // One of the two seconds fills a quarter, so the wait covers the bar's first half and the load
  // continues from 50 %.
  EXPECT_NEAR(page._ProgressBarSlider->fillAmount, 0.25f, 0.02f) << "the wait moves the bar too";
  Seconds(0.9f);
  EXPECT_EQ(Scene(), "LoadingScene");
  std::vector<std::string> shown;
  // The scene is checked before page is read again, since the page goes with the loading scene.
  // The limit of 30 frames ends the loop if the load never finishes.
  for (int frame = 0; frame < 30 && Scene() == "LoadingScene"; ++frame) {
    const std::string text = page.val->text;
    // Texts count from the moment the load has begun, and a text that stays for several frames is
    // kept once.
    if (page._async && (shown.empty() || shown.back() != text)) shown.push_back(text);
    Frames(1);
  }
  EXPECT_EQ(Scene(), "MenuScene");
  // The frame that shows 90 % is the one at whose end the menu replaces the loading scene.
  EXPECT_EQ(shown, (std::vector<std::string>{"50 %", "65 %", "80 %"}));
}

TEST_F(LoadingPageTest, WithNowhereToGoTheLoadingScreenStays) {
  Visit("");
  // Twice the usual wait, so a load that was going to start would have done so.
  Seconds(4.0f);
  EXPECT_EQ(Scene(), "LoadingScene");
}

}  // namespace
}  // namespace frontend_testing

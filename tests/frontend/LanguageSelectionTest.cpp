/*
 * Opens, uses and closes the language panel and the language drop-down on small hand-built object
 * trees. A choice travels from a button name or caption to the stored "LanguageIndex", and the
 * panel shows it by swapping button sprites. While open, the panel also keeps an entry on the
 * StackManager, which the back key runs. The objects are wired while inactive, so activating them
 * is the opening under test.
 */
#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/ui/Dropdown.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/LanguageSelection.h"
#include "languages/LocalizationFixture.h"
#include "languages/SelectLanguageHandler.h"
#include "services/bridge/StackManager.h"

namespace {

class LanguagePanelTest : public LocalizationTest {
 protected:
  LanguagePanelTest() {
    // The columns after Key give the languages their indexes: English 0, French 1, German 2. The
    // tests use these numbers for "LanguageIndex" and for the children of Board.
    LoadTable("Key\tEnglish\tFrench\tGerman\nhello\tHello\tBonjour\tHallo\n");
    handler = &StartedHandler();
  }

  // A stack on the services object and a closed panel with one button per language.
  LanguageSelection& Panel() {
    stack = &engine::Object::Create("PluginManager").AddComponent<StackManager>();
    auto& panel = engine::Object::Create("LanguagePanel");
    // Kept inactive until Board and both sprites are assigned; otherwise the panel could open
    // before it has buttons to highlight.
    panel.SetActive(false);
    auto& board = engine::Object::Create("Board", &panel.transform());
    for (const char* name : {"English", "French", "German"})
      engine::Object::Create(name, &board.transform()).AddComponent<engine::Image>();
    auto& selection = panel.AddComponent<LanguageSelection>();
    selection.Board = &board.transform();
    selection.normaltx = normal;
    selection.hilighttx = highlight;
    return selection;
  }
  std::shared_ptr<engine::Sprite> ButtonSprite(const LanguageSelection& panel, int i) const {
    return panel.Board->GetChild(i)->gameObject().GetComponent<engine::Image>()->sprite;
  }

  LanguageHandler* handler = nullptr;
  StackManager* stack = nullptr;
  std::shared_ptr<engine::Sprite> normal = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> highlight = std::make_shared<engine::Sprite>();
};

TEST_F(LanguagePanelTest, OpeningHighlightsTheCurrentLanguageAndPushesOneCloseEntry) {
  engine::Settings::SetInt("LanguageIndex", 2);
  LanguageSelection& panel = Panel();
  panel.gameObject().SetActive(true);
  EXPECT_EQ(ButtonSprite(panel, 0), normal);
  EXPECT_EQ(ButtonSprite(panel, 1), normal);
  EXPECT_EQ(ButtonSprite(panel, 2), highlight);
  ASSERT_EQ(stack->pages.size(), 1u);
  // The entry is compared by identity with the panel's own callMethod, which is how a reopened
  // panel can be told from a second one.
  EXPECT_EQ(stack->pages.back(), panel.callMethod);

  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  EXPECT_EQ(stack->pages.size(), 1u) << "already on top";
}

TEST_F(LanguagePanelTest, SelectingALanguageStoresItAndMovesTheHighlight) {
  LanguageSelection& panel = Panel();
  panel.gameObject().SetActive(true);
  // The language index is the tail of the method name: "OnLanguageSelect1" picks 1. A name with no
  // index, or with a letter in its place, is refused with false.
  EXPECT_TRUE(panel.CallMethod("OnLanguageSelect1"));
  EXPECT_EQ(engine::Settings::GetInt("LanguageIndex"), 1);
  EXPECT_EQ(ButtonSprite(panel, 0), normal);
  EXPECT_EQ(ButtonSprite(panel, 1), highlight);
  EXPECT_FALSE(panel.CallMethod("OnLanguageSelect"));
  EXPECT_FALSE(panel.CallMethod("OnLanguageSelectX"));
}

TEST_F(LanguagePanelTest, BackKeyEntryClosesThePanelAndPopsItself) {
  LanguageSelection& panel = Panel();
  panel.gameObject().SetActive(true);
  ASSERT_EQ(stack->pages.size(), 1u);
  stack->pages.back()->fun();  // what the back key does with the top entry
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_TRUE(stack->pages.empty());
}

TEST_F(LanguagePanelTest, PanelThatGoesWhileOpenLeavesNoEntry) {
  LanguageSelection& panel = Panel();
  panel.gameObject().SetActive(true);
  engine::Object::Destroy(panel.gameObject());
  // One frame lets the destruction run, and with it the panel's removal of its entry.
  Frames(1);
  EXPECT_TRUE(stack->pages.empty());
}

TEST_F(LanguagePanelTest, WorksWithoutAPageStack) {
  // This panel is given no Board, no sprites and no StackManager, so choosing and closing must
  // each do their work without them.
  auto& panel = engine::Object::Create("LanguagePanel").AddComponent<LanguageSelection>();
  panel.OnLanguageSelect(2);
  EXPECT_EQ(engine::Settings::GetInt("LanguageIndex"), 2);
  panel.OnCloseClick();
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(LanguagePanelTest, DropDownStartsAtTheCurrentLanguageAndSelectsByCaption) {
  engine::Settings::SetInt("LanguageIndex", 1);
  auto& obj = engine::Object::Create("LanguageDropDown");
  obj.SetActive(false);
  auto& caption = engine::Object::Create("Label", &obj.transform()).AddComponent<engine::Text>();
  auto& dropDown = obj.AddComponent<engine::Dropdown>();
  dropDown.options = {"English", "French", "German"};
  dropDown.captionText = &caption;
  auto& chooser = obj.AddComponent<SelectLanguageHandler>();
  chooser.dropDownListMultiLanguage = &dropDown;
  obj.SetActive(true);
  EXPECT_EQ(dropDown.value(), 1);

  // Moving the list to 2 is not yet a choice; the index is stored when SelectLanguage runs.
  dropDown.setValue(2);
  EXPECT_TRUE(chooser.CallMethod("SelectLanguage"));
  EXPECT_EQ(engine::Settings::GetInt("LanguageIndex"), 2);

  // The caption decides, not the list's value. "Esperanto" names none of the options, so the
  // stored index stays at 2.
  caption.text = "Esperanto";
  chooser.SelectLanguage();
  EXPECT_EQ(engine::Settings::GetInt("LanguageIndex"), 2);
}

}  // namespace

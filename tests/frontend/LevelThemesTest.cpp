/*
 * Compares the level-to-theme table behind the map with the level files on disk and with the
 * scenes that count as themes. ThemeOfLevel is the plain lookup and answers outside levels 1 to 50
 * with an empty name; SceneToLoad builds on it and falls back to a scene that can be loaded.
 */
#include <engine/Application.h>
#include <engine/platform/ApplicationSetup.h>
#include <gtest/gtest.h>

#include "frontend/LevelSelectionHandler.h"
#include "level/world/LevelDescription.h"
#include "level/world/ThemeScene.h"
#include "support/WorldFixture.h"

namespace {

class LevelThemesTest : public testing_support::WorldTest {
 protected:
  // Set before any test body runs, because the level folder is looked up in the content directory.
  LevelThemesTest() { engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR); }
};

TEST_F(LevelThemesTest, EveryLevelFileIsInTheThemeSceneTheMapSendsItTo) {
  int files = 0;
  for (const LevelDescription& level : LevelDescription::LoadAll(LevelDescription::Folder())) {
    ++files;
    EXPECT_EQ(level.scene, LevelSelectionHandler::ThemeOfLevel(level.number)) << level.source;
  }
  // Without this an empty folder would pass, as the loop would compare nothing.
  EXPECT_GT(files, 0);
}

TEST_F(LevelThemesTest, TheTableGivesEachLevelOneOfTheFiveThemes) {
  struct Case {
    int level;
    std::string_view theme;
  };
  // The map's first twenty as they always were, then the city and the night early and the
  // five themes in turn.
  const Case cases[] = {
      {1, "DesertTheme_Oil"},   {2, "SnowTheme_Oil"},   {13, "DesertTheme_Oil"},  {14, "SnowTheme_Oil"},
      {20, "DesertTheme_Oil"},  {21, "City theme"},     {22, "GreenIland_theme"}, {23, "Daytheme"},
      {26, "SnowTheme_Oil"},    {27, "DesertTheme_Oil"}, {41, "Daytheme"},        {46, "Daytheme"},
      {47, "GreenIland_theme"}, {48, "City theme"},     {49, "SnowTheme_Oil"},    {50, "DesertTheme_Oil"}};
  for (const Case& c : cases) EXPECT_EQ(LevelSelectionHandler::ThemeOfLevel(c.level), c.theme) << c.level;
  for (int level = 1; level <= 50; ++level) {
    const std::string_view theme = LevelSelectionHandler::ThemeOfLevel(level);
    EXPECT_TRUE(ThemeScene::IsTheme(theme)) << level << ": " << theme;
  }
  // 0 and 51 are the nearest numbers on either side of the range.
  EXPECT_EQ(LevelSelectionHandler::ThemeOfLevel(0), "");
  EXPECT_EQ(LevelSelectionHandler::ThemeOfLevel(51), "");
}

TEST_F(LevelThemesTest, PlayOnALevelOutsideTheMapGoesToTheDesertAndSaysSo) {
  testing_support::LogCapture log;
  EXPECT_EQ(LevelSelectionHandler::SceneToLoad(14), "SnowTheme_Oil");
  // Level 0 has no theme, so the desert scene stands in and the log names the level.
  EXPECT_EQ(LevelSelectionHandler::SceneToLoad(0), "DesertTheme_Oil");
  EXPECT_TRUE(log.Contains("Level 0 has no theme scene")) << "logged";
}

}  // namespace

/*
 * Loads each theme scene in a headless game and checks that the scene's sound controller holds its
 * run clips, and that the horn, brake and background sources each have a clip of their own.
 */
#include <gtest/gtest.h>

#include <engine/SceneManager.h>
#include <engine/audio/AudioSource.h>
#include <engine/platform/Runner.h>
#include <engine/platform/WorldSetup.h>

#include "core/GlobalVariables.h"
#include "sound/SoundController.h"
#include "level/world/ThemeScene.h"
#include "support/HeadlessGame.h"
#include "support/WorldFixture.h"

namespace levels_testing {
namespace {

class ThemeSounds : public testing_support::WorldTest, public ::testing::WithParamInterface<std::string_view> {};

// Every clip of the level run is there to play, and the sources that play their own clip have it.
TEST_P(ThemeSounds, EveryClipIsWired) {
  // Held in a local so that the game keeps running until the checks are done.
  const auto runner = testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR);
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(GetParam()));
  const SoundController* sound = SoundController::Instance.get();
  ASSERT_NE(sound, nullptr);
  for (const auto* clip : {&sound->_ButtonClick, &sound->_ButtonClick2, &sound->_HornClip, &sound->_LFClip,
                           &sound->_LCClip, &sound->TrainCrowd, &sound->TrainSlow, &sound->TrainSpeed,
                           &sound->Trainidle})
    EXPECT_TRUE(*clip) << "a clip of the sound controller is missing";
  // The pointer is asserted before the clip is read, since a missing source could not be asked for
  // one.
  for (const auto* source : {&sound->_HornSource, &sound->_BreakSource, &sound->_BGSource}) {
    ASSERT_TRUE(*source);
    EXPECT_TRUE((*source)->clip) << (*source)->gameObject().name();
  }
  // One clip wired into both speeds would pass the presence checks above.
  EXPECT_NE(sound->TrainSlow, sound->TrainSpeed);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeSounds, ::testing::ValuesIn(ThemeScene::kThemes));

}  // namespace
}  // namespace levels_testing

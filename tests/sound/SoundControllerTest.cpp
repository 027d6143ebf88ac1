/*
 * Builds a SoundController in a test world, calls its methods as the game would and reads the
 * outcome from the audio sources, the stored setting and the listener volume. Controller() wires
 * up clips and sources before the object wakes, because waking already applies the setting and
 * starts the music. The setting "CheckForSounds" and the listener volume are shared state outside
 * the controller, so tests set or clear them before relying on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/Resource.h>
#include <engine/SettingsStore.h>
#include <engine/audio/AudioListener.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/AudioTesting.h>

#include "sound/SoundController.h"
#include "support/WorldFixture.h"

namespace {

// The samples are all zero, so the clip is silent but has a real length: 30 seconds gives thirty
// times sampleRate samples.
std::shared_ptr<engine::AudioClip> Clip(float seconds = 1.0f) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.resize(static_cast<size_t>(seconds * static_cast<float>(clip->sampleRate)));
  return clip;
}

class SoundControllerTest : public testing_support::WorldTest {
 protected:
  // The listener volume is global, and a test that ends muted would leave it at 0 for the next
  // one.
  SoundControllerTest() { engine::AudioListener::setVolume(1.0f); }

  engine::AudioSource& Source(const char* name, std::shared_ptr<engine::AudioClip> clip = nullptr) {
    auto& source = engine::Object::Create(name).AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    return source;
  }
  // A controller with every clip and source set, as a scene gives it.
  SoundController& Controller(std::optional<int> storedSetting = std::nullopt) {
    // Written before the controller wakes, since it reads the setting then. With no value given
    // the key is left as it is, which lets a test cover a missing setting.
    if (storedSetting) engine::Settings::SetInt("CheckForSounds", *storedSetting);
    auto& obj = engine::Object::Create("SoundController");
    // Kept inactive while the fields are filled; on an active object the controller would wake
    // with null sources and could not start the music.
    obj.SetActive(false);
    auto& c = obj.AddComponent<SoundController>();
    c._ButtonClick = Clip();
    c._ButtonClick2 = Clip();
    c._LFClip = Clip();
    c._LCClip = Clip();
    c.TrainCrowd = Clip();
    c.TrainSlow = Clip();
    c.TrainSpeed = Clip();
    c.Trainidle = Clip();
    // The sources made without a clip get theirs from the controller when it plays; the horn, the
    // brake and the music bring their own.
    c._ButtonSource = &Source("Click");
    c._ButtonSource2 = &Source("Click2");
    c._HornSource = &Source("Horn", Clip());
    c._BreakSource = &Source("Brake", Clip());
    c._BGSource = &Source("Music", Clip(30.0f));
    c._TrainSource = &Source("Train");
    c._LevelFailed = &Source("Failed");
    c._LevelCompleted = &Source("Completed");
    // The controller wakes here, with everything in place.
    obj.SetActive(true);
    return c;
  }
};

TEST_F(SoundControllerTest, WakingRegistersAppliesTheSettingAndStartsTheMusic) {
  SoundController& sound = Controller(1);
  EXPECT_EQ(SoundController::Instance.get(), &sound);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  // Muting works through the listener volume alone, so the music source runs even when the stored
  // setting is 1.
  EXPECT_TRUE(sound._BGSource->isPlaying());
}

TEST_F(SoundControllerTest, ToggleFlipsTheStoredSettingAndTheListenerVolume) {
  struct Case {
    std::optional<int> stored;
    float volumeAtWake;
    int afterFirstToggle;
    float volumeAfterFirst;
    int afterSecondToggle;
    float volumeAfterSecond;
  };
  // Only a stored 1 mutes. A 7 wakes at full volume like 0 or a missing key, the first toggle
  // stores 1 and mutes, and the second stores 0 and restores the volume.
  const Case cases[] = {
      {std::nullopt, 1.0f, 1, 0.0f, 0, 1.0f},
      {0, 1.0f, 1, 0.0f, 0, 1.0f},
      {7, 1.0f, 1, 0.0f, 0, 1.0f},
      {1, 0.0f, 0, 1.0f, 1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1));
    // Each round stores a value, which would otherwise stand in for the missing setting of another
    // case.
    engine::Settings::DeleteAll();
    SoundController& sound = Controller(c.stored);
    EXPECT_EQ(engine::AudioListener::volume(), c.volumeAtWake);
    sound.ChangeSoundState();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::Settings::GetInt("CheckForSounds", -1), c.afterFirstToggle);
    EXPECT_EQ(engine::AudioListener::volume(), c.volumeAfterFirst);
    sound.ChangeSoundState();
    EXPECT_EQ(engine::Settings::GetInt("CheckForSounds", -1), c.afterSecondToggle);
    EXPECT_EQ(engine::AudioListener::volume(), c.volumeAfterSecond);
  }
}

TEST_F(SoundControllerTest, RunningSoundsShareOneSource) {
  SoundController& sound = Controller();
  engine::AudioSource& train = *sound._TrainSource;

  sound.playTrainidle();
  EXPECT_EQ(train.clip, sound.Trainidle);
  EXPECT_FLOAT_EQ(train.pitch, 0.2f);
  EXPECT_TRUE(train.isPlaying());

  sound.TrainSlowSound();
  EXPECT_EQ(train.clip, sound.TrainSlow);
  EXPECT_FLOAT_EQ(train.pitch, 1.0f);
  EXPECT_TRUE(train.isPlaying());

  // Going back to idle sets the pitch to 0.2 again, so the 1.0 below must come from the next call
  // and is not left over.
  sound.playTrainidle();
  sound.TrainFastSound();
  EXPECT_EQ(train.clip, sound.TrainSpeed);
  EXPECT_FLOAT_EQ(train.pitch, 1.0f);

  sound.playTrainidle();
  sound.playTrainCrowd();
  EXPECT_EQ(train.clip, sound.TrainCrowd);
  EXPECT_FLOAT_EQ(train.pitch, 1.0f);
  // Three idle starts plus slow, fast and crowd make six, all on the one source.
  EXPECT_EQ(engine::AudioTesting::PlayCount(train), 6);
}

TEST_F(SoundControllerTest, ClicksAndJinglesPlayOnceOnTheirSources) {
  SoundController& sound = Controller();
  testing_support::LogCapture log;
  sound.OnButtonClick();
  sound.OnButtonClick();
  EXPECT_EQ(log.Count("button sound"), 2u);
  EXPECT_EQ(engine::AudioTesting::PlayCount(*sound._ButtonSource), 2) << "clicks may overlap";
  // The source was given no clip of its own, so this one came from the controller.
  EXPECT_EQ(engine::AudioTesting::LastPlayed(*sound._ButtonSource), sound._ButtonClick);

  sound.OnButtonClick2();
  EXPECT_EQ(engine::AudioTesting::LastPlayed(*sound._ButtonSource2), sound._ButtonClick2);
  sound.PlayLevelFailed();
  EXPECT_EQ(engine::AudioTesting::LastPlayed(*sound._LevelFailed), sound._LFClip);
  sound.PlayLevelComplete();
  EXPECT_EQ(engine::AudioTesting::LastPlayed(*sound._LevelCompleted), sound._LCClip);
}

TEST_F(SoundControllerTest, HornAndBrakeStartAndStopAndTheBrakeSoundIsAnnounced) {
  SoundController& sound = Controller();
  sound.StartHorn();
  EXPECT_TRUE(sound._HornSource->isPlaying());
  sound.StopHorn();
  EXPECT_FALSE(sound._HornSource->isPlaying());
  int announced = 0;
  // The event is static and the handler captures a local by reference, so it must be removed
  // before the test returns.
  const auto id = SoundController::brakeSoundStarted().Add([&] { ++announced; });
  sound.PlayBreakSound();
  EXPECT_TRUE(sound._BreakSource->isPlaying());
  EXPECT_EQ(announced, 1);
  sound.StopBreakSound();
  EXPECT_FALSE(sound._BreakSource->isPlaying());
  // Still 1: stopping the brake announces nothing.
  EXPECT_EQ(announced, 1);
  SoundController::brakeSoundStarted().Remove(id);
}

TEST_F(SoundControllerTest, MissingSourcesStaySilent) {
  // Added to an active object with no field set, so the controller wakes at once and each call
  // below meets null sources.
  auto& sound = engine::Object::Create("SoundController").AddComponent<SoundController>();
  sound.OnButtonClick();
  sound.StartHorn();
  sound.PlayBreakSound();
  sound.TrainSlowSound();
  sound.PlayLevelComplete();
  sound.ChangeSoundState();
  // The toggle needs no source: the missing setting counts as sound on, so one change mutes.
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(SoundControllerTest, ShippedSoundsLoadAsClips) {
  const std::string oldContent = engine::Application::contentPath();
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  for (const char* name : {"ButtonClick", "ButtonClick2", "Horn", "Brake", "TrainIdle", "TrainSlow", "TrainFast",
                           "TrainCrowd", "LevelComplete", "LevelFailed", "BackgroundMusic"}) {
    SCOPED_TRACE(name);
    const auto clip = engine::Resources::Load<engine::AudioClip>(std::string("sounds/") + name + ".wav");
    ASSERT_NE(clip, nullptr);
    // The lower limit catches a file that loads but holds next to no samples.
    EXPECT_GT(clip->length(), 0.05f);
  }
  engine::ApplicationSetup::setContentPath(oldContent);
}

}  // namespace

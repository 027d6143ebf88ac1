// What the sound backends are told and, headless, what they report as playing.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/Resource.h>
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSource.h>
#include <engine/platform/MixerAudioBackend.h>
#include <engine/platform/NullAudioBackend.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/AudioTesting.h>

#include "support/WorldFixture.h"

namespace {

// Builds a silent clip whose length follows from its sample count: at 1000 samples a second, 0.5 s
// becomes 500 zero samples. The tests using it check timing and which clip plays, so the content
// does not matter.
std::shared_ptr<engine::AudioClip> Clip(float seconds, const char* name) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<size_t>(seconds * 1000.0f), 0);
  clip->setName(name);
  return clip;
}

class NullAudioTest : public testing_support::WorldTest {
 protected:
  // The backend goes in before a test creates its source, so every Play in the test body reaches
  // backend_.
  void SetUp() override { engine::AudioBackend::SetCurrent(&backend_); }
  void TearDown() override {
    // The current backend is a process-wide pointer to a member of this fixture, so it has to be
    // dropped before the fixture is destroyed. The master volume outlives a test too: without the
    // reset, a test that leaves it at 0 would pass that on to the next one.
    engine::AudioBackend::SetCurrent(nullptr);
    engine::AudioListener::setVolume(1.0f);
  }
  engine::AudioSource& Source() { return engine::Object::Create("Speaker").AddComponent<engine::AudioSource>(); }

  engine::NullAudioBackend backend_;
};

TEST_F(NullAudioTest, ReportsTheClipASourcePlaysUntilItEnds) {
  auto horn = Clip(0.5f, "Horn");
  auto& source = Source();
  source.clip = horn;
  source.Play();
  EXPECT_TRUE(backend_.IsPlaying(*horn));
  EXPECT_EQ(backend_.PlayingClips(), std::vector<const engine::AudioClip*>{horn.get()});
  Frames(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(backend_.IsPlaying(*horn));
  // Now 0.6 s in total, past the clip's 0.5 s. The first check, at 0.4 s, rules out a clip that
  // ends early.
  Frames(10, 0.02f);
  EXPECT_FALSE(backend_.IsPlaying(*horn));
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, LoopsPlayUntilStoppedAndANewClipReplacesTheOld) {
  auto idle = Clip(0.2f, "Idle"), fast = Clip(0.2f, "Fast");
  auto& source = Source();
  source.clip = idle;
  source.loop = true;
  source.Play();
  // One second is five times the clip's 0.2 s, so only looping can keep it playing.
  Frames(60);
  EXPECT_TRUE(backend_.IsPlaying(*idle));
  source.clip = fast;
  source.Play();
  // The whole list is compared, so the old clip must be gone as well as the new one present.
  EXPECT_EQ(backend_.PlayingClips(), std::vector<const engine::AudioClip*>{fast.get()});
  source.Stop();
  EXPECT_TRUE(backend_.PlayingClips().empty());
}

TEST_F(NullAudioTest, OneShotsOverlapAndStopWithTheirSource) {
  auto click = Clip(0.3f, "Click");
  auto& source = Source();
  source.PlayOneShot(click);
  Frames(6);  // 0.1 s
  source.PlayOneShot(click);
  EXPECT_EQ(backend_.PlayingClips().size(), 2u);
  // At 18 frames, 0.3 s, the first click has run its full length while the second, started at 0.1
  // s, has 0.1 s left.
  Frames(12);  // first ended, second still going
  EXPECT_EQ(backend_.PlayingClips().size(), 1u);
  EXPECT_EQ(engine::AudioTesting::LastPlayed(source), click);
  source.clip = Clip(5.0f, "Music");
  source.Play();
  // Stop has two kinds of sound to end here: the clip started by Play and the second one-shot,
  // which is still running.
  source.Stop();
  EXPECT_TRUE(backend_.PlayingClips().empty());
}

TEST_F(NullAudioTest, PitchChangesHowLongAClipPlays) {
  auto clip = Clip(1.0f, "Chuff");
  auto& source = Source();
  source.clip = clip;
  // At double pitch the 1 s clip lasts 0.5 s. The checks at 27 frames (0.45 s) and 33 frames (0.55
  // s) lie on either side of that.
  source.pitch = 2.0f;
  source.Play();
  Frames(27);  // 0.45 s
  EXPECT_TRUE(backend_.IsPlaying(*clip));
  Frames(6);
  EXPECT_FALSE(backend_.IsPlaying(*clip));
}

TEST_F(NullAudioTest, MasterVolumeReachesTheBackendAndAnyBackendInstalledLater) {
  engine::AudioListener::setVolume(0.0f);
  EXPECT_EQ(backend_.masterVolume(), 0.0f);
  engine::AudioListener::setVolume(3.0f);
  EXPECT_EQ(backend_.masterVolume(), 1.0f) << "held within 0..1";
  engine::AudioListener::setVolume(0.0f);
  engine::NullAudioBackend later;
  engine::AudioBackend::SetCurrent(&later);
  // The new backend never saw a setVolume call, so installing it must hand over the volume already
  // set.
  EXPECT_EQ(later.masterVolume(), 0.0f);
}

TEST_F(NullAudioTest, DisablingASourceStopsIt) {
  auto& source = Source();
  source.clip = Clip(2.0f, "Crowd");
  source.Play();
  // No frame runs between Play and the check, so the stop has to happen inside setEnabled.
  source.setEnabled(false);
  EXPECT_TRUE(backend_.PlayingClips().empty());
}

class WavTest : public testing_support::WorldTest {
 protected:
  void SetUp() override { engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR); }
  // Dropping the loaded resources keeps one test's clips from serving the next.
  void TearDown() override { engine::Resources::Clear(); }
};

TEST_F(WavTest, TheGameSoundsAreBuiltAndLoad) {
  struct Case {
    const char* name;
    // Both bounds are in seconds and inclusive.
    float minLength, maxLength;
  };
  const Case cases[] = {{"ButtonClick", 0.02f, 0.3f},   {"ButtonClick2", 0.02f, 0.3f}, {"Horn", 1.0f, 4.0f},
                        {"Brake", 1.0f, 4.0f},          {"TrainIdle", 1.0f, 4.0f},     {"TrainSlow", 2.0f, 6.0f},
                        {"TrainFast", 1.0f, 6.0f},      {"TrainCrowd", 2.0f, 8.0f},    {"LevelComplete", 1.0f, 4.0f},
                        {"LevelFailed", 1.0f, 4.0f},    {"BackgroundMusic", 8.0f, 40.0f}};
  for (const Case& c : cases) {
    auto clip = engine::Resources::Load<engine::AudioClip>(std::string("sounds/") + c.name + ".wav");
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->channels, 1) << c.name;
    EXPECT_GE(clip->length(), c.minLength) << c.name;
    EXPECT_LE(clip->length(), c.maxLength) << c.name;
    int16_t loudest = 0;
    // Finds the peak, so one sample above 8000, about a quarter of the 16-bit range, is enough to
    // pass.
    for (int16_t s : clip->samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(loudest, 8000) << c.name << " is silent";
  }
}

TEST_F(WavTest, AFileThatIsNotAWavIsLoggedAndGivesNothing) {
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::Resources::Load<engine::AudioClip>("fonts/LICENSE"));
  EXPECT_TRUE(log.Contains("Audio clip 'fonts/LICENSE'"));
}

// Has no expectations: it passes if a real device can be driven through play, one-shot, volume
// change and stop. Without a device it is skipped.
TEST(MixerAudioTest, PlaysAndStopsOnARealDevice) {
  std::string error;
  auto mixer = engine::MixerAudioBackend::Open(error);
  if (!mixer) GTEST_SKIP() << "no sound device: " << error;
  engine::World world;
  engine::AudioBackend::SetCurrent(mixer.get());
  auto clip = Clip(0.2f, "Beep");
  auto& source = engine::Object::Create("Speaker").AddComponent<engine::AudioSource>();
  source.clip = clip;
  // Half pitch stretches the 0.2 s clip to 0.4 s, so it is still playing when the volume changes,
  // the frame runs and Stop is called.
  source.pitch = 0.5f;
  source.Play();
  source.PlayOneShot(clip);
  source.volume = 0.2f;
  world.Frame(0.016f);
  source.Stop();
  // Cleared while mixer is still alive, because the backend is held by raw pointer and the mixer
  // is destroyed at the end of this scope.
  engine::AudioBackend::SetCurrent(nullptr);
}

}  // namespace

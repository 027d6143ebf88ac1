/*
 * Drives SceneManager through a running world and checks what a scene change does to objects,
 * events and the active scene. The fixture listens to the loaded and unloaded events and writes
 * them to the journal the probes use, so their place among Awake, OnDestroy and the rest can be
 * compared. Tests register builders first, since a load goes by a registered name or index.
 * LoadSceneNow switches at once, LoadScene at the end of the frame, and LoadSceneAsync over
 * several frames.
 */
#include <gtest/gtest.h>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/World.h>
#include <engine/platform/WorldSetup.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::SceneInfo;
using engine::SceneManager;

// Scenes are registered process-wide, so each test uses names of its own.
class SceneTest : public JournalTest {
 protected:
  SceneTest() {
    loadedId_ = SceneManager::sceneLoaded().Add([this](const SceneInfo& s) { journal.push_back("loaded " + s.name); });
    unloadedId_ =
        SceneManager::sceneUnloaded().Add([this](const SceneInfo& s) { journal.push_back("unloaded " + s.name); });
  }
  ~SceneTest() override {
    // The events are reached through static calls, not through the test's world, and the listeners
    // hold this fixture. Left in place they would write to a journal that no longer exists.
    SceneManager::sceneLoaded().Remove(loadedId_);
    SceneManager::sceneUnloaded().Remove(unloadedId_);
  }
  // A scene with one object of that name carrying a probe labelled the same.
  void RegisterSimple(const std::string& name) {
    SceneManager::Register(name, [this, name] {
      AddProbe(Object::Create(name), name);
      return true;
    });
  }

 private:
  int loadedId_ = 0, unloadedId_ = 0;
};

TEST_F(SceneTest, RegistrationOrderGivesTheBuildIndex) {
  // Tests that ran earlier in the process may have registered scenes, so indices are checked
  // relative to this count: with 5 before, A gets 5, B gets 6, the count is 7 and index 7 has no
  // name.
  const int before = SceneManager::sceneCountInBuildSettings();
  RegisterSimple("Scene.IndexA");
  RegisterSimple("Scene.IndexB");
  EXPECT_EQ(SceneManager::BuildIndexOf("Scene.IndexA"), before);
  EXPECT_EQ(SceneManager::BuildIndexOf("Scene.IndexB"), before + 1);
  EXPECT_EQ(SceneManager::NameOfBuildIndex(before + 1), "Scene.IndexB");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), before + 2);
  RegisterSimple("Scene.IndexA");  // registering again replaces the builder, keeps the index
  EXPECT_EQ(SceneManager::BuildIndexOf("Scene.IndexA"), before);
  EXPECT_EQ(SceneManager::BuildIndexOf("Scene.Unknown"), -1);
  EXPECT_FALSE(SceneManager::Exists("Scene.Unknown"));
  EXPECT_EQ(SceneManager::NameOfBuildIndex(-1), "");
  EXPECT_EQ(SceneManager::NameOfBuildIndex(before + 2), "");
}

TEST_F(SceneTest, LoadReplacesTheSceneAtFrameEndAndKeepsPersistentObjects) {
  world().setFixedDeltaTime(10.0f);  // no physics steps in the journal
  RegisterSimple("Scene.First");
  RegisterSimple("Scene.Second");
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.First"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Scene.First");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneManager::BuildIndexOf("Scene.First"));
  Object& keeper = Object::Create("Keeper");
  Object& keptChild = Object::Create("KeptChild", &keeper.transform());
  AddProbe(keptChild, "kept");
  Object::DontDestroyOnLoad(keptChild);  // keeps the whole root
  Step(1);

  // Clearing also restarts the numbering of FrameOf, which counts the markers: the load frame is 1
  // and the new scene's first frame is 2.
  journal.clear();
  SceneManager::LoadScene("Scene.Second");
  EXPECT_NE(Object::Find("Scene.First"), nullptr) << "nothing changes before the frame ends";
  Step(1);
  EXPECT_EQ(Object::Find("Scene.First"), nullptr);
  EXPECT_NE(Object::Find("Scene.Second"), nullptr);
  EXPECT_NE(Object::Find("Keeper"), nullptr);
  EXPECT_NE(Object::Find("KeptChild"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Scene.Second");
  // The old scene finishes its frame, then goes entirely, its unloaded event included, before the
  // new one wakes. The loaded event comes last, when the new objects are already enabled. The kept
  // probe shows no OnDisable.
  const Journal expected{"|",
                         "Scene.First.Update",
                         "kept.Update",
                         "Scene.First.LateUpdate",
                         "kept.LateUpdate",
                         "Scene.First.OnDisable",
                         "Scene.First.OnDestroy",
                         "unloaded Scene.First",
                         "Scene.Second.Awake",
                         "Scene.Second.OnEnable",
                         "loaded Scene.Second"};
  EXPECT_EQ(Journal(journal.begin(), journal.end()), expected);
  Step(1);
  EXPECT_EQ(FrameOf("Scene.Second.Start"), 2);
  EXPECT_EQ(Only(journal, "kept.Awake").size(), 0u) << "kept objects do not wake again";
}

TEST_F(SceneTest, AStillScenesFrameRateEndsWithIt) {
  SceneManager::Register("Scene.Still", [] {
    // The rate is set while the scene is built and still holds after the load, so a load has to
    // reset it before running the builder, not after.
    engine::Application::SetIdleFrameRate(30);
    return true;
  });
  RegisterSimple("Scene.Moving");
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Still"));
  EXPECT_EQ(engine::Application::idleFrameRate(), 30);
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Moving"));
  EXPECT_EQ(engine::Application::idleFrameRate(), 0) << "the next scene runs at the display's rate";
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
  testing_support::LogCapture log;
  RegisterSimple("Scene.Stay");
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Stay"));
  SceneManager::LoadScene("Scene.NotThere");
  SceneManager::LoadScene(9999);
  // An unknown name still yields an operation, but one that isn't done after five frames, so a
  // caller can't wait on isDone() alone.
  auto op = SceneManager::LoadSceneAsync("Scene.NotThereEither");
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Scene.Stay");
  EXPECT_NE(Object::Find("Scene.Stay"), nullptr);
  EXPECT_TRUE(log.Contains("Scene 'Scene.NotThere' couldn't be loaded because it is not registered"));
  EXPECT_TRUE(log.Contains("Scene with build index 9999 is not registered"));
  EXPECT_FALSE(op->isDone());
}

// A builder that refuses its scene: the caller is told, nothing it made wakes or stays, and
// objects kept from before are left alone.
TEST_F(SceneTest, ARefusedSceneLeavesNothingAndNoActiveScene) {
  RegisterSimple("Scene.Before");
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Before"));
  Object& keeper = Object::Create("Keeper");
  Object::DontDestroyOnLoad(keeper);
  SceneManager::Register("Scene.Refused", [this] {
    Object& half = Object::Create("Half");
    AddProbe(Object::Create("HalfChild", &half.transform()), "half");
    // Already asked to go when the builder refuses, this object must vanish along with those that
    // were not.
    Object::Destroy(Object::Create("AskedToGo"));
    return false;
  });
  // The earlier load wrote "loaded Scene.Before"; with that cleared, an entry starting with
  // "loaded" below could only come from the refused scene.
  journal.clear();
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Refused")));
  EXPECT_TRUE(log.Contains("Scene 'Scene.Refused' is refused"));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "");
  for (const char* name : {"Scene.Before", "Half", "HalfChild", "AskedToGo"})
    EXPECT_EQ(Object::Find(name), nullptr) << name;
  ASSERT_EQ(world().objects().size(), 1u);
  EXPECT_EQ(world().objects()[0].get(), &keeper);
  // Frames are run so that a waking still queued from the refused scene would show.
  Step(2);
  EXPECT_EQ(Only(journal, "half").size(), 0u) << "nothing of the refused scene woke";
  EXPECT_EQ(Only(journal, "loaded").size(), 0u);
  // A refusal must leave the world able to load the next scene.
  EXPECT_TRUE(engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Before")));
}

TEST_F(SceneTest, AsyncLoadReportsProgressWhileTheOldSceneRuns) {
  RegisterSimple("Scene.Menu");
  RegisterSimple("Scene.Level");
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Menu"));
  Step(1);
  auto op = SceneManager::LoadSceneAsync("Scene.Level");
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  std::vector<float> progress;
  int frames = 0;
  // The limit ends the test if the load never finishes. The old scene is looked for before each
  // step, the last included, so it has to stay until the frame that completes the load.
  while (!op->isDone() && frames < 100) {
    ++frames;
    EXPECT_NE(Object::Find("Scene.Menu"), nullptr) << "the old scene keeps running while loading";
    Step(1);
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GT(frames, 1) << "an asynchronous load takes more than one frame";
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Progress has to rise with every frame, and all but the last value stay under 1, so 1.0 is
  // reported only once the load is done.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LT(progress[i], 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Scene.Level");
  EXPECT_EQ(Only(journal, "loaded Scene.Level").size(), 1u);
  EXPECT_EQ(Only(journal, "unloaded Scene.Menu").size(), 1u);
}

TEST_F(SceneTest, WorkQueuedDuringALoadStillHappens) {
  RegisterSimple("Scene.Busy");
  RegisterSimple("Scene.Calm");
  engine::WorldSetup::LoadSceneNow(world(), SceneManager::BuildIndexOf("Scene.Busy"));
  Object& keeper = Object::Create("Keeper");
  Object::DontDestroyOnLoad(keeper);
  Object& doomed = Object::Create("DoomedKeeper");
  Object::DontDestroyOnLoad(doomed);
  // Inactive before the probe is added, so sleeper first wakes when the hook activates keeper, in
  // the frame of the load.
  keeper.SetActive(false);
  Probe& sleeper = AddProbe(keeper, "sleeper");
  Object& other = Object::Create("Other");  // of the old scene
  Probe& otherProbe = AddProbe(other, "other");

  // On its way out the old scene destroys a kept object and a component of another scene object;
  // in the same frame a kept object wakes up.
  Object::Find("Scene.Busy")->GetComponent<Probe>()->hook = [&](std::string_view e) {
    if (e == "OnDestroy") {
      // These requests come while the load is tearing the old scene down. doomed is kept across
      // loads, so it goes only if the request is carried out; otherProbe belongs to an object that
      // is leaving anyway.
      Object::Destroy(doomed);
      Object::Destroy(otherProbe);
    }
    if (e == "Update") keeper.SetActive(true);
  };
  engine::Ref<Object> doomedRef(doomed);
  SceneManager::LoadScene("Scene.Calm");
  Step(1);
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(Object::Find("DoomedKeeper"), nullptr);
  EXPECT_EQ(Object::Find("Other"), nullptr);
  Step(1);
  EXPECT_EQ(sleeper.count("Start"), 1) << "a kept component enabled in the load frame still starts";
  EXPECT_EQ(sleeper.count("Update"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Scene.Calm");
}

}  // namespace
}  // namespace engine_tests

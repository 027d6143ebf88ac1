/*
 * Pins down when a component's events come, by letting probes write them to a shared journal and
 * comparing the entries. A test builds objects either directly or inside a scene builder, steps
 * frames, then reads the journal by prefix, by position or by frame number. Hooks on probes change
 * objects in the middle of an event, which is how destruction, deactivation and re-enabling during
 * a frame are tried. The order expected within a frame is Start, FixedUpdate, Update, LateUpdate,
 * with destruction after that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/World.h>
#include <engine/platform/WorldSetup.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;

class LifecycleTest : public JournalTest {
 protected:
  // Registers a scene under a name unique to this test and loads it now.
  void LoadScene(const std::string& name, std::function<void()> build) {
    // The registry is shared by the whole process and the builder holds the test that made it, so
    // no other test may load the same name. Returning true accepts the scene; false would have it
    // refused.
    engine::SceneManager::Register(name, [build = std::move(build)] {
      build();
      return true;
    });
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(name));
  }
  size_t IndexOf(const std::string& entry) const {
    // An entry that is absent gives journal.size(), which compares as later than each entry
    // present.
    return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
  }
};

TEST_F(LifecycleTest, SceneWakesEveryActiveComponentBeforeAnyStart) {
  LoadScene("Lifecycle.WakeAll", [this] {
    Object& a = Object::Create("A");
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    Object& b = Object::Create("B");
    Object& c = Object::Create("C", &b.transform());
    // c is added before b, though its object is the child. The expected order still has b first,
    // so waking follows the hierarchy and not the order of adding.
    AddProbe(c, "c");
    AddProbe(b, "b");
  });
  EXPECT_EQ(journal, (Journal{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable",
                              "c.Awake", "c.OnEnable"}))
      << "parents wake before children, each component's Awake right before its OnEnable";
  Step(2);
  // Waking wrote 8 entries (0 to 7) and Step put "|" at 8, so the first frame's events start at 9,
  // with 4 components to start.
  const Journal firstFrame(journal.begin() + 9, journal.begin() + 9 + 4);
  EXPECT_EQ(firstFrame, (Journal{"a1.Start", "a2.Start", "b.Start", "c.Start"}));
  for (const char* label : {"a1", "a2", "b", "c"}) {
    const std::string l = label;
    EXPECT_LT(IndexOf(l + ".Start"), IndexOf(l + ".Update"));
    EXPECT_LT(IndexOf(l + ".Update"), IndexOf(l + ".LateUpdate"));
    EXPECT_EQ(FrameOf(l + ".Start"), 1);
    EXPECT_EQ(FrameOf(l + ".Update"), 1);
  }
  EXPECT_EQ(Only(journal, "a1.Start").size(), 1u) << "Start runs once";
  EXPECT_EQ(Only(journal, "a1.Update").size(), 2u);
}

TEST_F(LifecycleTest, ObjectDeactivatedDuringAnotherAwakeNeverWakes) {
  LoadScene("Lifecycle.DeactivateInAwake", [this] {
    Probe& a = AddProbe(Object::Create("A"), "a");
    // Set while the scene is being built, the hook is in place before a wakes. By then B and Child
    // exist too, since waking waits for the builder to return, so both lookups find them.
    a.hook = [](std::string_view e) {
      if (e == "Awake") {
        Object::Find("B")->SetActive(false);
        Object::Find("Child")->SetActive(false);
      }
    };
    Object& b = Object::Create("B");
    AddProbe(b, "b");
    AddProbe(Object::Create("Child", &a.transform()), "child");
  });
  Step(3);
  EXPECT_TRUE(Only(journal, "b.").empty());
  EXPECT_TRUE(Only(journal, "child.").empty());
  // Find passes over inactive objects, so B has to be fetched from the world's list below. Created
  // second, after A, it sits at index 1.
  EXPECT_EQ(Object::Find("B"), nullptr);

  // Waking later follows the usual order, one frame at a time.
  world().objects()[1]->SetActive(true);
  EXPECT_EQ(Only(journal, "b."), (Journal{"b.Awake", "b.OnEnable"}));
  Step(1);
  EXPECT_EQ(Only(journal, "b."),
            (Journal{"b.Awake", "b.OnEnable", "b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtFrameEnd) {
  Object& target = Object::Create("Target");
  Object& child = Object::Create("TargetChild", &target.transform());
  Probe& victim = AddProbe(target, "victim");
  AddProbe(child, "child");
  engine::Ref<Object> ref(target);
  engine::Ref<Probe> probeRef(victim);
  engine::Ref<engine::Transform> childRef(child.transform());
  Probe& killer = AddProbe(Object::Create("Killer"), "killer");
  killer.hook = [&](std::string_view e) {
    // The hook keeps a plain reference to target, so limiting it to frame 2 also keeps it from
    // touching the object in later frames, when it is gone.
    if (e == "Update" && world().frameCount() == 2) {
      Object::Destroy(target);
      Object::Destroy(target);  // twice in a frame is harmless
      EXPECT_EQ(Object::Find("Target"), &target) << "still there until the frame ends";
    }
  };
  Step(2);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Object::Find("Target"), nullptr);
  EXPECT_EQ(Object::Find("TargetChild"), nullptr);
  EXPECT_EQ(Only(journal, "victim.OnDestroy").size(), 1u);
  EXPECT_EQ(Only(journal, "child.OnDestroy").size(), 1u);
  // The victim ran the whole of its last frame: its late update comes after the killer's update.
  EXPECT_EQ(FrameOf("victim.OnDestroy"), 2);
  EXPECT_EQ(Only(journal, "victim.LateUpdate").size(), 2u);
  const size_t before = journal.size();
  Step(2);
  EXPECT_EQ(Only(Journal(journal.begin() + static_cast<long>(before), journal.end()), "victim").size(), 0u);
  EXPECT_EQ(world().objects().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingOneComponentTwiceInAFrameDestroysItOnce) {
  Object& obj = Object::Create("Holder");
  Probe& first = AddProbe(obj, "first");
  AddProbe(obj, "second");
  Step(1);
  Object::Destroy(first);
  Object::Destroy(first);
  Step(1);
  EXPECT_EQ(Only(journal, "first.OnDestroy").size(), 1u);
  EXPECT_EQ(Only(journal, "first.OnDisable").size(), 1u);
  ASSERT_EQ(obj.components().size(), 1u);
  EXPECT_EQ(obj.GetComponent<Probe>()->label(), "second");
}

// A component enabled at some point of a frame gets Start at the beginning of the next frame.
class EnableDuringFrameTest : public JournalTest, public testing::WithParamInterface<const char*> {};

TEST_P(EnableDuringFrameTest, StartsOnTheNextFrameBeforeItsFirstUpdate) {
  const std::string when = GetParam();
  Probe& late = [&]() -> Probe& {
    Probe& enabler = AddProbe(Object::Create("Enabler"), "enabler");
    Object& obj = Object::Create("Late");
    // While the object is inactive the new probe can't wake, so it can be disabled first.
    // Activating the object then gives Awake without OnEnable.
    obj.SetActive(false);
    Probe& p = AddProbe(obj, "late");
    p.setEnabled(false);
    obj.SetActive(true);
    enabler.hook = [&, when](std::string_view e) {
      if (e == when && world().frameCount() == 2) p.setEnabled(true);
    };
    return p;
  }();
  EXPECT_EQ(Only(journal, "late."), Journal{"late.Awake"}) << "a disabled component wakes but is not enabled";
  Step(3, 0.03f);  // long enough frames for one physics step each
  EXPECT_EQ(FrameOf("late.OnEnable"), 2);
  EXPECT_EQ(FrameOf("late.Start"), 3);
  // Awake, OnEnable, Start and FixedUpdate are expected at 0 to 3. Enabled in frame 2, even as
  // early as FixedUpdate, the component has only frame 3 of the three to update in, hence one
  // Update.
  const Journal events = Only(journal, "late.");
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[2], "late.Start");
  EXPECT_EQ(events[3], "late.FixedUpdate");
  EXPECT_EQ(late.count("Update"), 1);
}

INSTANTIATE_TEST_SUITE_P(Events, EnableDuringFrameTest, testing::Values("FixedUpdate", "Update", "LateUpdate"));

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsUntilActivated) {
  Object& parent = Object::Create("Parent");
  parent.SetActive(false);
  Object& child = Object::Create("Child", &parent.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  Probe& own = AddProbe(parent, "own");
  AddProbe(child, "inherited");
  Step(3);
  EXPECT_TRUE(journal == Journal(3, "|")) << "nothing woke or ran";
  EXPECT_FALSE(own.isActiveAndEnabled());

  parent.SetActive(true);
  EXPECT_EQ(Only(journal, "own."), (Journal{"own.Awake", "own.OnEnable"}));
  EXPECT_EQ(Only(journal, "inherited."), (Journal{"inherited.Awake", "inherited.OnEnable"}));
  Step(1);
  EXPECT_EQ(FrameOf("own.Start"), 4);
  EXPECT_EQ(FrameOf("inherited.Update"), 4);
}

TEST_F(LifecycleTest, DisablingAndDeactivatingStopTheFrameEvents) {
  Object& obj = Object::Create("Obj");
  Probe& p = AddProbe(obj, "p");
  Step(1);
  p.setEnabled(false);
  Step(2);
  EXPECT_EQ(p.count("Update"), 1);
  EXPECT_EQ(p.count("OnDisable"), 1);
  // The component is enabled again before its object goes inactive, so this pair adds an OnEnable
  // and an OnDisable but no Update. The totals are OnEnable 3 (at first, here, on reactivation),
  // OnDisable 2, and Update 2 from the two frames it was live.
  p.setEnabled(true);
  obj.SetActive(false);
  Step(2);
  EXPECT_EQ(p.count("Update"), 1);
  EXPECT_EQ(p.count("OnDisable"), 2);
  obj.SetActive(true);
  Step(1);
  EXPECT_EQ(p.count("Update"), 2);
  EXPECT_EQ(p.count("Awake"), 1) << "wakes once in its life";
  EXPECT_EQ(p.count("Start"), 1);
  EXPECT_EQ(p.count("OnEnable"), 3);
}

TEST_F(LifecycleTest, ComponentReenabledDuringTheUpdatePassRunsOnce) {
  Object& obj = Object::Create("Obj");
  Probe& flicker = AddProbe(obj, "flicker");
  Probe& toggler = AddProbe(Object::Create("Toggler"), "toggler");
  Step(1);
  toggler.hook = [&](std::string_view e) {
    if (e == "Update") {
      // Going off and on inside the pass may neither drop flicker from the frame nor run it twice:
      // after two frames it has 2 updates and 2 late updates.
      flicker.setEnabled(false);
      flicker.setEnabled(true);
    }
  };
  Step(1);
  EXPECT_EQ(flicker.count("Update"), 2);
  EXPECT_EQ(flicker.count("LateUpdate"), 2);
}

TEST_F(LifecycleTest, ComponentAddedDuringSceneBuildToAKeptObjectWakes) {
  Object& kept = Object::Create("Kept");
  // Without this the load would take the object away with the old scene, and the builder's Find
  // would have nothing to return.
  Object::DontDestroyOnLoad(kept);
  LoadScene("Lifecycle.AddToKept", [this] {
    AddProbe(*Object::Find("Kept"), "added");
    AddProbe(Object::Create("Fresh"), "fresh");
  });
  EXPECT_EQ(journal, (Journal{"added.Awake", "added.OnEnable", "fresh.Awake", "fresh.OnEnable"}));
  Step(1);
  EXPECT_EQ(FrameOf("added.Update"), 1);
}

TEST_F(LifecycleTest, PauseResumeAndQuitReachRunningComponents) {
  Probe& running = AddProbe(Object::Create("Running"), "running");
  Probe& off = AddProbe(Object::Create("Off"), "off");
  Step(1);
  off.setEnabled(false);
  world().SetApplicationPaused(true);
  world().SetApplicationPaused(false);
  EXPECT_FALSE(world().quitRequested());
  world().Quit();
  EXPECT_TRUE(world().quitRequested());
  // The last three entries come without a further Step, so the calls reach components at once. The
  // disabled probe gets none.
  EXPECT_EQ(Journal(journal.end() - 3, journal.end()), (Journal{"running.Pause", "running.Resume", "running.Quit"}));
  EXPECT_EQ(off.count("Pause"), 0);
  EXPECT_EQ(running.count("Quit"), 1);
}

}  // namespace
}  // namespace engine_tests

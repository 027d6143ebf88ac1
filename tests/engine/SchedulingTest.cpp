/*
 * Tests the timing of delayed calls (Invoke) and of coroutines started on a component. Both resume
 * between Update and LateUpdate, and both end with their component, but deactivating the object
 * stops its coroutines and leaves its delayed calls pending. Sequences write into the journal
 * shared with the probe, and FrameOf turns those entries into frame numbers. Whether a coroutine's
 * frame has been freed is read from a shared flag that a local object inside the coroutine clears.
 */
#include <gtest/gtest.h>

#include <memory>

#include <engine/Coroutine.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/World.h>

#include "Probe.h"

namespace engine_tests {
namespace {

using engine::Object;
using engine::Time;

// Clears *alive when the sequence's frame goes away (finished or stopped).
struct AliveFlag {
  // Shared with the test, so the flag can still be read after the coroutine frame holding this
  // object has been destroyed.
  std::shared_ptr<bool> alive;
  ~AliveFlag() { *alive = false; }
};

// Notes "<label> begins", then "<label> resumes" after each of `times` waits.
template <class Awaiter>
engine::Coroutine Sequence(Journal& journal, std::string label, std::shared_ptr<bool> alive, Awaiter wait,
                           int times = 1) {
  // A local of the coroutine, so it is destroyed with the frame, whether the body ran to its end
  // or was stopped at a wait. It exists just once the body has begun.
  AliveFlag flag{std::move(alive)};
  journal.push_back(label + " begins");
  for (int i = 0; i < times; ++i) {
    co_await wait;
    journal.push_back(label + " resumes");
  }
}

class SchedulingTest : public JournalTest {
 protected:
  // The base class is built first, so the world and the journal exist when the probe is added
  // here.
  SchedulingTest() : probe(AddProbe(Object::Create("Owner"), "p")) {
    world().setFixedDeltaTime(100.0f);  // keeps physics steps out of the journal
  }
  // Starts a sequence on the probe; the returned flag reads false once it has gone.
  template <class Awaiter>
  std::shared_ptr<bool> Start(const std::string& label, Awaiter wait, int times = 1) {
    auto alive = std::make_shared<bool>(true);
    probe.StartCoroutine(Sequence(journal, label, alive, std::move(wait), times));
    return alive;
  }
  Probe& probe;
};

TEST_F(SchedulingTest, DelayedCallsAndSequencesResumeBetweenUpdateAndLateUpdate) {
  probe.Invoke("Ping", 0.5f);
  Start("seq", engine::WaitForSeconds(0.5));
  EXPECT_EQ(journal.back(), "seq begins") << "a sequence runs at once up to its first wait";
  Step(4, 0.1f);
  EXPECT_EQ(probe.count("Ping"), 0);
  Step(1, 0.1f);
  // Five steps of 0.1 s reach the 0.5 s delay, so the last five entries are the whole fifth frame.
  // The call comes before the sequence, as it was asked for first.
  const Journal last(journal.end() - 5, journal.end());
  EXPECT_EQ(last, (Journal{"|", "p.Update", "p.Ping", "seq resumes", "p.LateUpdate"}));
}

TEST_F(SchedulingTest, ScaledWaitsHoldWhileTimeIsStoppedAndRealtimeWaitsDoNot) {
  probe.Invoke("Ping", 1.0f);
  auto scaled = Start("scaled", engine::WaitForSeconds(1.0));
  auto real = Start("real", engine::WaitForSecondsRealtime(1.0));
  Step(5, 0.1f);
  Time::setTimeScale(0.0f);
  // Five frames of 0.1 s bring both clocks to 0.5 s. With scale 0 the scaled clock stays there
  // while real time goes on, so the realtime wait ends in frame 10; these steps end at frame 110.
  Step(105, 0.1f);
  EXPECT_EQ(FrameOf("real resumes"), 10);
  EXPECT_FALSE(*real) << "finished sequences are freed";
  EXPECT_EQ(probe.count("Ping"), 0);
  EXPECT_TRUE(*scaled);
  // At half scale each 0.1 s frame adds 0.05 s, so the remaining 0.5 s takes ten frames: nothing
  // happens up to frame 119 and both resume in frame 120.
  Time::setTimeScale(0.5f);
  Step(9, 0.1f);
  EXPECT_EQ(probe.count("Ping"), 0);
  EXPECT_EQ(FrameOf("scaled resumes"), -1);
  Step(1, 0.1f);
  EXPECT_EQ(FrameOf("p.Ping"), 120);
  EXPECT_EQ(FrameOf("scaled resumes"), 120);
}

TEST_F(SchedulingTest, DelayedCallsRunInDueOrderAndCanBeCancelled) {
  probe.Invoke("Pong", 0.3f);
  probe.Invoke("Ping", 0.2f);
  probe.Invoke("Ping", 0.3f);
  probe.Invoke("Pong", 0.5f);
  EXPECT_TRUE(probe.IsInvoking("Pong"));
  Step(3, 0.1f);
  // The prefix "p.P" picks out Ping and Pong and leaves out entries such as p.Update. Ping at 0.2
  // s comes first, then Pong and Ping, both due at 0.3 s, in the order they were requested.
  EXPECT_EQ(Only(journal, "p.P"), (Journal{"p.Ping", "p.Pong", "p.Ping"})) << "ties keep the order they were asked in";
  probe.CancelInvoke("Pong");
  EXPECT_FALSE(probe.IsInvoking("Pong"));
  probe.Invoke("Ping", 0.1f);
  probe.Invoke("Pong", 0.1f);
  // Without a name it drops each pending call of the component; the ten frames below would
  // otherwise have added to the three entries.
  probe.CancelInvoke();
  EXPECT_FALSE(probe.IsInvoking("Ping"));
  Step(10, 0.1f);
  EXPECT_EQ(Only(journal, "p.P").size(), 3u);
}

TEST_F(SchedulingTest, ZeroDelayRunsThisFrameButACallScheduledByACallWaits) {
  // Ping is asked for during Update and runs later in that frame; Pong is asked for from within
  // Ping and is left for the next frame. Without that rule a call rescheduling itself with zero
  // delay could keep a frame from ending.
  probe.hook = [this](std::string_view e) {
    if (e == "Update" && Time::frameCount() == 1) probe.Invoke("Ping", 0.0f);
    if (e == "Ping") probe.Invoke("Pong", 0.0f);
  };
  Step(2);
  EXPECT_EQ(FrameOf("p.Ping"), 1);
  EXPECT_EQ(FrameOf("p.Pong"), 2);
}

TEST_F(SchedulingTest, UnknownOperationIsLogged) {
  testing_support::LogCapture log;
  probe.Invoke("Nope", 0.0f);
  Step(1);
  EXPECT_TRUE(log.Contains("Trying to Invoke method: Probe.Nope couldn't be called."));
}

TEST_F(SchedulingTest, NextFrameAndWaitUntilNeverResumeInTheFrameTheyBegan) {
  bool ready = false;
  probe.hook = [this](std::string_view e) {
    if (e == "Update" && Time::frameCount() == 2) Start("next", engine::NextFrame(), 2);
  };
  // The condition reads ready by reference, so setting it between steps is noticed in the next
  // frame.
  Start("until", engine::WaitUntil([&ready] { return ready; }));
  Step(3);
  EXPECT_EQ(FrameOf("next begins"), 2);
  EXPECT_EQ(Only(journal, "next resumes").size(), 1u);
  // Begun in frame 2 with two waits, the sequence resumes in frame 3 and has its second wait still
  // open when the three steps are over.
  EXPECT_EQ(FrameOf("next resumes"), 3);
  ready = true;
  Step(1);
  EXPECT_EQ(FrameOf("until resumes"), 4);
}

TEST_F(SchedulingTest, BothEndWithTheirComponent) {
  probe.Invoke("Ping", 0.5f);
  auto seq = Start("seq", engine::WaitForSeconds(0.5));
  Step(1, 0.1f);
  // Destroys the component alone, not its object; ten more frames then go well past the 0.5 s at
  // which both were due.
  Object::Destroy(probe);
  Step(10, 0.1f);
  EXPECT_FALSE(*seq);
  EXPECT_EQ(FrameOf("seq resumes"), -1);
  EXPECT_EQ(FrameOf("p.Ping"), -1);
}

TEST_F(SchedulingTest, SequencesStopWhenTheObjectIsDeactivatedButDelayedCallsStay) {
  probe.Invoke("Ping", 0.5f);
  auto seq = Start("seq", engine::WaitForSeconds(0.5));
  auto second = Start("second", engine::NextFrame());
  Step(1, 0.1f);
  probe.gameObject().SetActive(false);
  // Checked with no frame run since SetActive, so the sequences are freed during that call.
  EXPECT_FALSE(*seq);
  EXPECT_FALSE(*second);
  probe.gameObject().SetActive(true);
  Step(10, 0.1f);
  EXPECT_EQ(FrameOf("seq resumes"), -1);
  // The delayed call survives the object being switched off and on, and runs once; the sequences
  // do not come back with the object.
  EXPECT_EQ(probe.count("Ping"), 1);
}

TEST_F(SchedulingTest, ChildSequencesStopWithTheirParent) {
  Object& child = Object::Create("Child", &probe.transform());
  Probe& childProbe = AddProbe(child, "c");
  // The Start helper is tied to the fixture's probe, so a sequence on another component needs a
  // flag made by hand.
  auto alive = std::make_shared<bool>(true);
  childProbe.StartCoroutine(Sequence(journal, "child", alive, engine::WaitForSeconds(1.0)));
  probe.gameObject().SetActive(false);
  EXPECT_FALSE(*alive);
}

TEST_F(SchedulingTest, StopAllCoroutinesStopsOnlyThisComponentsSequences) {
  Probe& other = AddProbe(probe.gameObject(), "other");
  auto mine = Start("mine", engine::WaitForSeconds(0.2));
  auto theirs = std::make_shared<bool>(true);
  other.StartCoroutine(Sequence(journal, "theirs", theirs, engine::WaitForSeconds(0.2)));
  probe.StopAllCoroutines();
  EXPECT_FALSE(*mine);
  Step(3, 0.1f);
  EXPECT_EQ(FrameOf("theirs resumes"), 2);
}

// A sequence that stops its own component's sequences, or switches its object off, ends there.
engine::Coroutine StopsItself(Probe& owner, Journal& journal, std::shared_ptr<bool> alive, bool deactivate) {
  AliveFlag flag{std::move(alive)};
  co_await engine::NextFrame();
  if (deactivate)
    owner.gameObject().SetActive(false);
  else
    owner.StopAllCoroutines();
  // Stopping a sequence from within does not cut it off at once: it runs on to its next wait, so
  // this entry is written, and then the frame is freed there.
  journal.push_back("after stop");
  co_await engine::NextFrame();
  journal.push_back("never");
}

TEST_F(SchedulingTest, SequenceStoppingItselfFinishesItsStepAndEnds) {
  for (bool deactivate : {false, true}) {
    probe.gameObject().SetActive(true);
    journal.clear();
    auto alive = std::make_shared<bool>(true);
    probe.StartCoroutine(StopsItself(probe, journal, alive, deactivate));
    Step(3);
    EXPECT_FALSE(*alive);
    EXPECT_EQ(Only(journal, "after stop").size(), 1u);
    EXPECT_EQ(Only(journal, "never").size(), 0u);
  }
}

TEST_F(SchedulingTest, SequenceCannotStartOnAnInactiveObject) {
  testing_support::LogCapture log;
  probe.gameObject().SetActive(false);
  auto alive = Start("asleep", engine::WaitForSeconds(0.1));
  // The body did not begin, so no AliveFlag was made and *alive still reads true. Being freed
  // shows in the count instead: the copy held by the coroutine's parameter is gone and the test's
  // own is left.
  EXPECT_EQ(alive.use_count(), 1) << "the sequence was freed";
  EXPECT_EQ(FrameOf("asleep begins"), -1);
  EXPECT_TRUE(log.Contains("inactive"));
}

}  // namespace
}  // namespace engine_tests

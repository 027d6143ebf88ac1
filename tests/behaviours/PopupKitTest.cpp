// The results popups' pieces of the UI kit: stars filling in one by one with a chime, and
// numbers counting up, both on real time (a popup may have stopped the game's).
#include <engine/Time.h>
#include <engine/audio/AudioSource.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <gtest/gtest.h>

#include "behaviours/CountUpText.h"
#include "behaviours/StarsReveal.h"
#include "support/UiWorldTest.h"

namespace {

class PopupKitTest : public testing_support::UiWorldTest {
 protected:
  // Wires the component by hand, as a scene would: three star images side by side and an audio
  // source of its own for the chime.
  StarsReveal& Row() {
    auto& row = engine::Object::Create("Stars").AddComponent<StarsReveal>();
    for (int i = 0; i < 3; ++i) {
      engine::Image* star =
          MakeElement("Star" + std::to_string(i + 1), 500.0f + 60.0f * static_cast<float>(i), 400, 50, 50)
              .GetComponent<engine::Image>();
      row.stars.emplace_back(star);
    }
    row.sound = &engine::Object::Create("Chime").AddComponent<engine::AudioSource>();
    return row;
  }
  // Counts the images that are really enabled. shown() is the component's own tally, so checking
  // both catches a tally that moves on without its star.
  static int Enabled(const StarsReveal& row) {
    return static_cast<int>(
        std::count_if(row.stars.begin(), row.stars.end(), [](const auto& s) { return s->enabled(); }));
  }
};

TEST_F(PopupKitTest, StarsComeInOneByOneEvenWhileTheGameIsStopped) {
  StarsReveal& row = Row();
  // With game time frozen, progress below can only come from real time. The scale is global, so
  // the last line of the test puts it back.
  engine::Time::setTimeScale(0.0f);
  row.Reveal(2);
  EXPECT_EQ(Enabled(row), 0) << "all hidden first";
  Frames(12);  // 0.2 s, before the delay of 0.3 s
  EXPECT_EQ(row.shown(), 0);
  Frames(12);  // 0.4 s
  EXPECT_EQ(row.shown(), 1);
  EXPECT_TRUE(row.stars[0]->enabled());
  EXPECT_GT(row.stars[0]->transform().localScale().x, 1.0f) << "it pops in";
  Frames(60);
  EXPECT_EQ(row.shown(), 2);
  EXPECT_EQ(Enabled(row), 2) << "the third was not earned";
  EXPECT_NEAR(row.stars[1]->transform().localScale().x, 1.0f, 1e-3f) << "and settles at its size";
  engine::Time::setTimeScale(1.0f);
}

TEST_F(PopupKitTest, RevealingAgainStartsOverAndNeverShowsMoreStarsThanThereAre) {
  StarsReveal& row = Row();
  row.Reveal(3);
  Frames(120);
  EXPECT_EQ(Enabled(row), 3);
  // Asks for seven stars out of three: the full row has to clear at once, and the reveal has to
  // end at the third star instead of indexing past the list.
  row.Reveal(7);
  EXPECT_EQ(Enabled(row), 0);
  Frames(120);
  EXPECT_EQ(row.shown(), 3);
  row.Reveal(0);
  Frames(60);
  EXPECT_EQ(Enabled(row), 0);
}

TEST_F(PopupKitTest, NumbersCountUpToTheirValueAndStopThere) {
  auto& text = MakeElement("XP", 640, 300, 200, 50, 0, nullptr, false).AddComponent<engine::Text>();
  auto& count = text.gameObject().AddComponent<CountUpText>();
  count.suffix = " XP";
  engine::Time::setTimeScale(0.0f);
  // The second argument is the wait: 12 frames are 0.2 s, so the number is still 0. After 24 more
  // it is on its way, and 60 more finish it.
  count.CountTo(1250, 0.2f);
  EXPECT_EQ(text.text, "0 XP");
  Frames(12);
  EXPECT_EQ(count.shown(), 0) << "still waiting";
  Frames(24);
  EXPECT_GT(count.shown(), 0);
  EXPECT_LT(count.shown(), 1250);
  Frames(60);
  EXPECT_EQ(text.text, "1250 XP");
  Frames(10);
  EXPECT_EQ(count.shown(), 1250);
  engine::Time::setTimeScale(1.0f);
}

}  // namespace

// Level 1 played through the desktop window's mouse as a first-time player would: reading
// only what the screen shows (the hint, the speed, the limit, the way to the STOP board),
// answering no hint in under a second, moving the throttle lever in steps. Frames are of a
// fixed 1/60 s, as fast as the machine runs them, so two minutes of play take seconds.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/platform/Runner.h>
#include <engine/platform/Window.h>
#include <engine/platform/WorldSetup.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISystem.h>

#include "core/GlobalVariables.h"
#include "languages/TextReader.h"
#include "support/HeadlessGame.h"
#include "support/WorldFixture.h"

namespace {

class FirstLevelByMouseTest : public testing_support::WorldTest {
 protected:
  static constexpr double kGiveUp = 400.0;         // seconds of play
  static constexpr double kReadingSeconds = 1.2;   // before a hint is answered
  static constexpr double kThinkingSeconds = 1.5;  // between two throttle steps

  void SetUp() override {
    std::string error;
    window_ = engine::Window::Open({}, error);
    if (!window_) GTEST_SKIP() << "no display: " << error;
    runner_ = testing_support::StartHeadlessGame(world(), RAILRUN_CONTENT_DIR);
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil"));
    engine::Object::Create("TextReader").AddComponent<Localization::TextReader>();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  // ---- what the screen shows ----
  static const engine::Graphic* Seen(const std::string& name) { return engine::UISystem::FindShown(name); }
  static std::string TextOn(const std::string& name) {
    const auto* text = dynamic_cast<const engine::Text*>(Seen(name));
    return text ? text->text : "";
  }
  static std::optional<int> NumberOn(const std::string& name) {
    std::istringstream in(TextOn(name));
    int n = 0;
    if (in >> n) return n;
    return std::nullopt;
  }

  // ---- the mouse, through the window ----
  void Mouse(Uint32 type, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = window_->height() - static_cast<int>(at.y);  // the window counts from the top
    SDL_PushEvent(&e);
  }
  // A point of a control seen on screen, `along` its length (a lever's travel from its bottom).
  static std::optional<engine::Vector2> PointOf(const std::string& name, float along = 0.5f) {
    const engine::Graphic* g = Seen(name);
    if (!g) return std::nullopt;
    const engine::Rect r = g->ScreenRect();
    return r.height > r.width ? engine::Vector2(r.center().x, r.y + along * r.height) : r.center();
  }
  // One mouse: a press lets go of what it held.
  bool Press(const std::string& name, float along = 0.5f) {
    const auto at = PointOf(name, along);
    if (!at) return false;
    Release();
    Mouse(SDL_MOUSEBUTTONDOWN, *at);
    held_ = *at;
    return true;
  }
  void Release() {
    braking_ = false;
    if (!held_) return;
    Mouse(SDL_MOUSEBUTTONUP, *held_);
    held_.reset();
  }
  void Frame() {
    window_->PollEvents(world());
    world().Frame(1.0f / 60.0f);
  }
  void Wait(double seconds) {
    const double until = world().unscaledTime() + seconds;
    while (world().unscaledTime() < until) Frame();
  }
  bool Click(const std::string& name, float along = 0.5f, double hold = 0.15) {
    if (!Press(name, along)) return false;
    Wait(hold);
    Release();
    return true;
  }
  void Throttle(int notch) {
    notch_ = std::clamp(notch, 0, 4);
    Click("Accelerometer", 0.05f + 0.225f * static_cast<float>(notch_));
    lastThrottle_ = world().unscaledTime();
  }

  // ---- the player ----
  // A hint on screen: read it, then do what it says.
  bool AnswerHint() {
    const std::string hint = TextOn("InstructionText");
    if (hint.empty()) return false;
    Wait(kReadingSeconds);
    if (hint.find("camera button") != std::string::npos) return Click("CameraButton");
    if (hint.find("throttle") != std::string::npos) {
      Throttle(2);
      return true;
    }
    if (!Click("InsOkButton")) return false;
    if (hint.find("horn button") != std::string::npos) {
      Wait(0.3);
      Press("Horn");
      Wait(0.5);
      Release();
    }
    return true;
  }
  // Speed within the limit, and down to a stand at the STOP board.
  void Drive() {
    const std::optional<int> speed = NumberOn("SpeedText"), limit = NumberOn("MaxSpeedText");
    if (!speed || !limit) return;
    const std::string stop = TextOn("StopDistance");
    const std::optional<int> toBoard = stop.find("PAST") == std::string::npos ? NumberOn("StopDistance") : 0;
    const bool atBoard = stop == "STOP HERE";
    // The most a braking train can still shed before the board, with room to spare.
    const double metres = atBoard ? 0.0 : toBoard.value_or(10000);
    const double safe = 3.6 * std::sqrt(2.0 * 0.6 * std::max(metres - 8.0, 0.0)) + 4.0;
    // Once braking for the stop, held down to a stand: the brake builds up and lets go at once.
    const bool brake = atBoard || (toBoard && *speed > safe) || (braking_ && *speed > 0);
    if (brake != braking_) {
      Release();
      if (brake) {
        braking_ = Press("BreakButton");
        notch_ = 0;
      }
    }
    if (braking_ || world().unscaledTime() - lastThrottle_ < kThinkingSeconds) return;
    const int cruise = metres < 250.0 ? std::min(*limit, 30) : *limit;
    if (*speed > *limit) {
      // Over the limit: a dab on the brake, which also takes the throttle back to nothing.
      Click("BreakButton", 0.5f, 0.5);
      notch_ = 0;
      lastThrottle_ = world().unscaledTime();
    } else if (*speed > cruise - 3 && notch_ > 0)
      Throttle(notch_ - 1);
    else if (*speed < cruise - 12 && notch_ < 4)
      Throttle(notch_ + 1);
    else if (*speed == 0 && !atBoard && notch_ == 0)
      Throttle(1);  // stopped short: creep on
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Runner> runner_;
  std::optional<engine::Vector2> held_;
  bool braking_ = false;
  int notch_ = 0;
  double lastThrottle_ = 0.0;
};

TEST_F(FirstLevelByMouseTest, AFirstTimePlayerTakesThreeStars) {
  int hints = 0;
  while (!Seen("LC_XPEarned") && !Seen("LF_Title")) {
    ASSERT_LT(world().unscaledTime(), kGiveUp) << "state " << ToString(GlobalVariables::mGameState);
    if (AnswerHint()) {
      ++hints;
      continue;
    }
    if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) Drive();
    Wait(0.25);
  }
  ASSERT_FALSE(Seen("LF_Title")) << TextOn("LF_Title") << " after " << world().unscaledTime() << " s";
  Wait(2.0);  // the stars come in one by one
  EXPECT_TRUE(Seen("LC_Star1") && Seen("LC_Star2") && Seen("LC_Star3")) << "XP " << TextOn("LC_XPEarned");
  EXPECT_GE(hints, 10) << "the first level's chain and its track hints";
  EXPECT_NE(TextOn("LC_StopPrecision"), "");
  std::cout << "level 1 by mouse: " << world().unscaledTime() << " s of play, " << hints << " hints, XP "
            << TextOn("LC_XPEarned") << ", " << TextOn("LC_StopPrecision") << ", " << TextOn("LC_Punctuality")
            << "\n";
}

}  // namespace

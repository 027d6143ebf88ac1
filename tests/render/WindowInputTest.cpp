// Events from the desktop window reach the engine's input model and the application's
// pause events.
#include <SDL2/SDL.h>

#include <engine/Object.h>
#include <engine/input/Input.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/Window.h>
#include <engine/render/Screen.h>

#include "support/WorldFixture.h"

namespace {

// Keeps each pause call in order, so a test can compare the whole sequence: a repeated pause would
// show as an extra entry, not be lost in a single flag.
class PauseProbe : public engine::Component {
  ENGINE_COMPONENT(PauseProbe)
 public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class WindowInputTest : public testing_support::WorldTest {
 protected:
  // Without a display the skip returns from here, leaving window_ null and no input system added;
  // gtest then does not run the test body, so the tests use window_ unchecked.
  void SetUp() override {
    std::string error;
    window_ = engine::Window::Open({}, error);
    if (!window_) GTEST_SKIP() << "no display: " << error;
    world().AddSystem(std::make_unique<engine::InputSystem>());
    // Pumping first moves what the system has pending into SDL's queue. The flush removes only
    // what is already queued, so in the other order those events would reach the test's first
    // Step.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window manager said on opening
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  // Takes window coordinates as SDL gives them, y counted down from the top. The type decides
  // which member of the event union is filled, motion or button.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      // Set on every motion, even when no press came before it, so a test that expects no touch
      // from motion alone shows that this mask does not start one.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
  // Delivers the queued events and runs a frame.
  void Step() {
    // Polling comes before the frame so that the frame sees the events. Everything pushed since
    // the last Step arrives together in that one frame.
    window_->PollEvents(world());
    Frames(1);
  }

  std::unique_ptr<engine::Window> window_;
};

TEST_F(WindowInputTest, TheMouseIsTouchZeroWithTheOriginAtTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  // The window is 720 high, so 20 down from the top is 700 up from the bottom.
  EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(100, 720 - 20));
  Step();
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary) << "held still";
  Mouse(SDL_MOUSEMOTION, 130, 60);
  Step();
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(130, 720 - 60));
  Mouse(SDL_MOUSEBUTTONUP, 130, 60);
  Step();
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  // An ended touch is still counted for the frame that reports it and is gone in the next.
  Step();
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(WindowInputTest, MovingWithoutAPressIsNoTouch) {
  Mouse(SDL_MOUSEMOTION, 300, 300);
  Step();
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndLettersAreKeys) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_w);
  Step();
  EXPECT_TRUE(engine::Input::backKeyDown());
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::W));
  Key(SDL_KEYUP, SDLK_w);
  Key(SDL_KEYUP, SDLK_ESCAPE);
  Step();
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::W));
  // Escape went up in the step before, so the back key seen next can come only from this event.
  Key(SDL_KEYDOWN, SDLK_AC_BACK);  // the phone's back button
  Step();
  EXPECT_TRUE(engine::Input::backKeyDown());
}

TEST_F(WindowInputTest, FocusAndMinimisingPauseAndResumeOncePerChange) {
  auto& probe = engine::Object::Create("Probe").AddComponent<PauseProbe>();
  Frames(1);
  // Two reasons to pause in one step must give a single true. Restoring then removes only one of
  // them, so nothing is recorded until focus returns and adds the false.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  Step();
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  Step();
  EXPECT_EQ(probe.pauses, std::vector<bool>{true}) << "still unfocused";
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowInputTest, ClosingTheWindowAsksTheWorldToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // Polled without a frame: the request must be set by the polling itself.
  window_->PollEvents(world());
  EXPECT_TRUE(world().quitRequested());
}

// F11 fills the display and lays out for it, with a window manager or without one (as under a
// bare virtual display), and F11 again gives back the window as it was.
TEST_F(WindowInputTest, FullScreenFillsTheDisplayAndGoesBackToTheWindow) {
  // A height other than the 720 the window opens with, so that going back to a default size would
  // not pass for restoring this one.
  window_->SetSize(1000, 560);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  Key(SDL_KEYDOWN, SDLK_F11);
  Step();
  EXPECT_TRUE(window_->fullscreen());
  EXPECT_EQ(window_->width(), display.w);
  EXPECT_EQ(window_->height(), display.h);
  EXPECT_EQ(engine::Screen::width(), display.w) << "the game lays out for the window it has";
  Key(SDL_KEYDOWN, SDLK_F11);
  Step();
  EXPECT_FALSE(window_->fullscreen());
  EXPECT_EQ(window_->width(), 1000);
  EXPECT_EQ(window_->height(), 560);
  EXPECT_EQ(engine::Screen::height(), 560);
}

}  // namespace

/*
 * Opens the game's SDL window with an OpenGL ES 3.0 context and turns SDL events into input, pause
 * and quit calls on the World. The SDL handles and the window's state live in one Impl, whose
 * destructor also cleans up when opening fails halfway. PollEvents drains the event queue,
 * converting mouse and finger positions to drawable pixels with the origin at the bottom left
 * before handing them to the InputSystem. Each change of size or of full-screen state is passed on
 * to ScreenSetup, so the resolution given there follows the drawable and not the window's own
 * units.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ScreenSetup.h"

namespace engine {

namespace {
// The three ranges are mapped by offset, so Key must list A to Z, Num0 to Num9 and F1 to F12
// without gaps and in SDL's order. SDLK_c, for instance, becomes Key::A + 2. Keys outside the
// ranges and the switch give nullopt, which PollEvents ignores.
std::optional<Key> KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}
}  // namespace

// Made only once the video subsystem is up, because the destructor shuts that subsystem down
// again.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullscreen = false;
  SDL_Rect windowed{};  // where the window was before it filled the screen
  // True between a left press that was passed on and its release; moves without it are not
  // reported, so hovering is no touch.
  bool mouseDown = false;
  bool paused = false;
  bool focused = true;
  bool minimised = false;
  std::map<SDL_FingerID, int> fingers;  // SDL finger to touch id (0 is the mouse)
  // Counts up and is never wound back, so a finger that returns gets a new touch id; it starts at
  // 1 to stay clear of the mouse's 0.
  int nextFinger = 1;

  // The context goes before the window it was made for, and the subsystem last. Either handle may
  // still be null when Open gave up early.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Vector2 Drawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  void UpdateScreen() const {
    const Vector2 d = Drawable();
    ScreenSetup::SetResolution(static_cast<int>(d.x), static_cast<int>(d.y), fullscreen);
  }
  // Window points (origin top left) to drawable pixels (origin bottom left).
  Vector2 FromWindow(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vector2 d = Drawable();
    const float sx = ww > 0 ? d.x / static_cast<float>(ww) : 1.0f, sy = wh > 0 ? d.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, d.y - static_cast<float>(y) * sy};
  }
  // SDL gives finger positions as fractions of the window, so they scale by the drawable size
  // alone: y = 0.25 on a height of 1200 lands at 900 from the bottom.
  Vector2 FromTouch(float x, float y) const {
    const Vector2 d = Drawable();
    return {x * d.x, d.y - y * d.y};
  }
  // Paused while the window is unfocused or minimised; one event per change.
  void UpdatePause(World& world) {
    const bool shouldPause = !focused || minimised;
    if (shouldPause == paused) return;
    paused = shouldPause;
    world.SetApplicationPaused(paused);
  }
  // Looks up the touch id of a finger and gives out the next one if the finger is new, so a motion
  // event without an earlier press also gets an id.
  int FingerId(SDL_FingerID id) {
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    return fingers[id] = nextFinger++;
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because destroying the unique_ptr needs that.
Window::~Window() = default;

// On failure returns null with the reason in error; the text is copied before impl is destroyed,
// since the SDL calls in its destructor could replace it.
std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Touches arrive as touches; the mouse is touch 0 on its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
  if (!impl->window) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  // Acts on the current context, which SDL_GL_CreateContext has just made this one.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  impl->UpdateScreen();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// In drawable pixels, whereas SetSize takes SDL's window units; the two can differ on high-DPI
// displays.
int Window::width() const { return static_cast<int>(impl_->Drawable().x); }
int Window::height() const { return static_cast<int>(impl_->Drawable().y); }
bool Window::fullscreen() const { return impl_->fullscreen; }

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl_->window, width, height);
  impl_->UpdateScreen();
}

// Full screen is a borderless window the size of its display, set by the game itself: that
// works with any window manager and without one (where a full-screen request changes nothing
// but what the window is told its size is), and going back restores the window as it was.
void Window::ToggleFullscreen() {
  SDL_Window* window = impl_->window;
  if (!impl_->fullscreen) {
    SDL_Rect display{};
    // SDL_GetWindowDisplayIndex returns a negative number on failure, which is raised to 0, the
    // first display. If the bounds can't be read either, the method leaves before anything has
    // changed.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) {
      Log::Warning(std::string("Fullscreen: ") + SDL_GetError());
      return;
    }
    // Saved before the border, position and size are touched, as these values are what the other
    // branch restores.
    SDL_GetWindowPosition(window, &impl_->windowed.x, &impl_->windowed.y);
    SDL_GetWindowSize(window, &impl_->windowed.w, &impl_->windowed.h);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
  } else {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, impl_->windowed.w, impl_->windowed.h);
    SDL_SetWindowPosition(window, impl_->windowed.x, impl_->windowed.y);
  }
  impl_->fullscreen = !impl_->fullscreen;
  impl_->UpdateScreen();
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

void Window::PollEvents(World& world) {
  // May be null in a world without an InputSystem; every use below checks it, while quit, resize
  // and pause still work.
  InputSystem* input = world.GetSystem<InputSystem>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        world.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: impl_->UpdateScreen(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: impl_->focused = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: impl_->focused = true; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: impl_->minimised = true; break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: impl_->minimised = false; break;
          default: break;
        }
        // Runs after every window event; UpdatePause itself drops those that change nothing, such
        // as losing focus and then being minimised.
        impl_->UpdatePause(world);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && input && !impl_->mouseDown) {
          impl_->mouseDown = true;
          input->TouchDown(0, impl_->FromWindow(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (impl_->mouseDown && input) input->TouchMove(0, impl_->FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
          // Cleared even without an InputSystem, so the button can't stay stuck down.
          impl_->mouseDown = false;
          if (input) input->TouchUp(0, impl_->FromWindow(e.button.x, e.button.y));
        }
        break;
      case SDL_FINGERDOWN:
        if (input) input->TouchDown(impl_->FingerId(e.tfinger.fingerId), impl_->FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (input) input->TouchMove(impl_->FingerId(e.tfinger.fingerId), impl_->FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (input) input->TouchUp(impl_->FingerId(e.tfinger.fingerId), impl_->FromTouch(e.tfinger.x, e.tfinger.y));
        // Erased only after TouchUp: FingerId would otherwise treat the lifted finger as new and
        // end a touch that never began.
        impl_->fingers.erase(e.tfinger.fingerId);
        break;
      case SDL_KEYDOWN:
        // Held keys repeat in SDL; dropping the repeats gives one KeyDown per press and keeps a
        // held F11 from flipping the window back and forth.
        if (e.key.repeat) break;
        // F11 isn't swallowed here: it goes on through KeyOf and reaches the input system as a key
        // too.
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        if (e.key.keysym.sym == SDLK_AC_BACK) {
          if (input) input->BackKey();
        } else if (auto key = KeyOf(e.key.keysym.sym); key && input) {
          input->KeyDown(*key);
        }
        break;
      case SDL_KEYUP:
        if (auto key = KeyOf(e.key.keysym.sym); key && input) input->KeyUp(*key);
        break;
      default:
        break;
    }
  }
}

bool Window::minimised() const { return impl_->minimised; }

// Gives 0 when SDL can't tell the mode; SDL also uses 0 for an unspecified rate, so callers must
// handle it.
int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  return SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 ? mode.refresh_rate : 0;
}

}  // namespace engine

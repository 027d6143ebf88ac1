#include <emscripten.h>

#include <string>

#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/platform/ScriptedInputSource.h"
#include "engine/render/Screen.h"

// What the page (and the browser test driving it) may ask the running game: where a named
// button is, which scene is shown, a saved value. Called from JavaScript between frames.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* railrun_scene() {
  const engine::World* world = engine::World::CurrentOrNull();
  return world ? world->activeScene().name.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int railrun_setting(const char* key) { return engine::Settings::GetInt(key); }

// "x y": the point as fractions of the screen from its top-left corner; "" when nothing of that
// name is there.
EMSCRIPTEN_KEEPALIVE const char* railrun_screen_point(const char* name) {
  static std::string answer;
  answer.clear();
  const auto point = engine::ScriptedInputSource::ScreenPointOf(name);
  if (point && engine::Screen::width() > 0 && engine::Screen::height() > 0)
    answer = std::to_string(point->x / static_cast<float>(engine::Screen::width())) + " " +
             std::to_string(1.0f - point->y / static_cast<float>(engine::Screen::height()));
  return answer.c_str();
}

}  // extern "C"

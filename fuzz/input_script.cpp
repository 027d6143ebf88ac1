// Seeds: fuzz/seeds/input_script
// An input script (--input), read and replayed into the input system for a few frames.
#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/ScriptedInputSource.h>

#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto script = std::make_unique<engine::ScriptedInputSource>(fuzz::Text(data, size), "fuzz.input");
  engine::World world;
  auto& input = world.AddSystem(std::make_unique<engine::InputSystem>());
  input.AddSource(std::move(script));
  for (int frame = 0; frame < 5; ++frame) world.Frame(1.0f / 60.0f);
  return 0;
}

// Seeds: content/scenes
// A scene document: its objects made in a fresh world, woken and run for a frame.
#include <engine/Application.h>
#include <engine/SceneFile.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/platform/ApplicationSetup.h>

#include "Fuzz.h"
#include "core/RunState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  engine::ApplicationSetup::setHeadless(true);
  RunState::Reset();
  engine::Settings::UseInMemory();
  engine::World world;
  if (engine::SceneFile::LoadFromString(fuzz::Text(data, size), "content/scenes/Fuzz.json")) world.Frame(1.0f / 60.0f);
  return 0;
}

// Seeds: content/models
// A model file, read and built into meshes.
#include <engine/Application.h>
#include <engine/ContentReader.h>
#include <engine/Object.h>
#include <engine/World.h>
#include <engine/render/Model.h>
#include <engine/platform/ApplicationSetup.h>

#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  engine::ContentReader file(fuzz::Text(data, size), "content/models/Fuzz.json");
  const auto model = engine::Model::Read(file);
  if (!model) return 0;
  // The result is dropped: the call is there to run the bounds code on whatever geometry the
  // reader accepted.
  model->Bounds();
  // Declared before the object is created and local to the run, so each input starts with a fresh
  // world.
  engine::World world;
  model->Build(engine::Object::Create("Model").transform());
  return 0;
}

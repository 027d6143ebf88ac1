// Seeds: content/levels
// A level file: read under the content policy, then its track built the way a level run builds it.
#include <engine/World.h>

#include "Fuzz.h"
#include "level/world/LevelDescription.h"
#include "track/TrackBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto level = LevelDescription::Parse(fuzz::Text(data, size), "content/levels/Fuzz.json");
  if (!level) return 0;
  fuzz::Require(!level->stations.empty() && level->legSeconds.size() == level->stations.size());
  engine::World world;
  TrackBuilder::Build(level->track);
  return 0;
}

// Seeds: content/tracks
// A track file, read and built: every number that survives the reader reaches the track's loops.
#include <engine/World.h>

#include "Fuzz.h"
#include "track/TrackBuilder.h"
#include "track/TrackDescription.h"
#include "track/TrackLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto track = TrackDescription::Parse(fuzz::Text(data, size), "content/tracks/Fuzz.json");
  if (!track) return 0;
  engine::World world;
  const TrackLayout* layout = TrackBuilder::Build(*track).GetComponent<TrackLayout>();
  fuzz::Require(layout != nullptr);
  for (const TrackLayout::Route& route : layout->routes) {
    fuzz::Require(route.path->length() >= 0.0);
    layout->Locate(layout->WorldPosition(route.name, route.path->length() * 0.5));
  }
  return 0;
}

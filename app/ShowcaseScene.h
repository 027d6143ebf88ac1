#pragma once

// The scene shown until the game's own scenes exist: the first train running on a track
// with a curve and a switch through open country, a camera following it and a small HUD.
// Registered as "Showcase".
struct ShowcaseOptions {
  int trainNumber = 1;  // 1 to 10
  int coaches = -1;     // -1: as many as the train has
};
void RegisterShowcaseScene(const ShowcaseOptions& options = {});

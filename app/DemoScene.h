#pragma once

// A small scene to show until the game's own scenes exist.
void RegisterDemoScene();

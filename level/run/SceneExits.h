#pragma once

// Leaving a level, always through the loading scene: the same theme again, the menu, or the
// next level by way of train selection.
class SceneExits {
 public:
  static void RetryLevel();
  static void GoHome();
  static void GoToNextLevel();
};

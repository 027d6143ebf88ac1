#pragma once

namespace engine {

// The current world's clock. Inside FixedUpdate, deltaTime() is the physics step length.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  static float timeScale();
  // 0 stops physics steps, scaled delays, scaled waits and scaled tweens.
  static void setTimeScale(float scale);
  static double time();                  // scaled seconds since start
  static double unscaledTime();          // unscaled seconds since start
  static double realtimeSinceStartup();  // the same clock as unscaledTime
  static long long frameCount();
};

}  // namespace engine

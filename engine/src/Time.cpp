/*
 * Forwards each call to the world that is current at that moment and keeps no state of its own, so
 * the setters affect that world alone. realtimeSinceStartup and unscaledTime read the same clock.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
void Time::setFixedDeltaTime(float seconds) { World::Current().setFixedDeltaTime(seconds); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::setTimeScale(float scale) { World::Current().setTimeScale(scale); }
double Time::time() { return World::Current().time(); }
double Time::unscaledTime() { return World::Current().unscaledTime(); }
double Time::realtimeSinceStartup() { return World::Current().unscaledTime(); }
long long Time::frameCount() { return World::Current().frameCount(); }

}  // namespace engine

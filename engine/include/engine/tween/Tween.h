#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class FieldVisitor;
class Object;

enum class LoopType { None, Loop, PingPong };
// "none", "loop", "pingPong" (case-insensitive).
std::optional<LoopType> LoopTypeFromName(std::string_view name);
std::string_view LoopTypeName(LoopType loop);
// Component fields of loop type appear in scene documents by name.
void Field(FieldVisitor& v, std::string_view name, LoopType& loop);

// Which components of a vector a tween drives; the others are left to the game (or to
// other tweens: a tween of position x and one of position y run side by side).
enum class Axes : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };

// Settings of one tween; every field has a sensible default.
struct TweenOptions {
  float time = 1.0f;   // seconds for one run from start to target
  float delay = 0.0f;  // seconds before it starts (the start value is read when it starts)
  Ease ease = Ease::EaseOutExpo;
  LoopType loop = LoopType::None;
  Axes axes = Axes::XYZ;
  bool local = false;            // local position / rotation instead of world
  bool ignoreTimeScale = false;  // run on unscaled time: keeps going at time scale 0
  std::string name;              // for StopByName
  // Every step, after the property is set; value tweens get the value through their own callback.
  std::function<void()> onUpdate;
  // When a tween without loop reaches its target (not when stopped or taken over).
  std::function<void()> onComplete;
  // Also on completion: the operation of this name (CallMethod) on the components of
  // onCompleteTarget, or of the tweened object when that is empty.
  std::string onCompleteMethod;
  Ref<Object> onCompleteTarget;
};

// A running tween, to stop it or ask whether it still runs.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  bool IsRunning() const;
  void Stop() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

// Animates one property of one object from its value when the tween starts (after the
// delay) or from a given value to a target. Runs in the world's TweenSystem, after the
// frame's updates. A tween on a property (and axis) that another tween of the same object
// drives takes it over: the older tween lets go of it, and stops when it drives nothing else.
// Colour and alpha act on the object's UI graphic (Image or Text) or on what a registered
// colour provider (TweenSystem::AddColorProvider) finds, else on a mesh renderer's own material.
class Tween {
 public:
  static TweenHandle MoveTo(Object& obj, const Vector3& target, const TweenOptions& options = {});
  // Jumps to `from` now and tweens back to the current position.
  static TweenHandle MoveFrom(Object& obj, const Vector3& from, const TweenOptions& options = {});
  static TweenHandle MoveAdd(Object& obj, const Vector3& offset, const TweenOptions& options = {});
  // Euler angles in degrees; each angle goes the short way round.
  static TweenHandle RotateTo(Object& obj, const Vector3& eulerDegrees, const TweenOptions& options = {});
  static TweenHandle ScaleTo(Object& obj, const Vector3& target, const TweenOptions& options = {});
  static TweenHandle ScaleFrom(Object& obj, const Vector3& from, const TweenOptions& options = {});
  static TweenHandle ScaleAdd(Object& obj, const Vector3& amount, const TweenOptions& options = {});
  static TweenHandle ColorTo(Object& obj, const Color& target, const TweenOptions& options = {});
  static TweenHandle FadeTo(Object& obj, float alpha, const TweenOptions& options = {});
  static TweenHandle FadeFrom(Object& obj, float alpha, const TweenOptions& options = {});
  // A plain value from `from` to `to`; onValue gets it every step. Owned by obj (stopped with it).
  static TweenHandle ValueTo(Object& obj, float from, float to, std::function<void(float)> onValue,
                             const TweenOptions& options = {});

  // Stops every tween of the object / with the name / of the object with the name.
  static void Stop(Object& obj);
  static void StopByName(std::string_view name);
  static void Stop(Object& obj, std::string_view name);
  // Tweens of the object that have not finished (waiting in their delay counts).
  static int Count(const Object& obj);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The tween list of a TweenSystem.
struct TweenSystem::Impl {
  enum class Property { Position, Rotation, Scale, Color, Value };
  enum class Mode { To, From, Add };

  struct Request {
    Property property = Property::Position;
    Mode mode = Mode::To;
    Vector4 value{0.0f};  // target, start (From) or amount (Add)
    uint8_t channels = 0xF;  // colour tweens: r g b a bits (alpha only: 8)
    std::function<void(float)> onValue;  // Value tweens
    float valueFrom = 0.0f;
  };

  struct Running {
    uint64_t id = 0;
    Ref<Object> object;
    Request request;
    TweenOptions options;
    uint8_t mask = 0;  // axes (x y z) or colour channels (r g b a) still driven
    bool started = false;
    bool done = false;
    float wait = 0.0f;     // delay left
    float elapsed = 0.0f;  // time into the current run
    bool forward = true;   // ping-pong direction
    Vector4 from{0.0f};
    Vector4 to{0.0f};
    std::optional<ColorChannel> color;
  };

  // The tween list of the current world's TweenSystem, or null.
  static Impl* Current();
  uint64_t Add(Object& obj, Request request, const TweenOptions& options);
  void Step();
  void StopIf(const std::function<bool(const Running&)>& which);
  Running* Find(uint64_t id);

  std::vector<Running> tweens;
  std::vector<Running> added;  // made while stepping; they join after the step
  bool stepping = false;
  uint64_t nextId = 1;
  static std::vector<ColorProvider>& Providers();

 private:
  bool Start(Running& t);
  void Apply(Running& t, float eased);
  void Complete(Running& t);
  Vector4 Read(Running& t) const;
};

}  // namespace engine

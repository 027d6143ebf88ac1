#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/System.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

// Runs the tweens of a world, once per frame after the updates.
class TweenSystem : public System {
 public:
  // How a colour tween reads and writes the colour of something on an object.
  struct ColorChannel {
    std::function<Color()> get;
    std::function<void(const Color&)> set;
  };
  // Finds the colour an object's colour and alpha tweens drive; nothing when it has none.
  using ColorProvider = std::function<std::optional<ColorChannel>(Object&)>;

  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The tween system of the current world, or null.
  static TweenSystem* Current();
  // Consulted after the object's UI graphic, newest first.
  static void AddColorProvider(ColorProvider provider);

  void AfterUpdate() override;

  size_t runningCount() const;
  // Whether a tween that ends is running (a page sliding, a fade): one that loops for ever
  // (a button's pulse) does not count.
  bool transitionRunning() const;

  // The tween list; defined in the engine's tween code.
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

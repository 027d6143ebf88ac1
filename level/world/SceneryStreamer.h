#pragma once
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Keeps the stretches of a level's scenery near the camera built and puts away those far
// from it, so that a long level costs the memory of what can be seen. A stretch is always
// grown the same, whenever it is built.
class SceneryStreamer : public engine::Component {
  ENGINE_COMPONENT(SceneryStreamer)
 public:
  // What grows the stretches.
  class Source {
   public:
    virtual ~Source() = default;
    virtual size_t StretchCount() const = 0;
    virtual engine::Vector3 StretchCentre(size_t index) const = 0;
    // The stretch's objects under one root made under `parent`.
    virtual engine::Object& BuildStretch(size_t index, engine::Transform& parent) = 0;
  };

  static constexpr float kBuildDistance = 1100.0f;  // the fog has all but hidden the land beyond
  static constexpr float kDropDistance = 1400.0f;

  void SetSource(std::shared_ptr<Source> source);
  // Every stretch within reach of a point, at once (the level's start, before its first frame).
  void BuildAround(const engine::Vector3& point);
  void BuildAll();
  size_t builtCount() const;

  // One stretch at most a frame, the nearest missing one: building takes a few milliseconds.
  void Update() override;

 private:
  std::shared_ptr<Source> source_;
  std::vector<engine::Ref<engine::Object>> built_;
};

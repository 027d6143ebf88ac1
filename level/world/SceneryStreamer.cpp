/*
 * Builds and drops stretches as the camera moves, measuring distance in plan so that height does
 * not count. The building methods fill only empty slots of built_, whose size SetSource takes from
 * the source, so without a source their loops have nothing to visit.
 */
#include "level/world/SceneryStreamer.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/render/Camera.h>

ENGINE_REGISTER_COMPONENT(SceneryStreamer);

namespace {
float PlanDistance(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void SceneryStreamer::SetSource(std::shared_ptr<Source> source) {
  source_ = std::move(source);
  built_.assign(source_ ? source_->StretchCount() : 0, {});
}

void SceneryStreamer::BuildAround(const engine::Vector3& point) {
  for (size_t i = 0; i < built_.size(); ++i)
    if (!built_[i] && PlanDistance(source_->StretchCentre(i), point) < kBuildDistance)
      built_[i] = &source_->BuildStretch(i, transform());
}

void SceneryStreamer::BuildAll() {
  for (size_t i = 0; i < built_.size(); ++i)
    if (!built_[i]) built_[i] = &source_->BuildStretch(i, transform());
}

size_t SceneryStreamer::builtCount() const {
  size_t n = 0;
  for (const auto& b : built_) n += b ? 1 : 0;
  return n;
}

void SceneryStreamer::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!source_ || !camera) return;
  const engine::Vector3 eye = camera->transform().position();
  // built_.size() stands for "none found". Between 1100 and 1400 nothing is built or dropped, so a
  // camera moving to and fro around 1100 does not build and destroy the same stretch again and
  // again.
  size_t nearest = built_.size();
  float nearestDistance = kBuildDistance;
  for (size_t i = 0; i < built_.size(); ++i) {
    const float d = PlanDistance(source_->StretchCentre(i), eye);
    if (built_[i] && d > kDropDistance) {
      engine::Object::Destroy(*built_[i].get());
      built_[i].reset();
    } else if (!built_[i] && d < nearestDistance) {
      nearest = i;
      nearestDistance = d;
    }
  }
  if (nearest < built_.size()) built_[nearest] = &source_->BuildStretch(nearest, transform());
}

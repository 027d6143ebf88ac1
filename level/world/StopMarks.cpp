#include "level/world/StopMarks.h"

#include <algorithm>
#include <memory>

#include <engine/Object.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include "behaviours/StationPointAnimation.h"
#include "track/TrackLook.h"

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

const Color kStopWhite{0.97f, 0.97f, 0.95f, 1};
const Color kZonePaint{0.20f, 0.50f, 0.95f, 1};
// The tint the paint pulses to: lighter, the white bars staying white.
const Color kZoneGlow{1.7f, 1.5f, 1.1f, 1};

void ShowMark(engine::Object& obj, const MeshBuilder& mesh, std::shared_ptr<engine::Material> material) {
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh.Build();
  r.sharedMaterial = std::move(material);
}
}  // namespace

void StopMarks::Zone(engine::Transform& parent, const std::vector<Vector3>& centreline, float side) {
  if (centreline.size() < 2) return;
  // Inside the platform's yellow edge line, across most of its width, a hair above its top.
  const float a = (1.75f + 0.7f) * side, b = (1.75f + 3.4f) * side;
  const float lo = std::min(a, b), hi = std::max(a, b), top = kPlatformTop, paint = kPlatformTop + 0.012f;
  MeshBuilder mesh;
  mesh.Extrude({{{lo, top}, {lo, paint}, {hi, paint}, {hi, top}}, centreline}, engine::Matrix4(1.0f), kZonePaint);
  // White bars across the ends: where the painted stretch begins and ends.
  const size_t last = centreline.size() - 1;
  const Vector3 in = glm::normalize(centreline[1] - centreline[0]) * 0.4f;
  const Vector3 out = glm::normalize(centreline[last] - centreline[last - 1]) * 0.4f;
  for (const std::vector<Vector3>& bar : {std::vector<Vector3>{centreline[0], centreline[0] + in},
                                          std::vector<Vector3>{centreline[last] - out, centreline[last]}})
    mesh.Extrude({{{lo, top}, {lo, paint + 0.002f}, {hi, paint + 0.002f}, {hi, top}}, bar}, engine::Matrix4(1.0f),
                 kStopWhite);
  engine::Object& zone = engine::Object::Create("StopZone", &parent);
  ShowMark(zone, mesh, TrackLook::SharedMaterial());
  // The paint glows and fades, so the stretch to stop on catches the eye from the cab.
  auto& pulse = zone.AddComponent<StationPointAnimation>();
  pulse._ToColor = kZoneGlow;
  pulse._Time = 0.8f;
}

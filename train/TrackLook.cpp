/*
 * Turns a centreline into track meshes by sweeping flat cross-sections along it. Build cuts the
 * line into chunks by distance, and AddChunk makes the rails, sleepers, ballast and embankment of
 * each one, using At to find the cut points and sleeper positions. Platform sweeps its own section
 * along the whole line. Heights are relative to the rail top, so everything under the rail head
 * has a negative y, and all the meshes share one material and differ by vertex colour.
 */
#include "train/TrackLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include <engine/Object.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

namespace {
const Color kRailSteel{0.46f, 0.44f, 0.42f, 1.0f};
const Color kSleeperWood{0.36f, 0.26f, 0.18f, 1.0f};
const Color kBallast{0.55f, 0.52f, 0.48f, 1.0f};
const Color kEmbankment{0.50f, 0.43f, 0.32f, 1.0f};
const Color kPlatformTop{0.72f, 0.70f, 0.66f, 1.0f};
const Color kPlatformEdge{0.93f, 0.80f, 0.20f, 1.0f};

constexpr float kRailHeight = 0.16f;
constexpr float kSleeperHeight = 0.16f;

// Flat-bottomed rail cross-section, foot to head, up the left side and down the right;
// its underside sits on the sleepers and is never seen.
std::vector<Vector2> RailSection(float centre) {
  const float p[][2] = {{-0.065f, 0.0f}, {-0.012f, 0.03f}, {-0.036f, 0.12f}, {-0.036f, 0.16f},
                        {0.036f, 0.16f},  {0.036f, 0.12f},  {0.012f, 0.03f},  {0.065f, 0.0f}};
  std::vector<Vector2> out;
  // Lowers the profile by the rail's height, so the head lies at 0, on the centreline, and the
  // foot at -0.16.
  for (const auto& q : p) out.emplace_back(centre + q[0], q[1] - kRailHeight);
  return out;
}

// The path without points that lie on a straight line through their neighbours: long
// straights need no cross-sections in between.
std::vector<Vector3> Simplified(const std::vector<Vector3>& path) {
  if (path.size() < 3) return path;
  std::vector<Vector3> out = {path.front()};
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    // The first direction runs from the last point kept, not from the previous one, so a gentle
    // bend adds up until a point is kept. The limit is a turn of about 0.57 degrees.
    const Vector3 a = glm::normalize(path[i] - out.back()), b = glm::normalize(path[i + 1] - path[i]);
    if (glm::dot(a, b) < 0.99995f) out.push_back(path[i]);
  }
  out.push_back(path.back());
  return out;
}

// Places a cross-track shape at a station: x runs across the track and z along it.
Matrix4 Frame(const TrackLook::Station& s) {
  return glm::translate(Matrix4(1.0f), s.position) * glm::mat4_cast(engine::math::LookRotation(s.forward));
}

void Show(engine::Object& obj, const MeshBuilder& b, int layer) {
  obj.setLayer(layer);
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = b.Build();
  r.sharedMaterial = TrackLook::SharedMaterial();
}

void AddChunk(engine::Transform& parent, const std::vector<Vector3>& path, float from, float to, int index,
              const TrackLook::Options& o) {
  std::vector<Vector3> piece;
  piece.push_back(TrackLook::At(path, from).position);
  float walked = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) {
    walked += glm::distance(path[i - 1], path[i]);
    // Both bounds are strict because At supplies the end points; a path point right on a cut would
    // otherwise appear twice.
    if (walked > from && walked < to) piece.push_back(path[i]);
  }
  piece.push_back(TrackLook::At(path, to).position);
  if (piece.size() < 2 || glm::distance(piece.front(), piece.back()) < 1e-3f) return;

  MeshBuilder b, bed;
  const std::vector<Vector3> rails = Simplified(piece);
  const float half = o.railSpacing * 0.5f;
  for (float side : {-half, half}) b.Extrude({RailSection(side), rails}, Matrix4(1.0f), kRailSteel);
  // Each sleeper is its top face, swept across the track: from the height of a camera its
  // sides are a line of a pixel or two, not worth the triangles.
  const float sleeperTop = -kRailHeight, width = 0.24f, reach = half + 0.55f;
  const MeshBuilder::Sweep sleeper{{{-width * 0.5f, 0.0f}, {width * 0.5f, 0.0f}}, {{-reach, 0, 0}, {reach, 0, 0}}};
  // Starts half a spacing in, so that two neighbouring chunks do not both lay a sleeper on their
  // shared border.
  for (float d = from + o.sleeperSpacing * 0.5f; d < to; d += o.sleeperSpacing)
    b.Extrude(sleeper, glm::translate(Frame(TrackLook::At(path, d)), Vector3(0, sleeperTop, 0)), kSleeperWood);
  // The ballast top lies at -0.256, leaving 0.096 m of sleeper height above it, and its bottom at
  // -0.706.
  const float bedTop = sleeperTop - kSleeperHeight * 0.6f;
  const float bedBottom = bedTop - 0.45f;
  const float shoulder = reach + 0.4f, toe = shoulder + 0.75f;
  if (o.ballast)
    bed.Extrude({{{-toe, bedBottom}, {-shoulder, bedTop}, {shoulder, bedTop}, {toe, bedBottom}}, rails}, Matrix4(1.0f),
              kBallast);
  if (o.embankmentHeight > 0.0f) {
    const float foot = bedBottom - o.embankmentHeight;
    // Slopes out 1.6 m for each metre down: the default 0.6 m height adds 0.96 m on either side.
    // The top edge meets the ballast's toe, so the two sections join without a gap.
    const float spread = toe + o.embankmentHeight * 1.6f;
    bed.Extrude({{{-spread, foot}, {-toe, bedBottom}, {toe, bedBottom}, {spread, foot}}, rails}, Matrix4(1.0f),
                kEmbankment);
  }
  engine::Object& chunk = engine::Object::Create("TrackChunk" + std::to_string(index), &parent);
  // With ballast and embankment both off, the chunk object has no mesh but still parents the
  // rails, which need their own object to have their own layer.
  if (!bed.empty()) Show(chunk, bed, o.layer);
  Show(engine::Object::Create("Rails", &chunk.transform()), b, o.detailLayer);
}
}  // namespace

// Made on the first call and kept, so a change to it shows on all the track.
std::shared_ptr<engine::Material> TrackLook::SharedMaterial() {
  static const auto material = [] {
    auto m = std::make_shared<engine::Material>();
    m->setName("Track");
    return m;
  }();
  return material;
}

float TrackLook::Length(const std::vector<Vector3>& points) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  return total;
}

// Walks the segments, taking each length off the distance: with segments of 10 and 20 m, 15 m
// leaves 5 m in the second, a quarter along. A negative distance is held to the start, and the
// last segment takes whatever is left. The heading is that of the segment, so it jumps at corners.
TrackLook::Station TrackLook::At(const std::vector<Vector3>& points, float distance) {
  for (size_t i = 1; i < points.size(); ++i) {
    const float seg = glm::distance(points[i - 1], points[i]);
    if (distance <= seg || i + 1 == points.size()) {
      const float t = seg > 0.0f ? std::clamp(distance / seg, 0.0f, 1.0f) : 0.0f;
      const Vector3 f = seg > 0.0f ? (points[i] - points[i - 1]) / seg : Vector3(0, 0, 1);
      return {glm::mix(points[i - 1], points[i], t), f};
    }
    distance -= seg;
  }
  return {points.empty() ? Vector3(0.0f) : points.front(), {0, 0, 1}};
}

std::vector<Vector3> TrackLook::Resample(const std::vector<Vector3>& points, float step) {
  std::vector<Vector3> out;
  if (points.empty()) return out;
  out.push_back(points.front());
  for (size_t i = 1; i < points.size(); ++i) {
    const float seg = glm::distance(points[i - 1], points[i]);
    // Each segment is divided evenly on its own, which keeps the corners: 5 m at step 2 becomes
    // three parts of 1.67 m.
    const int n = std::max(1, static_cast<int>(std::ceil(seg / std::max(step, 0.01f))));
    for (int k = 1; k <= n; ++k) out.push_back(glm::mix(points[i - 1], points[i], static_cast<float>(k) / n));
  }
  return out;
}

int TrackLook::Build(engine::Transform& parent, const std::vector<Vector3>& centreline, const Options& options) {
  if (centreline.size() < 2) return 0;
  const float total = TrackLook::Length(centreline);
  // The lower bound keeps the loop moving when the option is zero or negative. A line of 250 m at
  // 120 m a chunk gives 120, 120 and 10 m.
  const float chunk = std::max(options.chunkLength, 10.0f);
  int made = 0;
  for (float from = 0.0f; from < total - 1e-3f; from += chunk)
    AddChunk(parent, centreline, from, std::min(from + chunk, total), made++, options);
  return made;
}

void TrackLook::Platform(engine::Transform& parent, const std::vector<Vector3>& centreline, float side, float height,
                         float width) {
  if (centreline.size() < 2) return;
  const float inner = 1.75f * side, outer = (1.75f + width) * side;
  // The height counts from the underside of the sleepers, so 0.9 m puts the top 0.58 m above the
  // rails.
  const float top = height - kRailHeight - kSleeperHeight;
  // On the left the outer edge has the smaller x; sorting keeps the section's points in the same
  // order on both sides.
  const float lo = std::min(inner, outer), hi = std::max(inner, outer);
  MeshBuilder b;
  b.Extrude({{{lo, -1.2f}, {lo, top}, {hi, top}, {hi, -1.2f}}, centreline, true, true, 1.0f}, Matrix4(1.0f),
            kPlatformTop);
  // The yellow safety line along the edge by the track.
  const float edge0 = side > 0 ? inner + 0.25f : inner - 0.55f, edge1 = edge0 + 0.3f;
  // Raised by a centimetre so that it does not share a plane with the platform top and flicker.
  b.Extrude({{{edge0, top}, {edge0, top + 0.01f}, {edge1, top + 0.01f}, {edge1, top}}, centreline}, Matrix4(1.0f),
            kPlatformEdge);
  Show(engine::Object::Create("Platform", &parent), b, 0);
}

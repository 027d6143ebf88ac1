#include "track/TrackLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <engine/Object.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture.h>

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

// Rail cross-section, up the left side, over the head and down the right; its underside
// sits on the sleepers and is never seen. Three faces: the web and foot of a real rail are
// a pixel or two from a cab's height, and each long thin face costs a software renderer
// dearly.
std::vector<Vector2> RailSection(float centre) {
  const float p[][2] = {{-0.05f, 0.0f}, {-0.036f, 0.16f}, {0.036f, 0.16f}, {0.05f, 0.0f}};
  std::vector<Vector2> out;
  for (const auto& q : p) out.emplace_back(centre + q[0], q[1] - kRailHeight);
  return out;
}

// The path without points that lie on a straight line through their neighbours: long
// straights need no cross-sections in between.
std::vector<Vector3> Simplified(const std::vector<Vector3>& path) {
  if (path.size() < 3) return path;
  std::vector<Vector3> out = {path.front()};
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    const Vector3 a = glm::normalize(path[i] - out.back()), b = glm::normalize(path[i + 1] - path[i]);
    if (glm::dot(a, b) < 0.99995f) out.push_back(path[i]);
  }
  out.push_back(path.back());
  return out;
}

void Show(engine::Object& obj, const MeshBuilder& b, int layer,
          const std::shared_ptr<engine::Material>& material = TrackLook::SharedMaterial()) {
  obj.setLayer(layer);
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = b.Build();
  r.sharedMaterial = material;
}

// Sleepers are painted on one strip per chunk, a texture of one sleeper and the ballast
// between two, repeated along the track: hundreds of small quads cost a software renderer
// far more than a textured strip, and far sleepers blend into the ballast instead of
// flickering.
constexpr float kSleeperWidth = 0.24f;

std::shared_ptr<engine::Material> SleeperMaterial(float spacing) {
  static std::map<int, std::shared_ptr<engine::Material>> made;
  auto& m = made[static_cast<int>(std::lround(spacing * 1000.0f))];
  if (m) return m;
  auto texture = std::make_shared<engine::Texture>();
  texture->width = 4;
  texture->height = 16;
  const float wood = std::clamp(kSleeperWidth / spacing, 0.0f, 1.0f);
  for (int y = 0; y < texture->height; ++y) {
    // Each repeat has its sleeper in the middle: the first lies half a spacing into the chunk.
    const float along = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture->height);
    const Color c = std::abs(along - 0.5f) < wood * 0.5f ? kSleeperWood : kBallast;
    for (int x = 0; x < texture->width; ++x)
      for (float channel : {c.r, c.g, c.b, c.a}) texture->pixels.push_back(static_cast<uint8_t>(channel * 255.0f + 0.5f));
  }
  m = std::make_shared<engine::Material>();
  m->setName("Sleepers");
  m->mainTexture = texture;
  return m;
}

void AddChunk(engine::Transform& parent, const std::vector<Vector3>& path, float from, float to, int index,
              const TrackLook::Options& o) {
  std::vector<Vector3> piece;
  piece.push_back(TrackLook::At(path, from).position);
  float walked = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) {
    walked += glm::distance(path[i - 1], path[i]);
    if (walked > from && walked < to) piece.push_back(path[i]);
  }
  piece.push_back(TrackLook::At(path, to).position);
  if (piece.size() < 2 || glm::distance(piece.front(), piece.back()) < 1e-3f) return;

  MeshBuilder b, bed, sleepers;
  const std::vector<Vector3> rails = Simplified(piece);
  const float half = o.railSpacing * 0.5f;
  for (float side : {-half, half}) b.Extrude({RailSection(side), rails}, Matrix4(1.0f), kRailSteel);
  // The sleepers' top faces: from the height of a camera their sides are a line of a pixel
  // or two, not worth drawing.
  const float sleeperTop = -kRailHeight, reach = half + 0.55f;
  const float spacing = std::max(o.sleeperSpacing, kSleeperWidth);
  sleepers.Extrude({{{-reach, sleeperTop}, {reach, sleeperTop}}, rails, false, false, spacing});
  const float bedTop = sleeperTop - kSleeperHeight * 0.6f;
  const float bedBottom = bedTop - 0.45f;
  const float shoulder = reach + 0.4f, toe = shoulder + 0.75f;
  // Only the faces that show: a software renderer pays for every pixel of a face hidden under
  // another as if it showed. The ballast's sides rise to the sleepers' edges, which cover the
  // rest of its top; the embankment's top lies under the ballast.
  const auto bothSides = [&](std::vector<Vector2> left, const Color& color) {
    bed.Extrude({left, rails}, Matrix4(1.0f), color);
    std::vector<Vector2> right;
    for (auto p = left.rbegin(); p != left.rend(); ++p) right.emplace_back(-p->x, p->y);
    bed.Extrude({right, rails}, Matrix4(1.0f), color);
  };
  if (o.ballast) bothSides({{-toe, bedBottom}, {-shoulder, bedTop}, {-reach, sleeperTop}}, kBallast);
  if (o.embankmentHeight > 0.0f) {
    const float foot = bedBottom - o.embankmentHeight;
    const float spread = toe + o.embankmentHeight * 1.6f;
    if (o.ballast)
      bothSides({{-spread, foot}, {-toe, bedBottom}}, kEmbankment);
    else
      bed.Extrude({{{-spread, foot}, {-toe, bedBottom}, {toe, bedBottom}, {spread, foot}}, rails}, Matrix4(1.0f),
                  kEmbankment);
  }
  engine::Object& chunk = engine::Object::Create("TrackChunk" + std::to_string(index), &parent);
  if (!bed.empty()) Show(chunk, bed, o.layer);
  Show(engine::Object::Create("Sleepers", &chunk.transform()), sleepers, o.detailLayer, SleeperMaterial(spacing));
  Show(engine::Object::Create("Rails", &chunk.transform()), b, o.detailLayer);
}
}  // namespace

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
    const int n = std::max(1, static_cast<int>(std::ceil(seg / std::max(step, 0.01f))));
    for (int k = 1; k <= n; ++k) out.push_back(glm::mix(points[i - 1], points[i], static_cast<float>(k) / n));
  }
  return out;
}

int TrackLook::Build(engine::Transform& parent, const std::vector<Vector3>& centreline, const Options& options) {
  if (centreline.size() < 2) return 0;
  const float total = TrackLook::Length(centreline);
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
  const float top = height - kRailHeight - kSleeperHeight;
  const float lo = std::min(inner, outer), hi = std::max(inner, outer);
  MeshBuilder b;
  b.Extrude({{{lo, -1.2f}, {lo, top}, {hi, top}, {hi, -1.2f}}, centreline, true, true, 1.0f}, Matrix4(1.0f),
            kPlatformTop);
  // The yellow safety line along the edge by the track.
  const float edge0 = side > 0 ? inner + 0.25f : inner - 0.55f, edge1 = edge0 + 0.3f;
  b.Extrude({{{edge0, top}, {edge0, top + 0.01f}, {edge1, top + 0.01f}, {edge1, top}}, centreline}, Matrix4(1.0f),
            kPlatformEdge);
  Show(engine::Object::Create("Platform", &parent), b, 0);
}

#include "level/world/SceneryLandmarks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <engine/Object.h>
#include <engine/render/Light.h>
#include <engine/render/TextMesh.h>
#include <glm/gtc/matrix_transform.hpp>

#include "languages/TextObserver.h"
#include "level/world/SceneryCells.h"
#include "level/world/RiverWater.h"
#include "level/world/SceneryProps.h"
#include "level/world/SeededRandom.h"
#include "level/world/Terrain.h"
#include "track/TrackLayout.h"
#include "track/TrackPath.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::Object;
using engine::Vector3;
using Style = ThemeScenery::Style;

// Bold letters on a sign; `size` is the text mesh's character size.
engine::TextMesh& SignText(Object& sign, const std::string& words, float size, const Color& color) {
  auto& text = sign.AddComponent<engine::TextMesh>();
  text.text = words;
  text.fontSize = 48;
  text.characterSize = size;
  text.color = color;
  text.bold = true;
  return text;
}

// "TICKETS" on the fascia of the kiosk's roof, in the player's language; `at` is the kiosk's frame.
void KioskSign(engine::Transform& parent, const Matrix4& at) {
  Object& sign = Object::Create("KioskSign", &parent);
  sign.transform().SetPositionAndRotation(Vector3(at * glm::vec4(-1.22f, 2.7f, 0.0f, 1.0f)),
                                          glm::quat_cast(glm::mat3(at)) *
                                              engine::math::AngleAxis(90.0f, Vector3(0, 1, 0)));
  auto& words = sign.AddComponent<TextObserver>();
  words.textHolder = &SignText(sign, "TICKETS", 0.04f, {0.12f, 0.19f, 0.27f, 1});
  words.key = "ticketsSign";
}
}  // namespace

std::string SceneryLandmarks::StationName(size_t index) const {
  static const char* kStarts[] = {"Ash", "Bel", "Cal", "Dun", "El",  "Fair", "Glen",  "Hol", "Kin",  "Lang",
                                  "Mar", "Nor", "Oak", "Pen", "Red", "Sil",  "Thorn", "Wes", "York", "Brae"};
  static const char* kEnds[] = {"ford", "mere",   "ton",   "field", "bury", "wick",  "dale", "stead",
                                "moor", "bridge", "haven", "ley",   "by",   "cross", "well"};
  SeededRandom names(static_cast<uint64_t>(site_.seed) * 104729u + static_cast<uint64_t>(site_.level) * 131u +
                     index);
  std::string name = std::string(kStarts[names.Below(20)]) + kEnds[names.Below(15)];
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return name;
}

// A shelter, benches, lamps and name boards on the platform, and a station house behind it.
void SceneryLandmarks::Station(const LevelDescription::Station& s, size_t index) {
  const TrackLayout::Route* r = site_.layout.FindRoute(s.route);
  if (!r) return;
  const TrackPath& path = *r->path;
  const float side = s.leftSide ? -1.0f : 1.0f;
  const float back = 5.55f;  // the platform's back edge, from the centre line
  const std::string name = StationName(index);
  site_.made.stationNames.push_back(name);
  const auto frame = [&](double at, float lateral) {
    const Vector3 p = path.PositionAt(at) + path.RightAt(at) * (side * lateral);
    return SceneryProps::At({p.x, p.y + 0.58f, p.z}, path.HeadingAt(at) + (side > 0.0f ? 0.0f : 180.0f));
  };
  // Three designs: a shelter and a house, a long canopy and a house, a small halt with a kiosk.
  // The menu's line (no level number) keeps the open shelter: its camera stands on that platform.
  const int design = site_.level == 0 ? 0
                                      : static_cast<int>((static_cast<size_t>(site_.level) * 7u + index * 5u +
                                                          static_cast<size_t>(site_.seed)) % 3u);
  site_.made.stationDesigns.push_back(design);
  SceneryProps::Target t = site_.cells.At(path.PositionAt(s.at), false);
  if (design == 1) {
    SceneryProps::Canopy(t, frame(s.at, back), static_cast<float>(s.length) * 0.6f);
  } else {
    const float shelter = std::min(design == 2 ? 12.0f : 30.0f, static_cast<float>(s.length) * 0.3f);
    SceneryProps::Shelter(t, frame(s.at, back), shelter);
  }
  if (design == 2) {
    const Matrix4 kiosk = frame(s.at - s.length * 0.25, back - 1.6f);
    SceneryProps::Kiosk(t, kiosk, site_.random);
    KioskSign(site_.made.root->transform(), kiosk);
  }
  for (double along : {-0.4, 0.4}) {
    const double at = s.at + s.length * along;
    SceneryProps::StreetLamp(
        t, frame(at, back - 0.3f) * glm::rotate(Matrix4(1.0f), glm::radians(-90.0f), Vector3(0, 1, 0)));
    Board(name, path, at + 6.0, side * (back - 0.4f), side);
  }
  if (design != 2) {
    const Vector3 house = site_.terrain.GroundBeside(path, s.at + s.length * 0.15, side * 14.0f);
    const Color city = design == 1 ? Color(0.62f, 0.40f, 0.32f, 1) : Color(0.70f, 0.62f, 0.52f, 1);
    const Color village = design == 1 ? Color(0.78f, 0.84f, 0.80f, 1) : Color(0.86f, 0.78f, 0.62f, 1);
    SceneryProps::StationHouse(site_.cells.At(house, true),
                               SceneryProps::At(house, path.HeadingAt(s.at) + (side > 0.0f ? 0.0f : 180.0f)),
                               site_.random, site_.style == Style::City ? city : village);
  }
  if (site_.style == Style::NightVillage) {
    // The platform lit for real: the train and the passengers show under the lamps.
    for (double along : {-0.25, 0.25}) {
      Object& lamp = Object::Create("PlatformLight", &site_.made.root->transform());
      lamp.transform().setPosition(path.PositionAt(s.at + s.length * along) + path.RightAt(s.at) * (side * 3.5f) +
                                   Vector3(0, 5.0f, 0));
      auto& light = lamp.AddComponent<engine::Light>();
      light.type = engine::Light::Type::Point;
      light.color = {1.0f, 0.85f, 0.6f, 1};
      light.intensity = 1.4f;
      light.range = 26.0f;
    }
  }
}

void SceneryLandmarks::Board(const std::string& name, const TrackPath& path, double at, float lateral, float side) {
  const Vector3 p = path.PositionAt(at) + path.RightAt(at) * lateral + Vector3(0, 0.58f, 0);
  const float heading = path.HeadingAt(at);
  const Matrix4 m = SceneryProps::At(p, heading + 90.0f * side);
  SceneryProps::Target t = site_.cells.At(p, false);
  for (float x : {-1.6f, 1.6f})
    t.lit.Box({0.12f, 2.6f, 0.12f}, glm::translate(m, {x, 1.3f, 0.1f}), {0.2f, 0.22f, 0.25f, 1});
  t.lit.Box({4.0f, 0.8f, 0.1f}, glm::translate(m, {0, 2.4f, 0.05f}), {0.10f, 0.20f, 0.42f, 1});
  Object& sign = Object::Create("StationName", &site_.made.root->transform());
  sign.transform().SetPositionAndRotation(Vector3(m * glm::vec4(0, 2.4f, -0.02f, 1)),
                                          engine::math::AngleAxis(heading + 90.0f * side, Vector3(0, 1, 0)));
  SignText(sign, name, 0.1f, {0.97f, 0.97f, 0.95f, 1});
}

void SceneryLandmarks::Bridge(const Crossing& c) {
  const TrackPath& path = *site_.layout.FindRoute(c.route)->path;
  const Color stone = site_.style == Style::Snow ? Color(0.50f, 0.50f, 0.52f, 1) : Color(0.58f, 0.50f, 0.42f, 1);
  const Color steel = site_.style == Style::City ? Color(0.30f, 0.42f, 0.35f, 1) : Color(0.35f, 0.30f, 0.28f, 1);
  SceneryProps::Target t = site_.cells.At(path.PositionAt((c.from + c.to) * 0.5), true);
  // Girders along both sides beside and under the rails, a railing on each, all clear of the
  // room a train needs; the deck between them.
  const std::vector<Vector3> line = path.Sample(c.from - 4.0, c.to + 4.0, 6.0);
  const auto beam = [&](float centre, float half, float bottom, float top) {
    t.lit.Extrude({{{centre - half, bottom}, {centre - half, top}, {centre + half, top}, {centre + half, bottom}},
                   line,
                   true,
                   true},
                  Matrix4(1.0f), steel);
  };
  for (float side : {-1.0f, 1.0f}) {
    beam(side * 2.6f, 0.25f, -2.4f, 0.1f);
    beam(side * 2.8f, 0.05f, 0.1f, 1.2f);
  }
  t.lit.Extrude({{{-2.6f, -1.6f}, {2.6f, -1.6f}}, line}, Matrix4(1.0f), Color(0.25f, 0.23f, 0.22f, 1));
  // Abutments at the ends, piers between, each down to the ground under it.
  const double span = c.to - c.from;
  const int piers = std::max(1, static_cast<int>(span / 28.0));
  for (int i = 0; i <= piers + 1; ++i) {
    const double at = c.from + span * static_cast<double>(i) / static_cast<double>(piers + 1);
    const Vector3 top = path.PositionAt(at);
    const float ground = std::min(site_.terrain.Height(top.x, top.z), top.y - 2.0f);
    const bool end = i == 0 || i == piers + 1;
    const float height = top.y - 2.2f - ground + 1.5f;
    const Matrix4 m = SceneryProps::At({top.x, ground - 1.5f + height * 0.5f, top.z}, path.HeadingAt(at));
    t.lit.Box(end ? Vector3(9.0f, height, 4.0f) : Vector3(6.0f, height, 2.6f), m, stone);
  }
  // A river along the valley's floor.
  if (site_.style != Style::Desert) {
    const double mid = (c.from + c.to) * 0.5;
    const Vector3 centre = path.PositionAt(mid);
    const float floor = site_.terrain.Height(centre.x, centre.z) + 0.6f;
    const Color water = site_.style == Style::Snow ? Color(0.80f, 0.88f, 0.95f, 1) : Color(0.22f, 0.38f, 0.52f, 1);
    const Matrix4 m = glm::translate(Matrix4(1.0f), {centre.x, floor, centre.z}) *
                      glm::mat4_cast(engine::math::AngleAxis(path.HeadingAt(mid), Vector3(0, 1, 0)));
    RiverWater::Build(site_.made.root->transform(), m, site_.band * 0.95f * 2.0f, 12.0f, water,
                      site_.style == Style::Snow);
  }
  ++site_.made.bridges;
}

void SceneryLandmarks::Tunnel(const Crossing& c) {
  const TrackPath& path = *site_.layout.FindRoute(c.route)->path;
  const Color rock = site_.style == Style::Snow ? Color(0.42f, 0.42f, 0.45f, 1) : Color(0.55f, 0.42f, 0.32f, 1);
  const Color lining{0.24f, 0.23f, 0.22f, 1};
  SceneryProps::Target t = site_.cells.At(path.PositionAt((c.from + c.to) * 0.5), true);
  // The bore: walls and vault, swept both ways along the line so that their faces show from
  // inside (the cab rides through it) as well as through the mouths.
  const std::vector<Vector3> line = path.Sample(c.from - 0.3, c.to + 0.3, 8.0);
  for (const std::vector<Vector3>& along : {line, std::vector<Vector3>(line.rbegin(), line.rend())})
    t.lit.Extrude({{{-3.0f, -1.5f}, {-3.0f, 5.0f}, {-1.6f, 6.6f}, {1.6f, 6.6f}, {3.0f, 5.0f}, {3.0f, -1.5f}}, along},
                  Matrix4(1.0f), lining);
  // At each mouth, a face of stone from the cutting's floor up to the hill, with the bore's
  // opening in it.
  for (double mouth : {c.from, c.to}) {
    const double outside = mouth == c.from ? mouth - 0.05 : mouth + 0.05;
    const double inside = mouth == c.from ? mouth + 0.05 : mouth - 0.05;
    const Vector3 centre = path.PositionAt(mouth), right = path.RightAt(mouth);
    const Vector3 forward =
        mouth == c.from ? path.RotationAt(mouth) * Vector3(0, 0, 1) : path.RotationAt(mouth) * Vector3(0, 0, -1);
    for (float l = -12.0f; l < 12.0f; l += 3.0f) {
      const float a = l, b = l + 3.0f;
      if (b > -3.0f && a < 3.0f) continue;  // the opening
      auto height = [&](double at, float lateral) {
        const Vector3 p = path.PositionAt(at) + path.RightAt(at) * lateral;
        return site_.terrain.Height(p.x, p.z);
      };
      const float lo = std::min(height(outside, a), height(outside, b)) - 0.5f;
      const float hi = std::max(height(inside, a), height(inside, b)) + 0.3f;
      const Vector3 p = centre + right * ((a + b) * 0.5f) - forward * 0.6f;
      t.lit.Box({3.05f, hi - lo, 1.2f}, SceneryProps::At({p.x, (lo + hi) * 0.5f, p.z}, path.HeadingAt(mouth)), rock);
    }
    // Over the opening the face reaches up to the hill above the bore (just inside the mouth:
    // outside it the land is the cutting's floor), so no sky shows over the portal.
    const Vector3 top = centre - forward * 0.6f;
    const Vector3 over = centre + forward * 1.0f;
    const float hill = site_.terrain.Height(over.x, over.z);
    if (hill > top.y + 6.8f)
      t.lit.Box({6.2f, hill - top.y - 6.3f, 1.2f},
                SceneryProps::At({top.x, (top.y + 6.5f + hill) * 0.5f, top.z}, path.HeadingAt(mouth)), rock);
    t.lit.Box({7.4f, 0.7f, 1.5f}, SceneryProps::At(top + Vector3(0, 6.9f, 0) - forward * 0.2f, path.HeadingAt(mouth)),
              Color(0.62f, 0.58f, 0.52f, 1));
  }
  ++site_.made.tunnels;
}

/*
 * Each prop is built from a few coarse solids appended to the merged mesh builders of a `Target`,
 * so a prop is only geometry and never an object of its own. `At` makes the frame a prop stands
 * in, with its origin on the ground and y up, and the helpers below shape beams, roofs and windows
 * inside such frames. What shines at night goes into `glow`, whose material is unlit, and the rest
 * into `lit`. Sizes and tints are drawn from the caller's `SeededRandom`, so an added or removed
 * draw shifts everything drawn after it.
 */
#include "level/world/SceneryProps.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "level/world/SeededRandom.h"

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;
using M = SceneryProps::M;

namespace {

const Color kWood{0.42f, 0.29f, 0.18f, 1};
const Color kDarkWood{0.30f, 0.20f, 0.13f, 1};
const Color kSnow{0.93f, 0.95f, 0.98f, 1};
const Color kSteel{0.55f, 0.56f, 0.58f, 1};
const Color kSceneryDark{0.16f, 0.16f, 0.17f, 1};
const Color kSceneryWhite{0.93f, 0.92f, 0.88f, 1};
const Color kPaneGlass{0.30f, 0.38f, 0.46f, 1};
// Used at night only, and only in the glow mesh, where it shows at full strength whatever the
// scene's light.
const Color kWarmLight{1.0f, 0.82f, 0.45f, 1};

// These three multiply on the right, so each works in the axes of the frame it is given: `Move`
// after `Turn` goes along the turned axes. `Scale` belongs innermost, or later moves would be
// stretched too.
M Move(const M& at, const Vector3& p) { return glm::translate(at, p); }
M Turn(const M& m, float degrees, const Vector3& axis = {0, 1, 0}) {
  return glm::rotate(m, glm::radians(degrees), axis);
}
M Scale(const M& m, const Vector3& s) { return glm::scale(m, s); }

// Clamped because a factor above 1 can overshoot: the snow's blue, 0.98 * 1.12, would be 1.10.
// Alpha is kept.
Color Shade(const Color& c, float k) { return Color(glm::clamp(Vector3(c) * k, 0.0f, 1.0f), c.a); }
// One draw per call, and one factor for all three channels, so the brightness varies rather than
// the hue.
Color Vary(const Color& c, SeededRandom& random, float amount = 0.12f) {
  return Shade(c, 1.0f + random.Range(-amount, amount));
}

// A cone standing on its base (with no base face: it stands on the ground), in few faces.
void Spike(MeshBuilder& b, const M& at, float radius, float height, int segments, const Color& color) {
  // A dome of a single ring is a cone. Made at unit size and stretched, it takes its height apart
  // from its radius, and `at` is its base rather than its middle.
  b.Dome(1.0f, segments, 1, Scale(at, {radius, height, radius}), color);
}

// A flat rectangle facing local -z (windows, doors, signs on a wall).
void Pane(MeshBuilder& b, const M& at, float width, float height, const Color& color) {
  // The plane lies flat facing up; the turn brings its face to -z. Callers set it a few
  // centimetres in front of the wall, as at the same depth the two would flicker.
  b.Plane({width, height}, 1, Turn(at, -90.0f, {1, 0, 0}), color);
}

// A beam of square section from a to b (in the prop's space).
void Beam(MeshBuilder& b, const M& at, const Vector3& from, const Vector3& to, float thickness, const Color& color) {
  const Vector3 d = to - from;
  const float length = glm::length(d);
  // Ends that coincide give no direction, and dividing by the length would put NaNs in the mesh
  // shared by the whole square.
  if (length < 1e-4f) return;
  const Vector3 f = d / length;
  // The cross product with y vanishes for an upright beam, so within about 18 degrees of vertical
  // x is the helper instead. A derrick's legs take this path: at 18 m high their f.y is about
  // 0.98.
  const Vector3 up = std::abs(f.y) > 0.95f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  // `y` needs no normalizing, being the product of two perpendicular unit vectors. This order
  // keeps the frame right-handed; a mirrored one would turn the box's faces inside out.
  const Vector3 x = glm::normalize(glm::cross(up, f)), y = glm::cross(f, x);
  M frame(1.0f);
  frame[0] = glm::vec4(x, 0);
  frame[1] = glm::vec4(y, 0);
  frame[2] = glm::vec4(f, 0);
  frame[3] = glm::vec4((from + to) * 0.5f, 1);
  b.Box({thickness, thickness, length}, at * frame, color);
}

// A pitched roof over a w x d footprint whose eaves stand at height h.
void Roof(MeshBuilder& b, const M& at, float w, float d, float h, float pitch, const Color& color) {
  // `pitch` is the ridge's rise as a share of the whole width: w = 5 and pitch 0.55 lift it 2.75
  // above h. The eaves reach 0.35 past the walls and dip 0.1 below their top, which hides the
  // joint. The ridge runs along z, so the gables are at the front and back.
  MeshBuilder::Sweep roof;
  roof.profile = {{-w * 0.5f - 0.35f, h - 0.1f}, {0.0f, h + w * pitch}, {w * 0.5f + 0.35f, h - 0.1f}};
  roof.path = {{0, 0, -d * 0.5f - 0.35f}, {0, 0, d * 0.5f + 0.35f}};
  // Closing the profile gives the roof its underside, and the caps fill the gables, which the
  // walls' box leaves open.
  roof.closed = true;
  roof.capEnds = true;
  b.Extrude(roof, at, color);
}

// Windows along one wall (the face at local z = -d/2, looking out along -z), `rows` high.
void Windows(const SceneryProps::Target& t, const M& at, float w, float d, int rows, float floorHeight,
             SeededRandom& random) {
  // One window per 2.6 m of wall, and at least one on a narrow wall. At night each window draws
  // from `random` and by day none does, so later draws differ between day and night for the same
  // seed.
  const int across = std::max(1, static_cast<int>(w / 2.6f));
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < across; ++i) {
      // The middle of each window's equal share of the wall: w = 9 gives three windows, at -3, 0
      // and 3.
      const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(across);
      const M where = Move(at, {x, floorHeight * (static_cast<float>(row) + 0.55f), -d * 0.5f - 0.04f});
      // At night most windows are lit; the others show dark glass.
      if (t.night && random.Chance(0.7f))
        Pane(t.glow, where, 1.0f, 1.1f, Shade(kWarmLight, random.Range(0.85f, 1.0f)));
      else
        Pane(t.lit, where, 1.0f, 1.1f, t.night ? Shade(kPaneGlass, 0.4f) : kPaneGlass);
    }
}

}  // namespace

// The scale is innermost, about the prop's own origin, so a scaled prop still stands at
// `position`.
M SceneryProps::At(const Vector3& position, float yawDegrees, float scale) {
  return Scale(Turn(glm::translate(M(1.0f), position), yawDegrees), Vector3(scale));
}

void SceneryProps::Cactus(const Target& t, const M& at, SeededRandom& random) {
  const Color green = Vary({0.30f, 0.46f, 0.26f, 1}, random);
  const float h = random.Range(3.0f, 5.5f);
  // The unit sphere is centred at half height and stretched by half of h, so it spans from the
  // ground to h.
  t.lit.Sphere(1.0f, 5, 3, Scale(Move(at, {0, h * 0.5f, 0}), {0.38f, h * 0.5f, 0.38f}), green);
  // The limit is drawn anew at each check: arm 0 always passes, arm 1 passes half the time and arm
  // 2 never does, so there are one or two arms. Drawing it once before the loop would change the
  // number of draws.
  for (int arm = 0; arm < 1 + random.Below(2); ++arm) {
    const float side = arm == 0 ? 1.0f : -1.0f, y = random.Range(h * 0.35f, h * 0.6f), up = random.Range(1.0f, 1.8f);
    t.lit.Box({0.9f, 0.4f, 0.4f}, Move(at, {side * 0.6f, y, 0}), green);
    t.lit.Sphere(1.0f, 4, 2, Scale(Move(at, {side * 1.0f, y + up * 0.5f, 0}), {0.26f, up * 0.6f, 0.26f}), green);
  }
}

void SceneryProps::Rock(const Target& t, const M& at, SeededRandom& random, const Color& color) {
  const Vector3 size(random.Range(1.2f, 4.0f), random.Range(0.8f, 2.4f), random.Range(1.2f, 3.5f));
  // The centre stands at 0.35 of the half height, so the lower part is buried and no gap shows on
  // sloping ground: size.y = 2 reaches from -1.3 to 2.7.
  t.lit.Sphere(1.0f, 5, 3, Scale(Turn(Move(at, {0, size.y * 0.35f, 0}), random.Range(0.0f, 180.0f)), size),
               Vary(color, random));
}

void SceneryProps::Shrub(const Target& t, const M& at, SeededRandom& random, const Color& color) {
  const float r = random.Range(0.5f, 1.2f);
  // Sunk a little like the rock: it reaches from 0.3 r below the ground to 1.1 r above it.
  t.lit.Sphere(r, 4, 2, Scale(Move(at, {0, r * 0.4f, 0}), {1, 0.7f, 1}), Vary(color, random));
}

void SceneryProps::Derrick(const Target& t, const M& at, SeededRandom& random) {
  const Color frame = Vary({0.55f, 0.22f, 0.14f, 1}, random, 0.08f);
  const float h = random.Range(18.0f, 26.0f), base = 3.2f, top = 0.7f;
  Vector3 corners[4];
  // The corners go round the square, (-1,-1), (1,-1), (1,1), (-1,1) in x and z, so that each one
  // and the next share a face. The girts below rely on this order.
  for (int i = 0; i < 4; ++i) corners[i] = Vector3(i % 3 == 0 ? -1.0f : 1.0f, 0.0f, i < 2 ? -1.0f : 1.0f);
  for (const Vector3& c : corners) Beam(t.lit, at, c * base, c * top + Vector3(0, h, 0), 0.28f, frame);
  // Girts at three heights and one cross brace per face.
  for (float level : {0.3f, 0.65f}) {
    // The legs' half spacing at this height, so the girts end on the legs: 2.45 at level 0.3 and
    // 1.575 at 0.65.
    const float half = base + (top - base) * level;
    for (int i = 0; i < 4; ++i)
      Beam(t.lit, at, corners[i] * half + Vector3(0, h * level, 0),
           corners[(i + 1) % 4] * half + Vector3(0, h * level, 0), 0.16f, frame);
  }
  t.lit.Box({1.6f, 1.0f, 1.6f}, Move(at, {0, h + 0.5f, 0}), frame);
  // The hut beside the tower starts at x = 3.6, just outside the legs' feet at 3.2.
  t.lit.Box({4.0f, 2.6f, 3.0f}, Move(at, {base + 2.4f, 1.3f, 0}), Vary({0.62f, 0.60f, 0.55f, 1}, random));
}

void SceneryProps::PumpJack(const Target& t, const M& at, SeededRandom& random) {
  const Color body = Vary({0.22f, 0.24f, 0.28f, 1}, random), head = {0.80f, 0.62f, 0.16f, 1};
  t.lit.Box({1.8f, 0.4f, 7.0f}, Move(at, {0, 0.2f, 0}), kSteel);
  // Three legs meet at (0, 4.2, 0), just under the beam's pivot.
  Beam(t.lit, at, {-0.7f, 0.3f, -0.6f}, {0, 4.2f, 0}, 0.22f, body);
  Beam(t.lit, at, {0.7f, 0.3f, -0.6f}, {0, 4.2f, 0}, 0.22f, body);
  Beam(t.lit, at, {0, 0.3f, 0.9f}, {0, 4.2f, 0}, 0.22f, body);
  const float tilt = random.Range(-12.0f, 12.0f);
  // The beam's own frame, tilted about its pivot. The head is placed in it and so follows the
  // tilt, while the box at the other end is placed from `at` and stays upright.
  const M beam = Turn(Move(at, {0, 4.4f, 0}), tilt, {1, 0, 0});
  t.lit.Box({0.45f, 0.5f, 6.5f}, beam, body);
  t.lit.Box({0.6f, 1.8f, 0.7f}, Move(beam, {0, -0.5f, 3.3f}), head);
  t.lit.Box({0.8f, 1.2f, 1.0f}, Move(at, {0, 1.6f, -2.6f}), body);
}

void SceneryProps::OilTank(const Target& t, const M& at, SeededRandom& random) {
  const float r = random.Range(4.5f, 8.0f), h = random.Range(6.0f, 10.0f);
  const Color paint = random.Chance(0.5f) ? Color(0.86f, 0.86f, 0.83f, 1) : Color(0.70f, 0.72f, 0.70f, 1);
  t.lit.Cylinder(r, h, 10, Move(at, {0, h * 0.5f, 0}), paint);
  // The painted band is 5 cm wider than the tank, or it would be hidden inside it.
  t.lit.Cylinder(r + 0.05f, 0.8f, 10, Move(at, {0, h * 0.75f, 0}), {0.72f, 0.16f, 0.12f, 1});
  // Flattened to 0.15 of its radius: a tank of r = 6 gets a roof 0.9 high.
  t.lit.Dome(r, 10, 1, Scale(Move(at, {0, h, 0}), {1, 0.15f, 1}), paint);
}

void SceneryProps::Fir(const Target& t, const M& at, SeededRandom& random, bool snowy) {
  const float h = random.Range(6.0f, 13.0f);
  const Color needles = Vary({0.13f, 0.30f, 0.17f, 1}, random);
  // The trunk tapers to a point at 0.35 h, inside the lower needles, which begin at 0.18 h.
  Spike(t.lit, at, 0.3f, h * 0.35f, 3, kDarkWood);
  // Two tiers of needles; on a snowy fir the top one is all but white.
  Spike(t.lit, Move(at, {0, h * 0.18f, 0}), h * 0.32f, h * 0.55f, 5, needles);
  // Starts below the lower tier's tip so that no gap shows: at h = 10 the tiers span 1.8 to 7.3
  // and 5 to 10.
  Spike(t.lit, Move(at, {0, h * 0.5f, 0}), h * 0.22f, h * 0.5f, 5, snowy ? glm::mix(needles, kSnow, 0.8f) : needles);
}

void SceneryProps::Cabin(const Target& t, const M& at, SeededRandom& random, bool snowy) {
  const float w = random.Range(4.5f, 6.5f), d = random.Range(5.0f, 7.0f), h = 2.8f;
  t.lit.Box({w, h, d}, Move(at, {0, h * 0.5f, 0}), Vary(kWood, random));
  Roof(t.lit, at, w, d, h, 0.55f, snowy ? kSnow : Vary({0.35f, 0.18f, 0.12f, 1}, random));
  // The chimney rises with the width as the ridge does, to stay above it: at w = 5 its top is at
  // 6.15 and the ridge at 5.55.
  t.lit.Box({0.7f, 2.2f, 0.7f}, Move(at, {w * 0.25f, h + w * 0.45f, d * 0.2f}), {0.45f, 0.40f, 0.38f, 1});
  Pane(t.lit, Move(at, {-w * 0.25f, 1.0f, -d * 0.5f - 0.03f}), 1.0f, 2.0f, kDarkWood);
  // Only the stretch of wall from the middle to 0.4 w gets a window, clear of the door on the
  // other side. The full `d` is still passed, as it sets how far forward the wall is.
  Windows(t, Move(at, {w * 0.2f, 0, 0}), w * 0.4f, d, 1, h, random);
}

void SceneryProps::Tree(const Target& t, const M& at, SeededRandom& random) {
  const float h = random.Range(5.0f, 10.0f);
  const Color leaf = Vary(random.Chance(0.5f) ? Color(0.20f, 0.40f, 0.17f, 1) : Color(0.30f, 0.47f, 0.19f, 1), random);
  Spike(t.lit, at, 0.3f, h * 0.75f, 3, kWood);
  // The crown reaches from about 0.36 h to 1.05 h and hides the trunk's tip at 0.75 h.
  t.lit.Sphere(h * 0.3f, 5, 3, Scale(Move(at, {0, h * 0.7f, 0}), {1, 1.15f, 1}), leaf);
}

void SceneryProps::House(const Target& t, const M& at, SeededRandom& random) {
  static const Color kWalls[] = {
      {0.88f, 0.82f, 0.70f, 1}, {0.80f, 0.60f, 0.46f, 1}, {0.92f, 0.90f, 0.84f, 1}, {0.72f, 0.74f, 0.62f, 1}};
  const float w = random.Range(6.5f, 9.5f), d = random.Range(7.0f, 10.0f);
  const int floors = random.Chance(0.4f) ? 2 : 1;
  const float h = 2.9f * static_cast<float>(floors);
  t.lit.Box({w, h, d}, Move(at, {0, h * 0.5f, 0}), kWalls[random.Below(4)]);
  Roof(t.lit, at, w, d, h, 0.45f, Vary({0.58f, 0.22f, 0.16f, 1}, random));
  Pane(t.lit, Move(at, {0, 1.05f, -d * 0.5f - 0.03f}), 1.1f, 2.1f, kDarkWood);
  Windows(t, at, w, d, floors, 2.9f, random);
  // Half a turn brings the back wall to -z, the side `Windows` works on. The side walls stay bare.
  Windows(t, Turn(at, 180.0f), w, d, floors, 2.9f, random);
}

void SceneryProps::Barn(const Target& t, const M& at, SeededRandom& random) {
  const float w = random.Range(9.0f, 12.0f), d = random.Range(12.0f, 16.0f), h = 4.5f;
  const Color red = Vary({0.62f, 0.16f, 0.12f, 1}, random, 0.08f);
  t.lit.Box({w, h, d}, Move(at, {0, h * 0.5f, 0}), red);
  MeshBuilder::Sweep roof;
  // A roof of two slopes, steep below and flatter above: for w = 10 the eaves are at 4.5, the
  // bends at 7.5 and the ridge at 8.7.
  roof.profile = {{-w * 0.5f - 0.3f, h},
                  {-w * 0.36f, h + w * 0.3f},
                  {0.0f, h + w * 0.42f},
                  {w * 0.36f, h + w * 0.3f},
                  {w * 0.5f + 0.3f, h}};
  roof.path = {{0, 0, -d * 0.5f - 0.3f}, {0, 0, d * 0.5f + 0.3f}};
  roof.closed = true;
  roof.capEnds = true;
  t.lit.Extrude(roof, at, {0.32f, 0.30f, 0.30f, 1});
  Pane(t.lit, Move(at, {0, 1.7f, -d * 0.5f - 0.03f}), 3.4f, 3.4f, kSceneryWhite);
  // The door lies 3 cm in front of the larger white pane, which shows round it as a frame.
  Pane(t.lit, Move(at, {0, 1.6f, -d * 0.5f - 0.06f}), 3.0f, 3.0f, Shade(red, 0.8f));
}

void SceneryProps::Silo(const Target& t, const M& at, SeededRandom& random) {
  const float r = random.Range(2.0f, 3.0f), h = random.Range(9.0f, 14.0f);
  const Color paint = Vary({0.70f, 0.72f, 0.74f, 1}, random, 0.06f);
  t.lit.Cylinder(r, h, 6, Move(at, {0, h * 0.5f, 0}), paint);
  t.lit.Dome(r, 6, 1, Scale(Move(at, {0, h, 0}), {1, 0.6f, 1}), Shade(paint, 0.85f));
}

void SceneryProps::HayBale(const Target& t, const M& at, SeededRandom& random) {
  // Turned about z the cylinder lies along x, and lifting it by its radius rests it on the ground.
  t.lit.Cylinder(0.75f, 1.3f, 5, Turn(Move(at, {0, 0.75f, 0}), 90.0f, {0, 0, 1}),
                 Vary({0.86f, 0.72f, 0.36f, 1}, random));
}

// Unlike the other props it has no frame: `from` and `to` are positions in the space of the mesh
// itself, at ground level.
void SceneryProps::Fence(const Target& t, const Vector3& from, const Vector3& to, const Color& color) {
  const float length = glm::distance(from, to);
  // Counts the gaps, with one post more than that: 20 m gives 3 gaps of 6.67 m and 4 posts. At
  // least one gap keeps the division below from being by zero.
  const int posts = std::max(1, static_cast<int>(length / 6.0f));
  for (int i = 0; i <= posts; ++i) {
    const Vector3 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(posts));
    t.lit.Box({0.14f, 1.3f, 0.14f}, glm::translate(M(1.0f), p + Vector3(0, 0.65f, 0)), color);
  }
  // The rails run straight from end to end, so a long fence does not follow dips in the ground
  // between them.
  for (float y : {0.55f, 1.05f}) Beam(t.lit, M(1.0f), from + Vector3(0, y, 0), to + Vector3(0, y, 0), 0.09f, color);
}

void SceneryProps::StreetLamp(const Target& t, const M& at) {
  // The arm reaches out along local +z; callers turn the frame to point it where the light should
  // hang.
  Spike(t.lit, at, 0.14f, 6.0f, 3, kSceneryDark);
  t.lit.Box({0.1f, 0.1f, 1.2f}, Move(at, {0, 5.45f, 0.55f}), kSceneryDark);
  if (t.night)
    t.glow.Box({0.4f, 0.22f, 0.5f}, Move(at, {0, 5.3f, 1.1f}), {1.0f, 0.92f, 0.7f, 1});
  else
    t.lit.Box({0.4f, 0.22f, 0.5f}, Move(at, {0, 5.3f, 1.1f}), {0.75f, 0.75f, 0.70f, 1});
}

void SceneryProps::Building(const Target& t, const M& at, SeededRandom& random, float height) {
  static const Color kFacades[] = {{0.72f, 0.70f, 0.66f, 1},
                                   {0.62f, 0.52f, 0.44f, 1},
                                   {0.82f, 0.78f, 0.68f, 1},
                                   {0.50f, 0.55f, 0.60f, 1},
                                   {0.76f, 0.64f, 0.52f, 1}};
  const float w = random.Range(12.0f, 22.0f), d = random.Range(12.0f, 20.0f);
  const Color facade = Vary(kFacades[random.Below(5)], random, 0.06f);
  t.lit.Box({w, height, d}, Move(at, {0, height * 0.5f, 0}), facade);
  // A band of windows round each floor, a little proud of the walls.
  const Color glass = t.night ? kWarmLight : Vary(kPaneGlass, random, 0.1f);
  // Only whole floors count, so the top band stays under the roof: a height of 20 gives 5 floors,
  // the last band ending at 16.15. Below 3.4 there are none.
  const int floors = static_cast<int>(height / 3.4f);
  for (int f = 0; f < floors; ++f)
    (t.night ? t.glow : t.lit)
        .Box({w + 0.12f, 1.3f, d + 0.12f}, Move(at, {0, 3.4f * static_cast<float>(f) + 1.9f, 0}), glass);
  t.lit.Box({w + 0.6f, 0.6f, d + 0.6f}, Move(at, {0, height + 0.3f, 0}), Shade(facade, 0.8f));
  if (random.Chance(0.6f))
    t.lit.Box({w * 0.3f, 2.4f, d * 0.3f}, Move(at, {w * 0.15f, height + 1.2f, -d * 0.1f}), Shade(facade, 0.7f));
}

void SceneryProps::Car(const Target& t, const M& at, SeededRandom& random) {
  static const Color kPaints[] = {{0.75f, 0.12f, 0.10f, 1},
                                  {0.15f, 0.30f, 0.62f, 1},
                                  {0.90f, 0.90f, 0.88f, 1},
                                  {0.20f, 0.20f, 0.22f, 1},
                                  {0.85f, 0.70f, 0.15f, 1}};
  const Color paint = kPaints[random.Below(5)];
  t.lit.Box({1.8f, 0.8f, 4.2f}, Move(at, {0, 0.65f, 0}), paint);
  t.lit.Box({1.6f, 0.6f, 2.2f}, Move(at, {0, 1.35f, -0.2f}), Shade(kPaneGlass, 0.7f));
}

void SceneryProps::Shelter(const Target& t, const M& at, float length) {
  const Color post{0.25f, 0.27f, 0.30f, 1}, roof{0.55f, 0.14f, 0.11f, 1};
  // Never fewer than two posts, as the spacing divides by posts - 1. A length of 30 gives four, at
  // -15, -5, 5 and 15.
  const int posts = std::max(2, static_cast<int>(length / 8.0f) + 1);
  for (int i = 0; i < posts; ++i) {
    const float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
    t.lit.Box({0.18f, 3.2f, 0.18f}, Move(at, {-0.6f, 1.6f, z}), post);
  }
  // The track is on local -x, so the roof reaches out that way, from 0.1 behind the origin to 2.9
  // before it.
  t.lit.Box({3.0f, 0.18f, length + 1.0f}, Move(at, {-1.4f, 3.3f, 0}), roof);
  t.lit.Box({0.1f, 2.2f, length}, Move(at, {-0.2f, 1.4f, 0}), {0.60f, 0.66f, 0.70f, 1});
  // Three benches, at -0.3, 0 and 0.3 of the length; the extra 0.1 keeps the last one when the
  // sums round up. `length` must be above zero, as the step is a share of it.
  for (float z = -length * 0.3f; z <= length * 0.3f + 0.1f; z += length * 0.3f) Bench(t, Move(at, {-0.8f, 0, z}));
  if (t.night)
    for (float z = -length * 0.25f; z <= length * 0.25f + 0.1f; z += length * 0.5f)
      t.glow.Box({0.3f, 0.12f, 1.2f}, Move(at, {-1.4f, 3.18f, z}), {1.0f, 0.95f, 0.8f, 1});
}

void SceneryProps::Canopy(const Target& t, const M& at, float length) {
  const Color post{0.20f, 0.32f, 0.26f, 1}, roof{0.72f, 0.74f, 0.76f, 1}, trim{0.85f, 0.80f, 0.62f, 1};
  const int posts = std::max(2, static_cast<int>(length / 8.0f) + 1);
  for (int i = 0; i < posts; ++i) {
    const float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
    t.lit.Box({0.22f, 3.9f, 0.22f}, Move(at, {-0.5f, 1.95f, z}), post);
    t.lit.Box({2.6f, 0.16f, 0.16f}, Move(at, {-1.6f, 3.75f, z}), post);
    // Benches stand at every second post, beginning with the second: a length of 36 has five posts
    // and benches at z = -9 and 9.
    if (i % 2 == 1) Bench(t, Move(at, {-1.0f, 0, z}));
  }
  // Its edge over the platform, clear of the trains' room; a valance along it.
  t.lit.Box({3.2f, 0.2f, length + 1.0f}, Move(at, {-1.4f, 4.0f, 0}), roof);
  t.lit.Box({0.08f, 0.5f, length + 1.0f}, Move(at, {-2.95f, 3.7f, 0}), trim);
  // Five strips, from -0.4 to 0.4 of the length, touching the underside of the roof at 3.9.
  if (t.night)
    for (float z = -length * 0.4f; z <= length * 0.4f + 0.1f; z += length * 0.2f)
      t.glow.Box({0.3f, 0.1f, 1.4f}, Move(at, {-1.6f, 3.85f, z}), kWarmLight);
}

void SceneryProps::Kiosk(const Target& t, const M& at, SeededRandom& random) {
  const Color walls = Vary({0.20f, 0.36f, 0.55f, 1}, random);
  t.lit.Box({2.4f, 2.6f, 3.0f}, Move(at, {0.2f, 1.3f, 0}), walls);
  // The roof's front edge is at x = -1.2. The "TICKETS" sign is placed separately at -1.22 and
  // height 2.7, so it must move along with this box.
  t.lit.Box({2.8f, 0.2f, 3.4f}, Move(at, {0.2f, 2.7f, 0}), kSceneryWhite);
  (t.night ? t.glow : t.lit).Box({0.06f, 0.9f, 1.8f}, Move(at, {-1.03f, 1.5f, 0}), t.night ? kWarmLight : kPaneGlass);
  // A clock on a post beside it.
  t.lit.Box({0.14f, 3.2f, 0.14f}, Move(at, {-0.2f, 1.6f, 2.6f}), kSceneryDark);
  // Turned about z so that the clock's faces look along x, one of them towards the line.
  t.lit.Cylinder(0.45f, 0.16f, 12, Turn(Move(at, {-0.2f, 3.3f, 2.6f}), 90.0f, {0, 0, 1}), kSceneryWhite);
}

void SceneryProps::Bench(const Target& t, const M& at) {
  t.lit.Box({0.5f, 0.08f, 1.8f}, Move(at, {0, 0.48f, 0}), kWood);
  // The back rest is on +x, so those seated face the line.
  t.lit.Box({0.08f, 0.45f, 1.8f}, Move(at, {0.22f, 0.8f, 0}), kWood);
  for (float z : {-0.75f, 0.75f}) t.lit.Box({0.45f, 0.45f, 0.08f}, Move(at, {0, 0.22f, z}), kSceneryDark);
}

void SceneryProps::StationHouse(const Target& t, const M& at, SeededRandom& random, const Color& walls) {
  const float w = 9.0f, d = random.Range(16.0f, 24.0f), h = 4.2f;
  t.lit.Box({w, h, d}, Move(at, {0, h * 0.5f, 0}), walls);
  Roof(t.lit, at, w, d, h, 0.35f, Vary({0.32f, 0.30f, 0.34f, 1}, random));
  // Its long side, with the door, faces the line (local -x).
  const M facing = Turn(at, 90.0f);
  t.lit.Box({1.6f, 2.4f, 0.1f}, Move(facing, {0, 1.2f, -w * 0.5f - 0.05f}), kDarkWood);
  // Width and depth change places: in the turned frame the wall is `d` long and lies w / 2 in
  // front of the middle.
  Windows(t, facing, d, w, 1, h, random);
  t.lit.Cylinder(0.5f, 0.1f, 10, Turn(Move(facing, {0, h - 0.6f, -w * 0.5f - 0.1f}), 90.0f, {1, 0, 0}), kSceneryWhite);
}

void SceneryProps::Hill(const Target& t, const M& at, float radius, float height, const Color& color) {
  // Narrower in depth than in width, and open below, as a dome stands on its base.
  t.lit.Dome(1.0f, 10, 3, Scale(at, {radius, height, radius * 0.8f}), color);
}

void SceneryProps::Mountain(const Target& t, const M& at, float radius, float height, const Color& rock) {
  t.lit.Cone(radius, height, 7, Move(at, {0, height * 0.5f, 0}), rock);
  // The cap has the rock's own proportions at 0.36 of its size, so its sides run parallel to the
  // slope. The extra 0.5 lifts it just clear of the rock, which would otherwise lie in the same
  // planes.
  t.lit.Cone(radius * 0.36f, height * 0.36f, 7, Move(at, {0, height * 0.82f + 0.5f, 0}), kSnow);
}

void SceneryProps::Mesa(const Target& t, const M& at, float radius, float height, const Color& color) {
  t.lit.Cylinder(radius, height, 7, Scale(Move(at, {0, height * 0.5f, 0}), {1, 1, 0.7f}), color);
  // A darker layer from 0.64 to 0.76 of the height, 2 % wider than the mesa so that it shows
  // outside it. Both need the same 0.7 in depth to stay matched.
  t.lit.Cylinder(radius * 1.02f, height * 0.12f, 7, Scale(Move(at, {0, height * 0.7f, 0}), {1, 1, 0.7f}),
                 Shade(color, 0.8f));
}

/*
 * Models a landmark for each scenery style from boxes, cylinders, cones and spheres, and picks the
 * model, its object name and its clear radius by style. Fixed parts go through Build into the
 * caller's target, `lit` for plain surfaces and `glow` for lamps and lit windows. Shapes are
 * placed by their centres and measured from the foot, so a part of height h on the ground is
 * shifted up by h / 2. The windmill's sails turn, so they need an object of their own from
 * AddMovingParts; a complete mill takes both calls.
 */
#include "level/world/ThemeLandmark.h"

#include <engine/Object.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include <glm/gtc/matrix_transform.hpp>

#include "behaviours/RotateGameObject.h"
#include "track/TrackLook.h"

using engine::Color;
using engine::Vector3;
using M = SceneryProps::M;
using Style = ThemeScenery::Style;

namespace {

// Shift and Tilt both work in the frame of `at`: a Shift after a Tilt runs along the tilted axes,
// and a Tilt turns about the point already shifted to. Swapping the two moves the part.
M Shift(const M& at, const Vector3& p) { return glm::translate(at, p); }
M Tilt(const M& at, float degrees, const Vector3& axis) { return glm::rotate(at, glm::radians(degrees), axis); }

const Color kLitWindow{1.0f, 0.84f, 0.50f, 1};

// Two leaning pillars of sandstone and the span across them, weathered in bands.
void RockArch(const SceneryProps::Target& t, const M& at) {
  const Color rock{0.72f, 0.45f, 0.28f, 1}, band{0.80f, 0.56f, 0.36f, 1};
  for (float side : {-1.0f, 1.0f}) {
    // Each pillar turns about its foot, and the factor `side` leans both inwards: 6 degrees over
    // 26 m brings the tops from 13 m to about 10.3 m off the centre, under the span.
    const M pillar = Tilt(Shift(at, {side * 13.0f, 0, 0}), side * 6.0f, {0, 0, 1});
    t.lit.Box({7.0f, 26.0f, 8.0f}, Shift(pillar, {0, 13.0f, 0}), rock);
    t.lit.Box({7.4f, 2.0f, 8.4f}, Shift(pillar, {0, 9.0f, 0}), band);
    t.lit.Box({9.0f, 4.0f, 10.0f}, Shift(pillar, {0, 2.0f, 0}), band);
  }
  t.lit.Box({36.0f, 6.0f, 8.0f}, Shift(at, {0, 28.0f, 0}), rock);
  t.lit.Box({30.0f, 1.6f, 8.2f}, Shift(at, {0, 25.4f, 0}), band);
}

// A timber chapel with a snowy roof and a spire.
void Chapel(const SceneryProps::Target& t, const M& at) {
  const Color walls{0.48f, 0.30f, 0.20f, 1}, snow{0.94f, 0.96f, 0.99f, 1}, slate{0.25f, 0.27f, 0.32f, 1};
  t.lit.Box({9.0f, 7.0f, 16.0f}, Shift(at, {0, 3.5f, 0}), walls);
  for (float side : {-1.0f, 1.0f}) {
    // A slab 7 m wide at 40 degrees reaches about 2.7 m either side of its centre, so with centres
    // 2.6 m out the two just meet at the ridge and overhang the walls.
    const M roof = Tilt(Shift(at, {side * 2.6f, 8.6f, 0}), -side * 40.0f, {0, 0, 1});
    t.lit.Box({7.0f, 0.5f, 17.0f}, roof, slate);
    t.lit.Box({7.0f, 0.3f, 17.0f}, Shift(roof, {0, 0.35f, 0}), snow);
  }
  t.lit.Box({4.0f, 16.0f, 4.0f}, Shift(at, {0, 8.0f, 9.5f}), walls);
  t.lit.Cone(3.0f, 9.0f, 8, Shift(at, {0, 20.5f, 9.5f}), slate);
  t.lit.Box({0.3f, 2.4f, 0.3f}, Shift(at, {0, 26.2f, 9.5f}), {0.85f, 0.75f, 0.30f, 1});
  t.lit.Box({1.4f, 0.3f, 0.3f}, Shift(at, {0, 26.7f, 9.5f}), {0.85f, 0.75f, 0.30f, 1});
  // Panes 0.1 m thick centred at 4.55 sit on the walls' faces at 4.5. By night they join the
  // glowing parts, by day they are dull glass among the lit ones.
  for (float z : {-4.0f, 0.0f, 4.0f})
    for (float side : {-1.0f, 1.0f})
      (t.night ? t.glow : t.lit).Box({0.1f, 2.2f, 1.2f}, Shift(at, {side * 4.55f, 3.8f, z}),
                                      t.night ? kLitWindow : Color(0.30f, 0.38f, 0.46f, 1));
}

// A concrete shaft, a glazed pod near the top and a mast with a red lamp.
void TvTower(const SceneryProps::Target& t, const M& at) {
  const Color concrete{0.70f, 0.70f, 0.68f, 1};
  // The heights stack: base 0 to 12, shaft 12 to 94, mast 94 to 114. Changing one length means
  // moving what stands on it.
  t.lit.Cylinder(3.0f, 12.0f, 12, Shift(at, {0, 6.0f, 0}), concrete);
  t.lit.Cylinder(1.8f, 82.0f, 12, Shift(at, {0, 53.0f, 0}), concrete);
  t.lit.Sphere(8.0f, 14, 8, Shift(at, {0, 78.0f, 0}), {0.55f, 0.58f, 0.62f, 1});
  t.glow.Cylinder(8.2f, 1.4f, 14, Shift(at, {0, 78.0f, 0}), kLitWindow);
  t.lit.Cylinder(0.5f, 20.0f, 8, Shift(at, {0, 104.0f, 0}), {0.85f, 0.85f, 0.85f, 1});
  t.glow.Sphere(0.9f, 8, 6, Shift(at, {0, 114.5f, 0}), {1.0f, 0.12f, 0.08f, 1});
}

const Color kMillCap{0.22f, 0.18f, 0.16f, 1};
// Where the windmill's sails turn, from its foot.
const Vector3 kMillHub{0, 17.5f, 4.8f};

// A stone tower mill with its cap, its windows lit; its sails turn on their own (MillSails).
void Windmill(const SceneryProps::Target& t, const M& at) {
  const Color stone{0.55f, 0.52f, 0.48f, 1};
  t.lit.Cylinder(5.0f, 10.0f, 10, Shift(at, {0, 5.0f, 0}), stone);
  t.lit.Cylinder(4.0f, 8.0f, 10, Shift(at, {0, 14.0f, 0}), stone);
  t.lit.Cone(4.6f, 5.0f, 10, Shift(at, {0, 20.5f, 0}), kMillCap);
  // The tower narrows from radius 5 to 4 at 10 m, so the window at 4 m sits at z = 5 and the one
  // at 12 m at z = 4, each on its wall.
  for (float y : {4.0f, 12.0f}) t.glow.Box({1.2f, 1.6f, 0.2f}, Shift(at, {0, y, y < 10.0f ? 5.0f : 4.0f}), kLitWindow);
  t.glow.Box({1.4f, 2.4f, 0.2f}, Shift(at, {0, 1.2f, 5.0f}), kLitWindow);
}

// A painted tank on four steel legs, braced.
void WaterTower(const SceneryProps::Target& t, const M& at) {
  const Color steel{0.35f, 0.36f, 0.38f, 1}, tank{0.70f, 0.25f, 0.18f, 1}, roof{0.30f, 0.30f, 0.32f, 1};
  for (float x : {-4.0f, 4.0f})
    for (float z : {-4.0f, 4.0f}) t.lit.Box({0.6f, 18.0f, 0.6f}, Shift(at, {x, 9.0f, z}), steel);
  for (float y : {6.0f, 12.0f}) {
    // The braces are 2 * (4 + 0.3) = 8.6 m long, ending flush with the legs' outer faces.
    t.lit.Box({8.6f, 0.3f, 0.3f}, Shift(at, {0, y, -4.0f}), steel);
    t.lit.Box({8.6f, 0.3f, 0.3f}, Shift(at, {0, y, 4.0f}), steel);
    t.lit.Box({0.3f, 0.3f, 8.6f}, Shift(at, {-4.0f, y, 0}), steel);
    t.lit.Box({0.3f, 0.3f, 8.6f}, Shift(at, {4.0f, y, 0}), steel);
  }
  t.lit.Cylinder(6.5f, 8.0f, 14, Shift(at, {0, 22.0f, 0}), tank);
  t.lit.Cylinder(6.6f, 0.6f, 14, Shift(at, {0, 23.0f, 0}), {0.92f, 0.90f, 0.85f, 1});
  t.lit.Cone(7.0f, 3.5f, 14, Shift(at, {0, 27.75f, 0}), roof);
}

// The four sails on their hub, an object of their own that turns about its up axis, which
// points out of the mill's face.
void MillSails(engine::Object& landmark) {
  engine::Object& sails = engine::Object::Create("Sails", &landmark.transform());
  sails.transform().setLocalPosition(kMillHub);
  // A quarter turn about x carries the up axis onto +z, so arms laid out in the local xz plane
  // stand upright before the mill.
  sails.transform().setLocalEulerAngles({90.0f, 0, 0});
  const Color sail{0.85f, 0.82f, 0.74f, 1};
  engine::MeshBuilder mesh;
  for (int k = 0; k < 4; ++k) {
    // Arms lie at 45, 135, 225 and 315 degrees and reach 11 m from the hub, so a tip at its lowest
    // is 17.5 - 11 = 6.5 m above the foot.
    const M arm = Tilt(M(1.0f), 45.0f + 90.0f * static_cast<float>(k), {0, 1, 0});
    mesh.Box({0.4f, 0.3f, 11.0f}, Shift(arm, {0, 0, -5.5f}), kMillCap);
    mesh.Box({2.4f, 0.12f, 8.0f}, Shift(arm, {1.3f, 0.1f, -6.5f}), sail);
  }
  auto& renderer = sails.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh.Build();
  renderer.sharedMaterial = TrackLook::SharedMaterial();
  auto& turn = sails.AddComponent<RotateGameObject>();
  turn.local = true;
  turn.rot_speed_x = 24.0f;  // a slow turn in a light breeze, one round in fifteen seconds
}

}  // namespace

std::string ThemeLandmark::Name(Style style) {
  switch (style) {
    case Style::Desert: return "RockArch";
    case Style::Snow: return "Chapel";
    case Style::City: return "TvTower";
    case Style::NightVillage: return "Windmill";
    case Style::DayVillage: return "WaterTower";
  }
  return "Landmark";
}

// The arch's span ends 18 m from its centre, hence the wider circle; the mill's sails reach 11 m
// to each side, within 14.
float ThemeLandmark::Radius(Style style) { return style == Style::Desert ? 24.0f : 14.0f; }

void ThemeLandmark::AddMovingParts(engine::Object& landmark, Style style) {
  if (style == Style::NightVillage) MillSails(landmark);
}

void ThemeLandmark::Build(const SceneryProps::Target& t, const M& at, Style style) {
  switch (style) {
    case Style::Desert: RockArch(t, at); break;
    case Style::Snow: Chapel(t, at); break;
    case Style::City: TvTower(t, at); break;
    case Style::NightVillage: Windmill(t, at); break;
    case Style::DayVillage: WaterTower(t, at); break;
  }
}

// What the 3D view shows: materials, textures and their offsets, culling, lights, fog, sky,
// sprites and 3D text.
#include <SDL2/SDL_image.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include <engine/Object.h>
#include <engine/render/Light.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/SceneAtmosphere.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/TextMesh.h>

#include "RenderFixture.h"

namespace {
using engine::Color;
using engine::Vector3;

// An unlit material shows its own colour without any light, so a test can compare pixels with it
// directly. Each call makes a new material, so meshes share one only when a test passes the same
// pointer.
std::shared_ptr<engine::Material> Unlit(const Color& color) {
  auto m = std::make_shared<engine::Material>();
  m->color = color;
  m->unlit = true;
  return m;
}

// Makes a texture one texel high, with a column for each colour in the order given. Channels are
// cut to whole bytes, so 0.5 becomes 127.
std::shared_ptr<engine::Texture> Stripes(std::initializer_list<Color> texels) {
  auto t = std::make_shared<engine::Texture>();
  t->width = static_cast<int>(texels.size());
  t->height = 1;
  for (const Color& c : texels)
    for (int i = 0; i < 4; ++i) t->pixels.push_back(static_cast<uint8_t>(c[i] * 255.0f));
  t->version = 1;
  return t;
}

// Starts each test with a camera on a blue background and an atmosphere that adds no light. Blue
// at a probed point therefore means that nothing was drawn there, and whatever light shows was put
// there by the test.
class SceneDrawTest : public render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the scene
    // would be built for a test that has no window.
    if (IsSkipped()) return;
    camera_ = &AddCamera({0, 0, 1, 1});
    // No sun and no ambient light unless a test adds them; no fog.
    auto& air = engine::Object::Create("Air").AddComponent<engine::SceneAtmosphere>();
    air.ambientLight = {0, 0, 0, 1};
    air.fog = false;
    air_ = &air;
  }
  // Builds a new mesh for every box, even of the same size, while the material is shared with
  // whoever else holds the pointer. The size is the full width, so the face towards the camera
  // lies half the depth nearer than the position.
  engine::MeshRenderer& Box(const Vector3& at, const Vector3& size, std::shared_ptr<engine::Material> material,
                            int layer = 0) {
    engine::Object& obj = engine::Object::Create("Box");
    obj.transform().setPosition(at);
    obj.setLayer(layer);
    auto& r = obj.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::MeshBuilder().Box(size).Build();
    r.sharedMaterial = std::move(material);
    return r;
  }
  // A sky from blue at the top through a white horizon to green ground, behind nothing.
  void SkyOfBlueWhiteAndGreen() {
    camera_->clearFlags = engine::Camera::ClearFlags::Skybox;
    air_->skyTopColor = {0, 0, 1, 1};
    air_->skyHorizonColor = {1, 1, 1, 1};
    air_->groundColor = {0, 1, 0, 1};
  }
  // The screen pixel of a world point.
  engine::Vector4 PixelAt(const Vector3& world) const {
    // The result is in pixels from the bottom left, as Pixel expects, and the cast picks the pixel
    // that holds the point. Depth is not checked: a surface in front of the point is what gets
    // read.
    const Vector3 s = camera_->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  engine::Camera* camera_ = nullptr;
  engine::SceneAtmosphere* air_ = nullptr;
};

TEST_F(SceneDrawTest, OwnMaterialChangesOnlyThatRenderer) {
  auto shared = Unlit({0, 1, 0, 1});
  auto& left = Box({-2, 0, 10}, {2, 2, 2}, shared);
  auto& right = Box({2, 0, 10}, {2, 2, 2}, shared);
  // Asking for material() gives the left box a copy of its own before the colour is set. The right
  // box and the shared material must stay green.
  left.material().color = {1, 0, 0, 1};
  Draw();
  // The boxes are 2 deep and centred at z = 10, so their near faces are at 9.
  EXPECT_TRUE(Near(PixelAt({-2, 0, 9}), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({2, 0, 9}), {0, 1, 0, 1}));
  EXPECT_EQ(right.sharedMaterial, shared);
  EXPECT_EQ(shared->color, Color(0, 1, 0, 1));
  EXPECT_NE(left.sharedMaterial, shared);
}

TEST_F(SceneDrawTest, MainTextureOffsetScrollsTheTexture) {
  auto material = Unlit({1, 1, 1, 1});
  material->mainTexture = Stripes({{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}});
  Box({0, 0, 10}, {8, 8, 0.1f}, material);
  // The face towards the camera runs u = 0 at its left edge to 1 at its right; u = 0.3 is red.
  const Vector3 probe(-8.0f * 0.5f + 8.0f * 0.3f, 0, 9.9f);
  Draw();
  EXPECT_TRUE(Near(PixelAt(probe), {1, 0, 0, 1}));
  // Each texel covers a quarter of u. The offset moves the probe from 0.3, in the second texel, to
  // 0.8, in the fourth, which is green.
  material->mainTextureOffset = {0.5f, 0.0f};
  Draw();
  EXPECT_TRUE(Near(PixelAt(probe), {0, 1, 0, 1}));
}

TEST_F(SceneDrawTest, ATextureSeenSmallIsItsAverageAndKeepsItsTopUp) {
  // Black and white texels in turn over the lower half, red over the upper half, of a wide sheet.
  auto t = std::make_shared<engine::Texture>();
  t->width = 256;
  t->height = 128;
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      // Row 0 is the top of the picture, so rows 0 to 63 are red. If the image were drawn upside
      // down, the two probes would swap.
      const bool top = y < t->height / 2;
      // Neighbours always differ, so half the texels are white and the average is mid grey.
      // Sampling a single texel would give 0 or 255, far outside the 40 allowed around 127.5.
      const uint8_t v = (x + y) % 2 ? 255 : 0;
      t->pixels.insert(t->pixels.end(), {top ? uint8_t{255} : v, top ? uint8_t{0} : v, top ? uint8_t{0} : v, 255});
    }
  t->version = 1;
  auto material = Unlit({1, 1, 1, 1});
  material->mainTexture = t;
  // About 40 by 20 pixels on screen: each pixel covers dozens of texels.
  Box({0, 0, 60}, {8, 4, 0.1f}, material);
  Draw();
  const engine::Vector4 below = PixelAt({0, -1.0f, 59.9f}), above = PixelAt({0, 1.0f, 59.9f});
  EXPECT_TRUE(Near(below, {0.5f, 0.5f, 0.5f, 1}, 40.0f)) << below.r << " " << below.g << " " << below.b;
  EXPECT_TRUE(Near(above, {1, 0, 0, 1}, 40.0f)) << above.r << " " << above.g << " " << above.b;
}

TEST_F(SceneDrawTest, LayerCullDistanceHidesFarObjectsOfThatLayerOnly) {
  Box({-3, 0, 50}, {2, 2, 2}, Unlit({1, 0, 0, 1}), 8);
  Box({3, 0, 50}, {2, 2, 2}, Unlit({1, 0, 0, 1}), 0);
  // The array is indexed by layer. Both boxes stand at z = 50, beyond the 40 set for layer 8, so
  // only the layer tells them apart.
  camera_->layerCullDistances[8] = 40.0f;
  Draw();
  EXPECT_TRUE(Near(PixelAt({-3, 0, 49}), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(PixelAt({3, 0, 49}), {1, 0, 0, 1}));
  EXPECT_EQ(renderer().stats().renderersCulled, 1);
  camera_->layerCullDistances[8] = 0.0f;  // back to the far plane
  Draw();
  EXPECT_TRUE(Near(PixelAt({-3, 0, 49}), {1, 0, 0, 1}));
}

TEST_F(SceneDrawTest, LightsAreSwitchedByTheirEnabledFlag) {
  // A wall facing the camera, fine enough for a light lit per vertex to show.
  engine::Object& wall = engine::Object::Create("Wall");
  wall.transform().setPosition({0, 0, 9.5f});
  auto& surface = wall.AddComponent<engine::MeshRenderer>();
  // The rotation of -90 degrees about x turns +y to -z, so the side of the plane that faced up now
  // faces the camera.
  surface.mesh = engine::MeshBuilder()
                     .Plane({6, 6}, 12, glm::rotate(engine::Matrix4(1.0f), -engine::math::kPi * 0.5f, Vector3(1, 0, 0)))
                     .Build();
  surface.sharedMaterial = std::make_shared<engine::Material>();
  engine::Object& lamp = engine::Object::Create("Lamp");
  lamp.transform().setPosition({0, 0, 7});
  auto& light = lamp.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Point;
  light.range = 10.0f;
  light.intensity = 2.0f;
  Draw();
  const engine::Vector4 on = PixelAt({0, 0, 9.4f});
  // Only the flag changes between the two frames. With no ambient light the wall must then go
  // almost black.
  light.setEnabled(false);
  Draw();
  const engine::Vector4 off = PixelAt({0, 0, 9.4f});
  EXPECT_GT(on.r, 150.0f);
  EXPECT_LT(off.r, 10.0f);
}

TEST_F(SceneDrawTest, SunLightsFacesTurnedTowardsIt) {
  auto lit = std::make_shared<engine::Material>();
  Box({0, 0, 10}, {4, 4, 4}, lit);
  engine::Object& sun = engine::Object::Create("Sun");
  sun.AddComponent<engine::Light>();  // shining along +z, from behind the camera
  Draw();
  EXPECT_GT(PixelAt({0, 0, 8}).r, 200.0f);
  // Half a turn about y makes the light shine along -z, so it reaches the back of the box, and the
  // near face at z = 8 gets nothing.
  sun.transform().setEulerAngles({0, 180, 0});
  Draw();
  EXPECT_LT(PixelAt({0, 0, 8}).r, 10.0f) << "the face towards the camera is turned away from the sun";
}

TEST_F(SceneDrawTest, FogFadesDistantObjectsToTheFogColour) {
  air_->fog = true;
  air_->fogColor = {1, 1, 0, 1};
  air_->fogStartDistance = 10.0f;
  air_->fogEndDistance = 100.0f;
  // The box at 400 has to lie inside the far plane, or the background would show in place of the
  // fog.
  camera_->farClipPlane = 2000.0f;
  Box({0, 0, 20}, {2, 2, 2}, Unlit({1, 0, 0, 1}));
  Box({0, 0, 400}, {60, 60, 2}, Unlit({1, 0, 0, 1}));
  Draw();
  // At z = 19 the fog is (19 - 10) / (100 - 10) = 0.1 of the mix. It adds about 26 of green to the
  // red, well within the tolerance of 30.
  EXPECT_TRUE(Near(PixelAt({0, 0, 19}), {1, 0.11f, 0, 1}, 30.0f));  // a little fog
  // Seen from the origin, the near box's half width of 1 at z = 19 hides x up to 21 at z = 399.
  // The far box reaches to 30, so 27 is in view and on it.
  const engine::Vector4 far = PixelAt({27, 0, 399});  // beside the near box
  EXPECT_TRUE(Near(far, {1, 1, 0, 1})) << far.r << " " << far.g << " " << far.b;  // all fog
}

TEST_F(SceneDrawTest, SkyGradientFillsWhatNothingCovers) {
  SkyOfBlueWhiteAndGreen();
  Draw();
  EXPECT_TRUE(Near(Pixel(640, 360), {1, 1, 1, 1}, 30.0f));  // looking at the horizon
  EXPECT_TRUE(Near(Pixel(640, 5), {0, 1, 0, 1}, 30.0f));
  // The top edge of the view still has some of the white horizon in it, so red is only required to
  // have dropped. Both sky colours have full blue, so blue stays high whatever the mix.
  const engine::Vector4 top = Pixel(640, 715);
  EXPECT_LT(top.r, 160.0f);
  EXPECT_GT(top.b, 230.0f);
}

// The sky's flat ground, 5 m under the eye, in red fog from 50 m to 300 m.
class SkyGroundTest : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    // The skip has to be checked again here, since the return in the parent's SetUp does not end
    // this one and camera_ would be null.
    if (IsSkipped()) return;
    SkyOfBlueWhiteAndGreen();
    air_->groundHeight = kGround;
    air_->fog = true;
    air_->fogColor = {1, 0, 0, 1};
    air_->fogStartDistance = 50.0f;
    air_->fogEndDistance = 300.0f;
  }
  // A point on the ground, metres ahead and to the side.
  static Vector3 OnGround(float side, float ahead) { return {side, kGround, ahead}; }
  // The eye is at y = 0, so this is 5 m below it. The atmosphere and the probe points both use it,
  // which keeps the probes on the ground that the sky draws.
  static constexpr float kGround = -5.0f;
};

TEST_F(SkyGroundTest, LooksAsAMeshOfTheGroundWould) {
  // A mesh of the same ground under the left half of the view, fine enough for its fog,
  // which is worked out per vertex, to be right at every pixel.
  engine::Object& mesh = engine::Object::Create("Ground");
  // The plane is centred at x = -200 and z = 200, so it covers x from -400 to 0 and z from 0 to
  // 400. The right half of the view is left to the sky's own ground.
  mesh.AddComponent<engine::MeshRenderer>().mesh =
      engine::MeshBuilder().Plane({400, 400}, 400, glm::translate(glm::mat4(1.0f), OnGround(-200, 200))).Build();
  mesh.GetComponent<engine::MeshRenderer>()->sharedMaterial = Unlit(air_->groundColor);
  Draw();
  // The distances take in all of the fog: 20 and 45 lie before it, 60 to 260 inside it and 320
  // past its end. At 140 it is (140 - 50) / 250, or 0.36.
  for (float ahead : {20.0f, 45.0f, 60.0f, 90.0f, 140.0f, 200.0f, 260.0f, 320.0f}) {
    // The two points mirror each other about the view's centre line, so they are equally far from
    // the eye and should have equal fog.
    const engine::Vector4 fromMesh = PixelAt(OnGround(-4, ahead)), fromSky = PixelAt(OnGround(4, ahead));
    // Near multiplies the expected colour by 255, so the mesh's bytes are divided by it first. The
    // tolerance is 10 rather than the usual 24 because two drawn results are compared.
    EXPECT_TRUE(Near(fromSky, {fromMesh.r / 255.0f, fromMesh.g / 255.0f, fromMesh.b / 255.0f, 1}, 10.0f))
        << ahead << " m ahead: the mesh shows " << fromMesh.r << " " << fromMesh.g << ", the sky " << fromSky.r << " "
        << fromSky.g;
  }
  EXPECT_TRUE(Near(PixelAt(OnGround(4, 1000)), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt(OnGround(4, 30)), {0, 1, 0, 1}));
}

TEST_F(SkyGroundTest, WithoutFogTheGroundReachesTheHorizon) {
  air_->fog = false;
  Draw();
  EXPECT_TRUE(Near(PixelAt(OnGround(0, 2000)), {0, 1, 0, 1}));
  // This point is only about 0.14 degrees above the horizon, so the ground has to end right below
  // it.
  EXPECT_TRUE(Near(PixelAt({0, 5, 2000}), {1, 1, 1, 1}, 30.0f));
}

TEST_F(SkyGroundTest, TheSunsGlowLightsTheHazeButNotTheGroundSeenThroughIt) {
  // Neither the fog nor the ground has any blue: what blue shows is the glow.
  Draw();
  // Read before there is a sun, so that subtracting these values below leaves only what the sun
  // adds.
  const float haze = PixelAt(OnGround(0, 1000)).b, nearlyClear = PixelAt(OnGround(0, 60)).b;
  engine::Object& sun = engine::Object::Create("Sun");
  sun.AddComponent<engine::Light>().intensity = 1.5f;
  sun.transform().setEulerAngles({5, 180, 0});  // shining back at the camera from 5 degrees up
  Draw();
  // At 1000 m the fog is full, while at 60 m it is only (60 - 50) / 250 = 0.04. A glow that
  // belongs to the fog is therefore faint at the near point, and one painted on the ground would
  // be about as strong at both.
  const float hazeGlow = PixelAt(OnGround(0, 1000)).b - haze, nearGlow = PixelAt(OnGround(0, 60)).b - nearlyClear;
  EXPECT_GT(hazeGlow, 25.0f) << "no glow on the fog by the horizon";
  EXPECT_LT(nearGlow, hazeGlow * 0.25f) << "the glow is on the ground, not in the air";
}

TEST_F(SceneDrawTest, SpritesAndTextMeshesAreDrawnInTheWorld) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = Stripes({{1, 0, 0, 1}});
  sprite->pixelsPerUnit = 0.5f;  // 1 texel = 2 units
  engine::Object& s = engine::Object::Create("Sprite");
  s.transform().setPosition({-3, 0, 10});
  s.AddComponent<engine::SpriteRenderer>().sprite = sprite;
  engine::Object& t = engine::Object::Create("Label");
  t.transform().setPosition({3, 0, 10});
  auto& text = t.AddComponent<engine::TextMesh>();
  text.text = "MMM";
  text.fontSize = 40;
  text.characterSize = 0.5f;
  text.color = {1, 1, 1, 1};
  Draw();
  EXPECT_TRUE(Near(PixelAt({-3, 0, 10}), {1, 0, 0, 1}));
  const Vector3 c = camera_->WorldToScreenPoint({3, 0, 10});
  // Where the strokes of the letters fall depends on the font, so lit pixels are counted in a 161
  // by 61 window around the label. The background has no red, so red above 128 means text.
  int ink = 0;
  for (int y = -30; y <= 30; ++y)
    for (int x = -80; x <= 80; ++x) ink += Pixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y).r > 128 ? 1 : 0;
  EXPECT_GT(ink, 200);
}

TEST_F(SceneDrawTest, SmallMeshesSharingAMaterialAreDrawnInOneCall) {
  auto red = Unlit({1, 0, 0, 1}), green = Unlit({0, 1, 0, 1});
  // The boxes stand at x = -10 to 9, one unit apart and half a unit wide, so there is a gap around
  // every half step. The last check looks into the one at -9.5 and must find the background.
  for (int i = 0; i < 20; ++i) Box({static_cast<float>(i - 10), 0, 30}, {0.5f, 0.5f, 0.5f}, red);
  Box({0, 3, 30}, {0.5f, 0.5f, 0.5f}, green);  // alone in its material
  Box({0, 0, -30}, {1, 1, 1}, red);            // behind the camera
  Draw();
  // One call for the 20 red boxes in view and one for the green box. The red box behind the camera
  // is culled, and the other 21 have 12 triangles each.
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  EXPECT_EQ(renderer().stats().renderersDrawn, 21);
  EXPECT_EQ(renderer().stats().renderersCulled, 1);
  EXPECT_EQ(renderer().stats().triangles, 21 * 12);
  // Each box is still drawn where it stands, in its colour.
  EXPECT_TRUE(Near(PixelAt({-10, 0, 29.75f}), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({9, 0, 29.75f}), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({0, 3, 29.75f}), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({-9.5f, 0, 29.75f}), {0, 0, 1, 1}));
}

TEST_F(SceneDrawTest, AMergedMeshThatMovesIsDrawnWhereItNowStands) {
  auto red = Unlit({1, 0, 0, 1});
  std::vector<engine::MeshRenderer*> boxes;
  // The boxes stand at x = -3, -1, 1 and 3.
  for (int i = 0; i < 4; ++i) boxes.push_back(&Box({static_cast<float>(i * 2 - 3), 0, 20}, {1, 1, 1}, red));
  Draw();
  Draw();  // still for a while: merged
  EXPECT_TRUE(Near(PixelAt({-3, 0, 19.5f}), {1, 0, 0, 1}));
  boxes[0]->transform().setPosition({-3, 3, 20});
  // The first pass checks the frame right after the move, the second the next one, when the box
  // has stood still again and may be merged anew.
  for (int settled = 0; settled < 2; ++settled) {
    Draw();
    EXPECT_TRUE(Near(PixelAt({-3, 3, 19.5f}), {1, 0, 0, 1})) << settled;
    EXPECT_FALSE(Near(PixelAt({-3, 0, 19.5f}), {1, 0, 0, 1})) << "left behind in the merged mesh, " << settled;
    EXPECT_TRUE(Near(PixelAt({3, 0, 19.5f}), {1, 0, 0, 1})) << settled;
  }
  engine::Object::Destroy(boxes[3]->gameObject());
  Draw();
  EXPECT_FALSE(Near(PixelAt({3, 0, 19.5f}), {1, 0, 0, 1})) << "a destroyed member stays drawn";
  // The neighbour of the destroyed box must survive, which shows that only the one member was
  // taken out.
  EXPECT_TRUE(Near(PixelAt({1, 0, 19.5f}), {1, 0, 0, 1}));
}

TEST_F(SceneDrawTest, PartsMergedInTheirParentRideWithIt) {
  auto red = Unlit({1, 0, 0, 1});
  engine::Object& car = engine::Object::Create("Car");
  // The car is at the origin when the boxes are attached, so their local and world positions are
  // the same.
  for (float x : {-1.0f, 1.0f}) Box({x, 0, 20}, {1, 1, 1}, red).transform().SetParent(&car.transform());
  Draw();
  Draw();
  EXPECT_TRUE(Near(PixelAt({-1, 0, 19.5f}), {1, 0, 0, 1}));
  // Only the parent moves. The boxes' own local positions stay as they were, so anything that
  // watched those alone would leave the boxes behind.
  car.transform().setPosition({0, 3, 0});
  Draw();
  EXPECT_TRUE(Near(PixelAt({-1, 3, 19.5f}), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(PixelAt({1, 3, 19.5f}), {1, 0, 0, 1}));
  EXPECT_FALSE(Near(PixelAt({-1, 0, 19.5f}), {1, 0, 0, 1}));
}

TEST_F(SceneDrawTest, LimbsThatSwingEveryFrameShareOneDrawInTheirColours) {
  // Two figures, each a body and a swinging arm of two boxes (more vertices than still
  // scenery merges), coloured per vertex under one white material.
  auto white = Unlit({1, 1, 1, 1});
  std::vector<engine::Transform*> arms;
  for (float x : {-2.0f, 2.0f}) {
    engine::Object& figure = engine::Object::Create("Figure");
    figure.transform().setPosition({x, 0, 20});
    for (bool arm : {false, true}) {
      engine::Object& limb = engine::Object::Create(arm ? "Arm" : "Body", &figure.transform());
      limb.transform().setLocalPosition({arm ? 0.75f : 0.0f, 0.5f, 0});
      auto& r = limb.AddComponent<engine::MeshRenderer>();
      // The large box is shifted down by half its height and so hangs from the limb's origin.
      // Turning the limb swings it about its upper end like a shoulder.
      r.mesh = engine::MeshBuilder()
                   .Box({0.5f, 1, 0.5f}, engine::math::Translation({0, -0.5f, 0}), arm ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1))
                   .Box({0.2f, 0.2f, 0.2f}, engine::math::Translation({0, -1.1f, 0}), Color(1, 0, 0, 1))
                   .Build();
      r.sharedMaterial = white;
      if (arm) arms.push_back(&limb.transform());
    }
  }
  for (float swing : {0.0f, 90.0f, 0.0f}) {
    // A turn of 90 degrees about z takes straight down to +x. The middle of the arm goes from 0.5
    // below the shoulder to 0.5 beside it, that is to x + 1.25 at the shoulder's height of 0.5.
    for (engine::Transform* arm : arms) arm->setLocalEulerAngles({0, 0, swing});
    Draw();
    // The colours are in the vertices and the four limbs share one material, so a single call can
    // hold them all, even in the frames where the arms have just moved.
    EXPECT_EQ(renderer().stats().drawCalls, 1) << swing;
    EXPECT_EQ(renderer().stats().renderersDrawn, 4) << swing;
    for (float x : {-2.0f, 2.0f}) {
      EXPECT_TRUE(Near(PixelAt({x, 0.25f, 19.75f}), {1, 0, 0, 1})) << "body, " << swing;
      // Hanging down, then swung up to the side.
      const Vector3 arm = swing == 0.0f ? Vector3(x + 0.75f, 0.25f, 19.75f) : Vector3(x + 1.25f, 0.5f, 19.75f);
      EXPECT_TRUE(Near(PixelAt(arm), {0, 1, 0, 1})) << "arm, " << swing;
    }
  }
}

TEST_F(SceneDrawTest, ScreenshotIsAPngOfTheFrame) {
  Box({0, 0, 10}, {20, 20, 1}, Unlit({1, 0, 0, 1}));
  Frames(1);
  testing_support::TempDir dir;
  ASSERT_TRUE(renderer().SaveScreenshot(dir.file("shot.png")));
  SDL_Surface* png = IMG_Load(dir.file("shot.png").c_str());
  ASSERT_NE(png, nullptr);
  // Converting fixes the byte order as red, green, blue, alpha whatever format the PNG loads in,
  // which the indexing below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 1280);
  EXPECT_EQ(rgba->h, 720);
  // Rows are stepped by pitch, which may include padding. The pointer leads into the surface, so
  // it must be read before the surface is freed.
  const auto* centre = static_cast<const uint8_t*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
  EXPECT_GT(centre[0], 230);
  EXPECT_LT(centre[2], 20);
  EXPECT_EQ(centre[3], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

}  // namespace

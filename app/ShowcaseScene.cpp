#include "ShowcaseScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <random>

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Resource.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/SceneAtmosphere.h>
#include <engine/render/TextMesh.h>
#include <engine/render/Sprite.h>
#include <engine/render/Texture.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "camera/smoothfollowNew.h"
#include "track/RailProfile.h"
#include "track/TrackLook.h"
#include "train/TrainBuilder.h"
#include "train/TrainDescription.h"
#include "train/TrainLook.h"
#include "train/TrainMovementScript.h"
#include "train/TrainWheels.h"

using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

// Appends an arc turning by `degrees` (positive: to the right) with the given radius.
void Arc(std::vector<Vector3>& path, float radius, float degrees) {
  // The heading comes from the last two points, so path needs at least two and they must differ.
  // The turn is flat: the new points all take the height of the last one.
  const Vector3 end = path.back();
  const Vector3 f = glm::normalize(end - path[path.size() - 2]);
  const Vector3 right(f.z, 0.0f, -f.x);
  const float sign = degrees > 0 ? 1.0f : -1.0f;
  const Vector3 centre = end + right * radius * sign;
  // About one step for every 2 degrees and never fewer than 4: 90 degrees gives 45 steps, 7
  // degrees gives 4 steps of 1.75.
  const int steps = std::max(4, static_cast<int>(std::abs(degrees) / 2.0f));
  for (int i = 1; i <= steps; ++i) {
    const float a = engine::math::kDeg2Rad * degrees * static_cast<float>(i) / static_cast<float>(steps);
    // Each point is the arc's start turned about the centre by the whole angle so far, so rounding
    // does not build up. For the main line the centre is (260, 0, 160) and the offset (-260, 0,
    // 0); after 90 degrees that offset is (0, 0, 260), which ends the curve at (260, 0, 420).
    const Vector3 from = end - centre;
    const float c = std::cos(a), s = std::sin(a);
    // Turning right in left-handed axes is a clockwise turn seen from above.
    path.push_back(centre + Vector3(from.x * c + from.z * s, 0.0f, -from.x * s + from.z * c));
  }
}

// The main line: a long straight, a right-hand curve, another straight.
std::vector<Vector3> MainLine() {
  std::vector<Vector3> path = {{0, 0, -420}, {0, 0, 160}};
  Arc(path, 260.0f, 90.0f);
  // The last two points form a chord, which points half a step short of the full turn: 89 degrees
  // here, not 90. The straight carries on from that chord without a kink.
  const Vector3 f = glm::normalize(path.back() - path[path.size() - 2]);
  path.push_back(path.back() + f * 500.0f);
  return TrackLook::Resample(path, 4.0f);
}

// The branch leaves the main line at the switch and runs beside it as a siding.
std::vector<Vector3> Siding() {
  // The one-metre stub is there only to give Arc a heading.
  std::vector<Vector3> path = {{0, 0, -120}, {0, 0, -119}};
  Arc(path, 190.0f, -7.0f);
  // The opposite turn brings the siding parallel to the main line again, about 2.5 m to its left.
  // Both arcs need the same size and radius for this: each ends on a chord half a step short, and
  // the two shortfalls cancel.
  Arc(path, 190.0f, 7.0f);
  const Vector3 f = glm::normalize(path.back() - path[path.size() - 2]);
  path.push_back(path.back() + f * 140.0f);
  return TrackLook::Resample(path, 3.0f);
}

// Rolls the cars along the main line at a steady speed, looping back to the start. The
// train is the game's own, with its bodies kinematic: the showcase moves it, not the drive.
class ShowcaseTrain : public engine::Component {
  ENGINE_COMPONENT(ShowcaseTrain)
 public:
  float speed = 14.0f;      // metres per second
  float distance = 330.0f;  // of the train's front along the line
  std::vector<engine::Ref<engine::Transform>> cars;
  std::vector<float> behind;   // each car's origin behind the train's front
  std::vector<float> lengths;  // each car's front-to-back span for its heading
  std::vector<engine::Ref<engine::Transform>> wheels;
  float wheelRadius = 0.66f;
  std::vector<Vector3> path;
  ENGINE_REFLECT(("speed", speed), ("distance", distance), ("cars", cars), ("behind", behind), ("lengths", lengths),
                 ("wheels", wheels), ("wheelRadius", wheelRadius), ("path", path))

  ShowcaseTrain() = default;

  void Update() override {
    const float step = speed * engine::Time::deltaTime();
    distance += step;
    if (distance > TrackLook::Length(path) - 10.0f) distance = 150.0f;
    Place();
    for (auto& w : wheels)
      if (engine::Transform* t = w.get()) t->Rotate({engine::math::kRad2Deg * step / wheelRadius, 0.0f, 0.0f});
  }

  // Each car where `distance` puts it on the line.
  void Place() {
    for (size_t i = 0; i < cars.size() && i < behind.size() && i < lengths.size(); ++i) {
      engine::Transform* car = cars[i].get();
      if (!car) continue;
      const float at = distance - behind[i];
      const TrackLook::Station here = TrackLook::At(path, at), back = TrackLook::At(path, at - lengths[i]);
      car->SetPositionAndRotation(here.position, engine::math::LookRotation(here.position - back.position));
    }
  }
};
ENGINE_REGISTER_COMPONENT(ShowcaseTrain);

// Keeps the head-up display moving: the speed of the train and a leg timer that counts down.
class ShowcaseHud : public engine::Component {
  ENGINE_COMPONENT(ShowcaseHud)
 public:
  engine::Ref<ShowcaseTrain> train;
  engine::Ref<engine::Text> speedText, secondsText;
  engine::Ref<engine::Image> ring;
  float legSeconds = 90.0f;
  ENGINE_REFLECT(("train", train), ("speedText", speedText), ("secondsText", secondsText), ("ring", ring),
                 ("legSeconds", legSeconds))

  void Update() override {
    // Metres per second times 3.6 gives km/h, cut to a whole number: 14 m/s shows 50. Each
    // reference is tested on its own, so the display still works with parts of it absent.
    if (ShowcaseTrain* t = train.get())
      if (engine::Text* s = speedText.get()) s->text = std::to_string(static_cast<int>(t->speed * 3.6f));
    // Runs from legSeconds down to just above 0 and starts over, so the rounded-up figure goes
    // from 90 to 1 and never shows 0. At 100 s, 80 are left and the ring is 8/9 full. legSeconds
    // must not be 0.
    const float left = legSeconds - std::fmod(static_cast<float>(engine::Time::time()), legSeconds);
    if (engine::Text* s = secondsText.get()) s->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (engine::Image* r = ring.get()) r->fillAmount = left / legSeconds;
  }
};
ENGINE_REGISTER_COMPONENT(ShowcaseHud);

// Small scenery is not drawn beyond a few hundred metres, where the fog has it anyway; nor
// are the rails and sleepers (the track's detail layer), as the game's cameras do.
constexpr int kSceneryLayer = 9;
constexpr float kSceneryCullDistance = 350.0f;
// Used here only for the camera's cull distance, so it has to agree with the layer the track puts
// its rails and sleepers on.
constexpr int kTrackDetailLayer = 8;
constexpr float kTrackDetailCullDistance = 200.0f;

// Under the rails' tops, where the embankment meets it; nothing may reach below it.
constexpr float kGroundHeight = -1.3f;

// Every mesh shares the track's material, so a piece gets its colour from what is passed to the
// builder, not from the renderer. Without a parent the object stands at the top of the scene.
Object& WithMesh(const std::string& name, const MeshBuilder& builder, engine::Transform* parent = nullptr) {
  Object& obj = Object::Create(name, parent);
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = builder.Build();
  r.sharedMaterial = TrackLook::SharedMaterial();
  return obj;
}

// Measures on the ground plane to the line's points, not to the segments between them, so it
// relies on close spacing. With points 4 m apart, a spot halfway between two can come within about
// 13.9 m of the line and still pass a clearance of 14.
bool NearTrack(const std::vector<std::vector<Vector3>>& lines, const Vector3& p, float clearance) {
  for (const auto& line : lines)
    for (const Vector3& q : line)
      if (glm::distance(Vector2(p.x, p.z), Vector2(q.x, q.z)) < clearance) return true;
  return false;
}

// Scenery is merged into one mesh per square of ground, so that squares out of view cull
// away whole: a software renderer shades every vertex of a mesh it is given.
class Squares {
 public:
  MeshBuilder& At(const Vector3& p) {
    // floor keeps the squares equal on both sides of 0: x = -30 falls in square -1 and x = 30 in
    // square 0, where a plain cast would put both in 0. The entry is created on first use, and a
    // std::map keeps the returned reference valid while others are added.
    return cells_[{static_cast<int>(std::floor(p.x / kSide)), static_cast<int>(std::floor(p.z / kSide))}];
  }
  void Show(const std::string& name) const {
    // Makes one object for each square that was asked for, so call it once, after the last shape
    // has gone in.
    for (const auto& [cell, mesh] : cells_) WithMesh(name, mesh).setLayer(kSceneryLayer);
  }

 private:
  static constexpr float kSide = 100.0f;
  std::map<std::pair<int, int>, MeshBuilder> cells_;
};

void BuildScenery(const std::vector<std::vector<Vector3>>& lines) {
  // The fixed seed gives the same scenery on every run. All the random values below come from this
  // one sequence, so one more or one fewer draw changes everything placed after it.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Trees: tapering trunks under round crowns or two-tiered firs, in few faces: a software
  // renderer pays for each triangle on the thread that drives it.
  Squares woods;
  for (int i = 0; i < 320; ++i) {
    const Vector3 p(unit(rng) * 1100.0f - 450.0f, kGroundHeight, unit(rng) * 1100.0f - 450.0f);
    // A spot too near the track is dropped, not drawn again, so 320 is the upper limit for the
    // trees.
    if (NearTrack(lines, p, 14.0f)) continue;
    MeshBuilder& trees = woods.At(p);
    const float h = 5.0f + unit(rng) * 6.0f;
    const Matrix4 at = glm::translate(Matrix4(1.0f), p);
    // Shapes are placed by their middle, so a trunk 0.7 h high is raised by 0.35 h to stand on the
    // ground.
    trees.Cone(0.3f, h * 0.7f, 4, glm::translate(at, {0, h * 0.35f, 0}), {0.36f, 0.25f, 0.15f, 1});
    const Color leaf = unit(rng) < 0.5f ? Color(0.18f, 0.38f, 0.16f, 1) : Color(0.26f, 0.45f, 0.18f, 1);
    if (unit(rng) < 0.5f) {
      trees.Sphere(h * 0.32f, 5, 3, glm::scale(glm::translate(at, {0, h * 0.68f, 0}), {1, 1.2f, 1}), leaf);
    } else {
      // The two tiers overlap so that no gap shows between them. For h = 10 the lower runs from
      // 2.95 to 7.45 m and the upper from 6 to 10 m, ending at the tree's full height.
      trees.Cone(h * 0.26f, h * 0.45f, 6, glm::translate(at, {0, h * 0.52f, 0}), leaf * 0.85f)
          .Cone(h * 0.19f, h * 0.4f, 6, glm::translate(at, {0, h * 0.8f, 0}), leaf * 0.85f);
    }
  }
  woods.Show("Trees");

  // Distant hills, flattened domes that fade into the fog; one mesh each, so that those
  // behind the camera cull away.
  for (int i = 0; i < 9; ++i) {
    // One hill every 40 degrees around the origin, 900 to 1200 m out. They are left off
    // kSceneryLayer, whose 350 m cull distance would hide them when far away.
    const float a = static_cast<float>(i) / 9.0f * 2.0f * engine::math::kPi;
    const float r = 900.0f + unit(rng) * 300.0f;
    const Matrix4 m = glm::scale(glm::translate(Matrix4(1.0f), {std::cos(a) * r, kGroundHeight, std::sin(a) * r}),
                                 {1.0f, 0.3f + unit(rng) * 0.25f, 1.0f});
    WithMesh("Hills", MeshBuilder().Dome(260.0f + unit(rng) * 160.0f, 14, 3, m, {0.36f, 0.47f, 0.34f, 1}));
  }

  // A village by the station: walls and pitched roofs.
  MeshBuilder houses;
  const Color walls[] = {{0.86f, 0.80f, 0.68f, 1}, {0.78f, 0.58f, 0.45f, 1}, {0.90f, 0.88f, 0.82f, 1}};
  for (int i = 0; i < 9; ++i) {
    // Three columns by three rows: i % 3 picks the column and i / 3 the row. House 5 stands at x =
    // -50 and z between -22 and -18.
    const Vector3 p(-22.0f - static_cast<float>(i % 3) * 14.0f, kGroundHeight, -40.0f + static_cast<float>(i / 3) * 18.0f +
                                                                          unit(rng) * 4.0f);
    const float w = 7.0f + unit(rng) * 3.0f, d = 8.0f + unit(rng) * 3.0f, h = 4.0f + unit(rng) * 2.5f;
    // Walls, roof and door all build on this matrix, so they turn together, by up to 0.3 radians.
    const Matrix4 at = glm::rotate(glm::translate(Matrix4(1.0f), p), unit(rng) * 0.3f, Vector3(0, 1, 0));
    houses.Box({w, h, d}, glm::translate(at, {0, h * 0.5f, 0}), walls[i % 3]);
    MeshBuilder::Sweep roof;
    // A triangle over the walls, with eaves reaching 0.4 m past them. For w = 8 the eaves are at
    // 4.4 m either side and the ridge is 3.6 m above the wall tops. The path below adds the same
    // overhang at front and back.
    roof.profile = {{-w * 0.5f - 0.4f, h}, {0.0f, h + w * 0.45f}, {w * 0.5f + 0.4f, h}};
    roof.path = {{0, 0, -d * 0.5f - 0.4f}, {0, 0, d * 0.5f + 0.4f}};
    roof.closed = true;
    roof.capEnds = true;
    houses.Extrude(roof, at, {0.55f, 0.20f, 0.15f, 1});
    // The door's back lies on the front wall and its face stands 0.1 m out from it, so the two do
    // not fight for the same depth.
    houses.Box({1.2f, 2.1f, 0.1f}, glm::translate(at, {0, 1.05f, -d * 0.5f - 0.05f}), {0.30f, 0.20f, 0.14f, 1});
  }
  WithMesh("Village", houses).setLayer(kSceneryLayer);

  // Telegraph poles along the main line, every 40 m on its left.
  Squares poles;
  // The first line must be the main one; the siding only counts for keeping trees away.
  const auto& main = lines.front();
  float walked = 0.0f;
  for (size_t i = 1; i < main.size(); ++i) {
    walked += glm::distance(main[i - 1], main[i]);
    // A pole goes at the first point 40 m or more past the last one, so the gap can be longer by
    // up to one point spacing.
    if (walked < 40.0f) continue;
    walked = 0.0f;
    const Vector3 f = glm::normalize(main[i] - main[i - 1]);
    const Vector3 left(-f.z, 0.0f, f.x);
    const Vector3 p = main[i] + left * 6.0f + Vector3(0, kGroundHeight, 0);
    poles.At(p).Cylinder(0.14f, 8.0f, 4, glm::translate(Matrix4(1.0f), p + Vector3(0, 4.0f, 0)), {0.30f, 0.22f, 0.16f, 1});
    // The bar is long along its own x axis, and the rotation to the line's heading lays that axis
    // across the track.
    poles.At(p).Box({1.6f, 0.12f, 0.12f},
              glm::translate(Matrix4(1.0f), p + Vector3(0, 7.4f, 0)) * glm::mat4_cast(engine::math::LookRotation(f)),
              {0.30f, 0.22f, 0.16f, 1});
  }
  poles.Show("Poles");
}

void BuildStation(const std::vector<Vector3>& main) {
  // Takes the part of the first straight between z = -60 and 40 as the platform's edge. The
  // shelter and sign below use fixed coordinates beside it, so moving the line means moving them
  // as well.
  std::vector<Vector3> stretch;
  for (const Vector3& p : main)
    if (p.z > -60.0f && p.z < 40.0f && std::abs(p.x) < 1.0f) stretch.push_back(p);
  Object& station = Object::Create("Station");
  TrackLook::Platform(station.transform(), stretch, -1.0f);
  // A shelter on the platform.
  MeshBuilder shelter;
  const Color post{0.25f, 0.25f, 0.28f, 1}, roof{0.55f, 0.12f, 0.10f, 1};
  // Each post reaches from 0.6 to 3.8 m, so its top ends inside the roof, which is 0.2 m thick
  // around 3.8 m.
  for (float z : {-20.0f, -8.0f, 4.0f, 16.0f}) shelter.Box({0.2f, 3.2f, 0.2f}, glm::translate(Matrix4(1.0f), {-5.0f, 2.2f, z}), post);
  shelter.Box({3.4f, 0.2f, 40.0f}, glm::translate(Matrix4(1.0f), {-5.0f, 3.8f, -2.0f}), roof);
  shelter.Box({0.15f, 1.0f, 3.0f}, glm::translate(Matrix4(1.0f), {-6.3f, 2.9f, -2.0f}), {0.95f, 0.95f, 0.9f, 1});
  WithMesh("Shelter", shelter, &station.transform());
  Object& sign = Object::Create("StationName", &station.transform());
  // The board's face is at x = -6.225, so the letters float 5 mm in front of it and are not lost
  // in its surface.
  sign.transform().setPosition({-6.22f, 2.9f, -2.0f});
  sign.transform().setEulerAngles({0, 90, 0});
  auto& text = sign.AddComponent<engine::TextMesh>();
  text.text = "GREENFIELD";
  text.fontSize = 48;
  text.characterSize = 0.11f;
  text.color = {0.1f, 0.15f, 0.35f, 1};
  text.bold = true;
}

TrainDescription TrainToShow(const ShowcaseOptions& options) {
  for (const TrainDescription& d : TrainDescription::LoadAll(engine::Application::contentPath() + "/trains"))
    if (d.number == options.trainNumber) {
      TrainDescription shown = d;
      // A negative count keeps the number of wagons from the train's description; 0 shows the
      // locomotive alone.
      if (options.coaches >= 0) shown.wagons = options.coaches;
      return shown;
    }
  // The scene is still built after this error, from a default description.
  engine::Log::Error("Showcase: no train " + std::to_string(options.trainNumber) + " in content/trains");
  return {};
}

Object& BuildTrain(const std::vector<Vector3>& main, const TrainDescription& d) {
  Object& train = TrainBuilder::Build(d);
  // The drive is switched off, the bodies are made kinematic and TrainWheels is disabled before
  // ShowcaseTrain takes over. Left running, they would move the cars or turn the wheels a second
  // time each frame.
  if (auto* drive = train.GetComponent<TrainMovementScript>()) {
    drive->SetLights(false);  // by day, as a level starts
    drive->setEnabled(false);
  }
  for (auto* body : train.GetComponentsInChildren<engine::Rigidbody>(true)) body->setIsKinematic(true);
  for (auto* spin : train.GetComponentsInChildren<TrainWheels>(true)) spin->setEnabled(false);
  auto& runner = train.AddComponent<ShowcaseTrain>();
  runner.path = main;
  // One radius, the locomotive's, serves the wheels of every car.
  runner.wheelRadius = RailProfile::WheelCentreHeight(d.locomotive.wheelRadius);
  for (engine::Transform* car : train.transform().children()) {
    // Any child not named "Engine" is dressed and measured as a coach.
    const bool locomotive = car->gameObject().name() == "Engine";
    const CarSpec& spec = locomotive ? d.locomotive : d.wagon;
    if (locomotive) {
      TrainLook::DressLocomotive(*car, d);
    } else {
      TrainLook::DressCoach(*car, d);
    }
    runner.cars.emplace_back(car);
    // The cars stand along negative z from the train's origin, so one at z = -18.5 is 18.5 m
    // behind. This must be read before the first Update, which moves the cars onto the line.
    runner.behind.push_back(-car->localPosition().z);
    runner.lengths.push_back(spec.length);
    if (engine::Transform* visuals = car->Find("WheelVisuals"))
      for (engine::Transform* wheel : visuals->children()) runner.wheels.emplace_back(wheel);
  }
  engine::Transform* engineCar = train.transform().Find("Engine");
  // Without an "Engine" child the train itself is returned, so the camera still has a target and
  // the HUD can still find the runner.
  return engineCar ? engineCar->gameObject() : train;
}

// Screen UI in reference pixels (1280x720).
Object& UiElement(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                  Vector2 size) {
  Object& obj = Object::Create(name, parent);
  auto& rt = obj.AddComponent<engine::RectTransform>();
  // With both anchors on one point the size delta is the element's full size, and the position is
  // counted from that point to the pivot.
  rt.setAnchorMin(anchor);
  rt.setAnchorMax(anchor);
  rt.setPivot(pivot);
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(position);
  return obj;
}

engine::Image& AddImage(Object& obj, const Color& color) {
  auto& image = obj.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& AddText(Object& obj, const std::string& text, int size, engine::Text::Alignment alignment,
                      const Color& color = {1, 1, 1, 1}) {
  auto& t = obj.AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  return t;
}

// A white disc (or ring, with a hole) with soft edges, for round UI pictures.
std::shared_ptr<engine::Sprite> Disc(float hole) {
  constexpr int kSize = 128;
  auto texture = std::make_shared<engine::Texture>();
  texture->width = texture->height = kSize;
  texture->pixels.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distance from the middle as a share of the radius, taken at pixel centres: 0 in the
      // middle, 1 at the rim, more in the corners, which come out transparent.
      const float r = glm::length(Vector2(x + 0.5f, y + 0.5f) - Vector2(kSize * 0.5f)) / (kSize * 0.5f);
      const float edge = engine::math::Clamp01((1.0f - r) * kSize * 0.5f);
      // Times 64 turns the share into pixels, so both edges fade over one pixel. A hole of 0.78
      // starts about 50 pixels out and leaves a band of about 14.
      const float inner = hole > 0.0f ? engine::math::Clamp01((r - hole) * kSize * 0.5f) : 1.0f;
      uint8_t* px = &texture->pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
      // White throughout, so the image's own colour decides how it looks; only alpha carries the
      // shape.
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(255.0f * edge * inner);
    }
  texture->version = 1;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  return sprite;
}

const Color kPanel{0.04f, 0.07f, 0.11f, 0.78f};
const Color kAccent{1.0f, 0.78f, 0.24f, 1};

// A picture of the UI's sprite sheet, sliced when it has borders.
engine::Image& AddSprite(Object& obj, const char* name, const Color& color = {1, 1, 1, 1}) {
  engine::Image& image = AddImage(obj, color);
  image.sprite = engine::Resources::Load<engine::Sprite>(std::string("ui/Sprites.png#") + name);
  // Slicing keeps the corners their own size when a panel is stretched. A sprite that did not load
  // leaves the image a plain coloured one.
  if (image.sprite && image.sprite->border != engine::Vector4(0.0f)) image.type = engine::Image::Type::Sliced;
  return image;
}

// An element across its parent, smaller by `inset` (reference pixels, both sides together).
Object& Inset(const std::string& name, engine::Transform* parent, Vector2 inset) {
  // Once stretched, the size counts as a difference from the parent, so callers pass negative
  // numbers: {-48, -30} inside the 80x260 throttle gives 32x230.
  Object& obj = UiElement(name, parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, inset);
  auto* rt = obj.GetComponent<engine::RectTransform>();
  rt->SetAnchor(engine::RectTransform::Anchor::Stretch);
  rt->setAnchoredPosition({0, 0});
  return obj;
}

// The kit's rounded navy panel.
Object& Panel(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  // The anchor doubles as the pivot, so the position is the gap from that corner: {1, 0} with
  // {-24, 24} sits 24 pixels in from the bottom right.
  Object& panel = UiElement(name, parent, anchor, anchor, position, size);
  AddSprite(panel, "Panel");
  return panel;
}

void BuildHud(const TrainDescription& d, ShowcaseTrain& runner) {
  using A = engine::Text::Alignment;
  Object& canvas = Object::Create("HUD");
  canvas.AddComponent<engine::Canvas>();
  engine::Transform* root = &canvas.transform();
  auto& hud = canvas.AddComponent<ShowcaseHud>();
  hud.train = &runner;

  Object& title = Panel("TitlePanel", root, {0, 1}, {24, -24}, {360, 100});
  Object& name = UiElement("TitleText", &title.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {330, 44});
  AddText(name, "RAIL RUN", 36, A::MiddleCenter, kAccent).face = engine::Text::Face::Display;
  Object& sub = UiElement("TrainName", &title.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {330, 28});
  AddText(sub, "Train " + std::to_string(d.number) + "  -  " + d.powerType + "  -  " + d.output + " KW", 17,
          A::MiddleCenter, {0.85f, 0.90f, 0.95f, 1});

  Object& speed = Panel("SpeedPanel", root, {1, 0}, {-24, 24}, {200, 120});
  Object& value = UiElement("SpeedText", &speed.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {180, 64});
  hud.speedText = &AddText(value, "0", 52, A::MiddleCenter);
  hud.speedText->face = engine::Text::Face::Display;
  Object& unit = UiElement("SpeedUnit", &speed.transform(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {180, 26});
  AddText(unit, "km/h", 18, A::MiddleCenter, {0.7f, 0.8f, 0.9f, 1});

  // The throttle: the kit's lever, its fill and knob inset so that they stay inside the track.
  Object& throttle = UiElement("ThrottleSlider", root, {0, 0}, {0, 0}, {40, 40}, {80, 260});
  AddSprite(throttle, "LeverTrack");
  Object& fillArea = Inset("FillArea", &throttle.transform(), {-48, -30});
  Object& fill = UiElement("Fill", &fillArea.transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddSprite(fill, "Plate", {0.24f, 0.77f, 0.42f, 0.95f});
  Object& handleArea = Inset("HandleArea", &throttle.transform(), {0, -36});
  Object& handle = UiElement("Handle", &handleArea.transform(), {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {-8, 36});
  AddSprite(handle, "LeverKnob");
  auto& slider = throttle.AddComponent<engine::Slider>();
  slider.direction = engine::Slider::Direction::BottomToTop;
  slider.fillRect = fill.GetComponent<engine::RectTransform>();
  slider.handleRect = handle.GetComponent<engine::RectTransform>();
  // Set after the direction and both rects are in place. Nothing here changes it later, so the
  // lever stays at 65% whatever the train does.
  slider.setValue(0.65f);
  Object& label = UiElement("ThrottleLabel", root, {0, 0}, {0, 0}, {18, 308}, {100, 24});
  AddText(label, "THROTTLE", 15, A::MiddleCenter).outlineWidth = 2.0f;

  // The leg timer: a ring that empties around its seconds.
  Object& timer = UiElement("TimerRing", root, {1, 1}, {1, 1}, {-24, -24}, {100, 100});
  auto& back = AddImage(UiElement("TimerBack", &timer.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}),
                        kPanel);
  back.sprite = Disc(0.0f);
  // 92 pixels over a back of 100 leaves a dark rim 4 pixels wide around the ring.
  auto& ring = AddImage(UiElement("TimerFill", &timer.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {92, 92}),
                        kAccent);
  ring.sprite = Disc(0.78f);
  // Makes the ring obey fillAmount, which ShowcaseHud lowers as the seconds run out.
  ring.type = engine::Image::Type::Filled;
  ring.fillMethod = engine::Image::FillMethod::Radial360;
  hud.ring = &ring;
  Object& seconds = UiElement("TimerSeconds", &timer.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 40});
  hud.secondsText = &AddText(seconds, "90", 30, A::MiddleCenter);

  Object& hint = Panel("NextStop", root, {0.5f, 1}, {0, -24}, {420, 56});
  Object& hintText = UiElement("NextStopText", &hint.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2}, {400, 36});
  AddText(hintText, "Next stop: Greenfield", 20, A::MiddleCenter).face = engine::Text::Face::Bold;
}

void BuildShowcase(const ShowcaseOptions& options) {
  // The grass is the sky's flat ground, in the colour the sun lights it with: a software
  // renderer would pay for every pixel of a mesh of it.
  Object& air = Object::Create("Atmosphere");
  auto& atmosphere = air.AddComponent<engine::SceneAtmosphere>();
  atmosphere.groundColor = {0.34f, 0.51f, 0.22f, 1};
  atmosphere.groundHeight = kGroundHeight;

  Object& sun = Object::Create("Sun");
  sun.transform().setEulerAngles({42, -35, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = {1.0f, 0.95f, 0.85f, 1};
  light.intensity = 0.85f;

  const std::vector<Vector3> main = MainLine();
  const std::vector<Vector3> siding = Siding();
  Object& track = Object::Create("Track");
  TrackLook::Build(track.transform(), main);
  TrackLook::Build(track.transform(), siding);
  BuildScenery({main, siding});
  BuildStation(main);
  const TrainDescription shown = TrainToShow(options);
  Object& loco = BuildTrain(main, shown);

  Object& cam = Object::Create("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.farClipPlane = 1500.0f;
  camera.layerCullDistances[kSceneryLayer] = kSceneryCullDistance;
  camera.layerCullDistances[kTrackDetailLayer] = kTrackDetailCullDistance;
  // The camera rides ahead of the train and off to its right, looking back along it: it
  // trails a view point that stands behind the engine, turned so that the point the camera
  // keeps in front of it lies 16 m ahead, 9 m to the right and 4.5 m up.
  if (auto* runner = loco.GetComponentInParent<ShowcaseTrain>()) runner->Place();  // the camera starts at its place
  Object& view = Object::Create("ShowcaseView", &loco.transform());
  view.transform().setLocalPosition({0.0f, 2.2f, -8.0f});
  view.transform().setLocalEulerAngles({0.0f, glm::degrees(std::atan2(9.0f, 24.0f)), 0.0f});
  auto& follow = cam.AddComponent<smoothfollowNew>();
  follow.target = &view.transform();
  follow.distance = std::hypot(9.0f, 24.0f);
  follow.height = 2.3f;
  follow.followBehind = false;
  follow.smoothRotation = false;
  follow.damping = 3.0f;
  cam.transform().setPosition(view.transform().TransformPoint({0.0f, follow.height, follow.distance}));
  cam.transform().LookAt(view.transform().position());

  if (auto* runner = loco.GetComponentInParent<ShowcaseTrain>()) BuildHud(shown, *runner);
}

}  // namespace

void RegisterShowcaseScene(const ShowcaseOptions& options) {
  // options is captured by value because the builder can run long after this function has
  // returned.
  engine::SceneManager::Register("Showcase", [options] {
    BuildShowcase(options);
    return true;
  });
}

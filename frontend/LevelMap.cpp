#include "frontend/LevelMap.h"

#include <engine/Object.h>
#include <engine/Resource.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/TextMesh.h>

#include <algorithm>
#include <cmath>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "core/ButtonScaleAnim.h"
#include "core/GlobalVariables.h"
#include "core/OnMouseDownEffect.h"
#include "frontend/LevelDetailsInLevelSelection.h"
#include "frontend/LevelSelectionCamera.h"
#include "frontend/LevelSelectionHandler.h"
#include "level/world/LevelDescription.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Transform;
using engine::Vector3;

constexpr float kBackground = 2.0f;   // z of the country, behind the buttons at 0
constexpr float kHalfVisible = 8.9f;  // half the map's width in view (orthographic size 5, 16:9)

// By theme, in the order of LevelSelectionHandler::ThemeScenes(): desert, night village, snow,
// town, day village.
const Color kGround[] = {{0.9f, 0.75f, 0.48f, 1},
                         {0.16f, 0.25f, 0.24f, 1},
                         {0.88f, 0.93f, 0.98f, 1},
                         {0.52f, 0.56f, 0.62f, 1},
                         {0.47f, 0.7f, 0.36f, 1}};
const Color kPathDot{1.0f, 0.97f, 0.86f, 1};
const Color kPathBed{0.42f, 0.33f, 0.24f, 1};
const Color kMeadow{0.55f, 0.76f, 0.42f, 1};

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>("ui/Sprites.png#" + name);
}

int ThemeSceneIndex(int level) {
  const auto& themes = LevelSelectionHandler::ThemeScenes();
  const auto it = std::find(themes.begin(), themes.end(), LevelSelectionHandler::ThemeOfLevel(level));
  return it == themes.end() ? 0 : static_cast<int>(it - themes.begin());
}

Matrix4 ScaledAt(const Vector3& p, float scale = 1.0f) {
  return glm::scale(glm::translate(Matrix4(1.0f), p), Vector3(scale));
}

// A flat picture facing the camera (+y of the primitive turned to -z).
Matrix4 Facing(const Vector3& p) { return glm::rotate(ScaledAt(p), glm::radians(-90.0f), Vector3(1, 0, 0)); }

std::shared_ptr<engine::Material> Flat() {
  auto material = std::make_shared<engine::Material>();
  // Unlit, so the colours given to the mesh builder show without scene lights.
  material->unlit = true;
  return material;
}

Object& Mesh(const std::string& name, const MeshBuilder& builder, Transform& parent,
             const std::shared_ptr<engine::Material>& material) {
  Object& obj = Object::Create(name, &parent);
  auto& renderer = obj.AddComponent<engine::MeshRenderer>();
  renderer.mesh = builder.Build();
  renderer.sharedMaterial = material;
  return obj;
}

// The things of a theme around one level's place on the map.
void Things(MeshBuilder& b, int theme, const Vector3& at, int seed) {
  const float side = (seed % 2 == 0) ? 1.0f : -1.0f;
  // Clear of the button's round and of the screen's top and bottom bars.
  const auto keep = [](Vector3 v) {
    v.y = std::clamp(v.y, LevelMap::kMiddle - 3.2f, LevelMap::kMiddle + 3.0f);
    return v;
  };
  const Vector3 p = keep(at + Vector3(1.0f * side, -1.8f * side, kBackground - 0.5f));
  const Vector3 q = keep(at + Vector3(-0.8f * side, 1.8f * side, kBackground - 0.5f));
  switch (theme) {
    case 0: {  // desert: cacti and dunes
      const Color cactus{0.25f, 0.52f, 0.27f, 1}, dune{0.95f, 0.8f, 0.52f, 1};
      b.Box({0.22f, 0.9f, 0.1f}, ScaledAt(p), cactus).Box({0.5f, 0.14f, 0.1f}, ScaledAt(p + Vector3(0, 0.1f, 0)), cactus);
      b.Box({0.12f, 0.35f, 0.1f}, ScaledAt(p + Vector3(-0.22f, 0.3f, 0)), cactus);
      b.Box({0.12f, 0.3f, 0.1f}, ScaledAt(p + Vector3(0.22f, 0.25f, 0)), cactus);
      b.Sphere(0.6f, 12, 6, glm::scale(ScaledAt(q + Vector3(0, -0.3f, 0.3f)), Vector3(1.5f, 0.4f, 0.2f)), dune);
      break;
    }
    case 1: {  // night village: houses with lit windows
      const Color wall{0.3f, 0.24f, 0.24f, 1}, roof{0.45f, 0.2f, 0.18f, 1}, lit{1.0f, 0.82f, 0.4f, 1};
      for (const Vector3& h : {p, q}) {
        b.Box({0.9f, 0.6f, 0.1f}, ScaledAt(h), wall)
            .Cone(0.62f, 0.45f, 4, glm::rotate(Facing(h + Vector3(0, 0.3f, 0)), glm::radians(90.0f), Vector3(1, 0, 0)),
                  roof);
        b.Box({0.18f, 0.18f, 0.05f}, ScaledAt(h + Vector3(-0.2f, 0.02f, -0.08f)), lit);
        b.Box({0.18f, 0.18f, 0.05f}, ScaledAt(h + Vector3(0.2f, 0.02f, -0.08f)), lit);
      }
      break;
    }
    case 2: {  // snow: firs with white tops
      const Color fir{0.18f, 0.38f, 0.3f, 1}, snow{1, 1, 1, 1};
      for (const Vector3& t : {p, q, p + Vector3(0.55f, -0.15f, 0)}) {
        b.Box({0.12f, 0.3f, 0.1f}, ScaledAt(t + Vector3(0, -0.35f, 0)), {0.4f, 0.28f, 0.2f, 1});
        b.Box({0.7f, 0.5f, 0.1f}, glm::rotate(ScaledAt(t), glm::radians(45.0f), Vector3(0, 0, 1)), fir);
        b.Box({0.28f, 0.28f, 0.08f},
              glm::rotate(ScaledAt(t + Vector3(0, 0.24f, -0.03f)), glm::radians(45.0f), Vector3(0, 0, 1)), snow);
      }
      break;
    }
    case 3: {  // town: blocks of flats
      const Color block[] = {{0.38f, 0.44f, 0.54f, 1}, {0.46f, 0.52f, 0.62f, 1}, {0.32f, 0.38f, 0.48f, 1}};
      for (int i = 0; i < 3; ++i) {
        const float h = 0.8f + 0.35f * static_cast<float>((seed + i) % 3);
        const Vector3 c = p + Vector3(-0.5f + 0.5f * static_cast<float>(i), h * 0.5f - 0.4f, 0);
        b.Box({0.45f, h, 0.1f}, ScaledAt(c), block[i]);
        for (float y = -h * 0.5f + 0.2f; y < h * 0.5f - 0.1f; y += 0.22f)
          b.Box({0.3f, 0.08f, 0.05f}, ScaledAt(c + Vector3(0, y, -0.08f)), {0.85f, 0.9f, 0.98f, 1});
      }
      break;
    }
    default: {  // day village: trees and a barn
      const Color leaf{0.24f, 0.55f, 0.26f, 1}, trunk{0.42f, 0.3f, 0.18f, 1}, barn{0.72f, 0.24f, 0.18f, 1};
      b.Box({0.12f, 0.4f, 0.1f}, ScaledAt(q + Vector3(0, -0.3f, 0)), trunk);
      b.Sphere(0.38f, 10, 6, glm::scale(ScaledAt(q + Vector3(0, 0.12f, 0)), Vector3(1, 1, 0.2f)), leaf);
      b.Box({0.9f, 0.55f, 0.1f}, ScaledAt(p), barn);
      b.Box({0.3f, 0.32f, 0.05f}, ScaledAt(p + Vector3(0, -0.1f, -0.08f)), {0.95f, 0.92f, 0.86f, 1});
      break;
    }
  }
}

// The country behind the buttons: meadows with fields, a round of each level's theme under
// its button, the theme's things beside it and the dotted path from each level to the next.
void Country(Transform& parent) {
  MeshBuilder ground, things, path;
  const auto material = Flat();
  const float first = LevelMap::ButtonPosition(1).x, last = LevelMap::ButtonPosition(GlobalVariables::iTotalLevels).x;
  // The meadow under it all is the camera's clear colour: a mesh of it would cost a software
  // renderer a whole screen of pixels.
  const float width = last - first + 4.0f * kHalfVisible;
  // Fields in two greens and a wheat colour, spread along the map.
  const Color fields[] = {{0.5f, 0.72f, 0.38f, 1}, {0.62f, 0.8f, 0.44f, 1}, {0.84f, 0.78f, 0.46f, 1}};
  for (int i = 0; i < 90; ++i) {
    const float x = first - kHalfVisible + width * static_cast<float>((i * 37) % 90) / 90.0f;
    const float y = LevelMap::kMiddle - 4.5f + 9.0f * static_cast<float>((i * 53) % 17) / 17.0f;
    const Vector3 size{1.6f + static_cast<float>(i % 5) * 0.4f, 0.9f + static_cast<float>(i % 3) * 0.35f, 0.05f};
    ground.Box(size,
               glm::rotate(ScaledAt({x, y, kBackground + 0.2f}), glm::radians(static_cast<float>(i % 7) * 6.0f - 18.0f),
                           Vector3(0, 0, 1)),
               fields[i % 3]);
  }
  for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
    const Vector3 at = LevelMap::ButtonPosition(level);
    const int theme = ThemeSceneIndex(level);
    ground.Sphere(1.05f, 20, 6, glm::scale(ScaledAt(at + Vector3(0, -0.05f, kBackground)), Vector3(1.0f, 0.95f, 0.05f)),
                  glm::mix(kGround[theme], Color(0, 0, 0, 1), 0.25f));
    ground.Sphere(0.96f, 20, 6, glm::scale(ScaledAt(at + Vector3(0, 0, kBackground - 0.05f)), Vector3(1.0f, 0.95f, 0.05f)),
                  kGround[theme]);
    Things(things, theme, at, level);
    if (level == GlobalVariables::iTotalLevels) break;
    // A dark bed from button to button with light dashes on it: the way on reads at a glance.
    const Vector3 to = LevelMap::ButtonPosition(level + 1);
    const Vector3 along = to - at;
    const float angle = std::atan2(along.y, along.x);
    path.Box({glm::length(along), 0.26f, 0.02f},
             glm::rotate(ScaledAt(glm::mix(at, to, 0.5f) + Vector3(0, 0, 0.6f)), angle, Vector3(0, 0, 1)), kPathBed);
    for (int d = 1; d <= 7; ++d) {
      const Vector3 dot = glm::mix(at, to, static_cast<float>(d) / 8.0f) + Vector3(0, 0, 0.5f);
      path.Cylinder(0.075f, 0.02f, 10, Facing(dot), kPathDot);
    }
  }
  Mesh("Ground", ground, parent, material);
  Mesh("Things", things, parent, material);
  Mesh("Path", path, parent, material);
}

Object& SpriteObject(const std::string& name, Transform& parent, const std::string& sprite, const Vector3& local,
                     float scale = 1.0f) {
  Object& obj = Object::Create(name, &parent);
  obj.transform().setLocalPosition(local);
  obj.transform().setLocalScale(Vector3(scale));
  obj.AddComponent<engine::SpriteRenderer>().sprite = Sprite(sprite);
  return obj;
}

void Label(Transform& parent, const std::string& text, const Vector3& local, float height, const Color& color) {
  // The name "Number" is what the screen's DrawMap looks for when it tints a button's label.
  Object& obj = Object::Create("Number", &parent);
  obj.transform().setLocalPosition(local);
  auto& mesh = obj.AddComponent<engine::TextMesh>();
  mesh.text = text;
  mesh.fontSize = 64;
  // Dividing by the font size lets height alone set how large the text is: 0.5 gives about 0.078
  // at 64.
  mesh.characterSize = height * 10.0f / static_cast<float>(mesh.fontSize);
  mesh.color = color;
  mesh.bold = true;
}

void Pulse(Object& obj, float amount) {
  auto& pulse = obj.AddComponent<ButtonScaleAnim>();
  pulse.newChangeValue = amount;
  pulse.timeForAnim = 0.6f;
}

// A level button: its look, its stars (the first three children, shown as earned), its
// number, the collider the map's ray hits and what its details popup shows.
Object& Button(Transform& parent, int level, const LevelDescription* description) {
  Object& button = SpriteObject("Level" + std::to_string(level), parent, "LevelOpen", LevelMap::ButtonPosition(level));
  for (int s = 0; s < 3; ++s) {
    const float x = 0.42f * static_cast<float>(s - 1);
    Object& star = SpriteObject("Star" + std::to_string(s + 1), button.transform(), "Star",
                                {x * 1.2f, s == 1 ? 0.86f : 0.72f, -0.05f}, 0.75f);
    star.GetComponent<engine::SpriteRenderer>()->setEnabled(false);
  }
  Label(button.transform(), std::to_string(level), {0.0f, -0.02f, -0.05f}, 0.5f, {1, 1, 1, 1});
  auto& box = button.AddComponent<engine::BoxCollider>();
  box.setSize({1.2f, 1.2f, 0.4f});
  // A finger on the button presses it in; it springs back as the level's details open.
  button.AddComponent<OnMouseDownEffect>().scale = true;
  auto& details = button.AddComponent<LevelDetailsInLevelSelection>();
  if (description) {
    details.mi_StopsCount = description->stops();
    details.mi_TimerCountinSec = description->totalSeconds();
    details.mi_XPTotal = description->maxXP;
  }
  return button;
}

// The gate before a gated level: a barrier between it and the level before, with the stars
// it takes.
Object& Gate(Transform& parent, int gate) {
  // Below the way between the two, clear of both buttons and of their stars above them.
  const Vector3 at =
      glm::mix(LevelMap::ButtonPosition(gate - 1), LevelMap::ButtonPosition(gate), 0.5f) + Vector3(0.0f, -1.05f, -0.1f);
  Object& marker = SpriteObject("Unlock" + std::to_string(gate), parent, "GateSign", at, 0.8f);
  auto& box = marker.AddComponent<engine::BoxCollider>();
  box.setSize({1.1f, 1.1f, 0.4f});
  // The stars it takes: the figure and a star beside it.
  Label(marker.transform(), std::to_string(GlobalVariables::RequiredStarsForLevel(gate)), {-0.16f, -0.58f, -0.05f},
        0.34f, {0.12f, 0.19f, 0.27f, 1});
  SpriteObject("GateStar", marker.transform(), "Star", {0.3f, -0.58f, -0.05f}, 0.42f);
  Pulse(marker, 0.06f);
  return marker;
}
}  // namespace

Vector3 LevelMap::ButtonPosition(int level) {
  // Level 1 stands at (0, 1.25); level 2 at x 2.4 and y 1 + 1.55 sin(0.85) + 0.25, about 2.41.
  const float i = static_cast<float>(level - 1);
  return {i * kSpacing, kMiddle + 1.55f * std::sin(i * 0.85f) + 0.25f, 0.0f};
}

void LevelMap::Build(LevelSelectionHandler& screen, LevelSelectionCamera& camera) {
  Object& map = Object::Create("Map");
  Country(map.transform());
  std::map<int, LevelDescription> levels;
  for (LevelDescription& d : LevelDescription::LoadAll(LevelDescription::Folder()))
    levels.emplace(d.number, std::move(d));

  Object& all = Object::Create("AllLevels");
  screen.AllLevels_obj = &all;
  screen._LevelsButton.clear();
  for (int level = 1; level <= GlobalVariables::iTotalLevels; ++level) {
    const auto it = levels.find(level);
    screen._LevelsButton.emplace_back(&Button(all.transform(), level, it == levels.end() ? nullptr : &it->second));
  }
  screen._UnlockLevels.clear();
  for (int gate = 6; gate <= 46; gate += 5) screen._UnlockLevels.emplace_back(&Gate(all.transform(), gate));

  Object& marker = SpriteObject("CurrentLevel", all.transform(), "MapMarker", ButtonPosition(1));
  Pulse(marker, 0.15f);
  screen._AnimationObj = &marker;

  // The camera scrolls with an anchor held between the first and the last level.
  camera.LeftLimit = ButtonPosition(1).x + kHalfVisible - 1.6f;
  camera.RightLimit = ButtonPosition(GlobalVariables::iTotalLevels).x - kHalfVisible + 1.6f;
  const int current = std::clamp(GlobalVariables::iCurrentLevel, 1, GlobalVariables::iTotalLevels);
  const float x = std::clamp(ButtonPosition(current).x, camera.LeftLimit, camera.RightLimit);
  Object& anchor = Object::Create("MapAnchor");
  anchor.transform().setPosition({x, kMiddle, kCameraZ});
  camera.dragObj = &anchor;
  camera.transform().setPosition({x, kMiddle, kCameraZ});
  if (auto* view = camera.GetComponent<engine::Camera>()) {
    view->clearFlags = engine::Camera::ClearFlags::SolidColor;
    view->clearColor = kMeadow;
  }
}

#include "level/world/StopMarks.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <engine/Object.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture.h>

#include "track/TrackLook.h"

namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;
using engine::math::Translation;

const Color kStopRed{0.85f, 0.10f, 0.08f, 1};
const Color kStopWhite{0.97f, 0.97f, 0.95f, 1};
const Color kZonePaint{0.20f, 0.50f, 0.95f, 1};
const Color kPostGrey{0.55f, 0.56f, 0.58f, 1};

// White "STOP" on red, in 3x5 letters of 3 px cells.
std::shared_ptr<engine::Texture> StopPicture() {
  static const char* kLetters[4] = {"111100111001111", "111010010010010", "111101101101111", "111101111100100"};
  constexpr int kWidth = 64, kHeight = 32, kCell = 3;
  auto t = std::make_shared<engine::Texture>();
  t->width = kWidth;
  t->height = kHeight;
  t->pixels.assign(kWidth * kHeight * 4, 255);
  auto put = [&](int x, int y, const Color& c) {
    uint8_t* p = &t->pixels[static_cast<size_t>((y * kWidth + x) * 4)];
    p[0] = static_cast<uint8_t>(c.r * 255);
    p[1] = static_cast<uint8_t>(c.g * 255);
    p[2] = static_cast<uint8_t>(c.b * 255);
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool rim = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
      put(x, y, rim ? kStopWhite : kStopRed);
    }
  const int left = (kWidth - (4 * 4 * kCell - kCell)) / 2, top = (kHeight - 5 * kCell) / 2;
  for (int letter = 0; letter < 4; ++letter)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        if (kLetters[letter][row * 3 + col] != '1') continue;
        for (int dy = 0; dy < kCell; ++dy)
          for (int dx = 0; dx < kCell; ++dx) put(left + (letter * 4 + col) * kCell + dx, top + row * kCell + dy, kStopWhite);
      }
  return t;
}

void ShowMark(engine::Object& obj, const MeshBuilder& mesh, std::shared_ptr<engine::Material> material) {
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh.Build();
  r.sharedMaterial = std::move(material);
}
}  // namespace

void StopMarks::Board(engine::Object& board) {
  engine::Object& post = engine::Object::Create("Post", &board.transform());
  ShowMark(post, MeshBuilder().Cylinder(0.06f, 2.4f, 8, Translation({0, 1.2f, 0}), kPostGrey), TrackLook::SharedMaterial());
  static const auto picture = [] {
    auto m = std::make_shared<engine::Material>();
    m->setName("StopBoard");
    m->mainTexture = StopPicture();
    return m;
  }();
  engine::Object& plate = engine::Object::Create("Plate", &board.transform());
  ShowMark(plate, MeshBuilder().Box({1.4f, 0.7f, 0.05f}, Translation({0, 2.7f, 0})), picture);
}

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
  ShowMark(engine::Object::Create("StopZone", &parent), mesh, TrackLook::SharedMaterial());
}

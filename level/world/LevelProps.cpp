/*
 * Builds the meshes, pictures and materials of the trackside props in code, from boxes, cylinders,
 * spheres and painted pixels. Each public builder takes an existing object and hangs renderers or
 * child objects on it through Show and Part. Solid pieces are coloured per vertex and share the
 * track's material; lettered plates and lamps get materials of their own, while speed plates and
 * switch arrows are left without one for later code to fill. The signal, crossing and switch
 * builders return handles to the pieces that move or change colour, so the caller can drive them
 * afterwards.
 */
#include "level/world/LevelProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

#include <engine/Object.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture.h>

#include "track/TrackLook.h"
#include "track/TriggerTextureChanges.h"

namespace {

using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Vector3;

const Color kGrey{0.55f, 0.56f, 0.58f, 1};
const Color kPropDark{0.16f, 0.16f, 0.17f, 1};
const Color kPropRed{0.80f, 0.12f, 0.10f, 1};
const Color kPropWhite{0.95f, 0.95f, 0.93f, 1};

using engine::math::Translation;

// A null material is allowed and leaves the renderer's slot empty: SpeedBoard and SwitchSign rely
// on this because their look is chosen later. The builder is only read, so one shape can be shown
// on several objects.
engine::MeshRenderer& Show(Object& obj, const MeshBuilder& mesh, std::shared_ptr<engine::Material> material) {
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh.Build();
  r.sharedMaterial = std::move(material);
  return r;
}

// Painted by vertex colours, like the track.
Object& Part(const std::string& name, engine::Transform& parent, const MeshBuilder& mesh) {
  Object& obj = Object::Create(name, &parent);
  Show(obj, mesh, TrackLook::SharedMaterial());
  return obj;
}

// Makes a new material on each call, so recolouring or renaming one prop's material leaves the
// others alone.
std::shared_ptr<engine::Material> Plain(const Color& color, bool unlit) {
  auto m = std::make_shared<engine::Material>();
  m->color = color;
  m->unlit = unlit;
  return m;
}

// Writes one opaque RGBA pixel; the colour's own alpha is ignored. Nothing is checked here: x and
// y must lie inside the texture, its pixels must already be allocated, and channels must be within
// 0 to 1. Fractions are cut off, so 0.95 becomes 242.
void Paint(engine::Texture& t, int x, int y, const Color& c) {
  uint8_t* p = &t.pixels[static_cast<size_t>((y * t.width + x) * 4)];
  p[0] = static_cast<uint8_t>(c.r * 255);
  p[1] = static_cast<uint8_t>(c.g * 255);
  p[2] = static_cast<uint8_t>(c.b * 255);
  p[3] = 255;
}

// White letters (3x5, 3 px cells; a string of 15 cells each) on a colour in a white rim.
std::shared_ptr<engine::Texture> LetterPicture(std::initializer_list<const char*> letters, const Color& background) {
  constexpr int kWidth = 64, kHeight = 32, kCell = 3;
  auto t = std::make_shared<engine::Texture>();
  t->width = kWidth;
  t->height = kHeight;
  t->pixels.assign(kWidth * kHeight * 4, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      Paint(*t, x, y, x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2 ? kPropWhite : background);
  const int count = static_cast<int>(letters.size());
  // A letter takes three cells plus one of gap, with no gap after the last. Four letters are 4 *
  // 12 - 3 = 45 px wide, giving left = 9 and top = 8. Five letters (57 px) still fit inside the
  // rim; six would need 69 px and run off the picture.
  const int left = (kWidth - (count * 4 * kCell - kCell)) / 2, top = (kHeight - 5 * kCell) / 2;
  int letter = 0;
  for (const char* cells : letters) {
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        // Cells are stored row by row, so row 2, column 1 is character 7. Cells not set keep the
        // background painted above.
        if (cells[row * 3 + col] != '1') continue;
        for (int dy = 0; dy < kCell; ++dy)
          for (int dx = 0; dx < kCell; ++dx)
            Paint(*t, left + (letter * 4 + col) * kCell + dx, top + row * kCell + dy, kPropWhite);
      }
    ++letter;
  }
  return t;
}

// A board on a post with a lettered plate.
void LetteredBoard(Object& board, const char* name, const std::shared_ptr<engine::Texture>& letters) {
  Part("Post", board.transform(), MeshBuilder().Cylinder(0.06f, 2.4f, 8, Translation({0, 1.2f, 0}), kGrey));
  auto picture = Plain(Color(1, 1, 1, 1), false);
  picture->setName(name);
  picture->mainTexture = letters;
  Show(Object::Create("Plate", &board.transform()), MeshBuilder().Box({1.4f, 0.7f, 0.05f}, Translation({0, 2.7f, 0})),
       picture);
}

// A round limit board: white face, red ring, the number in black (3x5 digits, 4 px cells).
std::shared_ptr<engine::Texture> BoardPicture(int limit) {
  static const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                    "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                    "111101111101111", "111101111001111"};
  constexpr int kSize = 64, kCell = 4;
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = kSize;
  t->pixels.assign(kSize * kSize * 4, 0);
  auto put = [&](int x, int y, const Color& c) { Paint(*t, x, y, c); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The half pixel puts the centre between pixels 31 and 32, which keeps the ring symmetrical.
      // Beyond radius 32 lie the white corners, from there in to about 24.3 the red ring, and
      // inside that the white face.
      const float r = std::hypot(x - kSize * 0.5f + 0.5f, y - kSize * 0.5f + 0.5f);
      put(x, y, r > kSize * 0.5f ? kPropWhite : r > kSize * 0.38f ? kPropRed : kPropWhite);
    }
  const std::string text = std::to_string(limit);
  // Same layout as the letters but with 4 px cells: two digits are 28 px wide and start at x = 18,
  // three are 44 px and start at 10.
  const int width = static_cast<int>(text.size()) * 4 * kCell - kCell;
  const int left = (kSize - width) / 2, top = (kSize - 5 * kCell) / 2;
  for (size_t d = 0; d < text.size(); ++d)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        // The character indexes the digit table directly, so the limit must not be negative: a
        // minus sign has no entry.
        if (kDigits[text[d] - '0'][row * 3 + col] != '1') continue;
        for (int dy = 0; dy < kCell; ++dy)
          for (int dx = 0; dx < kCell; ++dx)
            put(left + (static_cast<int>(d) * 4 + col) * kCell + dx, top + row * kCell + dy, kPropDark);
      }
  return t;
}

}  // namespace

const std::vector<std::shared_ptr<engine::Material>>& LevelProps::BoardPictures() {
  // Painted once, on the first call, and kept until the program ends. All boards showing the same
  // limit share one material, so changing it changes them all.
  static const auto pictures = [] {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (int limit : TriggerTextureChanges::kBoardLimits) {
      auto m = Plain(Color(1, 1, 1, 1), false);
      m->setName("SpeedBoard" + std::to_string(limit));
      m->mainTexture = BoardPicture(limit);
      out.push_back(std::move(m));
    }
    return out;
  }();
  return pictures;
}

void LevelProps::SpeedBoard(Object& board) {
  Part("Post", board.transform(), MeshBuilder().Cylinder(0.06f, 3.0f, 8, Translation({0, 1.5f, 0}), kGrey));
  // The plate goes on the board object itself, not on a child, so that code holding the board can
  // swap the picture on its own renderer. The plate's lower edge is at 2.85, slightly below the
  // post's top at 3.0, which leaves no gap.
  Show(board, MeshBuilder().Box({1.1f, 1.1f, 0.05f}, Translation({0, 3.4f, 0})), nullptr);
}

void LevelProps::StopBoard(Object& board) {
  // The texture is painted once and shared by every such board; the material around it is new for
  // each board.
  static const auto letters = LetterPicture({"111100111001111", "111010010010010", "111101101101111", "111101111100100"},
                                            kPropRed);
  LetteredBoard(board, "StopBoard", letters);
}

void LevelProps::ReverseBoard(Object& board) {
  static const auto letters = LetterPicture({"110101110101101", "111100111100111", "101101101101010"},
                                            Color(0.1f, 0.35f, 0.85f, 1));
  LetteredBoard(board, "ReverseBoard", letters);
}

LevelProps::SignalParts LevelProps::SignalPost(Object& post) {
  SignalParts parts;
  engine::Transform& t = post.transform();
  Part("Post", t, MeshBuilder().Cylinder(0.1f, 5.0f, 8, Translation({0, 2.5f, 0}), kPropDark));
  // The arm's own rotation is its aspect; the mount turns it to stand out across the line.
  Object& mount = Object::Create("ArmMount", &t);
  mount.transform().setLocalPosition({0, 4.6f, 0});
  mount.transform().setLocalEulerAngles({0, -90.0f, 0});
  // The arm's mesh starts 0.1 from its pivot, at the post's surface, and reaches out to 1.4, so
  // turning the arm swings it about the post. The white band is slightly thicker than the red arm
  // and therefore shows on both faces.
  parts.arm = &Part("Arm", mount.transform(),
                    MeshBuilder()
                        .Box({0.08f, 0.32f, 1.3f}, Translation({0, 0, 0.75f}), kPropRed)
                        .Box({0.09f, 0.1f, 0.25f}, Translation({0, 0, 1.1f}), kPropWhite));
  // Lamps are unlit, so they keep their full colour in dark scenes. Both are created visible;
  // showing just one is left to whoever holds the returned parts.
  auto light = [&](const char* name, float y, const Color& c) {
    Object& obj = Object::Create(name, &t);
    obj.transform().setLocalPosition({0, y, -0.15f});
    Show(obj, MeshBuilder().Sphere(0.14f, 10, 6), Plain(c, true));
    return &obj;
  };
  parts.redLight = light("RedLight", 4.1f, Color(1, 0.1f, 0.05f, 1));
  parts.greenLight = light("GreenLight", 3.7f, Color(0.1f, 1, 0.2f, 1));
  return parts;
}

std::array<Object*, 2> LevelProps::Crossing(Object& crossing) {
  engine::Transform& t = crossing.transform();
  Part("Road", t, MeshBuilder().Box({40.0f, 0.06f, 7.0f}, Translation({0, 0.03f, 0}), Color(0.25f, 0.25f, 0.26f, 1)));
  const Vector3 f = t.forward();
  // The booms are given world angles below, so the crossing's own heading has to be added to them.
  // A crossing facing +x has f = (1, 0, 0) and a heading of 90 degrees. Any slope in f is ignored.
  const float heading = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  std::array<Object*, 2> booms{};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.0f : -1.0f;
    Object& post =
        Part("GatePost" + std::to_string(i), t, MeshBuilder().Box({0.4f, 1.2f, 0.4f}, Translation({0, 0.6f, 0}), kPropWhite));
    // The posts stand at opposite corners, (6, -4) and (-6, 4) in x and z. Each boom is 7.65 long
    // from its pivot and, once level, points towards the other side of the 7 m road, which is why
    // the second is turned by 180 degrees.
    post.transform().setLocalPosition({side * 6.0f, 0, -side * 4.0f});
    // Raised: pointing up; the gate closes by turning each boom down to level.
    Object& boom = Part("Boom" + std::to_string(i), post.transform(),
                        MeshBuilder()
                            .Box({0.15f, 0.15f, 7.5f}, Translation({0, 0, 3.9f}), kPropWhite)
                            .Box({0.17f, 0.17f, 1.0f}, Translation({0, 0, 2.0f}), kPropRed)
                            .Box({0.17f, 0.17f, 1.0f}, Translation({0, 0, 5.0f}), kPropRed));
    boom.transform().setLocalPosition({0, 1.1f, 0});
    // At -80 degrees the boom stands ten degrees short of upright. Its mesh begins at the pivot,
    // so changing the pitch swings it about the post's top.
    boom.transform().setEulerAngles({-80.0f, heading + (i == 0 ? 0.0f : 180.0f), 0.0f});
    booms[static_cast<size_t>(i)] = &boom;
  }
  return booms;
}

LevelProps::Arrows LevelProps::SwitchSign(Object& sign) {
  // Tall enough to be read over the train and the head-up display's gauges, each arrow a
  // metre and a half long on a dark board.
  constexpr float kFirst = 4.9f, kSpacing = 1.55f, kLength = 1.3f;
  Arrows a;
  engine::Transform& t = sign.transform();
  Part("Post", t, MeshBuilder().Cylinder(0.09f, kFirst, 8, Translation({0, kFirst * 0.5f, 0}), kGrey));
  Part("Board", t,
       MeshBuilder().Box({1.9f, 3.0f * kSpacing, 0.03f}, Translation({0, kFirst + kSpacing, 0}), kPropDark));
  // Index i means the same direction here and in the arrows, red and green lists, so the order
  // must stay straight, left, right.
  const float tilt[3] = {0.0f, 40.0f, -40.0f};  // straight, left, right (seen by the driver)
  MeshBuilder shape;
  shape.Box({0.3f, kLength, 0.08f});
  // Two short bars, each turned 45 degrees inwards, meet near the shaft's top to form the
  // arrowhead.
  for (float side : {-1.0f, 1.0f})
    shape.Box({0.26f, 0.7f, 0.08f},
              glm::rotate(Translation({side * 0.2f, kLength * 0.5f - 0.22f, 0}), side * 0.7854f, Vector3(0, 0, 1)));
  for (int i = 0; i < 3; ++i) {
    Object& arrow = Object::Create("Arrow" + std::to_string(i), &t);
    // The arrows sit at heights 4.9, 6.45 and 8.0, centred on thirds of the board. They are
    // thicker than the board, so they stand out from both faces.
    arrow.transform().setLocalPosition({0, kFirst + kSpacing * static_cast<float>(i), 0});
    arrow.transform().setLocalEulerAngles({0, 0, tilt[i]});
    Show(arrow, shape, nullptr);
    a.arrows.emplace_back(&arrow.transform());
    // Each arrow has its own pair of materials, and neither is applied here.
    a.red.push_back(Plain(Color(0.85f, 0.1f, 0.1f, 1), true));
    a.green.push_back(Plain(Color(0.1f, 0.9f, 0.2f, 1), true));
  }
  return a;
}

void LevelProps::RoadBlocker(Object& blocker) {
  MeshBuilder mesh;
  for (float x : {-2.6f, 2.6f}) mesh.Box({0.2f, 1.4f, 0.2f}, Translation({x, 0.7f, 0}), kPropWhite);
  // Five planks of 1.04 are centred from -2.08 to 2.08 and exactly fill the 5.2 between the posts;
  // even ones are red, so both ends are.
  for (int i = 0; i < 5; ++i)
    mesh.Box({1.04f, 0.3f, 0.12f}, Translation({-2.08f + 1.04f * static_cast<float>(i), 1.15f, 0}), i % 2 ? kPropWhite : kPropRed);
  Show(blocker, mesh, TrackLook::SharedMaterial());
}

void LevelProps::Obstacle(Object& obstacle, const std::string& look) {
  MeshBuilder mesh;
  // Any look other than "buffer" gives the wagon. Both shapes are built around the object's
  // origin, not up from the ground: the buffer reaches 0.8 below it, the wagon's wheels 1.8.
  if (look == "buffer") {
    mesh.Box({3.2f, 1.6f, 1.2f}, Matrix4(1.0f), kPropRed).Box({3.3f, 0.3f, 1.25f}, Translation({0, 0.5f, 0}), kPropWhite);
  } else {
    mesh.Box({2.9f, 3.0f, 12.0f}, Translation({0, 0.3f, 0}), Color(0.45f, 0.28f, 0.18f, 1));
    for (float z : {-4.0f, 4.0f})
      mesh.Cylinder(0.45f, 2.4f, 12, glm::rotate(Translation({0, -1.35f, z}), 1.5708f, Vector3(0, 0, 1)), kPropDark);
  }
  Show(obstacle, mesh, TrackLook::SharedMaterial());
}

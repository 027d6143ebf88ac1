// Procedural meshes: closed, facing outwards, and merged with their placement.
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <engine/ContentReader.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/Model.h>
#include <engine/Object.h>
#include <engine/render/MeshRenderer.h>

#include "support/WorldFixture.h"

namespace {
using engine::MeshBuilder;
using engine::Vector3;

// Every triangle's winding must agree with its vertex normals (front faces wind clockwise
// seen from outside), and every normal must point away from the centre of a convex shape.
void ExpectFacingOut(const engine::Mesh& mesh, const Vector3& centre, const std::string& what) {
  // Both checks come before any indexing, since the loop reads three indices at a time and one
  // normal per position. An assert here leaves only this helper; the calling test carries on.
  ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << what;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                  c = mesh.positions[mesh.indices[t + 2]];
    // Points to the side from which the triangle counts as front. With a = (0,0,0), b = (0,0,1), c
    // = (1,0,0) it is (0,1,0), so that triangle faces up.
    const Vector3 face = glm::cross(b - a, c - a);
    // A triangle with no area, such as one collapsed at a pole, has no direction, and its zero dot
    // product would fail the checks below.
    if (glm::length(face) < 1e-9f) continue;
    const Vector3 middle = (a + b + c) / 3.0f;
    ASSERT_GT(glm::dot(face, middle - centre), 0.0f) << what << " triangle " << t / 3;
    // Compares the normal of the triangle's first corner; being less than 90 degrees off is
    // enough, which leaves room for smooth normals.
    ASSERT_GT(glm::dot(mesh.normals[mesh.indices[t]], face), 0.0f) << what << " triangle " << t / 3;
  }
}

TEST(MeshBuilderTest, PrimitivesAreClosedAndFaceOutwards) {
  // Moved off the origin so that a shape that ignores its placement fails the facing check around
  // (5, -2, 3).
  const engine::Matrix4 moved = glm::translate(engine::Matrix4(1.0f), {5, -2, 3});
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    // Zero means the count is not checked, as for the capsule.
    size_t triangles;
  };
  // A square tube 6 long whose middle is at z = 3. The count expected below, 4 walls by 2 path
  // segments by 2 triangles plus 2 for each end, needs the wall from the last profile point back
  // to the first as well as both ends.
  MeshBuilder::Sweep tube{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, {{5, -2, 0}, {5, -2, 3}, {5, -2, 6}}, true, true, 1.0f};
  // Round shapes use 12 segments. The cylinder has 24 triangles around its side and 12 in each
  // end. The sphere would have 12 * 2 * 8 = 192, but the rings at the two poles need one triangle
  // per segment instead of two, leaving 168.
  const Case cases[] = {
      {"box", MeshBuilder().Box({2, 3, 4}, moved).Build(), 12},
      {"cylinder", MeshBuilder().Cylinder(1, 2, 12, moved).Build(), 12 * 2 + 12 * 2},
      {"sphere", MeshBuilder().Sphere(1.5f, 12, 8, moved).Build(), 12 * 2 * 8 - 2 * 12},
      {"capsule", MeshBuilder().Capsule(0.5f, 3, 12, moved).Build(), 0},
      {"cone", MeshBuilder().Cone(1, 2, 12, moved).Build(), 12 + 12},
      {"extruded box", MeshBuilder().Extrude(tube).Build(), 4 * 2 * 2 + 2 * 2},
  };
  for (const Case& c : cases) {
    ExpectFacingOut(*c.mesh, {5, -2, 3}, c.name);
    if (c.triangles) {
      EXPECT_EQ(c.mesh->triangleCount(), c.triangles) << c.name;
    }
    EXPECT_EQ(c.mesh->uvs.size(), c.mesh->positions.size()) << c.name;
  }
}

TEST(MeshBuilderTest, DomeIsTheUpperHalfOfASphereOpenBelow) {
  const engine::Matrix4 moved = glm::translate(engine::Matrix4(1.0f), {5, -2, 3});
  auto mesh = MeshBuilder().Dome(2.0f, 12, 4, moved).Build();
  ExpectFacingOut(*mesh, {5, -2, 3}, "dome");
  // Four rings of 24 less 12 at the top make 84, which leaves no triangles for a floor.
  EXPECT_EQ(mesh->triangleCount(), 12u * 2 * 4 - 12);  // the top ring closes in a fan
  float lowest = 1e9f, highest = -1e9f;
  for (const Vector3& p : mesh->positions) {
    EXPECT_NEAR(glm::distance(p, Vector3(5, -2, 3)), 2.0f, 1e-4f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  // The centre is at y = -2 with radius 2, so the rim lies at -2 and the top at 0.
  EXPECT_NEAR(lowest, -2.0f, 1e-5f);
  EXPECT_NEAR(highest, 0.0f, 1e-5f);
}

TEST(MeshBuilderTest, PlaneFacesUpWithItsSize) {
  auto mesh = MeshBuilder().Plane({10, 4}, 2).Build();
  // Two cells a side need 3 by 3 vertices and 2 * 2 * 2 triangles.
  EXPECT_EQ(mesh->positions.size(), 9u);
  EXPECT_EQ(mesh->triangleCount(), 8u);
  for (const Vector3& n : mesh->normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  // A plane has no inside, so a point below it serves as the centre and "outwards" then means up.
  ExpectFacingOut(*mesh, {0, -1, 0}, "plane");
  float maxX = 0, maxZ = 0;
  for (const Vector3& p : mesh->positions) maxX = std::max(maxX, p.x), maxZ = std::max(maxZ, p.z);
  // The plane is centred on the origin, so it reaches half its size: 10 / 2 and 4 / 2.
  EXPECT_EQ(maxX, 5.0f);
  EXPECT_EQ(maxZ, 2.0f);
}

TEST(MeshBuilderTest, ExtrusionFollowsACurvedPathWithTheProfileSideways) {
  // A flat strip two units wide along a quarter circle: its edges stay one unit from the path.
  std::vector<Vector3> path;
  // Seventeen points from (0, 0, 0) to (20, 0, 20) around the centre (20, 0, 0), setting off along
  // +z.
  for (int i = 0; i <= 16; ++i) {
    const float a = engine::math::kPi * 0.5f * static_cast<float>(i) / 16.0f;
    path.emplace_back(20.0f - 20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a));
  }
  auto mesh = MeshBuilder().Extrude({{{-1, 0}, {1, 0}}, path}).Build();
  for (const Vector3& p : mesh->positions) {
    // Distance from the circle's centre, ignoring height. The path has radius 20, so the strip's
    // edges lie at 19 and 21; the tolerance covers the corners of a path made of straight pieces.
    const float r = glm::length(Vector3(p.x - 20.0f, 0, p.z));
    EXPECT_TRUE(std::abs(r - 19.0f) < 0.05f || std::abs(r - 21.0f) < 0.05f) << r;
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  }
  for (const Vector3& n : mesh->normals) EXPECT_NEAR(n.y, 1.0f, 1e-4f) << "a profile edge left to right faces up";
  // Setting off along +z, the first profile point is on the left of the path.
  EXPECT_NEAR(mesh->positions[0].x, -1.0f, 0.01f);
}

TEST(MeshBuilderTest, MirroredAppendKeepsFacesOutwards) {
  auto box = MeshBuilder().Box({1, 1, 1}).Build();
  // A negative scale on one axis reverses the winding, so Append has to turn the triangles round
  // again or they would face inwards.
  auto mirrored = MeshBuilder().Append(*box, glm::scale(engine::Matrix4(1.0f), {-1, 1, 1})).Build();
  ExpectFacingOut(*mirrored, {0, 0, 0}, "mirrored box");
}

class ModelTest : public testing_support::WorldTest {};

// Reads from memory; the name given here is the prefix of the logged messages. A refused model
// comes back as null.
std::shared_ptr<engine::Model> ReadModel(const std::string& text) {
  engine::ContentReader file(text, "m.json");
  return engine::Model::Read(file);
}

TEST_F(ModelTest, ParsesPartsAndRejectsBadOnesWithAReason) {
  auto model = ReadModel(R"({"parts": [
      {"shape": "box", "size": [1, 2, 3], "position": [0, 1, 0], "color": [1, 0, 0]},
      {"shape": "cylinder", "size": [0.5, 2], "rotation": [90, 0, 0], "object": "Wheel", "segments": 8}]})");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->parts.size(), 2u);
  EXPECT_EQ(model->parts[0].size, Vector3(1, 2, 3));
  EXPECT_EQ(model->parts[0].color, engine::Color(1, 0, 0, 1));
  // Only two sizes were given; the missing third becomes 1. In the same way a colour of three
  // numbers gets an alpha of 1.
  EXPECT_EQ(model->parts[1].size, Vector3(0.5f, 2, 1));
  EXPECT_EQ(model->parts[1].object, "Wheel");

  // Paths count parts from 0. The empty part before the bad "segments" draws no error, so a part
  // may leave out its keys. 1e300 is a valid JSON number but too large for a float. The unfinished
  // text has 11 characters, so its error is at column 12, where the input ends.
  const std::pair<const char*, const char*> bad[] = {
      {"[]", "m.json: expected an object"},
      {R"({"parts": 3})", "m.json: /parts: expected a list"},
      {R"({"parts": [{"shape": "cone"}]})",
       "m.json: /parts/0/shape: expected one of \"box\", \"capsule\", \"cylinder\", \"plane\", \"sphere\""},
      {R"({"parts": [{"shape": "box", "size": [1, "a", 1]}]})",
       "m.json: /parts/0/size: expected a list of 1 to 3 numbers"},
      {R"({"parts": [{}, {"segments": 1000}]})", "m.json: /parts/1/segments: expected a whole number from 3 to 64"},
      {R"({"parts": [{"shape": "box", "colour": [1, 0, 0]}]})", "m.json: /parts/0: unknown key \"colour\""},
      {R"({"parts": [{"position": [0, 1e300, 0]}]})", "m.json: /parts/0/position: expected a list of 3 numbers"},
      {"{\"parts\": [", "m.json: not valid JSON (line 1, column 12)"},
  };
  for (const auto& [text, reason] : bad) {
    // A fresh capture per text, compared as a whole: an extra message fails the test as surely as
    // a missing one.
    testing_support::LogCapture log;
    EXPECT_EQ(ReadModel(text), nullptr) << text;
    EXPECT_EQ(log.lines(), (std::vector<std::string>{reason, "m.json: refused (1 error)"})) << text;
  }
}

TEST_F(ModelTest, BuildMergesPartsPerObjectAndMaterial) {
  auto model = ReadModel(R"({"parts": [
      {"shape": "box"}, {"shape": "sphere"}, {"shape": "box", "object": "Door"}, {"shape": "box", "object": "Door"}]})");
  ASSERT_TRUE(model);
  engine::Object& car = engine::Object::Create("Car");
  // Four parts become two meshes: those that name no object go on the car itself, the two for
  // "Door" on one child.
  EXPECT_EQ(model->Build(car.transform()), 2);
  auto* body = car.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  // A sphere part without a size must match radius 0.5 with 16 segments and 8 rings.
  EXPECT_EQ(body->mesh->triangleCount(), 12u + engine::MeshBuilder().Sphere(0.5f, 16, 8).Build()->triangleCount());
  engine::Transform* door = car.transform().Find("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->gameObject().GetComponent<engine::MeshRenderer>()->mesh->triangleCount(), 24u);
}

}  // namespace

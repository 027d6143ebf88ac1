#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <engine/Object.h>
#include <engine/render/MeshRenderer.h>

#include "support/WorldFixture.h"
#include "track/TrackLook.h"

namespace track_test {
namespace {

using engine::Vector3;

struct Triangle {
  Vector3 a, b, c, normal;
};

// Samples start off the profile's corners, where a ray meets two faces' shared edge.
constexpr float kOffEdges = 0.013f;

struct Hit {
  float distance;
  bool front;  // the ray meets the side the face shows
};

// A straight track's bed and sleepers in world space (the rails lie on the sleepers), with the
// nearest face a ray meets.
class TrackLookTest : public testing_support::WorldTest, public ::testing::WithParamInterface<float> {
 protected:
  void Build() {
    engine::Object& parent = engine::Object::Create("Track");
    TrackLook::Options options;
    options.embankmentHeight = GetParam();
    TrackLook::Build(parent.transform(), {{0, 0, 0}, {0, 0, 30}}, options);
    for (const auto* r : parent.GetComponentsInChildren<engine::MeshRenderer>()) {
      if (r->gameObject().name() == "Rails") continue;
      const engine::Matrix4& m = r->transform().localToWorldMatrix();
      const engine::Mesh& mesh = *r->mesh;
      const auto at = [&](uint32_t i) { return Vector3(m * engine::Vector4(mesh.positions[i], 1.0f)); };
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
        const Vector3 n = mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2];
        triangles_.push_back({at(i0), at(i1), at(i2), glm::normalize(glm::mat3(m) * n)});
      }
    }
    for (const Triangle& t : triangles_)
      for (const Vector3& p : {t.a, t.b, t.c}) {
        left_ = std::min(left_, p.x);
        right_ = std::max(right_, p.x);
      }
  }

  std::vector<Hit> Hits(const Vector3& from, const Vector3& dir) const {
    std::vector<Hit> hits;
    for (const Triangle& t : triangles_) {
      const Vector3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(dir, e2);
      const float det = glm::dot(e1, p);
      if (std::abs(det) < 1e-9f) continue;
      const Vector3 s = from - t.a;
      const float u = glm::dot(s, p) / det;
      const Vector3 q = glm::cross(s, e1);
      const float v = glm::dot(dir, q) / det;
      const float d = glm::dot(e2, q) / det;
      if (u >= 0 && v >= 0 && u + v <= 1 && d > 0) hits.push_back({d, glm::dot(dir, t.normal) < 0});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    return hits;
  }

  // Straight down onto the track at x, halfway along it.
  std::vector<Hit> FromAbove(float x) const { return Hits({x, kAbove, 15}, {0, -1, 0}); }

  static constexpr float kAbove = 10.0f;
  std::vector<Triangle> triangles_;
  float left_ = 1e9f, right_ = -1e9f;
};

TEST_P(TrackLookTest, FromAboveEachPointShowsOneFaceAndNoneHidesBeneathIt) {
  Build();
  ASSERT_LT(left_, right_);
  for (float x = left_ + kOffEdges; x < right_; x += 0.05f) {
    const std::vector<Hit> hits = FromAbove(x);
    ASSERT_FALSE(hits.empty()) << "a hole at x = " << x;
    EXPECT_TRUE(hits.front().front) << "x = " << x;
    // Faces further down would be paid for and never seen.
    EXPECT_EQ(std::count_if(hits.begin(), hits.end(), [](const Hit& h) { return h.front; }), 1) << "x = " << x;
  }
}

TEST_P(TrackLookTest, SeenLowFromTheSideNoGapShowsThrough) {
  Build();
  for (float x = left_ + kOffEdges; x < right_; x += 0.05f) {
    // Aimed at the track's surface under x, from well off to the side.
    const std::vector<Hit> below = FromAbove(x);
    ASSERT_FALSE(below.empty());
    const Vector3 target(x, kAbove - below.front().distance, 15);
    for (float degrees : {2.0f, 8.0f, 30.0f}) {
      const float down = glm::radians(degrees);
      const Vector3 dir = glm::normalize(Vector3(std::cos(down), -std::sin(down), 0.2f));
      const std::vector<Hit> hits = Hits(target - dir * 20.0f, dir);
      // Meeting nothing, or first the inside of a face, is looking through a gap.
      EXPECT_TRUE(!hits.empty() && hits.front().front) << degrees << " degrees, x = " << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Embankment, TrackLookTest, ::testing::Values(0.6f, 0.0f));

}  // namespace
}  // namespace track_test

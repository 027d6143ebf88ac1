/*
 * Builds one growing mesh out of simple shapes, sweeps along a path and copies of other meshes.
 * Vertices go in through Placed, which moves them into the mesh's space, and faces through
 * Triangle, which picks the winding from the vertex normals; so a shape must place vertices with
 * outward normals first, and need not care about the order of its indices. Lathe and Disc make up
 * the round shapes between them. Methods that return the builder can be chained, and Build hands
 * out a copy of what has gathered so far.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The inverse transpose keeps normals at right angles to their surface under uneven scaling: with
// a scale of 2 on x, the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
// stretched slope (2, -1, 0). The matrix needs an inverse, so no axis may be scaled to zero.
glm::mat3 NormalMatrix(const Matrix4& m) { return glm::transpose(glm::inverse(glm::mat3(m))); }
// A NaN length fails the comparison as well, so it too yields the fallback.
Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
  const float len = glm::length(v);
  return len > 1e-8f ? v / len : fallback;
}
}  // namespace

// The four arrays grow together, so the returned index is valid in each of them. The normal matrix
// is passed in to be worked out once per shape instead of once per vertex.
uint32_t MeshBuilder::Placed(const Matrix4& where, const glm::mat3& normalMatrix, const Vector3& p, const Vector3& n,
                             const Vector2& uv, const Color& c) {
  mesh_.positions.push_back(Vector3(where * Vector4(p, 1.0f)));
  mesh_.normals.push_back(SafeNormalize(normalMatrix * n, Vector3(0, 1, 0)));
  mesh_.uvs.push_back(uv);
  mesh_.colors.push_back(c);
  return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

// Works on positions already placed, so a mirroring matrix needs no special case. For (0,0,0),
// (1,0,0), (0,1,0) the cross product is (0,0,1); with normals of (0,0,-1) the dot product is -3
// and the last two indices swap. The vertices must exist before this is called.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const Vector3& pa = mesh_.positions[a];
  const Vector3 face = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
  const Vector3 wanted = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
  // Front faces wind clockwise seen from outside: in left-handed axes their cross product points out.
  if (glm::dot(face, wanted) >= 0.0f) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  } else {
    mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
  }
}

// The corners must go round the quad in order, either way: both halves share the diagonal from a
// to c.
void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

// Every face gets its own four vertices, 24 in all, because corners shared between faces could not
// hold a flat normal for each.
MeshBuilder& MeshBuilder::Box(const Vector3& size, const Matrix4& where, const Color& color) {
  const glm::mat3 nm = NormalMatrix(where);
  const Vector3 h = size * 0.5f;
  // Each face: its normal and two axes spanning it.
  const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                               {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                               {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const Vector3 n = f[0], u = f[1], v = f[2];
    uint32_t idx[4];
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      // For size (2, 4, 6), h is (1, 2, 3), and the first corner of the +x face is (1, -1, -1) * h
      // = (1, -2, -3).
      const Vector3 p = (n + u * corners[i].x + v * corners[i].y) * h;
      idx[i] = Placed(where, nm, p, n, (corners[i] + 1.0f) * 0.5f, color);
    }
    Quad(idx[0], idx[1], idx[2], idx[3]);
  }
  return *this;
}

// Turns an outline of radius (x) and height (y) around the y axis, one row of vertices per outline
// point. Outline normals must be unit length and point away from the axis side that is to be
// hidden.
void MeshBuilder::Lathe(const std::vector<OutlinePoint>& outline, int segments, const Matrix4& where,
                        const Color& color) {
  segments = std::max(segments, 3);
  const glm::mat3 nm = NormalMatrix(where);
  const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  const int rows = static_cast<int>(outline.size());
  for (int i = 0; i < rows; ++i) {
    const OutlinePoint& o = outline[static_cast<size_t>(i)];
    // One column more than there are segments: the last lies on the first but carries u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int j = 0; j <= segments; ++j) {
      const float a = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float cs = std::cos(a), sn = std::sin(a);
      Placed(where, nm, {o.point.x * cs, o.point.y, o.point.x * sn}, {o.normal.x * cs, o.normal.y, o.normal.x * sn},
             {static_cast<float>(j) / static_cast<float>(segments), static_cast<float>(i) / std::max(rows - 1, 1)},
             color);
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i + 1 < rows; ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // With 8 segments the stride is 9, so row 1, column 2 gives a = base + 11 and b = base + 20,
      // the vertex next to it in the following row.
      const uint32_t a = base + static_cast<uint32_t>(i) * stride + j;
      const uint32_t b = a + stride;
      // Rings collapsed to a point (sphere poles) give degenerate halves; skip those.
      if (outline[static_cast<size_t>(i)].point.x > 1e-6f) Triangle(a, a + 1, b + 1);
      if (outline[static_cast<size_t>(i) + 1].point.x > 1e-6f) Triangle(a, b + 1, b);
    }
  }
}

// A fan around a centre vertex. Its rim vertices are its own, not the side's, which keeps the edge
// between side and cap sharp.
void MeshBuilder::Disc(float radius, float y, bool facingUp, int segments, const Matrix4& where, const Color& color) {
  segments = std::max(segments, 3);
  const glm::mat3 nm = NormalMatrix(where);
  const Vector3 n(0, facingUp ? 1.0f : -1.0f, 0);
  const uint32_t centre = Placed(where, nm, {0, y, 0}, n, {0.5f, 0.5f}, color);
  for (int j = 0; j <= segments; ++j) {
    const float a = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
    Placed(where, nm, {radius * std::cos(a), y, radius * std::sin(a)}, n,
           {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color);
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) Triangle(centre, centre + 1 + j, centre + 2 + j);
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, const Matrix4& where,
                                   const Color& color) {
  const float h = height * 0.5f;
  // Both ends share one sideways normal, so the shading is round about the axis and straight along
  // it.
  Lathe({{{radius, -h}, {1, 0}}, {{radius, h}, {1, 0}}}, segments, where, color);
  Disc(radius, h, true, segments, where, color);
  Disc(radius, -h, false, segments, where, color);
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, const Matrix4& where, const Color& color) {
  rings = std::max(rings, 2);
  std::vector<OutlinePoint> outline;
  for (int i = 0; i <= rings; ++i) {
    // Runs from -90 to 90 degrees, bottom pole to top; with 4 rings the rows lie at -90, -45, 0,
    // 45 and 90.
    const float a = -math::kPi * 0.5f + math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    const Vector2 n(std::cos(a), std::sin(a));
    outline.push_back({n * radius, n});
  }
  Lathe(outline, segments, where, color);
  return *this;
}

// Only the upper half, from the equator at y = 0 to the pole; no disc closes it underneath.
MeshBuilder& MeshBuilder::Dome(float radius, int segments, int rings, const Matrix4& where, const Color& color) {
  rings = std::max(rings, 1);
  std::vector<OutlinePoint> outline;
  for (int i = 0; i <= rings; ++i) {
    const float a = math::kPi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
    const Vector2 n(std::cos(a), std::sin(a));
    outline.push_back({n * radius, n});
  }
  Lathe(outline, segments, where, color);
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, const Matrix4& where,
                                  const Color& color) {
  // The height includes both caps: height 2 and radius 0.5 leave 0.5 on each side of the middle. A
  // height below the diameter gives a plain sphere of that radius.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  const int capRings = std::max(segments / 4, 2);
  std::vector<OutlinePoint> outline;
  for (int i = 0; i <= capRings; ++i) {
    const float a = -math::kPi * 0.5f + math::kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
    const Vector2 n(std::cos(a), std::sin(a));
    outline.push_back({n * radius + Vector2(0, -half), n});
  }
  // The equator appears a second time, shifted up; the band between the two equal rings is the
  // straight part.
  for (int i = 0; i <= capRings; ++i) {
    const float a = math::kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings);
    const Vector2 n(std::cos(a), std::sin(a));
    outline.push_back({n * radius + Vector2(0, half), n});
  }
  Lathe(outline, segments, where, color);
  return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, const Matrix4& where, const Color& color) {
  const float h = height * 0.5f;
  // The side's outward normal, leaning up by the slope.
  const Vector2 slope(SafeNormalize(Vector3(height, radius, 0), Vector3(1, 0, 0)));
  // Height 4 and radius 3 give the slope (0.8, 0.6). The tip is a whole row of vertices at one
  // point, so each column keeps its own normal there.
  Lathe({{{radius, -h}, slope}, {{0.0f, h}, slope}}, segments, where, color);
  Disc(radius, -h, false, segments, where, color);
  return *this;
}

MeshBuilder& MeshBuilder::Plane(const Vector2& size, int subdivisions, const Matrix4& where, const Color& color,
                                const Vector2& uvRepeat) {
  // At least one cell; n cells a side take (n + 1) * (n + 1) vertices, since neighbouring cells
  // share theirs.
  const int n = std::max(subdivisions, 1);
  const glm::mat3 nm = NormalMatrix(where);
  const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  for (int iz = 0; iz <= n; ++iz) {
    for (int ix = 0; ix <= n; ++ix) {
      const Vector2 t(static_cast<float>(ix) / static_cast<float>(n), static_cast<float>(iz) / static_cast<float>(n));
      Placed(where, nm, {(t.x - 0.5f) * size.x, 0, (t.y - 0.5f) * size.y}, {0, 1, 0}, t * uvRepeat, color);
    }
  }
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (uint32_t iz = 0; iz < static_cast<uint32_t>(n); ++iz)
    for (uint32_t ix = 0; ix < static_cast<uint32_t>(n); ++ix) {
      const uint32_t a = base + iz * stride + ix;
      Quad(a, a + 1, a + stride + 1, a + stride);
    }
  return *this;
}

// Sweeps the profile along the path, its x laid along each frame's right and its y along up. A
// path or profile of fewer than two points adds nothing.
MeshBuilder& MeshBuilder::Extrude(const Sweep& sweep, const Matrix4& where, const Color& color) {
  const size_t np = sweep.path.size(), nf = sweep.profile.size();
  if (np < 2 || nf < 2) return *this;
  const glm::mat3 nm = NormalMatrix(where);
  // A frame per path point: tangent from the neighbours, right and up from the world up.
  std::vector<Vector3> right(np), up(np);
  std::vector<float> along(np, 0.0f);
  Vector3 lastRight(1, 0, 0);
  for (size_t i = 0; i < np; ++i) {
    const Vector3 prev = sweep.path[i > 0 ? i - 1 : i], next = sweep.path[i + 1 < np ? i + 1 : i];
    // End points have one neighbour and use themselves as the other. Coinciding neighbours give no
    // direction, hence the fallback.
    const Vector3 t = SafeNormalize(next - prev, Vector3(0, 0, 1));
    right[i] = SafeNormalize(glm::cross(Vector3(0, 1, 0), t), lastRight);  // straight up or down: keep the last
    lastRight = right[i];
    // Both inputs are unit length and perpendicular, so this needs no normalizing. A path along +z
    // gets right = +x and up = +y.
    up[i] = glm::cross(t, right[i]);
    if (i > 0) along[i] = along[i - 1] + glm::length(sweep.path[i] - sweep.path[i - 1]);
  }
  const float uvLength = sweep.uvLength > 0.0f ? sweep.uvLength : 1.0f;
  // Four profile points make four edges when closed, three when open; the modulo below leads the
  // last closed edge back to the first point.
  const size_t edges = sweep.closed ? nf : nf - 1;
  float profileU = 0.0f;
  for (size_t e = 0; e < edges; ++e) {
    const Vector2 a = sweep.profile[e], b = sweep.profile[(e + 1) % nf];
    const Vector2 d = b - a;
    const float len = glm::length(d);
    if (len <= 1e-8f) continue;
    // The normal lies to the left of the edge: from (0, 0) to (2, 0) it is (0, 1), up. A closed
    // profile therefore has to run clockwise, with x right and y up, for its sides to face out.
    const Vector2 n2 = Vector2(-d.y, d.x) / len;
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < np; ++i) {
      const Vector3 n = right[i] * n2.x + up[i] * n2.y;
      // The texture repeats by distance travelled: 10 units along the path at a uvLength of 4 give
      // v = 2.5.
      const float v = along[i] / uvLength;
      Placed(where, nm, sweep.path[i] + right[i] * a.x + up[i] * a.y, n, {profileU, v}, color);
      Placed(where, nm, sweep.path[i] + right[i] * b.x + up[i] * b.y, n, {profileU + len, v}, color);
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(np); ++i) {
      const uint32_t p = base + i * 2;
      Quad(p, p + 1, p + 3, p + 2);
    }
    profileU += len;
  }
  if (sweep.closed && sweep.capEnds && nf >= 3) {
    for (size_t end = 0; end < 2; ++end) {
      const size_t i = end == 0 ? 0 : np - 1;
      // Right cross up gives the tangent back; the start cap faces against it and the end cap
      // along it.
      const Vector3 t = glm::cross(right[i], up[i]);
      const Vector3 n = end == 0 ? -t : t;
      const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
      for (const Vector2& p : sweep.profile) Placed(where, nm, sweep.path[i] + right[i] * p.x + up[i] * p.y, n, p, color);
      // A fan from the first profile point fills the cap properly only if every other point can be
      // seen from it, as in a convex profile.
      for (uint32_t k = 1; k + 1 < static_cast<uint32_t>(nf); ++k) Triangle(base, base + k, base + k + 1);
    }
  }
  return *this;
}

// Missing normals, uvs and colours are filled in per vertex; colours that exist are multiplied by
// the given one.
MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const Matrix4& where, const Color& color) {
  const glm::mat3 nm = NormalMatrix(where);
  const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] * color : color;
    Placed(where, nm, mesh.positions[i], n, uv, c);
  }
  if (mesh.normals.size() == mesh.positions.size()) {
    // Re-wound by the normals, so a mirroring matrix keeps the faces facing out.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
      Triangle(base + mesh.indices[t], base + mesh.indices[t + 1], base + mesh.indices[t + 2]);
  } else {
    for (uint32_t idx : mesh.indices) mesh_.indices.push_back(base + idx);
  }
  return *this;
}

// The copy lets the builder go on growing without touching meshes already handed out.
std::shared_ptr<Mesh> MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>(mesh_);
  mesh->version = 1;
  mesh->drawnOnly = true;
  return mesh;
}

}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine {

// Builds triangle meshes from primitives. Every Add call appends its shape, placed by
// `where` (a local-to-mesh matrix) and painted with a vertex colour, so many parts can
// be merged into one mesh and drawn at once:
//   auto mesh = MeshBuilder().Box({1, 2, 1}).Cylinder(0.5f, 1, 16, glm::translate(Matrix4(1), {0, 1, 0})).Build();
// Shapes are centred on the origin; cylinders, capsules and cones stand along +y, planes face +y.
class MeshBuilder {
 public:
  static constexpr Color kWhite{1, 1, 1, 1};

  MeshBuilder& Box(const Vector3& size, const Matrix4& where = Matrix4(1.0f), const Color& color = kWhite);
  MeshBuilder& Cylinder(float radius, float height, int segments = 16, const Matrix4& where = Matrix4(1.0f),
                        const Color& color = kWhite);
  MeshBuilder& Sphere(float radius, int segments = 16, int rings = 10, const Matrix4& where = Matrix4(1.0f),
                      const Color& color = kWhite);
  // The upper half of a sphere, open underneath: hills and mounds that stand in the ground.
  MeshBuilder& Dome(float radius, int segments = 16, int rings = 5, const Matrix4& where = Matrix4(1.0f),
                    const Color& color = kWhite);
  MeshBuilder& Capsule(float radius, float height, int segments = 16, const Matrix4& where = Matrix4(1.0f),
                       const Color& color = kWhite);
  // Standing on its base (radius) with its tip height above it: tree crowns and trunks.
  MeshBuilder& Cone(float radius, float height, int segments = 16, const Matrix4& where = Matrix4(1.0f),
                    const Color& color = kWhite);
  // size.x along x, size.y along z; uvRepeat texture repeats across it.
  MeshBuilder& Plane(const Vector2& size, int subdivisions = 1, const Matrix4& where = Matrix4(1.0f),
                     const Color& color = kWhite, const Vector2& uvRepeat = Vector2(1.0f));

  // Sweeps a 2D profile along a 3D path (rails, embankments, platforms). Profile points are
  // (sideways, up) in the path's frame: sideways is to the right of the direction of travel,
  // up is the world up made perpendicular to it. List them clockwise (up the left side,
  // over the top, down the right) so the surface faces outwards; each profile edge is shaded
  // flat, the path smoothly. A closed profile joins its last point to its first; capEnds
  // closes its ends (convex profiles). Texture u runs along the profile, v along the path
  // in units of uvLength.
  struct Sweep {
    std::vector<Vector2> profile;
    std::vector<Vector3> path;
    bool closed = false;
    bool capEnds = false;
    float uvLength = 1.0f;
  };
  MeshBuilder& Extrude(const Sweep& sweep, const Matrix4& where = Matrix4(1.0f), const Color& color = kWhite);

  // Copies another mesh in (vertex colours multiplied by color).
  MeshBuilder& Append(const Mesh& mesh, const Matrix4& where = Matrix4(1.0f), const Color& color = kWhite);

  bool empty() const { return mesh_.positions.empty(); }
  size_t vertexCount() const { return mesh_.positions.size(); }
  // The mesh built so far (smooth normals per shape, uvs and colours filled in), marked drawn
  // only (Mesh::drawnOnly): clear the mark to read its shading after it has been drawn.
  std::shared_ptr<Mesh> Build() const;

 private:
  // A triangle of placed vertices, wound so that its front faces along its vertices' normals.
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  struct OutlinePoint {
    Vector2 point;   // radius, height
    Vector2 normal;  // outward, in the same plane
  };
  // A surface of revolution around +y from an outline running bottom to top.
  void Lathe(const std::vector<OutlinePoint>& outline, int segments, const Matrix4& where, const Color& color);
  // A flat disc facing up (or down), for cylinder ends.
  void Disc(float radius, float y, bool facingUp, int segments, const Matrix4& where, const Color& color);
  // Placed vertex: where applied to position and normal.
  uint32_t Placed(const Matrix4& where, const glm::mat3& normalMatrix, const Vector3& p, const Vector3& n,
                  const Vector2& uv, const Color& c);

  Mesh mesh_;
};

}  // namespace engine

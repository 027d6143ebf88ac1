#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Resource.h"
#include "engine/render/Material.h"

namespace engine {

class ContentReader;
class Transform;

// A model built from primitives, read from a small JSON file (models/*.json) with no other keys:
//   { "parts": [ { "shape": "box", "size": [3, 2.5, 12], "position": [0, 1.9, 0],
//                  "rotation": [0, 0, 0], "color": [0.8, 0.1, 0.1, 1],
//                  "object": "Body", "material": "materials/Paint.json" }, ... ] }
// Shapes: box (size), cylinder and capsule (size.x = diameter, size.y = height; rotation
// lays them down), sphere (size.x = diameter), plane (size.x, size.z). A shorter size
// array leaves the remaining components at 1; a colour of three numbers is opaque. "object" names a
// child object to put the part on (empty: the model's root); parts on the same object with
// the same material merge into one mesh, so a whole car is one or two draws.
class Model : public Resource {
 public:
  struct Part {
    std::string shape = "box";
    Vector3 size{1.0f};
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};  // Euler degrees
    Color color{1, 1, 1, 1};
    std::string object;
    std::string material;  // a Material resource path; empty: the default lit material
    int segments = 16;
  };
  std::vector<Part> parts;

  // Reads a whole model file; null (the file refused, its mistakes logged) on any mistake.
  static std::shared_ptr<Model> Read(ContentReader& file);
  // The box around every part (min, max) in the model's own space.
  std::pair<Vector3, Vector3> Bounds() const;
  // Creates the model's renderers on parent (and on children named by parts, made if
  // missing). Returns the number of meshes made.
  int Build(Transform& parent) const;
};

}  // namespace engine

/*
 * Reads a model, a list of coloured basic shapes, from a content file and turns it into renderers
 * under a transform. Read checks each part and caps the total vertex count before any geometry
 * exists; Build then merges parts that share an object and a material into one mesh each. Bounds
 * works from the parts alone, so it needs no built mesh.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <limits>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ContentReader.h"
#include "engine/Object.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// A new shape also needs its case in AddPart, VerticesOf and Bounds: AddPart builds a plane for
// any name it does not match.
const ContentValue::Choices<std::string_view> kShapes = {
    {"box", "box"}, {"cylinder", "cylinder"}, {"capsule", "capsule"}, {"sphere", "sphere"}, {"plane", "plane"}};

// One instance serves every renderer without a material, so a change to it shows on all of them.
std::shared_ptr<Material> DefaultMaterial() {
  static const auto material = [] {
    auto m = std::make_shared<Material>();
    m->setName("Default-Material");
    return m;
  }();
  return material;
}

void AddPart(MeshBuilder& builder, const Model::Part& p) {
  // Turned first, then moved. The size goes into the shape and not into this matrix; round shapes
  // take their diameter from size.x and ignore size.z.
  const Matrix4 where = glm::translate(Matrix4(1.0f), p.position) * glm::mat4_cast(math::Euler(p.rotation));
  if (p.shape == "box") {
    builder.Box(p.size, where, p.color);
  } else if (p.shape == "cylinder") {
    builder.Cylinder(p.size.x * 0.5f, p.size.y, p.segments, where, p.color);
  } else if (p.shape == "capsule") {
    builder.Capsule(p.size.x * 0.5f, p.size.y, p.segments, where, p.color);
  } else if (p.shape == "sphere") {
    builder.Sphere(p.size.x * 0.5f, p.segments, std::max(p.segments / 2, 4), where, p.color);
  } else {
    builder.Plane({p.size.x, p.size.z}, 1, where, p.color);
  }
}
// A model is one small object of the scene: a file may not ask for more than this to be built.
constexpr size_t kMostVertices = 100000;

// About as many vertices as the mesh builder makes for the part.
size_t VerticesOf(const Model::Part& p) {
  const auto around = static_cast<size_t>(p.segments) + 1;
  if (p.shape == "sphere") return around * (static_cast<size_t>(std::max(p.segments / 2, 4)) + 1);
  if (p.shape == "capsule") return around * (static_cast<size_t>(p.segments) + 2);
  if (p.shape == "cylinder") return around * 4;
  if (p.shape == "plane") return 4;
  return 24;
}

}  // namespace

std::shared_ptr<Model> Model::Read(ContentReader& file) {
  const ContentValue doc = file.root();
  doc.Object({"parts"});
  auto model = std::make_shared<Model>();
  size_t vertices = 0;
  for (const ContentValue& j : doc["parts"].List()) {
    if (!j.Object({"shape", "size", "position", "rotation", "color", "object", "material", "segments"})) continue;
    Part p;
    p.shape = j["shape"].OneOf(kShapes, std::string_view("box"));
    p.size = j["size"].Numbers(p.size, 1);
    p.position = j["position"].Numbers(p.position);
    p.rotation = j["rotation"].Numbers(p.rotation);
    p.color = j["color"].Numbers(p.color, 3);
    p.object = j["object"].Text(p.object);
    p.material = j["material"].Text(p.material);
    p.segments = j["segments"].Whole(3, 64, p.segments);
    // A sphere of 64 segments counts 65 * 33 = 2145, so 46 of them fit and the 47th stops the
    // reading.
    vertices += VerticesOf(p);
    if (vertices > kMostVertices) {
      j.Error("the model grows past " + std::to_string(kMostVertices) + " vertices here");
      break;
    }
    model->parts.push_back(p);
  }
  return file.Finish() ? model : nullptr;
}

std::pair<Vector3, Vector3> Model::Bounds() const {
  if (parts.empty()) return {Vector3(0.0f), Vector3(0.0f)};
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Part& p : parts) {
    // Half extents of the shape before it is turned.
    Vector3 half = p.size * 0.5f;
    if (p.shape == "cylinder" || p.shape == "capsule") half = Vector3(p.size.x, p.size.y, p.size.x) * 0.5f;
    if (p.shape == "sphere") half = Vector3(p.size.x * 0.5f);
    if (p.shape == "plane") half.y = 0.0f;
    const glm::mat3 turn = glm::mat3_cast(math::Euler(p.rotation));
    // Each turned axis adds its absolute reach: half extents (1, 0.5, 0.5) turned 90 degrees about
    // y reach (0.5, 0.5, 1). Round shapes are measured by their box, so a turned one may get more
    // room than it fills.
    const Vector3 extent = glm::abs(turn[0]) * half.x + glm::abs(turn[1]) * half.y + glm::abs(turn[2]) * half.z;
    lo = glm::min(lo, p.position - extent);
    hi = glm::max(hi, p.position + extent);
  }
  return {lo, hi};
}

int Model::Build(Transform& parent) const {
  // The map sorts by object name, then material path, so groups are built in that order and not in
  // the file's.
  std::map<std::pair<std::string, std::string>, MeshBuilder> groups;
  for (const Part& p : parts) AddPart(groups[{p.object, p.material}], p);
  int made = 0;
  for (auto& [key, builder] : groups) {
    const auto& [objectName, materialPath] = key;
    Transform* target = objectName.empty() ? &parent : parent.Find(objectName);
    if (!target) target = &Object::Create(objectName, &parent).transform();
    // An object holds one of these renderers, so further materials go to children: "door" with
    // "glass" and "paint" carries the glass itself and gets a child "door paint".
    if (target->gameObject().GetComponent<MeshRenderer>())
      target = &Object::Create(target->gameObject().name() + " " + materialPath, target).transform();
    auto& renderer = target->gameObject().AddComponent<MeshRenderer>();
    renderer.mesh = builder.Build();
    renderer.sharedMaterial = materialPath.empty() ? DefaultMaterial() : Resources::Load<Material>(materialPath);
    // A material that fails to load still leaves the part visible, in the default one.
    if (!renderer.sharedMaterial) renderer.sharedMaterial = DefaultMaterial();
    ++made;
  }
  return made;
}

}  // namespace engine

#include "engine/render/Model.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Object.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// Reads [x, y, z(, w)]; an array may leave off trailing components down to `least`.
template <class V>
bool ReadVector(const nlohmann::json& j, const char* key, V& out, std::string& error, int least = V::length()) {
  if (!j.contains(key)) return true;
  const auto& a = j[key];
  const int n = a.is_array() ? static_cast<int>(a.size()) : -1;
  if (n < least || n > V::length()) {
    error = std::string("\"") + key + "\" must be an array of " + std::to_string(V::length()) + " numbers";
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!a[static_cast<size_t>(i)].is_number()) {
      error = std::string("\"") + key + "\" must hold numbers";
      return false;
    }
    out[i] = a[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

const char* const kShapes[] = {"box", "cylinder", "capsule", "sphere", "plane"};

std::shared_ptr<Material> DefaultMaterial() {
  static const auto material = [] {
    auto m = std::make_shared<Material>();
    m->setName("Default-Material");
    return m;
  }();
  return material;
}

void AddPart(MeshBuilder& builder, const Model::Part& p) {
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
}  // namespace

std::shared_ptr<Model> Model::Parse(const std::string& text, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  if (!doc.contains("parts") || !doc["parts"].is_array()) {
    error = "no \"parts\" array";
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  int index = 0;
  for (const auto& j : doc["parts"]) {
    const std::string where = "part " + std::to_string(index++) + ": ";
    if (!j.is_object()) {
      error = where + "not an object";
      return nullptr;
    }
    Part p;
    p.shape = j.value("shape", p.shape);
    if (std::find(std::begin(kShapes), std::end(kShapes), p.shape) == std::end(kShapes)) {
      error = where + "unknown shape \"" + p.shape + "\"";
      return nullptr;
    }
    std::string e;
    if (!ReadVector(j, "size", p.size, e, 1) || !ReadVector(j, "position", p.position, e) ||
        !ReadVector(j, "rotation", p.rotation, e) || !ReadVector(j, "color", p.color, e, 3)) {
      error = where + e;
      return nullptr;
    }
    const auto text = [&](const char* key, std::string& out) {
      if (!j.contains(key)) return true;
      if (!j[key].is_string()) return false;
      out = j[key].get<std::string>();
      return true;
    };
    if (!text("object", p.object) || !text("material", p.material)) {
      error = where + "\"object\" and \"material\" must be strings";
      return nullptr;
    }
    if (j.contains("segments")) {
      if (!j["segments"].is_number_integer() || j["segments"].get<int>() < 3 || j["segments"].get<int>() > 64) {
        error = where + "\"segments\" must be a whole number from 3 to 64";
        return nullptr;
      }
      p.segments = j["segments"].get<int>();
    }
    model->parts.push_back(p);
  }
  return model;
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
    const Vector3 extent = glm::abs(turn[0]) * half.x + glm::abs(turn[1]) * half.y + glm::abs(turn[2]) * half.z;
    lo = glm::min(lo, p.position - extent);
    hi = glm::max(hi, p.position + extent);
  }
  return {lo, hi};
}

int Model::Build(Transform& parent) const {
  std::map<std::pair<std::string, std::string>, MeshBuilder> groups;
  for (const Part& p : parts) AddPart(groups[{p.object, p.material}], p);
  int made = 0;
  for (auto& [key, builder] : groups) {
    const auto& [objectName, materialPath] = key;
    Transform* target = objectName.empty() ? &parent : parent.Find(objectName);
    if (!target) target = &Object::Create(objectName, &parent).transform();
    if (target->gameObject().GetComponent<MeshRenderer>())
      target = &Object::Create(target->gameObject().name() + " " + materialPath, target).transform();
    auto& renderer = target->gameObject().AddComponent<MeshRenderer>();
    renderer.mesh = builder.Build();
    renderer.sharedMaterial = materialPath.empty() ? DefaultMaterial() : Resources::Load<Material>(materialPath);
    if (!renderer.sharedMaterial) renderer.sharedMaterial = DefaultMaterial();
    ++made;
  }
  return made;
}

}  // namespace engine

#include "engine/SceneFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

using nlohmann::json;

namespace {

// A reference waiting for every object of the document to exist.
struct PendingRef {
  Component* owner;
  std::string field;
  std::string path;
};

Object* FindByPath(const std::vector<Object*>& roots, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Object* root : roots)
    if (root->name() == head) {
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

// Reads field values of one component from its "fields" object. References are only
// recorded here; a second pass (ResolveVisitor) fills them in.
class ReadVisitor final : public FieldVisitor {
 public:
  ReadVisitor(const json& fields, const std::string& where) : where_(where) { stack_.push_back(&fields); }
  bool resolving = false;
  const std::vector<Object*>* roots = nullptr;

  void Visit(std::string_view name, bool& v) override { Read(name, v, &json::is_boolean); }
  void Visit(std::string_view name, int& v) override { Read(name, v, &json::is_number_integer); }
  void Visit(std::string_view name, float& v) override { Read(name, v, &json::is_number); }
  void Visit(std::string_view name, std::string& v) override { Read(name, v, &json::is_string); }
  void Visit(std::string_view name, Vector2& v) override { ReadVec(name, &v[0], 2); }
  void Visit(std::string_view name, Vector3& v) override { ReadVec(name, &v[0], 3); }
  void Visit(std::string_view name, Vector4& v) override { ReadVec(name, &v[0], 4); }
  void Visit(std::string_view name, Quaternion& q) override {
    Vector3 euler(0.0f);
    if (ReadVec(name, &euler[0], 3)) q = math::Euler(euler);
  }
  void Visit(std::string_view name, Ref<Object>& r) override {
    if (Object* o = Target(name)) r = o;
  }
  void Visit(std::string_view name, Ref<Transform>& r) override {
    if (Object* o = Target(name)) r = &o->transform();
  }
  void Visit(std::string_view name, ComponentRefAccess& r) override {
    if (Object* o = Target(name)) {
      if (Component* c = r.findOn(*o))
        r.set(c);
      else
        Problem(name, "object '" + o->name() + "' has no component of the field's type");
    }
  }
  void Visit(std::string_view name, ResourceAccess& r) override {
    if (resolving) return;
    const json* j = Get(name);
    if (!j) return;
    if (j->is_null()) {
      r.load("");
    } else if (!j->is_string()) {
      Problem(name, "expected a resource path");
    } else if (!r.load(j->get<std::string>())) {
      Problem(name, "cannot load '" + j->get<std::string>() + "'");
    }
  }
  size_t BeginList(std::string_view name, size_t size) override {
    const json* j = Get(name);
    if (j && !j->is_array()) {
      if (!resolving) Problem(name, "expected a list");
      j = nullptr;
    }
    stack_.push_back(j);
    index_.push_back(0);
    return j ? j->size() : size;
  }
  void EndList() override {
    stack_.pop_back();
    index_.pop_back();
  }
  void BeginRecord(std::string_view name) override {
    const json* j = Get(name);
    if (j && !j->is_object()) {
      if (!resolving) Problem(name, "expected a record");
      j = nullptr;
    }
    stack_.push_back(j);
    index_.push_back(-1);
  }
  void EndRecord() override {
    stack_.pop_back();
    index_.pop_back();
  }

 private:
  // The JSON value of a named field, or of the next list element when name is empty.
  const json* Get(std::string_view name) {
    const json* top = stack_.back();
    if (!top) return nullptr;
    if (name.empty() && !index_.empty() && index_.back() >= 0) {
      const size_t i = static_cast<size_t>(index_.back()++);
      return i < top->size() ? &(*top)[i] : nullptr;
    }
    if (!top->is_object()) return nullptr;
    auto it = top->find(std::string(name));
    return it == top->end() ? nullptr : &*it;
  }
  template <class T>
  void Read(std::string_view name, T& out, bool (json::*check)() const noexcept) {
    const json* j = Get(name);
    if (!j || resolving) return;
    if ((j->*check)())
      out = j->get<T>();
    else
      Problem(name, "has a value of the wrong type");
  }
  bool ReadVec(std::string_view name, float* out, size_t n) {
    const json* j = Get(name);
    if (!j || resolving) return false;
    if (!j->is_array() || j->size() != n) {
      Problem(name, "expected " + std::to_string(n) + " numbers");
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      if (!(*j)[i].is_number()) {
        Problem(name, "expected numbers");
        return false;
      }
      out[i] = (*j)[i].get<float>();
    }
    return true;
  }
  Object* Target(std::string_view name) {
    const json* j = Get(name);
    if (!resolving || !j || j->is_null()) return nullptr;
    if (!j->is_string()) {
      Problem(name, "expected an object path");
      return nullptr;
    }
    Object* o = FindByPath(*roots, j->get<std::string>());
    if (!o) Problem(name, "no object at '" + j->get<std::string>() + "'");
    return o;
  }
  void Problem(std::string_view name, const std::string& what) {
    Log::Error(where_ + ": field '" + std::string(name) + "' " + what);
  }

  std::string where_;
  std::vector<const json*> stack_;
  std::vector<int> index_;
};

struct Made {
  Component* component;
  const json* fields;
  std::string where;
};

Object* MakeObject(const json& j, Transform* parent, const std::string& source, std::vector<Made>& made) {
  if (!j.is_object()) {
    Log::Error(source + ": an object entry is not a JSON object");
    return nullptr;
  }
  Object& obj = Object::Create(j.value("name", std::string("GameObject")), parent);
  const std::string where = source + ": " + obj.name();
  auto vec3 = [&](const char* key, Vector3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
      Log::Error(where + ": '" + key + "' must be three numbers");
      return fallback;
    }
    return Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  };
  if (auto tag = j.find("tag"); tag != j.end() && tag->is_string()) obj.setTag(tag->get<std::string>());
  if (auto layer = j.find("layer"); layer != j.end() && layer->is_number_integer()) obj.setLayer(layer->get<int>());
  obj.transform().setLocalPosition(vec3("position", Vector3(0.0f)));
  obj.transform().setLocalEulerAngles(vec3("rotation", Vector3(0.0f)));
  obj.transform().setLocalScale(vec3("scale", Vector3(1.0f)));
  if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
    for (const json& c : *comps) {
      const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      std::unique_ptr<Component> component = ComponentRegistry::Create(type);
      if (!component) {
        Log::Error(where + ": unknown component type '" + type + "'");
        continue;
      }
      component->setEnabled(c.value("enabled", true));
      Component& added = obj.AddComponent(std::move(component));
      auto fields = c.find("fields");
      made.push_back({&added, fields != c.end() ? &*fields : nullptr, where + "/" + type});
    }
  }
  if (auto children = j.find("children"); children != j.end() && children->is_array())
    for (const json& child : *children) MakeObject(child, &obj.transform(), source, made);
  obj.SetActive(j.value("active", true));
  return &obj;
}

}  // namespace

bool SceneFile::LoadFromString(const std::string& text, const std::string& sourceName, Transform* parent) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(sourceName + ": not a valid scene document");
    return false;
  }
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    Log::Error(sourceName + ": the scene document has no \"objects\" list");
    return false;
  }
  World& world = World::Current();
  world.BeginBuild();
  std::vector<Made> made;
  std::vector<Object*> roots;
  for (const json& j : *objects)
    if (Object* o = MakeObject(j, parent, sourceName, made)) roots.push_back(o);
  for (const Made& m : made) {
    if (!m.fields) continue;
    ReadVisitor read(*m.fields, m.where);
    m.component->Reflect(read);
  }
  for (const Made& m : made) {
    if (!m.fields) continue;
    ReadVisitor resolve(*m.fields, m.where);
    resolve.resolving = true;
    resolve.roots = &roots;
    m.component->Reflect(resolve);
  }
  world.EndBuild();
  return true;
}

bool SceneFile::Load(const std::string& path, Transform* parent) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Scene file '" + path + "' cannot be opened");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return LoadFromString(buffer.str(), path, parent);
}

}  // namespace engine

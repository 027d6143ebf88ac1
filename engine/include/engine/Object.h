#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, a transform in the hierarchy and components.
// Objects are owned by the world; create them with Create() or Instantiate().
class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A new active object in the active scene (under parent when given).
  static Object& Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A deep copy of original with its children and components; references inside the
  // copied tree point into the copy. The copy wakes at once when it is active.
  static Object& Instantiate(const Object& original, Transform* parent = nullptr);
  static Object& Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
  // Destroys at the end of the frame (the object with its children, or one component).
  static void Destroy(Object& obj);
  static void Destroy(Component& component);
  // Keeps obj (a root object) through scene loads.
  static void DontDestroyOnLoad(Object& obj);

  // First active object with exactly this name; never allocates.
  static Object* Find(std::string_view name);
  static Object* FindWithTag(std::string_view tag);
  static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);
  // First enabled component of type T on an active object, in creation order.
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return !life_->alive; }
  uint64_t id() const { return id_; }
  int sceneHandle() const { return scene_; }

 private:
  friend class World;
  friend class Transform;
  friend std::shared_ptr<detail::LifeToken> LifeOf(const Object* target);
  Object(World& world, std::string name, uint64_t id, int scene);
  void ForEachComponentInChildren(bool includeInactive, const std::function<bool(Component&)>& fn) const;
  // Enabled components on active objects of the current world, in creation order, until fn returns false.
  static void ForEachEnabledComponent(const std::function<bool(Component&)>& fn);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  uint64_t id_;
  int scene_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachComponentInChildren(includeInactive, [&](Component& c) {
    found = dynamic_cast<T*>(&c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachComponentInChildren(includeInactive, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

template <class T>
T* Object::FindObjectOfType() {
  T* found = nullptr;
  ForEachEnabledComponent([&](Component& c) {
    found = dynamic_cast<T*>(&c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> out;
  ForEachEnabledComponent([&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace engine

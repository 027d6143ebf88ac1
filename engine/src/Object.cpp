/*
 * Implements game objects: their life tokens, searches, components and copying. Changes of name,
 * activity and components are stored in the object first and then passed to the world through its
 * hooks, which also create and destroy objects. Instantiate works in two steps: CopyTree makes the
 * new objects and fills a map from source to copy, then RemapVisitor uses that map to redirect the
 * references the copies brought along.
 */
#include "engine/Object.h"

#include <functional>
#include <unordered_map>

#include "WorldHooks.h"

namespace engine {

std::shared_ptr<detail::LifeToken> LifeOf(const Object* target) { return target->life_; }
// A transform has no token of its own; it shares that of its object.
std::shared_ptr<detail::LifeToken> LifeOf(const Transform* target) { return LifeOf(&target->gameObject()); }
std::shared_ptr<detail::LifeToken> LifeOf(const Component* target) { return target->life_; }

Object::Object(World& world, std::string name, uint64_t id, int scene)
    : world_(world), name_(std::move(name)), id_(id), scene_(scene) {}

Object::~Object() { life_->alive = false; }

// Visits the components of active objects in the world's order; fn returning false ends the whole
// walk, not just the current object.
void Object::ForEachEnabledComponent(const std::function<bool(Component&)>& fn) {
  for (const auto& obj : World::Current().objects())
    if (obj->activeInHierarchy() && !obj->destroyed())
      for (const auto& c : obj->components())
        if (c->enabled() && !c->destroyed() && !fn(*c)) return;
}

Component* detail::FirstComponentOn(const Object& obj, bool (*matches)(const Component&)) {
  for (const auto& c : obj.components())
    if (!c->destroyed() && matches(*c)) return c.get();
  return nullptr;
}

Object& Object::Create(std::string name, Transform* parent) {
  return World::Hooks::NewObject(World::Current(), std::move(name), parent);
}

void Object::setName(std::string name) {
  if (name == name_) return;
  // The old name is kept aside because the hook needs both, and by then the object already carries
  // the new one.
  std::string old = std::move(name_);
  name_ = std::move(name);
  World::Hooks::OnRenamed(world_, *this, old);
}

// Clamped to 0..31: -1 becomes 0 and 40 becomes 31.
void Object::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void Object::SetActive(bool active) {
  // Setting the same value again must not reach the world as a change.
  if (active == activeSelf_) return;
  activeSelf_ = active;
  World::Hooks::OnActiveChanged(world_, *this);
}

Component& Object::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the pointer is moved away; it stays valid because the component itself does not
  // move in memory.
  Component& c = *component;
  // Set before the hook runs, as the hook is given only the component and transform() relies on
  // this pointer.
  c.object_ = this;
  components_.push_back(std::move(component));
  World::Hooks::OnComponentAdded(world_, c);
  return c;
}

// Visits this object's components, then each child's tree. Without includeInactive an inactive
// object is skipped with everything below it. fn must not add components to the object being
// visited, since the loop walks components_ directly.
void Object::ForEachComponentInChildren(bool includeInactive, const std::function<bool(Component&)>& fn) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (!c->destroyed() && !fn(*c)) return;
  for (const Transform* child : transform_.children()) {
    // The recursive call returns nothing, so a stop asked for deep in the tree is noted here and
    // passed up level by level.
    bool more = true;
    child->gameObject().ForEachComponentInChildren(includeInactive, [&](Component& c) {
      more = fn(c);
      return more;
    });
    if (!more) return;
  }
}

void Object::Destroy(Object& obj) { World::Hooks::MarkForDestroy(obj.world_, obj); }
void Object::Destroy(Component& component) { World::Hooks::MarkForDestroy(component.gameObject().world_, component); }
// Takes effect on the root of the tree obj belongs to, even when obj is a child.
void Object::DontDestroyOnLoad(Object& obj) { World::Hooks::MakePersistent(obj.transform().root().gameObject()); }

Object* Object::Find(std::string_view name) { return World::Current().FindObject(name); }

Object* Object::FindWithTag(std::string_view tag) {
  for (const auto& obj : World::Current().objects())
    if (obj && obj->activeInHierarchy() && obj->tag() == tag) return obj.get();
  return nullptr;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Object*> out;
  for (const auto& obj : World::Current().objects())
    if (obj && obj->activeInHierarchy() && obj->tag() == tag) out.push_back(obj.get());
  return out;
}

namespace {
// Points references inside a copied tree at the copy.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, std::string&) override {}
  void Visit(std::string_view, Vector2&) override {}
  void Visit(std::string_view, Vector3&) override {}
  void Visit(std::string_view, Vector4&) override {}
  void Visit(std::string_view, Quaternion&) override {}
  void Visit(std::string_view, Ref<Object>& r) override {
    // Only objects inside the copied tree are in the map. A reference to a child of the source
    // moves to the copied child; one to an object elsewhere keeps its target.
    if (Object* copy = Lookup(r.get())) r = copy;
  }
  void Visit(std::string_view, Ref<Transform>& r) override {
    if (r)
      if (Object* copy = Lookup(&r->gameObject())) r = &copy->transform();
  }
  void Visit(std::string_view, ComponentRefAccess& r) override {
    Component* target = r.get();
    // An unset reference stays unset, and must be caught before its object is asked for.
    if (!target) return;
    Object* copy = Lookup(&target->gameObject());
    if (!copy) return;
    const auto& src = target->gameObject().components();
    for (size_t i = 0; i < src.size() && i < copy->components().size(); ++i)
      if (src[i].get() == target) {
        r.set(copy->components()[i].get());
        return;
      }
  }
  void Visit(std::string_view, ResourceAccess&) override {}
  size_t BeginList(std::string_view, size_t size) override { return size; }
  void EndList() override {}
  void BeginRecord(std::string_view) override {}
  void EndRecord() override {}

 private:
  Object* Lookup(const Object* src) const {
    if (!src) return nullptr;
    auto it = map_.find(src);
    return it == map_.end() ? nullptr : it->second;
  }
  const std::unordered_map<const Object*, Object*>& map_;
};

// The source tree in depth-first order, each node with the index of its parent node.
// Taken before copying so that a copy placed inside its own source is not copied again.
std::vector<std::pair<const Object*, int>> TreeOf(const Object& root) {
  // The list is its own work queue: children go to the end while i moves on, so a parent stands
  // before its children. For A with children B and C, and D under B, it holds A -1, B 0, C 0, D 1.
  std::vector<std::pair<const Object*, int>> nodes{{&root, -1}};
  // By index, because adding nodes can move the vector's storage and would invalidate iterators.
  for (size_t i = 0; i < nodes.size(); ++i)
    for (const Transform* child : nodes[i].first->transform().children())
      nodes.emplace_back(&child->gameObject(), static_cast<int>(i));
  return nodes;
}

Object& CopyTree(const Object& root, Transform* parent, std::unordered_map<const Object*, Object*>& map) {
  std::vector<Object*> made;
  for (const auto& [src, up] : TreeOf(root)) {
    // The parent's copy already exists, as its index is smaller than this node's. Only the root
    // has -1 and goes under the parent the caller gave.
    Object& copy = Object::Create(src->name(), up < 0 ? parent : &made[static_cast<size_t>(up)]->transform());
    made.push_back(&copy);
    map[src] = &copy;
    copy.setTag(src->tag());
    copy.setLayer(src->layer());
    copy.SetActive(src->activeSelf());
    // Local values are copied, so the tree keeps its shape under a different parent; the root then
    // sits relative to that parent.
    copy.transform().setLocalPosition(src->transform().localPosition());
    copy.transform().setLocalRotation(src->transform().localRotation());
    copy.transform().setLocalScale(src->transform().localScale());
    for (const auto& c : src->components())
      if (!c->destroyed()) copy.AddComponent(c->Clone());
  }
  return *made.front();
}
}  // namespace

// The build stays open until the references are redirected, so it does not end while a copy still
// points into the original.
Object& Object::Instantiate(const Object& original, Transform* parent) {
  World& world = World::Current();
  world.BeginBuild();
  std::unordered_map<const Object*, Object*> map;
  Object& copy = CopyTree(original, parent, map);
  RemapVisitor remap(map);
  // Runs only after the whole tree is copied, because a component may refer to an object that is
  // copied later than its own. The map's order does not matter here.
  for (const auto& [src, dst] : map)
    for (const auto& c : dst->components()) c->Reflect(remap);
  world.EndBuild();
  return copy;
}

Object& Object::Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
  World& world = World::Current();
  // Encloses the build that the inner Instantiate opens and ends, so the outer one closes only
  // once the copy is in its final place.
  world.BeginBuild();
  Object& copy = Instantiate(original, parent);
  // Replaces the root's copied position and rotation; its scale stays that of the original.
  copy.transform().SetPositionAndRotation(position, rotation);
  world.EndBuild();
  return copy;
}

}  // namespace engine

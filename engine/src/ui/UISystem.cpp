/*
 * Orders the shown graphics for drawing, finds the one under a point and turns touches into
 * pointer events. Each BeginFrame first lays elements out again if the screen size changed, then
 * handles the touches, so hits are tested against the new layout. A press picks the topmost
 * graphic and goes to the nearest object at or above it that has an enabled handler. That object
 * is remembered per finger and receives the later drag and release, wherever the finger has moved.
 * Drawing and hit-testing share one order: canvas sorting order, then hierarchy.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/ColliderPressHandler.h"
#include "engine/ui/Canvas.h"
#include "ui/LiveGraphics.h"
#include "ui/RectLayout.h"

namespace engine {
namespace {

UISystem* gCurrentUi = nullptr;

// Depth first over the world's objects: roots in creation order, children in sibling order.
template <class Fn>
void Walk(const Transform& t, bool includeInactive, Fn& fn) {
  const Object& obj = t.gameObject();
  // Returning here skips the whole subtree, so children of a destroyed or left out object are not
  // visited either.
  if (obj.destroyed() || (!includeInactive && !obj.activeInHierarchy())) return;
  fn(obj);
  for (const Transform* child : t.children()) Walk(*child, includeInactive, fn);
}

// Visits each parent before its children; BeginFrame depends on that for Relayout.
template <class Fn>
void ForEachInHierarchy(bool includeInactive, Fn fn) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  for (const auto& obj : world->objects())
    if (!obj->transform().parent()) Walk(obj->transform(), includeInactive, fn);
}

template <class T>
std::vector<T*> ComponentsOfActiveObjects() {
  std::vector<T*> out;
  ForEachInHierarchy(false, [&](const Object& obj) {
    for (const auto& c : obj.components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  });
  return out;
}

}  // namespace

// The system constructed last is the current one.
UISystem::UISystem() : screenWidth_(Screen::width()), screenHeight_(Screen::height()) { gCurrentUi = this; }
UISystem::~UISystem() {
  // A newer system may have taken the place already; it must not be cleared by the older one's
  // end.
  if (gCurrentUi == this) gCurrentUi = nullptr;
}

UISystem* UISystem::Current() { return gCurrentUi; }

std::vector<Image*> UISystem::ActiveImages() { return ComponentsOfActiveObjects<Image>(); }
std::vector<Text*> UISystem::ActiveTexts() { return ComponentsOfActiveObjects<Text>(); }

namespace {
// Graphics outside any canvas sort as order 0, among those of canvases with that order.
int SortingOrder(const Graphic& g) {
  const Canvas* c = g.canvas();
  return c ? c->sortingOrder : 0;
}
}  // namespace

std::vector<Graphic*> UISystem::DrawOrder() {
  // Only the trees that hold a shown graphic are walked, not the whole scene around them.
  // Roots come in creation order, which their ids follow.
  std::vector<const Transform*> roots;
  for (const Ref<Graphic>& ref : LiveGraphics())
    if (const Graphic* g = ref.get(); g && g->IsShown()) {
      const Transform* t = &g->transform();
      while (t->parent()) t = t->parent();
      roots.push_back(t);
    }
  // Sorting by id also brings repeats of one root together, which std::unique needs: three
  // graphics in one tree add their root three times, and it must be walked once.
  std::sort(roots.begin(), roots.end(),
            [](const Transform* a, const Transform* b) { return a->gameObject().id() < b->gameObject().id(); });
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  std::vector<std::pair<int, Graphic*>> keyed;
  const auto collect = [&](const Object& obj) {
    for (const auto& c : obj.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !c->destroyed() && g->IsShown())
        keyed.emplace_back(SortingOrder(*g), g);
  };
  for (const Transform* root : roots) Walk(*root, false, collect);
  // Has to be stable: graphics of equal sorting order keep the hierarchy order they were collected
  // in.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Graphic*> out;
  out.reserve(keyed.size());
  for (const auto& [order, g] : keyed) out.push_back(g);
  return out;
}

namespace {
// Where an object comes in hierarchy order: its root's creation order, then sibling indices.
std::vector<uint64_t> HierarchyPath(const Object& obj) {
  // Built from the leaf up, then reversed. The third child of the second child of root 7 gives {7,
  // 1, 2}. Vectors compare element by element and a prefix is the smaller, so a child ranks above
  // its parent, as it is drawn later.
  std::vector<uint64_t> path;
  const Transform* t = &obj.transform();
  for (; t->parent(); t = t->parent()) path.push_back(static_cast<uint64_t>(t->GetSiblingIndex()));
  path.push_back(t->gameObject().id());
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

// The one drawn on top: of the highest canvas, the last in hierarchy order. Only the few
// graphics under the point are ordered.
Graphic* UISystem::RaycastAt(Vector2 position) {
  Graphic* best = nullptr;
  int bestOrder = 0;
  std::vector<uint64_t> bestPath;
  for (const Ref<Graphic>& ref : LiveGraphics()) {
    Graphic* g = ref.get();
    if (!g || !g->raycastTarget || !g->enabled() || !g->gameObject().activeInHierarchy() || !g->HitTest(position))
      continue;
    // The cheap comparison comes first; a path is built only for a graphic whose canvas is not
    // already beaten.
    const int order = SortingOrder(*g);
    if (best && order < bestOrder) continue;
    std::vector<uint64_t> path = HierarchyPath(g->gameObject());
    if (best && order == bestOrder && path < bestPath) continue;
    best = g;
    bestOrder = order;
    bestPath = std::move(path);
  }
  return best;
}

// Among graphics of the same name the last drawn wins, except that one taking raycasts is not
// replaced by one that does not.
Graphic* UISystem::FindShown(std::string_view name) {
  Graphic* best = nullptr;
  for (Graphic* g : DrawOrder())
    if (g->gameObject().name() == name && (!best || g->raycastTarget || !best->raycastTarget)) best = g;
  return best;
}

void UISystem::Deliver(Object& target, const PointerEventData& e, void (PointerHandler::*fn)(const PointerEventData&)) {
  // Collected first: a handler may add or remove components or objects.
  std::vector<std::pair<Ref<Component>, PointerHandler*>> handlers;
  for (const auto& c : target.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(Ref<Component>(c.get()), h);
  // The reference is tested just before each call, as an earlier handler may have destroyed or
  // disabled this component.
  for (auto& [component, handler] : handlers)
    if (component && component->enabled()) (handler->*fn)(e);
}

namespace {
// The nearest object at or above obj with an enabled pointer handler.
Object* HandlerObject(Object& obj) {
  for (Transform* t = &obj.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->enabled() && !c->destroyed()) return &t->gameObject();
  return nullptr;
}
}  // namespace

void UISystem::PressColliderAt(Vector2 position) {
  // Only a world that already has physics can have colliders; asking Physics here would
  // add a system while the world is walking its systems.
  World* world = World::CurrentOrNull();
  PhysicsSystem* physics = world ? world->GetSystem<PhysicsSystem>() : nullptr;
  if (!physics) return;
  const Camera* camera = Camera::main();
  RaycastHit hit;
  if (!camera ||
      !physics->Raycast(camera->ScreenPointToRay(position), 1e30f, hit, Physics::kDefaultRaycastLayers, true) ||
      !hit.transform())
    return;
  // Collected before the calls for the same reason as in Deliver.
  std::vector<std::pair<Ref<Component>, ColliderPressHandler*>> handlers;
  for (const auto& c : hit.transform()->gameObject().components())
    if (auto* h = dynamic_cast<ColliderPressHandler*>(c.get())) handlers.emplace_back(Ref<Component>(c.get()), h);
  for (auto& [component, handler] : handlers)
    if (component && component->enabled()) handler->OnMouseDown();
}

void UISystem::BeginFrame() {
  const int width = Screen::width();
  const int height = Screen::height();
  if (width != screenWidth_ || height != screenHeight_) {
    std::vector<RectTransform*> all;
    // Inactive objects are included, so hidden elements are in the right place when they are shown
    // later.
    ForEachInHierarchy(true, [&](const Object& obj) {
      if (auto* rt = obj.GetComponent<RectTransform>()) all.push_back(rt);
    });
    using Layout = RectTransform::Layout;
    Layout::Relayout(all, Layout::ScreenOf(screenWidth_, screenHeight_), Layout::ScreenOf(width, height));
    // Updated only after Relayout, which needs the former size for elements without a recorded
    // screen.
    screenWidth_ = width;
    screenHeight_ = height;
  }

  for (const Touch& touch : Input::touches()) {
    // Looked up before any handler runs; the Began branch does not use it, since its insertion
    // could invalidate it.
    const auto press = presses_.find(touch.fingerId);
    PointerEventData e{touch.fingerId, touch.position, touch.position, touch.deltaPosition, nullptr};
    if (touch.phase == TouchPhase::Began) {
      // Colliders are pressed whether or not a graphic covers the point, and before the raycast,
      // which thus sees what their handlers changed.
      PressColliderAt(touch.position);
      Graphic* hit = RaycastAt(touch.position);
      Object* target = hit ? HandlerObject(hit->gameObject()) : nullptr;
      // With no entry stored, the finger's later phases are skipped by the lookup below.
      if (!target) continue;
      e.pressed = target;
      presses_.insert_or_assign(touch.fingerId, Press{Ref<Object>(target), touch.position});
      Deliver(*target, e, &PointerHandler::OnPointerDown);
      continue;
    }
    if (press == presses_.end()) continue;
    // Null once the object has been destroyed. The entry then stays, without events, until the
    // finger lifts.
    Object* target = press->second.target.get();
    e.pressPosition = press->second.pressPosition;
    e.pressed = target;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // Removed before the handler runs, and also when the target is gone, so the finger id is
      // free for a new press.
      presses_.erase(press);
      if (target) Deliver(*target, e, &PointerHandler::OnPointerUp);
    } else if (touch.phase == TouchPhase::Moved && target) {
      Deliver(*target, e, &PointerHandler::OnDrag);
    }
  }
}

}  // namespace engine

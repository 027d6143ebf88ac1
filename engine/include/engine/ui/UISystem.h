#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/System.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class Component;
class Object;

// Keeps the UI laid out for the screen size and delivers pointer presses to the controls
// (see PointerHandler) and to colliders under new touches (see ColliderPressHandler).
// Add it after the InputSystem.
class UISystem : public System {
 public:
  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  static UISystem* Current();

  // Every active, enabled UI image / text of the world's objects in hierarchy order
  // (depth first, roots in creation order, children in sibling order).
  static std::vector<Image*> ActiveImages();
  static std::vector<Text*> ActiveTexts();
  // Every shown graphic in drawing order: canvases by sortingOrder (lowest first), then
  // hierarchy order; later ones are drawn over earlier ones.
  static std::vector<Graphic*> DrawOrder();
  // The topmost shown graphic that takes presses at a screen position, or null: the
  // highest canvas sortingOrder, then the one drawn last (later in hierarchy order).
  static Graphic* RaycastAt(Vector2 position);
  // The shown element of that object name that a finger would reach: of the shown graphics on
  // active objects so named, the topmost one that takes presses, else the topmost; null when
  // none is shown. Other objects may share the name (a sound source called "Horn").
  static Graphic* FindShown(std::string_view name);

  void BeginFrame() override;

 private:
  struct Press {
    Ref<Object> target;
    Vector2 pressPosition;
  };
  static void PressColliderAt(Vector2 position);
  static void Deliver(Object& target, const PointerEventData& e, void (PointerHandler::*fn)(const PointerEventData&));
  std::unordered_map<int, Press> presses_;  // by finger id
  // The screen size the UI is laid out for; elements are placed again when it changes.
  int screenWidth_;
  int screenHeight_;
};

}  // namespace engine

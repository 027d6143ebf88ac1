#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include <engine/Log.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

class ButtonAnims;
class GamePlayManager;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The head-up display and the popups' texts as the level run sees them: found by name when
// the run starts, then written by the read-outs (speed, limit, warning line, sound button).
class RunHud {
 public:
  explicit RunHud(GamePlayManager& run) : run_(run) {}

  // Every object of the scene contract that the run keeps, with the popups' texts set.
  void FindAll();
  // The level's number on the pause and result popups.
  void ShowLevelNumber();
  // The rate popup's message from the remote configuration, when it has one.
  void ShowRateMessage();
  // The speed read-out in its colour, and the engine sound that goes with the speed.
  void ShowSpeed();
  void ShowSpeedLimit(int limit);
  // A warning that rises for 1.5 s after `delay` and then goes.
  void Warn(const std::string& text, const engine::Color& color, float delay);
  void ClearWarning();
  void RefreshSoundButton();

  // The component of the object named `name`, logged when the scene lacks it.
  template <class T>
  static engine::Ref<T> Find(std::string_view name);
  static void SetText(engine::Text* text, std::string value);
  static void SetStarImages(int stars, engine::Image* a, engine::Image* b, engine::Image* c);
  // A popup shows by its canvas and plays its page in; it hides the other way round.
  static void ShowPopUp(ButtonAnims* popup);
  static void HidePopUp(ButtonAnims* popup);

 private:
  GamePlayManager& run_;
};

template <class T>
engine::Ref<T> RunHud::Find(std::string_view name) {
  engine::Object* obj = engine::Object::Find(name);
  T* found = nullptr;
  if constexpr (std::is_same_v<T, engine::Transform>) {
    if (obj) found = &obj->transform();
  } else {
    if (obj) found = obj->GetComponent<T>();
  }
  if (!found) engine::Log::Error("GamePlayManager: the scene has no \"" + std::string(name) + "\"");
  return engine::Ref<T>(found);
}

/*
 * Shows the loading box and derives its running dots from real time, not game time.
 */
#include "services/bridge/NativeLoading.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>

ENGINE_REGISTER_COMPONENT(NativeLoading);

void NativeLoading::Show(const std::string& titleText, const std::string& messageText) {
  if (engine::Text* t = title.get()) t->text = titleText;
  message_ = messageText;
  shownAt_ = engine::Time::realtimeSinceStartup();
  gameObject().SetActive(true);
  Update();
}

void NativeLoading::Update() {
  // Three steps a second, cycling through 0 to 3 dots: 0.7 s gives int(2.1) = 2 dots, 1.4 s gives
  // 4 % 4 = 0.
  const int dots = static_cast<int>((engine::Time::realtimeSinceStartup() - shownAt_) * 3.0) % 4;
  if (engine::Text* t = message.get()) t->text = message_ + std::string(static_cast<size_t>(dots), '.');
}

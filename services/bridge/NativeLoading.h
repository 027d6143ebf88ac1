#pragma once
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <string>

// The native side's loading indicator on the desktop: a box over the dimmed game with a title
// and a message whose dots run while it is up.
class NativeLoading : public engine::Component {
  ENGINE_COMPONENT(NativeLoading)
 public:
  engine::Ref<engine::Text> title, message;
  ENGINE_REFLECT(("title", title), ("message", message))

  void Show(const std::string& titleText, const std::string& messageText);
  void Hide() { gameObject().SetActive(false); }
  bool shown() const { return gameObject().activeSelf(); }
  void Update() override;

 private:
  std::string message_;
  double shownAt_ = 0.0;
};

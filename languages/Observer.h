#pragma once
#include <string>

#include <engine/Component.h>

// A scene element that shows content in the chosen language; it follows the language
// handler from being enabled until it is disabled.
class Observer : public engine::Component {
 public:
  std::string key;

  Observer() = default;

  virtual void OnLanguageChanged(const std::string& value) = 0;
  // Takes a new key and shows its text in the current language at once.
  void ShowKey(std::string newKey);
  bool registered() const { return registered_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered_ = false;
};

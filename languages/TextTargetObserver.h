#pragma once
#include <string>

#include <engine/Object.h>
#include <engine/Ref.h>

#include "languages/Observer.h"

// An observer that writes the text of its key into a text element of type Target.
template <class Target>
class TextTargetObserver : public Observer {
 public:
  engine::Ref<Target> textHolder;
  ENGINE_REFLECT(("key", key), ("textHolder", textHolder))

  void OnLanguageChanged(const std::string& value) override {
    if (textHolder) textHolder->text = value;
  }
};

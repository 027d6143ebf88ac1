#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A list of captions with one selected; the caption text shows the selected option.
class Dropdown : public Selectable {
  ENGINE_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  void Reflect(FieldVisitor& v) override;

  int value() const { return value_; }
  // Clamped to the options; the caption follows.
  void setValue(int index);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& captions);
  // Shows the selected option's caption again (after the options changed).
  void RefreshShownValue();

  void Awake() override;

 private:
  int value_ = 0;
};

}  // namespace engine

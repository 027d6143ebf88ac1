/*
 * Keeps a list of captions, the chosen index and the caption text in step. Changes to the options
 * go through setValue, which brings the index into range before the caption is looked up.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::Reflect(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "options", options);
  Field(v, "captionText", captionText);
  Field(v, "value", value_);
}

// Loading writes the index directly, so it is brought into range here and the caption filled.
void Dropdown::Awake() { setValue(value_); }

void Dropdown::setValue(int index) {
  // With three options an index of 5 becomes 2. An empty list is handled apart because clamp needs
  // an upper bound no lower than 0.
  value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  setValue(0);
}

void Dropdown::AddOptions(const std::vector<std::string>& captions) {
  options.insert(options.end(), captions.begin(), captions.end());
  setValue(value_);
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get())
    caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)];
}

}  // namespace engine

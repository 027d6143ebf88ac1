#pragma once
#include <string_view>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/ui/Dropdown.h>

// A drop-down language chooser whose captions are language names.
class SelectLanguageHandler : public engine::Component {
  ENGINE_COMPONENT(SelectLanguageHandler)
 public:
  engine::Ref<engine::Dropdown> dropDownListMultiLanguage;
  ENGINE_REFLECT(("dropDownListMultiLanguage", dropDownListMultiLanguage))

  // Chooses the language named by the drop-down's caption (scene binding "SelectLanguage").
  void SelectLanguage();
  bool CallMethod(std::string_view method) override {
    return Dispatch<SelectLanguageHandler>(method, {{"SelectLanguage", &SelectLanguageHandler::SelectLanguage}});
  }

  void Awake() override;
};

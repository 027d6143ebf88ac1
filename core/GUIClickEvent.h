#pragma once
#include <string>
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/audio/AudioSource.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

// The scene's one touch reader: hit-tests every touch against the scene's UI images, gives
// press feedback and turns each released touch into the name of the image hit, which
// ClickEventManager dispatches. The back key becomes "BackKeyButton".
class GUIClickEvent : public engine::Component {
  ENGINE_COMPONENT(GUIClickEvent)
 public:
  std::vector<engine::Ref<engine::Image>> _textures;
  std::vector<engine::Ref<engine::Image>> _tempTexture;
  std::vector<engine::Ref<engine::Text>> _textGui;
  engine::Ref<engine::Image> _selectedTexture;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::Object> _selected;
  bool manualButtonAdd = false;
  bool popupEffect = false;
  engine::Ref<engine::Object> _ref;
  ENGINE_REFLECT(("_textures", _textures), ("manualButtonAdd", manualButtonAdd), ("popupEffect", popupEffect))

  GUIClickEvent() = default;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void PressHitTest(engine::Vector2 position);
  std::string ReleaseHitTest(engine::Vector2 position);
  engine::Object* SelectCandidate();
  void ShowPressFeedback(engine::Object& winner);
  void ScaleFonts();
  engine::Object* FindSibling(std::string_view name) const;

  // The scene-given list, kept so that a later enable restores it.
  std::vector<engine::Ref<engine::Image>> manualTextures_;
};

#pragma once
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/ui/Image.h>

#include <memory>
#include <string>
#include <vector>

struct CallMethod;

// The floating icon of the maker's other games and the panel it opens (the carousel). It
// shows in the scenes named by `scenes`, picking one of the promoted games at random, and only
// a whole downloaded icon set (the local data record names it) whose games are not installed.
class SliderMenuAdHandler : public engine::Component {
  ENGINE_COMPONENT(SliderMenuAdHandler)
 public:
  static inline engine::Ref<SliderMenuAdHandler> Instance;
  engine::Ref<engine::Object> SliderMenuAd, SliderMenuAdIcon;
  engine::Ref<engine::Image> iconPicture;  // the icon's picture, inside SliderMenuAdIcon
  std::vector<std::string> scenes{"MenuScene"};
  ENGINE_REFLECT(("SliderMenuAd", SliderMenuAd), ("SliderMenuAdIcon", SliderMenuAdIcon), ("iconPicture", iconPicture),
                 ("scenes", scenes))

  int iconIndex = 0;
  std::vector<std::string> pkgs;  // the games on offer, in the record's order

  SliderMenuAdHandler() = default;

  void Awake() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void ShowMenuAdIcon();
  void ShowMenuAdSlider();
  void OnIconClick();
  void OnSliderAdClose();
  void ShowMoreGamesSideOff();

  // The icon set of the record when it may be shown now, else nothing.
  static const std::vector<std::string>* ShownSet();
  // Whether the native side reports the game installed.
  static bool Installed(const std::string& package);

 private:
  void BuildPkgs(const std::vector<std::string>& set);
  void LoadIcon();
  void OnSceneLoaded(const engine::SceneInfo& scene);

  std::shared_ptr<::CallMethod> closeEntry_;
  engine::Event<const engine::SceneInfo&>::Id sceneLoaded_ = 0;
};

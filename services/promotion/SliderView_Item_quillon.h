#pragma once
#include <engine/Object.h>
#include <engine/ui/RectTransform.h>

#include <string>

// One promoted game in the carousel: its picture, and how far it stands from the carousel's
// middle (MainView). DownloadNow opens the game's store page.
class SliderView_Item_quillon : public engine::Component {
  ENGINE_COMPONENT(SliderView_Item_quillon)
 public:
  engine::Ref<engine::RectTransform> MainView;
  float distance = 0.0f;  // reference pixels along the carousel
  std::string pkg;

  void Update() override;
  void DownloadNow() const;
};

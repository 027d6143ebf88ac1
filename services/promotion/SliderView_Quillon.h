#pragma once
#include <engine/Object.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>
#include <engine/ui/PointerHandler.h>
#include <engine/ui/RectTransform.h>

#include <memory>
#include <vector>

class SliderView_Item_quillon;

// The carousel of the promoted games' pictures in the more-games panel: one picture at a time,
// swiped or stepped with the arrows (both ends wrap round), a dot per picture, the shown one
// checked. It is filled from the downloaded icon set each time the panel opens; a tap on the
// picture opens that game's store page.
class SliderView_Quillon : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(SliderView_Quillon)
 public:
  static inline engine::Ref<SliderView_Quillon> Instance;
  engine::Ref<engine::RectTransform> Content;  // the items' parent, slid along
  engine::Ref<engine::Object> ItemTemplate;    // an inactive item: an Image with the picture
  engine::Ref<engine::Transform> Dots;         // the dots' row
  engine::Ref<engine::Object> DotTemplate;     // an inactive dot: an Image
  std::shared_ptr<engine::Sprite> CheckedImage, UnCheckedImage;
  float spacing = 760.0f;  // reference pixels from one item to the next
  ENGINE_REFLECT(("Content", Content), ("ItemTemplate", ItemTemplate), ("Dots", Dots), ("DotTemplate", DotTemplate),
                 ("CheckedImage", CheckedImage), ("UnCheckedImage", UnCheckedImage), ("spacing", spacing))

  std::vector<engine::Ref<SliderView_Item_quillon>> items;
  int childCount = 0;
  int ShowingItem = 0;
  bool isDragging = false;
  float delta = 0.0f;  // the pointer's movement in the last frame, reference pixels
  engine::Vector2 firstPos{0.0f}, lastPos{0.0f};

  SliderView_Quillon() = default;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  bool CallMethod(std::string_view method) override;

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  // "Left" or "Right": one picture back or on.
  void Arrow(std::string_view direction);
  void ShowItem(int index);

 private:
  void Build();
  void Step(int by);
  float ReferencePixelsPerScreenPixel() const;
  std::vector<engine::Ref<engine::Object>> made_;  // items and dots of the last build
  std::vector<engine::Ref<engine::Image>> dots_;
  float speed_ = 50.0f;
};

/*
 * Runs a row of pictures that slides under the pointer and settles on one of them. Enabling it
 * rebuilds the items and dots from the set that SliderMenuAdHandler allows. Arrows, swipes and
 * outside callers do not move the row themselves: they set ShowingItem through ShowItem, and
 * Update then slides the content towards that item's place. While isDragging is set, Update leaves
 * the position to OnDrag.
 */
#include "services/promotion/SliderView_Quillon.h"

#include <engine/ComponentRegistry.h>

#include <algorithm>
#include <cmath>

#include "core/RunState.h"
#include "services/promotion/PromotionPicture.h"
#include "services/promotion/SliderMenuAdHandler.h"
#include "services/promotion/SliderView_Item_quillon.h"

ENGINE_REGISTER_COMPONENT(SliderView_Quillon);
RAILRUN_RUN_STATE(Process, SliderView_Quillon::Instance);

namespace {
// Slide speed in reference pixels a frame: the last frame's swipe, within these bounds.
constexpr float kMinSpeed = 30.0f, kMaxSpeed = 100.0f, kSlowSwipeSpeed = 50.0f;
// A press that moved less than this (reference pixels) is a tap on the picture.
constexpr float kTapSlop = 12.0f;
}  // namespace

void SliderView_Quillon::Awake() { Instance = this; }

void SliderView_Quillon::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

bool SliderView_Quillon::CallMethod(std::string_view method) {
  if (method == "ArrowLeft" || method == "ArrowRight") {
    // While Probing() holds, the name is still reported as known but nothing moves. Cutting five
    // characters removes "Arrow" and leaves "Left" or "Right".
    if (!Probing()) Arrow(method.substr(5));
    return true;
  }
  return false;
}

void SliderView_Quillon::OnEnable() { Build(); }

void SliderView_Quillon::Build() {
  // Items and dots are both listed in made_, so this one loop clears the whole previous build
  // before the lists are refilled.
  for (const auto& made : made_)
    if (made) engine::Object::Destroy(*made);
  made_.clear();
  items.clear();
  dots_.clear();
  const std::vector<std::string>* set = SliderMenuAdHandler::ShownSet();
  engine::RectTransform* content = Content.get();
  if (!set || !content || !ItemTemplate) return;
  for (size_t m = 0; m < set->size(); ++m) {
    const std::string& package = (*set)[m];
    if (SliderMenuAdHandler::Installed(package)) continue;
    // The file number m is the place in the full set, while the position uses the count of items
    // made so far. If the first of three games is installed, AD1.jpg and AD2.jpg stand at 0 and
    // 760 with the default spacing, leaving no gap.
    std::shared_ptr<engine::Sprite> picture = PromotionPicture::Read("/AD" + std::to_string(m) + ".jpg");
    if (!picture) continue;  // a broken download shows nothing
    engine::Object& item = engine::Object::Instantiate(*ItemTemplate, &content->transform());
    if (auto* image = item.GetComponent<engine::Image>()) image->sprite = std::move(picture);
    if (auto* place = item.GetComponent<engine::RectTransform>())
      place->setAnchoredPosition({spacing * static_cast<float>(items.size()), 0.0f});
    auto& entry = item.AddComponent<SliderView_Item_quillon>();
    entry.pkg = package;
    entry.MainView = GetComponent<engine::RectTransform>();
    item.SetActive(true);
    items.emplace_back(&entry);
    made_.emplace_back(&item);
    if (Dots && DotTemplate) {
      engine::Object& dot = engine::Object::Instantiate(*DotTemplate, Dots.get());
      dot.SetActive(true);
      dots_.emplace_back(dot.GetComponent<engine::Image>());
      made_.emplace_back(&dot);
    }
  }
  // Must be set before ShowItem below, which wraps by it. The dots stand 28 apart around the
  // middle: three of them at -28, 0 and 28.
  childCount = static_cast<int>(items.size());
  // The dots sit in a centred row.
  for (size_t i = 0; i < dots_.size(); ++i)
    if (auto* place = dots_[i] ? dots_[i]->GetComponent<engine::RectTransform>() : nullptr)
      place->setAnchoredPosition({(static_cast<float>(i) - static_cast<float>(dots_.size() - 1) / 2.0f) * 28.0f, 0.0f});
  // Brings an index left from an earlier build into the new count. The content is then put in
  // place at once, so the panel opens without a slide.
  ShowItem(ShowingItem);
  content->setAnchoredPosition({-spacing * static_cast<float>(ShowingItem), content->anchoredPosition().y});
}

void SliderView_Quillon::ShowItem(int index) {
  isDragging = false;
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: with four pictures, -1 becomes 3 and 4 becomes 0.
  ShowingItem = childCount > 0 ? ((index % childCount) + childCount) % childCount : 0;
}

void SliderView_Quillon::Step(int by) { ShowItem(ShowingItem + by); }

void SliderView_Quillon::Arrow(std::string_view direction) {
  if (direction == "Left") Step(-1);
  if (direction == "Right") Step(1);
}

float SliderView_Quillon::ReferencePixelsPerScreenPixel() const {
  const auto* self = GetComponent<engine::RectTransform>();
  const float width = self ? self->ScreenRect().width : 0.0f;
  return width > 0.0f ? self->rectSize().x / width : 1.0f;
}

void SliderView_Quillon::OnPointerDown(const engine::PointerEventData& event) {
  isDragging = true;
  firstPos = lastPos = event.position;
  delta = 0.0f;
}

void SliderView_Quillon::OnDrag(const engine::PointerEventData& event) {
  // Holds just the latest movement, not the sum, since OnPointerUp reads it as the speed and
  // direction of the swipe.
  delta = (event.position.x - lastPos.x) * ReferencePixelsPerScreenPixel();
  lastPos = event.position;
  if (engine::RectTransform* content = Content.get())
    content->setAnchoredPosition(content->anchoredPosition() + engine::Vector2(delta, 0.0f));
}

void SliderView_Quillon::OnPointerUp(const engine::PointerEventData& event) {
  isDragging = false;
  const float scale = ReferencePixelsPerScreenPixel();
  const float whole = (event.position.x - firstPos.x) * scale;
  // Both must be small: a drag that returns to its start but is still moving fast at release is a
  // swipe, not a tap.
  if (std::abs(whole) < kTapSlop && std::abs(delta) < kTapSlop) {
    if (ShowingItem < childCount)
      if (const SliderView_Item_quillon* item = items[static_cast<size_t>(ShowingItem)].get()) item->DownloadNow();
    return;
  }
  const auto* self = GetComponent<engine::RectTransform>();
  // The last movement decides the direction. The whole distance counts only when that movement was
  // exactly 0, and must then pass a quarter of the width: 190 for a width of 760.
  const float quarter = (self ? self->rectSize().x : spacing) / 4.0f;
  if (delta > 0.0f || (delta == 0.0f && whole > quarter))
    ShowItem(ShowingItem - 1);
  else if (delta < 0.0f || (delta == 0.0f && whole < -quarter))
    ShowItem(ShowingItem + 1);
  const float swipe = std::abs(delta);
  // A swipe of 20 gives 50, one of 70 stays 70 and one of 150 is cut to 100.
  speed_ = swipe < kMinSpeed ? kSlowSwipeSpeed : std::min(swipe, kMaxSpeed);
}

void SliderView_Quillon::Update() {
  engine::RectTransform* content = Content.get();
  if (!content) return;
  if (!isDragging) {
    const float target = -spacing * static_cast<float>(ShowingItem);
    engine::Vector2 at = content->anchoredPosition();
    const float gap = target - at.x;
    // The last step lands exactly on the target instead of swinging past it. A gap of 760 at speed
    // 50 takes fifteen full steps and a final one of 10.
    at.x = std::abs(gap) <= speed_ ? target : at.x + std::copysign(speed_, gap);
    content->setAnchoredPosition(at);
  }
  // Without clipping, only the pictures over the panel are drawn.
  for (const auto& entry : items)
    if (SliderView_Item_quillon* item = entry.get())
      if (auto* image = item->GetComponent<engine::Image>()) image->setEnabled(std::abs(item->distance) < spacing);
  for (size_t i = 0; i < dots_.size(); ++i)
    if (engine::Image* dot = dots_[i].get())
      dot->sprite = static_cast<int>(i) == ShowingItem ? CheckedImage : UnCheckedImage;
}

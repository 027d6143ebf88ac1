/*
 * Turns touches and the back key into button names for ClickEventManager. OnEnable fills the image
 * and text lists, which Start and Update then work on. Each frame, Update handles new touches
 * first, for feedback only, then lifted ones, which yield a name. Both hit tests gather candidates
 * in _tempTexture; SelectCandidate picks one, empties that list and records the winner in
 * _selected, which Update passes on beside the name.
 */
#include "core/GUIClickEvent.h"

#include <engine/ComponentRegistry.h>
#include <engine/World.h>
#include <engine/input/Input.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/UISystem.h>

#include "core/ClickEventManager.h"
#include "core/GlobalVariables.h"

ENGINE_REGISTER_COMPONENT(GUIClickEvent);

namespace {

const std::string kBackKeyButton = "BackKeyButton";

template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& items) {
  return {items.begin(), items.end()};
}

}  // namespace

void GUIClickEvent::OnEnable() {
  if (!manualButtonAdd) {
    _textures = Refs(engine::UISystem::ActiveImages());
  } else if (_textures.empty()) {
    // OnDisable emptied the scene's list, so a later enable takes it back from the copy that an
    // earlier one saved below.
    _textures = manualTextures_;
  } else {
    manualTextures_ = _textures;
  }
  _textGui = Refs(engine::UISystem::ActiveTexts());
  engine::Object* selection = FindSibling("SelectionEffect");
  _selectedTexture = selection ? selection->GetComponent<engine::Image>() : nullptr;
  engine::Object* audio = FindSibling("AudioEffect");
  _audioSource = audio ? audio->GetComponent<engine::AudioSource>() : nullptr;
}

void GUIClickEvent::Start() {
  if (engine::Image* highlight = _selectedTexture.get()) highlight->setEnabled(false);
  ScaleFonts();
}

void GUIClickEvent::OnDisable() { _textures.clear(); }

// Searches below the same parent, or among the root objects when this one has no parent.
engine::Object* GUIClickEvent::FindSibling(std::string_view name) const {
  if (const engine::Transform* parent = transform().parent()) {
    engine::Transform* found = parent->Find(name);
    return found ? &found->gameObject() : nullptr;
  }
  for (const auto& obj : engine::World::Current().objects())
    if (!obj->destroyed() && !obj->transform().parent() && obj->name() == name) return obj.get();
  return nullptr;
}

// Font sizes are reference pixels, which the UI already scales to the screen; the rule is
// worked in the UI's own width, so that a text is not scaled twice on a wider screen.
void GUIClickEvent::ScaleFonts() {
  const int width = static_cast<int>(engine::CanvasScaler::kReferenceWidth);
  for (const auto& ref : _textGui) {
    engine::Text* text = ref.get();
    if (!text || text->fontSize <= 0) continue;
    // Integer division: size 50 gives 1280 / 50 = 25, and a width of 1280 then gives 1280 / 25 =
    // 51, so rounding can shift a size even at that width. Sizes from 641 to 1280 give 1, hence
    // the full width.
    const int divisor = 1280 / text->fontSize;
    // Sizes above 1280 would divide by 0: those simply scale with the screen width.
    text->fontSize = divisor > 0 ? static_cast<int>(static_cast<float>(width) / static_cast<float>(divisor))
                                 : static_cast<int>(static_cast<long long>(text->fontSize) * width / 1280);
  }
}

void GUIClickEvent::Update() {
  if (engine::Input::backKeyDown()) {
    // The back key takes the whole frame: touches that began or ended in it are not handled.
    ClickEventManager::CheckGUIClick(kBackKeyButton, &gameObject());
    return;
  }
  // A copy: a dispatched name may change scenes, pages or this component.
  const std::vector<engine::Touch> touches = engine::Input::touches();
  for (const engine::Touch& touch : touches)
    if (touch.phase == engine::TouchPhase::Began) PressHitTest(touch.position);
  for (const engine::Touch& touch : touches) {
    if (touch.phase != engine::TouchPhase::Ended) continue;
    // Hidden before the hit test, which skips disabled images; the highlight lies on the pressed
    // button and could otherwise be hit itself.
    if (engine::Image* highlight = _selectedTexture.get(); highlight && highlight->enabled())
      highlight->setEnabled(false);
    if (engine::Object* popped = _ref.get()) popped->transform().setLocalScale(engine::Vector3(0.001f, 0.001f, 1.0f));
    // The name comes from where the finger lifts, not where it landed, and is empty over nothing.
    // This call also sets _selected, so it must run before the dispatch reads it.
    const std::string name = ReleaseHitTest(touch.position);
    ClickEventManager::CheckGUIClick(name, _selected.get());
  }
}

void GUIClickEvent::PressHitTest(engine::Vector2 position) {
  _tempTexture.clear();
  for (const auto& ref : _textures) {
    engine::Image* image = ref.get();
    if (!image) continue;
    engine::Object& obj = image->gameObject();
    // BOARD and Blood images get no press feedback, yet a release on them can still yield their
    // name; for NotUi images it is the reverse.
    if (obj.layer() == GlobalVariables::iInvisibleLayer || !image->HitTest(position) || obj.CompareTag("BG") ||
        !image->enabled() || obj.CompareTag("Blood"))
      continue;
    if (const engine::Transform* parent = obj.transform().parent()) {
      if (!parent->gameObject().activeInHierarchy() || obj.name() == "BOARD" || image->color.a == 0.0f) continue;
      _tempTexture.emplace_back(image);
    } else {
      if (obj.name() == "BOARD" || image->color.a == 0.0f) continue;
      _tempTexture.emplace_back(image);
      if (!obj.activeInHierarchy()) continue;
    }
    // Several overlapping images can reach this line in one press; the isPlaying check keeps them
    // from restarting the sound.
    if (engine::AudioSource* sound = _audioSource.get(); sound && !sound->isPlaying()) sound->Play();
  }
  if (engine::Object* winner = SelectCandidate()) ShowPressFeedback(*winner);
}

std::string GUIClickEvent::ReleaseHitTest(engine::Vector2 position) {
  _tempTexture.clear();
  for (const auto& ref : _textures) {
    engine::Image* image = ref.get();
    if (!image) continue;
    const engine::Object& obj = image->gameObject();
    if (obj.layer() == GlobalVariables::iInvisibleLayer || !image->HitTest(position) || obj.CompareTag("BG") ||
        !image->enabled() || obj.CompareTag("NotUi") || !obj.activeInHierarchy() || image->color.a == 0.0f)
      continue;
    if (const engine::Transform* parent = obj.transform().parent(); parent && !parent->gameObject().activeInHierarchy())
      continue;
    _tempTexture.emplace_back(image);
  }
  const engine::Object* winner = SelectCandidate();
  return winner ? winner->name() : std::string();
}

// The greatest z wins; on equal z the earliest candidate.
engine::Object* GUIClickEvent::SelectCandidate() {
  engine::Object* winner = nullptr;
  float winnerZ = 0.0f;
  for (const auto& ref : _tempTexture) {
    engine::Image* image = ref.get();
    if (!image) continue;
    const float z = image->transform().position().z;
    // The first candidate is taken whatever its z, so negative values work: z of -5, -2, -2 picks
    // the second.
    if (!winner || z > winnerZ) {
      winner = &image->gameObject();
      winnerZ = z;
    }
  }
  _tempTexture.clear();
  _selected = winner;
  return winner;
}

void GUIClickEvent::ShowPressFeedback(engine::Object& winner) {
  if (winner.CompareTag("ButtonWithNoTouchEffect")) return;
  if (popupEffect) {
    winner.transform().setLocalScale(engine::Vector3(0.2f, 0.2f, 1.0f));
    _ref = winner;
    return;
  }
  engine::Image* highlight = _selectedTexture.get();
  // A second finger can land on the highlight itself; it cannot become its own parent.
  if (!highlight || &highlight->gameObject() == &winner) return;
  highlight->setEnabled(true);
  // Parent first, then position, so that the offset is measured from the button.
  highlight->transform().SetParent(&winner.transform());
  highlight->transform().setLocalPosition(engine::Vector3(0.0f, 0.0f, 10.0f));
}

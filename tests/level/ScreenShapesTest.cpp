// The level's head-up display, its tutorial overlay and every popup, laid out on every window
// shape: no two controls overlap (a touch would not know which it meant) and nothing that is
// shown leaves the screen.
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/PointerHandler.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/ScreenSetup.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include <optional>

#include "core/ButtonAnims.h"
#include "core/UIAnimationForBetween.h"
#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "level/world/ThemeScene.h"
#include "support/UiWorldTest.h"

namespace {

struct Shape {
  const char* name;
  int width, height;
};
// 16:9, 19.5:9, 4:3, 1:1 and 21:9 at a phone's height, and the smallest window.
const Shape kShapes[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720},
                         {"1:1", 720, 720},   {"21:9", 1680, 720},   {"800x480", 800, 480}};

bool Under(const engine::Object& obj, const engine::Object& root) {
  for (const engine::Transform* t = &obj.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

bool Related(const engine::Object& a, const engine::Object& b) { return Under(a, b) || Under(b, a); }

// Takes a touch: the click dispatch's candidates (an image not tagged as a backdrop) and the
// pressable controls (a graphic that takes presses under a pointer handler).
bool Interactive(const engine::Graphic& g) {
  const engine::Object& obj = g.gameObject();
  const bool clickable = dynamic_cast<const engine::Image*>(&g) && obj.tag() != "BG" && obj.tag() != "NotUi" &&
                         obj.layer() != GlobalVariables::iInvisibleLayer && g.color.a > 0.0f;
  bool pressable = false;
  for (const engine::Transform* t = &obj.transform(); t && g.raycastTarget && !pressable; t = t->parent())
    for (const auto& c : t->gameObject().components())
      pressable = pressable || dynamic_cast<const engine::PointerHandler*>(c.get());
  return clickable || pressable;
}

class ScreenShapesTest : public testing_support::UiWorldTest, public testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    ThemeScene::RegisterAll();
    GlobalVariables::iCurrentLevel = 1;
    ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil")));
    Frames(2);
    engine::ScreenSetup::SetResolution(GetParam().width, GetParam().height);
    Frames(1);
  }

  // What is shown under the given roots, checked for overlaps and for staying on screen.
  void Check(const std::vector<const engine::Object*>& roots, const std::string& what) {
    std::vector<const engine::Graphic*> shown;
    for (const engine::Graphic* g : engine::UISystem::DrawOrder())
      for (const engine::Object* root : roots)
        if (Under(g->gameObject(), *root)) shown.push_back(g);
    ASSERT_FALSE(shown.empty()) << what;
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    constexpr float kSlack = 0.5f;
    for (const engine::Graphic* g : shown) {
      const engine::Rect r = g->ScreenRect();
      EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= w + kSlack && r.yMax() <= h + kSlack)
          << what << ": " << g->gameObject().name() << " at " << r.x << ", " << r.y << " size " << r.width << "x"
          << r.height << " leaves the screen";
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t k = i + 1; k < shown.size(); ++k) {
        const engine::Graphic& a = *shown[i];
        const engine::Graphic& b = *shown[k];
        if (!Interactive(a) || !Interactive(b) || Related(a.gameObject(), b.gameObject())) continue;
        const engine::Rect p = a.ScreenRect(), q = b.ScreenRect();
        const bool apart = p.xMax() <= q.x + kSlack || q.xMax() <= p.x + kSlack || p.yMax() <= q.y + kSlack ||
                           q.yMax() <= p.y + kSlack;
        EXPECT_TRUE(apart) << what << ": " << a.gameObject().name() << " overlaps " << b.gameObject().name();
      }
  }
  static const engine::Object& Root(const char* name) {
    const engine::Object* obj = engine::Object::Find(name);
    EXPECT_TRUE(obj) << name;
    return *obj;
  }
};

TEST_P(ScreenShapesTest, TheHeadUpDisplayAndTheTutorialHoldTheirPlaces) {
  // Level 1 opens on the camera hint: the overlay and its pointing hand are on screen.
  GamePlayManager::Instance->StartGamePlayAfterInitialCameraPos();
  Frames(1);
  Check({&Root("GamePlayUICanvas"), &Root("InstructionCanvas")}, GetParam().name);
}

TEST_P(ScreenShapesTest, TheTutorialsHandStaysOnScreenAsItMovesForEveryHint) {
  GamePlayManager::Instance->StartGamePlayAfterInitialCameraPos();
  const engine::Object& hand = Root("InsHand");
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  using S = e_INSTRUCTION_STATE;
  for (const S hint : {S::CameraButton, S::TimeForLevels, S::SpeedLimit, S::Speed, S::XpPoints, S::Accelration,
                       S::Break, S::Horn, S::ChangeDirection}) {
    GamePlayManager::Instance->ChangeInstructionState(hint);
    for (int frame = 0; frame < 90; ++frame) {  // a second and a half of its motion
      Frames(1);
      const engine::Rect r = hand.GetComponent<engine::Image>()->ScreenRect();
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= w && r.yMax() <= h)
          << GetParam().name << ", hint " << static_cast<int>(hint) << ", frame " << frame << ": the hand at " << r.x
          << ", " << r.y;
    }
  }
}

// The pause page's title drops in from above on every show of its page and comes to rest in
// its place, though the window took its shape while the title's first slide was running.
TEST_P(ScreenShapesTest, ThePauseTitleSlidesIntoItsPlaceOnEveryShow) {
  const engine::Object& popup = Root("PausePopUp");
  const engine::Transform* found = popup.transform().Find("Page/Title");
  ASSERT_NE(found, nullptr);
  ASSERT_NE(found->gameObject().GetComponent<UIAnimationForBetween>(), nullptr);
  const auto* rect = found->gameObject().GetComponent<engine::RectTransform>();
  Frames(60);
  const engine::Vector2 rest = rect->anchoredPosition();
  auto& page = *popup.GetComponent<ButtonAnims>();
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show);
    page.CallAllAnims();
    Frames(1);
    EXPECT_GT(glm::distance(rect->anchoredPosition(), rest), 20.0f) << "starts away from its place";
    Frames(40);
    EXPECT_LT(glm::distance(rect->anchoredPosition(), rest), 0.01f);
    page.ReverseAll();
    Frames(40);
    EXPECT_GT(glm::distance(rect->anchoredPosition(), rest), 0.5f) << "hidden a little past its place";
  }
}

TEST_P(ScreenShapesTest, EveryPopupHoldsItsPlace) {
  int popups = 0;
  for (const auto& obj : world().objects()) {
    auto* page = obj->GetComponent<ButtonAnims>();
    auto* canvas = obj->GetComponent<engine::Canvas>();
    if (!page || !canvas || obj->transform().parent()) continue;
    ++popups;
    canvas->setEnabled(true);
    page->CallAllAnims();
    Frames(150);  // every show animation has come to rest
    Check({obj.get()}, std::string(GetParam().name) + " " + obj->name());
    page->ReverseAll();
    canvas->setEnabled(false);
  }
  EXPECT_GE(popups, 7) << "the theme scene's popups";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

namespace {

// The default driving view (the free view once the fly-in is over) sees the line ahead and
// the locomotive, not only the roofs of the coaches behind it.
class DrivingViewTest : public testing_support::UiWorldTest {};

TEST_F(DrivingViewTest, TheFreeViewLooksDownTheLineOverTheLocomotive) {
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  ThemeScene::RegisterAll();
  GlobalVariables::iCurrentLevel = 3;
  GlobalVariables::i_CurrentTrainSelected = 9;  // the longest train
  ASSERT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("DesertTheme_Oil")));
  Frames(60 * 8);  // the fly-in, then the free view settles behind the train
  ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
  const engine::Camera* camera = engine::Camera::main();
  const engine::Object* engineCar = engine::Object::Find("Engine");
  ASSERT_TRUE(camera && engineCar);
  const engine::Transform& loco = engineCar->transform();
  const auto onScreen = [&](const engine::Vector3& world) {
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return p.z > 0 && p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720 ? std::optional(engine::Vector2(p))
                                                                        : std::nullopt;
  };
  const auto nose = onScreen(loco.TransformPoint({0, 2, 5}));
  const auto ahead = onScreen(loco.TransformPoint({0, 0, 60}));
  ASSERT_TRUE(nose) << "the locomotive is in view";
  ASSERT_TRUE(ahead) << "so is the line 60 m ahead of it";
  EXPECT_LT(nose->y, 360.0f) << "the locomotive sits in the lower half";
  EXPECT_GT(ahead->y, nose->y) << "with the line running on up the view";
  // The middle of the view falls on the ground ahead of the locomotive, not on the train.
  const engine::Ray centre = camera->ScreenPointToRay({640, 360});
  ASSERT_LT(centre.direction.y, 0.0f);
  const float down = (centre.origin.y - loco.position().y) / -centre.direction.y;
  const engine::Vector3 seen = loco.InverseTransformPoint(centre.origin + centre.direction * down);
  EXPECT_GT(seen.z, 5.0f) << "the view's middle is " << seen.z << " m along the locomotive";
}

}  // namespace

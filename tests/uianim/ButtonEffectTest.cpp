/*
 * Checks the button and image effects by stepping a small world at 60 frames a second and reading
 * scale, colour, position or texture at known moments. A test adds the effect to an object, sets
 * its public fields and lets frames run; where waking matters, the object stays inactive until the
 * fields are set. Presses come either as touches through the world's input or as a direct call to
 * the handler. The number of tweens on an object shows whether an effect still runs.
 */
#include <gtest/gtest.h>

#include <engine/Time.h>
#include <engine/physics/BoxCollider.h>
#include <engine/platform/PhysicsSystem.h>
#include <engine/render/Camera.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Image.h>

#include "core/BtnEffect.h"
#include "core/ButtonAnimationForAds.h"
#include "core/ButtonScaleAnim.h"
#include "core/OnMouseDownEffect.h"
#include "core/UIAnimation.h"
#include "core/UIAnimationForBetween.h"
#include "core/UIButtonClickAnimation.h"
#include "support/UiWorldTest.h"

using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

class ButtonEffectTest : public testing_support::UiWorldTest {};

TEST_F(ButtonEffectTest, ScaleAnimsBreatheForEver) {
  auto& plain = engine::Object::Create("Plain").AddComponent<ButtonScaleAnim>();
  auto& ads = engine::Object::Create("Ads").AddComponent<ButtonAnimationForAds>();
  Frames(12);  // 0.2 s
  for (const ButtonScaleAnim* anim : {static_cast<ButtonScaleAnim*>(&plain), static_cast<ButtonScaleAnim*>(&ads)}) {
    EXPECT_NEAR(anim->transform().localScale().x, 1.1f, 1e-4f);
  }
  // One tween runs to 1.1 in 0.2 s and back in the next 0.2 s, so at 0.3 s it is at 1.05.
  Frames(6);  // 0.3 s: half way back
  EXPECT_NEAR(plain.transform().localScale().y, 1.05f, 1e-4f);
  // Ten seconds later there is still exactly one tween: the loop neither ends nor stacks up.
  Frames(600);
  EXPECT_EQ(Tween::Count(ads.gameObject()), 1);
}

TEST_F(ButtonEffectTest, BtnEffectPulsesScaleOrColourUntilSwitchedOff) {
  engine::Object& obj = MakeElement("Shop", 640, 360, 100, 100);
  auto& effect = obj.AddComponent<BtnEffect>();
  effect.mb_IsStartOnAwake = true;
  effect.mf_size = 0.5f;
  Frames(30);  // started and stepped in the first frame: half a second of easeInOutSine
  // The scale goes from 1 towards mf_size, 0.5, over one second; this ease is at one half at half
  // time, which gives 0.75.
  EXPECT_NEAR(obj.transform().localScale().x, 0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(obj.transform().localScale().z, 1.0f);
  Tween::StopByName("BtnEffect");
  EXPECT_EQ(Tween::Count(obj), 0);

  effect.mb_colorEffect = true;
  effect.BtnEffectOn();
  Frames(60);
  EXPECT_EQ(obj.GetComponent<engine::Image>()->color, engine::Color(0, 1, 1, 1));
  Frames(60);
  EXPECT_EQ(obj.GetComponent<engine::Image>()->color, engine::Color(1, 1, 1, 1)) << "and back";
  effect.BtnEffectOff();
  EXPECT_EQ(Tween::Count(obj), 0);
}

struct ClickCase {
  const char* name;
  float released;
};

class ClickAnimationTest : public ButtonEffectTest, public testing::WithParamInterface<ClickCase> {};

// A press takes 0.2 off the scale, and the size sprung back to depends on the object's name. Horn
// goes 1.0, 0.8, 1.5 and then 1.3 on the second press, since that one starts from the released
// size rather than from 1.
TEST_P(ClickAnimationTest, ShrinksOnPressAndSpringsBackOnRelease) {
  engine::Object& obj = MakeElement(GetParam().name, 640, 360, 100, 100);
  obj.AddComponent<UIButtonClickAnimation>();
  Frames(1);
  input().TouchDown(0, Vector2(640, 360));
  Frames(1);
  EXPECT_EQ(obj.transform().localScale(), Vector3(0.8f));
  input().TouchUp(0, Vector2(640, 360));
  Frames(20);
  EXPECT_NEAR(obj.transform().localScale().x, GetParam().released, 1e-4f);
  input().TouchDown(0, Vector2(640, 360));
  Frames(1);
  EXPECT_NEAR(obj.transform().localScale().x, GetParam().released - 0.2f, 1e-4f) << "presses shrink from the last size";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickAnimationTest,
                         testing::Values(ClickCase{"Halt", 1.2f}, ClickCase{"Horn", 1.5f}, ClickCase{"Lights", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonEffectTest, MouseDownEffectPopsBackUnlessAlreadyTweening) {
  engine::Object& button = MakeElement("Level1", 0, 0, 10, 10);
  button.transform().setLocalScale(Vector3(2.0f));
  button.transform().setLocalPosition(Vector3(0, 1, 0));
  auto& effect = button.AddComponent<OnMouseDownEffect>();
  effect.scale = effect.fade = effect.posY = true;
  effect.OnMouseDown();
  // From 2.0, x and y drop to 0.8 of their size, 1.6, while z does not follow that factor and
  // becomes 0.5.
  EXPECT_EQ(button.transform().localScale(), Vector3(1.6f, 1.6f, 0.5f));
  EXPECT_FLOAT_EQ(button.GetComponent<engine::Image>()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(button.transform().localPosition().y, 0.9f);
  Frames(10);
  // Ten frames in, the scale is between pressed and rest. A press accepted now could take that as
  // the size to return to, and the button would end up smaller than 2.0.
  const Vector3 mid = button.transform().localScale();
  effect.OnMouseDown();  // ignored while its tweens run
  EXPECT_EQ(button.transform().localScale(), mid);
  Frames(30);
  EXPECT_EQ(button.transform().localScale(), Vector3(2.0f));
  EXPECT_FLOAT_EQ(button.GetComponent<engine::Image>()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(button.transform().localPosition().y, 1.0f);
}

TEST_F(ButtonEffectTest, TouchOnAColliderReachesTheEffect) {
  world().AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine::Object& cam = engine::Object::Create("Camera");
  cam.setTag("MainCamera");
  cam.AddComponent<engine::Camera>();
  engine::Object& marker = engine::Object::Create("Level7");
  marker.transform().setPosition(Vector3(0, 0, 10));
  marker.AddComponent<engine::BoxCollider>().setSize(Vector3(2.0f));
  marker.AddComponent<OnMouseDownEffect>().scale = true;
  Frames(1);
  // This is the middle of the 1280 x 720 screen, so the ray from the camera at the origin meets
  // the box, which spans 2 units around z 10.
  input().TouchDown(0, Vector2(640, 360));
  Frames(1);
  EXPECT_LT(marker.transform().localScale().x, 1.0f);
  EXPECT_EQ(Tween::Count(marker), 1);
}

TEST_F(ButtonEffectTest, FlipBookShowsFramesInOrderAndLoops) {
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  for (int i = 0; i < 3; ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>();
    frames.push_back(sprite);
  }
  engine::Object& obj = MakeElement("Loading", 0, 0, 10, 10);
  obj.SetActive(false);
  auto& anim = obj.AddComponent<UIAnimation>();
  anim._loading = frames;
  anim.delay = 0.1f;
  anim.loop = anim.fromStart = true;
  obj.SetActive(true);
  Frames(1);
  auto* image = obj.GetComponent<engine::Image>();
  ASSERT_TRUE(image->material) << "an image without a material gets its own";
  EXPECT_EQ(image->material->mainTexture, frames[0]->texture);
  // Seven frames in all are 0.117 s, past one delay of 0.1 s; after the next 12 it is 0.317 s,
  // past three delays, which wraps round to the first sprite.
  Frames(6);
  EXPECT_EQ(image->material->mainTexture, frames[1]->texture);
  Frames(12);
  EXPECT_EQ(image->material->mainTexture, frames[0]->texture) << "looped";

  engine::Object& other = engine::Object::Create("Spinner");
  auto& renderer = other.AddComponent<engine::SpriteRenderer>();
  other.SetActive(false);
  auto& once = other.AddComponent<UIAnimation>();
  once._loading = frames;
  once.sprites = true;
  once._spriteTarget = &renderer;
  other.SetActive(true);
  Frames(1);
  EXPECT_EQ(renderer.sprite, nullptr) << "fromStart is off";
  once.AnimateTexture();
  Frames(30);
  EXPECT_EQ(renderer.sprite, frames[2]) << "stops on the last frame";
}

// With no sprites there is nothing to wait on between rounds, so an unguarded loop would spin for
// ever inside one frame. Reaching the end is the whole check.
TEST_F(ButtonEffectTest, EmptyLoopingFlipBookDoesNotHang) {
  engine::Object& obj = engine::Object::Create("Empty");
  obj.SetActive(false);
  auto& anim = obj.AddComponent<UIAnimation>();
  anim.loop = anim.fromStart = true;
  obj.SetActive(true);
  Frames(3);
  SUCCEED();
}

TEST_F(ButtonEffectTest, BetweenAnimationSlidesWhileTheGameIsPaused) {
  engine::Time::setTimeScale(0.0f);
  engine::Object& obj = MakeElement("PausePanel", 100, 50, 10, 10);
  obj.SetActive(false);
  auto& anim = obj.AddComponent<UIAnimationForBetween>();
  anim.yDir = anim.up = true;
  // A zero distance is turned into 1 by the first frame, which is why the hide ends at 51.
  anim.addValue = 0;
  anim.time = 0.5f;
  anim.effectType = engine::Ease::Linear;
  obj.SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(anim._val, 50.0f);
  EXPECT_EQ(anim.addValue, 1);
  Frames(40);
  EXPECT_FLOAT_EQ(obj.transform().position().y, 50.0f);
  anim.ReverseAnimate();
  Frames(40);
  EXPECT_FLOAT_EQ(obj.transform().position().y, 51.0f);
  // The time scale is global, so the pause is taken back here; the checks above are EXPECTs, which
  // let a failing test still reach this line.
  engine::Time::setTimeScale(1.0f);
}

}  // namespace

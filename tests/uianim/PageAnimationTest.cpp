/*
 * Steps page elements through showing and hiding and checks position, scale and alpha at known
 * frames, 60 to the second. An element needs its settings before it wakes, since waking stores the
 * rest value in _val or _textColor and may move or hide the element for its entrance. CallStart
 * then brings it in and Reverse takes it away again, each after its own delay. A page's
 * ButtonAnims gathers the elements below it and starts or reverses them together. The last test
 * reads the enum fields by name, through a visitor and through a scene document.
 */
#include <gtest/gtest.h>

#include <engine/SceneFile.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "core/ButtonAnims.h"
#include "core/MoveUIBase.h"
#include "support/UiWorldTest.h"

using engine::Vector3;

namespace {

class PageAnimationTest : public testing_support::UiWorldTest {
 protected:
  // An element that wakes with the given settings at x = 10, y = 20.
  template <class Setup>
  MoveUIBase& Element(Setup setup, engine::Transform* parent = nullptr, const char* name = "Element") {
    engine::Object& obj = MakeElement(name, 10, 20, 50, 50, 0, parent);
    obj.SetActive(false);
    auto& element = obj.AddComponent<MoveUIBase>();
    element.effectType = engine::Ease::Linear;
    setup(element);
    obj.SetActive(true);
    return element;
  }
  float x(const MoveUIBase& e) const { return e.transform().position().x; }
  float y(const MoveUIBase& e) const { return e.transform().position().y; }
};

// Rest is x 10 and the start is 10 + 3 = 13. Fifteen frames are half of 0.5 s, so x is 11.5 on the
// way in.
TEST_F(PageAnimationTest, SlideStartsOffsetShowsToRestAndHidesOnePast) {
  MoveUIBase& e = Element([](MoveUIBase& m) {
    m.xDir = true;
    m.addValue = 3;
    m.time = 0.5f;
  });
  EXPECT_FLOAT_EQ(e._val, 10.0f);
  EXPECT_FLOAT_EQ(x(e), 13.0f);
  e.CallStart();
  Frames(15);
  EXPECT_NEAR(x(e), 11.5f, 1e-3f);
  Frames(20);
  EXPECT_FLOAT_EQ(x(e), 10.0f);
  e.Reverse();
  Frames(35);
  EXPECT_FLOAT_EQ(x(e), 11.0f) << "one unit past rest, whatever addValue is";
}

TEST_F(PageAnimationTest, DirectionsAndDelays) {
  MoveUIBase& leftUp = Element([](MoveUIBase& m) {
    m.xDir = m.left = true;
    m.addValue = 2;
    m.time = 0.25f;
    m.delay = 0.5f;
    m.revdelay = 0.25f;
  });
  MoveUIBase& down = Element([](MoveUIBase& m) {
    m.yDir = true;
    m.time = 0.25f;
  });
  MoveUIBase& up = Element([](MoveUIBase& m) {
    m.yDir = m.up = true;
    m.time = 0.25f;
  });
  EXPECT_FLOAT_EQ(x(leftUp), 8.0f);
  EXPECT_FLOAT_EQ(y(down), 19.0f);
  EXPECT_FLOAT_EQ(y(up), 21.0f);
  leftUp.CallStart();
  // 29 frames are 0.483 s, just short of the 0.5 s delay; 20 more pass 0.75 s, where delay and
  // slide are both over.
  Frames(29);
  EXPECT_FLOAT_EQ(x(leftUp), 8.0f) << "still in its delay";
  Frames(20);
  EXPECT_FLOAT_EQ(x(leftUp), 10.0f);
  leftUp.Reverse();
  // This one and the next were never shown, so they already stand one unit from rest, where a hide
  // ends as well.
  down.Reverse();
  up.Reverse();
  Frames(10);
  EXPECT_FLOAT_EQ(x(leftUp), 10.0f) << "hide waits for revdelay";
  Frames(25);
  EXPECT_FLOAT_EQ(x(leftUp), 9.0f);
  EXPECT_FLOAT_EQ(y(down), 19.0f);  // one below the rest y 20
  EXPECT_FLOAT_EQ(y(up), 21.0f);
}

// Zero stands for unset, so a time, distance or alpha of exactly zero cannot be asked for.
TEST_F(PageAnimationTest, ZeroSettingsGetTheirDefaults) {
  MoveUIBase& e = Element([](MoveUIBase&) {});
  EXPECT_FLOAT_EQ(e.time, 1.0f);
  EXPECT_EQ(e.addValue, 1);
  EXPECT_FLOAT_EQ(e.alphaVal, 1.0f);
  EXPECT_FLOAT_EQ(e._val, 0.5f) << "local x scale - 0.5";
}

TEST_F(PageAnimationTest, PopupGrowsFromValAndScalePulses) {
  MoveUIBase& pop = Element([](MoveUIBase& m) {
    m.popup = true;
    m.time = 0.25f;
  });
  pop.CallStart();
  Frames(1);
  // 0.25 s is 15 frames, so the first covers one fifteenth of the way from 0.5 to 1.
  EXPECT_NEAR(pop.transform().localScale().x, 0.5f + 0.5f / 15.0f, 1e-3f);
  EXPECT_FLOAT_EQ(pop.transform().localScale().z, 1.0f);
  Frames(20);
  EXPECT_EQ(pop.transform().localScale(), Vector3(1.0f));

  MoveUIBase& pulse = Element([](MoveUIBase& m) {
    m.scale = true;
    m.time = 0.25f;
  });
  pulse.CallStart();
  Frames(20);
  EXPECT_EQ(pulse.transform().localScale(), Vector3(0.5f, 0.5f, 1.0f));
}

TEST_F(PageAnimationTest, MoveToPosition) {
  MoveUIBase& e = Element([](MoveUIBase& m) {
    m.moveToPos = true;
    m._pos = Vector3(100, 200, 3);
    m.time = 0.25f;
  });
  e.CallStart();
  Frames(20);
  EXPECT_EQ(e.transform().position(), Vector3(100, 200, 3));
}

TEST_F(PageAnimationTest, ImageFadesInWithoutSlidingAndOutToItsRememberedAlpha) {
  MoveUIBase& e = Element([](MoveUIBase& m) {
    m.alphaFade = m.xDir = true;
    m.alphaVal = 0.8f;
    m.time = 0.6f;
    m.GetComponent<engine::Image>()->color = engine::Color(1, 0, 0, 0.5f);
  });
  auto* image = e.GetComponent<engine::Image>();
  EXPECT_EQ(e._textColor, engine::Color(1, 0, 0, 0.5f));
  e.CallStart();
  // Fading in takes 0.5 s here although time is 0.6. Alpha goes from 0.5 to 0.8, so half way is
  // 0.65.
  Frames(15);  // 0.25 s of 0.5 s
  EXPECT_NEAR(image->color.a, 0.65f, 1e-3f);
  Frames(15);
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  EXPECT_FLOAT_EQ(x(e), 11.0f) << "a fading element does not slide back";
  EXPECT_EQ(engine::Tween::Count(e.gameObject()), 0);

  e.Reverse();
  // The hide does use the 0.6 s: 18 frames are half of it, and half way from 0.8 back to 0.5 is
  // 0.65 again.
  Frames(18);
  EXPECT_NEAR(image->color.a, 0.65f, 1e-3f) << "towards the remembered alpha";
  // Alpha does not run smoothly to zero; it nears 0.5 and then jumps to 0 when the tween
  // completes.
  Frames(20);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "then cleared on completion";
  EXPECT_FLOAT_EQ(image->color.r, 1.0f);
}

// A curtain lifted to an invisible alpha stops being drawn, and comes back for its next fade.
TEST_F(PageAnimationTest, ImageFadedToInvisibleIsDisabledUntilItFadesAgain) {
  MoveUIBase& e = Element([](MoveUIBase& m) {
    m.alphaFade = true;
    // Almost zero rather than zero, which would be replaced by the default of 1.
    m.alphaVal = 0.001f;
    m.time = 0.5f;
  });
  auto* image = e.GetComponent<engine::Image>();
  e.CallStart();
  Frames(10);
  EXPECT_TRUE(image->enabled()) << "shown while it fades";
  Frames(30);
  EXPECT_FLOAT_EQ(image->color.a, 0.001f);
  EXPECT_FALSE(image->enabled());

  e.Reverse();
  // The call itself switches the image on, before a frame runs, or the start of the fade would not
  // be seen.
  EXPECT_TRUE(image->enabled());
  Frames(15);
  EXPECT_GT(image->color.a, 0.3f) << "fading back in towards its remembered alpha";
}

// Built by hand, since Element gives its object an Image. The text's colour comes from _textColor
// with alpha 0, and its hide heads for 0, unlike an image's, which heads for the remembered alpha.
TEST_F(PageAnimationTest, TextStartsInvisibleAndFadesOutToZero) {
  engine::Object& obj = engine::Object::Create("Label");
  obj.SetActive(false);
  auto& text = obj.AddComponent<engine::Text>();
  auto& e = obj.AddComponent<MoveUIBase>();
  e.IsText = e.alphaFade = true;
  e._textColor = engine::Color(0, 1, 0, 1);
  e.time = 0.5f;
  obj.SetActive(true);
  EXPECT_EQ(text.color, engine::Color(0, 1, 0, 0));
  e.CallStart();
  Frames(30);
  EXPECT_FLOAT_EQ(text.color.a, 1.0f);
  e.Reverse();
  Frames(15);
  EXPECT_NEAR(text.color.a, 0.5f, 1e-3f);
}

TEST_F(PageAnimationTest, ShowDuringAHideTakesTheElementOver) {
  MoveUIBase& e = Element([](MoveUIBase& m) {
    m.alphaFade = true;
    m.time = 1.0f;
  });
  auto* image = e.GetComponent<engine::Image>();
  e.Reverse();
  Frames(30);
  // This comes half way through the hide. The 120 frames that follow run well past its end, so a
  // hide left alive would have set the alpha to 0.
  e.CallStart();
  Frames(120);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "the interrupted hide never clears it";
}

TEST_F(PageAnimationTest, CallWithReverseHidesAfterTimePlusOneSecond) {
  MoveUIBase& e = Element([](MoveUIBase& m) {
    m.xDir = true;
    m.time = 0.5f;
  });
  e.CallWithReverse();
  // The hide is due at 0.5 + 1 = 1.5 s, frame 90. At frame 60 the element is at rest, and at frame
  // 120 the 0.5 s slide out has just ended.
  Frames(60);
  EXPECT_FLOAT_EQ(x(e), 10.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(x(e), 11.0f);
}

TEST_F(PageAnimationTest, PageShowsAndHidesAllItsElements) {
  testing_support::LogCapture log;
  engine::Object& backdrop = MakeElement("Black", 640, 360, 1280, 720);
  backdrop.GetComponent<engine::Image>()->setEnabled(false);
  engine::Object& page = engine::Object::Create("Page");
  page.SetActive(false);
  auto& anims = page.AddComponent<ButtonAnims>();
  anims.blackScreen = true;
  anims._blackTexture = &backdrop;
  MoveUIBase& a = Element([](MoveUIBase& m) { m.xDir = true, m.time = 0.25f; }, &page.transform(), "A");
  // B sits one level deeper, so the page has to search its whole subtree, not just its direct
  // children.
  engine::Object& group = engine::Object::Create("Group", &page.transform());
  MoveUIBase& b = Element([](MoveUIBase& m) { m.yDir = true, m.time = 0.25f; }, &group.transform(), "B");
  page.SetActive(true);

  // The page has not had a frame to start in, so the elements must be gathered by the time this
  // call needs them.
  anims.CallAllAnims();  // before the page's first frame
  EXPECT_TRUE(anims.firstTime);
  EXPECT_EQ(anims._buttons.size(), 2u);
  EXPECT_TRUE(backdrop.GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(log.Count("showanims"), 1u);
  Frames(20);
  EXPECT_FLOAT_EQ(x(a), 10.0f);
  EXPECT_FLOAT_EQ(y(b), 20.0f);

  anims.ReverseAll();
  EXPECT_FALSE(backdrop.GetComponent<engine::Image>()->enabled());
  Frames(20);
  EXPECT_FLOAT_EQ(x(a), 11.0f);
  EXPECT_FLOAT_EQ(y(b), 19.0f);
}

TEST_F(PageAnimationTest, PageCanShowItselfOnItsFirstFrame) {
  engine::Object& page = engine::Object::Create("Page");
  page.SetActive(false);
  page.AddComponent<ButtonAnims>().mb_IsOnStart = true;
  MoveUIBase& a = Element([](MoveUIBase& m) { m.xDir = true, m.time = 0.25f; }, &page.transform());
  page.SetActive(true);
  Frames(20);
  EXPECT_FLOAT_EQ(x(a), 10.0f);
}

TEST_F(PageAnimationTest, ElementFieldsReadFromSceneDocuments) {
  testing_support::LogCapture log;
  auto& e = engine::Object::Create("E").AddComponent<MoveUIBase>();
  // Plays the part of a document that holds just the two enum names. The other Visit overrides
  // leave their values alone, so those fields keep what they had.
  struct Reader : engine::FieldVisitor {
    void Visit(std::string_view name, std::string& value) override {
      if (name == "effectType") value = "easeOutBack";
      if (name == "loopType") value = "wobble";
    }
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, engine::Vector2&) override {}
    void Visit(std::string_view, engine::Vector3&) override {}
    void Visit(std::string_view, engine::Vector4&) override {}
    void Visit(std::string_view, engine::Quaternion&) override {}
    void Visit(std::string_view, engine::Ref<engine::Object>&) override {}
    void Visit(std::string_view, engine::Ref<engine::Transform>&) override {}
    void Visit(std::string_view, engine::ComponentRefAccess&) override {}
    void Visit(std::string_view, engine::ResourceAccess&) override {}
    size_t BeginList(std::string_view, size_t size) override { return size; }
    void EndList() override {}
    void BeginRecord(std::string_view) override {}
    void EndRecord() override {}
    void Invalid(std::string_view name, const std::vector<std::string_view>& names) override {
      invalid = std::string(name) + ":";
      for (std::string_view n : names) invalid += " " + std::string(n);
    }
    std::string invalid;
  } reader;
  e.Reflect(reader);
  EXPECT_EQ(e.effectType, engine::Ease::EaseOutBack);
  // An unknown name leaves the field at none and goes to Invalid with the accepted names, while
  // the scene loader below treats the same mistake as a reason to refuse the document.
  EXPECT_EQ(e.loopType, engine::LoopType::None);
  EXPECT_EQ(reader.invalid, "loopType: none loop pingPong");
  // In a scene document the unknown name is a mistake of the document.
  EXPECT_FALSE(engine::SceneFile::LoadFromString(
      R"({"objects": [{"name": "P", "components": [{"type": "MoveUIBase", "fields": {"loopType": "wobble"}}]}]})",
      "page.json"));
  EXPECT_TRUE(log.Contains("page.json: /objects/0/components/0/fields/loopType: expected one of \"none\""));
  EXPECT_FALSE(engine::Object::Find("P"));
}

}  // namespace

/*
 * Checks where UI rectangles land on screen and which of them takes a press. The layout cases go
 * through Anchored, which hangs an element below one shared canvas, and then compare ScreenRect,
 * in screen pixels, with anchoredPosition and rectSize, in canvas units. At 1280x720 the two units
 * are equal; at larger sizes the scale factor separates them. Later cases load elements from scene
 * text, or build their own canvases to test hiding, listing order and which element a raycast
 * picks.
 */
#include <gtest/gtest.h>

#include <engine/SceneFile.h>
#include <engine/render/Screen.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/platform/ScreenSetup.h>

#include "support/UiWorldTest.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// x and y are the lower-left corner and y grows upwards: an element anchored to the bottom edge at
// +10 is expected at y 10. The tolerance absorbs float rounding from anchors and scaling.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

class LayoutTest : public testing_support::UiWorldTest {
 protected:
  // A full-screen canvas root and one child element anchored as given.
  RectTransform& Anchored(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 at) {
    // Only the first call in a test builds the canvas, so later elements share one root.
    // GoogleTest makes a new fixture for each test, so canvas_ starts null again.
    if (!canvas_) {
      canvas_ = &engine::Object::Create("Canvas");
      canvas_->AddComponent<RectTransform>();
      canvas_->AddComponent<engine::Canvas>();  // a root canvas covers the screen
      EXPECT_EQ(canvas_->transform().position(),
                Vector3(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0));
    }
    auto& rt = engine::Object::Create("Element", &canvas_->transform()).AddComponent<RectTransform>();
    rt.setAnchorMin(anchorMin);
    rt.setAnchorMax(anchorMax);
    rt.setPivot(pivot);
    // The size is added to the span between the anchors, so it equals the element's size only
    // where both anchors coincide on that axis.
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(at);
    return rt;
  }
  engine::Object* canvas_ = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotAndSizeAtTheReferenceResolution) {
  ExpectRect(Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}).ScreenRect(), 540, 310, 200, 100);
  // Anchor and pivot are both the lower-right corner, so the right edge is 1280 - 10 = 1270 and
  // the left edge 1270 - 100 = 1170.
  ExpectRect(Anchored({1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}).ScreenRect(), 1170, 10, 100, 50);
  // The anchors span the full width, so the width is 1280 - 40 = 1240, centred to leave 20 on each
  // side. The pivot is on the top edge, which puts the bottom at 720 - 80 = 640.
  ExpectRect(Anchored({0, 1}, {1, 1}, {0.5f, 1}, {-40, 80}, {0, 0}).ScreenRect(), 20, 640, 1240, 80);
}

TEST_F(LayoutTest, ScalesToAnotherScreenSize) {
  // 1920 / 1280 and 1080 / 720 are both 1.5, so width and height agree on the factor.
  engine::ScreenSetup::SetResolution(1920, 1080);
  EXPECT_FLOAT_EQ(engine::CanvasScaler::ScaleFactor(), 1.5f);
  RectTransform& corner = Anchored({1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10});
  // The offset scales as well as the size: the right edge is 1920 - 10 * 1.5 = 1905 and the bottom
  // 10 * 1.5 = 15.
  ExpectRect(corner.ScreenRect(), 1905 - 150, 15, 150, 75);
  // The values read back are still the canvas units that were set, not pixels.
  EXPECT_NEAR(corner.anchoredPosition().x, -10.0f, 1e-3f);
  EXPECT_NEAR(corner.rectSize().x, 100.0f, 1e-3f);
}

TEST_F(LayoutTest, ResizingTheScreenKeepsElementsAtTheirAnchors) {
  RectTransform& corner = Anchored({1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
  RectTransform& centre = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {50, 0});
  // The elements exist before the change, so they have to be placed again; the frame run next
  // comes before the checks. The factor is now 2: the margin of 20 becomes 40 and the size 200.
  engine::ScreenSetup::SetResolution(2560, 1440);
  Frames(1);
  ExpectRect(corner.ScreenRect(), 2560 - 40 - 200, 1440 - 40 - 200, 200, 200);
  EXPECT_NEAR(centre.transform().position().x, 1280 + 100, 1e-3f);
  EXPECT_NEAR(centre.anchoredPosition().x, 50.0f, 1e-3f);
}

TEST_F(LayoutTest, TransformPositionAndAnchoredPositionStayInStep) {
  RectTransform& text = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {0, 0});
  // Writes through the transform instead of the anchored position. (640, 360) is the screen
  // centre, so the anchored position should read as zero from here.
  text.transform().setPosition(Vector3(640, 360, 4));
  const float y = text.transform().position().y;
  engine::TweenOptions o;
  o.time = 1.5f;
  o.ease = engine::Ease::Linear;
  // Only y is driven, so the 0 given for x in the target does not pull the text to the left edge.
  o.axes = engine::Axes::Y;
  engine::Tween::MoveTo(text.gameObject(), Vector3(0, y + 400, 0), o);
  // 1.5 s is 90 frames, so 100 leaves the tween finished. It ends at y 360 + 400 = 760, which is
  // 400 from the centre anchor.
  Frames(100);
  EXPECT_NEAR(text.anchoredPosition().y, 400.0f, 1e-3f);
  EXPECT_NEAR(text.ScreenRect().center().y, 760.0f, 1e-3f);

  // The 3D setter writes z too: the 4 set above becomes 0.
  text.setAnchoredPosition3D(Vector3(0, 0, 0));
  EXPECT_EQ(text.transform().position(), Vector3(640, 360, 0));
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangle) {
  RectTransform& panel = Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
  auto& child = engine::Object::Create("Child", &panel.transform()).AddComponent<RectTransform>();
  child.setAnchorMin(Vector2(0, 0));
  child.setAnchorMax(Vector2(0, 0));
  child.setPivot(Vector2(0, 0));
  child.setSizeDelta(Vector2(10, 10));
  child.setAnchoredPosition(Vector2(5, 5));
  // The panel's lower-left corner is (640 - 200, 360 - 100) = (440, 260), and the child sits 5 in
  // from it.
  ExpectRect(child.ScreenRect(), 445, 265, 10, 10);
  panel.setAnchoredPosition(Vector2(100, 0));
  ExpectRect(child.ScreenRect(), 545, 265, 10, 10);
  // The panel is now centred at x 740, so growing to 600 moves its left edge from 540 to 440. The
  // child stays at 545, which makes its offset from that edge 105.
  panel.setSizeDelta(Vector2(600, 200));
  EXPECT_NEAR(child.anchoredPosition().x, 105.0f, 1e-3f) << "a resized parent leaves children where they are";
}

TEST_F(LayoutTest, SceneDocumentsPlaceElementsAtTheirAnchoredPosition) {
  // "Speed" hangs from the top-left corner: its left edge is 10, its top 720 - 10 = 710 and its
  // bottom 710 - 60 = 650. The "position" entry supplies the depth of 7, while x and y come from
  // anchoredPosition.
  ASSERT_TRUE(engine::SceneFile::LoadFromString(R"({"objects": [{"name": "HUD", "components": [
      {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 2}}],
    "children": [{"name": "Speed", "position": [0, 0, 7], "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                            "sizeDelta": [120, 60], "anchoredPosition": [10, -10]}},
      {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]}]})",
                                                "hud"));
  engine::Object* speed = engine::Object::Find("Speed");
  ASSERT_TRUE(speed);
  ExpectRect(speed->GetComponent<engine::Image>()->ScreenRect(), 10, 650, 120, 60);
  EXPECT_FLOAT_EQ(speed->transform().position().z, 7.0f);

  engine::Object& copy = engine::Object::Instantiate(*speed, &engine::Object::Find("HUD")->transform());
  EXPECT_EQ(copy.transform().position(), speed->transform().position()) << "a copy keeps the copied place";
}

TEST_F(LayoutTest, DisabledCanvasHidesAndUnclicks) {
  engine::Object& element = MakeElement("Button", 640, 360, 100, 100);
  auto& canvas = engine::Object::Create("Canvas").AddComponent<engine::Canvas>();
  // The element was placed before it had this parent, and the hit at (640, 360) below shows that
  // it keeps its place on screen.
  element.transform().SetParent(&canvas.transform());
  auto* image = element.GetComponent<engine::Image>();
  EXPECT_TRUE(image->HitTest(Vector2(640, 360)));
  EXPECT_TRUE(image->IsShown());
  canvas.setEnabled(false);
  EXPECT_FALSE(image->HitTest(Vector2(640, 360)));
  EXPECT_FALSE(image->IsShown());
  EXPECT_EQ(engine::UISystem::RaycastAt(Vector2(640, 360)), nullptr);
}

TEST_F(LayoutTest, EnumerationIsInHierarchyOrder) {
  engine::Object& a = MakeElement("A", 0, 0, 10, 10);
  engine::Object& b = MakeElement("B", 0, 0, 10, 10);
  // A1 is made after B but belongs to A, so a list in creation order would give A, B, A1 and fail.
  engine::Object& a1 = MakeElement("A1", 0, 0, 10, 10, 0, &a.transform());
  engine::Object& hidden = MakeElement("Hidden", 0, 0, 10, 10, 0, &b.transform());
  hidden.SetActive(false);
  a1.GetComponent<engine::Image>()->setEnabled(false);  // disabled images are listed: the hit-test checks
  std::vector<std::string> names;
  for (engine::Image* image : engine::UISystem::ActiveImages()) names.push_back(image->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));
}

TEST_F(LayoutTest, RaycastPrefersHigherCanvasesThenLaterElements) {
  auto& back = engine::Object::Create("Back").AddComponent<engine::Canvas>();
  auto& front = engine::Object::Create("Front").AddComponent<engine::Canvas>();
  // Front keeps its default order, which the two results place between -1 and 5. Back wins at 5,
  // and of its two overlapping elements the later one takes the hit.
  back.sortingOrder = 5;
  MakeElement("OnFront", 640, 360, 100, 100, 0, &front.transform());
  MakeElement("OnBackFirst", 640, 360, 100, 100, 0, &back.transform());
  MakeElement("OnBackLast", 640, 360, 100, 100, 0, &back.transform());
  EXPECT_EQ(engine::UISystem::RaycastAt(Vector2(640, 360))->gameObject().name(), "OnBackLast");
  back.sortingOrder = -1;
  EXPECT_EQ(engine::UISystem::RaycastAt(Vector2(640, 360))->gameObject().name(), "OnFront");
}

}  // namespace

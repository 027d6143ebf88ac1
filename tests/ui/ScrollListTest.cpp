// The UI kit's scrolling, clipped list: a RectMask clips its tree's presses (and drawing, in
// the render tests), a ScrollRect moves its rows with the finger between the list's ends.
#include <engine/ui/RectMask.h>
#include <engine/ui/ScrollRect.h>
#include <gtest/gtest.h>

#include "support/UiWorldTest.h"

namespace {
using engine::Vector2;

class ScrollListTest : public testing_support::UiWorldTest {
 protected:
  // A list 200x100 centred at (640, 360), so from y 310 to 410, with rows 40 high from its top.
  engine::ScrollRect& List(int rows) {
    engine::Object& view = MakeElement("List", 640, 360, 200, 100);
    view.AddComponent<engine::RectMask>();
    engine::Object& content = MakeElement("Content", 640, 360, 200, 100, 0, &view.transform(), false);
    for (int i = 0; i < rows; ++i)
      MakeElement("Row" + std::to_string(i), 640, 390.0f - 40.0f * static_cast<float>(i), 200, 40, 0,
                  &content.transform());
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = content.GetComponent<engine::RectTransform>();
    return scroll;
  }
  float RowY(int i) const { return engine::Object::Find("Row" + std::to_string(i))->transform().position().y; }
  void Drag(Vector2 from, Vector2 by) {
    input().TouchDown(0, from);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
      input().TouchMove(0, from + by * (static_cast<float>(step) / 10.0f));
      Frames(1);
    }
    input().TouchUp(0, from + by);
    Frames(1);
  }
  static std::string HitAt(Vector2 at) {
    engine::Graphic* hit = engine::UISystem::RaycastAt(at);
    return hit ? hit->gameObject().name() : "";
  }
};

TEST_F(ScrollListTest, RowsOutsideTheMaskTakeNoPresses) {
  List(5);
  Frames(1);
  EXPECT_EQ(HitAt({640, 390}), "Row0");
  EXPECT_EQ(HitAt({640, 320}), "Row2") << "the part inside the list";
  EXPECT_EQ(HitAt({640, 300}), "") << "the same row below the list's edge";
  EXPECT_EQ(HitAt({640, 230}), "") << "a row scrolled out of sight";
}

TEST_F(ScrollListTest, ADragScrollsTheRowsAndStopsAtEitherEnd) {
  List(5);  // rows from 410 down to 210: 100 more than the list shows
  Frames(1);
  Drag({640, 340}, {0, 60});
  EXPECT_GT(RowY(4), 230.0f + 40.0f) << "the rows followed the finger up";
  EXPECT_LE(RowY(4), 230.0f + 60.0f);
  Drag({640, 340}, {0, 200});
  EXPECT_FLOAT_EQ(RowY(4), 330.0f) << "the last row stops at the list's bottom";
  EXPECT_EQ(HitAt({640, 330}), "Row4") << "and takes presses there";
  Drag({640, 360}, {0, -300});
  EXPECT_FLOAT_EQ(RowY(0), 390.0f) << "the first row stops at the list's top";
  Drag({100, 360}, {0, 60});
  EXPECT_FLOAT_EQ(RowY(0), 390.0f) << "a drag begun outside the list moves nothing";
}

TEST_F(ScrollListTest, RowsShorterThanTheListStayAtItsTop) {
  List(2);
  Frames(1);
  Drag({640, 380}, {0, 80});
  EXPECT_FLOAT_EQ(RowY(0), 390.0f);
  Drag({640, 380}, {0, -80});
  EXPECT_FLOAT_EQ(RowY(0), 390.0f);
}

}  // namespace

/*
 * Checks the input state that code polls through the static Input queries. Raw touch and key
 * events go in through the fixture's input() and show up in the queries once a frame has been
 * stepped, so the tests alternate between feeding events and calling Frames(). The last two tests
 * do without the fixture: one asks the queries with nothing fed in, the other converts keys to
 * names and back.
 */
#include <gtest/gtest.h>

#include <engine/input/Input.h>

#include "support/UiWorldTest.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public testing_support::UiWorldTest {};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndLeaves) {
  input().TouchDown(3, Vector2(10, 20));
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::screenPressedThisFrame());
  EXPECT_EQ(Input::pressPosition(), Vector2(10, 20));

  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::screenPressedThisFrame());
  EXPECT_TRUE(Input::screenHeld());

  // Two moves reach one frame as a single Moved phase. The delta runs from the position of the
  // frame before: (18,24) - (10,20) = (8,4).
  input().TouchMove(3, Vector2(15, 20));
  input().TouchMove(3, Vector2(18, 24));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4)) << "moves within a frame add up";
  EXPECT_EQ(Input::pointerPosition(), Vector2(18, 24));

  input().TouchUp(3, Vector2(20, 24));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 24));
  // An ended touch stays listed for the frame that reports Ended and is gone in the next. Index 0
  // then yields a touch with finger id -1.
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1) << "out of range";
}

TEST_F(InputTest, QuickTapIsSeenAsDownThenUp) {
  input().TouchDown(0, Vector2(5, 5));
  input().TouchUp(0, Vector2(5, 5));
  input().TouchDown(0, Vector2(50, 50));  // the same finger again before any frame
  // A finger goes through one phase per frame, so the three queued events take three frames.
  // Merging them would lose the tap at (5,5).
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
}

TEST_F(InputTest, TouchesKeepTheOrderTheyWentDownIn) {
  input().TouchDown(7, Vector2(1, 1));
  input().TouchDown(2, Vector2(2, 2));
  Frames(1);
  input().TouchCancel(7);
  Frames(1);
  // The canceled finger 7 keeps index 0 for this frame, so finger 2 is still at index 1.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, KeysAndTheBackKey) {
  input().KeyDown(Key::W);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::GetKeyDown(Key::W));
  input().KeyUp(Key::W);
  Frames(1);
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKeyUp(Key::W));

  // No release is fed for the back key: it reads as Escape going up one frame later.
  input().BackKey();
  Frames(1);
  EXPECT_TRUE(Input::backKeyDown());
  Frames(1);
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST(InputWithoutSystemTest, NothingIsPressed) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_FALSE(Input::GetKey(Key::S));
}

TEST(KeyNameTest, RoundTripAndUnknown) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(static_cast<Key>(i))), static_cast<Key>(i));
  EXPECT_EQ(engine::KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(engine::KeyFromName("F13"), std::nullopt);
}

}  // namespace

/*
 * Covers the two halves of a track switch: the handler that makes one route solid and the other
 * not, and the indicator whose arrow shows the route to take. Switch tests build routes of rail
 * pieces, run the first frame to set the starting position, then click to throw the switch and
 * read back which colliders are enabled. Indicator tests place three arrows under a trigger volume
 * and check their materials, position and blinking. Routes and properties must be in place before
 * the first frame, because the starting state is worked out then.
 */
#include <gtest/gtest.h>

#include <engine/render/MeshRenderer.h>

#include "TracksideTest.h"
#include "track/TrackChangeHandler.h"
#include "track/TrackChangerIndicator.h"

namespace trackside_tests {
namespace {

class SwitchTest : public TracksideTest {
 protected:
  // A route of rail pieces, each with a solid collider (enabled or not as the scene left it).
  engine::Transform& Route(const std::string& name, int pieces, bool enabled) {
    // Pieces are created in order under the route, so a piece's number is also its child index,
    // which is what the handler's limit on through pieces depends on.
    engine::Object& route = engine::Object::Create(name, &points.transform());
    for (int i = 0; i < pieces; ++i) {
      engine::Object& piece = engine::Object::Create(name + std::to_string(i), &route.transform());
      piece.AddComponent<engine::BoxCollider>().setEnabled(enabled);
    }
    return route.transform();
  }
  // The switch on its first frame.
  TrackChangeHandler& Points(engine::Transform* through, engine::Transform* branch) {
    auto& handler = points.AddComponent<TrackChangeHandler>();
    handler._CurrentTrack = through;
    handler._NewTrack = branch;
    // Sets the starting position, so the routes must exist by now and any enabled flags the scene
    // left behind are replaced.
    Frames(1);
    return handler;
  }
  // Reads one flag per child in order. Each child must have a collider, so routes with bare pieces
  // are checked child by child instead.
  static std::vector<bool> Solid(const engine::Transform& route) {
    std::vector<bool> out;
    for (engine::Transform* piece : route.children())
      out.push_back(piece->gameObject().GetComponent<engine::Collider>()->enabled());
    return out;
  }

  engine::Object& points = engine::Object::Create("Switch");
};

TEST_F(SwitchTest, FirstFrameMakesTheThroughRouteSolidAndTheBranchNot) {
  // Both routes start the opposite way round from the expected result, so each flag that comes out
  // right was really changed. The five branch pieces show that the branch is switched off in full,
  // while the through route stops at three.
  engine::Transform& through = Route("Through", 4, false);
  engine::Transform& branch = Route("Branch", 5, true);
  Points(&through, &branch);
  EXPECT_EQ(Solid(through), (std::vector<bool>{true, true, true, false})) << "only pieces 0..2 are switched on";
  EXPECT_EQ(Solid(branch), (std::vector<bool>(5, false)));
}

TEST_F(SwitchTest, ThrowingRoutesOntoTheBranchForGood) {
  engine::Transform& through = Route("Through", 4, true);
  engine::Transform& branch = Route("Branch", 3, true);
  TrackChangeHandler& handler = Points(&through, &branch);
  // Throwing swaps the two routes but again touches only through pieces 0 to 2. Piece 3 was solid
  // from the start and therefore stays so.
  handler.OnChangeTrackClick();
  const std::vector<bool> thrownThrough{false, false, false, true};
  EXPECT_EQ(Solid(through), thrownThrough) << "a fourth through piece stays solid";
  EXPECT_EQ(Solid(branch), (std::vector<bool>(3, true)));
  // A second click, and two more frames, must not bring the through route back.
  handler.OnChangeTrackClick();
  Frames(2);
  EXPECT_EQ(Solid(through), thrownThrough) << "no way back";
  EXPECT_EQ(Solid(branch), (std::vector<bool>(3, true)));
}

TEST_F(SwitchTest, SwitchWithATrackMissingDoesNothing) {
  engine::Transform& through = Route("Through", 3, false);
  // With no branch, even the first-frame setup is skipped: the through pieces stay off instead of
  // being switched on.
  Points(&through, nullptr).OnChangeTrackClick();
  EXPECT_EQ(Solid(through), (std::vector<bool>(3, false)));
}

TEST_F(SwitchTest, PiecesWithoutCollidersAreSkipped) {
  engine::Transform& through = Route("Through", 3, true);
  engine::Object::Create("Sleeper", &through);
  engine::Transform& branch = Route("Branch", 1, true);
  // Marker is child 1 of the branch, so a handler that reached it and assumed a collider would
  // fail there.
  engine::Object::Create("Marker", &branch);
  TrackChangeHandler& handler = Points(&through, &branch);
  handler.OnChangeTrackClick();
  EXPECT_FALSE(through.GetChild(0)->gameObject().GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(branch.GetChild(0)->gameObject().GetComponent<engine::Collider>()->enabled());
}

// Sets up a volume with three arrows. The tests show that an arrow's index follows the direction
// it stands for: None lights arrow 0 and Left lights arrow 1.
class IndicatorTest : public TracksideTest {
 protected:
  IndicatorTest() {
    for (int i = 0; i < 3; ++i) {
      red.push_back(std::make_shared<engine::Material>());
      green.push_back(std::make_shared<engine::Material>());
      engine::Object& arrow = engine::Object::Create("Arrow" + std::to_string(i), &volume.transform());
      // All arrows start at x = 0.5, so the chosen one can be told apart by its move to -0.2.
      arrow.transform().setLocalPosition({0.5f, 1.0f, 2.0f});
      arrow.AddComponent<engine::MeshRenderer>();
      arrows.push_back(&arrow.transform());
    }
  }
  TrackChangerIndicator& Indicator(eDIRECTION_TO_CHANGE direction, eDIRECTION_TO_CHANGE fake) {
    Props(volume).mDirection = direction;
    // A fake direction is switched on for every test, so each one also shows that the indicator
    // goes by the true direction.
    Props(volume).mb_IsFakeDirectionAvalaiable = true;
    Props(volume).mFakeDirection = fake;
    auto& indicator = volume.gameObject().AddComponent<TrackChangerIndicator>();
    indicator._PathIndicator = arrows;
    indicator._RedMaterial = red;
    indicator._GreenMaterial = green;
    indicator._color1 = {0, 1, 0, 1};
    indicator._color2 = {1, 0.5f, 0, 1};
    return indicator;
  }
  engine::MeshRenderer& Renderer(size_t i) { return *arrows[i]->gameObject().GetComponent<engine::MeshRenderer>(); }

  engine::BoxCollider& volume = Volume(eTRIGGER_STATE::DirectionChangeEnable);
  std::vector<engine::Ref<engine::Transform>> arrows;
  std::vector<std::shared_ptr<engine::Material>> red, green;
};

TEST_F(IndicatorTest, TheArrowOfTheRouteStandsOutEvenWhenTheControlIsFaked) {
  // Left is the true route and Right the fake one. Arrow 1 must stand out, while arrow 2 stays red
  // and in place.
  TrackChangerIndicator& indicator = Indicator(eDIRECTION_TO_CHANGE::Left, eDIRECTION_TO_CHANGE::Right);
  Frames(1);
  EXPECT_EQ(Renderer(0).sharedMaterial, red[0]);
  EXPECT_EQ(Renderer(2).sharedMaterial, red[2]);
  EXPECT_EQ(arrows[1]->localPosition(), (engine::Vector3{-0.2f, 1.0f, 2.0f}));
  EXPECT_EQ(arrows[2]->localPosition(), (engine::Vector3{0.5f, 1.0f, 2.0f}));
  ASSERT_TRUE(indicator._MaterialForEnabled);
  // The blinking arrow gets a material of its own. Changing the colour of the shared green one
  // would recolour everything else that uses it.
  EXPECT_EQ(Renderer(1).sharedMaterial, indicator._MaterialForEnabled) << "the arrow's own instance";
  EXPECT_NE(indicator._MaterialForEnabled, green[1]) << "the shared green material is left alone";
}

TEST_F(IndicatorTest, ExpectedArrowBlinksEveryHalfSecond) {
  TrackChangerIndicator& indicator = Indicator(eDIRECTION_TO_CHANGE::None, eDIRECTION_TO_CHANGE::None);
  // Steps of 0.125 s add up exactly. The colour becomes _color2 at 0.5 s, _color1 at 1.0 s and
  // _color2 again at 1.5 s. Before the first change it is still the colour of the green material.
  Frames(3, 0.125f);
  ASSERT_TRUE(indicator._MaterialForEnabled);
  EXPECT_EQ(indicator._MaterialForEnabled->color, green[0]->color) << "0.375 s: not yet";
  Frames(1, 0.125f);
  EXPECT_EQ(indicator._MaterialForEnabled->color, indicator._color2);
  EXPECT_EQ(indicator.colorTag, 1);
  Frames(4, 0.125f);
  EXPECT_EQ(indicator._MaterialForEnabled->color, indicator._color1);
  EXPECT_EQ(indicator.colorTag, 0);
  Frames(4, 0.125f);
  EXPECT_EQ(indicator._MaterialForEnabled->color, indicator._color2);
  EXPECT_EQ(green[0]->color, (engine::Color{1, 1, 1, 1})) << "the blink is on the arrow's own material";
}

TEST_F(IndicatorTest, IndicatorOnAnotherVolumeShowsAllArrowsRed) {
  // Changed before Indicator is called, which leaves the trigger state alone. The indicator thus
  // finds a kind of volume it does not serve.
  Props(volume).mTriggerState = eTRIGGER_STATE::DirectionChangeDisable;
  TrackChangerIndicator& indicator = Indicator(eDIRECTION_TO_CHANGE::Right, eDIRECTION_TO_CHANGE::Right);
  // Four seconds cover several blink intervals, so an arrow that started late would be noticed.
  Frames(40, 0.1f);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Renderer(i).sharedMaterial, red[i]);
  EXPECT_FALSE(indicator._MaterialForEnabled);
}

}  // namespace
}  // namespace trackside_tests

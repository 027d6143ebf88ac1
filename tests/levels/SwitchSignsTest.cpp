#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <engine/Object.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/Slider.h>

#include "level/hud/SwitchLeverLights.h"
#include "level/run/GamePlayManager.h"
#include "level/world/LevelBuilder.h"
#include "support/WorldFixture.h"
#include "track/TrackChangerIndicator.h"
#include "track/TrackLayout.h"
#include "track/TriggerPropertiesForTrain.h"
#include "train/TrainMovementScript.h"

namespace levels_testing {
namespace {

using Way = eDIRECTION_TO_CHANGE;

// The way that keeps the train on its route, read off the built track: the branch's side when
// a station stands on the branch or on a route leaving it, else straight on.
Way WayOfTheRoute(const TrackLayout& layout, const LevelDescription& level, const TrackLayout::Switch& sw) {
  for (const LevelDescription::Station& s : level.stations)
    for (const TrackLayout::Switch* on = layout.FindSwitch(s.route); on; on = layout.FindSwitch(on->route))
      if (on->name == sw.name) return sw.right ? Way::Right : Way::Left;
  return Way::None;
}

// The one arrow the sign lights (its own blinking green), the others red; -1 for anything else.
Way LitArrow(const TrackChangerIndicator& sign) {
  Way shown = static_cast<Way>(-1);
  int lit = 0, red = 0;
  for (size_t i = 0; i < sign._PathIndicator.size(); ++i) {
    const auto* renderer = sign._PathIndicator[i]->gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) continue;
    if (sign._MaterialForEnabled && renderer->sharedMaterial == sign._MaterialForEnabled) {
      shown = static_cast<Way>(i);
      ++lit;
    } else if (renderer->sharedMaterial == sign._RedMaterial[i]) {
      ++red;
    }
  }
  return lit == 1 && red == 2 ? shown : static_cast<Way>(-1);
}

// The arrow the sign lights as its driver sees it, running forwards or (reversing) back along
// the line: the sign faces them, stands before the points, and its arrow leans to the driver's
// hand of the way. -1 for a sign turned away, behind them or leaning nowhere clear.
Way LitArrowAsSeen(const TrackLayout& layout, const TrackLayout::Switch& sw, const TrackChangerIndicator& sign,
                   const engine::Transform& post, bool reversing) {
  const auto lit = static_cast<size_t>(LitArrow(sign));
  if (lit >= sign._PathIndicator.size()) return static_cast<Way>(-1);
  const TrackLayout::Location at = layout.Locate(post.position());
  const engine::Quaternion track = layout.WorldRotation(sw.route, at.at.distance);
  const float hand = reversing ? -1.0f : 1.0f;
  const engine::Vector3 travel = track * engine::Vector3(0, 0, hand), right = track * engine::Vector3(hand, 0, 0);
  const double beforePoints = reversing ? at.at.distance - sw.at : sw.at - at.at.distance;
  if (!at.route || at.route->name != sw.route || beforePoints < 0.0 || glm::dot(post.forward(), travel) < 0.9f)
    return static_cast<Way>(-1);
  const float lean = glm::dot(sign._PathIndicator[lit]->up(), right);
  if (std::fabs(lean) < 0.3f) return lit == 0 ? Way::None : static_cast<Way>(-1);
  return lean > 0.0f ? Way::Right : Way::Left;
}

Way Mirrored(Way way) { return way == Way::Left ? Way::Right : way == Way::Right ? Way::Left : way; }

class SwitchSignsTest : public testing_support::WorldTest {};

// Every switch of every level there is, trailing ones (sidings) too: the sign, the route and
// the lever agree as the driver who throws it sees them (at a trailing switch, reversing and
// looking back), and the lever pushed the sign's way throws the switch.
TEST_F(SwitchSignsTest, EverySignAndTheLeverShowTheWayTheRouteTakes) {
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  const std::vector<LevelDescription> levels = LevelDescription::LoadAll(LevelDescription::Folder());
  ASSERT_FALSE(levels.empty());
  GamePlayManager& run = engine::Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
  engine::Object& lever = engine::Object::Create("DirectionChangeSlider");
  engine::Slider& slider = lever.AddComponent<engine::Slider>();
  slider.minValue = -1.0f;
  slider.maxValue = 1.0f;
  run._gDirectionChangeSlider = &slider;
  TrainMovementScript& train = engine::Object::Create("Train").AddComponent<TrainMovementScript>();
  int checked = 0, trailing = 0;
  for (const LevelDescription& level : levels) {
    auto built = LevelBuilder::Build(level);
    ASSERT_TRUE(built) << level.source;
    Frames(1);  // first frames: the signs light their arrows
    const TrackLayout* layout = built->root->GetComponentInChildren<TrackLayout>();
    ASSERT_NE(layout, nullptr);
    for (const LevelDescription::Switch& s : level.switches) {
      const std::string where = level.source + " " + s.name;
      const TrackLayout::Switch* sw = layout->FindSwitch(s.name);
      ASSERT_NE(sw, nullptr) << where;
      const Way way = WayOfTheRoute(*layout, level, *sw);
      engine::Object* zone = engine::Object::Find("SwitchZone_" + s.name);
      ASSERT_NE(zone, nullptr) << where;
      const auto* props = zone->GetComponent<TriggerPropertiesForTrain>();
      const auto* sign = zone->GetComponent<TrackChangerIndicator>();
      ASSERT_TRUE(props && sign) << where;
      EXPECT_EQ(props->DirectionToThrow(), way) << where << ": the push that works";
      EXPECT_EQ(LitArrow(*sign), way) << where << ": the sign";
      const engine::Object* post = engine::Object::Find("SwitchSign_" + s.name);
      ASSERT_NE(post, nullptr) << where;
      const Way seen = sw->trailing ? Mirrored(way) : way;
      EXPECT_EQ(LitArrowAsSeen(*layout, *sw, *sign, post->transform(), sw->trailing), seen)
          << where << ": the sign as its driver sees it";

      // The train enters the zone, as the engine's trigger tells the run, and its driver
      // throws the switch: at a trailing one after the train is set to reverse.
      train.controls.direction = sw->trailing ? -1 : 1;
      run.SetSwitchAhead(&zone->transform().parent()->gameObject());
      run.ResetDirectionChangeValue(static_cast<int>(props->DirectionToThrow()));
      EXPECT_EQ(SwitchLeverLights::Read(run).needed, seen) << where << ": the lever";
      EXPECT_EQ(SwitchLeverLights::Read(run).set, Way::None) << where;
      if (way != Way::None) {
        for (Way push : {Mirrored(seen), seen}) {
          slider.setValue(push == Way::Left ? -1.0f : 1.0f);
          run.OnDirectionChnageSliderClick();
          slider.setValue(0.0f);
          EXPECT_EQ(SwitchLeverLights::Read(run).set, push == seen ? seen : Way::None)
              << where << ": pushed " << static_cast<int>(push) << ", thrown only the sign's way";
        }
      }
      run.ResetDirectionChangeValue(static_cast<int>(Way::None));
      train.controls.direction = 1;
      ++checked;
      trailing += sw->trailing ? 1 : 0;
    }
    engine::Object::Destroy(*built->root);
    Frames(1);
  }
  EXPECT_GT(checked, 0);
  EXPECT_GT(trailing, 0) << "no siding behind a trailing switch was checked";
}

}  // namespace
}  // namespace levels_testing

// What moves in a level's world by itself: each piece is found where the level builds it and
// has changed what it should a second later.
#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/TextMesh.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "languages/LanguageHandler.h"
#include "languages/TextReader.h"
#include "level/world/LevelBuilder.h"
#include "level/world/LevelDescription.h"
#include "level/world/SceneryBuilder.h"
#include "level/world/ThemeScenery.h"
#include "support/UiWorldTest.h"
#include "track/TrackLayout.h"

namespace levels_testing {
namespace {

using engine::Object;
using engine::Transform;
using engine::Vector3;

// With the tweens a game world runs (the stop zone pulses by one).
class MovingSceneryTest : public testing_support::UiWorldTest {
 protected:
  void SetUp() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::ApplicationSetup::setHeadless(false);
  }
  // Level `number` built and dressed in `style`; its scenery's root.
  Object* Dress(int number, const std::string& style) {
    // EXPECT stands here in place of ASSERT because ASSERT cannot be used in a function that
    // returns a value. A failed step is recorded and null comes back, so each caller has to assert
    // the result before using it.
    const auto level = LevelDescription::Find(number);
    EXPECT_TRUE(level);
    if (!level) return nullptr;
    auto built = LevelBuilder::Build(*level);
    EXPECT_TRUE(built);
    if (!built) return nullptr;
    auto& theme = Object::Create("SceneryStyle").AddComponent<ThemeScenery>();
    theme.style = style;
    // The fixed seed keeps the scenery the same from run to run, so a path such as
    // "Windmill/Sails" does not depend on chance.
    theme.seed = 3;
    // Kept because stop zones hang below the level's root, while the returned root is the
    // scenery's. It is null until a level has been built.
    levelRoot_ = built->root.get();
    TrackLayout* layout = built->root->GetComponentInChildren<TrackLayout>();
    return SceneryBuilder::Build(*level, layout->gameObject(), theme).root;
  }
  Object* levelRoot_ = nullptr;
};

// Nothing is checked on the way: the object must have a MeshRenderer with a material, or this
// dereferences null.
const engine::Material& MaterialOf(const Object& obj) {
  return *obj.GetComponent<engine::MeshRenderer>()->sharedMaterial;
}

// What a piece shows at a moment, reduced to numbers that must change as it works.
struct MovingCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores only.
  const char* name;
  int level;
  const char* style;
  const char* object;  // a path below the scenery's root, or "" for the level's first stop zone
  std::function<Vector3(const Object&)> look;
};

// Adds the parameter to the shared fixture, so these cases and the plain tests below both use
// Dress.
class MovingPieceTest : public MovingSceneryTest, public testing::WithParamInterface<MovingCase> {};

TEST_P(MovingPieceTest, ChangesWithinASecond) {
  const MovingCase& c = GetParam();
  Object* scenery = Dress(c.level, c.style);
  ASSERT_NE(scenery, nullptr);
  const Transform* piece = *c.object ? scenery->transform().Find(c.object) : levelRoot_->transform().Find("Station1/StopZone");
  ASSERT_NE(piece, nullptr) << c.object;
  // The first look comes after two frames, so a jump made while the pieces start up does not count
  // as movement.
  Frames(2);
  const Vector3 before = c.look(piece->gameObject());
  Frames(60);
  const Vector3 after = c.look(piece->gameObject());
  // Only the two end points are compared. A cyclic movement that is back where it began after
  // exactly 60 frames would read as standing still, so mind this when changing a period or the
  // frame count.
  EXPECT_GT(glm::distance(before, after), 1e-3f) << c.name << " stands still";
}

// In radians, so the threshold of 0.001 is about 0.06 degrees for the sails.
const auto kAngles = [](const Object& o) { return glm::eulerAngles(o.transform().rotation()); };
const auto kPosition = [](const Object& o) { return o.transform().position(); };
// The river's object stays put and its texture slides, so the two-part offset is padded with a
// zero to fit the common type.
const auto kOffset = [](const Object& o) { return Vector3(MaterialOf(o).mainTextureOffset, 0.0f); };
const auto kTint = [](const Object& o) { return Vector3(MaterialOf(o).color); };

INSTANTIATE_TEST_SUITE_P(
    LevelWorld, MovingPieceTest,
    testing::Values(MovingCase{"WindmillSailsTurn", 39, "nightVillage", "Windmill/Sails", kAngles},
                    MovingCase{"RiverFlows", 46, "dayVillage", "River", kOffset},
                    MovingCase{"BoatGoesUpAndDownTheRiver", 42, "city", "Boat", kPosition},
                    MovingCase{"StopZonePulses", 46, "dayVillage", "", kTint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovingSceneryTest, AFrozenRiverLiesStillAndHasNoBoat) {
  Object* scenery = Dress(4, "snow");
  ASSERT_NE(scenery, nullptr);
  const Transform* river = scenery->transform().Find("River");
  ASSERT_NE(river, nullptr);
  // Flow shows as a sliding texture, so a river without one has nothing to move.
  EXPECT_EQ(MaterialOf(river->gameObject()).mainTexture, nullptr);
  EXPECT_EQ(scenery->transform().Find("Boat"), nullptr);
}

TEST_F(MovingSceneryTest, TheKiosksSignIsInThePlayersLanguage) {
  // These are static and outlive a test, so they are reset before this test makes its own handler.
  LanguageHandler::observers.clear();
  LanguageHandler::isSceneLoading = false;
  Object::Create("TextReader").AddComponent<Localization::TextReader>();
  auto& handler = Object::Create("LanguageHandler").AddComponent<LanguageHandler>();
  Frames(1);
  handler.SetLanguageIndex("English");
  Object* scenery = Dress(48, "city");
  ASSERT_NE(scenery, nullptr);
  const Transform* sign = scenery->transform().Find("KioskSign");
  ASSERT_NE(sign, nullptr) << "level 48 has a small halt with a kiosk";
  const auto* text = sign->gameObject().GetComponent<engine::TextMesh>();
  EXPECT_EQ(text->text, "TICKETS");
  handler.SetLanguageIndex("French");
  // The same TextMesh is read again with no frame in between, so the sign has to change in place
  // during the SetLanguageIndex call itself.
  EXPECT_EQ(text->text, "BILLETS");
  handler.SetLanguageIndex("English");
}

}  // namespace
}  // namespace levels_testing

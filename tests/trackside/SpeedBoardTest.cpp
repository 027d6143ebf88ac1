/*
 * Places speed boards on trigger volumes and checks which material each renderer holds after its
 * first frame. The board takes the limit from its own volume or a linked one, maps it to a
 * position in its picture list, and keeps the result in _tex. Limits without a picture fall back
 * to what _tex held before, and volumes of another kind leave the renderer alone.
 */
#include <gtest/gtest.h>

#include <engine/render/MeshRenderer.h>

#include "TracksideTest.h"
#include "track/TriggerTextureChanges.h"

namespace trackside_tests {
namespace {

class SpeedBoardTest : public TracksideTest {
 protected:
  SpeedBoardTest() {
    // One picture for each of the nine limits, in rising order of limit. The tests rely on that
    // order when they compare by index.
    for (int i = 0; i < 9; ++i) boards.push_back(std::make_shared<engine::Material>());
    scenePicture = std::make_shared<engine::Material>();
  }

  // A board on a volume of the given kind and limit, after its first frame.
  engine::MeshRenderer& Board(eTRIGGER_STATE kind, int limit, std::shared_ptr<engine::Material> preset = nullptr) {
    engine::Object& obj = Volume(kind).gameObject();
    Props(*obj.GetComponent<engine::Collider>()).SpeedLimit = limit;
    auto& renderer = obj.AddComponent<engine::MeshRenderer>();
    auto& board = obj.AddComponent<TriggerTextureChanges>();
    board._textueres = boards;
    board._tex = std::move(preset);
    // The board makes its choice during this frame, so limit, pictures and preset must all be set
    // before it.
    Frames(1);
    return renderer;
  }

  std::vector<std::shared_ptr<engine::Material>> boards;
  std::shared_ptr<engine::Material> scenePicture;
};

TEST_F(SpeedBoardTest, EachBoardedLimitShowsItsPicture) {
  // The position in this list is the expected picture index, for example 25 at 0 and 180 at 8.
  const int limits[] = {25, 30, 50, 60, 80, 100, 130, 150, 180};
  for (size_t i = 0; i < std::size(limits); ++i) {
    engine::MeshRenderer& renderer = Board(eTRIGGER_STATE::SpeedLimiter, limits[i]);
    EXPECT_EQ(renderer.sharedMaterial, boards[i]) << "limit " << limits[i];
    EXPECT_EQ(renderer.GetComponent<TriggerTextureChanges>()->_tex, boards[i]);
  }
}

TEST_F(SpeedBoardTest, OtherLimitsKeepTheScenePicture) {
  // These lie below, between and above the limits that have a picture. There is no rounding to the
  // nearest one, so 40 does not show the picture for 30 or 50.
  for (int limit : {0, 10, 40, 200}) {
    EXPECT_EQ(Board(eTRIGGER_STATE::SpeedLimiter, limit, scenePicture).sharedMaterial, scenePicture) << limit;
    EXPECT_EQ(Board(eTRIGGER_STATE::SpeedLimiter, limit).sharedMaterial, nullptr) << limit;
  }
}

TEST_F(SpeedBoardTest, BoardOnAnotherKindOfVolumeChangesNothing) {
  auto original = std::make_shared<engine::Material>();
  engine::Object& obj = Volume(eTRIGGER_STATE::Horn).gameObject();
  Props(*obj.GetComponent<engine::Collider>()).SpeedLimit = 25;
  auto& renderer = obj.AddComponent<engine::MeshRenderer>();
  // The limit of 25 has a picture and _tex is empty, so both a chosen picture and an empty one
  // would replace this material if the board acted.
  renderer.sharedMaterial = original;
  obj.AddComponent<TriggerTextureChanges>()._textueres = boards;
  Frames(1);
  EXPECT_EQ(renderer.sharedMaterial, original);
}

TEST_F(SpeedBoardTest, BoardBesideItsVolumeReadsTheLinkedVolume) {
  engine::BoxCollider& volume = Volume(eTRIGGER_STATE::SpeedLimiter);
  Props(volume).SpeedLimit = 180;
  engine::Object& post = engine::Object::Create("Board");
  auto& renderer = post.AddComponent<engine::MeshRenderer>();
  auto& board = post.AddComponent<TriggerTextureChanges>();
  board._textueres = boards;
  // The post has no volume of its own, so the limit of 180 can reach the board only through this
  // link.
  board._scr = &Props(volume);
  Frames(1);
  EXPECT_EQ(renderer.sharedMaterial, boards[8]);
}

TEST_F(SpeedBoardTest, MissingPicturesAreReportedAndTheBoardKeepsItsOwn) {
  testing_support::LogCapture log;
  // Shortened before Board copies the list. Limit 100 needs index 5, but only 0 and 1 exist.
  boards.resize(2);
  engine::MeshRenderer& renderer = Board(eTRIGGER_STATE::SpeedLimiter, 100, scenePicture);
  EXPECT_EQ(renderer.sharedMaterial, scenePicture);
  EXPECT_TRUE(log.Contains("no picture for limit 100"));
}

}  // namespace
}  // namespace trackside_tests

#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/Transform.h>
#include <engine/render/Material.h>

namespace engine {
class Object;
}

// The simple looks of a level's trackside things: limit boards, signal posts, crossing
// booms, switch arrows, road blockers and obstacles. Each dresses an
// object that stands beside or on the track, facing along it (+z), ground at y = 0.
class LevelProps {
 public:
  // A plate on a post; the plate is the board object's own renderer (its picture is
  // chosen by the board's limit when it starts).
  static void SpeedBoard(engine::Object& board);
  // One picture per board limit, in the order of TriggerTextureChanges::kBoardLimits.
  static const std::vector<std::shared_ptr<engine::Material>>& BoardPictures();

  struct SignalParts {
    engine::Object* arm = nullptr;
    engine::Object* redLight = nullptr;
    engine::Object* greenLight = nullptr;
  };
  // A semaphore post; its arm swings about its local x.
  static SignalParts SignalPost(engine::Object& post);

  // A road across the track with a boom on either side, both raised.
  static std::array<engine::Object*, 2> Crossing(engine::Object& crossing);

  struct Arrows {
    std::vector<engine::Ref<engine::Transform>> arrows;  // straight, left, right
    std::vector<std::shared_ptr<engine::Material>> red, green;
  };
  // A sign with the three route arrows of a switch.
  static Arrows SwitchSign(engine::Object& sign);

  // The STOP board on a platform, where the train's front should come to rest.
  static void StopBoard(engine::Object& board);
  // "REV": where the train stops to reverse into a siding.
  static void ReverseBoard(engine::Object& board);

  static void RoadBlocker(engine::Object& blocker);
  // "wagon" or "buffer".
  static void Obstacle(engine::Object& obstacle, const std::string& look);
};

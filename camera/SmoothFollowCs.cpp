/*
 * Moves the camera behind the train at a height and yaw offset that ease towards the values of the
 * selected long view. Islongview selects a row of kLongViews, and 0 leaves the camera alone. Start
 * schedules FindPlayer, which finds the train through the gameplay camera's driver view. Each
 * LateUpdate places the camera first and then eases distance and angle, so the eased values show
 * in the next frame.
 */
#include "camera/SmoothFollowCs.h"

#include <array>
#include <optional>

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Math.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>

#include "camera/CameraSmoothFollowWithRotation.h"
#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(SmoothFollowCs);
RAILRUN_RUN_STATE(Process, SmoothFollowCs::angle);

namespace {
constexpr float kPlayerSearchDelay = 2.0f;

enum class DistanceGoal { Fixed, Normal, OneAndHalfFar };

// Where each long view (1 to 6) eases its parameters; unset values are left alone.
struct LongView {
  std::optional<float> fardistance;
  std::optional<float> height;
  DistanceGoal goal;
  float distance;  // for DistanceGoal::Fixed
  float angle;
  float rate;  // multiplies the frame time
};

const std::array<LongView, 6> kLongViews{{
    {10.0f, 100.0f, DistanceGoal::Fixed, 10.0f, 10.0f, 1.0f},
    {50.0f, 10.0f, DistanceGoal::Fixed, 75.0f, 10.0f, 1.0f},
    {100.0f, 150.0f, DistanceGoal::Fixed, 150.0f, 40.0f, 0.5f},
    {80.0f, 5.0f, DistanceGoal::Normal, 0.0f, 20.0f, 1.0f},
    {25.0f, 30.0f, DistanceGoal::Fixed, 37.5f, 10.0f, 1.0f},
    {std::nullopt, std::nullopt, DistanceGoal::OneAndHalfFar, 0.0f, 10.0f, 1.0f},
}};

// Covers a share of the remaining gap: from 1 towards 10 at rate 0.02 gives 1.18. The clamp keeps
// a long frame from overshooting the goal.
void Approach(float& value, float goal, float rate) { value += (goal - value) * engine::math::Clamp01(rate); }
}  // namespace

void SmoothFollowCs::Start() {
  // Saved before a long view changes distance, because view 4 eases back to it.
  Normaldistance = distance;
  // The name must match the entry in CallMethod.
  Invoke("FindPlayer", kPlayerSearchDelay);
}

void SmoothFollowCs::FindPlayer() {
  if (engine::SceneManager::GetActiveScene().name == "MenuScene") return;
  // The driver's seat sits two levels below the train object.
  const auto& rig = CameraSmoothFollowWithRotation::Instance;
  // Either missing parent level also ends in the warning; player then stays as it was and no new
  // search is scheduled.
  engine::Transform* seat = rig ? rig->_tDriverView.get() : nullptr;
  engine::Transform* train = seat && seat->parent() ? seat->parent()->parent() : nullptr;
  if (!train) {
    engine::Log::Warning("SmoothFollowCs: no train to follow");
    return;
  }
  player = train;
}

void SmoothFollowCs::LateUpdate() {
  if (Islongview == 0) return;
  const float dt = engine::Time::deltaTime();
  PlaceCamera(dt);
  AdjustLongView(dt);
}

void SmoothFollowCs::PlaceCamera(float dt) {
  if (!player) return;
  engine::Transform& cam = transform();
  const engine::Vector3 followed = player->position();
  // The angle is added to the train's heading, so the camera swings round with the train in
  // curves.
  const float wantedYaw = player->eulerAngles().y + angle;
  const float yaw = engine::math::LerpAngle(cam.eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float camY = cam.position().y;
  const float y = camY + (followed.y + height - camY) * engine::math::Clamp01(heightDamping * dt);
  const engine::Vector3 back = engine::math::AngleAxis(yaw, {0.0f, 1.0f, 0.0f}) * engine::Vector3(0.0f, 0.0f, 1.0f) * distance;
  cam.setPosition({followed.x - back.x, y, followed.z - back.z});
  cam.LookAt(followed);
}

void SmoothFollowCs::AdjustLongView(float dt) {
  // Other nonzero values still follow the train, with distance and angle held.
  if (Islongview < 1 || Islongview > static_cast<int>(kLongViews.size())) return;
  const LongView& view = kLongViews[static_cast<size_t>(Islongview - 1)];
  if (view.fardistance) Fardistance = *view.fardistance;
  if (view.height) height = *view.height;
  float goal = view.distance;
  if (view.goal == DistanceGoal::Normal) goal = Normaldistance;
  // View 6 sets no far distance of its own and uses the last one: after view 2 it is 50, so the
  // goal is 75.
  if (view.goal == DistanceGoal::OneAndHalfFar) goal = Fardistance * 1.5f;
  Approach(distance, goal, dt * view.rate);
  Approach(angle, view.angle, dt * view.rate);
}

/*
 * Animates a figure made of named child transforms with sine formulas instead of stored keyframes.
 * Each Update chooses a clip from the trigger, the rules and the default, advances the cycle,
 * blends from the pose shown before the switch, and writes the result to the limbs. SetFloat and
 * SetTrigger steer that choice between updates.
 */
#include "engine/motion/CharacterAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterAnimator);

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kTriggerSeconds = 2.0f;  // a triggered clip plays this long

Quaternion Pitch(float degrees, float rollDegrees = 0.0f) { return math::Euler(Vector3(degrees, 0.0f, rollDegrees)); }
}  // namespace

void CharacterAnimator::SetFloat(std::string_view name, float value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end())
    parameters_.emplace(std::string(name), value);
  else
    it->second = value;
}

// Plays the clip of the first rule that uses this parameter, whatever its threshold. A name
// without a rule does nothing, and a repeated trigger restarts the time.
void CharacterAnimator::SetTrigger(std::string_view name) {
  for (const Rule& rule : rules)
    if (rule.parameter == name) {
      triggerClip_ = rule.clip;
      triggerLeft_ = kTriggerSeconds;
      return;
    }
}

float CharacterAnimator::GetFloat(std::string_view name) const {
  auto it = parameters_.find(name);
  // An unset parameter reads as 0, so a rule with a threshold of -1 holds before any value is set.
  return it == parameters_.end() ? 0.0f : it->second;
}

// An active trigger beats the rules, and among the rules the first match wins, so their order is
// their priority.
std::string CharacterAnimator::Choose() {
  if (triggerLeft_ > 0.0f) return triggerClip_;
  for (const Rule& rule : rules)
    if (GetFloat(rule.parameter) > rule.above) return rule.clip;
  return defaultClip;
}

CharacterAnimator::Pose CharacterAnimator::ClipPose(std::string_view clip, float phase) {
  Pose p;
  // Phase 0 to 1 is one full cycle. At 0.25 the sine is 1, which puts the walking legs at 28 and
  // -28 degrees.
  const float s = std::sin(phase * kTwoPi);
  if (clip == "Walk") {
    p.legL = 28.0f * s;
    p.legR = -28.0f * s;
    p.armL = -24.0f * s;
    p.armR = 24.0f * s;
    // The absolute cosine peaks twice a cycle, at phases 0 and 0.5 when the legs pass each other,
    // giving one rise per step.
    p.bob = 0.03f * std::abs(std::cos(phase * kTwoPi));
  } else if (clip == "Wave") {
    p.armR = -160.0f;
    p.armRSide = 20.0f * s;
    p.head = -6.0f;
    p.bob = 0.01f * s;
  } else {  // Idle, and any clip this figure does not have
    p.bob = 0.012f * s;
    p.head = 3.0f * s;
    p.armL = 3.0f * s;
    p.armR = -3.0f * s;
  }
  return p;
}

// Weight 0 gives the first pose and 1 the second; from 0 to 28 degrees, 0.25 gives 7.
CharacterAnimator::Pose CharacterAnimator::Mix(const Pose& a, const Pose& b, float w) {
  auto m = [w](float x, float y) { return x + (y - x) * w; };
  return {m(a.armL, b.armL), m(a.armR, b.armR), m(a.armRSide, b.armRSide), m(a.legL, b.legL),
          m(a.legR, b.legR), m(a.bob, b.bob),   m(a.head, b.head)};
}

// Runs once, in the first Update, so the body's rest height is read before any bob moves it. Apply
// skips limbs that are null.
void CharacterAnimator::FindLimbs() {
  limbsFound_ = true;
  Transform& self = transform();
  body_ = self.Find("Body");
  head_ = self.Find("Head");
  armL_ = self.Find("ArmL");
  armR_ = self.Find("ArmR");
  legL_ = self.Find("LegL");
  legR_ = self.Find("LegR");
  if (body_) bodyHeight_ = body_->localPosition().y;
}

void CharacterAnimator::Apply(const Pose& pose) {
  if (armL_) armL_->setLocalRotation(Pitch(pose.armL));
  if (armR_) armR_->setLocalRotation(Pitch(pose.armR, pose.armRSide));
  if (legL_) legL_->setLocalRotation(Pitch(pose.legL));
  if (legR_) legR_->setLocalRotation(Pitch(pose.legR));
  if (head_) head_->setLocalRotation(Pitch(pose.head));
  if (body_) {
    Vector3 at = body_->localPosition();
    // Measured from the rest height, so the bob does not add up over frames.
    at.y = bodyHeight_ + pose.bob;
    body_->setLocalPosition(at);
  }
}

void CharacterAnimator::Update() {
  if (!limbsFound_) FindLimbs();
  const float dt = Time::deltaTime();
  if (triggerLeft_ > 0.0f) triggerLeft_ -= dt;
  const std::string next = Choose();
  if (next != clip_) {
    // Starting from the last shown pose, even one in the middle of a blend, avoids a jump.
    from_ = last_;
    clip_ = next;
    // Without a blend time the new clip applies at once, and the division by blendTime below is
    // skipped.
    blend_ = blendTime > 0.0f ? 0.0f : 1.0f;
  }
  // Each clip's cycle: a stride a second at speed 1, a slower breath.
  const float rate = clip_ == "Walk" ? 1.1f : clip_ == "Wave" ? 1.6f : 0.35f;
  // Keeps the fraction of the cycle: 0.95 plus 0.11 wraps to 0.06. The phase carries over when the
  // clip changes.
  phase_ = std::fmod(phase_ + dt * rate * speed, 1.0f);
  if (blend_ < 1.0f) blend_ = std::min(1.0f, blend_ + dt / blendTime);
  last_ = Mix(from_, ClipPose(clip_, phase_), blend_);
  Apply(last_);
}

}  // namespace engine

#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"

namespace engine {

class Transform;

// Poses a low-poly figure from named parameters. The figure's limbs are children named
// "Body", "Head", "ArmL", "ArmR", "LegL" and "LegR", each pivoting at its joint. The clips are
// procedural: "Idle" (breathing), "Walk" (swinging arms and legs) and "Wave" (the right arm
// raised and waving). Rules, tried in order, pick the clip: the first whose parameter is above
// its threshold (bools count 1 when set); a trigger plays its clip once and is used up. A new
// clip blends in from the last pose over blendTime seconds.
class CharacterAnimator : public Component {
  ENGINE_COMPONENT(CharacterAnimator)
 public:
  struct Rule {
    std::string parameter;
    std::string clip;
    float above = 0.5f;
    ENGINE_RECORD(("parameter", parameter), ("clip", clip), ("above", above))
  };
  std::vector<Rule> rules;
  std::string defaultClip = "Idle";
  float blendTime = 0.25f;
  float speed = 1.0f;  // of every clip
  ENGINE_REFLECT(("rules", rules), ("defaultClip", defaultClip), ("blendTime", blendTime), ("speed", speed))

  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const { return GetFloat(name) > 0.5f; }
  float GetFloat(std::string_view name) const;

  const std::string& clip() const { return clip_; }
  // 1 once the current clip has fully blended in.
  float blend() const { return blend_; }

  void Update() override;

 private:
  // The angles (degrees) and offsets a clip gives the limbs at a phase.
  struct Pose {
    float armL = 0, armR = 0, armRSide = 0, legL = 0, legR = 0, bob = 0, head = 0;
  };
  static Pose ClipPose(std::string_view clip, float phase);
  static Pose Mix(const Pose& a, const Pose& b, float w);
  std::string Choose();
  void FindLimbs();
  void Apply(const Pose& pose);

  std::map<std::string, float, std::less<>> parameters_;
  std::string clip_, triggerClip_;
  float triggerLeft_ = 0.0f;
  float phase_ = 0.0f;
  float blend_ = 1.0f;
  Pose from_, last_;
  bool limbsFound_ = false;
  Ref<Transform> body_, head_, armL_, armR_, legL_, legR_;
  float bodyHeight_ = 0.0f;
};

}  // namespace engine

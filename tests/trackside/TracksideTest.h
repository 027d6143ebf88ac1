#pragma once
#include <memory>
#include <string>

#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/tween/TweenSystem.h>

#include "core/GlobalVariables.h"
#include "support/WorldFixture.h"
#include "track/TriggerPropertiesForTrain.h"

namespace trackside_tests {

// A world with tweens, a fresh game state and the level being driven.
class TracksideTest : public testing_support::WorldTest {
 protected:
  TracksideTest() {
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    world().AddSystem(std::make_unique<engine::TweenSystem>());
    // The small scenes here lack most of a level's objects; their complaints are expected.
    engine::Log::SetStderrEnabled(false);
  }
  ~TracksideTest() override {
    engine::Log::SetStderrEnabled(true);
  }

  // A trigger box on its own object, optionally under a parent.
  static engine::BoxCollider& TriggerBox(const std::string& name, engine::Transform* parent = nullptr) {
    engine::Object& obj = engine::Object::Create(name, parent);
    auto& box = obj.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    return box;
  }

  // A track volume of the given kind.
  static engine::BoxCollider& Volume(eTRIGGER_STATE kind, engine::Transform* parent = nullptr) {
    engine::BoxCollider& box = TriggerBox("Volume", parent);
    box.gameObject().AddComponent<TriggerPropertiesForTrain>().mTriggerState = kind;
    return box;
  }
  static TriggerPropertiesForTrain& Props(engine::Collider& volume) {
    return *volume.gameObject().GetComponent<TriggerPropertiesForTrain>();
  }
};

}  // namespace trackside_tests

/*
 * Holds what the arrows need: the reflected lists, colours and interval are inputs, while _script,
 * the blinking material and the timer state are set by Start and Update.
 */
#pragma once
#include <memory>
#include <vector>

#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/Transform.h>
#include <engine/render/Material.h>

#include "track/TriggerPropertiesForTrain.h"

// The three route arrows of a switch: the expected route stands out and blinks.
class TrackChangerIndicator : public engine::Component {
  ENGINE_COMPONENT(TrackChangerIndicator)
 public:
  engine::Ref<TriggerPropertiesForTrain> _script;
  // Indexed by eDIRECTION_TO_CHANGE: straight, left, right.
  std::vector<engine::Ref<engine::Transform>> _PathIndicator;
  // Matched to the arrows by index; Start gives up if either list has fewer than three.
  std::vector<std::shared_ptr<engine::Material>> _RedMaterial, _GreenMaterial;
  std::shared_ptr<engine::Material> _MaterialForEnabled;
  engine::Color _color1{1, 1, 1, 1}, _color2{1, 1, 1, 1};
  int colorTag = 0;
  float f_timer = 0.0f;
  // Time between colour changes; a full blink takes two, so about 1.0 by default.
  float f_Targettimer = 0.5f;
  ENGINE_REFLECT(("_PathIndicator", _PathIndicator), ("_RedMaterial", _RedMaterial), ("_GreenMaterial", _GreenMaterial),
                 ("_color1", _color1), ("_color2", _color2), ("f_Targettimer", f_Targettimer))

  void Start() override;
  void Update() override;
};

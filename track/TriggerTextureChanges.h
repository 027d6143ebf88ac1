#pragma once
#include <memory>
#include <vector>

#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/render/Material.h>

#include "track/TriggerPropertiesForTrain.h"

// The speed-limit board beside a limit volume: shows the picture of the volume's limit.
class TriggerTextureChanges : public engine::Component {
  ENGINE_COMPONENT(TriggerTextureChanges)
 public:
  // One board picture per limit, in the order of kBoardLimits.
  std::vector<std::shared_ptr<engine::Material>> _textueres;
  engine::Ref<TriggerPropertiesForTrain> _scr;
  std::shared_ptr<engine::Material> _tex;
  ENGINE_REFLECT(("_textueres", _textueres), ("_scr", _scr), ("_tex", _tex))

  static constexpr int kBoardLimits[] = {25, 30, 50, 60, 80, 100, 130, 150, 180};

  void Start() override;
};

/*
 * Rewrites the text beside it each frame from the current run's level record, so nothing has to
 * notify it when a stop is served.
 */
#include "level/hud/StationsLeftText.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <algorithm>
#include <string>

#include "level/run/GamePlayManager.h"
#include "level/run/LevelData.h"

ENGINE_REGISTER_COMPONENT(StationsLeftText);

// The level's record counts its stops down as they are served.
void StationsLeftText::Update() {
  const GamePlayManager* run = GamePlayManager::Instance.get();
  const LevelData* level = run ? run->_scrLevelData.get() : nullptr;
  // A missing run or level record shows as 0, and so does a negative count.
  if (auto* text = GetComponent<engine::Text>())
    text->text = std::to_string(level ? std::max(level->mi_NoOfStops, 0) : 0);
}

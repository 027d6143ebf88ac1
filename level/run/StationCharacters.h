#pragma once
#include <vector>

#include <engine/Object.h>
#include <engine/Reflect.h>
#include <engine/Ref.h>

// The passengers waiting on each side of one station's platform.
struct StationCharacters {
  std::vector<engine::Ref<engine::Object>> _characterInStationLeftSide;
  std::vector<engine::Ref<engine::Object>> _characterInStationRightSide;
  ENGINE_RECORD(("_characterInStationLeftSide", _characterInStationLeftSide),
                ("_characterInStationRightSide", _characterInStationRightSide))
};

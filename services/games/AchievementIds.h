#pragma once
#include <string>

#include "services/ServiceEnums.h"

// The games service's ids of the game's achievements, Achievement1 ... Achievement10.
class AchievementIds {
 public:
  // Empty for a value that names no achievement.
  static const std::string& Of(eACHIEVEMENTS_STATE achievement);
};

/*
 * Turns an achievement's enum number into the id at that place in a fixed table.
 */
#include "services/games/AchievementIds.h"

#include <array>

namespace {

// The order is the mapping: number 1 reads index 0 and number 10 index 9, so moving an entry
// changes which achievement is reported. Numbers 0 and 11 give the empty id.
const std::array<std::string, 10> kAchievementIds = {
    "CgkI4tTrhJgMEAIQAg", "CgkI4tTrhJgMEAIQAw", "CgkI4tTrhJgMEAIQBA", "CgkI4tTrhJgMEAIQBQ", "CgkI4tTrhJgMEAIQBg",
    "CgkI4tTrhJgMEAIQBw", "CgkI4tTrhJgMEAIQCA", "CgkI4tTrhJgMEAIQCQ", "CgkI4tTrhJgMEAIQCg", "CgkI4tTrhJgMEAIQCw",
};
const std::string kNoAchievementId;

}  // namespace

const std::string& AchievementIds::Of(eACHIEVEMENTS_STATE achievement) {
  const int number = static_cast<int>(achievement);
  return number >= 1 && number <= static_cast<int>(kAchievementIds.size()) ? kAchievementIds[number - 1]
                                                                           : kNoAchievementId;
}

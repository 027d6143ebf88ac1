/*
 * Turns enumeration values into text by using the number as an index into a fixed table, with
 * "Unknown" for a number outside it. Each table must therefore stay in the order of its
 * enumeration's values.
 */
#include "services/ServiceEnums.h"

#include <array>

namespace {
// Names of an enumeration whose values run from 0 without gaps.
template <class E, size_t N>
std::string_view NameOf(E value, const std::array<std::string_view, N>& names) {
  // A negative value becomes a very large unsigned index, so the single upper-bound test below
  // rejects it too.
  const auto index = static_cast<size_t>(value);
  return index < N ? names[index] : "Unknown";
}
}  // namespace

std::string_view ToString(Page page) {
  // The eleven entries match values 0 to 10. A new page needs its name at the position of its
  // value, and the array size raised with it, or later pages would be reported under the wrong
  // name.
  static constexpr std::array<std::string_view, 11> names = {
      "Menu_Page",      "Game_Page",         "LC_page",         "LF_page",      "Pause_To_Home", "Revive_Clicked",
      "Revive_Success", "QuillonAd_Clicked", "Level_Completed", "Level_Failed", "None"};
  return NameOf(page, names);
}

std::string_view ToString(eBUTTON_CALL_STATE state) {
  // Values 3 to 6 are not used.
  static constexpr std::array<std::string_view, 18> names = {"None",
                                                             "SignIn",
                                                             "SignOut",
                                                             "Unknown",
                                                             "Unknown",
                                                             "Unknown",
                                                             "Unknown",
                                                             "MoreGames",
                                                             "ShareIt",
                                                             "shareunlocktrains",
                                                             "ShowLeaderboard",
                                                             "ShowAchievement",
                                                             "SubmitScore",
                                                             "SubmitAchievement",
                                                             "Rateit",
                                                             "ShowFullScreenAds",
                                                             "ShowPopUpAds",
                                                             "Exit"};
  return NameOf(state, names);
}

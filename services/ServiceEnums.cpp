#include "services/ServiceEnums.h"

#include <array>
#include <utility>

namespace {
template <class E, size_t N>
std::string_view Lookup(E value, const std::array<std::pair<E, std::string_view>, N>& table) {
  for (const auto& [v, name] : table)
    if (v == value) return name;
  return "Unknown";
}
}  // namespace

std::string_view ToString(Page page) {
  using E = Page;
  static constexpr std::array<std::pair<E, std::string_view>, 11> t{{
      {E::Menu_Page, "Menu_Page"}, {E::Game_Page, "Game_Page"}, {E::LC_page, "LC_page"}, {E::LF_page, "LF_page"},
      {E::Pause_To_Home, "Pause_To_Home"}, {E::Revive_Clicked, "Revive_Clicked"},
      {E::Revive_Success, "Revive_Success"}, {E::QuillonAd_Clicked, "QuillonAd_Clicked"},
      {E::Level_Completed, "Level_Completed"}, {E::Level_Failed, "Level_Failed"}, {E::None, "None"},
  }};
  return Lookup(page, t);
}

std::string_view ToString(eBUTTON_CALL_STATE state) {
  using E = eBUTTON_CALL_STATE;
  static constexpr std::array<std::pair<E, std::string_view>, 14> t{{
      {E::None, "None"}, {E::SignIn, "SignIn"}, {E::SignOut, "SignOut"}, {E::MoreGames, "MoreGames"},
      {E::ShareIt, "ShareIt"}, {E::shareunlocktrains, "shareunlocktrains"}, {E::ShowLeaderboard, "ShowLeaderboard"},
      {E::ShowAchievement, "ShowAchievement"}, {E::SubmitScore, "SubmitScore"},
      {E::SubmitAchievement, "SubmitAchievement"}, {E::Rateit, "Rateit"}, {E::ShowFullScreenAds, "ShowFullScreenAds"},
      {E::ShowPopUpAds, "ShowPopUpAds"}, {E::Exit, "Exit"},
  }};
  return Lookup(state, t);
}

std::string_view ToString(NativeShare target) {
  using E = NativeShare;
  static constexpr std::array<std::pair<E, std::string_view>, 5> t{{
      {E::FACEBOOK, "FACEBOOK"}, {E::TWITTER, "TWITTER"}, {E::WHATSAPP, "WHATSAPP"}, {E::INSTAGRAM, "INSTAGRAM"},
      {E::COMMON, "COMMON"},
  }};
  return Lookup(target, t);
}

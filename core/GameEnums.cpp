/*
 * Turns values of four of the shared enumerations into their member names. Each ToString overload
 * holds its own constant table of value and name pairs and passes it to Lookup, which scans for
 * the value. The names are string literals, so the returned views stay valid after the call.
 */
#include "core/GameEnums.h"

#include <array>

namespace {
template <class E, size_t N>
std::string_view Lookup(E value, const std::array<std::pair<E, std::string_view>, N>& table) {
  // Compares values instead of using them as an index, which is what lets eMENU_STATE and
  // e_POPUP_STATE have gaps in their numbering.
  for (const auto& [v, name] : table)
    if (v == value) return name;
  // Reached by a value with no pair in the table, such as a number cast to the enum: eMENU_STATE 2
  // gives "Unknown".
  return "Unknown";
}
}  // namespace

std::string_view ToString(eGAME_STATE s) {
  using E = eGAME_STATE;
  // A new enum member needs a pair here and a larger array size. Without the pair the code still
  // compiles, but the member prints as "Unknown".
  static constexpr std::array<std::pair<E, std::string_view>, 13> t{{
      {E::InitialDelay, "InitialDelay"}, {E::GamePlay, "GamePlay"}, {E::LevelComplete, "LevelComplete"},
      {E::LevelFailed, "LevelFailed"}, {E::Pause, "Pause"}, {E::Station, "Station"}, {E::Crash, "Crash"},
      {E::Instruction, "Instruction"}, {E::ExitPopUp, "ExitPopUp"}, {E::Share, "Share"},
      {E::ShareTrain, "ShareTrain"}, {E::Rate, "Rate"}, {E::None, "None"},
  }};
  return Lookup(s, t);
}

std::string_view ToString(e_CAMERA_MODE m) {
  using E = e_CAMERA_MODE;
  static constexpr std::array<std::pair<E, std::string_view>, 18> t{{
      {E::None, "None"}, {E::InitialView, "InitialView"}, {E::FreeHandView, "FreeHandView"},
      {E::DriverView, "DriverView"}, {E::StationView, "StationView"}, {E::CrashView, "CrashView"},
      {E::LevelCompleteView, "LevelCompleteView"}, {E::BridgeView_1, "BridgeView_1"},
      {E::TrainFullView, "TrainFullView"}, {E::FrontView, "FrontView"}, {E::BridgeView_2, "BridgeView_2"},
      {E::BridgeView_3, "BridgeView_3"}, {E::SmoothFollow1, "SmoothFollow1"}, {E::smoothfollow2, "smoothfollow2"},
      {E::smoothfollow3, "smoothfollow3"}, {E::smoothfollow4, "smoothfollow4"}, {E::smoothfollow5, "smoothfollow5"},
      {E::smoothfollow6, "smoothfollow6"},
  }};
  return Lookup(m, t);
}

std::string_view ToString(eMENU_STATE s) {
  using E = eMENU_STATE;
  static constexpr std::array<std::pair<E, std::string_view>, 10> t{{
      {E::Menu, "Menu"}, {E::Settings, "Settings"}, {E::TrainSelection, "TrainSelection"},
      {E::LevelSelection, "LevelSelection"}, {E::InititalAniamtion, "InititalAniamtion"},
      {E::ExitPopUp, "ExitPopUp"}, {E::Share, "Share"}, {E::Rate, "Rate"}, {E::Sharepop, "Sharepop"},
      {E::updatepop, "updatepop"},
  }};
  return Lookup(s, t);
}

std::string_view ToString(e_POPUP_STATE s) {
  using E = e_POPUP_STATE;
  static constexpr std::array<std::pair<E, std::string_view>, 5> t{{
      {E::Levels, "Levels"}, {E::LevelDetails, "LevelDetails"}, {E::UnlockUsingStarsPopUp, "UnlockUsingStarsPopUp"},
      {E::ratepop, "ratepop"}, {E::None, "None"},
  }};
  return Lookup(s, t);
}

#include "level/hud/StopDistanceText.h"

#include <cmath>
#include <string>

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include "core/GlobalVariables.h"
#include "languages/FilledText.h"
#include "languages/LanguageHandler.h"
#include "level/run/GamePlayManager.h"
#include "level/run/RunTrain.h"

ENGINE_REGISTER_COMPONENT(StopDistanceText);

std::string StopDistanceText::ForMetres(double metres) {
  if (std::abs(metres) <= kAtBoard) return LanguageHandler::GetCurrentLanguageText("stopHere");
  const std::string whole = std::to_string(std::lround(std::abs(metres)));
  return FilledText::Of(metres > 0.0 ? "metresToStop" : "metresPast", {whole});
}

void StopDistanceText::Start() {
  if (const auto* text = GetComponent<engine::Text>()) normal_ = text->color;
}

void StopDistanceText::Update() {
  auto* text = GetComponent<engine::Text>();
  const GamePlayManager* run = GamePlayManager::Instance.get();
  if (!text) return;
  if (!run) {
    text->text.clear();
    return;
  }
  if (GlobalVariables::mGameState == eGAME_STATE::Station && run->stopBonus.stops() > 0) {
    text->text = run->stopBonus.ArrivalLine();
    text->color = _cAtBoard;
    return;
  }
  const std::optional<double> metres = RunTrain::MetresToBoard(run->_iStationNo);
  text->text = metres ? ForMetres(*metres) : "";
  text->color = !metres || *metres > kAtBoard ? normal_ : *metres >= -kAtBoard ? _cAtBoard : _cPast;
}

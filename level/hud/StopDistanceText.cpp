/*
 * Each frame chooses what the text beside it says: nothing without a run, the stop bonus's arrival
 * line while standing at a station, otherwise a signed distance from RunTrain put into words by
 * ForMetres. The sign decides both wording and colour.
 */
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
#include "level/run/LevelEnabler.h"
#include "level/run/RunTrain.h"

ENGINE_REGISTER_COMPONENT(StopDistanceText);

std::string StopDistanceText::ForMetres(double metres, const char* atKey, const char* shortKey) {
  if (std::abs(metres) <= kAtBoard) return LanguageHandler::GetCurrentLanguageText(atKey);
  // The sign is dropped here because the choice of key carries it: 42.6 gives shortKey with "43",
  // -12.4 gives "metresPast" with "12".
  const std::string whole = std::to_string(std::lround(std::abs(metres)));
  return FilledText::Of(metres > 0.0 ? shortKey : "metresPast", {whole});
}

void StopDistanceText::Start() {
  // Taken before Update first tints the text, so the colour can be restored on the way to the next
  // board.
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
  // Until a stop has been counted, the distance stays up even in the Station state.
  if (GlobalVariables::mGameState == eGAME_STATE::Station && run->stopBonus.stops() > 0) {
    text->text = run->stopBonus.ArrivalLine();
    text->color = _cAtBoard;
    return;
  }
  // Running forwards to a platform reached in reverse, the way there goes by its REV board.
  const std::optional<double> toReverse =
      LevelEnabler::TrainDirection() == 1 ? RunTrain::MetresToReverseBoard(run->_iStationNo) : std::nullopt;
  const std::optional<double> metres = toReverse ? toReverse : RunTrain::MetresToBoard(run->_iStationNo);
  text->text = !metres ? "" : toReverse ? ForMetres(*metres, "reverseHere", "metresToReverse") : ForMetres(*metres);
  // These are the same bounds as in ForMetres, so colour and wording change together.
  text->color = !metres || *metres > kAtBoard ? normal_ : *metres >= -kAtBoard ? _cAtBoard : _cPast;
}

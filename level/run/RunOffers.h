#pragma once
#include "core/GameEnums.h"
#include "services/ServiceEnums.h"

class ButtonAnims;
class GamePlayManager;

// The offers over a completed level's popup: share, share to unlock a train, and rate.
class RunOffers {
 public:
  explicit RunOffers(GamePlayManager& run) : run_(run) {}

  // After a completed level: the rate request where the remote configuration asks for one,
  // else a share offer on the share levels, the one-time share for a train on levels 4 and
  // 12, and past level 10 the free-coins caption of the share popup.
  void CheckForRateOrSharePopUp();
  void ShowShare();
  void ShowShareTrain();
  // Never again once the player has rated or declined.
  void ShowRate();
  void RateGame();
  void DeclineRating();
  void CloseRate();
  // Shares and goes back from whichever offer is open to the level-complete popup.
  void ShareFromOffer(eBUTTON_CALL_STATE request);
  void CloseOpenOffer();

 private:
  void Open(ButtonAnims* offer, eGAME_STATE state);
  void Close(ButtonAnims* offer);
  GamePlayManager& run_;
};

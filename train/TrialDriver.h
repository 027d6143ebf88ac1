#pragma once
#include "train/TrainDriver.h"

// Runs a train with no level around it (a trial tool, a benchmark, a test): the run is in
// whatever state it is set to, driving unless told otherwise, and the line's events go nowhere.
class TrialDriver : public TrainDriver {
 public:
  eGAME_STATE state = eGAME_STATE::GamePlay;
  eGAME_STATE State() const override { return state; }
};

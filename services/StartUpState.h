#pragma once
#include <string>

#include "services/ServiceSlot.h"

// What the service areas read of start-up, and their way of handing over to the next scene.
// The facade (PluginManager) carries it and registers in Instance. The areas reach the facade
// only through this and FacadeRequests, never through its own header: that is what lets the
// facade include every area.
class StartUpState {
 public:
  virtual ~StartUpState() = default;
  // The connectivity check's answer, decided once at start (false until it has answered).
  virtual bool internetAvailable() const = 0;
  virtual bool connectivityChecked() const = 0;
  // Whether start-up has opened the next scene.
  virtual bool startupDone() const = 0;
  // Real time (engine::Time::realtimeSinceStartup) by which start-up opens the next scene: every
  // wait of start-up (network, launch advert) ends by then.
  virtual double startupDeadline() const = 0;
  virtual bool portraitGame() const = 0;
  virtual const std::string& nextScene() const = 0;
  virtual void LoadNextScene() = 0;
  virtual void OnServerDataLoaded() = 0;

  static inline ServiceSlot<StartUpState> Instance;
};

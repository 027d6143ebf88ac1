#pragma once

// What the exit call needs of the level run: whether its exit popup was opened while driving,
// and closing that popup back to driving. The level run implements it and hands it to
// ExternalInterfaceHandler::SetExitPopUpHost.
class ExitPopUpHost {
 public:
  virtual ~ExitPopUpHost() = default;
  virtual bool InPlayArea() const = 0;
  virtual void CloseExitPopUp() = 0;
};

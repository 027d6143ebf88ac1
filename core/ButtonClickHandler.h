#pragma once
#include <string>

// The one button entry point of a screen controller (menu, train selection, level
// selection, gameplay): it gets the object name of the tapped image, or "BackKeyButton".
class ButtonClickHandler {
 public:
  virtual ~ButtonClickHandler() = default;
  virtual void OnButtonClick(const std::string& btnName) = 0;
};

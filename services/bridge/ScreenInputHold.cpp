#include "services/bridge/ScreenInputHold.h"

#include <engine/Object.h>

#include "core/GUIClickEvent.h"
#include "core/RunState.h"

RAILRUN_RUN_STATE(Process, ScreenInputHold::holders_, ScreenInputHold::disabled_);

void ScreenInputHold::Hold(const void* holder) {
  const bool first = holders_.empty();
  holders_.insert(holder);
  if (!first) return;
  for (GUIClickEvent* reader : engine::Object::FindObjectsOfType<GUIClickEvent>()) {
    reader->setEnabled(false);
    disabled_.emplace_back(reader);
  }
}

void ScreenInputHold::Release(const void* holder) {
  if (holders_.erase(holder) == 0 || !holders_.empty()) return;
  for (const auto& reader : disabled_)
    if (GUIClickEvent* r = reader.get()) r->setEnabled(true);
  disabled_.clear();
}

#include "services/bridge/ScreenInputHold.h"

#include <engine/MainThread.h>
#include <engine/Object.h>

#include "core/GUIClickEvent.h"
#include "core/RunState.h"

RAILRUN_RUN_STATE(Process, ScreenInputHold::holders_, ScreenInputHold::disabled_, ScreenInputHold::releasing_);

void ScreenInputHold::Hold(const void* holder) {
  // While a release waits for its frame to end the readers are still off.
  const bool first = holders_.empty() && !releasing_;
  holders_.insert(holder);
  if (!first) return;
  for (GUIClickEvent* reader : engine::Object::FindObjectsOfType<GUIClickEvent>()) {
    // A press whose release the reader will not see would keep its highlight on screen.
    if (engine::Image* highlight = reader->_selectedTexture.get()) highlight->setEnabled(false);
    reader->setEnabled(false);
    disabled_.emplace_back(reader);
  }
}

void ScreenInputHold::Release(const void* holder) {
  if (holders_.erase(holder) == 0 || !holders_.empty() || releasing_) return;
  // The touch that let go is still this frame's: the screens beneath would read its release as
  // a tap of their own, so their readers come back only once this frame's updates are done.
  releasing_ = true;
  engine::MainThread::Call([] {
    releasing_ = false;
    if (!holders_.empty()) return;
    for (const auto& reader : disabled_)
      if (GUIClickEvent* r = reader.get()) r->setEnabled(true);
    disabled_.clear();
  });
}

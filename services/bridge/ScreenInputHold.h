#pragma once
#include <engine/Ref.h>

#include <set>
#include <vector>

class GUIClickEvent;

// Keeps the game's screens from taking touches and the back key while the native side or an
// advert covers them: every GUIClickEvent is disabled from the first hold until the end of the
// frame in which the last holder lets go.
class ScreenInputHold {
 public:
  static void Hold(const void* holder);
  static void Release(const void* holder);
  static bool held() { return !holders_.empty(); }

  // Tracked run state; not for use.
  static inline std::set<const void*> holders_;
  static inline std::vector<engine::Ref<GUIClickEvent>> disabled_;
  static inline bool releasing_ = false;
};

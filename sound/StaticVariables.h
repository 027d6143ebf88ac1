#pragma once

// Process-wide flags of the sound icon.
struct StaticVariables {
  static inline bool soundOff = false;
  static inline bool tilting = false;
};

#pragma once
#include "services/ServiceSlot.h"

// What the facade tells the cross-promotion. The component that carries it registers in Instance.
class CrossPromotionService {
 public:
  virtual ~CrossPromotionService() = default;
  // The animated advert's video is downloaded (or there is none to wait for).
  virtual void OnGifAdLoaded() = 0;

  static inline ServiceSlot<CrossPromotionService> Instance;
};

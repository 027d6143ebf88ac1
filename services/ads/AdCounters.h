#pragma once
#include <map>
#include <string>

// What the adverts did in this run, for the headless summary: adverts shown by kind
// ("interstitial", "rewarded", "appOpen", "banner", "inHouse") and rewards paid.
struct AdCounters {
  static inline std::map<std::string, int> shown;
  static inline int rewardsPaid = 0;
  static void Shown(const std::string& kind) { ++shown[kind]; }
};

#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace levels_testing {

// A small level with one of everything: two stations, the second on the branch of a switch
// whose arrow shows left while the push that works is right.
//
//   main:   0 ... start 160 ... station 1 (300-400) ... switch S1 at 600 (zone 52) ... spur to 852
//   S1:     0 (at main 600) ... camera 300-380 over a bridge (320-380) ... signal 500 ... station 2 (640-760) ... 1004
//   beside S1, right: a scripted vehicle from 100 to 300
inline nlohmann::json SmallLevel() {
  return nlohmann::json::parse(R"({
    "level": 7, "scene": "DesertTheme_Oil", "legSeconds": [60, 70], "maxCoins": 1000, "maxXP": 101,
    "track": {"name": "Track", "route": [
      {"type": "straight", "length": 600},
      {"type": "switch", "name": "S1", "turn": "left", "radius": 300, "angle": 10, "branch": [
        {"type": "curve", "radius": 300, "angle": 10, "turn": "right"},
        {"type": "straight", "length": 900}]},
      {"type": "straight", "length": 200}]},
    "start": 160,
    "speedLimits": [{"at": 157, "limit": 50}, {"at": 200, "limit": 30, "route": "S1"}],
    "hornZones": [{"at": 250, "length": 60}],
    "gates": [{"at": 420, "warning": 100}],
    "switches": [{"name": "S1", "direction": "Left", "fakeDirection": "Right", "arm": 60}],
    "stations": [{"at": 350, "length": 100, "side": "right", "passengers": 3},
                 {"at": 700, "length": 120, "side": "left", "passengers": 2, "route": "S1"}],
    "signals": [{"at": 500, "alert": 150, "redSeconds": 7, "route": "S1", "aspect": "yellow"}],
    "cameras": [{"at": 300, "length": 80, "mode": "BridgeView_2", "offset": [-15, 10, 0], "route": "S1"}],
    "bridges": [{"at": 320, "length": 60, "route": "S1"}],
    "aiVehicles": [{"at": 100, "side": "right", "speed": 12, "length": 200, "route": "S1"}],
    "tutorials": [{"at": 180, "hint": "HornTrigger"}],
    "obstacles": [{"at": 750, "look": "wagon"}, {"at": 850, "look": "buffer", "route": "S1"}]
  })");
}

// A level whose last station is in a siding behind a trailing switch on the right:
//
//   main:   0 ... start 160 ... station 1 (300-400) ... switch S1 600-652, the branch leaving at 652 ... 1152
//   S1:     0 (at main 652, heading back) ... station 2 (200-380) ... buffer at 480 ... 604
inline nlohmann::json SidingLevel() {
  return nlohmann::json::parse(R"({
    "level": 8, "scene": "DesertTheme_Oil", "legSeconds": [60, 200], "maxCoins": 1000, "maxXP": 101,
    "track": {"name": "Track", "route": [
      {"type": "straight", "length": 600},
      {"type": "switch", "name": "S1", "turn": "right", "radius": 300, "angle": 10, "trailing": true, "branch": [
        {"type": "curve", "radius": 300, "angle": 10, "turn": "right"},
        {"type": "straight", "length": 500}]},
      {"type": "straight", "length": 500}]},
    "start": 160,
    "switches": [{"name": "S1", "direction": "Right", "arm": 80}],
    "stations": [{"at": 350, "length": 100, "side": "right", "passengers": 3},
                 {"at": 290, "length": 180, "side": "left", "passengers": 2, "route": "S1"}],
    "obstacles": [{"at": 1100, "look": "buffer"}, {"at": 480, "look": "buffer", "route": "S1"}]
  })");
}

}  // namespace levels_testing

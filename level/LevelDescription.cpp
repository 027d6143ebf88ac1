/*
 * Turns the JSON text of level files into checked LevelDescription values. LoadAll lists a folder
 * and hands its files through Load to Parse, which creates one Reader and reads the document key
 * by key. A Reader method that meets bad input logs it, sets the shared failed flag and returns a
 * fallback, so reading goes on and one run can report several mistakes. CheckLevel then compares
 * the finished lists with the track and with each other. Parse looks at the flag last and returns
 * nothing if it is set.
 */
#include "level/LevelDescription.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include <engine/Application.h>
#include <engine/Log.h>

#include "level/ThemeScene.h"
#include "track/TriggerTextureChanges.h"

namespace {

using nlohmann::json;

// An initializer_list does not own its entries. The tables below are namespace-scope objects, so
// their entries last as long as the program; a table returned from a function would dangle.
template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// In both tables the text equals the enumerator's name. Reader::Name falls back on the first
// entry, so a table must not be empty.
const Names<eDIRECTION_TO_CHANGE> kDirections = {{"Left", eDIRECTION_TO_CHANGE::Left},
                                                 {"Right", eDIRECTION_TO_CHANGE::Right}};
const Names<e_INSTRUCTION_TRIGGER> kHints = {
    {"SpeedTrigger", e_INSTRUCTION_TRIGGER::SpeedTrigger},
    {"ChangeDirectionLeft_Trigger", e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger},
    {"ChangeDirectionRight_Trigger", e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger},
    {"HornTrigger", e_INSTRUCTION_TRIGGER::HornTrigger},
    {"StationStopTrigger", e_INSTRUCTION_TRIGGER::StationStopTrigger},
    {"AITrainSignalTrigger", e_INSTRUCTION_TRIGGER::AITrainSignalTrigger}};

// Collects what is wrong with one file; the level is refused when anything is.
class Reader {
 public:
  // Only a reference to the source name is kept, so the string must outlive the Reader. Parse
  // meets this by passing its own parameter.
  explicit Reader(const std::string& source) : source_(source) {}
  bool failed() const { return failed_; }

  // `where` names the entry, such as "stations 0". It is empty for a top-level key, and then the
  // prefix is dropped along with its colon. Nothing is thrown and the flag is never cleared again.
  void Error(const std::string& where, const std::string& what) {
    engine::Log::Error("Level file '" + source_ + "': " + (where.empty() ? "" : where + ": ") + what);
    failed_ = true;
  }

  // Keys outside `known` are mistakes (a misspelt key would otherwise be silently ignored).
  void OnlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> known) {
    // The comparison is exact, so a new key has to be added to the caller's list as well as read,
    // or files that use it are refused.
    for (const auto& item : j.items())
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; }))
        Error(where, "unknown key \"" + item.key() + "\"");
  }

  // Both ends of the range are allowed. Without a fallback the key is required; a fallback is
  // returned as it is, without a range check. After an error `min` is returned just so that
  // reading can continue.
  int Int(const json& j, const std::string& where, const char* key, int min, int max, std::optional<int> fallback) {
    // `j` is const, and the const operator[] of nlohmann::json must not be given an absent key.
    // That is why the readers here test contains() first.
    if (!j.contains(key)) {
      if (!fallback) Error(where, std::string("\"") + key + "\" is missing");
      return fallback.value_or(min);
    }
    const json& v = j[key];
    // The type test has to come first, since get() throws on a text or a list. Comparing as long
    // long keeps 5000000000 from wrapping into the int range before it is judged. A value written
    // 3.0 counts as floating point and is refused.
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
      Error(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max));
      return min;
    }
    return v.get<int>();
  }

  // There is a lower bound but no upper one, and whole numbers are accepted too: with a minimum of
  // 10, both 10 and 10.5 pass.
  double Number(const json& j, const std::string& where, const char* key, double min, std::optional<double> fallback) {
    if (!j.contains(key)) {
      if (!fallback) Error(where, std::string("\"") + key + "\" is missing");
      return fallback.value_or(min);
    }
    const json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min) {
      Error(where, std::string("\"") + key + "\" must be a number of at least " + Short(min));
      return min;
    }
    return v.get<double>();
  }

  // A key that is present but empty is an error, not a request for the fallback. As the fallbacks
  // passed in this file are non-empty, an empty result means an error is already logged; Name and
  // the scene check in Parse rely on that.
  std::string Text(const json& j, const std::string& where, const char* key, std::optional<std::string> fallback) {
    if (!j.contains(key)) {
      if (!fallback) Error(where, std::string("\"") + key + "\" is missing");
      return fallback.value_or("");
    }
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      Error(where, std::string("\"") + key + "\" must be a non-empty text");
      return "";
    }
    return j[key].get<std::string>();
  }

  // Matches the text exactly, capitals included. The key is required; callers with an optional
  // name test for the key themselves.
  template <class E>
  E Name(const json& j, const std::string& where, const char* key, const Names<E>& names) {
    const std::string text = Text(j, where, key, std::nullopt);
    for (const auto& [name, value] : names)
      if (text == name) return value;
    // For an empty text the error was already logged by Text, so a second message is avoided.
    if (!text.empty()) {
      std::string all;
      for (const auto& entry : names) all += std::string(all.empty() ? "" : ", ") + entry.first;
      Error(where, std::string("\"") + key + "\" must be one of " + all);
    }
    return names.begin()->second;
  }

  // True means left. The fallback is the side taken when the key is absent: stations pass "left",
  // signals pass "right".
  bool Side(const json& j, const std::string& where, const char* fallback) {
    const std::string side = Text(j, where, "side", fallback);
    if (side != "left" && side != "right") Error(where, "\"side\" must be \"left\" or \"right\"");
    return side == "left";
  }

  // An absent key quietly gives the fallback. A malformed value, such as a list of two numbers,
  // gives it as well but also fails the level.
  engine::Vector3 Vec(const json& j, const std::string& where, const char* key, engine::Vector3 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
      Error(where, std::string("\"") + key + "\" must be three numbers");
      return fallback;
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  // A list under `key` (absent: empty), each entry read by `one`.
  template <class T, class F>
  std::vector<T> List(const json& doc, const char* key, F one) {
    std::vector<T> out;
    if (!doc.contains(key)) return out;
    if (!doc[key].is_array()) {
      Error("", std::string("\"") + key + "\" must be a list");
      return out;
    }
    // Positions count from 0, so the second station is reported as "stations 1".
    for (size_t i = 0; i < doc[key].size(); ++i) {
      const json& item = doc[key][i];
      const std::string where = std::string(key) + " " + std::to_string(i);
      // The entry readers look up keys and need an object, so anything else is skipped. An object
      // with bad fields is still added, because the failed flag refuses the whole level later.
      if (!item.is_object()) {
        Error(where, "is not an object");
        continue;
      }
      out.push_back(one(item, where));
    }
    return out;
  }

  // Takes the Spot base, so one method fills the shared part of speed limits, gates, stations and
  // the other placed entries. `at` is required and starts at 0; the route defaults to "main".
  void ReadSpot(const json& j, const std::string& where, LevelDescription::Spot& spot) {
    spot.route = Text(j, where, "route", std::string("main"));
    spot.at = Number(j, where, "at", 0.0, std::nullopt);
  }

 private:
  // Streaming writes 10.0 as "10", where std::to_string would write "10.000000" into the message.
  static std::string Short(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

  const std::string& source_;
  bool failed_ = false;
};

// Empty only when the file cannot be opened. An empty file gives an empty text, which Parse then
// refuses as not being a JSON object.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The track, written in the level or named as a file of content/tracks.
std::optional<TrackDescription> ReadTrack(const json& doc, Reader& r, const std::string& source) {
  if (!doc.contains("track")) {
    r.Error("", "\"track\" is missing");
    return std::nullopt;
  }
  const json& track = doc["track"];
  if (track.is_string()) {
    // The name is used as written and no extension is added, so the level file has to include it.
    const std::string path = engine::Application::contentPath() + "/tracks/" + track.get<std::string>();
    const auto text = ReadFile(path);
    if (!text) {
      r.Error("track", "the file '" + path + "' cannot be read");
      return std::nullopt;
    }
    return TrackDescription::Parse(*text, path);
  }
  if (!track.is_object()) {
    r.Error("", "\"track\" must be a track description or the name of a track file");
    return std::nullopt;
  }
  // TrackDescription::Parse takes text, so the nested object is written out again. It has no file
  // of its own and goes under the level's source name.
  auto parsed = TrackDescription::Parse(track.dump(), source);
  if (parsed && parsed->route.empty()) r.Error("track", "has no route");
  return parsed;
}

// Descends into the branch of each switch, so a switch that lies on another switch's branch is
// found too.
void SwitchNames(const std::vector<TrackSegment>& route, std::set<std::string>& names) {
  for (const TrackSegment& s : route)
    if (s.type == TrackSegment::Type::Switch) {
      names.insert(s.name);
      SwitchNames(s.branch, names);
    }
}

// What can only be judged with the whole level in hand.
void CheckLevel(const LevelDescription& level, Reader& r) {
  if (level.stations.empty()) r.Error("", "a level needs at least one station");
  // A level with two stations needs exactly two times; one or three are refused.
  if (level.legSeconds.size() != level.stations.size())
    r.Error("legSeconds", "needs one time per station (" + std::to_string(level.stations.size()) + "), has " +
                              std::to_string(level.legSeconds.size()));
  std::set<std::string> switches;
  SwitchNames(level.track.route, switches);
  // A spot may lie on "main" or on a route that carries the name of a switch, at whatever depth of
  // branching.
  std::set<std::string> routes = switches;
  routes.insert("main");
  auto route = [&](const LevelDescription::Spot& spot, const std::string& where) {
    if (!routes.count(spot.route)) r.Error(where, "\"route\" names no route of the track: \"" + spot.route + "\"");
  };
  // Works for any list whose entries derive from Spot. The switches are left out because they are
  // matched by name below. A new list of spots must be added here, or its routes go unchecked.
  auto each = [&](const auto& list, const char* key) {
    for (size_t i = 0; i < list.size(); ++i) route(list[i], std::string(key) + " " + std::to_string(i));
  };
  each(level.speedLimits, "speedLimits");
  each(level.hornZones, "hornZones");
  each(level.gates, "gates");
  each(level.stations, "stations");
  each(level.signals, "signals");
  each(level.cameras, "cameras");
  each(level.tutorials, "tutorials");
  each(level.obstacles, "obstacles");
  std::set<std::string> seen;
  for (const auto& s : level.switches) {
    if (!switches.count(s.name)) r.Error("switches", "the track has no switch \"" + s.name + "\"");
    // insert() reports false in `second` when the name is already in the set, which is how the
    // repeat is noticed.
    if (!seen.insert(s.name).second) r.Error("switches", "switch \"" + s.name + "\" is listed twice");
  }
}

}  // namespace

// Times of 150 and 90 give 240; without legs the total is 0.
int LevelDescription::totalSeconds() const {
  int total = 0;
  for (int s : legSeconds) total += s;
  return total;
}

std::optional<LevelDescription> LevelDescription::Parse(const std::string& text, const std::string& source) {
  Reader r(source);
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is handled by the test below.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    r.Error("", "not a JSON object");
    return std::nullopt;
  }
  r.OnlyKeys(doc, "",
             {"level", "scene", "legSeconds", "maxCoins", "maxXP", "track", "start", "speedLimits", "hornZones",
              "gates", "switches", "stations", "signals", "cameras", "tutorials", "obstacles"});
  LevelDescription level;
  level.source = source;
  level.number = r.Int(doc, "", "level", 1, 50, std::nullopt);
  level.scene = r.Text(doc, "", "scene", std::nullopt);
  // An empty scene was already reported by Text. Otherwise the name must be one of the themes that
  // ThemeScene registers as scenes.
  if (!level.scene.empty() &&
      std::find(ThemeScene::kThemes.begin(), ThemeScene::kThemes.end(), level.scene) == ThemeScene::kThemes.end())
    r.Error("", "\"scene\" names no theme scene: \"" + level.scene + "\"");
  level.maxCoins = r.Int(doc, "", "maxCoins", 0, 1000000, std::nullopt);
  level.maxXP = r.Int(doc, "", "maxXP", 1, 1000000, std::nullopt);
  level.start = r.Number(doc, "", "start", 0.0, 160.0);
  if (doc.contains("legSeconds") && doc["legSeconds"].is_array()) {
    for (const json& v : doc["legSeconds"]) {
      // A refused time is not stored, so the count in CheckLevel may come out short and add a
      // second message for the same mistake.
      if (!v.is_number_integer() || v.get<long long>() <= 0 || v.get<long long>() > 3600)
        r.Error("legSeconds", "every time must be a whole number of seconds from 1 to 3600");
      else
        level.legSeconds.push_back(v.get<int>());
    }
  } else {
    r.Error("", "\"legSeconds\" must be a list of seconds per leg");
  }
  if (auto track = ReadTrack(doc, r, source)) level.track = std::move(*track);

  level.speedLimits = r.List<SpeedLimit>(doc, "speedLimits", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "limit"});
    SpeedLimit s;
    r.ReadSpot(j, w, s);
    s.limit = r.Int(j, w, "limit", 0, 1000, std::nullopt);
    // The range of 0 to 1000 is only a coarse limit. What decides is the table of limits the
    // boards can show, so a new limit has to be added there first.
    const auto& boards = TriggerTextureChanges::kBoardLimits;
    if (std::find(std::begin(boards), std::end(boards), s.limit) == std::end(boards))
      r.Error(w, "no board shows the limit " + std::to_string(s.limit));
    return s;
  });
  level.hornZones = r.List<HornZone>(doc, "hornZones", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "length"});
    HornZone h;
    r.ReadSpot(j, w, h);
    h.length = r.Number(j, w, "length", 10.0, std::nullopt);
    return h;
  });
  level.gates = r.List<Gate>(doc, "gates", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "warning"});
    Gate g;
    r.ReadSpot(j, w, g);
    g.warning = r.Number(j, w, "warning", 10.0, 120.0);
    return g;
  });
  level.switches = r.List<Switch>(doc, "switches", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"name", "direction", "fakeDirection", "arm"});
    Switch s;
    s.name = r.Text(j, w, "name", std::nullopt);
    s.direction = r.Name(j, w, "direction", kDirections);
    // Name has no fallback, so the optional key is tested here; when it is absent the field keeps
    // the default from Switch.
    if (j.contains("fakeDirection")) s.fakeDirection = r.Name(j, w, "fakeDirection", kDirections);
    s.arm = r.Number(j, w, "arm", 20.0, 80.0);
    return s;
  });
  level.stations = r.List<Station>(doc, "stations", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "length", "side", "passengers", "stopLength"});
    Station s;
    r.ReadSpot(j, w, s);
    s.length = r.Number(j, w, "length", 60.0, 120.0);
    s.leftSide = r.Side(j, w, "left");
    s.passengers = r.Int(j, w, "passengers", 0, 20, 4);
    s.stopLength = r.Number(j, w, "stopLength", 20.0, 40.0);
    // The platform must be at least 10 longer than the stop zone. A length of 60 takes a
    // stopLength of 50, since 60 is not greater than 60, but not 51. The defaults, 40 and 120,
    // fit.
    if (s.stopLength + 10.0 > s.length) r.Error(w, "the stop zone must fit on the platform");
    return s;
  });
  level.signals = r.List<Signal>(doc, "signals", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "alert", "redSeconds", "side"});
    Signal s;
    r.ReadSpot(j, w, s);
    s.alert = r.Number(j, w, "alert", 20.0, 250.0);
    s.redSeconds = static_cast<float>(r.Number(j, w, "redSeconds", 0.0, 10.0));
    // Side answers whether the side is left, hence the negation: an absent key gives "right" and
    // so true.
    s.rightSide = !r.Side(j, w, "right");
    // The default alert counts as well: a signal at 200 with no alert of its own is refused,
    // because 250 is greater than 200. At 250 it just passes.
    if (s.alert > s.at) r.Error(w, "the alert volume would begin before the route does");
    return s;
  });
  level.cameras = r.List<StaticCamera>(doc, "cameras", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "length", "mode", "offset"});
    StaticCamera c;
    r.ReadSpot(j, w, c);
    c.length = r.Number(j, w, "length", 10.0, 100.0);
    const std::string mode = r.Text(j, w, "mode", std::string("BridgeView_1"));
    bool known = false;
    // Tries the enum values from 0 up and compares their ToString names with the text. This needs
    // values without gaps, and a mode placed after smoothfollow6 would not be found.
    for (int m = 0; m <= static_cast<int>(e_CAMERA_MODE::smoothfollow6) && !known; ++m)
      if (ToString(static_cast<e_CAMERA_MODE>(m)) == mode) {
        c.mode = static_cast<e_CAMERA_MODE>(m);
        known = true;
      }
    if (!known) r.Error(w, "\"mode\" names no camera mode: \"" + mode + "\"");
    // The fallback is the offset a new StaticCamera starts with.
    c.offset = r.Vec(j, w, "offset", c.offset);
    return c;
  });
  level.tutorials = r.List<Tutorial>(doc, "tutorials", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "hint"});
    Tutorial t;
    r.ReadSpot(j, w, t);
    t.hint = r.Name(j, w, "hint", kHints);
    return t;
  });
  level.obstacles = r.List<Obstacle>(doc, "obstacles", [&](const json& j, const std::string& w) {
    r.OnlyKeys(j, w, {"route", "at", "look"});
    Obstacle o;
    r.ReadSpot(j, w, o);
    o.look = r.Text(j, w, "look", std::string("wagon"));
    if (o.look != "wagon" && o.look != "buffer") r.Error(w, "\"look\" must be \"wagon\" or \"buffer\"");
    return o;
  });
  // Runs even after earlier errors, so mistakes across the lists are reported in the same pass. It
  // has to follow the reading of all lists and the track.
  CheckLevel(level, r);
  if (r.failed()) {
    engine::Log::Error("Level file '" + source + "' is left out");
    return std::nullopt;
  }
  return level;
}

std::optional<LevelDescription> LevelDescription::Load(const std::string& path) {
  const auto text = ReadFile(path);
  if (!text) {
    engine::Log::Error("Level file '" + path + "' cannot be read; it is left out");
    return std::nullopt;
  }
  return Parse(*text, path);
}

std::vector<LevelDescription> LevelDescription::LoadAll(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // With an error code given, a folder that cannot be opened yields no entries instead of
  // throwing, and the result is an empty list. Subfolders are not searched.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
  if (ec) engine::Log::Error("Level folder '" + folder + "' cannot be read: " + ec.message());
  // Directory order is unspecified. Sorting the paths fixes which file wins when two describe the
  // same level: the first by name.
  std::sort(files.begin(), files.end());
  std::vector<LevelDescription> levels;
  for (const std::string& file : files) {
    auto level = Load(file);
    if (!level) continue;
    // Only accepted levels are compared, so a refused file does not block its number for a later
    // one.
    const bool taken =
        std::any_of(levels.begin(), levels.end(), [&](const LevelDescription& l) { return l.number == level->number; });
    if (taken) {
      engine::Log::Error("Level file '" + file + "' is left out: another file already describes level " +
                         std::to_string(level->number));
      continue;
    }
    levels.push_back(std::move(*level));
  }
  // File names need not follow the level numbers: as text, "Level10" sorts before "Level2".
  std::sort(levels.begin(), levels.end(),
            [](const LevelDescription& a, const LevelDescription& b) { return a.number < b.number; });
  return levels;
}

std::string LevelDescription::Folder() { return engine::Application::contentPath() + "/levels"; }

// Reads and checks the whole folder on each call, so a level refused by LoadAll is not found here
// either. The match can be moved out because the list is a temporary of this loop.
std::optional<LevelDescription> LevelDescription::Find(int number) {
  for (LevelDescription& level : LoadAll(Folder()))
    if (level.number == number) return std::move(level);
  return std::nullopt;
}

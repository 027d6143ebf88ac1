/*
 * Turns a level's content document into a LevelDescription and keeps the last folder of levels
 * read in memory. Read takes the top-level values and the track first, lets PartReader read each
 * list of parts against that track's route and switch names, then judges what needs several parts
 * together. Faults are reported on the value concerned while reading goes on, so Read hands back a
 * level even from a bad document; its callers ask the ContentReader whether to keep it. LoadAll,
 * Find and Refused share one static Shelf, filled by ReadFolder, while Parse and Load read afresh
 * on each call.
 */
#include "level/world/LevelDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <set>

#include <engine/Application.h>
#include <engine/ContentReader.h>
#include <engine/Log.h>

#include "level/world/LevelBuilder.h"
#include "level/world/ThemeScene.h"
#include "track/TriggerTextureChanges.h"

namespace {

using engine::ContentValue;
using L = LevelDescription;
using Names = ContentValue::Choices<std::string_view>;

// Upper bound for spots along a route and for lengths without a tighter one of their own. It does
// not tell whether a spot lies on its own route; for the start and the platforms Read checks that
// near its end.
constexpr double kFar = TrackDescription::kLongest;
constexpr size_t kMostParts = 500;  // of each kind in a level

const ContentValue::Choices<eDIRECTION_TO_CHANGE> kDirections = {{"Left", eDIRECTION_TO_CHANGE::Left},
                                                                 {"Right", eDIRECTION_TO_CHANGE::Right}};
const ContentValue::Choices<e_INSTRUCTION_TRIGGER> kHints = {
    {"SpeedTrigger", e_INSTRUCTION_TRIGGER::SpeedTrigger},
    {"ChangeDirectionLeft_Trigger", e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger},
    {"ChangeDirectionRight_Trigger", e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger},
    {"HornTrigger", e_INSTRUCTION_TRIGGER::HornTrigger},
    {"StationStopTrigger", e_INSTRUCTION_TRIGGER::StationStopTrigger},
    {"AITrainSignalTrigger", e_INSTRUCTION_TRIGGER::AITrainSignalTrigger},
    {"ReverseTrigger", e_INSTRUCTION_TRIGGER::ReverseTrigger}};
const ContentValue::Choices<e_TRAIN_SIGNAL> kAspects = {{"green", e_TRAIN_SIGNAL::Green},
                                                        {"yellow", e_TRAIN_SIGNAL::Yellow}};
// The value answers "is it the left side?", so a part that stores the right side, as Signal does,
// has to negate it.
const ContentValue::Choices<bool> kLeftSide = {{"left", true}, {"right", false}};
const Names kLooks = {{"wagon", "wagon"}, {"buffer", "buffer"}};

Names ThemeNames() {
  Names names;
  for (std::string_view theme : ThemeScene::kThemes) names.emplace(theme, theme);
  return names;
}

// Walks the enumerators from 0 up to smoothfollow6 and spells them with ToString, so a mode
// numbered after smoothfollow6 cannot be named in a level until the loop's end is moved. The table
// is built once, at the first call.
const ContentValue::Choices<e_CAMERA_MODE>& CameraModes() {
  static const auto modes = [] {
    ContentValue::Choices<e_CAMERA_MODE> out;
    for (int m = 0; m <= static_cast<int>(e_CAMERA_MODE::smoothfollow6); ++m)
      out.emplace(ToString(static_cast<e_CAMERA_MODE>(m)), static_cast<e_CAMERA_MODE>(m));
    return out;
  }();
  return modes;
}

// Reads the level's parts placed along its track's routes.
class PartReader {
 public:
  // The choices hold string views, which do not own their text, so the track has to stay alive and
  // unchanged while parts are read. Read passes its level.track, set just before and left alone
  // afterwards.
  explicit PartReader(const TrackDescription& track) : switches_(track.Switches()), routes_(track.Routes()) {}

  // The parts of one list of the level, each read by `read`.
  template <class T>
  std::vector<T> All(const ContentValue& list, T (PartReader::*read)(const ContentValue&) const) const {
    std::vector<T> out;
    // Each part is a trigger volume or more, all live for the whole run.
    if (list.present() && list.json()->is_array() && list.json()->size() > kMostParts) {
      // 500 parts pass and 501 are refused. The list then counts as empty, so the later checks by
      // index have nothing to walk; for stations, the check for at least one station reports too.
      list.Error("expected at most " + std::to_string(kMostParts) + ", not " + std::to_string(list.json()->size()));
      return out;
    }
    // One part is pushed per entry, faulty or not, so part i comes from entry i. Read relies on
    // this when it reports a fault of level.aiCars[i] or level.stations[i] on the entry with the
    // same index.
    for (const ContentValue& j : list.OptionalList()) out.push_back((this->*read)(j));
    return out;
  }

  // A part at a spot of a route: its keys are the spot's and `keys`.
  template <class T>
  T Placed(const ContentValue& j, std::vector<std::string_view> keys) const {
    // Object gets the complete key list in one call, which is why each reader passes in the keys
    // of its own kind and must extend that list when it starts to read a new one.
    keys.insert(keys.end(), {"route", "at"});
    j.Object(keys);
    // The new part holds its type's default values, and the readers pass those same fields back as
    // fallbacks. A default is therefore changed in LevelDescription, not here.
    T part;
    part.route = j["route"].OneOf(routes_, std::string_view("main"));
    part.at = j["at"].Number(0.0, kFar);
    return part;
  }
  L::SpeedLimit SpeedLimit(const ContentValue& j) const {
    auto s = Placed<L::SpeedLimit>(j, {"limit"});
    s.limit = j["limit"].Whole(0, 1000);
    // The range above is only a first sieve: a limit must also be one that a board can show. A
    // missing limit is passed over here, as there is no written value to compare with the boards.
    const auto& boards = TriggerTextureChanges::kBoardLimits;
    if (j["limit"].present() && std::find(std::begin(boards), std::end(boards), s.limit) == std::end(boards)) {
      std::string limits;
      for (int b : boards) limits += (limits.empty() ? "" : ", ") + std::to_string(b);
      j["limit"].Error("expected a limit a board shows (" + limits + ")");
    }
    return s;
  }
  L::HornZone HornZone(const ContentValue& j) const {
    auto h = Placed<L::HornZone>(j, {"length"});
    h.length = j["length"].Number(10.0, kFar);
    return h;
  }
  L::Gate Gate(const ContentValue& j) const {
    auto g = Placed<L::Gate>(j, {"warning"});
    g.warning = j["warning"].Number(10.0, kFar, g.warning);
    return g;
  }
  // The file's "direction" and "fakeDirection" are read for their spelling only: the way is
  // the route's (see RouteWay), so that the sign, the control and the route always agree.
  L::Switch Switch(const ContentValue& j) const {
    // A switch has no "route" or "at" of its own, since its spot comes from the track; hence
    // Object and not Placed. The direction is left alone here and set at the end of Read, when the
    // stations are known.
    j.Object({"name", "direction", "fakeDirection", "arm"});
    L::Switch s;
    s.name = j["name"].OneOf(switches_).value_or("");
    for (const char* key : {"direction", "fakeDirection"})
      if (j[key].present()) j[key].OneOf(kDirections);
    s.arm = j["arm"].Number(20.0, kFar, s.arm);
    return s;
  }
  L::Station Station(const ContentValue& j) const {
    auto s = Placed<L::Station>(j, {"length", "side", "passengers", "stopLength"});
    s.length = j["length"].Number(60.0, kFar, s.length);
    s.leftSide = j["side"].OneOf(kLeftSide, true);
    s.passengers = j["passengers"].Whole(0, 20, s.passengers);
    s.stopLength = j["stopLength"].Number(20.0, kFar, s.stopLength);
    // The platform must be at least 10 m longer than the stop zone: on a 60 m platform a zone of
    // 50 m passes and one of 51 m is refused.
    if (s.stopLength + 10.0 > s.length) j.Error("the stop zone must fit on the platform");
    return s;
  }
  L::Signal Signal(const ContentValue& j) const {
    auto s = Placed<L::Signal>(j, {"alert", "redSeconds", "side", "aspect"});
    s.aspect = j["aspect"].OneOf(kAspects, s.aspect);
    s.alert = j["alert"].Number(20.0, kFar, s.alert);
    s.redSeconds = static_cast<float>(j["redSeconds"].Number(0.0, 3600.0, s.redSeconds));
    // The fallback false means "not left", so a signal without a side stands on the right.
    s.rightSide = !j["side"].OneOf(kLeftSide, false);
    // With the signal at 150 and an alert of 200 the volume would begin at -50. An alert equal to
    // the spot is accepted, as it begins right at 0.
    if (s.alert > s.at) j.Error("the alert volume would begin before the route does");
    return s;
  }
  L::StaticCamera Camera(const ContentValue& j) const {
    auto c = Placed<L::StaticCamera>(j, {"length", "mode", "offset"});
    c.length = j["length"].Number(10.0, kFar, c.length);
    c.mode = j["mode"].OneOf(CameraModes(), c.mode);
    c.offset = j["offset"].Numbers(c.offset);
    return c;
  }
  L::Bridge Bridge(const ContentValue& j) const {
    auto b = Placed<L::Bridge>(j, {"length"});
    b.length = j["length"].Number(20.0, 1000.0, b.length);
    return b;
  }
  L::AIVehicle AIVehicle(const ContentValue& j) const {
    auto v = Placed<L::AIVehicle>(j, {"side", "speed", "length", "offset"});
    v.leftSide = j["side"].OneOf(kLeftSide, true);
    v.speed = static_cast<float>(j["speed"].Number(1.0, 40.0, v.speed));
    v.length = j["length"].Number(20.0, 5000.0, v.length);
    v.offset = j["offset"].Number(10.0, 60.0, v.offset);
    return v;
  }
  L::Tutorial Tutorial(const ContentValue& j) const {
    auto t = Placed<L::Tutorial>(j, {"hint"});
    t.hint = j["hint"].OneOf(kHints).value_or(e_INSTRUCTION_TRIGGER::NoTrigger);
    return t;
  }
  L::AITrain AITrain(const ContentValue& j) const {
    auto t = Placed<L::AITrain>(j, {"from", "to", "side", "offset", "speed", "cars", "delay"});
    t.from = j["from"].Number(0.0, kFar);
    t.to = j["to"].Number(0.0, kFar);
    t.leftSide = j["side"].OneOf(kLeftSide, true);
    t.offset = j["offset"].Number(7.0, 50.0, t.offset);
    t.speed = static_cast<float>(j["speed"].Number(1.0, 60.0, t.speed));
    t.cars = j["cars"].Whole(0, 8, t.cars);
    t.delay = static_cast<float>(j["delay"].Number(0.0, 600.0, t.delay));
    // Equal ends are refused too. A curve train, in contrast, may have its ends in either order.
    if (t.to <= t.from) j["to"].Error("the AI train must run forwards (to > from)");
    return t;
  }
  L::CurveTrain CurveTrain(const ContentValue& j) const {
    auto t = Placed<L::CurveTrain>(j, {"from", "to", "side", "offset", "train", "cars", "torque", "speed"});
    t.from = j["from"].Number(0.0, kFar);
    t.to = j["to"].Number(0.0, kFar);
    t.leftSide = j["side"].OneOf(kLeftSide, false);
    t.offset = j["offset"].Number(7.0, 50.0, t.offset);
    t.train = j["train"].Whole(1, 10, t.train);
    t.cars = j["cars"].Whole(0, 8, t.cars);
    t.torque = j["torque"].Whole(1, 1000000, t.torque);
    t.speed = static_cast<float>(j["speed"].Number(2.0, 40.0, t.speed));
    // The distance is taken without its sign, so a run from 900 down to 800 is accepted with
    // exactly 100 m, while 800 to 850 is refused.
    if (std::fabs(t.to - t.from) < 100.0) j["to"].Error("the AI train must run at least 100 m");
    return t;
  }
  L::AICars AICars(const ContentValue& j) const {
    auto c = Placed<L::AICars>(j, {"trigger", "speed"});
    c.trigger = j["trigger"].Number(20.0, kFar, c.trigger);
    c.speed = static_cast<float>(j["speed"].Number(1.0, 30.0, c.speed));
    return c;
  }
  L::Obstacle Obstacle(const ContentValue& j) const {
    auto o = Placed<L::Obstacle>(j, {"look"});
    o.look = j["look"].OneOf(kLooks, std::string_view("wagon"));
    return o;
  }

 private:
  Names switches_, routes_;
};

// The track, written in the level or named as a file of content/tracks.
TrackDescription ReadTrack(const ContentValue& track) {
  // A track that is absent goes to TrackDescription::Read as well, so only a string is taken as a
  // file name.
  if (!track.present() || !track.json()->is_string()) return TrackDescription::Read(track);
  const std::string name = track.Text();
  const auto file = TrackDescription::Load(engine::Application::contentPath() + "/tracks/" + name);
  // The error marks the level as bad; the empty track returned below merely lets the rest of the
  // document be read and its other faults be reported.
  if (!file) track.Error("the track file \"" + name + "\" is refused");
  return file.value_or(TrackDescription{});
}

// The switch segment of that name, anywhere in the routes.
const TrackSegment* SwitchSegment(const std::vector<TrackSegment>& route, std::string_view name) {
  // Searches depth first, a switch before those on its branch. The pointer returned leads into the
  // track's own segments and is good only while these are not changed.
  for (const TrackSegment& s : route) {
    if (s.type != TrackSegment::Type::Switch) continue;
    if (s.name == name) return &s;
    if (const TrackSegment* inner = SwitchSegment(s.branch, name)) return inner;
  }
  return nullptr;
}

// The switches on the way from the start of `route` (a route's segments) to the route named
// `name`, outermost first; false when it is not there.
bool SwitchesTo(const std::vector<TrackSegment>& route, std::string_view name,
                std::vector<const TrackSegment*>& way) {
  for (const TrackSegment& s : route) {
    if (s.type != TrackSegment::Type::Switch) continue;
    // The switch is pushed before its branch is searched and popped when the search fails, so
    // after false `way` is as it was. A branch's route bears its switch's name: for "yard" on the
    // branch of "loop", `way` ends as loop, yard.
    way.push_back(&s);
    if (s.name == name || SwitchesTo(s.branch, name, way)) return true;
    way.pop_back();
  }
  return false;
}

// The routes a switch's branch leads to: its own and those of the switches on it.
void BranchRoutes(const TrackSegment& sw, std::set<std::string>& into) {
  // For a switch "loop" with a switch "yard" on its branch this gathers both names, so a station
  // on either route counts as lying beyond "loop".
  into.insert(sw.name);
  for (const TrackSegment& s : sw.branch)
    if (s.type == TrackSegment::Type::Switch) BranchRoutes(s, into);
}

LevelDescription Read(engine::ContentReader& file, const std::string& source) {
  const ContentValue doc = file.root();
  doc.Object({"level", "scene", "legSeconds", "maxCoins", "maxXP", "track", "start", "speedLimits", "hornZones",
              "gates", "switches", "stations", "signals", "cameras", "bridges", "tutorials", "obstacles", "aiTrains",
              "curveTrains", "aiCars", "aiVehicles"});
  LevelDescription level;
  level.source = source;
  level.number = doc["level"].Whole(1, 50);
  level.scene = doc["scene"].OneOf(ThemeNames()).value_or("");
  level.maxCoins = doc["maxCoins"].Whole(0, 1000000);
  level.maxXP = doc["maxXP"].Whole(1, 1000000);
  level.start = doc["start"].Number(0.0, kFar, level.start);
  for (const ContentValue& leg : doc["legSeconds"].List()) level.legSeconds.push_back(leg.Whole(1, 3600));
  // The track must be read before the parts, because PartReader takes from it the names that
  // "route" and a switch's "name" may have.
  level.track = ReadTrack(doc["track"]);

  const PartReader parts(level.track);
  level.speedLimits = parts.All(doc["speedLimits"], &PartReader::SpeedLimit);
  level.hornZones = parts.All(doc["hornZones"], &PartReader::HornZone);
  level.gates = parts.All(doc["gates"], &PartReader::Gate);
  level.switches = parts.All(doc["switches"], &PartReader::Switch);
  level.stations = parts.All(doc["stations"], &PartReader::Station);
  level.signals = parts.All(doc["signals"], &PartReader::Signal);
  level.cameras = parts.All(doc["cameras"], &PartReader::Camera);
  level.bridges = parts.All(doc["bridges"], &PartReader::Bridge);
  level.tutorials = parts.All(doc["tutorials"], &PartReader::Tutorial);
  level.obstacles = parts.All(doc["obstacles"], &PartReader::Obstacle);
  level.aiTrains = parts.All(doc["aiTrains"], &PartReader::AITrain);
  level.curveTrains = parts.All(doc["curveTrains"], &PartReader::CurveTrain);
  level.aiCars = parts.All(doc["aiCars"], &PartReader::AICars);
  level.aiVehicles = parts.All(doc["aiVehicles"], &PartReader::AIVehicle);

  // What can only be judged with the whole level in hand.
  if (level.stations.empty()) doc["stations"].Error("a level needs at least one station");
  // Leg times and stations are paired by order, so a level with three stations needs exactly three
  // times.
  if (level.legSeconds.size() != level.stations.size())
    doc["legSeconds"].Error("needs one time per station (" + std::to_string(level.stations.size()) + "), has " +
                            std::to_string(level.legSeconds.size()));
  const std::vector<ContentValue> cars = doc["aiCars"].OptionalList();
  for (size_t i = 0; i < level.aiCars.size(); ++i) {
    const L::AICars& c = level.aiCars[i];
    // The spots are compared exactly, without a tolerance: cars at 120 need a gate at 120 on the
    // same route, and one at 120.1 does not count.
    if (std::none_of(level.gates.begin(), level.gates.end(),
                     [&](const L::Gate& g) { return g.route == c.route && g.at == c.at; }))
      cars[i]["at"].Error("AI cars need a gate at their crossing");
  }
  const std::vector<ContentValue> cameras = doc["cameras"].OptionalList();
  for (size_t i = 0; i < level.cameras.size(); ++i) {
    const L::StaticCamera& c = level.cameras[i];
    // Bridge and stretch must truly overlap, not just touch. For a camera at 500 with a length of
    // 100, a bridge from 580 to 640 will do, but one that starts at 600 will not.
    if (c.bridgeView() && std::none_of(level.bridges.begin(), level.bridges.end(), [&](const L::Bridge& b) {
          return b.route == c.route && b.at < c.at + c.length && b.at + b.length > c.at;
        }))
      cameras[i]["mode"].Error("a bridge view needs a bridge under its stretch (see \"bridges\")");
  }
  // A start or platform past its route's end has no track under it: the train would fall from
  // the world. Judged once the rest of the file is good (a refused track has no length).
  if (!file.failed()) {
    // Rounds down, so a message does not give a route as longer than it is.
    const auto metres = [](double m) { return std::to_string(static_cast<long long>(std::floor(m))) + " m"; };
    const double mainLength = level.track.LengthOfRoute("main");
    // The start keeps 1 m from both ends: on a main route of 2000 m it may lie from 1 to 1999.
    if (level.start < 1.0 || level.start + 1.0 > mainLength)
      doc["start"].Error("expected a start on the main route (" + metres(mainLength) + " long)");
    const std::vector<ContentValue> stationList = doc["stations"].OptionalList();
    for (size_t i = 0; i < level.stations.size(); ++i) {
      const L::Station& st = level.stations[i];
      const double routeLength = level.track.LengthOfRoute(st.route);
      // The platform, and ahead of it the volume that opens the doors on the platform's side.
      if (st.at - st.length * 0.5 - LevelBuilder::kSideTriggerAhead < 0.0 || st.at + st.length * 0.5 > routeLength)
        stationList[i]["at"].Error("expected a platform (" + metres(st.length) + ", and " +
                                   metres(LevelBuilder::kSideTriggerAhead) + " before it) on route \"" + st.route +
                                   "\" (" + metres(routeLength) + " long)");
    }
  }
  const std::vector<ContentValue> switches = doc["switches"].OptionalList();
  std::set<std::string> listed;
  for (size_t i = 0; i < level.switches.size(); ++i) {
    if (!listed.insert(level.switches[i].name).second)
      switches[i]["name"].Error("switch \"" + level.switches[i].name + "\" is listed twice");
    // Has to come after the stations and the track are read, since RouteWay works out the
    // direction from both.
    level.switches[i].direction = level.RouteWay(level.switches[i].name);
  }
  return level;
}

// A folder's level files, read: the good levels, and the numbers their refused files claim
// (0 where the number cannot be read). Of two files with the same number the first by name wins.
struct Shelf {
  // Sorted by number, with no number twice. The refused numbers below stay in the order of the
  // files and may repeat.
  std::vector<LevelDescription> levels;
  std::vector<int> refused;
};

// What a folder's level files were when they were read: a lookup reads them again only after
// one has changed (levels are large documents, and looked up often).
struct FileStamp {
  // All three fields are compared, so a file that is added, removed or renamed changes the list of
  // stamps just as one with a new size or write time does.
  std::string path;
  std::uintmax_t size;
  std::filesystem::file_time_type written;
  bool operator==(const FileStamp&) const = default;
};

Shelf ReadFiles(const std::vector<std::string>& files);

// Returns the one static shelf, which the next call may overwrite: callers copy what they keep and
// do not hold the reference across another lookup. Only the last folder is remembered, so taking
// turns between two folders reads the files each time. The statics have no lock, so calls must not
// overlap across threads.
const Shelf& ReadFolder(const std::string& folder) {
  static std::string readFolder;
  static std::vector<FileStamp> readStamps;
  static Shelf shelf;
  std::vector<FileStamp> stamps;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code unknown;
    // Errors on a single entry go into `unknown`, so a file that vanishes during the listing
    // neither throws nor makes the folder count as unreadable. The extension is compared exactly,
    // so ".JSON" is passed over.
    if (entry.is_regular_file(unknown) && entry.path().extension() == ".json")
      stamps.push_back({entry.path().string(), entry.file_size(unknown), entry.last_write_time(unknown)});
  }
  if (ec) engine::Log::Error("Level folder '" + folder + "' cannot be read: " + ec.message());
  // The order in which a directory is listed is not specified. Sorting keeps equal folders equal
  // in the comparison below, and makes "first by name" mean the same on each run.
  std::sort(stamps.begin(), stamps.end(), [](const FileStamp& a, const FileStamp& b) { return a.path < b.path; });
  // A folder that could not be listed is not answered from memory: it yields an empty shelf, not
  // the levels of an earlier reading.
  if (folder == readFolder && stamps == readStamps && !ec) return shelf;
  std::vector<std::string> files;
  for (const FileStamp& stamp : stamps) files.push_back(stamp.path);
  shelf = ReadFiles(files);
  // Folder and stamps are noted only once the shelf is filled, so if reading throws, the next call
  // tries again. The stamps were taken before reading, so a file saved meanwhile with a new size
  // or time is read again at the next lookup.
  readFolder = folder;
  readStamps = std::move(stamps);
  return shelf;
}

Shelf ReadFiles(const std::vector<std::string>& files) {
  Shelf shelf;
  std::set<int> numbers;
  for (const std::string& path : files) {
    engine::ContentReader file = engine::ContentReader::Open(path);
    LevelDescription level = Read(file, path);
    // Has to come before Finish, so that the repeated number makes this file fail. Only good
    // levels enter `numbers`: if a.json claims level 7 and is refused, a good b.json with level 7
    // is still taken.
    if (numbers.count(level.number))
      file.root()["level"].Error("another file already describes level " + std::to_string(level.number));
    if (file.Finish()) {
      numbers.insert(level.number);
      shelf.levels.push_back(std::move(level));
    } else {
      shelf.refused.push_back(level.number);
    }
  }
  std::sort(shelf.levels.begin(), shelf.levels.end(),
            [](const LevelDescription& a, const LevelDescription& b) { return a.number < b.number; });
  return shelf;
}

}  // namespace

// None means that the track has no such switch or that no station lies on its branch or on a route
// further along it. Otherwise the way is the side on which the branch leaves.
eDIRECTION_TO_CHANGE LevelDescription::RouteWay(std::string_view switchName) const {
  const TrackSegment* sw = SwitchSegment(track.route, switchName);
  if (!sw) return eDIRECTION_TO_CHANGE::None;
  std::set<std::string> beyond;
  BranchRoutes(*sw, beyond);
  const bool taken =
      std::any_of(stations.begin(), stations.end(), [&](const Station& s) { return beyond.count(s.route) > 0; });
  if (!taken) return eDIRECTION_TO_CHANGE::None;
  return sw->right ? eDIRECTION_TO_CHANGE::Right : eDIRECTION_TO_CHANGE::Left;
}

std::string LevelDescription::ReverseSwitch(std::string_view route) const {
  std::vector<const TrackSegment*> way;
  // The main route is reached without a switch, and an unknown route has no way to it; both give
  // an empty name.
  if (route == "main" || !SwitchesTo(track.route, route, way)) return {};
  std::string last;
  int trailing = 0;
  for (const TrackSegment* s : way)
    if (s->trailing) {
      ++trailing;
      last = s->name;
    }
  // Only an odd number of trailing switches gives a name, that of the last one on the way.
  // Trailing "a" followed by facing "b" gives "a"; trailing "a" followed by trailing "b" gives an
  // empty name.
  return trailing % 2 ? last : std::string();
}

int LevelDescription::totalSeconds() const {
  int total = 0;
  for (int s : legSeconds) total += s;
  return total;
}

std::optional<LevelDescription> LevelDescription::Parse(const std::string& text, const std::string& source) {
  engine::ContentReader file(text, source);
  // Read runs to its end before Keep is entered, so Keep decides with all of Read's faults already
  // reported. A number shared with another level is not noticed on this path, as only ReadFiles
  // compares files.
  return file.Keep(Read(file, source));
}

std::optional<LevelDescription> LevelDescription::Load(const std::string& path) {
  engine::ContentReader file = engine::ContentReader::Open(path);
  return file.Keep(Read(file, path));
}

// Hands out a copy, so the caller's list outlasts a new reading of the folder. Refused files are
// left out without a sign; Refused tells about them.
std::vector<LevelDescription> LevelDescription::LoadAll(const std::string& folder) { return ReadFolder(folder).levels; }

std::string LevelDescription::Folder() { return engine::Application::contentPath() + "/levels"; }

// Nothing is returned both for a number that no file claims and for one whose file was refused;
// Refused tells the two apart.
std::optional<LevelDescription> LevelDescription::Find(int number) {
  for (const LevelDescription& level : ReadFolder(Folder()).levels)
    if (level.number == number) return level;
  return std::nullopt;
}

bool LevelDescription::Refused(int number) {
  const Shelf& shelf = ReadFolder(Folder());
  const auto is = [number](int n) { return n == number; };
  const bool good =
      std::any_of(shelf.levels.begin(), shelf.levels.end(), [&](const LevelDescription& l) { return is(l.number); });
  // A refused file with number 0 may be the one asked for, so it counts for whatever number is
  // given. With one such file and no good level 7, Refused(7) is true; once a good level 7 is on
  // the shelf it is false, even if a second file claiming 7 was turned down.
  return !good && std::any_of(shelf.refused.begin(), shelf.refused.end(), [&](int n) { return is(n) || n == 0; });
}

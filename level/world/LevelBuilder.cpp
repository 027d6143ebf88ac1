#include "level/world/LevelBuilder.h"

#include <algorithm>
#include <optional>
#include <string>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/motion/WaypointPathMover.h>
#include <engine/physics/BoxCollider.h>

#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelData.h"
#include "level/run/LevelEnabler.h"
#include "level/run/RunTrain.h"
#include "level/world/AIDrivenTrain.h"
#include "level/world/AIVehicles.h"
#include "level/world/LevelProps.h"
#include "level/world/PassengerFigure.h"
#include "level/world/SceneryBuilder.h"
#include "level/world/StopMarks.h"
#include "level/world/ThemeScenery.h"
#include "track/InstructionTriggerScript.h"
#include "track/OnTriggerFunctionalities.h"
#include "track/TrackBuilder.h"
#include "track/TrackChangerIndicator.h"
#include "track/TrackLayout.h"
#include "track/TrackLook.h"
#include "track/TrainSignalController.h"
#include "track/TrainStaticCamera.h"
#include "track/TriggerPropertiesForTrain.h"
#include "track/TriggerTextureChanges.h"
#include "train/AIWayPointMovement.h"
#include "train/TrainAIEnableOnTrigger.h"

namespace {

using engine::Object;
using engine::Transform;
using engine::Vector3;
using L = LevelDescription;

constexpr double kCentrelineStep = 4.0;
constexpr double kReverseHintAhead = 30.0;  // of the switch the train is to reverse from

// Builds one level under its root. Whatever stands on or beside the track is placed by the
// track builder, by route and distance; camera views and passengers are set from the track's poses.
class Maker {
 public:
  Maker(const L& level, Object& root, Object& track)
      : level_(level), root_(root), track_(track), layout_(*track.GetComponent<TrackLayout>()) {}

  // Every placement on its route; false (with each misfit logged) otherwise.
  bool Fits() {
    bool ok = true;
    auto within = [&](const std::string& what, const std::string& route, double from, double to) {
      const TrackLayout::Route* r = layout_.FindRoute(route);
      if (r && from >= 0.0 && to <= r->path->length()) return;
      engine::Log::Error("Level file '" + level_.source + "': " + what + " from " + std::to_string(from) + " to " +
                         std::to_string(to) + " does not fit on route \"" + route + "\"");
      ok = false;
    };
    within("the train's start", "main", level_.start - 1.0, level_.start + 1.0);
    for (const auto& s : level_.speedLimits) within("a speed limit", s.route, s.at, s.at + LevelBuilder::kShortVolume);
    for (const auto& h : level_.hornZones) within("a horn zone", h.route, h.at, h.at + h.length);
    for (const auto& g : level_.gates) within("a gate", g.route, g.at - g.warning, g.at);
    for (const auto& s : level_.stations)
      within("a station", s.route, s.at - s.length * 0.5 - LevelBuilder::kSideTriggerAhead, s.at + s.length * 0.5);
    for (const auto& s : level_.signals)
      within("a signal", s.route, s.at - s.alert, s.at + 2.0 + LevelBuilder::kShortVolume);
    for (const auto& c : level_.cameras)
      within("a trackside camera", c.route, c.at, c.at + c.length + LevelBuilder::kShortVolume);
    for (const auto& t : level_.tutorials) within("a tutorial hint", t.route, t.at, t.at + LevelBuilder::kShortVolume);
    for (const auto& o : level_.obstacles) within("an obstacle", o.route, o.at, o.at);
    for (const auto& t : level_.aiTrains) {
      within("the start of an AI train", t.route, t.at, t.at + LevelBuilder::kShortVolume);
      within("an AI train's run", t.route, t.from - TrainLength(t), t.to);
    }
    for (const auto& t : level_.curveTrains) {
      within("the curve volume of an AI train", t.route, t.at, t.at + LevelBuilder::kShortVolume);
      within("an AI train's line", t.route, t.BesideFrom(), t.BesideTo());
    }
    for (const auto& c : level_.aiCars) within("the AI cars' start", c.route, c.at - c.trigger, c.at);
    for (const auto& b : level_.bridges) within("a bridge", b.route, b.at, b.at + b.length);
    for (const auto& v : level_.aiVehicles) within("a scripted vehicle's road", v.route, v.at, v.at + v.length);
    for (const auto& s : level_.switches)
      if (const TrackLayout::Switch* sw = layout_.FindSwitch(s.name)) {
        const LevelBuilder::Stretch zone = LevelBuilder::ArmingZone(*sw, s.arm);
        // A trailing switch's zone has a disarming volume at either end.
        const double ends = sw->trailing ? LevelBuilder::kSwitchExitBeyond + LevelBuilder::kShortVolume : 2.0;
        within("the arming zone of switch " + s.name, sw->route, zone.from - (sw->trailing ? ends : 0.0),
               zone.to + ends);
      }
    return ok;
  }

  // A hint just inside the first horn zone, switch arming zone and signal warning of a level
  // that is the first to bring them: where the player can act on it at once.
  void NewMechanicHints(const FirstMechanics& first) {
    using T = e_INSTRUCTION_TRIGGER;
    if (first.hornZone && !level_.hornZones.empty()) {
      const auto& h = level_.hornZones.front();
      Hint("NewHornZoneHint", {{h.route, h.at + 2.0}, T::HornTrigger});
    }
    if (first.trackSwitch && !level_.switches.empty()) {
      const auto& s = level_.switches.front();
      if (const TrackLayout::Switch* sw = layout_.FindSwitch(s.name))
        Hint("NewSwitchHint", {{sw->route, LevelBuilder::ArmingZone(*sw, s.arm).from + 4.0},
                               s.direction == eDIRECTION_TO_CHANGE::Left ? T::ChangeDirectionLeft_Trigger
                                                                      : T::ChangeDirectionRight_Trigger});
    }
    // Before the train passes the switch it is to reverse from: time to slow for the board.
    if (first.reverse)
      for (const auto& s : level_.switches)
        if (const TrackLayout::Switch* sw = layout_.FindSwitch(s.name); sw && sw->trailing) {
          Hint("NewReverseHint", {{sw->route, std::max(0.0, sw->ZoneStart() - kReverseHintAhead)}, T::ReverseTrigger});
          break;
        }
    if (first.signal && !level_.signals.empty()) {
      const auto& s = level_.signals.front();
      Hint("NewSignalHint", {{s.route, s.at - s.alert + LevelBuilder::kShortVolume + 1.0}, T::AITrainSignalTrigger});
    }
  }

  LevelBuilder::Built Everything() {
    built_.root = &root_;
    Data();
    Start();
    Look();
    for (size_t i = 0; i < level_.speedLimits.size(); ++i) SpeedLimit(level_.speedLimits[i], i);
    for (size_t i = 0; i < level_.hornZones.size(); ++i) {
      const auto& h = level_.hornZones[i];
      Volume("HornZone" + Index(i), h, h.length, eTRIGGER_STATE::Horn);
    }
    for (size_t i = 0; i < level_.gates.size(); ++i) Gate(level_.gates[i], i);
    for (const auto& s : level_.switches) Switch(s);
    for (size_t i = 0; i < level_.stations.size(); ++i) Station(level_.stations[i], i);
    for (size_t i = 0; i < level_.signals.size(); ++i) Signal(level_.signals[i], i);
    for (size_t i = 0; i < level_.cameras.size(); ++i) Camera(level_.cameras[i], i);
    for (size_t i = 0; i < level_.tutorials.size(); ++i) Hint("Tutorial" + Index(i), level_.tutorials[i]);
    for (size_t i = 0; i < level_.obstacles.size(); ++i) Obstacle(level_.obstacles[i], i);
    for (size_t i = 0; i < level_.aiTrains.size(); ++i) AITrain(level_.aiTrains[i], i);
    for (size_t i = 0; i < level_.curveTrains.size(); ++i) CurveTrain(level_.curveTrains[i], i);
    for (size_t i = 0; i < level_.aiCars.size(); ++i) AICars(level_.aiCars[i], i);
    for (size_t i = 0; i < level_.aiVehicles.size(); ++i) AIVehicle(level_.aiVehicles[i], i);
    DefaultBridgeViews();
    return built_;
  }

 private:
  static std::string Index(size_t i) { return std::to_string(i + 1); }

  Object& Put(TrackPlacementSpec spec) {
    Object* obj = TrackBuilder::AddPlacement(track_, spec);
    // Fits() has checked every route, so the track builder takes every placement.
    return obj ? *obj : Object::Create(spec.name, &track_.transform());
  }

  static TrackPlacementSpec Spec(const std::string& kind, const std::string& name, const L::Spot& spot) {
    TrackPlacementSpec spec;
    spec.kind = kind;
    spec.name = name;
    spec.route = spot.route;
    spec.at = spot.at;
    return spec;
  }

  void Hint(const std::string& name, const L::Tutorial& t) {
    Box(name, t, LevelBuilder::kShortVolume).AddComponent<InstructionTriggerScript>().mTriggerState = t.hint;
  }

  // A trigger volume across the track from `spot` on for `length`.
  Object& Box(const std::string& name, const L::Spot& spot, double length, const std::string& parent = "") {
    TrackPlacementSpec spec = Spec("trigger", name, {spot.route, spot.at + length * 0.5});
    spec.parent = parent;
    spec.size = Vector3(LevelBuilder::kVolumeWidth, LevelBuilder::kVolumeHeight, static_cast<float>(length));
    return Put(spec);
  }

  // The same, telling the train what it is.
  Object& Volume(const std::string& name, const L::Spot& spot, double length, eTRIGGER_STATE kind,
                 const std::string& parent = "") {
    Object& obj = Box(name, spot, length, parent);
    obj.AddComponent<TriggerPropertiesForTrain>().mTriggerState = kind;
    return obj;
  }

  // Something standing beside the track (or, with an offset, anywhere near it).
  Object& Beside(const std::string& kind, const std::string& name, const L::Spot& spot, bool rightSide,
                 std::optional<Vector3> offset = std::nullopt) {
    TrackPlacementSpec spec = Spec(kind, name, spot);
    spec.rightSide = rightSide;
    spec.offset = offset;
    return Put(spec);
  }

  Object& Anchor(const std::string& name, Transform& parent, const L::Spot& spot, const Vector3& offset,
                 double lookAhead) {
    Object& obj = Object::Create(name, &parent);
    const engine::Quaternion rotation = layout_.WorldRotation(spot.route, spot.at);
    obj.transform().setPosition(layout_.WorldPosition(spot.route, spot.at) + rotation * offset);
    obj.transform().LookAt(layout_.WorldPosition(spot.route, spot.at + lookAhead) + Vector3(0, 1.5f, 0));
    return obj;
  }

  void Data() {
    auto& data = Object::Create("LevelData", &root_.transform()).AddComponent<LevelData>();
    data.mi_Level = level_.number;
    data.mi_NoOfStops = level_.stops();
    data.mf_TimeInSec = level_.legSeconds;
    data._iMaximumRewards = level_.maxCoins;
    data._iMaximumXPToGainForRewards = level_.maxXP;
  }

  // The train's marker and the three views of the fly-in around it.
  void Start() {
    Object& pos = Object::Create("TrainPos", &root_.transform());
    pos.transform().SetPositionAndRotation(layout_.WorldPosition("main", level_.start),
                                           layout_.WorldRotation("main", level_.start));
    const L::Spot start{"main", level_.start};
    Anchor("Pos1", root_.transform(), start, {-16.0f, 6.0f, -22.0f}, 10.0);
    Anchor("Pos2", root_.transform(), {"main", level_.start + 28.0}, {11.0f, 2.5f, 0.0f}, -28.0);
    Anchor("Pos3", root_.transform(), start, {0.0f, 7.0f, -28.0f}, 20.0);
  }

  void Look() {
    Object& look = Object::Create("TrackLook", &track_.transform());
    for (const TrackLayout::Route& r : layout_.routes)
      TrackLook::Build(look.transform(), layout_.Centreline(r.name, kCentrelineStep));
  }

  void SpeedLimit(const L::SpeedLimit& s, size_t i) {
    Object& v = Volume("SpeedLimit" + Index(i), s, LevelBuilder::kShortVolume, eTRIGGER_STATE::SpeedLimiter);
    auto* props = v.GetComponent<TriggerPropertiesForTrain>();
    props->SpeedLimit = s.limit;
    Object& board = Beside("board", "SpeedBoard" + Index(i), {s.route, std::max(0.0, s.at - 3.0)}, true);
    LevelProps::SpeedBoard(board);
    auto& pictures = board.AddComponent<TriggerTextureChanges>();
    pictures._scr = props;
    pictures._textueres = LevelProps::BoardPictures();
  }

  void Gate(const L::Gate& g, size_t i) {
    const auto booms = LevelProps::Crossing(Beside("board", "Crossing" + Index(i), g, true, Vector3(0.0f)));
    Object& v = Volume("GateClose" + Index(i), {g.route, g.at - g.warning}, LevelBuilder::kShortVolume,
                       eTRIGGER_STATE::HornGateClose);
    auto& gate = v.AddComponent<OnTriggerFunctionalities>();
    gate.mTriggerState = eTRIGGER_STATE::HornGateClose;
    gate._GateBooms = {booms[0], booms[1]};
  }

  // Arming zone (a child of the switch object, so that the level run finds the switch as its
  // parent), the route arrows (at its start; a trailing switch's near its points, for the
  // reversing train) and a disarming volume beyond each way out.
  void Switch(const L::Switch& s) {
    const TrackLayout::Switch* sw = layout_.FindSwitch(s.name);
    if (!sw) return;
    const LevelBuilder::Stretch zone = LevelBuilder::ArmingZone(*sw, s.arm);
    const L::Spot armStart{sw->route, zone.from};
    Object& arm = Volume("SwitchZone_" + s.name, armStart, s.arm, eTRIGGER_STATE::DirectionChangeEnable, s.name);
    auto* props = arm.GetComponent<TriggerPropertiesForTrain>();
    // The route's way, for the sign and the control alike: never a push other than the arrow.
    props->mDirection = s.direction;
    Object& sign = Beside("board", "SwitchSign_" + s.name, SignSpot(*sw, armStart), !sw->right);
    LevelProps::Arrows arrows = LevelProps::SwitchSign(sign);
    if (sw->trailing) {
      // Only a reversing train takes the branch: the sign faces it, and to its driver the
      // branch lies on the other hand, so the arrow named for the branch's side is the other.
      sign.transform().setRotation(sign.transform().rotation() * engine::math::AngleAxis(180.0f, Vector3(0, 1, 0)));
      std::swap(arrows.arrows[1], arrows.arrows[2]);
    }
    auto& indicator = arm.AddComponent<TrackChangerIndicator>();
    indicator._PathIndicator = std::move(arrows.arrows);
    indicator._RedMaterial = std::move(arrows.red);
    indicator._GreenMaterial = std::move(arrows.green);
    indicator._color1 = engine::Color(0.1f, 0.9f, 0.2f, 1);
    indicator._color2 = engine::Color(0.7f, 1.0f, 0.7f, 1);

    // Disarming beyond each way out; a trailing switch's zone also at its near end, so that a
    // train reversing out of it towards the switch can no longer throw it under its wagons.
    const double beyond = LevelBuilder::kSwitchExitBeyond;
    std::vector<std::pair<std::string, L::Spot>> exits = {
        {"", {sw->route, (sw->trailing ? zone.to : sw->at + sw->zoneLength) + beyond}},
        {"_Branch", {s.name, sw->zoneLength + beyond}}};
    if (sw->trailing) exits.push_back({"_Back", {sw->route, zone.from - beyond - LevelBuilder::kShortVolume}});
    for (const auto& [suffix, exit] : exits) {
      const TrackLayout::Route* r = layout_.FindRoute(exit.route);
      if (!r || exit.at + LevelBuilder::kShortVolume > r->path->length()) continue;
      Object& v = Volume("SwitchExit_" + s.name + suffix, exit, LevelBuilder::kShortVolume,
                         eTRIGGER_STATE::DirectionChangeDisable);
      v.GetComponent<TriggerPropertiesForTrain>()->mDirection = s.direction;
    }
  }

  // A facing switch's sign stands where its arming zone begins; a trailing one's short of the
  // points, seen by the reversing driver ahead of them.
  static L::Spot SignSpot(const TrackLayout::Switch& sw, const L::Spot& armStart) {
    return sw.trailing ? L::Spot{sw.route, sw.at + LevelBuilder::kTrailingSignPast} : armStart;
  }

  // The platform and its side volume; under "Station" + n, which the level run puts away
  // once the train has left: the stop volume, the station views and the passengers.
  //
  // A platform reached in reverse: the train faces back along its route (its doors open on the
  // other side of it), its rear car leads to the board, and the engine, last, may stop
  // anywhere beside the platform.
  void Station(const L::Station& s, size_t i) {
    const double begin = s.at - s.length * 0.5, end = s.at + s.length * 0.5;
    const bool reverse = level_.InReverse(s);
    Volume("PlatformSide" + Index(i), {s.route, begin - LevelBuilder::kSideTriggerAhead}, LevelBuilder::kShortVolume,
           s.leftSide != reverse ? eTRIGGER_STATE::LeftTrainStationTrigger : eTRIGGER_STATE::RightTrainStationTrigger);
    TrackPlacementSpec platform = Spec("platform", "Platform" + Index(i), s);
    platform.length = static_cast<float>(s.length);
    platform.rightSide = !s.leftSide;
    Put(platform);
    const TrackLayout::Route* route = layout_.FindRoute(s.route);
    TrackLook::Platform(track_.transform(), route->path->Sample(begin, end, kCentrelineStep),
                        s.leftSide ? -1.0f : 1.0f);

    Object& group = Object::Create("Station" + Index(i), &root_.transform());
    const double acceptFrom = reverse ? begin : s.AcceptFrom();
    Object& stop = Volume("StationStop" + Index(i), {s.route, acceptFrom}, s.AcceptTo() - acceptFrom,
                          eTRIGGER_STATE::StationStop);
    stop.transform().SetParent(&group.transform());
    if (reverse) ReverseBoard(ReverseSwitch(s), i, group);
    built_.stationTriggers.emplace_back(stop.GetComponent<engine::BoxCollider>());
    const L::Spot middle{s.route, s.BoardAt()};
    const float side = s.leftSide ? -1.0f : 1.0f;
    StopMarks::Zone(group.transform(), route->path->Sample(s.StopStart(), s.StopStart() + s.stopLength, kCentrelineStep),
                    side);
    Object& board = Beside("board", RunTrain::BoardName(static_cast<int>(i)), middle, !s.leftSide,
                           Vector3(side * 2.3f, StopMarks::kPlatformTop, 0.0f));
    board.transform().SetParent(&group.transform());
    LevelProps::StopBoard(board);
    Anchor("StationViewLeft", group.transform(), middle, {-14.0f, 4.0f, 10.0f}, -5.0);
    Anchor("StationViewRight", group.transform(), middle, {14.0f, 4.0f, 10.0f}, -5.0);

    StationCharacters waiting;
    auto& list = s.leftSide ? waiting._characterInStationLeftSide : waiting._characterInStationRightSide;
    for (int p = 0; p < s.passengers; ++p) {
      const double along = begin + s.length * (p + 0.5) / s.passengers;
      const engine::Quaternion rotation = layout_.WorldRotation(s.route, along);
      Object& passenger = PassengerFigure::Build(group.transform(), p + 7 * static_cast<int>(i));
      passenger.transform().SetPositionAndRotation(
          layout_.WorldPosition(s.route, along) + rotation * Vector3(side * (4.2f + 0.6f * (p % 3)), 0.9f, 0.0f),
          rotation * engine::math::AngleAxis(-90.0f * side, Vector3(0, 1, 0)));
      list.emplace_back(&passenger);
    }
    built_.characters.push_back(std::move(waiting));

    if (i + 1 < level_.stations.size()) {
      Object& blocker =
          Beside("board", "RoadBlocker" + Index(i), {s.route, end + LevelBuilder::kBlockerBeyond}, true, Vector3(0.0f));
      LevelProps::RoadBlocker(blocker);
      built_.roadBlockers.emplace_back(&blocker);
    }
  }

  // The trailing switch the train reverses from to reach a station, with its arm.
  std::pair<const TrackLayout::Switch*, double> ReverseSwitch(const L::Station& s) const {
    const std::string name = level_.ReverseSwitch(s.route);
    return {layout_.FindSwitch(name), level_.ArmOf(name)};
  }

  // Where the front stands to reverse: a board beside the line, on the side away from the branch.
  void ReverseBoard(std::pair<const TrackLayout::Switch*, double> sw, size_t i, Object& group) {
    if (!sw.first) return;
    const L::Spot point{sw.first->route, LevelBuilder::ReversePoint(*sw.first, sw.second)};
    Object& board = Beside("board", RunTrain::ReverseBoardName(static_cast<int>(i)), point, !sw.first->right);
    board.transform().SetParent(&group.transform());
    LevelProps::ReverseBoard(board);
  }

  // The alert volume carries the signal's controller; the exit volume just past the post
  // punishes passing it while red.
  void Signal(const L::Signal& s, size_t i) {
    Object& post = Beside("signal", "Signal" + Index(i), s, s.rightSide);
    const LevelProps::SignalParts parts = LevelProps::SignalPost(post);
    Object& exit = Volume("SignalExit" + Index(i), {s.route, s.at + 2.0}, LevelBuilder::kShortVolume,
                          eTRIGGER_STATE::TrainSignalAlertExit);
    Object& alert = Volume("SignalAlert" + Index(i), {s.route, s.at - s.alert}, LevelBuilder::kShortVolume,
                           eTRIGGER_STATE::TrainSignalAlert);
    auto& controller = alert.AddComponent<TrainSignalController>();
    controller.mg_signalIndicator = parts.arm;
    controller.mCurrentSignal = s.aspect;
    controller.mf_TargetTime = s.redSeconds;
    controller.SignalEffect = {parts.redLight, parts.greenLight};
    controller._trainAlertExitCollider = exit.GetComponent<engine::BoxCollider>();
  }

  void Camera(const L::StaticCamera& c, size_t i) {
    const bool bridge = c.bridgeView();
    Object& view = Anchor(bridge ? std::string(ToString(c.mode)) : "TracksideView" + Index(i), root_.transform(),
                          {c.route, c.at + c.length * 0.5}, c.offset, 0.0);
    Object& entry = Volume("CameraEntry" + Index(i), c, LevelBuilder::kShortVolume, eTRIGGER_STATE::StaticCameraEntry);
    entry.GetComponent<TriggerPropertiesForTrain>()->cammode = c.mode;
    entry.AddComponent<TrainStaticCamera>()._staticCameraTransform = &view.transform();
    Volume("CameraExit" + Index(i), {c.route, c.at + c.length}, LevelBuilder::kShortVolume,
           eTRIGGER_STATE::StaticCameraExit);
  }

  // The camera rig looks for all three bridge views; the ones no volume uses overlook the start.
  void DefaultBridgeViews() {
    const Vector3 offsets[] = {{14.0f, 9.0f, 50.0f}, {-14.0f, 11.0f, 170.0f}, {10.0f, 14.0f, 360.0f}};
    const double length = layout_.FindRoute("main")->path->length();
    for (int k = 0; k < 3; ++k) {
      const std::string name = "BridgeView_" + std::to_string(k + 1);
      if (root_.transform().Find(name)) continue;
      const Vector3& o = offsets[k];
      Anchor(name, root_.transform(), {"main", std::min(length, level_.start + o.z)}, {o.x, o.y, 0.0f}, -30.0);
    }
  }

  void Obstacle(const L::Obstacle& o, size_t i) {
    const bool buffer = o.look == "buffer";
    TrackPlacementSpec spec = Spec("obstacle", "Obstacle" + Index(i), o);
    spec.tag = "Obstacle";  // what the train's crash handler looks for
    spec.offset = buffer ? Vector3(0, 0.8f, 0) : Vector3(0, 1.8f, 0);
    spec.size = buffer ? Vector3(3.2f, 1.6f, 1.2f) : Vector3(2.9f, 3.6f, 12.0f);
    LevelProps::Obstacle(Put(spec), o.look);
  }

  static double TrainLength(const L::AITrain& t) { return (t.cars + 1) * AIVehicles::kTrainCarLength; }

  // An engine and its wagons on a line of their own beside the route: each car follows the
  // same line, one car length behind the one before, and all stop with the engine.
  void AITrain(const L::AITrain& t, size_t i) {
    const float side = t.leftSide ? -1.0f : 1.0f;
    auto besides = [&](double from, double to) {
      std::vector<Vector3> points;
      for (double d = from; d < to + kCentrelineStep * 0.5; d += kCentrelineStep) {
        const double at = std::min(d, to);
        points.push_back(layout_.WorldPosition(t.route, at) +
                         layout_.WorldRotation(t.route, at) * Vector3(side * static_cast<float>(t.offset), 0, 0));
      }
      return points;
    };
    Object& group = Object::Create("AITrain" + Index(i), &root_.transform());
    TrackLook::Build(group.transform(), besides(AIVehicles::LineFrom(t.from, t.cars), t.to + 20.0));
    Object& start = Volume("AITrainStart" + Index(i), t, LevelBuilder::kShortVolume, eTRIGGER_STATE::AITrainStart);
    auto& starter = start.AddComponent<TrainAIEnableOnTrigger>();
    for (int k = 0; k <= t.cars; ++k) {
      const double back = (k + 0.5) * AIVehicles::kTrainCarLength;
      Object& car = AIVehicles::TrainCar(group.transform(), k == 0 ? "AIEngine" : "AIWagon" + std::to_string(k), k == 0,
                                         static_cast<int>(i) * 3 + (k == 0 ? 0 : 1));
      auto& mover = car.AddComponent<engine::WaypointPathMover>();
      mover.waypoints = besides(t.from - back, t.to - back);
      mover.speed = t.speed;
      mover.startDelay = t.delay;
      mover.stopsGroup = k == 0;
      car.transform().setPosition(mover.waypoints.front());
      car.transform().LookAt(mover.waypoints[1]);
      starter._CarsAIScript.emplace_back(&mover);
    }
  }

  // The train on its line, and the volume on the route that switches its drive on.
  void CurveTrain(const L::CurveTrain& t, size_t i) {
    Train_ai* train = AIDrivenTrain::Build(t, layout_, root_.transform(), "CurveTrain" + Index(i));
    Object& volume = Volume("AICurve" + Index(i), t, LevelBuilder::kShortVolume, eTRIGGER_STATE::AICurveTrigger);
    volume.AddComponent<TrainAIEnableOnTrigger>().TrainAi = train;
  }

  // A car on each side of the crossing drives up the road and waits short of the booms.
  void AICars(const L::AICars& c, size_t i) {
    const Vector3 crossing = layout_.WorldPosition(c.route, c.at);
    const engine::Quaternion rotation = layout_.WorldRotation(c.route, c.at);
    Object& start = Volume("AICarStart" + Index(i), {c.route, c.at - c.trigger}, LevelBuilder::kShortVolume,
                           eTRIGGER_STATE::AICarStart);
    auto& starter = start.AddComponent<TrainAIEnableOnTrigger>();
    Object& group = Object::Create("AICars" + Index(i), &root_.transform());
    for (float side : {-1.0f, 1.0f}) {
      Object& car = AIVehicles::Car(group.transform(), side < 0 ? "AICarLeft" : "AICarRight", static_cast<int>(i) * 2 + (side < 0 ? 0 : 1));
      auto& mover = car.AddComponent<engine::WaypointPathMover>();
      const float lane = side * -1.75f;
      mover.waypoints = {crossing + rotation * Vector3(side * 19.0f, 0, lane),
                         crossing + rotation * Vector3(side * 9.0f, 0, lane)};
      mover.speed = c.speed;
      mover.ease = engine::Ease::EaseOutQuad;
      car.transform().setPosition(mover.waypoints.front());
      car.transform().LookAt(mover.waypoints.back());
      starter._CarsAIScript.emplace_back(&mover);
    }
  }

  // A vehicle on its own road beside the line: it waits where the start volume is and, once
  // the train's front gets there, drives from waypoint to waypoint along the line.
  void AIVehicle(const L::AIVehicle& v, size_t i) {
    const float side = v.leftSide ? -1.0f : 1.0f;
    Object& group = Object::Create("AIVehicle" + Index(i), &root_.transform());
    Object& start = Volume("AIVehicleStart" + Index(i), v, LevelBuilder::kShortVolume, eTRIGGER_STATE::AITrainStart);
    Object& car = AIVehicles::Car(group.transform(), "ScriptedVehicle" + Index(i), static_cast<int>(i) * 5 + 3);
    auto& script = car.AddComponent<AIWayPointMovement>();
    script.mf_Speed = v.speed;
    script._fWayPointRadius = 1.5f;
    constexpr double kStep = 20.0;
    for (double d = 0.0; d < v.length + kStep * 0.5; d += kStep) {
      Object& point = Object::Create("Waypoint" + std::to_string(script._WayPoints.size() + 1), &group.transform());
      const double at = v.at + std::min(d, v.length);
      point.transform().setPosition(layout_.WorldPosition(v.route, at) +
                                    layout_.WorldRotation(v.route, at) * Vector3(side * static_cast<float>(v.offset), 0, 0));
      script._WayPoints.emplace_back(&point.transform());
    }
    car.transform().setPosition(script._WayPoints.front()->position());
    car.transform().LookAt(script._WayPoints[1]->position());
    start.AddComponent<TrainAIEnableOnTrigger>()._TrainAIScript = &script;
  }

  const L& level_;
  Object& root_;
  Object& track_;
  TrackLayout& layout_;
  LevelBuilder::Built built_;
};

}  // namespace

std::optional<LevelBuilder::Built> LevelBuilder::Build(const LevelDescription& level, engine::Transform* parent,
                                                       const FirstMechanics& first) {
  // Nothing wakes until the level is known to fit.
  Object& root = Object::Create("Level" + std::to_string(level.number), parent);
  root.SetActive(false);
  Object& track = TrackBuilder::Build(level.track, &root.transform());
  Maker maker(level, root, track);
  if (!maker.Fits()) {
    engine::Log::Error("Level file '" + level.source + "' is left out");
    Object::Destroy(root);
    return std::nullopt;
  }
  Built built = maker.Everything();
  maker.NewMechanicHints(first);
  root.SetActive(true);
  return built;
}

void LevelBuilder::HandOver(const Built& level, GamePlayManager& manager) {
  manager._StationTrigger = level.stationTriggers;
  manager._StationRoadBlocker = level.roadBlockers;
  manager._StationCharacters = level.characters;
}

void LevelBuilder::BuildTheme(std::string_view theme, LevelEnabler& enabler, GamePlayManager& manager) {
  const ThemeScenery* scenery = Object::FindObjectOfType<ThemeScenery>();
  const std::vector<LevelDescription> campaign = LevelDescription::LoadAll(LevelDescription::Folder());
  for (const LevelDescription& level : campaign) {
    if (level.scene != theme) continue;
    // The theme's other levels are only named: the enabler keeps them switched off, and
    // building them would cost the load its time and memory.
    if (level.number != GlobalVariables::iCurrentLevel) {
      enabler.levels_all.emplace_back(&Object::Create("Level" + std::to_string(level.number)));
      continue;
    }
    const auto built = Build(level, nullptr, FirstMechanics::Of(level, campaign));
    if (!built) continue;
    enabler.levels_all.push_back(built->root);
    HandOver(*built, manager);
    // Only the level being played is dressed (the others stay switched off), and only for the
    // eye: a headless run draws nothing.
    if (engine::Application::isHeadless()) continue;
    if (auto* track = built->root->GetComponentInChildren<TrackLayout>(); track && scenery)
      SceneryBuilder::Build(level, track->gameObject(), *scenery);
  }
}

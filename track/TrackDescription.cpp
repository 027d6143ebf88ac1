/*
 * Turns a track document into a TrackDescription: the start pose, a tree of route segments and the
 * objects placed along the routes. Read takes the route first, because the switch names found in
 * it are the values a placement may give for its route and parent. Reading goes on with defaults
 * after a bad value, so one pass can report several mistakes; Parse and Load then leave it to the
 * reader whether the result is kept.
 */
#include "track/TrackDescription.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <engine/ContentReader.h>

#include "track/RailProfile.h"

namespace {

using engine::ContentValue;
using Type = TrackSegment::Type;

constexpr double kFar = TrackDescription::kLongest;
// Rise per metre of plan length, so 0.1 climbs 10 m in 100 m.
constexpr double kMaxGrade = 0.1;

const ContentValue::Choices<Type> kTypes = {
    {"straight", Type::Straight}, {"curve", Type::Curve}, {"gradient", Type::Gradient}, {"switch", Type::Switch}};
const ContentValue::Choices<bool> kTurns = {{"left", false}, {"right", true}};
const ContentValue::Choices<std::string_view> kKinds = {{"trigger", "trigger"},
                                                        {"platform", "platform"},
                                                        {"signal", "signal"},
                                                        {"board", "board"},
                                                        {"obstacle", "obstacle"}};

std::vector<std::string_view> KeysOf(Type type) {
  switch (type) {
    case Type::Straight: return {"type", "length"};
    case Type::Gradient: return {"type", "length", "grade"};
    case Type::Curve: return {"type", "turn", "radius", "angle"};
    case Type::Switch: return {"type", "turn", "radius", "angle", "name", "branch", "trailing"};
  }
  return {};
}

std::vector<TrackSegment> Segments(const ContentValue& list, bool needed);

// Arc length is radius times angle in radians: a 200 m curve through 90 degrees is 314.16 m long.
// A switch uses its turn-out angle, which can be wider than the angle in the file, and counts the
// same on the through route and on its branch.
double PlanLength(const TrackSegment& s) {
  if (s.type == Type::Switch) return s.radius * TrackDescription::TurnOutAngle(s) * std::numbers::pi / 180.0;
  return s.type == Type::Curve ? s.radius * s.angle * std::numbers::pi / 180.0 : s.length;
}

// Each segment keeps within the longest distance; so must the whole route, which is built piece by piece.
void CheckLength(const ContentValue& list, double length) {
  if (length > kFar)
    list.Error("expected a route of at most " + std::to_string(static_cast<int>(kFar)) + " m, not " +
               std::to_string(static_cast<long long>(length)) + " m");
}

double RouteLength(const std::vector<TrackSegment>& route) {
  double length = 0.0;
  for (const TrackSegment& s : route) length += PlanLength(s);
  return length;
}

// A segment of unknown type has no fields that can be judged.
TrackSegment Segment(const ContentValue& j) {
  TrackSegment s;
  const std::optional<Type> type = j["type"].OneOf(kTypes);
  // The result is then a straight of length 0, which adds nothing to the route's length.
  if (!type) return s;
  s.type = *type;
  j.Object(KeysOf(s.type));
  if (s.type == Type::Straight || s.type == Type::Gradient) s.length = j["length"].Number(0.1, kFar);
  if (s.type == Type::Gradient) s.grade = j["grade"].Number(-kMaxGrade, kMaxGrade);
  if (s.type == Type::Curve || s.type == Type::Switch) {
    s.right = j["turn"].OneOf(kTurns).value_or(false);
    s.radius = j["radius"].Number(1.0, kFar);
    s.angle = j["angle"].Number(0.1, 179.0);
  }
  if (s.type == Type::Switch) {
    s.name = j["name"].Text();
    s.trailing = j["trailing"].Flag(false);
    // "main" is taken by the through route: LengthOfRoute answers it before looking at switches,
    // so a switch of that name could not be found.
    if (j["name"].present() && (s.name.empty() || s.name == "main"))
      j["name"].Error("expected a name of its own for the switch's route");
    s.branch = Segments(j["branch"], false);
    // The branch's distance 0 is at the switch, so the turn-out curve counts towards the limit but
    // the route before the switch does not.
    CheckLength(j["branch"], PlanLength(s) + RouteLength(s.branch));
  }
  return s;
}

std::vector<TrackSegment> Segments(const ContentValue& list, bool needed) {
  std::vector<TrackSegment> out;
  for (const ContentValue& j : needed ? list.List() : list.OptionalList()) out.push_back(Segment(j));
  if (needed && out.empty() && list.present()) list.Error("expected at least one segment");
  return out;
}

void SwitchNames(const std::vector<TrackSegment>& route, ContentValue::Choices<std::string_view>& names) {
  for (const TrackSegment& s : route)
    if (s.type == Type::Switch) {
      // The names are views of the segments' own strings, so the route must outlive the set and
      // stay unchanged meanwhile.
      if (!s.name.empty()) names.emplace(s.name, s.name);
      SwitchNames(s.branch, names);
    }
}

// The length of the route named `name` that starts at a switch of `route` (or below one), if any.
std::optional<double> BranchLength(const std::vector<TrackSegment>& route, std::string_view name) {
  for (const TrackSegment& s : route) {
    if (s.type != Type::Switch) continue;
    // A branch begins at its switch with the turn-out curve.
    if (s.name == name) return PlanLength(s) + RouteLength(s.branch);
    // Counted from the nested switch, without the branch that leads to it.
    if (const auto below = BranchLength(s.branch, name)) return below;
  }
  return std::nullopt;
}

TrackPlacementSpec Placement(const ContentValue& j, const ContentValue::Choices<std::string_view>& routes,
                             const ContentValue::Choices<std::string_view>& switches) {
  j.Object({"kind", "name", "route", "parent", "at", "offset", "size", "length", "side", "tag", "layer", "properties"});
  TrackPlacementSpec p;
  p.kind = j["kind"].OneOf(kKinds).value_or("");
  p.name = j["name"].Text(p.kind);
  p.route = j["route"].OneOf(routes, std::string_view("main"));
  if (j["parent"].present()) p.parent = j["parent"].OneOf(switches).value_or("");
  p.at = j["at"].Number(0.0, kFar);
  // Left unset when absent, so that later code can tell no offset from an offset of zero.
  if (j["offset"].present()) p.offset = j["offset"].Numbers(engine::Vector3(0.0f));
  if (j["size"].present()) p.size = j["size"].Numbers(engine::Vector3(0.0f));
  p.length = static_cast<float>(j["length"].Number(1.0, kFar, p.length));
  p.rightSide = j["side"].OneOf(kTurns, true);
  p.tag = j["tag"].Text(p.kind == "obstacle" ? "Obstacle" : "");
  p.layer = j["layer"].Whole(0, 31, p.layer);
  // Kept as written, for the component that later gives it a meaning.
  if (const ContentValue properties = j["properties"]; properties.present()) {
    if (properties.json()->is_object())
      p.properties = properties.json()->dump();
    else
      properties.Error("expected an object");
  }
  return p;
}

}  // namespace

TrackDescription TrackDescription::Read(const engine::ContentValue& doc) {
  TrackDescription d;
  doc.Object({"name", "start", "route", "placements"});
  d.name = doc["name"].Text(d.name);
  if (const ContentValue start = doc["start"]; start.OptionalObject({"position", "heading", "grade"})) {
    d.start = glm::dvec3(start["position"].Numbers(engine::Vector3(0.0f)));
    d.heading = start["heading"].Number(-360.0, 360.0, d.heading);
    d.grade = start["grade"].Number(-kMaxGrade, kMaxGrade, d.grade);
  }
  d.route = Segments(doc["route"], true);
  CheckLength(doc["route"], RouteLength(d.route));
  // Both sets point into d.route, so the route must be complete before this and must not change
  // while placements are read. Each placement copies the names it takes into its own strings.
  const auto switches = d.Switches(), routes = d.Routes();
  for (const ContentValue& p : doc["placements"].OptionalList()) d.placements.push_back(Placement(p, routes, switches));
  return d;
}

ContentValue::Choices<std::string_view> TrackDescription::Switches() const {
  ContentValue::Choices<std::string_view> names;
  SwitchNames(route, names);
  return names;
}

ContentValue::Choices<std::string_view> TrackDescription::Routes() const {
  ContentValue::Choices<std::string_view> names = Switches();
  names.emplace("main", "main");
  return names;
}

double TrackDescription::TurnOutAngle(const TrackSegment& s) {
  // A curve of radius r through angle a moves r * (1 - cos a) sideways; solved for a, this is the
  // angle that just reaches the clearance. Where the clearance is a hundredth of the radius,
  // acos(0.99) gives 8.11 degrees: a switch written with 5 turns out by 8.11, one with 12 keeps
  // 12. The limit of -1 keeps acos defined when the clearance exceeds twice the radius.
  const double needed =
      std::acos(std::max(-1.0, 1.0 - RailProfile::kSwitchClearance / s.radius)) * 180.0 / std::numbers::pi;
  return std::max(s.angle, needed);
}

double TrackDescription::LengthOfRoute(std::string_view name) const {
  if (name == "main") return RouteLength(route);
  return BranchLength(route, name).value_or(0.0);
}

std::optional<TrackDescription> TrackDescription::Parse(const std::string& text, const std::string& source) {
  engine::ContentReader file(text, source);
  // Read runs first, as the argument, so the whole document has been judged by the time Keep
  // decides.
  return file.Keep(Read(file.root()));
}

std::optional<TrackDescription> TrackDescription::Load(const std::string& path) {
  engine::ContentReader file = engine::ContentReader::Open(path);
  return file.Keep(Read(file.root()));
}

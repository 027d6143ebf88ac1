/*
 * Turns a track description into a tree of objects with rail colliders, and records the routes and
 * switches in a TrackLayout on the root. Builder walks a route's segments, extending its path and
 * cutting it into pieces; at a switch it lays the through rails, starts a new path for the branch
 * and walks that in the same way, so branches can hold switches of their own. Placements come
 * last, because they are positioned by looking up finished routes and switches in the layout.
 * Paths are in the root's space, and objects are set in world space through the root's transform.
 */
#include "track/TrackBuilder.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/MeshCollider.h>

#include "track/RailMesh.h"
#include "track/RailPiece.h"
#include "track/RailProfile.h"
#include "track/TrackChangeHandler.h"
#include "track/TrackLayout.h"
#include "track/TrackPlacement.h"

namespace {

using engine::Object;
using engine::Transform;
using engine::Vector3;

constexpr float kRailFriction = 1.0f;

class Builder {
 public:
  Builder(Object& root, TrackLayout& layout) : root_(root), layout_(layout) {}

  // A route's pieces under `pieces`, starting where `path` ends now.
  void Route(const std::string& name, const std::shared_ptr<TrackPath>& path, const std::vector<TrackSegment>& segments,
             Transform& pieces, RailPiece::Kind kind, const std::string& fromSwitch) {
    // Entered before the segments are walked, so a route stands ahead of the routes branching from
    // it; the entry shares the path that grows below.
    layout_.routes.push_back({name, path, fromSwitch});
    // Not always zero: a branch arrives with its turn-out curve already on the path and its pieces
    // made.
    double runStart = path->length();
    for (const TrackSegment& s : segments) {
      switch (s.type) {
        case TrackSegment::Type::Straight: path->AddStraight(s.length); break;
        case TrackSegment::Type::Curve: path->AddCurve(s.radius, s.angle, s.right); break;
        case TrackSegment::Type::Gradient: path->AddGradient(s.length, s.grade); break;
        case TrackSegment::Type::Switch:
          // The plain run must be closed before the switch extends the path, since Switch makes
          // the pieces of its own zone. The next run then starts beyond that zone.
          Pieces(path, name, runStart, path->length(), pieces, kind, 0);
          Switch(s, path, name);
          runStart = path->length();
          break;
      }
    }
    Pieces(path, name, runStart, path->length(), pieces, kind, 0);
  }

 private:
  // Rail pieces over [from, to]: `count` of them, or as many as keep each under the maximum.
  void Pieces(const std::shared_ptr<TrackPath>& path, const std::string& route, double from, double to,
              Transform& parent, RailPiece::Kind kind, int count) {
    // Empty runs are normal, as when a route opens with a switch or two switches follow each
    // other.
    if (to - from < 1e-6) return;
    // Rounding up keeps pieces within the maximum: a run of 100 m gives 3 pieces of about 33.3 m,
    // not 2 of 50.
    const int n = count > 0 ? count : static_cast<int>(std::ceil((to - from) / TrackBuilder::kMaxPieceLength));
    for (int i = 0; i < n; ++i) {
      // A piece's end and the next one's start come from the same expression, so neighbours meet
      // without a gap.
      const double a = from + (to - from) * i / n, b = from + (to - from) * (i + 1) / n;
      // Numbered by the children already there, so names go on across runs: after a branch's three
      // turn-out pieces, Rail_0 to Rail_2, its next is Rail_3.
      Object& piece = Object::Create("Rail_" + std::to_string(parent.childCount()), &parent);
      const Vector3 origin = path->PositionAt(a);
      const engine::Quaternion rotation = path->RotationAt(a);
      piece.transform().SetPositionAndRotation(root_.transform().TransformPoint(origin),
                                               root_.transform().rotation() * rotation);
      // Built with the same origin and rotation the piece was given, so the mesh, held in the
      // piece's space, lands back on the path.
      auto mesh = RailMesh::Build(*path, a, b, origin, rotation);
      mesh->setName(root_.name() + "/" + route + "/" + piece.name());
      auto& collider = piece.AddComponent<engine::MeshCollider>();
      collider.setSharedMesh(mesh);
      collider.setFriction(kRailFriction);
      auto& info = piece.AddComponent<RailPiece>();
      info.kind = kind;
      info.route = route;
      info.startDistance = static_cast<float>(a);
      info.endDistance = static_cast<float>(b);
      info.path = path;
    }
  }

  void Switch(const TrackSegment& s, const std::shared_ptr<TrackPath>& path, const std::string& route) {
    // The branch must have left the through route's rails by the end of the switch.
    const double angle = TrackDescription::TurnOutAngle(s);
    if (angle > s.angle)
      engine::Log::Warning("Track '" + root_.name() + "': switch " + s.name + " turns out by " +
                           std::to_string(s.angle) + " degrees, too little to clear the through rails; using " +
                           std::to_string(angle));
    // The arc length of the branch's curve, which the through straight matches: a radius of 200 m
    // turning 9 degrees gives about 31.4 m.
    const double zone = s.radius * angle * std::numbers::pi / 180.0;
    const double zoneStart = path->length();
    // Must come before StateAt below, as a trailing branch starts at the far end of this new
    // stretch.
    path->AddStraight(zone);
    // A trailing branch leaves from the zone's far end, heading back the way the train came.
    const double at = s.trailing ? zoneStart + zone : zoneStart;
    TrackPath::State start = path->StateAt(at);
    if (s.trailing) {
      start.heading += 180.0;
      // Facing the other way, a climb becomes a descent of the same steepness.
      start.grade = -start.grade;
    }
    Object& sw = Object::Create(s.name, &root_.transform());
    sw.transform().SetPositionAndRotation(root_.transform().TransformPoint(path->PositionAt(at)),
                                          root_.transform().rotation() * path->RotationAt(at));
    Object& current = Object::Create("CurrentTrack", &sw.transform());
    Object& next = Object::Create("NewTrack", &sw.transform());
    Pieces(path, route, zoneStart, zoneStart + zone, current.transform(), RailPiece::Kind::Through, 3);
    // Recorded before the branch is walked, so a switch comes ahead of those on its own branch.
    layout_.switches.push_back(
        {s.name, route, at, zone, s.right, s.trailing, &sw, &current.transform(), &next.transform()});
    auto& handler = sw.AddComponent<TrackChangeHandler>();
    handler._CurrentTrack = &current.transform();
    handler._NewTrack = &next.transform();

    auto branch = std::make_shared<TrackPath>(start);
    // Facing backwards, the branch turns the other way to lie on the side it names.
    branch->AddCurve(s.radius, angle, s.right != s.trailing);
    Pieces(branch, s.name, 0.0, branch->length(), next.transform(), RailPiece::Kind::Branch, 3);
    // Continues from the end of the curve, under the same parent, so the branch's later pieces
    // belong to NewTrack along with the curve's. Switches found on it still become children of the
    // root.
    Route(s.name, branch, s.branch, next.transform(), RailPiece::Kind::Branch, s.name);
  }

  Object& root_;
  TrackLayout& layout_;
};

struct KindDefaults {
  Vector3 offset;
  Vector3 size;
  bool solid;
  bool trigger;
};

// Gives the offset and collider for a placement's kind. An unrecognised kind is treated like a
// signal or board: beside the track, with no collider.
KindDefaults DefaultsFor(const TrackPlacementSpec& p) {
  const float side = p.rightSide ? 1.0f : -1.0f;
  if (p.kind == "trigger") return {{0, 2, 0}, {8, 6, 4}, false, true};
  if (p.kind == "platform") return {{side * 3.9f, 0.45f, 0}, {4.0f, 0.9f, p.length}, true, false};
  if (p.kind == "obstacle") return {{0, 1.25f, 0}, {3, 2.5f, 3}, true, false};
  return {{side * 3.2f, 0, 0}, {0, 0, 0}, false, false};  // signal, board
}

// Only an unknown route refuses a placement, giving null; an unknown parent switch falls back to
// the common group.
Object* Place(Object& root, const TrackLayout& layout, Transform& group, const TrackPlacementSpec& p) {
  const TrackLayout::Route* route = layout.FindRoute(p.route);
  if (!route) {
    engine::Log::Error("Track '" + root.name() + "': placement " + p.name + " is on an unknown route \"" + p.route +
                       "\"; left out");
    return nullptr;
  }
  if (p.at < 0.0 || p.at > route->path->length())
    engine::Log::Warning("Track '" + root.name() + "': placement " + p.name + " at " + std::to_string(p.at) +
                         " lies beyond route " + p.route + "; placed at its end");
  Transform* parent = &group;
  if (!p.parent.empty()) {
    if (const TrackLayout::Switch* sw = layout.FindSwitch(p.parent); sw && sw->object)
      parent = &sw->object->transform();
    else
      engine::Log::Error("Track '" + root.name() + "': placement " + p.name + " names an unknown switch \"" +
                         p.parent + "\"; placed with the others");
  }
  const KindDefaults d = DefaultsFor(p);
  const Vector3 offset = p.offset.value_or(d.offset);
  const engine::Quaternion rotation = layout.WorldRotation(p.route, p.at);
  // The offset is turned with the track, so sideways and upward follow its heading and slope at
  // that point. Being set in world space, the object stands there whichever parent it has.
  const Vector3 position = layout.WorldPosition(p.route, p.at) + rotation * offset;
  Object& obj = Object::Create(p.name, parent);
  obj.transform().SetPositionAndRotation(position, rotation);
  if (!p.tag.empty()) obj.setTag(p.tag);
  obj.setLayer(p.layer);
  if (d.solid || d.trigger) {
    auto& box = obj.AddComponent<engine::BoxCollider>();
    // A size in the description replaces the default only for kinds that have a collider; for the
    // others it is not used.
    box.setSize(p.size.value_or(d.size));
    box.setIsTrigger(d.trigger);
  }
  auto& mark = obj.AddComponent<TrackPlacement>();
  mark.kind = p.kind;
  mark.route = p.route;
  mark.distance = static_cast<float>(p.at);
  mark.rightSide = p.rightSide;
  mark.properties = p.properties;
  return &obj;
}

}  // namespace

engine::Object& TrackBuilder::Build(const TrackDescription& description, engine::Transform* parent) {
  Object& root = Object::Create(description.name, parent);
  auto& layout = root.AddComponent<TrackLayout>();
  Object& main = Object::Create("MainTrack", &root.transform());
  TrackPath::State start;
  start.position = description.start;
  start.heading = description.heading;
  start.grade = description.grade;
  Builder(root, layout)
      .Route("main", std::make_shared<TrackPath>(start), description.route, main.transform(), RailPiece::Kind::Plain, "");
  // AddPlacement finds this group by its name, so the two strings must stay the same.
  Object& placements = Object::Create("Placements", &root.transform());
  for (const TrackPlacementSpec& p : description.placements) Place(root, layout, placements.transform(), p);
  return root;
}

engine::Object* TrackBuilder::AddPlacement(engine::Object& track, const TrackPlacementSpec& placement) {
  const auto* layout = track.GetComponent<TrackLayout>();
  engine::Transform* group = track.transform().Find("Placements");
  if (!layout || !group) {
    engine::Log::Error("Placement " + placement.name + ": '" + track.name() + "' is no built track; left out");
    return nullptr;
  }
  return Place(track, *layout, *group, placement);
}

engine::Object* TrackBuilder::BuildFile(const std::string& path, engine::Transform* parent) {
  const auto description = TrackDescription::Load(path);
  return description ? &Build(*description, parent) : nullptr;
}

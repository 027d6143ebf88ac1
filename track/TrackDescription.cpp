#include "track/TrackDescription.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include <engine/Log.h>

namespace {

using nlohmann::json;

struct Reader {
  const std::string& source;
  void Error(const std::string& what) const { engine::Log::Error("Track '" + source + "': " + what); }

  static bool Positive(const json& j, const char* key, double& out) {
    if (!j.contains(key) || !j[key].is_number()) return false;
    out = j[key].get<double>();
    return std::isfinite(out) && out > 0.0;
  }

  static std::optional<engine::Vector3> Vec(const json& j, const char* key) {
    if (!j.contains(key)) return std::nullopt;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return std::nullopt;
    return engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }

  std::optional<bool> Turn(const json& j, const std::string& where) const {
    const std::string turn = j.value("turn", "");
    if (turn == "right") return true;
    if (turn == "left") return false;
    Error(where + ": \"turn\" must be \"left\" or \"right\"");
    return std::nullopt;
  }

  std::vector<TrackSegment> Segments(const json& list, const std::string& where) const {
    std::vector<TrackSegment> out;
    if (!list.is_array()) {
      Error(where + " is not a list of segments");
      return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + " segment " + std::to_string(i);
      if (auto s = Segment(list[i], at)) out.push_back(std::move(*s));
    }
    return out;
  }

  std::optional<TrackSegment> Segment(const json& j, const std::string& at) const {
    if (!j.is_object()) {
      Error(at + " is not an object; left out");
      return std::nullopt;
    }
    const std::string type = j.value("type", "");
    TrackSegment s;
    if (type == "straight") {
      s.type = TrackSegment::Type::Straight;
      if (Positive(j, "length", s.length)) return s;
      Error(at + ": a straight needs a positive \"length\"; left out");
    } else if (type == "curve" || type == "switch") {
      s.type = type == "curve" ? TrackSegment::Type::Curve : TrackSegment::Type::Switch;
      const auto turn = Turn(j, at);
      if (!turn) return std::nullopt;
      s.right = *turn;
      if (!Positive(j, "radius", s.radius) || !Positive(j, "angle", s.angle) || s.angle >= 180.0) {
        Error(at + ": a " + type + " needs a positive \"radius\" and an \"angle\" between 0 and 180; left out");
        return std::nullopt;
      }
      if (s.type == TrackSegment::Type::Switch) {
        s.name = j.value("name", "");
        if (s.name.empty() || s.name == "main") {
          Error(at + ": a switch needs a \"name\" of its own; left out");
          return std::nullopt;
        }
        if (j.contains("branch")) s.branch = Segments(j["branch"], at + " branch");
      }
      return s;
    } else if (type == "gradient") {
      s.type = TrackSegment::Type::Gradient;
      const bool hasGrade = j.contains("grade") && j["grade"].is_number();
      if (hasGrade) s.grade = j["grade"].get<double>();
      if (Positive(j, "length", s.length) && hasGrade && std::fabs(s.grade) <= 0.1) return s;
      Error(at + ": a gradient needs a positive \"length\" and a \"grade\" within ±0.1; left out");
    } else {
      Error(at + ": unknown segment type \"" + type + "\"; left out");
    }
    return std::nullopt;
  }

  std::optional<TrackPlacementSpec> Placement(const json& j, const std::string& at) const {
    static const char* kKinds[] = {"trigger", "platform", "signal", "board", "obstacle"};
    if (!j.is_object()) {
      Error(at + " is not an object; left out");
      return std::nullopt;
    }
    TrackPlacementSpec p;
    p.kind = j.value("kind", "");
    bool known = false;
    for (const char* k : kKinds) known = known || p.kind == k;
    if (!known) {
      Error(at + ": unknown placement kind \"" + p.kind + "\"; left out");
      return std::nullopt;
    }
    if (!j.contains("at") || !j["at"].is_number() || !std::isfinite(j["at"].get<double>())) {
      Error(at + ": a placement needs a distance \"at\"; left out");
      return std::nullopt;
    }
    p.at = j["at"].get<double>();
    p.name = j.value("name", p.kind);
    p.route = j.value("route", "main");
    p.parent = j.value("parent", "");
    p.offset = Vec(j, "offset");
    p.size = Vec(j, "size");
    if (j.contains("length") && j["length"].is_number()) p.length = std::fabs(j["length"].get<float>());
    p.rightSide = j.value("side", "right") != "left";
    p.tag = j.value("tag", p.kind == "obstacle" ? "Obstacle" : "");
    if (j.contains("layer") && j["layer"].is_number_integer()) p.layer = j["layer"].get<int>();
    if (j.contains("properties")) p.properties = j["properties"].dump();
    return p;
  }
};

}  // namespace

std::optional<TrackDescription> TrackDescription::Parse(const std::string& text, const std::string& source) {
  const json doc = json::parse(text, nullptr, false);
  const Reader r{source};
  if (doc.is_discarded() || !doc.is_object()) {
    r.Error("not a JSON object");
    return std::nullopt;
  }
  TrackDescription d;
  d.name = doc.value("name", std::string("Track"));
  if (doc.contains("start") && doc["start"].is_object()) {
    const json& s = doc["start"];
    if (auto p = Reader::Vec(s, "position")) d.start = glm::dvec3(*p);
    if (s.contains("heading") && s["heading"].is_number()) d.heading = s["heading"].get<double>();
    if (s.contains("grade") && s["grade"].is_number()) d.grade = s["grade"].get<double>();
  }
  if (doc.contains("route"))
    d.route = r.Segments(doc["route"], "route");
  else
    r.Error("no \"route\"");
  if (doc.contains("placements") && doc["placements"].is_array()) {
    const json& list = doc["placements"];
    for (size_t i = 0; i < list.size(); ++i)
      if (auto p = r.Placement(list[i], "placement " + std::to_string(i))) d.placements.push_back(std::move(*p));
  }
  return d;
}

std::optional<TrackDescription> TrackDescription::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Track '" + path + "' could not be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

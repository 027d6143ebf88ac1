#include "train/TrainDescription.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <engine/Log.h>

namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(const std::string& source) : source_(source) {}

  void Error(const std::string& what) const { engine::Log::Error("Train '" + source_ + "': " + what); }

  // A positive number (or, when allowZero, a non-negative one), else the default with a complaint.
  template <class T>
  void Number(const json& j, const char* key, T& out, bool allowZero = false) const {
    if (!j.contains(key)) return;
    const json& v = j[key];
    const double d = v.is_number() ? v.get<double>() : -1.0;
    if (!std::isfinite(d) || d < 0.0 || (d == 0.0 && !allowZero)) {
      Error(std::string("\"") + key + "\" must be a " + (allowZero ? "non-negative" : "positive") + " number");
      return;
    }
    out = static_cast<T>(d);
  }

  void Text(const json& j, const char* key, std::string& out) const {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  }

  template <class V>
  void Vector(const json& j, const char* key, V& out) const {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (!v.is_array() || v.size() < 3 || v.size() > 4 ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
      Error(std::string("\"") + key + "\" must be a list of 3 numbers");
      return;
    }
    for (size_t i = 0; i < std::min<size_t>(v.size(), static_cast<size_t>(V::length())); ++i) out[static_cast<int>(i)] = v[i].get<float>();
  }

  void Distances(const json& j, const char* key, std::vector<float>& out) const {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
      Error(std::string("\"") + key + "\" must be a list of numbers");
      return;
    }
    out.clear();
    for (const json& e : v) out.push_back(e.get<float>());
  }

  // Cars need `minAxles` axles: a locomotive two, a wagon (whose front rests on the coupling) one.
  void Car(const json& j, const char* key, CarSpec& car, size_t minAxles) const {
    if (!j.contains(key)) return;
    const json& c = j[key];
    if (!c.is_object()) {
      Error(std::string("\"") + key + "\" must be an object");
      return;
    }
    Number(c, "length", car.length);
    if (c.contains("front") && c["front"].is_number()) car.front = c["front"].get<float>();
    Number(c, "width", car.width);
    Number(c, "height", car.height);
    Number(c, "mass", car.mass);
    Number(c, "wheelRadius", car.wheelRadius);
    Number(c, "wheelMass", car.wheelMass);
    std::vector<float> axles = car.axles;
    Distances(c, "axles", axles);
    if (axles.size() >= minAxles)
      car.axles = axles;
    else
      Error(std::string("\"") + key + "\" needs at least " + std::to_string(minAxles) + " axles");
    Distances(c, "doors", car.doors);
  }

  void Light(const json& j, LightSpec& l) const {
    Text(j, "name", l.name);
    const std::string type = j.value("type", "spot");
    l.type = type == "point" ? engine::Light::Type::Point : engine::Light::Type::Spot;
    Vector(j, "position", l.position);
    Vector(j, "rotation", l.rotation);
    Vector(j, "color", l.color);
    Number(j, "intensity", l.intensity, true);
    Number(j, "range", l.range);
    Number(j, "spotAngle", l.spotAngle);
  }

 private:
  const std::string& source_;
};

}  // namespace

float TrainDescription::totalMass() const {
  auto car = [](const CarSpec& c) { return c.mass + c.wheelMass * 2.0f * static_cast<float>(c.axles.size()); };
  return car(locomotive) + static_cast<float>(wagons) * car(wagon);
}

std::optional<TrainDescription> TrainDescription::Parse(const std::string& text, const std::string& source) {
  const json doc = json::parse(text, nullptr, false);
  const Reader r(source);
  if (doc.is_discarded() || !doc.is_object()) {
    r.Error("not a JSON object");
    return std::nullopt;
  }
  TrainDescription d;
  r.Number(doc, "number", d.number);
  r.Text(doc, "nameKey", d.nameKey);
  r.Text(doc, "powerType", d.powerType);
  r.Text(doc, "gauge", d.gauge);
  r.Text(doc, "output", d.output);
  if (doc.contains("drive") && doc["drive"].is_object()) {
    const json& drive = doc["drive"];
    r.Number(drive, "constantForMoveVelocity", d.constantForMoveVelocity);
    r.Number(drive, "maxSpeedOfTrain", d.maxSpeedOfTrain);
    r.Number(drive, "doorOpenX", d.doorOpenX, true);
    r.Number(drive, "doorOpenZ", d.doorOpenZ, true);
  }
  r.Car(doc, "locomotive", d.locomotive, 2);
  r.Car(doc, "wagon", d.wagon, 1);
  r.Number(doc, "wagons", d.wagons, true);
  if (doc.contains("lights") && doc["lights"].is_array())
    for (const json& l : doc["lights"]) {
      if (!l.is_object()) continue;
      LightSpec spec;
      r.Light(l, spec);
      d.lights.push_back(spec);
    }
  if (doc.contains("look") && doc["look"].is_object()) {
    const json& look = doc["look"];
    r.Text(look, "shape", d.look.shape);
    r.Vector(look, "livery", d.look.livery);
    r.Vector(look, "trim", d.look.trim);
    r.Vector(look, "roof", d.look.roof);
  }
  return d;
}

std::optional<TrainDescription> TrainDescription::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Train '" + path + "' could not be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::vector<TrainDescription> TrainDescription::LoadAll(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) engine::Log::Error("Train folder '" + folder + "' could not be read");
  std::sort(files.begin(), files.end());
  std::vector<TrainDescription> out;
  for (const auto& f : files)
    if (auto d = Load(f.string())) out.push_back(std::move(*d));
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  return out;
}

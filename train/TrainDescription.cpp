/*
 * Turns JSON text into train descriptions, using the values already in the structs as fallbacks
 * for what the text omits. Read walks the document and fills the cars, lights and look through
 * helpers that check ranges and report errors on the value concerned. Parse and Load differ only
 * in where the text comes from, and both pass the result through the reader's Keep. LoadAll does
 * this for a whole folder, drops the files that give no description and orders the rest by train
 * number.
 */
#include "train/TrainDescription.h"

#include <algorithm>
#include <filesystem>

#include <engine/ContentReader.h>
#include <engine/Log.h>

namespace {

using engine::ContentValue;

constexpr double kAlong = 100.0;  // metres from a car's origin: no car is longer
// Each axle is two wheel bodies, each door four leaves: a car holds no more than this of either.
constexpr size_t kMostPerCar = 16;

const ContentValue::Choices<engine::Light::Type> kLightTypes = {{"spot", engine::Light::Type::Spot},
                                                                {"point", engine::Light::Type::Point}};
// The views refer to string literals, which live as long as the program, so a chosen value never
// dangles.
const ContentValue::Choices<std::string_view> kShapes = {
    {"steam", "steam"}, {"electric", "electric"}, {"solar", "solar"}};

// Limits are applied in double precision; the result is narrowed to float only afterwards.
float Number(const ContentValue& j, double min, double max, float fallback) {
  return static_cast<float>(j.Number(min, max, fallback));
}

std::vector<float> Distances(const ContentValue& list, std::string_view what) {
  std::vector<float> out;
  // An overlong list is refused whole, not cut short: 17 entries give one error and an empty
  // result, before any entry is read.
  if (list.present() && list.json()->is_array() && list.json()->size() > kMostPerCar) {
    list.Error("expected at most " + std::to_string(kMostPerCar) + " " + std::string(what) + ", not " +
               std::to_string(list.json()->size()));
    return out;
  }
  for (const ContentValue& d : list.OptionalList()) out.push_back(Number(d, -kAlong, kAlong, 0.0f));
  return out;
}

// A locomotive stands on two axles or more; a wagon, whose front rests on the coupling, on one.
void ReadCar(const ContentValue& c, CarSpec& car, size_t minAxles) {
  // With no object to read, the car keeps the values it came with. The same holds for single keys
  // below, as each passes the current value as its fallback.
  if (!c.OptionalObject({"length", "front", "width", "height", "mass", "axles", "wheelRadius", "wheelMass", "doors"}))
    return;
  car.length = Number(c["length"], 1.0, kAlong, car.length);
  car.front = Number(c["front"], -kAlong, kAlong, car.front);
  car.width = Number(c["width"], 0.5, 10.0, car.width);
  car.height = Number(c["height"], 0.5, 20.0, car.height);
  car.mass = Number(c["mass"], 1.0, 1e6, car.mass);
  car.wheelRadius = Number(c["wheelRadius"], 0.05, 5.0, car.wheelRadius);
  car.wheelMass = Number(c["wheelMass"], 1.0, 1e5, car.wheelMass);
  // The minimum is checked only for a list that is given; without the key the car's existing axles
  // stand.
  if (c["axles"].present()) {
    car.axles = Distances(c["axles"], "axles");
    // Distances returns an empty list when there are too many entries, which would also fail the
    // minimum. With 20 axles this flag keeps a second, misleading "at least" error from joining
    // the first.
    const bool tooMany = c["axles"].json()->is_array() && c["axles"].json()->size() > kMostPerCar;
    if (car.axles.size() < minAxles && !tooMany)
      c["axles"].Error("expected at least " + std::to_string(minAxles) + (minAxles == 1 ? " axle" : " axles"));
  }
  // Unlike axles, doors have no minimum: an explicit empty list gives a car without doors.
  if (c["doors"].present()) car.doors = Distances(c["doors"], "doors");
}

LightSpec ReadLight(const ContentValue& j) {
  LightSpec l;
  j.Object({"name", "type", "position", "rotation", "color", "intensity", "range", "spotAngle"});
  l.name = j["name"].Text(l.name);
  l.type = j["type"].OneOf(kLightTypes, l.type);
  l.position = j["position"].Numbers(l.position);
  l.rotation = j["rotation"].Numbers(l.rotation);
  l.color = j["color"].Numbers(l.color, 3);
  l.intensity = Number(j["intensity"], 0.0, 100.0, l.intensity);
  l.range = Number(j["range"], 0.01, 10000.0, l.range);
  l.spotAngle = Number(j["spotAngle"], 0.1, 179.0, l.spotAngle);
  return l;
}

// Always returns a description, even after errors; those are recorded through the reader, so the
// caller must pass the result to Keep on the same reader.
TrainDescription Read(engine::ContentReader& file) {
  const ContentValue doc = file.root();
  doc.Object({"number", "nameKey", "powerType", "gauge", "output", "drive", "locomotive", "wagon", "wagons", "lights",
              "look"});
  TrainDescription d;
  d.number = doc["number"].Whole(1, 99, d.number);
  d.nameKey = doc["nameKey"].Text(d.nameKey);
  d.powerType = doc["powerType"].Text(d.powerType);
  d.gauge = doc["gauge"].Text(d.gauge);
  d.output = doc["output"].Text(d.output);
  if (const ContentValue drive = doc["drive"];
      drive.OptionalObject({"constantForMoveVelocity", "maxSpeedOfTrain", "doorOpenX", "doorOpenZ"})) {
    d.constantForMoveVelocity = drive["constantForMoveVelocity"].Whole(1, 100000000, d.constantForMoveVelocity);
    d.maxSpeedOfTrain = Number(drive["maxSpeedOfTrain"], 1.0, 1000.0, d.maxSpeedOfTrain);
    d.doorOpenX = Number(drive["doorOpenX"], 0.0, 10.0, d.doorOpenX);
    d.doorOpenZ = Number(drive["doorOpenZ"], 0.0, 10.0, d.doorOpenZ);
  }
  // The last argument is the least number of axles accepted for that kind of car.
  ReadCar(doc["locomotive"], d.locomotive, 2);
  ReadCar(doc["wagon"], d.wagon, 1);
  d.wagons = doc["wagons"].Whole(0, 100, d.wagons);
  for (const ContentValue& l : doc["lights"].OptionalList()) d.lights.push_back(ReadLight(l));
  if (const ContentValue look = doc["look"]; look.OptionalObject({"shape", "livery", "trim", "roof"})) {
    d.look.shape = look["shape"].OneOf(kShapes, std::string_view(d.look.shape));
    d.look.livery = look["livery"].Numbers(d.look.livery, 3);
    d.look.trim = look["trim"].Numbers(d.look.trim, 3);
    d.look.roof = look["roof"].Numbers(d.look.roof, 3);
  }
  return d;
}

}  // namespace

// Counts two wheels per axle, as the builder makes them. A locomotive of 20000 with 4 axles and
// wheels of 500 comes to 24000; three wagons of 15000 with 2 axles add 17000 each, 75000 in all.
float TrainDescription::totalMass() const {
  auto car = [](const CarSpec& c) { return c.mass + c.wheelMass * 2.0f * static_cast<float>(c.axles.size()); };
  return car(locomotive) + static_cast<float>(wagons) * car(wagon);
}

std::optional<TrainDescription> TrainDescription::Parse(const std::string& text, const std::string& source) {
  engine::ContentReader file(text, source);
  // The argument is evaluated first, so the whole document has been read by the time Keep runs.
  return file.Keep(Read(file));
}

std::optional<TrainDescription> TrainDescription::Load(const std::string& path) {
  engine::ContentReader file = engine::ContentReader::Open(path);
  return file.Keep(Read(file));
}

std::vector<TrainDescription> TrainDescription::LoadAll(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error code form keeps a folder that can't be opened from throwing here: the loop then has
  // no entries, the error is logged and the result is empty. The extension must match exactly, so
  // ".JSON" is passed over.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) engine::Log::Error("Train folder '" + folder + "' could not be read");
  // Directory order is unspecified; sorting by path makes loading repeatable.
  std::sort(files.begin(), files.end());
  std::vector<TrainDescription> out;
  for (const auto& f : files)
    if (auto d = Load(f.string())) out.push_back(std::move(*d));
  // Stable, so trains sharing a number stay in path order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  return out;
}

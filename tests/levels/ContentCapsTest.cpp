// Content that asks for more than the game builds: refused by its reader with the file and the
// place in it, before anything is built.
#include <gtest/gtest.h>

#include <engine/ContentReader.h>
#include <engine/render/Model.h>

#include "LevelFixture.h"
#include "level/world/LevelDescription.h"
#include "support/WorldFixture.h"
#include "train/TrainDescription.h"

namespace levels_testing {
namespace {

using nlohmann::json;

// Going through a vector makes the result a JSON array whatever the item is: an object repeated
// once is still a list, and zero repeats give an empty list, not null.
json Repeated(const json& item, size_t times) { return json(std::vector<json>(times, item)); }

TEST(ContentCaps, TooMuchOfAnyKindIsRefusedWithItsPlace) {
  const struct {
    const char* name;
    std::function<bool(const std::string&)> read;  // true: the file was taken
    std::string text;
    const char* logged;
  } cases[] = {
      {"axles", [](const std::string& t) { return TrainDescription::Parse(t, "train.json").has_value(); },
       json{{"number", 1}, {"wagon", {{"axles", Repeated(0.5, 1000)}}}}.dump(),
       "train.json: /wagon/axles: expected at most 16 axles, not 1000"},
      {"doors", [](const std::string& t) { return TrainDescription::Parse(t, "train.json").has_value(); },
       json{{"number", 1}, {"locomotive", {{"doors", Repeated(1.0, 17)}}}}.dump(),
       "train.json: /locomotive/doors: expected at most 16 doors, not 17"},
      {"spheres",
       [](const std::string& t) {
         engine::ContentReader file(t, "model.json");
         return engine::Model::Read(file) != nullptr;
       },
       json{{"parts", Repeated({{"shape", "sphere"}, {"segments", 64}}, 100)}}.dump(),
       "model.json: /parts/46: the model grows past 100000 vertices here"},
      {"speed limits",
       [](const std::string& t) { return LevelDescription::Parse(t, "level.json").has_value(); },
       [] {
         // One entry over the 500 that the test below still reads. The entries are equal, so their
         // number is what gets the file refused.
         json doc = SmallLevel();
         doc["speedLimits"] = Repeated({{"at", 157}, {"limit", 50}}, 501);
         return doc.dump();
       }(),
       "level.json: /speedLimits: expected at most 500, not 501"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so a message logged for an earlier case cannot satisfy this
    // one.
    testing_support::LogCapture log;
    EXPECT_FALSE(c.read(c.text)) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << (log.lines().empty() ? "" : log.lines().front());
  }
}

// Holds the near side of two caps: 500 speed limits and 46 spheres are taken, where 501 limits and
// the 47th sphere, /parts/46, are refused above. Between them the two tests notice a cap that
// slips by one limit or one sphere.
TEST(ContentCaps, WhatTheGameShipsIsWithinThem) {
  const json doc = SmallLevel();
  json limits = doc;
  limits["speedLimits"] = Repeated({{"at", 157}, {"limit", 50}}, 500);
  EXPECT_TRUE(LevelDescription::Parse(limits.dump(), "level.json"));
  engine::ContentReader file(json{{"parts", Repeated({{"shape", "sphere"}, {"segments", 64}}, 46)}}.dump(), "m.json");
  EXPECT_TRUE(engine::Model::Read(file));
}

}  // namespace
}  // namespace levels_testing

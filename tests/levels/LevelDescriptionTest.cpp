/*
 * Covers how a level's JSON becomes a LevelDescription and how a folder of level files becomes the
 * list of levels. One group of tests reads good documents, among them the game's fifty levels;
 * another spoils SmallLevel and expects a refusal with the file's name and the place in it.
 * LevelDescription::Parse takes text, Load one file and LoadAll a folder, while Find and Refused
 * work on the levels folder under the current content path. That path is global, so the tests that
 * point it at a temporary folder put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>

#include <engine/Application.h>
#include <engine/platform/ApplicationSetup.h>

#include "LevelFixture.h"
#include "level/world/LevelDescription.h"
#include "support/WorldFixture.h"

namespace levels_testing {
namespace {

using nlohmann::json;

// Goes through text, so a test document meets the same parsing as a file. The name test.json leads
// the logged messages the tests look for.
std::optional<LevelDescription> ParseLevel(const json& doc) { return LevelDescription::Parse(doc.dump(), "test.json"); }

// Replaces a file of that name, which a test below relies on to change a track. The temporary
// stream is closed at the end of the statement, so the text is written out before the next read.
// The folder must exist already, since opening a stream does not create it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(LevelDescription, ReadsEveryPart) {
  const auto level = ParseLevel(SmallLevel());
  ASSERT_TRUE(level);
  EXPECT_EQ(level->number, 7);
  EXPECT_EQ(level->scene, "DesertTheme_Oil");
  EXPECT_EQ(level->stops(), 2);
  EXPECT_EQ(level->totalSeconds(), 130);
  EXPECT_EQ(level->maxCoins, 1000);
  EXPECT_EQ(level->maxXP, 101);
  // Counts the segments of the main route; those of the branch sit inside the switch segment and
  // are not added.
  EXPECT_EQ(level->track.route.size(), 3u);
  ASSERT_EQ(level->speedLimits.size(), 2u);
  EXPECT_EQ(level->speedLimits[1].route, "S1");
  EXPECT_EQ(level->speedLimits[1].limit, 30);
  ASSERT_EQ(level->switches.size(), 1u);
  // The file's fake direction is not followed: the way is the route's, and the sign's.
  EXPECT_EQ(level->switches[0].direction, eDIRECTION_TO_CHANGE::Left);
  EXPECT_DOUBLE_EQ(level->switches[0].arm, 60.0);
  EXPECT_FALSE(level->stations[0].leftSide);
  EXPECT_TRUE(level->stations[1].leftSide);
  EXPECT_DOUBLE_EQ(level->stations[0].StopStart(), 350.0);  // 10 m short of the far end, 40 m long
  EXPECT_FLOAT_EQ(level->signals[0].redSeconds, 7.0f);
  EXPECT_TRUE(level->signals[0].rightSide);
  EXPECT_EQ(level->signals[0].aspect, e_TRAIN_SIGNAL::Yellow);
  EXPECT_EQ(level->cameras[0].mode, e_CAMERA_MODE::BridgeView_2);
  EXPECT_EQ(level->cameras[0].offset, engine::Vector3(-15, 10, 0));
  EXPECT_EQ(level->tutorials[0].hint, e_INSTRUCTION_TRIGGER::HornTrigger);
  EXPECT_EQ(level->obstacles[1].look, "buffer");
  ASSERT_EQ(level->bridges.size(), 1u);
  EXPECT_EQ(level->bridges[0].route, "S1");
  EXPECT_DOUBLE_EQ(level->bridges[0].length, 60.0);
  ASSERT_EQ(level->aiVehicles.size(), 1u);
  EXPECT_FALSE(level->aiVehicles[0].leftSide);
  EXPECT_FLOAT_EQ(level->aiVehicles[0].speed, 12.0f);
  EXPECT_DOUBLE_EQ(level->aiVehicles[0].length, 200.0);
}

// The way at a switch is the route's: the branch's side when a station lies beyond it.
TEST(LevelDescription, TheWayAtASwitchIsTheWayTheRouteTakes) {
  struct Case {
    const char* turn;
    const char* lastRoute;
    eDIRECTION_TO_CHANGE way;
  };
  // In the third case no station lies beyond S1, so there is no way to ask for. In the fourth the
  // last station is on S2, which leaves S1's branch to the left, but S1 itself is still thrown to
  // its own side, right.
  for (const Case c : {Case{"left", "S1", eDIRECTION_TO_CHANGE::Left}, Case{"right", "S1", eDIRECTION_TO_CHANGE::Right},
                       Case{"left", "main", eDIRECTION_TO_CHANGE::None}, Case{"right", "S2", eDIRECTION_TO_CHANGE::Right}}) {
    json doc = SmallLevel();
    doc["track"]["route"][1]["turn"] = c.turn;
    // A second switch on the branch, whose own branch counts as beyond the first.
    doc["track"]["route"][1]["branch"].push_back(json::parse(
        R"({"type": "switch", "name": "S2", "turn": "left", "radius": 300, "angle": 10,
            "branch": [{"type": "straight", "length": 900}]})"));
    doc["stations"][1]["route"] = c.lastRoute;
    // These parts go to main in each case, while the AI vehicle stays on S1. The third case still
    // expects None, so a vehicle's route does not count as a way the train takes.
    doc["signals"][0]["route"] = "main";
    doc["cameras"][0]["route"] = "main";
    doc["bridges"][0]["route"] = "main";  // under the camera's bridge view
    doc["bridges"][0]["at"] = doc["cameras"][0]["at"];
    doc["speedLimits"][1]["route"] = "main";
    doc["obstacles"][1]["route"] = "main";
    const auto level = ParseLevel(doc);
    ASSERT_TRUE(level) << c.turn << " " << c.lastRoute;
    EXPECT_EQ(level->switches[0].direction, c.way) << c.turn << " " << c.lastRoute;
    EXPECT_EQ(level->RouteWay("S1"), c.way);
  }
  EXPECT_EQ(ParseLevel(SmallLevel())->RouteWay("NoSuchSwitch"), eDIRECTION_TO_CHANGE::None);
}

// A route is run in reverse past an odd number of trailing switches on the way to it; the way
// at a trailing switch is still the side its siding lies on.
TEST(LevelDescription, ARouteBehindATrailingSwitchIsRunInReverse) {
  struct Case {
    bool innerTrailing;
    const char* route;
    const char* reverseFrom;
  };
  // S1 is a trailing switch. With an ordinary S2 on its branch, route S2 lies past one trailing
  // switch and is run in reverse from S1. With S2 trailing too, the train has changed direction
  // twice, so S2 is run forwards and the answer is empty. Main passes no reversal.
  for (const Case c : {Case{false, "S1", "S1"}, Case{false, "S2", "S1"}, Case{true, "S2", ""}, Case{true, "main", ""}}) {
    json doc = SidingLevel();
    json inner = json::parse(R"({"type": "switch", "name": "S2", "turn": "left", "radius": 300, "angle": 10,
                                 "branch": [{"type": "straight", "length": 400}]})");
    inner["trailing"] = c.innerTrailing;
    doc["track"]["route"][1]["branch"].push_back(inner);
    const auto level = ParseLevel(doc);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->ReverseSwitch(c.route), c.reverseFrom) << c.route << " " << c.innerTrailing;
    EXPECT_EQ(level->RouteWay("S1"), eDIRECTION_TO_CHANGE::Right);
  }
}

TEST(LevelDescription, OptionalValuesHaveTheirDefaults) {
  // The camera's default mode is a bridge view, so a bridge has to lie under it even here: the
  // camera covers 200 to 300 and the bridge 250 to 350, which overlap for 50 m. Without the bridge
  // the file would be refused.
  const auto level = ParseLevel(json::parse(R"({
    "level": 1, "scene": "SnowTheme_Oil", "legSeconds": [90], "maxCoins": 0, "maxXP": 1,
    "track": {"route": [{"type": "straight", "length": 900}]},
    "stations": [{"at": 500}], "gates": [{"at": 300}], "signals": [{"at": 700}], "cameras": [{"at": 200}],
    "bridges": [{"at": 250}], "aiVehicles": [{"at": 400}]})"));
  ASSERT_TRUE(level);
  EXPECT_DOUBLE_EQ(level->start, 160.0);
  const auto& s = level->stations[0];
  EXPECT_EQ(s.route, "main");
  EXPECT_DOUBLE_EQ(s.length, 120.0);
  EXPECT_TRUE(s.leftSide);
  EXPECT_EQ(s.passengers, 4);
  EXPECT_DOUBLE_EQ(s.stopLength, 40.0);
  EXPECT_DOUBLE_EQ(level->gates[0].warning, 120.0);
  EXPECT_DOUBLE_EQ(level->signals[0].alert, 250.0);
  EXPECT_FLOAT_EQ(level->signals[0].redSeconds, 10.0f);
  EXPECT_EQ(level->signals[0].aspect, e_TRAIN_SIGNAL::Green);
  EXPECT_EQ(level->cameras[0].mode, e_CAMERA_MODE::BridgeView_1);
  EXPECT_DOUBLE_EQ(level->cameras[0].length, 100.0);
  EXPECT_DOUBLE_EQ(level->bridges[0].length, 100.0);
  const auto& v = level->aiVehicles[0];
  EXPECT_TRUE(v.leftSide);
  EXPECT_FLOAT_EQ(v.speed, 8.0f);
  EXPECT_DOUBLE_EQ(v.length, 260.0);
  EXPECT_DOUBLE_EQ(v.offset, 16.0);
}

// One change to a good document and the message expected for it. The change is made to a fresh
// copy in each case, so the cases cannot affect each other.
struct BadFile {
  const char* name;
  std::function<void(json&)> spoil;
  const char* reason;  // part of the logged error, after the file's name
};

// GoogleTest finds this by argument type when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

class BadLevelFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadLevelFile, IsRefusedWithTheReason) {
  json doc = SmallLevel();
  GetParam().spoil(doc);
  testing_support::LogCapture log;
  EXPECT_FALSE(ParseLevel(doc));
  EXPECT_TRUE(log.Contains(std::string("test.json: ") + GetParam().reason)) << GetParam().name;
  ASSERT_FALSE(log.lines().empty());
  // The start of the last line is compared and not the count in its brackets, because one change
  // may cause more than one error. The refusal has to come last, after the reasons.
  EXPECT_EQ(log.lines().back().rfind("test.json: refused (", 0), 0u) << GetParam().name;
}

// Several cases sit close to a limit. The camera's view covers 300 to 380, so a bridge from 380
// touches it without lying under it. A stop zone of 95 m is shorter than the 100 m platform but
// needs 105 with the 10 m left free at the far end. A platform of 120 m from 980 would end at 1100
// on a branch of 1004. A start at 852 is refused because the very end of the route does not count
// as on it.
const BadFile kBadFiles[] = {
    {"NoNumber", [](json& d) { d.erase("level"); }, "/level: missing"},
    {"NumberPastTheMap", [](json& d) { d["level"] = 51; }, "/level: expected a whole number from 1 to 50"},
    {"NumberAsText", [](json& d) { d["level"] = "7"; }, "/level: expected a whole number"},
    {"UnknownScene", [](json& d) { d["scene"] = "Moon theme"; },
     "/scene: expected one of \"City theme\", \"Daytheme\", \"DesertTheme_Oil\", \"GreenIland_theme\", "
     "\"SnowTheme_Oil\""},
    {"MisspeltKey", [](json& d) { d["speedlimits"] = json::array(); }, "unknown key \"speedlimits\""},
    {"MisspeltKeyInAPart", [](json& d) { d["stations"][0]["sides"] = "left"; }, "/stations/0: unknown key \"sides\""},
    {"TooFewLegTimes", [](json& d) { d["legSeconds"] = {60}; }, "/legSeconds: needs one time per station (2), has 1"},
    {"NegativeLegTime", [](json& d) { d["legSeconds"] = {60, -5}; },
     "/legSeconds/1: expected a whole number from 1 to 3600"},
    {"NoStation", [](json& d) {
       // The leg times are emptied as well, so their number agrees with the stations and the
       // missing station is what is left to report.
       d["stations"] = json::array();
       d["legSeconds"] = json::array();
     }, "/stations: a level needs at least one station"},
    {"LimitNoBoardShows", [](json& d) { d["speedLimits"][0]["limit"] = 45; },
     "/speedLimits/0/limit: expected a limit a board shows (25, 30, 50"},
    {"UnknownRoute", [](json& d) { d["hornZones"][0]["route"] = "S2"; },
     "/hornZones/0/route: expected one of \"S1\", \"main\""},
    {"UnknownSwitch", [](json& d) { d["switches"][0]["name"] = "S9"; }, "/switches/0/name: expected one of \"S1\""},
    {"SwitchTwice", [](json& d) { d["switches"].push_back(d["switches"][0]); },
     "/switches/1/name: switch \"S1\" is listed twice"},
    {"WrongDirection", [](json& d) { d["switches"][0]["direction"] = "Up"; },
     "/switches/0/direction: expected one of \"Left\", \"Right\""},
    {"WrongSide", [](json& d) { d["stations"][0]["side"] = "middle"; },
     "/stations/0/side: expected one of \"left\", \"right\""},
    {"UnknownHint", [](json& d) { d["tutorials"][0]["hint"] = "Jump"; }, "/tutorials/0/hint: expected one of"},
    {"UnknownCameraMode", [](json& d) { d["cameras"][0]["mode"] = "Sky"; }, "/cameras/0/mode: expected one of"},
    {"BridgeViewWithoutABridge", [](json& d) { d.erase("bridges"); },
     "/cameras/0/mode: a bridge view needs a bridge under its stretch"},
    {"BridgeOnAnotherRoute", [](json& d) { d["bridges"][0]["route"] = "main"; },
     "/cameras/0/mode: a bridge view needs a bridge under its stretch"},
    {"BridgePastTheView", [](json& d) { d["bridges"][0]["at"] = 380; },
     "/cameras/0/mode: a bridge view needs a bridge under its stretch"},
    {"UnknownAspect", [](json& d) { d["signals"][0]["aspect"] = "blue"; },
     "/signals/0/aspect: expected one of \"green\", \"yellow\""},
    {"VehicleSideUnknown", [](json& d) { d["aiVehicles"][0]["side"] = "up"; },
     "/aiVehicles/0/side: expected one of \"left\", \"right\""},
    {"CurveTrainThatBarelyRuns",
     [](json& d) { d["curveTrains"] = json::parse(R"([{"at": 100, "from": 300, "to": 250}])"); },
     "/curveTrains/0/to: the AI train must run at least 100 m"},
    {"CurveTrainOfNoTrain",
     [](json& d) { d["curveTrains"] = json::parse(R"([{"at": 100, "from": 300, "to": 100, "train": 11}])"); },
     "/curveTrains/0/train: expected a whole number from 1 to 10"},
    {"BadOffset", [](json& d) { d["cameras"][0]["offset"] = {1, 2}; },
     "/cameras/0/offset: expected a list of 3 numbers"},
    {"StopZoneLongerThanPlatform", [](json& d) { d["stations"][0]["stopLength"] = 95; },
     "/stations/0: the stop zone must fit on the platform"},
    {"AlertBeforeTheRoute", [](json& d) { d["signals"][0]["alert"] = 600; },
     "/signals/0: the alert volume would begin before the route does"},
    {"NegativeDistance", [](json& d) { d["obstacles"][0]["at"] = -4; },
     "/obstacles/0/at: expected a number from 0 to 100000"},
    {"HugeDistance", [](json& d) { d["stations"][1]["at"] = 1e300; },
     "/stations/1/at: expected a number from 0 to 100000"},
    {"DistanceAsText", [](json& d) { d["stations"][1]["at"] = "far"; }, "/stations/1/at: expected a number"},
    {"PartAsText", [](json& d) { d["gates"][0] = "gate"; }, "/gates/0: expected an object"},
    {"UnknownLook", [](json& d) { d["obstacles"][0]["look"] = "cow"; },
     "/obstacles/0/look: expected one of \"buffer\", \"wagon\""},
    {"NoTrack", [](json& d) { d.erase("track"); }, "/track: missing"},
    {"TrackWithoutRoute", [](json& d) { d["track"] = json::object(); }, "/track/route: missing"},
    {"TrackFileMissing", [](json& d) { d["track"] = "NoSuchTrack.json"; },
     "/track: the track file \"NoSuchTrack.json\" is refused"},
    {"MisspeltKeyInTheTrack", [](json& d) { d["track"]["route"][0]["lenght"] = 600; },
     "/track/route/0: unknown key \"lenght\""},
    {"SegmentLengthAsText", [](json& d) { d["track"]["route"][1]["branch"][1]["length"] = "long"; },
     "/track/route/1/branch/1/length: expected a number"},
    // Spots the track does not reach (main is 852 m long, the branch S1 1004 m).
    {"StartPastTheTrack", [](json& d) { d["start"] = 900; }, "/start: expected a start on the main route (852 m long)"},
    {"StartAtTheVeryEnd", [](json& d) { d["start"] = 852; }, "/start: expected a start on the main route"},
    {"PlatformPastTheBranch", [](json& d) { d["stations"][1]["at"] = 980; },
     "/stations/1/at: expected a platform (120 m, and 40 m before it) on route \"S1\" (1004 m long)"},
    {"PlatformPastTheMainRoute", [](json& d) { d["stations"][0]["at"] = 5000; },
     "/stations/0/at: expected a platform (100 m, and 40 m before it) on route \"main\" (852 m long)"},
    {"PlatformBeforeTheRoute", [](json& d) { d["stations"][0]["at"] = 60; },
     "/stations/0/at: expected a platform (100 m, and 40 m before it) on route \"main\""},
};

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, BadLevelFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDescription, EveryMistakeIsReportedThenTheFileIsRefusedOnce) {
  json doc = SmallLevel();
  doc["stations"][1]["at"] = "far";
  doc["stations"][0]["distnace"] = 3;
  doc["maxXP"] = 0;
  testing_support::LogCapture log;
  EXPECT_FALSE(ParseLevel(doc));
  // Whole lists are compared, so an extra message would fail too: the unreadable distance of the
  // second station must not lead to another complaint about where its platform lies. The order is
  // the reader's, with maxXP first though it was spoiled last.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"test.json: /maxXP: expected a whole number from 1 to 1000000",
                                                   "test.json: /stations/0: unknown key \"distnace\"",
                                                   "test.json: /stations/1/at: expected a number",
                                                   "test.json: refused (3 errors)"}));
}

TEST(LevelDescription, TextThatIsNoObjectIsRefused) {
  // The place is where reading stopped. The third text has 12 characters and breaks off after the
  // comma, so the error is at column 13, one past its end; the empty text fails at column 1.
  const std::pair<const char*, const char*> cases[] = {
      {"", "broken.json: not valid JSON (line 1, column 1)"},
      {"[1, 2]", "broken.json: expected an object"},
      {"{\"level\": 1,", "broken.json: not valid JSON (line 1, column 13)"},
  };
  for (const auto& [text, line] : cases) {
    testing_support::LogCapture log;
    EXPECT_FALSE(LevelDescription::Parse(text, "broken.json")) << text;
    EXPECT_TRUE(log.Contains(line)) << text;
  }
}

class LevelFolder : public ::testing::Test {
 protected:
  void SetUp() override { engine::ApplicationSetup::setContentPath(dir_.path().string()); }
  void TearDown() override { engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR); }
  std::string Folder(const std::string& name) const {
    std::filesystem::create_directories(dir_.path() / name);
    return (dir_.path() / name).string();
  }
  testing_support::TempDir dir_;
};

TEST_F(LevelFolder, BadFilesAndRepeatedNumbersAreLeftOut) {
  const std::string folder = Folder("levels");
  json nine = SmallLevel();
  nine["level"] = 9;
  Write(folder + "/A_Level9.json", nine.dump());
  Write(folder + "/B_Level7.json", SmallLevel().dump());
  Write(folder + "/C_Level7again.json", SmallLevel().dump());
  Write(folder + "/D_Broken.json", "{");
  Write(folder + "/notes.txt", "not a level");
  testing_support::LogCapture log;
  // B describes level 7 before C does, so C is the repeat and is refused although it is valid by
  // itself. The result is ordered by number, which puts 7 from B before 9 from A.
  const auto levels = LevelDescription::LoadAll(folder);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].number, 7);  // by number, not by file name
  EXPECT_EQ(levels[0].source, folder + "/B_Level7.json");
  EXPECT_EQ(levels[1].number, 9);
  EXPECT_TRUE(log.Contains("levels/C_Level7again.json: /level: another file already describes level 7"));
  EXPECT_TRUE(log.Contains("levels/C_Level7again.json: refused (1 error)"));
  EXPECT_TRUE(log.Contains("levels/D_Broken.json: not valid JSON"));
  EXPECT_FALSE(log.Contains("notes.txt"));
}

TEST_F(LevelFolder, MissingFolderAndFileAreReported) {
  testing_support::LogCapture log;
  EXPECT_TRUE(LevelDescription::LoadAll(dir_.file("nowhere")).empty());
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_FALSE(LevelDescription::Load(dir_.file("missing.json")));
  EXPECT_TRUE(log.Contains("missing.json: cannot be read"));
}

// A run asked for a level whose only file is refused is told so; a level with no file at all,
// or with a good file beside a refused one, is not refused.
TEST_F(LevelFolder, ALevelIsRefusedWhenAFileThatMayBeItsIsRefused) {
  const std::string folder = Folder("levels");
  json seven = SmallLevel();
  Write(folder + "/Level07.json", seven.dump());
  json nine = SmallLevel();
  nine["level"] = 9;
  nine["stations"][0]["at"] = "far";
  Write(folder + "/Level09.json", nine.dump());
  json badSeven = nine;
  badSeven["level"] = 7;
  Write(folder + "/Level07b.json", badSeven.dump());
  // The number 9 can still be read from the refused file, which ties the refusal to that level.
  EXPECT_TRUE(LevelDescription::Refused(9));
  EXPECT_FALSE(LevelDescription::Find(9));
  EXPECT_FALSE(LevelDescription::Refused(7));
  // Asked before Level03.json is written: the refused files so far name 7 and 9, so level 3 simply
  // has no file. The same question after the write gives the other answer, so the folder has to be
  // read again and not remembered.
  EXPECT_FALSE(LevelDescription::Refused(3));
  Write(folder + "/Level03.json", "{\"level\": 3,");
  EXPECT_TRUE(LevelDescription::Refused(3)) << "its number cannot be read: it may be level 3's";
}

TEST_F(LevelFolder, TrackNamedByItsFile) {
  Write(Folder("tracks") + "/Loop.json", R"({"name": "Loop", "route": [{"type": "straight", "length": 800}]})");
  json doc = SmallLevel();
  doc["track"] = "Loop.json";
  // Loop is a single straight without a switch S1, so the entry for it must go and the parts that
  // lie on S1 must move to main; left as they are, they would be refused for an unknown switch and
  // route. Its 800 m still hold the second platform, which ends at 760.
  doc["switches"] = json::array();
  for (const char* part : {"speedLimits", "stations", "signals", "cameras", "bridges", "aiVehicles", "obstacles"})
    for (auto& item : doc[part]) item["route"] = "main";
  const auto level = ParseLevel(doc);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->track.name, "Loop");

  // A mistake in the track's file refuses the track file and the level with it.
  Write(Folder("tracks") + "/Loop.json", R"({"name": "Loop", "route": [{"type": "straight", "length": "long"}]})");
  testing_support::LogCapture log;
  // Two files are reported: the track file with its own place and refusal, and the level at the
  // key that named it.
  EXPECT_FALSE(ParseLevel(doc));
  EXPECT_TRUE(log.Contains("tracks/Loop.json: /route/0/length: expected a number"));
  EXPECT_TRUE(log.Contains("tracks/Loop.json: refused (1 error)"));
  EXPECT_TRUE(log.Contains("test.json: /track: the track file \"Loop.json\" is refused"));
}

// The theme scene of each level, as the level map has it.
std::string ThemeOf(int level) {
  // Levels in none of the four sets belong to the snow scene, level 2 for one. The sets share no
  // number, so the order of the checks below does not matter.
  const std::set<int> desert = {1, 3, 5, 7, 8, 10, 13, 15, 18, 20, 27, 33, 38, 43, 50};
  const std::set<int> night = {22, 25, 30, 34, 39, 44, 47}, city = {21, 24, 29, 32, 37, 42, 48};
  const std::set<int> day = {23, 28, 35, 41, 46};
  if (desert.count(level)) return "DesertTheme_Oil";
  if (night.count(level)) return "GreenIland_theme";
  if (city.count(level)) return "City theme";
  return day.count(level) ? "Daytheme" : "SnowTheme_Oil";
}

// The content every theme scene builds from, and the level map's details come from.
TEST(ShippedLevels, FiftyLevelsEachInItsThemeScene) {
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  testing_support::LogCapture log;
  const auto levels = LevelDescription::LoadAll(LevelDescription::Folder());
  // The message is built when the check fails, and then there is a line, so front() is not called
  // on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  ASSERT_EQ(levels.size(), 50u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelDescription& l = levels[i];
    // The list is ordered by number, so entry i being level i + 1 shows that no number from 1 to
    // 50 is missing or repeated.
    EXPECT_EQ(l.number, static_cast<int>(i) + 1);
    EXPECT_EQ(l.scene, ThemeOf(l.number)) << l.number;
    EXPECT_LE(l.stops(), 6) << l.number;
    ASSERT_TRUE(LevelDescription::Find(l.number));
    EXPECT_EQ(LevelDescription::Find(l.number)->number, l.number);
  }
  EXPECT_EQ(levels.front().stops(), 1);
  // Later levels have more stops.
  const auto stops = [&](size_t from, size_t to) {
    // The bounds are positions in the list with the end left out: 40 to 50 means levels 41 to 50,
    // which are compared with levels 11 to 20.
    int total = 0;
    for (size_t i = from; i < to; ++i) total += levels[i].stops();
    return total;
  };
  EXPECT_GT(stops(40, 50), stops(10, 20));
  EXPECT_GE(levels.back().stops(), 5);
  // The horn is asked for where a road crosses: a horn zone ends shortly before every crossing.
  for (const LevelDescription& l : levels)
    for (const auto& g : l.gates)
      EXPECT_TRUE(std::any_of(l.hornZones.begin(), l.hornZones.end(), [&](const LevelDescription::HornZone& h) {
        // The zone has to begin before the crossing on the same route, and its end may lie at most
        // 200 m short of it. A zone of 150 m from 700 ends at 850, and a crossing at 1000 is 150 m
        // on, so it counts; with the crossing at 1100 the gap of 250 m is too long.
        return h.route == g.route && h.at < g.at && g.at - (h.at + h.length) <= 200.0;
      })) << "level " << l.number << ": no horn zone before the crossing at " << g.at;
}

}  // namespace
}  // namespace levels_testing

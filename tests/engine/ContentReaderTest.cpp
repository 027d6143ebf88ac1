/*
 * Checks how ContentReader reports faults in JSON documents. A reader function walks the values
 * from the root, each faulty value logs a line with its path, and reading goes on, so that one
 * pass finds all the errors. Finish comes last: it gives the verdict and, after any error, logs
 * the refusal with the count. The tests capture the log before they build the reader and mostly
 * compare it line by line, so the wording and order of messages are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

#include <engine/Application.h>
#include <engine/ContentReader.h>
#include <engine/platform/ApplicationSetup.h>

#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

using engine::ContentReader;
using engine::ContentValue;

enum class Side { Left, Right };
const ContentValue::Choices<Side> kSides = {{"left", Side::Left}, {"right", Side::Right}};

// A small reader of the kind every content reader is: a level-like document of stations.
void ReadStations(const ContentValue& doc) {
  // Object takes the complete set of allowed keys and reports the others at once, so unknown keys
  // come before the errors of the members read below. It is false when the value is no object, and
  // then there is nothing to read.
  if (!doc.Object({"level", "stations", "name"})) return;
  doc["level"].Whole(1, 50);
  // A fallback makes a member optional: a missing name is accepted, while a missing level, read
  // without one, is an error. A name of the wrong type is reported either way.
  doc["name"].Text(std::string("Level"));
  // The stations are read after the name, so in the WrongContainers case the error about the name
  // comes first although the document has them the other way round.
  for (const ContentValue& s : doc["stations"].List()) {
    // A faulty entry is skipped and not the whole list, so the stations after it are still
    // checked.
    if (!s.Object({"distance", "side", "offset"})) continue;
    s["distance"].Number(0, 100000);
    s["side"].OneOf(kSides, Side::Left);
    s["offset"].Numbers(engine::Vector3(0.0f));
  }
}

struct Case {
  const char* name;
  const char* text;
  std::vector<std::string> errors;  // every line before the refusal, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Failures then show the case's name and not a dump of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ContentReaderCase : public ::testing::TestWithParam<Case> {};

TEST_P(ContentReaderCase, LogsEveryErrorThenRefusesTheFile) {
  testing_support::LogCapture log;
  ContentReader file(GetParam().text, "Level04.json");
  ReadStations(file.root());
  EXPECT_FALSE(file.Finish());
  std::vector<std::string> expected = GetParam().errors;
  // The count is taken before the refusal line is added, so that line does not count itself.
  expected.push_back("Level04.json: refused (" + std::to_string(expected.size()) +
                     (expected.size() == 1 ? " error)" : " errors)"));
  EXPECT_EQ(log.lines(), expected);
}

const Case kCases[] = {
    {"WrongType", R"({"level": 4, "stations": [{}, {}, {"distance": "far"}]})",
     {"Level04.json: /stations/0/distance: missing", "Level04.json: /stations/1/distance: missing",
      "Level04.json: /stations/2/distance: expected a number"}},
    {"OutOfRange", R"({"level": 51, "stations": [{"distance": 1e300}]})",
     {"Level04.json: /level: expected a whole number from 1 to 50",
      "Level04.json: /stations/0/distance: expected a number from 0 to 100000"}},
    {"NotWhole", R"({"level": 4.5, "stations": []})", {"Level04.json: /level: expected a whole number"}},
    {"UnknownKeys", R"({"level": 4, "stations": [{"distnace": 3}], "extra": null})",
     {"Level04.json: unknown key \"extra\"", "Level04.json: /stations/0: unknown key \"distnace\"",
      "Level04.json: /stations/0/distance: missing"}},
    {"UnknownKeyInAPart", R"({"level": 4, "stations": [{"distance": 3, "distnace": 3}]})",
     {"Level04.json: /stations/0: unknown key \"distnace\""}},
    {"NotAName", R"({"level": 4, "stations": [{"distance": 3, "side": "middle"}, {"distance": 3, "side": 2}]})",
     {"Level04.json: /stations/0/side: expected one of \"left\", \"right\"",
      "Level04.json: /stations/1/side: expected one of \"left\", \"right\""}},
    {"ShortVector", R"({"level": 4, "stations": [{"distance": 3, "offset": [1, 2]}]})",
     {"Level04.json: /stations/0/offset: expected a list of 3 numbers"}},
    {"WrongContainers", R"({"level": 4, "stations": {"distance": 3}, "name": ["Level"]})",
     {"Level04.json: /name: expected a string", "Level04.json: /stations: expected a list"}},
    {"PartNotAnObject", R"({"level": 4, "stations": [7]})", {"Level04.json: /stations/0: expected an object"}},
    {"Missing", R"({"stations": []})", {"Level04.json: /level: missing"}},
    {"NotAnObject", R"([1, 2])", {"Level04.json: expected an object"}},
    {"NotJson", "{\n  \"level\": 4,\n  \"stations\": x\n}", {"Level04.json: not valid JSON (line 3, column 15)"}},
    {"Empty", "", {"Level04.json: not valid JSON (line 1, column 1)"}},
    {"NumberPastADouble", R"({"level": 4, "stations": [{"distance": 1e400}]})",
     {"Level04.json: not valid JSON (a number too large)"}},
    {"KeyWithASlash", R"({"level": 4, "stations": [{"distance": 3, "a/b~": 1}]})",
     {"Level04.json: /stations/0: unknown key \"a/b~\""}},
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Documents, ContentReaderCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentReader, AGoodDocumentIsReadSilently) {
  testing_support::LogCapture log;
  ContentReader file(R"({"level": 4, "stations": [{"distance": 12.5, "side": "right", "offset": [1, 2, 3]}]})",
                     "Level04.json");
  const ContentValue doc = file.root();
  ReadStations(doc);
  // The values are read a second time here: reading uses nothing up, and the same document answers
  // again after ReadStations has walked it.
  EXPECT_EQ(doc["stations"][0]["distance"].Number(0, 100), 12.5);
  EXPECT_EQ(doc["stations"][0]["side"].OneOf(kSides), Side::Right);
  EXPECT_EQ(doc["stations"][0]["offset"].Numbers(engine::Vector3(0.0f)), engine::Vector3(1, 2, 3));
  EXPECT_EQ(doc["name"].Text(std::string("Level")), "Level");
  EXPECT_TRUE(file.Finish());
  EXPECT_TRUE(log.lines().empty());
}

TEST(ContentReader, ValuesBelowAMissingOrWrongOneAreQuiet) {
  testing_support::LogCapture log;
  ContentReader file(R"({"track": 3})", "t.json");
  const ContentValue doc = file.root();
  // Here track is a number, so asking it for a member logs one error. The steps below it log
  // nothing more and the read ends in the default 0.
  EXPECT_EQ(doc["track"]["route"][0]["length"].Number(0, 10), 0.0);
  EXPECT_TRUE(doc["absent"]["route"].List().empty());
  EXPECT_EQ(doc["track"]["name"].Text(), "");
  EXPECT_FALSE(file.Finish());
  // Although track is asked for members twice, its error appears once, and the read below the
  // absent key adds no line.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"t.json: /track: expected an object", "t.json: refused (1 error)"}));
}

// A document may give a value thousands of names to be one of; its errors stay one short line.
TEST(ContentReader, ALongListOfNamesIsCutShort) {
  ContentValue::Choices<int> many;
  std::vector<std::string> names;
  // The names run from S10000 to S14999. With five digits each, their alphabetical order is also
  // their numeric order, which makes the first twelve in the message predictable, and S20000 is
  // not among them.
  for (int i = 0; i < 5000; ++i) names.push_back("S" + std::to_string(10000 + i));
  for (int i = 0; i < 5000; ++i) many.emplace(names[static_cast<size_t>(i)], i);
  testing_support::LogCapture log;
  ContentReader file(R"({"route": "S20000"})", "r.json");
  EXPECT_FALSE(file.root()["route"].OneOf(many));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines()[0],
            "r.json: /route: expected one of \"S10000\", \"S10001\", \"S10002\", \"S10003\", \"S10004\", "
            "\"S10005\", \"S10006\", \"S10007\", \"S10008\", \"S10009\", \"S10010\", \"S10011\", ... (5000 in all)");
}

TEST(ContentReader, AHostileDeepDocumentIsRefusedBeforeItIsWalked) {
  for (const char open : {'[', '{'}) {
    std::string text;
    // Each step opens one more list, or an object whose only member is the next object. A
    // recursive walk of 100000 levels could exhaust the stack, so the refusal has to come first.
    for (int i = 0; i < 100000; ++i) text += open == '[' ? "[" : "{\"a\":";
    text += "1";
    for (int i = 0; i < 100000; ++i) text += open == '[' ? ']' : '}';
    testing_support::LogCapture log;
    ContentReader file(text, "deep.json");
    EXPECT_FALSE(file.root().present());
    EXPECT_FALSE(file.Finish());
    EXPECT_TRUE(log.Contains("deep.json: nested deeper than 200 levels")) << open;
  }
  // The limit itself is allowed: exactly kMaxDepth lists, one inside the other, still pass.
  std::string allowed(ContentReader::kMaxDepth, '[');
  allowed += std::string(ContentReader::kMaxDepth, ']');
  ContentReader file(allowed, "deep.json");
  EXPECT_TRUE(file.Finish());
}

// The content path is shared by the whole process, so TearDown has to put the real folder back for
// the tests that run afterwards.
class ContentFileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() / "content" / "levels");
    engine::ApplicationSetup::setContentPath((dir_.path() / "content").string() + "/");
  }
  void TearDown() override { engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR); }
  testing_support::TempDir dir_;
};

TEST_F(ContentFileNames, AFileIsNamedFromTheContentFoldersParentOrAsGiven) {
  const std::string inside = dir_.file("content/levels/Level04.json");
  std::ofstream(inside) << R"({"level": 4})";
  testing_support::LogCapture log;
  // The file is good JSON without stations, so asking for the list produces an error whose prefix
  // shows how the file is named. The content folder's parent is the temporary folder, which leaves
  // content/levels/Level04.json.
  ContentReader::Open(inside).root()["stations"].List();
  EXPECT_TRUE(log.Contains("content/levels/Level04.json: /stations: missing")) << log.lines().front();
  EXPECT_FALSE(log.Contains(dir_.path().string()));
  // This file lies beside the content folder and not in it, so its path is logged in full. It was
  // not created, which gives the error for a file that cannot be read.
  ContentReader missing = ContentReader::Open(dir_.file("Level05.json"));
  EXPECT_FALSE(missing.Finish());
  EXPECT_TRUE(log.Contains(dir_.file("Level05.json") + ": cannot be read"));
}

}  // namespace
}  // namespace engine_tests

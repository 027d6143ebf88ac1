/*
 * Checks the track from its geometry up to the built objects. The path tests compare positions and
 * projections with values worked out by hand, and the description tests feed JSON to the parser
 * and read its complaints from a LogCapture. The build tests turn descriptions into a root object
 * whose TrackLayout leads to the routes, switches and pieces. Those tests need the world that
 * their fixture provides, while the path and description tests run without one.
 */
#include <gtest/gtest.h>

#include <engine/physics/BoxCollider.h>
#include <engine/physics/MeshCollider.h>

#include "support/WorldFixture.h"
#include "track/RailPiece.h"
#include "track/RailProfile.h"
#include "track/TrackBuilder.h"
#include "track/TrackChangeHandler.h"
#include "track/TrackLayout.h"
#include "track/TrackPath.h"
#include "track/TrackPlacement.h"

namespace track_test {
namespace {

using engine::Vector3;
constexpr double kPi = 3.14159265358979323846;

TEST(TrackPathTest, CurvesGradientsAndProjectionsAgree) {
  TrackPath path;
  path.AddStraight(100);
  path.AddCurve(200, 90, true);  // a quarter circle to the right
  path.AddGradient(100, 0.02);
  path.AddStraight(50);
  // A quarter of the circle's circumference, about 314.16 m, so the curve runs from 100 to about
  // 414.16 and the whole path is about 564.16 m long.
  const double arc = 200 * kPi / 2;
  EXPECT_NEAR(path.length(), 100 + arc + 150, 1e-6);
  const Vector3 end = path.PositionAt(100 + arc);
  // The path starts at the origin heading along +z. The straight brings it to z = 100, and the
  // quarter circle adds its 200 m radius to both x and z.
  EXPECT_NEAR(end.x, 200.0f, 1e-3f);
  EXPECT_NEAR(end.z, 300.0f, 1e-3f);
  EXPECT_NEAR(path.HeadingAt(100 + arc), 90.0f, 1e-4f);
  EXPECT_NEAR(path.CurvatureAt(150), 1.0f / 200.0f, 1e-7f);
  EXPECT_EQ(path.KindAt(50), TrackPath::Kind::Straight);
  // The grade eases in over the gradient: half the final grade's rise over its length.
  EXPECT_NEAR(path.PositionAt(100 + arc + 100).y, 0.5f * 0.02f * 100, 1e-4f);
  // The gradient has gained 1 m by its end, and the last 50 m keep the full grade of 0.02 for
  // another 1 m, 2 m in all.
  EXPECT_NEAR(path.PositionAt(path.length()).y, 1.0f + 0.02f * 50, 1e-4f);
  EXPECT_NEAR(path.GradeAt(path.length()), 0.02f, 1e-6f);
  // One sample lies on the first straight and three on the curve, all on the level part, so moving
  // 1.5 m right and 0.7 m up must come back as exactly those two offsets.
  for (double s : {10.0, 140.0, 250.0, 390.0}) {
    const Vector3 p = path.PositionAt(s) + path.RightAt(s) * 1.5f + Vector3(0, 0.7f, 0);
    const TrackPath::Projection at = path.Project(p);
    EXPECT_NEAR(at.distance, s, 1e-3) << s;
    EXPECT_NEAR(at.lateral, 1.5f, 1e-3f) << s;
    EXPECT_NEAR(at.vertical, 0.7f, 1e-3f) << s;
    // A point straight beside the route is not off it in plan, however large its lateral is; this
    // distance grows past an end.
    EXPECT_EQ(at.planDistance, 0.0f);
  }
  // Beyond the end the point is off the route by how far it is past it.
  const TrackPath::Projection past = path.Project(path.PositionAt(path.length()) + Vector3(10, 0, 0));
  EXPECT_NEAR(past.planDistance, 10.0f, 1e-3f);
}

// Headings are wrapped in one step: a path that starts facing 1e300 degrees is still projected at once.
TEST(TrackPathTest, AnyStartingHeadingProjects) {
  // Covers zero, whole turns and both signs. Subtracting 360 again and again would not finish for
  // 1e300, since a double that large does not change when 360 is taken away.
  for (const double heading : {0.0, 720.0, -1e6, 1e300, -1e300}) {
    SCOPED_TRACE(heading);
    TrackPath path(TrackPath::State{glm::dvec3(0.0), heading, 0.0});
    path.AddCurve(200, 90, false);
    path.AddStraight(100);
    // The path is about 414.16 m long, so 414 tests a point just short of its end.
    for (double s : {0.0, 100.0, 300.0, 414.0}) {
      const TrackPath::Projection at = path.Project(path.PositionAt(s));
      // The allowance stays at 1 mm for headings up to 1e12 degrees and then grows with them,
      // because large doubles are too coarse to hold the exact direction. At 1e300 what counts is
      // that the projection returns.
      EXPECT_NEAR(at.distance, s, 1e-3 * std::max(1.0, std::fabs(heading) * 1e-12)) << s;
    }
  }
}

TEST(TrackDescriptionTest, ATrackWithMistakesIsRefusedWithEveryMistakeReported) {
  testing_support::LogCapture log;
  EXPECT_FALSE(TrackDescription::Parse(R"({
    "route": [
      {"type": "straight", "length": 100},
      {"type": "straight", "length": -5},
      {"type": "curve", "radius": 300, "angle": 20},
      {"type": "loop"},
      {"type": "gradient", "length": 50, "grade": 0.5},
      {"type": "switch", "turn": "left", "radius": 300, "angle": 10},
      {"type": "curve", "radius": "wide", "angle": 20, "turn": "right", "lenght": 3}
    ],
    "placements": [{"kind": "trigger", "at": 10, "route": "S1"}, {"kind": "fountain", "at": 5}, {"kind": "board"},
                   {"kind": "board", "at": 5, "properties": 3}]
  })",
                                       "bad.json"));
  // Indices count from zero, so /route/1 is the second segment. A segment can give several lines:
  // the last one is reported for its unknown key and for its radius. The switch without a name
  // adds no route, which leaves main as the one name a placement may use.
  const std::vector<std::string> expected = {
      "bad.json: /route/1/length: expected a number from 0.1 to 100000",
      "bad.json: /route/2/turn: missing",
      "bad.json: /route/3/type: expected one of \"curve\", \"gradient\", \"straight\", \"switch\"",
      "bad.json: /route/4/grade: expected a number from -0.1 to 0.1",
      "bad.json: /route/5/name: missing",
      "bad.json: /route/6: unknown key \"lenght\"",
      "bad.json: /route/6/radius: expected a number",
      "bad.json: /placements/0/route: expected one of \"main\"",
      "bad.json: /placements/1/kind: expected one of \"board\", \"obstacle\", \"platform\", \"signal\", \"trigger\"",
      "bad.json: /placements/2/at: missing",
      "bad.json: /placements/3/properties: expected an object",
      "bad.json: refused (11 errors)"};
  // Comparing the whole list also fixes the order of the messages and rules out extra ones.
  EXPECT_EQ(log.lines(), expected);
  // The lines already checked are dropped so that the next checks see new messages only.
  log.Clear();
  EXPECT_FALSE(TrackDescription::Parse("[1, 2", "broken.json"));
  // The text has five characters, so the error is placed at column 6, where the closing bracket
  // was expected.
  EXPECT_TRUE(log.Contains("broken.json: not valid JSON (line 1, column 6)"));
  EXPECT_FALSE(TrackDescription::Load("/nonexistent/track.json"));
  EXPECT_TRUE(log.Contains("/nonexistent/track.json: cannot be read"));
}

// Every segment is within the longest distance, but the route would be built piece by piece
// for thousands of kilometres.
TEST(TrackDescriptionTest, ARouteOrBranchLongerThanTheLongestDistanceIsRefused) {
  // Fifty segments of 100000 m, each allowed by itself, add up to 5000000 m.
  std::string longMain = R"({"route": [)";
  for (int i = 0; i < 50; ++i) longMain += std::string(i ? "," : "") + R"({"type": "straight", "length": 100000})";
  longMain += "]}";
  // The branch's length includes the turn-out of its switch: 300 m over 10 degrees is about 52 m,
  // the straight is 60000 and the wide curve about 52360, together 112412 m. The main route stays
  // short, so the branch alone causes the refusal.
  const char* longBranch = R"({"route": [{"type": "straight", "length": 10},
      {"type": "switch", "name": "S1", "turn": "left", "radius": 300, "angle": 10, "branch": [
        {"type": "straight", "length": 60000}, {"type": "curve", "radius": 100000, "angle": 30, "turn": "right"}]}]})";
  testing_support::LogCapture log;
  EXPECT_FALSE(TrackDescription::Parse(longMain, "long.json"));
  EXPECT_FALSE(TrackDescription::Parse(longBranch, "branch.json"));
  // A route just under the limit is accepted, and the list below shows that it logs nothing.
  EXPECT_TRUE(TrackDescription::Parse(R"({"route": [{"type": "straight", "length": 99000}]})", "fits.json"));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "long.json: /route: expected a route of at most 100000 m, not 5000000 m",
                             "long.json: refused (1 error)",
                             "branch.json: /route/1/branch: expected a route of at most 100000 m, not 112412 m",
                             "branch.json: refused (1 error)"}));
}

// A track nested as deep as a hostile file may nest it is refused before any branch is walked.
TEST(TrackDescriptionTest, AHostileDeepTrackIsRefused) {
  // Every round opens an array and an object, so the text nests about 200000 levels deep against a
  // limit of 200. The brackets are all closed again, which keeps the JSON well formed and leaves
  // the depth as the reason for refusal.
  std::string text = R"({"route": )";
  for (int i = 0; i < 100000; ++i)
    text += R"([{"type": "switch", "name": "S", "turn": "left", "radius": 300, "angle": 5, "branch": )";
  text += "[]";
  for (int i = 0; i < 100000; ++i) text += "}]";
  text += "}";
  testing_support::LogCapture log;
  EXPECT_FALSE(TrackDescription::Parse(text, "deep.json"));
  EXPECT_TRUE(log.Contains("deep.json: nested deeper than 200 levels"));
}

// Adds the content folder's test track to the fresh world. The tests using it depend on the names
// in that file, such as Switch1, Platform and Buffer.
class TrackBuildTest : public testing_support::WorldTest {
 protected:
  engine::Object& BuildTestTrack() {
    auto d = TrackDescription::Load(std::string(RAILRUN_CONTENT_DIR) + "/tracks/TestTrack.json");
    EXPECT_TRUE(d);
    return TrackBuilder::Build(*d);
  }
  // Keeps the order of the children, with one entry for each. Callers use the entries directly, so
  // each child has to be a piece with a collider of its own.
  static std::vector<engine::Collider*> Colliders(const engine::Transform& route) {
    std::vector<engine::Collider*> out;
    for (engine::Transform* piece : route.children()) out.push_back(piece->gameObject().GetComponent<engine::Collider>());
    return out;
  }
};

TEST_F(TrackBuildTest, RoutesArePiecesEndToEndWithTheirOwnColliders) {
  engine::Object& root = BuildTestTrack();
  const auto* layout = root.GetComponent<TrackLayout>();
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->routes.size(), 2u);
  for (const TrackLayout::Route& r : layout->routes) {
    std::vector<const RailPiece*> pieces;
    for (auto* piece : root.GetComponentsInChildren<RailPiece>())
      if (piece->route == r.name) pieces.push_back(piece);
    // The through pieces of a switch hang under its own transform, so the order in the hierarchy
    // need not be the order along the route. The pairwise check below needs them sorted.
    std::sort(pieces.begin(), pieces.end(), [](auto* a, auto* b) { return a->startDistance < b->startDistance; });
    ASSERT_FALSE(pieces.empty());
    EXPECT_FLOAT_EQ(pieces.front()->startDistance, 0.0f);
    // Each piece must start where the one before it ended: a gap would leave a hole in the track,
    // and an overlap would lay rails twice.
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_FLOAT_EQ(pieces[i]->startDistance, pieces[i - 1]->endDistance);
    EXPECT_NEAR(pieces.back()->endDistance, r.path->length(), 1e-3);
    for (const RailPiece* p : pieces) {
      EXPECT_LE(p->length(), TrackBuilder::kMaxPieceLength + 1e-3);
      // The pieces share their route's path object and do not hold copies, so distances on a piece
      // and on its route mean the same.
      EXPECT_EQ(p->path.get(), r.path.get());
      const auto* mesh = p->GetComponent<engine::MeshCollider>();
      ASSERT_TRUE(mesh && mesh->sharedMesh());
      // A convex collider would fill in the hollow side of a curved piece.
      EXPECT_FALSE(mesh->convex());
    }
  }
}

TEST_F(TrackBuildTest, SwitchStartsWithTheBranchOffAndThrowingItSwapsTheRoute) {
  engine::Object& root = BuildTestTrack();
  const auto* sw = root.GetComponent<TrackLayout>()->FindSwitch("Switch1");
  ASSERT_TRUE(sw && sw->object && sw->currentTrack && sw->newTrack);
  EXPECT_EQ(sw->object->transform().parent(), &root.transform());
  ASSERT_EQ(sw->currentTrack->childCount(), 3);
  // The branch runs on after the zone, so it may have more pieces than the through side it
  // replaces.
  ASSERT_GE(sw->newTrack->childCount(), 3);
  // By the end of the through pieces the branch is clear of the through rails.
  const auto* branch = root.GetComponent<TrackLayout>()->FindRoute("Switch1");
  const Vector3 branchEnd = branch->path->PositionAt(sw->zoneLength);
  const auto* main = root.GetComponent<TrackLayout>()->FindRoute("main");
  EXPECT_GE(std::fabs(main->path->Project(branchEnd).lateral), RailProfile::kSwitchClearance);
  // The starting state is read after one frame. The click further down must take effect at once,
  // with no frame in between.
  Frames(1);
  for (auto* c : Colliders(*sw->currentTrack)) EXPECT_TRUE(c->enabled());
  for (auto* c : Colliders(*sw->newTrack)) EXPECT_FALSE(c->enabled());
  // One call flips both sets together: the through colliders go off and the branch colliders come
  // on, so the two never carry a train at the same time.
  sw->object->GetComponent<TrackChangeHandler>()->OnChangeTrackClick();
  for (auto* c : Colliders(*sw->currentTrack)) EXPECT_FALSE(c->enabled());
  for (auto* c : Colliders(*sw->newTrack)) EXPECT_TRUE(c->enabled());
}

// A trailing branch leaves the far end of its switch backwards, on the side it names, and
// replaces the through pieces behind that end; a file without the key keeps a facing switch.
TEST_F(TrackBuildTest, ATrailingBranchLeavesBackwardsOnItsSide) {
  for (const bool right : {false, true}) {
    SCOPED_TRACE(right);
    const auto d = TrackDescription::Parse(std::string(R"({"route": [
      {"type": "straight", "length": 400},
      {"type": "switch", "name": "S", "turn": ")") + (right ? "right" : "left") +
                                               R"(", "radius": 300, "angle": 10, "trailing": true,
       "branch": [{"type": "straight", "length": 200}]},
      {"type": "straight", "length": 300}]})",
                                           "siding.json");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->route[1].trailing);
    engine::Object& root = TrackBuilder::Build(*d);
    const auto* layout = root.GetComponent<TrackLayout>();
    const TrackLayout::Switch* sw = layout->FindSwitch("S");
    ASSERT_TRUE(sw && sw->trailing);
    // A trailing switch keeps its far end in at, so its zone lies before that point: it starts at
    // 400, where the first straight ends, and at is one zone length further on.
    EXPECT_NEAR(sw->ZoneStart(), 400.0, 1e-6);
    EXPECT_NEAR(sw->at, 400.0 + sw->zoneLength, 1e-6);
    const TrackPath& main = *layout->FindRoute("main")->path;
    const TrackPath& branch = *layout->FindRoute("S")->path;
    // The main route is 400 + 300 plus the through part of the switch. The branch has its
    // turn-out, as long as the zone, and then its own 200 m.
    EXPECT_NEAR(main.length(), 700.0 + sw->zoneLength, 1e-3);
    EXPECT_NEAR(branch.length(), sw->zoneLength + 200.0, 1e-3);
    // It starts where the switch ends, heading back the way the main line came.
    EXPECT_LT(glm::length(branch.PositionAt(0.0) - main.PositionAt(sw->at)), 1e-3f);
    // The remainder brings the difference into -180 to 180 and the absolute value merges the two
    // ends, so a difference of 180, -180 or 540 degrees passes alike.
    EXPECT_NEAR(std::fabs(std::remainder(branch.HeadingAt(0.0) - main.HeadingAt(sw->at), 360.0f)), 180.0f, 1e-3f);
    // Past the turn-out it is clear of the through rails, beside the switch's start.
    const TrackPath::Projection clear = main.Project(branch.PositionAt(sw->zoneLength));
    // Lateral is positive to the right of the main line, so the factor makes the expected side
    // positive in both rounds. The side is judged looking along the main line, not along the
    // branch, which runs the other way.
    EXPECT_GE(clear.lateral * (right ? 1.0f : -1.0f), RailProfile::kSwitchClearance - 1e-3f);
    // The metre of allowance is for the bend: an arc of 300 m over 10 degrees is 52.4 m long but
    // reaches only about 52.1 m along the main line.
    EXPECT_NEAR(clear.distance, sw->ZoneStart(), 1.0);
    // The through pieces it replaces are those of the zone behind the switch's end.
    ASSERT_EQ(sw->currentTrack->childCount(), 3);
    const auto* first = sw->currentTrack->GetChild(0)->gameObject().GetComponent<RailPiece>();
    const auto* last = sw->currentTrack->GetChild(2)->gameObject().GetComponent<RailPiece>();
    EXPECT_NEAR(first->startDistance, sw->ZoneStart(), 1e-3);
    EXPECT_NEAR(last->endDistance, sw->at, 1e-3);
    engine::Object::Destroy(root);
  }
  const auto facing = TrackDescription::Parse(R"({"route": [{"type": "straight", "length": 100},
    {"type": "switch", "name": "S", "turn": "left", "radius": 300, "angle": 10}]})", "facing.json");
  ASSERT_TRUE(facing);
  EXPECT_FALSE(facing->route[1].trailing);
}

// With 300 m over 2 degrees the branch would end its turn-out only about 0.18 m to the side, 300 *
// (1 - cos 2), far too little for two tracks. The builder still builds the switch, but lengthens
// the turn-out until the branch is clear.
TEST_F(TrackBuildTest, TooShortATurnOutIsWidenedWithAWarning) {
  testing_support::LogCapture log;
  TrackDescription d;
  TrackSegment sw;
  sw.type = TrackSegment::Type::Switch;
  sw.name = "S";
  sw.radius = 300;
  sw.angle = 2;
  d.route = {sw};
  engine::Object& root = TrackBuilder::Build(d);
  EXPECT_TRUE(log.Contains("switch S turns out by"));
  const auto* layout = root.GetComponent<TrackLayout>();
  const double zone = layout->FindSwitch("S")->zoneLength;
  // Measured at the zone's end, where the through pieces stop and both routes must be clear of
  // each other.
  EXPECT_GE(std::fabs(layout->FindRoute("main")->path->Project(layout->FindRoute("S")->path->PositionAt(zone)).lateral),
            RailProfile::kSwitchClearance - 1e-3f);
}

TEST_F(TrackBuildTest, PlacementsStandAlongTheirRoutes) {
  engine::Object& root = BuildTestTrack();
  const auto* layout = root.GetComponent<TrackLayout>();
  engine::Object* zone = engine::Object::Find("SwitchZone");
  ASSERT_TRUE(zone);
  // The zone belongs to the switch's object and not to the track's root, so it can be reached from
  // the switch it controls.
  EXPECT_EQ(zone->transform().parent(), &layout->FindSwitch("Switch1")->object->transform());
  EXPECT_TRUE(zone->GetComponent<engine::BoxCollider>()->isTrigger());
  // The placement keeps its properties as text, so the key is searched for in that string.
  EXPECT_NE(zone->GetComponent<TrackPlacement>()->properties.find("DirectionChangeEnable"), std::string::npos);
  engine::Object* platform = engine::Object::Find("Platform");
  ASSERT_TRUE(platform);
  EXPECT_FALSE(platform->GetComponent<engine::BoxCollider>()->isTrigger());
  // Negative lateral is the left side; the platform's centre must stand more than 3 m from the
  // main line.
  EXPECT_LT(layout->FindRoute("main")->path->Project(platform->transform().position()).lateral, -3.0f);
  engine::Object* buffer = engine::Object::Find("Buffer");
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->tag(), "Obstacle");
  // Locate works from the position alone and has to pick the branch, not the main line. The
  // distance of 900 is measured along the branch's own path.
  const auto where = layout->Locate(buffer->transform().position());
  ASSERT_TRUE(where.route);
  EXPECT_EQ(where.route->name, "Switch1");
  EXPECT_NEAR(where.at.distance, 900.0, 1e-2);
}

}  // namespace
}  // namespace track_test

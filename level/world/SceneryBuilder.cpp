/*
 * Places a level's stations, bridges, tunnels, crossing roads, landmark and horizon in one pass,
 * then grows the land and the things beside the line stretch by stretch on request. The maker's
 * Start registers flat places and ridges with the shared terrain before anything reads a height
 * from it, and ends by cutting the routes into stretches. BuildStretch then turns one stretch into
 * an object of its own, reading the terrain, the crossings and the colours that Start left behind.
 * Both phases draw from one random generator, so the order of the draws is part of the result.
 * SceneryBuilder::Build checks the track and the style, runs Start and hands the maker to the
 * streamer.
 */
#include "level/world/SceneryBuilder.h"

#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/SceneAtmosphere.h>
#include <engine/render/TextMesh.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>

#include "level/world/AIVehicles.h"
#include "level/world/HeadlightBeam.h"
#include "level/world/LevelBuilder.h"
#include "level/world/NightSky.h"
#include "level/world/SceneryCells.h"
#include "level/world/SceneryLandmarks.h"
#include "level/world/SceneryProps.h"
#include "level/world/SceneryStreamer.h"
#include "level/world/SeededRandom.h"
#include "level/world/StreetLife.h"
#include "level/world/Terrain.h"
#include "level/world/ThemeLandmark.h"
#include "level/world/ThemeScenery.h"
#include "level/world/TunnelCameraVolumes.h"
#include "track/TrackLayout.h"
#include "track/TrackLook.h"
#include "track/TrackPath.h"

using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {
using Style = ThemeScenery::Style;
using Crossing = SceneryLandmarks::Crossing;

// A town's streets run this far from the line, each side.
constexpr float kStreet = 24.0f;
constexpr float kCellSide = 160.0f;
constexpr double kStretch = 200.0;       // metres of a route grown at a time
// Sets the land's detail along the line: a full 200 m stretch has 21 cross-sections, the two ends
// included, before those added at tunnel mouths.
constexpr double kTerrainRow = 10.0;     // metres between the land's cross-sections
// As long as kStretch, so a stretch comes out as one land mesh. Made smaller, it would split a
// stretch into several.
constexpr double kTerrainChunk = 200.0;  // metres of land per mesh
// Where the land's cross-sections are sampled, metres right of the centre line (0 and ±3 lie
// under the embankment, and close the land under bridges).
constexpr float kLateral[] = {0.0f, 3.0f, 5.5f, 9.0f, 14.0f, 21.0f, 30.0f, 42.0f, 58.0f, 80.0f, 108.0f, 140.0f};

// A span in metres along a route. It doesn't say which route, so a list of these has to be kept
// for one route at a time.
struct Interval {
  double from, to;
};

// The blend is clamped, so a t outside 0 to 1 gives one of the two colours rather than a colour
// beyond them.
Color Mix(const Color& a, const Color& b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

// What of a theme's scenery set the stretches grown later still need.
struct Palette {
  int seed;
  float band, density, hillHeight;
  std::vector<Color> groundColors;
  Color tracksideColor, hillColor;
};

// Grows a level's scenery: what stands at a place of its own (stations, bridges, tunnels, road
// bridges, crossing roads, the horizon) at once, the land and the things along the line
// stretch by stretch, each from a seed of its own, as the streamer asks for them.
class SceneryMaker final : public SceneryStreamer::Source {
 public:
  // Dereferences the track's TrackLayout, so the caller must have checked that it exists. Members
  // are initialised in the order they are declared, which is why style_ has to come before cells_,
  // whose constructor arguments use it. The terrain settings are completed in Start, not here.
  SceneryMaker(const LevelDescription& level, Object& track, const ThemeScenery& theme)
      : level_(level),
        track_(track),
        theme_{theme.seed,         theme.band,           theme.density,  theme.hillHeight,
               theme.groundColors, theme.tracksideColor, theme.hillColor},
        layout_(*track.GetComponent<TrackLayout>()),
        style_(theme.StyleKind()),
        random_(static_cast<uint64_t>(theme.seed) * 7919u + static_cast<uint64_t>(level.number)),
        cells_(style_ == Style::NightVillage, kCellSide) {
    terrainSettings_.seed = theme.seed * 31 + level.number;
    terrainSettings_.relief = theme.relief;
    terrainSettings_.featureSize = theme.featureSize;
    terrainSettings_.band = theme.band;
  }

  // Zero until Start has filled the list. After that the list doesn't change, so an index keeps
  // meaning the same piece of route.
  size_t StretchCount() const override { return stretches_.size(); }
  Vector3 StretchCentre(size_t index) const override { return stretches_[index].centre; }

  // Points into_ at cells of its own, so that the shared placing methods fill this stretch instead
  // of the level-wide cells. Land, streets, street life and scattered things share one random
  // sequence: changing their order, or adding a draw to one of them, alters what the later ones
  // place.
  Object& BuildStretch(size_t index, engine::Transform& parent) override {
    const Stretch& s = stretches_[index];
    const TrackLayout::Route& route = layout_.routes[s.route];
    Object& root = Object::Create("Stretch", &parent);
    // Its own seed: a stretch grows the same whenever, and in whatever order, it is built.
    random_ = SeededRandom(static_cast<uint64_t>(theme_.seed) * 7919u + static_cast<uint64_t>(level_.number) +
                           (static_cast<uint64_t>(s.route) << 40) + (static_cast<uint64_t>(index) << 20));
    SceneryCells cells(style_ == Style::NightVillage, 1e9f);
    // The target is a local variable, so into_ must be set back to cells_ before this method
    // returns, or it would point at a dead object. Show has to run before that return too, while
    // the collected geometry still exists.
    into_ = &cells;
    Land(root.transform(), route, s.from, s.to);
    // The street comes before the street life that uses it, and both use kStreet as their
    // distance. The filter asks for 21 m of clearance, a little less than the 24 m at which the
    // street runs, and refuses places by a bridge or tunnel.
    if (style_ == Style::City) {
      Streets(route, s.from, s.to);
      StreetLife::Populate(root.transform(), *route.path, *terrain_, s.from, s.to, kStreet, random_,
                           [&](const Vector3& p) { return terrain_->Clear(p.x, p.z, kStreet - 3.0f) && !InCrossing(p); });
    }
    Scatter(route, s.from, s.to);
    cells.Show(root.transform());
    into_ = &cells_;
    return root;
  }

  // Must run once before any stretch is asked for, as it creates terrain_ and fills stretches_.
  // What it returns is a copy of made_, so changes made to the result afterwards don't reach the
  // maker.
  SceneryBuilder::Made Start() {
    Object& root = Object::Create("Scenery", &track_.transform());
    made_.root = &root;
    terrainSettings_.groundHeight = engine::SceneAtmosphere::Current().groundHeight;
    terrainSettings_.dunes = style_ == Style::Desert;
    // The terrain is given the settings here, so ground height and dunes have to be filled in
    // first.
    terrain_ = std::make_unique<Terrain>(layout_, terrainSettings_);
    light_ = FlatLight();
    groundColor_ = engine::SceneAtmosphere::Current().groundColor;
    fogColor_ = engine::SceneAtmosphere::Current().fogColor;
    // Flat places and crossings both shape the land, so they come before Roads and the landmarks,
    // which set things down at the terrain's height. Built earlier, those would stand at the
    // height of land that changes afterwards.
    Hold();
    PlanCrossings();
    Roads();
    SceneryLandmarks landmarks({layout_, *terrain_, style_, theme_.seed, level_.number, theme_.band, random_, cells_,
                                made_});
    for (size_t i = 0; i < level_.stations.size(); ++i) landmarks.Station(level_.stations[i], i);
    for (const Crossing& c : crossings_) c.tunnel ? landmarks.Tunnel(c) : landmarks.Bridge(c);
    Landmark();
    if (style_ == Style::NightVillage) {
      Object::Create("NightSky", &root.transform()).AddComponent<NightSky>().seed = theme_.seed;
      root.AddComponent<HeadlightBeam>();
    }
    // Numbers the tunnels from 1, in the order of crossings_ and with bridges not counted.
    int tunnels = 0;
    for (const Crossing& c : crossings_)
      if (c.tunnel) TunnelCameraVolumes::Place(track_, c.route, c.from, c.to, ++tunnels);
    if (style_ == Style::City) Overpasses();
    Horizon();
    // Comes after the last call in this method that places things through into_. From here on
    // things are placed by BuildStretch, into cells of its own.
    cells_.Show(root.transform());
    for (size_t r = 0; r < layout_.routes.size(); ++r) {
      const TrackPath& path = *layout_.routes[r].path;
      // A 450 m route gives stretches 0 to 200, 200 to 400 and 400 to 450, the last with its
      // centre taken at 425. Neighbours share their end value, so their land meets without a gap.
      // A route of no length gives none.
      for (double from = 0.0; from < path.length(); from += kStretch) {
        const double to = std::min(from + kStretch, path.length());
        stretches_.push_back({r, from, to, path.PositionAt((from + to) * 0.5)});
      }
    }
    return made_;
  }

 private:
  // Stations and level crossings stand on flat land: the platform's side wide enough for a
  // station house, the crossing's road at the rails' height.
  void Hold() {
    // A station's `at` is its middle. One at 1000 that is 200 long gets flat land from 885 to
    // 1115.
    for (const auto& s : level_.stations)
      terrain_->AddFlat(s.route, s.at - s.length * 0.5 - 15.0, s.at + s.length * 0.5 + 15.0, 26.0f, Terrain::kFoot,
                        40.0f);
    for (const auto& g : level_.gates) terrain_->AddFlat(g.route, g.at - 9.0, g.at + 9.0, 40.0f, -0.05f, 45.0f);
    // An AI train's line lies on the same embankment as the route beside it.
    for (const auto& t : level_.aiTrains)
      terrain_->AddFlat(t.route, AIVehicles::LineFrom(t.from, t.cars), t.to + 20.0,
                        static_cast<float>(t.offset) + Terrain::kBeside, Terrain::kFoot);
    for (const auto& t : level_.curveTrains)
      terrain_->AddFlat(t.route, t.BesideFrom(), t.BesideTo(),
                        static_cast<float>(t.offset) + Terrain::kBeside, Terrain::kFoot);
  }

  // The stretches of each route where the level has something (stations, switches, signals,
  // boards, crossings, cameras, obstacles, AI trains' lines, the start), with room around them.
  std::vector<Interval> Busy(const std::string& route) const {
    // The spans may overlap, lie out of order or reach past the route's ends. The callers only
    // test them for overlap, so nothing is merged, sorted or cut.
    std::vector<Interval> busy;
    auto mark = [&](const std::string& r, double from, double to) {
      if (r == route) busy.push_back({from, to});
    };
    // Keeps the first part of the main route free up to 120 m past the start: a start at 50 marks
    // 0 to 170.
    mark("main", 0.0, level_.start + 120.0);
    for (const auto& s : level_.stations) mark(s.route, s.at - s.length * 0.5 - 80.0, s.at + s.length * 0.5 + 60.0);
    // Reaches back by the gate's own warning distance and 20 m more, so the approach is kept free
    // as well as the crossing.
    for (const auto& g : level_.gates) mark(g.route, g.at - g.warning - 20.0, g.at + 60.0);
    for (const auto& s : level_.signals) mark(s.route, s.at - 30.0, s.at + 30.0);
    for (const auto& s : level_.speedLimits) mark(s.route, s.at - 30.0, s.at + 20.0);
    for (const auto& c : level_.cameras) mark(c.route, c.at - 80.0, c.at + c.length + 80.0);
    // 1e9 stands for the end of the route: from 60 m before an obstacle onwards, no crossing or
    // overpass is planned on it.
    for (const auto& o : level_.obstacles) mark(o.route, o.at - 60.0, 1e9);
    for (const auto& t : level_.aiTrains) mark(t.route, AIVehicles::LineFrom(t.from, t.cars) - 40.0, t.to + 60.0);
    for (const auto& t : level_.curveTrains) mark(t.route, t.BesideFrom() - 40.0, t.BesideTo() + 40.0);
    // A switch takes room on two routes: on the one it lies in, over both its arming zone and its
    // own zone, and on the branch, which bears the switch's name, from the branch's beginning. A
    // switch the layout doesn't know marks nothing.
    for (const auto& s : level_.switches)
      if (const TrackLayout::Switch* sw = layout_.FindSwitch(s.name)) {
        const LevelBuilder::Stretch zone = LevelBuilder::ArmingZone(*sw, s.arm);
        mark(sw->route, std::min(zone.from, sw->ZoneStart()) - 60.0, std::max(zone.to, sw->ZoneStart() + sw->zoneLength) + 80.0);
        mark(s.name, 0.0, sw->zoneLength + 80.0);
      }
    // Also keeps the last 120 m of the route free. A name that is no route in the layout skips
    // this.
    if (const TrackLayout::Route* r = layout_.FindRoute(route)) mark(route, r->path->length() - 120.0, 1e9);
    return busy;
  }

  // Bridges over valleys and tunnels through hills, where a route is free of the level's
  // things for long enough and no other route runs near.
  void PlanCrossings() {
    // The level's own bridges first: its bridge views look at them.
    for (const auto& b : level_.bridges) {
      // The sign of the depth tells the two kinds apart in the terrain: negative sinks a valley
      // under a bridge, positive raises a hill over a tunnel. These bridges come from the level,
      // so they are taken without the tests for room that planned crossings must pass.
      Crossing c{b.route, b.at, b.at + b.length, false, -random_.Range(9.0f, 14.0f)};
      terrain_->AddRidge(b.route, b.at + b.length * 0.5, c.depth, static_cast<float>(b.length * 0.5) + 30.0f,
                         theme_.band * 0.5f, c.from, c.to);
      crossings_.push_back(c);
    }
    const bool tunnels = style_ == Style::Snow || style_ == Style::Desert || style_ == Style::DayVillage;
    for (const TrackLayout::Route& r : layout_.routes) {
      // Asked for once per route. The loop below adds only the crossings known so far on this
      // route, with 300 m of room at either end; those planned in the walk itself are kept apart
      // by `last`.
      std::vector<Interval> busy = Busy(r.name);
      for (const Crossing& c : crossings_)
        if (c.route == r.name) busy.push_back({c.from - 300.0, c.to + 300.0});
      const double length = r.path->length();
      double last = -1e9;
      // Tries a middle every 40 m, no nearer than 150 m to the route's ends, and skips those
      // within 900 m of the last crossing placed.
      for (double at = 150.0; at + 150.0 < length; at += 40.0) {
        if (at - last < 900.0) continue;
        // Kind and length are drawn before the place is tested, so a refused candidate uses up
        // random numbers too. Testing first would change the plans of existing levels.
        const bool tunnel = tunnels && random_.Chance(style_ == Style::Snow ? 0.6f : 0.4f);
        const double half = tunnel ? random_.Range(45.0f, 90.0f) : random_.Range(35.0f, 55.0f);
        const double from = at - half, to = at + half;
        // Overlap with 40 m of room on both sides. With a busy span of 500 to 600 and a half
        // length of 50, a middle at 670 starts at 620 and is refused, since 600 is past 580; at
        // 710 it starts at 660 and passes, since 600 isn't past 620.
        const bool free = std::none_of(busy.begin(), busy.end(),
                                       [&](const Interval& b) { return b.to > from - 40.0 && b.from < to + 40.0; });
        // The cheap test of the spans runs first, as Alone walks the route and projects onto the
        // others. Curves tighter than a 600 m radius are refused.
        if (!free || !Alone(r, from - 60.0, to + 60.0) || std::abs(r.path->CurvatureAt(at)) > 1.0f / 600.0f) continue;
        Crossing c{r.name, from, to, tunnel, tunnel ? random_.Range(16.0f, 26.0f) : -random_.Range(9.0f, 14.0f)};
        terrain_->AddRidge(r.name, at, c.depth, static_cast<float>(half) + (tunnel ? 45.0f : 30.0f), theme_.band * 0.5f,
                           from, to);
        crossings_.push_back(c);
        last = at;
      }
    }
  }

  // No other route within reach of this stretch.
  bool Alone(const TrackLayout::Route& r, double from, double to) const {
    // Samples the span every 10 m, starting no earlier than the route's beginning. The route
    // itself is recognised by its address, so `r` must be an element of layout_.routes; a copy
    // would find the original beside it and never count as alone.
    for (double s = std::max(0.0, from); s <= to; s += 10.0) {
      const Vector3 p = r.path->PositionAt(s);
      for (const TrackLayout::Route& other : layout_.routes) {
        if (&other == &r) continue;
        if (other.path->Project(p).planDistance < 1.0f && std::abs(other.path->Project(p).lateral) < 70.0f)
          return false;
      }
    }
    return true;
  }

  // Builds the colour in layers: field or blended noise first, then the trackside colour by the
  // line, then the distant ground's colour towards the edge. The later layers cover the earlier
  // ones, so their order matters. An empty palette gives grey, and a single colour is used as it
  // is.
  Color GroundColor(float x, float z, float lateral) const {
    const auto& palette = theme_.groundColors;
    Color c = palette.empty() ? Color(0.5f, 0.5f, 0.5f, 1) : palette.front();
    if (palette.size() > 1) {
      if ((style_ == Style::DayVillage || style_ == Style::NightVillage) && std::abs(lateral) > 11.0f) {
        // Fields: parcels of a rotated grid, each of one crop.
        const float u = (x * 0.8f + z * 0.6f) / 70.0f, v = (-x * 0.6f + z * 0.8f) / 45.0f;
        // Seeded from the parcel's own numbers, so a field keeps its colour across stretches and
        // random_ isn't disturbed. Rounding goes down, not towards zero: x 100, z 50 gives u 1.57
        // and v -0.44, which is parcel 1, -1. Cutting towards zero would merge the parcels on
        // either side of an axis.
        SeededRandom parcel(static_cast<uint64_t>(static_cast<int64_t>(std::floor(u)) * 73856093 ^
                                                  static_cast<int64_t>(std::floor(v)) * 19349663 ^ theme_.seed));
        c = palette[static_cast<size_t>(parcel.Below(static_cast<int>(palette.size())))];
      } else {
        // Spreads the noise over the palette. With four colours, a noise of 0.2 gives t = 1.8,
        // which is colour 1 blended 0.8 of the way to colour 2. The cap on i keeps i + 1 inside
        // the palette when the noise reaches 1.
        const float t = (terrain_->Noise(x, z, 90.0f, 1) + 1.0f) * 0.5f * static_cast<float>(palette.size() - 1);
        const size_t i = std::min(static_cast<size_t>(t), palette.size() - 2);
        c = Mix(palette[i], palette[i + 1], t - static_cast<float>(i));
      }
    }
    c = Mix(c, theme_.tracksideColor, terrain_->Beside(x, z));
    // Towards the band's edge the land takes the colour of the flat ground beyond it.
    const float edge = std::clamp((std::abs(lateral) - theme_.band * 0.6f) / (theme_.band * 0.4f), 0.0f, 1.0f);
    // The blend begins at 60% of the band and is complete at its edge: with a band of 140 it
    // starts at 84 m, is half done at 112 and full at 140.
    return Mix(c, groundColor_, edge);
  }

  // What flat land is lit with, so that its vertex colours show the palette's as they are.
  Vector3 FlatLight() const {
    const engine::SceneAtmosphere& air = engine::SceneAtmosphere::Current();
    Vector3 light(air.ambientLight);
    // Takes the first enabled directional light and stops, so a second one isn't counted. The
    // light falls on level ground by the downward part of its direction, and one shining upwards
    // adds nothing.
    for (const engine::Light* l : Object::FindObjectsOfType<engine::Light>())
      if (l->enabled() && l->type == engine::Light::Type::Directional) {
        light += Vector3(l->color) * l->intensity * std::max(0.0f, -l->direction().y);
        break;
      }
    // Land divides by this value, so the floor of 0.05 per channel keeps a dark scene from
    // dividing by zero.
    return glm::max(light, Vector3(0.05f));
  }

  // The land along one route: cross-sections every few metres, flat-shaded quads each of
  // one colour, leaving out those nearer another route (whose own land covers them).
  void Land(engine::Transform& parent, const TrackLayout::Route& route, double from, double to) {
    const TrackPath& path = *route.path;
    // The index comes from the route's place in memory, so `route` must refer to an element of
    // layout_.routes itself. It is compared below with the route numbers the terrain gives back.
    const int routeIndex = static_cast<int>(&route - layout_.routes.data());
    // Runs from left to right, the table mirrored without its zero and then the table itself,
    // which makes 23 columns. Offsets past the band are pulled in to its edge: with a band of 50,
    // those from 58 outwards become 50 and their quads have no width.
    std::vector<float> laterals;
    for (auto it = std::rbegin(kLateral); it != std::rend(kLateral); ++it)
      if (*it > 0.0f) laterals.push_back(-std::min(*it, theme_.band));
    for (float l : kLateral) laterals.push_back(std::min(l, theme_.band));
    // Cross-sections, with two close together at each tunnel mouth, where the land steps.
    std::vector<double> rows;
    // The stretch's end is added as a row of its own, so the last row falls exactly where the next
    // stretch begins even when the length isn't a multiple of 10.
    for (double s = from; s < to; s += kTerrainRow) rows.push_back(s);
    rows.push_back(to);
    for (const Crossing& c : crossings_)
      if (c.route == route.name && c.tunnel)
        for (double mouth : {c.from, c.to})
          if (mouth - 0.05 > from && mouth + 0.05 < to) rows.insert(rows.end(), {mouth - 0.05, mouth + 0.05});
    std::sort(rows.begin(), rows.end());
    std::vector<double> mouths;
    for (const Crossing& c : crossings_)
      if (c.route == route.name && c.tunnel) mouths.insert(mouths.end(), {c.from, c.to});
    // Recognises the pair of rows 0.1 m apart around a mouth: for one at 1200, those at 1199.95
    // and 1200.05. The limit of 0.2 keeps out ordinary rows, 10 m apart, that happen to have a
    // mouth between them.
    const auto atMouth = [&](double a, double b) {
      return std::any_of(mouths.begin(), mouths.end(), [&](double m) { return a < m && b > m && b - a < 0.2; });
    };
    const Vector3 light = light_;
    const size_t n = laterals.size();
    std::vector<Vector3> previous(n), current(n);
    // Takes only x and z from the path; the height comes from the terrain, so the land follows its
    // hills and valleys rather than the rails.
    auto section = [&](double s, std::vector<Vector3>& out) {
      const Vector3 c = path.PositionAt(s), right = path.RightAt(s);
      for (size_t i = 0; i < n; ++i) {
        const Vector3 p = c + right * laterals[i];
        out[i] = Vector3(p.x, terrain_->Height(p.x, p.z), p.z);
      }
    };
    engine::Mesh mesh;
    double chunkStart = from;
    auto flush = [&] {
      // When the quads since the last flush were all left out, no object is made.
      if (mesh.positions.empty()) return;
      mesh.version = 1;
      mesh.drawnOnly = true;
      Object& obj = Object::Create("Land", &parent);
      auto& r = obj.AddComponent<engine::MeshRenderer>();
      r.mesh = std::make_shared<engine::Mesh>(std::move(mesh));
      r.sharedMaterial = TrackLook::SharedMaterial();
      // Starts the next chunk from a fresh mesh after the old one has been moved away. Vertex
      // numbers begin at 0 again, which fits `base` below, as it is counted from the mesh's
      // present size.
      mesh = engine::Mesh();
    };
    section(rows.front(), previous);
    for (size_t k = 1; k < rows.size(); ++k) {
      // Rows that fall together, as a mouth's row may with a regular one, would give quads of no
      // length.
      if (rows[k] - rows[k - 1] < 1e-6) continue;
      section(rows[k], current);
      // At a mouth, the columns between -3 and 3 m are left open: their two offsets add up to 3 in
      // size, under the limit of 6.1, while the next pair, 3 and 5.5, adds up to 8.5 and is drawn
      // as part of the face.
      const bool mouth = atMouth(rows[k - 1], rows[k]);
      for (size_t i = 0; i + 1 < n; ++i) {
        // The step of the land at a tunnel's mouth is its face, but for the bore's opening.
        if (mouth && std::abs(laterals[i] + laterals[i + 1]) < 6.1f) continue;
        const Vector3 quad[4] = {previous[i], previous[i + 1], current[i + 1], current[i]};
        const Vector3 centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
        // Leaves a quad to another route when that line is nearer by more than 2 m. For a quad 20
        // m out, another line at 15 m takes it, as 17 is less than 20; at 19 m both routes draw
        // it. That overlap closes the seam between the two lands.
        const Terrain::Nearest owner = terrain_->NearestLine(centre.x, centre.z);
        if (owner.route != routeIndex && owner.route >= 0 &&
            owner.distance + 2.0f < std::abs(0.5f * (laterals[i] + laterals[i + 1])))
          continue;
        // The cross product of the diagonals gives one normal for a quad whose corners needn't lie
        // in a plane. Quads of no area, such as those pulled in to the band's edge, get a plain
        // upward normal instead of a division by zero. The sign is then turned so that land faces
        // up.
        Vector3 normal = glm::cross(quad[2] - quad[0], quad[1] - quad[3]);
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : Vector3(0, 1, 0);
        if (normal.y < 0.0f) normal = -normal;
        const Color colour = GroundColor(centre.x, centre.z, 0.5f * (laterals[i] + laterals[i + 1]));
        // Divides out the light on flat land, so that lighting brings the palette's colour back:
        // 0.55 under a light of 1.1 is stored as 0.5. Slopes still come out lighter or darker than
        // that.
        const Color painted(Vector3(colour) / light, 1.0f);
        // The four corners are added anew for each quad, not shared with its neighbours, since
        // sharing would blend normals and colours and lose the flat shading.
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        for (const Vector3& q : quad) {
          mesh.positions.push_back(q);
          mesh.normals.push_back(normal);
          mesh.colors.push_back(painted);
          mesh.uvs.emplace_back(0.0f, 0.0f);
        }
        // Wound clockwise seen from above (left-handed axes).
        mesh.indices.insert(mesh.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
      }
      // The row just used becomes the near side of the next quads, and the other buffer is
      // overwritten by the next section. This has to happen for rows with skipped quads too.
      std::swap(previous, current);
      if (rows[k] - chunkStart >= kTerrainChunk) {
        flush();
        chunkStart = rows[k];
      }
    }
    flush();
  }

  // A town's streets along the line on both sides, with parked cars and lamps, left out where
  // another route or a bridge comes near.
  void Streets(const TrackLayout::Route& route, double from, double to) {
    const TrackPath& path = *route.path;
    const Color asphalt{0.26f, 0.26f, 0.27f, 1};
    for (float side : {-1.0f, 1.0f}) {
      // Collects the points of one unbroken piece of street. A gap ends the piece, and a piece of
      // a single point is dropped, as it has no length.
      std::vector<Vector3> line;
      const auto lay = [&] {
        if (line.size() >= 2)
          Into(line[line.size() / 2], false).lit.Extrude({{{-3.5f, 0}, {3.5f, 0}}, line}, Matrix4(1.0f), asphalt);
        line.clear();
      };
      for (double at = from; at <= to; at += 10.0) {
        const Vector3 p = terrain_->GroundBeside(path, at, side * kStreet) + Vector3(0, 0.08f, 0);
        // The street's own line is 24 m away and passes the 23 m test, so what this refuses is
        // mainly places where a line comes nearer than the street's own.
        if (!terrain_->Clear(p.x, p.z, kStreet - 1.0f) || InCrossing(p)) {
          lay();
          continue;
        }
        line.push_back(p);
        // Cuts the street into pieces of eight points, 70 m long. The last point is carried over
        // as the next piece's first, without which there would be a 10 m hole between them.
        if (line.size() >= 8) {
          const Vector3 last = line.back();
          lay();
          line.push_back(last);
        }
        const float heading = path.HeadingAt(at);
        // Points lie 10 m apart, so one in four gets a lamp, 4.2 m nearer the line than the
        // street's middle. Points left out above get neither lamp nor car.
        if (std::fmod(at, 40.0) < 10.0)
          SceneryProps::StreetLamp(Into(p, false), SceneryProps::At(terrain_->GroundBeside(path, at, side * (kStreet - 4.2f)),
                                                                    heading + (side > 0.0f ? 90.0f : -90.0f)));
        if (random_.Chance(0.25f)) {
          const Vector3 car = terrain_->GroundBeside(path, at, side * (kStreet + 2.2f));
          SceneryProps::Car(Into(car, false), SceneryProps::At(car, heading + (random_.Chance(0.5f) ? 0.0f : 180.0f)),
                            random_);
        }
      }
      lay();
    }
  }

  // Road bridges over the line with stair towers at their ends, where the line is free for them.
  void Overpasses() {
    const TrackLayout::Route& main = layout_.routes.front();
    const TrackPath& path = *main.path;
    const std::vector<Interval> busy = Busy(main.name);
    const Color concrete{0.62f, 0.61f, 0.58f, 1}, rail{0.30f, 0.34f, 0.38f, 1};
    double last = -1e9;
    for (double at = 300.0; at + 200.0 < path.length(); at += 40.0) {
      const bool free = std::none_of(busy.begin(), busy.end(),
                                     [&](const Interval& b) { return b.to > at - 30.0 && b.from < at + 30.0; });
      const bool crossing = std::any_of(crossings_.begin(), crossings_.end(), [&](const Crossing& c) {
        return c.route == main.name && c.to > at - 60.0 && c.from < at + 60.0;
      });
      // Besides free room, no other route near and no bridge or tunnel within 60 m, an overpass
      // needs 700 m from the one before.
      if (at - last < 700.0 || !free || crossing || !Alone(main, at - 30.0, at + 30.0)) continue;
      last = at;
      const Vector3 centre = path.PositionAt(at);
      const Matrix4 m = SceneryProps::At(centre, path.HeadingAt(at));
      SceneryProps::Target t = Into(centre, true);
      // The deck is 0.8 m thick around a height of 7.6, so its underside is 7.2 m above the line's
      // centre and its top 8 m.
      t.lit.Box({2.0f * (kStreet - 4.0f), 0.8f, 8.0f}, glm::translate(m, {0, 7.6f, 0}), concrete);
      for (float z : {-3.9f, 3.9f})
        t.lit.Box({2.0f * (kStreet - 4.0f), 1.0f, 0.15f}, glm::translate(m, {0, 8.5f, z}), rail);
      for (float x : {-9.0f, 9.0f})
        for (float z : {-3.0f, 3.0f}) {
          const Vector3 foot(m * engine::Vector4(x, 0, z, 1));
          const float ground = terrain_->Height(foot.x, foot.z);
          // The pillar's top meets the deck's underside whatever the ground does. With the line at
          // 10 and the ground at 8, it is 9.2 m high and centred 2.6 above the line, reaching from
          // -2 to 7.2.
          const float height = centre.y + 7.2f - ground;
          t.lit.Box({1.2f, height, 1.2f}, glm::translate(m, {x, ground - centre.y + height * 0.5f, z}), concrete);
        }
      for (float x : {-(kStreet - 4.0f), kStreet - 4.0f}) {
        const Vector3 foot(m * engine::Vector4(x, 0, 0, 1));
        const float ground = terrain_->Height(foot.x, foot.z);
        // The towers rise to 9.4 m above the line, 0.4 m higher than the tops of the deck's
        // railings.
        const float height = centre.y + 9.4f - ground;
        t.lit.Box({6.0f, height, 9.0f}, glm::translate(m, {x, ground - centre.y + height * 0.5f, 0}), concrete);
      }
      ++made_.overpasses;
    }
  }

  // The roads of the level crossings, run out across the land on both sides.
  void Roads() {
    const Color asphalt = style_ == Style::Snow     ? Color(0.62f, 0.64f, 0.68f, 1)
                          : style_ == Style::Desert ? Color(0.52f, 0.44f, 0.34f, 1)
                                                    : Color(0.26f, 0.26f, 0.27f, 1);
    for (const auto& g : level_.gates) {
      const TrackLayout::Route* r = layout_.FindRoute(g.route);
      if (!r) continue;
      const Vector3 centre = r->path->PositionAt(g.at), right = r->path->RightAt(g.at);
      for (float side : {-1.0f, 1.0f}) {
        std::vector<Vector3> line;
        // Begins 19 m from the line and ends within 95% of the band: a band of 140 gives 15
        // points, from 19 to 131 m. The 0.08 m lift keeps the road's surface above the land's.
        for (float l = 19.0f; l < theme_.band * 0.95f; l += 8.0f) {
          const Vector3 p = centre + right * (side * l);
          line.emplace_back(p.x, terrain_->Height(p.x, p.z) + 0.08f, p.z);
        }
        if (line.size() < 2) continue;
        // Points are gathered outwards from the line on both sides. Turning the left side round
        // makes both strips run in the direction of `right`, so they are extruded the same way.
        if (side < 0.0f) std::reverse(line.begin(), line.end());
        MeshBuilder road;
        road.Extrude({{{-3.5f, 0.0f}, {3.5f, 0.0f}}, line}, Matrix4(1.0f), asphalt);
        SceneryCells::ShowMesh("Road", made_.root->transform(), road, TrackLook::SharedMaterial(), 0);
        if (style_ == Style::City || style_ == Style::NightVillage)
          for (size_t i = 1; i < line.size(); i += 3) {
            // Moves along the track, across the road: 4.5 m from the road's middle is 1 m beyond
            // its 3.5 m edge. Taking each third point puts the lamps 24 m apart.
            const Vector3 foot = line[i] + glm::cross(right, Vector3(0, 1, 0)) * 4.5f;
            SceneryProps::Target t = Into(foot, false);
            SceneryProps::StreetLamp(t, SceneryProps::At(foot, r->path->HeadingAt(g.at) + 90.0f * side));
          }
      }
    }
  }

  // Where things go depends on who is building: the level-wide cells during Start, the stretch's
  // own during BuildStretch. Placing methods go through here so that they can serve both.
  SceneryProps::Target Into(const Vector3& p, bool big) { return into_->At(p, big); }





  // The theme's things beside the line, walked along each route.
  void Scatter(const TrackLayout::Route& route, double from, double to) {
    const TrackPath& path = *route.path;
    const float density = std::max(theme_.density, 0.0f);
    // The slots lie on one grid for the whole route, at 5 and each 12 m after, so neighbouring
    // stretches neither repeat nor miss one. The stretch up to 200 ends with the slot at 197, and
    // the next begins with 209.
    for (double at = 5.0 + 12.0 * std::ceil((from - 5.0) / 12.0); at < to; at += 12.0) {
      for (float side : {-1.0f, 1.0f}) {
        // The random part turns a fraction into a chance: a density of 0.8 gives 1.6, so one try
        // in 40% of cases and two in 60%.
        const int tries = static_cast<int>(density * 2.0f + random_.Unit());
        for (int k = 0; k < tries; ++k) Place(path, at + random_.Range(-6.0f, 6.0f), side);
      }
      // Telegraph poles along the main line, out in the country.
      if (route.name == "main" && style_ != Style::City && std::fmod(at, 48.0) < 12.0) Pole(path, at);
    }
  }

  void Pole(const TrackPath& path, double at) {
    // Stands 7.5 m left of the line, just outside the 7 m asked for below. Scatter calls this for
    // one slot in four, which puts the poles 48 m apart.
    const Vector3 p = terrain_->GroundBeside(path, at, -7.5f);
    if (!terrain_->Clear(p.x, p.z, 7.0f) || InCrossing(p)) return;
    SceneryProps::Target t = Into(p, false);
    const Color wood{0.32f, 0.24f, 0.17f, 1};
    t.lit.Cylinder(0.13f, 8.0f, 4, glm::translate(Matrix4(1.0f), p + Vector3(0, 4.0f, 0)), wood);
    t.lit.Box({1.6f, 0.12f, 0.12f}, SceneryProps::At(p + Vector3(0, 7.4f, 0), path.HeadingAt(at) + 90.0f), wood);
  }

  // Over a tunnel or on a bridge's line nothing small is put by the line.
  bool InCrossing(const Vector3& p) const {
    // Judges by the nearest line: the place counts as taken when its nearest point on that line
    // falls within a crossing or 20 m of its ends. A place with no line near it is free.
    const Terrain::Nearest n = terrain_->NearestLine(p.x, p.z);
    for (const Crossing& c : crossings_)
      if (n.route >= 0 && layout_.routes[static_cast<size_t>(n.route)].name == c.route && n.along > c.from - 20.0 &&
          n.along < c.to + 20.0)
        return true;
    return false;
  }

  // A part of a group at `offset` in the group's frame, on the ground there: false when it would
  // reach within `reach` metres of the room round any line.
  bool Part(const Matrix4& group, const Vector3& offset, float reach, Matrix4& out) const {
    // The offset turns with the group, but the height is then taken from the ground under the
    // part, so it neither floats nor sinks on a slope. `out` is written even when the result is
    // false, so callers must look at the result first.
    out = glm::translate(group, offset);
    const Vector3 p(out[3]);
    out[3].y = terrain_->Height(p.x, p.z);
    return terrain_->Clear(p.x, p.z, SceneryBuilder::kClearance + reach);
  }

  // One thing of the theme at a distance drawn for its kind, if it stands clear of every line.
  void Place(const TrackPath& path, double at, float side) {
    // One draw picks the kind, by shares that add up: in the snow, below 0.25 is small, below 0.95
    // a tree, and the last 5% a building.
    const float roll = random_.Unit();
    float near = 12.0f, far = theme_.band * 0.9f, clearance = SceneryBuilder::kClearance;
    enum class Kind { Small, Big, Tree, Building, Farm, Oil, Tank } kind = Kind::Small;
    switch (style_) {
      case Style::Desert:
        kind = roll < 0.55f ? Kind::Small : roll < 0.8f ? Kind::Tree : roll < 0.93f ? Kind::Oil : Kind::Tank;
        break;
      case Style::Snow:
        kind = roll < 0.25f ? Kind::Small : roll < 0.95f ? Kind::Tree : Kind::Building;
        break;
      case Style::DayVillage:
      case Style::NightVillage:
        kind = roll < 0.3f ? Kind::Small : roll < 0.75f ? Kind::Tree : roll < 0.95f ? Kind::Building : Kind::Farm;
        break;
      case Style::City:
        kind = roll < 0.15f ? Kind::Tree : roll < 0.3f ? Kind::Small : Kind::Building;
        break;
    }
    if (kind == Kind::Building || kind == Kind::Farm || kind == Kind::Oil || kind == Kind::Tank) {
      // Large things start further out; in a town they begin 40 m from the line, which leaves 16 m
      // beyond the street's middle.
      near = style_ == Style::City ? kStreet + 16.0f : 26.0f;
      clearance = 18.0f;
    }
    const float lateral = side * random_.Range(near, far);
    const Vector3 p = terrain_->GroundBeside(path, at, lateral);
    // A refused place isn't tried again, so the density is an upper limit and scenery thins out
    // near other lines. In a town, a building must be 38 m from any line, the larger of 18 and 40
    // - 2.
    if (!terrain_->Clear(p.x, p.z, std::max(clearance, near - 2.0f)) || InCrossing(p)) return;
    // Buildings stand along the track, facing either way and up to 8 degrees off. The draws are
    // made for small things and trees too, although these then take a free angle of their own.
    const float yaw = path.HeadingAt(at) + (random_.Chance(0.5f) ? 0.0f : 180.0f) + random_.Range(-8.0f, 8.0f);
    const Matrix4 m =
        SceneryProps::At(p, kind == Kind::Small || kind == Kind::Tree ? random_.Range(0.0f, 360.0f) : yaw);
    const bool big = kind != Kind::Small;
    SceneryProps::Target t = Into(p, big);
    switch (style_) {
      case Style::Desert:
        if (kind == Kind::Small)
          random_.Chance(0.5f) ? SceneryProps::Shrub(t, m, random_, {0.55f, 0.50f, 0.30f, 1})
                               : SceneryProps::Rock(t, m, random_, {0.62f, 0.40f, 0.28f, 1});
        else if (kind == Kind::Tree)
          SceneryProps::Cactus(t, m, random_);
        else if (kind == Kind::Oil)
          random_.Chance(0.5f) ? SceneryProps::Derrick(t, m, random_) : SceneryProps::PumpJack(t, m, random_);
        else {
          // The limit is drawn anew at each test of the loop. The first two passes are certain and
          // the third comes in half the cases, so a group has two or three places, 17 m apart, and
          // those too near a line stay empty. Drawing the count once beforehand would shift the
          // random sequence.
          for (int i = 0; i < 2 + random_.Below(2); ++i)
            if (Matrix4 tank; Part(m, {0, 0, static_cast<float>(i) * 17.0f}, 8.0f, tank))
              SceneryProps::OilTank(t, tank, random_);
        }
        break;
      case Style::Snow:
        if (kind == Kind::Small)
          SceneryProps::Rock(t, m, random_, {0.86f, 0.88f, 0.92f, 1});
        else if (kind == Kind::Tree) {
          // Gives one or two firs by the same repeated draw, each up to 6 m from the group's place
          // along both axes and tested by itself.
          for (int i = 0; i < 1 + random_.Below(2); ++i)
            if (Matrix4 fir; Part(m, {random_.Range(-6.0f, 6.0f), 0, random_.Range(-6.0f, 6.0f)}, 4.5f, fir))
              SceneryProps::Fir(t, fir, random_, true);
        } else {
          SceneryProps::Cabin(t, m, random_, true);
        }
        break;
      case Style::DayVillage:
      case Style::NightVillage:
        if (kind == Kind::Small)
          random_.Chance(0.5f) ? SceneryProps::HayBale(t, m, random_)
                               : SceneryProps::Fence(t, p, terrain_->GroundBeside(path, at + 24.0, lateral), {0.45f, 0.34f, 0.22f, 1});
        else if (kind == Kind::Tree)
          SceneryProps::Tree(t, m, random_);
        else if (kind == Kind::Building)
          SceneryProps::House(t, m, random_);
        else {
          SceneryProps::Barn(t, m, random_);
          // The barn stands in any case; the silo beside it is left out when its own place is too
          // near a line.
          if (Matrix4 silo; Part(m, {10.0f, 0, 4.0f}, 3.0f, silo)) SceneryProps::Silo(t, silo, random_);
        }
        break;
      // A building's height is 9 to 14 m plus 30 m times the product of two draws, which favours
      // low ones: two draws of 0.5 add 7.5 m, and only two high draws together make a tower.
      case Style::City:
        if (kind == Kind::Tree)
          SceneryProps::Tree(t, m, random_);
        else if (kind == Kind::Small)
          SceneryProps::Car(t, m, random_);
        else
          SceneryProps::Building(t, m, random_, random_.Range(9.0f, 14.0f) + 30.0f * random_.Unit() * random_.Unit());
        break;
    }
  }

  // Hills, mountains, mesas or a skyline on the horizon, beyond the shaped land.
  // The theme's landmark, on clear land well off the line, ahead and in view soon after the start.
  void Landmark() {
    const TrackPath& main = *layout_.FindRoute("main")->path;
    const float clear = ThemeLandmark::Radius(style_) + 20.0f;
    // Not by a tunnel: its hill would hide it.
    const auto nearTunnel = [&](double at) {
      return std::any_of(crossings_.begin(), crossings_.end(), [&](const Crossing& c) {
        return c.tunnel && c.route == "main" && at > c.from - 300.0 && at < c.to + 150.0;
      });
    };
    // Searches from 260 m to at most 1200 m past the start and takes the first place that fits,
    // trying the left side before the right. If none fits, the level has no landmark and
    // made_.landmark isn't set.
    for (double at = level_.start + 260.0; at < std::min(main.length(), level_.start + 1200.0); at += 40.0)
      for (float side : {-1.0f, 1.0f}) {
        // Leaves the loop over the two sides, not the search, which goes on 40 m further along.
        if (nearTunnel(at)) break;
        const Vector3 p = terrain_->GroundBeside(main, at, side * (clear + 16.0f));
        if (!terrain_->Clear(p.x, p.z, clear) || InCrossing(p)) continue;
        const float heading = main.HeadingAt(at) + 180.0f;  // its face to the coming train
        ThemeLandmark::Build(Into(p, true), SceneryProps::At(p, heading), style_);
        made_.landmark = ThemeLandmark::Name(style_);
        // The fixed part went into the cells as plain geometry, while moving parts need an object
        // of their own. It gets the same place and heading, so that the two fit together.
        Object& landmark = Object::Create(made_.landmark, &made_.root->transform());
        landmark.transform().SetPositionAndRotation(p, engine::math::AngleAxis(heading, Vector3(0, 1, 0)));
        ThemeLandmark::AddMovingParts(landmark, style_);
        return;
      }
  }

  void Horizon() {
    const TrackPath& main = *layout_.FindRoute("main")->path;
    for (double at = 0.0; at < main.length(); at += 260.0)
      for (float side : {-1.0f, 1.0f}) {
        if (!random_.Chance(0.7f)) continue;
        // Keeps the horizon at least 250 m beyond the land's band. The test below then makes sure
        // that another route's land doesn't reach the place either.
        const float lateral = side * random_.Range(theme_.band + 250.0f, theme_.band + 700.0f);
        const Vector3 p = main.PositionAt(at) + main.RightAt(at) * lateral;
        if (!terrain_->Clear(p.x, p.z, theme_.band + 20.0f)) continue;
        // Set 2 m under the flat ground, so that the foot's edge is hidden in it.
        const Vector3 foot(p.x, engine::SceneAtmosphere::Current().groundHeight - 2.0f, p.z);
        const Matrix4 m = SceneryProps::At(foot, random_.Range(0.0f, 360.0f));
        SceneryProps::Target t = Into(foot, true);
        const float h = theme_.hillHeight * random_.Range(0.5f, 1.2f);
        // Limits the radius so that a hill ends 40 m short of the band: 400 m out with a band of
        // 140 it may be 220 m at the most, even if 240 was drawn.
        const float r = std::min(h * random_.Range(1.8f, 3.2f), std::abs(lateral) - theme_.band - 40.0f);
        const Color color = Mix(theme_.hillColor, fogColor_, random_.Range(0.0f, 0.25f));
        switch (style_) {
          case Style::Snow:
            SceneryProps::Mountain(t, m, r * 0.7f, h * 1.6f, color);
            break;
          case Style::Desert:
            random_.Chance(0.5f) ? SceneryProps::Mesa(t, m, r * 0.5f, h * 0.6f, color)
                                 : SceneryProps::Hill(t, m, r, h * 0.5f, color);
            break;
          case Style::City:
            for (int i = 0; i < 4; ++i)
              SceneryProps::Building(
                  t, glm::translate(m, {static_cast<float>(i) * 26.0f, 0, random_.Range(-20.0f, 20.0f)}), random_,
                  h * random_.Range(0.3f, 0.8f));
            break;
          default:
            SceneryProps::Hill(t, m, r, h * 0.45f, color);
            break;
        }
      }
  }

  // A piece of one route: `route` is its index in layout_.routes, and `centre` is what the
  // streamer is given as its position.
  struct Stretch {
    size_t route;
    double from, to;
    Vector3 centre;
  };

  // Level and theme are held as copies, because stretches are still built after
  // SceneryBuilder::Build has returned. The track and its layout are held by reference and have to
  // outlive the maker.
  const LevelDescription level_;
  Object& track_;
  const Palette theme_;
  const TrackLayout& layout_;
  Style style_;
  // Start uses this as one running sequence, and BuildStretch replaces it with a fresh generator
  // each time, so nothing drawn in one stretch reaches another.
  SeededRandom random_;
  SceneryCells cells_;
  SceneryCells* into_ = &cells_;
  Terrain::Settings terrainSettings_;
  Vector3 light_{1.0f};
  Color groundColor_, fogColor_;
  std::vector<Stretch> stretches_;
  // Null until Start creates it, and the other methods use it without a test.
  std::unique_ptr<Terrain> terrain_;
  std::vector<Crossing> crossings_;
  SceneryBuilder::Made made_;
};

}  // namespace

// On a track without a layout or a style it doesn't know, it logs an error and returns an empty
// result, so callers must be ready for a root that was never made. Both checks come before the
// maker is created, as its constructor relies on them.
SceneryBuilder::Made SceneryBuilder::Build(const LevelDescription& level, Object& track, const ThemeScenery& theme) {
  if (!track.GetComponent<TrackLayout>()) {
    engine::Log::Error("Scenery: '" + track.name() + "' is no built track; level " + std::to_string(level.number) +
                       " is left bare");
    return {};
  }
  if (!theme.KnownStyle()) {
    engine::Log::Error("Scenery: unknown style \"" + theme.style + "\"; level " + std::to_string(level.number) +
                       " is left bare");
    return {};
  }
  // Shared ownership lets the maker live on with the streamer after this function returns.
  auto maker = std::make_shared<SceneryMaker>(level, track, theme);
  SceneryBuilder::Made made = maker->Start();
  // The streamer sits on the root that Start made, so Start has to come first. It also needs its
  // source before BuildAround can ask it for stretches.
  made.streamer = &made.root->AddComponent<SceneryStreamer>();
  made.streamer->SetSource(maker);
  // The land round the start is there for the fly-in; the rest grows as the train goes.
  made.streamer->BuildAround(track.GetComponent<TrackLayout>()->WorldPosition("main", level.start));
  return made;
}

/*
 * Gives the height of the ground by blending noise-grown land into the level of the nearest
 * route's rails. The constructor files the routes' segments in a grid, NearestLine searches it,
 * and the height methods rest on that search. Flats and ridges change the answers from then on, so
 * add them before anything is built from the heights.
 */
#include "level/world/Terrain.h"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include "level/world/SeededRandom.h"
#include "track/TrackLayout.h"
#include "track/TrackPath.h"

using engine::Vector2;

namespace {
constexpr double kSampleStep = 4.0;
constexpr float kCell = 32.0f;

float Smooth(float edge0, float edge1, float x) {
  // An empty or reversed interval becomes a step at edge0, which avoids dividing by zero.
  if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

// Every route's centre line as short segments, filed by the squares of a grid they cross, so
// that the nearest line to a point is found by looking at the squares around it.
struct Terrain::Grid {
  struct Segment {
    // In plan: the y of these vectors holds world z, and the rail heights at the two ends are kept
    // apart in ya and yb.
    Vector2 a, b;
    float ya, yb;
    int route;
    double along;  // of a
    float length;
  };
  std::vector<Segment> segments;
  Vector2 origin{0.0f};
  int columns = 0, rows = 0;
  std::vector<std::vector<uint32_t>> cells;

  std::vector<uint32_t>* Cell(int cx, int cz) {
    // Null outside the grid, so a search may run over its border.
    return cx < 0 || cz < 0 || cx >= columns || cz >= rows ? nullptr : &cells[static_cast<size_t>(cz * columns + cx)];
  }
  const std::vector<uint32_t>* Cell(int cx, int cz) const { return const_cast<Grid*>(this)->Cell(cx, cz); }
};

Terrain::Terrain(const TrackLayout& layout, const Settings& settings)
    : layout_(layout), settings_(settings), grid_(std::make_unique<Grid>()) {
  SeededRandom random(static_cast<uint64_t>(settings.seed));
  offset_ = Vector2(random.Range(0.0f, 500.0f), random.Range(0.0f, 500.0f));
  Grid& g = *grid_;
  Vector2 lo(1e9f), hi(-1e9f);
  for (size_t r = 0; r < layout.routes.size(); ++r) {
    const TrackPath& path = *layout.routes[r].path;
    const std::vector<engine::Vector3> points = path.Sample(0.0, path.length(), kSampleStep);
    double along = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
      const Vector2 a(points[i - 1].x, points[i - 1].z), b(points[i].x, points[i].z);
      const float length = glm::distance(a, b);
      g.segments.push_back({a, b, points[i - 1].y, points[i].y, static_cast<int>(r), along, length});
      along += length;
      lo = glm::min(lo, glm::min(a, b));
      hi = glm::max(hi, glm::max(a, b));
    }
  }
  // Without segments lo and hi still hold their extreme starting values, and no grid could be
  // sized from them.
  if (g.segments.empty()) return;
  // With a band of 200 the margin is 264, so routes spanning 1000 in x get (1000 + 528) / 32 =
  // 47.75, rounded up to 48, plus one: 49 columns.
  const float margin = settings.band + 2.0f * kCell;
  g.origin = lo - Vector2(margin);
  g.columns = static_cast<int>(std::ceil((hi.x - lo.x + 2.0f * margin) / kCell)) + 1;
  g.rows = static_cast<int>(std::ceil((hi.y - lo.y + 2.0f * margin) / kCell)) + 1;
  g.cells.resize(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows));
  // Filed by bounding box, so a slanting segment may also be listed in squares it misses. That
  // costs an extra test but never loses a segment.
  for (uint32_t i = 0; i < g.segments.size(); ++i) {
    const Grid::Segment& s = g.segments[i];
    const Vector2 from = (glm::min(s.a, s.b) - g.origin) / kCell, to = (glm::max(s.a, s.b) - g.origin) / kCell;
    for (int cz = static_cast<int>(from.y); cz <= static_cast<int>(to.y); ++cz)
      for (int cx = static_cast<int>(from.x); cx <= static_cast<int>(to.x); ++cx)
        if (auto* cell = g.Cell(cx, cz)) cell->push_back(i);
  }
}

Terrain::~Terrain() = default;

int Terrain::RouteIndex(std::string_view route) const {
  for (size_t r = 0; r < layout_.routes.size(); ++r)
    if (layout_.routes[r].name == route) return static_cast<int>(r);
  return -1;
}

void Terrain::AddFlat(std::string_view route, double from, double to, float width, float height, float ease) {
  const int r = RouteIndex(route);
  // An ease of at least 1 keeps the ramps in Height from turning into steps. An unknown route name
  // is ignored.
  if (r >= 0) flats_.push_back({r, from, to, width, height, std::max(ease, 1.0f)});
}

void Terrain::AddRidge(std::string_view route, double at, float height, float along, float across, double openFrom,
                       double openTo) {
  const int r = RouteIndex(route);
  if (r < 0) return;
  const TrackPath& path = *layout_.routes[static_cast<size_t>(r)].path;
  const engine::Vector3 p = path.PositionAt(at), right = path.RightAt(at);
  ridges_.push_back(
      {Vector2(p.x, p.z), glm::normalize(Vector2(right.x, right.z)), p.y + height, along, across, r, openFrom, openTo});
}

Terrain::Nearest Terrain::NearestLine(float x, float z) const {
  const Grid& g = *grid_;
  Nearest best;
  if (g.segments.empty()) return best;
  const Vector2 p(x, z);
  const int cx = static_cast<int>(std::floor((x - g.origin.x) / kCell));
  const int cz = static_cast<int>(std::floor((z - g.origin.y) / kCell));
  // Limits the search to a little more than the band: 200 gives 232 / 32 = 7.25, so 8 rings.
  const int rings = static_cast<int>(std::ceil((settings_.band + kCell) / kCell));
  const auto consider = [&](const std::vector<uint32_t>* cell) {
    if (!cell) return;
    for (uint32_t i : *cell) {
      const Grid::Segment& s = g.segments[i];
      const Vector2 ab = s.b - s.a;
      const float lengthSq = glm::dot(ab, ab);
      // A segment of no length counts as the point at its start.
      const float t = lengthSq > 0.0f ? std::clamp(glm::dot(p - s.a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
      const float d = glm::distance(p, s.a + ab * t);
      if (d < best.distance) {
        best.distance = d;
        best.route = s.route;
        best.along = s.along + static_cast<double>(t * s.length);
        best.railHeight = s.ya + (s.yb - s.ya) * t;
      }
    }
  };
  for (int ring = 0; ring <= rings; ++ring) {
    for (int dz = -ring; dz <= ring; ++dz) {
      const bool edge = dz == -ring || dz == ring;
      // Only the rim of each ring is new: full rows at top and bottom, the two end squares in
      // between. Ring 2 visits 5 + 2 + 2 + 2 + 5 = 16 squares. Ring 0 counts as an edge row, or
      // its step would be 0 and the loop would not end.
      for (int dx = -ring; dx <= ring; dx += edge ? 1 : 2 * ring) consider(g.Cell(cx + dx, cz + dz));
    }
    // Whatever lies nearer than ring * 32 is in a square already visited, so a best within that
    // cannot be beaten. A best of 40 after ring 1 needs ring 2 as well, since a nearer line may
    // still lie there.
    if (best.distance <= static_cast<float>(ring) * kCell) break;
  }
  return best;
}

float Terrain::Noise(float x, float z, float scale, int channel) const {
  const float c = static_cast<float>(channel);
  // Each channel reads the noise at another place, so patterns of the same scale do not repeat one
  // another.
  return stb_perlin_noise3(x / scale + offset_.x + c * 37.1f, c * 11.3f + 0.5f, z / scale + offset_.y - c * 19.7f, 0, 0,
                           0);
}

float Terrain::Natural(float x, float z, float distance) const {
  const float f = 1.0f / std::max(settings_.featureSize, 1.0f);
  float n;
  if (settings_.dunes) {
    // Crests across the prevailing wind, longer than they are wide.
    n = stb_perlin_ridge_noise3(x * f * 0.6f + offset_.x, 0.37f, z * f * 1.6f + offset_.y, 2.0f, 0.5f, 1.0f, 3) * 1.6f -
        0.9f;
  } else {
    n = stb_perlin_fbm_noise3(x * f + offset_.x, 0.37f, z * f + offset_.y, 2.0f, 0.5f, 3);
  }
  float h = settings_.groundHeight + settings_.relief * n;
  const Vector2 p(x, z);
  for (const Ridge& r : ridges_) {
    const Vector2 rel = p - r.centre;
    const float across = std::abs(glm::dot(rel, r.axis)), along = std::abs(rel.x * r.axis.y - rel.y * r.axis.x);
    const float shape = (1.0f - Smooth(0.55f, 1.0f, along / r.along)) * (1.0f - Smooth(0.6f, 1.0f, across / r.across));
    // Pulls the land towards the ridge's height instead of adding to it; where ridges overlap, the
    // later one acts on the result of the earlier. With `across` at 100 the pull is full up to 60,
    // half at 80 and gone at 100.
    h += (r.height - h) * shape;
  }
  // With a band of 200 the land starts to level out at 124 and is flat from 200 on, ridges
  // included, so out there the height no longer depends on the distance found.
  const float fade = Smooth(settings_.band * 0.62f, settings_.band, distance);
  return h + (settings_.groundHeight - h) * fade;
}

float Terrain::Height(float x, float z) const {
  const Nearest n = NearestLine(x, z);
  const float natural = Natural(x, z, n.distance);
  if (n.route < 0) return natural;
  // In a ridge's open range the land is not drawn to the rails, so the ridge keeps its height over
  // the line.
  for (const Ridge& r : ridges_)
    if (r.route == n.route && n.along > r.openFrom && n.along < r.openTo) return natural;
  float width = kBeside, hold = n.railHeight + kFoot, strongest = 0.0f;
  for (const Flat& f : flats_) {
    if (f.route != n.route) continue;
    const float w =
        Smooth(static_cast<float>(f.from) - f.ease, static_cast<float>(f.from), static_cast<float>(n.along)) *
        (1.0f - Smooth(static_cast<float>(f.to), static_cast<float>(f.to) + f.ease, static_cast<float>(n.along)));
    // Overlapping flats do not add up: the strongest at this point wins, and on a tie the one
    // added first. A flat from 100 to 200 with an ease of 20 has half its effect at 90.
    if (w <= strongest) continue;
    strongest = w;
    width = kBeside + (f.width - kBeside) * w;
    hold = n.railHeight + kFoot + (f.height - kFoot) * w;
  }
  // The bank widens with the height it must cover, so deep cuttings do not become walls: a
  // difference of 10 is spread over 10 + 16 = 26.
  const float slope = 10.0f + std::abs(natural - hold) * 1.6f;
  return hold + (natural - hold) * Smooth(width, width + slope, n.distance);
}

// 1 up to 4 from the nearest line, 0.5 at 5.25 and 0 from 6.5 on.
float Terrain::Beside(float x, float z) const { return 1.0f - Smooth(4.0f, 6.5f, NearestLine(x, z).distance); }

engine::Vector3 Terrain::GroundBeside(const TrackPath& path, double at, float lateral) const {
  const engine::Vector3 p = path.PositionAt(at) + path.RightAt(at) * lateral;
  // The height follows whichever route is nearest to the point, which need not be `path`.
  return {p.x, Height(p.x, p.z), p.z};
}

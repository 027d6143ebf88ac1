#pragma once
#include <engine/Math.h>

#include <memory>
#include <string_view>
#include <vector>

class TrackLayout;
class TrackPath;

// The land around a level's line, shaped from a seed, in the track's space. Beside the line
// it lies at the foot of the embankment (held flat around stations, up to the road at level
// crossings); further out it rises and falls by the theme's relief, so that the line runs in
// cuttings and on embankments; rises and dips set across the line make the hills of tunnels
// and the valleys of bridges; at the edge of its band it settles onto the sky's flat ground.
class Terrain {
 public:
  struct Settings {
    int seed = 1;
    float relief = 6.0f;         // metres up and down
    float featureSize = 220.0f;  // metres across a rise
    float band = 170.0f;         // metres of shaped land each side of the line
    float groundHeight = -1.3f;  // of the flat ground beyond the band
    bool dunes = false;          // sharp crests instead of rounded hills
  };
  // Below the rails' tops, where the embankment meets the land.
  static constexpr float kFoot = -1.36f;
  // The land is held at the foot out to this far from the centre line.
  static constexpr float kBeside = 4.5f;

  Terrain(const TrackLayout& layout, const Settings& settings);
  ~Terrain();
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;

  // Holds the land flat at `height` above the rails out to `width` metres from the centre line
  // of a route from `from` to `to`, easing back to the land around over `ease` metres each end.
  void AddFlat(std::string_view route, double from, double to, float width, float height, float ease = 30.0f);
  // A rise (height > 0) or dip (< 0) of the land across a route at a distance: a ridge
  // `across` metres long each side of the line and `along` metres thick along it. Over the
  // route from `openFrom` to `openTo` the land is not held at the line's foot: it runs over
  // the line (a tunnel) or falls away under it (a bridge).
  void AddRidge(std::string_view route, double at, float height, float along, float across, double openFrom,
                double openTo);

  // The centre line nearest a point in plan, within the band and a little more.
  struct Nearest {
    int route = -1;         // index in the layout's routes; -1 when none is near
    double along = 0.0;     // distance along that route
    float distance = 1e9f;  // in plan from its centre line
    float railHeight = 0.0f;
  };
  Nearest NearestLine(float x, float z) const;
  float Height(float x, float z) const;
  // The place on the land `lateral` metres right of a route's centre line at `at`.
  engine::Vector3 GroundBeside(const TrackPath& path, double at, float lateral) const;
  // True when no route's centre line passes within `clearance` metres in plan.
  bool Clear(float x, float z, float clearance) const { return NearestLine(x, z).distance >= clearance; }
  // How much of the land at a point shows the line's own strip (1 right beside it, 0 away).
  float Beside(float x, float z) const;
  // A smooth value in about [-1, 1] that varies over `scale` metres: for colours and choices.
  float Noise(float x, float z, float scale, int channel) const;

  const Settings& settings() const { return settings_; }
  const TrackLayout& layout() const { return layout_; }

 private:
  struct Grid;
  struct Flat {
    int route;
    double from, to;
    float width, height, ease;
  };
  struct Ridge {
    engine::Vector2 centre, axis;  // axis: across the line
    float height, along, across;
    int route;
    double openFrom, openTo;
  };
  int RouteIndex(std::string_view route) const;
  float Natural(float x, float z, float distance) const;

  const TrackLayout& layout_;
  Settings settings_;
  std::unique_ptr<Grid> grid_;
  std::vector<Flat> flats_;
  std::vector<Ridge> ridges_;
  engine::Vector2 offset_;  // of the noise, from the seed
};

#pragma once
#include <engine/Math.h>
#include <engine/render/MeshBuilder.h>

class SeededRandom;

// The things that stand around a level's line, in few faces each: a software renderer pays
// for every triangle on the thread that drives it. Each adds its faces to the meshes of its
// square of land, placed by `at` (its foot on the ground, facing +z), varied by `random`;
// faces that glow by themselves (lit windows, lamps) go to `glow`.
class SceneryProps {
 public:
  struct Target {
    engine::MeshBuilder& lit;
    engine::MeshBuilder& glow;
    bool night = false;
  };
  using M = engine::Matrix4;

  // Desert.
  static void Cactus(const Target& t, const M& at, SeededRandom& random);
  static void Rock(const Target& t, const M& at, SeededRandom& random, const engine::Color& color);
  static void Shrub(const Target& t, const M& at, SeededRandom& random, const engine::Color& color);
  static void Derrick(const Target& t, const M& at, SeededRandom& random);
  static void PumpJack(const Target& t, const M& at, SeededRandom& random);
  static void OilTank(const Target& t, const M& at, SeededRandom& random);
  // Snow.
  static void Fir(const Target& t, const M& at, SeededRandom& random, bool snowy);
  static void Cabin(const Target& t, const M& at, SeededRandom& random, bool snowy);
  // Villages and farms.
  static void Tree(const Target& t, const M& at, SeededRandom& random);
  static void House(const Target& t, const M& at, SeededRandom& random);
  static void Barn(const Target& t, const M& at, SeededRandom& random);
  static void Silo(const Target& t, const M& at, SeededRandom& random);
  static void HayBale(const Target& t, const M& at, SeededRandom& random);
  // A fence from `from` to `to` (on the ground at their heights), posts every few metres.
  static void Fence(const Target& t, const engine::Vector3& from, const engine::Vector3& to,
                    const engine::Color& color);
  static void StreetLamp(const Target& t, const M& at);
  // Towns.
  static void Building(const Target& t, const M& at, SeededRandom& random, float height);
  static void Car(const Target& t, const M& at, SeededRandom& random);
  // Stations: `at` stands at the platform's back edge (or, for the house, behind it), facing
  // along the line, with the line on its left (local -x).
  static void Shelter(const Target& t, const M& at, float length);
  // A long roof on posts over the platform, benches under it.
  static void Canopy(const Target& t, const M& at, float length);
  // A ticket kiosk with a clock on a post, for a small halt.
  static void Kiosk(const Target& t, const M& at, SeededRandom& random);
  static void Bench(const Target& t, const M& at);
  static void StationHouse(const Target& t, const M& at, SeededRandom& random, const engine::Color& walls);
  // Far away: a hill, a snowy mountain, a mesa or a town's skyline block.
  static void Hill(const Target& t, const M& at, float radius, float height, const engine::Color& color);
  static void Mountain(const Target& t, const M& at, float radius, float height, const engine::Color& rock);
  static void Mesa(const Target& t, const M& at, float radius, float height, const engine::Color& color);

  static M At(const engine::Vector3& position, float yawDegrees = 0.0f, float scale = 1.0f);
};

#include "level/world/SceneryCells.h"

#include <cmath>

#include <engine/Object.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>

#include "track/TrackLook.h"

namespace {
// Small things are not drawn beyond 200 m (the gameplay camera culls layers 8 to 11 there),
// where the fog has them anyway; big ones stand on the default layer.
constexpr int kNearLayer = 9;
// Big things are left out beyond this, where the fog all but hides them.
constexpr float kFarCullDistance = 650.0f;

std::shared_ptr<engine::Material> GlowMaterial() {
  static const auto material = [] {
    auto m = std::make_shared<engine::Material>();
    m->setName("SceneryGlow");
    m->unlit = true;
    return m;
  }();
  return material;
}
}  // namespace

SceneryProps::Target SceneryCells::At(const engine::Vector3& p, bool big) {
  Cell& c =
      (big ? far_ : near_)[{static_cast<int>(std::floor(p.x / side_)), static_cast<int>(std::floor(p.z / side_))}];
  return {c.lit, c.glow, night_};
}

void SceneryCells::Show(engine::Transform& parent) {
  for (auto* cells : {&near_, &far_}) {
    const int layer = cells == &near_ ? kNearLayer : 0;
    for (auto& [key, cell] : *cells) {
      if (!cell.lit.empty())
        ShowMesh("Props", parent, cell.lit, TrackLook::SharedMaterial(), layer).cullDistance = kFarCullDistance;
      if (!cell.glow.empty())
        ShowMesh("Lights", parent, cell.glow, GlowMaterial(), layer).cullDistance = kFarCullDistance;
      cell = Cell();
    }
  }
}

engine::MeshRenderer& SceneryCells::ShowMesh(const std::string& name, engine::Transform& parent,
                                             const engine::MeshBuilder& b, std::shared_ptr<engine::Material> material,
                                             int layer) {
  engine::Object& obj = engine::Object::Create(name, &parent);
  obj.setLayer(layer);
  auto& r = obj.AddComponent<engine::MeshRenderer>();
  r.mesh = b.Build();
  r.sharedMaterial = std::move(material);
  return r;
}

// The train a level places, and the crash effect it leaves, are copies of templates built by
// code, and a copy takes only the reflected fields: a setting the builder gives that a
// component does not reflect would be lost on the way. Each copy must match its template in every reflected field
// (references moved into the copy) and in what physics and rendering read of the engine's components.
#include <engine/Application.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/Object.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Renderer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "level/run/GamePlayManager.h"
#include "level/world/TrainTemplates.h"
#include "support/WorldFixture.h"
#include "train/TrainCollisionHandler.h"

namespace level_testing {
namespace {

using engine::Object;

// Path of obj below root ("" for root itself); "outside <name>" when obj is not in the tree.
std::string PathBelow(const Object& root, const Object* obj) {
  if (!obj) return "none";
  std::string path;
  for (const engine::Transform* t = &obj->transform(); t; t = t->parent()) {
    if (t == &root.transform()) return "/" + path;
    path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
  }
  return "outside " + obj->name();
}

std::string Text(const engine::Vector3& v) {
  std::ostringstream out;
  out << v.x << "," << v.y << "," << v.z;
  return out.str();
}

// Every reflected value as text, references as paths below the tree's root.
class Dump final : public engine::FieldVisitor {
 public:
  explicit Dump(const Object& root) : root_(root) {}
  std::vector<std::string> lines;

  void Visit(std::string_view n, bool& v) override { Add(n, v ? "true" : "false"); }
  void Visit(std::string_view n, int& v) override { Add(n, std::to_string(v)); }
  void Visit(std::string_view n, float& v) override { Add(n, std::to_string(v)); }
  void Visit(std::string_view n, std::string& v) override { Add(n, v); }
  void Visit(std::string_view n, engine::Vector2& v) override { Add(n, Text({v.x, v.y, 0.0f})); }
  void Visit(std::string_view n, engine::Vector3& v) override { Add(n, Text(v)); }
  void Visit(std::string_view n, engine::Vector4& v) override {
    Add(n, Text({v.x, v.y, v.z}) + "," + std::to_string(v.w));
  }
  void Visit(std::string_view n, engine::Quaternion& q) override {
    Add(n, Text({q.x, q.y, q.z}) + "," + std::to_string(q.w));
  }
  void Visit(std::string_view n, engine::Ref<Object>& r) override { Add(n, PathBelow(root_, r.get())); }
  void Visit(std::string_view n, engine::Ref<engine::Transform>& r) override {
    Add(n, PathBelow(root_, r ? &r->gameObject() : nullptr));
  }
  void Visit(std::string_view n, engine::ComponentRefAccess& r) override {
    const engine::Component* c = r.get();
    Add(n, c ? PathBelow(root_, &c->gameObject()) + "#" + std::string(c->typeName()) : "none");
  }
  void Visit(std::string_view n, engine::ResourceAccess& r) override {
    std::ostringstream out;
    out << r.get();
    Add(n, out.str());
  }
  size_t BeginList(std::string_view n, size_t size) override {
    Add(n, "[" + std::to_string(size));
    return size;
  }
  void EndList() override { lines.emplace_back("]"); }
  void BeginRecord(std::string_view n) override { Add(n, "{"); }
  void EndRecord() override { lines.emplace_back("}"); }

 private:
  void Add(std::string_view name, const std::string& value) { lines.push_back(std::string(name) + "=" + value); }
  const Object& root_;
};

// What the engine's systems read of a component beyond its reflected fields.
std::vector<std::string> Settings(const engine::Component& c) {
  std::vector<std::string> out;
  if (const auto* collider = dynamic_cast<const engine::Collider*>(&c)) {
    const engine::ColliderShape s = collider->shape();
    std::ostringstream line;
    line << "shape " << static_cast<int>(s.kind) << " " << Text(s.center) << " " << Text(s.size) << " " << s.radius
         << " " << s.height << " " << s.direction << " " << s.mesh.get() << " trigger " << collider->isTrigger()
         << " friction " << collider->friction() << " " << collider->bounciness() << " " << collider->frictionAxis()
         << " " << collider->axisFriction();
    out.push_back(line.str());
  }
  if (const auto* body = dynamic_cast<const engine::Rigidbody*>(&c)) {
    std::ostringstream line;
    line << "body " << body->mass() << " " << body->drag() << " " << body->angularDrag() << " " << body->useGravity()
         << " " << body->isKinematic() << " " << static_cast<int>(body->constraints()) << " "
         << body->maxAngularVelocity() << " " << Text(body->centerOfMass());
    out.push_back(line.str());
  }
  if (const auto* renderer = dynamic_cast<const engine::Renderer*>(&c))
    out.push_back("cull " + std::to_string(renderer->cullDistance));
  return out;
}

// "path: Type" followed by its values, for every component of the tree, depth first.
std::vector<std::string> Describe(const Object& root) {
  std::vector<std::string> out;
  std::vector<const Object*> todo{&root};
  while (!todo.empty()) {
    const Object* obj = todo.back();
    todo.pop_back();
    for (const auto& c : obj->components()) {
      out.push_back(PathBelow(root, obj) + ": " + std::string(c->typeName()) + (c->enabled() ? "" : " (disabled)"));
      Dump dump(root);
      c->Reflect(dump);
      for (const std::string& line : dump.lines) out.push_back("  " + line);
      for (const std::string& line : Settings(*c)) out.push_back("  " + line);
    }
    for (int i = obj->transform().childCount() - 1; i >= 0; --i)
      todo.push_back(&obj->transform().GetChild(i)->gameObject());
  }
  return out;
}

class TrainCopyTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    Object& holder = Object::Create("GamePlayManager");
    holder.SetActive(false);
    manager_ = &holder.AddComponent<GamePlayManager>();
    TrainTemplates::Build(*manager_);
  }
  GamePlayManager* manager_ = nullptr;
};

// The first line where the copy's description leaves the template's, under its component's heading.
void ExpectSameDescription(const Object& original, const Object& copy) {
  const std::vector<std::string> want = Describe(original);
  const std::vector<std::string> got = Describe(copy);
  const auto [w, g] = std::mismatch(want.begin(), want.end(), got.begin(), got.end());
  if (w == want.end() && g == got.end()) return;
  auto header = w == want.end() ? want.end() - 1 : w;
  while (header != want.begin() && header->starts_with(" ")) --header;
  ADD_FAILURE() << original.name() << ": the copy differs in " << *header
                << "\n  template: " << (w == want.end() ? "(end)" : *w)
                << "\n  copy:     " << (g == got.end() ? "(end)" : *g);
}

TEST_F(TrainCopyTest, EveryTrainAndCrashEffectCopyMatchesItsTemplate) {
  Object& shelf = Object::Create("Shelf");
  shelf.SetActive(false);
  ASSERT_EQ(manager_->_DiffTrains.size(), static_cast<size_t>(TrainTemplates::kTrains));
  for (const engine::Ref<Object>& slot : manager_->_DiffTrains) {
    ASSERT_TRUE(slot);
    ASSERT_GT(Describe(*slot).size(), 100u) << "a whole train is described";
    ExpectSameDescription(*slot, Object::Instantiate(*slot, &shelf.transform()));
  }
  // What a train leaves where it hits something.
  const auto* handler = manager_->_DiffTrains.front()->GetComponentInChildren<TrainCollisionHandler>(true);
  ASSERT_TRUE(handler && handler->_Particle);
  ExpectSameDescription(*handler->_Particle, Object::Instantiate(*handler->_Particle, &shelf.transform()));
}

}  // namespace
}  // namespace level_testing

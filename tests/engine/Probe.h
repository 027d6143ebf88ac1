#pragma once
// A component that writes every event it receives into a journal, and can act on one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>

#include "support/WorldFixture.h"

namespace engine_tests {

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)
 public:
  Probe() = default;
  Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  // Runs after the event named `event` ("Awake", "Start", "Update", ...) is written.
  std::function<void(std::string_view event)> hook;

  int count(std::string_view event) const;
  const std::string& label() const { return label_; }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  bool CallMethod(std::string_view method) override;

 private:
  void Note(std::string_view event);

  Journal* journal_ = nullptr;
  std::string label_;
  std::vector<std::string> seen_;
};

// Entries of journal that start with prefix, in order.
Journal Only(const Journal& journal, std::string_view prefix);

// A world whose probes share one journal; Step() marks each frame in it with "|".
class JournalTest : public testing_support::WorldTest {
 protected:
  Probe& AddProbe(engine::Object& obj, const std::string& label) { return obj.AddComponent<Probe>(journal, label); }
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Frame (counting Step calls; 0 before the first) in which entry first appears; -1 when absent.
  int FrameOf(const std::string& entry) const;

  Journal journal;
};

}  // namespace engine_tests

/*
 * Checks what happens when a Ref is followed although its target was destroyed or was never set:
 * the process must stop with a message that names the reference's type. A second test checks that
 * the same message is also written to the log file. The fatal access runs inside EXPECT_DEATH, so
 * the test process itself goes on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Ref.h>

#include "Probe.h"
#include "support/WorldFixture.h"

namespace engine_tests {
namespace {

using engine::Object;

// Death tests fork; gtest runs suites named *DeathTest first, before other threads exist.
class RefDeathTest : public testing_support::WorldTest {};

TEST_F(RefDeathTest, FollowingADestroyedOrEmptyReferenceStopsWithItsTypeNamed) {
  Journal journal;
  Object& doomed = Object::Create("Doomed");
  engine::Ref<Probe> probe(doomed.AddComponent<Probe>(journal, "p"));
  engine::Ref<Object> object(doomed);
  engine::Ref<engine::Transform> transform(doomed.transform());
  Object::Destroy(doomed);
  // The frame must run before the cases do: the three references above are expected to be dead,
  // not just marked for destruction, when they are followed.
  Frames(1);
  engine::Ref<Object> empty;
  engine::Ref<engine::Component> unnamed;

  const struct {
    const char* what;
    std::function<void()> follow;
    const char* message;
  } cases[] = {
      {"destroyed component", [&] { probe->label(); }, "Ref<Probe>: the object it refers to was destroyed"},
      {"destroyed object", [&] { (*object).name(); }, "Ref<Object>: the object it refers to was destroyed"},
      {"destroyed transform", [&] { transform->position(); }, "Ref<Transform>: the object it refers to was destroyed"},
      {"empty reference", [&] { (*empty).name(); }, "Ref<Object>: it refers to nothing"},
      {"type without a name of its own", [&] { unnamed->enabled(); }, "Ref<engine::Component>: it refers to nothing"},
  };
  // EXPECT_DEATH runs the statement in a child process, so one case dying does not keep the next
  // from running.
  for (const auto& c : cases) EXPECT_DEATH(c.follow(), c.message) << c.what;
}

TEST_F(RefDeathTest, TheErrorReachesTheLogFile) {
  testing_support::TempDir dir;
  const std::string path = dir.file("game.log");
  engine::Ref<Probe> empty;
  EXPECT_DEATH(
      {
        engine::Log::OpenFile(path);
        empty->label();
      },
      "Ref<Probe>: it refers to nothing");
  // The child opened the log and died; the parent reads the file afterwards, so the message must
  // have left the child before it ended.
  std::ifstream in(path);
  const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("Error: Ref<Probe>: it refers to nothing"), std::string::npos) << logged;
}

}  // namespace
}  // namespace engine_tests

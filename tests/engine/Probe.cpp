/*
 * Records events in order and counts frames by the "|" markers that Step writes among them.
 */
#include "Probe.h"

#include <algorithm>

namespace engine_tests {

int Probe::count(std::string_view event) const {
  return static_cast<int>(std::count(seen_.begin(), seen_.end(), event));
}

void Probe::Note(std::string_view event) {
  seen_.emplace_back(event);
  // Written before the hook runs, so whatever the hook sets off comes later in the journal.
  if (journal_) journal_->push_back(label_ + "." + std::string(event));
  if (hook) hook(event);
}

bool Probe::CallMethod(std::string_view method) {
  if (method != "Ping" && method != "Pong") return false;
  // While Probing() holds, the answer is given without noting a call.
  if (!Probing()) Note(method);
  return true;
}

Journal Only(const Journal& journal, std::string_view prefix) {
  Journal out;
  for (const auto& e : journal)
    if (e.starts_with(prefix)) out.push_back(e);
  return out;
}

void JournalTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    journal.push_back("|");
    world().Frame(dt);
  }
}

int JournalTest::FrameOf(const std::string& entry) const {
  int frame = 0;
  for (const auto& e : journal) {
    if (e == "|") ++frame;
    if (e == entry) return frame;
  }
  return -1;
}

}  // namespace engine_tests

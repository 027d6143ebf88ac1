/*
 * Lets any thread hand over calls, which run when RunPending is called. Calls with and without a
 * parameter wait in separate queues, each with its own lock, so order is kept within a queue but
 * not between the two.
 */
#include "engine/MainThread.h"

#include <deque>
#include <mutex>
#include <utility>

namespace engine {

namespace {

template <class Entry>
class Queue {
 public:
  void Push(Entry entry) {
    const std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  // Takes the first entry; false when there is none.
  bool Pop(Entry& out) {
    const std::lock_guard lock(mutex_);
    if (entries_.empty()) return false;
    // Moved out under the lock and run by the caller after it is released, so a call may itself
    // queue more without a deadlock.
    out = std::move(entries_.front());
    entries_.pop_front();
    return true;
  }
  bool Empty() {
    const std::lock_guard lock(mutex_);
    return entries_.empty();
  }

 private:
  std::mutex mutex_;
  std::deque<Entry> entries_;
};

struct WithParameter {
  std::function<void(const std::string&)> call;
  std::string parameter;
};

Queue<std::function<void()>>& Plain() {
  static Queue<std::function<void()>> queue;
  return queue;
}
Queue<WithParameter>& Parameterised() {
  static Queue<WithParameter> queue;
  return queue;
}

}  // namespace

void MainThread::Call(std::function<void()> call) { Plain().Push(std::move(call)); }

void MainThread::Call(std::function<void(const std::string&)> call, std::string parameter) {
  Parameterised().Push({std::move(call), std::move(parameter)});
}

void MainThread::RunPending() {
  // Repeats until a pass finds both queues empty: a call with a parameter may queue a plain one
  // after the plain queue was drained, and that one still runs now.
  for (bool ran = true; ran;) {
    ran = false;
    std::function<void()> plain;
    while (Plain().Pop(plain)) {
      ran = true;
      // An empty function would throw when called, so it is taken out and skipped.
      if (plain) plain();
    }
    WithParameter entry;
    while (Parameterised().Pop(entry)) {
      ran = true;
      if (entry.call) entry.call(entry.parameter);
    }
  }
}

// The queues are looked at one after the other, so with other threads pushing the answer is only a
// snapshot.
bool MainThread::Pending() { return !Plain().Empty() || !Parameterised().Empty(); }

}  // namespace engine

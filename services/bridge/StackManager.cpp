/*
 * Keeps the close entries of open pages in order, newest last; Awake empties the list and
 * registers this stack.
 */
#include "services/bridge/StackManager.h"

#include <engine/ComponentRegistry.h>

#include <algorithm>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(StackManager);
RAILRUN_RUN_STATE(Process, StackManager::Instance);

void StackManager::Awake() {
  pages.clear();
  Instance = this;
}

void StackManager::Push(const std::shared_ptr<::CallMethod>& entry) {
  // Only a repeat of the top is dropped: a, a gives one entry, but a, b, a gives three.
  if (!entry || (!pages.empty() && pages.back() == entry)) return;
  pages.push_back(entry);
}

void StackManager::Pop() {
  if (!pages.empty()) pages.pop_back();
}

void StackManager::Remove(const ::CallMethod* entry) {
  std::erase_if(pages, [entry](const std::shared_ptr<::CallMethod>& p) { return p.get() == entry; });
}

#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>

#include <memory>
#include <vector>

#include "services/bridge/CallMethod.h"

// The back-key page stack: a closable page pushes its close entry when shown and pops it
// when closed; the back key closes the top page.
class StackManager : public engine::Component {
  ENGINE_COMPONENT(StackManager)
 public:
  std::vector<std::shared_ptr<::CallMethod>> pages;
  // The registered stack, for the native bridge and the closable pages.
  static inline engine::Ref<StackManager> Instance;

  StackManager() = default;

  void Awake() override;

  // Appends entry unless it already is the top one.
  void Push(const std::shared_ptr<::CallMethod>& entry);
  // Removes the top entry, if any.
  void Pop();
  // Takes entry off the stack wherever it is (its page is going away).
  void Remove(const ::CallMethod* entry);
};

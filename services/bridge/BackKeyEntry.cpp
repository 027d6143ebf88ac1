#include "services/bridge/BackKeyEntry.h"

#include <algorithm>

#include "services/bridge/StackManager.h"

BackKeyEntry::~BackKeyEntry() {
  if (StackManager* stack = StackManager::Instance.get(); stack && entry_) stack->Remove(entry_.get());
}

void BackKeyEntry::Push(std::function<void()> answer) {
  StackManager* stack = StackManager::Instance.get();
  if (!stack) return;
  if (entry_) stack->Remove(entry_.get());
  entry_ = std::make_shared<::CallMethod>();
  entry_->fun = [this, answer = std::move(answer)] {
    answering_ = true;
    answer();
    answering_ = false;
  };
  stack->Push(entry_);
}

bool BackKeyEntry::Answers(std::string_view buttonName) const {
  return buttonName == "BackKeyButton" && !answering_ && OnStack();
}

bool BackKeyEntry::OnStack() const {
  const StackManager* stack = StackManager::Instance.get();
  return stack && entry_ && std::find(stack->pages.begin(), stack->pages.end(), entry_) != stack->pages.end();
}

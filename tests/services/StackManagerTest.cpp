/*
 * Checks the stack of pages kept by StackManager: Push skips an entry that is already on top, Pop
 * drops the last one and Remove takes one out wherever it lies.
 */
#include <engine/Object.h>
#include <gtest/gtest.h>

#include <memory>

#include "services/bridge/StackManager.h"
#include "support/WorldFixture.h"

namespace {

class StackManagerTest : public testing_support::WorldTest {
 protected:
  StackManager& stack = engine::Object::Create("PluginManager").AddComponent<StackManager>();
  std::shared_ptr<CallMethod> first = std::make_shared<CallMethod>();
  std::shared_ptr<CallMethod> second = std::make_shared<CallMethod>();
};

TEST_F(StackManagerTest, RegistersAndStartsEmpty) {
  EXPECT_EQ(StackManager::Instance.get(), &stack);
  EXPECT_TRUE(stack.pages.empty());
  EXPECT_EQ(first->MethodType, MethodType::NONPARAMETERIZED);
}

TEST_F(StackManagerTest, PageShownTwiceIsOnTheStackOnce) {
  stack.Push(first);
  stack.Push(first);
  EXPECT_EQ(stack.pages.size(), 1u);
  stack.Push(second);
  // The stack is now first, second, first, since Push compares with the top entry alone.
  stack.Push(first);  // not on top: a second entry
  EXPECT_EQ(stack.pages.size(), 3u);
}

TEST_F(StackManagerTest, PopTakesTheTopEntryOnly) {
  stack.Push(first);
  stack.Push(second);
  stack.Pop();
  ASSERT_EQ(stack.pages.size(), 1u);
  EXPECT_EQ(stack.pages.back(), first);
  stack.Pop();
  // One Pop more than there are entries: on an empty stack it must do nothing.
  stack.Pop();
  EXPECT_TRUE(stack.pages.empty());
}

TEST_F(StackManagerTest, RemoveTakesAnEntryFromAnywhere) {
  stack.Push(first);
  stack.Push(second);
  // Remove takes the raw pointer, while the stack holds shared ones.
  stack.Remove(first.get());
  ASSERT_EQ(stack.pages.size(), 1u);
  EXPECT_EQ(stack.pages.back(), second);
}

}  // namespace

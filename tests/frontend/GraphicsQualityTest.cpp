/*
 * Drives GraphicsQuality against in-memory settings and reads the outcome from the renderer's
 * global scale. Apply turns a saved step into a requested scale, or 0 when nothing usable is
 * saved; Next moves one step on and saves it. The fixture sets the scale back to 0 after each
 * test.
 */
#include <gtest/gtest.h>

#include <engine/SettingsStore.h>
#include <engine/render/RenderQuality.h>

#include "frontend/GraphicsQuality.h"

namespace {

class GraphicsQualityTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::UseInMemory(); }
  void TearDown() override { engine::RenderQuality::SetScale(0.0f); }
};

TEST_F(GraphicsQualityTest, NothingSavedLeavesTheRendererItsOwnChoice) {
  // A request other than 0 beforehand shows that Apply writes the 0 itself.
  engine::RenderQuality::SetScale(0.5f);
  GraphicsQuality::Apply();
  EXPECT_EQ(engine::RenderQuality::requestedScale(), 0.0f);
  EXPECT_FALSE(engine::Settings::HasKey(GraphicsQuality::kKey));
}

TEST_F(GraphicsQualityTest, StepsGoRoundAndAreSavedForTheNextRun) {
  GraphicsQuality::Apply();
  ASSERT_EQ(GraphicsQuality::Current(), GraphicsQuality::Step::High) << "no software rasteriser here";
  struct Expected {
    GraphicsQuality::Step step;
    float scale;
  };
  for (const Expected e : {Expected{GraphicsQuality::Step::Low, 0.5f}, Expected{GraphicsQuality::Step::Medium, 0.75f},
                           Expected{GraphicsQuality::Step::High, 1.0f}}) {
    EXPECT_EQ(GraphicsQuality::Next(), e.step);
    EXPECT_FLOAT_EQ(engine::RenderQuality::scale(), e.scale);
    // Wipes the scale Next has set, so the step found below has to come from the saved value.
    engine::RenderQuality::SetScale(0.0f);
    GraphicsQuality::Apply();  // as the next start-up does
    EXPECT_EQ(GraphicsQuality::Current(), e.step);
  }
}

TEST_F(GraphicsQualityTest, SavedValueThatIsNoStepIsIgnored) {
  for (const int saved : {-7, 3, 1000}) {
    engine::Settings::SetInt(GraphicsQuality::kKey, saved);
    engine::RenderQuality::SetScale(0.75f);
    GraphicsQuality::Apply();
    EXPECT_EQ(engine::RenderQuality::requestedScale(), 0.0f) << saved;
  }
}

}  // namespace

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <engine/Object.h>
#include <engine/render/Camera.h>
#include <engine/platform/RenderSystem.h>
#include <engine/platform/Window.h>

#include "support/WorldFixture.h"

namespace render_testing {

// A world drawn into a real 1280x720 window; skips when no display can be opened.
class RenderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A camera at the origin looking along +z that clears to a solid colour.
  engine::Camera& AddCamera(const engine::Color& clear = {0, 0, 1, 1});
  // Runs one frame and reads back what it drew.
  void Draw();
  // The pixel at screen coordinates, origin bottom left, as 0..255 channels.
  engine::Vector4 Pixel(int x, int y) const;
  static bool Near(const engine::Vector4& pixel, const engine::Color& color, float tolerance = 24.0f);

  engine::Window& window() { return *window_; }
  engine::RenderSystem& renderer() { return *renderer_; }

 private:
  std::shared_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace render_testing

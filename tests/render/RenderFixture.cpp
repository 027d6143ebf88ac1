/*
 * Opens a window, gives the test world a UI system and a renderer, and turns a drawn frame into
 * bytes that a test can compare with colours. SetUp has to get a window before anything here can
 * draw. Draw then runs a frame and stores the read-back pixels with their size, and Pixel indexes
 * that copy, so it shows the last Draw, not later changes to the scene.
 */
#include "RenderFixture.h"

#include <engine/Application.h>
#include <engine/render/RenderQuality.h>
#include <engine/render/Screen.h>
#include <engine/ui/UISystem.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/ScreenSetup.h>

namespace render_testing {

void RenderTest::SetUp() {
  std::string error;
  engine::Window::Options options;
  options.vsync = false;
  window_ = engine::Window::Open(options, error);
  // The skip returns from this function only: renderer_ stays null, so a derived SetUp must test
  // IsSkipped() before it goes on.
  if (!window_) GTEST_SKIP() << "no display to render into: " << error;
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  // Every pixel where the tests expect it, whatever the renderer would choose.
  engine::RenderQuality::SetScale(1.0f);
  world().AddSystem(std::make_unique<engine::UISystem>());
  renderer_ = &world().AddSystem(std::make_unique<engine::RenderSystem>(window_));
}

void RenderTest::TearDown() {
  engine::ScreenSetup::SetResolution(1280, 720);
  engine::RenderQuality::SetScale(0.0f);
}

engine::Camera& RenderTest::AddCamera(const engine::Color& clear) {
  engine::Object& obj = engine::Object::Create("Camera");
  auto& cam = obj.AddComponent<engine::Camera>();
  cam.clearFlags = engine::Camera::ClearFlags::SolidColor;
  cam.clearColor = clear;
  return cam;
}

void RenderTest::Draw() {
  Frames(1);
  pixels_ = renderer_->ReadPixels(width_, height_);
}

engine::Vector4 RenderTest::Pixel(int x, int y) const {
  // Before the first Draw both sizes are 0, so every coordinate ends here.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Vector4(-1.0f);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

bool RenderTest::Near(const engine::Vector4& pixel, const engine::Color& color, float tolerance) {
  // Alpha is not compared. A channel of 0.5 means 127.5, so a tolerance of 24 accepts 104 to 151.
  for (int c = 0; c < 3; ++c)
    if (std::abs(pixel[c] - color[c] * 255.0f) > tolerance) return false;
  return true;
}

}  // namespace render_testing

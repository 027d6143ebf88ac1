#include "SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::render {

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool SceneTarget::Begin(int& width, int& height, float scale) {
  if (scale >= 1.0f || failed_) return false;
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  if (w != width_ || h != height_) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Renderer: no off-screen buffer for a scaled 3D view; drawing it at the window's size");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      failed_ = true;
      return false;
    }
    width_ = w;
    height_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  width = w;
  height = h;
  return true;
}

void SceneTarget::End(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::render

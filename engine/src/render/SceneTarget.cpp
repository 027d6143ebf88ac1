/*
 * Lets the 3D view be drawn with fewer pixels than the window and then stretched over it. Begin
 * redirects drawing into a texture that is kept from call to call while its size stays the same,
 * and End paints that texture over the window through the caller's QuadBatch. End belongs only
 * after a Begin that returned true.
 */
#include "SceneTarget.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "QuadBatch.h"
#include "engine/Log.h"

namespace engine::render {

SceneTarget::~SceneTarget() { Release(); }

// Zeroing the size as well makes the next Begin build new buffers, since it asks for at least 1x1.
void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool SceneTarget::Begin(int& width, int& height, float scale) {
  if (scale >= 1.0f || failed_) return false;
  // 1280x720 at 0.75 gives 960x540; the minimum of 1 avoids zero-sized storage.
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  // Storage from glTexStorage2D is immutable, so a new size needs a new texture.
  if (w != width_ || h != height_) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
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
  // Also needed when the buffers are reused, as End leaves the window bound. The viewport is left
  // to the caller.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  width = w;
  height = h;
  return true;
}

int SceneTarget::End(QuadBatch& batch, int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);  // every pixel is replaced: nothing to blend with
  const auto w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
  // Both v and y rise upwards, so the picture lands upright.
  batch.Quad(color_, {{{0, 0, 0}, {0, 0}}, {{w, 0, 0}, {1, 0}}, {{w, h, 0}, {1, 1}}, {{0, h, 0}, {0, 1}}}, Color(1.0f));
  return batch.Flush(glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
}

}  // namespace engine::render

/*
 * Draws a frame in layers: the scene through each camera, in a separate target when the render
 * scale calls for it, then the UI over it at window size. EndFrame draws and presents; ReadPixels
 * draws again without presenting, and SaveScreenshot writes what it returns to a PNG. The scene,
 * the UI and the scaled target's final step share one QuadBatch, so their order within DrawFrame
 * matters. All of it works on the GL context current on the calling thread.
 */
#include "engine/platform/RenderSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <time.h>

#include <cstring>

#include "FontAtlas.h"
#include "FrameScene.h"
#include "GpuCache.h"
#include "QuadBatch.h"
#include "RenderQualityState.h"
#include "SceneRenderer.h"
#include "SceneTarget.h"
#include "ShaderProgram.h"
#include "Shaders.h"
#include "UiRenderer.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
// CPU time of the calling thread: what the UI costs this thread, however busy the machine.
double ThreadCpuMilliseconds() {
  // Only differences between two readings mean anything. 2 s and 500000 ns give 2000.5.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

struct RenderSystem::Impl {
  explicit Impl(std::shared_ptr<Window> w)
      : owner(std::move(w)),
        window(*owner),
        font(Application::contentPath() + "/fonts"),
        quadProgram(render::shaders::kQuadVertex, render::shaders::kQuadFragment),
        plainQuadProgram(render::shaders::kQuadVertex, render::shaders::kPlainQuadFragment),
        batch(quadProgram, plainQuadProgram),
        scene(gpu, font, batch),
        ui(gpu, font, batch) {
    if (const std::string e = scene.error(); !e.empty()) Log::Error("Renderer: " + e);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which a string_view cannot be built from; an empty name counts
    // as not software. This runs before the log line below, which asks for the answer.
    render::NoteRenderer(name ? name : "");
    Log::Info(std::string("Renderer: ") + (name ? name : "unknown") + (RenderQuality::softwareRenderer() ? " (software)" : ""));
    // A program that failed to build is only logged; construction goes on.
    for (const render::ShaderProgram* p : {&quadProgram, &plainQuadProgram})
      if (!p->id()) Log::Error("Renderer: " + p->error());
    glReleaseShaderCompiler();  // every program is built
  }

  void DrawFrame() {
    const int w = window.width(), h = window.height();
    Stats s;
    render::SceneRenderer::Counts counts;
    frame.Collect();
    font.BeginFrame();
    int sw = w, sh = h;  // the 3D view's pixels
    // Without cameras the target is not begun at all, so `scaled` also tells whether End is due
    // later. sw and sh are passed as variables because the viewports below must use the size of
    // what is being drawn into.
    const bool scaled = !frame.cameras.empty() && target.Begin(sw, sh, RenderQuality::scale());
    glViewport(0, 0, sw, sh);
    if (frame.cameras.empty() || scaled) {
      // Nothing looks at the scene: a plain background under the UI. Scaled, what no camera
      // covers is black too rather than an earlier frame.
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* cam : frame.cameras) {
      // The rectangle is in fractions of the view, with y counted from the bottom as GL does.
      // (0.5, 0, 0.5, 1) in 800 by 600 pixels gives x 400, y 0, width 400 and height 600: the
      // right half.
      const Vector4& r = cam->rect;
      glViewport(static_cast<GLint>(r.x * static_cast<float>(sw)), static_cast<GLint>(r.y * static_cast<float>(sh)),
                 static_cast<GLsizei>(r.z * static_cast<float>(sw)), static_cast<GLsizei>(r.w * static_cast<float>(sh)));
      scene.Draw(*cam, frame, counts);
    }
    // Comes before the UI, so that the UI lands on top and is not scaled with the scene.
    if (scaled) counts.drawCalls += target.End(batch, w, h);
    // The cameras left the viewport at their own rectangles; the UI needs the whole window.
    glViewport(0, 0, w, h);
    const double uiStart = ThreadCpuMilliseconds();
    s.uiDrawCalls = ui.Draw(Vector2(static_cast<float>(w), static_cast<float>(h)));
    s.uiMilliseconds = ThreadCpuMilliseconds() - uiStart;
    // Draw calls include the UI and the scaled target's last step, whereas the triangle count is
    // the scene's alone.
    s.drawCalls = counts.drawCalls + s.uiDrawCalls;
    s.triangles = counts.triangles;
    s.renderersDrawn = counts.drawn;
    s.renderersCulled = counts.culled;
    // Stored in one go at the end, so stats() never shows a half-counted frame.
    stats = s;
  }

  std::shared_ptr<Window> owner;  // first: GL objects below go before the context
  Window& window;
  // Declaration order is construction order: the batch takes the two programs, and scene and ui
  // take gpu, font and batch, so what is used must stand above its users.
  render::GpuCache gpu;
  render::FontAtlas font;
  render::ShaderProgram quadProgram;
  render::ShaderProgram plainQuadProgram;
  render::QuadBatch batch;
  render::SceneRenderer scene;
  render::UiRenderer ui;
  render::FrameScene frame;
  render::SceneTarget target;
  Stats stats;
};

RenderSystem::RenderSystem(std::shared_ptr<Window> window) : impl_(std::make_unique<Impl>(std::move(window))) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::EndFrame() {
  // stats() then keeps the figures of the last frame drawn.
  if (impl_->window.minimised()) return;  // nobody sees it: the frame is not drawn
  impl_->DrawFrame();
  impl_->window.Present();
}

const RenderSystem::Stats& RenderSystem::stats() const { return impl_->stats; }

// Returns RGBA rows from the bottom up, as GL reads them. The extra drawing also replaces the
// figures in stats().
std::vector<unsigned char> RenderSystem::ReadPixels(int& width, int& height) const {
  // The presented frame is gone from the back buffer: draw the same state again and read that.
  impl_->DrawFrame();
  width = impl_->window.width();
  height = impl_->window.height();
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Packs the rows without padding, whatever alignment was set before, to match the size of
  // `pixels`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  const std::vector<unsigned char> pixels = ReadPixels(w, h);
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, the same as GL_RGBA with
  // unsigned bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("Screenshot '" + path + "': " + SDL_GetError());
    return false;
  }
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // Steps by the surface's pitch, which may be wider than the w * 4 bytes copied.
    auto* dst = static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    // GL's first row is the bottom one and the picture's is the top, so at a height of 600 row 0
    // takes row 599.
    std::memcpy(dst, pixels.data() + row * static_cast<size_t>(h - 1 - y), row);
    for (size_t x = 3; x < row; x += 4) dst[x] = 255;  // the frame is opaque whatever blending left in alpha
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Screenshot '" + path + "': " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine

#pragma once
#include "FontAtlas.h"
#include "GpuCache.h"
#include "QuadBatch.h"
#include "ShaderProgram.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace engine::render {

// Draws the screen UI over the 3D view: every shown image and text in the UI's drawing
// order, in screen pixels with the origin at the bottom left.
class UiRenderer {
 public:
  UiRenderer(GpuCache& gpu, FontAtlas& font, QuadBatch& batch);
  // Returns the number of draw calls.
  int Draw(const Vector2& screen);

 private:
  void AddImage(const Image& image);
  void AddSliced(const Image& image, const Rect& rect, GLuint texture, const Vector4& uv, const Color& color);
  void AddText(const Text& text);

  GpuCache& gpu_;
  FontAtlas& font_;
  QuadBatch& batch_;
};

}  // namespace engine::render

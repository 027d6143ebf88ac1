#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FontAtlas.h"
#include "GpuCache.h"
#include "QuadBatch.h"
#include "ShaderProgram.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Image;
class Text;
class Vignette;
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
  void AddVignette(const Vignette& vignette);
  void AddText(const Text& text);

  // The laid-out glyphs of a text, kept while it reads and is styled the same.
  struct Laid {
    std::string text;
    FontAtlas::Style style;
    float width = 0.0f, alignX = 0.0f;
    uint64_t generation = 0;
    uint64_t frame = 0;  // last drawn
    FontAtlas::Block block;
  };
  const FontAtlas::Block& LayoutOf(const Text& text, const FontAtlas::Style& style, float width, float alignX);

  GpuCache& gpu_;
  FontAtlas& font_;
  QuadBatch& batch_;
  std::unordered_map<const Text*, Laid> laid_;
  // This frame's opaque 9-slice middles, by place in the drawing order, and the first of them
  // drawn after the graphic being added.
  std::vector<std::pair<size_t, std::pair<Vector2, Vector2>>> hidden_;
  size_t hiddenFrom_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace engine::render

#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Gl.h"
#include "engine/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

// Glyphs of the game's fonts (SDL_ttf), rasterised on demand into one texture.
class FontAtlas {
 public:
  static constexpr int kSize = 1024;
  // The text font, its bold cut and the display font of titles and numbers; a glyph the
  // display font lacks comes from the bold one.
  enum class Face { Body, Bold, Display };
  struct Style {
    int pixelSize = 16;
    Face face = Face::Body;
    int outline = 0;  // pixels of outline around each glyph; 0: none
  };

  // Fonts are read from <content>/fonts; a missing font is logged and texts stay empty.
  explicit FontAtlas(const std::string& fontFolder);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  GLuint texture() const { return texture_; }
  // Changes whenever the atlas starts over, which moves every glyph.
  uint64_t generation() const { return generation_; }
  // Called once per frame before anything is laid out: an atlas that ran full starts over.
  void BeginFrame();

  // One glyph placed in a block of text: pixels from the block's top left, y downwards.
  struct Placed {
    Vector2 min, max;
    Vector2 uvMin, uvMax;  // uvMin at min (top left)
  };
  struct Block {
    std::vector<Placed> glyphs;
    std::vector<Placed> outlines;  // with an outline: each glyph's outline, drawn under the glyphs
    Vector2 size{0.0f};  // width of the widest line, height of all lines
  };
  // Lays out UTF-8 text. Lines break at '\n' and, when wrapWidth > 0, between words that would
  // pass it. alignX 0 / 0.5 / 1 puts each line left / centred / right in the block.
  Block Layout(std::string_view text, const Style& style, float wrapWidth, float alignX);
  Block Layout(std::string_view text, int pixelSize, bool bold, float wrapWidth, float alignX) {
    return Layout(text, Style{pixelSize, bold ? Face::Bold : Face::Body, 0}, wrapWidth, alignX);
  }

 private:
  struct Glyph {
    bool valid = false;
    int width = 0, height = 0;  // cell in pixels
    int offsetX = 0;            // cell's left edge from the pen
    int offsetY = 0;            // cell's top from the line's top: a capital's accent rises above it
    int advance = 0;
    Vector2 uvMin{0.0f}, uvMax{0.0f};
  };
  TTF_Font* Font(int pixelSize, Face face, int outline);
  // The face that draws a codepoint: the display font's missing glyphs come from the bold one.
  Face FaceFor(int pixelSize, Face face, uint32_t codepoint);
  // Rasterises into the atlas on first use; while the atlas is full the glyph has metrics only.
  Glyph GlyphOf(int pixelSize, Face face, int outline, uint32_t codepoint);
  bool Pack(int w, int h, int& x, int& y);
  void Clear();

  std::string folder_;
  bool ttfStarted_ = false;
  bool warned_[3] = {false, false, false};
  std::map<std::tuple<int, Face, int>, TTF_Font*> fonts_;
  std::map<std::tuple<int, Face, int, uint32_t>, Glyph> glyphs_;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
  uint64_t generation_ = 0;
};

}  // namespace engine::render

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

// Glyphs of the game's font (SDL_ttf), rasterised on demand into one texture.
class FontAtlas {
 public:
  static constexpr int kSize = 1024;

  // Fonts are read from <content>/fonts; a missing font is logged and texts stay empty.
  explicit FontAtlas(const std::string& fontFolder);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  GLuint texture() const { return texture_; }
  // Called once per frame before anything is laid out: an atlas that ran full starts over.
  void BeginFrame();

  // One glyph placed in a block of text: pixels from the block's top left, y downwards.
  struct Placed {
    Vector2 min, max;
    Vector2 uvMin, uvMax;  // uvMin at min (top left)
  };
  struct Block {
    std::vector<Placed> glyphs;
    Vector2 size{0.0f};  // width of the widest line, height of all lines
  };
  // Lays out UTF-8 text at a pixel size. Lines break at '\n' and, when wrapWidth > 0, between
  // words that would pass it. alignX 0 / 0.5 / 1 puts each line left / centred / right in the block.
  Block Layout(std::string_view text, int pixelSize, bool bold, float wrapWidth, float alignX);

 private:
  struct Glyph {
    bool valid = false;
    int width = 0, height = 0;  // cell in pixels
    int offsetX = 0;            // cell's left edge from the pen
    int advance = 0;
    Vector2 uvMin{0.0f}, uvMax{0.0f};
  };
  TTF_Font* Font(int pixelSize, bool bold);
  // Rasterises into the atlas on first use; while the atlas is full the glyph has metrics only.
  Glyph GlyphOf(TTF_Font* font, int pixelSize, bool bold, uint32_t codepoint);
  bool Pack(int w, int h, int& x, int& y);
  void Clear();

  std::string folder_;
  bool ttfStarted_ = false;
  bool warned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<int, bool, uint32_t>, Glyph> glyphs_;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
};

}  // namespace engine::render

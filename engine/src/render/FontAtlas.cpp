/*
 * Turns UTF-8 text into positioned quads over one shared glyph texture. Layout decodes codepoints,
 * picks a face for each, gets glyphs from GlyphOf and breaks and aligns the lines. GlyphOf answers
 * from a cache or renders with SDL_ttf, finds room through Pack and uploads the coverage. When
 * room runs out, a flag is set and the next BeginFrame empties the atlas, so BeginFrame has to run
 * before the frame's layouts. Quads from before a restart no longer match the texture, which
 * generation_ lets callers detect.
 */
#include "FontAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine::render {

namespace {
// Free texels after each cell, so that linear filtering at its edge does not pick up the
// neighbouring glyph.
constexpr int kPadding = 1;

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD one byte at a time.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  // Number of continuation bytes announced by the lead byte, or -1 if it cannot start a sequence.
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return extra == 0 ? b0 : 0xFFFD;
  }
  // Keeps the lead byte's payload bits: for E2 82 AC extra is 2 and the mask 0x0F, giving 2, and
  // the loop goes on to 0x82 and then 0x20AC.
  uint32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Glyphs are white with coverage as alpha. One channel is held, read back as (1, 1, 1, coverage)
// through the texture's swizzle: a quarter of the memory of RGBA. WebGL has no swizzle, so
// there the white is held beside the coverage.
#ifdef __EMSCRIPTEN__
constexpr GLint kTexelInternalFormat = GL_LUMINANCE_ALPHA;
constexpr GLenum kTexelFormat = GL_LUMINANCE_ALPHA;
constexpr size_t kTexelBytes = 2;
void PutTexel(uint8_t* texel, uint8_t coverage) {
  texel[0] = 255;
  texel[1] = coverage;
}
#else
constexpr GLint kTexelInternalFormat = GL_R8;
constexpr GLenum kTexelFormat = GL_RED;
constexpr size_t kTexelBytes = 1;
void PutTexel(uint8_t* texel, uint8_t coverage) { texel[0] = coverage; }
#endif
}  // namespace

FontAtlas::FontAtlas(const std::string& fontFolder) : folder_(fontFolder) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::Error(std::string("Text: ") + TTF_GetError());
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Reserves storage only; Clear below gives it its first contents.
  glTexImage2D(GL_TEXTURE_2D, 0, kTexelInternalFormat, kSize, kSize, 0, kTexelFormat, GL_UNSIGNED_BYTE, nullptr);
  if (kTexelFormat == GL_RED) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  // Only level 0 exists, and GL's default minifying filter expects mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Clear();
}

// Fonts have to be closed before TTF_Quit shuts the library down, and the GL context must still be
// current for the texture. Fonts that failed to open are null entries.
FontAtlas::~FontAtlas() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
  glDeleteTextures(1, &texture_);
}

// Forgets the glyphs and their places but keeps the opened fonts, so refilling needs no file
// access.
void FontAtlas::Clear() {
  glyphs_.clear();
  ++generation_;
  // Transparent white (the swizzle's white): filtered glyph edges do not darken.
  std::vector<uint8_t> blank(static_cast<size_t>(kSize) * kSize * kTexelBytes);
  for (size_t i = 0; i < blank.size(); i += kTexelBytes) PutTexel(&blank[i], 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, kTexelFormat, GL_UNSIGNED_BYTE, blank.data());
  shelfX_ = 0;
  shelfY_ = 0;
  shelfHeight_ = 0;
  full_ = false;
}

void FontAtlas::BeginFrame() {
  // Restarting here rather than when Pack fails keeps the coordinates already handed out during a
  // frame valid until it ends.
  if (full_) Clear();
}

// The outline is a setting of the TTF_Font itself, so each outline width gets its own opened font
// instead of switching a shared one.
TTF_Font* FontAtlas::Font(int pixelSize, Face face, int outline) {
  const auto key = std::make_tuple(pixelSize, face, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (ttfStarted_) {
    // Indexed by Face, so the order must follow the enum, and warned_ needs an entry for each
    // file.
    static constexpr const char* kFiles[] = {"/DejaVuSans.ttf", "/DejaVuSans-Bold.ttf", "/LeagueSpartan-Bold.otf"};
    const auto index = static_cast<size_t>(face);
    const std::string path = folder_ + kFiles[index];
    font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !warned_[index]) {
      Log::Error("Text: cannot open the font '" + path + "': " + TTF_GetError());
      warned_[index] = true;
    }
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
  }
  // Failures are cached as null too, so a missing file is not tried again for the same key.
  fonts_[key] = font;
  return font;
}

FontAtlas::Face FontAtlas::FaceFor(int pixelSize, Face face, uint32_t cp) {
  if (face != Face::Display) return face;
  TTF_Font* display = Font(pixelSize, Face::Display, 0);
  // Bold is returned without asking whether it has the glyph; GlyphOf substitutes '?' if not.
  return display && TTF_GlyphIsProvided32(display, cp) ? Face::Display : Face::Bold;
}

// Fills shelves from left to right, each as tall as its tallest cell so far. False means no room.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
  if (w + kPadding > kSize || h + kPadding > kSize) return false;
  // With shelfX_ at 1000, a cell 30 wide would end at 1031, past 1024, so a new shelf starts below
  // the current one.
  if (shelfX_ + w + kPadding > kSize) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

FontAtlas::Glyph FontAtlas::GlyphOf(int pixelSize, Face face, int outline, uint32_t cp) {
  // The key holds the requested codepoint, before any '?' replaces it, so a missing character is
  // found under its own code next time.
  const auto key = std::make_tuple(pixelSize, face, outline, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  TTF_Font* font = Font(pixelSize, face, outline);
  if (!font) return g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!TTF_GlyphIsProvided32(font, cp)) cp = '?';
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
    g.advance = advance;
    // A glyph reaching left of the pen has its cell start there: minx -2 gives -2, while a
    // positive minx gives 0.
    g.offsetX = std::min(0, minx);
    // With maxy 30 and an ascent of 27 the cell starts 3 pixels above the line's top.
    g.offsetY = -std::max(0, maxy - TTF_FontAscent(font));
    // A space has an advance but no cell; it stays invalid, is cached and takes no room.
    SDL_Surface* cell = cp == ' ' ? nullptr : TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order on every platform, so alpha is always the fourth byte read
    // below.
    SDL_Surface* argb = cell ? SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (cell) SDL_FreeSurface(cell);
    int x = 0, y = 0;
    if (argb && Pack(argb->w, argb->h, x, y)) {
      glBindTexture(GL_TEXTURE_2D, texture_);
      // Rows are tightly packed: a cell 7 wide in one channel has 7-byte rows, which the default
      // alignment of 4 would read as 8.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      std::vector<uint8_t> coverage(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h) * kTexelBytes);
      for (int row = 0; row < argb->h; ++row) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4.
        const auto* src = static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(row) * argb->pitch;
        for (int col = 0; col < argb->w; ++col)
          PutTexel(&coverage[(static_cast<size_t>(row) * static_cast<size_t>(argb->w) + static_cast<size_t>(col)) * kTexelBytes],
                   src[col * 4 + 3]);
      }
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, argb->w, argb->h, kTexelFormat, GL_UNSIGNED_BYTE, coverage.data());
      g.width = argb->w;
      g.height = argb->h;
      g.uvMin = Vector2(static_cast<float>(x), static_cast<float>(y)) / static_cast<float>(kSize);
      g.uvMax = Vector2(static_cast<float>(x + argb->w), static_cast<float>(y + argb->h)) / static_cast<float>(kSize);
      g.valid = true;
    } else if (argb) {
      full_ = true;  // drawn after the atlas starts over next frame
    }
    // Tells a cell that found no room from one that never existed, such as a space. The dropped
    // glyph still carries its advance, so the text keeps its width while it waits.
    const bool dropped = argb && !g.valid;
    if (argb) SDL_FreeSurface(argb);
    if (dropped) return g;  // not cached: drawn once the atlas has started over
  }
  glyphs_.emplace(key, g);
  return g;
}

FontAtlas::Block FontAtlas::Layout(std::string_view text, const Style& style, float wrapWidth, float alignX) {
  Block block;
  const int pixelSize = std::clamp(style.pixelSize, 4, 200);
  // At most a quarter of the size: 16 pixels allow an outline of 4.
  const int outline = std::clamp(style.outline, 0, pixelSize / 4);
  const Face base = style.face == Face::Display ? Face::Bold : style.face;
  TTF_Font* metrics = Font(pixelSize, style.face, 0);
  // Without the display font, the bold face that draws its glyphs supplies the line metrics too.
  if (!metrics && style.face == Face::Display) metrics = Font(pixelSize, base, 0);
  if (!metrics || text.empty()) return block;
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(metrics));
  const float height = static_cast<float>(TTF_FontHeight(metrics));
  // A glyph's cell starts at its own face's ascent: a glyph from the fallback face is moved so
  // that both faces share the line's baseline.
  const int ascent = TTF_FontAscent(metrics);
  // With a line ascent of 30 and a face ascent of 27, glyphs of that face move down by 3.
  const auto baselineShift = [&](Face face) {
    TTF_Font* own = Font(pixelSize, face, 0);
    return own ? static_cast<float>(ascent - TTF_FontAscent(own)) : 0.0f;
  };

  struct Item {
    uint32_t cp;
    Face face;
    Glyph glyph;
    float x;  // pen position in the line
  };
  std::vector<std::vector<Item>> lines(1);
  std::vector<float> widths(1, 0.0f);
  float pen = 0.0f;
  uint32_t previous = 0;
  Face previousFace = style.face;
  size_t wordStart = 0;  // index in the current line where the current word begins
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0.0f);
      pen = 0.0f;
      previous = 0;
      wordStart = 0;
      continue;
    }
    if (cp == '\r') continue;
    const Face face = FaceFor(pixelSize, style.face, cp);
    const Glyph g = GlyphOf(pixelSize, face, 0, cp);
    // Kerning pairs belong to one font, so none is applied at a line's start or across a change of
    // face.
    if (previous && face == previousFace)
      pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Font(pixelSize, face, 0), previous, cp));
    auto& line = lines.back();
    // The space is pushed just below, so the word after it begins one index further on.
    if (cp == ' ') wordStart = line.size() + 1;
    line.push_back({cp, face, g, pen});
    pen += static_cast<float>(g.advance);
    previous = cp;
    previousFace = face;
    // Spaces may hang past the edge, and a word that begins its line is never split. With advances
    // of 10, no kerning and a width of 40, "ab cd" breaks at d, where the pen reaches 50: c and d
    // move from 30 and 40 to 0 and 10, and the pen drops to 20.
    if (wrapWidth > 0.0f && pen > wrapWidth && cp != ' ' && wordStart > 0 && wordStart < line.size()) {
      // Move the word that crossed the edge to a new line.
      std::vector<Item> word(line.begin() + static_cast<ptrdiff_t>(wordStart), line.end());
      line.resize(wordStart);
      const float shift = word.front().x;
      for (Item& it : word) it.x -= shift;
      pen -= shift;
      lines.push_back(std::move(word));
      widths.push_back(0.0f);
      wordStart = 0;
    }
    widths.back() = pen;
  }
  // Trailing spaces do not count towards a line's width.
  for (size_t l = 0; l < lines.size(); ++l) {
    float w = 0.0f;
    for (const Item& it : lines[l])
      if (it.cp != ' ') w = it.x + static_cast<float>(it.glyph.advance);
    widths[l] = w;
    block.size.x = std::max(block.size.x, w);
  }
  // A word too long to wrap widens the box: a width of 40 with a line of 55 gives 55, so x0 below
  // is not negative for alignX from 0 to 1.
  const float box = wrapWidth > 0.0f ? std::max(wrapWidth, block.size.x) : block.size.x;
  // The last line counts its height, not the skip: three lines with skip 20 and height 18 make 58.
  block.size.y = lineSkip * static_cast<float>(lines.size() - 1) + height;
  const auto place = [](std::vector<Placed>& out, const Glyph& g, Vector2 min) {
    out.push_back({min, min + Vector2(static_cast<float>(g.width), static_cast<float>(g.height)), g.uvMin, g.uvMax});
  };
  for (size_t l = 0; l < lines.size(); ++l) {
    // In a box of 40, a line of 20 with alignX 0.5 starts at 10.
    const float x0 = (box - widths[l]) * alignX;
    const float top = lineSkip * static_cast<float>(l);
    for (const Item& it : lines[l]) {
      const Glyph& g = it.glyph;
      // Spaces and glyphs still waiting for room draw nothing; their advance is already in the
      // later pen positions.
      if (!g.valid) continue;
      const Vector2 min(x0 + it.x + static_cast<float>(g.offsetX), top + baselineShift(it.face) + static_cast<float>(g.offsetY));
      // The outline below is fetched separately and may itself find no room, so outlines can hold
      // fewer entries than glyphs.
      place(block.glyphs, g, min);
      // The outlined cell is the glyph's grown by the outline on every side.
      if (outline > 0)
        if (const Glyph o = GlyphOf(pixelSize, it.face, outline, it.cp); o.valid)
          place(block.outlines, o, min - Vector2(static_cast<float>(outline)));
    }
  }
  // Wrapped text reports the whole box it was aligned in, not just its widest line.
  if (wrapWidth > 0.0f) block.size.x = box;
  return block;
}

}  // namespace engine::render

#include "UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Vignette.h"

namespace engine::render {

namespace {
// Places points of an element's rectangle on screen: scaled and turned about its pivot
// (the transform's position), which is how tweens pop and spin UI elements.
struct Placement {
  Vector2 pivot;
  Vector2 scale;
  float cosA, sinA;
  explicit Placement(const Transform& t) {
    const Vector3 p = t.position();
    pivot = Vector2(p);
    const Vector3 s = t.lossyScale();
    scale = Vector2(s);
    // The angle is read from where the element's x axis points on screen. A quarter turn about z
    // gives right = (0, 1), so cosA is 0 and sinA is 1, and a point 10 to the right of the pivot
    // lands 10 above it.
    const Vector3 right = t.rotation() * Vector3(1, 0, 0);
    const float a = std::atan2(right.y, right.x);
    cosA = std::cos(a);
    sinA = std::sin(a);
  }
  Vector3 operator()(const Vector2& screen) const {
    // Scaling comes before turning, so an uneven scale stretches along the element's own axes and
    // does not skew it.
    const Vector2 d = (screen - pivot) * scale;
    return {pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA, 0.0f};
  }
};

// Converts the sprite's pixel rect to a (min, max) pair in texture coordinates: a rect at (64, 0)
// of 64 by 32 on a 128 by 64 texture gives (0.5, 0, 1, 0.5). A rect without area stands for the
// whole texture.
Vector4 SpriteUv(const Sprite& sprite) {
  const Texture* t = sprite.texture.get();
  if (!t || sprite.rect.z <= 0.0f || sprite.rect.w <= 0.0f) return {0, 0, 1, 1};
  const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  return {sprite.rect.x / w, sprite.rect.y / h, (sprite.rect.x + sprite.rect.z) / w, (sprite.rect.y + sprite.rect.w) / h};
}

// Below one step of an 8-bit colour channel a quad changes no pixel, yet costs its whole fill.
constexpr float kInvisibleAlpha = 1.0f / 255.0f;

// The screen edges of a 9-slice image's columns and rows: the corners keep the sprite's borders
// (in reference pixels, scaled with the UI); borders wider than the rectangle shrink together so
// that the corners meet.
struct Slices {
  float xs[4], ys[4];
  Slices(const Sprite& sprite, const Rect& r) {
    const float toScreen = 100.0f / std::max(sprite.pixelsPerUnit, 1e-3f) * CanvasScaler::ScaleFactor();
    Vector4 edge = sprite.border * toScreen;  // left, bottom, right, top on screen
    const float fitX = edge.x + edge.z > r.width ? r.width / (edge.x + edge.z) : 1.0f;
    const float fitY = edge.y + edge.w > r.height ? r.height / (edge.y + edge.w) : 1.0f;
    edge *= Vector4(fitX, fitY, fitX, fitY);
    const float x[4] = {r.x, r.x + edge.x, r.xMax() - edge.z, r.xMax()};
    const float y[4] = {r.y, r.y + edge.y, r.yMax() - edge.w, r.yMax()};
    std::copy_n(x, 4, xs);
    std::copy_n(y, 4, ys);
  }
};

// An upright placement, at a positive scale: rectangles stay rectangles.
bool Upright(const Placement& place) {
  return place.sinA == 0.0f && place.cosA > 0.0f && place.scale.x > 0.0f && place.scale.y > 0.0f;
}

// What is left of a rectangle (min and max corners) outside another: up to four bands, their
// edges on the other's, so that the two together cover each pixel once.
using Box = std::pair<Vector2, Vector2>;
void CutOut(std::vector<Box>& pieces, const Box& hole) {
  std::vector<Box> left;
  for (const Box& b : pieces) {
    const Vector2 lo = glm::max(b.first, hole.first), hi = glm::min(b.second, hole.second);
    if (lo.x >= hi.x || lo.y >= hi.y) {
      left.push_back(b);
      continue;
    }
    if (b.first.y < lo.y) left.push_back({b.first, {b.second.x, lo.y}});
    if (hi.y < b.second.y) left.push_back({{b.first.x, hi.y}, b.second});
    if (b.first.x < lo.x) left.push_back({{b.first.x, lo.y}, {lo.x, hi.y}});
    if (hi.x < b.second.x) left.push_back({{hi.x, lo.y}, {b.second.x, hi.y}});
  }
  pieces.swap(left);
}

// The screen rectangle that a 9-slice image's opaque middle paints over whatever is under it.
std::optional<Box> OpaqueMiddle(const Image& image, const std::optional<Rect>& clip) {
  const Sprite* sprite = image.sprite.get();
  if (image.type != Image::Type::Sliced || !sprite || !sprite->texture || !image.fillCenter || !sprite->plainMiddle ||
      image.color.a < 1.0f || (*sprite->plainMiddle)[0].a < 1.0f || (*sprite->plainMiddle)[1].a < 1.0f)
    return std::nullopt;
  const Rect r = image.ScreenRect();
  const Placement place(image.transform());
  if (r.width <= 0.0f || r.height <= 0.0f || !Upright(place)) return std::nullopt;
  const Slices slices(*sprite, r);
  Box middle{Vector2(place({slices.xs[1], slices.ys[1]})), Vector2(place({slices.xs[2], slices.ys[2]}))};
  if (clip) {
    middle.first = glm::max(middle.first, Vector2(clip->x, clip->y));
    middle.second = glm::min(middle.second, Vector2(clip->xMax(), clip->yMax()));
  }
  if (middle.first.x >= middle.second.x || middle.first.y >= middle.second.y) return std::nullopt;
  return middle;
}

// Screen pixels of a 9-slice middle worth drawing without its picture.
constexpr float kWorthDrawingFlat = 200.0f * 200.0f;

// Follows the same rule as SpriteUv for a rect without area, so the pixel size matches the part of
// the texture shown. Without a texture either, the size is zero.
Vector2 SpritePixels(const Sprite& sprite) {
  if (sprite.rect.z > 0.0f && sprite.rect.w > 0.0f) return {sprite.rect.z, sprite.rect.w};
  if (sprite.texture) return {static_cast<float>(sprite.texture->width), static_cast<float>(sprite.texture->height)};
  return {0, 0};
}
}  // namespace

UiRenderer::UiRenderer(GpuCache& gpu, FontAtlas& font, QuadBatch& batch) : gpu_(gpu), font_(font), batch_(batch) {}

void UiRenderer::AddImage(const Image& image) {
  Rect r = image.ScreenRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  GLuint texture = QuadBatch::kNoTexture;
  Vector4 uv(0.0f);
  Color color = image.color;
  Vector2 picture(0.0f);
  if (image.sprite && image.sprite->texture) {
    texture = gpu_.Texture(image.sprite->texture.get());
    uv = SpriteUv(*image.sprite);
    picture = SpritePixels(*image.sprite);
  } else if (image.material) {
    const Material& m = *image.material;
    color *= m.color;
    if (m.mainTexture) {
      texture = gpu_.Texture(m.mainTexture.get());
      uv = Vector4(m.mainTextureOffset, m.mainTextureOffset + m.mainTextureScale);
      picture = Vector2(static_cast<float>(m.mainTexture->width), static_cast<float>(m.mainTexture->height));
    }
  }
  if (color.a < kInvisibleAlpha) return;
  if (image.type == Image::Type::Sliced && image.sprite && image.sprite->texture) {
    AddSliced(image, r, texture, uv, color);
    return;
  }
  // A bar filled with a 9-slice picture keeps its rounded ends at every fill.
  if (image.type == Image::Type::Filled && image.fillMethod != Image::FillMethod::Radial360 && image.sprite &&
      image.sprite->texture && image.sprite->border != Vector4(0.0f)) {
    const float part = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (part <= 0.0f) return;
    Rect filledPart = r;
    (image.fillMethod == Image::FillMethod::Horizontal ? filledPart.width : filledPart.height) *= part;
    AddSliced(image, filledPart, texture, uv, color);
    return;
  }
  if (image.preserveAspect && picture.x > 0.0f && picture.y > 0.0f) {
    const float scale = std::min(r.width / picture.x, r.height / picture.y);
    const Vector2 size = picture * scale;
    r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
  }
  const Placement place(image.transform());
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const bool filled = image.type == Image::Type::Filled;
  // Screen point and texture coordinate at a fraction (fx, fy) of the rectangle.
  const auto corner = [&](float fx, float fy) {
    return QuadBatch::Corner{place({r.x + r.width * fx, r.y + r.height * fy}),
                             {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy}};
  };
  if (filled && fill <= 0.0f) return;
  if (filled && image.fillMethod == Image::FillMethod::Radial360) {
    if (fill >= 1.0f) {
      batch_.Quad(texture, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)}, color);
      return;
    }
    // A fan from the centre, clockwise from the bottom; the rectangle's corners are where
    // its edge turns, so the fan needs only them and the two ends.
    const auto along = [](float turn) {  // fraction of the rectangle at a turn 0..1 from the bottom
      const float a = turn * 2.0f * math::kPi;
      const Vector2 d(-std::sin(a), -std::cos(a));
      const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
      return Vector2(0.5f) + d * t;
    };
    std::vector<float> turns = {0.0f};
    for (float c : {0.125f, 0.375f, 0.625f, 0.875f})
      if (c < fill) turns.push_back(c);
    turns.push_back(fill);
    const QuadBatch::Corner centre = corner(0.5f, 0.5f);
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
      const Vector2 a = along(turns[i]), b = along(turns[i + 1]);
      batch_.Triangle(texture, centre, corner(a.x, a.y), corner(b.x, b.y), color);
    }
    return;
  }
  float fx = 1.0f, fy = 1.0f;
  if (filled) (image.fillMethod == Image::FillMethod::Horizontal ? fx : fy) = fill;
  // A flat rectangle, such as a screen's dim behind a panel, skips what opaque middles drawn
  // after it paint over.
  if (texture == QuadBatch::kNoTexture && Upright(place) && hiddenFrom_ < hidden_.size()) {
    std::vector<Box> pieces = {{Vector2(corner(0, 0).position), Vector2(corner(fx, fy).position)}};
    for (size_t k = hiddenFrom_; k < hidden_.size(); ++k) CutOut(pieces, hidden_[k].second);
    for (const auto& [lo, hi] : pieces)
      batch_.Quad(
          texture,
          {{{lo.x, lo.y, 0}, {0, 0}}, {{hi.x, lo.y, 0}, {0, 0}}, {{hi.x, hi.y, 0}, {0, 0}}, {{lo.x, hi.y, 0}, {0, 0}}},
          color);
    return;
  }
  batch_.Quad(texture, {corner(0, 0), corner(fx, 0), corner(fx, fy), corner(0, fy)}, color);
}

// Nine quads: the corners keep their size, the edges stretch one way and the middle both.
void UiRenderer::AddSliced(const Image& image, const Rect& r, GLuint texture, const Vector4& uv, const Color& color) {
  const Sprite& sprite = *image.sprite;
  const Vector2 picture = SpritePixels(sprite);
  const Slices slices(sprite, r);
  const float(&xs)[4] = slices.xs;
  const float(&ys)[4] = slices.ys;
  const float du = (uv.z - uv.x) / std::max(picture.x, 1.0f), dv = (uv.w - uv.y) / std::max(picture.y, 1.0f);
  const float us[4] = {uv.x, uv.x + sprite.border.x * du, uv.z - sprite.border.z * du, uv.z};
  const float vs[4] = {uv.y, uv.y + sprite.border.y * dv, uv.w - sprite.border.w * dv, uv.w};
  const Placement place(image.transform());
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if ((i == 1 && j == 1 && !image.fillCenter) || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // A large plain middle without its picture: the texture lookups cost more than the switch
      // to the flat program and back.
      if (i == 1 && j == 1 && sprite.plainMiddle && (xs[2] - xs[1]) * (ys[2] - ys[1]) >= kWorthDrawingFlat) {
        const Color bottom = (*sprite.plainMiddle)[0] * color, top = (*sprite.plainMiddle)[1] * color;
        batch_.Quad(QuadBatch::kNoTexture,
                    {{place({xs[1], ys[1]}), {0, 0}},
                     {place({xs[2], ys[1]}), {0, 0}},
                     {place({xs[2], ys[2]}), {0, 0}},
                     {place({xs[1], ys[2]}), {0, 0}}},
                    {bottom, bottom, top, top});
        continue;
      }
      batch_.Quad(texture,
                  {{place({xs[i], ys[j]}), {us[i], vs[j]}},
                   {place({xs[i + 1], ys[j]}), {us[i + 1], vs[j]}},
                   {place({xs[i + 1], ys[j + 1]}), {us[i + 1], vs[j + 1]}},
                   {place({xs[i], ys[j + 1]}), {us[i], vs[j + 1]}}},
                  color);
    }
}

// A ring of quads round the clear ellipse, the shade's alpha at each corner: along a ray from the
// centre it grows evenly with the distance, so only the steps between rays bend it, by less than
// an 8-bit level at this many. The rectangle's corners are among the rays, so each step leaves it
// through one side and its edge is followed exactly, and so are the points where the ellipses
// cross its sides.
void UiRenderer::AddVignette(const Vignette& vignette) {
  const Rect r = vignette.ScreenRect();
  const Color shade = vignette.shade * vignette.color;
  if (r.width <= 0.0f || r.height <= 0.0f || shade.a < kInvisibleAlpha) return;
  const Vector2 centre = glm::clamp(vignette.centre, Vector2(0.0f), Vector2(1.0f));
  const float inner = std::max(vignette.inner, 0.0f), outer = std::max(vignette.outer, inner + 1e-4f);
  constexpr int kSteps = 64;
  std::vector<float> angles;
  for (int i = 0; i < kSteps; ++i) angles.push_back(static_cast<float>(i) * 2.0f * math::kPi / kSteps);
  const auto towards = [&](Vector2 point) {
    const Vector2 d = point - centre;
    if (d == Vector2(0.0f)) return;
    const float a = std::atan2(d.y, d.x);
    angles.push_back(a < 0.0f ? a + 2.0f * math::kPi : a);
  };
  for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) towards(corner);
  // Where either ellipse crosses a side the shade's slope changes along that side.
  for (const float radius : {inner, outer})
    for (int axis = 0; axis < 2; ++axis)
      for (const float side : {0.0f, 1.0f}) {
        const float across = side - centre[axis], along = radius * radius - across * across;
        if (along < 0.0f) continue;
        for (const float sign : {-1.0f, 1.0f}) {
          Vector2 p;
          p[axis] = side;
          p[1 - axis] = centre[1 - axis] + sign * std::sqrt(along);
          if (p[1 - axis] > 0.0f && p[1 - axis] < 1.0f) towards(p);
        }
      }
  std::sort(angles.begin(), angles.end());
  angles.push_back(angles.front() + 2.0f * math::kPi);
  // How far a ray goes before it leaves the rectangle.
  const auto exit = [&](Vector2 d) {
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
    return t;
  };
  const Placement place(vignette.transform());
  const auto corner = [&](Vector2 d, float t) {
    const Vector2 f = centre + d * t;
    return QuadBatch::Corner{place({r.x + r.width * f.x, r.y + r.height * f.y}), {0.0f, 0.0f}};
  };
  const auto shadeAt = [&](float t) {
    return Color(Vector3(shade), shade.a * std::clamp((t - inner) / (outer - inner), 0.0f, 1.0f));
  };
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-6f) continue;
    const Vector2 a(std::cos(angles[i]), std::sin(angles[i])), b(std::cos(angles[i + 1]), std::sin(angles[i + 1]));
    const float endA = exit(a), endB = exit(b);
    // From the clear ellipse to the outer one, then on to the edge in the full shade.
    const float fromA = std::min(inner, endA), fromB = std::min(inner, endB);
    const float toA = std::min(outer, endA), toB = std::min(outer, endB);
    for (const auto& [a0, a1, b0, b1] : {std::array{fromA, toA, fromB, toB}, std::array{toA, endA, toB, endB}}) {
      if (a1 <= a0 && b1 <= b0) continue;
      batch_.Quad(QuadBatch::kNoTexture, {corner(a, a0), corner(a, a1), corner(b, b1), corner(b, b0)},
                  {shadeAt(a0), shadeAt(a1), shadeAt(b1), shadeAt(b0)});
    }
  }
}

void UiRenderer::AddText(const Text& text) {
  if (text.text.empty() || text.color.a < kInvisibleAlpha) return;
  const Rect r = text.ScreenRect();
  const float scale = CanvasScaler::ScaleFactor();
  FontAtlas::Style style;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  style.face = static_cast<FontAtlas::Face>(text.face);
  const bool outlined = text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f;
  style.outline = outlined ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * scale))) : 0;
  const int align = static_cast<int>(text.alignment);
  const float ax = static_cast<float>(align % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float ay = static_cast<float>(align / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  const FontAtlas::Block& block = LayoutOf(text, style, r.width, ax);
  if (block.glyphs.empty()) return;
  // Lines wider than the rectangle stay centred on it as aligned; whole pixels keep glyphs crisp.
  const float left = std::round(r.x + (r.width - block.size.x) * ax);
  const float top = std::round(r.yMax() - (r.height - block.size.y) * ay);
  const Placement place(text.transform());
  const auto add = [&](const std::vector<FontAtlas::Placed>& glyphs, const Color& color) {
    for (const FontAtlas::Placed& g : glyphs) {
      const float x0 = left + g.min.x, x1 = left + g.max.x, y0 = top - g.max.y, y1 = top - g.min.y;
      batch_.Quad(font_.texture(),
                  {{place({x0, y0}), {g.uvMin.x, g.uvMax.y}},
                   {place({x1, y0}), {g.uvMax.x, g.uvMax.y}},
                   {place({x1, y1}), {g.uvMax.x, g.uvMin.y}},
                   {place({x0, y1}), {g.uvMin.x, g.uvMin.y}}},
                  color);
    }
  };
  // The outline fades with the text.
  if (outlined) add(block.outlines, Color(Vector3(text.outlineColor), text.outlineColor.a * text.color.a));
  add(block.glyphs, text.color);
}

// Returns the cached block, laying it out again when the content, style, width, alignment or font
// generation differs. Colour and position are not compared, so fading or moving a text reuses its
// layout. The reference points into laid_ and lasts until the entry is erased.
const FontAtlas::Block& UiRenderer::LayoutOf(const Text& text, const FontAtlas::Style& style, float width,
                                             float alignX) {
  Laid& laid = laid_[&text];
  // Stamped on a cache hit too, since Draw erases entries that lack the current frame.
  laid.frame = frame_;
  const bool same = laid.generation == font_.generation() && laid.text == text.text &&
                    laid.style.pixelSize == style.pixelSize && laid.style.face == style.face &&
                    laid.style.outline == style.outline && laid.width == width && laid.alignX == alignX;
  if (!same) {
    laid.block = font_.Layout(text.text, style, width, alignX);
    laid.text = text.text;
    laid.style = style;
    laid.width = width;
    laid.alignX = alignX;
    // Read after Layout, so that a change of generation during that call does not make the new
    // entry look stale.
    laid.generation = font_.generation();
  }
  return laid.block;
}

int UiRenderer::Draw(const Vector2& screen) {
  ++frame_;
  const std::vector<Graphic*> order = UISystem::DrawOrder();
  std::vector<std::optional<Rect>> clips;
  clips.reserve(order.size());
  hidden_.clear();
  for (size_t k = 0; k < order.size(); ++k) {
    clips.push_back(RectMask::ClipOf(order[k]->transform()));
    if (const auto* image = dynamic_cast<const Image*>(order[k]))
      if (const auto middle = OpaqueMiddle(*image, clips.back())) hidden_.emplace_back(k, *middle);
  }
  hiddenFrom_ = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    Graphic* g = order[k];
    while (hiddenFrom_ < hidden_.size() && hidden_[hiddenFrom_].first <= k) ++hiddenFrom_;
    const std::optional<Rect>& clip = clips[k];
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) continue;
    batch_.SetClip(clip ? std::optional(std::pair(Vector2(clip->x, clip->y), Vector2(clip->xMax(), clip->yMax())))
                        : std::nullopt);
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      AddImage(*image);
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      AddText(*text);
    } else if (const auto* vignette = dynamic_cast<const Vignette*>(g)) {
      AddVignette(*vignette);
    }
  }
  batch_.SetClip(std::nullopt);
  // Texts gone from the screen let go of their layouts.
  std::erase_if(laid_, [this](const auto& entry) { return entry.second.frame != frame_; });
  if (batch_.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return batch_.Flush(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), QuadBatch::Order::ScreenOverlap);
}

}  // namespace engine::render

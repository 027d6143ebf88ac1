// The UI kit as drawn: 9-slice images keep their borders, outlines ring the glyphs, the
// display font is there, a vignette shades as it should.
#include <engine/Object.h>
#include <engine/platform/ScreenSetup.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>
#include <engine/render/Texture.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectMask.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/Vignette.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "RenderFixture.h"

namespace {
using engine::Color;
using engine::Vector2;

const Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

// A 60x60 picture: a red frame 20 pixels wide round a green middle, sliced at the frame.
std::shared_ptr<engine::Sprite> FramedSprite(float pixelsPerUnit) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = texture->height = 60;
  texture->pixels.resize(60 * 60 * 4);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool frame = x < 20 || x >= 40 || y < 20 || y >= 40;
      uint8_t* p = &texture->pixels[static_cast<size_t>(y * 60 + x) * 4];
      p[0] = frame ? 255 : 0;
      p[1] = frame ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  texture->version = 1;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  sprite->border = {20, 20, 20, 20};
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

class UiKitDrawTest : public render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    AddCamera(kBlue);
    canvas_ = &engine::Object::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  engine::Object& Element(Vector2 position, Vector2 size) {
    engine::Object& obj = engine::Object::Create("Element", &canvas_->transform());
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchor(engine::RectTransform::Anchor::BottomLeft);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    return obj;
  }
  engine::Image& Sliced(Vector2 position, Vector2 size, float pixelsPerUnit) {
    auto& image = Element(position, size).AddComponent<engine::Image>();
    image.sprite = FramedSprite(pixelsPerUnit);
    image.type = engine::Image::Type::Sliced;
    return image;
  }
  // Screen x where the colour changes along a row, from the left.
  int FirstNot(const Color& colour, int fromX, int y) const {
    for (int x = fromX; x < 1280; ++x)
      if (!Near(Pixel(x, y), colour)) return x;
    return -1;
  }
  // The frame's red ends exactly at a seam: red on its side, not on the middle's (filtering
  // blends the stretched middle over a few pixels from the seam).
  bool FrameEndsAt(int seam, int y, int towardsMiddle) const {
    const int frameSide = towardsMiddle > 0 ? seam - 2 : seam + 1;
    const int middleSide = towardsMiddle > 0 ? seam + 1 : seam - 2;
    return Near(Pixel(frameSide, y), kRed) && !Near(Pixel(middleSide, y), kRed);
  }
  engine::Object* canvas_ = nullptr;
};

TEST_F(UiKitDrawTest, SlicedImagesKeepTheirBordersWhateverTheirSize) {
  struct Case {
    float pixelsPerUnit;
    Vector2 size;
    int border;  // screen pixels the frame must keep
  };
  for (const Case c : {Case{100, {300, 200}, 20}, Case{100, {600, 90}, 20}, Case{200, {300, 200}, 10}}) {
    engine::Image& image = Sliced({100, 100}, c.size, c.pixelsPerUnit);
    Draw();
    const int midY = 100 + static_cast<int>(c.size.y) / 2;
    EXPECT_TRUE(FrameEndsAt(100 + c.border, midY, +1)) << "left frame, " << c.size.x << " wide";
    const int right = 100 + static_cast<int>(c.size.x);
    EXPECT_TRUE(FrameEndsAt(right - c.border, midY, -1)) << "right frame, " << c.size.x << " wide";
    EXPECT_TRUE(Near(Pixel(100 + static_cast<int>(c.size.x) / 2, midY), kGreen));
    EXPECT_TRUE(Near(Pixel(100 + c.border / 2, 100 + c.border / 2), kRed)) << "corner";
    EXPECT_TRUE(Near(Pixel(right + 1, midY), kBlue));
    engine::Object::Destroy(image.gameObject());
  }
}

// A 9-slice picture with a plain middle: a vertical gradient from blue at the bottom to green at
// the top, reaching a texel into its 20-pixel red frame, as the sheet tool asks of one.
std::shared_ptr<engine::Sprite> GradientMiddleSprite() {
  auto sprite = FramedSprite(100);
  for (int y = 0; y < 60; ++y)  // rows from the top
    for (int x = 0; x < 60; ++x) {
      if (x < 19 || x > 40 || y < 19 || y > 40) continue;
      uint8_t* p = &sprite->texture->pixels[static_cast<size_t>(y * 60 + x) * 4];
      p[0] = 0;
      p[1] = static_cast<uint8_t>(255 - (y - 19) * 8);
      p[2] = static_cast<uint8_t>((y - 19) * 8);
    }
  return sprite;
}

// A large plain middle is drawn without its picture, and a flat dim under an opaque one is left
// out there: neither changes a pixel, upright or popping in at a smaller scale.
TEST_F(UiKitDrawTest, APlainMiddleDrawnFlatAndTheDimUnderItLeftOutChangeNoPixel) {
  auto& dim = Element({0, 0}, {1280, 720}).AddComponent<engine::Image>();
  dim.color = Color(0, 0, 0, 0.6f);
  engine::Image& panel = Element({300, 150}, {640, 400}).AddComponent<engine::Image>();
  panel.sprite = GradientMiddleSprite();
  panel.type = engine::Image::Type::Sliced;
  // The gradient's colours where the middle's bottom and top edges fall between texel rows.
  const auto rowColour = [](float fromTop) { return Color(0, (255 - fromTop * 8) / 255, fromTop * 8 / 255, 1); };
  const std::array<Color, 2> plain = {rowColour(20.5f), rowColour(0.5f)};
  const auto drawn = [&] {
    Draw();
    std::vector<engine::Vector4> pixels;
    for (int y = 0; y < 720; y += 2)
      for (int x = 0; x < 1280; x += 2) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  for (const float scale : {1.0f, 0.8f}) {
    panel.transform().setLocalScale(engine::Vector3(scale));
    panel.sprite->plainMiddle.reset();
    const std::vector<engine::Vector4> textured = drawn();
    panel.sprite->plainMiddle = plain;
    const std::vector<engine::Vector4> flat = drawn();
    float worst = 0.0f;
    for (size_t i = 0; i < flat.size(); ++i)
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(flat[i][c] - textured[i][c]));
    EXPECT_LE(worst, 2.0f) << "at scale " << scale << ", the largest difference in 8-bit levels";
  }
}

// A progress bar filled with a 9-slice picture: the filled part ends in the picture's own
// frame (its rounded end), not in a stretched cut of the picture.
TEST_F(UiKitDrawTest, AFilledBarOfASlicedPictureKeepsItsEnd) {
  engine::Image& bar = Sliced({100, 100}, {600, 90}, 100);
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillAmount = 0.5f;
  Draw();
  EXPECT_TRUE(FrameEndsAt(100 + 20, 145, +1)) << "the left end";
  EXPECT_TRUE(FrameEndsAt(400 - 20, 145, -1)) << "the filled part's end has the frame";
  EXPECT_TRUE(Near(Pixel(402, 145), kBlue)) << "nothing past the fill";
  bar.fillAmount = 0.0f;
  Draw();
  EXPECT_TRUE(Near(Pixel(110, 145), kBlue)) << "empty";
}

// A list's rows are drawn only inside its mask: the part of a row past the edge, and its
// label, are cut off there.
TEST_F(UiKitDrawTest, AMaskCutsItsTreeAtItsEdges) {
  engine::Object& view = Element({100, 100}, {300, 200});
  view.AddComponent<engine::RectMask>();
  engine::Object& row = engine::Object::Create("Row", &view.transform());
  auto& rt = row.AddComponent<engine::RectTransform>();
  rt.SetAnchor(engine::RectTransform::Anchor::BottomLeft);
  rt.setSizeDelta({300, 120});
  rt.setAnchoredPosition({0, -60});  // half of it below the list
  row.AddComponent<engine::Image>().sprite = FramedSprite(100);
  Draw();
  EXPECT_TRUE(Near(Pixel(110, 150), kRed)) << "inside: the row's frame";
  EXPECT_TRUE(Near(Pixel(250, 110), kGreen)) << "inside: the row's middle";
  EXPECT_TRUE(Near(Pixel(250, 90), kBlue)) << "past the list's edge nothing is drawn";
  EXPECT_TRUE(Near(Pixel(110, 50), kBlue));
}

TEST_F(UiKitDrawTest, SlicedBordersScaleWithTheScreenAndShrinkToFit) {
  engine::ScreenSetup::SetResolution(1920, 1080);  // 1.5 screen pixels per reference pixel
  engine::Image& image = Sliced({100, 100}, {300, 200}, 100);
  Draw();
  EXPECT_TRUE(FrameEndsAt(150 + 30, 300, +1));

  // Narrower than both borders: the frame halves meet in the middle, no green shows.
  image.GetComponent<engine::RectTransform>()->setSizeDelta({20, 200});
  image.fillCenter = false;
  Draw();
  EXPECT_TRUE(Near(Pixel(164, 300), kRed));
  EXPECT_TRUE(Near(Pixel(151, 300), kRed));
}

TEST_F(UiKitDrawTest, FrameOnlySlicesLeaveTheMiddleOpen) {
  engine::Image& image = Sliced({100, 100}, {300, 200}, 100);
  image.fillCenter = false;
  Draw();
  EXPECT_TRUE(Near(Pixel(250, 200), kBlue));
  EXPECT_TRUE(Near(Pixel(110, 200), kRed));
}

TEST_F(UiKitDrawTest, AnOutlineRingsEveryGlyphInItsColour) {
  auto& text = Element({100, 300}, {600, 120}).AddComponent<engine::Text>();
  text.text = "I";
  text.fontSize = 80;
  text.alignment = engine::Text::Alignment::MiddleCenter;
  text.color = {1, 1, 1, 1};
  const auto blackPixels = [&] {
    int n = 0;
    for (int y = 300; y < 420; ++y)
      for (int x = 100; x < 700; ++x) n += Near(Pixel(x, y), {0, 0, 0, 1}, 40.0f) ? 1 : 0;
    return n;
  };
  Draw();
  EXPECT_EQ(blackPixels(), 0);
  text.outlineWidth = 4.0f;
  text.outlineColor = {0, 0, 0, 1};
  Draw();
  // An upright bar about 60 pixels tall gains two 4 pixel sides at the least.
  EXPECT_GT(blackPixels(), 2 * 4 * 50);
  // The bar itself stays white in the middle.
  const int white = FirstNot(kBlue, 100, 360);
  ASSERT_GT(white, 0);
  int x = white;
  while (x < 700 && !Near(Pixel(x, 360), {1, 1, 1, 1})) ++x;
  EXPECT_LE(x - white, 6) << "the outline is a few pixels wide, then the glyph";
}

TEST_F(UiKitDrawTest, TheDisplayFaceDrawsWithItsOwnFont) {
  testing_support::LogCapture log;
  auto& text = Element({100, 300}, {1000, 120}).AddComponent<engine::Text>();
  text.text = "LEVEL 12";
  text.fontSize = 60;
  text.alignment = engine::Text::Alignment::MiddleLeft;
  const auto inkWidth = [&] {
    int last = 0;
    for (int y = 300; y < 420; ++y)
      for (int x = 100; x < 1100; ++x)
        if (!Near(Pixel(x, y), kBlue)) last = std::max(last, x);
    return last - 100;
  };
  text.face = engine::Text::Face::Bold;
  Draw();
  const int bold = inkWidth();
  text.face = engine::Text::Face::Display;
  Draw();
  const int display = inkWidth();
  EXPECT_GT(display, 0);
  EXPECT_GT(std::abs(display - bold), 10) << "the display font's letters differ from the text font's";
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("cannot open the font"), std::string::npos) << line;
}

}  // namespace

// A vignette off the middle whose outer ellipse ends inside the rectangle's corners: every pixel
// is the shade blended at its ellipse distance, within a level or two of 8 bits, from the clear
// middle out to the corners' full shade; nothing outside the rectangle is touched.
TEST_F(UiKitDrawTest, AVignetteShadesEachPixelByItsEllipseDistance) {
  auto& vignette = Element({100, 100}, {640, 360}).AddComponent<engine::Vignette>();
  vignette.shade = Color(1, 0, 0, 0.8f);
  vignette.centre = {0.5f, 0.55f};
  vignette.inner = 0.4f;
  vignette.outer = 0.7f;
  Draw();
  float worst = 0.0f;
  for (int y = 95; y < 465; ++y)
    for (int x = 95; x < 745; ++x) {
      const Vector2 f((static_cast<float>(x) + 0.5f - 100.0f) / 640.0f,
                      (static_cast<float>(y) + 0.5f - 100.0f) / 360.0f);
      const bool inside = f.x > 0.0f && f.x < 1.0f && f.y > 0.0f && f.y < 1.0f;
      const float a = inside ? 0.8f * std::clamp((glm::length(f - vignette.centre) - 0.4f) / 0.3f, 0.0f, 1.0f) : 0.0f;
      const engine::Color want = glm::mix(kBlue, kRed, a) * 255.0f;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(Pixel(x, y)[c] - want[c]));
    }
  EXPECT_LE(worst, 2.0f) << "the largest difference from the shade's own, in 8-bit levels";
}

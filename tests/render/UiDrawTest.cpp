// The screen UI lands where the layout puts it, on any window size.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/Resource.h>
#include <engine/render/RenderQuality.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/platform/ApplicationSetup.h>

#include "RenderFixture.h"
#include "support/WorldFixture.h"

namespace {
using engine::Color;
using engine::Vector2;

class UiDrawTest : public render_testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    AddCamera({0, 0, 1, 1});
    canvas_ = &engine::Object::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }

  // An element anchored at the bottom left, in reference pixels.
  engine::Object& Element(const char* name, Vector2 position, Vector2 size) {
    engine::Object& obj = engine::Object::Create(name, &canvas_->transform());
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    rt.setPivot({0, 0});
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    return obj;
  }
  engine::Image& RedImage(Vector2 position, Vector2 size) {
    auto& image = Element("Red", position, size).AddComponent<engine::Image>();
    image.color = {1, 0, 0, 1};
    return image;
  }
  // Pixels in a screen rectangle (x, y, w, h) that are not the background.
  int Inked(int x, int y, int w, int h) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += Near(Pixel(i, j), {0, 0, 1, 1}) ? 0 : 1;
    return n;
  }
  // Red exactly in a screen rectangle over the blue background: its corners just inside, the
  // pixels just outside each edge.
  void ExpectRedExactlyIn(int x, int y, int w, int h) const {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_TRUE(Near(Pixel(x, y), red));
    EXPECT_TRUE(Near(Pixel(x + w - 1, y + h - 1), red));
    EXPECT_TRUE(Near(Pixel(x - 1, y + h / 2), blue));
    EXPECT_TRUE(Near(Pixel(x + w, y + h / 2), blue));
    EXPECT_TRUE(Near(Pixel(x + w / 2, y - 1), blue));
    EXPECT_TRUE(Near(Pixel(x + w / 2, y + h), blue));
  }

  engine::Object* canvas_ = nullptr;
};

TEST_F(UiDrawTest, ImageCoversExactlyItsRectangle) {
  RedImage({100, 200}, {300, 120});
  Draw();
  ExpectRedExactlyIn(100, 200, 300, 120);
}

TEST_F(UiDrawTest, ImageAlphaBlendsOverTheScene) {
  RedImage({0, 0}, {200, 200}).color.a = 0.5f;
  Draw();
  EXPECT_TRUE(Near(Pixel(100, 100), {0.5f, 0, 0.5f, 1}, 6.0f));
}

// The 3D view drawn with fewer pixels still fills the window, and the UI over it keeps the
// window's own pixels.
TEST_F(UiDrawTest, ScaledViewFillsTheWindowUnderAFullResolutionUi) {
  for (const float scale : {0.5f, 0.75f}) {
    SCOPED_TRACE(scale);
    engine::RenderQuality::SetScale(scale);
    RedImage({101, 201}, {299, 119});
    Draw();
    ExpectRedExactlyIn(101, 201, 299, 119);
    const Color blue{0, 0, 1, 1};
    const int w = engine::Screen::width(), h = engine::Screen::height();
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(w - 1, 0), std::pair(0, h - 1), std::pair(w - 1, h - 1)})
      EXPECT_TRUE(Near(Pixel(x, y), blue)) << x << "," << y;
  }
}

TEST_F(UiDrawTest, TextIsDrawnInsideItsRectangleAsAligned) {
  struct Case {
    engine::Text::Alignment alignment;
    int inkLeft, inkRight;  // which half of the rectangle must hold ink (1) or not (0)
  };
  for (const Case c : {Case{engine::Text::Alignment::MiddleLeft, 1, 0}, Case{engine::Text::Alignment::MiddleRight, 0, 1}}) {
    auto& text = Element("Label", {200, 300}, {600, 80}).AddComponent<engine::Text>();
    text.text = "MMMM";
    text.fontSize = 40;
    text.alignment = c.alignment;
    Draw();
    EXPECT_EQ(Inked(200, 300, 300, 80) > 0, c.inkLeft == 1) << static_cast<int>(c.alignment);
    EXPECT_EQ(Inked(500, 300, 300, 80) > 0, c.inkRight == 1) << static_cast<int>(c.alignment);
    // Nothing outside the rectangle.
    EXPECT_EQ(Inked(0, 0, 1280, 300) + Inked(0, 380, 1280, 340), 0);
    engine::Object::Destroy(text.gameObject());
    Frames(1);
  }
}

TEST_F(UiDrawTest, DisabledCanvasHidesItsTree) {
  RedImage({100, 100}, {100, 100});
  canvas_->GetComponent<engine::Canvas>()->setEnabled(false);
  Draw();
  EXPECT_EQ(Inked(90, 90, 120, 120), 0);
}

TEST_F(UiDrawTest, FilledImagesDrawTheirFraction) {
  struct Case {
    engine::Image::FillMethod method;
    float amount;
    Vector2 inside, outside;  // fractions of the rectangle
  };
  const Case cases[] = {
      {engine::Image::FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {engine::Image::FillMethod::Vertical, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
      // Radial fills run clockwise from the bottom: a quarter covers the lower left.
      {engine::Image::FillMethod::Radial360, 0.25f, {0.25f, 0.25f}, {0.75f, 0.75f}},
      {engine::Image::FillMethod::Radial360, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
  };
  for (const Case& c : cases) {
    auto& image = RedImage({400, 200}, {400, 400});
    image.type = engine::Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    Draw();
    const auto at = [](Vector2 f) { return Vector2(400, 200) + f * 400.0f; };
    EXPECT_TRUE(Near(Pixel(static_cast<int>(at(c.inside).x), static_cast<int>(at(c.inside).y)), {1, 0, 0, 1}))
        << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_TRUE(Near(Pixel(static_cast<int>(at(c.outside).x), static_cast<int>(at(c.outside).y)), {0, 0, 1, 1}))
        << static_cast<int>(c.method) << " " << c.amount;
    engine::Object::Destroy(image.gameObject());
    Frames(1);
  }
}

TEST_F(UiDrawTest, LabelledPanelsAreDrawnTogetherUnlessOneCoversAnother) {
  const auto labelledPanel = [&](Vector2 at) {
    RedImage(at, {200, 80});
    auto& text = Element("Label", at, {200, 80}).AddComponent<engine::Text>();
    text.text = "MM";
    text.fontSize = 40;
    text.color = {1, 1, 1, 1};
    return &text;
  };
  labelledPanel({50, 50});
  Draw();
  const int onePanel = renderer().stats().drawCalls;
  labelledPanel({50, 300});
  labelledPanel({500, 300});
  Draw();
  EXPECT_EQ(renderer().stats().drawCalls, onePanel) << "panels apart share their draws";

  // A panel added over the first label hides it, though flat panels are drawn together.
  auto& cover = Element("Cover", {50, 50}, {200, 80}).AddComponent<engine::Image>();
  cover.color = {0, 1, 0, 1};
  Draw();
  int green = 0;
  for (int y = 50; y < 130; ++y)
    for (int x = 50; x < 250; ++x) green += Near(Pixel(x, y), {0, 1, 0, 1}) ? 1 : 0;
  EXPECT_EQ(green, 200 * 80) << "the label shows through the panel drawn over it";
}

TEST_F(UiDrawTest, ResizedWindowKeepsTheLayoutScaled) {
  // Anchored at the top right, 40 reference pixels in from the corner.
  engine::Object& obj = engine::Object::Create("Corner", &canvas_->transform());
  auto& rt = obj.AddComponent<engine::RectTransform>();
  rt.setAnchorMin({1, 1});
  rt.setAnchorMax({1, 1});
  rt.setPivot({1, 1});
  rt.setSizeDelta({200, 100});
  rt.setAnchoredPosition({-40, -40});
  obj.AddComponent<engine::Image>().color = {1, 0, 0, 1};
  Draw();
  EXPECT_TRUE(Near(Pixel(1280 - 40 - 100, 720 - 40 - 50), {1, 0, 0, 1}));

  window().SetSize(640, 360);
  Frames(2);
  ASSERT_EQ(engine::Screen::width(), 640) << "the window manager refused the new size";
  Draw();
  // Half the screen: half the margins and half the size.
  EXPECT_TRUE(Near(Pixel(640 - 20 - 50, 360 - 20 - 25), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(Pixel(640 - 20 - 100 - 2, 360 - 20 - 25), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(Pixel(640 - 18, 360 - 20 - 25), {0, 0, 1, 1}));
}

// A 256x256 PNG (four bands of rows, a mipmap chain): red top left, green top right, blue
// bottom left, yellow bottom right.
void WriteQuadrants(const std::string& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const bool right = x >= 128, bottom = y >= 128;
      p[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
      p[1] = right ? 255 : 0;
      p[2] = bottom && !right ? 255 : 0;
      p[3] = 255;
    }
  EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
}

// The quadrants as a content picture of the folder `dir`, loaded as a sprite.
std::shared_ptr<engine::Sprite> LoadQuadrants(const testing_support::TempDir& dir) {
  WriteQuadrants(dir.file("q.png"));
  const std::string content = engine::Application::contentPath();
  engine::ApplicationSetup::setContentPath(dir.path().string());
  auto sprite = engine::Resources::Load<engine::Sprite>("q.png");
  engine::ApplicationSetup::setContentPath(content);
  return sprite;
}

// A content picture is read from its file straight into the driver, again whenever it is
// uploaded anew (as for another window), and looks the same as the same pixels held in memory.
TEST_F(UiDrawTest, PictureReadFromItsFileDrawsAsItsPixels) {
  testing_support::TempDir dir;
  auto fromFile = LoadQuadrants(dir);
  ASSERT_TRUE(fromFile);
  auto inMemory = std::make_shared<engine::Sprite>();
  inMemory->texture = engine::Texture::ReadFile(dir.file("q.png"));
  Element("File", {100, 100}, {256, 256}).AddComponent<engine::Image>().sprite = fromFile;
  Element("Memory", {500, 100}, {256, 256}).AddComponent<engine::Image>().sprite = inMemory;
  const auto expectQuadrants = [&](const char* when) {
    Draw();
    const struct {
      int x, y;
      Color color;
    } quadrants[] = {
        {64, 192, {1, 0, 0, 1}}, {192, 192, {0, 1, 0, 1}}, {64, 64, {0, 0, 1, 1}}, {192, 64, {1, 1, 0, 1}}};
    for (const auto& q : quadrants) {
      EXPECT_TRUE(Near(Pixel(100 + q.x, 100 + q.y), q.color)) << when << " at " << q.x << "," << q.y;
      EXPECT_EQ(Pixel(100 + q.x, 100 + q.y), Pixel(500 + q.x, 100 + q.y)) << when;
    }
  };
  expectQuadrants("first upload");
  EXPECT_TRUE(fromFile->texture->pixels.empty()) << "the driver's copy is the only one";
  EXPECT_FALSE(inMemory->texture->pixels.empty()) << "pixels with no file are the only copy";
  ++fromFile->texture->version;
  expectQuadrants("uploaded again");
}

TEST_F(UiDrawTest, PictureWhoseFileIsDamagedAfterLoadingIsDrawnWhiteAndLoggedOnce) {
  testing_support::TempDir dir;
  auto sprite = LoadQuadrants(dir);
  ASSERT_TRUE(sprite);
  std::filesystem::resize_file(dir.file("q.png"), 100);  // the header and no more
  Element("Damaged", {100, 100}, {256, 256}).AddComponent<engine::Image>().sprite = sprite;
  testing_support::LogCapture log;
  Draw();
  Draw();
  EXPECT_TRUE(Near(Pixel(164, 292), {1, 1, 1, 1}));
  size_t lines = 0;
  for (const std::string& line : log.lines()) lines += line.find("q.png") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

}  // namespace

// The UI kit without drawing: the sprite sheet made from the SVG art, palette colours in
// scene documents, anchor presets and the scale on every window shape.
#include <engine/Application.h>
#include <engine/Resource.h>
#include <engine/SceneFile.h>
#include <engine/render/Screen.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/Image.h>
#include <engine/ui/Palette.h>
#include <engine/platform/ApplicationSetup.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/UiWorldTest.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each starts with the content path at the real
// content, even after one that pointed it at a temporary directory. Clearing the resources at the
// end keeps sprites loaded from one directory out of the next test.
class UiKitTest : public testing_support::UiWorldTest {
 protected:
  UiKitTest() { engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR); }
  ~UiKitTest() override { engine::Resources::Clear(); }
};

// Each SVG's file name without its extension is the sprite's name in the sheet, so a picture added
// to the art but not to the sheet fails here. The second half compares each pair of sprites once.
TEST_F(UiKitTest, EveryPictureOfTheArtIsASpriteOfTheSheetWithoutOverlapsOnItsPicture) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const auto& entry : fs::directory_iterator(fs::path(RAILRUN_CONTENT_DIR) / "ui" / "svg")) {
    if (entry.path().extension() != ".svg") continue;
    auto sprite = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#" + entry.path().stem().string());
    ASSERT_TRUE(sprite) << entry.path() << " is not in the sheet";
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->pixelsPerUnit, 200.0f);
    sprites.push_back(sprite);
  }
  // With fewer than two sprites the pair loop would compare nothing and pass.
  ASSERT_GT(sprites.size(), 1u);
  for (size_t i = 0; i < sprites.size(); ++i)
    for (size_t k = i + 1; k < sprites.size(); ++k) {
      const engine::Vector4 a = sprites[i]->rect, b = sprites[k]->rect;
      // A rectangle is x, y, width and height, the last two in z and w. Edges may touch: one
      // sprite from x 0 with width 8 and another from x 8 give 0 + 8 <= 8 and count as apart.
      // Rectangles on different textures cannot collide at all.
      const bool apart = sprites[i]->texture != sprites[k]->texture || a.x + a.z <= b.x || b.x + b.z <= a.x ||
                         a.y + a.w <= b.y || b.y + b.w <= a.y;
      EXPECT_TRUE(apart) << sprites[i]->name() << " overlaps " << sprites[k]->name();
    }
}

TEST_F(UiKitTest, SpritesAreDrawnAtTwiceTheirReferenceSizeAndKeepTheirSlices) {
  // Star.svg is 64 reference pixels square; Panel.svg is sliced 32 pixels in from each side.
  auto star = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->rect.z, 128.0f);
  EXPECT_EQ(star->rect.w, 128.0f);
  EXPECT_EQ(star->border, engine::Vector4(0.0f));
  auto panel = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->border, engine::Vector4(64.0f));
  // The picture under the star's rectangle is not empty.
  const auto picture = engine::Texture::ReadFile(star->texture->file);
  ASSERT_TRUE(picture);
  const engine::Texture& t = *picture;
  const int cx = static_cast<int>(star->rect.x + star->rect.z / 2);
  // The rectangle's y counts up from the bottom while rows count down from the top: in a picture
  // 1024 high, a centre at y 100 is row 1024 - 1 - 100 = 923.
  const int cy = t.height - 1 - static_cast<int>(star->rect.y + star->rect.w / 2);  // pixels are stored top row first
  // Four bytes make a pixel and the fourth is alpha, so the star must be mostly opaque at its
  // centre.
  EXPECT_GT(t.pixels[(static_cast<size_t>(cy) * static_cast<size_t>(t.width) + static_cast<size_t>(cx)) * 4 + 3], 200);
}

TEST_F(UiKitTest, TheShowroomsAndTheMapsPicturesAreOnAPictureOfTheirOwn) {
  // The menu and the levels never show them: their sheet holds none of these pixels.
  auto star = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Star");
  auto train = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Train01");
  auto theme = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#ThemeCity");
  ASSERT_TRUE(star && train && theme);
  EXPECT_EQ(train->texture, theme->texture) << "one picture, loaded once";
  EXPECT_NE(train->texture, star->texture);
  EXPECT_FALSE(train->texture->mipmaps);
  EXPECT_FALSE(star->texture->mipmaps);
  EXPECT_LT(star->texture->width * star->texture->height, 2048 * 1024) << "the sheet is no taller than its sprites need";
}

// The sheet notes a 9-slice middle that is a plain vertical gradient with the colours at its
// edges, which the renderer draws it from: every pixel of each noted middle is that gradient.
TEST_F(UiKitTest, APlainMiddleNoteMatchesTheSheetsPixels) {
  auto panel = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Panel");
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->plainMiddle) << "the panel's middle is a plain gradient";
  EXPECT_NE((*panel->plainMiddle)[0], (*panel->plainMiddle)[1]) << "darker at the bottom than at the top";
  EXPECT_FALSE(engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Star")->plainMiddle) << "not sliced";
  const auto picture = engine::Texture::ReadFile(panel->texture->file);
  ASSERT_TRUE(picture);
  int noted = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(RAILRUN_CONTENT_DIR) / "ui" / "svg")) {
    auto sprite = engine::Resources::Load<engine::Sprite>("ui/Sprites.png#" + entry.path().stem().string());
    if (!sprite || !sprite->plainMiddle) continue;
    ++noted;
    const engine::Vector4 r = sprite->rect, b = sprite->border;
    const auto [bottom, top] = *sprite->plainMiddle;
    // Samples pixel centres inside the borders, which lie left, bottom, right and top in x, y, z
    // and w. A sprite 200 high from y 0 with borders of 64 is read from 64.5 to 135.5, which is 72
    // rows.
    for (float y = r.y + b.y + 0.5f; y < r.y + r.w - b.w; y += 1.0f)
      for (float x = r.x + b.x + 0.5f; x < r.x + r.z - b.z; x += 1.0f) {
        // The mix runs from the middle's lower edge to its upper one, not over the whole sprite.
        // In that example the lowest row has 0.5 / 72 of the top colour and the highest 71.5 / 72.
        const engine::Color want = glm::mix(bottom, top, (y - r.y - b.y) / (r.w - b.y - b.w)) * 255.0f;
        const size_t row = static_cast<size_t>(picture->height) - 1 - static_cast<size_t>(y);  // top row first
        const uint8_t* p = &picture->pixels[(row * static_cast<size_t>(picture->width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 4; ++c)
          ASSERT_NEAR(p[c], want[c], 1.5f) << sprite->name() << " at " << x << ", " << y << ", channel " << c;
      }
  }
  // Keeps the loop from passing without having checked anything beyond the panel.
  EXPECT_GE(noted, 2);
}

TEST_F(UiKitTest, ANameTheSheetLacksIsLoggedAndLoadsNothing) {
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::Resources::Load<engine::Sprite>("ui/Sprites.png#Stra"));
  EXPECT_TRUE(log.Contains("has no sprite \"Stra\""));
  EXPECT_FALSE(engine::Resources::Load<engine::Sprite>("ui/Nothing.png#Star"));
}

TEST_F(UiKitTest, ABrokenSheetIndexIsRefusedWithWhereItIsWrong) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "ui");
  // A real picture lets the texture and the rectangle of A be valid, so the mistakes are those in
  // B and C alone: a width of 99999 and a picture that does not exist.
  fs::copy_file(fs::path(RAILRUN_GENERATED_CONTENT_DIR) / "ui" / "Sprites.png", dir.path() / "ui" / "Sheet.png");
  std::ofstream(dir.path() / "ui" / "Sheet.json")
      << R"({"texture": "Sheet.png", "sprites": {"A": {"rect": [0, 0, 8, 8]}, "B": {"rect": [0, 0, 99999, 8]},)"
      << R"( "C": {"rect": [0, 0, 8, 8], "texture": "Missing.png"}}})";
  engine::ApplicationSetup::setContentPath(dir.path().string());
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::Resources::Load<engine::Sprite>("ui/Sheet.png#A")) << "a file with any mistake is refused whole";
  // Both messages come from the one load, so reading goes on past the first mistake and reports
  // the next one too.
  EXPECT_TRUE(log.Contains("/sprites/B/rect: expected a rectangle inside the picture"));
  EXPECT_TRUE(log.Contains("/sprites/C/texture: expected a picture that loads"));
}

TEST_F(UiKitTest, SceneColoursMayBePaletteNamesOrHex) {
  ASSERT_TRUE(engine::SceneFile::LoadFromString(R"({"objects": [
      {"name": "A", "components": [{"type": "Image", "fields": {"color": "Gold"}}]},
      {"name": "B", "components": [{"type": "Image", "fields": {"color": "Ink@0.5"}}]},
      {"name": "C", "components": [{"type": "Image", "fields": {"color": "#FF000080"}}]}]})",
                                                "colours"));
  const auto colour = [](const char* name) { return engine::Object::Find(name)->GetComponent<engine::Image>()->color; };
  EXPECT_EQ(colour("A"), *engine::Palette::Parse("#FFC83D"));
  EXPECT_NEAR(colour("B").a, 0.5f, 1e-6f);
  EXPECT_NEAR(colour("B").r, 11.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(colour("C").r, 1.0f, 1e-6f);
  EXPECT_NEAR(colour("C").a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(UiKitTest, AColourThatNamesNothingRefusesTheScene) {
  testing_support::LogCapture log;
  // In turn: a name that is not in the palette, five hex digits, an alpha above 1, and letters
  // that are not hex digits.
  for (const char* bad : {"Golden", "#FFC83", "Gold@2", "#GGGGGG"}) {
    const std::string doc =
        std::string(R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"color": ")") + bad +
        R"("}}]}]})";
    EXPECT_FALSE(engine::SceneFile::LoadFromString(doc, "bad")) << bad;
    // A refused scene must leave none of its objects behind.
    EXPECT_FALSE(engine::Object::Find("A")) << bad;
  }
  EXPECT_TRUE(log.Contains("/objects/0/components/0/fields/color: expected [r, g, b, a]"));
}

TEST_F(UiKitTest, TheReferenceScreenFitsEveryShape) {
  struct Case {
    int width, height;
    float scale;
  };
  // The scale is the smaller of width / 1280 and height / 720. For 1024 x 768 that is min(0.8,
  // 1.067) = 0.8, and for 2340 x 1080 it is min(1.828, 1.5) = 1.5.
  for (const Case c : {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.5f}, Case{2340, 1080, 1.5f}, Case{1024, 768, 0.8f},
                       Case{720, 720, 0.5625f}, Case{2520, 1080, 1.5f}, Case{800, 480, 0.625f}}) {
    EXPECT_FLOAT_EQ(engine::CanvasScaler::ScaleFactor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    // Divided by its scale, the window is never smaller than the reference screen: 1024 x 768
    // gives 1280 x 960, with the spare room in height.
    EXPECT_GE(c.width / c.scale, 1280.0f - 1e-3f);
    EXPECT_GE(c.height / c.scale, 720.0f - 1e-3f);
  }
}

TEST_F(UiKitTest, AnchorPresetsPutElementsInCornersEdgesOrAcrossTheParent) {
  auto& canvas = engine::Object::Create("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  using A = engine::RectTransform::Anchor;
  struct Case {
    A anchor;
    Vector2 at;
    engine::Rect expected;
  };
  // On a 1280 x 720 screen, the top right corner gives x = 1280 - 10 - 100 = 1170 and y = 720 - 10
  // - 100 = 610, and a centred axis gives (1280 - 100) / 2 = 590. Stretch adds the size to the
  // parent's instead, so 1280 + 100 = 1380 wide, overhanging by 50 on each side.
  for (const Case c :
       {Case{A::TopRight, {-10, -10}, {1170, 610, 100, 100}}, Case{A::Bottom, {0, 10}, {590, 10, 100, 100}},
        Case{A::Left, {10, 0}, {10, 310, 100, 100}}, Case{A::Stretch, {0, 0}, {-50, -50, 1380, 820}}}) {
    auto& rt = engine::Object::Create("E", &canvas.transform()).AddComponent<engine::RectTransform>();
    rt.SetAnchor(c.anchor);
    rt.setSizeDelta({100, 100});
    rt.setAnchoredPosition(c.at);
    const engine::Rect r = rt.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << static_cast<int>(c.anchor);
  }
}

}  // namespace

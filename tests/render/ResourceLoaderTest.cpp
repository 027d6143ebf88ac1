// Textures, sprites, materials and models read from content files, and bad files refused.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <engine/Application.h>
#include <engine/Resource.h>
#include <engine/render/Material.h>
#include <engine/render/Model.h>
#include <engine/render/Sprite.h>
#include <engine/render/Texture.h>
#include <engine/platform/ApplicationSetup.h>

#include <cstring>
#include <fstream>

#include "support/WorldFixture.h"

namespace {

// Gives each test an empty temporary folder as the content root, so the names passed to Load are
// files the test itself has written there.
class ResourceLoaderTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // The content path is shared by the whole process, so it is kept here for TearDown to put
    // back.
    previous_ = engine::Application::contentPath();
    engine::ApplicationSetup::setContentPath(dir_.path().string());
    // Tests reuse names such as "t.png" under different roots; clearing on both sides keeps a
    // resource loaded by one test from being handed to another.
    engine::Resources::Clear();
  }
  void TearDown() override {
    engine::Resources::Clear();
    engine::ApplicationSetup::setContentPath(previous_);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // caller loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_.file(name)) << text; }
  // A 2x2 PNG: red, green on the top row; blue, white below.
  void WritePng(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // The white texel has alpha 128, so a reader that dropped alpha or multiplied the colours by
    // it would give different bytes.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // Rows are copied one at a time because a surface's pitch may be larger than the 8 bytes of a
    // row; row 1 starts at texels[8], the blue one.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, texels + y * 8, 8);
    ASSERT_EQ(IMG_SavePNG(s, dir_.file(name).c_str()), 0);
    SDL_FreeSurface(s);
  }

  testing_support::TempDir dir_;
  std::string previous_;
};

TEST_F(ResourceLoaderTest, PngBecomesATextureWithRowsFromTheTop) {
  WritePng("t.png");
  auto t = engine::Resources::Load<engine::Texture>("t.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 2);
  EXPECT_EQ(t->height, 2);
  EXPECT_TRUE(t->pixels.empty()) << "a content PNG is read when drawn, not held";
  EXPECT_EQ(t->file, dir_.file("t.png"));
  const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  // Load left only the path and size in the texture, so the row order is checked by decoding that
  // file directly.
  EXPECT_EQ(engine::Texture::ReadFile(t->file)->pixels, expected);
  auto sprite = engine::Resources::Load<engine::Sprite>("t.png");
  ASSERT_TRUE(sprite);
  // This compares pointers: the sprite holds the very texture object loaded above, not an equal
  // copy.
  EXPECT_EQ(sprite->texture, t) << "a sprite shares its image's texture";
}

TEST_F(ResourceLoaderTest, MaterialJsonSetsColourTextureAndOffset) {
  WritePng("wall.png");
  Write("m.json", R"({"color": [0.5, 0.25, 1, 1], "mainTexture": "wall.png", "mainTextureOffset": [0.5, 0],
                      "mainTextureScale": [2, 3], "unlit": true})");
  auto m = engine::Resources::Load<engine::Material>("m.json");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->color, engine::Color(0.5f, 0.25f, 1, 1));
  // Loading the same name again must give the object the material already holds, since the
  // pointers are compared.
  EXPECT_EQ(m->mainTexture, engine::Resources::Load<engine::Texture>("wall.png"));
  EXPECT_EQ(m->mainTextureOffset, engine::Vector2(0.5f, 0));
  EXPECT_EQ(m->mainTextureScale, engine::Vector2(2, 3));
  EXPECT_TRUE(m->unlit);
  // The file says nothing of transparency, so this checks the default.
  EXPECT_FALSE(m->transparent);
}

TEST_F(ResourceLoaderTest, BadFilesAreLoggedAndGiveNothing) {
  Write("broken.json", "{ not json");
  Write("not-a-picture.png", "hello");
  Write("model.json", R"({"parts": [{"shape": "pyramid"}]})");
  Write("half.json", R"({"color": [1, 0, 0], "unlit": "yes", "mainTexture": "not-a-picture.png"})");
  // Log lines name a file by the last part of the content folder and its own name, so the expected
  // text is built from the temporary folder's name.
  const std::string folder = dir_.path().filename().string() + "/";
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::Resources::Load<engine::Material>("broken.json"));
  // Column 4 is the "o" of "not": the brace is column 1, the space 2 and the "n" 3.
  EXPECT_TRUE(log.Contains(folder + "broken.json: not valid JSON (line 1, column 4)"));
  EXPECT_FALSE(engine::Resources::Load<engine::Material>("missing.json"));
  EXPECT_TRUE(log.Contains(folder + "missing.json: cannot be read"));
  EXPECT_FALSE(engine::Resources::Load<engine::Texture>("not-a-picture.png"));
  EXPECT_TRUE(log.Contains("Texture 'not-a-picture.png'"));
  EXPECT_FALSE(engine::Resources::Load<engine::Model>("model.json"));
  // The path leads to the faulty value: the shape of element 0 of parts. The text stops before the
  // list of known shapes, so adding a shape does not break the test.
  EXPECT_TRUE(log.Contains(folder + "model.json: /parts/0/shape: expected one of"));
  // A material with any mistake is refused whole, not kept with what could be read.
  EXPECT_FALSE(engine::Resources::Load<engine::Material>("half.json"));
  EXPECT_TRUE(log.Contains(folder + "half.json: /unlit: expected true or false"));
  EXPECT_TRUE(log.Contains(folder + "half.json: /mainTexture: cannot load \"not-a-picture.png\""));
  // Reading goes on after the first mistake, so both are reported. The count of 2 also shows that
  // a colour of three numbers is accepted without an error.
  EXPECT_TRUE(log.Contains(folder + "half.json: refused (2 errors)"));
}

TEST_F(ResourceLoaderTest, APictureFromOutsideIsAPngOrJpegOfABoundedSize) {
  WritePng("good.png");
  const auto good = engine::Texture::ReadFile(dir_.file("good.png"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width, 2);
  // Three pixels wide, unlike the PNG, so each side is told apart in the checks below.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 120, 200, 255));
  ASSERT_EQ(IMG_SaveJPG(s, dir_.file("good.jpg").c_str(), 95), 0);
  SDL_FreeSurface(s);
  const auto photo = engine::Texture::ReadFile(dir_.file("good.jpg"));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width, 3);
  EXPECT_EQ(photo->height, 2);
  // JPEG is lossy, so blue may be off by a few steps. JPEG has no alpha either, yet the result has
  // four channels, with the fourth opaque.
  EXPECT_NEAR(photo->pixels[2], 200, 8);
  EXPECT_EQ(photo->pixels[3], 255);
}

TEST_F(ResourceLoaderTest, APictureIsRefusedByTheSizeItsDecoderReports) {
  // Headers alone: a file of a few bytes that claims a picture of gigabytes is never decoded.
  // The PNG headers are whole (IHDR with its check sum, then the start of the data).
  const std::string png = "\x89PNG\r\n\x1a\n";
  const std::string jpeg = "\xFF\xD8";
  // The length is given because the bytes include zeros, at which a string made from a plain
  // literal would end.
  const std::string sos = std::string("\xFF\xDA\0\x08\x01\x01\0\0\x3F\0", 10);
  // Takes exactly four bytes, height before width and high byte first: "\0\x10\x10\x01" is 16 high
  // and 4097 wide, which is logged as 4097x16, one pixel over the limit of 4096.
  const auto sof = [](const char* heightWidth) {
    return std::string("\xFF\xC0\0\x0B\x08", 5) + std::string(heightWidth, 4) + std::string("\x01\x01\x11\0", 4);
  };
  // Each case is a file name, its bytes and a part of the message expected. Where only "Texture '"
  // is given, the test asks for a refusal that is logged, whatever its reason. The 5000x16 case
  // shows that the limit holds for each side and not for the area, as it has only 80000 pixels.
  const struct {
    const char* name;
    std::string bytes;
    const char* logged;
  } cases[] = {
      {"huge.png",
       png + std::string("\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0\xa8\x52\x0b\xc8\0\0\0\0IDAT", 33),
       "a picture of 100000x100000 pixels; at most 4096 a side are read"},
      {"wide.png", png + std::string("\0\0\0\x0dIHDR\0\0\x13\x88\0\0\0\x10\x08\x06\0\0\0\xfa\x9b\x95\xb6\0\0\0\0IDAT", 33),
       "a picture of 5000x16 pixels"},
      {"empty.png", png + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\0\x08\x06\0\0\0\x3b\x8b\x7c\x12\0\0\0\0IDAT", 33),
       "Texture '"},
      {"cut.png", png + std::string("\0\0\0\x0dIHDR\0\x01\x86\xa0", 12), "Texture '"},
      {"wide.jpg", jpeg + sof("\0\x10\x10\x01") + sos, "a picture of 4097x16 pixels"},
      // Stuffed bytes before the frame: the decoder skips them to a frame of 30000x20000, while a
      // scan that took them for a segment's length would land on the small frame after it.
      {"decoy.jpg", jpeg + std::string("\xFF\0\0\x19", 4) + sof("\x4E\x20\x75\x30") + sos + sof("\0\x10\0\x10"),
       "a picture of 30000x20000 pixels"},
      {"small.bmp", "BM" + std::string(60, '\0'), "not a PNG or JPEG picture"},
      {"page.jpg", "<html>Service unavailable</html>", "not a PNG or JPEG picture"},
      // A JPEG header with an SVG after it: only the JPEG decoder may look at it.
      {"svg.jpg", std::string("\xFF\xD8\xFF\xC7\xF7\x60\x01\x01\x01\x01\x01", 11) + "<svg><rect/></svg>", "Texture '"},
      {"header.jpg", jpeg + sof("\0\x10\0\x10"), "Texture '"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_.file(c.name), std::ios::binary) << c.bytes;
    // A new capture for each case, so a message from an earlier file cannot satisfy this one.
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::Texture::ReadFile(dir_.file(c.name))) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
  }
}

TEST_F(ResourceLoaderTest, ShippedModelsLoad) {
  // Replaces the temporary root set by SetUp; TearDown still restores the path from before the
  // test.
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  for (const char* name : {"SteamLocomotive", "Coach", "ElectricLocomotive", "SolarLocomotive"}) {
    auto model = engine::Resources::Load<engine::Model>(std::string("models/") + name + ".json");
    ASSERT_TRUE(model) << name;
    EXPECT_GT(model->parts.size(), 3u) << name;
  }
}

}  // namespace

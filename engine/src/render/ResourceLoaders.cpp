// Loaders that turn content files into textures, sprites, materials and models.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <cstring>
#include <map>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "render/OutsidePicture.h"
#include "render/PngRows.h"

namespace engine {

namespace {

std::string FullPath(const std::string& path) { return Application::contentFile(path); }

bool IsPng(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "png";
}

// The picture `loaded` (IMG_Load's, or null after its error) as a texture; path names it in the log.
std::shared_ptr<Texture> ToTexture(SDL_Surface* loaded, const std::string& path) {
  if (!loaded) {
    Log::Error("Texture '" + path + "': " + IMG_GetError());
    return nullptr;
  }
  // Most pictures load as RGBA already: a converted copy would only add their size again.
  SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? loaded
                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba != loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Texture '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width = rgba->w;
  texture->height = rgba->h;
  texture->pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->pixels.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                row);
  SDL_FreeSurface(rgba);
  texture->version = 1;
  return texture;
}

std::shared_ptr<Texture> DecodeFile(const std::string& file, const std::string& path) {
  return ToTexture(IMG_Load(file.c_str()), path);
}

// A PNG is only looked at here: its rows are read when it is first drawn, straight into the
// driver's copy, and again should another window need them. Other pictures are decoded whole.
std::shared_ptr<Resource> LoadTexture(const std::string& path) {
  const std::string file = FullPath(path);
  if (!IsPng(path)) return DecodeFile(file, path);
  const render::PngRows png(file, path);
  if (!png.ok()) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = png.width();
  texture->height = png.height();
  texture->file = file;
  texture->version = 1;
  return texture;
}

// The index of a sprite sheet made by tools/ui: { "texture": "Sprites.png", "pixelsPerUnit": 200,
//   "sprites": { "Panel": { "rect": [x, y, w, h], "border": [l, b, r, t], "middle": [[r, g, b, a], [r, g, b, a]] },
//                "Train01": { "rect": [...], "texture": "Sprites-Pictures.png" } } }, loaded as the
// sprites it lists; "middle" is a plain middle's bottom and top colours, and a sprite's own
// "texture" is the picture it is on instead of the sheet's.
struct SpriteSheet : Resource {
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

std::shared_ptr<Resource> LoadSpriteSheet(const std::string& path) {
  ContentReader file = ContentReader::Open(FullPath(path));
  const ContentValue doc = file.root();
  doc.Object({"texture", "pixelsPerUnit", "sprites"});
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  const std::string textureName = doc["texture"].Text(std::string());
  // The UI draws its sprites at about their own size: their pictures go without mipmaps.
  const auto picture = [&](const ContentValue& name) {
    const std::string text = name.Text(std::string());
    auto texture = text.empty() ? nullptr : Resources::Load<Texture>(folder + text);
    if (!texture) name.Error("expected a picture that loads");
    else texture->mipmaps = false;
    return texture;
  };
  const auto sheetTexture = picture(doc["texture"]);
  const float pixelsPerUnit = static_cast<float>(doc["pixelsPerUnit"].Number(1.0, 10000.0, 100.0));
  auto sheet = std::make_shared<SpriteSheet>();
  const ContentValue list = doc["sprites"];
  if (list.present() && list.json()->is_object()) {
    for (const auto& [name, value] : list.json()->items()) {
      const ContentValue entry = list[name];
      entry.Object({"rect", "border", "middle", "texture"});
      const auto texture = entry["texture"].present() ? picture(entry["texture"]) : sheetTexture;
      auto sprite = std::make_shared<Sprite>();
      sprite->texture = texture;
      sprite->rect = entry["rect"].Numbers(Vector4(0.0f));
      sprite->border = entry["border"].Numbers(Vector4(0.0f));
      if (const ContentValue middle = entry["middle"]; middle.present())
        sprite->plainMiddle = std::array{middle[0].Numbers(Color(1.0f)), middle[1].Numbers(Color(1.0f))};
      sprite->pixelsPerUnit = pixelsPerUnit;
      sprite->setName(name);
      const bool inside = texture && sprite->rect.z > 0 && sprite->rect.w > 0 && sprite->rect.x >= 0 &&
                          sprite->rect.y >= 0 &&
                          sprite->rect.x + sprite->rect.z <= static_cast<float>(texture->width) &&
                          sprite->rect.y + sprite->rect.w <= static_cast<float>(texture->height);
      if (texture && !inside) entry["rect"].Error("expected a rectangle inside the picture");
      sheet->sprites[name] = sprite;
    }
  } else {
    list.Object({});
  }
  return file.Finish() ? sheet : nullptr;
}

// "ui/Sprites.png#Star" is the sprite Star of the sheet indexed by ui/Sprites.json; any other
// path is a whole picture.
std::shared_ptr<Resource> LoadSprite(const std::string& path) {
  if (const size_t hash = path.find('#'); hash != std::string::npos) {
    const std::string picture = path.substr(0, hash), name = path.substr(hash + 1);
    const std::string index = picture.substr(0, picture.find_last_of('.')) + ".json";
    const auto sheet = Resources::Load<SpriteSheet>(index);
    if (!sheet) return nullptr;
    const auto it = sheet->sprites.find(name);
    if (it == sheet->sprites.end()) {
      Log::Error("Sprite '" + path + "': " + index + " has no sprite \"" + name + "\"");
      return nullptr;
    }
    return it->second;
  }
  auto texture = Resources::Load<Texture>(path);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  return sprite;
}

// { "color": [r, g, b, a], "mainTexture": "textures/x.png", "mainTextureOffset": [u, v],
//   "mainTextureScale": [u, v], "unlit": false, "transparent": false }
std::shared_ptr<Resource> LoadMaterial(const std::string& path) {
  ContentReader file = ContentReader::Open(FullPath(path));
  const ContentValue doc = file.root();
  doc.Object({"color", "mainTexture", "mainTextureOffset", "mainTextureScale", "unlit", "transparent"});
  auto material = std::make_shared<Material>();
  material->color = doc["color"].Numbers(material->color, 3);
  material->mainTextureOffset = doc["mainTextureOffset"].Numbers(material->mainTextureOffset);
  material->mainTextureScale = doc["mainTextureScale"].Numbers(material->mainTextureScale);
  material->unlit = doc["unlit"].Flag(material->unlit);
  material->transparent = doc["transparent"].Flag(material->transparent);
  if (const std::string texture = doc["mainTexture"].Text(std::string()); !texture.empty()) {
    material->mainTexture = Resources::Load<Texture>(texture);
    if (!material->mainTexture) doc["mainTexture"].Error("cannot load \"" + texture + "\"");
  }
  return file.Finish() ? material : nullptr;
}

std::shared_ptr<Resource> LoadModel(const std::string& path) {
  ContentReader file = ContentReader::Open(FullPath(path));
  return Model::Read(file);
}

}  // namespace

std::shared_ptr<Texture> Texture::ReadFile(const std::string& path) {
  std::string bytes, problem;
  if (!OutsideFile::Read(path, OutsideFile::Kind::Download, bytes, problem)) {
    Log::Error("Texture '" + path + "': cannot be read: it " + problem);
    return nullptr;
  }
  return render::OutsidePicture::Decode(bytes, path);
}

namespace {

const bool gRegistered = [] {
  Resources::RegisterLoader(typeid(Texture), LoadTexture);
  Resources::RegisterLoader(typeid(Sprite), LoadSprite);
  Resources::RegisterLoader(typeid(SpriteSheet), LoadSpriteSheet);
  Resources::RegisterLoader(typeid(Material), LoadMaterial);
  Resources::RegisterLoader(typeid(Model), LoadModel);
  return true;
}();
}  // namespace

}  // namespace engine

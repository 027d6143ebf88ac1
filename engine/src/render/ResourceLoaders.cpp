// Loaders that turn content files into textures, sprites, materials and models.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::string FullPath(const std::string& path) { return Application::contentPath() + "/" + path; }

std::shared_ptr<Resource> LoadTexture(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(FullPath(path).c_str());
  if (!loaded) {
    Log::Error("Texture '" + path + "': " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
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

std::shared_ptr<Resource> LoadSprite(const std::string& path) {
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

const bool gRegistered = [] {
  Resources::RegisterLoader(typeid(Texture), LoadTexture);
  Resources::RegisterLoader(typeid(Sprite), LoadSprite);
  Resources::RegisterLoader(typeid(Material), LoadMaterial);
  Resources::RegisterLoader(typeid(Model), LoadModel);
  return true;
}();
}  // namespace

}  // namespace engine

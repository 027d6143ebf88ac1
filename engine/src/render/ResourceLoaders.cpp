// Loaders that turn content files into textures, sprites, materials and models.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::string FullPath(const std::string& path) { return Application::contentPath() + "/" + path; }

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(FullPath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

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

template <class V>
void ReadNumbers(const nlohmann::json& doc, const char* key, V& out) {
  if (!doc.contains(key) || !doc[key].is_array()) return;
  const auto& a = doc[key];
  for (int i = 0; i < V::length() && static_cast<size_t>(i) < a.size(); ++i)
    if (a[static_cast<size_t>(i)].is_number()) out[i] = a[static_cast<size_t>(i)].get<float>();
}

// { "color": [r, g, b, a], "mainTexture": "textures/x.png", "mainTextureOffset": [u, v],
//   "mainTextureScale": [u, v], "unlit": false, "transparent": false }
std::shared_ptr<Resource> LoadMaterial(const std::string& path) {
  std::string text;
  if (!ReadText(path, text)) {
    Log::Error("Material '" + path + "': cannot read the file");
    return nullptr;
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Material '" + path + "': not a JSON object");
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  ReadNumbers(doc, "color", material->color);
  ReadNumbers(doc, "mainTextureOffset", material->mainTextureOffset);
  ReadNumbers(doc, "mainTextureScale", material->mainTextureScale);
  material->unlit = doc.value("unlit", false);
  material->transparent = doc.value("transparent", false);
  if (doc.contains("mainTexture") && doc["mainTexture"].is_string())
    material->mainTexture = Resources::Load<Texture>(doc["mainTexture"].get<std::string>());
  return material;
}

std::shared_ptr<Resource> LoadModel(const std::string& path) {
  std::string text, error;
  if (!ReadText(path, text)) {
    Log::Error("Model '" + path + "': cannot read the file");
    return nullptr;
  }
  auto model = Model::Parse(text, error);
  if (!model) Log::Error("Model '" + path + "': " + error);
  return model;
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

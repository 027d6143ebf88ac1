// Rasterises the game's SVG art into a sprite sheet:
//   railrun_spritesheet <svg folder> <sheet.png> <sheet.json> [pixels per reference pixel]
// Every <Name>.svg in the folder becomes the sprite Name, drawn at its width and height (in
// the UI's reference pixels) times the scale. An optional data-slice="left bottom right top"
// attribute on the <svg> element gives a 9-slice image's borders, in reference pixels. An
// optional data-page="Page" puts the sprite on a picture of its own, <sheet>-Page.png beside
// the sheet's, so that screens which never show it do not hold it. The index lists each
// sprite's rectangle in its picture's pixels (y from the bottom, as textures are drawn), its
// borders in those pixels, the colours at the bottom and top of a middle that is a plain
// vertical gradient, its picture when that is not the sheet's, and the sheet's pixels per
// unit (100 per reference pixel).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 4;  // transparent gap around every sprite, so filtering never mixes neighbours

struct Picture {
  std::string name;
  int width = 0, height = 0;  // pixels
  float border[4] = {0, 0, 0, 0};
  std::string page;           // empty: the sheet's own picture
  std::vector<uint8_t> rgba;  // straight alpha, rows from the top
  int x = 0, y = 0;           // place in the sheet, from the top left
};

// A 9-slice picture's middle that is a plain vertical gradient: every row of it one colour and
// the rows changing evenly, each within a level (an opaque middle wholly opaque), and so the row
// and column past each side that filtering reaches. Gives the colours (0..1) at the middle's
// bottom and top edges, which the renderer draws from without the picture; nothing otherwise.
std::optional<nlohmann::json> PlainMiddle(const Picture& p) {
  const auto whole = [](float f) { return static_cast<int>(std::lround(f)); };
  if (p.border[0] + p.border[1] + p.border[2] + p.border[3] <= 0) return std::nullopt;
  const int x0 = std::max(whole(p.border[0]) - 1, 0), x1 = std::min(p.width - whole(p.border[2]), p.width - 1);
  const int y0 = std::max(whole(p.border[3]) - 1, 0), y1 = std::min(p.height - whole(p.border[1]), p.height - 1);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  const auto at = [&](int x, int y, int c) {
    return static_cast<float>(p.rgba[static_cast<size_t>(y * p.width + x) * 4 + c]);
  };
  for (int y = y0; y <= y1; ++y)
    for (int c = 0; c < 4; ++c) {
      const float even =
          at(x0, y0, c) + (at(x0, y1, c) - at(x0, y0, c)) * static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
      for (int x = x0; x <= x1; ++x)
        if (std::abs(at(x, y, c) - even) > (c == 3 ? 0.5f : 1.0f)) return std::nullopt;
    }
  // Rows are sampled at their centres; the middle's edges lie between rows, top edge first.
  const float topEdge = static_cast<float>(whole(p.border[3])),
              bottomEdge = static_cast<float>(p.height - whole(p.border[1]));
  const auto colourAt = [&](float edge) {
    const float f = (edge - (static_cast<float>(y0) + 0.5f)) / static_cast<float>(y1 - y0);
    nlohmann::json colour = nlohmann::json::array();
    for (int c = 0; c < 4; ++c)
      colour.push_back(std::clamp((at(x0, y0, c) + (at(x0, y1, c) - at(x0, y0, c)) * f) / 255.0f, 0.0f, 1.0f));
    return colour;
  };
  return nlohmann::json{colourAt(bottomEdge), colourAt(topEdge)};
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "railrun_spritesheet: %s\n", message.c_str());
  return false;
}

// Gives fully transparent pixels the colour of their visible neighbours: a filtered edge then
// fades out in its own colour instead of darkening towards black.
void BleedColour(Picture& p) {
  const int w = p.width, h = p.height;
  std::vector<uint8_t> known(static_cast<size_t>(w * h));
  for (int i = 0; i < w * h; ++i) known[static_cast<size_t>(i)] = p.rgba[static_cast<size_t>(i) * 4 + 3] > 0;
  for (int pass = 0; pass < kPadding + 2; ++pass) {
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y * w + x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny * w + nx)]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p.rgba[static_cast<size_t>(ny * w + nx) * 4 + static_cast<size_t>(c)];
            ++n;
          }
        if (n == 0) continue;
        for (int c = 0; c < 3; ++c) p.rgba[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / n);
        next[i] = 1;
      }
    known.swap(next);
  }
}

bool Rasterise(const fs::path& file, float scale, Picture& p) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  p.name = file.stem().string();

  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    const std::string why = error ? error->message : "unreadable";
    if (error) g_error_free(error);
    return Fail(file.string() + ": " + why);
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    g_object_unref(handle);
    return Fail(file.string() + ": the <svg> element needs a width and a height");
  }
  p.width = static_cast<int>(std::ceil(w * scale));
  p.height = static_cast<int>(std::ceil(h * scale));

  std::smatch slice, page;
  if (std::regex_search(svg, page, std::regex(R"re(data-page="([A-Za-z0-9]+)")re"))) p.page = page[1].str();
  if (std::regex_search(svg, slice, std::regex(R"re(data-slice="([^"]*)")re"))) {
    std::istringstream values(slice[1].str());
    for (float& b : p.border) {
      if (!(values >> b) || b < 0) {
        g_object_unref(handle);
        return Fail(file.string() + ": data-slice needs four borders: left bottom right top");
      }
      b *= scale;
    }
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(p.width), static_cast<double>(p.height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    const std::string why = error ? error->message : "cannot be drawn";
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return Fail(file.string() + ": " + why);
  }
  cairo_surface_flush(surface);
  // Cairo keeps premultiplied native-endian ARGB; the sheet is straight RGBA.
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  p.rgba.resize(static_cast<size_t>(p.width * p.height) * 4);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      const uint32_t a = argb >> 24;
      uint8_t* out = &p.rgba[static_cast<size_t>(y * p.width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = (argb >> (16 - 8 * c)) & 0xFF;
        out[c] = static_cast<uint8_t>(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0);
      }
      out[3] = static_cast<uint8_t>(a);
    }
  cairo_surface_destroy(surface);
  BleedColour(p);
  return true;
}

// Skyline packing, tallest pictures first: each goes where its top would be lowest, leftmost
// on a tie. The sheet is as small a power of two wide as fits, and no taller than its pictures
// need: the UI draws its sprites without mipmaps, so the driver holds just these pixels.
bool PackInto(std::vector<Picture*>& order, int width, int height) {
  struct Segment {
    int x, y, width;  // the skyline's height y over [x, x + width)
  };
  std::vector<Segment> skyline{{0, 0, width}};
  for (Picture* p : order) {
    const int w = p->width + kPadding, h = p->height + kPadding;
    int bestY = INT_MAX, bestX = 0;
    size_t bestAt = 0;
    for (size_t i = 0; i < skyline.size(); ++i) {
      const int x = skyline[i].x;
      if (x + w > width) break;
      int y = 0;  // the highest segment under [x, x + w)
      for (size_t k = i; k < skyline.size() && skyline[k].x < x + w; ++k) y = std::max(y, skyline[k].y);
      if (y + h <= height && y < bestY) {
        bestY = y;
        bestX = x;
        bestAt = i;
      }
    }
    if (bestY == INT_MAX) return false;
    p->x = bestX + kPadding;
    p->y = bestY + kPadding;
    // The new segment covers [x, x + w); the ones it covers are cut back or removed.
    std::vector<Segment> next(skyline.begin(), skyline.begin() + static_cast<ptrdiff_t>(bestAt));
    next.push_back({bestX, bestY + h, w});
    for (size_t k = bestAt; k < skyline.size(); ++k) {
      const int end = skyline[k].x + skyline[k].width;
      if (end <= bestX + w) continue;
      const int from = std::max(skyline[k].x, bestX + w);
      next.push_back({from, skyline[k].y, end - from});
    }
    skyline.swap(next);
  }
  return true;
}

bool Pack(std::vector<Picture*>& pictures, int& width, int& height) {
  // A few orders each, as one may fit a smaller sheet than another.
  const std::vector<std::function<int(const Picture&)>> keys = {
      [](const Picture& p) { return p.height; }, [](const Picture& p) { return std::max(p.width, p.height); },
      [](const Picture& p) { return p.width * p.height; }, [](const Picture& p) { return p.width; }};
  for (int side = 64; side <= 4096; side *= 2)
    for (const auto& [w, h] : {std::pair{side, side / 2}, std::pair{side, side}})
      for (const auto& key : keys) {
        std::vector<Picture*> order = pictures;
        std::stable_sort(order.begin(), order.end(),
                         [&](const Picture* a, const Picture* b) { return key(*a) > key(*b); });
        if (PackInto(order, w - kPadding, h - kPadding)) {
          width = w;
          height = 0;  // the padding stays below the lowest picture as well
          for (const Picture* p : order) height = std::max(height, p->y + p->height + kPadding);
          return true;
        }
      }
  return Fail("the pictures do not fit a 4096 pixel sheet");
}

// The pictures of one page packed into `png` (written beside it, to be renamed over it), and
// their entries, naming `texture` when it is not the sheet's own, added to `sprites`.
bool WritePage(std::vector<Picture*>& pictures, const fs::path& png, const std::string& texture,
               nlohmann::json& sprites) {
  int width = 0, height = 0;
  if (!Pack(pictures, width, height)) return false;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return Fail(SDL_GetError());
  std::memset(sheet->pixels, 0, static_cast<size_t>(sheet->pitch) * static_cast<size_t>(height));
  for (const Picture* p : pictures) {
    for (int row = 0; row < p->height; ++row)
      std::memcpy(static_cast<uint8_t*>(sheet->pixels) + static_cast<ptrdiff_t>(p->y + row) * sheet->pitch + p->x * 4,
                  &p->rgba[static_cast<size_t>(row * p->width) * 4], static_cast<size_t>(p->width) * 4);
    nlohmann::json entry = {{"rect", {p->x, height - p->y - p->height, p->width, p->height}}};
    if (p->border[0] + p->border[1] + p->border[2] + p->border[3] > 0)
      entry["border"] = {p->border[0], p->border[1], p->border[2], p->border[3]};
    if (const auto middle = PlainMiddle(*p)) entry["middle"] = *middle;
    if (!texture.empty()) entry["texture"] = texture;
    sprites[p->name] = entry;
  }
  const fs::path part = png.string() + ".part";
  const bool saved = IMG_SavePNG(sheet, part.string().c_str()) == 0;
  SDL_FreeSurface(sheet);
  return saved || Fail(part.string() + ": " + IMG_GetError());
}

// Every page and the index, each written beside its target and renamed over it only when all
// are written, so an interrupted build leaves no half sheet.
bool Write(std::vector<Picture>& pictures, float scale, const fs::path& png, const fs::path& index) {
  std::map<std::string, std::vector<Picture*>> pages;
  for (Picture& p : pictures) pages[p.page].push_back(&p);
  nlohmann::json sprites = nlohmann::json::object();
  std::vector<fs::path> written;
  for (auto& [page, members] : pages) {
    const fs::path file = page.empty() ? png : png.parent_path() / (png.stem().string() + "-" + page + ".png");
    if (!WritePage(members, file, page.empty() ? std::string() : file.filename().string(), sprites)) return false;
    written.push_back(file);
  }
  const nlohmann::json doc = {
      {"texture", png.filename().string()}, {"pixelsPerUnit", 100.0f * scale}, {"sprites", sprites}};
  std::ofstream(index.string() + ".part") << doc.dump(1) << "\n";
  written.push_back(index);
  for (const fs::path& file : written) fs::rename(file.string() + ".part", file);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: railrun_spritesheet <svg folder> <sheet.png> <sheet.json> [scale]\n");
    return 2;
  }
  const float scale = argc == 5 ? std::strtof(argv[4], nullptr) : 2.0f;
  if (!(scale > 0.0f && scale <= 8.0f)) return Fail("the scale must be above 0 and at most 8"), 2;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(argv[1]))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) return Fail(std::string("no .svg files in ") + argv[1]), 1;
  std::vector<Picture> pictures(files.size());
  for (size_t i = 0; i < files.size(); ++i)
    if (!Rasterise(files[i], scale, pictures[i])) return 1;
  return Write(pictures, scale, argv[2], argv[3]) ? 0 : 1;
}

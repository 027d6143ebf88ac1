#include "GpuCache.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ColorBytes.h"
#include "MeshBatch.h"
#include "PngRows.h"
#include "engine/Log.h"

namespace engine::render {

namespace {
struct GpuMesh {
  std::shared_ptr<bool> alive;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  uint64_t version = 0;
  ~GpuMesh() {
    if (!alive || !*alive) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

struct GpuTexture {
  std::shared_ptr<bool> alive;
  GLuint id = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  ~GpuTexture() {
    if (alive && *alive) glDeleteTextures(1, &id);
  }
};

bool HasPixels(const engine::Texture& t) {
  return t.pixels.size() >= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
}

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

int MipLevels(int width, int height) {
  int levels = 1;
  for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
  return levels;
}

constexpr int kBand = 64;

// Rows [first, first + count) of a level of `height` rows, given from the top, sent bottom
// first (texture coordinate v = 0 is the bottom of the picture): `rows` ends up flipped.
void UploadBand(int mip, int width, int height, int first, int count, uint8_t* rows) {
  const size_t row = static_cast<size_t>(width) * 4;
  for (int i = 0, j = count - 1; i < j; ++i, --j)
    std::swap_ranges(rows + row * static_cast<size_t>(i), rows + row * static_cast<size_t>(i + 1),
                     rows + row * static_cast<size_t>(j));
  glTexSubImage2D(GL_TEXTURE_2D, mip, 0, height - first - count, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rows);
}

// A whole level, a band at a time: a flipped copy of a big level would cost its size again.
void UploadLevel(int mip, int width, int height, const uint8_t* rows) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> band(row * static_cast<size_t>(std::min(kBand, height)));
  for (int y = 0; y < height; y += kBand) {
    const int n = std::min(kBand, height - y);
    std::copy_n(rows + row * static_cast<size_t>(y), row * static_cast<size_t>(n), band.begin());
    UploadBand(mip, width, height, y, n, band.data());
  }
}

// The next smaller level of a power-of-two picture into `out`, each texel the average of 2x2 of
// the one above, made here rather than by glGenerateMipmap: a software driver would build and
// compile a blitting program for it, which costs more at start-up than the averaging itself.
// `out` may be `level` itself: each texel is written no later than the first it is read from.
void HalveLevel(const uint8_t* level, int width, int height, uint8_t* out) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  const auto at = [&](int px, int py, int c) {
    return level[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4 +
                 static_cast<size_t>(c)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int c = 0; c < 4; ++c)
        out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
            static_cast<uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
    }
}

// Level 0's rows, from the top, `kBand` at a time into `band`; false when they cannot be had.
using RowSource = std::function<bool(uint8_t* band, int first, int count)>;

// The whole mipmap chain's storage is allocated at once: given a level at a time, a software
// driver lays the texture out again for each, holding the old and the new copies together.
// Level 0 comes a band at a time, so that a picture read from its file is never whole in
// memory next to the driver's copy; the next level is averaged from each band as it passes.
bool Upload(GpuTexture& gpu, int width, int height, bool wantMips, const RowSource& rows) {
  const bool mips = wantMips && IsPowerOfTwo(width) && IsPowerOfTwo(height);
  if (gpu.id == 0 || gpu.width != width || gpu.height != height) {
    if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
    glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glTexStorage2D(GL_TEXTURE_2D, mips ? MipLevels(width, height) : 1, GL_RGBA8, width, height);
    gpu.width = width;
    gpu.height = height;
  }
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const size_t row = static_cast<size_t>(width) * 4;
  const bool halve = mips && (width > 1 || height > 1);
  int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> band(row * static_cast<size_t>(std::min(kBand, height)));
  std::vector<uint8_t> level(halve ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0);
  for (int y = 0; y < height; y += kBand) {
    const int n = std::min(kBand, height - y);
    if (!rows(band.data(), y, n)) return false;
    if (halve)
      HalveLevel(band.data(), width, n, level.data() + static_cast<size_t>(y / 2) * static_cast<size_t>(w) * 4);
    UploadBand(0, width, height, y, n, band.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Scrolling textures (offsets) repeat; the rest is harmless either way.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (!halve) return true;
  for (int mip = 1;; ++mip) {
    UploadLevel(mip, w, h, level.data());
    if (w == 1 && h == 1) break;
    HalveLevel(level.data(), w, h, level.data());
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  return true;
}

bool UploadPixels(GpuTexture& gpu, const engine::Texture& t) {
  return Upload(gpu, t.width, t.height, t.mipmaps, [&](uint8_t* band, int first, int count) {
    const size_t row = static_cast<size_t>(t.width) * 4;
    std::copy_n(t.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(first)),
                row * static_cast<size_t>(count), band);
    return true;
  });
}

// A picture whose pixels were let go of (or never held), straight from its file.
bool UploadFile(GpuTexture& gpu, const engine::Texture& t) {
  PngRows png(t.file, t.file);
  if (!png.ok()) return false;
  if (png.width() != t.width || png.height() != t.height) {
    Log::Error("Texture '" + t.file + "': changed size since it was loaded");
    return false;
  }
  return Upload(gpu, t.width, t.height, t.mipmaps, [&](uint8_t* band, int, int count) { return png.Read(band, count); });
}
}  // namespace

GpuCache::GpuCache() : alive_(std::make_shared<bool>(true)) {
  engine::Texture white;
  white.width = white.height = 1;
  white.pixels = {255, 255, 255, 255};
  GpuTexture gpu;
  UploadPixels(gpu, white);
  white_ = gpu.id;
  gpu.id = 0;
}

GpuCache::~GpuCache() {
  *alive_ = false;
  glDeleteTextures(1, &white_);
}

void GpuCache::DescribeVertex() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

GpuCache::MeshBuffers GpuCache::Mesh(engine::Mesh& mesh) {
  auto gpu = std::static_pointer_cast<GpuMesh>(mesh.gpu_);
  if (!gpu || gpu->alive != alive_) {
    gpu = std::make_shared<GpuMesh>();
    gpu->alive = alive_;
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
    gpu->version = mesh.version + 1;  // forces the first upload
    mesh.gpu_ = gpu;
  }
  if (gpu->version != mesh.version) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      Vertex& v = vertices[i];
      const Vector3& p = mesh.positions[i];
      const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
      const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color(1);
      v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    }
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    DescribeVertex();
    glBindVertexArray(0);
    gpu->count = static_cast<GLsizei>(mesh.indices.size());
    gpu->version = mesh.version;
    if (mesh.drawnOnly && !MeshBatch::Accepts(mesh)) {
      std::vector<Vector3>().swap(mesh.normals);
      std::vector<Vector2>().swap(mesh.uvs);
      std::vector<Color>().swap(mesh.colors);
    }
  }
  return {gpu->vao, gpu->count};
}

GLuint GpuCache::Texture(engine::Texture* texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
  auto gpu = std::static_pointer_cast<GpuTexture>(texture->gpu_);
  if (!gpu || gpu->alive != alive_) {
    gpu = std::make_shared<GpuTexture>();
    gpu->alive = alive_;
    gpu->version = texture->version + 1;
    texture->gpu_ = gpu;
  }
  if (gpu->version != texture->version) {
    // A picture of a file is read from it again rather than kept: the driver has its copy.
    const bool fromPixels = HasPixels(*texture);
    if (!(fromPixels ? UploadPixels(*gpu, *texture) : !texture->file.empty() && UploadFile(*gpu, *texture))) {
      texture->file.clear();  // logged once; white from now on
      return white_;
    }
    gpu->version = texture->version;
    if (!texture->file.empty()) std::vector<uint8_t>().swap(texture->pixels);
  }
  return gpu->id;
}

}  // namespace engine::render

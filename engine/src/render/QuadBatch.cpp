/*
 * Gathers triangles as one vertex list plus runs, a run being a stretch of neighbouring vertices
 * with one texture, then uploads the list once and draws each run with one call. Quad and Triangle
 * apply the clip, open or continue a run with Begin and append with Add; Flush may regroup the
 * runs, draws them and empties both lists. The runs index the vertex list in order and without
 * gaps, so the two must change together. The clip stays set across a Flush.
 */
#include "QuadBatch.h"

#include <algorithm>
#include <limits>

#include "ColorBytes.h"

namespace engine::render {

QuadBatch::QuadBatch(ShaderProgram& textured, ShaderProgram& plain) : textured_(textured), plain_(plain) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // An attribute pointer captures the buffer bound at that moment, so vbo_ is bound before the
  // vertex layout is described.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  GpuCache::DescribeVertex();
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Only the last run is compared, so textures A, B, A make three runs. A new run starts at the
// current end of vertices_ with no vertices; Add counts them in.
void QuadBatch::Begin(GLuint texture) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
}

// Needs a Begin before it: the vertex is counted in the last run, and there must be one.
void QuadBatch::Add(const Corner& c, const uint8_t (&color)[4]) {
  vertices_.push_back({{c.position.x, c.position.y, c.position.z},
                       {0, 0, 1},
                       {c.uv.x, c.uv.y},
                       {color[0], color[1], color[2], color[3]}});
  ++runs_.back().count;
}

namespace {
template <size_t N>
std::pair<Vector2, Vector2> Bounds(const QuadBatch::Corner (&corners)[N]) {
  Vector2 lo(corners[0].position), hi(corners[0].position);
  for (const QuadBatch::Corner& c : corners) {
    lo = glm::min(lo, Vector2(c.position));
    hi = glm::max(hi, Vector2(c.position));
  }
  return {lo, hi};
}
// Boxes that only touch count as disjoint: one ending at x = 10 shares no area with one starting
// there.
bool Disjoint(const std::pair<Vector2, Vector2>& a, const std::pair<Vector2, Vector2>& b) {
  return a.second.x <= b.first.x || b.second.x <= a.first.x || a.second.y <= b.first.y || b.second.y <= a.first.y;
}
}  // namespace

void QuadBatch::Quad(GLuint texture, const Corner (&corners)[4], const Color& color) {
  Quad(texture, corners, {color, color, color, color});
}

void QuadBatch::Quad(GLuint texture, const Corner (&corners)[4], const Color (&colors)[4]) {
  Corner cut[4] = {corners[0], corners[1], corners[2], corners[3]};
  Color tint[4] = {colors[0], colors[1], colors[2], colors[3]};
  if (clip_) {
    const auto bounds = Bounds(corners);
    if (Disjoint(bounds, *clip_)) return;
    const Vector2 lo = bounds.first, hi = bounds.second;
    const Vector2 size = hi - lo;
    // Both sides must be longer than zero, because the cut below divides by them.
    bool upright = size.x > 0.0f && size.y > 0.0f;
    // Exact comparison works here because lo and hi are copies of these very coordinates. A
    // rotated quad fails the test and is drawn whole.
    for (const Corner& c : corners)
      upright = upright && (c.position.x == lo.x || c.position.x == hi.x) && (c.position.y == lo.y || c.position.y == hi.y);
    if (upright) {
      // The texture coordinate and colour at a point of the quad, from those of its corners.
      int at[2][2] = {};
      // Finds which corner lies at each low or high x and y, so the quad may start at any corner
      // and run either way round.
      for (int i = 0; i < 4; ++i) at[corners[i].position.x == hi.x ? 1 : 0][corners[i].position.y == hi.y ? 1 : 0] = i;
      const auto mixed = [&](const auto& of, Vector2 f) {
        return glm::mix(glm::mix(of(at[0][0]), of(at[1][0]), f.x), glm::mix(of(at[0][1]), of(at[1][1]), f.x), f.y);
      };
      const auto uvOf = [&](int i) { return corners[i].uv; };
      const auto colorOf = [&](int i) { return colors[i]; };
      for (int i = 0; i < 4; ++i) {
        // Moves the corner into the clip and takes its uv and colour from that point. For a quad
        // from x = 0 to 100 and a clip from 20 to 50, the left corners move to 20, giving f.x =
        // 0.2, and the right ones to 50, giving 0.5. The mixing reads the caller's corners, not
        // `cut`, so corners already moved do not disturb the rest.
        const Vector2 p = glm::clamp(Vector2(cut[i].position), clip_->first, clip_->second);
        const Vector2 f = (p - lo) / size;
        cut[i].uv = mixed(uvOf, f);
        tint[i] = mixed(colorOf, f);
        cut[i].position = Vector3(p, cut[i].position.z);
      }
    }
  }
  Begin(texture);
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const Color& t = tint[i];
    const uint8_t c[4] = {ToByte(t.r), ToByte(t.g), ToByte(t.b), ToByte(t.a)};
    Add(cut[i], c);
  }
}

void QuadBatch::Triangle(GLuint texture, const Corner& a, const Corner& b, const Corner& cc, const Color& color) {
  if (clip_) {
    const Corner all[3] = {a, b, cc};
    if (Disjoint(Bounds(all), *clip_)) return;
  }
  Begin(texture);
  const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  Add(a, c);
  Add(b, c);
  Add(cc, c);
}

// Walks the runs in order and puts each into an earlier group of its texture where the drawing
// order allows. With runs A, B, A, where the second A lies clear of B, the result is A, A, B: two
// draw calls instead of three. If it touches B it starts a third group and still draws on top.
void QuadBatch::JoinRunsThatDoNotOverlap() {
  struct Group {
    GLuint texture;
    Vector2 lo, hi;  // bounds of its runs in the plane, edges included
    std::vector<Run> parts;
  };
  std::vector<Group> groups;
  for (const Run& r : runs_) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (GLint i = r.first; i < r.first + r.count; ++i) {
      const Vector2 p(vertices_[static_cast<size_t>(i)].position[0], vertices_[static_cast<size_t>(i)].position[1]);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The latest group of the same texture, unless a group drawn after it lies under this run.
    size_t into = groups.size();
    for (size_t k = groups.size(); k-- > 0;) {
      const Group& g = groups[k];
      // Tested before the overlap: a run may join a group it overlaps, since it is appended after
      // that group's earlier parts.
      if (g.texture == r.texture) {
        into = k;
        break;
      }
      // Unlike Disjoint, touching edges count as overlap here, which keeps the order in doubtful
      // cases.
      if (g.lo.x <= hi.x && lo.x <= g.hi.x && g.lo.y <= hi.y && lo.y <= g.hi.y) break;
    }
    if (into == groups.size()) {
      groups.push_back({r.texture, lo, hi, {}});
    } else {
      groups[into].lo = glm::min(groups[into].lo, lo);
      groups[into].hi = glm::max(groups[into].hi, hi);
    }
    groups[into].parts.push_back(r);
  }
  // Copies the vertices in group order so that each group is contiguous and one draw call covers
  // it. The parts still index the old list, which is why the swap comes last.
  std::vector<GpuCache::Vertex> vertices;
  vertices.reserve(vertices_.size());
  runs_.clear();
  for (const Group& g : groups) {
    runs_.push_back({g.texture, static_cast<GLint>(vertices.size()), 0});
    for (const Run& part : g.parts) {
      const auto from = vertices_.begin() + part.first;
      vertices.insert(vertices.end(), from, from + part.count);
      runs_.back().count += part.count;
    }
  }
  vertices_.swap(vertices);
}

int QuadBatch::Flush(const Matrix4& matrix, Order order) {
  if (vertices_.empty()) return 0;
  if (order == Order::ScreenOverlap) JoinRunsThatDoNotOverlap();
  // textured_ goes last on purpose: it is then the program in use, which the uTexture call and the
  // starting value of inUse both rely on.
  for (const ShaderProgram* p : {&plain_, &textured_}) {
    glUseProgram(p->id());
    glUniformMatrix4fv(p->Uniform("uMatrix"), 1, GL_FALSE, &matrix[0][0]);
  }
  glUniform1i(textured_.Uniform("uTexture"), 0);
  const ShaderProgram* inUse = &textured_;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each flush, so the driver never waits on the previous flush's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuCache::Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    const ShaderProgram* wanted = r.texture == kNoTexture ? &plain_ : &textured_;
    if (wanted != inUse) {
      glUseProgram(wanted->id());
      inUse = wanted;
    }
    if (r.texture != kNoTexture) glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
  }
  glBindVertexArray(0);
  const int calls = static_cast<int>(runs_.size());
  vertices_.clear();
  runs_.clear();
  return calls;
}

}  // namespace engine::render

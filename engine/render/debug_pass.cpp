/*
 * Draws the world's debug shapes while the renderer's debug overlay is on. Draw walks the shapes
 * once: solid spheres and cubes are drawn on the spot with the lit program, while lines and wire
 * shapes are broken into segments in lines_ and sent in a single call after the loop. The
 * constructor makes the GL objects and the destructor deletes them, so both need the GL context
 * current.
 */
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/debug/debug_draw.h"
#include "engine/render/passes.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"

namespace Engine {
namespace {

// Uploaded byte for byte, so the attribute pointers in DebugPass's constructor must change with
// this layout.
struct LineVertex {
  Vector3 position;
  Color color;
};

void AddLine(std::vector<LineVertex>& lines, Vector3 a, Vector3 b, Color color) {
  lines.push_back({a, color});
  lines.push_back({b, color});
}

// The circle lies in the plane of u and v, which must be perpendicular unit vectors to keep it
// round. Step 0 is at center + u * radius and step 8, a quarter turn, at center + v * radius; step
// 32 comes back to the start and closes the loop.
void AddCircle(std::vector<LineVertex>& lines, Vector3 center, Vector3 u, Vector3 v, float radius, Color color) {
  constexpr int kSteps = 32;
  const auto at = [&](int i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
    return center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
  };
  for (int i = 0; i < kSteps; ++i) AddLine(lines, at(i), at(i + 1), color);
}

void AddWireBox(std::vector<LineVertex>& lines, const DebugShape& s) {
  const auto corner = [&s](int i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 (binary 101) is +x, -y, +z. The
    // size is applied before the rotation, so it is measured along the box's own axes.
    const Vector3 local{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    return s.center + s.rotation * Vector3{local.x * s.size.x, local.y * s.size.y, local.z * s.size.z};
  };
  // An edge joins two corners that differ in one bit and is added from the corner where that bit
  // is clear. Each of the 12 edges is thus drawn once: corner 0 adds three, corner 7 none.
  for (int i = 0; i < 8; ++i)
    for (const int bit : {1, 2, 4})
      if (!(i & bit)) AddLine(lines, corner(i), corner(i | bit), s.color);
}

/// Debug shapes, blended by their colours' alpha: solid ones lit like meshes, the rest as lines.
class DebugPass : public RenderPass {
 public:
  explicit DebugPass(const Renderer& renderer) : renderer_(renderer) {
    program_ = Gl::BuildProgram(Shaders::kLineVertex, Shaders::kLineFragment);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(1);
    // The vertex array records buffer_ along with the pointers, so buffer_ must be bound before
    // they are set.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
  }
  ~DebugPass() override {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
  }

  void Draw(RenderContext& context, const FrameView& view) override {
    if (!renderer_.GetDebugOverlay()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lines_.clear();
    // Set up before the loop because DrawLit draws inside it; the line program takes over only
    // once the loop is done.
    context.UseLit(view);
    for (const DebugShape& s : context.world.GetService<DebugDraw>().Shapes()) {
      switch (s.kind) {
        case DebugShapeKind::Line:
          AddLine(lines_, s.from, s.to, s.color);
          break;
        case DebugShapeKind::WireSphere:
          // Three great circles, one in each plane spanned by two of the axes.
          AddCircle(lines_, s.center, Vector3::Right(), Vector3::Up(), s.radius, s.color);
          AddCircle(lines_, s.center, Vector3::Up(), Vector3::Forward(), s.radius, s.color);
          AddCircle(lines_, s.center, Vector3::Forward(), Vector3::Right(), s.radius, s.color);
          break;
        case DebugShapeKind::WireCube:
          AddWireBox(lines_, s);
          break;
        case DebugShapeKind::Sphere:
          // The scale is the diameter: a radius of 1.5 scales the primitive by 3.
          context.DrawLit(context.Primitive(PrimitiveType::Sphere),
                          Placement(s.center, Quaternion::Identity(), Vector3::One() * (2 * s.radius)), s.color);
          break;
        case DebugShapeKind::Cube:
          context.DrawLit(context.Primitive(PrimitiveType::Box), Placement(s.center, s.rotation, s.size), s.color);
          break;
      }
    }
    if (!lines_.empty()) {
      glUseProgram(program_);
      SetMatrix(glGetUniformLocation(program_, "viewProjection"), view.viewProjection);
      glBindVertexArray(vertexArray_);
      // The vertex array does not hold the GL_ARRAY_BUFFER binding, and glBufferData writes to
      // whatever is bound there.
      glBindBuffer(GL_ARRAY_BUFFER, buffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines_.size() * sizeof(LineVertex)), lines_.data(),
                   GL_STREAM_DRAW);
      glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size()));
    }
    // Blending is context-wide state and would otherwise carry over into later drawing.
    glDisable(GL_BLEND);
  }

 private:
  // Held by reference, so the renderer must outlive the pass; the overlay switch is read afresh on
  // each Draw.
  const Renderer& renderer_;
  GLuint program_ = 0, vertexArray_ = 0, buffer_ = 0;
  std::vector<LineVertex> lines_;  // kept between frames for its capacity
};

}  // namespace

std::unique_ptr<RenderPass> MakeDebugPass(const Renderer& renderer) { return std::make_unique<DebugPass>(renderer); }

}  // namespace Engine

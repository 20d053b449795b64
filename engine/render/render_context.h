#pragma once
// RenderContext: what the passes of a frame share: the GL objects made once (the lit program,
// the built-in shapes, the offscreen frame), the geometry uploaded per mesh asset and per strip,
// and the world's draw lists. Internal to engine/render: it holds GL names.

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/world.h"
#include "engine/graphics/draw_lists.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/math/quaternion.h"
#include "engine/render/gl_resources.h"
#include "engine/render/render_pass.h"

namespace Engine {

class Transform;

glm::mat4 Placement(Vector3 position, Quaternion rotation, Vector3 scale);
glm::mat4 Placement(const Transform& transform);

void SetMatrix(GLint location, const glm::mat4& m);
void SetVector(GLint location, Vector3 v);
void SetColor3(GLint location, Color c);
void SetColor4(GLint location, Color c);

struct RenderContext {
  explicit RenderContext(World& world);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  World& world;
  DrawLists& lists;
  Gl::FrameTarget target;

  const Gl::MeshBuffers& Primitive(PrimitiveType type) const { return primitives_[static_cast<size_t>(type)]; }
  bool HasPrimitive(PrimitiveType type) const { return static_cast<size_t>(type) < primitives_.size(); }

  /// Puts the lit program in use with the frame's camera and light.
  void UseLit(const FrameView& view) const;
  /// With the lit program in use.
  void DrawLit(const Gl::MeshBuffers& mesh, const glm::mat4& model, Color color) const;
  static void Draw(const Gl::MeshBuffers& mesh);

  /// The geometry of `owner`, built and uploaded on first use; null when `build` refused it
  /// (which is remembered too: the owner does not change once drawn).
  const Gl::MeshBuffers* Cached(const Object& owner, const std::function<std::optional<TriangleList>()>& build);
  /// Frees the geometry of owners that are gone.
  void DropGone();

  /// Logs an authoring error of `component` once for the renderer's life: the frame is drawn
  /// every frame, and one line says all there is to say.
  void Report(const Component& component, const std::exception& error);

 private:
  GLuint lit_ = 0;
  // Set for every mesh drawn, so looked up once; the per-frame ones are looked up as set.
  GLint litModel_ = -1, litColor_ = -1;
  std::array<Gl::MeshBuffers, 6> primitives_{};
  std::unordered_map<ObjectId, Gl::MeshBuffers> cached_;
  std::unordered_set<ObjectId> reported_;  // components whose authoring error was logged
};

}  // namespace Engine

/*
 * Makes the GL objects the passes draw with and keeps them until the context is destroyed, so
 * construction and destruction both need the GL context current. UseLit puts the frame's camera
 * and light into the lit program; DrawLit then adds only model and colour, so it relies on UseLit
 * having run. Geometry per owner enters through Cached and leaves through DropGone.
 */
#include "engine/render/render_context.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/guarded_call.h"
#include "engine/core/transform.h"
#include "engine/math/glm_interop.h"
#include "engine/render/shaders.h"

namespace Engine {
namespace {

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

glm::mat4 Placement(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Applies right to left: scale, rotation, translation. Unrotated, with scale 2 and position (5,
  // 0, 0), local point (1, 0, 0) lands at (7, 0, 0).
  return glm::translate(glm::mat4(1), ToGlm(position)) * glm::mat4_cast(ToGlm(rotation)) *
         glm::scale(glm::mat4(1), ToGlm(scale));
}

glm::mat4 Placement(const Transform& t) { return Placement(t.GetPosition(), t.GetRotation(), t.LossyScale()); }

void SetMatrix(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void SetVector(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
void SetColor4(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

RenderContext::RenderContext(World& world) : world(world), lists(world.GetService<DrawLists>()) {
  lit_ = Gl::BuildProgram(Shaders::kLitVertex, Shaders::kLitFragment);
  litModel_ = Uniform(lit_, "model");
  litColor_ = Uniform(lit_, "color");
  // The index becomes a PrimitiveType, so the order here must match the cast in Primitive().
  for (size_t i = 0; i < primitives_.size(); ++i)
    primitives_[i] = Gl::Upload(BuildPrimitive(static_cast<PrimitiveType>(i)));
}

RenderContext::~RenderContext() {
  for (auto& p : primitives_) Gl::Free(p);
  for (auto& [key, mesh] : cached_) Gl::Free(mesh);
  glDeleteProgram(lit_);
  target.Free();
}

void RenderContext::UseLit(const FrameView& view) const {
  // Has to come first: glUniform calls write to the program in use.
  glUseProgram(lit_);
  SetMatrix(Uniform(lit_, "viewProjection"), view.viewProjection);
  SetVector(Uniform(lit_, "cameraPosition"), view.eye);
  SetVector(Uniform(lit_, "lightDirection"), view.lightDirection);
  SetColor3(Uniform(lit_, "lightColor"), view.lightColor);
  SetColor3(Uniform(lit_, "ambientColor"), view.ambientColor);
}

void RenderContext::DrawLit(const Gl::MeshBuffers& mesh, const glm::mat4& model, Color color) const {
  SetMatrix(litModel_, model);
  SetColor4(litColor_, color);
  Draw(mesh);
}

void RenderContext::Draw(const Gl::MeshBuffers& mesh) {
  glBindVertexArray(mesh.vertexArray);
  // The null pointer is offset 0 into the index buffer recorded in the bound vertex array.
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

const Gl::MeshBuffers* RenderContext::Cached(const Object& owner,
                                             const std::function<std::optional<TriangleList>()>& build) {
  auto it = cached_.find(owner.GetId());
  if (it == cached_.end()) {
    const std::optional<TriangleList> list = build();
    // A refused build is stored as empty buffers, whose vertexArray of 0 makes this and later
    // calls return null without building again. Map entries keep their address when others are
    // added, so a returned pointer holds until DropGone erases its owner.
    it = cached_.emplace(owner.GetId(), list ? Gl::Upload(*list) : Gl::MeshBuffers{}).first;
  }
  return it->second.vertexArray ? &it->second : nullptr;
}

void RenderContext::DropGone() {
  for (auto it = cached_.begin(); it != cached_.end();) {
    if (FindObject(it->first)) {
      ++it;
      continue;
    }
    Gl::Free(it->second);
    // erase returns the next entry, so the iterator is advanced by hand only for owners that are
    // kept.
    it = cached_.erase(it);
  }
}

void RenderContext::Report(const Component& component, const std::exception& error) {
  if (reported_.insert(component.GetId()).second) ReportCallError(component, error);
}

}  // namespace Engine

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/graphics/decal_projector.h"
#include "engine/render/passes.h"
#include "engine/render/render_context.h"
#include "engine/render/shaders.h"

namespace Engine {
namespace {

/// Decals, into the colour alone while the depth texture is read. Only the box's inner faces are
/// drawn (faces are clockwise seen from outside), so each pixel is tinted once, also with the
/// camera inside the box.
class DecalPass : public RenderPass {
 public:
  DecalPass() {
    program_ = Gl::BuildProgram(Shaders::kDecalVertex, Shaders::kDecalFragment);
    model_ = glGetUniformLocation(program_, "model");
    worldToBox_ = glGetUniformLocation(program_, "worldToBox");
    color_ = glGetUniformLocation(program_, "color");
  }
  ~DecalPass() override { glDeleteProgram(program_); }

  void Draw(RenderContext& context, const FrameView& view) override {
    const auto& decals = context.lists.decals.Items();
    if (decals.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, context.target.overlay);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, context.target.depth);
    glUniform1i(glGetUniformLocation(program_, "sceneDepth"), 0);
    glUniform2f(glGetUniformLocation(program_, "viewportSize"), static_cast<float>(view.size.width),
                static_cast<float>(view.size.height));
    SetMatrix(glGetUniformLocation(program_, "viewProjection"), view.viewProjection);
    SetMatrix(glGetUniformLocation(program_, "inverseViewProjection"), glm::inverse(view.viewProjection));
    for (const DecalProjector* d : decals) {
      // The box reaches from the entity forward by its z scale, x and y scale across.
      const glm::mat4 model = Placement(d->GetTransform()) * glm::translate(glm::mat4(1), glm::vec3(0, 0, 0.5f));
      SetMatrix(model_, model);
      SetMatrix(worldToBox_, glm::inverse(model));
      const float opacity = std::clamp(d->color.a * d->fadeFactor, 0.0f, 1.0f);
      SetColor4(color_, {d->color.r, d->color.g, d->color.b, opacity});
      RenderContext::Draw(context.Primitive(PrimitiveType::Box));
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, context.target.scene);
    glEnable(GL_DEPTH_TEST);
  }

 private:
  GLuint program_ = 0;
  // Set for every decal drawn, so looked up once.
  GLint model_ = -1, worldToBox_ = -1, color_ = -1;
};

}  // namespace

std::unique_ptr<RenderPass> MakeDecalPass() { return std::make_unique<DecalPass>(); }

}  // namespace Engine

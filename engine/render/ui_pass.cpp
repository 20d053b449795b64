#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/transform.h"
#include "engine/render/passes.h"
#include "engine/render/render_context.h"
#include "engine/render/shaders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// A canvas's buffers or a texture not drawn for this many frames are freed: a screen shown again
// soon keeps its uploads, one long gone gives the memory back.
constexpr long kUnusedFrames = 120;

struct CanvasBuffers {
  GLuint vertexArray = 0, vertices = 0, indices = 0;
  uint64_t version = ~uint64_t{0};
  long usedAt = 0;
};

struct UploadedTexture {
  GLuint name = 0;
  uint64_t version = ~uint64_t{0};
  long usedAt = 0;
};

GLuint NewTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

/// The pixel rectangle {x, y, width, height} that `clip` (canvas space) covers through `toClip`,
/// within a viewport of `width` x `height`.
void ScissorOf(const Rect& clip, const glm::mat4& toClip, int width, int height, GLint (&box)[4]) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector2 corner :
       {clip.Min(), Vector2{clip.x, clip.y + clip.height}, clip.Max(), Vector2{clip.x + clip.width, clip.y}}) {
    const glm::vec4 p = toClip * glm::vec4(corner.x, corner.y, 0, 1);
    if (p.w <= 0) {  // behind a camera-space canvas's camera: the bounds are unknown, so unclipped
      x0 = y0 = -INFINITY, x1 = y1 = INFINITY;
      break;
    }
    const float px = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width);
    const float py = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height);
    x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
  }
  // A pixel is inside when its centre is.
  const auto edge = [](float v, int limit) {
    return static_cast<GLint>(std::clamp(std::round(v), 0.0f, static_cast<float>(limit)));
  };
  box[0] = edge(x0, width), box[1] = edge(y0, height);
  box[2] = edge(x1, width) - box[0], box[3] = edge(y1, height) - box[1];
}

/// The live canvases of the world's UI system, in their drawing order, over whatever was drawn
/// before: one draw call per batch of a canvas, premultiplied, without depth.
class UiPass : public RenderPass {
 public:
  explicit UiPass(int& drawCalls) : drawCalls_(drawCalls) {
    program_ = Gl::BuildProgram(Shaders::kUiVertex, Shaders::kUiFragment);
    toClip_ = glGetUniformLocation(program_, "canvasToClip");
    atlasSize_ = glGetUniformLocation(program_, "atlasSize");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "sprite"), 0);
    glUniform1i(glGetUniformLocation(program_, "atlas"), 1);
    glUseProgram(0);
    // Stands in for a missing sprite or atlas: white, full coverage.
    white_ = NewTexture();
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    atlas_.name = NewTexture();
  }
  ~UiPass() override {
    for (auto& [id, buffers] : canvases_) Free(buffers);
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
    glDeleteTextures(1, &atlas_.name);
    glDeleteTextures(1, &white_);
    glDeleteProgram(program_);
  }

  void Draw(RenderContext& context, const FrameView& view) override {
    ++frame_;
    drawCalls_ = 0;
    if (UiSystem* ui = context.world.FindService<UiSystem>(); ui && !ui->Canvases().empty()) {
      glDisable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glUseProgram(program_);
      BindAtlas(context.world.FindService<GlyphAtlas>());
      glActiveTexture(GL_TEXTURE0);
      for (const Canvas* canvas : ui->Canvases()) DrawCanvas(*canvas, view);
      glDisable(GL_SCISSOR_TEST);
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      glEnable(GL_DEPTH_TEST);
      glBindVertexArray(0);
    }
    DropUnused();
  }

 private:
  void DrawCanvas(const Canvas& canvas, const FrameView& view) {
    const UiDrawData& data = canvas.DrawData();
    if (data.commands.empty()) return;
    glm::mat4 toClip;
    if (canvas.CameraInUse()) {
      if (!view.camera) return;  // its camera cannot make a view; the renderer said so
      toClip = view.viewProjection * Placement(canvas.GetTransform());
    } else {
      const Vector2 half = canvas.Size() * 0.5f;
      if (!(half.x > 0 && half.y > 0)) return;
      toClip = glm::ortho(-half.x, half.x, -half.y, half.y);
      toClip[2][2] = 0;  // an overlay has no depth: whatever z an element has, it lies on the screen
    }
    SetMatrix(toClip_, toClip);
    Upload(canvas, data);
    for (const UiDrawCommand& command : data.commands) {
      if (command.clip >= 0) {
        GLint box[4];
        ScissorOf(data.clips[static_cast<size_t>(command.clip)], toClip, view.size.width, view.size.height, box);
        if (box[2] <= 0 || box[3] <= 0) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], box[2], box[3]);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, command.texture ? TextureOf(*command.texture) : white_);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
      ++drawCalls_;
    }
  }

  /// Binds the canvas's buffers, uploading its batches when they were rebuilt since the last time.
  void Upload(const Canvas& canvas, const UiDrawData& data) {
    auto [at, added] = canvases_.try_emplace(canvas.GetId());
    CanvasBuffers& b = at->second;
    if (added) Make(b);
    b.usedAt = frame_;
    glBindVertexArray(b.vertexArray);
    if (b.version == data.version) return;
    b.version = data.version;
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(UiVertex)),
                 data.vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_DYNAMIC_DRAW);
  }

  static void Make(CanvasBuffers& b) {
    glGenVertexArrays(1, &b.vertexArray);
    glBindVertexArray(b.vertexArray);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, stride, at(offsetof(UiVertex, shading)));
  }

  static void Free(const CanvasBuffers& b) {
    glDeleteBuffers(1, &b.indices);
    glDeleteBuffers(1, &b.vertices);
    glDeleteVertexArrays(1, &b.vertexArray);
  }

  /// The GL texture of `texture`, uploaded again when its pixels changed; white when it holds
  /// none.
  GLuint TextureOf(const Texture& texture) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() != static_cast<size_t>(texture.width) * texture.height * 4)
      return white_;
    auto [at, added] = textures_.try_emplace(texture.id);
    UploadedTexture& uploaded = at->second;
    if (added) uploaded.name = NewTexture();
    uploaded.usedAt = frame_;
    glBindTexture(GL_TEXTURE_2D, uploaded.name);
    if (uploaded.version != texture.version) {
      uploaded.version = texture.version;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture.rgba.data());
    }
    return uploaded.name;
  }

  /// Binds the glyph atlas to unit 1, uploading it when it changed.
  void BindAtlas(const GlyphAtlas* atlas) {
    glActiveTexture(GL_TEXTURE1);
    const bool filled = atlas && atlas->Width() > 0 && atlas->Height() > 0 &&
                        atlas->Pixels().size() == static_cast<size_t>(atlas->Width()) * atlas->Height();
    if (!filled) {
      glBindTexture(GL_TEXTURE_2D, white_);
      glUniform2f(atlasSize_, 1, 1);
      return;
    }
    glBindTexture(GL_TEXTURE_2D, atlas_.name);
    if (atlas_.version != atlas->Version()) {
      atlas_.version = atlas->Version();
      // Rows of single bytes are not 4-byte aligned in general.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->Width(), atlas->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   atlas->Pixels().data());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    glUniform2f(atlasSize_, static_cast<float>(atlas->Width()), static_cast<float>(atlas->Height()));
  }

  void DropUnused() {
    std::erase_if(canvases_, [this](const auto& entry) {
      if (frame_ - entry.second.usedAt <= kUnusedFrames) return false;
      Free(entry.second);
      return true;
    });
    std::erase_if(textures_, [this](const auto& entry) {
      if (frame_ - entry.second.usedAt <= kUnusedFrames) return false;
      glDeleteTextures(1, &entry.second.name);
      return true;
    });
  }

  int& drawCalls_;
  GLuint program_ = 0, white_ = 0;
  GLint toClip_ = -1, atlasSize_ = -1;
  long frame_ = 0;
  std::unordered_map<ObjectId, CanvasBuffers> canvases_;
  std::unordered_map<uint64_t, UploadedTexture> textures_;  // by Texture::id
  UploadedTexture atlas_;
};

}  // namespace

std::unique_ptr<RenderPass> MakeUiPass(int& drawCalls) { return std::make_unique<UiPass>(drawCalls); }

}  // namespace Engine

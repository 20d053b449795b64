#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/glm_interop.h"
#include "engine/paths/path_creator.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/decal_projector.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/path_strip_renderer.h"
#include "engine/render/window.h"

namespace Engine {
namespace {

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  gl_Position = viewProjection * world;
})";

// Face normals from the screen-space derivatives of the position: flat shading for any geometry
// without per-face vertices, turned towards the camera so that winding never matters.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 worldPosition;
uniform vec4 color;
uniform vec3 cameraPosition;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambientColor;
out vec4 fragment;
void main() {
  vec3 normal = cross(dFdx(worldPosition), dFdy(worldPosition));
  normal = length(normal) > 0.0 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
  if (dot(normal, cameraPosition - worldPosition) < 0.0) normal = -normal;
  float diffuse = max(dot(normal, -lightDirection), 0.0);
  fragment = vec4(color.rgb * (ambientColor + lightColor * diffuse), color.a);
})";

constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec4 lineColor;
void main() {
  lineColor = vertexColor;
  gl_Position = viewProjection * vec4(position, 1.0);
})";

constexpr const char* kLineFragment = R"(#version 330 core
in vec4 lineColor;
out vec4 fragment;
void main() { fragment = lineColor; })";

constexpr const char* kDecalVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); })";

// The scene point behind each pixel of the decal's box, from the depth texture, taken into the
// box's own space: inside the unit cube it wears the tint.
constexpr const char* kDecalFragment = R"(#version 330 core
uniform sampler2D sceneDepth;
uniform vec2 viewportSize;
uniform mat4 inverseViewProjection;
uniform mat4 worldToBox;
uniform vec4 color;
out vec4 fragment;
void main() {
  vec2 uv = gl_FragCoord.xy / viewportSize;
  float depth = texture(sceneDepth, uv).r;
  if (depth >= 1.0) discard;
  vec4 world = inverseViewProjection * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
  vec3 local = (worldToBox * vec4(world.xyz / world.w, 1.0)).xyz;
  if (any(greaterThan(abs(local), vec3(0.5)))) discard;
  fragment = color;
})";

struct LineVertex {
  Vector3 position;
  Color color;
};

glm::mat4 Placement(Vector3 position, Quaternion rotation, Vector3 scale) {
  return glm::translate(glm::mat4(1), ToGlm(position)) * glm::mat4_cast(ToGlm(rotation)) *
         glm::scale(glm::mat4(1), ToGlm(scale));
}

glm::mat4 Placement(const Transform& t) { return Placement(t.GetPosition(), t.GetRotation(), t.GetLossyScale()); }

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
void SetMatrix(GLint location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }
void SetVector(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
void SetColor4(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

void AddLine(std::vector<LineVertex>& lines, Vector3 a, Vector3 b, Color color) {
  lines.push_back({a, color});
  lines.push_back({b, color});
}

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
    const Vector3 local{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    return s.center + s.rotation * Vector3{local.x * s.size.x, local.y * s.size.y, local.z * s.size.z};
  };
  for (int i = 0; i < 8; ++i)
    for (const int bit : {1, 2, 4})
      if (!(i & bit)) AddLine(lines, corner(i), corner(i | bit), s.color);
}

/// What a frame is drawn through.
struct View {
  glm::mat4 viewProjection;
  Vector3 eye;
  PixelSize size;
};

}  // namespace

struct Renderer::Gpu {
  GLuint lit = 0, line = 0, decal = 0;
  // Set for every mesh and decal drawn, so looked up once; the per-frame ones are looked up as set.
  GLint litModel = -1, litColor = -1, decalModel = -1, decalWorldToBox = -1, decalColor = -1;
  std::array<Gl::MeshBuffers, 6> primitives{};
  // Geometry uploaded once per mesh asset and per strip, dropped when its object is gone.
  std::unordered_map<ObjectId, Gl::MeshBuffers> cached;
  GLuint lineArray = 0, lineBuffer = 0;
  std::vector<LineVertex> lines;
  Gl::FrameTarget target;
  std::unordered_set<ObjectId> reported;  // components whose authoring error was logged
  bool warnedNoCamera = false;

  Gpu() {
    lit = Gl::BuildProgram(kLitVertex, kLitFragment);
    line = Gl::BuildProgram(kLineVertex, kLineFragment);
    decal = Gl::BuildProgram(kDecalVertex, kDecalFragment);
    litModel = Uniform(lit, "model");
    litColor = Uniform(lit, "color");
    decalModel = Uniform(decal, "model");
    decalWorldToBox = Uniform(decal, "worldToBox");
    decalColor = Uniform(decal, "color");
    for (size_t i = 0; i < primitives.size(); ++i)
      primitives[i] = Gl::Upload(BuildPrimitive(static_cast<PrimitiveType>(i)));
    glGenVertexArrays(1, &lineArray);
    glBindVertexArray(lineArray);
    glGenBuffers(1, &lineBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
  }
  ~Gpu() {
    for (auto& p : primitives) Gl::Free(p);
    for (auto& [key, mesh] : cached) Gl::Free(mesh);
    glDeleteBuffers(1, &lineBuffer);
    glDeleteVertexArrays(1, &lineArray);
    glDeleteProgram(decal);
    glDeleteProgram(line);
    glDeleteProgram(lit);
    target.Free();
  }

  /// Logs an authoring error of `component` once for the renderer's life: the frame is drawn
  /// every frame, and one line says all there is to say.
  void Report(const World& world, const Component& component, const std::exception& error) {
    if (reported.insert(component.GetId()).second) world.ReportCallError(&component, error);
  }

  void DropGone() {
    for (auto it = cached.begin(); it != cached.end();) {
      if (FindObject(it->first)) {
        ++it;
        continue;
      }
      Gl::Free(it->second);
      it = cached.erase(it);
    }
  }

  /// The geometry of `owner`, built and uploaded on first use; null when `build` refused it
  /// (which is remembered too: the owner does not change once drawn).
  const Gl::MeshBuffers* Cached(const Object& owner, const std::function<std::optional<TriangleList>()>& build) {
    auto it = cached.find(owner.GetId());
    if (it == cached.end()) {
      const std::optional<TriangleList> list = build();
      it = cached.emplace(owner.GetId(), list ? Gl::Upload(*list) : Gl::MeshBuffers{}).first;
    }
    return it->second.vertexArray ? &it->second : nullptr;
  }

  /// Meshes and strips, lit per face; leaves the lit program in use with this frame's light.
  void DrawLit(const World& world, const View& view) {
    Vector3 lightDirection = Quaternion::Euler(50, -30, 0) * Vector3::Forward();
    Color lightColor = Color::White(), ambient = DirectionalLight().ambientColor;
    if (const auto* light = world.FindObjectOfType<DirectionalLight>()) {
      lightDirection = light->GetTransform().Forward();
      lightColor = light->color * light->intensity;
      ambient = light->ambientColor;
    }
    glUseProgram(lit);
    SetMatrix(Uniform(lit, "viewProjection"), view.viewProjection);
    SetVector(Uniform(lit, "cameraPosition"), view.eye);
    SetVector(Uniform(lit, "lightDirection"), lightDirection.Normalized());
    SetColor3(Uniform(lit, "lightColor"), lightColor);
    SetColor3(Uniform(lit, "ambientColor"), ambient);

    for (const MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
      const Gl::MeshBuffers* mesh = nullptr;
      if (const Mesh* asset = r->mesh.Get()) {
        mesh = Cached(*asset, [asset]() -> std::optional<TriangleList> {
          if (!asset->IsValid()) return std::nullopt;
          return TriangleList{asset->vertices, asset->triangles};
        });
        if (!mesh) {
          Report(world, *r,
                 AuthoringError("the field 'mesh' names a mesh whose triangles do not index its "
                                "vertices; it is not drawn"));
          continue;
        }
      } else if (r->mesh.Id().generation != 0) {
        Report(world, *r, NullReferenceError(&r->mesh));
        continue;
      } else {
        const auto index = static_cast<size_t>(r->primitive);
        if (index >= primitives.size()) {
          Report(world, *r,
                 AuthoringError("the field 'primitive' must be 0 to 5 (Box, Sphere, Capsule, Cylinder, Plane, "
                                "Quad), found " +
                                std::to_string(static_cast<int>(r->primitive)) + "; it is not drawn"));
          continue;
        }
        mesh = &primitives[index];
      }
      DrawMesh(*mesh, Placement(r->GetTransform()), {r->color.r, r->color.g, r->color.b, 1});
    }

    // Strips lie on the ground they follow: pulled towards the camera in depth, they win there.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    for (PathStripRenderer* strip : world.FindObjectsOfType<PathStripRenderer>()) {
      PathCreator* path = strip->path.Get();
      if (!path) {
        Report(world, *strip, NullReferenceError(&strip->path));
        continue;
      }
      if (!(strip->width > 0)) {
        Report(world, *strip,
               AuthoringError("the field 'width' must be above zero, found " + std::to_string(strip->width) +
                              "; the strip is not drawn"));
        continue;
      }
      const auto* mesh = Cached(*strip, [path, strip]() -> std::optional<TriangleList> {
        return BuildPathStrip(path->GetVertexPath(), strip->width);
      });
      DrawMesh(*mesh, glm::mat4(1), {strip->color.r, strip->color.g, strip->color.b, 1});
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  /// With the lit program in use.
  void DrawMesh(const Gl::MeshBuffers& mesh, const glm::mat4& model, Color color) {
    SetMatrix(litModel, model);
    SetColor4(litColor, color);
    Draw(mesh);
  }

  /// Decals, into the colour alone while the depth texture is read. Only the box's inner faces
  /// are drawn (faces are clockwise seen from outside), so each pixel is tinted once, also with
  /// the camera inside the box.
  void DrawDecals(const World& world, const View& view) {
    const auto decals = world.FindObjectsOfType<DecalProjector>();
    if (decals.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target.overlay);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glUseProgram(decal);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glUniform1i(Uniform(decal, "sceneDepth"), 0);
    glUniform2f(Uniform(decal, "viewportSize"), static_cast<float>(view.size.width),
                static_cast<float>(view.size.height));
    SetMatrix(Uniform(decal, "viewProjection"), view.viewProjection);
    SetMatrix(Uniform(decal, "inverseViewProjection"), glm::inverse(view.viewProjection));
    for (const DecalProjector* d : decals) {
      // The box reaches from the entity forward by its z scale, x and y scale across.
      const glm::mat4 model = Placement(d->GetTransform()) * glm::translate(glm::mat4(1), glm::vec3(0, 0, 0.5f));
      SetMatrix(decalModel, model);
      SetMatrix(decalWorldToBox, glm::inverse(model));
      const float opacity = std::clamp(d->color.a * d->fadeFactor, 0.0f, 1.0f);
      SetColor4(decalColor, {d->color.r, d->color.g, d->color.b, opacity});
      Draw(primitives[static_cast<size_t>(PrimitiveType::Box)]);
    }
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.scene);
    glEnable(GL_DEPTH_TEST);
  }

  /// Debug shapes, blended by their colours' alpha: solid ones lit like meshes, the rest as lines.
  void DrawDebugShapes(const std::vector<DebugShape>& shapes, const View& view) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lines.clear();
    glUseProgram(lit);
    for (const DebugShape& s : shapes) {
      switch (s.kind) {
        case DebugShapeKind::Line:
          AddLine(lines, s.from, s.to, s.color);
          break;
        case DebugShapeKind::WireSphere:
          AddCircle(lines, s.center, Vector3::Right(), Vector3::Up(), s.radius, s.color);
          AddCircle(lines, s.center, Vector3::Up(), Vector3::Forward(), s.radius, s.color);
          AddCircle(lines, s.center, Vector3::Forward(), Vector3::Right(), s.radius, s.color);
          break;
        case DebugShapeKind::WireCube:
          AddWireBox(lines, s);
          break;
        case DebugShapeKind::Sphere:
          DrawMesh(primitives[static_cast<size_t>(PrimitiveType::Sphere)],
                   Placement(s.center, Quaternion::Identity(), Vector3::One() * (2 * s.radius)), s.color);
          break;
        case DebugShapeKind::Cube:
          DrawMesh(primitives[static_cast<size_t>(PrimitiveType::Box)], Placement(s.center, s.rotation, s.size),
                   s.color);
          break;
      }
    }
    if (!lines.empty()) {
      glUseProgram(line);
      SetMatrix(Uniform(line, "viewProjection"), view.viewProjection);
      glBindVertexArray(lineArray);
      glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)), lines.data(),
                   GL_STREAM_DRAW);
      glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    }
    glDisable(GL_BLEND);
  }

  static void Draw(const Gl::MeshBuffers& mesh) {
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
};

Renderer::Renderer(World& world, Window& window) : world_(world), window_(window), gpu_(std::make_unique<Gpu>()) {
  world_.GetService<DebugDraw>();
  hook_ = world_.AddHook(
      FramePhase::Render, [this] { Render(); }, kRenderPriority);
}

Renderer::~Renderer() { world_.RemoveHook(hook_); }

void Renderer::SetDebugOverlay(bool on) {
  debugOverlay_ = on;
  world_.GetService<DebugDraw>().SetGizmosEnabled(on);
}

void Renderer::Render() {
  Gpu& gpu = *gpu_;
  const PixelSize size = window_.DrawableSize();
  if (size.width <= 0 || size.height <= 0) return;  // minimised
  gpu.target.Resize(size.width, size.height);
  gpu.DropGone();

  glBindFramebuffer(GL_FRAMEBUFFER, gpu.target.scene);
  glViewport(0, 0, size.width, size.height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);

  const Camera* camera = world_.FindObjectOfType<Camera>();
  if (camera && !(camera->fieldOfView > 0 && camera->fieldOfView < 180 && camera->nearClipPlane > 0 &&
                  camera->farClipPlane > camera->nearClipPlane)) {
    gpu.Report(world_, *camera,
               AuthoringError("the fields 'fieldOfView' (0 to 180), 'nearClipPlane' (above 0) and 'farClipPlane' "
                              "(beyond the near plane) do not make a view; nothing is drawn through it"));
    camera = nullptr;
  }
  const Color background = camera ? camera->backgroundColor : Color::Black();
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera && !gpu.warnedNoCamera) {
    gpu.warnedNoCamera = true;
    Log::Warning("Renderer: no live Camera in the loaded scenes; the frame is left black");
  }

  if (camera) {
    const Transform& eye = camera->GetTransform();
    const glm::mat4 view = glm::inverse(Placement(eye.GetPosition(), eye.GetRotation(), Vector3::One()));
    const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane, camera->farClipPlane);
    const View through{projection * view, eye.GetPosition(), size};
    gpu.DrawLit(world_, through);
    gpu.DrawDecals(world_, through);
    if (debugOverlay_) gpu.DrawDebugShapes(world_.GetService<DebugDraw>().Shapes(), through);
    glBindVertexArray(0);
  }

  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.target.scene);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++frames_;
}

Image Renderer::ReadFrame() const {
  const Gl::FrameTarget& target = gpu_->target;
  Image image;
  if (frames_ == 0 || !target.scene) return image;
  image.width = target.width;
  image.height = target.height;
  std::vector<uint8_t> rows(static_cast<size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.scene);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL counts rows from the bottom; images from the top.
  image.rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::copy_n(&rows[(image.height - 1 - y) * stride], stride, &image.rgba[y * stride]);
  return image;
}

}  // namespace Engine

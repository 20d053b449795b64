/*
 * Creates and releases the renderer's GL objects, and needs a current GL context throughout.
 * Upload and FrameTarget::Resize produce plain GL names with no destructor behind them, so whoever
 * holds them must call the matching Free. BuildProgram compiles both stages through Compile and
 * returns only if they compile and link. Upload ends with no vertex array bound, and a Resize that
 * rebuilds ends on the default framebuffer.
 */
#include "engine/render/gl_resources.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine::Gl {
namespace {

GLuint Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // GL cuts the log to this size, terminator included, and c_str() prints up to that terminator.
    std::string log(4096, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::fprintf(stderr, "renderer: a shader did not compile:\n%s\n", log.c_str());
    std::abort();
  }
  return shader;
}

}  // namespace

MeshBuffers Upload(const TriangleList& list) {
  MeshBuffers b;
  glGenVertexArrays(1, &b.vertexArray);
  glBindVertexArray(b.vertexArray);
  glGenBuffers(1, &b.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  // Vector3 is three packed floats, so the list uploads as it stands.
  static_assert(sizeof(Vector3) == 3 * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vector3)), list.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
  glGenBuffers(1, &b.indices);
  // This binding is stored in the vertex array, so it must be made while that is bound; drawing
  // then needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.triangles.size() * sizeof(int)),
               list.triangles.data(), GL_STATIC_DRAW);
  // Counts indices, not triangles: two triangles give 6.
  b.indexCount = static_cast<GLsizei>(list.triangles.size());
  glBindVertexArray(0);
  return b;
}

// GL ignores the name 0, so freeing empty buffers does nothing, and the reset makes a second call
// harmless.
void Free(MeshBuffers& b) {
  glDeleteBuffers(1, &b.indices);
  glDeleteBuffers(1, &b.vertices);
  glDeleteVertexArrays(1, &b.vertexArray);
  b = {};
}

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL keeps them until the program itself is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log(4096, '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    std::fprintf(stderr, "renderer: a shader program did not link:\n%s\n", log.c_str());
    std::abort();
  }
  return program;
}

void FrameTarget::Resize(int newWidth, int newHeight) {
  // The size alone does not decide: scene is 0 until the textures exist, so a new target is built
  // whatever its size.
  if (newWidth == width && newHeight == height && scene) return;
  // Must come before the new size is stored, since Free resets the whole struct, width and height
  // included. The old frame's pixels are lost.
  Free();
  width = newWidth, height = newHeight;
  // Reads width and height from the target, so both must be set by now. The texture has no
  // mipmaps, and GL's default minifying filter would make it incomplete; hence GL_NEAREST.
  const auto texture = [this](GLint format, GLenum layout, GLenum type) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  };
  color = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  depth = texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
  glGenFramebuffers(1, &scene);
  glBindFramebuffer(GL_FRAMEBUFFER, scene);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  glGenFramebuffers(1, &overlay);
  glBindFramebuffer(GL_FRAMEBUFFER, overlay);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Also runs on a target never sized, at the first Resize: its names are all 0, which GL ignores.
void FrameTarget::Free() {
  glDeleteFramebuffers(1, &overlay);
  glDeleteFramebuffers(1, &scene);
  glDeleteTextures(1, &depth);
  glDeleteTextures(1, &color);
  *this = {};
}

}  // namespace Engine::Gl

#pragma once
// The OpenGL objects the renderer keeps: shader programs, uploaded geometry and the offscreen
// frame. Internal to engine/render (only renderer.cpp and gl_resources.cpp include it), so GL stays
// out of every other translation unit.

#include <epoxy/gl.h>

#include "engine/graphics/triangle_list.h"

namespace Engine::Gl {

/// Triangles with positions only (attribute 0), indexed.
struct MeshBuffers {
  GLuint vertexArray = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};
MeshBuffers Upload(const TriangleList& list);
void Free(MeshBuffers& buffers);

/// A linked program; aborts the program with the compiler's log on failure, since the shaders
/// are ours and fixed.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

/// The frame is drawn offscreen so that decals can read the scene's depth and the last frame can
/// be read back: `scene` has the colour and depth textures, `overlay` the same colour texture
/// alone (decals sample the depth texture, which must not be attached while it is read).
struct FrameTarget {
  GLuint scene = 0, overlay = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  /// (Re)makes the textures when the size changed.
  void Resize(int newWidth, int newHeight);
  void Free();
};

}  // namespace Engine::Gl

#pragma once
// The GLSL sources of the renderer's programs (GLSL 3.30 core), one vertex and one fragment
// stage each: lit (meshes, strips and solid debug shapes), line (debug lines), decal and UI.

namespace Engine::Shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kDecalVertex;
extern const char* const kDecalFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace Engine::Shaders

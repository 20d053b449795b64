#pragma once
// The renderer's own passes, each in its own file. Internal to engine/render.

#include <memory>

#include "engine/render/render_pass.h"

namespace Engine {

class Renderer;

/// The live MeshRenderers, lit per face.
std::unique_ptr<RenderPass> MakeOpaquePass();
/// The live PathStripRenderers, lit like meshes and pulled towards the camera in depth.
std::unique_ptr<RenderPass> MakeStripPass();
/// The live DecalProjectors, as translucent patches on the geometry drawn before them.
std::unique_ptr<RenderPass> MakeDecalPass();
/// DebugDraw's shapes, while `renderer`'s debug overlay is on.
std::unique_ptr<RenderPass> MakeDebugPass(const Renderer& renderer);
/// The UI system's live canvases, in their drawing order; each frame it sets `drawCalls` to the
/// draw calls it made.
std::unique_ptr<RenderPass> MakeUiPass(int& drawCalls);

}  // namespace Engine

#pragma once
// DrawLists: the world's draw lists, one per kind of component the renderer reads. Each of those
// components joins its list in OnEnable and leaves it in OnDisable (which also comes before
// OnDestroy), so the lists hold exactly the live ones. Headless runs keep them too: they cost a
// few pointers and no walk.

#include "engine/core/world.h"
#include "engine/graphics/draw_list.h"

namespace Engine {

class Camera;
class DecalProjector;
class DirectionalLight;
class MeshRenderer;
class PathStripRenderer;

struct DrawLists : WorldService {
  explicit DrawLists(World&) {}

  DrawList<Camera> cameras;
  DrawList<DirectionalLight> lights;
  DrawList<MeshRenderer> meshes;
  DrawList<PathStripRenderer> strips;
  DrawList<DecalProjector> decals;
};

}  // namespace Engine

#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/decal_projector.h"
#include "engine/math/curve.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {
class Transform;
}

/// One of a giant's eyes, as the player sees it: a light patch projected onto the ground along
/// the eye's line of sight (the entity's forward axis), sized and faded every frame by how far
/// away the line of sight meets the ground. Needs a DecalProjector on its entity. What the giant
/// knows it sees is GiantEyes' business, fed by the eye's trigger volume.
class GiantEye : public Engine::Component {
 public:
  /// Radii of the probing sphere casts (world units), tried in order until one hits the ground.
  std::vector<float> sphereCastRadii;
  /// Length of every cast (world units), and the distance that reads as 1 on the two curves.
  float sphereCastDistance = 20;
  /// Layers that count as ground for the casts.
  Engine::LayerMask groundLayerMask;
  /// Scale of the patch across (x and y) over the normalised distance to the ground crossing.
  Engine::AnimationCurve scaleOverDistance;
  /// Fade factor of the patch over the same normalised distance.
  Engine::AnimationCurve opacityOverDistance;
  /// The entity's DecalProjector, found on creation. Public so that an eye without one is named
  /// in the error line.
  Engine::Ref<Engine::DecalProjector> projector;
  // Run-time state, not level data: public to be inspected, never reflected.
  /// The own transform, found on creation: origin and direction of the casts.
  Engine::Transform* trsf = nullptr;
  /// The latest successful cast's hit; only its distance is read.
  Engine::RaycastHit hitInfo;

  /// Finds the own transform and the projector.
  void Awake() override;
  /// Casts for the ground crossing and, if one is found, resizes and fades the patch by its
  /// distance. While no cast reaches the ground (the eye looks above the horizon), the patch keeps
  /// the size and fade of the last frame that found one.
  void Update() override;
  /// The casts as wire spheres along the forward axis, in blue: sphere i at
  /// i × sphereCastDistance ÷ (number of radii), with radius i.
  void OnDrawGizmos() override;

 private:
  /// Casts each radius in turn, stopping at the first hit, which is kept in `hitInfo`.
  bool FindGround();
};

#pragma once
// Poses of a model's nodes: the rest pose the file gives, and a clip's values at a time laid over
// it. Sampling writes into the caller's pose, so a frame that poses many characters allocates
// nothing.

#include <vector>

#include "engine/model/model.h"

namespace Engine {

struct NodePose {
  Vector3 translation;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
};

/// One pose a node of `model`, as the file places them.
void RestPose(const Model& model, std::vector<NodePose>& pose);

/// Lays `clip`'s values at `seconds` over `pose` (one a node of the clip's model) for the nodes and
/// properties it animates. Before a channel's first key it holds the first value, after its last
/// the last; linear keys blend (rotations along the shorter arc), step keys hold until the next.
void SampleClip(const ModelClip& clip, float seconds, std::vector<NodePose>& pose);

}  // namespace Engine

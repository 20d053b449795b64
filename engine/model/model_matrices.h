#pragma once
// From a pose to what skinning needs: every node's matrix in the model's space, made parents
// first in one pass over flat arrays, and a skin's joint matrices (what a vertex bound to each
// joint moves by). The caller keeps the arrays, so a frame allocates nothing.

#include <vector>

#include "engine/model/model.h"
#include "engine/model/model_pose.h"

namespace Engine {

/// The model's nodes, every parent before its children.
std::vector<int> ParentsFirst(const Model& model);

/// Each node's matrix in the model's space: its parent's times its own translation, rotation and
/// scale. `order` is ParentsFirst(model); `pose` has one entry a node.
void NodeMatrices(const Model& model, const std::vector<int>& order, const std::vector<NodePose>& pose,
                  std::vector<ModelMatrix>& nodeMatrices);

/// A skin's joint matrices: each joint's node matrix times its inverse bind matrix.
void JointMatrices(const ModelSkin& skin, const std::vector<ModelMatrix>& nodeMatrices,
                   std::vector<ModelMatrix>& jointMatrices);

/// `matrix` applied to the point `p`.
Vector3 TransformPoint(const ModelMatrix& matrix, Vector3 p);

}  // namespace Engine

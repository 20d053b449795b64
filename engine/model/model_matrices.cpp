/*
 * Turns a pose into matrices with glm, keeping the results in plain ModelMatrix arrays.
 * ParentsFirst gives the order NodeMatrices works in, and JointMatrices then reads the node
 * matrices that NodeMatrices filled, so the calls must run in that order.
 */
#include "engine/model/model_matrices.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/glm_interop.h"

namespace Engine {
namespace {

glm::mat4 ToGlm(const ModelMatrix& m) { return glm::make_mat4(m.data()); }

ModelMatrix FromGlm(const glm::mat4& m) {
  ModelMatrix out;
  const float* p = glm::value_ptr(m);
  std::copy(p, p + 16, out.begin());
  return out;
}

// Builds translation * rotation * scale without multiplying matrices: scaling the rotation's
// columns applies the scale first, and the last column takes the translation unscaled.
glm::mat4 Local(const NodePose& pose) {
  glm::mat4 m = glm::mat4_cast(Engine::ToGlm(pose.rotation));
  m[0] *= pose.scale.x;
  m[1] *= pose.scale.y;
  m[2] *= pose.scale.z;
  m[3] = glm::vec4(pose.translation.x, pose.translation.y, pose.translation.z, 1);
  return m;
}

}  // namespace

// Starts from every node without a parent, not just the scene's roots. If node 2 is the only one
// and has children 0 and 1, the order is 2, 0, 1.
std::vector<int> ParentsFirst(const Model& model) {
  std::vector<int> order;
  order.reserve(model.nodes.size());
  for (size_t n = 0; n < model.nodes.size(); ++n)
    if (model.nodes[n].parent < 0) order.push_back(static_cast<int>(n));
  // Breadth first: each node is appended after the one whose children are being added.
  for (size_t i = 0; i < order.size(); ++i)
    for (int child : model.nodes[order[i]].children) order.push_back(child);
  return order;
}

void NodeMatrices(const Model& model, const std::vector<int>& order, const std::vector<NodePose>& pose,
                  std::vector<ModelMatrix>& nodeMatrices) {
  nodeMatrices.resize(model.nodes.size());
  for (int n : order) {
    const int parent = model.nodes[n].parent;
    const glm::mat4 local = Local(pose[n]);
    // The parent's matrix must already be this pose's, or the child would follow a stale one.
    nodeMatrices[n] = FromGlm(parent < 0 ? local : ToGlm(nodeMatrices[parent]) * local);
  }
}

// The inverse bind matrix acts first, taking a vertex into the joint's space; the node matrix then
// carries it to where the joint is now.
void JointMatrices(const ModelSkin& skin, const std::vector<ModelMatrix>& nodeMatrices,
                   std::vector<ModelMatrix>& jointMatrices) {
  jointMatrices.resize(skin.joints.size());
  for (size_t j = 0; j < skin.joints.size(); ++j)
    jointMatrices[j] = FromGlm(ToGlm(nodeMatrices[skin.joints[j]]) * ToGlm(skin.inverseBindMatrices[j]));
}

// The 1 in w makes the translation count.
Vector3 TransformPoint(const ModelMatrix& matrix, Vector3 p) {
  const glm::vec4 out = ToGlm(matrix) * glm::vec4(p.x, p.y, p.z, 1);
  return {out.x, out.y, out.z};
}

}  // namespace Engine

// Node and joint matrices of the fixture's skinned model, against positions worked out by hand:
// at rest every joint matrix is the identity; with the hip turned a quarter about z and the knee
// stepped up, the bound vertices move where the two joints carry them.

#include "engine/model/model_matrices.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/model/skinned_model_fixture.h"

namespace Engine::Testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Where a skinned vertex goes: its joints' matrices blended by its weights.
Vector3 Skinned(const ModelPrimitive& mesh, size_t vertex, const std::vector<ModelMatrix>& joints) {
  Vector3 sum;
  for (int i = 0; i < 4; ++i) {
    const float weight = mesh.weights[vertex][i];
    if (weight == 0) continue;
    const Vector3 moved = TransformPoint(joints[mesh.joints[vertex][i]], mesh.positions[vertex]);
    sum = sum + moved * weight;
  }
  return sum;
}

TEST(ModelMatricesTest, JointMatricesMoveBoundVerticesWhereTheJointsCarryThem) {
  const Expected<Model> read = ReadGltfModel(SkinnedModel().Binary(), "legs.glb");
  ASSERT_TRUE(read.has_value()) << read.error().message;
  const Model& model = read.value();
  const std::vector<int> order = ParentsFirst(model);
  ASSERT_EQ(order.size(), model.nodes.size());
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t j = i + 1; j < order.size(); ++j) EXPECT_NE(model.nodes[order[i]].parent, order[j]) << "a child first";

  std::vector<NodePose> pose;
  std::vector<ModelMatrix> nodes, joints;
  RestPose(model, pose);
  NodeMatrices(model, order, pose, nodes);
  ExpectNear(TransformPoint(nodes[2], {}), {0, 1.5f, 0}, "the knee at rest, under the hip");
  JointMatrices(model.skins[0], nodes, joints);
  const ModelPrimitive& triangle = model.meshes[0].primitives[0];
  for (size_t v = 0; v < 3; ++v) ExpectNear(Skinned(triangle, v, joints), triangle.positions[v], "at rest, in place");

  // At 1 s the hip has turned a quarter about z ((x, y) to (-y, x)) and the knee stands at 0.7.
  SampleClip(model.clips[0], 1, pose);
  NodeMatrices(model, order, pose, nodes);
  JointMatrices(model.skins[0], nodes, joints);
  ExpectNear(TransformPoint(nodes[2], {}), {-0.7f, 1, 0}, "the knee, carried round by the hip");
  ExpectNear(Skinned(triangle, 0, joints), {1, 1, 0}, "the hip's vertex at the origin");
  ExpectNear(Skinned(triangle, 1, joints), {0.9f, 2, 0}, "the vertex shared half and half");
  // The knee's vertex stays 0.5 under the knee: with the knee 0.7 out from the hip, 0.2 out from
  // the hip, which the turn points to -x.
  ExpectNear(Skinned(triangle, 2, joints), {-0.2f, 1, 0}, "the knee's vertex");
}

}  // namespace
}  // namespace Engine::Testing

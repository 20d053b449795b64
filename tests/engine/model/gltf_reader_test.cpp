// The glTF reader against the model the fixture writes: it loads with its hierarchy and poses as
// computed by hand, from .glb and .gltf alike, and each kind of damage gives its error.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/model/model.h"
#include "engine/model/model_pose.h"
#include "tests/engine/model/skinned_model_fixture.h"

namespace Engine::Testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Builds a small skinned model in memory, encodes it and hands the bytes to ReadGltfModel, which
// gives back a Model or an error. The first test reads both encodings, checks the structure, and
// samples the clip over the rest pose against values worked by hand. The second builds the
// document anew for each case, spoils one thing in its JSON or its buffer, and expects a message
// that points to the spot. The last feeds bytes that are no model at all.
TEST(GltfReaderTest, ASkinnedModelLoadsWithItsHierarchyAndPosesAsComputedByHand) {
  const Document document = SkinnedModel();
  const Expected<Model> binary = ReadGltfModel(document.Binary(), "legs.glb");
  ASSERT_TRUE(binary.has_value()) << binary.error().message;
  const Expected<Model> read = ReadGltfModel(document.Text(), "legs.gltf");
  ASSERT_TRUE(read.has_value()) << read.error().message;
  const Model& model = read.value();
  // The joint list comes from the JSON and the channel's values from the buffer, so these two
  // comparisons touch both parts of a .glb.
  EXPECT_EQ(binary.value().skins.at(0).joints, model.skins.at(0).joints) << "a .glb reads as its .gltf";
  EXPECT_EQ(binary.value().clips.at(0).channels.at(0).values, model.clips.at(0).channels.at(0).values);

  ASSERT_EQ(model.nodes.size(), 4u);
  // The scene lists nodes 0 and 3, the root and the body. Hip and knee are reached only through
  // their parents.
  EXPECT_EQ(model.roots, (std::vector<int>{0, 3}));
  EXPECT_EQ(model.nodes[1].name, "hip");
  // The document stores only child lists, so the parent indices are worked out by the reader.
  EXPECT_EQ(model.nodes[1].parent, 0);
  EXPECT_EQ(model.nodes[2].parent, 1);
  EXPECT_EQ(model.nodes[0].children, (std::vector<int>{1}));
  ASSERT_EQ(model.skins.size(), 1u);
  EXPECT_EQ(model.skins[0].joints, (std::vector<int>{1, 2}));
  // Element 13 is the y of the translation column. The knee rests at 1 + 0.5 = 1.5, and the
  // inverse bind matrix takes that away again.
  EXPECT_FLOAT_EQ(model.skins[0].inverseBindMatrices[1][13], -1.5f) << "the knee's bind height, column-major";
  ASSERT_EQ(model.meshes.size(), 1u);
  const ModelPrimitive& triangle = model.meshes[0].primitives.at(0);
  EXPECT_EQ(triangle.indices, (std::vector<uint32_t>{0, 1, 2}));
  // A vertex's joints index the skin's joint list, not the nodes: 0 and 1 here mean nodes 1 and 2,
  // the hip and the knee.
  EXPECT_EQ(triangle.joints[1], (std::array<uint16_t, 4>{0, 1, 0, 0}));
  EXPECT_FLOAT_EQ(triangle.weights[1][1], 0.5f);
  EXPECT_FLOAT_EQ(triangle.positions[1].x, 1);
  EXPECT_FLOAT_EQ(model.materials.at(0).baseColor.g, 0.6f);
  ASSERT_EQ(model.clips.size(), 1u);
  EXPECT_EQ(model.clips[0].name, "walk");
  EXPECT_FLOAT_EQ(model.clips[0].length, 1);

  // The hip turns linearly along the shorter arc; the knee steps at half a second and holds.
  const float eighth = std::sin(std::acos(-1.0f) / 8), eighthCos = std::cos(std::acos(-1.0f) / 8);
  struct Case {
    float seconds;
    Quaternion hip;
    float kneeHeight;
  };
  const float s = std::sqrt(0.5f);
  // A turn by an angle about z has the quaternion (0, 0, sin(angle/2), cos(angle/2)). At 0.25 s
  // the hip has made a quarter of its 90 degrees, 22.5, so the half angle is pi/16. The quarter
  // times matter: blending the components and normalizing would agree at 0.5 s but not at 0.25 or
  // 0.75. At 0.5 s the knee already has its new key's value, and at 2 s, past the clip's end, the
  // last keys hold.
  const Case cases[] = {{0, {0, 0, 0, 1}, 0.5f},
                        {0.25f, {0, 0, std::sin(std::acos(-1.0f) / 16), std::cos(std::acos(-1.0f) / 16)}, 0.5f},
                        {0.5f, {0, 0, eighth, eighthCos}, 0.7f},
                        {0.75f, {0, 0, std::sin(3 * std::acos(-1.0f) / 16), std::cos(3 * std::acos(-1.0f) / 16)}, 0.7f},
                        {1, {0, 0, s, s}, 0.7f},
                        {2, {0, 0, s, s}, 0.7f}};
  std::vector<NodePose> pose;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The pose is reused between cases and the clip drives only the hip's rotation and the knee's
    // translation, so everything else has to come from the rest pose, filled in first.
    RestPose(model, pose);
    SampleClip(model.clips[0], c.seconds, pose);
    EXPECT_NEAR(pose[1].rotation.z, c.hip.z, 1e-5f);
    EXPECT_NEAR(pose[1].rotation.w, c.hip.w, 1e-5f);
    EXPECT_FLOAT_EQ(pose[1].translation.y, 1) << "the hip's rest translation stays";
    EXPECT_FLOAT_EQ(pose[2].translation.y, c.kneeHeight);
  }
}

TEST(GltfReaderTest, EachKindOfDamageGivesItsErrorAndNoCrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Contents changes values inside the buffer, which the JSON cannot reach, and damage edits the
  // JSON once the document is built. Each case uses one of the two and leaves the other neutral.
  // The error is a fragment that the message must contain.
  struct Case {
    const char* name;
    Contents contents;
    std::function<void(json&)> damage;
    const char* error;
  };
  // The numbers follow from the fixture. View 0 holds 3 positions of 3 floats, 36 bytes, and one
  // position takes 12, so a stride of 4 is too small. With the skin cut to one joint, only joint 0
  // is left, yet the vertices also name joint 1. A first key time of 2 stands before the second
  // key's 1, so the times fall.
  const Case cases[] = {
      {"an accessor's buffer view out of range",
       {},
       [](json& g) { g["accessors"][0]["bufferView"] = 99; },
       "legs.gltf: accessor 0: buffer view 99 does not exist"},
      {"a count past the buffer view",
       {},
       [](json& g) { g["accessors"][0]["count"] = 1000; },
       "legs.gltf: accessor 0: 1000 elements from byte 0 run past buffer view 0's 36 bytes"},
      {"a buffer view past its buffer",
       {},
       [](json& g) { g["bufferViews"][2]["byteLength"] = 100000; },
       "buffer view 2: bytes"},
      {"a stride under one element",
       {},
       [](json& g) { g["bufferViews"][0]["byteStride"] = 4; },
       "legs.gltf: buffer view 0: a stride of 4 is under one element"},
      {"a child that does not exist",
       {},
       [](json& g) { g["nodes"][0]["children"] = {7}; },
       "legs.gltf: node 0: child node 7 does not exist"},
      {"a node with two parents",
       {},
       [](json& g) { g["nodes"][3]["children"] = {2}; },
       "legs.gltf: node 3: names node 2 as its child, which already has a parent"},
      {"a cycle in the node tree",
       {},
       [](json& g) {
         // The root must let go of the hip first. Otherwise the hip would have two parents, which
         // is a different error, and the cycle from hip to knee and back would not be what is
         // tested.
         g["nodes"][0]["children"] = json::array();
         g["nodes"][2]["children"] = {1};
       },
       "legs.gltf: node 1: its parents run in a cycle"},
      {"a skin naming a joint outside the scene",
       {},
       [](json& g) {
         // The new node gets index 4. It exists but is neither listed by the scene nor anyone's
         // child, which sets this case apart from the next, where the index itself is out of
         // range.
         g["nodes"].push_back({{"name", "stray"}});
         g["skins"][0]["joints"] = {1, 4};
       },
       "legs.gltf: skin 0: its joint node 4 is not a node of the scene"},
      {"a skin naming a joint that does not exist",
       {},
       [](json& g) {
         g["skins"][0]["joints"] = {1, 9};
       },
       "legs.gltf: skin 0: joint node 9 does not exist"},
      {"a vertex naming a joint past its skin's",
       {},
       [](json& g) { g["skins"][0]["joints"] = {1}; },
       "legs.gltf: node 3: mesh 0 names joint 1 of skin 0, which has 1"},
      {"a mesh that does not exist",
       {},
       [](json& g) { g["nodes"][3]["mesh"] = 5; },
       "legs.gltf: node 3: mesh 5 does not exist"},
      {"an index past the vertices",
       {.lastIndex = 3},
       [](json&) {},
       "legs.gltf: mesh 0 primitive 0: index 3 is past its 3 vertices"},
      {"a key time that is not a number",
       {.firstKeyTime = nan},
       [](json&) {},
       "legs.gltf: animation 0 channel 0: animation input holds a value that is not a number"},
      {"key times that fall",
       {.firstKeyTime = 2},
       [](json&) {},
       "legs.gltf: animation 0 channel 0: key 1 comes before the key ahead of it"},
      {"positions given as integers",
       {},
       [](json& g) { g["accessors"][0]["componentType"] = 5125; },
       "legs.gltf: accessor 0: holds 3 components of type 5125, which POSITION cannot take"},
      {"a buffer in an outside file",
       {},
       [](json& g) { g["buffers"][0]["uri"] = "../../../etc/passwd"; },
       "names the outside file '../../../etc/passwd'; a model's buffers must be embedded"},
      {"cubic spline keys",
       {},
       [](json& g) { g["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; },
       "interpolation CUBICSPLINE is not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh document for each case, because damage edits it in place and would otherwise carry
    // over into the next.
    Document document = SkinnedModel(c.contents);
    c.damage(document.gltf);
    const Expected<Model> read = ReadGltfModel(document.Text(), "legs.gltf");
    ASSERT_FALSE(read.has_value());
    EXPECT_THAT(read.error().message, HasSubstr(c.error));
  }
}

TEST(GltfReaderTest, WhatIsNotAModelIsRefusedWithTheFileNamed) {
  // The second and third texts are JSON cut short, the third lacking only its last closing brace.
  for (const std::string text : {"", "{", "{\"asset\": {\"version\": \"2.0\"}", "glTF\x02\0\0\0garbage"}) {
    SCOPED_TRACE(text);
    const Expected<Model> read = ReadGltfModel(std::vector<uint8_t>(text.begin(), text.end()), "broken.glb");
    ASSERT_FALSE(read.has_value());
    // Only the file name at the front is checked, since the reason differs from text to text.
    EXPECT_THAT(read.error().message, HasSubstr("broken.glb: "));
  }
}

}  // namespace
}  // namespace Engine::Testing

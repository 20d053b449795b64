#pragma once
// A glTF 2.0 model as plain data: meshes with their materials, the node tree, skins and clips.
// Everything here is as the file holds it, in glTF's space (right-handed, +Y up, a character
// facing +Z); what draws or poses it turns that into the engine's space in one place. Every index
// in a Model has been checked against what it names (ReadGltfModel, CheckModel), so users index
// without checking again.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/expected.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

/// Column-major, as glTF stores matrices.
using ModelMatrix = std::array<float, 16>;

/// One draw of a mesh: indexed triangles and their vertex attributes. `normals`, `uvs`, `joints`
/// and `weights` are empty or as long as `positions`; every index is below `positions.size()`.
struct ModelPrimitive {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::array<uint16_t, 4>> joints;  // indices into the skin's joints
  std::vector<std::array<float, 4>> weights;
  std::vector<uint32_t> indices;
  int material = -1;
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPrimitive> primitives;
};

struct ModelMaterial {
  std::string name;
  Color baseColor;
  int baseColorImage = -1;  // into Model::images
};

/// An image as the file encodes it (PNG or JPEG), decoded by whoever makes a texture of it.
struct ModelImage {
  std::string name;
  std::string mimeType;
  std::vector<uint8_t> bytes;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Vector3 translation;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  int mesh = -1;
  int skin = -1;
};

/// `inverseBindMatrices` is as long as `joints` (identities where the file gives none).
struct ModelSkin {
  std::string name;
  std::vector<int> joints;  // node indices
  std::vector<ModelMatrix> inverseBindMatrices;
};

enum class ModelChannelPath { Translation, Rotation, Scale };
enum class ModelInterpolation { Linear, Step };

/// One animated property of one node: `times` rise (never fall), and `values` holds 3 floats a key
/// (x, y, z) for translation and scale, 4 for rotation (x, y, z, w).
struct ModelChannel {
  int node = -1;
  ModelChannelPath path = ModelChannelPath::Translation;
  ModelInterpolation interpolation = ModelInterpolation::Linear;
  std::vector<float> times;
  std::vector<float> values;
};

struct ModelClip {
  std::string name;
  float length = 0;  // the last key's time over every channel
  std::vector<ModelChannel> channels;
};

struct Model {
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the nodes of the model's scene without a parent
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;
};

/// Reads a glTF 2.0 model, binary (.glb) or JSON (.gltf) with its buffers and images embedded;
/// `file` names it in errors ("file: what is wrong, where"). A file that names an outside file is
/// refused: a model travels as one file. Nothing in the bytes can make this read out of bounds.
Expected<Model> ReadGltfModel(const std::vector<uint8_t>& bytes, const std::string& file);

/// The checks that hold a model together beyond its indices: the nodes form a forest (no node
/// with two parents, no cycle), a skin's joints are nodes of the scene, a clip's keys are finite
/// and its times do not fall. ReadGltfModel runs it; the error names what is wrong, without the
/// file.
Status CheckModel(const Model& model);

}  // namespace Engine

// The one translation unit that holds tinygltf. tinygltf parses the JSON and the binary chunk
// but checks no index or length against what it names, so everything it hands over is checked
// here before it is used: accessors against their buffer views and buffers, every node, mesh,
// skin, material, image and joint index, and every count.

// tinygltf's writer uses std::ofstream without including <fstream>.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/model/model.h"

namespace Engine {
namespace {

using Gltf = tinygltf::Model;

// A model is one file: the file system is closed to tinygltf, so a buffer naming an outside file
// fails to load instead of reading whatever path the file gives.
tinygltf::FsCallbacks ClosedFileSystem() {
  // Value-initialised, so a callback that is not assigned below stays null instead of holding
  // garbage.
  tinygltf::FsCallbacks fs{};
  // Every file "exists", so that tinygltf asks to read it and the refusal below is what it reports.
  fs.FileExists = [](const std::string&, void*) { return true; };
  fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
  // The refusal appends to whatever err already holds and ends in a new line, which OneLine later
  // trims or turns into a semicolon.
  fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "names the outside file '" + path + "'; a model's buffers must be embedded\n";
    return false;
  };
  fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
  return fs;
}

// Images stay encoded: whoever makes a texture decodes them with the engine's own image reader.
bool KeepEncodedImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
  // Copies the bytes, so the image does not depend on the loader's pointer after this call.
  // ReadImages takes them from here for images that have no buffer view.
  image->image.assign(bytes, bytes + size);
  return true;
}

// Size in bytes of one component. 0 marks a type this reader does not know, and View turns it into
// an error before any size is computed from it.
int ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Numbers per element. 2x2 and 3x3 matrices fall to the default and give 0, so View refuses them
// just as it does an unknown type.
int ComponentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    case TINYGLTF_TYPE_MAT4:
      return 16;
    default:
      return 0;
  }
}

// An accessor's elements, every one of them inside its buffer.
struct Elements {
  // Points into a buffer owned by the tinygltf model and is valid only while that model lives
  // unchanged.
  const uint8_t* first = nullptr;
  size_t count = 0;
  // Bytes from the start of one element to the start of the next; larger than the element itself
  // when attributes are interleaved.
  size_t stride = 0;
  int componentType = 0;
  int components = 0;
  bool normalized = false;

  // Reads one number as a double, which holds every float and every 32-bit integer exactly. The
  // arguments are not checked: element must be below count and component below components. With
  // floats at a stride of 16, component 1 of element 2 is at byte 2 * 16 + 1 * 4 = 36.
  double Component(size_t element, int component) const {
    const uint8_t* p = first + element * stride + static_cast<size_t>(component) * ComponentBytes(componentType);
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        // Copied rather than read through a cast pointer, because nothing guarantees that p is
        // aligned for a float; the 16-bit and 32-bit cases below do the same.
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? *p / 255.0 : *p;
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const auto v = static_cast<int8_t>(*p);
        // The signed range has one more negative value than positive ones: -128 / 127 is about
        // -1.008, so it is raised to -1. The 16-bit case does the same for -32768.
        return normalized ? std::max(v / 127.0, -1.0) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return normalized ? v / 65535.0 : v;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return normalized ? std::max(v / 32767.0, -1.0) : v;
      }
      default: {  // unsigned int, the only other kind an accessor may hold
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
    }
  }
};

// Builds one Vec from consecutive floats. f must point at as many floats as Vec has components,
// which Vectors ensures by passing a matching Expect.
template <class Vec>
Vec FromFloats(const float* f) {
  if constexpr (std::is_same_v<Vec, Vector2>) {
    return {f[0], f[1]};
  } else if constexpr (std::is_same_v<Vec, Vector3>) {
    return {f[0], f[1], f[2]};
  } else {  // a std::array of floats
    Vec v;
    std::copy(f, f + v.size(), v.begin());
    return v;
  }
}

// What one use of an accessor accepts.
struct Expect {
  // The fields are filled by position in braced lists such as {"NORMAL", 3, true, false}, so
  // changing their order changes the meaning of every call.
  const char* use;  // for errors: "POSITION", "indices", ...
  int components;
  bool floats;    // float components, or normalized integers
  bool integers;  // unsigned integers, not normalized
};

// Copies a parsed glTF model into the engine's Model, checking as it goes. Each step returns false
// at the first problem and leaves the text in problem_, so callers chain steps with && or || and
// stop there. It keeps a reference to the glTF model, which must outlive it.
class Reader {
 public:
  explicit Reader(const Gltf& gltf) : gltf_(gltf) {}

  const std::string& Problem() const { return problem_; }

  // The order matters, because later steps check indices against lists that earlier ones filled:
  // materials against images, primitives against materials, nodes against meshes, skins and clips
  // against nodes. The joint check needs meshes, nodes and skins together, so it comes last. On
  // failure the model is left partly filled and should be dropped.
  bool Read(Model& model) {
    return ReadImages(model) && ReadMaterials(model) && ReadMeshes(model) && ReadNodes(model) && ReadSkins(model) &&
           ReadClips(model) && CheckSkinnedMeshes(model);
  }

 private:
  // Returns false so that a caller can record the problem and give up in one expression, as in
  // `return Fail(...)` or `ok || Fail(...)`.
  bool Fail(std::string problem) {
    problem_ = std::move(problem);
    return false;
  }
  template <class List>
  bool InRange(int index, const List& list, const std::string& what, const std::string& where) {
    // A negative index fails too, including the -1 tinygltf uses for an absent reference. Callers
    // with an optional reference therefore test for >= 0 before calling this.
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return true;
    return Fail(where + ": " + what + " " + std::to_string(index) + " does not exist (the file has " +
                std::to_string(list.size()) + ")");
  }

  // The first byte of buffer view `index`, once the view is known to lie inside its buffer.
  bool ViewBytes(int index, const std::string& where, const uint8_t*& first) {
    if (!InRange(index, gltf_.bufferViews, "buffer view", where)) return false;
    const tinygltf::BufferView& view = gltf_.bufferViews[index];
    const std::string at = "buffer view " + std::to_string(index);
    if (!InRange(view.buffer, gltf_.buffers, "buffer", at)) return false;
    const std::vector<unsigned char>& data = gltf_.buffers[view.buffer].data;
    // Compares against what is left after the offset instead of adding offset and length, since
    // the sum could wrap round and look small. For a buffer of 100 bytes, offset 60 leaves 40, so
    // a length of 50 fails. The first test keeps the subtraction from going below zero.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
      return Fail(at + ": bytes " + std::to_string(view.byteOffset) + " to " +
                  std::to_string(view.byteOffset + view.byteLength) + " run past its buffer's " +
                  std::to_string(data.size()));
    first = data.data() + view.byteOffset;
    return true;
  }

  // The gate for all accessor data: Floats and Unsigned both come through here, and Component
  // relies on the bounds proved here. out is written only on success.
  bool View(int accessorIndex, const Expect& expect, const std::string& where, Elements& out) {
    if (!InRange(accessorIndex, gltf_.accessors, std::string("the ") + expect.use + " accessor", where)) return false;
    const tinygltf::Accessor& accessor = gltf_.accessors[accessorIndex];
    const std::string at = "accessor " + std::to_string(accessorIndex);
    // A sparse accessor keeps replacement values in separate views, so reading only its base data
    // would give wrong numbers without any error.
    if (accessor.sparse.isSparse) return Fail(at + ": sparse accessors are not read");
    const uint8_t* viewBytes = nullptr;
    if (!ViewBytes(accessor.bufferView, at, viewBytes)) return false;
    const tinygltf::BufferView& view = gltf_.bufferViews[accessor.bufferView];
    const std::string viewAt = "buffer view " + std::to_string(accessor.bufferView);

    const int componentBytes = ComponentBytes(accessor.componentType);
    const int components = ComponentCount(accessor.type);
    if (componentBytes == 0 || components == 0)
      return Fail(at + ": component type " + std::to_string(accessor.componentType) + " of type " +
                  std::to_string(accessor.type) + " is not one glTF defines");
    const bool isFloat = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    const bool isUnsigned = accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                            accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                            accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    // Normalized integers count as floats because Component scales them to [0, 1] or [-1, 1]. Thus
    // texture coordinates may be normalized 16-bit integers, while joint indices must be plain
    // unsigned ones; signed bytes or floats there are refused.
    const bool fits = components == expect.components && ((expect.floats && (isFloat || accessor.normalized)) ||
                                                          (expect.integers && isUnsigned && !accessor.normalized));
    if (!fits)
      return Fail(at + ": holds " + std::to_string(components) + " components of type " +
                  std::to_string(accessor.componentType) + (accessor.normalized ? " (normalized)" : "") + ", which " +
                  expect.use + " cannot take");

    const size_t element = static_cast<size_t>(componentBytes) * components;
    // A stride of 0 means the elements are packed, so three-float elements are 12 bytes apart.
    const size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) return Fail(viewAt + ": a stride of " + std::to_string(stride) + " is under one element");
    // An empty accessor skips the test, because count - 1 would wrap to a huge number and be
    // reported as an overrun.
    if (accessor.count > 0) {
      // An offset past the end of the view gives no room at all, rather than a wrapped difference
      // that would look enormous.
      const size_t room = view.byteLength < accessor.byteOffset ? 0 : view.byteLength - accessor.byteOffset;
      // The last element needs only its own bytes, not a full stride, and dividing avoids a
      // product that could overflow. Three 12-byte elements at stride 16 need 44 bytes: (44 - 12)
      // / 16 = 2 equals count - 1 and passes, whereas with 43 bytes the quotient is 1 and it
      // fails.
      if (room < element || accessor.count - 1 > (room - element) / stride)
        return Fail(at + ": " + std::to_string(accessor.count) + " elements from byte " +
                    std::to_string(accessor.byteOffset) + " run past " + viewAt + "'s " +
                    std::to_string(view.byteLength) + " bytes");
    }
    out = {viewBytes + accessor.byteOffset, accessor.count, stride,
           accessor.componentType,          components,     accessor.normalized};
    return true;
  }

  // Reads an accessor into one flat list, element after element: component c of element i lands at
  // i * components + c. On a bad value, out is left partly filled.
  bool Floats(int accessor, const Expect& expect, const std::string& where, std::vector<float>& out) {
    Elements e;
    if (!View(accessor, expect, where, e)) return false;
    out.resize(e.count * e.components);
    for (size_t i = 0; i < e.count; ++i)
      for (int c = 0; c < e.components; ++c) {
        const double v = e.Component(i, c);
        // Infinities are refused along with NaN, so neither can spread from the file into
        // positions, weights or key times.
        if (!std::isfinite(v)) return Fail(where + ": " + expect.use + " holds a value that is not a number");
        out[i * e.components + c] = static_cast<float>(v);
      }
    return true;
  }

  // Groups the flat list from Floats into vectors. expect.components must equal the number of
  // floats in Vec: 12 floats with 3 components make 4 vectors, the second starting at flat[3].
  template <class Vec>
  bool Vectors(int accessor, const Expect& expect, const std::string& where, std::vector<Vec>& out) {
    std::vector<float> flat;
    if (!Floats(accessor, expect, where, flat)) return false;
    out.resize(flat.size() / expect.components);
    for (size_t i = 0; i < out.size(); ++i) out[i] = FromFloats<Vec>(&flat[i * expect.components]);
    return true;
  }

  // The integer counterpart of Floats. Going through double loses nothing for 32-bit values, and
  // the cast back stays in range provided expect asks for integers only, since View then admits
  // just unsigned, non-normalized types.
  bool Unsigned(int accessor, const Expect& expect, const std::string& where, std::vector<uint32_t>& out) {
    Elements e;
    if (!View(accessor, expect, where, e)) return false;
    out.resize(e.count * e.components);
    for (size_t i = 0; i < e.count; ++i)
      for (int c = 0; c < e.components; ++c) out[i * e.components + c] = static_cast<uint32_t>(e.Component(i, c));
    return true;
  }

  // Adds one entry per glTF image, in order, so an image index from the file is also an index into
  // model.images.
  bool ReadImages(Model& model) {
    for (size_t i = 0; i < gltf_.images.size(); ++i) {
      const tinygltf::Image& image = gltf_.images[i];
      const std::string where = "image " + std::to_string(i);
      ModelImage& out = model.images.emplace_back();
      out.name = image.name;
      out.mimeType = image.mimeType;
      // There are three cases: bytes inside a buffer view, a uri to an outside file, which is
      // refused, and the rest, such as data: uris. The rfind with position 0 tests whether the uri
      // starts with "data:".
      if (image.bufferView >= 0) {
        const uint8_t* first = nullptr;
        if (!ViewBytes(image.bufferView, where, first)) return false;
        // The view's byteLength is the exact size of the encoded image; assign copies it, so the
        // Model does not refer to the glTF buffers.
        out.bytes.assign(first, first + gltf_.bufferViews[image.bufferView].byteLength);
      } else if (!image.uri.empty() && image.uri.rfind("data:", 0) != 0) {
        return Fail(where + ": names the outside file '" + image.uri + "'; a model's images must be embedded");
      } else {
        out.bytes.assign(image.image.begin(), image.image.end());
      }
    }
    return true;
  }

  bool ReadMaterials(Model& model) {
    for (size_t i = 0; i < gltf_.materials.size(); ++i) {
      const tinygltf::Material& material = gltf_.materials[i];
      const std::string where = "material " + std::to_string(i);
      ModelMaterial& out = model.materials.emplace_back();
      out.name = material.name;
      const std::vector<double>& c = material.pbrMetallicRoughness.baseColorFactor;
      // Any other number of values leaves the base colour ModelMaterial starts with.
      if (c.size() == 4) out.baseColor = {float(c[0]), float(c[1]), float(c[2]), float(c[3])};
      const int texture = material.pbrMetallicRoughness.baseColorTexture.index;
      if (texture >= 0) {
        if (!InRange(texture, gltf_.textures, "texture", where)) return false;
        // glTF goes from material to texture to image, while the model keeps only the image index:
        // a material using texture 3, whose source is image 1, gets baseColorImage 1. A texture
        // without an image passes its negative source on.
        const int source = gltf_.textures[texture].source;
        if (source >= 0 && !InRange(source, model.images, "image", "texture " + std::to_string(texture))) return false;
        out.baseColorImage = source;
      }
    }
    return true;
  }

  // On success, each non-empty vertex list has as many entries as positions, every index is below
  // that number, and the indices form whole triangles.
  bool ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& where, const Model& model,
                     ModelPrimitive& out) {
    // A mode of -1 means the file gave none, and glTF's default is triangles.
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES)
      return Fail(where + ": draws in mode " + std::to_string(primitive.mode) + "; only triangles are read");
    const auto attribute = [&](const char* name) {
      auto found = primitive.attributes.find(name);
      return found == primitive.attributes.end() ? -1 : found->second;
    };
    // Read first, because its length is the vertex count that the other attributes and the indices
    // are checked against.
    const int position = attribute("POSITION");
    if (position < 0) return Fail(where + ": has no POSITION");
    if (!Vectors(position, {"POSITION", 3, true, false}, where, out.positions)) return false;
    const size_t vertices = out.positions.size();
    // Without this check, a shorter attribute list would be read past its end by code that walks
    // the vertices by index.
    const auto sameCount = [&](const char* name, size_t count) {
      return count == vertices || Fail(where + ": " + name + " has " + std::to_string(count) + " elements for " +
                                       std::to_string(vertices) + " positions");
    };
    if (int normal = attribute("NORMAL"); normal >= 0)
      if (!Vectors(normal, {"NORMAL", 3, true, false}, where, out.normals) || !sameCount("NORMAL", out.normals.size()))
        return false;
    if (int uv = attribute("TEXCOORD_0"); uv >= 0)
      if (!Vectors(uv, {"TEXCOORD_0", 2, true, false}, where, out.uvs) || !sameCount("TEXCOORD_0", out.uvs.size()))
        return false;
    if (int joints = attribute("JOINTS_0"); joints >= 0) {
      std::vector<uint32_t> flat;
      if (!Unsigned(joints, {"JOINTS_0", 4, false, true}, where, flat) || !sameCount("JOINTS_0", flat.size() / 4))
        return false;
      out.joints.resize(vertices);
      for (size_t i = 0; i < flat.size(); ++i) {
        // Checked before narrowing to 16 bits, where 65536 would turn into joint 0 and pass the
        // later check against the skin.
        if (flat[i] > std::numeric_limits<uint16_t>::max())
          return Fail(where + ": JOINTS_0 names joint " + std::to_string(flat[i]));
        // Four joints per vertex: flat[6] becomes slot 2 of vertex 1.
        out.joints[i / 4][i % 4] = static_cast<uint16_t>(flat[i]);
      }
    }
    if (int weights = attribute("WEIGHTS_0"); weights >= 0)
      if (!Vectors(weights, {"WEIGHTS_0", 4, true, false}, where, out.weights) ||
          !sameCount("WEIGHTS_0", out.weights.size()))
        return false;
    // Joints without weights, or weights without joints, cannot deform a vertex, so the pair must
    // come together.
    if (out.joints.empty() != out.weights.empty()) return Fail(where + ": has JOINTS_0 or WEIGHTS_0 without the other");

    if (primitive.indices >= 0) {
      if (!Unsigned(primitive.indices, {"indices", 1, false, true}, where, out.indices)) return false;
      for (uint32_t index : out.indices)
        if (index >= vertices)
          return Fail(where + ": index " + std::to_string(index) + " is past its " + std::to_string(vertices) +
                      " vertices");
    } else {
      // A primitive without indices uses its vertices in order, so it gets the list 0, 1, 2 and so
      // on; later code then has only the indexed form to handle.
      out.indices.resize(vertices);
      for (size_t i = 0; i < vertices; ++i) out.indices[i] = static_cast<uint32_t>(i);
    }
    if (out.indices.size() % 3 != 0)
      return Fail(where + ": " + std::to_string(out.indices.size()) + " indices make no whole triangles");
    if (primitive.material >= 0 && !InRange(primitive.material, model.materials, "material", where)) return false;
    // Stays negative when the primitive names no material.
    out.material = primitive.material;
    return true;
  }

  bool ReadMeshes(Model& model) {
    for (size_t m = 0; m < gltf_.meshes.size(); ++m) {
      // The reference stays valid for this pass of the loop, because model.meshes does not grow
      // again until the next mesh.
      ModelMesh& mesh = model.meshes.emplace_back();
      mesh.name = gltf_.meshes[m].name;
      for (size_t p = 0; p < gltf_.meshes[m].primitives.size(); ++p)
        if (!ReadPrimitive(gltf_.meshes[m].primitives[p],
                           "mesh " + std::to_string(m) + " primitive " + std::to_string(p), model,
                           mesh.primitives.emplace_back()))
          return false;
    }
    return true;
  }

  // Copies an optional list of exactly count numbers to consecutive floats starting at out.
  bool Numbers(const std::vector<double>& values, size_t count, const std::string& what, const std::string& where,
               float* out) {
    // An absent property is not an error: out is untouched, so the node keeps its default.
    if (values.empty()) return true;
    if (values.size() != count) return Fail(where + ": " + what + " has " + std::to_string(values.size()) + " numbers");
    for (size_t i = 0; i < count; ++i) {
      if (!std::isfinite(values[i])) return Fail(where + ": " + what + " holds a value that is not a number");
      // Callers pass the address of the x member, so this relies on the remaining members
      // following it in memory, in the file's order: x, y, z, and w for a rotation.
      out[i] = static_cast<float>(values[i]);
    }
    return true;
  }

  bool ReadNodes(Model& model) {
    // Sized up front because a node may name a child with a higher index, whose parent is set
    // before its own turn comes; growing the list in the loop would also invalidate the references
    // held.
    model.nodes.resize(gltf_.nodes.size());
    for (size_t n = 0; n < gltf_.nodes.size(); ++n) {
      const tinygltf::Node& node = gltf_.nodes[n];
      const std::string where = "node " + std::to_string(n);
      ModelNode& out = model.nodes[n];
      out.name = node.name;
      if (!node.matrix.empty()) return Fail(where + ": gives a matrix; only translation, rotation and scale are read");
      if (!Numbers(node.translation, 3, "translation", where, &out.translation.x) ||
          !Numbers(node.rotation, 4, "rotation", where, &out.rotation.x) ||
          !Numbers(node.scale, 3, "scale", where, &out.scale.x))
        return false;
      if (node.mesh >= 0 && !InRange(node.mesh, model.meshes, "mesh", where)) return false;
      // Checked against the glTF list, since ReadSkins runs after this step and model.skins is
      // still empty.
      if (node.skin >= 0 && !InRange(node.skin, gltf_.skins, "skin", where)) return false;
      out.mesh = node.mesh;
      out.skin = node.skin;
      for (int child : node.children) {
        if (!InRange(child, gltf_.nodes, "child node", where)) return false;
        ModelNode& c = model.nodes[child];
        // A node has at most one parent, so a child named by two nodes, or twice by the same node,
        // fails at its second mention, as does a node that names itself.
        if (c.parent >= 0 || child == static_cast<int>(n))
          return Fail(where + ": names node " + std::to_string(child) + " as its child, which already has a parent");
        c.parent = static_cast<int>(n);
        out.children.push_back(child);
      }
    }
    // Takes the scene the file marks as default, otherwise the first one, otherwise -1 for a file
    // without scenes.
    const int scene = gltf_.defaultScene >= 0 ? gltf_.defaultScene : (gltf_.scenes.empty() ? -1 : 0);
    if (scene >= 0) {
      if (!InRange(scene, gltf_.scenes, "scene", "the model")) return false;
      for (int root : gltf_.scenes[scene].nodes) {
        if (!InRange(root, model.nodes, "node", "scene " + std::to_string(scene))) return false;
        // Meaningful only now that the loop above has recorded every parent.
        if (model.nodes[root].parent >= 0)
          return Fail("scene " + std::to_string(scene) + ": node " + std::to_string(root) + " has a parent");
        model.roots.push_back(root);
      }
    } else {
      // With no scene to name the roots, each node without a parent becomes one.
      for (size_t n = 0; n < model.nodes.size(); ++n)
        if (model.nodes[n].parent < 0) model.roots.push_back(static_cast<int>(n));
    }
    return true;
  }

  bool ReadSkins(Model& model) {
    for (size_t s = 0; s < gltf_.skins.size(); ++s) {
      const tinygltf::Skin& skin = gltf_.skins[s];
      const std::string where = "skin " + std::to_string(s);
      ModelSkin& out = model.skins.emplace_back();
      out.name = skin.name;
      if (skin.joints.empty()) return Fail(where + ": has no joints");
      for (int joint : skin.joints) {
        if (!InRange(joint, model.nodes, "joint node", where)) return false;
        // The order must be kept: the vertices' joint numbers are positions in this list, not node
        // indices, and the inverse bind matrices are matched to it by position.
        out.joints.push_back(joint);
      }
      if (skin.inverseBindMatrices >= 0) {
        std::vector<ModelMatrix> matrices;
        if (!Vectors(skin.inverseBindMatrices, {"inverseBindMatrices", 16, true, false}, where, matrices)) return false;
        // Too few matrices is an error, but surplus ones are cut off below, so both lists end up
        // equally long.
        if (matrices.size() < out.joints.size())
          return Fail(where + ": " + std::to_string(matrices.size()) + " inverse bind matrices for " +
                      std::to_string(out.joints.size()) + " joints");
        matrices.resize(out.joints.size());
        out.inverseBindMatrices = std::move(matrices);
      } else {
        // Without matrices in the file, each joint gets the identity.
        out.inverseBindMatrices.assign(out.joints.size(), ModelMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
      }
    }
    return true;
  }

  bool ReadClips(Model& model) {
    for (size_t a = 0; a < gltf_.animations.size(); ++a) {
      const tinygltf::Animation& animation = gltf_.animations[a];
      const std::string where = "animation " + std::to_string(a);
      ModelClip& clip = model.clips.emplace_back();
      clip.name = animation.name;
      for (size_t c = 0; c < animation.channels.size(); ++c) {
        const tinygltf::AnimationChannel& channel = animation.channels[c];
        const std::string at = where + " channel " + std::to_string(c);
        // Built locally and added to the clip only once complete, so a skipped channel leaves
        // nothing behind.
        ModelChannel out;
        if (channel.target_path == "translation") {
          out.path = ModelChannelPath::Translation;
        } else if (channel.target_path == "rotation") {
          out.path = ModelChannelPath::Rotation;
        } else if (channel.target_path == "scale") {
          out.path = ModelChannelPath::Scale;
        } else {
          continue;  // morph-target weights: nothing here draws morph targets
        }
        if (channel.target_node < 0) continue;  // a channel without a target animates nothing
        if (!InRange(channel.target_node, model.nodes, "node", at)) return false;
        out.node = channel.target_node;
        if (!InRange(channel.sampler, animation.samplers, "sampler", at)) return false;
        const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
        if (sampler.interpolation == "STEP") {
          out.interpolation = ModelInterpolation::Step;
        } else if (sampler.interpolation.empty() || sampler.interpolation == "LINEAR") {
          // An interpolation that is not given means linear, the glTF default.
          out.interpolation = ModelInterpolation::Linear;
        } else {
          // Cubic splines end here; they store two tangents beside each value, which the
          // one-value-per-key count below does not allow for.
          return Fail(at + ": interpolation " + sampler.interpolation + " is not read (linear and step are)");
        }
        // Floats per key: a rotation is a quaternion of four, translation and scale have three.
        const int width = out.path == ModelChannelPath::Rotation ? 4 : 3;
        if (!Floats(sampler.input, {"animation input", 1, true, false}, at, out.times) ||
            !Floats(sampler.output, {"animation output", width, true, false}, at, out.values))
          return false;
        // Must come before the call to times.back() below, which is undefined on an empty list.
        if (out.times.empty()) return Fail(at + ": has no keys");
        // Five rotation keys, for example, need exactly 5 * 4 = 20 floats.
        if (out.values.size() != out.times.size() * width)
          return Fail(at + ": " + std::to_string(out.values.size() / width) + " values for " +
                      std::to_string(out.times.size()) + " key times");
        // The clip lasts as long as its longest channel: channels ending at 1.5 and 2.0 give 2.0.
        // The last key is taken as a channel's end, which counts on ascending times.
        clip.length = std::max(clip.length, out.times.back());
        clip.channels.push_back(std::move(out));
      }
    }
    return true;
  }

  // A skinned mesh's joint indices name joints of the skin its node gives.
  bool CheckSkinnedMeshes(const Model& model) {
    // Checked per node rather than per mesh, because a mesh does not know its skin, and two nodes
    // may use one mesh with different skins. With a skin of 12 joints, joint 11 passes and joint
    // 12 fails.
    for (size_t n = 0; n < model.nodes.size(); ++n) {
      const ModelNode& node = model.nodes[n];
      if (node.mesh < 0 || node.skin < 0) continue;
      const size_t joints = model.skins[node.skin].joints.size();
      for (const ModelPrimitive& primitive : model.meshes[node.mesh].primitives)
        for (const auto& vertex : primitive.joints)
          for (uint16_t joint : vertex)
            if (joint >= joints)
              return Fail("node " + std::to_string(n) + ": mesh " + std::to_string(node.mesh) + " names joint " +
                          std::to_string(joint) + " of skin " + std::to_string(node.skin) + ", which has " +
                          std::to_string(joints));
    }
    return true;
  }

  const Gltf& gltf_;
  // Empty until a step fails; Read's callers should look at it only after a false result.
  std::string problem_;
};

// Binary glTF files start with these four characters, while the JSON form does not. The size test
// comes first so that a shorter input is never read past its end.
bool IsBinary(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
}

// tinygltf's messages end in new lines and may hold several; one line reads better in a log.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // Only new lines between messages are left by now, so "a\nb\n" becomes "a;b".
  for (char& c : text)
    if (c == '\n') c = ';';
  return text;
}

}  // namespace

// Parses the bytes with tinygltf, copies the result through Reader and has CheckModel judge the
// finished model. Each failure comes back as an Error that starts with file, which is used only
// for messages and never opened.
Expected<Model> ReadGltfModel(const std::vector<uint8_t>& bytes, const std::string& file) {
  // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the cast
  // below.
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) return Error{file + ": larger than a model may be"};
  tinygltf::TinyGLTF loader;
  // Both hooks must be set before loading, since tinygltf calls them while it parses.
  loader.SetFsCallbacks(ClosedFileSystem());
  loader.SetImageLoader(KeepEncodedImage, nullptr);
  Gltf gltf;
  std::string error, warning;
  const auto length = static_cast<unsigned int>(bytes.size());
  const bool parsed = IsBinary(bytes)
                          ? loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), length, "")
                          : loader.LoadASCIIFromString(&gltf, &error, &warning,
                                                       reinterpret_cast<const char*>(bytes.data()), length, "");
  if (!parsed) return Error{file + ": " + (error.empty() ? std::string("not a glTF 2.0 model") : OneLine(error))};

  Model model;
  // reader refers to the local gltf, but the Model holds copies, so it can be returned after both
  // are gone.
  Reader reader(gltf);
  if (!reader.Read(model)) return Error{file + ": " + reader.Problem()};
  if (Status checked = CheckModel(model); !checked) return Error{file + ": " + checked.error().message};
  return model;
}

}  // namespace Engine

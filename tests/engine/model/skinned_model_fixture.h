#pragma once
// A skinned model the model tests write themselves: a root, a hip joint under it with a knee under
// that, and a one-triangle mesh skinned to both. The clip "walk" turns the hip a quarter turn
// about z over a second, linearly, and steps the knee up from 0.5 to 0.7 at half a second.

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine::Testing {

inline std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n =
        bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// What the fixture's buffer holds, for the cases that damage it.
struct Contents {
  float firstKeyTime = 0;
  uint16_t lastIndex = 2;
};

// Each accessor has a buffer view of its own, in the order the document lists them.
struct Document {
  nlohmann::json gltf;  // its one buffer without a uri: Text() embeds it as a data URI, Binary() as a chunk
  std::vector<uint8_t> buffer;

  std::vector<uint8_t> Text() const {
    nlohmann::json withData = gltf;
    if (!withData["buffers"][0].contains("uri"))
      withData["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(buffer);
    const std::string text = withData.dump();
    return {text.begin(), text.end()};
  }
  std::vector<uint8_t> Binary() const {
    std::string text = gltf.dump();
    while (text.size() % 4) text += ' ';
    std::vector<uint8_t> bin = buffer;
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out;
    const auto word = [&out](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    word(0x46546C67), word(2), word(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    word(static_cast<uint32_t>(text.size())), word(0x4E4F534A);
    out.insert(out.end(), text.begin(), text.end());
    word(static_cast<uint32_t>(bin.size())), word(0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
  }
};

inline Document SkinnedModel(const Contents& contents = {}) {
  std::vector<uint8_t> buffer;
  nlohmann::json views = nlohmann::json::array(), accessors = nlohmann::json::array();
  const auto add = [&](const void* data, size_t bytes, int componentType, const char* type, size_t count) {
    while (buffer.size() % 4) buffer.push_back(0);
    views.push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes}});
    const auto* p = static_cast<const uint8_t*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    accessors.push_back(
        {{"bufferView", views.size() - 1}, {"componentType", componentType}, {"type", type}, {"count", count}});
  };
  const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const uint8_t joints[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
  const float weights[] = {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0};
  const uint16_t indices[] = {0, 1, contents.lastIndex, 0};  // padded to four bytes
  const float inverseBinds[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1,    0, 1,
                                1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, 0, 1};
  const float hipTimes[] = {contents.firstKeyTime, 1};
  const float s = std::sqrt(0.5f);
  const float hipTurns[] = {0, 0, 0, 1, 0, 0, s, s};
  const float kneeTimes[] = {0, 0.5f};
  const float kneeSteps[] = {0, 0.5f, 0, 0, 0.7f, 0};
  add(positions, sizeof positions, 5126, "VEC3", 3);        // 0
  add(joints, sizeof joints, 5121, "VEC4", 3);              // 1
  add(weights, sizeof weights, 5126, "VEC4", 3);            // 2
  add(indices, 3 * sizeof(uint16_t), 5123, "SCALAR", 3);    // 3
  add(inverseBinds, sizeof inverseBinds, 5126, "MAT4", 2);  // 4
  add(hipTimes, sizeof hipTimes, 5126, "SCALAR", 2);        // 5
  add(hipTurns, sizeof hipTurns, 5126, "VEC4", 2);          // 6
  add(kneeTimes, sizeof kneeTimes, 5126, "SCALAR", 2);      // 7
  add(kneeSteps, sizeof kneeSteps, 5126, "VEC3", 2);        // 8
  nlohmann::json gltf = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0, 3}}}}},
      {"nodes",
       {{{"name", "root"}, {"children", {1}}},
        {{"name", "hip"}, {"translation", {0, 1, 0}}, {"children", {2}}},
        {{"name", "knee"}, {"translation", {0, 0.5, 0}}},
        {{"name", "body"}, {"mesh", 0}, {"skin", 0}}}},
      {"meshes",
       {{{"name", "triangle"},
         {"primitives",
          {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 1}, {"WEIGHTS_0", 2}}}, {"indices", 3}, {"material", 0}}}}}}},
      {"materials", {{{"name", "skin"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.9, 0.6, 0.4, 1}}}}}}},
      {"skins", {{{"name", "legs"}, {"joints", {1, 2}}, {"inverseBindMatrices", 4}}}},
      {"animations",
       {{{"name", "walk"},
         {"samplers",
          {{{"input", 5}, {"output", 6}, {"interpolation", "LINEAR"}},
           {{"input", 7}, {"output", 8}, {"interpolation", "STEP"}}}},
         {"channels",
          {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}},
           {{"sampler", 1}, {"target", {{"node", 2}, {"path", "translation"}}}}}}}}},
      {"buffers", {{{"byteLength", buffer.size()}}}},
      {"bufferViews", views},
      {"accessors", accessors},
  };
  return {std::move(gltf), std::move(buffer)};
}

}  // namespace Engine::Testing

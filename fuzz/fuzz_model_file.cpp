// The glTF model reader on any bytes, binary or JSON: a model is read or refused with the file
// named, never read out of bounds or crashed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/model/model.h"
#include "engine/model/model_pose.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)Fuzz::Folder();  // the log quiet
  const auto model = Engine::ReadGltfModel(std::vector<uint8_t>(data, data + size), "fuzz.glb");
  if (!model.has_value()) {
    if (model.error().message.rfind("fuzz.glb: ", 0) != 0) std::abort();
    return 0;
  }
  // What the reader let through must pose without reading out of bounds.
  std::vector<Engine::NodePose> pose;
  for (const Engine::ModelClip& clip : model.value().clips) {
    Engine::RestPose(model.value(), pose);
    Engine::SampleClip(clip, clip.length * 0.5f, pose);
    Engine::SampleClip(clip, clip.length + 1, pose);
  }
  return 0;
}

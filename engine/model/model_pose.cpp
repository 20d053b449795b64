/*
 * Fills poses, one NodePose a node, from a model's rest values and from a clip at a given time.
 * SampleClip overwrites only the properties its channels animate and never resizes the array, so
 * RestPose goes first to size it and set the rest.
 */
#include "engine/model/model_pose.h"

#include <algorithm>

namespace Engine {
namespace {

Vector3 Vector3At(const std::vector<float>& values, size_t key) {
  return {values[key * 3], values[key * 3 + 1], values[key * 3 + 2]};
}

// Key 2 reads values 8 to 11.
Quaternion QuaternionAt(const std::vector<float>& values, size_t key) {
  return {values[key * 4], values[key * 4 + 1], values[key * 4 + 2], values[key * 4 + 3]};
}

}  // namespace

void RestPose(const Model& model, std::vector<NodePose>& pose) {
  pose.resize(model.nodes.size());
  for (size_t n = 0; n < model.nodes.size(); ++n)
    pose[n] = {model.nodes[n].translation, model.nodes[n].rotation, model.nodes[n].scale};
}

void SampleClip(const ModelClip& clip, float seconds, std::vector<NodePose>& pose) {
  for (const ModelChannel& channel : clip.channels) {
    const std::vector<float>& times = channel.times;
    // The key at or before `seconds`, and how far towards the next one it is.
    const size_t next = std::upper_bound(times.begin(), times.end(), seconds) - times.begin();
    size_t key = next == 0 ? 0 : next - 1;
    float blend = 0;
    // Before the first key the first value holds, and from the last key on the last one does; time
    // does not wrap round here.
    if (next == 0 || next == times.size() || channel.interpolation == ModelInterpolation::Step) {
      key = next == times.size() ? times.size() - 1 : key;
    } else {
      const float span = times[next] - times[key];
      // With keys at 0, 1 and 3, second 2.5 gives next 2, key 1 and a blend of 1.5 / 2 = 0.75.
      blend = span > 0 ? (seconds - times[key]) / span : 0;
    }
    // Blend is above 0 only when a later key exists, so key + 1 stays within the values.
    const size_t after = blend > 0 ? key + 1 : key;
    NodePose& node = pose[channel.node];
    switch (channel.path) {
      case ModelChannelPath::Translation:
        node.translation = Vector3::Lerp(Vector3At(channel.values, key), Vector3At(channel.values, after), blend);
        break;
      case ModelChannelPath::Scale:
        node.scale = Vector3::Lerp(Vector3At(channel.values, key), Vector3At(channel.values, after), blend);
        break;
      case ModelChannelPath::Rotation:
        node.rotation =
            Quaternion::Slerp(QuaternionAt(channel.values, key), QuaternionAt(channel.values, after), blend);
        break;
    }
  }
}

}  // namespace Engine

/*
 * Tests whether a Model holds together and returns an error for the first rule it finds broken.
 * The links between nodes come first; then a walk down from the scene's roots marks the nodes it
 * reaches, and the skins are tested against those marks. Clips come last and need only the node
 * count. NodeMatrices, JointMatrices and SampleClip index with these values without range tests of
 * their own.
 */
#include "engine/model/model.h"

#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

std::string Node(int index) { return "node " + std::to_string(index); }

// Infinities fail as well as NaN. An empty list passes, so emptiness needs its own test.
bool Finite(const std::vector<float>& values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

Status CheckModel(const Model& model) {
  const int nodes = static_cast<int>(model.nodes.size());
  for (int n = 0; n < nodes; ++n) {
    const ModelNode& node = model.nodes[n];
    // -1 marks a node without a parent, so it is the one negative value let through.
    if (node.parent < -1 || node.parent >= nodes)
      return Error{Node(n) + ": its parent " + Node(node.parent) + " does not exist"};
    // A node stores a single parent, so a child listed by two nodes fails here for one of them.
    for (int child : node.children)
      if (child < 0 || child >= nodes || model.nodes[child].parent != n)
        return Error{Node(n) + ": its child " + Node(child) + " does not name it as its parent"};
    // With one parent a node, a cycle is a walk up the parents that never reaches a root.
    int steps = 0;
    for (int up = node.parent; up >= 0; up = model.nodes[up].parent)
      if (++steps > nodes) return Error{Node(n) + ": its parents run in a cycle"};
  }

  // Whether a node hangs under one of the scene's roots.
  std::vector<char> inScene(model.nodes.size(), 0);
  std::vector<int> pending;
  for (int root : model.roots) {
    if (root < 0 || root >= nodes || model.nodes[root].parent >= 0)
      return Error{"the scene's root " + Node(root) + " is not a node without a parent"};
    pending.push_back(root);
  }
  while (!pending.empty()) {
    const int n = pending.back();
    pending.pop_back();
    // A root listed twice is walked only once.
    if (inScene[n]) continue;
    inScene[n] = 1;
    for (int child : model.nodes[n].children) pending.push_back(child);
  }
  for (size_t s = 0; s < model.skins.size(); ++s) {
    const ModelSkin& skin = model.skins[s];
    // JointMatrices reads both lists with the same index.
    if (skin.inverseBindMatrices.size() != skin.joints.size())
      return Error{"skin " + std::to_string(s) + ": has " + std::to_string(skin.inverseBindMatrices.size()) +
                   " inverse bind matrices for " + std::to_string(skin.joints.size()) + " joints"};
    for (int joint : skin.joints)
      if (joint < 0 || joint >= nodes || !inScene[joint])
        return Error{"skin " + std::to_string(s) + ": its joint " + Node(joint) + " is not a node of the scene"};
  }

  for (size_t c = 0; c < model.clips.size(); ++c) {
    const ModelClip& clip = model.clips[c];
    for (size_t k = 0; k < clip.channels.size(); ++k) {
      const ModelChannel& channel = clip.channels[k];
      const std::string where = "animation " + std::to_string(c) + " channel " + std::to_string(k);
      if (channel.node < 0 || channel.node >= nodes)
        return Error{where + ": " + Node(channel.node) + " does not exist"};
      // A rotation channel with 5 keys needs 20 values, a translation channel 15.
      const size_t width = channel.path == ModelChannelPath::Rotation ? 4 : 3;
      if (channel.times.empty() || channel.values.size() != channel.times.size() * width)
        return Error{where + ": " + std::to_string(channel.values.size()) + " values for " +
                     std::to_string(channel.times.size()) + " key times"};
      // This must precede the order test: comparisons with NaN are false, so a NaN time would pass
      // there.
      if (!Finite(channel.times) || !Finite(channel.values)) return Error{where + ": a key is not a number"};
      // Equal neighbours are allowed, which lets a value jump at one instant.
      for (size_t i = 1; i < channel.times.size(); ++i)
        if (channel.times[i] < channel.times[i - 1])
          return Error{where + ": key " + std::to_string(i) + " comes before the key ahead of it"};
      // The times are known to be in order by now, so the first is the smallest.
      if (channel.times.front() < 0) return Error{where + ": a key before time 0"};
    }
  }
  return {};
}

}  // namespace Engine

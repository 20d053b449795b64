#include "engine/animation/animator_machine_table.h"

#include <algorithm>

namespace Engine {

AnimatorMachineTable::AnimatorMachineTable(const AnimatorController& c)
    : controller(c.GetId()),
      revision(c.revision_),
      layerCount(static_cast<uint32_t>(c.built_.size())),
      parameterCount(static_cast<uint32_t>(c.parameterHashes_.size())),
      hashes(c.parameterHashes_),
      types(c.parameterTypes_) {}

uint32_t AnimatorMachineTable::Acquire(const AnimatorController& c) {
  uint32_t record;
  if (!freeRecords.empty()) {
    record = freeRecords.back();
    freeRecords.pop_back();
  } else {
    record = records++;
    if (record % kChunk == 0) {
      layerChunks.push_back(std::make_unique<AnimatorLayerState[]>(static_cast<size_t>(kChunk) * layerCount));
      parameterChunks.push_back(
          std::make_unique<AnimatorParameterValue[]>(static_cast<size_t>(kChunk) * parameterCount));
    }
  }
  ++live;
  AnimatorParameterValue* values = Parameters(record);
  for (uint32_t p = 0; p < parameterCount; ++p) {
    const AnimatorParameter& authored = c.parameters[p];
    values[p] = {};
    switch (types[p]) {
      case AnimatorParameterType::Float:
        values[p].value = authored.defaultFloat;
        break;
      case AnimatorParameterType::Int:
        values[p].SetInteger(authored.defaultInt);
        break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        values[p].SetBool(authored.defaultBool);
        break;
    }
  }
  AnimatorLayerState* states = Layers(record);
  for (uint32_t l = 0; l < layerCount; ++l) {
    states[l] = {};
    states[l].state = c.built_[l].defaultState;
    states[l].weight = std::clamp(c.layers[l].weight, 0.0f, 1.0f);
  }
  return record;
}

void AnimatorMachineTable::Release(uint32_t record) {
  freeRecords.push_back(record);
  --live;
}

}  // namespace Engine

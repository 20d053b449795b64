#pragma once

#include "engine/core/component.h"
#include "game/CommonTools/SaveSystem/GameDataReader.h"
#include "game/CommonTools/SaveSystem/GameDataWriter.h"

namespace Tarnwick::CommonTools::SaveSystem {

/// An object that saves itself to a save stream and loads itself back: by itself, its entity's
/// local position, rotation and scale (40 bytes). Derived components add their own fields and
/// may read older layouts by the reader's Version. Load reads the whole record before it changes
/// anything, so a record cut short (EndOfStreamError) leaves the object as it was; derived
/// components keep to that rule.
class PersistableObject : public Engine::Component {
 public:
  virtual void Save(GameDataWriter& writer);
  virtual void Load(GameDataReader& reader);
};

}  // namespace Tarnwick::CommonTools::SaveSystem

#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"

namespace Tarnwick::GameTemplate {

/// A countdown of the parts of the game that must be ready: each reports once through
/// MetaLoaded, and when as many reports as `metaToWait` has entries have come, AllMetaLoaded is
/// raised. The first meta loader created is in charge (see CommonTools::Managers); a later one
/// destroys its own entity.
class MetaLoader : public Engine::Component {
 public:
  /// Only their number is used.
  std::vector<Engine::Ref<Engine::Entity>> metaToWait;
  /// Raised before the first frame when nothing is waited for, then at every report from the
  /// last awaited one on.
  Engine::InspectorEvent<> AllMetaLoaded;

  int metaLoadedCount = 0;

  bool AreAllMetaLoaded() const { return metaLoadedCount >= static_cast<int>(metaToWait.size()); }
  /// Counts a report on the loader in charge, whichever loader receives it.
  void MetaLoaded();

  void Awake() override;
  void Start() override;
};

}  // namespace Tarnwick::GameTemplate

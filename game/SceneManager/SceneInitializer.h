#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"

namespace Tarnwick::SceneManager {

/// Prepares a scene before a transition uncovers it. The listeners of `initializers` set in the
/// level data are the scene's steps; each calls InitializationDone once when it has finished, at
/// once or in a later frame. Listeners added at run time are not steps.
class SceneInitializer : public Engine::Component {
 public:
  Engine::InspectorEvent<> initializers;
  /// Raised at the report that completes the count (during InitScene when there are no steps);
  /// a report after that raises it again.
  Engine::InspectorEvent<> OnSceneInitialized;
  int initializersDoneCount = 0;

  /// Starts the steps from a count of 0.
  void InitScene();
  void InitializationDone();
};

}  // namespace Tarnwick::SceneManager

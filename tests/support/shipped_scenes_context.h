#pragma once
// A scene test on the shipped level data: the assets folder links everything in the source tree's
// assets/, and its scenes one by one with the test's own scenes (if any) beside them; the
// application's data, config and state folders are in the temporary folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class ShippedScenesContext : public SceneTestContext {
 protected:
  /// `ownScenes`: the test's scene folder, from the source tree's root; empty for none.
  explicit ShippedScenesContext(const std::filesystem::path& ownScenes = {});
  ~ShippedScenesContext() override;

  /// Info lines that begin with `prefix`, in order.
  std::vector<std::string> InfoLines(std::string_view prefix) const;
  bool IsLoaded(std::string_view scene) const { return world().Scenes().GetSceneByName(scene) != nullptr; }
};

}  // namespace Engine::Testing

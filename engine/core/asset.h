#pragma once
// Asset: a data object outside scenes (variables, sets, events, states, tuning). Assets are loaded
// by their path under the assets root; one path is one shared instance for the whole run, owned by
// the asset registry, and they outlive scene loads. An asset can be destroyed, and then every
// reference to it reads as missing.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/object.h"

namespace Engine {

class Asset : public Object {
 public:
  /// Path under the assets root ("data/speed.asset.json"); empty for assets made at run time.
  const std::string& GetPath() const { return path_; }

  /// What an asset's own file content (a sprite's PNG, a font's TrueType file) has wrong with it:
  /// reported as the load error of `field`.
  struct ContentProblem {
    std::string field;
    std::string message;
  };
  /// Called once its fields are read from a file, before OnEnable: reads what the fields name
  /// outside the level data. A problem refuses the asset like a bad field would.
  virtual std::optional<ContentProblem> LoadContent(const std::filesystem::path& /*assetsRoot*/) {
    return std::nullopt;
  }
  /// Called once its fields are read (loaded) or right after creation (made at run time).
  virtual void OnEnable() {}
  /// Called before the asset is destroyed.
  virtual void OnDisable() {}

 protected:
  Asset() = default;

 private:
  friend class AssetRegistry;
  std::string path_;
};

}  // namespace Engine

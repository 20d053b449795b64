#pragma once
// Asset: a data object outside scenes (variables, sets, events, states, tuning). Assets are loaded
// by their path under the assets root; one path is one shared instance for the whole run, owned by
// the asset registry, and they outlive scene loads. An asset can be destroyed, and then every
// reference to it reads as missing.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/expected.h"
#include "engine/core/object.h"

namespace Engine {

/// Where an asset's LoadContent reads the files its fields name: under the assets root, read when
/// asked, or taken from what an asynchronous scene load read ahead on a worker (the same bytes, or
/// the same error).
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;
  /// The full path of `path` (normalised, under the assets root), as errors name the file.
  virtual std::filesystem::path PathOf(const std::string& path) const = 0;
  /// The bytes of `path` (normalised, under the assets root); the error names the file.
  virtual Expected<std::string> Read(const std::string& path) const = 0;
};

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
  /// Called once its fields are read from a file, before OnEnable, on the main thread: reads what
  /// the fields name outside the level data, through `files`. A problem refuses the asset like a
  /// bad field would. A field that names such a file is declared with TypeBuilder::ContentFile.
  virtual std::optional<ContentProblem> LoadContent(const AssetFiles& /*files*/) { return std::nullopt; }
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

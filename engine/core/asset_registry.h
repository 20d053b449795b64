#pragma once
// The asset registry owns every data asset of the run. Assets are loaded by path under the assets
// root, once: later loads of the same path return the same instance. Loads can be grouped in a
// batch (a scene load): if the batch is abandoned, the assets it loaded first are dropped again,
// so a refused scene leaves nothing of itself behind.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/expected.h"
#include "engine/core/asset.h"
#include "engine/core/serialization_context.h"
#include "engine/core/type_info.h"

namespace Engine {

class Entity;
class FileReadAhead;
class World;

/// A prefab file loaded as an asset: a template entity tree outside every scene. Instantiate
/// copies it into a scene; the template itself never gets call points.
class PrefabAsset final : public Asset {
 public:
  Entity* GetRoot() const;

 private:
  friend class AssetRegistry;
  ObjectId root_;
};

class AssetRegistry {
 public:
  explicit AssetRegistry(World& world);
  ~AssetRegistry();

  /// The asset at `path`, loaded on first use; the error lists every problem of the file(s).
  Expected<Asset*> Load(std::string_view path);
  /// Loads and checks the type; failures are logged and give nullptr.
  template <class T>
  T* Load(std::string_view path) {
    Asset* asset = LoadOfType(path, TypeOf<T>());
    return static_cast<T*>(asset);
  }
  Asset* LoadOfType(std::string_view path, const TypeInfo& type);
  /// For the level builder: loads `path`, appending its problems to `errors`.
  Asset* Load(std::string_view path, std::vector<LoadError>& errors);
  /// Loaded already (nullptr if not).
  Asset* Find(std::string_view path) const;
  /// The normalised paths of every asset loaded now.
  std::unordered_set<std::string> LoadedPaths() const;

  /// While set, the level files and content files that loads read are taken from `readAhead`
  /// when it has them: an asynchronous scene load sets its own while it builds a share of its
  /// scene, and unsets it before it returns. Null (the default) reads each file when needed.
  void UseReadAhead(FileReadAhead* readAhead) { readAhead_ = readAhead; }
  /// The level file at `path` (an asset or a prefab file, normalised), from the read-ahead in use
  /// when it has it, else read now; its problems are appended to `errors`.
  std::shared_ptr<const Json> ReadDocument(const std::string& path, std::vector<LoadError>& errors);

  /// A new asset made at run time, without a file.
  Asset& Create(const TypeInfo& type);
  template <class T>
  T& Create() {
    return static_cast<T&>(Create(TypeOf<T>()));
  }
  /// Destroys the asset now: references to it read as missing; a later load of its path reads the
  /// file again.
  void Destroy(Asset& asset);
  std::vector<Asset*> All() const;

  /// Assets first loaded between these two calls go again with EndBatch(false); batches nest.
  void BeginBatch() { ResumeBatch({}); }
  void EndBatch(bool keep);
  /// Takes the innermost batch out, for work that spans frames while other code loads assets in
  /// between; ResumeBatch puts it back.
  std::vector<std::string> SuspendBatch();
  void ResumeBatch(std::vector<std::string> paths);

  /// The asset file's JSON: {"type": ..., "fields": {...}}.
  Json Write(const Asset& asset) const;
  /// Writes an asset file (atomically) under the assets root.
  Status Save(const Asset& asset, std::string_view path) const;

  /// Normalises a path under the assets root ("./data//a.json" → "data/a.json"); refuses absolute
  /// paths and paths that leave the root.
  static Expected<std::string> Normalise(std::string_view path);

 private:
  Asset* Register(std::unique_ptr<Asset> asset, std::string path);
  Asset* ReadAssetFile(const std::string& path, std::vector<LoadError>& errors);
  Asset* ReadPrefabFile(const std::string& path, std::vector<LoadError>& errors);

  World& world_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> byPath_;
  std::vector<std::unique_ptr<Asset>> unnamed_;
  std::vector<std::vector<std::string>> batches_;  // paths first loaded in each open batch
  std::vector<std::string> readingPrefabs_;        // the prefab files being read, outermost first
  FileReadAhead* readAhead_ = nullptr;
};

}  // namespace Engine

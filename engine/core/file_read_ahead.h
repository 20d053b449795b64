#pragma once
// The files an asynchronous scene load is about to need, read on a worker while the scene is
// built a share a frame: the data asset and prefab files that the scene's and its prefabs' fields
// name, the files those name in turn, and the content files of the assets that have one (a font's
// TrueType file, a sprite's PNG). The main thread takes each file from here when a field first
// names it, instead of reading and parsing it then. Only the files come from here: the assets are
// still made on the main thread, in the order the fields name them, so a load makes the same
// assets and reports the same problems whichever thread read their files.
//
// The worker reads the files depth first, in the order the fields name them, as the main thread
// will ask for them. A file the worker has not reached when it is asked for is read by the caller
// (and no longer by the worker); one the worker is reading is waited for.
//
// The worker touches nothing but the state it shares with this object, so a read-ahead dropped
// early (the scene read, refused or dropped) stops after the file under way without waiting for it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/expected.h"
#include "engine/base/job_pool.h"
#include "engine/core/serialization_context.h"

namespace Engine {

class FileReadAhead {
 public:
  /// A parsed level file (nullptr when it could not be read) with the problems reading it found.
  struct Document {
    std::shared_ptr<const Json> json;
    std::vector<LoadError> errors;
  };

  /// Starts reading what a scene names: `scene` and `prefabs` (by normalised path) are the files
  /// the load has read already, as it read them (null for one it could not), which are walked in
  /// the order the load reads their fields, and not read again. `loaded` are the assets loaded
  /// already (normalised paths): the load will not read them, nor, loaded with them, the files
  /// they name, so neither are read here.
  FileReadAhead(std::filesystem::path assetsRoot, std::shared_ptr<const Json> scene,
                std::unordered_map<std::string, std::shared_ptr<const Json>> prefabs,
                std::unordered_set<std::string> loaded = {});
  ~FileReadAhead();
  FileReadAhead(const FileReadAhead&) = delete;
  FileReadAhead& operator=(const FileReadAhead&) = delete;

  /// The level file at `path` (normalised) as the worker read it, waiting for it if the worker is
  /// reading it now; nothing when the worker has not reached it, or gave it already: the caller
  /// reads it then. Each file is given once.
  std::optional<Document> TakeDocument(const std::string& path);
  /// The bytes of the content file at `path` (normalised), or the error reading them gave, as
  /// TakeDocument gives level files.
  std::optional<Expected<std::string>> TakeBytes(const std::string& path);
  /// Whether the worker has read all it will (tests wait for it to see what it read).
  bool IsDone() const { return job_.IsDone(); }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  Job job_;
};

}  // namespace Engine

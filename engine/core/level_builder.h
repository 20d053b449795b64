#pragma once
// Reads entity trees from scene and prefab files. The first pass makes every entity and component
// of the file (prefab instances included); the second reads the components' fields, so that a
// reference may name anything in the file. Nothing is attached to a scene and no call point runs:
// the caller attaches the roots once the whole file has proved good. A build that is not kept
// destroys what it made; a refused file also drops the assets it loaded first. Once a file is
// read, the build keeps only its roots and its errors: the documents and ids go at once.
//
// A scene can also be read a piece at a time, so that a load behind a loading screen never holds
// up a frame: the files are read and the tree is measured by a job of the worker pool, then each
// call of Continue makes a share of the entities or reads a share of the fields on the caller's
// thread. The job writes only into the build, which cancels it (or waits for its run) before any
// member goes. Once the tree is measured, the files its fields name are read ahead on a worker
// (see FileReadAhead) while the entities are made and the fields read.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/expected.h"
#include "engine/base/job_pool.h"
#include "engine/core/serialization_context.h"

namespace Engine {

class Component;
class Entity;
class FileReadAhead;
class GameConfig;
class Transform;
class World;

/// Reads a JSON file under the assets root. Malformed JSON is reported with its line; a key given
/// twice in one object, or a number too large to represent, with its pointer. Safe on any thread.
std::shared_ptr<const Json> ReadJsonFile(const std::filesystem::path& assetsRoot, const std::string& path,
                                         std::vector<LoadError>& errors);

/// How deep entities may nest in one file, prefab instances counting one level each. Reading,
/// activating, placing and destroying an entity tree all walk it, some of them recursively.
inline constexpr size_t kMaxEntityNesting = 1000;

/// The config setting for WorldOptions::levelEntityLimit: a whole number of entities, as text.
inline constexpr const char* kLevelEntityLimitSetting = "level_entity_limit";
/// The limit `config` sets, or the default when it sets none; an error names a bad value.
Expected<uint64_t> LevelEntityLimitFromConfig(const GameConfig& config);

class LevelBuild {
 public:
  explicit LevelBuild(World& world);
  ~LevelBuild();
  LevelBuild(const LevelBuild&) = delete;
  LevelBuild& operator=(const LevelBuild&) = delete;

  /// Reads "scenes/<name>.scene.json"; false when it has any problem (see Errors()).
  bool ReadScene(const std::string& path);
  /// Starts reading a scene a piece at a time: its file and the prefab files it names are read by
  /// a job of the worker pool, which touches nothing but this build.
  void BeginScene(const std::string& path);
  /// Does the next share of a scene begun with BeginScene, waiting for the read first if it has
  /// not finished (or doing it here if no worker has taken it yet). Each entity made and each
  /// component's fields read spends one unit of `budget`; the piece that crosses it is finished.
  /// Reading the files costs the first call the whole of its budget when the scene is larger
  /// than that budget: it makes nothing then (a smaller scene is read and made at once).
  /// Components that prepare before the wake start on the workers as their fields are read; once
  /// all is read, a call that finds them still at work returns false at once. True once the scene
  /// is read and prepared, well or not (see Errors()).
  bool Continue(size_t& budget);
  /// How many entities the file makes, once measured; waking them is about as much work again.
  uint64_t EntityCount() const { return entityCount_; }
  /// Reads a prefab file; its root entity becomes the only root.
  bool ReadPrefab(const std::string& path);

  const std::vector<LoadError>& Errors() const { return errors_; }
  /// Every problem, one per line.
  std::string ErrorText() const;
  const std::vector<Entity*>& Roots() const { return roots_; }
  /// Keeps the entities that were made (the caller owns them from now on).
  void Keep();

 private:
  struct Scope;
  struct PendingRead;
  class Resolver;
  /// The entities a file's tree expands to and how deep it nests (see kMaxEntityNesting).
  struct Extent {
    uint64_t entities = 0;
    size_t depth = 0;
  };
  /// Measures the entity tree `json` at nesting `level` (1 for a root) without making anything;
  /// nothing when it nests too deep. Problems of another kind are left to the build to report.
  std::optional<Extent> Survey(const Json& json, size_t level);
  /// Adds the survey of the root entity `json` to `total`; false, reported at c's pointer, when
  /// it nests too deep.
  bool Measure(const Json& json, ReadContext& c, Extent& total);
  /// False, reported at c's pointer, when `total` is beyond the world's entity limit.
  bool WithinLimit(const Extent& total, ReadContext& c);
  Entity* ReadEntity(const Json& json, ReadContext& c, Scope& scope, Transform* parent);
  /// Reads a prefab document's root entity (and its tree) in a scope of its own.
  std::pair<Entity*, Scope*> ReadPrefabRoot(const Json& prefab, const std::string& path, Transform* parent);
  Entity* ReadPrefabInstance(const Json& json, ReadContext& c, Scope& scope, Transform* parent);
  void ReadMembers(Entity& entity, const Json& json, ReadContext& c, Scope& scope, bool isOverride);
  void ReadTransform(Entity& entity, const Json& json, ReadContext& c);
  void ReadComponents(Entity& entity, const Json& json, ReadContext& c, Scope& scope, bool isOverride);
  void ReadChildren(Entity& entity, const Json& json, ReadContext& c, Scope& scope);
  /// A scene or prefab file: read here when the build reads on a worker (Prepare), else through
  /// the asset registry, which may have it read ahead.
  std::shared_ptr<const Json> ReadDocument(const std::string& path, std::vector<LoadError>& errors);
  /// Reads the file and measures it: the part of a scene read that runs on a worker.
  void Prepare(const std::string& path);
  void RunRead(const PendingRead& read);
  /// When the entities of a scene read piece by piece are made: when each component whose type
  /// prepares before the wake may start (see Component::PrepareBeforeWake).
  void PlanPreparations();
  void StartPreparing(Component& component);
  bool Finish();

  /// Where a scene read a piece at a time has got to.
  enum class Stage { Files, Entities, Reads, Preparing, Done };

  World& world_;
  std::vector<LoadError> errors_;
  std::vector<std::shared_ptr<const Json>> documents_;
  std::unordered_map<std::string, std::shared_ptr<const Json>> prefabs_;  // by path
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<PendingRead> reads_;
  std::set<std::vector<std::string>> pointers_;  // where each read's fields are, as JSON pointer tokens
  std::unordered_set<std::string> subjects_;     // "entity 'name', component Type" of each read
  std::vector<Entity*> roots_;
  std::vector<std::string> prefabStack_;
  std::unordered_map<std::string, Extent> extents_;  // by prefab path, once surveyed
  bool pieceByPiece_ = false;                        // begun with BeginScene
  std::vector<Component*> toPrepare_;                // made so far, of types that prepare before the wake
  std::vector<Component*> preparesAfter_;            // by read: the component that may prepare once it is done
  std::unique_ptr<FileReadAhead> readAhead_;         // while the fields of a scene read piece by piece are read
  std::vector<Job> preparations_;
  Job preparing_;
  Stage stage_ = Stage::Files;
  std::string scenePath_;
  const Json* entities_ = nullptr;      // the scene's list, once its file proved a scene
  std::vector<uint64_t> rootEntities_;  // how many entities each of that list's roots makes
  uint64_t entityCount_ = 0;
  size_t next_ = 0;                 // the next root to make, or the next read to run
  std::vector<std::string> batch_;  // the assets loaded so far, between pieces
  bool kept_ = false;
};

}  // namespace Engine

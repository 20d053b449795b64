#include "engine/core/file_read_ahead.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/file_io.h"
#include "engine/core/asset_registry.h"
#include "engine/core/level_builder.h"
#include "engine/core/type_info.h"

namespace Engine {
namespace {

enum class Kind { Document, Bytes };

struct Wanted {
  std::string path;
  Kind kind;
};

/// The asset paths (strings ending in .json, as references name assets) anywhere in `json`, in
/// document order. Iterative: a parsed file may nest deeper than a stack.
void CollectAssetPaths(const Json& json, std::vector<Wanted>& found) {
  std::vector<const Json*> stack{&json};
  while (!stack.empty()) {
    const Json& value = *stack.back();
    stack.pop_back();
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (!text.ends_with(".json")) continue;
      if (auto path = AssetRegistry::Normalise(text)) found.push_back({std::move(path.value()), Kind::Document});
    } else if (value.is_structured()) {
      for (auto it = value.rbegin(); it != value.rend(); ++it) stack.push_back(&*it);
    }
  }
}

/// The files an asset file's fields name as its content (a font's TrueType file), which its
/// LoadContent reads once every field is read.
void CollectContentFiles(const Json& asset, std::vector<Wanted>& found) {
  if (!asset.is_object() || !asset.contains("type") || !asset["type"].is_string() || !asset.contains("fields") ||
      !asset["fields"].is_object())
    return;
  const TypeInfo* type = TypeRegistry::Get().Find(asset["type"].get_ref<const std::string&>());
  if (!type || type->Kind() != TypeKind::Asset) return;
  const Json& fields = asset["fields"];
  for (const FieldInfo& field : type->Fields()) {
    if (!field.namesContentFile || !fields.contains(field.name) || !fields[field.name].is_string()) continue;
    if (auto path = AssetRegistry::Normalise(fields[field.name].get_ref<const std::string&>()))
      found.push_back({std::move(path.value()), Kind::Bytes});
  }
}

/// The entity trees of a scene and its prefabs, walked in the order the build reads their fields:
/// an instance's prefab first, then the entity's components, its children and its overrides.
class TreeWalk {
 public:
  TreeWalk(const std::unordered_map<std::string, std::shared_ptr<const Json>>& prefabs, std::vector<Wanted>& found)
      : prefabs_(prefabs), found_(found) {}

  /// The entities are those the build has measured already, so their nesting is within bounds.
  void Entity(const Json& entity) {
    if (!entity.is_object()) return;
    if (entity.contains("prefab") && entity["prefab"].is_string())
      Prefab(entity["prefab"].get_ref<const std::string&>());
    Components(entity);
    if (entity.contains("children") && entity["children"].is_array())
      for (const Json& child : entity["children"]) Entity(child);
    if (entity.contains("overrides") && entity["overrides"].is_object())
      for (const Json& inner : entity["overrides"]) Components(inner);
  }

 private:
  void Prefab(const std::string& name) {
    auto path = AssetRegistry::Normalise(name);
    if (!path || !walked_.insert(path.value()).second) return;
    const auto prefab = prefabs_.find(path.value());
    if (prefab == prefabs_.end() || !prefab->second || !prefab->second->is_object()) return;
    if (prefab->second->contains("root")) Entity((*prefab->second)["root"]);
  }
  void Components(const Json& entity) {
    if (!entity.is_object() || !entity.contains("components") || !entity["components"].is_array()) return;
    for (const Json& component : entity["components"])
      if (component.is_object() && component.contains("fields")) CollectAssetPaths(component["fields"], found_);
  }

  const std::unordered_map<std::string, std::shared_ptr<const Json>>& prefabs_;
  std::vector<Wanted>& found_;
  std::unordered_set<std::string> walked_;  // each prefab's own fields once, and no cycle
};

}  // namespace

struct FileReadAhead::Shared {
  /// Reading: the worker has it under way. Ready: read, waiting to be taken. Given: taken, or
  /// claimed by a caller before the worker reached it; either way never read here again.
  enum class State { Reading, Ready, Given };
  struct Entry {
    State state = State::Reading;
    Kind kind = Kind::Document;
    std::optional<Document> document;
    std::optional<Expected<std::string>> bytes;
  };

  explicit Shared(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

  /// One run of the worker's polling job: reads the next file not read yet, and asks to run
  /// again while files remain.
  JobPoll Step();
  /// Puts `found` before the rest of what is wanted, in order: the files a file names are read
  /// next, as the fields that name them are read before the next file's.
  void WantNext(std::vector<Wanted>& found);
  template <class Result>
  std::optional<Result> Take(const std::string& path, Kind kind, std::optional<Result> Entry::*result);

  const std::filesystem::path root;
  std::atomic<bool> stopped = false;

  // The worker's own: the scene's files as the load read them (walked on the first run), what is
  // still to read, depth first, and what has been wanted already.
  std::shared_ptr<const Json> scene;
  std::unordered_map<std::string, std::shared_ptr<const Json>> prefabs;
  std::deque<Wanted> wanted;
  std::unordered_set<std::string> queued;

  std::mutex mutex;
  std::condition_variable changed;
  std::unordered_map<std::string, Entry> entries;  // under `mutex`
};

void FileReadAhead::Shared::WantNext(std::vector<Wanted>& found) {
  // A file named twice is wanted where it is first named.
  std::erase_if(found, [this](const Wanted& w) { return !queued.insert(w.path).second; });
  wanted.insert(wanted.begin(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

JobPoll FileReadAhead::Shared::Step() {
  if (scene) {
    std::vector<Wanted> found;
    TreeWalk walk(prefabs, found);
    if (scene->is_object() && scene->contains("entities") && (*scene)["entities"].is_array())
      for (const Json& entity : (*scene)["entities"]) walk.Entity(entity);
    scene.reset();
    prefabs = {};
    WantNext(found);
  }
  while (!wanted.empty() && !stopped) {
    Wanted next = std::move(wanted.front());
    wanted.pop_front();
    {
      std::lock_guard lock(mutex);
      auto [entry, isNew] = entries.try_emplace(next.path);
      if (!isNew) continue;
      entry->second.kind = next.kind;
    }
    Entry read{State::Ready, next.kind, {}, {}};
    std::vector<Wanted> found;
    if (next.kind == Kind::Document) {
      Document& document = read.document.emplace();
      document.json = ReadJsonFile(root, next.path, document.errors);
      if (document.json) {
        CollectAssetPaths(*document.json, found);
        CollectContentFiles(*document.json, found);
      }
    } else {
      read.bytes = ReadFile(root / next.path);
    }
    {
      std::lock_guard lock(mutex);
      entries[next.path] = std::move(read);
    }
    changed.notify_all();
    WantNext(found);
    // One file a run, so that dropping the read-ahead, and the pool's other jobs, wait for no more.
    return wanted.empty() ? JobPoll::Finished() : JobPoll::Again({});
  }
  return JobPoll::Finished();
}

template <class Result>
std::optional<Result> FileReadAhead::Shared::Take(const std::string& path, Kind kind,
                                                  std::optional<Result> Entry::*result) {
  std::unique_lock lock(mutex);
  auto [found, isNew] = entries.try_emplace(path);
  Entry& entry = found->second;
  if (isNew) {
    // Not reached yet: the caller reads it, and the worker no longer will.
    entry.state = State::Given;
    return std::nullopt;
  }
  changed.wait(lock, [&entry] { return entry.state != State::Reading; });
  if (entry.state == State::Given || entry.kind != kind) return std::nullopt;
  entry.state = State::Given;
  return std::move(entry.*result);
}

FileReadAhead::FileReadAhead(std::filesystem::path assetsRoot, std::shared_ptr<const Json> scene,
                             std::unordered_map<std::string, std::shared_ptr<const Json>> prefabs,
                             std::unordered_set<std::string> loaded)
    : shared_(std::make_shared<Shared>(std::move(assetsRoot))) {
  shared_->scene = std::move(scene);
  shared_->prefabs = std::move(prefabs);
  shared_->queued = std::move(loaded);  // as if wanted already: never wanted again
  job_ = JobPool::Shared().Poll([shared = shared_] { return shared->Step(); });
}

FileReadAhead::~FileReadAhead() {
  // The job holds the shared state: it may finish its file on its own.
  shared_->stopped = true;
  job_.Detach();
}

std::optional<FileReadAhead::Document> FileReadAhead::TakeDocument(const std::string& path) {
  return shared_->Take<Document>(path, Kind::Document, &Shared::Entry::document);
}

std::optional<Expected<std::string>> FileReadAhead::TakeBytes(const std::string& path) {
  return shared_->Take<Expected<std::string>>(path, Kind::Bytes, &Shared::Entry::bytes);
}

}  // namespace Engine

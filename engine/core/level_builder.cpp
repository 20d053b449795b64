#include "engine/core/level_builder.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "engine/base/file_io.h"
#include "engine/base/game_config.h"
#include "engine/base/job_pool.h"
#include "engine/base/json_reader.h"
#include "engine/base/utf8.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/field_traits.h"
#include "engine/core/file_read_ahead.h"
#include "engine/core/world_internal.h"

namespace Engine {

/// The entity ids of one file as read for one use of it: a scene, or one instance of a prefab.
struct LevelBuild::Scope {
  // Named in the errors of field reads, so a bad field of a prefab is reported against the
  // prefab's own file, and a bad override against the file that overrides.
  std::string file;
  std::unordered_map<std::string, Entity*> ids;
  /// The scopes of the prefab instances given an id here: "id/inner" names the entity `inner`
  /// in that instance's own scope (and "id/inner/deeper" goes on down).
  std::unordered_map<std::string, const Scope*> instances;

  /// The entity a path of ids names, or null.
  Entity* Find(std::string_view path) const {
    // Splits at the first slash and hands the rest down: "car/door/handle" looks up the instance
    // "car" here, then "door/handle" in its scope, then "handle" in the scope of "door".
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
      const auto it = ids.find(std::string(path));
      return it == ids.end() ? nullptr : it->second;
    }
    const auto it = instances.find(std::string(path.substr(0, slash)));
    return it == instances.end() ? nullptr : it->second->Find(path.substr(slash + 1));
  }
};

/// The fields of one component, read once every entity of the file exists. A large level has
/// tens of thousands of these, and the instances of one prefab share their pointer and subject,
/// so both are kept once in the build and pointed at (the file is the scope's).
struct LevelBuild::PendingRead {
  // An id rather than a pointer: the component may be destroyed between two calls to Continue, and
  // RunRead then skips the read.
  ObjectId object;
  // Points into a parsed document that documents_ or prefabs_ holds until Finish.
  const Json* fields;
  // Where the fields stand in the file; RunRead pushes these tokens again so that an error carries
  // its full path.
  const std::vector<std::string>* tokens;
  const std::string* subject;
  // The scope whose ids the references in these fields see. Fields written in an override get the
  // scope of the overriding file, not the prefab's.
  Scope* scope;
};

/// Names in a file: "id", "id#Type", "id#Type:N", "instance/inner#Type", or an asset path.
class LevelBuild::Resolver : public ReferenceResolver {
 public:
  // A null `scope` is for reading a data asset, which has no entities: Resolve then accepts asset
  // paths alone.
  Resolver(World& world, Scope* scope, std::vector<LoadError>& errors)
      : world_(world), scope_(scope), errors_(errors) {}

  Object* Resolve(std::string_view text, const TypeInfo& expected, std::string& error) override {
    if (text.ends_with(".json")) return ResolveAsset(text, expected, error);
    if (!scope_) {
      error = "a data asset can only reference other assets, not '" + std::string(text) + "'";
      return nullptr;
    }
    const size_t hash = text.find('#');
    // For "gate/lamp#Light:1" this gives the path "gate/lamp"; below, the type becomes "Light" and
    // the index 1, the second Light. Without a '#', substr takes the whole text.
    const std::string id(text.substr(0, hash));
    Entity* found = scope_->Find(id);
    if (!found) {
      error = "no entity with id '" + id + "' in this file";
      return nullptr;
    }
    Entity& entity = *found;
    if (hash == std::string_view::npos) return PickOnEntity(entity, id, expected, error);
    std::string_view typeName = text.substr(hash + 1);
    size_t index = 0;
    if (const size_t colon = typeName.find(':'); colon != std::string_view::npos) {
      const std::string number(typeName.substr(colon + 1));
      // The digits are checked first because from_chars would stop at the 'x' of "2x" and accept
      // 2. After this check the one failure left to it is a number too large for size_t.
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        error = "bad component index in '" + std::string(text) + "'";
        return nullptr;
      }
      if (std::from_chars(number.data(), number.data() + number.size(), index).ec != std::errc()) {
        error = "the component index in '" + std::string(text) + "' is too large";
        return nullptr;
      }
      typeName = typeName.substr(0, colon);
    }
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || type->Kind() != TypeKind::Component) {
      error = "unknown component type '" + std::string(typeName) + "' in '" + std::string(text) + "'";
      return nullptr;
    }
    size_t seen = 0;
    for (const auto& c : entity.Components()) {
      // The short circuit makes `seen` count matching components alone. For index 1 the first
      // match compares 0 with 1 and is passed over, the second compares 1 with 1 and is taken. IsA
      // lets derived types count as well.
      if (!c->GetType().IsA(*type) || seen++ != index) continue;
      // Tests the component's real type, not the written one, so a reference may name a base type
      // as long as the component it picks fits the field.
      if (!c->GetType().IsA(expected)) {
        error = "'" + std::string(text) + "' is a " + c->GetType().Name() + ", not a " + expected.Name();
        return nullptr;
      }
      return c.get();
    }
    error = "the entity '" + id + "' has no component " + std::string(typeName) +
            (index ? " number " + std::to_string(index) : std::string());
    return nullptr;
  }

 private:
  // A reference without "#Type" lets the field decide: one that accepts an Entity gets the entity,
  // one that wants a component gets what GetComponent finds, and anything else is an error.
  static Object* PickOnEntity(Entity& entity, const std::string& name, const TypeInfo& expected, std::string& error) {
    if (TypeOf<Entity>().IsA(expected)) return &entity;
    if (expected.Kind() == TypeKind::Component) {
      if (Component* c = entity.GetComponent(expected)) return c;
      error = "the entity '" + name + "' has no component " + expected.Name();
      return nullptr;
    }
    error = "'" + name + "' names an entity, not a " + expected.Name();
    return nullptr;
  }

  Object* ResolveAsset(std::string_view path, const TypeInfo& expected, std::string& error) {
    // Marks where the errors of this load begin, so that a single one about the whole file can be
    // told from problems inside it.
    const size_t before = errors_.size();
    Asset* asset = world_.Assets().Load(path, errors_);
    if (!asset) {
      // A file that could not be found or read (one problem about the whole file) is reported
      // once, where it is referenced; a file with problems inside keeps them listed under its name.
      const bool unreadable =
          errors_.size() == before + 1 && errors_[before].pointer.empty() && errors_[before].line == 0;
      error = unreadable
                  ? "the asset '" + std::string(path) + "': " + errors_[before].message
                  : "the asset '" + std::string(path) + "' could not be loaded (its problems are listed with it)";
      // Its message now stands in `error`, which is reported at the reference; left in the list,
      // it would appear twice.
      if (unreadable) errors_.resize(before);
      return nullptr;
    }
    if (asset->GetType().IsA(expected)) return asset;
    // Lets an entity or component field name a prefab file: the reference then leads to the
    // prefab's root or a component on it. A field that expects an asset of another type falls
    // through to the error.
    if (&asset->GetType() == &TypeOf<PrefabAsset>() && expected.Kind() != TypeKind::Asset) {
      if (Entity* root = static_cast<PrefabAsset*>(asset)->GetRoot())
        return PickOnEntity(*root, std::string(path), expected, error);
    }
    error = "the asset '" + std::string(path) + "' is a " + asset->GetType().Name() + ", not a " + expected.Name();
    return nullptr;
  }

  World& world_;
  Scope* scope_;
  std::vector<LoadError>& errors_;
};

std::shared_ptr<const Json> ReadJsonFile(const std::filesystem::path& assetsRoot, const std::string& path,
                                         std::vector<LoadError>& errors) {
  const auto file = ReadFile(assetsRoot / path);
  if (!file) {
    // Told apart only now, so that a good file costs no look-up of its kind.
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(assetsRoot / path, ec);
    errors.push_back({path, "", folder ? "a folder, not a file" : "the file does not exist or cannot be read", 0});
    return nullptr;
  }
  const std::string& text = file.value();
  // Level files are written by hand: comments explain the arrangements they set up.
  JsonRead read = ReadJsonText(text, true);
  if (!read.problem) return std::make_shared<const Json>(std::move(read.document));
  const JsonProblem& problem = *read.problem;
  if (!problem.byte) {
    errors.push_back({path, problem.pointer, problem.message, 0});
    return nullptr;
  }
  const size_t end = std::min(problem.byte - 1, text.size());
  const int line =
      1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  errors.push_back({path, "", "malformed JSON: " + problem.message + "; last read: '" + problem.excerpt + "'", line});
  return nullptr;
}

LevelBuild::LevelBuild(World& world) : world_(world) {}

LevelBuild::~LevelBuild() {
  // A load dropped while its file is being read (the world shut down mid-load): the jobs write
  // into the members and the entities made, so they are cancelled (or their runs waited for)
  // before any of those goes.
  preparing_.Cancel();
  preparations_.clear();
  if (kept_) return;
  for (Entity* root : roots_) world_.DestroyImmediate(*root);
}

void LevelBuild::Keep() {
  if (kept_) return;
  kept_ = true;
}

std::string LevelBuild::ErrorText() const {
  std::string text;
  for (const LoadError& e : errors_) text += (text.empty() ? "" : "\n") + e.ToString();
  return text;
}

namespace {

// Reports each member not in `allowed` at its own place and lists the expected ones. A misspelt
// "postion" is therefore an error that refuses the file, though reading goes on to find further
// problems.
bool CheckMembers(const Json& json, ReadContext& c, std::initializer_list<const char*> allowed, const char* what) {
  bool good = true;
  for (const auto& member : json.items()) {
    const std::string& name = member.key();
    if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return name == a; }) != allowed.end())
      continue;
    PointerScope scope(c, name);
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    c.Error("unknown member '" + name + "' of " + what + " (expected " + list + ")");
    good = false;
  }
  return good;
}

/// Points the asset registry at a build's read-ahead for as long as it lives, so that no other
/// code reads from a read-ahead that is gone, however the build's call ends.
class ReadAheadInUse {
 public:
  ReadAheadInUse(AssetRegistry& assets, FileReadAhead* readAhead) : assets_(assets) { assets_.UseReadAhead(readAhead); }
  ~ReadAheadInUse() { assets_.UseReadAhead(nullptr); }
  ReadAheadInUse(const ReadAheadInUse&) = delete;
  ReadAheadInUse& operator=(const ReadAheadInUse&) = delete;

 private:
  AssetRegistry& assets_;
};

/// Empties `container` and gives its memory back (clear() keeps a vector's).
template <class Container>
void Release(Container& container) {
  // The temporary takes over the old storage and frees it at the end of the statement.
  Container().swap(container);
}

}  // namespace

// Runs the same stages as a piecewise load, with a budget too large to run out, so one call to
// Continue gets through them all.
bool LevelBuild::ReadScene(const std::string& path) {
  Prepare(path);
  size_t unlimited = SIZE_MAX;
  Continue(unlimited);
  return errors_.empty();
}

void LevelBuild::BeginScene(const std::string& path) {
  pieceByPiece_ = true;
  preparing_ = JobPool::Shared().Run([this, path] { Prepare(path); });
}

void LevelBuild::PlanPreparations() {
  // A component prepares once its last read is done (a prefab instance's overrides are read
  // after the prefab's own fields); one without reads, at once, its transform being final now.
  if (toPrepare_.empty()) return;
  std::unordered_set<uint64_t> read;
  preparesAfter_.assign(reads_.size(), nullptr);
  for (size_t i = reads_.size(); i-- > 0;) {
    if (!read.insert(reads_[i].object.Key()).second) continue;
    const auto it = std::find_if(toPrepare_.begin(), toPrepare_.end(),
                                 [&](const Component* c) { return c->GetId() == reads_[i].object; });
    if (it != toPrepare_.end()) preparesAfter_[i] = *it;
  }
  for (Component* component : toPrepare_)
    if (!read.contains(component->GetId().Key())) StartPreparing(*component);
  Release(toPrepare_);
}

void LevelBuild::StartPreparing(Component& component) {
  preparations_.push_back(JobPool::Shared().Run([&component] { component.PrepareBeforeWake(); }));
}

std::shared_ptr<const Json> LevelBuild::ReadDocument(const std::string& path, std::vector<LoadError>& errors) {
  if (pieceByPiece_) return ReadJsonFile(world_.AssetsRoot(), path, errors);
  return world_.Assets().ReadDocument(path, errors);
}

void LevelBuild::Prepare(const std::string& path) {
  scenePath_ = path;
  auto document = ReadDocument(path, errors_);
  if (!document) return;
  documents_.push_back(document);
  const Json& json = *document;
  ReadContext c(path, nullptr, errors_);
  if (!json.is_object()) {
    c.Expected("a scene {\"scene\": name, \"entities\": [...]}", json);
    return;
  }
  CheckMembers(json, c, {"scene", "entities"}, "a scene");
  scopes_.emplace_back(std::make_unique<Scope>(Scope{path, {}}));
  if (!json.contains("entities") || !json["entities"].is_array()) {
    PointerScope at(c, "entities");
    c.Expected("a list of entities", json.contains("entities") ? json["entities"] : Json());
    return;
  }
  PointerScope at(c, "entities");
  const Json& entities = json["entities"];
  Extent total;
  for (size_t i = 0; i < entities.size(); ++i) {
    PointerScope element(c, i);
    const uint64_t before = total.entities;
    if (!Measure(entities[i], c, total)) return;
    rootEntities_.push_back(total.entities - before);
  }
  if (!WithinLimit(total, c)) return;
  entities_ = &entities;
  entityCount_ = total.entities;
  // From here the files that the fields name are read on a worker while frames make the entities.
  if (pieceByPiece_ && errors_.empty())
    readAhead_ =
        std::make_unique<FileReadAhead>(world_.AssetsRoot(), document, prefabs_, world_.Assets().LoadedPaths());
}

bool LevelBuild::Continue(size_t& budget) {
  preparing_.Wait();
  if (stage_ == Stage::Done) return true;
  if (stage_ == Stage::Files) {
    stage_ = Stage::Entities;
    // Reading and parsing a scene's files costs about what making a share of its entities does,
    // and where frames follow each other closely the first one waits for the read: a scene that
    // takes several shares anyway is read in that frame and made from the next.
    if (entities_ && errors_.empty() && entityCount_ > budget) {
      budget = 0;
      return false;
    }
  }
  // The assets this build loads are one batch, kept or dropped with the file, even though other
  // code loads assets between its pieces; the files they read come from the read-ahead.
  world_.Assets().ResumeBatch(std::move(batch_));
  const ReadAheadInUse inUse(world_.Assets(), readAhead_.get());
  const auto spend = [&budget](uint64_t units) { budget -= static_cast<size_t>(std::min<uint64_t>(units, budget)); };
  if (stage_ == Stage::Entities && entities_ && errors_.empty()) {
    ReadContext c(scenePath_, nullptr, errors_);
    PointerScope at(c, "entities");
    for (; next_ < entities_->size() && budget > 0; ++next_) {
      PointerScope element(c, next_);
      if (Entity* e = ReadEntity((*entities_)[next_], c, *scopes_.front(), nullptr)) roots_.push_back(e);
      spend(rootEntities_[next_]);
    }
    if (next_ == entities_->size()) {
      stage_ = Stage::Reads, next_ = 0;
      if (pieceByPiece_ && errors_.empty()) PlanPreparations();
    }
  } else if (stage_ == Stage::Entities) {
    stage_ = Stage::Reads;  // a refused file reads no fields
  }
  if (stage_ == Stage::Reads && errors_.empty()) {
    for (; next_ < reads_.size() && budget > 0; ++next_) {
      RunRead(reads_[next_]);
      spend(1);
      if (next_ < preparesAfter_.size() && preparesAfter_[next_]) StartPreparing(*preparesAfter_[next_]);
    }
  }
  if (stage_ == Stage::Reads && (next_ == reads_.size() || !errors_.empty())) {
    stage_ = Stage::Preparing;
    // Every field is read: what the worker has not read yet is not wanted.
    world_.Assets().UseReadAhead(nullptr);
    readAhead_.reset();
    // A refused file never wakes: what its components prepare is not wanted.
    if (!errors_.empty()) Release(preparations_);
  }
  if (stage_ == Stage::Preparing) {
    // The scene wakes in the frame after its last read, whatever the machine's speed, so that a
    // run takes the same frames everywhere: the workers have had the reads' frames to prepare,
    // and what they have not finished (or not begun) is finished here, on this thread if need be.
    for (Job& job : preparations_) job.Wait();
    stage_ = Stage::Done;
    Release(preparations_);
    return Finish();
  }
  batch_ = world_.Assets().SuspendBatch();
  return false;
}

bool LevelBuild::ReadPrefab(const std::string& path) {
  world_.Assets().BeginBatch();
  auto document = ReadDocument(path, errors_);
  if (!document) return Finish();
  documents_.push_back(document);
  if (document->is_object() && document->contains("root")) {
    ReadContext c(path, nullptr, errors_);
    PointerScope at(c, "root");
    Extent total;
    prefabStack_.push_back(path);
    const bool good = Measure((*document)["root"], c, total) && WithinLimit(total, c);
    prefabStack_.pop_back();
    if (!good) return Finish();
  }
  if (Entity* e = ReadPrefabRoot(*document, path, nullptr).first) roots_.push_back(e);
  if (errors_.empty())
    for (const PendingRead& read : reads_) RunRead(read);
  return Finish();
}

// The whole text must be a number: "100k" stops at the 'k' and is refused, as are "0" and "-5". A
// missing setting is no error and gives the default of WorldOptions.
Expected<uint64_t> LevelEntityLimitFromConfig(const GameConfig& config) {
  const std::optional<std::string> text = config.GetString(kLevelEntityLimitSetting);
  if (!text) return WorldOptions().levelEntityLimit;
  uint64_t limit = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), limit);
  if (ec != std::errc() || end != text->data() + text->size() || limit == 0)
    return Error{std::string("the setting ") + kLevelEntityLimitSetting +
                 " must be a whole number of entities above 0, found '" + ShortenUtf8(*text, 40) + "'"};
  return limit;
}

std::optional<LevelBuild::Extent> LevelBuild::Survey(const Json& json, size_t level) {
  if (level > kMaxEntityNesting) return std::nullopt;
  if (!json.is_object()) return Extent{};
  // Counts stop growing far above any limit, so that a fan-out cannot overflow them.
  constexpr uint64_t kCeiling = uint64_t(1) << 62;
  const auto add = [&](uint64_t a, uint64_t b) { return std::min(a + b, kCeiling); };
  Extent extent{1, 1};
  if (json.contains("prefab") && json["prefab"].is_string()) {
    const auto path = AssetRegistry::Normalise(json["prefab"].get<std::string>());
    // A prefab that cannot be read, or that contains itself, is reported by the build.
    if (path && std::find(prefabStack_.begin(), prefabStack_.end(), path.value()) == prefabStack_.end()) {
      std::optional<Extent> inner;
      if (const auto known = extents_.find(path.value()); known != extents_.end()) {
        inner = known->second;
        if (level + inner->depth > kMaxEntityNesting) return std::nullopt;
      } else {
        std::shared_ptr<const Json>& document = prefabs_[path.value()];
        std::vector<LoadError> unread;
        if (!document) document = ReadDocument(path.value(), unread);
        inner = Extent{};
        if (document && document->is_object() && document->contains("root")) {
          prefabStack_.push_back(path.value());
          inner = Survey((*document)["root"], level + 1);
          prefabStack_.pop_back();
          if (!inner) return std::nullopt;
          extents_[path.value()] = *inner;
        }
      }
      extent = {inner->entities, 1 + inner->depth};
    }
  }
  if (json.contains("children") && json["children"].is_array()) {
    for (const Json& child : json["children"]) {
      const std::optional<Extent> below = Survey(child, level + 1);
      if (!below) return std::nullopt;
      extent.entities = add(extent.entities, below->entities);
      extent.depth = std::max(extent.depth, 1 + below->depth);
    }
  }
  return extent;
}

// Surveys one entity tree and adds its count to `total`. False when it nests too deep, with the
// error placed where `c` stands.
bool LevelBuild::Measure(const Json& json, ReadContext& c, Extent& total) {
  const std::optional<Extent> extent = Survey(json, 1);
  if (!extent) {
    c.Error("entities nest more than " + std::to_string(kMaxEntityNesting) +
            " levels deep here (children within children, and prefab instances within prefabs)");
    return false;
  }
  total.entities = std::min(total.entities + extent->entities, uint64_t(1) << 62);
  return true;
}

// A file that expands to exactly the limit passes.
bool LevelBuild::WithinLimit(const Extent& total, ReadContext& c) {
  const uint64_t limit = world_.LevelEntityLimit();
  if (total.entities <= limit) return true;
  c.Error("the file expands to " + std::to_string(total.entities) + " entities (prefab instances counted with " +
          "all they hold), more than the limit of " + std::to_string(limit) + " (the setting " +
          kLevelEntityLimitSetting + " in config/game.json)");
  return false;
}

// Reads under the prefab's own path and in a new Scope, so errors name the prefab file and two
// instances of it can use the same ids without clashing. The returned scope stays valid until
// Finish, since scopes_ holds each by unique_ptr.
std::pair<Entity*, LevelBuild::Scope*> LevelBuild::ReadPrefabRoot(const Json& prefab, const std::string& path,
                                                                  Transform* parent) {
  ReadContext c(path, nullptr, errors_);
  if (!prefab.is_object() || !prefab.contains("root") || !prefab["root"].is_object()) {
    c.Expected("a prefab {\"root\": entity}", prefab);
    return {nullptr, nullptr};
  }
  CheckMembers(prefab, c, {"prefab", "root"}, "a prefab");
  Scope& scope = *scopes_.emplace_back(std::make_unique<Scope>(Scope{path, {}}));
  // The stack of prefabs being read is what finds a prefab that contains itself.
  prefabStack_.push_back(path);
  PointerScope at(c, "root");
  Entity* root = ReadEntity(prefab["root"], c, scope, parent);
  prefabStack_.pop_back();
  return {root, &scope};
}

bool LevelBuild::Finish() {
  // What the reads needed goes now, before the caller wakes the entities (which makes their
  // physics bodies and the like), so that a large level's peak holds only one of the two.
  Release(reads_);
  Release(preparesAfter_);
  Release(pointers_);
  Release(subjects_);
  Release(scopes_);
  Release(prefabs_);
  Release(extents_);
  Release(documents_);
  // Assets first loaded by a refused file go again; those of a good file stay shared.
  world_.Assets().EndBatch(errors_.empty());
  // Prefabs used several times report their problems once.
  std::vector<LoadError> unique;
  std::set<std::string> seen;
  for (LoadError& e : errors_)
    if (seen.insert(e.ToString()).second) unique.push_back(std::move(e));
  errors_ = std::move(unique);
  return errors_.empty();
}

Entity* LevelBuild::ReadEntity(const Json& json, ReadContext& c, Scope& scope, Transform* parent) {
  if (!json.is_object()) {
    c.Expected("an entity (an object)", json);
    return nullptr;
  }
  std::string id;
  if (json.contains("id")) {
    PointerScope at(c, "id");
    if (!json["id"].is_string() || json["id"].get<std::string>().empty() ||
        json["id"].get<std::string>().find_first_of("#/") != std::string::npos) {
      c.Expected("an entity id (a non-empty string without '#' or '/')", json["id"]);
      return nullptr;
    }
    id = json["id"].get<std::string>();
    if (scope.ids.contains(id)) {
      c.Error("the entity id '" + id + "' is used twice in this file");
      return nullptr;
    }
  }
  Entity* entity = nullptr;
  if (json.contains("prefab")) {
    entity = ReadPrefabInstance(json, c, scope, parent);
    if (!entity) return nullptr;
  } else {
    CheckMembers(json, c, {"id", "name", "layer", "active", "transform", "components", "children"}, "an entity");
    entity = &WorldInternals::Of(world_).NewEntity(id.empty() ? "Entity" : id);
    if (parent) entity->GetTransform().SetParent(parent, false);
    ReadMembers(*entity, json, c, scope, false);
    ReadChildren(*entity, json, c, scope);
  }
  if (!id.empty()) {
    scope.ids[id] = entity;
    entity->fileId_ = id;
  }
  return entity;
}

Entity* LevelBuild::ReadPrefabInstance(const Json& json, ReadContext& c, Scope& scope, Transform* parent) {
  CheckMembers(json, c, {"id", "name", "layer", "active", "prefab", "transform", "components", "children", "overrides"},
               "a prefab instance");
  PointerScope at(c, "prefab");
  if (!json["prefab"].is_string()) {
    c.Expected("a prefab path", json["prefab"]);
    return nullptr;
  }
  auto path = AssetRegistry::Normalise(json["prefab"].get<std::string>());
  if (!path) {
    c.Error(path.error().message);
    return nullptr;
  }
  if (std::find(prefabStack_.begin(), prefabStack_.end(), path.value()) != prefabStack_.end()) {
    std::string chain;
    for (const std::string& p : prefabStack_) chain += p + " -> ";
    c.Error("prefab cycle: " + chain + path.value());
    return nullptr;
  }
  // A prefab used many times is read once: the fields its instances read later point into it.
  std::shared_ptr<const Json>& document = prefabs_[path.value()];
  if (!document) document = ReadDocument(path.value(), errors_);
  if (!document) {
    // A file that cannot be read at all is reported where it is named; problems inside it where they are.
    LoadError& error = errors_.back();
    if (error.pointer.empty() && error.line == 0)
      error = {c.File(), c.Pointer(), "the prefab '" + path.value() + "': " + error.message, 0};
    return nullptr;
  }
  const auto [root, prefabScopePointer] = ReadPrefabRoot(*document, path.value(), parent);
  if (!root) return nullptr;
  const Scope& prefabScope = *prefabScopePointer;

  // The instance's own members override the prefab root's; its ids reach inside as "id/inner".
  const std::string id = json.contains("id") && json["id"].is_string() ? json["id"].get<std::string>() : "";
  if (!id.empty()) {
    root->SetName(id);
    scope.instances[id] = &prefabScope;
  }
  c.Pop();  // leave "prefab": the members below sit beside it
  ReadMembers(*root, json, c, scope, true);
  ReadChildren(*root, json, c, scope);
  if (json.contains("overrides")) {
    PointerScope overridesAt(c, "overrides");
    const Json& overrides = json["overrides"];
    if (!overrides.is_object()) {
      c.Expected("an object of overrides by inner entity id", overrides);
    } else {
      for (const auto& [innerId, value] : overrides.items()) {
        PointerScope one(c, innerId);
        Entity* inner = prefabScope.Find(innerId);
        if (!inner) {
          c.Error("the prefab '" + path.value() + "' has no entity with id '" + innerId + "'");
          continue;
        }
        if (!value.is_object()) {
          c.Expected("an entity override (an object)", value);
          continue;
        }
        CheckMembers(value, c, {"name", "layer", "active", "transform", "components"}, "an entity override");
        ReadMembers(*inner, value, c, scope, true);
      }
    }
  }
  c.Push("prefab");  // PointerScope pops it
  return root;
}

// Serves new entities, prefab roots and inner overrides alike: a member left out changes nothing,
// so the prefab's value stays. A bad value is reported and the next member read.
void LevelBuild::ReadMembers(Entity& entity, const Json& json, ReadContext& c, Scope& scope, bool isOverride) {
  if (json.contains("name")) {
    PointerScope at(c, "name");
    if (json["name"].is_string())
      entity.SetName(json["name"].get<std::string>());
    else
      c.Expected("a name (a string)", json["name"]);
  }
  if (json.contains("layer")) {
    PointerScope at(c, "layer");
    const Json& layer = json["layer"];
    // The range is checked on 64 bits before narrowing: 4294967299 would otherwise become layer 3
    // where int has 32 bits.
    if (layer.is_number_integer() && layer.get<int64_t>() >= 0 && layer.get<int64_t>() <= 31)
      entity.layer_ = layer.get<int>();
    else
      c.Expected("a layer from 0 to 31", layer);
  }
  if (json.contains("active")) {
    PointerScope at(c, "active");
    if (json["active"].is_boolean())
      entity.activeSelf_ = json["active"].get<bool>();
    else
      c.Expected("a boolean", json["active"]);
  }
  if (json.contains("transform")) {
    PointerScope at(c, "transform");
    ReadTransform(entity, json["transform"], c);
  }
  if (json.contains("components")) {
    PointerScope at(c, "components");
    ReadComponents(entity, json["components"], c, scope, isOverride);
  }
}

void LevelBuild::ReadTransform(Entity& entity, const Json& json, ReadContext& c) {
  if (!json.is_object()) return c.Expected("a transform {\"position\", \"rotation\", \"scale\"}", json);
  CheckMembers(json, c, {"position", "rotation", "scale"}, "a transform");
  Transform& t = entity.GetTransform();
  if (json.contains("position")) {
    PointerScope at(c, "position");
    // Starts from the current value, so whatever ReadLeaf leaves unwritten stays as it was.
    Vector3 v = t.GetLocalPosition();
    ReadLeaf(v, json["position"], c);
    t.SetLocalPosition(v);
  }
  if (json.contains("rotation")) {
    PointerScope at(c, "rotation");
    Quaternion q = t.GetLocalRotation();
    ReadLeaf(q, json["rotation"], c);
    t.SetLocalRotation(q);
  }
  if (json.contains("scale")) {
    PointerScope at(c, "scale");
    Vector3 v = t.GetLocalScale();
    ReadLeaf(v, json["scale"], c);
    t.SetLocalScale(v);
  }
}

void LevelBuild::ReadComponents(Entity& entity, const Json& json, ReadContext& c, Scope& scope, bool isOverride) {
  if (!json.is_array()) return c.Expected("a list of components", json);
  std::unordered_map<const TypeInfo*, size_t> overridden;  // how many of each type this list has matched
  for (size_t i = 0; i < json.size(); ++i) {
    PointerScope at(c, i);
    const Json& entry = json[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      c.Expected("a component {\"type\": name, \"enabled\"?: bool, \"fields\"?: {...}}", entry);
      continue;
    }
    CheckMembers(entry, c, {"type", "enabled", "fields"}, "a component");
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    {
      PointerScope typeAt(c, "type");
      if (!type) {
        c.Error("unknown type '" + typeName + "'");
        continue;
      }
      if (type->Kind() != TypeKind::Component) {
        c.Error("'" + typeName + "' is not a component type");
        continue;
      }
      if (type == &TypeOf<Transform>()) {
        c.Error("the Transform is given by the entity's \"transform\" member");
        continue;
      }
      if (type->IsAbstract()) {
        c.Error("'" + typeName + "' is abstract: name one of its concrete types");
        continue;
      }
    }
    Component* component = nullptr;
    if (isOverride) {
      size_t wanted = overridden[type]++, seen = 0;
      for (const auto& existing : entity.Components())
        if (&existing->GetType() == type && seen++ == wanted) component = existing.get();
    }
    if (!component) component = &entity.AddComponent(*type);
    if (pieceByPiece_ && (type->Hooks() & kHookPrepareBeforeWake) &&
        std::find(toPrepare_.begin(), toPrepare_.end(), component) == toPrepare_.end())
      toPrepare_.push_back(component);
    if (entry.contains("enabled")) {
      PointerScope enabledAt(c, "enabled");
      if (entry["enabled"].is_boolean())
        component->enabled_ = entry["enabled"].get<bool>();
      else
        c.Expected("a boolean", entry["enabled"]);
    }
    if (entry.contains("fields")) {
      PointerScope fieldsAt(c, "fields");
      if (!entry["fields"].is_object()) {
        c.Expected("an object of field values", entry["fields"]);
        continue;
      }
      const std::string& subject = *subjects_.insert("entity '" + entity.GetName() + "', component " + typeName).first;
      reads_.push_back({component->GetId(), &entry["fields"], &*pointers_.insert(c.Tokens()).first, &subject, &scope});
    }
  }
}

// Recurses through ReadEntity under this entity's Transform; the nesting check in Survey has
// already bounded the depth.
void LevelBuild::ReadChildren(Entity& entity, const Json& json, ReadContext& c, Scope& scope) {
  if (!json.contains("children")) return;
  PointerScope at(c, "children");
  const Json& children = json["children"];
  if (!children.is_array()) return c.Expected("a list of entities", children);
  for (size_t i = 0; i < children.size(); ++i) {
    PointerScope element(c, i);
    ReadEntity(children[i], c, scope, &entity.GetTransform());
  }
}

void LevelBuild::RunRead(const PendingRead& read) {
  Object* object = FindObject(read.object);
  if (!object) return;
  Resolver resolver(world_, read.scope, errors_);
  // Sets up the context that ReadComponents had when it queued the read, this time with a
  // resolver, so references can be followed and errors show the same file and path.
  ReadContext c(read.scope->file, &resolver, errors_);
  for (const std::string& token : *read.tokens) c.Push(token);
  for (const auto& [name, value] : read.fields->items()) {
    PointerScope at(c, name);
    c.SetSubject(*read.subject + ", field '" + name + "'");
    const FieldInfo* field = object->GetType().FindField(name);
    // Lists the type's fields in the error, so that a misspelt name can be put right from the
    // message, then goes on with the next field.
    if (!field) {
      std::string known;
      for (const FieldInfo& f : object->GetType().Fields()) known += (known.empty() ? "" : ", ") + f.name;
      c.Error("unknown field '" + name + "' (" + object->GetType().Name() +
              " has: " + (known.empty() ? "no fields" : known) + ")");
      continue;
    }
    field->ops->read(field->address(object), value, c);
  }
}

}  // namespace Engine

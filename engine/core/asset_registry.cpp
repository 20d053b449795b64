/*
 * Loads, caches, creates, saves and destroys a world's assets. Load turns a path into its normal
 * form, looks that up in byPath_, and on a miss reads the file as a prefab or a data asset,
 * depending on its suffix. References between data assets come back into Load through
 * AssetResolver, so one call may register several assets. The batch stack records those paths, and
 * a failed load can then take back what it brought in. Errors gather in one list shared by the
 * nested reads.
 */
#include "engine/core/asset_registry.h"

#include <algorithm>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/core/file_read_ahead.h"
#include "engine/core/level_builder.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

/// Asset files name only other assets.
class AssetWriteContext : public WriteContext {
 public:
  // A null object, an object that is not an asset and an asset without a path are all written as
  // null.
  Json NameOf(const Object* object) override {
    if (object && object->GetType().Kind() == TypeKind::Asset) {
      const std::string& path = static_cast<const Asset*>(object)->GetPath();
      if (!path.empty()) return path;
    }
    return nullptr;
  }
};

/// Resolves asset paths only.
class AssetResolver : public ReferenceResolver {
 public:
  AssetResolver(AssetRegistry& assets, std::vector<LoadError>& errors) : assets_(assets), errors_(errors) {}
  Object* Resolve(std::string_view text, const TypeInfo& expected, std::string& error) override {
    if (!text.ends_with(".json")) {
      error = "a data asset can only reference other assets (paths ending in .json), not '" + std::string(text) + "'";
      return nullptr;
    }
    // The nested load reports into the same list as the asset that holds the reference, so a
    // broken asset also refuses those that name it.
    Asset* asset = assets_.Load(text, errors_);
    if (!asset) {
      error = "the asset '" + std::string(text) + "' could not be loaded";
      return nullptr;
    }
    if (!asset->GetType().IsA(expected)) {
      error = "the asset '" + std::string(text) + "' is a " + asset->GetType().Name() + ", not a " + expected.Name();
      return nullptr;
    }
    return asset;
  }

 private:
  AssetRegistry& assets_;
  std::vector<LoadError>& errors_;
};

/// The content files of assets, from the read-ahead in use when it has them.
class ContentFiles final : public AssetFiles {
 public:
  // Keeps a reference to the root, so it must not outlive the LoadContent call it is made for.
  ContentFiles(const std::filesystem::path& root, FileReadAhead* readAhead) : root_(root), readAhead_(readAhead) {}
  std::filesystem::path PathOf(const std::string& path) const override { return root_ / path; }
  Expected<std::string> Read(const std::string& path) const override {
    if (readAhead_)
      if (auto bytes = readAhead_->TakeBytes(path)) return std::move(*bytes);
    return ReadFile(root_ / path);
  }

 private:
  const std::filesystem::path& root_;
  FileReadAhead* readAhead_;
};

}  // namespace

// The root is held by id and looked up on each call; a caller must allow for null, as Destroy
// does.
Entity* PrefabAsset::GetRoot() const { return static_cast<Entity*>(FindObject(root_)); }

AssetRegistry::AssetRegistry(World& world) : world_(world) {}

AssetRegistry::~AssetRegistry() {
  // OnDisable runs on the assets while they all still exist; the containers free them after this
  // body.
  for (auto& [path, asset] : byPath_) asset->OnDisable();
  for (auto& asset : unnamed_) asset->OnDisable();
}

// The result is the key of byPath_, so different spellings must come out the same:
// "data//./speed.asset.json" gives "data/speed.asset.json". A ".." is refused even where the path
// would stay inside the folder, as in "a/../b".
Expected<std::string> AssetRegistry::Normalise(std::string_view path) {
  std::vector<std::string> parts;
  if (path.starts_with('/') || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return Error{"the asset path '" + std::string(path) + "' must be relative to the assets folder"};
  size_t start = 0;
  while (start <= path.size()) {
    // The last part has no slash after it, so its end is the path's size; start then becomes size
    // + 1 and ends the loop.
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part == "..") return Error{"the asset path '" + std::string(path) + "' leaves the assets folder"};
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = slash + 1;
  }
  if (parts.empty()) return Error{"an empty asset path"};
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

std::unordered_set<std::string> AssetRegistry::LoadedPaths() const {
  std::unordered_set<std::string> paths;
  for (const auto& [path, asset] : byPath_) paths.insert(path);
  return paths;
}

// Reads no file: an asset not loaded yet and a malformed path both give null.
Asset* AssetRegistry::Find(std::string_view path) const {
  auto normal = Normalise(path);
  if (!normal) return nullptr;
  auto it = byPath_.find(normal.value());
  return it == byPath_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Json> AssetRegistry::ReadDocument(const std::string& path, std::vector<LoadError>& errors) {
  if (readAhead_)
    if (auto document = readAhead_->TakeDocument(path)) {
      // Errors met while reading ahead are reported now, as if the file had been read here; the
      // document may then be null.
      errors.insert(errors.end(), document->errors.begin(), document->errors.end());
      return std::move(document->json);
    }
  return ReadJsonFile(world_.AssetsRoot(), path, errors);
}

Expected<Asset*> AssetRegistry::Load(std::string_view path) {
  std::vector<LoadError> errors;
  BeginBatch();
  Asset* asset = Load(path, errors);
  // On any error the whole batch goes, including assets that loaded well. If A names B and B names
  // A, a later bad field in A would otherwise leave B registered with a reference to an asset that
  // is gone.
  EndBatch(errors.empty());
  if (!errors.empty()) {
    std::string text;
    for (const LoadError& e : errors) text += (text.empty() ? "" : "\n") + e.ToString();
    return Error{text};
  }
  return asset;
}

Asset* AssetRegistry::LoadOfType(std::string_view path, const TypeInfo& type) {
  auto loaded = Load(path);
  if (!loaded) {
    Log::Error(loaded.error().message);
    return nullptr;
  }
  // An asset of the wrong type stays loaded, as its own load succeeded.
  if (!loaded.value()->GetType().IsA(type)) {
    Log::Error("The asset '" + std::string(path) + "' is a " + loaded.value()->GetType().Name() + ", not a " +
               type.Name());
    return nullptr;
  }
  return loaded.value();
}

// Opens no batch itself, so undoing a partial load is up to the caller.
Asset* AssetRegistry::Load(std::string_view path, std::vector<LoadError>& errors) {
  auto normal = Normalise(path);
  if (!normal) {
    errors.push_back({std::string(path), "", normal.error().message, 0});
    return nullptr;
  }
  // This may return an asset whose fields are still being read, which is what ends a reference
  // cycle.
  if (auto it = byPath_.find(normal.value()); it != byPath_.end()) return it->second.get();
  return normal.value().ends_with(".prefab.json") ? ReadPrefabFile(normal.value(), errors)
                                                  : ReadAssetFile(normal.value(), errors);
}

Asset* AssetRegistry::Register(std::unique_ptr<Asset> asset, std::string path) {
  asset->path_ = path;
  Asset* raw = asset.get();
  byPath_[path] = std::move(asset);
  // Recorded in the innermost batch, whose failure then destroys the asset. The path is moved
  // here, last, because the lines above copy it.
  if (!batches_.empty()) batches_.back().push_back(std::move(path));
  return raw;
}

Asset* AssetRegistry::ReadAssetFile(const std::string& path, std::vector<LoadError>& errors) {
  // The list may already hold errors of the assets that led here, so success is judged by whether
  // it grew, not by whether it is empty.
  const size_t before = errors.size();
  auto document = ReadDocument(path, errors);
  if (!document) return nullptr;
  const Json& json = *document;
  AssetResolver resolver(*this, errors);
  ReadContext c(path, &resolver, errors);
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
    c.Expected("an asset {\"type\": name, \"fields\": {...}}", json);
    return nullptr;
  }
  // An unknown member does not stop the read, so that further mistakes are reported in the same
  // pass; the count at the end refuses the asset.
  for (const auto& [name, value] : json.items())
    if (name != "type" && name != "fields") {
      PointerScope at(c, name);
      c.Error("unknown member '" + name + "' of an asset (expected type, fields)");
    }
  const std::string typeName = json["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  {
    PointerScope at(c, "type");
    // PrefabAsset is of the asset kind too, but is built from a ".prefab.json" file by
    // ReadPrefabFile.
    if (!type || type->Kind() != TypeKind::Asset || type == &TypeOf<PrefabAsset>()) {
      c.Error(type ? "'" + typeName + "' is not a data asset type" : "unknown type '" + typeName + "'");
      return nullptr;
    }
    if (type->IsAbstract()) {
      c.Error("'" + typeName + "' is abstract: name one of its concrete types");
      return nullptr;
    }
  }
  // Registered before its fields are read, so that assets may name each other in a cycle.
  Asset* asset = Register(std::unique_ptr<Asset>(static_cast<Asset*>(type->CreateObject().release())), path);
  // An asset is named as its designer named the file: "LevelStart" for "events/LevelStart.asset.json".
  const std::string file = std::filesystem::path(path).filename().string();
  asset->SetName(file.substr(0, file.find('.')));
  if (json.contains("fields")) {
    PointerScope at(c, "fields");
    c.SetSubject("asset " + typeName);
    const Json& fields = json["fields"];
    if (!fields.is_object()) {
      c.Expected("an object of field values", fields);
    } else {
      // Fields the file leaves out keep the values the new object was created with.
      for (const auto& [name, value] : fields.items()) {
        PointerScope field(c, name);
        const FieldInfo* info = type->FindField(name);
        if (!info) {
          c.Error("unknown field '" + name + "' of " + typeName);
          continue;
        }
        info->ops->read(info->address(static_cast<Object*>(asset)), value, c);
      }
    }
  }
  // Content is read only when the fields gave no errors, since they name the files. A problem is
  // reported under the field's own pointer, "/fields/" and its name.
  if (errors.size() == before) {
    if (auto problem = asset->LoadContent(ContentFiles(world_.AssetsRoot(), readAhead_))) {
      PointerScope fields(c, "fields");
      PointerScope field(c, problem->field);
      c.Error(problem->message);
    }
  }
  if (errors.size() > before) {
    // Erasing frees the asset without OnDisable, because OnEnable has not run yet. Assets its
    // fields loaded stay until the caller's batch ends.
    byPath_.erase(path);
    if (!batches_.empty()) std::erase(batches_.back(), path);
    return nullptr;
  }
  // In a cycle the asset reached last is enabled first: if A names B and B names A, B's OnEnable
  // runs while A's fields are still being read.
  asset->OnEnable();
  return asset;
}

Asset* AssetRegistry::ReadPrefabFile(const std::string& path, std::vector<LoadError>& errors) {
  // A prefab is registered only once it is built, so one that names itself as an asset in a field
  // (or through others) would be read again for ever: the prefabs being read find the loop.
  if (std::find(readingPrefabs_.begin(), readingPrefabs_.end(), path) != readingPrefabs_.end()) {
    // If a is being read, then b, and b names a, the message shows a -> b -> a.
    std::string chain;
    for (const std::string& p : readingPrefabs_) chain += p + " -> ";
    errors.push_back({path, "", "prefab cycle: " + chain + path, 0});
    return nullptr;
  }
  LevelBuild build(world_);
  readingPrefabs_.push_back(path);
  const bool good = build.ReadPrefab(path);
  // Taken off before the result is checked, so a failed prefab can be tried again without looking
  // like a cycle.
  readingPrefabs_.pop_back();
  if (!good) {
    errors.insert(errors.end(), build.Errors().begin(), build.Errors().end());
    return nullptr;
  }
  auto prefab = std::unique_ptr<PrefabAsset>(static_cast<PrefabAsset*>(TypeOf<PrefabAsset>().CreateObject().release()));
  // Relies on a good read leaving at least one root; the first one stands for the prefab and gives
  // it its name.
  prefab->root_ = build.Roots().front()->GetId();
  prefab->SetName(build.Roots().front()->GetName());
  build.Keep();
  return Register(std::move(prefab), path);
}

// The new asset has no path and joins no batch: Find does not see it and a failed load does not
// destroy it, but All lists it.
Asset& AssetRegistry::Create(const TypeInfo& type) {
  assert(type.Kind() == TypeKind::Asset && !type.IsAbstract());
  auto& asset = unnamed_.emplace_back(static_cast<Asset*>(type.CreateObject().release()));
  asset->SetName(type.Name());
  asset->OnEnable();
  return *asset;
}

void AssetRegistry::Destroy(Asset& asset) {
  asset.OnDisable();
  if (&asset.GetType() == &TypeOf<PrefabAsset>())
    if (Entity* root = static_cast<PrefabAsset&>(asset).GetRoot()) world_.DestroyImmediate(*root);
  if (!asset.path_.empty()) {
    auto it = byPath_.find(asset.path_);
    // The pointer is compared as well, so that another asset registered under the same path is not
    // removed in place of this one.
    if (it != byPath_.end() && it->second.get() == &asset) {
      // The batches come first: erasing the entry frees the asset, and its path_ with it.
      for (auto& batch : batches_) std::erase(batch, asset.path_);
      byPath_.erase(it);
      return;
    }
  }
  std::erase_if(unnamed_, [&asset](const std::unique_ptr<Asset>& a) { return a.get() == &asset; });
}

std::vector<Asset*> AssetRegistry::All() const {
  std::vector<Asset*> all;
  for (const auto& [path, asset] : byPath_) all.push_back(asset.get());
  for (const auto& asset : unnamed_) all.push_back(asset.get());
  return all;
}

// Puts a batch taken off by SuspendBatch back as the innermost one, so that a load done in stages
// keeps a single list to undo.
void AssetRegistry::ResumeBatch(std::vector<std::string> paths) { batches_.push_back(std::move(paths)); }

// Needs an open batch. Assets registered after this go to the next batch out, if there is one.
std::vector<std::string> AssetRegistry::SuspendBatch() {
  std::vector<std::string> paths = std::move(batches_.back());
  batches_.pop_back();
  return paths;
}

void AssetRegistry::EndBatch(bool keep) {
  std::vector<std::string> paths = std::move(batches_.back());
  batches_.pop_back();
  if (keep) {
    // A kept batch joins the one around it: with {a} outside and {b} inside, the outer one becomes
    // {a, b}, and its failure destroys both. Without an outer batch the assets stay loaded.
    if (!batches_.empty()) batches_.back().insert(batches_.back().end(), paths.begin(), paths.end());
    return;
  }
  for (const std::string& path : paths)
    if (auto it = byPath_.find(path); it != byPath_.end()) Destroy(*it->second);
}

// Gives the two members ReadAssetFile accepts. The const_cast is there because address takes a
// mutable object.
Json AssetRegistry::Write(const Asset& asset) const {
  AssetWriteContext context;
  Json fields = Json::object();
  for (const FieldInfo& field : asset.GetType().Fields())
    field.ops->write(field.address(const_cast<Object*>(static_cast<const Object*>(&asset))), fields[field.name],
                     context);
  return Json{{"type", asset.GetType().Name()}, {"fields", fields}};
}

// Leaves the asset as it is: it is not registered under the path, so a later Load of that path
// does not return this instance on account of the save.
Status AssetRegistry::Save(const Asset& asset, std::string_view path) const {
  auto normal = Normalise(path);
  if (!normal) return normal.error();
  const std::filesystem::path file = world_.AssetsRoot() / normal.value();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Error{"can't create the folder of " + file.string() + ": " + ec.message()};
  return WriteFileAtomically(file, Write(asset).dump(2) + "\n");
}

// No fields are declared: ReadPrefabFile sets the root when it builds the prefab.
ENGINE_REFLECT(Engine::PrefabAsset, Engine::Asset) {}

}  // namespace Engine

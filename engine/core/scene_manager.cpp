#include "engine/core/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/level_builder.h"
#include "engine/core/world_internal.h"

namespace Engine {
namespace {

constexpr const char* kKeptAliveName = "DontDestroyOnLoad";
constexpr std::string_view kSceneSuffix = ".scene.json";

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

std::string ScenePath(const std::string& name) { return "scenes/" + name + std::string(kSceneSuffix); }

// The share of an asynchronous load done in one frame, in entities made and components read. One
// read may load a whole graph of data assets, so the share is small: level 1 (79 entities, about
// 200 components) takes a dozen frames, a menu scene one.
constexpr size_t kLoadWorkPerFrame = 24;

}  // namespace

struct SceneManager::Pending {
  enum class Kind { Load, Unload } kind;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::unique_ptr<LevelBuild> build;
  std::shared_ptr<AsyncOperation> operation;
  int dueFrame = 0;
};

SceneManager::SceneManager(World& world) : world_(world) {
  auto kept = std::make_unique<Scene>();
  kept->name_ = kKeptAliveName;
  kept->loaded_ = true;
  kept->handle_ = nextHandle_++;
  keptAlive_ = kept.get();
  scenes_.push_back(std::move(kept));
  // Entities made in code before any scene load land in an untitled scene, as in an empty editor scene.
  active_ = &CreateScene("Untitled");
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(const std::string& name) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->loaded_ = true;
  scene->handle_ = nextHandle_++;
  Scene& s = *scene;
  scenes_.push_back(std::move(scene));
  return s;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.get() != keptAlive_ && s->loaded_ && s->name_ == name) return s.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.loaded_ || &scene == keptAlive_) return false;
  active_ = &scene;
  return true;
}

size_t SceneManager::SceneCount() const {
  return static_cast<size_t>(std::count_if(scenes_.begin(), scenes_.end(),
                                           [this](const auto& s) { return s.get() != keptAlive_ && s->loaded_; }));
}

Scene& SceneManager::GetSceneAt(size_t index) const {
  for (const auto& s : scenes_)
    if (s.get() != keptAlive_ && s->loaded_ && index-- == 0) return *s;
  assert(false && "scene index out of range");
  return *active_;
}

std::vector<std::string> SceneManager::ScenesInBuild() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(world_.AssetsRoot() / "scenes", ec)) {
    const std::string file = entry.path().filename().string();
    if (entry.is_regular_file() && file.ends_with(kSceneSuffix))
      names.push_back(file.substr(0, file.size() - kSceneSuffix.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

Expected<Scene*> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!IsPlainName(name)) return Error{"'" + name + "' is not a scene name"};
  auto build = std::make_unique<LevelBuild>(world_);
  if (!build->ReadScene(ScenePath(name))) return Error{build->ErrorText()};
  return &Build(name, mode, *build);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!IsPlainName(name)) {
    Log::Error("'" + name + "' is not a scene name");
    operation->Complete("'" + name + "' is not a scene name");
    return operation;
  }
  auto build = std::make_unique<LevelBuild>(world_);
  build->BeginScene(ScenePath(name));
  pending_.push_back(
      std::make_unique<Pending>(Pending{Pending::Kind::Load, name, mode, std::move(build), operation, DueAfter()}));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (!GetSceneByName(name)) throw SceneNotLoadedError("Scene to unload is invalid: '" + name + "' is not loaded");
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back(std::make_unique<Pending>(
      Pending{Pending::Kind::Unload, name, LoadSceneMode::Additive, nullptr, operation, DueAfter()}));
  return operation;
}

void SceneManager::UnloadScene(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) throw SceneNotLoadedError("Scene to unload is invalid: '" + name + "' is not loaded");
  Unload(*scene);
}

int SceneManager::DueAfter() const {
  // Asked for during a frame: built in the next one. Asked for between frames: in the next one too.
  return world_.InFrame() ? world_.Time().frameCount : world_.Time().frameCount - 1;
}

void SceneManager::CompletePending() {
  // Requests complete in the order made, each in a later frame than its own; requests made while
  // completing wait too. A large scene is read over several frames, the ones behind it waiting.
  const int frame = world_.Time().frameCount;
  size_t budget = kLoadWorkPerFrame;
  while (!pending_.empty() && pending_.front()->dueFrame < frame && budget > 0) {
    Pending& p = *pending_.front();
    if (p.kind == Pending::Kind::Load) {
      const size_t before = budget;
      if (!p.build->Continue(budget)) return;
      // Waking the scene is about one unit an entity: a frame that read much of it leaves the
      // waking to the next.
      if (budget < before && budget < p.build->EntityCount()) return;
      budget -= std::min<size_t>(budget, p.build->EntityCount());
    }
    std::unique_ptr<Pending> done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (done->kind == Pending::Kind::Unload) {
      if (Scene* scene = GetSceneByName(done->name)) Unload(*scene);
      done->operation->Complete();
    } else if (!done->build->Errors().empty()) {
      Log::Error("The scene '" + done->name + "' could not be loaded:\n" + done->build->ErrorText());
      done->operation->Complete(done->build->ErrorText());
    } else {
      Build(done->name, done->mode, *done->build);
      done->operation->Complete();
    }
  }
}

Scene& SceneManager::Build(const std::string& name, LoadSceneMode mode, LevelBuild& build) {
  std::vector<Scene*> old;
  if (mode == LoadSceneMode::Single)
    for (const auto& s : scenes_)
      if (s.get() != keptAlive_ && s->loaded_) old.push_back(s.get());
  // The new scene is active before the old ones go, so that unloading the active scene does not
  // leave an empty stand-in behind (and anything made while they unload lands in the new one).
  Scene& scene = CreateScene(name);
  scene.path_ = ScenePath(name);
  if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &scene;
  for (Scene* s : old) Unload(*s);
  build.Keep();
  WorldInternals& internals = WorldInternals::Of(world_);
  for (Entity* root : build.Roots()) internals.AttachToScene(*root, &scene);
  // Awake and OnEnable for the whole scene at once, in execution order.
  internals.RefreshActivation(build.Roots());
  RaiseLoaded(scene, mode);
  return scene;
}

void SceneManager::Unload(Scene& scene) {
  // Scenes made in code (the untitled stand-in) were never logged as loaded either.
  if (!scene.path_.empty()) Log::Info("Scene unloaded: " + scene.name_);
  // Newest root first, as the world's own teardown goes: each root then leaves from the end of
  // the scene's list, where taking it out costs nothing, and a large scene unloads in linear time.
  std::vector<ObjectId> roots;
  for (auto it = scene.roots_.rbegin(); it != scene.roots_.rend(); ++it) roots.push_back((*it)->GetId());
  for (ObjectId id : roots)
    if (Object* root = FindObject(id)) world_.DestroyImmediate(*root);
  scene.loaded_ = false;
  scene.roots_.clear();
  if (active_ == &scene) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s.get() != keptAlive_ && s->loaded_) active_ = s.get();
    if (!active_) active_ = &CreateScene("Untitled");
  }
  std::erase_if(scenes_, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneManager::UnloadEverything() {
  std::vector<Scene*> all;
  for (const auto& s : scenes_) all.push_back(s.get());
  for (Scene* s : all) {
    std::vector<ObjectId> roots;
    for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it) roots.push_back((*it)->GetId());
    for (ObjectId id : roots)
      if (Object* root = FindObject(id)) world_.DestroyImmediate(*root);
  }
  pending_.clear();
}

ListenerId SceneManager::AddSceneLoaded(SceneLoadedCallback callback) { return loaded_.Add(std::move(callback)); }

void SceneManager::RemoveSceneLoaded(ListenerId id) { loaded_.Remove(id); }

void SceneManager::RaiseLoaded(Scene& scene, LoadSceneMode mode) {
  Log::Info("Scene loaded: " + scene.name_ + (mode == LoadSceneMode::Single ? " (single)" : " (additive)"));
  loaded_.ForEach([&](const SceneLoadedCallback& callback) { GuardedCall({}, [&] { callback(scene, mode); }); });
}

}  // namespace Engine

#pragma once
// Scene: the entities loaded from one scene file (or made in code while it is active). The
// kept-alive scene "DontDestroyOnLoad" holds entities that survive single scene loads.

#include <string>
#include <vector>

namespace Engine {

class Entity;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  const std::string& GetName() const { return name_; }
  /// Path of the file under the assets root; empty for scenes made in code.
  const std::string& GetPath() const { return path_; }
  bool IsLoaded() const { return loaded_; }
  int GetHandle() const { return handle_; }
  const std::vector<Entity*>& GetRootEntities() const { return roots_; }

 private:
  friend class WorldInternals;
  friend class SceneManager;
  friend class Transform;
  std::string name_;
  std::string path_;
  int handle_ = 0;
  bool loaded_ = false;
  std::vector<Entity*> roots_;
};

}  // namespace Engine

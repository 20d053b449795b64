/*
 * Lays out a temporary assets folder of symbolic links to the source tree, then opens the world
 * over it.
 */
#include "tests/support/shipped_scenes_context.h"

#include "engine/base/application.h"

namespace Engine::Testing {

namespace fs = std::filesystem;

ShippedScenesContext::ShippedScenesContext(const fs::path& ownScenes) {
  // The base constructor already opened a world over the empty folder; it goes before the links
  // are made.
  CloseWorld();
  const fs::path shipped = fs::path(STILLRUN_SOURCE_DIR) / "assets";
  const fs::path root = AssetsRoot();
  fs::create_directories(root / "scenes");
  // "scenes" stays a real folder, because links from two source folders have to meet in it.
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  std::vector<fs::path> scenes = {shipped / "scenes"};
  if (!ownScenes.empty()) scenes.push_back(fs::path(STILLRUN_SOURCE_DIR) / ownScenes);
  // A test scene named like a shipped one makes create_symlink throw, since the link already
  // exists.
  for (const fs::path& folder : scenes)
    for (const auto& entry : fs::directory_iterator(folder))
      fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
  // Set before Reopen, so the new world starts with the temporary data root.
  Application::SetDataRoot(Folder());
  Reopen();
}

ShippedScenesContext::~ShippedScenesContext() {
  CloseWorld();
  Application::SetDataRoot({});
}

std::vector<std::string> ShippedScenesContext::InfoLines(std::string_view prefix) const {
  std::vector<std::string> lines;
  for (const LogEntry& entry : log_.Entries())
    if (entry.level == LogLevel::Info && entry.message.starts_with(prefix)) lines.push_back(entry.message);
  return lines;
}

}  // namespace Engine::Testing

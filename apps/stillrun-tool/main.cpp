// stillrun-tool: level-data tools. `validate` loads every scene, prefab and asset and reports every
// problem; `menu` lists the asset-creation menu; `new-asset` creates an asset as that menu would.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/assets_root.h"
#include "apps/parse_flags.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/level_builder.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

// Collects the level data below `root` as sorted paths relative to it, so that reports do not
// depend on the order the disk lists folders in. A file at <root>/scenes/demo.scene.json comes
// back as "scenes/demo.scene.json", the form ReadScene, ReadPrefab and Load are given in Validate.
std::vector<std::string> LevelFiles(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    // A folder named like a level file is reported (as a folder) rather than passed over.
    if (!it->is_regular_file() && !(it->is_directory() && it->path().extension() == ".json")) continue;
    // generic_string writes '/' on every platform, which the "config/" test below relies on.
    const std::string relative = fs::relative(it->path(), root).generic_string();
    // Only the top-level config folder is passed over, as it holds settings and not level data;
    // "scenes/config/a.json" would still be listed.
    if (relative.ends_with(".json") && !relative.starts_with("config/")) files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Gathers the problems of all files into one list before printing, so that one broken file does
// not hide the next. Returns 0 when the list ends up empty, otherwise 1.
int Validate(const fs::path& root) {
  std::vector<Engine::LoadError> problems;
  Engine::WorldOptions options{root};
  // A root without config/game.json is accepted and keeps the default entity limit. A file that is
  // there but cannot be used becomes one more problem, and the level files are still read.
  if (fs::exists(root / "config" / "game.json")) {
    auto config = Engine::GameConfig::Load(root / "config" / "game.json");
    // The error of a failed load is turned into the limit's result type, so the branch below
    // reports a broken file and a bad limit alike.
    auto limit = config ? Engine::LevelEntityLimitFromConfig(config.value()) : config.error();
    if (limit)
      options.levelEntityLimit = limit.value();
    else
      problems.push_back({"config/game.json", "", limit.error().message, 0});
  }
  Engine::World world(options);
  const std::vector<std::string> files = LevelFiles(root);
  for (const std::string& file : files) {
    if (file.ends_with(".scene.json")) {
      // Each scene or prefab gets its own build, so the errors copied below do not repeat those of
      // earlier files; the world, and with it the asset registry, is shared by all of them.
      Engine::LevelBuild build(world);
      build.ReadScene(file);
      problems.insert(problems.end(), build.Errors().begin(), build.Errors().end());
    } else if (file.ends_with(".prefab.json")) {
      Engine::LevelBuild build(world);
      build.ReadPrefab(file);
      problems.insert(problems.end(), build.Errors().begin(), build.Errors().end());
    } else if (file.ends_with(".asset.json")) {
      world.Assets().Load(file, problems);
    } else {
      // Reached by names such as "scenes/demo.json": LevelFiles lets every .json through so that a
      // misnamed file is reported instead of silently ignored.
      problems.push_back(
          {file, "", "not a level-data file: expected a name ending in .scene.json, .prefab.json or .asset.json", 0});
    }
  }
  // A broken file may be reached from several others: report each problem once.
  std::sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.ToString() < b.ToString(); });
  // std::unique drops only equal neighbours, so it needs the sort above, made by the same text. A
  // prefab problem met through three scenes ends up as one line.
  problems.erase(std::unique(problems.begin(), problems.end(),
                             [](const auto& a, const auto& b) { return a.ToString() == b.ToString(); }),
                 problems.end());
  for (const Engine::LoadError& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  // The first number includes files with unknown names; the second is taken after duplicates are
  // gone and may include config/game.json, which the first does not count.
  std::printf("validate: %zu files, %zu problems\n", files.size(), problems.size());
  return problems.empty() ? 0 : 1;
}

// The registered types that have a menu entry, by order and then by path: order 5 "B" comes before
// order 10 "A". Entries equal in both keep the registry's order, as the sort is stable.
std::vector<const Engine::TypeInfo*> MenuTypes() {
  std::vector<const Engine::TypeInfo*> types;
  for (const Engine::TypeInfo* type : Engine::TypeRegistry::Get().All())
    if (type->Menu()) types.push_back(type);
  std::stable_sort(types.begin(), types.end(), [](const auto* a, const auto* b) {
    return a->Menu()->order != b->Menu()->order ? a->Menu()->order < b->Menu()->order
                                                : a->Menu()->path < b->Menu()->path;
  });
  return types;
}

int Menu() {
  const std::vector<const Engine::TypeInfo*> types = MenuTypes();
  // Columns as wide as their widest entry: orders run from negative to INT_MAX, paths are long.
  int orderWidth = 0, pathWidth = 0;
  for (const Engine::TypeInfo* type : types) {
    // The width includes the minus sign: -10 takes three columns.
    orderWidth = std::max(orderWidth, static_cast<int>(std::to_string(type->Menu()->order).size()));
    pathWidth = std::max(pathWidth, static_cast<int>(type->Menu()->path.size()));
  }
  for (const Engine::TypeInfo* type : types)
    std::printf("%*d  %-*s  \"%s\"  (%s)\n", orderWidth, type->Menu()->order, pathWidth, type->Menu()->path.c_str(),
                type->Menu()->defaultName.c_str(), type->Name().c_str());
  return 0;
}

// Creates an asset of a menu type with its default values and prints its path relative to `root`.
// Returns 2 when the type or folder is refused, 1 when saving fails.
int NewAsset(const fs::path& root, const std::string& typeName, const std::string& where) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Get().Find(typeName);
  if (!type || !type->Menu()) {
    std::fprintf(stderr, "new-asset: '%s' is not a type of the asset-creation menu (see `stillrun-tool menu`)\n",
                 typeName.c_str());
    return 2;
  }
  // Only the folder is normalised here: "tuning/Fast.asset.json" gives "tuning", and the file name
  // is handled separately below.
  auto folder = Engine::AssetRegistry::Normalise(
      where.ends_with(".asset.json") ? fs::path(where).parent_path().generic_string() : where);
  if (!folder) {
    std::fprintf(stderr, "new-asset: %s\n", folder.error().message.c_str());
    return 2;
  }
  // As the editor does: a path to a folder gets the default name, and a taken name a number.
  std::string stem = where.ends_with(".asset.json") ? fs::path(where).filename().string() : type->Menu()->defaultName;
  // The suffix comes off so that a number can go between the name and it.
  if (stem.ends_with(".asset.json")) stem.resize(stem.size() - std::string_view(".asset.json").size());
  std::string path = folder.value() + "/" + stem + ".asset.json";
  // Takes the first free name, so an existing asset is not overwritten: with "Fast" and "Fast 1"
  // taken, the new one is "Fast 2".
  for (int n = 1; fs::exists(root / path); ++n)
    path = folder.value() + "/" + stem + " " + std::to_string(n) + ".asset.json";

  Engine::World world(Engine::WorldOptions{root});
  Engine::Asset& asset = world.Assets().Create(*type);
  if (auto saved = world.Assets().Save(asset, path); !saved) {
    std::fprintf(stderr, "new-asset: %s\n", saved.error().message.c_str());
    return 1;
  }
  // The printed path can differ from the one asked for, since a number may have been added.
  std::printf("%s\n", path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Stillrun level-data tools"};
  std::string assets = DefaultAssetsRoot();
  app.add_option("--assets", assets, "Root of the level data")->check(CLI::ExistingDirectory);
  // Exactly one command must be given, so one of the three tests at the end holds after a
  // successful parse.
  app.require_subcommand(1);
  auto* validate = app.add_subcommand("validate", "Load every scene, prefab and asset and report every problem");
  auto* menu = app.add_subcommand("menu", "List the asset-creation menu entries");
  auto* newAsset = app.add_subcommand("new-asset", "Create an asset with its default values");
  std::string typeName, path;
  newAsset->add_option("TYPE", typeName, "Asset type")->required();
  newAsset->add_option("PATH", path, "Folder under the assets root (or a file path ending in .asset.json)")->required();
  for (CLI::App* sub : {validate, menu, newAsset}) sub->fallthrough();  // --assets may follow the command
  if (const std::optional<int> status = ParseFlags(app, argc, argv, "stillrun-tool")) return *status;

  // Keeps engine log lines from mixing with the results the commands print.
  Engine::Log::SetConsoleEnabled(false);
  if (*validate) return Validate(assets);
  if (*menu) return Menu();
  if (*newAsset) return NewAsset(assets, typeName, path);
  return 2;
}

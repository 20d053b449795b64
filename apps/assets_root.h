#pragma once
// Where both programs read the level data when --assets does not say.

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/application.h"

/// The installed copy, STILLRUN_INSTALLED_ASSETS from the program's own folder (for a program in
/// <prefix>/bin, <prefix>/share/stillrun/assets), when that folder exists; else STILLRUN_ASSETS_DIR,
/// the source tree's assets, which a program run from its build tree reads.
inline std::string DefaultAssetsRoot() {
  // The installed copy goes first: an installed game plays the data it was installed with, even on
  // the machine that built it, where the checkout lives on and changes. It is found from the
  // program and not from a prefix fixed at build time, so that a prefix moved elsewhere or a
  // package unpacked anywhere still finds its data. A build tree has no such folder beside its
  // programs, so they go on reading the source tree.
  const std::filesystem::path program = Engine::Application::ExecutablePath();
  if (!program.empty()) {
    const std::filesystem::path installed = (program.parent_path() / STILLRUN_INSTALLED_ASSETS).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_directory(installed, error)) return installed.string();
  }
  return STILLRUN_ASSETS_DIR;
}

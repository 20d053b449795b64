#pragma once
// What the fuzz targets share: a folder of their own for the files a target must read from disk,
// and a quiet log (every refused input is logged, and a fuzzer tries millions).

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/file_io.h"
#include "engine/base/log.h"

namespace Fuzz {

/// A folder made once for the run (removed by the OS's temporary-file cleaning, not by us: a
/// fuzzer stops by exiting).
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillrun-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    Engine::Log::SetConsoleEnabled(false);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

/// Writes `bytes` to `path` under Folder(), for readers that take a file.
inline std::filesystem::path WriteInput(const std::string& path, std::string_view bytes) {
  const std::filesystem::path file = Folder() / path;
  std::filesystem::create_directories(file.parent_path());
  if (!Engine::WriteFileAtomically(file, bytes).has_value()) std::abort();
  return file;
}

}  // namespace Fuzz

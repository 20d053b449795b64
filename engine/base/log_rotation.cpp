/*
 * Moves a log and its older copies up one place each, oldest first, so that no rename overwrites a
 * file still to be moved.
 */
#include "engine/base/log_rotation.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace Engine {

std::filesystem::path RotatedLogFile(const std::filesystem::path& file, std::size_t index) {
  if (index == 0) return file;
  return file.parent_path() / (file.stem().string() + "." + std::to_string(index) + file.extension().string());
}

Status RotateLogFiles(const std::filesystem::path& file, std::size_t keptFiles) {
  assert(keptFiles >= 1);
  // With keptFiles 3: ".2" replaces ".3", ".1" becomes ".2", then the file itself becomes ".1".
  for (std::size_t index = keptFiles; index > 0; --index) {
    const std::filesystem::path from = RotatedLogFile(file, index - 1);
    if (std::rename(from.c_str(), RotatedLogFile(file, index).c_str()) != 0 && errno != ENOENT) {
      const int error = errno;
      return Error{from.string() + ": cannot rotate: " + std::strerror(error)};
    }
  }
  return {};
}

}  // namespace Engine

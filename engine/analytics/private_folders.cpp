/*
 * Creates a folder path level by level from the top, so "a/b" tries "a" and then "a/b"; a level
 * that already exists counts as made.
 */
#include "engine/analytics/private_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace Engine {

Status MakePrivateFolders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      const int error = errno;
      return Error{made.string() + ": cannot make the folder: " + std::strerror(error)};
    }
  }
  return {};
}

}  // namespace Engine
